#!/usr/bin/env python3
"""Makes every sound of the game under assets/sounds/ (effects: 16-bit mono WAV,
22 050 Hz; music and beds: stereo 44 100 Hz, Ogg Vorbis through ffmpeg) and
writes their loudness table into docs/art.md.

    python3 tools/synth/make_sounds.py            all clips and the music
    python3 tools/synth/make_sounds.py Click Win  only the named clips

Deterministic: every noise and every choice comes from fixed seeds, so the
files come out the same on every run. Loudness is matched by scaling each clip
so that its loudest 50 ms has the level of its group (see GROUPS), with a soft
limiter one decibel under full scale instead of clipping.
"""

import math
import os
import random
import subprocess
import sys
from array import array

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import dsp  # noqa: E402
from dsp import (RATE, biquad, crackle, drive, echo, env_adsr, env_exp, env_points, fade_in, fade_out, gain,  # noqa
                 highpass, lowpass, measure, mix, n_samples, noise, normalise, ring, silence, tone, trim, voice,
                 write_wav, write_wav_stereo)
import music  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
SOUNDS = os.path.join(ROOT, "assets", "sounds")

# Loudest-50-ms level of each group, in dBFS. Interface clicks sit under the
# battle; rewards and big hits stand out; the music stays under everything.
# The calm music of the home page and the map has no drums, so its loudest
# 50 ms stand less above the rest: set 2.5 dB lower, its whole-clip level
# lands with the battle music's.
GROUPS = {
    "ui": -15.0,
    "reward": -13.0,
    "weapon": -13.0,
    "impact": -12.0,
    "boom": -10.0,
    "voice": -14.0,
    "growl": -12.0,
    "shell": -12.0,
    "soft": -19.0,
    "bed": -22.0,
    "scream": -12.0,
    "music": -8.0,
    "calm": -13.5,
}

CLIPS = {}


def clip(name, group):
    def register(fn):
        CLIPS[name] = (group, fn)
        return fn
    return register


def note(semis, base=440.0):
    return base * 2 ** (semis / 12)


def blip(freq, seconds, shape="sine", decay=None):
    x = tone(freq, seconds, shape)
    return env_exp(x, decay or seconds / 3)


def arpeggio(freqs, step, shape="square", tail=0.25, decay=0.12):
    parts = []
    for i, fr in enumerate(freqs):
        parts.append((blip(fr, step + tail, shape, decay), 1.0, i * step))
    return mix(parts)


def thud(freq, seconds, seed, noise_amt=0.6):
    body = tone(lambda t: freq * (1 + 1.5 * math.exp(-t * 40)), seconds, "sine")
    hit = lowpass(noise(seconds, seed), 1200)
    return env_exp(mix([(body, 1.0), (hit, noise_amt)]), seconds / 4)


def swish(seconds, seed, lo=600, hi=3000):
    x = noise(seconds, seed)
    x = biquad(x, "bp", lambda t: lo + (hi - lo) * math.sin(math.pi * t / seconds), q=1.2)
    return env_points(x, [(0, 0), (seconds * 0.4, 1), (seconds, 0)])


def twang(freq, seconds, seed):
    """A bowstring let go: plucked tone with a slap."""
    s = tone(lambda t: freq * (1 + 0.08 * math.exp(-t * 30)), seconds, "saw")
    s = lowpass(s, lambda t: 400 + 3000 * math.exp(-t * 20))
    slap = env_exp(highpass(noise(0.05, seed), 1500), 0.01)
    return mix([(env_exp(s, seconds / 4), 1.0), (slap, 0.8)])


# --- interface ------------------------------------------------------------------------

@clip("Click", "ui")
def click():
    return mix([(blip(1800, 0.05, "sine", 0.012), 1.0), (env_exp(highpass(noise(0.03, 1), 3000), 0.006), 0.4)])


@clip("Button", "ui")
def button():
    return mix([(blip(note(3, 880), 0.09, "tri", 0.03), 1.0), (blip(note(10, 880), 0.1, "tri", 0.03), 0.8, 0.04)])


@clip("Pause", "ui")
def pause():
    return mix([(blip(note(7, 440), 0.14, "tri", 0.05), 1.0), (blip(note(0, 440), 0.2, "tri", 0.07), 1.0, 0.09)])


@clip("BoostOpen", "ui")
def boost_open():
    s = tone(lambda t: 500 + 2500 * t / 0.18, 0.18, "tri")
    return mix([(env_points(s, [(0, 0), (0.03, 1), (0.18, 0)]), 0.7), (swish(0.18, 3, 1500, 5000), 0.5)])


@clip("BoostHide", "ui")
def boost_hide():
    s = tone(lambda t: 2600 - 2200 * t / 0.16, 0.16, "tri")
    return mix([(env_points(s, [(0, 0), (0.02, 1), (0.16, 0)]), 0.7), (swish(0.16, 4, 800, 3000), 0.5)])


@clip("BoostUse", "reward")
def boost_use():
    rise = tone(lambda t: 300 * 2 ** (t * 8), 0.35, "saw")
    rise = env_points(lowpass(rise, 4000), [(0, 0), (0.05, 0.8), (0.3, 1), (0.35, 0)])
    shine = arpeggio([note(12 + s, 440) for s in (0, 4, 7, 12)], 0.05, "sine", 0.3, 0.15)
    return mix([(rise, 0.6), (shine, 0.8, 0.2), (crackle(0.5, 5, 300), 0.15)])


