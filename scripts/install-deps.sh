#!/usr/bin/env bash
# Installs the Debian 12 packages needed to build, run, test, benchmark and fuzz.
set -euo pipefail
packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev qt6-charts-dev libqt6opengl6-dev qt6-translations-l10n
  libgl1-mesa-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang-14 libclang-rt-14-dev clang-format-14
  fcitx5-frontend-qt6
  fonts-ipafont fonts-ipafont-gothic fonts-ipafont-mincho
  xvfb xdotool imagemagick
  appstream desktop-file-utils dbus
  gstreamer1.0-plugins-base
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
