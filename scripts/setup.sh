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
    g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix wine64 locales
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
if ((${#missing[@]})); then
    "${sudo_cmd[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The launcher's Wine tests run Wine in the Chinese locale, whose ANSI code
# page is 936 (GBK) as on a Chinese Windows; Wine takes it from the C library,
# which knows only the locales generated.
if ! locale -a 2>/dev/null | grep -qix 'zh_CN.utf8'; then
    "${sudo_cmd[@]}" localedef -i zh_CN -f UTF-8 zh_CN.UTF-8
fi
