#!/usr/bin/python3
"""The idle cost of a Windows program of ours under wine64 beside xclock and the same Linux
program, on one Xvfb in one run.

The three idle side by side without overlapping; in turn each runs for a slice while the others
are stopped with SIGSTOP (the Windows program's own process; Wine's server and its service
processes keep running throughout and are counted in its slices only), so that a change in the
machine's other load falls on all of them alike. Figures per second of idling, for the overlay
per tick: it and xclock redraw once a second. With --pointer X,Y the pointer rests at that point
of each program's window in its slices (over a launcher's button, say), else off every window.

  * CPU of the subject's own process (all threads), from /proc/<pid>/task/*/schedstat;
  * for the Windows program also wineserver's and that of Wine's other processes of the prefix
    (services, the desktop process, device drivers), listed by name;
  * the X server's CPU in the subject's slices, minus its idle baseline with every subject stopped.

What Wine costs is not what Windows costs: the figure of the Windows program on Windows would be
its own process and the system's compositor, neither measured here.

    python3 bench/resource/idle_wine.py --linux-app build/app --windows-app build-mingw64/app \\
        --wineprefix /tmp/idle-prefix [--program main --pointer 108,268]
"""

import argparse
import os
import shutil
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "e2e"))
import harness  # noqa: E402
from measure import XCLOCK, cpu_ns  # noqa: E402

DATE_FILE = "gaokaoday.txt"


def wine_processes(prefix):
    """{pid: name} of the processes that run in this Wine prefix, wineserver among them."""
    found = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/environ", "rb") as f:
                environ = f.read().split(b"\0")
            with open(f"/proc/{entry}/cmdline", "rb") as f:
                argv = [a.decode("utf-8", "replace") for a in f.read().split(b"\0") if a]
        except OSError:
            continue
        if b"WINEPREFIX=" + prefix.encode() in environ and argv:
            found[int(entry)] = argv[0].replace("\\", "/").rsplit("/", 1)[-1]
    return found