@clip("NotEnoughCoin", "soft")
def not_enough():
    # a soft two-note "uh-uh": rounded triangles an octave over the old buzz, at the
    # level of the interface sounds, so a refused purchase is told, not shouted
    a = env_adsr(tone(note(-2, 440), 0.12, "tri"), 0.008, 0.04, 0.6, 0.05)
    b = env_adsr(tone(note(-7, 440), 0.2, "tri"), 0.008, 0.05, 0.6, 0.09)
    return lowpass(mix([(a, 1.0), (b, 0.9, 0.13)]), 1800)


@clip("Back", "ui")
def back():
    """Back closing a dialog: a short falling pair, the mirror of the button's rise."""
    return mix([(blip(note(10, 880), 0.08, "tri", 0.025), 0.8), (blip(note(3, 880), 0.1, "tri", 0.03), 1.0, 0.035)])


@clip("Play", "reward")
def play_button():
    """Play: a bright rising sweep landing on a chord, the start of an adventure.
    Under one second, as the menu player cuts its sounds there."""
    sweep = env_points(lowpass(tone(lambda t: 300 * 2 ** (t * 10), 0.25, "saw"), 3500),
                       [(0, 0), (0.03, 0.6), (0.22, 1), (0.25, 0)])
    chord = mix([(blip(note(s_, 523.25), 0.6, "tri", 0.2), 0.45) for s_ in (0, 4, 7, 12)])
    return trim(mix([(sweep, 0.5), (swish(0.25, 31, 1500, 6000), 0.3), (chord, 1.0, 0.22),
                     (crackle(0.5, 32, 200), 0.06, 0.25)]), 0.95)


@clip("WaveStart", "reward")
def wave_start():
    """A new wave: a war horn call over a drum hit."""
    horn = env_adsr(lowpass(tone(lambda t: note(-17, 440) * (1 + 0.03 * min(1, t / 0.1)), 0.9, "saw",
                                 vibrato=0.008), 1400), 0.06, 0.1, 0.8, 0.3)
    fifth = env_adsr(lowpass(tone(note(-10, 440), 0.9, "saw", vibrato=0.008), 1200), 0.08, 0.1, 0.7, 0.3)
    return mix([(thud(70, 0.5, 33, 0.6), 1.0), (horn, 0.6, 0.05), (fifth, 0.35, 0.1)])


@clip("BossEntry", "boom")
def boss_entry():
    """A boss comes: two low drum blows, a deep horn and the ground shaking."""
    horn = env_adsr(lowpass(tone(note(-26, 440), 1.8, "saw", vibrato=0.01), 900), 0.2, 0.2, 0.8, 0.5)
    horn2 = env_adsr(lowpass(tone(note(-25, 440), 1.2, "saw", vibrato=0.01), 900), 0.2, 0.2, 0.8, 0.4)
    rumble = env_points(lowpass(noise(2.0, 34), 200), [(0, 0), (0.3, 1), (1.5, 0.6), (2.0, 0)])
    return mix([(thud(45, 0.8, 35, 0.8), 1.0), (thud(42, 0.8, 36, 0.8), 1.0, 0.45), (horn, 0.5, 0.3),
                (horn2, 0.3, 0.9), (rumble, 0.5)])


@clip("LowWall", "reward")
def low_wall():
    """The wall is nearly down: an alarm bell struck three times."""
    def strike(seed):
        return mix([(blip(988, 0.3, "sine", 0.09), 1.0), (blip(988 * 2.4, 0.2, "sine", 0.04), 0.4),
                     (env_exp(highpass(noise(0.02, seed), 3000), 0.004), 0.3)])
    return mix([(strike(37 + i), 1.0, i * 0.18) for i in range(3)])


# --- rewards and panels -----------------------------------------------------------------

@clip("CoinCollect", "reward")
def coin_collect():
    return mix([(blip(note(14, 880), 0.08, "square", 0.04), 0.7), (blip(note(19, 880), 0.3, "square", 0.1), 0.8,
                                                                   0.07)])


@clip("Purchased", "reward")
def purchased():
    ching = mix([(blip(f0, 0.5, "sine", 0.18), g) for f0, g in ((2093, 1), (2637, 0.6), (3136, 0.5), (4186, 0.3))])
    drawer = thud(120, 0.12, 9, 0.8)
    return mix([(drawer, 0.6), (ching, 0.9, 0.05), (coin_collect(), 0.5, 0.12)])


@clip("BagTap", "ui")
def bag_tap():
    """A lucky bag caught: a soft cloth pop with a bright coin tick."""
    pop = thud(260, 0.08, 21, 0.4)
    tick = blip(note(19, 880), 0.07, "sine", 0.02)
    return mix([(pop, 0.9), (tick, 0.6, 0.02)])


@clip("PrizeJingle", "reward")
def prize_jingle():
    """A daily prize: a quick rising run, a bell on top and a little shimmer."""
    run = arpeggio([note(s, 523.25) for s in (0, 4, 7, 12)], 0.07, "tri", 0.3, 0.09)
    bell = mix([(blip(f0, 0.45, "sine", 0.16), g) for f0, g in ((2093, 1), (3136, 0.4), (4186, 0.25))])
    return mix([(run, 1.0), (bell, 0.7, 0.28), (crackle(0.4, 23, 500), 0.08, 0.3)])


@clip("Upgrade", "reward")
def upgrade():
    return arpeggio([note(s, 523.25) for s in (0, 4, 7, 12, 16)], 0.06, "square", 0.35, 0.1)


