/*
 * Puts static functions into the tables behind a JNIEnv and a JavaVM, so native code that calls
 * through env() or vm() ends up in the one live FakeJvm. The functions lock the VM, resolve
 * handles through Deref, and record misuse as a fault instead of stopping the test. Failures on
 * the Java side set a pending flag that stays until ExceptionClear. A test first shapes the
 * activity with Declare, SetActivity and ThrowFrom, lets the native code run, and then reads the
 * calls, counters and faults.
 */
#ifdef FD_JNI_HOST
#include "FakeJvm.h"

#include <cstdarg>
#include <cstring>
#include <stdexcept>

namespace fake_jvm {

// Objects are told apart by address, so two of kind Class are still different classes.
struct FakeJvm::Object {
  enum class Kind { Class, Activity, String } kind;
  std::u16string chars;  // strings
};

// A JNI handle is the address of one of these entries, and several entries may name the same
// object. Freed entries stay in the list with live off, so their address is not reused and a late
// use can be recognised.
struct FakeJvm::Ref {
  Object* object;
  bool global;
  bool live;
};

namespace {
// JNI functions receive only an env or vm pointer, so the static functions find their FakeJvm
// here. It is set from construction to destruction.
FakeJvm* gCurrent = nullptr;
}

// The JNI functions the host uses, each checking what a real VM checks.
struct Table {
  // There is no null check, so the tables may be used only while a FakeJvm exists.
  static FakeJvm& J() { return *gCurrent; }
  using Guard = std::lock_guard<std::recursive_mutex>;

  static jint GetEnv(JavaVM*, void** env, jint version) {
    Guard g(J().mutex_);
    // A wrong version is noted as a fault, but the lookup still goes on and gives its normal
    // result.
    if (version != JNI_VERSION_1_6) J().Fault("GetEnv with an unexpected version");
    if (!J().attached_.count(std::this_thread::get_id())) {
      *env = nullptr;
      return JNI_EDETACHED;
    }
    *env = &J().env_;
    return JNI_OK;
  }
  // Threads are tracked by id and all get the same env, unlike a real VM, which has one per
  // thread. Attaching twice changes nothing, since the ids are kept in a set.
  static jint AttachCurrentThread(JavaVM*, void** env, void*) {
    Guard g(J().mutex_);
    J().attached_.insert(std::this_thread::get_id());
    *env = &J().env_;
    return JNI_OK;
  }
  static jint DetachCurrentThread(JavaVM*) {
    Guard g(J().mutex_);
    J().attached_.erase(std::this_thread::get_id());
    return JNI_OK;
  }
  static jint GetJavaVM(JNIEnv*, JavaVM** vm) {
    Guard g(J().mutex_);
    J().CheckNoPending("GetJavaVM");
    *vm = &J().vm_;
    return JNI_OK;
  }

  static jboolean ExceptionCheck(JNIEnv*) {
    // No pending check here: this function, like the describe and clear below, exists to be called
    // while an exception is pending.
    Guard g(J().mutex_);
    return J().pending_ ? JNI_TRUE : JNI_FALSE;
  }
  static void ExceptionDescribe(JNIEnv*) {
    Guard g(J().mutex_);
    ++J().described_;  // a real VM prints the trace and keeps the exception pending
  }
  static void ExceptionClear(JNIEnv*) {
    Guard g(J().mutex_);
    // Only a clear that really removes an exception counts, so the number can be compared with the
    // exceptions thrown.
    if (J().pending_) ++J().cleared_;
    J().pending_ = false;
  }

  static jobject NewGlobalRef(JNIEnv*, jobject ref) {
    Guard g(J().mutex_);
    J().CheckNoPending("NewGlobalRef");
    FakeJvm::Object* o = J().Deref(ref, "NewGlobalRef");
    // The new reference stands beside the one passed in, which stays alive and has to be deleted
    // on its own.
    return o ? J().NewRef(o, true) : nullptr;
  }
  static void DeleteGlobalRef(JNIEnv*, jobject ref) { Delete(ref, true, "DeleteGlobalRef"); }
  static void DeleteLocalRef(JNIEnv*, jobject ref) { Delete(ref, false, "DeleteLocalRef"); }
  // Works with an exception pending as well, as JNI permits for cleaning up.
  static void Delete(jobject ref, bool global, const char* where) {
    Guard g(J().mutex_);
    if (!ref) return;  // allowed by JNI
    auto* r = reinterpret_cast<FakeJvm::Ref*>(ref);
    // Deref comes before any field of r is read, so a handle that is foreign or already freed ends
    // here with a fault.
    if (!J().Deref(ref, where)) return;
    if (r->global != global) {
      J().Fault(std::string(where) + " on the other kind of reference");
      return;
    }
    r->live = false;
  }

