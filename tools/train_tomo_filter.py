#!/usr/bin/python3
"""Trains the velocity-model post-filter and exports it for the program.

Writes resources/models/tomo_filter_unet_m35.onnx: input "input" [N, 128, 128, 2]
(velocity in m/s, encoded ray density), output "output" [N, 128, 128, 1] (velocity
in m/s), metadata "quovera.vp_encoding" = "m_s", ONNX operator set 13.
Also writes tools/data/tomo_filter_holdout.bin, the held-out cases the benchmark
bench_tomo_filter measures (never used for training).

Training pairs are synthetic: true models (layers with dipping and undulating
refractors, lenses) and tomograms that imitate a traveltime inversion's result
(smoothing that widens with depth, contrasts pulled together, no update below the
rays' reach, smooth artefacts). Deterministic for a given seed.
Usage: /usr/bin/python3 tools/train_tomo_filter.py [--minutes 15] [--seed 11]
"""

import argparse
import os
import struct
import time

import numpy as np
import onnx
import torch
import torch.nn as nn
import torch.nn.functional as F

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
P = 128
VSCALE = 5000.0


def gaussian_blur(a, sigma_rows, sigma_cols):
    """Separable blur; sigma_rows may vary per row (array)."""
    rows, cols = a.shape
    out = a.copy()
    # columns direction, constant sigma
    if sigma_cols > 0.3:
        r = int(3 * sigma_cols) + 1
        k = np.exp(-0.5 * (np.arange(-r, r + 1) / sigma_cols) ** 2)
        k /= k.sum()
        padded = np.pad(out, ((0, 0), (r, r)), mode="edge")
        out = np.stack([np.convolve(row, k, mode="valid") for row in padded])
    # rows direction, sigma per output row
    padded = np.pad(out, ((40, 40), (0, 0)), mode="edge")
    res = np.empty_like(out)
    for i in range(rows):
        s = max(0.3, float(sigma_rows[i]))
        r = min(40, int(3 * s) + 1)
        k = np.exp(-0.5 * (np.arange(-r, r + 1) / s) ** 2)
        k /= k.sum()
        res[i] = (padded[40 + i - r:40 + i + r + 1] * k[:, None]).sum(axis=0)
    return res


def smooth_field(rng, rows, cols, scale):
    f = rng.standard_normal((rows, cols))
    f = gaussian_blur(f, np.full(rows, scale), scale)
    return f / (np.std(f) + 1e-9)


def true_model(rng, rows, cols, cell):
    """Layered model in m/s: interfaces dip and undulate, plus lenses."""
    x = np.arange(cols) * cell
    z = (np.arange(rows) + 0.5) * cell
    depth = rows * cell
    layers = int(rng.integers(2, 5))
    vel = np.sort(rng.uniform(300, 900, layers))
    for i in range(1, layers):
        vel[i] = max(vel[i], vel[i - 1] * rng.uniform(1.3, 3.0))
    vel = np.minimum(vel, 4800)
    tops = np.sort(rng.uniform(0.1, 0.8, layers - 1)) * depth
    model = np.full((rows, cols), vel[0])
    for i, t in enumerate(tops):
        dip = rng.uniform(-0.2, 0.2)
        amp = rng.uniform(0, 0.15) * depth
        wl = rng.uniform(0.3, 1.5) * cols * cell
        ph = rng.uniform(0, 2 * np.pi)
        iface = t + dip * (x - x.mean()) + amp * np.sin(2 * np.pi * x / wl + ph)
        grad = rng.uniform(0, 8)  # velocity gradient inside the layer, m/s per m
        below = z[:, None] >= iface[None, :]
        model = np.where(below, vel[i + 1] + grad * np.maximum(z[:, None] - iface[None, :], 0), model)
    # weathering gradient in the top layer
    model = model + np.where(model == vel[0], rng.uniform(0, 10) * z[:, None], 0)
    for _ in range(int(rng.integers(0, 3))):
        cx, cz = rng.uniform(0, cols * cell), rng.uniform(0.2, 0.8) * depth
        ax, az = rng.uniform(2, 0.25 * cols * cell), rng.uniform(1, 0.2 * depth)
        inside = ((x[None, :] - cx) / ax) ** 2 + ((z[:, None] - cz) / az) ** 2 < 1
        model = np.where(inside, model * rng.uniform(0.6, 1.6), model)
    return np.clip(model, 250, 5000)


