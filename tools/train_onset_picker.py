#!/usr/bin/python3
"""Trains the onset-picker network and exports it for the program.

Writes resources/models/onset_picker_v2.onnx and onset_picker_v2_meta.json.
Input [1, 256, 2] "input_signal"; outputs "heatmap" [1, 256] (softmax over the
window) and "presence" [1, 1] (sigmoid). Deterministic for a given seed and
number of epochs. Usage: /usr/bin/python3 tools/train_onset_picker.py [--minutes 40]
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


class Exported(nn.Module):
    """Softmax heat map and sigmoid presence; `bias` shifts the presence logit."""

    def __init__(self, net, bias=0.0):
        super().__init__()
        self.net = net
        self.bias = float(bias)

    def forward(self, x):
        logits, p = self.net(x)
        return torch.softmax(logits, dim=1), torch.sigmoid(p - self.bias)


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


def make_set(rng, traces, snr_range, length_range, low_share=0.0, noise_share=0.12):
    xs, heat, pres = [], [], []
    for _ in range(traces):
        n = int(rng.integers(*length_range))
        snr = random_snr(rng, snr_range, low_share)
        samples, onset = st.make_trace(rng, n, snr, random_kind(rng, noise_share))
        wins, _ = st.windows_of(samples)
        p = st.LEAD + onset if onset >= 0 else -10**9
        for s, buf in wins:
            k = p - s
            inside = 0 <= k < st.WINDOW
            # keep every window with the onset, a share of the others
            if not inside and rng.random() > 0.35:
                continue
            xs.append(buf)
            heat.append(k if inside else -1)
            pres.append(1.0 if inside else 0.0)
    return (torch.from_numpy(np.stack(xs)), torch.tensor(heat, dtype=torch.long),
            torch.tensor(pres, dtype=torch.float32))


def window_answers(net, samples):
    """Heat maps and presence logits of every window of a trace."""
    wins, total = st.windows_of(samples)
    with torch.no_grad():
        logits, p = net(torch.from_numpy(np.stack([b for _, b in wins])))
    return [s for s, _ in wins], total, torch.softmax(logits, dim=1).numpy(), p.numpy()[:, 0]


def merge(starts, total, h, p):
    """The program's merge of window answers: (pick, withheld)."""
    heat_sum = np.zeros(total)
    hits = np.zeros(total)
    pmax = np.zeros(total)
    mass = np.zeros(total)
    for s, hw, pw in zip(starts, h, p):
        k = min(st.WINDOW, total - s)
        heat_sum[s:s + k] += hw[:k] * pw
        hits[s:s + k] += 1
        pmax[s:s + k] = np.maximum(pmax[s:s + k], pw)
        K = int(np.argmax(hw))
        m = hw[max(0, K - 20):K + 21].sum()
        if s + K < total:
            mass[s + K] = max(mass[s + K], m)
    merged = np.where(hits > 0, heat_sum / np.maximum(hits, 1), 0)
    pick = st.LEAD + int(np.argmax(merged[st.LEAD:]))
    lo, hi = max(0, pick - 20), min(total, pick + 21)
    presence, peak = pmax[lo:hi].max(), mass[lo:hi].max()
    withheld = presence < 0.6 or peak < 0.3
    return pick - st.LEAD, withheld