  static jfieldID GetStaticFieldID(JNIEnv*, jclass cls, const char* name, const char* sig) {
    Guard g(J().mutex_);
    if (!J().CheckNoPending("GetStaticFieldID")) return nullptr;
    FakeJvm::Object* o = J().Deref(cls, "GetStaticFieldID");
    // The class, the name and the signature must all match. Asking otherClass for the field
    // therefore ends in the exception below.
    if (o == J().playerClassObj_ && std::strcmp(name, "currentActivity") == 0 &&
        std::strcmp(sig, "Landroid/app/Activity;") == 0)
      return reinterpret_cast<jfieldID>(&J().fieldToken_);
    J().Throw();  // NoSuchFieldError
    return nullptr;
  }
  static jobject GetStaticObjectField(JNIEnv*, jclass cls, jfieldID field) {
    Guard g(J().mutex_);
    if (!J().CheckNoPending("GetStaticObjectField")) return nullptr;
    if (J().Deref(cls, "GetStaticObjectField") != J().playerClassObj_ ||
        field != reinterpret_cast<jfieldID>(&J().fieldToken_)) {
      J().Fault("GetStaticObjectField with a field of another class");
      return nullptr;
    }
    // A missing activity is a plain null without an exception, so the caller has to check the
    // result itself. Otherwise each call makes a new local reference.
    return J().activityPresent_ ? J().NewRef(J().activityObj_, false) : nullptr;
  }
  static jclass GetObjectClass(JNIEnv*, jobject obj) {
    Guard g(J().mutex_);
    if (!J().CheckNoPending("GetObjectClass")) return nullptr;
    FakeJvm::Object* o = J().Deref(obj, "GetObjectClass");
    if (o != J().activityObj_) {
      J().Fault("GetObjectClass of something other than the activity");
      return nullptr;
    }
    return static_cast<jclass>(J().NewRef(J().activityClassObj_, false));
  }
  static jmethodID GetMethodID(JNIEnv*, jclass cls, const char* name, const char* sig) {
    Guard g(J().mutex_);
    if (!J().CheckNoPending("GetMethodID")) return nullptr;
    if (J().Deref(cls, "GetMethodID") != J().activityClassObj_) {
      J().Fault("GetMethodID on a class other than the activity's");
      return nullptr;
    }
    // The method ID is the address of the entry. Adding to the end of a deque does not move its
    // elements, so IDs stay valid when more methods are declared later.
    for (auto& m : J().methods_)
      if (m.name == name && m.signature == sig) return reinterpret_cast<jmethodID>(&m);
    J().Throw();  // NoSuchMethodError
    return nullptr;
  }
  // The variadic CallVoidMethod of the C++ JNIEnv packs its arguments and calls this slot, so this
  // one function serves those calls.
  static void CallVoidMethodV(JNIEnv*, jobject obj, jmethodID id, va_list args) {
    Guard g(J().mutex_);
    if (!J().CheckNoPending("CallVoidMethod")) return;
    if (J().Deref(obj, "CallVoidMethod") != J().activityObj_) {
      J().Fault("CallVoidMethod on something other than the activity");
      return;
    }
    auto* m = reinterpret_cast<FakeJvm::MethodEntry*>(id);
    Call call{m->name, m->signature, {}, std::this_thread::get_id()};
    // Only this signature is known to carry one string. Reading an argument for any other could
    // take one that was not passed, so those calls are recorded with an empty argument.
    if (m->signature == "(Ljava/lang/String;)V") {
      jstring s = va_arg(args, jstring);
      FakeJvm::Object* o = J().Deref(s, "CallVoidMethod's argument");
      if (o && o->kind == FakeJvm::Object::Kind::String) call.argument = o->chars;
    }
    // Recorded before the body runs, so onCall already finds this call in calls(). A method set to
    // throw is still recorded and its body still runs; the exception comes last.
    J().calls_.push_back(call);
    // The lock is held while the body runs. It is recursive, so the body may call back into native
    // code that uses JNI on this thread, but it must not wait for another thread that needs this
    // VM.
    if (J().onCall) J().onCall(call);
    if (J().throwing_.count(m->name)) J().Throw();
  }

