#!/usr/bin/python3
"""How often a window of four styled buttons wakes while nobody touches it.

Starts a private Xvfb (tests/e2e/harness.py), shows the launcher's four buttons with the gallery
(launcher_buttons.form beside this script), rests the pointer in turn on a button, on the window
between the buttons and away from the window, and counts the context switches of all the
program's threads over each rest: voluntary and involuntary, from /proc/<pid>/task/*/status. The
hover polls tick every 50 ms while the pointer moves and rest while it is still, so a window at
rest should hardly wake at all.

The yardstick is cursor_poll: a Qt window that asks QCursor::pos() every 50 ms, a round trip to
the X server each time.

Exit status: 0 when every rest stays within --goal wakeups a second, 1 when one does not, 2 when
the measurement failed.
"""

import argparse
import json
import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "e2e"))
import harness  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
DESIGN = os.path.join(HERE, "launcher_buttons.form")
WINDOW = (337, 351, 411, 350)  # Left 5055, Top 5265, 6165 x 5250 twips
RESTS = {
    "on a button": (337 + 24 + 84, 351 + 248 + 20),  # the middle of StylerButton1
    "on the window": (337 + 200, 351 + 100),
    "away from it": (5, 5),
}


def switches(pid):
    """{thread: voluntary + involuntary context switches} for every thread of pid."""
    counts = {}
    for tid in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{tid}/comm") as f:
                name = f"{f.read().strip()}[{tid}]"
            with open(f"/proc/{pid}/task/{tid}/status") as f:
                counts[name] = sum(int(line.split()[1]) for line in f
                                   if line.startswith(("voluntary_ctxt_switches:", "nonvoluntary_ctxt_switches:")))
        except FileNotFoundError:
            pass  # a thread that just ended
    return counts


def cpu_ms(pid):
    total = 0
    for tid in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{tid}/schedstat") as f:
                total += int(f.read().split()[0])
        except FileNotFoundError:
            pass
    return total / 1e6


def rest(session, process, position, settle, duration):
    session.move(*position)
    time.sleep(settle)
    if not process.running():
        raise harness.HarnessError(f"{process.name} ended: {process.stderr().strip()}")
    s0, c0, t0 = switches(process.pid), cpu_ms(process.pid), time.monotonic()
    time.sleep(duration)
    s1, c1, t1 = switches(process.pid), cpu_ms(process.pid), time.monotonic()
    seconds = t1 - t0
    by_thread = {name: (count - s0.get(name, 0)) / seconds for name, count in s1.items()}
    return {"wakeups_per_s": sum(by_thread.values()), "by_thread": by_thread,
            "cpu_ms_per_s": (c1 - c0) / seconds, "seconds": seconds}


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--app-dir", required=True, help="the program folder (holds styled_button_gallery)")
    parser.add_argument("--cursor-poll", help="the cursor_poll yardstick; left out when not given")
    parser.add_argument("--duration", type=float, default=60.0, help="seconds of each rest (default 60)")
    parser.add_argument("--settle", type=float, default=2.0, help="seconds before each rest is counted")
    parser.add_argument("--goal", type=float, default=1.0, help="most wakeups a second allowed (default 1)")
    parser.add_argument("--json", help="also write the figures to this file")
    args = parser.parse_args()
    args.app_dir = os.path.abspath(args.app_dir)
    if args.cursor_poll:
        args.cursor_poll = os.path.abspath(args.cursor_poll)

    figures = {}
    try:
        with harness.Session(name="button-idle") as session:
            with open(DESIGN, "rb") as f:
                folder = session.copy_app(args.app_dir, {"launcher_buttons.form": f.read()})
            gallery = session.start([os.path.join(folder, "styled_button_gallery"),
                                     os.path.join(folder, "launcher_buttons.form")])
            session.wait_window(gallery, size=WINDOW[2:])
            for what, position in RESTS.items():
                figures[f"four buttons, pointer {what}"] = rest(session, gallery, position, args.settle, args.duration)
            gallery.kill()
            if args.cursor_poll:
                poll = session.start([args.cursor_poll])
                session.wait_window(poll, size=WINDOW[2:])
                figures["QCursor::pos() every 50 ms, pointer on its window"] = rest(
                    session, poll, RESTS["on a button"], args.settle, args.duration)
                poll.kill()
    except (harness.HarnessError, OSError) as error:
        print(f"measure_idle: {error}", file=sys.stderr)
        return 2

    print(f"{'':52} {'wakeups/s':>10} {'CPU ms/s':>9}")
    failed = False
    for name, f in figures.items():
        gallery_rest = name.startswith("four buttons")
        over = gallery_rest and f["wakeups_per_s"] > args.goal
        failed |= over
        mark = "  over the goal" if over else ""
        print(f"{name:52} {f['wakeups_per_s']:10.2f} {f['cpu_ms_per_s']:9.3f}{mark}")
        for thread, rate in sorted(f["by_thread"].items(), key=lambda item: -item[1]):
            if rate >= 0.05:
                print(f"    {thread:48} {rate:10.2f}")
    print(f"goal: wakeups a second at most {args.goal:g} over {args.duration:g} s for each rest of the pointer")
    if args.json:
        with open(args.json, "w") as out:
            json.dump(figures, out, indent=2)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
