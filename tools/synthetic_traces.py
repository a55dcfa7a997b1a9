"""Synthetic seismic traces with a known first-arrival onset.

Used to train and validate the onset picker. Each trace holds noise of a random
spectrum and level, and (unless it is a no-arrival trace) a causal wavelet of random
frequency and phase starting exactly at the onset sample, followed by later arrivals.
Some traces are dead (all zero), clipped, or carry no arrival at all.
"""

import numpy as np

LEAD = 64  # zeros put in front of every trace by the picker
WINDOW = 256
STEP = 64


def causal_wavelet(rng, period):
    """A wavelet that is exactly zero before sample 0 and rises from it."""
    length = int(period * rng.uniform(2.5, 5.0)) + 2
    t = np.arange(length, dtype=np.float64)
    phase = rng.uniform(0, 2 * np.pi)
    rise = rng.uniform(0.15, 0.6) * period
    decay = rng.uniform(0.6, 1.6) * period
    env = (1 - np.exp(-t / max(rise, 0.5))) * np.exp(-t / decay)
    w = env * np.sin(2 * np.pi * t / period + phase)
    # make sure the first non-zero sample really is at 0: start rising from there
    w[0] = 0.0
    w /= np.max(np.abs(w)) + 1e-12
    if rng.random() < 0.5:
        w = -w
    return w


def coloured_noise(rng, n):
    white = rng.standard_normal(n)
    # white, steep low-pass, band-pass, 1/f, one-pole and two-pole recursive
    # smoothing
    kind = rng.choice(6, p=[0.2, 0.1, 0.1, 0.1, 0.25, 0.25])
    if kind == 0:
        x = white
    else:
        spec = np.fft.rfft(white)
        f = np.fft.rfftfreq(n)
        if kind == 1:  # low-pass
            fc = rng.uniform(0.02, 0.3)
            spec *= 1.0 / (1.0 + (f / fc) ** 4)
        elif kind == 2:  # band-pass around a random frequency
            f0 = rng.uniform(0.02, 0.35)
            bw = rng.uniform(0.01, 0.1)
            spec *= np.exp(-0.5 * ((f - f0) / bw) ** 2) + 0.05
        elif kind == 3:  # 1/f^a
            a = rng.uniform(0.3, 1.5)
            spec *= 1.0 / np.maximum(f, 1.0 / n) ** (a / 2)
        else:  # y[i] = a y[i-1] + (1 - a) x[i], applied once or twice
            a = rng.uniform(0.3, 0.97)
            h = (1 - a) / (1 - a * np.exp(-2j * np.pi * f))
            spec *= h if kind == 4 else h * h
        x = np.fft.irfft(spec, n)
    x = x / (np.std(x) + 1e-12)
    if rng.random() < 0.15:  # a few spikes
        k = rng.integers(1, 4)
        idx = rng.integers(0, n, size=k)
        x[idx] += rng.standard_normal(k) * rng.uniform(3, 10)
    if rng.random() < 0.2:  # slow drift
        x += rng.uniform(-1, 1) * np.linspace(0, 1, n) * rng.uniform(0.5, 2)
    return x


# Share of traces with a coda after the first break. A field record
# hardly ever falls back to its pre-arrival noise between the first break and
# the later arrivals; a trace that does makes a clear, isolated first break look
# like a later arrival rising out of the quiet.
CODA_SHARE = 0.9
# Share of recorded traces that stand near the shot: every later arrival, the
# ground roll and the air wave weaker than the first break.
NEAR_TRACE_SHARE = 0.25
# Share of recorded traces whose first break stands alone.
ALONE_SHARE = 0.2


def make_trace(rng, n, snr, kind="normal"):
    """Returns (samples, onset) with onset -1 for a trace without arrival."""
    if kind == "dead":
        return np.zeros(n), -1
    noise = coloured_noise(rng, n)
    if kind == "noise":
        return noise * 10 ** rng.uniform(-3, 4), -1
    onset = int(rng.integers(15, max(16, n - 60)))
    period = rng.uniform(6, 45)
    sig = np.zeros(n)
    w = causal_wavelet(rng, period)
    end = min(n, onset + len(w))
    sig[onset:end] += w[: end - onset]
    # later arrivals, often stronger than the first one
    for _ in range(int(rng.integers(0, 5))):
        d = onset + int(rng.integers(int(period * 0.7) + 3, max(int(period) + 5, 400)))
        if d >= n:
            continue
        w2 = causal_wavelet(rng, period * rng.uniform(0.7, 1.6))
        e2 = min(n, d + len(w2))
        sig[d:e2] += w2[: e2 - d] * rng.uniform(0.3, 4.0)
    # signal-generated coda: decaying filtered noise after the onset
    if rng.random() < CODA_SHARE:
        coda = coloured_noise(rng, n) * rng.uniform(0.05, 0.8)
        t = np.arange(n) - onset
        coda *= (t > period) * np.exp(-np.maximum(t, 0) / rng.uniform(100, 2000))
        sig += coda
    x = sig * snr + noise  # first wavelet's peak over the noise RMS is snr
    if kind == "clipped":
        x = np.clip(x, -np.max(np.abs(x)) * rng.uniform(0.05, 0.5), np.max(np.abs(x)) * rng.uniform(0.05, 0.5))
    return x * 10 ** rng.uniform(-3, 4), onset