@clip("AddArcher", "reward")
def add_archer():
    stomp = thud(90, 0.15, 12, 0.5)
    horn = env_adsr(lowpass(tone(note(-5, 440), 0.35, "saw", vibrato=0.01), 1800), 0.02, 0.08, 0.7, 0.1)
    horn2 = env_adsr(lowpass(tone(note(2, 440), 0.4, "saw", vibrato=0.01), 1800), 0.02, 0.08, 0.7, 0.15)
    return mix([(stomp, 0.8), (horn, 0.6, 0.05), (horn2, 0.6, 0.25)])


@clip("UpgradeArcher", "reward")
def upgrade_archer():
    # a smith's work on the soldier's kit: two hammer blows on an anvil, then a short horn
    def anvil(seed, pitch):
        ring_ = env_exp(mix([(tone(pitch, 0.4, "sine"), 0.6), (tone(pitch * 2.71, 0.4, "sine"), 0.35),
                             (highpass(noise(0.4, seed), 2500), 0.25)]), 0.08)
        return mix([(ring_, 1.0), (thud(180, 0.1, seed + 1, 0.5), 0.5)])
    horn = env_adsr(lowpass(tone(note(2, 440), 0.35, "saw", vibrato=0.01), 2000), 0.02, 0.06, 0.7, 0.12)
    return mix([(anvil(14, 1450), 0.8), (anvil(16, 1600), 0.8, 0.14), (horn, 0.5, 0.3)])


@clip("VictoryPanel", "reward")
def victory_panel():
    return fanfare([(0, 0.15), (4, 0.15), (7, 0.15), (12, 0.6)], 392.0, 0.8)


@clip("Win", "reward")
def win():
    # the menu player cuts its clips after one second: the whole tune fits in 0.95 s
    return fanfare([(0, 0.12), (4, 0.12), (7, 0.12), (12, 0.5)], 523.25, 0.95)


@clip("Lost", "reward")
def lost():
    return fanfare([(0, 0.2), (-1, 0.2), (-2, 0.2), (-5, 0.5)], 293.66, 0.95, shape="tri")


@clip("Fail", "reward")
def fail():
    x = fanfare([(0, 0.25), (-2, 0.25), (-3, 0.25), (-7, 0.9)], 220.0, 1.7, shape="saw")
    drum = thud(60, 0.8, 17, 0.4)
    return mix([(lowpass(x, 2200), 1.0), (drum, 0.7, 0.75)])


@clip("Spin", "ui")
def spin():
    # the wheel's ratchet: wooden ticks on the pointer, quickening, under a soft whir
    ticks, t, gap = [], 0.0, 0.11
    while t < 0.75:
        tick = mix([(env_exp(highpass(noise(0.03, 40 + len(ticks)), 1800), 0.006), 1.0),
                    (blip(1300 + 40 * len(ticks), 0.03, "tri", 0.008), 0.5)])
        ticks.append((tick, 1.0, t))
        t += gap
        gap = max(0.045, gap * 0.86)
    whir = env_points(lowpass(noise(0.8, 41), 900), [(0, 0), (0.3, 0.6), (0.8, 0)])
    return trim(mix(ticks + [(whir, 0.25)]), 0.8)


@clip("WheelPrize", "reward")
def wheel_prize():
    # a bright bell run that lands on a held chord
    run = arpeggio([note(s, 659.25) for s in (0, 4, 7, 12)], 0.07, "sine", 0.3, 0.14)
    chord = mix([(blip(note(s, 659.25), 0.5, "tri", 0.22), 0.5) for s in (12, 16, 19)])
    return fade_out(trim(mix([(run, 1.0), (chord, 0.8, 0.28), (crackle(0.5, 42, 140), 0.1, 0.2)]), 0.8), 0.1)


def fanfare(notes, base, total, shape="square"):
    parts = []
    t = 0.0
    for semis, ln in notes:
        fr = note(semis, base)
        body = tone(fr, ln + 0.2, shape, vibrato=0.006 if ln > 0.3 else 0)
        body = env_adsr(body, 0.008, 0.05, 0.65, min(0.25, ln))
        fifth = env_adsr(tone(fr * 1.5, ln + 0.2, "tri"), 0.01, 0.05, 0.5, min(0.25, ln))
        parts.append((lowpass(body, 3500), 0.8, t))
        parts.append((fifth, 0.3, t))
        t += ln
    return fade_out(trim(mix(parts), total), 0.08)


def star_clip(k):
    base = note(3 * k, 880)
    bell = mix([(blip(base, 0.6, "sine", 0.25), 1.0), (blip(base * 2.01, 0.4, "sine", 0.1), 0.4),
                (blip(base * 3.0, 0.3, "sine", 0.06), 0.2)])
    whoosh = swish(0.15, 20 + k, 2000, 6000)
    return mix([(whoosh, 0.4), (bell, 1.0, 0.08), (crackle(0.4, 30 + k, 120), 0.12, 0.1)])


for _k in (1, 2, 3):
    clip("Star%d" % _k, "reward")(lambda k=_k: star_clip(k))


@clip("Scream1", "scream")
def scream1():
    return scream(520, 1.0, 41, "a")


@clip("Scream2", "scream")
def scream2():
    return scream(640, 0.9, 42, "e")


@clip("Scream3", "scream")
def scream3():
    return scream(420, 1.1, 43, "o")


