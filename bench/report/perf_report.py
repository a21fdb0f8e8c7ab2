#!/usr/bin/python3
"""Every performance figure of the project, measured in one run and printed as one table.

Each figure stands beside its yardstick and its goal:
  * the overlay `Quillomet` and the launcher `main` idling and starting on a private Xvfb, beside
    `xclock -digital -update 1` and a bare Qt window (bench/resource/measure.py); the overlay
    also beside the raw Xlib floor doing its visible work on a shaped window (bench/xlib_floor),
    and under picom beside the floor changing the input shape of an alpha window as it does there;
  * the idle wakeups of a window of four styled buttons, beside a window that polls the pointer
    every 50 ms (bench/button_idle/measure_idle.py);
  * RedrawButton in every theme and look, and the gradients, beside a memset of the same pixels,
    and the overlay's own tick, from the Google Benchmark programs (median CPU time of the
    repetitions).

The table is Markdown; --markdown FILE also writes it to FILE. Exit status: 0 when every goal is
met, 1 when one is missed, 2 when a measurement failed.
"""

import argparse
import datetime
import json
import os
import platform
import shlex
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
RESOURCE_SCRIPT = os.path.join(HERE, "..", "resource", "measure.py")
IDLE_SCRIPT = os.path.join(HERE, "..", "button_idle", "measure_idle.py")

# The goals the resource script judges by; the launcher's hover poll rests while the pointer is still.
# A shaped overlay is judged against the Xlib floor doing its work, since changing a window's
# shape every second costs the X server what no toolkit can save; under a compositor the overlay
# changes no bounding shape, so there it is judged against xclock.
CPU_RATIO_GOAL = 1.5
FLOOR_RATIO_GOAL = 1.1  # x the Xlib floor's client + X CPU, for a shaped window without compositor
START_RATIO_GOAL = 1.1
RSS_GOAL_MIB = 30.0
OVERLAY_RSS_GOAL_MIB = 26.0
OVERLAY_WAKEUP_GOAL = 1.05
COMPOSITOR = "picom --backend xrender --config /dev/null"
BUTTON_IDLE_GOAL = 1.0
REDRAW_GOAL = 10.0  # x memset of the button's pixels, for a redraw without caption text
TWO_COLOUR_GOAL = 2.0  # x memset of the same pixels
FOUR_COLOUR_GOAL_NS = 1.0  # ns per pixel

# Each program is set up for its idle run the way its own resource-* target sets it up.
RESOURCE_RUNS = [
    {"program": "Quillomet", "title": "Overlay `Quillomet`", "cpu_goal": None, "floor": True,
     "wakeup_goal": OVERLAY_WAKEUP_GOAL, "rss_goal": OVERLAY_RSS_GOAL_MIB,
     # It reads its exam date file on every tick: give it a date to count to.
     "args": ["--put=gaokaoday.txt=6/7/2031\\r\\n"]},
    # The floor beside it changes its input shape as the overlay does here, with no goal of its own:
    # it shows what the compositor's answer to a shape change costs whoever makes it.
    {"program": "Quillomet", "title": "Overlay `Quillomet` under picom", "short": "Quillomet under picom",
     "cpu_goal": CPU_RATIO_GOAL, "compositor": COMPOSITOR, "floor": "input",
     "wakeup_goal": OVERLAY_WAKEUP_GOAL, "rss_goal": OVERLAY_RSS_GOAL_MIB,
     "args": ["--put=gaokaoday.txt=6/7/2031\\r\\n"]},
    {"program": "main", "title": "Launcher `main`", "cpu_goal": CPU_RATIO_GOAL, "rss_goal": RSS_GOAL_MIB,
     "wakeup_goal": 1.0,
     # Once away from the window and once over StylerButton1 (24, 248, 169 x 41).
     "args": ["--pointer", "outside", "--pointer", "108,268"]},
]