  static jstring NewString(JNIEnv*, const jchar* chars, jsize length) {
    Guard g(J().mutex_);
    if (!J().CheckNoPending("NewString")) return nullptr;
    // A null pointer is accepted only together with length 0, which gives an empty string.
    if (length < 0 || (length > 0 && !chars)) {
      J().Fault("NewString with a bad length");
      return nullptr;
    }
    J().objects_.push_back({FakeJvm::Object::Kind::String, std::u16string(reinterpret_cast<const char16_t*>(chars),
                                                                         static_cast<size_t>(length))});
    return static_cast<jstring>(J().NewRef(&J().objects_.back(), false));
  }
  // Counts UTF-16 units, not characters: a letter followed by one emoji outside the basic plane
  // gives 3.
  static jsize GetStringLength(JNIEnv*, jstring s) {
    Guard g(J().mutex_);
    if (!J().CheckNoPending("GetStringLength")) return 0;
    FakeJvm::Object* o = J().Deref(s, "GetStringLength");
    return o ? static_cast<jsize>(o->chars.size()) : 0;
  }
  static void GetStringRegion(JNIEnv*, jstring s, jsize start, jsize length, jchar* out) {
    Guard g(J().mutex_);
    if (!J().CheckNoPending("GetStringRegion")) return;
    FakeJvm::Object* o = J().Deref(s, "GetStringRegion");
    if (!o) return;
    // Negative values are ruled out before the casts, which would turn them into huge numbers. For
    // a string of 5 units, start 3 with length 2 passes, start 5 with length 0 passes, and start 3
    // with length 3 throws because 6 is past the end.
    if (start < 0 || length < 0 || static_cast<size_t>(start) + static_cast<size_t>(length) > o->chars.size()) {
      J().Throw();  // StringIndexOutOfBoundsException
      return;
    }
    // Copies exactly length units and adds no terminator; out must have room for them.
    std::memcpy(out, o->chars.data() + start, static_cast<size_t>(length) * sizeof(jchar));
  }
};

FakeJvm::FakeJvm() {
  // Thrown before gCurrent is touched, so the FakeJvm that already exists keeps working.
  if (gCurrent) throw std::logic_error("one FakeJvm at a time");
  gCurrent = this;
  // Slots not filled here stay null, because the tables start zeroed. Native code that begins to
  // use another JNI function needs it written in Table and entered here, or the call goes through
  // a null pointer.
  functions_.GetJavaVM = &Table::GetJavaVM;
  functions_.ExceptionCheck = &Table::ExceptionCheck;
  functions_.ExceptionDescribe = &Table::ExceptionDescribe;
  functions_.ExceptionClear = &Table::ExceptionClear;
  functions_.NewGlobalRef = &Table::NewGlobalRef;
  functions_.DeleteGlobalRef = &Table::DeleteGlobalRef;
  functions_.DeleteLocalRef = &Table::DeleteLocalRef;
  functions_.GetStaticFieldID = &Table::GetStaticFieldID;
  functions_.GetStaticObjectField = &Table::GetStaticObjectField;
  functions_.GetObjectClass = &Table::GetObjectClass;
  functions_.GetMethodID = &Table::GetMethodID;
  functions_.CallVoidMethodV = &Table::CallVoidMethodV;
  functions_.NewString = &Table::NewString;
  functions_.GetStringLength = &Table::GetStringLength;
  functions_.GetStringRegion = &Table::GetStringRegion;
  invoke_.GetEnv = &Table::GetEnv;
  invoke_.AttachCurrentThread = &Table::AttachCurrentThread;
  invoke_.DetachCurrentThread = &Table::DetachCurrentThread;
  env_.functions = &functions_;
  vm_.functions = &invoke_;

  // The pointers kept below stay good because a deque does not move its elements when it grows at
  // the end; a vector would break them.
  objects_.push_back({Object::Kind::Class, {}});
  playerClassObj_ = &objects_.back();
  objects_.push_back({Object::Kind::Class, {}});
  otherClassObj_ = &objects_.back();
  objects_.push_back({Object::Kind::Class, {}});
  activityClassObj_ = &objects_.back();
  objects_.push_back({Object::Kind::Activity, {}});
  activityObj_ = &objects_.back();
  // The classes reach native code as the caller's own references; they are not
  // counted among the references the game makes.
  refs_.push_back({playerClassObj_, false, true});
  // The two class references must remain the first entries of refs_, since liveLocals starts
  // counting at index 2. They bypass NewRef, so localsMade_ still starts at 0.
  playerClassRef_ = reinterpret_cast<jclass>(&refs_.back());
  refs_.push_back({otherClassObj_, false, true});
  otherClassRef_ = reinterpret_cast<jclass>(&refs_.back());
  // The constructing thread counts as attached from the start; other threads must attach
  // themselves.
  attached_.insert(std::this_thread::get_id());
}

FakeJvm::~FakeJvm() { gCurrent = nullptr; }

void FakeJvm::Declare(std::string name, std::string signature) {
  std::lock_guard g(mutex_);
  methods_.push_back({std::move(name), std::move(signature)});
}
void FakeJvm::SetActivity(bool present) {
  std::lock_guard g(mutex_);
  activityPresent_ = present;
}
void FakeJvm::ThrowFrom(std::string method) {
  std::lock_guard g(mutex_);
  // Matched by name alone, so every signature declared under that name throws.
  throwing_.insert(std::move(method));
}

// Bypasses NewRef, so localsMade_ does not count it, but liveLocals does until ReleaseArgument is
// called.
jstring FakeJvm::Argument(std::u16string_view chars) {
  std::lock_guard g(mutex_);
  objects_.push_back({Object::Kind::String, std::u16string(chars)});
  refs_.push_back({&objects_.back(), false, true});
  return reinterpret_cast<jstring>(&refs_.back());
}
void FakeJvm::ReleaseArgument(jstring s) {
  std::lock_guard g(mutex_);
  // The handle is used without a check, so it must be one that Argument returned.
  reinterpret_cast<Ref*>(s)->live = false;
}

// Takes no lock itself; the callers already hold it, as they do for Deref, Fault, CheckNoPending
// and Throw.
jobject FakeJvm::NewRef(Object* o, bool global) {
  refs_.push_back({o, global, true});
  if (!global) ++localsMade_;
  return reinterpret_cast<jobject>(&refs_.back());
}

FakeJvm::Object* FakeJvm::Deref(jobject ref, const char* where) {
  if (!ref) {
    Fault(std::string(where) + " with a null reference");
    return nullptr;
  }
  // Compares addresses instead of reading through the handle, so a pointer that was never a
  // reference is reported without being followed.
  for (Ref& r : refs_) {
    if (reinterpret_cast<jobject>(&r) != ref) continue;
    if (!r.live) {
      Fault(std::string(where) + " with a freed reference");
      return nullptr;
    }
    return r.object;
  }
  Fault(std::string(where) + " with something that is no reference");
  return nullptr;
}

void FakeJvm::Fault(std::string what) { faults_.push_back(std::move(what)); }

// Records the fault itself, so a caller only has to return early on false.
bool FakeJvm::CheckNoPending(const char* where) {
  if (!pending_) return true;
  Fault(std::string(where) + " called with an exception pending");
  return false;
}

// Only one exception can be pending. A second throw before a clear raises the count but not the
// number of clears needed.
void FakeJvm::Throw() {
  pending_ = true;
  ++thrown_;
}

std::vector<Call> FakeJvm::calls() const {
  std::lock_guard g(mutex_);
  return calls_;
}
// Counts what is still to be freed: three locals made and one deleted leave 2. Released arguments
// drop out as well.
int FakeJvm::liveLocals() const {
  std::lock_guard g(mutex_);
  int n = 0;
  for (size_t i = 2; i < refs_.size(); ++i)  // past the two class references of the caller
    if (refs_[i].live && !refs_[i].global) ++n;
  return n;
}
// Starts at the first entry, because the caller's two class references are local and fail the test
// anyway.
int FakeJvm::liveGlobals() const {
  std::lock_guard g(mutex_);
  int n = 0;
  for (const Ref& r : refs_)
    if (r.live && r.global) ++n;
  return n;
}
int FakeJvm::localsMade() const {
  std::lock_guard g(mutex_);
  return localsMade_;
}
int FakeJvm::exceptionsThrown() const {
  std::lock_guard g(mutex_);
  return thrown_;
}
int FakeJvm::exceptionsCleared() const {
  std::lock_guard g(mutex_);
  return cleared_;
}
int FakeJvm::exceptionsDescribed() const {
  std::lock_guard g(mutex_);
  return described_;
}
bool FakeJvm::exceptionPending() const {
  std::lock_guard g(mutex_);
  return pending_;
}
// Returns a copy made under the lock, so the caller can go through it while other threads add
// more.
std::vector<std::string> FakeJvm::faults() const {
  std::lock_guard g(mutex_);
  return faults_;
}
bool FakeJvm::attached(std::thread::id t) const {
  std::lock_guard g(mutex_);
  return attached_.count(t) != 0;
}

}  // namespace fake_jvm
#endif  // FD_JNI_HOST
