#include "platform/store/Prefs.h"

namespace platform {

// Never destroyed: the app closes it at quit with Prefs::Close(); a store torn
// down among the other statics at exit could log into a logger already gone.
PrefsStore& Prefs::Store() {
  static PrefsStore* store = new PrefsStore();
  return *store;
}

bool Prefs::Open(const std::filesystem::path& file) { return Store().Open(file); }

void Prefs::OpenInMemory() { Store().OpenInMemory(); }

bool Prefs::OpenCopy(const std::filesystem::path& file) { return Store().OpenCopy(file); }

void Prefs::Close() { Store().Close(); }

}  // namespace platform