def tomogram(rng, model, cell):
    """Imitates the inversion's picture of a model and its ray density."""
    rows, cols = model.shape
    reach = int(rows * rng.uniform(0.45, 1.0))  # rows crossed by rays
    z = np.arange(rows)
    density = np.where(z < reach, 200.0 * np.exp(-z / max(1, reach * rng.uniform(0.3, 0.7))), 0.0)
    density = density[:, None] * (0.5 + 0.5 * np.abs(smooth_field(rng, rows, cols, 6))) * cell
    edge = np.minimum(np.arange(cols), np.arange(cols)[::-1]) / max(1, cols * 0.15)
    density *= np.clip(edge, 0.05, 1)[None, :]
    sigma_rows = rng.uniform(0.8, 2.0) + rng.uniform(2, 6) * z / rows
    slow = gaussian_blur(1.0 / model, sigma_rows, rng.uniform(1.0, 3.0))
    tomo = 1.0 / slow
    # contrasts pulled towards a smooth trend, artefacts
    trend = gaussian_blur(tomo, np.full(rows, 8.0), 8.0)
    tomo = trend + (tomo - trend) * rng.uniform(0.5, 0.95)
    tomo *= 1 + rng.uniform(0.01, 0.06) * smooth_field(rng, rows, cols, rng.uniform(2, 6))
    # below the rays: the starting model, a smooth gradient, stays
    start = np.linspace(tomo[max(0, reach - 1)].mean(), tomo[max(0, reach - 1)].mean() * rng.uniform(1.0, 1.6),
                        rows)[:, None] * np.ones((1, cols))
    blend = np.clip((z - reach) / 3.0 + 1, 0, 1)[:, None]
    tomo = tomo * (1 - blend) + start * blend
    return np.clip(tomo, 250, 5000), density


def encode_density(d, scale):
    return np.clip(np.log1p(d / max(1e-9, scale)) / np.log1p(200), 0, 1)


def make_case(rng):
    rows = int(rng.integers(16, 129))
    cols = int(rng.integers(32, 129))
    cell = float(rng.choice([0.5, 1.0, 2.0, 2.5, 5.0]))
    model = true_model(rng, rows, cols, cell)
    tomo, dens = tomogram(rng, model, cell)
    return model, tomo, dens, cell


def to_patch(model, tomo, dens, cell):
    """Pads a case to P x P by repeating the last row and column, as the program does."""
    rows, cols = model.shape
    pad = ((0, P - rows), (0, P - cols))
    v = np.pad(tomo, pad, mode="edge")
    d = np.pad(encode_density(dens, cell), pad, mode="edge")
    t = np.pad(model, pad, mode="edge")
    mask = np.zeros((P, P), np.float32)
    mask[:rows, :cols] = 1.0
    # cells without rays: the inversion cannot know them, the filter should leave them
    target = np.where(np.pad(dens, pad, mode="edge") > 0, t, v)
    x = np.stack([v, d], axis=-1).astype(np.float32)
    return x, target.astype(np.float32), mask


class UNet(nn.Module):
    def __init__(self, c=(8, 16, 24)):
        super().__init__()

        def block(i, o):
            return nn.Sequential(nn.Conv2d(i, o, 3, padding=1), nn.ReLU(), nn.Conv2d(o, o, 3, padding=1), nn.ReLU())

        self.e1 = block(2, c[0])
        self.e2 = block(c[0], c[1])
        self.e3 = block(c[1], c[2])
        self.u2 = nn.ConvTranspose2d(c[2], c[1], 2, stride=2)
        self.d2 = block(2 * c[1], c[1])
        self.u1 = nn.ConvTranspose2d(c[1], c[0], 2, stride=2)
        self.d1 = block(2 * c[0], c[0])
        self.out = nn.Conv2d(c[0], 1, 1)

    def forward(self, x):  # x: [N, P, P, 2], velocity in m/s
        v = x[..., 0:1] / VSCALE
        h = torch.cat([v, x[..., 1:2]], dim=-1).permute(0, 3, 1, 2)
        a = self.e1(h)
        b = self.e2(F.max_pool2d(a, 2))
        c = self.e3(F.max_pool2d(b, 2))
        d = self.d2(torch.cat([self.u2(c), b], dim=1))
        e = self.d1(torch.cat([self.u1(d), a], dim=1))
        change = 0.2 * torch.tanh(self.out(e)).permute(0, 2, 3, 1)  # relative change
        return x[..., 0:1] * (1 + change)


