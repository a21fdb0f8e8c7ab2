#!/usr/bin/env bash
# Installs every Debian 12 package the build, the programs and the tests need.
# Quick when they are all present: apt is only touched for missing ones.
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config clang-format
    qt6-base-dev libx11-dev libxext-dev libxdamage-dev libfontconfig-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    python3 python3-fonttools
    fonts-lxgw-wenkai fonts-arphic-uming
    fonts-noto-cjk fonts-wqy-zenhei
    xvfb xdotool x11-utils x11-apps imagemagick procps
    python3-pil python3-numpy libglib2.0-bin strace
    libxfixes-dev desktop-file-utils
    picom weston xwayland sway grim x11-xserver-utils faketime metacity
    gnome-shell pipewire kwin-wayland kwin-x11 kwin-style-breeze xfwm4 dbus-daemon python3-gi
    g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix wine64
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
    sudo_cmd=()
    [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
    "${sudo_cmd[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
