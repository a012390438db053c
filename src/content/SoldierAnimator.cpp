/*
 * Builds animator controllers as JSON text and passes each to Effects::ControllerOr with an asset
 * path and a key. For a soldier, one pass over the pose table generates the text, which keeps
 * clips, states and transitions in step with each other. The crossbow's text is a fixed literal.
 * Nothing is kept here between calls.
 */
#include "content/SoldierAnimator.h"

#include <spdlog/fmt/fmt.h>

#include <string>

#include "content/BattleArt.h"
#include "content/EffectTemplates.h"

namespace game::SoldierAnimator {

namespace {

// The animation's "angle" values and the picture each one shows; 0 (aiming
// straight left) uses the widest picture.
struct Pose {
  int value;
  int picture;
};
// Transitions compare "angle" for equality, so a value outside this table, such as 45, starts no
// shot. The 90 entry must stay: the entry state and the parameter's default refer to it.
constexpr Pose kPoses[] = {{30, 30}, {60, 60}, {90, 90}, {120, 120}, {160, 160}, {0, 160}};

std::string ControllerJson(std::string_view prefix) {
  std::string clips, states, transitions;
  auto add = [](std::string& list, const std::string& item) {
    if (!list.empty()) list += ",\n";
    list += item;
  };
  for (const Pose& p : kPoses) {
    add(clips, fmt::format(R"({{"name": "Aim{0}", "length": 1, "loop": true, "tracks": [
        {{"path": "body", "property": "sprite", "keys": [[0, "{1}_{2}"]]}}]}})",
                           p.value, prefix, p.picture));
    add(clips, fmt::format(R"({{"name": "Shot{0}", "length": 0.22, "tracks": [
        {{"path": "body", "property": "sprite", "keys": [[0, "{1}_{2}_shot"]]}},
        {{"path": "body", "property": "scale", "keys": [[0, 1.06], [0.22, 1]]}}]}})",
                           p.value, prefix, p.picture));
    add(states, fmt::format(R"({{"name": "Aim{0}", "clip": "Aim{0}"}}, {{"name": "Shot{0}", "clip": "Shot{0}"}})",
                            p.value));
    // Apart from the entry state, an aim state is reached only from the shot of the same angle, so
    // setting "angle" alone does not change the picture before the next "shoot". The self
    // transition lets a second shot within the 0.22 seconds restart the clip.
    add(transitions, fmt::format(R"({{"from": "*", "to": "Shot{0}", "canTransitionToSelf": true,
        "when": [{{"param": "shoot"}}, {{"param": "angle", "equals": {0}}}]}})",
                                 p.value));
    add(transitions, fmt::format(R"({{"from": "Shot{0}", "to": "Aim{0}"}})", p.value));
  }
  return fmt::format(R"({{
  "parameters": [{{"name": "shoot", "type": "trigger"}}, {{"name": "angle", "type": "int", "default": 90}}],
  "entry": "Aim90",
  "clips": [{}],
  "states": [{}],
  "transitions": [{}]
}})",
                     clips, states, transitions);
}

// This text does not pass through fmt, so its braces are single, unlike those in ControllerJson.
constexpr const char* kCrossbowJson = R"({
  "parameters": [{"name": "shoot", "type": "trigger"}],
  "entry": "Idle",
  "clips": [
    {"name": "Idle", "length": 1, "loop": true, "tracks": []},
    {"name": "Shoot", "length": 0.2, "tracks": [
      {"path": "body", "property": "position", "keys": [[0, [0, 0.0]], [0.05, [0, 0.02]], [0.2, [0, 0.15]]]},
      {"path": "body", "property": "scale", "keys": [[0, [1.12, 0.9]], [0.2, [1, 1]]]}]}
  ],
  "states": [{"name": "Idle", "clip": "Idle"}, {"name": "Shoot", "clip": "Shoot"}],
  "transitions": [
    {"from": "*", "to": "Shoot", "canTransitionToSelf": true, "when": [{"param": "shoot"}]},
    {"from": "Shoot", "to": "Idle"}
  ]
})";

}  // namespace

std::shared_ptr<const platform::AnimatorController> For(std::string_view spritePrefix) {
  // A prefix names its pictures: "sprites/soldiers/archer1" -> "animators/archer1".
  const size_t slash = spritePrefix.rfind('/');
  const std::string_view name = slash == std::string_view::npos ? spritePrefix : spritePrefix.substr(slash + 1);
  // The key holds the whole prefix, so same-named pictures in two folders share the file path but
  // not the key. The JSON is built on every call.
  return Effects::ControllerOr(fmt::format("animators/{}", name), fmt::format("soldier:{}", spritePrefix),
                               ControllerJson(spritePrefix));
}

std::shared_ptr<const platform::AnimatorController> Crossbow() {
  return Effects::ControllerOr(Art::kCrossbowAnimator, "crossbow", kCrossbowJson);
}

}  // namespace game::SoldierAnimator
