#!/usr/bin/python3
"""Makes docs/screenshot-windows.png, the README's picture of the Windows programs: Quillomet.exe
and main.exe, the launcher, from the cross build's program folder under wine64 on a private Xvfb,
over a plain desktop, as docs/screenshot.png shows the Linux ones, with
the wall clock held at 2027-01-12 15:30:00 (libfaketime, in Wine's processes and its server alike)
so that a run after a visual change gives the same texts as docs/screenshot.png.

    python3 scripts/make_windows_screenshot.py [BUILD_FOLDER]      (default: build-mingw64)

Needs the cross build (its app folder and the host's test helpers that tests/e2e_win32 builds),
wine64, Xvfb and faketime (scripts/setup.sh). Wine runs in a prefix of its own in the session's
folder, made on the way (some seconds), so that no other Wine test's server is touched.
"""

import os
import shutil
import subprocess
import sys
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
sys.path.insert(0, str(ROOT / "tests" / "e2e"))

from harness import Session, wait_until  # noqa: E402
# The same scene as the Linux picture.
from make_screenshot import (DATE_FILE, DESKTOP, FAKETIME, LAUNCHER_SIZE, OVERLAY_SIZE, PICTURE, SCREEN,  # noqa: E402
                             held_clock)


def find(names, *folders):
    for name in names:
        for folder in folders:
            if (Path(folder) / name).exists():
                return str(Path(folder) / name)
        if shutil.which(name):
            return shutil.which(name)
    return None


def main():
    build = Path(sys.argv[1] if len(sys.argv) > 1 else ROOT / "build-mingw64").resolve()
    app = build / "app"
    helpers = build / "tests" / "e2e_win32" / "host"
    for needed in (app / "main.exe", app / "Quillomet.exe", app / "errorbox.exe", helpers / "click_target", helpers / "screen_grab"):
        if not needed.exists():
            sys.exit(f"make_windows_screenshot.py: {needed} is missing; build the cross build first (README)")
    wine = find(["wine64"], "/usr/lib/wine")
    wineserver = find(["wineserver64", "wineserver"], "/usr/lib/wine")
    if not wine or not wineserver or not FAKETIME.exists() or shutil.which("Xvfb") is None:
        sys.exit("make_windows_screenshot.py: needs wine64, Xvfb and faketime (scripts/setup.sh)")
    os.environ["QUILLOMET_E2E_SCREEN_GRAB"] = str(helpers / "screen_grab")

    with Session(screen=SCREEN, name="windows-screenshot") as session:
        prefix = session.path("wineprefix")
        wine_env = dict(session.env, WINEPREFIX=prefix, WINEDEBUG="-all",
                        WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe=d")
        # The server is started by the first program and inherits the held clock.
        held = held_clock(wine_env)
        try:
            desktop = session.start([str(helpers / "click_target"), "%dx%d+0+0" % SCREEN, DESKTOP])
            session.wait_window(desktop)
            session.move(SCREEN[0] - 1, SCREEN[1] - 1)
            folder = session.copy_app(str(app), files={"gaokaoday.txt": DATE_FILE})
            overlay = session.start([wine, os.path.join(folder, "Quillomet.exe")], cwd=folder, env=held)
            # A fresh prefix is made first: up to a minute.
            session.wait_window(overlay, timeout=120, size=OVERLAY_SIZE)
            launcher = session.start([wine, os.path.join(folder, "main.exe")], cwd=folder, env=held)
            session.wait_window(launcher, timeout=60, size=LAUNCHER_SIZE)
            session.move(SCREEN[0] - 1, SCREEN[1] - 1)
            time.sleep(2.5)  # the overlay's first ticks
            wait_until(lambda: overlay.running() and launcher.running(), 1, "both programs to run")
            out = ROOT / "docs" / "screenshot-windows.png"
            out.parent.mkdir(exist_ok=True)
            session.screenshot(PICTURE).save_png(str(out))
        finally:
            subprocess.run([wineserver, "-k"], env=wine_env, capture_output=True, timeout=30)
            subprocess.run([wineserver, "-w"], env=wine_env, capture_output=True, timeout=30)
    print(f"wrote {out.relative_to(ROOT)}")


if __name__ == "__main__":
    main()
