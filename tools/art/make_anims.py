#!/usr/bin/env python3
"""Writes the animator controllers (assets/animators/**) and the particle
settings (assets/particles/**) of the battle.

    python3 tools/art/make_anims.py

Every animated picture sits on a child named "body" of the object the game
code moves, so the game's own position, rotation and scale of the root are
never overwritten by a clip. Effects are the exception that proves it: they
animate only their own sprite and alpha, on the root, and never a transform.
"""
import json
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from units import AIM_ANGLES, ENEMY_KINDS  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets"))

# Per enemy kind: stride (world units one walk cycle covers at 1 unit/s of the
# animator's "speed", so feet keep pace with the ground), length of the "Die"
# clip, and which attack clip it has.
ENEMY_TIMING = {
    "walker": dict(stride=0.6, die=0.6, attack="melee"),
    "runner": dict(stride=0.9, die=0.5, attack="melee"),
    "brute": dict(stride=0.7, die=0.8, attack="melee"),
    "archer": dict(stride=0.6, die=0.7, attack="shoot"),
    "bomber": dict(stride=0.5, die=0.4, attack="melee"),
    "frostwraith": dict(stride=0.8, die=0.9, attack="melee"),
    "plaguebearer": dict(stride=0.6, die=0.8, attack="both"),
    "boss_warlord": dict(stride=1.0, die=1.2, attack="melee"),
    "boss_troll": dict(stride=1.1, die=1.2, attack="melee"),
    "boss_demon": dict(stride=1.2, die=1.4, attack="both"),
}

NOT_DEAD = {"param": "isDead", "is": False}


def sprite_track(keys, path="body"):
    return {"path": path, "property": "sprite", "keys": [[t, p] for t, p in keys]}


def track(prop, keys, path="body", step=False):
    t = {"path": path, "property": prop, "keys": keys}
    if step:
        t["interpolation"] = "step"
    return t