LOOKS = ["Disabled", "Normal", "Hover", "Focused", "Pressed"]
CAPTIONS = ["no caption", "caption", "face only"]
TIME_UNITS_NS = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}

PARTS = ("resource", "button-idle", "bench")


class MeasurementError(RuntimeError):
    pass


# -- the machine ---------------------------------------------------------------------------------

def cpu_model():
    try:
        with open("/proc/cpuinfo") as f:
            for line in f:
                if line.startswith("model name"):
                    return line.split(":", 1)[1].strip()
    except OSError:
        pass
    return platform.processor() or "unknown CPU"


def distribution():
    name = ""
    try:
        with open("/etc/os-release") as f:
            fields = dict(line.rstrip("\n").split("=", 1) for line in f if "=" in line)
        name = fields.get("PRETTY_NAME", "").strip('"')
    except OSError:
        pass
    try:
        with open("/etc/debian_version") as f:
            name = f"{name} ({f.read().strip()})" if name else f"Debian {f.read().strip()}"
    except OSError:
        pass
    return name or "unknown system"


def qt_version(given):
    if given:
        return given
    for tool in ("qtpaths6", "/usr/lib/qt6/bin/qtpaths6", "/usr/lib/qt6/bin/qtpaths"):
        try:
            out = subprocess.run([tool, "--qt-query", "QT_VERSION"], capture_output=True, text=True, timeout=10)
        except (OSError, subprocess.TimeoutExpired):
            continue
        if out.returncode == 0 and out.stdout.strip():
            return out.stdout.strip()
    return "unknown"


def load_text(load):
    return "%.2f %.2f %.2f" % load


# -- running the parts ---------------------------------------------------------------------------

def run_script(argv, what):
    """Runs one measuring script; its progress goes to our stderr, its report is kept."""
    print(f"== {what}: {shlex.join(argv)}", file=sys.stderr, flush=True)
    try:
        done = subprocess.run(argv, stdout=subprocess.PIPE, text=True)
    except OSError as error:
        raise MeasurementError(f"{what} could not start: {error}") from None
    if done.returncode not in (0, 1):  # 1: it measured, and a goal was missed
        raise MeasurementError(f"{what} failed with status {done.returncode}")
    return done.stdout


def read_json(path, what):
    try:
        with open(path) as f:
            return json.load(f)
    except (OSError, ValueError) as error:
        raise MeasurementError(f"{what} left no figures: {error}") from None


def run_resource(args, run, scratch):
    name = short_name(run)
    out = os.path.join(scratch, f"resource-{name.replace(' ', '-')}.json")
    argv = [sys.executable, RESOURCE_SCRIPT, "--app-dir", args.app_dir, "--program", run["program"],
            "--bare-window", args.bare_window, "--window-events", args.window_events,
            "--duration", f"{args.resource_duration:g}", "--slice", f"{args.resource_slice:g}",
            "--starts", str(args.starts),
            "--goal-cpu-ratio", f"{run['cpu_goal'] or 0:g}", "--goal-wakeups", f"{run['wakeup_goal']:g}",
            "--goal-start-ratio", f"{START_RATIO_GOAL:g}", "--goal-rss", f"{run['rss_goal']:g}",
            "--json", out] + run["args"]
    if run.get("floor"):
        argv += ["--xlib-floor", args.xlib_floor, "--overlay-shapes", args.overlay_shapes,
                 "--goal-floor-ratio", f"{FLOOR_RATIO_GOAL if run['floor'] is True else 0:g}"]
    if run.get("floor") == "input":
        argv += ["--xlib-floor-input"]
    if run.get("compositor"):
        argv += ["--compositor", run["compositor"]]
    report = run_script(argv, f"resource {name}")
    return read_json(out, f"resource {name}"), report


def short_name(run):
    return run.get("short", run["program"])


