#pragma once
// Every call the game makes to the host goes through here: one named message
// with one text. Calls that wait for an answer leave their callback with the
// receiver (ClientIdeMessage), which hands the host's answer on.
//
// Callbacks outlive the screen that asked when the host is slow: capture
// handles, not raw pointers, and check them when the answer comes.
#include <concepts>
#include <string>
#include <string_view>

#include "host/HostCallbacks.h"

namespace game {

class ClientIdeSystem {
 public:
  ClientIdeSystem() = delete;

  static void Control(std::string_view name);
  // Only a real bool selects the test form; a text literal is a parameter.
  template <class B>
    requires std::same_as<B, bool>
  static void Control(std::string_view name, B test) {
    IS_KORVA_CLIENT(TestName(name, test), "", nullptr);
  }
  static void Control(std::string_view name, int index);
  static void Control(std::string_view name, std::string_view parameter);
  static void Control(std::string_view name, std::string_view parameter, bool test);
  static void Control(std::string_view name, std::string_view parameter, bool test, BoolCallback callback);
  static void Control(std::string_view name, std::string_view parameter, BoolCallback callback);
  static void Control(std::string_view name, ChannelCallback callback);
  static void Control(std::string_view name, std::string_view parameter, ChannelCallback callback);
  static void Control(std::string_view name, StringCallback callback);

  // The routines behind Control; callers may use them directly.
  // A video name ("ADShowVideo", "TestADShowVideo") makes `callback` the pending
  // video answer, replacing one still waiting (an empty callback clears it);
  // with any other name the callback is dropped.
  static void IS_KORVA_CLIENT(std::string_view name, std::string_view parameter, BoolCallback callback);
  // Queues `callback` behind earlier channel listeners.
  static void IS_KORVA_CLIENT_CHANNEL(std::string_view name, std::string_view parameter, ChannelCallback callback);
  // The privacy-text request; replaces one still waiting.
  static void Is_KORVA_RPK_YSVAL(std::string_view name, StringCallback callback);
  // Hands the message to the host. Writes no log line itself.
  static void ClientCell(std::string_view name, std::string_view parameter);

  // "Test" in front of the name when `test` is set.
  static std::string TestName(std::string_view name, bool test);
};

}  // namespace game
