#!/usr/bin/python3
"""Trains the onset-picker network and exports it for the program.

Writes resources/models/onset_picker_v2.onnx and onset_picker_v2_meta.json.
Input [1, 256, 2] "input_signal"; outputs "heatmap" [1, 256] (softmax over the
window) and "presence" [1, 1] (sigmoid, calibrated on held-out traces so that
at a pick it is the share of picks with the arrival there). The training set is
a pure function of the seed; training stops after the given wall-clock minutes.
Usage: /usr/bin/python3 tools/train_onset_picker.py [--minutes 40]
[--seed 7] [--arch unet|small]; --help lists the training-set settings.
"""

import argparse
import datetime
import json
import os
import sys
import time

import numpy as np
import torch
import torch.nn as nn
import torch.nn.functional as F

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import synthetic_traces as st  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


class Picker(nn.Module):
    def __init__(self):
        super().__init__()
        self.c1 = nn.Conv1d(2, 8, 7, padding=3)
        self.c2 = nn.Conv1d(8, 12, 5, stride=2, padding=2)
        self.c3 = nn.Conv1d(12, 16, 5, stride=2, padding=2)
        self.c4 = nn.Conv1d(16, 16, 5, padding=4, dilation=2)
        self.c5 = nn.Conv1d(16, 16, 3, padding=4, dilation=4)
        self.reduce = nn.Conv1d(16, 4, 1)
        self.h1 = nn.Conv1d(12, 6, 5, padding=2)
        self.h2 = nn.Conv1d(6, 1, 3, padding=1)
        self.p1 = nn.Linear(32, 16)
        self.p2 = nn.Linear(16, 1)

    def forward(self, x):  # x: [B, 256, 2]
        x = x.transpose(1, 2)
        a = F.relu(self.c1(x))
        b = F.relu(self.c2(a))
        c = F.relu(self.c3(b))
        d = F.relu(self.c4(c)) + c
        e = F.relu(self.c5(d)) + d
        u = F.interpolate(self.reduce(e), scale_factor=4.0, mode="nearest")
        h = F.relu(self.h1(torch.cat([u, a], dim=1)))
        logits = self.h2(h).squeeze(1)  # [B, 256]
        pooled = torch.cat([e.amax(dim=2), e.mean(dim=2)], dim=1)
        presence_logit = self.p2(F.relu(self.p1(pooled)))
        return logits, presence_logit


class PickerU(nn.Module):
    """Down to 1/8 resolution, dilated convolutions there, and back up with skips."""

    def __init__(self):
        super().__init__()
        self.c0 = nn.Conv1d(2, 8, 7, padding=3)                # 256
        self.d1 = nn.Conv1d(8, 16, 5, stride=2, padding=2)     # 128
        self.d2 = nn.Conv1d(16, 24, 5, stride=2, padding=2)    # 64
        self.d3 = nn.Conv1d(24, 32, 3, stride=2, padding=1)    # 32
        self.b1 = nn.Conv1d(32, 32, 3, padding=2, dilation=2)
        self.b2 = nn.Conv1d(32, 32, 3, padding=4, dilation=4)
        self.u2 = nn.Conv1d(32 + 24, 16, 3, padding=1)         # 64
        self.u1 = nn.Conv1d(16 + 16, 8, 3, padding=1)          # 128
        self.u0 = nn.Conv1d(8 + 8, 8, 3, padding=1)            # 256
        self.out = nn.Conv1d(8, 1, 3, padding=1)
        self.p1 = nn.Linear(64, 16)
        self.p2 = nn.Linear(16, 1)

    def forward(self, x):  # x: [B, 256, 2]
        x = x.transpose(1, 2)
        a = F.relu(self.c0(x))
        b = F.relu(self.d1(a))
        c = F.relu(self.d2(b))
        d = F.relu(self.d3(c))
        d = F.relu(self.b1(d)) + d
        d = F.relu(self.b2(d)) + d
        up = lambda t: F.interpolate(t, scale_factor=2.0, mode="nearest")  # noqa: E731
        u = F.relu(self.u2(torch.cat([up(d), c], dim=1)))
        u = F.relu(self.u1(torch.cat([up(u), b], dim=1)))
        u = F.relu(self.u0(torch.cat([up(u), a], dim=1)))
        logits = self.out(u).squeeze(1)  # [B, 256]
        pooled = torch.cat([d.amax(dim=2), d.mean(dim=2)], dim=1)
        presence_logit = self.p2(F.relu(self.p1(pooled)))
        return logits, presence_logit


