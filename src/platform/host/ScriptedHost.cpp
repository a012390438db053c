/*
 * Records each sent message in order and looks the record up by name, while answers go the other
 * way, through Host::Reply.
 */
#include "platform/host/ScriptedHost.h"

#include "platform/core/Log.h"
#include "platform/host/Host.h"
#include "platform/host/HostText.h"

namespace platform {

void ScriptedHost::Send(std::string_view name, std::string_view text) {
  // The record keeps the full text; only the log line is clipped.
  sent_.push_back({std::string(name), std::string(text)});
  Log::Debug(fmt::format("scripted host: {} ({})", name, ClipForLog(text)));
}

size_t ScriptedHost::Count(std::string_view name) const {
  size_t n = 0;
  for (const auto& m : sent_)
    if (m.name == name) ++n;
  return n;
}

// The pointer leads into sent_, so a later Send or ClearSent can leave it dangling.
const SentMessage* ScriptedHost::Last(std::string_view name) const {
  for (auto it = sent_.rbegin(); it != sent_.rend(); ++it)
    if (it->name == name) return &*it;
  return nullptr;
}

bool ScriptedHost::Answer(std::string_view method, std::string_view text) { return Host::Reply(method, text); }

}  // namespace platform