def run_button_idle(args, scratch):
    out = os.path.join(scratch, "button-idle.json")
    argv = [sys.executable, IDLE_SCRIPT, "--app-dir", args.app_dir, "--cursor-poll", args.cursor_poll,
            "--duration", f"{args.idle_duration:g}", "--goal", f"{BUTTON_IDLE_GOAL:g}", "--json", out]
    report = run_script(argv, "button idle")
    return read_json(out, "button idle"), report


def run_benchmark(binary, args):
    """{run name: median aggregate} of one Google Benchmark program."""
    argv = [binary, "--benchmark_format=json", f"--benchmark_repetitions={args.repetitions}",
            "--benchmark_report_aggregates_only=true", "--benchmark_enable_random_interleaving=true"]
    if args.min_time:
        argv.append(f"--benchmark_min_time={args.min_time:g}")
    print(f"== {os.path.basename(binary)}: {shlex.join(argv)}", file=sys.stderr, flush=True)
    # Offscreen, whatever display the caller has: the benchmarks draw into memory only.
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    # The offscreen platform warns on every window shape the overlay sets; keep that for failures.
    try:
        done = subprocess.run(argv, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, env=env)
    except OSError as error:
        raise MeasurementError(f"{binary} could not start: {error}") from None
    if done.returncode != 0:
        tail = done.stderr.strip().splitlines()[-5:]
        raise MeasurementError(f"{binary} failed with status {done.returncode}: {' / '.join(tail)}")
    try:
        results = json.loads(done.stdout)
    except ValueError as error:
        raise MeasurementError(f"{binary} wrote no JSON: {error}") from None
    medians = {}
    for entry in results.get("benchmarks", []):
        if entry.get("aggregate_name") == "median":
            scale = TIME_UNITS_NS[entry["time_unit"]]
            medians[entry["run_name"]] = dict(entry, cpu_ns=entry["cpu_time"] * scale,
                                              real_ns=entry["real_time"] * scale)
    if not medians:
        raise MeasurementError(f"{binary} reported no medians")
    return medians


def median_of(medians, name, binary):
    try:
        return medians[name]
    except KeyError:
        raise MeasurementError(f"{os.path.basename(binary)} has no benchmark {name}") from None


# -- the table -----------------------------------------------------------------------------------

class Table:
    COLUMNS = ("figure", "ours", "anchor", "ratio", "goal", "result")

    def __init__(self):
        self.rows = []
        self.met = []
        self.missed = []
        self.failed = []
        self.current = ""

    def section(self, title, short):
        """short names the section in the list of missed goals."""
        self.current = short
        self.rows.append((f"**{title}**", "", "", "", "", ""))

    def row(self, figure, ours, fmt, anchor=None, anchor_text="", goal="", ok=None):
        """anchor: the yardstick's value the ratio divides by; ok None is a figure without goal."""
        ratio = f"{ours / anchor:.2f}" if anchor else ""
        result = "" if ok is None else ("met" if ok else "**missed**")
        row = (figure, f"{ours:{fmt}}", anchor_text, ratio, goal, result)
        if ok is not None:
            (self.met if ok else self.missed).append(f"{self.current}, {figure}: {row[1]}, goal {goal}")
        self.rows.append(row)

    def failure(self, what, error):
        self.failed.append(what)
        self.rows.append((what, "failed", str(error), "", "", "**failed**"))

    def text(self):
        widths = [max(len(r[i]) for r in self.rows + [self.COLUMNS]) for i in range(len(self.COLUMNS))]
        right = {1, 3}  # numbers line up on the right

        def line(cells):
            return "| " + " | ".join(c.rjust(w) if i in right else c.ljust(w)
                                     for i, (c, w) in enumerate(zip(cells, widths))) + " |"

        rule = "|" + "|".join(("-" * (w + 1) + ":") if i in right else "-" * (w + 2)
                              for i, w in enumerate(widths)) + "|"
        return "\n".join([line(self.COLUMNS), rule] + [line(r) for r in self.rows])