def enemy_controller(kind):
    tm = ENEMY_TIMING[kind]
    sp = lambda pose: "sprites/enemies/%s_%s" % (kind, pose)
    big = kind.startswith("boss") or kind == "brute"
    bob = 0.05 if not big else 0.09
    walk_len = tm["stride"]
    half = round(walk_len / 2, 4)
    clips = [
        {"name": "Walk", "length": walk_len, "loop": True, "tracks": [
            sprite_track([(0, sp("walk1")), (half, sp("walk2"))]),
            track("position", [[0, [0, 0]], [walk_len / 4, [0, bob]], [half, [0, 0]], [walk_len * 0.75, [0, bob]],
                               [walk_len, [0, 0]]]),
            track("rotation", [[0, -2], [half, 2], [walk_len, -2]]),
        ], "events": [{"name": "Step", "time": 0}, {"name": "Step", "time": half}]},
        {"name": "Idle", "length": 1.2, "loop": True, "tracks": [
            sprite_track([(0, sp("walk1").replace("_walk1", ""))]),
            track("scale", [[0, [1, 1]], [0.6, [1.03, 0.97]], [1.2, [1, 1]]]),
        ]},
        {"name": "Hit", "length": 0.25, "tracks": [
            sprite_track([(0, sp("hit")), (0.2, sp("walk1"))]),
            track("color", [[0, "#ff7060"], [0.06, "#ffffff"], [0.12, "#ff9080"], [0.25, "#ffffff"]]),
            track("position", [[0, [0, 0.1]], [0.25, [0, 0]]]),
        ]},
        {"name": "Stun", "length": 0.6, "loop": True, "tracks": [
            sprite_track([(0, sp("hit"))]),
            track("rotation", [[0, -8], [0.3, 8], [0.6, -8]]),
        ]},
        {"name": "Frozen", "length": 1.0, "loop": True, "tracks": [
            sprite_track([(0, sp("hit"))]),
            track("color", [[0, "#a8e4ff"], [0.5, "#c8f0ff"], [1.0, "#a8e4ff"]]),
        ]},
        {"name": "Shocked", "length": 0.16, "loop": True, "tracks": [
            sprite_track([(0, sp("hit")), (0.08, sp("walk1"))]),
            track("color", [[0, "#fff27a"], [0.08, "#ffffff"], [0.16, "#fff27a"]], step=True),
            track("position", [[0, [0.03, 0]], [0.08, [-0.03, 0]], [0.16, [0.03, 0]]]),
        ]},
        {"name": "Die", "length": tm["die"], "tracks": [
            sprite_track([(0, sp("hit")), (min(0.15, tm["die"] / 3), sp("die"))]),
            track("color", [[0, "#ff7060"], [0.15, "#ffffff"]]),
            track("position", [[0, [0, 0.15]], [tm["die"] * 0.5, [0, 0]]]),
            track("rotation", [[0, 0]]),
            track("scale", [[0, [1, 1]], [tm["die"] * 0.4, [1.08, 0.92]], [tm["die"], [1, 1]]]),
        ]},
    ]
    states = [{"name": "Walk", "clip": "Walk", "speedParam": "speed"}, {"name": "Idle", "clip": "Idle"},
              {"name": "Hit", "clip": "Hit"}, {"name": "Stun", "clip": "Stun"}, {"name": "Frozen", "clip": "Frozen"},
              {"name": "Shocked", "clip": "Shocked"}, {"name": "Die", "clip": "Die"}]
    transitions = [
        {"from": "*", "to": "Die", "when": [{"param": "isDead", "is": True}]},
        {"from": "*", "to": "Frozen", "when": [{"param": "isFreezing", "is": True}, NOT_DEAD]},
        {"from": "*", "to": "Shocked", "when": [{"param": "isLighting", "is": True}, NOT_DEAD]},
        {"from": "Frozen", "to": "Walk", "when": [{"param": "isFreezing", "is": False}]},
        {"from": "Shocked", "to": "Walk", "when": [{"param": "isLighting", "is": False}]},
        {"from": "*", "to": "Stun", "when": [{"param": "stun"}, NOT_DEAD]},
        {"from": "Stun", "to": "Walk", "when": [{"param": "isStunning", "is": False}]},
        {"from": "*", "to": "Hit", "when": [{"param": "hit"}, NOT_DEAD, {"param": "isFreezing", "is": False}],
         "canTransitionToSelf": True},
    ]
    if tm["attack"] in ("melee", "both"):
        # the swing lands 0.5 s after "melee" (the default attackDamageDelay): the blow frame shows just before
        clips.append({"name": "Melee", "length": 0.8, "tracks": [
            sprite_track([(0, sp("windup")), (0.38, sp("attack")), (0.7, sp("walk1"))]),
            track("position", [[0, [0, 0.06]], [0.38, [0, 0.06]], [0.46, [0, -0.12]], [0.8, [0, 0]]]),
            track("scale", [[0, [1, 1]], [0.3, [0.96, 1.05]], [0.46, [1.06, 0.95]], [0.8, [1, 1]]]),
        ], "events": [{"name": "Swing", "time": 0.38}]})
        states.append({"name": "Melee", "clip": "Melee"})
        transitions.append({"from": "*", "to": "Melee", "when": [{"param": "melee"}, NOT_DEAD],
                            "canTransitionToSelf": True})
        transitions.append({"from": "Melee", "to": "Idle"})
    if tm["attack"] in ("shoot", "both"):
        clips.append({"name": "Shoot", "length": 0.5, "tracks": [
            sprite_track([(0, sp("attack")), (0.12, sp("windup")), (0.42, sp("walk1"))]),
            track("position", [[0, [0, 0.08]], [0.2, [0, 0]]]),
        ]})
        states.append({"name": "Shoot", "clip": "Shoot"})
        transitions.append({"from": "*", "to": "Shoot", "when": [{"param": "shoot"}, NOT_DEAD],
                            "canTransitionToSelf": True})
        transitions.append({"from": "Shoot", "to": "Idle"})
    transitions += [
        {"from": "Walk", "to": "Idle", "when": [{"param": "speed", "less": 0.05}]},
        {"from": "Idle", "to": "Walk", "when": [{"param": "speed", "greater": 0.05}]},
        {"from": "Hit", "to": "Walk"},
    ]
    return {
        "parameters": [
            {"name": "speed", "type": "float"},
            {"name": "isDead", "type": "bool"}, {"name": "isStunning", "type": "bool"},
            {"name": "isFreezing", "type": "bool"}, {"name": "isLighting", "type": "bool"},
            {"name": "isPoisoning", "type": "bool"},
            {"name": "hit", "type": "trigger"}, {"name": "stun", "type": "trigger"},
            {"name": "melee", "type": "trigger"}, {"name": "shoot", "type": "trigger"},
        ],
        "entry": "Walk",
        "clips": clips,
        "states": states,
        "transitions": transitions,
    }


