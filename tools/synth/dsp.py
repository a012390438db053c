"""Sound building blocks for the game's clips: oscillators, noise, envelopes,
filters, a formant voice, mixing, measuring and WAV output.

Standard library only. Every random draw comes from a generator seeded by the
caller, so the same script always writes the same samples.
"""

import math
import random
import struct
import wave
from array import array

RATE = 22050
TAU = 2 * math.pi


def n_samples(seconds):
    return max(1, int(round(seconds * RATE)))


def silence(seconds):
    return array("d", bytes(8 * n_samples(seconds)))


# --- sources ---------------------------------------------------------------------

def tone(freq, seconds, shape="sine", vibrato=0.0, vib_rate=5.0, phase=0.0):
    """`freq` is a number or a function of time (s) giving Hz."""
    n = n_samples(seconds)
    out = array("d", bytes(8 * n))
    fn = freq if callable(freq) else (lambda t, v=freq: v)
    ph = phase
    for i in range(n):
        t = i / RATE
        fr = fn(t) * (1 + vibrato * math.sin(TAU * vib_rate * t))
        ph += fr / RATE
        ph -= math.floor(ph)
        if shape == "sine":
            v = math.sin(TAU * ph)
        elif shape == "square":
            v = 1.0 if ph < 0.5 else -1.0
        elif shape == "saw":
            v = 2 * ph - 1
        elif shape == "tri":
            v = 4 * ph - 1 if ph < 0.5 else 3 - 4 * ph
        elif shape == "pulse":
            v = 1.0 if ph < 0.25 else -0.33
        else:
            raise ValueError(shape)
        out[i] = v
    if shape in ("square", "saw", "pulse"):
        # take the edge off the steps: naive waves alias harshly at 22 kHz
        out = lowpass(out, min(RATE * 0.45, 7000))
    return out


def noise(seconds, seed, color="white"):
    rnd = random.Random(seed)
    n = n_samples(seconds)
    out = array("d", (rnd.uniform(-1, 1) for _ in range(n)))
    if color == "pink":
        out = lowpass(out, 1800)
        out = gain(out, 2.2)
    elif color == "brown":
        out = lowpass(out, 300)
        out = gain(out, 4.0)
    return out


def crackle(seconds, seed, density=200):
    """Sparse clicks: fire, rattles, electricity."""
    rnd = random.Random(seed)
    n = n_samples(seconds)
    out = array("d", bytes(8 * n))
    i = 0
    while i < n:
        i += int(rnd.expovariate(density) * RATE) + 1
        ln = rnd.randint(8, 40)
        amp = rnd.uniform(0.3, 1.0)
        for k in range(ln):
            if i + k < n:
                out[i + k] += amp * rnd.uniform(-1, 1) * (1 - k / ln)
    return out


# --- envelopes ---------------------------------------------------------------------

def env_adsr(x, a=0.005, d=0.05, s=0.7, r=0.1):
    n = len(x)
    out = array("d", x)
    na, nd, nr = int(a * RATE), int(d * RATE), int(r * RATE)
    for i in range(n):
        if i < na:
            g = i / max(1, na)
        elif i < na + nd:
            g = 1 - (1 - s) * (i - na) / max(1, nd)
        else:
            g = s
        if i > n - nr:
            g *= max(0.0, (n - i) / max(1, nr))
        out[i] *= g
    return out


def env_exp(x, decay, attack=0.002):
    """Fast attack, exponential decay: `decay` is the time to fall to 1/e."""
    out = array("d", x)
    na = max(1, int(attack * RATE))
    k = math.exp(-1.0 / (decay * RATE))
    g = 1.0
    for i in range(len(out)):
        a = min(1.0, i / na)
        out[i] *= a * g
        if i >= na:
            g *= k
    return fade_out(out, 0.004)


