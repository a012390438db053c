#include "platform/core/Resets.h"

namespace platform {
namespace {

struct Entry {
  ResetScope scope;
  std::string name;
  void (*reset)();
};

// Filled while statics are initialised, so a function-local list: it exists
// before the first registration whatever order the files start in.
std::vector<Entry>& Entries() {
  static std::vector<Entry> entries;
  return entries;
}

}  // namespace

bool RegisterReset(ResetScope scope, std::string_view name, void (*reset)()) {
  for (Entry& e : Entries())
    if (e.scope == scope && e.name == name) {
      e.reset = reset;
      return true;
    }
  Entries().push_back({scope, std::string(name), reset});
  return true;
}

void RunResets(ResetScope scope) {
  // By index: a reset may register another (a module touched for the first time).
  for (size_t i = 0; i < Entries().size(); ++i)
    if (Entries()[i].scope == scope && Entries()[i].reset) Entries()[i].reset();
}

std::vector<std::string> RegisteredResets(ResetScope scope) {
  std::vector<std::string> out;
  for (const Entry& e : Entries())
    if (e.scope == scope) out.push_back(e.name);
  return out;
}

}  // namespace platform
