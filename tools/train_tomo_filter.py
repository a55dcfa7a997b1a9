#!/usr/bin/python3
"""Trains the velocity-model post-filter and exports it for the program.

Writes resources/models/tomo_filter_unet_m35.onnx: input "input" [N, 128, 128, 2]
(velocity in m/s, encoded ray density), output "output" [N, 128, 128, 1] (velocity
in m/s), metadata "quovera.vp_encoding" = "m_s", ONNX operator set 13.
Also writes tools/data/tomo_filter_holdout.bin, the held-out cases the benchmark
bench_tomo_filter measures (never trained on, never used to choose the model).

Training pairs come from make_tomo_dataset (tools/tomo_dataset/): random layered
true models (dipping and undulating refractors, gradients, lenses) beneath random
surveys, and the tomograms the program's own inversion makes of them from picks
traced by the program's own ray tracing. The cases of --data are split by their index:
index % 30 == 29 held out, == 14 validation (chooses the epoch), the rest trained on.
The cases of --extra folders (other indices of the same generator) are only trained on,
so adding them leaves the held-out and validation cases as they were.

Usage: /usr/bin/python3 tools/train_tomo_filter.py --data /tmp/tomo_dataset
           [--extra DIR ...] [--minutes 22] [--seed 11]
"""

import argparse
import glob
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
RECORD = struct.Struct("<iiididiiiidddd")  # 80 bytes, see make_tomo_dataset.cpp


def read_shard(path):
    """Cases of one make_tomo_dataset shard; a record cut short at the end is dropped."""
    data = open(path, "rb").read()
    if data[:4] != b"QTFD" or struct.unpack_from("<i", data, 4)[0] != 1:
        raise ValueError(f"{path}: not a dataset shard of version 1")
    at, cases = 8, []
    while at + RECORD.size <= len(data):
        (index, rows, cols, cell, geophones, spacing, shots, topo, layers, lenses, noise, bound, rms0,
         rms1) = RECORD.unpack_from(data, at)
        at += RECORD.size
        if rows <= 0 or cols <= 0 or rows * cols * 12 > len(data) - at:
            break
        a = np.frombuffer(data, "<f4", 3 * rows * cols, at).reshape(3, rows, cols).astype(np.float32)
        at += 12 * rows * cols
        cases.append(dict(index=index, cell=cell, truth=a[0], tomo=a[1], dens=a[2], topo=topo, layers=layers,
                          lenses=lenses, geophones=geophones, shots=shots, misfit=rms1))
    return cases


def read_dataset(folder):
    cases = []
    for path in sorted(glob.glob(os.path.join(folder, "shard_*.bin"))):
        cases += read_shard(path)
    cases.sort(key=lambda c: c["index"])
    return cases


def encode_density(d, scale):
    """The program's ray-density encoding (density scale = cell side)."""
    return np.clip(np.log1p(d.astype(np.float64) / max(1e-9, scale)) / np.log1p(200), 0, 1).astype(np.float32)


def ray_zone(dens, reach=2):
    """Cells within `reach` cells of a cell crossed by a ray: where the inversion saw the ground."""
    m = torch.from_numpy((dens > 0).astype(np.float32))[None, None]
    return F.max_pool2d(m, 2 * reach + 1, stride=1, padding=reach)[0, 0].numpy()


def prepare(case):
    """Network input channels and training target of a whole case grid."""
    zone = ray_zone(case["dens"])
    # Outside the rays' reach the inversion knows nothing: there the filter should leave the model.
    target = np.where(zone > 0, case["truth"], case["tomo"]).astype(np.float32)
    weight = np.where(zone > 0, 1.0, 0.25).astype(np.float32)
    return dict(v=case["tomo"], d=encode_density(case["dens"], case["cell"]), t=target, w=weight)


def crop(p, rng):
    """A P x P patch at a random place, padded as the program pads (repeating the last row and
    column), randomly flipped left to right."""
    rows, cols = p["v"].shape
    r0 = int(rng.integers(0, max(0, rows - P) + 1))
    c0 = int(rng.integers(0, max(0, cols - P) + 1))
    ri = np.minimum(np.arange(r0, r0 + P), rows - 1)
    ci = np.minimum(np.arange(c0, c0 + P), cols - 1)
    if rng.random() < 0.5:  # the flipped grid, padded on its right as the program would
        ci = cols - 1 - ci
    valid = np.zeros((P, P), np.float32)
    valid[: min(P, rows - r0), : min(P, cols - c0)] = 1.0
    sub = {k: p[k][np.ix_(ri, ci)] for k in ("v", "d", "t", "w")}
    x = np.stack([sub["v"], sub["d"]], axis=-1)
    return x, sub["t"], sub["w"] * valid