def sample(groups, server, seconds):
    """CPU ms per second of each group of pids ({name: [pid]}) and of the X server."""
    before = {name: cpu_ns(pids) for name, pids in groups.items()}
    x0, t0 = cpu_ns(server), time.monotonic()
    time.sleep(seconds)
    spent = time.monotonic() - t0
    figures = {name: (cpu_ns(pids) - before[name]) / 1e6 / spent for name, pids in groups.items()}
    return figures, (cpu_ns(server) - x0) / 1e6 / spent, spent


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--linux-app", required=True, help="the Linux program folder (build/app)")
    parser.add_argument("--windows-app", required=True, help="the Windows program folder (build-mingw64/app)")
    parser.add_argument("--wineprefix", required=True, help="an initialised 64-bit Wine prefix")
    parser.add_argument("--program", default="Quillomet", help="Quillomet (default) or main")
    parser.add_argument("--pointer", help="X,Y inside each program's window where the pointer rests")
    parser.add_argument("--wine", default=shutil.which("wine64") or "/usr/lib/wine/wine64")
    parser.add_argument("--wineserver", default=shutil.which("wineserver") or "/usr/lib/wine/wineserver64")
    parser.add_argument("--dll-overrides", default="mscoree,mshtml,winemenubuilder.exe=d",
                        help="WINEDLLOVERRIDES (default: the Wine tests' own)")
    parser.add_argument("--duration", type=float, default=60.0, help="idle seconds per subject (default 60)")
    parser.add_argument("--slice", type=float, default=10.0)
    parser.add_argument("--settle", type=float, default=2.0)
    args = parser.parse_args()
    prefix = os.path.abspath(args.wineprefix)
    date = b"6/7/2031\r\n"

    with harness.Session(screen=(1280, 1600), name="idle-wine") as session:
        session.env.update(WINEPREFIX=prefix, WINEDEBUG="-all", WINEDLLOVERRIDES=args.dll_overrides)
        subprocess.run([args.wineserver, "-k"], env=session.env, capture_output=True)
        subprocess.run([args.wineserver, "-w"], env=session.env, capture_output=True)
        server = [session.xvfb.pid]
        clock = session.start(XCLOCK + ["-geometry", "-0-0"])
        linux = session.start_app(os.path.abspath(args.linux_app), args.program, files={DATE_FILE: date})
        linux_id = session.wait_window(linux, timeout=30)
        linux_window = session.wininfo(linux_id)
        folder = session.copy_app(os.path.abspath(args.windows_app), {DATE_FILE: date})
        exe = args.program + ".exe"
        windows = session.start([args.wine, os.path.join(folder, exe)], cwd=folder)
        # The first program of a fresh server waits for the prefix's services.
        time.sleep(15)
        if not windows.running():
            raise harness.HarnessError(f"{exe} ended with status {windows.returncode}: {windows.stderr()}")
        program = [pid for pid, name in wine_processes(prefix).items() if name == exe]
        if len(program) != 1:
            raise harness.HarnessError(f"not one {exe} process under Wine: {wine_processes(prefix)}")
        # The Linux program moved down so that the two never overlap.
        below = linux_window["y"] + linux_window["height"] + 20
        session.run(["xdotool", "windowmove", str(linux_id), str(linux_window["x"]), str(below)])
        away = (1279, 1599)
        inside = tuple(int(v) for v in args.pointer.split(",")) if args.pointer else None
        subjects = {"xclock": ([clock.pid], away),
                    f"Linux {args.program}": ([linux.pid], (linux_window["x"] + inside[0], below + inside[1])
                                              if inside else away),
                    f"Windows {exe} under Wine": (program, (linux_window["x"] + inside[0],
                                                            linux_window["y"] + inside[1]) if inside else away)}
        for pids, _ in subjects.values():
            os.kill(pids[0], signal.SIGSTOP)
        session.move(*away)
        time.sleep(args.settle)
        _, x_baseline, _ = sample({}, server, 5.0)

        slices = max(1, round(args.duration / args.slice))
        totals = {}
        for _ in range(slices):
            for name, (pids, at) in subjects.items():
                session.move(*at)
                os.kill(pids[0], signal.SIGCONT)
                time.sleep(args.settle)
                groups = {name: pids}
                if pids is program:
                    wine = wine_processes(prefix)
                    for pid, process in wine.items():
                        if pid not in program:
                            groups.setdefault("  Wine: " + process, []).append(pid)
                figures, x, spent = sample(groups, server, args.duration / slices)
                os.kill(pids[0], signal.SIGSTOP)
                tally = totals.setdefault(name, {"seconds": 0.0, "x": 0.0, "parts": {}})
                tally["seconds"] += spent
                tally["x"] += max(0.0, x - x_baseline) * spent
                for part, ms in figures.items():
                    tally["parts"][part] = tally["parts"].get(part, 0.0) + ms * spent
        for pids, _ in subjects.values():
            os.kill(pids[0], signal.SIGCONT)

    print(f"command: {' '.join([sys.executable] + sys.argv)}")
    print(f"Xvfb 1280x1600, {os.cpu_count()} CPUs, {args.duration:g} s per subject in slices of "
          f"{args.duration / slices:g} s taken in turn; WINEDLLOVERRIDES={args.dll_overrides}; pointer "
          + (f"at {args.pointer} in each window" if args.pointer else "off every window"))
    print(f"X server idle baseline subtracted: {x_baseline:.3f} ms/s")
    print(f"{'ms of CPU per second':40} {'own':>8} {'X':>8} {'total':>8}")
    for name, tally in totals.items():
        seconds = tally["seconds"]
        parts = {part: ms / seconds for part, ms in tally["parts"].items()}
        x = tally["x"] / seconds
        print(f"{name:40} {parts[name]:8.3f} {x:8.3f} {sum(parts.values()) + x:8.3f}")
        for part, ms in sorted(parts.items(), key=lambda item: -item[1]):
            if part != name and ms >= 0.0005:
                print(f"{part:40} {ms:8.3f}")
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except harness.HarnessError as error:
        print(f"idle_wine.py: {error}", file=sys.stderr)
        sys.exit(2)