def validate(net, seed, target_withheld, traces=300):
    """Picks held-out traces of the training generator; chooses the smallest presence
    bias that withholds the target share of picks on no-arrival traces."""
    rng = np.random.default_rng(seed)
    arrivals, noise = [], []
    for _ in range(traces):
        n = int(rng.integers(1000, 4000))
        snr = float(np.exp(rng.uniform(np.log(2), np.log(50))))
        samples, onset = st.make_trace(rng, n, snr, "normal")
        arrivals.append((window_answers(net, samples), onset))
        samples, _ = st.make_trace(rng, n, 0.0, "noise")
        noise.append(window_answers(net, samples))
    sig = lambda z, b: 1.0 / (1.0 + np.exp(-(z - b)))  # noqa: E731
    for bias in np.arange(0.0, 4.01, 0.25):
        withheld = np.mean([merge(s, t, h, sig(z, bias))[1] for s, t, h, z in noise])
        if withheld >= target_withheld:
            break
    picks = [(merge(s, t, h, sig(z, bias)), onset) for (s, t, h, z), onset in arrivals]
    errors = np.array([abs(p - onset) for (p, w), onset in picks if not w], dtype=float)
    no_pick = 1.0 - len(errors) / len(picks)
    return bias, withheld, errors, no_pick


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--minutes", type=float, default=40.0)
    ap.add_argument("--seed", type=int, default=7)
    ap.add_argument("--traces", type=int, default=30000)
    ap.add_argument("--low-snr-share", type=float, default=0.4,
                    help="share of the traces drawn from the lowest SNRs only (up to 4 x --snr-min)")
    ap.add_argument("--checkpoint", default="", help="file that receives the weights after every epoch")
    ap.add_argument("--noise-share", type=float, default=0.2, help="share of traces with no arrival")
    ap.add_argument("--snr-min", type=float, default=2.0, help="lowest SNR of the training traces")
    ap.add_argument("--noise-withheld", type=float, default=0.95,
                    help="share of no-arrival validation traces whose pick the presence must withhold")
    ap.add_argument("--init", default="", help="start from these weights (with --minutes 0: only export)")
    ap.add_argument("--arch", choices=sorted(ARCHS), default="unet")
    ap.add_argument("--out", default=os.path.join(ROOT, "resources", "models"))
    args = ap.parse_args()

    torch.set_num_threads(3)
    torch.manual_seed(args.seed)
    rng = np.random.default_rng(args.seed)
    t0 = time.time()
    if args.minutes > 0:
        X, H, P = make_set(rng, args.traces, (args.snr_min, 100.0), (400, 4000), args.low_snr_share,
                           args.noise_share)
        print(f"training windows: {len(X)} ({time.time() - t0:.0f} s)", flush=True)

    model = ARCHS[args.arch]()
    print(f"{args.arch}: {sum(p.numel() for p in model.parameters())} weights", flush=True)
    if args.init:
        model.load_state_dict(torch.load(args.init))
    opt = torch.optim.Adam(model.parameters(), lr=3e-3)
    budget = args.minutes * 60
    start = time.time()
    batch = 256
    epoch = 0
    idx_t = torch.arange(st.WINDOW, dtype=torch.float32)
    while time.time() - start < budget:
        perm = torch.randperm(len(X))
        frac = min(1.0, (time.time() - start) / budget)
        for g in opt.param_groups:
            # short warm-up, then a cosine decay over the wall-clock budget
            g["lr"] = 3e-3 * min(1.0, 0.3 + epoch * 0.35) * (0.02 + 0.98 * 0.5 * (1 + np.cos(np.pi * frac)))
        total = 0.0
        for i in range(0, len(X), batch):
            b = perm[i:i + batch]
            logits, pl = model(X[b])
            h = H[b]
            loss = F.binary_cross_entropy_with_logits(pl[:, 0], P[b])
            has = h >= 0
            if has.any():
                # soft target: a narrow Gaussian around the onset
                tgt = torch.exp(-0.5 * ((idx_t[None, :] - h[has, None].float()) / 1.0) ** 2)
                tgt = tgt / tgt.sum(dim=1, keepdim=True)
                ce = -(tgt * F.log_softmax(logits[has], dim=1)).sum(dim=1).mean()
                loss = loss + ce
            opt.zero_grad()
            loss.backward()
            opt.step()
            total += float(loss) * len(b)
        epoch += 1
        print(f"epoch {epoch}: loss {total / len(X):.4f}  ({time.time() - start:.0f} s)", flush=True)
        if args.checkpoint:
            torch.save(model.state_dict(), args.checkpoint)

    model.eval()
    bias, withheld, errors, no_pick = validate(model, args.seed + 1000, args.noise_withheld)
    mae = float(np.mean(errors))
    print(f"validation: presence bias {bias:.2f}, no-arrival traces withheld {100 * withheld:.1f} %, "
          f"arrival traces withheld {100 * no_pick:.1f} %; picks: mean abs error {mae:.2f}, "
          f"median {np.median(errors):.1f}, p90 {np.percentile(errors, 90):.1f} samples", flush=True)
    exported = Exported(model, bias).eval()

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
                  f"low-SNR share {args.low_snr_share}, noise share {args.noise_share}, {epoch} epochs, "
                  f"presence bias {bias:.2f})",
    }
    with open(os.path.join(args.out, "onset_picker_v2_meta.json"), "w") as f:
        json.dump(meta, f, indent=2)
        f.write("\n")
    print("wrote", path)


if __name__ == "__main__":
    main()
