#!/usr/bin/python3
"""Trains the onset-picker network and exports it for the program.

Writes resources/models/onset_picker_v2.onnx and onset_picker_v2_meta.json.
Input [1, 256, 2] "input_signal"; outputs "heatmap" [1, 256] (softmax over the
window) and "presence" [1, 1] (sigmoid). Deterministic for a given seed.
Usage: /usr/bin/python3 tools/train_onset_picker.py [--minutes 15] [--seed 7]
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


class Exported(nn.Module):
    def __init__(self, net):
        super().__init__()
        self.net = net

    def forward(self, x):
        logits, p = self.net(x)
        return torch.softmax(logits, dim=1), torch.sigmoid(p)


def random_kind(rng):
    r = rng.random()
    if r < 0.04:
        return "dead"
    if r < 0.16:
        return "noise"
    if r < 0.22:
        return "clipped"
    return "normal"


def make_set(rng, traces, snr_range, length_range):
    xs, heat, pres = [], [], []
    for _ in range(traces):
        n = int(rng.integers(*length_range))
        snr = float(np.exp(rng.uniform(np.log(snr_range[0]), np.log(snr_range[1]))))
        samples, onset = st.make_trace(rng, n, snr, random_kind(rng))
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


def predict_trace(model, samples):
    """The program's merge of window answers, for validation."""
    wins, total = st.windows_of(samples)
    with torch.no_grad():
        batch = torch.from_numpy(np.stack([b for _, b in wins]))
        h, p = model(batch)
    h = h.numpy()
    p = np.clip(p.numpy()[:, 0], 0, 1)
    heat_sum = np.zeros(total)
    hits = np.zeros(total)
    pmax = np.zeros(total)
    mass = np.zeros(total)
    for (s, _), hw, pw in zip(wins, h, p):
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


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--minutes", type=float, default=15.0)
    ap.add_argument("--seed", type=int, default=7)
    ap.add_argument("--traces", type=int, default=9000)
    ap.add_argument("--out", default=os.path.join(ROOT, "resources", "models"))
    args = ap.parse_args()

    torch.set_num_threads(3)
    torch.manual_seed(args.seed)
    rng = np.random.default_rng(args.seed)
    t0 = time.time()
    X, H, P = make_set(rng, args.traces, (1.5, 100.0), (400, 3000))
    print(f"training windows: {len(X)} ({time.time() - t0:.0f} s)", flush=True)

    model = Picker()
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
            g["lr"] = 3e-3 * (0.05 + 0.95 * 0.5 * (1 + np.cos(np.pi * frac)))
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

    exported = Exported(model).eval()
    vrng = np.random.default_rng(args.seed + 1000)
    errors = []
    for _ in range(300):
        n = int(vrng.integers(500, 3000))
        snr = float(np.exp(vrng.uniform(np.log(2), np.log(50))))
        samples, onset = st.make_trace(vrng, n, snr, "normal")
        pick, _ = predict_trace(exported, samples)
        errors.append(abs(pick - onset))
    mae = float(np.mean(errors))
    print(f"validation: mean abs error {mae:.2f}, median {np.median(errors):.1f}, "
          f"p90 {np.percentile(errors, 90):.1f} samples", flush=True)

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
                  f"(seed {args.seed}, {args.traces} traces, {epoch} epochs)",
    }
    with open(os.path.join(args.out, "onset_picker_v2_meta.json"), "w") as f:
        json.dump(meta, f, indent=2)
        f.write("\n")
    print("wrote", path)


if __name__ == "__main__":
    main()
