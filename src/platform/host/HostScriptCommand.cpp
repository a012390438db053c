/*
 * Adds the "host" command to input scripts. One callback posts the answer through Host::Reply, the
 * other returns a complaint, or an empty string when the line is fine. Both use Split, so the
 * lengths checked are those of the text that gets posted.
 */
#include "platform/host/HostScriptCommand.h"

#include <string>
#include <string_view>
#include <utility>

#include "platform/host/Host.h"
#include "platform/input/ScriptRunner.h"

namespace platform {
namespace {

bool Blank(char c) { return c == ' ' || c == '\t'; }

// The callback name and its text from "onDone ok".
std::pair<std::string_view, std::string_view> Split(std::string_view line) {
  // A line that starts with a blank yields an empty method, which the check below reports.
  size_t end = 0;
  while (end < line.size() && !Blank(line[end])) ++end;
  std::string_view method = line.substr(0, end);
  std::string_view rest = line.substr(end);
  while (!rest.empty() && Blank(rest.front())) rest.remove_prefix(1);
  while (!rest.empty() && Blank(rest.back())) rest.remove_suffix(1);
  // Quotes go only when they enclose the whole text with none inside: "a" "b" stays as written, ""
  // becomes an empty text, and a lone quote fails the size test.
  if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"' &&
      rest.substr(1, rest.size() - 2).find('"') == std::string_view::npos)
    rest = rest.substr(1, rest.size() - 2);
  return {method, rest};
}

}  // namespace

void HostScriptCommand::Register() {
  ScriptRunner::RegisterCommand(
      "host",
      [](const ScriptCommand& c) {
        auto [method, text] = Split(c.text);
        Host::Reply(method, text);
      },
      [](const ScriptCommand& c) -> std::string {
        auto [method, text] = Split(c.text);
        if (method.empty()) return "host needs a callback name, as in: host CALLBACK TEXT";
        if (method.size() > Host::kMaxNameBytes || text.size() > Host::kMaxTextBytes)
          return "host answer too long";
        return {};
      });
}

}  // namespace platform
