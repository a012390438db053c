"""The battle music: 32 seconds in D minor at 120 beats a minute, sixteen bars
that loop without a seam (the echoes and drum tails that run past the end are
folded back into the first bars)."""

import math
import random
from array import array

from dsp import (RATE, biquad, env_adsr, env_exp, gain, highpass, lowpass, mix, n_samples, noise, normalise,
                 tone)

BEAT = 0.5
BAR = 4 * BEAT
BARS = 16
LENGTH = BARS * BAR  # 32 s


def hz(midi):
    return 440.0 * 2 ** ((midi - 69) / 12)


# two bars a chord: Dm, Bb, C, A; roots and chord tones as MIDI notes
CHORDS = [(50, (62, 65, 69)), (46, (58, 62, 65)), (48, (60, 64, 67)), (45, (61, 64, 69))]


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


# the tune of the second half, one entry per beat (MIDI note, beats), None rests
MELODY = [
    (74, 1), (72, 0.5), (74, 0.5), (77, 1), (76, 1), (74, 2), (69, 2),
    (70, 1), (72, 1), (74, 1), (70, 1), (69, 3), (None, 1),
    (72, 1), (74, 0.5), (76, 0.5), (77, 1), (79, 1), (76, 2), (72, 2),
    (73, 1), (76, 1), (81, 2), (79, 1), (76, 1), (73, 2),
]


def battle_loop():
    parts = []
    k, s1, s2 = kick(), snare(20), snare(21)
    for bar in range(BARS):
        t0 = bar * BAR
        root, chord = CHORDS[(bar // 2) % 4]
        fill = bar % 4 == 3
        # drums: kick on 1 and 3 with a push before 3, snare on 2 and 4, eighth hats
        for beat in range(4):
            tb = t0 + beat * BEAT
            if beat in (0, 2):
                parts.append((k, 0.9, tb))
            if beat == 1 or beat == 3:
                parts.append((s1 if beat == 1 else s2, 0.55, tb))
            parts.append((hat(100 + bar * 8 + beat), 0.18, tb))
            parts.append((hat(200 + bar * 8 + beat, open_=(beat == 3 and not fill)), 0.12, tb + BEAT / 2))
        parts.append((k, 0.6, t0 + 1.75 * BEAT))
        if fill:
            for i, p in enumerate((110, 95, 82, 70)):
                parts.append((war_drum(p, 300 + bar * 4 + i), 0.7, t0 + 2 * BEAT + i * BEAT / 2))
        # bass: driving eighths on the root, an octave jump on the last eighth
        for e in range(8):
            m = root - 12 + (12 if e == 7 else 0)
            parts.append((bass_note(m, BEAT / 2 * 0.9), 0.45, t0 + e * BEAT / 2))
        # pad: one chord held over two bars
        if bar % 2 == 0:
            parts.append((pad_chord(chord, 2 * BAR + 0.5, 400 + bar), 0.5, t0))
        # first half: a plucked arpeggio; second half: the brass tune over a quieter arpeggio
        arp = [chord[0], chord[1], chord[2], chord[1] + 12 if chord[1] + 12 < 84 else chord[1]]
        for e in range(8):
            m = arp[e % 4] + (12 if bar % 2 == 1 and e >= 4 else 0)
            parts.append((pluck(m, 0.3), 0.22 if bar < 8 else 0.12, t0 + e * BEAT / 2))
    t = 8 * BAR
    for m, beats in MELODY:
        if m is not None:
            parts.append((brass(m, beats * BEAT * 0.95), 0.32, t))
        t += beats * BEAT
    x = mix(parts, LENGTH + 2.0)
    # a little room: two short echoes
    x = mix([(x, 1.0), (lowpass(x, 2500), 0.18, 0.375), (lowpass(x, 1800), 0.08, 0.75)], LENGTH + 2.0)
    # fold everything past the end into the start so the loop has no seam
    n = n_samples(LENGTH)
    out = array("d", x[:n])
    for i in range(n, len(x)):
        out[i - n] += x[i]
    return out


def normalise_loop(x, window_db):
    return normalise(x, window_db)