ARCHS = {"small": Picker, "unet": PickerU}
# Weight of the loss that flattens the heat map of windows without onset
# (cross-entropy against a uniform map, zero when flat), small beside the
# onset windows' cross-entropy so that it does not blur their peaks.
FLAT_HEAT_WEIGHT = 0.2


# Samples ahead of the onset the heat map may spread over (its target is a
# Gaussian of one sample) before --early-weight counts the mass as a pick in the
# noise before the first break.
EARLY_SLACK = 3


# Floor of the heat map's peak under its logarithm in the calibrated presence.
PEAK_FLOOR = 1e-6


def peak_feature(heat):
    """Logarithm of a window's largest heat-map value (numpy, one row per window)."""
    return np.log(np.max(heat, axis=-1) + PEAK_FLOOR)


class Exported(nn.Module):
    """Softmax heat map and a calibrated presence,
    sigmoid(scale * logit + peak_gain * log(largest heat value) + shift): a window
    whose heat map stands out in one narrow peak holds an onset more often than
    its presence logit alone says."""

    def __init__(self, net, scale=1.0, peak_gain=0.0, shift=0.0):
        super().__init__()
        self.net = net
        self.scale = float(scale)
        self.peak_gain = float(peak_gain)
        self.shift = float(shift)

    def forward(self, x):
        logits, p = self.net(x)
        heat = torch.softmax(logits, dim=1)
        peak = torch.log(heat.amax(dim=1, keepdim=True) + PEAK_FLOOR)
        return heat, torch.sigmoid(p * self.scale + self.peak_gain * peak + self.shift)


def weights_from_onnx(path):
    """The network weights of a model this script exported earlier."""
    import onnx
    from onnx import numpy_helper
    state = {}
    for init in onnx.load(path).graph.initializer:
        if init.name.startswith("net."):
            state[init.name[4:]] = torch.from_numpy(numpy_helper.to_array(init).copy())
    return state


def random_kind(rng, noise_share):
    r = rng.random()
    if r < 0.04:
        return "dead"
    if r < 0.04 + noise_share:
        return "noise"
    if r < 0.10 + noise_share:
        return "clipped"
    return "normal"


def random_snr(rng, snr_range, low_share):
    """Log-uniform over the range; a share of the traces drawn from its low end only."""
    lo, hi = snr_range
    if rng.random() < low_share:
        hi = min(hi, 4 * lo)
    return float(np.exp(rng.uniform(np.log(lo), np.log(hi))))


# Windows after the onset kept per trace besides the first ones: the strongest
# of them (a later arrival, the ground roll, an air wave or a strong swing) and
# random ones (coda, noise). A fine-sampled record has a hundred such windows,
# and any one that looks like an onset beats the first break in the merge.
AFTER_FIRST = 3
AFTER_STRONGEST = 4
AFTER_RANDOM = 3
# Onsets this close to a window's start (samples) get one window of their own
# off the program's grid, so that the network learns to place them.
EARLY_ONSET = 12


def window_at(x, e, s):
    buf = np.zeros((st.WINDOW, 2), np.float32)
    k = max(0, min(st.WINDOW, len(x) - s))
    buf[:k, 0] = x[s:s + k]
    buf[:k, 1] = e[s:s + k]
    return buf