# Sample intervals of the recorded traces the network is trained on (ms) and how
# often each is drawn: the common settings of refraction seismographs.
SAMPLE_INTERVALS_MS = (0.125, 0.25, 0.5, 1.0, 2.0)
SAMPLE_INTERVAL_SHARES = (0.24, 0.24, 0.2, 0.2, 0.12)
# Longest record kept, in samples (1 s at 0.125 ms): the onset lies well within it.
MAX_RECORD_SAMPLES = 8000
# Share of records cut short after the first breaks, and their fewest samples
# (96: 0.1 s at 1 ms, with the 64 zeros of lead-in less than one window).
SHORT_RECORD_SHARE = 0.3
SHORTEST_RECORD_SAMPLES = 96


def log_uniform(rng, lo, hi):
    return float(np.exp(rng.uniform(np.log(lo), np.log(hi))))


def random_interval(rng, shares=SAMPLE_INTERVAL_SHARES):
    return float(rng.choice(SAMPLE_INTERVALS_MS, p=shares))


def emergent_wavelet(rng, period):
    """A first break whose first swing is a fifth to a half of the swings after it:
    the envelope keeps rising over one to three periods."""
    length = int(period * rng.uniform(4.0, 7.0)) + 2
    t = np.arange(length, dtype=np.float64)
    rise = rng.uniform(0.8, 2.5) * period
    decay = rng.uniform(2.0, 4.0) * period
    env = (1 - np.exp(-t / rise)) ** rng.uniform(1.0, 2.0) * np.exp(-t / decay)
    w = env * np.sin(2 * np.pi * t / period + rng.uniform(0, 0.5 * np.pi))
    w[0] = 0.0
    w /= np.max(np.abs(w)) + 1e-12
    return -w if rng.random() < 0.5 else w


# Share of recorded traces whose first break is one weak half cycle right
# before a strong swing of the other sign (a trough after a small peak): the
# half cycle is 1/40 to 1/6 of the swing, and the onset is where it leaves the
# noise, however small it is next to what follows.
WEAK_HALF_CYCLE_SHARE = 0.15


def weak_half_cycle_break(rng, period):
    """One half cycle scaled to a peak of 1, lasting half of 0.6 to 1.4 periods,
    then, at its end or up to 0.15 periods later, a swing 6 to 40 times stronger,
    of the other sign on four traces in five, that dies away over one to 2.5
    periods."""
    half = max(1.5, 0.5 * period * rng.uniform(0.6, 1.4))
    gain = log_uniform(rng, 6.0, 40.0)
    strong_at = int(np.ceil(half)) + int(rng.uniform(0.0, 0.15) * period)
    strong_period = period * rng.uniform(0.8, 1.3)
    length = strong_at + int(strong_period * rng.uniform(3.0, 5.0)) + 2
    w = np.zeros(length)
    t = np.arange(int(np.ceil(half)), dtype=np.float64)
    w[: len(t)] = np.sin(np.pi * t / half)
    tau = np.arange(length - strong_at, dtype=np.float64)
    rise = rng.uniform(0.05, 0.3) * strong_period
    swing = (1 - np.exp(-tau / max(rise, 0.5))) * np.exp(-tau / (strong_period * rng.uniform(1.0, 2.5)))
    swing *= np.sin(2 * np.pi * tau / strong_period)
    swing /= np.max(np.abs(swing)) + 1e-12
    w[strong_at:] += (-gain if rng.random() < 0.8 else gain) * swing
    return -w if rng.random() < 0.5 else w


def mains_hum(rng, n, dt_ms):
    """50 or 60 Hz and its third harmonic, where the sampling can show them."""
    t = np.arange(n) * dt_ms / 1000.0
    f = 50.0 if rng.random() < 0.5 else 60.0
    out = np.zeros(n)
    for k, a in ((1, 1.0), (3, rng.uniform(0.0, 0.4))):
        if k * f < 0.45 * 1000.0 / dt_ms:
            out += a * np.sin(2 * np.pi * k * f * t + rng.uniform(0, 2 * np.pi))
    return out


