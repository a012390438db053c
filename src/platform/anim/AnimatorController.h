#pragma once
// An animator controller: the parameters, states, clips and transitions of one
// kind of animated object, read once from JSON under assets/animators/ and shared
// by every animator that uses it. The format is described in docs/notes/anim.md.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class AnimatorParameterType : uint8_t { Float, Int, Bool, Trigger };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Float;
  float defaultFloat = 0;
  int defaultInt = 0;
  bool defaultBool = false;
};

// What a track drives on its target object.
enum class AnimatedProperty : uint8_t { LocalPosition, LocalScale, LocalRotation, Color, Alpha, Sprite, Active };

// One animated property of one object: the animator's own ("") or a child by path ("body/arm").
struct AnimatorBinding {
  std::string path;
  AnimatedProperty property = AnimatedProperty::LocalPosition;
};

struct AnimationTrack {
  int binding = 0;      // index into AnimatorController::bindings
  AnimatedProperty property = AnimatedProperty::LocalPosition;  // its binding's, kept here for the per-frame pass
  int components = 1;   // numbers per key: 1 (rotation, alpha, active), 2 or 3 (position, scale), 4 (colour)
  bool step = false;    // hold each key until the next; sprite and active tracks always do
  std::vector<float> times;
  std::vector<float> values;        // times.size() * components numbers
  std::vector<std::string> sprites; // sprite tracks only, one per key
};

struct AnimationEvent {
  float time = 0;
  std::string name;
};

struct AnimationClip {
  std::string name;
  float length = 0;
  bool loop = false;
  std::vector<AnimationTrack> tracks;
  std::vector<AnimationEvent> events;  // sorted by time
  std::vector<int> unanimated;         // bindings this clip leaves alone: back to rest when it starts
};

enum class ConditionMode : uint8_t { Trigger, IsTrue, IsFalse, Greater, Less, Equals, NotEquals };

struct AnimatorCondition {
  int parameter = 0;
  ConditionMode mode = ConditionMode::Trigger;
  float threshold = 0;
};

struct AnimatorState {
  std::string name;
  int clip = -1;            // -1: an empty state that animates nothing
  float speed = 1;
  int speedParameter = -1;  // a float parameter multiplying the speed, or -1
};

struct AnimatorTransition {
  int from = -1;  // state index, or -1 for "from any state"
  int to = 0;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1;  // normalized time of the source state
  bool canTransitionToSelf = false;
};

class AnimatorController {
 public:
  // Null, with the reason in `error`, when the text breaks a rule of the format.
  // The message names `file`, or the controller's name when no file is given.
  static std::shared_ptr<const AnimatorController> Parse(std::string_view json, std::string name,
                                                         std::string* error, std::string_view file = {});
  // By resource path ("animators/walker" reads assets/animators/walker.json), parsed
  // once and cached. A missing or bad file writes one log line naming the file and
  // the problem, and stays null in the cache so it is not read again.
  static std::shared_ptr<const AnimatorController> Load(std::string_view resourcePath);
  static void ClearCache();

  const std::string& name() const { return name_; }
  const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
  const std::vector<AnimatorState>& states() const { return states_; }
  const std::vector<AnimationClip>& clips() const { return clips_; }
  const std::vector<AnimatorTransition>& transitions() const { return transitions_; }
  const std::vector<AnimatorBinding>& bindings() const { return bindings_; }
  int entryState() const { return entry_; }

  int FindParameter(std::string_view name) const;
  // Whether changing a parameter from one value to another can change what a
  // transition's test says: never for one no transition tests, and for a float
  // tested only against thresholds, only when it crosses one.
  bool ChangeMatters(int parameter, float from, float to) const;
  bool ChangeMatters(int parameter) const;
  int FindState(std::string_view name) const;
  int FindClip(std::string_view name) const;

  // True the first time a (kind, name) pair is asked about for this controller, so
  // a misspelt parameter set every frame by a hundred enemies is reported once.
  // Allocates only on that first time.
  bool FirstWarning(char kind, std::string_view name) const;

 private:
  friend struct ControllerParser;
  std::string name_;
  std::vector<AnimatorParameter> parameters_;
  std::vector<AnimatorState> states_;
  std::vector<AnimationClip> clips_;
  std::vector<AnimatorTransition> transitions_;
  std::vector<AnimatorBinding> bindings_;
  int entry_ = 0;
  // Per parameter: 0 untested, 1 tested against thresholds only, 2 any change counts.
  std::vector<uint8_t> tested_;
  std::vector<std::vector<float>> thresholds_;
  mutable std::vector<std::string> warned_;
  void IndexConditions();
};

}  // namespace platform
