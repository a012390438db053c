#pragma once
// The phone host: every message is a call of the Java method of that name, with
// one String, on the host's current activity. Answers come back through the
// Java class HostBridge (android/HostBridge.java), whose native method queues
// them for the game thread. Built only for Android.
#ifdef __ANDROID__
#include <jni.h>

#include <memory>
#include <string_view>

#include "platform/host/HostChannel.h"

namespace platform {

class AndroidHost : public HostChannel {
 public:
  // `playerClass` is the host's player class, whose static field
  // "currentActivity" holds the activity; a global reference is kept.
  AndroidHost(JavaVM* vm, jclass playerClass);
  ~AndroidHost() override;
  AndroidHost(const AndroidHost&) = delete;
  AndroidHost& operator=(const AndroidHost&) = delete;

  // The host made by HostBridge.nativeInit, or null when the Java side has not
  // called it yet.
  static std::unique_ptr<AndroidHost> FromBridge();

  void Send(std::string_view name, std::string_view text) override;
  std::string_view kind() const override { return "android"; }

 private:
  JNIEnv* Env();
  JavaVM* vm_;
  jclass playerClass_ = nullptr;   // global reference
  jfieldID activityField_ = nullptr;
};

}  // namespace platform
#endif  // __ANDROID__