def scream(p, seconds, seed, vowel):
    pitch = lambda t: p * (1 + 0.25 * math.sin(min(t / seconds, 1) * math.pi) - 0.35 * (t / seconds) ** 2)
    v = voice(pitch, seconds, vowel, seed, rough=0.25, breath=0.25, vibrato=0.04)
    return env_points(v, [(0, 0), (0.05, 1), (seconds * 0.7, 0.8), (seconds, 0)])


# --- enemies -------------------------------------------------------------------------------

def flesh_hit(seed, pitch=140):
    return mix([(thud(pitch, 0.18, seed, 0.9), 1.0), (env_exp(biquad(noise(0.12, seed + 1), "bp", 900, 1.5), 0.03),
                                                      0.6)])


def armour_hit(seed, pitch=1100):
    ring_ = mix([(tone(pitch, 0.4, "sine"), 0.6), (tone(pitch * 1.48, 0.4, "sine"), 0.4),
                 (tone(pitch * 2.3, 0.4, "sine"), 0.25)])
    return mix([(env_exp(ring_, 0.09), 0.8), (flesh_hit(seed, 110), 0.6)])


def bone_hit(seed):
    clacks = [(env_exp(biquad(noise(0.05, seed + i), "bp", 1800 + i * 500, 3), 0.01), 1.0, i * 0.035)
              for i in range(3)]
    return mix(clacks + [(thud(220, 0.1, seed, 0.3), 0.5)])


def ice_hit(seed):
    shards = [(env_exp(tone(2400 + i * 730, 0.2, "sine"), 0.04), 0.4, i * 0.02) for i in range(4)]
    crack = env_exp(highpass(noise(0.15, seed), 2500), 0.03)
    return mix(shards + [(crack, 0.8)])


@clip("Enemies/HitFlesh1", "impact")
def hit_flesh1():
    return flesh_hit(50)


@clip("Enemies/HitFlesh2", "impact")
def hit_flesh2():
    return flesh_hit(51, 170)


@clip("Enemies/HitArmor1", "impact")
def hit_armor1():
    return armour_hit(52)


@clip("Enemies/HitArmor2", "impact")
def hit_armor2():
    return armour_hit(53, 860)


@clip("Enemies/HitBone1", "impact")
def hit_bone1():
    return bone_hit(54)


@clip("Enemies/HitBone2", "impact")
def hit_bone2():
    # a duller, heavier knock than the first: a big bone, not a rattle
    knock = env_exp(biquad(noise(0.12, 55), "bp", 750, 2), 0.03)
    return mix([(knock, 1.0), (thud(150, 0.14, 56, 0.4), 0.7), (bone_hit(57), 0.3, 0.03)])


@clip("Enemies/HitIce", "impact")
def hit_ice():
    # a frozen body struck: a low crunch of packed ice, where the freeze arrow is a high shatter
    crunch = env_exp(biquad(noise(0.2, 56), "bp", 1200, 1.5), 0.05)
    return mix([(crunch, 1.0), (thud(200, 0.12, 58, 0.5), 0.6), (crackle(0.15, 59, 300), 0.3)])


def grunt(p, seconds, seed, vowel="a", rough=0.3, shift=1.0, fall=0.3):
    pitch = lambda t: p * (1 - fall * t / seconds)
    v = voice(pitch, seconds, vowel, seed, rough=rough, breath=0.15, formant_shift=shift)
    return env_points(v, [(0, 0), (0.02, 1), (seconds * 0.6, 0.7), (seconds, 0)])


@clip("Enemies/DieGoblin", "voice")
def die_goblin():
    return grunt(330, 0.55, 60, "e", 0.2, 1.3, 0.5)


@clip("Enemies/DieRunner", "voice")
def die_runner():
    return grunt(260, 0.5, 61, "a", 0.25, 1.15, 0.55)


@clip("Enemies/DieBrute", "voice")
def die_brute():
    return mix([(grunt(95, 0.8, 62, "o", 0.6, 0.85, 0.4), 1.0), (thud(55, 0.5, 63, 0.7), 0.8, 0.45)])


@clip("Enemies/DieSkeleton", "voice")
def die_skeleton():
    rattle = mix([(bone_hit(64 + i), 0.6, i * 0.09) for i in range(6)])
    return mix([(rattle, 1.0), (thud(160, 0.2, 70, 0.6), 0.6, 0.5)])


@clip("Enemies/DieBomber", "voice")
def die_bomber():
    return mix([(grunt(300, 0.45, 71, "u", 0.2, 1.25, 0.6), 1.0), (thud(80, 0.3, 72, 0.5), 0.6, 0.3)])


@clip("Enemies/DieWraith", "voice")
def die_wraith():
    wail = voice(lambda t: 700 - 400 * t, 1.0, "u", 73, breath=0.6, formant_shift=1.2, vibrato=0.05)
    wail = env_points(wail, [(0, 0), (0.1, 1), (1.0, 0)])
    return mix([(wail, 0.8), (ice_hit(74), 0.6, 0.05), (highpass(noise(1.0, 75), 3000), 0.08)])


@clip("Enemies/DiePlague", "voice")
def die_plague():
    gurgle = voice(lambda t: 120 + 30 * math.sin(t * 40), 0.8, "o", 76, rough=0.7, breath=0.3)
    gurgle = env_points(gurgle, [(0, 0), (0.05, 1), (0.8, 0)])
    hiss = env_points(highpass(noise(0.8, 77), 2000), [(0, 0), (0.3, 0.4), (0.8, 0)])
    return mix([(gurgle, 1.0), (hiss, 0.4)])


