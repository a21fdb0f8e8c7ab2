#!/usr/bin/python3
"""What one of our programs costs while it runs, beside its yardsticks, on one Xvfb in one run.

Figures:
  * CPU per second of the program (all threads) and of the X server on its behalf, while it
    idles; for a program that ticks once a second this is the cost of one tick. The yardstick
    is `xclock -digital -update 1`, measured the same way in slices taken in turn with it.
  * Wakeups per second: voluntary plus involuntary context switches summed over all threads.
  * Resident memory (VmRSS) at the end of the idle run.
  * Start to first frame: from spawning the process to the first drawing inside its first
    mapped top-level window, as the X server's DAMAGE extension reports it. The yardstick is a
    bare Qt window of the same size and place. Median of several alternating starts.
  * With --xlib-floor, a third idle yardstick: bench/xlib_floor's raw Xlib program doing the
    overlay's visible work on a shaped window of the program's size, just below the program:
    once a tick one bounding-shape change to the overlay's own shape of that tick (written by
    --overlay-shapes from the copied program folder), and a fill of the pixels that changed.
    The floor goal divides by it.

See README.md beside this file for the options and for how to read the output.
"""

import argparse
import codecs
import json
import os
import shlex
import signal
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "e2e"))
import harness  # noqa: E402

XCLOCK = ["xclock", "-digital", "-update", "1"]

# Figures measured earlier on this kind of machine under Xvfb, printed for orientation only:
# name -> (client ms per tick, X server ms per tick, wakeups per second, RSS MiB)
EARLIER_FIGURES = {
    "xclock -digital -update 1": (0.47, 0.50, 1.0, 7.7),
    "conky": (0.92, 1.07, 3.9, 17.7),
    "Qt 6 label at 72 pt": (3.5, 0.9, 4.4, 33.0),
}


# -- /proc readings ------------------------------------------------------------------------------

def tasks(pid):
    try:
        return os.listdir(f"/proc/{pid}/task")
    except FileNotFoundError:
        raise harness.HarnessError(f"process {pid} is gone") from None


def cpu_ns(pid):
    """CPU time of all threads of pid (or of every pid in a list) in nanoseconds (schedstat: finer
    than the 10 ms of stat)."""
    if isinstance(pid, list):
        return sum(cpu_ns(p) for p in pid)
    total = 0
    for tid in tasks(pid):
        try:
            with open(f"/proc/{pid}/task/{tid}/schedstat") as f:
                total += int(f.read().split()[0])
        except FileNotFoundError:
            pass  # a thread that just ended
    return total


def thread_switches(pid):
    """{thread name and id: (voluntary, involuntary) context switches} for every thread of pid."""
    counts = {}
    for tid in tasks(pid):
        try:
            with open(f"/proc/{pid}/task/{tid}/comm") as f:
                name = f"{f.read().strip()}[{tid}]"
            with open(f"/proc/{pid}/task/{tid}/status") as f:
                fields = dict(line.split(":", 1) for line in f if ":" in line)
            counts[name] = (int(fields["voluntary_ctxt_switches"]), int(fields["nonvoluntary_ctxt_switches"]))
        except FileNotFoundError:
            pass  # a thread that just ended
    return counts