def env_points(x, points):
    """Piecewise-linear gain through (time, gain) points."""
    out = array("d", x)
    pts = sorted(points)
    j = 0
    for i in range(len(out)):
        t = i / RATE
        while j < len(pts) - 2 and t > pts[j + 1][0]:
            j += 1
        t0, g0 = pts[j]
        t1, g1 = pts[min(j + 1, len(pts) - 1)]
        if t <= t0:
            g = g0
        elif t >= t1:
            g = g1
        else:
            g = g0 + (g1 - g0) * (t - t0) / (t1 - t0)
        out[i] *= g
    return out


def fade_out(x, seconds):
    out = array("d", x)
    n = min(len(out), n_samples(seconds))
    for k in range(n):
        out[len(out) - 1 - k] *= k / n
    return out


def fade_in(x, seconds):
    out = array("d", x)
    n = min(len(out), n_samples(seconds))
    for k in range(n):
        out[k] *= k / n
    return out


# --- filters ----------------------------------------------------------------------------

def lowpass(x, cutoff):
    """One-pole lowpass; `cutoff` in Hz, a number or a function of time."""
    out = array("d", x)
    fn = cutoff if callable(cutoff) else None
    y = 0.0
    a = 1 - math.exp(-TAU * (cutoff if fn is None else 1000) / RATE)
    for i in range(len(out)):
        if fn is not None and i % 32 == 0:
            a = 1 - math.exp(-TAU * max(20.0, fn(i / RATE)) / RATE)
        y += a * (out[i] - y)
        out[i] = y
    return out


def highpass(x, cutoff):
    low = lowpass(x, cutoff)
    return array("d", (a - b for a, b in zip(x, low)))


def biquad(x, kind, freq, q=0.707):
    """RBJ cookbook biquad: 'lp', 'hp', 'bp'. `freq` a number or a function of time."""
    out = array("d", bytes(8 * len(x)))
    fn = freq if callable(freq) else (lambda t, v=freq: v)
    x1 = x2 = y1 = y2 = 0.0
    b0 = b1 = b2 = a1 = a2 = 0.0
    for i in range(len(x)):
        if i % 16 == 0:
            f0 = min(max(fn(i / RATE), 20.0), RATE * 0.45)
            w = TAU * f0 / RATE
            cw, sw = math.cos(w), math.sin(w)
            alpha = sw / (2 * q)
            if kind == "lp":
                b0, b1, b2 = (1 - cw) / 2, 1 - cw, (1 - cw) / 2
            elif kind == "hp":
                b0, b1, b2 = (1 + cw) / 2, -(1 + cw), (1 + cw) / 2
            else:
                b0, b1, b2 = alpha, 0.0, -alpha
            a0 = 1 + alpha
            a1, a2 = -2 * cw / a0, (1 - alpha) / a0
            b0, b1, b2 = b0 / a0, b1 / a0, b2 / a0
        xi = x[i]
        y = b0 * xi + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1 = x1, xi
        y2, y1 = y1, y
        out[i] = y
    return out


# --- voices ----------------------------------------------------------------------------------

VOWELS = {
    # formant centres (Hz) and relative gains
    "a": ((800, 1.0), (1150, 0.6), (2900, 0.25)),
    "o": ((450, 1.0), (800, 0.5), (2830, 0.15)),
    "u": ((325, 1.0), (700, 0.3), (2530, 0.1)),
    "e": ((400, 1.0), (1700, 0.5), (2600, 0.3)),
    "i": ((270, 1.0), (2100, 0.45), (3000, 0.3)),
}


def voice(pitch, seconds, vowel="a", seed=1, rough=0.0, breath=0.1, formant_shift=1.0, vibrato=0.02):
    """A throat: a buzzing source through three formant filters. `pitch` is Hz
    or a function of time; `rough` adds growl (fast amplitude wobble and
    sub-harmonics); `breath` mixes in noise; `formant_shift` > 1 sounds smaller."""
    rnd = random.Random(seed)
    src = tone(pitch, seconds, "saw", vibrato=vibrato, vib_rate=5.5 + rnd.uniform(-1, 1))
    if rough > 0:
        fn = pitch if callable(pitch) else (lambda t, v=pitch: v)
        sub = tone(lambda t: fn(t) * 0.5, seconds, "saw")
        wob = tone(lambda t: 28 + 6 * math.sin(t * 7), seconds, "sine")
        src = array("d", ((a + rough * 0.6 * b) * (1 - rough * 0.5 + rough * 0.5 * c)
                          for a, b, c in zip(src, sub, wob)))
    if breath > 0:
        src = mix([(src, 1.0), (noise(seconds, seed + 7), breath)])
    vw = VOWELS[vowel] if isinstance(vowel, str) else vowel
    parts = []
    for fr, g in vw:
        parts.append((biquad(src, "bp", fr * formant_shift, q=6 + fr / 600), g))
    return gain(mix(parts), 3.0)


