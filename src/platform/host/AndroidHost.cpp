#if defined(__ANDROID__) || defined(FD_JNI_HOST)
#include "platform/host/AndroidHost.h"

#include <mutex>
#include <string>

#include "platform/core/Log.h"
#include "platform/host/Host.h"
#include "platform/host/HostText.h"
#include "platform/render/Screen.h"

namespace platform {
namespace {

struct BridgeState {
  std::mutex mutex;
  JavaVM* vm = nullptr;
  jclass playerClass = nullptr;  // global reference, owned here until a host takes its own
  // The newest safe area the activity reported, from its UI thread; the game
  // thread takes it between frames (AndroidHost::Tick).
  Screen::Insets safeArea;
  unsigned long safeAreaCount = 0;  // reports so far
};

BridgeState& Bridge() {
  static BridgeState s;
  return s;
}

// Pending Java exceptions must be cleared before the next JNI call. A lookup
// that fails throws too (NoSuchMethodError): `quiet` leaves the telling to the caller.
bool ClearException(JNIEnv* env, std::string_view what, bool quiet = false) {
  if (!env->ExceptionCheck()) return false;
  if (!quiet) env->ExceptionDescribe();
  env->ExceptionClear();
  if (!quiet) Log::Error(fmt::format("android host: {} threw", what));
  return true;
}

// Java strings are UTF-16; GetStringUTFChars would hand out modified UTF-8,
// which is not what the rest of the game reads.
bool ReadJavaString(JNIEnv* env, jstring s, std::string& out) {
  out.clear();
  if (!s) return true;
  const jsize length = env->GetStringLength(s);
  if (static_cast<size_t>(length) > Host::kMaxTextBytes) return false;
  std::u16string units(static_cast<size_t>(length), u'\0');
  env->GetStringRegion(s, 0, length, reinterpret_cast<jchar*>(units.data()));
  if (ClearException(env, "GetStringRegion")) return false;
  out = Utf16ToUtf8(units);
  return true;
}

// The NDK's and the desktop JDK's headers spell the out-parameter differently.
template <class VM>
jint AttachThread(VM* vm, JNIEnv** env) {
  if constexpr (requires { vm->AttachCurrentThread(env, nullptr); })
    return vm->AttachCurrentThread(env, nullptr);
  else
    return vm->AttachCurrentThread(reinterpret_cast<void**>(env), nullptr);
}

}  // namespace

AndroidHost::AndroidHost(JavaVM* vm, jclass playerClass) : vm_(vm) {
  JNIEnv* env = Env();
  if (!env || !playerClass) return;
  playerClass_ = static_cast<jclass>(env->NewGlobalRef(playerClass));
  activityField_ = env->GetStaticFieldID(playerClass_, kActivityField, kActivityFieldType);
  if (ClearException(env, "currentActivity lookup", true) || !activityField_) {
    activityField_ = nullptr;
    Log::Error("android host: the player class has no static Activity currentActivity; no message can be sent");
  }
}

AndroidHost::~AndroidHost() {
  if (JNIEnv* env = Env(); env && playerClass_) env->DeleteGlobalRef(playerClass_);
}

std::unique_ptr<AndroidHost> AndroidHost::FromBridge() {
  std::lock_guard lock(Bridge().mutex);
  if (!Bridge().vm || !Bridge().playerClass) return nullptr;
  return std::make_unique<AndroidHost>(Bridge().vm, Bridge().playerClass);
}

JNIEnv* AndroidHost::Env() {
  if (!vm_) return nullptr;
  JNIEnv* env = nullptr;
  jint got = vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
  if (got == JNI_EDETACHED) {
    // The game thread is normally attached already; attach it for good if not.
    if (AttachThread(vm_, &env) != JNI_OK) return nullptr;
  } else if (got != JNI_OK) {
    return nullptr;
  }
  return env;
}

void AndroidHost::Tick(float) {
  Screen::Insets insets;
  {
    std::lock_guard lock(Bridge().mutex);
    if (Bridge().safeAreaCount == safeAreaSeen_) return;
    safeAreaSeen_ = Bridge().safeAreaCount;
    insets = Bridge().safeArea;
  }
  if (insets == Screen::safeArea()) return;
  Screen::SetSafeArea(insets);
  Log::Info(fmt::format("android host: safe area {},{},{},{}", insets.left, insets.top, insets.right, insets.bottom));
}

void AndroidHost::Send(std::string_view name, std::string_view text) {
  JNIEnv* env = Env();
  if (!env || !activityField_) {
    Log::Error(fmt::format("android host: no Java side, {} not sent", name));
    return;
  }
  jobject activity = env->GetStaticObjectField(playerClass_, activityField_);
  if (ClearException(env, "currentActivity") || !activity) {
    Log::Warning(fmt::format("android host: no current activity, {} not sent", name));
    return;
  }
  jclass activityClass = env->GetObjectClass(activity);
  const std::string method(name);
  jmethodID id = activityClass ? env->GetMethodID(activityClass, method.c_str(), kMessageSignature) : nullptr;
  if (ClearException(env, method, true) || !id) {
    Log::Warning(fmt::format("android host: the activity has no method {}(String)", method));
  } else {
    const std::u16string units = Utf8ToUtf16(text);
    jstring arg = env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
    if (!ClearException(env, "NewString") && arg) {
      env->CallVoidMethod(activity, id, arg);
      ClearException(env, method);
      env->DeleteLocalRef(arg);
    }
  }
  env->DeleteLocalRef(activityClass);
  env->DeleteLocalRef(activity);
}

}  // namespace platform

// ---- Java side: platform.host.HostBridge ---------------------------------------

extern "C" {

JNIEXPORT void JNICALL Java_platform_host_HostBridge_nativeInit(JNIEnv* env, jclass, jclass playerClass) {
  auto& b = platform::Bridge();
  std::lock_guard lock(b.mutex);
  if (b.playerClass) env->DeleteGlobalRef(b.playerClass);
  env->GetJavaVM(&b.vm);
  b.playerClass = playerClass ? static_cast<jclass>(env->NewGlobalRef(playerClass)) : nullptr;
}

// Any thread: the answer is queued and delivered on the game thread between frames.
JNIEXPORT void JNICALL Java_platform_host_HostBridge_nativeSendMessage(JNIEnv* env, jclass, jstring target,
                                                                      jstring method, jstring text) {
  std::string t, m, x;
  if (!platform::ReadJavaString(env, target, t) || !platform::ReadJavaString(env, method, m) ||
      !platform::ReadJavaString(env, text, x)) {
    platform::Log::Warning("android host: an answer too long to take was dropped");
    return;
  }
  platform::Host::Post(t, m, x);
}

// The activity's UI thread, on every new layout of the window.
JNIEXPORT void JNICALL Java_platform_host_HostBridge_nativeSetSafeArea(JNIEnv*, jclass, jint left, jint top,
                                                                      jint right, jint bottom) {
  auto& b = platform::Bridge();
  std::lock_guard lock(b.mutex);
  b.safeArea = {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right), static_cast<int>(bottom)};
  ++b.safeAreaCount;
}

}  // extern "C"
#endif  // __ANDROID__ || FD_JNI_HOST
