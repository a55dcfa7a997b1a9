#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks to build and test QuoveraStudio.
# Idempotent: when everything is present it only checks and returns.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config git gzip ca-certificates
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-5compat-dev qt6-tools-dev qt6-tools-dev-tools
  qt6-l10n-tools qt6-translations-l10n libqt6opengl6-dev qt6-qpa-plugins
  libvtk9-dev libproj-dev proj-data libzip-dev libliquid-dev libcereal-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth libgl1-mesa-dri libglx-mesa0 mesa-utils fonts-dejavu-core
  poppler-utils libreoffice-writer libreoffice-calc librsvg2-bin libxml2-utils gdal-bin unzip zip python3-ezdxf python3-segyio
)
# npm is only needed to fetch ONNX Runtime; use the machine's own when it has one.
command -v npm >/dev/null || PACKAGES+=(npm)

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null; then SUDO="sudo"; else
    echo "setup: not root and no sudo; install these packages by hand: ${PACKAGES[*]}" >&2
    exit 1
  fi
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# Tests check that files are read and written the same under a decimal-comma
# locale; make sure one is available.
if ! locale -a 2>/dev/null | grep -qi '^it_IT\.utf-\?8$'; then
  echo "setup: generating the it_IT.UTF-8 locale"
  dpkg-query -W -f='${Status}' locales 2>/dev/null | grep -q "install ok installed" || {
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends locales >/dev/null
  }
  if [ -w /etc/locale.gen ] || [ -n "$SUDO" ]; then
    echo "it_IT.UTF-8 UTF-8" | $SUDO tee -a /etc/locale.gen >/dev/null
    $SUDO locale-gen >/dev/null
  fi
fi

# ONNX Runtime 1.30.0: the Linux x64 shared object inside the npm package
# onnxruntime-node@1.30.0. Verified against a pinned checksum before use.
ORT_VERSION=1.30.0
ORT_SHA256=ffb75a925ba05e47b235bb66e3e3911714a80b328a9c9425539feb204aa32a23
ORT_DIR="${QUOVERA_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/quovera}/onnxruntime-${ORT_VERSION}"
ORT_LIB="$ORT_DIR/libonnxruntime.so.1"
if ! echo "$ORT_SHA256  $ORT_LIB" | sha256sum -c --status 2>/dev/null; then
  echo "setup: fetching ONNX Runtime $ORT_VERSION (npm package onnxruntime-node)"
  tmp=$(mktemp -d)
  trap 'rm -rf "$tmp"' EXIT
  (cd "$tmp" && npm pack --silent "onnxruntime-node@${ORT_VERSION}" >/dev/null)
  tar -xzf "$tmp/onnxruntime-node-${ORT_VERSION}.tgz" -C "$tmp" package/bin/napi-v6/linux/x64/libonnxruntime.so.1
  if ! echo "$ORT_SHA256  $tmp/package/bin/napi-v6/linux/x64/libonnxruntime.so.1" | sha256sum -c --status; then
    echo "setup: the ONNX Runtime library does not match its pinned checksum; refusing to use it" >&2
    exit 1
  fi
  mkdir -p "$ORT_DIR"
  install -m 0644 "$tmp/package/bin/napi-v6/linux/x64/libonnxruntime.so.1" "$ORT_LIB"
fi
echo "$ORT_LIB"
