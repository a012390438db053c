/*
 * Carries messages out to the channel and queues answers until the game thread can deliver them.
 * Post may run on any thread, so the queue sits behind a mutex in one process-wide inbox. Each
 * BeginFrame ticks the channel, swaps the queue into batch_ and calls the receivers without
 * holding the lock. Both the end of a HostSystem and an engine reset empty the inbox.
 */
#include "platform/host/HostSystem.h"

#include <deque>
#include <mutex>

#include "platform/core/Log.h"
#include "platform/core/Resets.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/host/HostMessageTarget.h"
#include "platform/host/HostText.h"

namespace platform {
namespace {

// The mutex guards the three other fields; overflowLogged limits the overflow warning to one per
// run of refusals.
struct Inbox {
  std::mutex mutex;
  std::vector<HostMessage> queue;
  std::string replyTarget;
  bool overflowLogged = false;
};

Inbox& TheInbox() {
  static Inbox inbox;
  return inbox;
}

// Null without an engine or without a HostSystem in it, so callers must test the result.
HostSystem* CurrentSystem() {
  if (!Engine::Exists()) return nullptr;
  return Engine::Get().GetSystem<HostSystem>();
}

// The first live, active object of that name that has a host receiver on it.
GameObject* FindReceiver(std::string_view name) {
  // Searches components rather than objects, so an object that shares the name but has no active
  // receiver is passed over.
  for (Component* c : detail::AllComponents()) {
    if (!c->alive() || !c->isActiveAndEnabled()) continue;
    GameObject* go = c->gameObject();
    if (go->destroyPending() || go->name != name) continue;
    if (dynamic_cast<HostMessageTarget*>(c)) return go;
  }
  return nullptr;
}

}  // namespace

// ---- Host ------------------------------------------------------------------

void Host::Send(std::string_view name, std::string_view text) {
  if (HostSystem* s = CurrentSystem(); s && s->channel()) {
    s->channel()->Send(name, text);
    return;
  }
  Log::Debug(fmt::format("host: no channel, {} ({}) not sent", name, ClipForLog(text)));
}

bool Host::Post(std::string_view target, std::string_view method, std::string_view text) {
  Inbox& in = TheInbox();
  // Checked before locking, since only the arguments and constants are involved, and before any
  // text is copied.
  if (target.size() > kMaxNameBytes || method.size() > kMaxNameBytes || text.size() > kMaxTextBytes) {
    Log::Warning(fmt::format("host: refused callback {} for {}: {} bytes of text, names {} and {} bytes",
                             ClipForLog(method, 64), ClipForLog(target, 64), text.size(), method.size(),
                             target.size()));
    return false;
  }
  {
    // The lock ends with this block, so the overflow warning below is logged without making other
    // posting threads wait.
    std::lock_guard lock(in.mutex);
    if (in.queue.size() < kMaxPending) {
      in.queue.push_back({std::string(target), std::string(method), std::string(text)});
      // A successful post arms the warning again for the next time the queue fills up.
      in.overflowLogged = false;
      return true;
    }
    if (in.overflowLogged) return false;
    in.overflowLogged = true;
  }
  Log::Warning(fmt::format("host: {} callbacks already waiting, {} refused (and any more until they are delivered)",
                           kMaxPending, ClipForLog(method, 64)));
  return false;
}

bool Host::Reply(std::string_view method, std::string_view text) {
  // Takes a copy and lets go of the lock; Post locks the same non-recursive mutex, so holding it
  // across that call would deadlock.
  std::string target = ReplyTarget();
  if (target.empty()) {
    Log::Warning(fmt::format("host: no receiver to answer {} to", ClipForLog(method, 64)));
    return false;
  }
  return Post(target, method, text);
}

void Host::SetReplyTarget(std::string_view objectName) {
  std::lock_guard lock(TheInbox().mutex);
  TheInbox().replyTarget = objectName;
}

std::string Host::ReplyTarget() {
  std::lock_guard lock(TheInbox().mutex);
  return TheInbox().replyTarget;
}

HostChannel* Host::Channel() {
  HostSystem* s = CurrentSystem();
  return s ? s->channel() : nullptr;
}

void Host::TakePending(std::vector<HostMessage>& out) {
  // Old messages are destroyed before the lock is taken; under it only the buffers trade places,
  // so posting threads wait briefly.
  out.clear();
  Inbox& in = TheInbox();
  std::lock_guard lock(in.mutex);
  out.swap(in.queue);
}

size_t Host::PendingCount() {
  std::lock_guard lock(TheInbox().mutex);
  return TheInbox().queue.size();
}

void Host::ClearPending() {
  std::lock_guard lock(TheInbox().mutex);
  TheInbox().queue.clear();
  TheInbox().overflowLogged = false;
}

// ---- HostSystem ------------------------------------------------------------

HostSystem::HostSystem(std::unique_ptr<HostChannel> channel) : channel_(std::move(channel)) {
  if (channel_) Log::Info(fmt::format("host: {} channel", channel_->kind()));
}

HostSystem::~HostSystem() {
  // Answers meant for this run's objects mean nothing to the next engine.
  Host::ClearPending();
}

void HostSystem::SetChannel(std::unique_ptr<HostChannel> channel) {
  // Null is accepted: Send then logs and drops messages, while queued answers are still delivered.
  channel_ = std::move(channel);
  if (channel_) Log::Info(fmt::format("host: {} channel", channel_->kind()));
}

void HostSystem::BeginFrame() {
  // Ticking first lets an answer posted by the channel in its Tick reach the game in this same
  // frame.
  if (channel_) channel_->Tick(Time::unscaledDeltaTime());
  DeliverPending();
}

void HostSystem::DeliverPending() {
  // A callback must not call this method again, because batch_ is shared and `m` below refers into
  // it.
  Host::TakePending(batch_);
  for (size_t i = 0; i < batch_.size(); ++i) {
    const HostMessage& m = batch_[i];
    // Looked up anew for each message, since an earlier callback may have destroyed, disabled or
    // renamed the object.
    GameObject* go = FindReceiver(m.target);
    if (!go) {
      Log::Warning(fmt::format("host: callback {} ({}) for {}: no such receiver", ClipForLog(m.method, 64),
                               ClipForLog(m.text), ClipForLog(m.target, 64)));
      continue;
    }
    // Counts messages that found a receiver, once each, however many components hear them.
    ++delivered_;
    // Tested before every step of the loop below, because a callback may destroy the object that
    // `go` points to.
    Handle<GameObject> alive(go);
    // By index: a callback may add components to its own object.
    for (size_t k = 0; alive && k < go->components().size(); ++k) {
      Component* c = go->components()[k].get();
      // Checked again per component: a callback just run may have disabled the next one.
      if (!c->alive() || !c->isActiveAndEnabled()) continue;
      if (auto* t = dynamic_cast<HostMessageTarget*>(c)) t->OnHostMessage(m.method, m.text);
    }
  }
  // Keep the buffer's capacity for the next frame; the queue gets a fresh one.
  batch_.clear();
}

namespace {
// The variable exists for its initialiser, which registers the reset during static initialisation.
[[maybe_unused]] const bool kResetRegistered = RegisterReset(ResetScope::Engine, "host inbox", &Host::ClearPending);
}  // namespace

}  // namespace platform