def boss_roar(p, seconds, seed, vowel):
    roar = voice(lambda t: p * (1 + 0.2 * math.sin(math.pi * t / seconds)), seconds, vowel, seed, rough=0.9,
                 breath=0.3, formant_shift=0.75, vibrato=0.03)
    roar = drive(roar, 2.0)
    return env_points(roar, [(0, 0), (0.08, 1), (seconds * 0.75, 0.8), (seconds, 0)])


@clip("Enemies/DieBoss1", "voice")
def die_boss1():
    return mix([(boss_roar(85, 1.2, 80, "a"), 1.0), (thud(45, 0.9, 81, 0.8), 1.0, 1.0)])


@clip("Enemies/DieBoss2", "voice")
def die_boss2():
    return mix([(boss_roar(65, 1.3, 82, "o"), 1.0), (thud(40, 1.0, 83, 0.9), 1.0, 1.1)])


@clip("Enemies/DieBoss3", "voice")
def die_boss3():
    fire = lowpass(crackle(1.4, 84, 500), 3000)
    return mix([(boss_roar(110, 1.3, 85, "a"), 1.0), (fire, 0.3), (explosion(86, 1.0), 0.7, 0.9)])


def explosion(seed, seconds=1.2):
    rumble = lowpass(noise(seconds, seed), lambda t: 3000 * math.exp(-t * 4) + 150)
    rumble = env_exp(drive(gain(rumble, 2.0), 2.5), seconds / 4, attack=0.003)
    sub = env_exp(tone(lambda t: 70 * math.exp(-t * 2) + 30, seconds, "sine"), seconds / 3)
    debris = env_points(crackle(seconds, seed + 1, 150), [(0, 0), (0.1, 0.6), (seconds, 0)])
    return mix([(rumble, 1.0), (sub, 0.9), (debris, 0.25)])


@clip("Enemies/BlowUp1", "boom")
def blowup1():
    return explosion(90)


@clip("Enemies/BlowUp2", "boom")
def blowup2():
    return explosion(91, 1.0)


def chatter(p, seconds, seed, n, vowels="aeo", shift=1.3):
    rnd = random.Random(seed)
    parts = []
    t = 0.0
    for i in range(n):
        ln = rnd.uniform(0.07, 0.14)
        pp = p * rnd.uniform(0.85, 1.2)
        syl = voice(lambda tt, a=pp: a * (1 + 0.3 * tt / ln), ln, vowels[i % len(vowels)], seed + i,
                    rough=0.15, breath=0.15, formant_shift=shift)
        parts.append((env_points(syl, [(0, 0), (0.01, 1), (ln, 0)]), 1.0, t))
        t += ln + rnd.uniform(0.0, 0.05)
    return trim(mix(parts), seconds)


@clip("Enemies/GrowlGoblin1", "growl")
def growl_goblin1():
    return chatter(300, 0.6, 100, 4)


@clip("Enemies/GrowlGoblin2", "growl")
def growl_goblin2():
    return chatter(340, 0.5, 101, 3, "iae")


@clip("Enemies/GrowlRunner", "growl")
def growl_runner():
    pant = [(env_points(voice(220, 0.12, "a", 102 + i, breath=0.8, formant_shift=1.1), [(0, 0), (0.03, 1), (0.12, 0)]),
             1.0, i * 0.16) for i in range(4)]
    return mix(pant)


@clip("Enemies/GrowlBrute", "growl")
def growl_brute():
    return grunt(80, 0.9, 103, "o", 0.8, 0.8, 0.1)


@clip("Enemies/GrowlSkeleton", "growl")
def growl_skeleton():
    rnd = random.Random(104)
    return mix([(bone_hit(105 + i), rnd.uniform(0.4, 0.8), i * 0.06 + rnd.uniform(0, 0.02)) for i in range(8)])


@clip("Enemies/GrowlWraith", "growl")
def growl_wraith():
    whisper = biquad(noise(1.2, 106), "bp", lambda t: 1200 + 600 * math.sin(t * 5), 4)
    moan = voice(lambda t: 330 + 40 * math.sin(t * 3), 1.2, "u", 107, breath=0.7, formant_shift=1.3)
    return env_points(mix([(whisper, 0.6), (moan, 0.6)]), [(0, 0), (0.3, 1), (0.9, 0.8), (1.2, 0)])


@clip("Enemies/GrowlPlague", "growl")
def growl_plague():
    coughs = []
    for i in range(3):
        c = voice(lambda t: 180 - 60 * t * 5, 0.16, "a", 108 + i, rough=0.4, breath=0.9)
        coughs.append((env_points(c, [(0, 0), (0.01, 1), (0.16, 0)]), 1.0, i * 0.22))
    return mix(coughs)


@clip("Enemies/GrowlBomber", "growl")
def growl_bomber():
    fuse = env_points(mix([(highpass(noise(0.9, 109), 3500), 0.5), (crackle(0.9, 110, 400), 0.5)]),
                      [(0, 0), (0.1, 1), (0.8, 1), (0.9, 0)])
    giggle = chatter(420, 0.5, 111, 4, "iii", 1.4)
    return mix([(fuse, 0.5), (giggle, 0.8, 0.2)])


@clip("Enemies/GrowlBoss1", "growl")
def growl_boss1():
    return boss_roar(90, 1.1, 112, "a")


@clip("Enemies/GrowlBoss2", "growl")
def growl_boss2():
    return boss_roar(70, 1.2, 113, "o")


