"""The game's music, at 44.1 kHz in stereo.

The battle: 96 seconds in D minor at 120 beats a minute, forty-eight bars in six
sections of eight (the chords move through D minor, G minor, F major and back, so
nothing repeats inside the loop), in two stems of the same length that loop
without a seam (the echoes and drum tails past the end are folded back into the
first bars): "BattleMusic", drums, bass, pad and plucked arpeggios, always
playing; and "BattleMusicRise", the brass tune, war drums, running hats and high
strings, which the game brings up as the waves go on and when a boss is out.
The home page and the level map: two calmer loops in major keys, made the same
way (at the end of the file). The result screens: two soft beds."""

import math
import random
from array import array

import dsp
from dsp import (biquad, env_adsr, env_exp, gain, highpass, lowpass, mix, n_samples, noise, normalise, tone)

MUSIC_RATE = 44100

BEAT = 0.5
BAR = 4 * BEAT
BARS = 48
LENGTH = BARS * BAR  # 96 s


def hz(midi):
    return 440.0 * 2 ** ((midi - 69) / 12)


# two bars a chord; six sections of eight bars: A, B, A with the tune, C (the bright
# one, in F), B' and A with the second tune. Roots and chord tones as MIDI notes.
DM, BB, C_, A_ = (50, (62, 65, 69)), (46, (58, 62, 65)), (48, (60, 64, 67)), (45, (61, 64, 69))
GM, F_ = (43, (55, 58, 62)), (41, (57, 60, 65))
SECTIONS = [
    [DM, BB, C_, A_],
    [GM, DM, BB, A_],
    [DM, BB, C_, A_],
    [F_, C_, DM, A_],
    [GM, BB, C_, A_],
    [DM, BB, GM, A_],
]
CHORDS = [c for sec in SECTIONS for c in sec]  # one per two bars


def kick():
    body = tone(lambda t: 45 + 90 * math.exp(-t * 30), 0.3, "sine")
    click = env_exp(highpass(noise(0.01, 3), 2000), 0.003)
    return mix([(env_exp(body, 0.09), 1.0), (click, 0.3)])


def snare(seed):
    rattle = env_exp(biquad(noise(0.22, seed), "bp", 2200, 0.8), 0.05)
    body = env_exp(tone(lambda t: 190 * (1 + 0.3 * math.exp(-t * 40)), 0.15, "tri"), 0.03)
    return mix([(rattle, 0.9), (body, 0.6)])


def hat(seed, open_=False):
    return env_exp(highpass(noise(0.2 if open_ else 0.05, seed), 6000), 0.05 if open_ else 0.012)


def war_drum(pitch, seed):
    body = tone(lambda t: pitch * (1 + 0.4 * math.exp(-t * 25)), 0.5, "sine")
    skin = lowpass(noise(0.5, seed), 700)
    return env_exp(mix([(body, 1.0), (skin, 0.5)]), 0.14)


def bass_note(midi, seconds):
    x = tone(hz(midi), seconds, "saw")
    x = biquad(x, "lp", lambda t: 300 + 900 * math.exp(-t * 12), 1.2)
    return env_adsr(x, 0.005, 0.08, 0.6, 0.05)


def pad_chord(notes, seconds, seed):
    rnd = random.Random(seed)
    parts = []
    for m in notes:
        for det in (-0.004, 0.0, 0.005):
            x = tone(hz(m) * (1 + det), seconds, "saw", phase=rnd.random())
            parts.append((x, 0.12))
    x = lowpass(mix(parts), 1400)
    return env_adsr(x, 0.35, 0.3, 0.75, 0.5)


def brass(midi, seconds):
    x = tone(hz(midi), seconds, "saw", vibrato=0.006, vib_rate=5.5)
    x = biquad(x, "lp", lambda t: 900 + 1800 * min(1.0, t / 0.08), 1.0)
    return env_adsr(x, 0.03, 0.1, 0.7, min(0.15, seconds / 3))


def pluck(midi, seconds):
    x = tone(hz(midi), seconds, "pulse")
    x = lowpass(x, 2500)
    return env_exp(x, 0.12)