def resource_rows(table, run, figures):
    xclock, bare, floor = figures["xclock"], figures["bare_window"], figures.get("xlib_floor")

    def anchors(key, fmt):
        text = f"xclock {xclock[key]:{fmt}}, bare Qt {bare[key]:{fmt}}"
        return text + (f", Xlib floor {floor[key]:{fmt}}" if floor else "")

    for label, fig in figures["idle"]:
        where = "outside the window" if label.startswith("outside") else label.split(" (screen")[0]
        where = where.replace("inside the window at", "at")
        table.section(f"{run['title']} idle on Xvfb, pointer {where}", f"{short_name(run)} idle, pointer {where}")
        table.row("client CPU per tick (ms)", fig["client_ms_per_s"], ".3f", xclock["client_ms_per_s"],
                  anchors("client_ms_per_s", ".3f"))
        table.row("X server CPU per tick (ms)", fig["x_ms_per_s"], ".3f", xclock["x_ms_per_s"],
                  anchors("x_ms_per_s", ".3f"))
        cpu_goal = run["cpu_goal"]
        table.row("client + X CPU per tick (ms)", fig["total_ms_per_s"], ".3f", xclock["total_ms_per_s"],
                  anchors("total_ms_per_s", ".3f"), f"≤ {cpu_goal:g}× xclock" if cpu_goal else "",
                  fig["total_ms_per_s"] <= cpu_goal * xclock["total_ms_per_s"] if cpu_goal else None)
        if floor and run.get("floor") is True:
            table.row("client + X CPU per tick vs the Xlib floor (ms)", fig["total_ms_per_s"], ".3f",
                      floor["total_ms_per_s"], f"Xlib floor {floor['total_ms_per_s']:.3f}",
                      f"≤ {FLOOR_RATIO_GOAL:g}× Xlib floor",
                      fig["total_ms_per_s"] <= FLOOR_RATIO_GOAL * floor["total_ms_per_s"])
        table.row("wakeups/s, all threads", fig["wakeups_per_s"], ".2f", xclock["wakeups_per_s"],
                  anchors("wakeups_per_s", ".2f"), f"≤ {run['wakeup_goal']:g}/s",
                  fig["wakeups_per_s"] <= run["wakeup_goal"])
        table.row("of them involuntary (preempted)", fig["involuntary_per_s"], ".2f", None,
                  anchors("involuntary_per_s", ".2f"))
        table.row("RSS (MiB)", fig["rss_mib"], ".1f", xclock["rss_mib"], anchors("rss_mib", ".1f"),
                  f"≤ {run['rss_goal']:g} MiB", fig["rss_mib"] <= run["rss_goal"])
        table.row("pixels drawn per tick", fig["drawn_per_s"], ".0f", xclock["drawn_per_s"],
                  anchors("drawn_per_s", ".0f"))

    starts = figures["starts"]
    maps = [sorted(m for m, _, _ in starts[who]) for who in ("program", "bare")]
    frames = [sorted(f for _, f, _ in starts[who]) for who in ("program", "bare")]
    ours_map, bare_map = (statistics.median(v) for v in maps)
    ours_frame, bare_frame = (statistics.median(v) for v in frames)
    table.section(f"{run['title']} start on Xvfb, median of {len(frames[0])} starts", f"{short_name(run)} start")
    table.row("start to map (ms)", ours_map, ".1f", bare_map, f"bare Qt {bare_map:.1f}")
    table.row("start to first frame (ms)", ours_frame, ".1f", bare_frame, f"bare Qt {bare_frame:.1f}",
              f"≤ {START_RATIO_GOAL:g}× bare Qt", ours_frame <= START_RATIO_GOAL * bare_frame)