def soldier_controller(kind, level):
    clips, states, transitions = [], [], []
    for a in AIM_ANGLES:
        aim = "sprites/soldiers/%s%d_%d" % (kind, level, a)
        clips.append({"name": "Aim%d" % a, "length": 0.1, "tracks": [sprite_track([(0, aim)])]})
        clips.append({"name": "Shoot%d" % a, "length": 0.35, "tracks": [
            sprite_track([(0, aim + "_shot"), (0.15, aim)]),
            track("position", [[0, [0, -0.06]], [0.15, [0, 0]]]),
        ]})
        states.append({"name": "Aim%d" % a, "clip": "Aim%d" % a})
        states.append({"name": "Shoot%d" % a, "clip": "Shoot%d" % a})
        transitions.append({"from": "Shoot%d" % a, "to": "Aim%d" % a})
    # the game gives 0 for a target straight to the left: the leftmost pose serves it
    for value, a in [(a, a) for a in AIM_ANGLES] + [(0, AIM_ANGLES[-1])]:
        transitions.insert(0, {"from": "*", "to": "Shoot%d" % a,
                               "when": [{"param": "shoot"}, {"param": "angle", "equals": value}],
                               "canTransitionToSelf": True})
    return {"parameters": [{"name": "shoot", "type": "trigger"}, {"name": "angle", "type": "int", "default": 90}],
            "entry": "Aim90", "clips": clips, "states": states, "transitions": transitions}


def crossbow_controller():
    return {
        "parameters": [{"name": "shoot", "type": "trigger"}],
        "entry": "Ready",
        "clips": [
            {"name": "Ready", "length": 0.1, "tracks": [sprite_track([(0, "sprites/arsenal/crossbow")]),
                                                        track("position", [[0, [0, 0]]])]},
            {"name": "Shot", "length": 0.45, "tracks": [
                sprite_track([(0, "sprites/arsenal/crossbow_shot"), (0.32, "sprites/arsenal/crossbow")]),
                track("position", [[0, [0, -0.12]], [0.1, [0, -0.04]], [0.32, [0, 0]]]),
                track("scale", [[0, [1.08, 0.94]], [0.12, [1, 1]]]),
            ]},
        ],
        "states": [{"name": "Ready", "clip": "Ready"}, {"name": "Shot", "clip": "Shot"}],
        "transitions": [{"from": "*", "to": "Shot", "when": [{"param": "shoot"}], "canTransitionToSelf": True},
                        {"from": "Shot", "to": "Ready"}],
    }