def make_recorded_trace(rng, dt_ms, snr, kind="normal", weak_snr_min=0.0):
    """A trace as a seismograph records it at `dt_ms`, with times and frequencies
    in physical units, so that one arrival looks alike at every sample interval.
    Returns (samples, onset) with onset -1 for a trace without arrival.

    Pre-trigger of 0 to 200 ms, first arrival 0.5 to 400 ms after the shot, first
    breaks of 15 to 250 Hz: sharp, emergent (first swing a fifth to a half of the
    next ones), a weak head wave 0.3 to 2.5 periods before a two to six times
    stronger arrival, or one weak half cycle right before a swing 6 to 40 times
    stronger; later arrivals, ground roll and a coda; noise of random
    spectrum with mains hum, spikes, drift and an offset. A weak half cycle
    stands at least `weak_snr_min` over the noise RMS (drawn again up to twice
    that when `snr` is lower)."""
    pre_ms = rng.uniform(20.0, 200.0) if rng.random() < 0.35 else rng.uniform(0.0, 10.0)
    # half of the first arrivals log-uniform (the near traces), half uniform in
    # time as the offsets of a spread make them: an onset right at the record's
    # start, where the energy ratio jumps, is no more likely than on a line
    if rng.random() < 0.5:
        onset_ms = pre_ms + log_uniform(rng, 0.5, 400.0)
    else:
        onset_ms = pre_ms + rng.uniform(2.0, 250.0)
    if rng.random() < SHORT_RECORD_SHARE:
        # records end soon after the first breaks: 0.25 s at 1 ms is 250 samples,
        # one window, where the network sees the trace's start and its onset at once
        length_ms = onset_ms + log_uniform(rng, 10.0, 300.0)
        shortest = SHORTEST_RECORD_SAMPLES
    else:
        length_ms = onset_ms + rng.uniform(60.0, 1500.0)
        shortest = 400
    n = int(np.clip(length_ms / dt_ms, shortest, MAX_RECORD_SAMPLES))
    if kind == "dead":
        return np.zeros(n), -1
    noise = coloured_noise(rng, n)
    if rng.random() < 0.15:
        noise += mains_hum(rng, n, dt_ms) * rng.uniform(0.3, 2.0)
    if rng.random() < 0.15:
        noise += rng.uniform(-3.0, 3.0)
    if kind == "noise":
        return noise * 10 ** rng.uniform(-3, 4), -1
    onset = int(round(onset_ms / dt_ms))
    onset = int(np.clip(onset, 5, n - 60))
    period_ms = 1000.0 / log_uniform(rng, 15.0, 250.0)
    period = float(np.clip(period_ms / dt_ms, 4.0, 400.0))
    sig = np.zeros(n)

    def add(at, w, gain):
        if at < n:
            end = min(n, at + len(w))
            sig[at:end] += gain * w[: end - at]

    # Near the shot the first break is the strongest arrival of the trace;
    # farther out later arrivals, the ground roll and the air wave outgrow it.
    # A first break alone on its trace: strongly damped ground, or a record
    # cut short after it. Nothing follows it but the noise.
    alone = rng.random() < ALONE_SHARE
    near = rng.random() < NEAR_TRACE_SHARE
    below = rng.uniform(0.3, 0.9)  # the strongest later energy of a near trace

    def later_gain(lo, hi, log=False):
        if near:
            return rng.uniform(0.1, 1.0) * below
        return log_uniform(rng, lo, hi) if log else rng.uniform(lo, hi)

    shape = rng.random()
    if shape < WEAK_HALF_CYCLE_SHARE:
        add(onset, weak_half_cycle_break(rng, period), 1.0)
        if snr < weak_snr_min:
            snr = log_uniform(rng, weak_snr_min, 2.0 * weak_snr_min)
    elif shape < 0.55:
        add(onset, causal_wavelet(rng, period), 1.0)
    elif shape < 0.775:
        add(onset, emergent_wavelet(rng, period), 1.0)
    else:
        add(onset, causal_wavelet(rng, period), 1.0)
        strong = onset + int(period * rng.uniform(0.3, 2.5)) + 1
        add(strong, causal_wavelet(rng, period * rng.uniform(0.8, 1.5)), rng.uniform(2.0, 6.0))
    # later arrivals, often stronger than the first one, up to 300 ms after it
    for _ in range(0 if alone else int(rng.integers(0, 5))):
        d = onset + int(period * 0.7) + 3 + int(rng.uniform(0.0, 300.0) / dt_ms)
        add(d, causal_wavelet(rng, period * rng.uniform(0.7, 1.6)), later_gain(0.3, 4.0))
    if not alone and rng.random() < 0.45:  # ground roll: slow, long and strong
        # surface waves spread over a line, head waves lose far more with
        # offset: on far traces the roll is tens of times the first break
        d = onset + int(rng.uniform(5.0, 400.0) / dt_ms)
        gr = np.clip(period * rng.uniform(2.0, 5.0), 4.0, 1200.0)
        add(d, causal_wavelet(rng, gr), later_gain(1.0, 60.0, log=True))
    if not alone and rng.random() < 0.3:  # air wave: sharp, 80 to 300 Hz, often the strongest arrival
        d = onset + int(rng.uniform(2.0, 500.0) / dt_ms)
        aw = np.clip(1000.0 / rng.uniform(80.0, 300.0) / dt_ms, 2.5, 400.0)
        add(d, causal_wavelet(rng, aw), later_gain(0.5, 10.0, log=True))
    if not alone and rng.random() < CODA_SHARE:
        # signal-generated coda (scattered and converted waves): decaying
        # filtered noise, so that the later arrivals rise out of the record's
        # own signal, not out of the quiet before the first break
        coda = coloured_noise(rng, n) * log_uniform(rng, 0.1, 0.8)
        t = np.arange(n) - onset
        coda *= (t > period) * np.exp(-np.maximum(t, 0) * dt_ms / log_uniform(rng, 50.0, 1000.0))
        sig += coda
    x = sig * snr + noise
    if kind == "clipped":
        m = np.max(np.abs(x))
        x = np.clip(x, -m * rng.uniform(0.05, 0.5), m * rng.uniform(0.05, 0.5))
    return x * 10 ** rng.uniform(-3, 4), onset