def button_idle_rows(table, figures):
    poll = next((f for name, f in figures.items() if not name.startswith("four buttons")), None)
    poll_wake = f"50 ms cursor poll {poll['wakeups_per_s']:.2f}" if poll else ""
    poll_cpu = f"50 ms cursor poll {poll['cpu_ms_per_s']:.3f}" if poll else ""
    table.section("Four styled buttons idle on Xvfb (gallery)", "button idle")
    for name, fig in figures.items():
        if not name.startswith("four buttons"):
            continue
        rest = name.split(", ", 1)[1]
        table.row(f"wakeups/s, {rest}", fig["wakeups_per_s"], ".2f", poll and poll["wakeups_per_s"], poll_wake,
                  f"≤ {BUTTON_IDLE_GOAL:g}/s", fig["wakeups_per_s"] <= BUTTON_IDLE_GOAL)
        table.row(f"CPU ms/s, {rest}", fig["cpu_ms_per_s"], ".3f", poll and poll["cpu_ms_per_s"], poll_cpu)


def redraw_rows(table, binary, medians):
    memset = median_of(medians, "BM_Memset", binary)["cpu_ns"]
    floor = f"memset {memset:.0f}"
    table.section("RedrawButton, 169 × 41, in memory (median CPU ns)", "RedrawButton")
    for theme in (1, 2, 3):
        for look, look_name in enumerate(LOOKS):
            for caption, caption_name in enumerate(CAPTIONS):
                name = f"BM_RedrawButton/theme:{theme}/look:{look}/caption:{caption}"
                ns = median_of(medians, name, binary)["cpu_ns"]
                if caption_name == "caption":
                    # Shaping and drawing the text is not part of the redraw goal.
                    table.row(f"theme {theme}, {look_name}, {caption_name} (ns)", ns, ".0f", memset, floor)
                else:
                    table.row(f"theme {theme}, {look_name}, {caption_name} (ns)", ns, ".0f", memset, floor,
                              f"≤ {REDRAW_GOAL:g}× memset", ns <= REDRAW_GOAL * memset)
    frame = median_of(medians, "BM_RedrawButtonFrameOnly", binary)["cpu_ns"]
    table.row("frame only, theme 0 (ns)", frame, ".0f", memset, floor)
    for arg, where in ((0, "pointer elsewhere"), (1, "pointer over the button")):
        tick = median_of(medians, f"BM_HoverPollIdleTick/{arg}", binary)
        table.row(f"hover poll idle tick, {where} (ns)", tick["cpu_ns"], ".1f")
        table.row(f"hover poll idle tick, {where}: redraws per tick", tick["redraws"], ".3f", None, "",
                  "0", tick["redraws"] == 0)


def gradient_rows(table, binary, medians):
    memset = median_of(medians, "BM_MemsetFloor", binary)
    floor = f"memset {memset['cpu_ns']:.0f}"
    table.section("Gradients, 169 × 41, in memory (median CPU ns)", "gradients")
    for arg, direction in ((1, "vertical"), (0, "horizontal")):
        ns = median_of(medians, f"BM_DrawGradientTwoColour/vertical:{arg}", binary)["cpu_ns"]
        table.row(f"DrawGradientTwoColour {direction} (ns)", ns, ".0f", memset["cpu_ns"], floor,
                  f"≤ {TWO_COLOUR_GOAL:g}× memset", ns <= TWO_COLOUR_GOAL * memset["cpu_ns"])
    ns = median_of(medians, "BM_QtLinearGradientReference", binary)["cpu_ns"]
    table.row("QLinearGradient fill, for comparison (ns)", ns, ".0f", memset["cpu_ns"], floor)
    # ns_per_px is an inverted rate: seconds per pixel.
    floor_px = memset["ns_per_px"] * 1e9
    for name, what in (("BM_DrawGradientFourColour", "DrawGradientFourColour 169 × 41"),
                       ("BM_DrawGradientFourColourTile", "DrawGradientFourColour tile 40 × 14"),
                       ("BM_FloatBilinearReference", "float bilinear blend, for comparison")):
        per_px = median_of(medians, name, binary)["ns_per_px"] * 1e9
        own = name != "BM_FloatBilinearReference"
        table.row(f"{what} (ns/px)", per_px, ".3f", floor_px, f"memset {floor_px:.3f}",
                  f"≤ {FOUR_COLOUR_GOAL_NS:g} ns/px" if own else "",
                  per_px <= FOUR_COLOUR_GOAL_NS if own else None)