def coin_controller():
    spin = [(i * 0.12, "sprites/pickups/coin_%d" % (i + 1)) for i in range(4)]
    return {
        "parameters": [{"name": "collected", "type": "bool"}],
        "entry": "Appear",
        "clips": [
            {"name": "Appear", "length": 0.4, "tracks": [
                sprite_track([(0, "sprites/pickups/coin")]),
                track("position", [[0, [0, 0]], [0.2, [0, 0.45]], [0.4, [0, 0]]]),
                track("scale", [[0, [0.2, 0.2]], [0.2, [1.15, 1.15]], [0.32, [0.9, 1.1]], [0.4, [1, 1]]]),
                track("alpha", [[0, 1]]),
            ]},
            {"name": "Spin", "length": 0.48, "loop": True, "tracks": [
                sprite_track(spin),
                track("position", [[0, [0, 0]], [0.24, [0, 0.05]], [0.48, [0, 0]]]),
            ]},
            {"name": "Collected", "length": 0.6, "tracks": [
                sprite_track([(0, "sprites/pickups/coin")]),
                track("position", [[0, [0, 0]], [0.6, [0, 1.4]]]),
                track("scale", [[0, [1, 1]], [0.15, [1.3, 1.3]], [0.6, [0.5, 0.5]]]),
                track("alpha", [[0, 1], [0.35, 1], [0.6, 0]]),
                {"path": "glint", "property": "active", "keys": [[0, True], [0.3, False]]},
            ]},
        ],
        "states": [{"name": "Appear", "clip": "Appear"}, {"name": "Spin", "clip": "Spin"},
                   {"name": "Collected", "clip": "Collected"}],
        "transitions": [{"from": "*", "to": "Collected", "when": [{"param": "collected", "is": True}]},
                        {"from": "Appear", "to": "Spin"}],
    }


def floating_text_controller():
    # The label is a child "label" of the pooled object the game places each
    # frame; it rises and shrinks away, then the clip switches the object off
    # so the pool can hand it out again.
    return {
        "parameters": [],
        "entry": "Float",
        "clips": [{"name": "Float", "length": 0.9, "tracks": [
            track("position", [[0, [0, 0]], [0.15, [0, 22]], [0.9, [0, 64]]], path="label"),
            track("scale", [[0, [0.5, 0.5]], [0.1, [1.3, 1.3]], [0.2, [1, 1]], [0.7, [1, 1]], [0.9, [0.2, 0.2]]],
                  path="label"),
            {"property": "active", "keys": [[0, True], [0.9, False]]},
        ]}],
        "states": [{"name": "Float", "clip": "Float"}],
        "transitions": [],
    }


def effect_controller(frames, length, alpha=None, loop=False, clip="clipTrigger", step=False):
    """One clip the self-disabling effects time themselves by (their clip
    name defaults to "clipTrigger"), or a looping overlay. An effect animates
    its own picture, on its root, but only the sprite and its alpha: the pool
    places the effect, AnimDisableAuto scales it at random and overlays sit
    where the enemy put them, so no clip touches an effect's transform."""
    tracks = []
    if frames:
        tracks.append(sprite_track(frames, path=""))
    if alpha:
        tracks.append(track("alpha", alpha, path="", step=step))
    return {"parameters": [], "entry": clip,
            "clips": [{"name": clip, "length": length, "loop": loop, "tracks": tracks}],
            "states": [{"name": clip, "clip": clip}], "transitions": []}


def effects():
    fx = "sprites/fx/"
    return {
        "fx/hit_spark": effect_controller([(0, fx + "hit_1"), (0.05, fx + "hit_2"), (0.12, fx + "hit_3")], 0.2,
                                          [[0, 1], [0.12, 1], [0.2, 0]]),
        # the decal's picture is drawn at random by the effect itself, so only its fade is animated
        "fx/blood": effect_controller([], 4.0, [[0, 0.95], [3.0, 0.9], [4.0, 0]]),
        "fx/explosion": effect_controller(
            [(0, fx + "explosion_1"), (0.04, fx + "explosion_2"), (0.1, fx + "explosion_3"), (0.2, fx + "explosion_4"),
             (0.32, fx + "explosion_5"), (0.46, fx + "explosion_6")], 0.65, [[0, 1], [0.45, 1], [0.65, 0]]),
        "fx/poof": effect_controller([(0, fx + "poof_1"), (0.12, fx + "poof_2"), (0.26, fx + "poof_3")], 0.45,
                                     [[0, 1], [0.3, 0.9], [0.45, 0]]),
        "fx/upgrade": effect_controller([(0, fx + "upgrade_1"), (0.15, fx + "upgrade_2"), (0.3, fx + "upgrade_3")],
                                        0.5, [[0, 1], [0.35, 1], [0.5, 0]]),
        "fx/fire": effect_controller([(0, fx + "fire_1"), (0.1, fx + "fire_2"), (0.2, fx + "fire_3")], 0.3,
                                     loop=True, clip="Burn"),
        "fx/frost": effect_controller([(0, fx + "frost_1"), (0.5, fx + "frost_2")], 1.0,
                                      [[0, 0.9], [0.5, 1], [1.0, 0.9]], loop=True, clip="Loop"),
        "fx/poison": effect_controller([(0, fx + "poison_1"), (0.3, fx + "poison_2")], 0.6, loop=True, clip="Loop"),
        "fx/lightning": effect_controller([(0, fx + "lightning_1"), (0.08, fx + "lightning_2")], 0.16,
                                          [[0, 1], [0.05, 0.6], [0.08, 1], [0.13, 0.7]], loop=True, clip="Loop",
                                          step=True),
    }


