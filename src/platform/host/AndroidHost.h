#pragma once
// The phone host: every message is a call of the Java method of that name, with
// one String, on the host's current activity. Answers come back through the
// Java class HostBridge (android/HostBridge.java), whose native method queues
// them for the game thread. The activity also reports the screen's safe area
// (HostBridge.setSafeArea), which the host hands to Screen between frames.
//
// Only JNI is used here, nothing of the NDK: the same code builds on the
// desktop against a JDK's jni.h (FD_JNI_HOST) and is tested there with a fake
// Java VM. Texts cross as UTF-16 (never JNI's modified UTF-8): ill-formed UTF-8
// from the game and lone surrogates from Java each become U+FFFD.
#if defined(__ANDROID__) || defined(FD_JNI_HOST)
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

  // The exact Java names: the player class's static field, its type, and the
  // signature of every message method on the activity.
  static constexpr const char* kActivityField = "currentActivity";
  static constexpr const char* kActivityFieldType = "Landroid/app/Activity;";
  static constexpr const char* kMessageSignature = "(Ljava/lang/String;)V";

  void Send(std::string_view name, std::string_view text) override;
  // Takes the newest safe area the activity reported (HostBridge.setSafeArea,
  // from its UI thread) into Screen, on the game thread between frames.
  void Tick(float realDeltaTime) override;
  std::string_view kind() const override { return "android"; }

 private:
  JNIEnv* Env();
  JavaVM* vm_;
  jclass playerClass_ = nullptr;   // global reference
  jfieldID activityField_ = nullptr;
  unsigned long safeAreaSeen_ = 0;  // the bridge's report count last taken
};

}  // namespace platform
#endif  // __ANDROID__ || FD_JNI_HOST