# --- combining ----------------------------------------------------------------------------------

def mix(parts, seconds=None):
    """Sum of (signal, gain) or (signal, gain, offset seconds)."""
    n = 0
    for p in parts:
        off = n_samples(p[2]) if len(p) > 2 else 0
        n = max(n, off + len(p[0]))
    if seconds is not None:
        n = n_samples(seconds)
    out = array("d", bytes(8 * n))
    for p in parts:
        sig, g = p[0], p[1]
        off = n_samples(p[2]) if len(p) > 2 and p[2] > 0 else 0
        for i in range(min(len(sig), n - off)):
            out[off + i] += sig[i] * g
    return out


def gain(x, g):
    return array("d", (v * g for v in x))


def drive(x, amount):
    """Soft saturation: grit for growls and explosions."""
    k = math.tanh(amount)
    return array("d", (math.tanh(v * amount) / k for v in x))


def ring(x, freq):
    return array("d", (v * math.sin(TAU * freq * i / RATE) for i, v in enumerate(x)))


def echo(x, delay, feedback, taps=4):
    parts = [(x, 1.0)]
    for k in range(1, taps + 1):
        parts.append((x, feedback ** k, delay * k))
    return mix(parts)


def trim(x, seconds):
    return array("d", x[:n_samples(seconds)])


# --- measuring and writing ------------------------------------------------------------------------

def db(v):
    return 20 * math.log10(v) if v > 1e-9 else -120.0


def measure(x):
    """Peak, whole-clip RMS and loudest 50 ms window RMS, all in dBFS."""
    peak = max((abs(v) for v in x), default=0.0)
    rms = math.sqrt(sum(v * v for v in x) / max(1, len(x)))
    w = n_samples(0.05)
    acc = sum(v * v for v in x[:w])
    best = acc
    for i in range(w, len(x)):
        acc += x[i] * x[i] - x[i - w] * x[i - w]
        if acc > best:
            best = acc
    win = math.sqrt(max(best, 0.0) / min(w, max(1, len(x))))
    return db(peak), db(rms), db(win)


def normalise(x, window_db, peak_ceiling_db=-1.0):
    """Scales so that the loudest 50 ms sits at `window_db`; a peak that would
    pass the ceiling is rounded off by a soft limiter instead of clipping."""
    _, _, win = measure(x)
    g = 10 ** ((window_db - win) / 20)
    y = array("d", (v * g for v in x))
    ceiling = 10 ** (peak_ceiling_db / 20)
    peak = max((abs(v) for v in y), default=0.0)
    if peak > ceiling:
        knee = ceiling * 0.7
        out = array("d", bytes(8 * len(y)))
        for i, v in enumerate(y):
            a = abs(v)
            if a > knee:
                a = knee + (ceiling - knee) * math.tanh((a - knee) / (ceiling - knee))
            out[i] = math.copysign(a, v)
        y = out
    return y


def write_wav(path, x):
    data = bytearray()
    for v in x:
        data += struct.pack("<h", max(-32767, min(32767, int(round(v * 32767)))))
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(bytes(data))


def write_wav_stereo(path, left, right, rate):
    data = bytearray()
    for a, b in zip(left, right):
        data += struct.pack("<hh", max(-32767, min(32767, int(round(a * 32767)))),
                            max(-32767, min(32767, int(round(b * 32767)))))
    with wave.open(path, "wb") as w:
        w.setnchannels(2)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(bytes(data))