@clip("Enemies/GrowlBoss3", "growl")
def growl_boss3():
    return mix([(boss_roar(120, 1.1, 114, "a"), 1.0), (lowpass(crackle(1.1, 115, 400), 3500), 0.25)])


@clip("Enemies/AttackClub", "weapon")
def attack_club():
    return mix([(swish(0.04, 120, 400, 1500), 0.4), (thud(100, 0.25, 121, 0.9), 1.0, 0.012)])


@clip("Enemies/AttackBlade", "weapon")
def attack_blade():
    ring_ = env_exp(mix([(tone(2800, 0.25, "sine"), 0.5), (tone(4100, 0.25, "sine"), 0.3)]), 0.05)
    return mix([(swish(0.04, 122, 1500, 6000), 0.6), (ring_, 0.4, 0.01), (flesh_hit(123, 200), 0.5, 0.012)])


@clip("Enemies/AttackHammer", "weapon")
def attack_hammer():
    return mix([(swish(0.04, 124, 300, 1000), 0.3), (thud(60, 0.45, 125, 1.0), 1.0, 0.012),
                (armour_hit(126, 700), 0.4, 0.012)])


@clip("Enemies/AttackClaw", "weapon")
def attack_claw():
    scr = [(swish(0.06, 127 + i, 2000, 7000), 0.7, i * 0.035) for i in range(3)]
    return mix(scr + [(ice_hit(130), 0.4, 0.01)])


@clip("Enemies/AttackBoss", "weapon")
def attack_boss():
    return mix([(swish(0.05, 131, 200, 900), 0.4), (thud(42, 0.7, 132, 1.0), 1.0, 0.015),
                (crackle(0.5, 133, 100), 0.2, 0.05)])


@clip("Enemies/AttackCenser", "weapon")
def attack_censer():
    chain = crackle(0.3, 134, 150)
    gas = env_points(lowpass(noise(0.6, 135), 1500), [(0, 0), (0.15, 1), (0.6, 0)])
    return mix([(chain, 0.5), (swish(0.05, 136, 500, 2000), 0.4), (gas, 0.6, 0.01)])


@clip("Enemies/ShootBow", "weapon")
def shoot_bow():
    return twang(180, 0.35, 140)


@clip("Enemies/ShootFireball", "weapon")
def shoot_fireball():
    roar = lowpass(noise(0.6, 141), lambda t: 600 + 2500 * math.sin(math.pi * t / 0.6))
    roar = env_points(drive(gain(roar, 2), 2), [(0, 0), (0.08, 1), (0.6, 0)])
    return mix([(roar, 1.0), (lowpass(crackle(0.6, 142, 300), 3000), 0.3)])


@clip("Enemies/ShootSpit", "weapon")
def shoot_spit():
    blob_ = voice(lambda t: 200 - 150 * t * 4, 0.25, "u", 143, breath=0.9)
    return mix([(env_points(blob_, [(0, 0), (0.01, 1), (0.25, 0)]), 1.0), (swish(0.2, 144, 500, 2500), 0.4)])


@clip("Enemies/BulletHitWall", "impact")
def bullet_hit_wall():
    # a chip off the stone: a bright crack with grit falling, nothing of flesh
    crack = env_exp(biquad(noise(0.05, 145), "bp", 2600, 2.0), 0.008)
    stone = env_exp(biquad(noise(0.2, 146), "bp", 1100, 2.5), 0.03)
    return mix([(crack, 1.0), (stone, 0.7), (crackle(0.25, 147, 120), 0.25, 0.02)])


@clip("Enemies/WallImpact", "impact")
def wall_impact():
    """A melee blow landing on the wall: a heavy thump of stone and timber."""
    timber = env_exp(biquad(noise(0.25, 148), "bp", 380, 1.5), 0.06)
    return mix([(thud(85, 0.35, 149, 0.9), 1.0), (timber, 0.7), (crackle(0.3, 150, 90), 0.2, 0.03)])


@clip("Enemies/FireballHit", "boom")
def fireball_hit():
    return explosion(148, 0.7)


# --- the crossbow, arrows, soldiers, throws ---------------------------------------------------

@clip("Arsenal/CrossbowShot", "weapon")
def crossbow_shot():
    thunk = thud(160, 0.12, 150, 0.8)
    return mix([(twang(110, 0.45, 151), 1.0), (thunk, 0.7), (swish(0.2, 152, 2000, 5000), 0.25, 0.03)])


@clip("Arsenal/ArrowHitEnemy", "impact")
def arrow_hit_enemy():
    # the arrow's own sound: a shaft thwacking home with a short wooden quiver,
    # higher and shorter than a blow
    quiver = env_exp(biquad(tone(lambda t: 620 * (1 + 0.05 * math.sin(t * 180)), 0.15, "tri"), "bp", 620, 3), 0.04)
    thwack = env_exp(biquad(noise(0.05, 154), "bp", 1800, 1.2), 0.01)
    return mix([(thwack, 1.0), (quiver, 0.6, 0.005), (flesh_hit(153, 240), 0.35)])


@clip("Arsenal/ArrowHitNothing", "impact")
def arrow_hit_nothing():
    wood = env_exp(biquad(tone(420, 0.3, "tri"), "bp", 420, 2), 0.05)
    return mix([(wood, 1.0), (env_exp(biquad(noise(0.1, 155), "bp", 1500, 2), 0.015), 0.7)])