def normalize_by_max_abs(x):
    x = np.asarray(x, dtype=np.float64)
    finite = np.isfinite(x)
    m = np.max(np.abs(x[finite])) if finite.any() else 0.0
    out = np.zeros(len(x), dtype=np.float32)
    if m > 0:
        out[finite] = np.clip((x[finite] / m).astype(np.float32), -1, 1)
    return out


def energy_ratio_channel(x):
    x = np.asarray(x, dtype=np.float32)
    n = len(x)
    e = np.where(np.isfinite(x), x * x, 0).astype(np.float64)
    s = max(5, min(20, int(n * 0.035)))
    l = max(s + 1, min(200, int(n * 0.25)))
    c = np.concatenate([[0.0], np.cumsum(e)])
    i = np.arange(n)
    sta = (c[i + 1] - c[np.maximum(i + 1 - s, 0)]) / s
    lta = (c[i + 1] - c[np.maximum(i + 1 - l, 0)]) / l
    r = np.where(lta > 1e-30, sta / np.maximum(lta, 1e-30), 0.0)
    r = np.where(np.isfinite(r), r, 0.0)
    return (np.clip(r, 0, 10) / 10).astype(np.float32)


def window_starts(total):
    last = max(0, total - WINDOW)
    starts = list(range(0, last + 1, STEP))
    if last % STEP != 0:
        starts.append(last)
    return starts


def picker_input(samples):
    """Padded amplitude and energy channels, as the program builds them."""
    x = np.concatenate([np.zeros(LEAD, np.float32), normalize_by_max_abs(samples)])
    return x, energy_ratio_channel(x)


def windows_of(samples):
    x, e = picker_input(samples)
    total = len(x)
    out = []
    for s in window_starts(total):
        buf = np.zeros((WINDOW, 2), np.float32)
        k = min(WINDOW, total - s)
        buf[:k, 0] = x[s : s + k]
        buf[:k, 1] = e[s : s + k]
        out.append((s, buf))
    return out, total


def decimation_factor(dt_ms, finest_ms):
    """The whole factor by which the program decimates a trace sampled every
    `dt_ms` before the network sees it (1 when it is not finer than half of
    `finest_ms`)."""
    if finest_ms <= 0:
        return 1
    whole = int(np.floor(finest_ms / dt_ms + 1e-9))
    return whole if whole >= 2 else 1


def low_pass_decimate(x, factor):
    """Every `factor`-th sample after the program's zero-phase low-pass (a
    Blackman-windowed sinc with its corner at 0.8 of the new Nyquist frequency,
    6 x factor taps on either side, the end samples held beyond the ends)."""
    x = np.where(np.isfinite(x), np.asarray(x, np.float64), 0.0)
    if factor < 2 or len(x) == 0:
        return x
    half = 6 * factor
    corner = 0.8 * 0.5 / factor
    k = np.arange(-half, half + 1)
    sinc = np.where(k == 0, 1.0, np.sin(2 * np.pi * corner * k) / (np.pi * np.where(k == 0, 1, k)) / (2 * corner))
    phase = np.pi * (k + half) / half
    taps = sinc * (0.42 - 0.5 * np.cos(phase) + 0.08 * np.cos(2 * phase))
    taps /= taps.sum()
    padded = np.concatenate([np.full(half, x[0]), x, np.full(half, x[-1])])
    centres = np.arange(0, len(x), factor)
    return np.array([np.dot(taps, padded[c:c + 2 * half + 1]) for c in centres])