PARTICLES = {
    "sparks": {"duration": 0.3, "bursts": [{"time": 0, "count": 12}], "maxParticles": 24,
               "lifetime": [0.15, 0.35], "speed": [2.5, 5], "angle": 90, "spread": 360, "size": [0.06, 0.14],
               "rotation": [0, 360], "color": ["#fff6c0", "#ffb23a"], "gravity": [0, -6], "drag": 2,
               "sizeOverLife": [[0, 1], [1, 0.2]], "colorOverLife": [[0, "#ffffffff"], [1, "#ffffff00"]],
               "sprite": "sprites/particles/spark", "sortingLayer": "Effects", "sortingOrder": 10},
    "blood": {"duration": 0.3, "bursts": [{"time": 0, "count": 10}], "maxParticles": 20,
              "lifetime": [0.3, 0.55], "speed": [1.5, 3.5], "angle": 90, "spread": 140, "size": [0.06, 0.12],
              "color": ["#b01818", "#6e0c0c"], "gravity": [0, -9], "drag": 1,
              "sizeOverLife": [[0, 1], [1, 0.6]], "colorOverLife": [[0, "#ffffffff"], [0.8, "#ffffffff"],
                                                                    [1, "#ffffff00"]],
              "sprite": "sprites/particles/drop", "sortingLayer": "Effects", "sortingOrder": 4},
    "smoke": {"duration": 0.6, "rate": 14, "maxParticles": 20, "lifetime": [0.8, 1.4], "speed": [0.3, 0.7],
              "angle": 90, "spread": 50, "radius": 0.15, "size": [0.3, 0.5], "rotation": [0, 360],
              "angularVelocity": [-40, 40], "color": ["#8a827a", "#b8b0a6"], "drag": 0.5,
              "sizeOverLife": [[0, 0.6], [1, 1.8]], "colorOverLife": [[0, "#ffffff00"], [0.15, "#ffffffb0"],
                                                                      [1, "#ffffff00"]],
              "sprite": "sprites/particles/smoke", "sortingLayer": "Effects", "sortingOrder": 2},
    "explosion": {"duration": 0.8, "bursts": [{"time": 0, "count": 18}, {"time": 0.08, "count": 10}],
                  "maxParticles": 40, "lifetime": [0.4, 0.9], "speed": [2, 6], "angle": 90, "spread": 360,
                  "radius": 0.2, "size": [0.1, 0.25], "rotation": [0, 360], "angularVelocity": [-360, 360],
                  "color": ["#ffd23a", "#ff6a1a"], "gravity": [0, -7], "drag": 2.5,
                  "sizeOverLife": [[0, 1], [1, 0.3]], "colorOverLife": [[0, "#ffffffff"], [0.6, "#ffffffd0"],
                                                                        [1, "#40404000"]],
                  "sprite": "sprites/particles/debris", "sortingLayer": "Effects", "sortingOrder": 12},
    "frost": {"duration": 1.0, "loop": True, "rate": 10, "maxParticles": 20, "lifetime": [0.6, 1.1],
              "speed": [0.15, 0.4], "angle": 90, "spread": 80, "radius": 0.4, "size": [0.06, 0.12],
              "rotation": [0, 360], "angularVelocity": [-90, 90], "color": ["#e6fbff", "#8fe8ff"],
              "gravity": [0, -0.3], "sizeOverLife": [[0, 0.5], [0.3, 1], [1, 0.4]],
              "colorOverLife": [[0, "#ffffff00"], [0.2, "#ffffffff"], [1, "#ffffff00"]],
              "sprite": "sprites/particles/snow", "sortingLayer": "Effects", "sortingOrder": 6, "space": "local"},
    "poison": {"duration": 1.0, "loop": True, "rate": 8, "maxParticles": 16, "lifetime": [0.7, 1.2],
               "speed": [0.3, 0.6], "angle": 90, "spread": 40, "radius": 0.3, "size": [0.08, 0.16],
               "color": ["#8fd14f", "#c6f08a"], "gravity": [0, 0.2], "sizeOverLife": [[0, 0.4], [0.7, 1], [1, 1.3]],
               "colorOverLife": [[0, "#ffffff00"], [0.2, "#ffffffe0"], [0.85, "#ffffffa0"], [1, "#ffffff00"]],
               "sprite": "sprites/particles/bubble", "sortingLayer": "Effects", "sortingOrder": 6, "space": "local"},
    "fire": {"duration": 1.0, "loop": True, "rate": 45, "maxParticles": 60, "lifetime": [0.4, 0.8],
             "speed": [0.8, 1.6], "angle": 90, "spread": 20, "radius": 0.7, "size": [0.15, 0.3],
             "rotation": [-20, 20], "color": ["#ffd23a", "#ff7a1a"], "gravity": [0, 1.5],
             "sizeOverLife": [[0, 1], [1, 0.2]], "colorOverLife": [[0, "#ffffffff"], [0.6, "#ffa060c0"],
                                                                   [1, "#60202000"]],
             "sprite": "sprites/particles/flame", "sortingLayer": "Effects", "sortingOrder": 8},
    "dust": {"duration": 0.3, "bursts": [{"time": 0, "count": 6}], "maxParticles": 12, "lifetime": [0.3, 0.6],
             "speed": [0.4, 1.0], "angle": 90, "spread": 160, "radius": 0.1, "size": [0.12, 0.22],
             "color": ["#c4a270", "#a88a60"], "drag": 3, "sizeOverLife": [[0, 0.6], [1, 1.4]],
             "colorOverLife": [[0, "#ffffffc0"], [1, "#ffffff00"]],
             "sprite": "sprites/particles/smoke", "sortingLayer": "Units", "sortingOrder": -5},
    "coin_sparkle": {"duration": 0.4, "bursts": [{"time": 0, "count": 8}], "maxParticles": 10,
                     "lifetime": [0.3, 0.5], "speed": [1, 2], "angle": 90, "spread": 360, "size": [0.08, 0.14],
                     "rotation": [0, 90], "color": ["#fff3a0", "#ffd23a"], "drag": 3,
                     "sizeOverLife": [[0, 1], [1, 0]], "sprite": "sprites/particles/spark",
                     "sortingLayer": "Effects", "sortingOrder": 14},
}


def write(rel, data):
    path = os.path.join(ROOT, rel + ".json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as out:
        json.dump(data, out, indent=1)
        out.write("\n")


def main():
    n = 0
    for kind in ENEMY_KINDS:
        write("animators/enemies/" + kind, enemy_controller(kind))
        n += 1
    for kind in ("archer", "musketeer"):
        for level in (1, 2, 3):
            write("animators/soldiers/%s%d" % (kind, level), soldier_controller(kind, level))
            n += 1
    write("animators/arsenal/crossbow", crossbow_controller())
    write("animators/pickups/coin", coin_controller())
    write("animators/ui/floating_text", floating_text_controller())
    n += 3
    for name, c in effects().items():
        write("animators/" + name, c)
        n += 1
    for name, p in PARTICLES.items():
        write("particles/" + name, p)
    print("%d controllers and %d particle settings written under %s" % (n, len(PARTICLES), ROOT))


if __name__ == "__main__":
    main()