@clip("Arsenal/ArrowHitFreeze", "impact")
def arrow_hit_freeze():
    # frost spreading: a high shatter and a rising shimmer
    shimmer = env_points(tone(lambda t: 3000 + 3000 * t, 0.3, "sine"), [(0, 0), (0.05, 1), (0.3, 0)])
    return mix([(ice_hit(156), 1.0), (shimmer, 0.25, 0.03), (flesh_hit(157, 200), 0.3)])


@clip("Arsenal/ArrowHitLightning", "impact")
def arrow_hit_lightning():
    zap = ring(highpass(noise(0.35, 158), 800), 90)
    zap = env_points(mix([(zap, 0.8), (crackle(0.35, 159, 900), 0.8)]), [(0, 0), (0.005, 1), (0.35, 0)])
    return mix([(zap, 1.0), (flesh_hit(160, 200), 0.4)])


@clip("Arsenal/ArrowHitPoison", "impact")
def arrow_hit_poison():
    splash = env_points(biquad(noise(0.3, 161), "bp", lambda t: 1200 - 2000 * t, 2), [(0, 0), (0.01, 1), (0.3, 0)])
    bubbles = mix([(blip(600 + i * 170, 0.08, "sine", 0.02), 0.5, 0.05 + i * 0.05) for i in range(4)])
    return mix([(splash, 1.0), (bubbles, 0.5), (flesh_hit(162, 200), 0.4)])


@clip("Arsenal/SoldierShowup", "reward")
def soldier_showup():
    unsheath = env_points(mix([(biquad(noise(0.35, 163), "bp", lambda t: 3000 + 5000 * t, 6), 0.8),
                               (tone(lambda t: 2500 + 3000 * t, 0.35, "sine"), 0.15)]),
                          [(0, 0), (0.05, 1), (0.3, 0.6), (0.35, 0)])
    shout = grunt(180, 0.3, 164, "a", 0.2, 1.0, -0.2)
    return mix([(thud(90, 0.15, 165, 0.5), 0.7), (unsheath, 0.6, 0.05), (shout, 0.7, 0.2)])


@clip("Arsenal/ArcherShot", "weapon")
def archer_shot():
    return twang(240, 0.3, 166)


@clip("Arsenal/MusketShot", "weapon")
def musket_shot():
    crack = env_exp(highpass(noise(0.05, 167), 1000), 0.01)
    boom = env_exp(lowpass(noise(0.5, 168), 1200), 0.09)
    body = env_exp(tone(lambda t: 120 * math.exp(-t * 6) + 50, 0.5, "sine"), 0.1)
    return mix([(crack, 1.0), (drive(gain(boom, 2.0), 2.0), 0.8), (body, 0.8)])


@clip("Arsenal/SoldierArrowHit", "impact")
def soldier_arrow_hit():
    return flesh_hit(169, 230)


@clip("Arsenal/MusketHit", "impact")
def musket_hit():
    ping = env_exp(tone(lambda t: 2200 - 800 * t, 0.25, "sine"), 0.05)
    return mix([(flesh_hit(170, 160), 0.8), (ping, 0.35)])


@clip("Arsenal/GrenadeThrow", "ui")
def grenade_throw():
    return mix([(swish(0.3, 171, 400, 1600), 1.0), (bone_hit(172), 0.2)])


@clip("Arsenal/GrenadeExplode", "boom")
def grenade_explode():
    return explosion(173, 1.1)


@clip("Arsenal/ShellBurst", "shell")
def shell_burst():
    """A shell bursting: a short, tighter crack than the grenade, with little rumble."""
    crack = env_exp(highpass(noise(0.06, 174), 1200), 0.012)
    return mix([(explosion(175, 0.45), 1.0), (crack, 0.5)])


@clip("Arsenal/BottleThrow", "ui")
def bottle_throw():
    slosh = env_points(biquad(noise(0.35, 174), "bp", lambda t: 500 + 300 * math.sin(t * 30), 3),
                       [(0, 0), (0.1, 1), (0.35, 0)])
    return mix([(swish(0.35, 175, 500, 2000), 0.8), (slosh, 0.5)])


@clip("Arsenal/BottleBreak", "boom")
def bottle_break():
    glass = [(env_exp(tone(3000 + i * 911, 0.25, "sine"), 0.03), 0.3, i * 0.012) for i in range(6)]
    smash = env_exp(highpass(noise(0.2, 176), 2500), 0.04)
    whoomp = env_points(lowpass(noise(1.0, 177), lambda t: 300 + 2500 * math.exp(-t * 3)),
                        [(0, 0), (0.08, 1), (0.5, 0.5), (1.0, 0)])
    fire = lowpass(crackle(1.0, 178, 350), 4000)
    return mix(glass + [(smash, 1.0), (drive(gain(whoomp, 2.5), 2), 0.9, 0.05), (fire, 0.3, 0.1)])


# --- music: 44.1 kHz stereo, written as Ogg Vorbis --------------------------------------------

MUSIC = {
    # name: (loudest-50-ms level of what plays at once, render, stems written)
    "BattleMusic": ("music", music.battle_loop, ("BattleMusic", "BattleMusicRise")),
    "HomeMusic": ("calm", lambda: [music.home_loop()], ("HomeMusic",)),
    "MapMusic": ("calm", lambda: [music.map_loop()], ("MapMusic",)),
    "VictoryBed": ("bed", lambda: [music.victory_bed()], ("VictoryBed",)),
    "DefeatBed": ("bed", lambda: [music.defeat_bed()], ("DefeatBed",)),
}

