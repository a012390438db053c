#pragma once
// Plays an animator controller on its object: holds the parameter values, the
// current state and its time, follows transitions, writes the current clip's
// tracks to the object and its children, and sends the clips' events.
// Advanced by the AnimationSystem after LateUpdate; works the same headless.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace platform {

class SpriteRenderer;

enum class AnimatorUpdateMode { Normal, UnscaledTime };

class Animator : public Component {
 public:
  Animator() = default;
  // Loads (or takes from the cache) the controller at a resource path.
  explicit Animator(std::string_view controllerPath);
  ~Animator() override;

  // "animators/walker" -> assets/animators/walker.json, parsed once for the whole game.
  static std::shared_ptr<const AnimatorController> LoadController(std::string_view resourcePath);
  static void ClearControllerCache();

  void SetController(std::shared_ptr<const AnimatorController> controller);
  const AnimatorController* controller() const { return controller_.get(); }
  // True once a controller is set and bound: parameters and clip lengths answer.
  bool isInitialized() const { return controller_ != nullptr; }

  float speed = 1;
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
  // Heard with the clip's name each time a clip reaches its end (every lap when it loops).
  std::vector<std::function<void(std::string_view clipName)>> onClipEnd;

  // Parameters by name. An unknown name, or one of another type, logs once and does nothing.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;

  // Parameters by index, for those set every frame: the index comes from
  // ParameterIndex (which reports a bad name or type as the named setter `op`
  // would, once) and stays good while controller() is the same; -1 does nothing.
  int ParameterIndex(std::string_view name, AnimatorParameterType type, const char* op) const {
    return Param(name, type, op);
  }
  void SetFloatAt(int index, float value);
  void SetBoolAt(int index, bool value);

  // Jumps to a state at once (normalized time 0..1 into it). Unknown names log once.
  void Play(std::string_view stateName, float normalizedTime = 0);
  std::string_view CurrentStateName() const;
  bool IsInState(std::string_view stateName) const { return isInitialized() && CurrentStateName() == stateName; }
  // Seconds into the current state over its clip's length; past 1 once a clip has
  // ended or looped (2.5 = half way through the third lap).
  float NormalizedTime() const;

  // Length of the clip with this name in the controller; 0 without a controller or such a clip.
  float ClipLength(std::string_view clipName) const;

  // Back to the controller's start: parameters at their defaults, the entry state at
  // time 0 with its first pose written, children found again. Runs on every
  // activation, so a pooled object replays its entry state.
  void Rebind();

  // One step of `dt` seconds (the system passes game or real time by updateMode).
  void Advance(float dt);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  // A kept object's animator starts over as a new one (its next OnEnable binds it).
  void OnBuilt() override;
  bool Renew() override;

 private:
  friend class AnimationSystem;
  int systemSlot_ = -1;  // where it stands in the animation system's list, -1 when not there
  struct ParamValue {
    float f = 0;
    int i = 0;
    bool b = false;
  };
  struct Target {
    Handle<Transform> transform;
    Handle<SpriteRenderer> sprite;
    // Rest values, taken the first time the object is bound.
    Vector3 position, scale;
    float rotation = 0;
    Color color;
    std::string spritePath;
    bool active = true;
    bool found = false;
  };

  // While a step or a state change reads the controller, one swapped by a listener
  // is kept alive here until the outermost of them ends.
  struct Holding {
    explicit Holding(Animator& a) : animator(a) { ++animator.holding_; }
    ~Holding() {
      if (--animator.holding_ == 0 && !animator.retired_.empty()) animator.retired_.clear();
    }
    Holding(const Holding&) = delete;
    Holding& operator=(const Holding&) = delete;
    Animator& animator;
  };

  int Param(std::string_view name, AnimatorParameterType type, const char* op) const;
  void BindTargets();
  void EnterState(int state, float normalizedTime);
  // True when it switched an object on or off, which runs that object's code.
  bool WritePose();
  double LoopTime(double time, float length);
  void WriteRest(int binding);
  // True when it sent anything (listeners may have run).
  bool SendEvents(double from, double to, bool includeStart);
  void SendEvent(std::string_view name);
  void SendClipEnd(std::string_view clip);
  bool ConditionsHold(const AnimatorTransition& t) const;
  bool TryTransitions();
  double ClipSeconds() const;
  bool Live() const;

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<ParamValue> values_;
  std::vector<Target> targets_;
  mutable bool noControllerWarned_ = false;
  bool missingTargetWarned_ = false;
  int state_ = -1;
  long stateSerial_ = 0;  // changes with every state entered, so a step notices a jump made by a listener
  double stateTime_ = 0;  // seconds since the state began, not wrapped
  bool freshState_ = true;  // the next step also sends events at time 0
  long enteredFrame_ = -1;  // the frame a state began: its time starts with the next frame
  // The transitions are tried again only when something they test may have
  // changed: a parameter a test reads (a float only across a threshold), a new
  // state, or the state's time reaching the nearest exit time still waited for.
  bool transitionsDue_ = true;
  double nextExitTime_ = 0;
  // Events are looked for only once the state's time reaches the earliest one
  // (or the clip's end) still to come; -infinity looks at once.
  double eventsDueAt_ = 0;
  // Per track of the current clip (the first eight), the key last found at or
  // before its time: the next frame's time is nearly always in the same pair of
  // keys or the next. Only where a search starts, so any earlier key is as good.
  static constexpr size_t kKeyCursors = 8;
  std::array<std::uint32_t, kKeyCursors> keyCursors_{};
  double lap_ = 0;  // laps of a looping clip before the time last sampled
  int holding_ = 0;
  std::vector<std::shared_ptr<const AnimatorController>> retired_;
  float builtSpeed_ = 1;
  AnimatorUpdateMode builtUpdateMode_ = AnimatorUpdateMode::Normal;
  const AnimatorController* builtController_ = nullptr;
};

}  // namespace platform