def chosen_windows(rng, x, onset):
    """Starts of the windows trained on: every window of the program's grid that
    holds the onset, one off the grid with the onset in its first samples, one
    starting inside the lead-in, the two before the onset and one random one before;
    after it the first windows, the ones with the strongest swings and random ones.
    Of a trace without arrival: its strongest windows, random ones and one starting
    inside the lead-in."""
    starts = st.window_starts(len(x))
    peak = [float(np.max(np.abs(x[s:s + st.WINDOW]))) for s in starts]
    # the program's last window of a record shorter than a window starts inside
    # the lead-in: the trace's start, where the energy ratio jumps, lies in it
    in_lead = int(rng.integers(1, st.LEAD))
    if onset < 0:
        strong = list(np.argsort(peak)[::-1][:2])
        rand = list(rng.choice(len(starts), size=min(4, len(starts)), replace=False))
        return sorted({starts[i] for i in strong + rand} | {in_lead})
    p = st.LEAD + onset
    inside = [s for s in starts if 0 <= p - s < st.WINDOW]
    before = [s for s in starts if s + st.WINDOW <= p]
    after_i = [i for i, s in enumerate(starts) if s > p]
    chosen = inside + before[-2:] + [in_lead]
    if before:
        chosen.append(before[int(rng.integers(len(before)))])
    early = p - int(rng.integers(0, EARLY_ONSET + 1))
    if early >= 0 and early + st.WINDOW <= len(x):
        chosen.append(early)
    if after_i:
        chosen += [starts[i] for i in after_i[:AFTER_FIRST]]
        rest = after_i[AFTER_FIRST:]
        if rest:
            by_peak = sorted(rest, key=lambda i: -peak[i])
            chosen += [starts[i] for i in by_peak[:AFTER_STRONGEST]]
            chosen += [starts[i] for i in rng.choice(rest, size=min(AFTER_RANDOM, len(rest)), replace=False)]
    return sorted(set(chosen))


def as_shown(samples, onset, factor):
    """A trace as the program shows it to the network: low-passed and decimated
    by `factor`, with the onset (-1: none) in the samples it keeps."""
    return st.low_pass_decimate(samples, factor), (int(round(onset / factor)) if onset >= 0 else -1)


def make_traces(seed, traces, snr_range, low_share, noise_share, sample_unit_share, finest_ms=0.0,
                interval_shares=st.SAMPLE_INTERVAL_SHARES, weak_snr_min=0.0):
    """Training windows of `traces` synthetic traces: (windows, onset index in the
    window or -1, onset inside or not). Recorded traces sampled at least twice as
    finely as `finest_ms` are decimated first, as the program shows them; their
    sample intervals are drawn with `interval_shares`, and weak half cycles stand
    at least `weak_snr_min` over their noise."""
    rng = np.random.default_rng(seed)
    xs, heat, pres = [], [], []
    for _ in range(traces):
        snr = random_snr(rng, snr_range, low_share)
        kind = random_kind(rng, noise_share)
        if rng.random() < sample_unit_share:
            samples, onset = st.make_trace(rng, int(rng.integers(400, 4000)), snr, kind)
        else:
            dt = st.random_interval(rng, interval_shares)
            samples, onset = st.make_recorded_trace(rng, dt, snr, kind, weak_snr_min)
            factor = st.decimation_factor(dt, finest_ms)
            if factor > 1:
                samples, onset = as_shown(samples, onset, factor)
        x, e = st.picker_input(samples)
        p = st.LEAD + onset if onset >= 0 else -10**9
        for s in chosen_windows(rng, x, onset):
            k = p - s
            inside = 0 <= k < st.WINDOW
            xs.append(window_at(x, e, s))
            heat.append(k if inside else -1)
            pres.append(1.0 if inside else 0.0)
    return np.stack(xs), np.array(heat, np.int64), np.array(pres, np.float32)


