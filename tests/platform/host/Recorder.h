/*
 * Copies each callback's method and text into a list in order of arrival, then calls an optional
 * hook, so that a test can compare the whole list or react in the middle of a delivery.
 */
#pragma once
// A receiver for tests: keeps every callback delivered to its object.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/host/HostMessageTarget.h"

namespace host_test {

struct Heard {
  std::string method;
  std::string text;
  bool operator==(const Heard&) const = default;
};

class Recorder : public platform::Component, public platform::HostMessageTarget {
 public:
  std::vector<Heard> heard;
  std::function<void(std::string_view, std::string_view)> onMessage;

  void OnHostMessage(std::string_view method, std::string_view text) override {
    // Views may not outlive the call, so strings are stored. This happens before the hook runs,
    // which therefore finds its own message already in the list.
    heard.push_back({std::string(method), std::string(text)});
    if (onMessage) onMessage(method, text);
  }

  static Recorder* Make(std::string name) {
    return platform::GameObject::Create(std::move(name))->AddComponent<Recorder>();
  }
};

}  // namespace host_test