class UNet(nn.Module):
    def __init__(self, c=(12, 24, 40)):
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
        change = 0.5 * torch.tanh(self.out(e)).permute(0, 2, 3, 1)  # relative change, at most +-50 %
        return x[..., 0:1] * (1 + change)


def patch_origins(length, size, stride):
    last = max(0, length - size)
    out = list(range(0, last + 1, stride))
    if out[-1] != last:
        out.append(last)
    return out


def blend_window(size):
    w = (0.5 - 0.5 * np.cos(np.float32(6.2831855) * (np.arange(size, dtype=np.float32) + 1) / (size + 1)))
    return np.maximum(np.float32(0.001), np.outer(w, w)).astype(np.float32)


def filter_like_program(model, case):
    """The program's filter run on a whole grid: edge padding to at least P x P, patches at
    stride P/2, blended with the Hann window, result clamped to the input's range."""
    v, d = case["tomo"], encode_density(case["dens"], case["cell"])
    rows, cols = v.shape
    hp, wp = max(rows, P), max(cols, P)
    ri, ci = np.minimum(np.arange(hp), rows - 1), np.minimum(np.arange(wp), cols - 1)
    vp, dp = v[np.ix_(ri, ci)], d[np.ix_(ri, ci)]
    starts = [(r, c) for r in patch_origins(hp, P, P // 2) for c in patch_origins(wp, P, P // 2)]
    x = np.stack([np.stack([vp[r:r + P, c:c + P], dp[r:r + P, c:c + P]], axis=-1) for r, c in starts])
    with torch.no_grad():
        y = model(torch.from_numpy(x))[..., 0].numpy()
    w = blend_window(P)
    acc, wsum = np.zeros((hp, wp), np.float32), np.zeros((hp, wp), np.float32)
    for (r, c), o in zip(starts, y):
        acc[r:r + P, c:c + P] += w * o
        wsum[r:r + P, c:c + P] += w
    out = (acc / np.maximum(1e-9, wsum))[:rows, :cols]
    return np.clip(out, v.min(), v.max())


def rms(a, b, m=None):
    e = (a.astype(np.float64) - b) ** 2
    if m is not None:
        e = e[m]
    return float(np.sqrt(e.mean())) if e.size else 0.0


def evaluate(model, cases):
    """Mean RMS error against the true model before and after, all cells and where rays pass,
    and the number of cases whose error rises."""
    model.eval()
    b, a, rb, ra, worse = [], [], [], [], 0
    for c in cases:
        y = filter_like_program(model, c)
        m = c["dens"] > 0
        b.append(rms(c["tomo"], c["truth"]))
        a.append(rms(y, c["truth"]))
        rb.append(rms(c["tomo"], c["truth"], m))
        ra.append(rms(y, c["truth"], m))
        worse += a[-1] > b[-1]
    model.train()
    return np.mean(b), np.mean(a), np.mean(rb), np.mean(ra), worse


def write_holdout(path, cases):
    """Binary, little endian: 'QTF2', int32 count; per case int32 rows, int32 cols, float64
    cell side, int32 topography kind, layers, lenses, geophones, shots, then the true model,
    the tomogram and the ray density as float32 rows x cols each."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(b"QTF2")
        f.write(struct.pack("<i", len(cases)))
        for c in cases:
            rows, cols = c["truth"].shape
            f.write(struct.pack("<iidiiiii", rows, cols, c["cell"], c["topo"], c["layers"], c["lenses"],
                                c["geophones"], c["shots"]))
            for k in ("truth", "tomo", "dens"):
                f.write(np.ascontiguousarray(c[k], dtype="<f4").tobytes())


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--data", default="/tmp/tomo_dataset", help="folder of make_tomo_dataset shards")
    ap.add_argument("--extra", nargs="+", default=[], metavar="DIR",
                    help="further folders of shards with other case indices, trained on only")
    ap.add_argument("--minutes", type=float, default=22.0)
    ap.add_argument("--seed", type=int, default=11)
    ap.add_argument("--holdout-file", default=os.path.join(ROOT, "tools", "data", "tomo_filter_holdout.bin"))
    ap.add_argument("--model-file", default=os.path.join(ROOT, "resources", "models", "tomo_filter_unet_m35.onnx"))
    args = ap.parse_args()

    torch.set_num_threads(3)
    torch.manual_seed(args.seed)
    rng = np.random.default_rng(args.seed)
    cases = read_dataset(args.data)
    holdout = [c for c in cases if c["index"] % 30 == 29]
    valid = [c for c in cases if c["index"] % 30 == 14]
    train = [c for c in cases if c["index"] % 30 not in (14, 29)]
    extra = [c for folder in args.extra for c in read_dataset(folder)]
    seen = {c["index"] for c in cases}
    for c in extra:  # the same index twice would be the same case trained on, or held out, twice
        if c["index"] in seen:
            raise SystemExit(f"case {c['index']} is in more than one data folder")
        seen.add(c["index"])
    train += extra
    print(f"{len(train)} training ({len(extra)} of them from --extra), {len(valid)} validation, "
          f"{len(holdout)} held-out cases", flush=True)
    write_holdout(args.holdout_file, holdout)
    prepared = [prepare(c) for c in train]
    # Large grids hold several patches: draw cases in proportion to their patch count.
    share = np.array([max(1, p["v"].shape[1] // (P // 2) - 1) * max(1, p["v"].shape[0] // (P // 2) - 1)
                      for p in prepared], np.float64)
    share /= share.sum()

    model = UNet()
    opt = torch.optim.Adam(model.parameters(), lr=2e-3)
    start = time.time()
    budget = args.minutes * 60
    epoch, batch, steps_per_epoch = 0, 16, max(1, len(prepared) // 16)
    best = None
    while time.time() - start < budget:
        total = 0.0
        for _ in range(steps_per_epoch):
            frac = min(1.0, (time.time() - start) / budget)
            for g in opt.param_groups:
                g["lr"] = 2e-3 * (0.03 + 0.97 * 0.5 * (1 + np.cos(np.pi * frac)))
            picks = rng.choice(len(prepared), size=batch, p=share)
            xs, ts, ws = zip(*(crop(prepared[i], rng) for i in picks))
            xb = torch.from_numpy(np.stack(xs))
            tb = torch.from_numpy(np.stack(ts))[..., None]
            wb = torch.from_numpy(np.stack(ws))[..., None]
            y = model(xb)
            loss = (((y - tb) / VSCALE) ** 2 * wb).sum() / wb.sum()
            opt.zero_grad()
            loss.backward()
            opt.step()
            total += float(loss)
            if time.time() - start > budget:
                break
        epoch += 1
        vb, va, vrb, vra, vworse = evaluate(model, valid)
        print(f"epoch {epoch}: loss {total / steps_per_epoch:.3e}; validation RMS {vb:.1f} -> {va:.1f} m/s, "
              f"rays {vrb:.1f} -> {vra:.1f}, rises on {vworse}/{len(valid)} ({time.time() - start:.0f} s)",
              flush=True)
        if best is None or va < best[0]:
            best = (va, epoch, {k: t.clone() for k, t in model.state_dict().items()})
    model.load_state_dict(best[2])
    model.eval()
    hb, ha, hrb, hra, hworse = evaluate(model, holdout)
    print(f"chosen epoch {best[1]} of {epoch}; held-out RMS error {hb:.1f} -> {ha:.1f} m/s, where rays pass "
          f"{hrb:.1f} -> {hra:.1f} m/s; rises on {hworse} of {len(holdout)}", flush=True)

    path = args.model_file
    os.makedirs(os.path.dirname(path), exist_ok=True)
    torch.onnx.export(model, torch.zeros(1, P, P, 2), path, input_names=["input"], output_names=["output"],
                      dynamic_axes={"input": {0: "n"}, "output": {0: "n"}}, opset_version=13)
    m = onnx.load(path)
    entry = m.metadata_props.add()
    entry.key = "quovera.vp_encoding"
    entry.value = "m_s"
    entry = m.metadata_props.add()
    entry.key = "quovera.source"
    entry.value = (f"tools/train_tomo_filter.py, seed {args.seed}, {len(train)} inversion tomograms of "
                   f"make_tomo_dataset, epoch {best[1]} of {epoch}")
    onnx.save(m, path)
    print("wrote", path)


if __name__ == "__main__":
    main()