def make_set(seed, traces, snr_range, low_share, noise_share, sample_unit_share, finest_ms=0.0,
             interval_shares=st.SAMPLE_INTERVAL_SHARES, weak_snr_min=0.0, jobs=3):
    """The training set, made by `jobs` processes, each a pure function of the seed."""
    import multiprocessing
    per = [traces // jobs + (1 if j < traces % jobs else 0) for j in range(jobs)]
    seeds = [seed * 1000 + j for j in range(jobs)]
    with multiprocessing.Pool(jobs) as pool:
        parts = pool.starmap(make_traces, [(sd, n, snr_range, low_share, noise_share, sample_unit_share, finest_ms,
                                            interval_shares, weak_snr_min)
                                           for sd, n in zip(seeds, per)])
    X = np.concatenate([p[0] for p in parts])
    H = np.concatenate([p[1] for p in parts])
    P = np.concatenate([p[2] for p in parts])
    return torch.from_numpy(X), torch.from_numpy(H), torch.from_numpy(P)


def window_answers(net, samples):
    """Heat maps and presence logits of every window of a trace."""
    wins, total = st.windows_of(samples)
    with torch.no_grad():
        logits, p = net(torch.from_numpy(np.stack([b for _, b in wins])))
    return [s for s, _ in wins], total, torch.softmax(logits, dim=1).numpy(), p.numpy()[:, 0]


def merge(starts, total, h, z, cal, least_presence=0.6, least_peak_mass=0.3):
    """The program's merge of window answers with the presence calibrated by
    cal = (scale, peak_gain, shift): (pick, presence at the pick, the features
    (logit, log heat peak) of the window giving it, withheld)."""
    scale, peak_gain, shift = cal
    peaks = peak_feature(h)
    u_all = scale * z + peak_gain * peaks + shift
    pw_all = 1.0 / (1.0 + np.exp(-np.clip(u_all, -60, 60)))
    heat_sum = np.zeros(total)
    hits = np.zeros(total)
    pmax = np.zeros(total)
    umax = np.full(total, -np.inf)
    best = np.zeros(total, dtype=np.int64)  # window giving umax
    mass = np.zeros(total)
    for w, (s, hw, pw, uw) in enumerate(zip(starts, h, pw_all, u_all)):
        k = min(st.WINDOW, total - s)
        heat_sum[s:s + k] += hw[:k] * pw
        hits[s:s + k] += 1
        pmax[s:s + k] = np.maximum(pmax[s:s + k], pw)
        better = uw > umax[s:s + k]
        best[s:s + k] = np.where(better, w, best[s:s + k])
        umax[s:s + k] = np.where(better, uw, umax[s:s + k])
        K = int(np.argmax(hw))
        m = hw[max(0, K - 20):K + 21].sum()
        if s + K < total:
            mass[s + K] = max(mass[s + K], m)
    merged = np.where(hits > 0, heat_sum / np.maximum(hits, 1), 0)
    pick = st.LEAD + int(np.argmax(merged[st.LEAD:]))
    lo, hi = max(0, pick - 20), min(total, pick + 21)
    presence, peak = pmax[lo:hi].max(), mass[lo:hi].max()
    w = best[lo + int(np.argmax(umax[lo:hi]))]
    withheld = presence < least_presence or peak < least_peak_mass
    return pick - st.LEAD, presence, (float(z[w]), float(peaks[w])), withheld


def held_out_traces(net, seed, per_interval, finest_ms=0.0):
    """Per sample interval, `per_interval` traces with an arrival (SNR 2 to 50) and
    as many without one; the window answers of each, on the trace as the program
    shows it to the network (decimated when sampled finer than `finest_ms`), the
    onset in the network's samples and the decimation factor."""
    rng = np.random.default_rng(seed)
    out = []
    for dt in st.SAMPLE_INTERVALS_MS:
        f = st.decimation_factor(dt, finest_ms)
        for _ in range(per_interval):
            snr = float(np.exp(rng.uniform(np.log(2), np.log(50))))
            samples, onset = as_shown(*st.make_recorded_trace(rng, dt, snr, "normal"), f)
            out.append((dt, onset, window_answers(net, samples), f))
            samples, _ = as_shown(*st.make_recorded_trace(rng, dt, 0.0, "noise"), f)
            out.append((dt, -1, window_answers(net, samples), f))
    return out


def fit_logistic(features, y, weight):
    """(scale, peak_gain, shift) of sigmoid(scale * logit + peak_gain * peak + shift)
    with the least weighted log loss on the labels (Newton's method from a flat
    start, a little ridge so that picks that separate almost perfectly do not
    drive the weights away). The scale must come out positive: the presence
    rises with the network's own logit."""
    X = np.column_stack([np.clip(np.asarray(features, float), -30, 30), np.ones(len(y))])
    y = np.asarray(y, float)
    weight = np.asarray(weight, float) / np.sum(weight)
    beta = np.zeros(X.shape[1])
    for _ in range(60):
        p = 1.0 / (1.0 + np.exp(-np.clip(X @ beta, -60, 60)))
        grad = X.T @ (weight * (p - y)) + 1e-6 * beta
        hess = (X * (weight * p * (1 - p))[:, None]).T @ X + 1e-6 * np.eye(len(beta))
        step = np.linalg.solve(hess, grad)
        beta -= step
        if np.max(np.abs(step)) < 1e-9:
            break
    if not beta[0] > 0:
        raise SystemExit("presence calibration: the logit's weight is not positive")
    return float(beta[0]), float(beta[1]), float(beta[2])


def judge(traces, cal):
    """Per trace: (interval, onset, pick, presence, features at the pick, withheld, arrival at the pick)."""
    rows = []
    for dt, onset, (starts, total, h, z), f in traces:
        pick, presence, zpick, withheld = merge(starts, total, h, z, cal)
        present = onset >= 0 and abs(pick - onset) <= 20
        rows.append((dt * f, onset, pick, presence, zpick, withheld, present, dt))
    return rows


def calibrate(net, seed, per_interval, noise_share, finest_ms):
    """Fits the presence so that, at a pick, it is the share of picks with the
    arrival within the 41 samples the score is taken over, on held-out traces of
    which `noise_share` have no arrival (field records are mostly traces with an
    arrival). The picks depend on the presence through the merge, so the fit is
    repeated on the picks it gives."""
    traces = held_out_traces(net, seed, per_interval, finest_ms)
    weights = np.array([noise_share if t[1] < 0 else 1.0 - noise_share for t in traces])
    cal = (1.0, 0.0, 0.0)
    for _ in range(3):
        rows = judge(traces, cal)
        cal = fit_logistic([r[4] for r in rows], [1.0 if r[6] else 0.0 for r in rows], weights)
    return cal


def report(net, seed, per_interval, cal, noise_share, finest_ms):
    """Figures of the exported model on other held-out traces; returns the metadata's error."""
    rows = judge(held_out_traces(net, seed, per_interval, finest_ms), cal)
    print("interval (network's)  arrival traces: withheld  median  P90 (network samples)  median  P90 (ms) | "
          "no-arrival withheld; presence >= 0.6: share with the arrival | < 0.6: share with it")
    all_err = []
    for dt in st.SAMPLE_INTERVALS_MS:
        arr = [r for r in rows if r[7] == dt and r[1] >= 0]
        noise = [r for r in rows if r[7] == dt and r[1] < 0]
        net_dt = arr[0][0]
        err = np.array([abs(r[2] - r[1]) for r in arr if not r[5]], float)
        all_err.extend(err)
        kept = [r for r in arr if r[3] >= 0.6]
        held = [r for r in arr if r[3] < 0.6]
        print(f"{dt:6.3f} ms ({net_dt:5.3f})  {100 * np.mean([r[5] for r in arr]):13.1f} %  {np.median(err):6.1f} "
              f"{np.percentile(err, 90):5.1f}  {np.median(err) * net_dt:21.2f} {np.percentile(err, 90) * net_dt:5.2f}"
              f" | {100 * np.mean([r[5] for r in noise]):5.1f} %"
              f"; {100 * np.mean([r[6] for r in kept]) if kept else float('nan'):5.1f} % of {len(kept)}"
              f" | {100 * np.mean([r[6] for r in held]) if held else float('nan'):5.1f} % of {len(held)}")
    w = {True: noise_share, False: 1.0 - noise_share}  # by "no arrival"

    def share(sel):
        total = sum(w[r[1] < 0] for r in sel)
        return sum(w[r[1] < 0] for r in sel if r[6]) / total

    print(f"calibration ({100 * noise_share:.0f} % of the traces without arrival): presence at the pick -> "
          "share of picks with the arrival there (traces)")
    edges = np.linspace(0, 1, 11)
    for lo, hi in zip(edges[:-1], edges[1:]):
        sel = [r for r in rows if lo <= r[3] < hi or (hi == 1.0 and r[3] == 1.0)]
        if sel:
            print(f"  {lo:.1f}-{hi:.1f}: {share(sel):.2f} ({len(sel)})")
    kept = [r for r in rows if r[3] >= 0.6]
    withheld = [r for r in rows if r[3] < 0.6]
    print(f"presence >= 0.6: {len(kept)} picks, {100 * share(kept):.1f} % with the arrival; "
          f"< 0.6: {len(withheld)}, {100 * share(withheld):.1f} % with the arrival", flush=True)
    return float(np.mean(all_err))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--minutes", type=float, default=40.0)
    ap.add_argument("--seed", type=int, default=7)
    ap.add_argument("--traces", type=int, default=40000)
    ap.add_argument("--low-snr-share", type=float, default=0.4,
                    help="share of the traces drawn from the lowest SNRs only (up to 4 x --snr-min)")
    ap.add_argument("--checkpoint", default="", help="file that receives the weights after every epoch")
    ap.add_argument("--noise-share", type=float, default=0.15, help="share of traces with no arrival")
    ap.add_argument("--snr-min", type=float, default=2.0, help="lowest SNR of the training traces")
    ap.add_argument("--sample-unit-share", type=float, default=0.15,
                    help="share of traces made in sample units (periods of 6 to 45 samples, no sample interval)")
    ap.add_argument("--calibration-traces", type=int, default=200,
                    help="held-out traces with an arrival per sample interval (and as many without) "
                         "for the presence calibration, and again for the report")
    ap.add_argument("--calibration-noise-share", type=float, default=0.15,
                    help="weight of the held-out traces without arrival in the calibration")
    ap.add_argument("--init", default="", help="start from these weights (with --minutes 0: only export)")
    ap.add_argument("--init-onnx", default="", help="start from the weights of a model this script exported")
    ap.add_argument("--arch", choices=sorted(ARCHS), default="unet")
    ap.add_argument("--lr", type=float, default=3e-3, help="peak learning rate (1e-3 suits --init-onnx)")
    ap.add_argument("--threads", type=int, default=4)
    ap.add_argument("--finest-interval", type=float, default=0.0,
                    help="finest sample interval (ms) the program shows the network: training and held-out "
                         "traces sampled at least twice as finely are low-passed and decimated first, as the "
                         "program does with 0.5 (0: never, every trace at its own rate)")
    ap.add_argument("--interval-shares", default=",".join(str(v) for v in st.SAMPLE_INTERVAL_SHARES),
                    help="how often each sample interval (" + "/".join(str(v) for v in st.SAMPLE_INTERVALS_MS)
                         + " ms) is drawn for the recorded traces, comma-separated (normalised to a sum of 1)")
    ap.add_argument("--weak-snr-min", type=float, default=0.0,
                    help="least SNR of a weak first half cycle (its peak over the noise RMS; a trace drawn "
                         "lower gets 1 to 2 times this): a half cycle twice the noise looks like the noise's own "
                         "swells, and learning to pick it teaches picking those ahead of a strong swing (0: none)")
    ap.add_argument("--early-weight", type=float, default=0.0,
                    help=f"weight of a loss on the heat map's mass more than {EARLY_SLACK} samples ahead of the "
                         "onset, -log(1 - mass): a pick in the noise before the first break (0: none)")
    ap.add_argument("--out", default=os.path.join(ROOT, "resources", "models"))
    args = ap.parse_args()
    shares = np.array([float(v) for v in args.interval_shares.split(",")])
    if len(shares) != len(st.SAMPLE_INTERVALS_MS) or np.any(shares < 0) or shares.sum() <= 0:
        raise SystemExit(f"--interval-shares: {len(st.SAMPLE_INTERVALS_MS)} shares at least 0, not all 0")
    shares = tuple(float(v) for v in shares / shares.sum())

    torch.set_num_threads(args.threads)
    torch.manual_seed(args.seed)
    t0 = time.time()
    if args.minutes > 0:
        X, H, P = make_set(args.seed, args.traces, (args.snr_min, 100.0), args.low_snr_share, args.noise_share,
                           args.sample_unit_share, args.finest_interval, shares, args.weak_snr_min)
        print(f"training windows: {len(X)} ({time.time() - t0:.0f} s)", flush=True)

    model = ARCHS[args.arch]()
    print(f"{args.arch}: {sum(p.numel() for p in model.parameters())} weights", flush=True)
    if args.init:
        model.load_state_dict(torch.load(args.init))
    if args.init_onnx:
        model.load_state_dict(weights_from_onnx(args.init_onnx))
    opt = torch.optim.Adam(model.parameters(), lr=args.lr)
    if args.minutes > 0:
        # windows with and without onset count alike in the presence loss
        positives = float(P.sum())
        pos_weight = torch.tensor((len(P) - positives) / max(positives, 1.0))
        print(f"windows with the onset: {positives:.0f}, presence weight {float(pos_weight):.2f}", flush=True)
    budget = args.minutes * 60
    start = time.time()
    batch = 256
    epoch = 0
    idx_t = torch.arange(st.WINDOW, dtype=torch.float32)
    done = 0  # windows trained on
    while time.time() - start < budget:
        perm = torch.randperm(len(X))
        total, seen = 0.0, 0
        for i in range(0, len(X), batch):
            frac = (time.time() - start) / budget
            if frac >= 1.0:
                break
            for g in opt.param_groups:
                # warm-up over the first 150000 windows, then a cosine decay over
                # the wall-clock budget
                g["lr"] = args.lr * min(1.0, 0.3 + done / 2e5) * (0.02 + 0.98 * 0.5 * (1 + np.cos(np.pi * frac)))
            b = perm[i:i + batch]
            logits, pl = model(X[b])
            h = H[b]
            loss = F.binary_cross_entropy_with_logits(pl[:, 0], P[b], pos_weight=pos_weight)
            has = h >= 0
            if (~has).any():
                # a window without onset spreads its heat map: its peak must not
                # stand out in the merge of overlapping windows
                flat = -F.log_softmax(logits[~has], dim=1).mean(dim=1) - np.log(st.WINDOW)
                loss = loss + FLAT_HEAT_WEIGHT * flat.mean()
            if has.any():
                # soft target: a narrow Gaussian around the onset
                tgt = torch.exp(-0.5 * ((idx_t[None, :] - h[has, None].float()) / 1.0) ** 2)
                tgt = tgt / tgt.sum(dim=1, keepdim=True)
                ce = -(tgt * F.log_softmax(logits[has], dim=1)).sum(dim=1).mean()
                loss = loss + ce
                if args.early_weight > 0:
                    ahead = (idx_t[None, :] < (h[has, None].float() - EARLY_SLACK)).float()
                    mass = (torch.softmax(logits[has], dim=1) * ahead).sum(dim=1)
                    loss = loss + args.early_weight * (-torch.log1p(-mass.clamp(max=1 - 1e-6))).mean()
            opt.zero_grad()
            loss.backward()
            opt.step()
            total += float(loss) * len(b)
            seen += len(b)
            done += len(b)
            if (i // batch) % 100 == 99:
                print(f"  {seen} windows: loss {total / seen:.4f}  ({time.time() - start:.0f} s)", flush=True)
        epoch += seen / len(X)
        print(f"epoch {epoch:.2f}: loss {total / max(seen, 1):.4f}  ({time.time() - start:.0f} s)", flush=True)
        if args.checkpoint:
            torch.save(model.state_dict(), args.checkpoint)

    model.eval()
    t1 = time.time()
    cal = calibrate(model, args.seed + 1000, args.calibration_traces, args.calibration_noise_share,
                             args.finest_interval)
    formula = f"sigmoid({cal[0]:.3f} * logit + {cal[1]:.3f} * log(heat peak) + {cal[2]:.3f})"
    print(f"presence calibration: {formula} ({time.time() - t1:.0f} s)", flush=True)
    mae = report(model, args.seed + 2000, args.calibration_traces, cal, args.calibration_noise_share,
                 args.finest_interval)
    exported = Exported(model, *cal).eval()

    os.makedirs(args.out, exist_ok=True)
    path = os.path.join(args.out, "onset_picker_v2.onnx")
    torch.onnx.export(exported, torch.zeros(1, st.WINDOW, 2), path, input_names=["input_signal"],
                      output_names=["heatmap", "presence"], opset_version=17)
    stamp = datetime.datetime.utcnow().strftime("%Y%m%d_%H%M%S")
    meta = {
        "model_type": "onset_picker_v2",
        "model_name": "onset_picker_v2",
        "version": f"onset_picker_v2_{stamp}",
        "window_size": st.WINDOW,
        "step": st.STEP,
        "n_channels": 2,
        "outputs": ["heatmap", "presence"],
        "inference_mode": "softmax_argmax_with_presence",
        "val_onset_mae_samples": round(mae, 3),
        "source": "QuoveraStudio tools/train_onset_picker.py on synthetic traces "
                  f"({args.arch} network, seed {args.seed}, {args.traces} traces, "
                  f"low-SNR share {args.low_snr_share}, noise share {args.noise_share}, "
                  f"sample-unit share {args.sample_unit_share}, sample intervals "
                  f"{'/'.join(str(v) for v in st.SAMPLE_INTERVALS_MS)} ms drawn "
                  f"{'/'.join(f'{v:.3g}' for v in shares)}, weak half cycles at SNR "
                  f"{args.weak_snr_min:g} or more, early weight {args.early_weight:g}, {epoch:.1f} epochs, "
                  f"presence calibrated as {formula} on held-out traces, "
                  f"{100 * args.calibration_noise_share:.0f} % without arrival)",
    }
    with open(os.path.join(args.out, "onset_picker_v2_meta.json"), "w") as f:
        json.dump(meta, f, indent=2)
        f.write("\n")
    print("wrote", path)


if __name__ == "__main__":
    main()