def rms(a, b, m):
    return float(np.sqrt(((a - b) ** 2 * m).sum() / max(1, m.sum())))


def write_holdout(path, cases):
    """Binary: 'QTFH', count; per case rows, cols (int32), cell (float64),
    then true model, tomogram and ray density as float32 rows x cols each (little endian)."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(b"QTFH")
        f.write(struct.pack("<i", len(cases)))
        for model, tomo, dens, cell in cases:
            f.write(struct.pack("<iid", model.shape[0], model.shape[1], cell))
            for a in (model, tomo, dens):
                f.write(np.ascontiguousarray(a, dtype="<f4").tobytes())


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--minutes", type=float, default=15.0)
    ap.add_argument("--seed", type=int, default=11)
    ap.add_argument("--cases", type=int, default=1000)
    ap.add_argument("--holdout", type=int, default=16)
    args = ap.parse_args()

    torch.set_num_threads(3)
    torch.manual_seed(args.seed)
    rng = np.random.default_rng(args.seed)
    hrng = np.random.default_rng(args.seed + 5000)
    t0 = time.time()
    holdout = [make_case(hrng) for _ in range(args.holdout)]
    write_holdout(os.path.join(ROOT, "tools", "data", "tomo_filter_holdout.bin"), holdout)
    data = [to_patch(*make_case(rng)) for _ in range(args.cases)]
    X = torch.from_numpy(np.stack([d[0] for d in data]))
    T = torch.from_numpy(np.stack([d[1] for d in data]))[..., None]
    M = torch.from_numpy(np.stack([d[2] for d in data]))[..., None]
    print(f"{len(data)} training cases ({time.time() - t0:.0f} s)", flush=True)

    model = UNet()
    opt = torch.optim.Adam(model.parameters(), lr=2e-3)
    start = time.time()
    budget = args.minutes * 60
    epoch = 0
    batch = 16
    while time.time() - start < budget:
        frac = min(1.0, (time.time() - start) / budget)
        for g in opt.param_groups:
            g["lr"] = 2e-3 * (0.05 + 0.95 * 0.5 * (1 + np.cos(np.pi * frac)))
        perm = torch.randperm(len(X))
        total = 0.0
        for i in range(0, len(X), batch):
            b = perm[i:i + batch]
            xb = X[b]
            # random left-right flips
            if torch.rand(1).item() < 0.5:
                xb, tb, mb = xb.flip(2), T[b].flip(2), M[b].flip(2)
            else:
                tb, mb = T[b], M[b]
            y = model(xb)
            loss = (((y - tb) / VSCALE) ** 2 * mb).sum() / mb.sum()
            opt.zero_grad()
            loss.backward()
            opt.step()
            total += float(loss) * len(b)
            if time.time() - start > budget:
                break
        epoch += 1
        print(f"epoch {epoch}: loss {total / len(X):.3e} ({time.time() - start:.0f} s)", flush=True)

    model.eval()
    before, after = [], []
    with torch.no_grad():
        for case in holdout:
            x, _, mask = to_patch(*case)
            y = model(torch.from_numpy(x)[None])[0, ..., 0].numpy()
            rows, cols = case[0].shape
            y = np.clip(y[:rows, :cols], case[1].min(), case[1].max())
            m = np.ones((rows, cols))
            before.append(rms(case[1], case[0], m))
            after.append(rms(y, case[0], m))
    print(f"held-out RMS error: tomogram {np.mean(before):.1f} m/s, filtered {np.mean(after):.1f} m/s; "
          f"worse on {sum(a > b for a, b in zip(after, before))} of {len(before)}", flush=True)

    out_dir = os.path.join(ROOT, "resources", "models")
    os.makedirs(out_dir, exist_ok=True)
    path = os.path.join(out_dir, "tomo_filter_unet_m35.onnx")
    torch.onnx.export(model, torch.zeros(1, P, P, 2), path, input_names=["input"], output_names=["output"],
                      dynamic_axes={"input": {0: "n"}, "output": {0: "n"}}, opset_version=13)
    m = onnx.load(path)
    entry = m.metadata_props.add()
    entry.key = "quovera.vp_encoding"
    entry.value = "m_s"
    entry = m.metadata_props.add()
    entry.key = "quovera.source"
    entry.value = (f"tools/train_tomo_filter.py, seed {args.seed}, {args.cases} synthetic cases, "
                   f"{epoch} epochs")
    onnx.save(m, path)
    print("wrote", path)


if __name__ == "__main__":
    main()
