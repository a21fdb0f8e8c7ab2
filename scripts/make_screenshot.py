#!/usr/bin/python3
"""Makes docs/screenshot.png, the README's picture: the overlay and the launcher on a plain
desktop, from the real programs of a build on a private Xvfb, with the wall clock held at
2027-01-12 15:30:00 (libfaketime) so that a run after a visual change gives the same texts.

    python3 scripts/make_screenshot.py [BUILD_FOLDER]      (default: build)

Needs the build's program folder and test helpers, Xvfb and faketime (scripts/setup.sh).
"""

import os
import shutil
import sys
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
sys.path.insert(0, str(ROOT / "tests" / "e2e"))

from harness import Session, wait_until  # noqa: E402

CLOCK = "2027-01-12 15:30:00"
DATE_FILE = b"6/7/2027\r\n"
SCREEN = (1280, 800)
PICTURE = (0, 0, 1280, 720)  # both windows: the overlay ends at x 1188, the launcher at y 701
DESKTOP = "3c6e71"  # a plain desktop on which every label colour stands out
OVERLAY_SIZE = (962, 501)
LAUNCHER_SIZE = (411, 350)
FAKETIME = Path("/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1")


def held_clock(env):
    """env with the wall clock held at CLOCK; timers run on the monotonic clock, which is left
    alone."""
    return dict(env, LD_PRELOAD=str(FAKETIME), FAKETIME=CLOCK, FAKETIME_DONT_FAKE_MONOTONIC="1")


def main():
    build = Path(sys.argv[1] if len(sys.argv) > 1 else ROOT / "build").resolve()
    app = build / "app"
    helpers = build / "tests" / "e2e"
    for needed in (app / "main", app / "Quillomet", helpers / "e2e_click_target", helpers / "e2e_screen_grab"):
        if not needed.exists():
            sys.exit(f"make_screenshot.py: {needed} is missing; build first (scripts/build.sh)")
    if not FAKETIME.exists() or shutil.which("Xvfb") is None:
        sys.exit("make_screenshot.py: needs Xvfb and faketime (scripts/setup.sh)")
    os.environ["QUILLOMET_E2E_SCREEN_GRAB"] = str(helpers / "e2e_screen_grab")

    with Session(screen=SCREEN, name="screenshot") as session:
        desktop = session.start([str(helpers / "e2e_click_target"), "%dx%d+0+0" % SCREEN, DESKTOP])
        session.wait_window(desktop)
        folder = session.copy_app(str(app), files={"gaokaoday.txt": DATE_FILE})
        env = held_clock(session.env)
        overlay = session.start([os.path.join(folder, "Quillomet")], cwd=folder, env=env)
        session.wait_window(overlay, timeout=15, size=OVERLAY_SIZE)
        launcher = session.start([os.path.join(folder, "main")], cwd=folder, env=env)
        session.wait_window(launcher, timeout=15, size=LAUNCHER_SIZE)
        session.move(SCREEN[0] - 1, SCREEN[1] - 1)
        time.sleep(2.5)  # the overlay's first ticks
        wait_until(lambda: overlay.running() and launcher.running(), 1, "both programs to run")
        out = ROOT / "docs" / "screenshot.png"
        out.parent.mkdir(exist_ok=True)
        session.screenshot(PICTURE).save_png(str(out))
    print(f"wrote {out.relative_to(ROOT)}")


if __name__ == "__main__":
    main()