def rss_mib(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024.0
    raise harness.HarnessError(f"no VmRSS for process {pid}")


# -- measurements --------------------------------------------------------------------------------

class IdleTally:
    """CPU and context switches of one process, and the X server's CPU, summed over time slices."""

    def __init__(self):
        self.client_ns = 0
        self.x_ns = 0
        self.seconds = 0.0
        self.threads = {}  # name[tid] -> [voluntary, involuntary]

    def sample(self, server, pid, seconds):
        c0, s0, x0, t0 = cpu_ns(pid), thread_switches(pid), cpu_ns(server), time.monotonic()
        time.sleep(seconds)
        c1, s1, x1, t1 = cpu_ns(pid), thread_switches(pid), cpu_ns(server), time.monotonic()
        self.client_ns += c1 - c0
        self.x_ns += x1 - x0
        self.seconds += t1 - t0
        for name, (v, n) in s1.items():
            v0, n0 = s0.get(name, (0, 0))
            counts = self.threads.setdefault(name, [0, 0])
            counts[0] += v - v0
            counts[1] += n - n0

    def figures(self, pid, x_baseline_ms_per_s):
        seconds = self.seconds
        client = self.client_ns / 1e6 / seconds
        xserver = max(0.0, self.x_ns / 1e6 / seconds - x_baseline_ms_per_s)
        per_thread = {name: (v / seconds, n / seconds) for name, (v, n) in self.threads.items()}
        return {
            "client_ms_per_s": client,
            "x_ms_per_s": xserver,
            "total_ms_per_s": client + xserver,
            "wakeups_per_s": sum(v + n for v, n in per_thread.values()),
            "involuntary_per_s": sum(n for _, n in per_thread.values()),
            "wakeups_per_s_by_thread": per_thread,
            "rss_mib": rss_mib(pid),
            "seconds": seconds,
        }


def drawn_per_second(session, helper, seconds):
    """Pixels drawn on the screen per second, from DAMAGE rectangles (overlaps counted twice)."""
    events = harness.WindowEvents(session, helper, damage=True)
    start = time.monotonic() * 1000.0
    time.sleep(seconds)
    area = sum(e[5] * e[6] for e in events.events() if e[0] == "damage" and e[1] >= start)
    events.process.kill()
    session.processes.remove(events.process)
    return area / seconds


def x_server_baseline(server, seconds):
    x0, t0 = cpu_ns(server), time.monotonic()
    time.sleep(seconds)
    return (cpu_ns(server) - x0) / 1e6 / (time.monotonic() - t0)


def first_frame(session, events, argv, timeout=30.0):
    """Starts argv once; returns (map ms, first frame ms, geometry) after the spawn, then ends it."""
    start = time.monotonic() * 1000.0
    process = session.start(argv)

    def look():
        if not process.running():
            raise harness.HarnessError(f"{shlex.join(argv)} ended with status {process.returncode} before "
                                       f"its first frame; stderr: {process.stderr().strip()!r}")
        geometry, window = {}, None
        mapped_at = None
        for kind, t, win, *numbers in events.events():
            if t < start:
                continue
            if kind in ("create", "configure") and win is not None:
                geometry[win] = tuple(numbers[:4])
            elif kind == "map" and window is None and win in geometry:
                w, h = geometry[win][2:4]
                if w >= 10 and h >= 10:  # Qt's own helper windows are 1x1 and 3x3
                    window, mapped_at = win, t
            elif kind == "damage" and window is not None:
                x, y, w, h = geometry[window]
                dx, dy, dw, dh = numbers
                if dx < x + w and x < dx + dw and dy < y + h and y < dy + dh:
                    return mapped_at - start, t - start, geometry[window]
        return None

    try:
        return harness.wait_until(look, timeout, f"the first frame of {shlex.join(argv)}")
    finally:
        process.kill()
        session.processes.remove(process)


def start_figures(session, events, program, bare_window, starts):
    """Alternating starts of the program and the bare window after one warm-up start of each."""
    _, _, geometry = first_frame(session, events, program)
    x, y, w, h = geometry
    bare = [bare_window, f"{w}x{h}+{x}+{y}"]
    first_frame(session, events, bare)
    runs = {"program": [], "bare": []}
    for _ in range(starts):
        runs["program"].append(first_frame(session, events, program))
        runs["bare"].append(first_frame(session, events, bare))
    return geometry, bare, runs


def overlap(a, b):
    return a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and a[1] < b[1] + b[3] and b[1] < a[1] + a[3]


def outside_point(screen, rects):
    """A point of the screen in none of rects (x, y, w, h)."""
    for py in range(screen[1] - 1, -1, -8):
        for px in range(screen[0] - 1, -1, -8):
            if not any(x <= px < x + w and y <= py < y + h for x, y, w, h in rects):
                return px, py
    raise harness.HarnessError("the windows cover the whole screen")


# -- report --------------------------------------------------------------------------------------

def verdict(ok):
    return "meets goal" if ok else "MISSES GOAL"


def report(args, commands, geometry, baseline, xclock, bare, floor, idle, runs, load_before):
    name = args.program
    goals_met = True
    lines = []
    out = lines.append
    out(f"command: {shlex.join([sys.executable] + sys.argv)}")
    out(f"display: Xvfb {args.screen} at 96 dpi, {os.cpu_count()} CPUs; {args.duration:g} s idle per subject "
        f"in slices of {args.duration / max(1, round(args.duration / args.slice)):g} s taken in turn")
    out(f"  {name}: {shlex.join(commands['program'])}, a copy of {os.path.join(args.app_dir, name)}   "
        f"(window {geometry[2]}x{geometry[3]}+{geometry[0]}+{geometry[1]})")
    out(f"  xclock: {shlex.join(commands['xclock'])}")
    out(f"  bare Qt window: {shlex.join(commands['bare start'])} (starts), "
        f"{shlex.join(commands['bare idle'])} (idle)")
    if floor:
        out(f"  Xlib floor: {shlex.join(commands['floor'])}")
    if args.compositor:
        out(f"  compositor: {args.compositor}; its CPU counts as the X server's")
    out(f"  X server idle baseline subtracted: {baseline:.3f} ms/s")
    # Preemption by other work adds involuntary switches and stretches start times.
    out("  load average before / after: %.2f / %.2f" % (load_before, os.getloadavg()[0]))
    out("")

    yardsticks = [xclock, bare] + ([floor] if floor else [])

    def row(label, key, fig, fmt, goal=""):
        out(f"{label:34} {fig[key]:{fmt}} " + " ".join(f"{y[key]:{fmt}}" for y in yardsticks) + goal)

    out(f"{'idle figure':34} {name:>12} {'xclock':>12} {'bare Qt':>12}" + (f" {'Xlib floor':>12}" if floor else "")
        + "  goal")
    for label, fig in idle:
        ratio_goal = args.goal_cpu_ratio * xclock["total_ms_per_s"]
        cpu_ok = not args.goal_cpu_ratio or fig["total_ms_per_s"] <= ratio_goal
        floor_goal = floor and args.goal_floor_ratio and args.goal_floor_ratio * floor["total_ms_per_s"]
        floor_ok = not floor_goal or fig["total_ms_per_s"] <= floor_goal
        cpu_ok &= floor_ok
        wake_ok = fig["wakeups_per_s"] <= args.goal_wakeups
        rss_ok = fig["rss_mib"] <= args.goal_rss
        goals_met &= cpu_ok and wake_ok and rss_ok
        out(f"-- pointer {label}")
        row("  client CPU per tick (ms)", "client_ms_per_s", fig, "12.3f")
        row("  X server CPU per tick (ms)", "x_ms_per_s", fig, "12.3f")
        row("  client + X CPU per tick (ms)", "total_ms_per_s", fig, "12.3f",
            "  " + ", ".join(([f"<= {args.goal_cpu_ratio:g} x xclock = {ratio_goal:.3f}"] if args.goal_cpu_ratio else [])
                             + ([f"<= {args.goal_floor_ratio:g} x floor = {floor_goal:.3f}"] if floor_goal else []))
            + f": {verdict(cpu_ok)}")
        row("  wakeups/s (all threads)", "wakeups_per_s", fig, "12.2f",
            f"  <= {args.goal_wakeups:g}: {verdict(wake_ok)}")
        row("    of them involuntary (preempted)", "involuntary_per_s", fig, "12.2f")
        busy = sorted(fig["wakeups_per_s_by_thread"].items(), key=lambda item: -sum(item[1]))
        out("    by thread (voluntary + involuntary): "
            + (", ".join(f"{thread} {v:.2f} + {n:.2f}" for thread, (v, n) in busy if v + n >= 0.005) or "none"))
        row("  RSS (MiB)", "rss_mib", fig, "12.1f", f"  <= {args.goal_rss:g}: {verdict(rss_ok)}")
        row("  pixels drawn per tick", "drawn_per_s", fig, "12.0f")

    prog_frames = [frame for _, frame, _ in runs["program"]]
    bare_frames = [frame for _, frame, _ in runs["bare"]]
    prog_maps = [m for m, _, _ in runs["program"]]
    bare_maps = [m for m, _, _ in runs["bare"]]
    prog_median, bare_median = statistics.median(prog_frames), statistics.median(bare_frames)
    start_ok = prog_median <= args.goal_start_ratio * bare_median
    goals_met &= start_ok
    out("")
    out(f"{'start figure (median of %d)' % len(prog_frames):34} {name:>12} {'bare Qt':>12}  goal")
    out(f"{'  start to map (ms)':34} {statistics.median(prog_maps):12.1f} {statistics.median(bare_maps):12.1f}")
    out(f"{'  start to first frame (ms)':34} {prog_median:12.1f} {bare_median:12.1f}"
        f"  <= {args.goal_start_ratio:g} x bare = {args.goal_start_ratio * bare_median:.1f}: {verdict(start_ok)}")
    out(f"{'    each start (ms)':34} {' '.join('%.0f' % f for f in prog_frames)}  |  "
        f"{' '.join('%.0f' % f for f in bare_frames)}")

    out("")
    out("earlier figures on this kind of machine (client ms/tick, X ms/tick, wakeups/s, RSS MiB):")
    for label, (client, xs, wake, rss) in EARLIER_FIGURES.items():
        out(f"  {label:28} {client:6.2f} {xs:6.2f} {wake:6.1f} {rss:6.1f}")
    out("")
    out("all goals met" if goals_met else "SOME GOALS MISSED")
    return "\n".join(lines), goals_met


def parse_put(text):
    name, sep, value = text.partition("=")
    if not sep or not name or os.sep in name:
        raise argparse.ArgumentTypeError(f"--put wants NAME=TEXT with a plain file name, not {text!r}")
    return name, codecs.escape_decode(value.encode("utf-8"))[0]


def parse_pointer(text):
    if text == "outside":
        return text
    try:
        x, y = (int(v) for v in text.split(","))
    except ValueError:
        raise argparse.ArgumentTypeError(f"--pointer wants 'outside' or X,Y inside the window, not {text!r}")
    return x, y


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0],
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--app-dir", required=True, help="the program folder (build/app); it is copied first")
    parser.add_argument("--program", required=True, help="program file name inside the folder")
    parser.add_argument("--bare-window", required=True, help="path of the bare_window yardstick")
    parser.add_argument("--window-events", required=True, help="path of the window_events helper")
    parser.add_argument("--xlib-floor", help="path of bench/xlib_floor's quillomet_xlib_floor: also idle it "
                                             "beside the others and judge the program's CPU by it")
    parser.add_argument("--xlib-floor-input", action="store_true",
                        help="the floor's window as the overlay's under a compositor: alpha, input shape only")
    parser.add_argument("--overlay-shapes", help="path of bench/xlib_floor's quillomet_overlay_shapes, which "
                                                 "writes the overlay's shapes for the floor to set (with --xlib-floor)")
    parser.add_argument("--put", type=parse_put, action="append", default=[], metavar="NAME=TEXT",
                        help="write TEXT (backslash escapes allowed) to NAME in the copied folder")
    parser.add_argument("--pointer", type=parse_pointer, action="append", metavar="outside|X,Y",
                        help="where the pointer rests while the program idles, X,Y relative to its "
                             "window; repeat for several idle runs (default: outside)")
    parser.add_argument("--duration", type=float, default=60.0, help="idle seconds per run (default 60)")
    parser.add_argument("--slice", type=float, default=10.0,
                        help="the idle seconds are taken in slices of about this length, the subjects in "
                             "turn, the others stopped meanwhile (default 10)")
    parser.add_argument("--settle", type=float, default=2.0,
                        help="seconds a subject runs before each slice is measured (default 2)")
    parser.add_argument("--starts", type=int, default=5, help="timed starts of each (default 5)")
    # Tall enough for the floor below the overlay and the bare window below the floor.
    parser.add_argument("--screen", default="1280x1600")
    parser.add_argument("--goal-cpu-ratio", type=float, default=1.5,
                        help="client + X CPU goal as a multiple of xclock's; 0 sets none (default 1.5)")
    parser.add_argument("--goal-wakeups", type=float, default=1.5)
    parser.add_argument("--goal-floor-ratio", type=float, default=1.1,
                        help="client + X CPU per tick at most this times the Xlib floor's (with --xlib-floor); "
                             "0 sets none")
    parser.add_argument("--goal-start-ratio", type=float, default=1.1)
    parser.add_argument("--goal-rss", type=float, default=30.0)
    parser.add_argument("--json", help="also write every figure to this file")
    parser.add_argument("--compositor", metavar="COMMAND",
                        help="a compositing manager to run on the display throughout, such as "
                             "'picom --backend xrender --config /dev/null'; its CPU is added to the X "
                             "server's")
    args = parser.parse_args()
    if args.xlib_floor and not args.overlay_shapes:
        parser.error("--xlib-floor needs --overlay-shapes")
    pointers = args.pointer or ["outside"]
    # Programs run with the session's folder as their working folder.
    for key in ("app_dir", "bare_window", "window_events", "xlib_floor", "overlay_shapes"):
        if getattr(args, key):
            setattr(args, key, os.path.abspath(getattr(args, key)))
    screen = tuple(int(v) for v in args.screen.split("x"))

    load_before = os.getloadavg()[0]
    with harness.Session(screen=screen, name="resource") as session:
        server = [session.xvfb.pid]
        if args.compositor:
            compositor = session.start(shlex.split(args.compositor))
            time.sleep(2.0)
            if not compositor.running():
                raise harness.HarnessError(f"the compositor ended: {compositor.stderr().strip()}")
            server.append(compositor.pid)
        folder = session.copy_app(args.app_dir, dict(args.put))
        program_cmd = [os.path.join(folder, args.program)]
        session.move(*outside_point(screen, []))

        print("timing starts ...", file=sys.stderr)
        events = harness.WindowEvents(session, args.window_events, damage=True)
        geometry, bare_cmd, runs = start_figures(session, events, program_cmd, args.bare_window, args.starts)
        # Damage reports cost the X server work of their own; no helper runs while idling.
        events.process.kill()
        session.processes.remove(events.process)

        # The subjects idle side by side without overlapping, so that no one's drawing exposes
        # another; each in turn runs for a slice while the others are stopped, so that a change
        # in the machine's other load falls on all of them alike.
        w, h = geometry[2:4]
        bare_place = [args.bare_window, f"{w}x{h}+0+{screen[1] - h}"]
        clock_cmd = XCLOCK + ["-geometry", "-0-0"]
        clock = session.start(clock_cmd)
        blank = session.start(bare_place)
        session.wait_window(blank, timeout=30, size=(w, h))
        program = session.start(program_cmd)
        info = session.wininfo(session.wait_window(program, timeout=30, size=(w, h)))
        rects = [geometry, (0, screen[1] - h, w, h), (screen[0] - 300, screen[1] - 100, 300, 100)]
        floor_cmd = None
        if args.xlib_floor:
            place = (geometry[0], geometry[1] + h + 4, w, h)
            if place[1] + h > screen[1] or any(overlap(place, r) for r in rects):
                raise harness.HarnessError(f"no room for the Xlib floor below the program on a {args.screen} "
                                           f"screen; give a taller --screen")
            shapes = session.path("overlay-shapes.txt")
            made = subprocess.run([args.overlay_shapes, folder, shapes], capture_output=True, text=True)
            if made.returncode != 0:
                raise harness.HarnessError(f"{args.overlay_shapes} failed: {made.stderr.strip()}")
            floor_cmd = ([args.xlib_floor] + (["--input"] if args.xlib_floor_input else [])
                         + [f"{w}x{h}+{place[0]}+{place[1]}", shapes])
            floor_process = session.start(floor_cmd)
            session.wait_window(floor_process, timeout=30, size=(w, h))
            rects.append(place)
        rest = outside_point(screen, rects)
        subjects = [("xclock", clock, rest), ("bare Qt window", blank, rest)]
        if floor_cmd:
            subjects.append(("Xlib floor", floor_process, rest))
        labels = []
        for pointer in pointers:
            if pointer == "outside":
                labels.append(f"outside the window at {rest[0]},{rest[1]}")
                subjects.append((labels[-1], program, rest))
            else:
                at = (info["x"] + pointer[0], info["y"] + pointer[1])
                labels.append(f"inside the window at {pointer[0]},{pointer[1]} (screen {at[0]},{at[1]})")
                subjects.append((labels[-1], program, at))
        for _, process, _ in subjects:
            os.kill(process.pid, signal.SIGSTOP)

        session.move(*rest)
        print("X server baseline ...", file=sys.stderr)
        baseline = x_server_baseline(server, 5.0)

        slices = max(1, round(args.duration / args.slice))
        tallies = {label: IdleTally() for label, _, _ in subjects}
        for round_ in range(slices):
            for label, process, at in subjects:
                print(f"slice {round_ + 1}/{slices}: {label}", file=sys.stderr)
                session.move(*at)
                os.kill(process.pid, signal.SIGCONT)
                time.sleep(args.settle)
                if not process.running():
                    raise harness.HarnessError(f"{label} ended with status {process.returncode}")
                tallies[label].sample(server, process.pid, args.duration / slices)
                os.kill(process.pid, signal.SIGSTOP)

        figures = {}
        for label, process, at in subjects:
            session.move(*at)
            os.kill(process.pid, signal.SIGCONT)
            time.sleep(args.settle)
            figures[label] = tallies[label].figures(process.pid, baseline)
            figures[label]["drawn_per_s"] = drawn_per_second(session, args.window_events, min(args.duration, 10.0))
            os.kill(process.pid, signal.SIGSTOP)
        for _, process, _ in subjects:
            os.kill(process.pid, signal.SIGCONT)
        xclock, bare, floor = figures["xclock"], figures["bare Qt window"], figures.get("Xlib floor")
        idle = [(label, figures[label]) for label in labels]
        commands = {"program": program_cmd, "xclock": clock_cmd, "bare start": bare_cmd, "bare idle": bare_place,
                    "floor": floor_cmd}

    text, ok = report(args, commands, geometry, baseline, xclock, bare, floor, idle, runs, load_before)
    print(text)
    if args.json:
        with open(args.json, "w") as f:
            json.dump({"xclock": xclock, "bare_window": bare, "xlib_floor": floor, "idle": idle, "starts": runs, "x_baseline_ms_per_s": baseline,
                       "geometry": geometry, "goals_met": ok}, f, indent=2)
    return 0 if ok else 1


if __name__ == "__main__":
    try:
        sys.exit(main())
    except harness.HarnessError as error:
        print(f"measure.py: {error}", file=sys.stderr)
        sys.exit(2)