def overlay_rows(table, binary, medians, xclock):
    tick = median_of(medians, "tick", binary)["cpu_ns"] / 1e3
    table.section("Overlay's own code, offscreen (median CPU)", "overlay code")
    if xclock:
        client_us = xclock["client_ms_per_s"] * 1e3
        table.row("tick: date file, texts, render, recompose (µs)", tick, ".1f", client_us,
                  f"xclock client CPU per tick {client_us:.1f}")
    else:
        table.row("tick: date file, texts, render, recompose (µs)", tick, ".1f")
    start = median_of(medians, "startUp", binary)["cpu_ns"] / 1e6
    table.row("start: load, first render, hide (ms)", start, ".2f")


# -- main ----------------------------------------------------------------------------------------

def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0],
                                     formatter_class=argparse.RawDescriptionHelpFormatter, epilog=__doc__)
    parser.add_argument("--app-dir", required=True, help="the program folder (build/app)")
    parser.add_argument("--bare-window", required=True, help="path of bench/resource's bare_window")
    parser.add_argument("--window-events", required=True, help="path of tests/e2e's window_events helper")
    parser.add_argument("--xlib-floor", required=True, help="path of bench/xlib_floor's quillomet_xlib_floor")
    parser.add_argument("--overlay-shapes", required=True,
                        help="path of bench/xlib_floor's quillomet_overlay_shapes (the floor's shapes)")
    parser.add_argument("--cursor-poll", required=True, help="path of bench/button_idle's cursor_poll")
    parser.add_argument("--redraw-bench", required=True, help="path of styled_button_control_bench")
    parser.add_argument("--gradient-bench", required=True, help="path of styled_button_bench")
    parser.add_argument("--overlay-bench", required=True, help="path of overlay_bench")
    parser.add_argument("--qt-version", help="the Qt version the programs were built with")
    parser.add_argument("--build-type", help="the build's CMAKE_BUILD_TYPE, for the heading")
    parser.add_argument("--quick", action="store_true",
                        help="short runs for trying it out: 10 s idle runs, 3 starts, 3 repetitions of 0.05 s")
    parser.add_argument("--only", choices=PARTS, action="append",
                        help="measure only this part (repeatable; default: all)")
    parser.add_argument("--resource-duration", type=float, help="idle seconds per program run (default 60)")
    parser.add_argument("--resource-slice", type=float, help="idle slice length in seconds (default 10)")
    parser.add_argument("--starts", type=int, help="timed starts per program (default 5)")
    parser.add_argument("--idle-duration", type=float, help="seconds per rest of the button window (default 60)")
    parser.add_argument("--repetitions", type=int, help="repetitions per benchmark, the median is shown (default 9)")
    parser.add_argument("--min-time", type=float, help="benchmark seconds per repetition (default: the library's)")
    parser.add_argument("--markdown", metavar="FILE", help="also write the report to FILE")
    parser.add_argument("--details", action="store_true", help="after the table, print each script's own report")
    args = parser.parse_args()

    quick = args.quick
    defaults = {"resource_duration": 10.0 if quick else 60.0, "resource_slice": 5.0 if quick else 10.0,
                "starts": 3 if quick else 5, "idle_duration": 10.0 if quick else 60.0,
                "repetitions": 3 if quick else 9, "min_time": 0.05 if quick else None}
    for key, value in defaults.items():
        if getattr(args, key) is None:
            setattr(args, key, value)
    for key in ("app_dir", "bare_window", "window_events", "xlib_floor", "overlay_shapes", "cursor_poll", "redraw_bench", "gradient_bench",
                "overlay_bench"):
        setattr(args, key, os.path.abspath(getattr(args, key)))
    parts = args.only or list(PARTS)

    began = datetime.datetime.now().astimezone()
    load_before = os.getloadavg()
    t0 = time.monotonic()
    table = Table()
    reports = []
    xclock = None
    with tempfile.TemporaryDirectory(prefix="perf-report-") as scratch:
        if "resource" in parts:
            for run in RESOURCE_RUNS:
                try:
                    figures, report = run_resource(args, run, scratch)
                except MeasurementError as error:
                    table.failure(f"{run['title']} idle and start", error)
                    continue
                reports.append((f"resource {short_name(run)}", report))
                resource_rows(table, run, figures)
                if run["program"] == "Quillomet" and not run.get("compositor"):
                    xclock = figures["xclock"]
        if "button-idle" in parts:
            try:
                figures, report = run_button_idle(args, scratch)
                reports.append(("button idle", report))
                button_idle_rows(table, figures)
            except MeasurementError as error:
                table.failure("Four styled buttons idle", error)
        if "bench" in parts:
            for binary, rows, what in ((args.redraw_bench, redraw_rows, "RedrawButton"),
                                       (args.gradient_bench, gradient_rows, "Gradients"),
                                       (args.overlay_bench, None, "Overlay's own code")):
                try:
                    medians = run_benchmark(binary, args)
                    if rows:
                        rows(table, binary, medians)
                    else:
                        overlay_rows(table, binary, medians, xclock)
                except (MeasurementError, KeyError) as error:
                    table.failure(what, error)
    minutes = (time.monotonic() - t0) / 60.0

    uname = os.uname()
    heading = [
        f"Performance report of {began:%Y-%m-%d %H:%M %Z}, {minutes:.0f} minutes"
        + (" (--quick: short runs, rough figures)" if quick else ""),
        "",
        f"- machine: {cpu_model()}, {os.cpu_count()} CPUs; Linux {uname.release} {uname.machine}; "
        f"{distribution()}; Qt {qt_version(args.qt_version)}"
        + (f"; build {args.build_type}" if args.build_type else ""),
        f"- load average before the run: {load_text(load_before)}; after: {load_text(os.getloadavg())} "
        "(1, 5, 15 min)",
        f"- command: `{shlex.join([sys.executable] + sys.argv)}`",
    ]
    if "resource" in parts:
        heading.append(f"- programs idle and start on a private Xvfb ({args.resource_duration:g} s idle per "
                       f"subject, {args.starts} timed starts); CPU per tick is CPU per second of idling, "
                       "one tick a second")
    if "button-idle" in parts:
        heading.append(f"- the button window idles on a private Xvfb, {args.idle_duration:g} s per rest of the pointer")
    if "bench" in parts:
        heading.append(f"- benchmarks: median CPU time of {args.repetitions} repetitions")
    heading += ["- ratio: ours / the first anchor", "", ""]
    summary = [
        "",
        f"{len(table.met)} goals met, {len(table.missed)} missed"
        + (f", {len(table.failed)} measurements failed" if table.failed else ""),
    ]
    summary += [f"- missed: {figure}" for figure in table.missed]
    summary += [f"- failed: {what}" for what in table.failed]
    text = "\n".join(heading) + table.text() + "\n" + "\n".join(summary) + "\n"
    print(text)
    if args.details:
        for what, report in reports:
            print(f"---- {what}\n{report}")
    if args.markdown:
        with open(args.markdown, "w") as f:
            f.write(text)
    if table.failed:
        return 2
    return 1 if table.missed else 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except KeyboardInterrupt:
        # The measuring scripts got the interrupt too and close their X servers themselves.
        sys.exit(130)