# The frequent one-shots are rendered in several takes ("<clip>-2", "<clip>-3"), a
# little higher or lower and louder or softer (semitones, dB), and the game draws
# among them at play time. The list matches kVariants in src/audio/SoundManager.cpp.
TAKES = [(1.2, -0.8), (-1.4, 0.6)]
VARIANTS = {
    "CoinCollect": 3, "Arsenal/ArrowHitEnemy": 3, "Arsenal/CrossbowShot": 3, "Arsenal/ArcherShot": 3,
    "Arsenal/SoldierArrowHit": 3, "Arsenal/ArrowHitNothing": 2, "Arsenal/GrenadeExplode": 2,
    "Arsenal/ShellBurst": 3, "Enemies/BulletHitWall": 3, "Enemies/HitFlesh1": 2, "Enemies/HitFlesh2": 2,
    "Enemies/HitBone1": 2, "Enemies/HitBone2": 2, "Enemies/HitArmor1": 2, "Enemies/HitArmor2": 2,
    "Enemies/WallImpact": 3,
}


def take(x, semis, level_db):
    """The clip played back `semis` semitones higher (shorter) or lower, at `level_db`."""
    step = 2 ** (semis / 12)
    n = int((len(x) - 1) / step)
    g = 10 ** (level_db / 20)
    out = array("d", bytes(8 * n))
    for i in range(n):
        p = i * step
        j = int(p)
        f = p - j
        out[i] = (x[j] * (1 - f) + x[min(j + 1, len(x) - 1)] * f) * g
    return fade_out(out, 0.005)


def write_music(name, stems):
    paths = []
    for stem_name, (left, right) in stems:
        wav = os.path.join(SOUNDS, stem_name + ".wav")
        ogg = os.path.join(SOUNDS, stem_name + ".ogg")
        write_wav_stereo(wav, left, right, music.MUSIC_RATE)
        # Vorbis at quality 4 (about 128 kbit/s): a tenth of the WAV's size in the phone's package.
        # bitexact and no metadata, so the same samples always make the same file.
        subprocess.run(["ffmpeg", "-hide_banner", "-loglevel", "error", "-y", "-i", wav, "-c:a", "libvorbis",
                        "-q:a", "4", "-fflags", "+bitexact", "-flags:a", "+bitexact", "-map_metadata", "-1", ogg],
                       check=True)
        os.remove(wav)
        paths.append(ogg)
    return paths


def build(names=None):
    os.makedirs(SOUNDS, exist_ok=True)
    rows = []
    for name, (group, fn) in CLIPS.items():
        if names and name not in names:
            continue
        x = normalise(fade_out(fn(), 0.01), GROUPS[group])
        path = os.path.join(SOUNDS, name + ".wav")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        write_wav(path, x)
        peak, rms, win = measure(x)
        rows.append((name, group, len(x) / RATE, peak, rms, win))
        print("%-32s %-7s %5.2f s  peak %6.1f  rms %6.1f  loudest 50 ms %6.1f dBFS" % (name, group, len(x) / RATE,
                                                                                        peak, rms, win))
        for k in range(2, VARIANTS.get(name, 1) + 1):
            semis, level = TAKES[k - 2]
            write_wav(os.path.join(SOUNDS, "%s-%d.wav" % (name, k)), take(x, semis, level))
    for name, (group, render, stem_names) in MUSIC.items():
        if names and name not in names:
            continue
        dsp.RATE = music.MUSIC_RATE
        try:
            stems = music.normalise_stereo_stems(render(), GROUPS[group])
        finally:
            dsp.RATE = 22050
        for stem_name, (left, right) in zip(stem_names, stems):
            mid = array("d", ((a + b) / 2 for a, b in zip(left, right)))
            dsp.RATE = music.MUSIC_RATE
            peak, rms, win = measure(mid)
            dsp.RATE = 22050
            secs = len(left) / music.MUSIC_RATE
            rows.append((stem_name, group, secs, peak, rms, win))
            print("%-32s %-7s %5.2f s  peak %6.1f  rms %6.1f  loudest 50 ms %6.1f dBFS (stereo, 44.1 kHz)" % (
                stem_name, group, secs, peak, rms, win))
        write_music(name, list(zip(stem_names, stems)))
    if not names:
        write_table(rows)


def write_table(rows):
    art = os.path.join(ROOT, "docs", "art.md")
    begin, end = "<!-- loudness table: written by tools/synth/make_sounds.py -->", "<!-- end of loudness table -->"
    lines = [begin, "",
             "| Resource path | Group | Length (s) | Peak (dBFS) | RMS (dBFS) | Loudest 50 ms (dBFS) |",
             "|---|---|---:|---:|---:|---:|"]
    for name, group, secs, peak, rms, win in rows:
        lines.append("| \"Sounds/%s\" | %s | %.2f | %.1f | %.1f | %.1f |" % (name, group, secs, peak, rms, win))
    lines += ["", end]
    table = "\n".join(lines)
    text = open(art, encoding="utf-8").read() if os.path.exists(art) else ""
    if begin in text and end in text:
        text = text[:text.index(begin)] + table + text[text.index(end) + len(end):]
    else:
        text = text.rstrip("\n") + "\n\n" + table + "\n"
    with open(art, "w", encoding="utf-8") as out:
        out.write(text)


if __name__ == "__main__":
    build(set(sys.argv[1:]) or None)
