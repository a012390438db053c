/*
 * Funnels the Control overloads into three routes, chosen by the kind of callback: video result,
 * channel information or privacy text. Each route logs the request, stores a callback in the live
 * ClientIdeMessage where one is due, and then sends name and parameter through ClientCell. The
 * callback is stored before sending, so an answer that arrives during the send already finds it.
 */
#include "host/ClientIdeSystem.h"

#include "host/ClientIde.h"
#include "host/ClientIdeMessage.h"
#include "platform/core/Log.h"
#include "platform/host/Host.h"

namespace game {
namespace {

std::string CellLine(std::string_view colour, std::string_view name, std::string_view parameter) {
  return fmt::format("<color={}> ============== Cell: {} , parame: {} ============ </color>", colour, name,
                     parameter);
}

// Only warns when there is no receiver; the callers still send the message, but their callback is
// dropped.
ClientIdeMessage* Receiver(std::string_view forWhat) {
  ClientIdeMessage* r = ClientIdeMessage::Find();
  if (!r)
    platform::Log::Warning(
        fmt::format("no ClientIdeMessage in the scenes: the answer to {} will be lost", forWhat));
  return r;
}

}  // namespace

// For example, "ADShowVideo" with test set becomes "TestADShowVideo".
std::string ClientIdeSystem::TestName(std::string_view name, bool test) {
  return test ? "Test" + std::string(name) : std::string(name);
}

void ClientIdeSystem::Control(std::string_view name) { IS_KORVA_CLIENT(name, "", nullptr); }

// Also taken for a bool argument, which is promoted to int: true is sent as "1" and false as "0".
void ClientIdeSystem::Control(std::string_view name, int index) {
  IS_KORVA_CLIENT(name, std::to_string(index), nullptr);
}

void ClientIdeSystem::Control(std::string_view name, std::string_view parameter) {
  IS_KORVA_CLIENT(name, parameter, nullptr);
}

void ClientIdeSystem::Control(std::string_view name, std::string_view parameter, bool test) {
  IS_KORVA_CLIENT(TestName(name, test), parameter, nullptr);
}

void ClientIdeSystem::Control(std::string_view name, std::string_view parameter, bool test, BoolCallback callback) {
  IS_KORVA_CLIENT(TestName(name, test), parameter, std::move(callback));
}

void ClientIdeSystem::Control(std::string_view name, std::string_view parameter, BoolCallback callback) {
  IS_KORVA_CLIENT(name, parameter, std::move(callback));
}

void ClientIdeSystem::Control(std::string_view name, ChannelCallback callback) {
  IS_KORVA_CLIENT_CHANNEL(name, "", std::move(callback));
}

void ClientIdeSystem::Control(std::string_view name, std::string_view parameter, ChannelCallback callback) {
  IS_KORVA_CLIENT_CHANNEL(name, parameter, std::move(callback));
}

void ClientIdeSystem::Control(std::string_view name, StringCallback callback) {
  Is_KORVA_RPK_YSVAL(name, std::move(callback));
}

void ClientIdeSystem::IS_KORVA_CLIENT(std::string_view name, std::string_view parameter, BoolCallback callback) {
  platform::Log::Info(CellLine("#005aff", name, parameter));
  // Just the two video names keep their callback; under any other name it is dropped. There is one
  // slot, so a new video request replaces a callback still waiting, and a request without a
  // callback empties the slot.
  if (name == ClientIde::Video || name == ClientIde::TestVideo) {
    if (ClientIdeMessage* r = Receiver(name)) r->Action = std::move(callback);
  }
  ClientCell(name, parameter);
}

void ClientIdeSystem::IS_KORVA_CLIENT_CHANNEL(std::string_view name, std::string_view parameter,
                                              ChannelCallback callback) {
  platform::Log::Info(CellLine("#fbff00", name, parameter));
  // An empty listener would swallow an answer meant for the one behind it.
  if (callback) {
    // Listeners queue up instead of replacing each other, because callChannel serves one per
    // answer, from the front. The name isn't checked, so any message sent with a ChannelCallback
    // joins this same queue.
    if (ClientIdeMessage* r = Receiver(name)) r->ActionCh.push_back(std::move(callback));
  }
  ClientCell(name, parameter);
}

// Uses a single slot like the video route, but without checking the name: the latest callback
// replaces the one waiting. The text in the log line is a label; the parameter sent is empty.
void ClientIdeSystem::Is_KORVA_RPK_YSVAL(std::string_view name, StringCallback callback) {
  platform::Log::Info(CellLine("#fbff00", name, "隐私政策内容"));
  if (ClientIdeMessage* r = Receiver(name)) r->ActionString = std::move(callback);
  ClientCell(name, "");
}

// All three routes end here, making this the one place to change how requests leave the game.
void ClientIdeSystem::ClientCell(std::string_view name, std::string_view parameter) {
  platform::Host::Send(name, parameter);
}

}  // namespace game
