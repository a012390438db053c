#pragma once
// A Java VM made of a JNI function table, for driving the phone host on the
// desktop. It plays the host app's side: a player class whose static field
// currentActivity holds an activity, and on the activity the String methods a
// test declares. It keeps what a real VM would enforce and a test wants to see:
// every call the game made into Java, every local and global reference alive,
// and every JNI call made while a Java exception was pending (which a real VM
// punishes with an abort).
//
// One FakeJvm at a time; its functions may be called from any thread.
#ifdef FD_JNI_HOST
#include <jni.h>

#include <deque>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace fake_jvm {

struct Call {
  std::string method;
  std::string signature;
  std::u16string argument;
  std::thread::id thread;
};

class FakeJvm {
 public:
  FakeJvm();
  ~FakeJvm();
  FakeJvm(const FakeJvm&) = delete;
  FakeJvm& operator=(const FakeJvm&) = delete;

  JNIEnv* env() { return &env_; }
  JavaVM* vm() { return &vm_; }

  // The host's player class, as a local reference the Java caller owns.
  jclass playerClass() const { return playerClassRef_; }
  // A class without the currentActivity field.
  jclass otherClass() const { return otherClassRef_; }

  // The activity's methods (name and JNI signature). None at first.
  void Declare(std::string name, std::string signature = "(Ljava/lang/String;)V");
  // Whether currentActivity holds an activity (true at first).
  void SetActivity(bool present);
  // The activity's method of that name throws when called.
  void ThrowFrom(std::string method);
  // A string as Java would pass one into a native method: a local reference
  // the caller frees with ReleaseArgument after the call returns.
  jstring Argument(std::u16string_view chars);
  void ReleaseArgument(jstring s);

  // The Java method's body: runs inside the call, on the caller's thread (an
  // activity that answers at once calls back into native code from here).
  std::function<void(const Call&)> onCall;

  std::vector<Call> calls() const;
  int liveLocals() const;
  int liveGlobals() const;
  int localsMade() const;
  int exceptionsThrown() const;
  int exceptionsCleared() const;
  int exceptionsDescribed() const;
  bool exceptionPending() const;
  // Misuse seen: a call with an exception pending, a freed or foreign reference used.
  std::vector<std::string> faults() const;
  bool attached(std::thread::id t) const;

 private:
  struct Object;
  struct Ref;
  struct MethodEntry {
    std::string name;
    std::string signature;
  };
  friend struct Table;

  jobject NewRef(Object* o, bool global);
  Object* Deref(jobject ref, const char* where);
  void Fault(std::string what);
  bool CheckNoPending(const char* where);  // false (and a fault) when one is
  void Throw();

  mutable std::recursive_mutex mutex_;
  std::deque<Object> objects_;
  std::deque<Ref> refs_;
  std::deque<MethodEntry> methods_;
  std::set<std::thread::id> attached_;
  std::vector<Call> calls_;
  std::vector<std::string> faults_;
  std::set<std::string> throwing_;
  Object* playerClassObj_ = nullptr;
  Object* otherClassObj_ = nullptr;
  Object* activityClassObj_ = nullptr;
  Object* activityObj_ = nullptr;
  jclass playerClassRef_ = nullptr;
  jclass otherClassRef_ = nullptr;
  bool activityPresent_ = true;
  bool pending_ = false;
  int thrown_ = 0, cleared_ = 0, described_ = 0, localsMade_ = 0;
  char fieldToken_ = 0;

  JNINativeInterface_ functions_{};
  JNIInvokeInterface_ invoke_{};
  JNIEnv env_{};
  JavaVM vm_{};
};

}  // namespace fake_jvm
#endif  // FD_JNI_HOST