# the brass tunes, (MIDI note, beats), None rests: sixteen beats over each chord
# cycle of a section; TUNE_A over the third section, TUNE_C over the fourth, TUNE_B over the sixth
TUNE_A = [
    (74, 1), (72, 0.5), (74, 0.5), (77, 1), (76, 1), (74, 2), (69, 2),
    (70, 1), (72, 1), (74, 1), (70, 1), (69, 3), (None, 1),
    (72, 1), (74, 0.5), (76, 0.5), (77, 1), (79, 1), (76, 2), (72, 2),
    (73, 1), (76, 1), (81, 2), (79, 1), (76, 1), (73, 2),
]
TUNE_C = [
    (77, 1.5), (76, 0.5), (77, 1), (81, 1), (79, 2), (76, 2),
    (76, 1), (79, 1), (84, 1.5), (83, 0.5), (81, 2), (79, 2),
    (77, 1), (74, 1), (77, 1), (81, 1), (82, 2), (81, 2),
    (79, 1), (76, 1), (73, 1), (76, 1), (81, 4),
]
TUNE_B = [
    (74, 2), (77, 1), (81, 1), (79, 1.5), (77, 0.5), (74, 2),
    (70, 1), (74, 1), (77, 2), (76, 2), (74, 2),
    (79, 1), (77, 1), (74, 1), (70, 1), (67, 2), (70, 2),
    (69, 1), (73, 1), (76, 1), (79, 1), (81, 2), (None, 2),
]


def strings(notes, seconds, seed):
    """High strings holding the chord: bowed saws, slowly swelling."""
    rnd = random.Random(seed)
    parts = []
    for m in notes:
        for det in (-0.006, 0.0, 0.006):
            parts.append((tone(hz(m + 12) * (1 + det), seconds, "saw", vibrato=0.004, vib_rate=5.2,
                               phase=rnd.random()), 0.08))
    return env_adsr(lowpass(mix(parts), 3200), 0.6, 0.2, 0.85, 0.6)


def mix_stereo(parts, seconds):
    """(signal, gain, offset, pan) parts, pan -1 left to 1 right (equal power), into two channels."""
    left, right = [], []
    for p in parts:
        sig, g, off = p[0], p[1], p[2] if len(p) > 2 else 0.0
        pan = p[3] if len(p) > 3 else 0.0
        a = (pan + 1) * math.pi / 4
        left.append((sig, g * math.cos(a) * math.sqrt(2), off))
        right.append((sig, g * math.sin(a) * math.sqrt(2), off))
    return mix(left, seconds), mix(right, seconds)


def room(lr, seconds, delays=(0.375, 0.75), levels=(0.18, 0.08), cut=(2500, 1800)):
    """Short echoes, crossed between the sides for width."""
    left, right = lr
    echo_l = mix([(left, 1.0), (lowpass(right, cut[0]), levels[0], delays[0]), (lowpass(left, cut[1]), levels[1],
                                                                                delays[1])], seconds)
    echo_r = mix([(right, 1.0), (lowpass(left, cut[0]), levels[0], delays[0] * 1.08),
                  (lowpass(right, cut[1]), levels[1], delays[1] * 1.05)], seconds)
    return echo_l, echo_r


