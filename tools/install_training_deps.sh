#!/usr/bin/env bash
# Installs what the model training scripts in tools/ need (Debian packages only).
# The build and the tests never need these.
set -euo pipefail
need=()
for pkg in python3-torch python3-onnx python3-numpy; do
  dpkg -s "$pkg" >/dev/null 2>&1 || need+=("$pkg")
done
if [ ${#need[@]} -eq 0 ]; then
  echo "training dependencies already installed"
  exit 0
fi
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO=sudo
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${need[@]}"
