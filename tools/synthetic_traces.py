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
    if rng.random() < 0.5:
        coda = coloured_noise(rng, n) * rng.uniform(0.05, 0.8)
        t = np.arange(n) - onset
        coda *= (t > period) * np.exp(-np.maximum(t, 0) / rng.uniform(100, 2000))
        sig += coda
    x = sig * snr + noise  # first wavelet's peak over the noise RMS is snr
    if kind == "clipped":
        x = np.clip(x, -np.max(np.abs(x)) * rng.uniform(0.05, 0.5), np.max(np.abs(x)) * rng.uniform(0.05, 0.5))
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