def battle_stems():
    base, rise = [], []
    k, s1, s2 = kick(), snare(20), snare(21)
    for bar in range(BARS):
        t0 = bar * BAR
        root, chord = CHORDS[bar // 2]
        section = bar // 8
        fill = bar % 4 == 3
        # drums: kick on 1 and 3 with a push before 3, snare on 2 and 4, eighth hats
        for beat in range(4):
            tb = t0 + beat * BEAT
            if beat in (0, 2):
                base.append((k, 0.9, tb))
            if beat == 1 or beat == 3:
                base.append((s1 if beat == 1 else s2, 0.55, tb, 0.1))
            base.append((hat(100 + bar * 8 + beat), 0.18, tb, 0.35))
            base.append((hat(200 + bar * 8 + beat, open_=(beat == 3 and not fill)), 0.12, tb + BEAT / 2, 0.35))
            # the rise: sixteenth hats on the other side
            rise.append((hat(5000 + bar * 16 + beat * 4), 0.1, tb + BEAT / 4, -0.4))
            rise.append((hat(5001 + bar * 16 + beat * 4), 0.08, tb + 3 * BEAT / 4, -0.4))
        base.append((k, 0.6, t0 + 1.75 * BEAT))
        # war drums: at every fill in the base, on every bar in the rise
        if fill and section % 2 == 0:
            for i, p in enumerate((110, 95, 82, 70)):
                base.append((war_drum(p, 300 + bar * 4 + i), 0.6, t0 + 2 * BEAT + i * BEAT / 2, -0.2 + 0.13 * i))
        for i, p in enumerate((82, 70) if not fill else (110, 95, 82, 70)):
            step = BEAT if not fill else BEAT / 2
            rise.append((war_drum(p, 3000 + bar * 4 + i), 0.55, t0 + (0 if not fill else 2 * BEAT) + i * step,
                         0.25 - 0.15 * i))
        # bass: driving eighths on the root, an octave jump on the last eighth; the rise doubles it an octave down
        for e in range(8):
            m = root - 12 + (12 if e == 7 else 0)
            base.append((bass_note(m, BEAT / 2 * 0.9), 0.45, t0 + e * BEAT / 2))
        if bar % 2 == 0:
            rise.append((bass_note(root - 24, 2 * BAR * 0.95), 0.25, t0))
        # pad: one chord held over two bars; the rise adds high strings
        if bar % 2 == 0:
            base.append((pad_chord(chord, 2 * BAR + 0.5, 400 + bar), 0.5, t0, -0.15))
            rise.append((strings(chord, 2 * BAR + 0.5, 4400 + bar), 0.45, t0, 0.3))
        # plucked arpeggio, quieter under the tunes
        arp = [chord[0], chord[1], chord[2], chord[1] + 12 if chord[1] + 12 < 84 else chord[1]]
        tune_here = section in (2, 3, 5)
        for e in range(8):
            m = arp[e % 4] + (12 if bar % 2 == 1 and e >= 4 else 0)
            base.append((pluck(m, 0.3), 0.12 if tune_here else 0.22, t0 + e * BEAT / 2, 0.4 if e % 2 else -0.4))
    for section, tune in ((2, TUNE_A), (3, TUNE_C), (5, TUNE_B)):
        t = section * 8 * BAR
        for rep in range(2):  # the tune is a section's first half; its second half answers an octave lower
            for m, beats in tune:
                if m is not None:
                    rise.append((brass(m - 12 * rep, beats * BEAT * 0.95), 0.32, t, -0.1))
                t += beats * BEAT
    return base, rise


def battle_loop():
    """The two stems, each (left, right), folded into a seamless loop."""
    base, rise = battle_stems()
    out = []
    for parts in (base, rise):
        lr = room(mix_stereo(parts, LENGTH + 2.0), LENGTH + 2.0)
        out.append(tuple(fold_loop(ch, LENGTH) for ch in lr))
    return out


def normalise_stereo_stems(stems, window_db):
    """Scales stems of (left, right) by one gain so that the middle of all of them
    together (as they sound at once) has its loudest 50 ms at `window_db`. A peak past
    -1 dBFS is rounded off as normalise does."""
    channels = stems[0]
    mid = array("d", bytes(8 * len(channels[0])))
    for stem in stems:
        for ch in stem:
            for i, v in enumerate(ch):
                mid[i] += v / 2
    _, _, win = dsp.measure(mid)
    g = 10 ** ((window_db - win) / 20)
    return [tuple(soft_ceiling(array("d", (v * g for v in ch))) for ch in stem) for stem in stems]


def soft_ceiling(x, ceiling_db=-1.0):
    ceiling = 10 ** (ceiling_db / 20)
    knee = ceiling * 0.7
    out = array("d", x)
    for i, v in enumerate(out):
        a = abs(v)
        if a > knee:
            out[i] = math.copysign(knee + (ceiling - knee) * math.tanh((a - knee) / (ceiling - knee)), v)
    return out


# --- the home page and the level map ------------------------------------------------------------
#
# Calm and cheerful, in major keys and without the battle's drums and brass:
# the home page a gentle G-major air at 96 beats a minute (eight bars, 20 s),
# the map a skipping F-major jig in 6/8 (sixteen bars, 21.3 s). Both loop
# without a seam the same way the battle music does.

def fold_loop(x, length):
    """Everything past `length` (echoes, ringing notes) is added back onto the
    start, so the end runs straight into the beginning."""
    n = n_samples(length)
    out = array("d", x[:n])
    for i in range(n, len(x)):
        out[i % n] += x[i]
    return out


def harp(midi, seconds, seed, bright=0.5):
    """A plucked string (Karplus-Strong): a burst of noise round a delay line of
    one period that softens as it rings. The loop's two-point filter delays by
    `soft` of a sample and a first-order allpass adds the fraction left, so each
    note is in tune; high notes take a lighter filter, or they would die at once."""
    rnd = random.Random(seed)
    f0 = hz(midi)
    period = dsp.RATE / f0
    soft = min(0.5, max(0.02, 0.5 * (196.0 / f0) ** 2))
    whole = int(period - soft - 0.1)
    frac = period - soft - whole  # between 0.1 and 1.1: the allpass stays well behaved
    c = (1 - frac) / (1 + frac)
    n = n_samples(seconds)
    out = array("d", bytes(8 * n))
    burst = min(n, whole + 2)
    prev = 0.0
    for i in range(burst):
        prev = rnd.uniform(-1, 1) * bright + prev * (1 - bright)  # a softer burst: a rounder pluck
        out[i] = prev
    damp = 0.9995
    x1 = y1 = 0.0
    for i in range(burst, n):
        x0 = (1 - soft) * out[i - whole] + soft * out[i - whole - 1]
        y0 = c * x0 + x1 - c * y1
        x1, y1 = x0, y0
        out[i] = damp * y0
    out = highpass(out, 60)
    return env_adsr(out, 0.002, 0.0, 1.0, min(0.08, seconds / 4))


def flute(midi, seconds):
    x = mix([(tone(hz(midi), seconds, "sine", vibrato=0.004, vib_rate=5.0), 1.0),
             (tone(hz(midi) * 2, seconds, "sine", vibrato=0.004, vib_rate=5.0), 0.18),
             (lowpass(noise(seconds, midi), 2500), 0.05)])
    return env_adsr(x, 0.06, 0.12, 0.75, min(0.18, seconds / 3))


def soft_pad(notes, seconds, seed):
    rnd = random.Random(seed)
    parts = []
    for m in notes:
        for det in (-0.003, 0.003):
            parts.append((tone(hz(m) * (1 + det), seconds, "tri", phase=rnd.random()), 0.16))
    return env_adsr(lowpass(mix(parts), 1200), 0.6, 0.4, 0.8, 0.8)


def round_bass(midi, seconds):
    x = mix([(tone(hz(midi), seconds, "sine"), 1.0), (tone(hz(midi) * 2, seconds, "tri"), 0.12)])
    return env_adsr(x, 0.02, 0.3, 0.55, min(0.25, seconds / 3))


def shaker(seed, length=0.07):
    return env_exp(biquad(noise(length, seed), "bp", 7000, 1.2), length / 4, attack=0.008)


def soft_kick():
    return env_exp(tone(lambda t: 55 + 60 * math.exp(-t * 25), 0.3, "sine"), 0.1)


def bell(midi, seconds):
    """A glockenspiel: a pure tone with a bright, quickly fading overtone."""
    f0 = hz(midi)
    x = mix([(env_exp(tone(f0, seconds, "sine"), seconds / 3), 1.0),
             (env_exp(tone(f0 * 2.76, seconds, "sine"), 0.08), 0.35),
             (env_exp(tone(f0 * 5.4, seconds, "sine"), 0.03), 0.15)])
    return x


def marimba(midi, seconds):
    f0 = hz(midi)
    x = mix([(env_exp(tone(f0, seconds, "sine"), 0.22), 1.0),
             (env_exp(tone(f0 * 4, seconds, "sine"), 0.025), 0.3),
             (env_exp(lowpass(noise(0.02, midi + 7), 3000), 0.004), 0.2)])
    return x


def pizz(midi, seconds):
    x = biquad(tone(hz(midi), seconds, "saw"), "lp", lambda t: 600 + 2400 * math.exp(-t * 30), 0.9)
    return env_exp(x, 0.1)


def frame_drum(seed):
    body = tone(lambda t: 110 * (1 + 0.3 * math.exp(-t * 30)), 0.35, "sine")
    skin = lowpass(noise(0.35, seed), 900)
    return env_exp(mix([(body, 1.0), (skin, 0.35)]), 0.09)


HOME_BEAT = 60 / 96
HOME_BAR = 4 * HOME_BEAT
HOME_BARS = 8
HOME_LENGTH = HOME_BARS * HOME_BAR  # 20 s

# a chord a bar: G, Em, C, D, G, Em, C, D (root for the bass, chord tones)
HOME_CHORDS = [(43, (55, 59, 62)), (40, (52, 55, 59)), (36, (48, 52, 55)), (38, (50, 54, 57)),
               (43, (55, 59, 62)), (40, (52, 55, 59)), (36, (48, 52, 55)), (38, (50, 54, 57))]

# the flute's air, (MIDI note, beats), None rests; eight bars of four beats
HOME_TUNE = [
    (71, 1), (74, 1), (79, 1.5), (78, 0.5),
    (76, 2), (74, 1), (71, 1),
    (72, 1), (76, 1), (79, 1), (76, 1),
    (78, 1.5), (76, 0.5), (74, 2),
    (71, 1), (74, 1), (79, 1), (81, 1),
    (83, 1.5), (81, 0.5), (79, 1), (76, 1),
    (76, 1), (79, 1), (81, 1), (79, 0.5), (76, 0.5),
    (78, 2), (74, 1), (None, 1),
]


def home_loop():
    parts = []
    kick = soft_kick()
    for bar in range(HOME_BARS):
        t0 = bar * HOME_BAR
        root, chord = HOME_CHORDS[bar]
        # harp: rising and falling eighths over the chord
        arp = [chord[0], chord[1], chord[2], chord[0] + 12, chord[1] + 12, chord[0] + 12, chord[2], chord[1]]
        for e, m in enumerate(arp):
            parts.append((harp(m + 12, 1.2, 1000 + bar * 8 + e), 0.28, t0 + e * HOME_BEAT / 2, 0.35 if e % 2 else -0.35))
        parts.append((soft_pad(chord, HOME_BAR + 0.6, 1100 + bar), 0.35, t0))
        parts.append((round_bass(root, HOME_BEAT * 1.9), 0.5, t0))
        parts.append((round_bass(root + 7, HOME_BEAT * 1.9), 0.42, t0 + 2 * HOME_BEAT))
        parts.append((kick, 0.35, t0))
        parts.append((kick, 0.2, t0 + 2 * HOME_BEAT))
        for e in range(8):
            parts.append((shaker(1200 + bar * 8 + e), 0.09 if e % 2 else 0.05, t0 + e * HOME_BEAT / 2))
        if bar % 2 == 1:
            parts.append((bell(chord[2] + 24, 1.2), 0.12, t0 + 3.5 * HOME_BEAT))
    t = 0.0
    for m, beats in HOME_TUNE:
        if m is not None:
            parts.append((flute(m, beats * HOME_BEAT * 0.95), 0.3, t))
        t += beats * HOME_BEAT
    lr = room(mix_stereo(parts, HOME_LENGTH + 2.5), HOME_LENGTH + 2.5, (3 * HOME_BEAT / 4, 1.5 * HOME_BEAT),
              (0.2, 0.1), (2200, 1500))
    return tuple(fold_loop(ch, HOME_LENGTH) for ch in lr)


MAP_EIGHTH = 60 / 90 / 3  # 6/8 with the dotted quarter at 90
MAP_BAR = 6 * MAP_EIGHTH
MAP_BARS = 16
MAP_LENGTH = MAP_BARS * MAP_BAR  # 21.3 s

# a chord a bar: F C Dm Bb F C Bb C / Dm Bb F C Bb C F F
_F, _C, _DM, _BB = (41, (53, 57, 60)), (36, (48, 52, 55)), (38, (50, 53, 57)), (34, (46, 50, 53))
MAP_CHORDS = [_F, _C, _DM, _BB, _F, _C, _BB, _C, _DM, _BB, _F, _C, _BB, _C, _F, _F]

# the marimba's tune, (MIDI note, eighths), six eighths a bar
MAP_TUNE = [
    (69, 2), (72, 1), (77, 2), (76, 1),
    (79, 3), (76, 2), (72, 1),
    (74, 2), (77, 1), (81, 2), (79, 1),
    (77, 3), (74, 3),
    (69, 2), (72, 1), (77, 2), (79, 1),
    (81, 2), (79, 1), (76, 2), (72, 1),
    (74, 2), (77, 1), (82, 2), (81, 1),
    (79, 6),
    (81, 2), (77, 1), (74, 2), (77, 1),
    (82, 2), (81, 1), (77, 3),
    (84, 2), (81, 1), (77, 2), (81, 1),
    (79, 3), (76, 3),
    (77, 2), (79, 1), (81, 2), (82, 1),
    (84, 2), (82, 1), (79, 2), (76, 1),
    (77, 3), (81, 2), (79, 1),
    (77, 3), (None, 3),
]


def map_loop():
    parts = []
    for bar in range(MAP_BARS):
        t0 = bar * MAP_BAR
        root, chord = MAP_CHORDS[bar]
        # oom-pa-pa: bass on 1 and 4, plucked chords on the eighths between
        parts.append((round_bass(root, 2.6 * MAP_EIGHTH), 0.55, t0))
        parts.append((round_bass(root + 7 if bar % 2 == 0 else root + 12, 2.6 * MAP_EIGHTH), 0.45,
                      t0 + 3 * MAP_EIGHTH))
        for e in (1, 2, 4, 5):
            for m in chord:
                parts.append((pizz(m + 12, 0.3), 0.1, t0 + e * MAP_EIGHTH, 0.3))
        parts.append((frame_drum(1300 + bar), 0.4, t0))
        parts.append((frame_drum(1400 + bar), 0.25, t0 + 3 * MAP_EIGHTH))
        for e in range(6):
            parts.append((shaker(1500 + bar * 6 + e, 0.05), 0.07 if e in (2, 5) else 0.04, t0 + e * MAP_EIGHTH))
        if bar >= 8:
            parts.append((soft_pad(chord, MAP_BAR + 0.5, 1600 + bar), 0.25, t0))
        if bar % 4 == 3:
            parts.append((bell(chord[2] + 24, 1.0), 0.12, t0 + 3 * MAP_EIGHTH))
    t = 0.0
    for m, eighths in MAP_TUNE:
        if m is not None:
            parts.append((marimba(m, max(0.5, eighths * MAP_EIGHTH)), 0.3, t, -0.2))
            if t >= 8 * MAP_BAR:
                parts.append((flute(m + 12, eighths * MAP_EIGHTH * 0.9), 0.08, t))
        t += eighths * MAP_EIGHTH
    lr = room(mix_stereo(parts, MAP_LENGTH + 2.0), MAP_LENGTH + 2.0, (3 * MAP_EIGHTH, 6 * MAP_EIGHTH), (0.16, 0.07),
              (2500, 1600))
    return tuple(fold_loop(ch, MAP_LENGTH) for ch in lr)


# --- the result screens -------------------------------------------------------------------------
#
# A soft bed under the victory and defeat panels, so the result is not heard in
# silence once the jingle is over: eight seconds that loop, a held pad with a few
# bells (victory, G major) or a low drone with a slow sigh of strings (defeat, D minor).

BED_LENGTH = 8.0


def victory_bed():
    parts = []
    for i, (root, chord) in enumerate(((43, (55, 59, 62)), (36, (52, 55, 60)))):
        t0 = i * BED_LENGTH / 2
        parts.append((soft_pad(chord, BED_LENGTH / 2 + 1.0, 1700 + i), 0.45, t0, -0.2 + 0.4 * i))
        parts.append((round_bass(root, BED_LENGTH / 2 * 0.9), 0.3, t0))
        for j, m in enumerate((chord[2] + 24, chord[1] + 24, chord[0] + 24)):
            parts.append((bell(m, 1.5), 0.08, t0 + 0.5 + j * 1.1, 0.5 - 0.5 * j))
    lr = room(mix_stereo(parts, BED_LENGTH + 2.0), BED_LENGTH + 2.0, (0.5, 1.0), (0.2, 0.1), (2000, 1400))
    return tuple(fold_loop(ch, BED_LENGTH) for ch in lr)


def defeat_bed():
    parts = []
    for i, (root, chord) in enumerate(((38, (50, 53, 57)), (34, (46, 50, 53)))):
        t0 = i * BED_LENGTH / 2
        parts.append((soft_pad(chord, BED_LENGTH / 2 + 1.0, 1800 + i), 0.5, t0, 0.2 - 0.4 * i))
        parts.append((round_bass(root - 12, BED_LENGTH / 2 * 0.95), 0.35, t0))
    lr = room(mix_stereo(parts, BED_LENGTH + 2.0), BED_LENGTH + 2.0, (0.6, 1.2), (0.2, 0.1), (1500, 1000))
    return tuple(fold_loop(ch, BED_LENGTH) for ch in lr)
