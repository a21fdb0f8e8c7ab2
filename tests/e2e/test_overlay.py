"""Quillomet on a real X server: its window, its see-through background, its errors.

A solid window of a known colour lies under the overlay like a desktop, so every pixel of the
overlay's rectangle is either that colour (the overlay lets it through) or the overlay's own.
"""

import datetime
import errno
import os
import re
import signal
import subprocess
import time
import unittest

from harness import CompositorClaim, E2ETestCase, Image, WindowEvents, env_path, process_stat, wait_until

PROGRAM = "Quillomet"
DATE_FILE = "gaokaoday.txt"
SCREEN = (1280, 1024)

# The overlay window: left 3390, top 255, 14430 x 7515 twips at 15 twips per pixel.
WINDOW = (3390 // 15, 255 // 15, 14430 // 15, 7515 // 15)
assert WINDOW == (226, 17, 962, 501)

DESKTOP = (0x20, 0x70, 0x40)  # the window under the overlay; greenish, so no label colour is near it

WHITE, RED, BLUE, MAGENTA = (255, 255, 255), (255, 0, 0), (0, 0, 255), (255, 0, 255)


def twips(left, top, width, height):
    return left // 15, top // 15, width // 15, height // 15


# Label boxes in window pixels: (left, top, width, height).
TOP_LINE_BOXES = [
    twips(1080, 120, 12975, 1455), twips(1080, 180, 12255, 1950), twips(1140, 120, 12135, 1515),  # Label1
    twips(3240, 120, 4575, 1815), twips(3240, 180, 5295, 1455), twips(3300, 120, 5295, 1455),     # Label2
    twips(1080, 120, 2175, 1215), twips(3315, 120, 3615, 1215), twips(6750, 120, 2295, 1215),     # Label3
]
DAY_BOXES = [twips(1680, 840, 6735, 2775), twips(1800, 840, 6735, 2775), twips(1680, 960, 6735, 2775),
             twips(1680, 840, 6735, 2775)]                                                        # Label4
TIME_BOXES = [twips(1440, 3840, 7695, 1215), twips(1320, 3840, 7695, 1215), twips(1440, 3900, 7695, 1095),
              twips(1400, 3840, 7695, 1455)]                                                      # Label5
TOP_LINE_BOTTOM = max(y + h for _, y, _, h in TOP_LINE_BOXES)  # first row below the top line: 142

# How far green may rise above red or blue in an opaque pixel. Every label colour, and any blend
# of label colours among themselves, has green <= red and green <= blue; a blend with the green
# key colour has green above one of them by (1 - coverage) * 255.
GREEN_EXCESS = 8


def exam_date_file(now=None):
    """The file the launcher writes for the next exam still to come."""
    now = now or datetime.datetime.now()
    year = now.year if now < datetime.datetime(now.year, 6, 7, 9) else now.year + 1
    return b"6/7/%d\r\n" % year


def inside(boxes, x, y):
    return any(bx <= x < bx + bw and by <= y < by + bh for bx, by, bw, bh in boxes)


class Frame:
    """The overlay's rectangle on the screen, split into see-through and opaque pixels."""

    def __init__(self, image, exclude=None):
        self.image = image
        self.opaque = {}
        ex = exclude
        for x, y, rgb in image.pixels():
            if ex and ex[0] <= image.x + x < ex[0] + ex[2] and ex[1] <= image.y + y < ex[1] + ex[3]:
                continue
            if rgb != DESKTOP:
                self.opaque[(x, y)] = rgb

    def count(self, colour):
        return sum(1 for rgb in self.opaque.values() if rgb == colour)

    def greenish(self):
        return sorted((xy, rgb) for xy, rgb in self.opaque.items() if rgb[1] > min(rgb[0], rgb[2]) + GREEN_EXCESS)

    def outside(self, boxes):
        return sorted(xy for xy in self.opaque if not inside(boxes, *xy))

    def solid_pixel(self, colour, radius=3, region=None):
        """A pixel of colour whose whole (2r+1)^2 neighbourhood is opaque; None if there is none."""
        for (x, y), rgb in sorted(self.opaque.items()):
            if rgb != colour or (region and not inside([region], x, y)):
                continue
            if all((x + dx, y + dy) in self.opaque for dx in range(-radius, radius + 1)
                   for dy in range(-radius, radius + 1)):
                return x, y
        return None

    def clear_pixel(self, radius=3):
        """A see-through pixel with a see-through neighbourhood, far from the labels' boxes."""
        w, h = self.image.width, self.image.height
        for y in range(h - 40, radius, -7):
            for x in range(w - 40, radius, -7):
                if not any((x + dx, y + dy) in self.opaque for dx in range(-radius, radius + 1)
                           for dy in range(-radius, radius + 1)):
                    return x, y
        return None


class OverlayTestCase(E2ETestCase):
    session_name = "overlay"

    def setUp(self):
        super().setUp()
        self.app_dir = env_path("QUILLOMET_APP_DIR")
        self.desktop = self.session.start([env_path("QUILLOMET_E2E_CLICK_TARGET"),
                                           "%dx%d+0+0" % SCREEN, "%02x%02x%02x" % DESKTOP])
        self.desktop_window = self.session.wait_window(self.desktop)
        wait_until(lambda: self.desktop.stdout_lines(), 5, "the desktop window to be drawn")
        # Rest the pointer away from the overlay.
        self.session.move(SCREEN[0] - 1, SCREEN[1] - 1)

    def start_overlay(self, date_text):
        """Starts the overlay with date_text as its exam date file, or with none if None."""
        if date_text is None:
            return self.session.start_app(self.app_dir, PROGRAM, remove=[DATE_FILE])
        return self.session.start_app(self.app_dir, PROGRAM, files={DATE_FILE: date_text})

    def wait_overlay_window(self, overlay, timeout=15):
        return self.session.wait_window(overlay, timeout=timeout, size=WINDOW[2:])

    def frame(self, exclude=None):
        return Frame(self.session.screenshot(WINDOW), exclude)


class OverlayWindowTest(OverlayTestCase):
    def test_window_place_and_kind(self):
        overlay = self.start_overlay(exam_date_file())
        window = self.wait_overlay_window(overlay)
        info = self.session.wininfo(window)
        self.assertEqual((info["x"], info["y"], info["width"], info["height"]), WINDOW)
        state = self.session.net_wm_state(window)
        self.assertIn("_NET_WM_STATE_SKIP_TASKBAR", state)
        self.assertNotIn("_NET_WM_STATE_ABOVE", state)  # an ordinary window, never kept on top
        self.assertEqual(info["override_redirect"], "no")
        # Borderless: Motif hints with the decorations flag set and no decorations.
        hints = [int(v, 16) for v in (self.session.xprop(window, "_MOTIF_WM_HINTS") or "").split(",") if v.strip()]
        self.assertTrue(len(hints) >= 3 and hints[0] & 2 and hints[2] == 0, f"_MOTIF_WM_HINTS {hints}")
        self.assertIsNotNone(self.session.shape_extents(window), "the window has no shape")
        # Takes no input in any window manager's eyes: no input hint, no protocol to take the
        # focus, and no user time of 0, which makes window managers hide a window or mark it.
        self.assertIn("input or input focus: False", self.session.xprop(window, "WM_HINTS") or "")
        self.assertNotIn("WM_TAKE_FOCUS", self.session.xprop(window, "WM_PROTOCOLS") or "")
        self.assertNotEqual(self.session.xprop(window, "_NET_WM_USER_TIME"), "0")

    def test_runs_on_one_thread_and_the_x_reader_without_widgets(self):
        # What the overlay costs all day: no widget library mapped, no accessibility bus
        # connection with a thread of its own.
        overlay = self.start_overlay(exam_date_file())
        self.wait_overlay_window(overlay)
        time.sleep(1.5)  # past the first tick
        with open(f"/proc/{overlay.pid}/maps", encoding="utf-8", errors="replace") as f:
            libraries = {line.split()[-1].rsplit("/", 1)[-1] for line in f if ".so" in line}
        self.assertEqual([name for name in libraries if name.startswith("libQt6Widgets")], [])
        threads = sorted(open(f"/proc/{overlay.pid}/task/{tid}/comm").read().strip()
                         for tid in os.listdir(f"/proc/{overlay.pid}/task"))
        self.assertEqual(threads, sorted(["Quillomet", "QXcbEventQueue"]))

    def test_labels_stay_empty_until_the_first_tick(self):
        for attempt in range(3):
            overlay = self.start_overlay(exam_date_file())
            window = self.wait_overlay_window(overlay)
            seen = time.monotonic()
            shot = self.session.screenshot(WINDOW)
            if time.monotonic() - seen < 0.6:
                early = Frame(shot)
                break
            # Too slow to be sure the first tick had not come; try a fresh start.
            overlay.kill()
        else:
            self.skipTest("could not take a screenshot within 0.6 s of the window's mapping")

        self.assertGreater(early.count(WHITE), 0, "the top line is not drawn at start")
        below = [xy for xy in early.opaque if xy[1] >= TOP_LINE_BOTTOM]
        self.assertEqual(below[:10], [], "day or time drawn before the first tick")
        self.assertEqual(early.outside(TOP_LINE_BOXES)[:10], [])

        def ticked():
            frame = self.frame()
            return frame if any(xy[1] >= TOP_LINE_BOTTOM for xy in frame.opaque) else None

        late = wait_until(ticked, 5, "the day and time labels to fill")
        self.assertTrue(overlay.running())
        day = [xy for xy in late.opaque if xy[1] >= TOP_LINE_BOTTOM and inside(DAY_BOXES, *xy)]
        time_text = [xy for xy in late.opaque if inside(TIME_BOXES, *xy) and not inside(DAY_BOXES, *xy)]
        self.assertGreater(len(day), 500, "no day count")
        self.assertGreater(len(time_text), 500, "no time text")
        self.assertEqual(self.session.windows_of(overlay.pid), [window])

    def test_only_label_colours_are_drawn_and_the_key_colour_is_see_through(self):
        overlay = self.start_overlay(exam_date_file())
        self.wait_overlay_window(overlay)
        time.sleep(2.5)  # a couple of ticks
        frame = self.frame()
        self.assertTrue(overlay.running())

        total = WINDOW[2] * WINDOW[3]
        self.assertGreater(len(frame.opaque), 2000)
        self.assertGreater(total - len(frame.opaque), total // 2, "most of the window should be see-through")
        self.assertEqual(frame.greenish()[:10], [], "key green shows or bleeds into the text")
        for name, colour in (("white", WHITE), ("red", RED), ("blue", BLUE), ("magenta", MAGENTA)):
            self.assertGreater(frame.count(colour), 20, f"no {name} {colour} pixels")
        self.assertEqual(frame.outside(TOP_LINE_BOXES + DAY_BOXES + TIME_BOXES)[:10], [],
                         "pixels drawn outside every label's box")
        # Every red copy lies under white text of the same label, offset by 4 to 8 pixels.
        self.assertGreater(sum(1 for (x, y), rgb in frame.opaque.items() if rgb == RED
                               and inside(DAY_BOXES, x, y) and y >= TOP_LINE_BOTTOM), 20)


class OverlayPointerTest(OverlayTestCase):
    def test_clicks_pass_through_see_through_pixels_only(self):
        overlay = self.start_overlay(exam_date_file())
        window = self.wait_overlay_window(overlay)
        time.sleep(1.8)  # the first tick has drawn the day count
        frame = self.frame()
        text = frame.solid_pixel(WHITE, region=DAY_BOXES[3]) or frame.solid_pixel(WHITE)
        clear = frame.clear_pixel()
        self.assertIsNotNone(text, "no white text pixel inside solid text")
        self.assertIsNotNone(clear, "no see-through pixel")
        text_at = (WINDOW[0] + text[0], WINDOW[1] + text[1])
        clear_at = (WINDOW[0] + clear[0], WINDOW[1] + clear[1])

        self.assertEqual(self.session.pointer_window(*text_at), window)
        self.assertEqual(self.session.pointer_window(*clear_at), self.desktop_window)

        presses = len(self.desktop.stdout_lines())
        self.session.click(*text_at)
        time.sleep(0.3)
        self.assertEqual(len(self.desktop.stdout_lines()), presses, "a click on text reached the desktop")
        self.session.click(*clear_at)
        wait_until(lambda: len(self.desktop.stdout_lines()) > presses, 5, "the click to reach the desktop")
        self.assertEqual(self.desktop.stdout_lines()[presses:], ["press 1 %d %d" % clear_at])

        # The click on the text changed nothing.
        self.assertTrue(overlay.running())
        info = self.session.wininfo(window)
        self.assertEqual((info["x"], info["y"], info["width"], info["height"]), WINDOW)
        self.assertEqual(self.session.windows_of(overlay.pid), [window])


def bounding(boxes):
    """The smallest rectangle around boxes, on the screen."""
    left = min(x for x, _, _, _ in boxes)
    top = min(y for _, y, _, _ in boxes)
    right = max(x + w for x, _, w, _ in boxes)
    bottom = max(y + h for _, y, _, h in boxes)
    return WINDOW[0] + left, WINDOW[1] + top, right - left, bottom - top


class OverlayRewriteTest(OverlayTestCase):
    REWRITES = 1000
    PAUSE_MS = 10

    def test_overlay_survives_a_thousand_rewrites_and_follows_the_last(self):
        year = int(exam_date_file()[4:8])
        overlay = self.start_overlay(b"6/7/%d\r\n" % year)
        window = self.wait_overlay_window(overlay)
        days, top = bounding(DAY_BOXES), bounding(TOP_LINE_BOXES)
        time.sleep(1.5)  # past the first tick
        days_before = self.session.screenshot(days).rgb
        top_before = self.session.screenshot(top).rgb

        # Other years, then back to the first, with the launcher's writer; the last write is the first year.
        answers = [str(year + 1), str(year + 2)[2:], str(year + 3), str(year)]
        self.assertEqual(answers[(self.REWRITES - 1) % len(answers)], str(year))
        writer = subprocess.Popen([env_path("QUILLOMET_DATE_FILE_STRESS"), "rewrite", overlay.app_dir,
                                   str(self.REWRITES), str(self.PAUSE_MS), *answers],
                                  stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        changed = False
        try:
            while writer.poll() is None:
                self.assertTrue(overlay.running(), f"{PROGRAM} ended during the rewrites: {overlay.stderr()}")
                self.assertEqual(self.session.windows_of(overlay.pid), [window], "a window other than the overlay")
                changed = changed or self.session.screenshot(days).rgb != days_before
                time.sleep(0.5)
        finally:
            out, err = writer.communicate(timeout=120)
        self.assertEqual(writer.returncode, 0, err.decode(errors="replace"))
        self.assertEqual(out.split(), [b"rewrites", b"%d" % self.REWRITES])
        self.assertTrue(changed, "the day count never followed the rewritten dates")

        with open(os.path.join(overlay.app_dir, DATE_FILE), "rb") as f:
            self.assertEqual(f.read(), b"6/7/%d\r\n" % year)
        wait_until(lambda: self.session.screenshot(days).rgb == days_before, 5,
                   "the day count to come back to the first year's")
        self.assertEqual(self.session.screenshot(top).rgb, top_before, "the year at the top changed")
        self.assertTrue(overlay.running())
        self.assertEqual(self.session.windows_of(overlay.pid), [window])


class OverlayStopTest(OverlayTestCase):
    def test_a_stopped_overlay_never_freezes_another_client(self):
        # The overlay stops itself inside any server grab it takes; the test
        # stops it at other moments of its ticks. Either way another client
        # must still be answered.
        folder = self.session.copy_app(self.app_dir, {DATE_FILE: exam_date_file()})
        env = dict(self.session.env)
        env["LD_PRELOAD"] = env_path("QUILLOMET_E2E_STOP_IN_GRAB")
        env["ASAN_OPTIONS"] = ":".join(filter(None, [env.get("ASAN_OPTIONS"), "verify_asan_link_order=0"]))
        overlay = self.session.start([os.path.join(folder, PROGRAM)], env=env)
        self.wait_overlay_window(overlay)
        for pause in (1.2, 0.35, 0.5, 0.8, 0.65):  # past the first tick, then at several points of a tick
            time.sleep(pause)
            self.assertNotEqual(process_stat(overlay.pid)[0], "T", "the overlay stopped inside a server grab")
            os.kill(overlay.pid, signal.SIGSTOP)
            try:
                answer = self.session.run_raw(["xdpyinfo"], timeout=5)
            except subprocess.TimeoutExpired:
                self.fail("another client got no answer from the X server while the overlay was stopped")
            finally:
                os.kill(overlay.pid, signal.SIGCONT)
            self.assertEqual(answer.returncode, 0, answer.stderr)
        self.assertTrue(overlay.running())


class OverlayWindowOpaqueTest(OverlayWindowTest):
    """The window and its pixels on a server without the Composite extension, where no visual has
    alpha: the window is opaque and its bounding shape alone cuts the key colour out."""

    xvfb_args = ("-extension", "Composite")


class OverlayPointerOpaqueTest(OverlayPointerTest):
    """Clicks on the same server: the opaque window has no input shape of its own."""

    xvfb_args = ("-extension", "Composite")


class OverlayRepaintTest(OverlayTestCase):
    """The window's picture lives on the X server: what another window covered comes back while the
    overlay cannot draw at all. Here no compositor runs, so the window has no alpha channel."""

    depth = 24
    # Whether a compositor is seen to run when the overlay starts, and gone before the test.
    compositor_at_start = False

    def test_a_stopped_overlay_is_repainted_by_the_server(self):
        claim = CompositorClaim(self.session.display) if self.compositor_at_start else None
        try:
            overlay = self.start_overlay(exam_date_file())
            window = self.wait_overlay_window(overlay)
        finally:
            if claim:
                claim.close()
        self.assertIn("Depth: %d" % self.depth, self.session.run(["xwininfo", "-id", str(window)]))
        if claim:
            wait_until(lambda: self.session.shape_extents(window) is not None, 5, "the bounding shape")
        time.sleep(1.5)  # past the first tick
        os.kill(overlay.pid, signal.SIGSTOP)
        try:
            shown = self.session.screenshot(WINDOW)
            self.assertGreater(Frame(shown).count(WHITE), 0, "nothing drawn before the cover")
            cover_colour = (0x10, 0x20, 0x30)
            cover = self.session.start([env_path("QUILLOMET_E2E_CLICK_TARGET"),
                                        "%dx%d+%d+%d" % (WINDOW[2], WINDOW[3], WINDOW[0], WINDOW[1]),
                                        "%02x%02x%02x" % cover_colour])
            wait_until(lambda: self.session.screenshot(WINDOW).count(cover_colour) == WINDOW[2] * WINDOW[3], 5,
                       "the cover to hide the overlay")
            cover.kill()
            wait_until(lambda: self.session.screenshot(WINDOW).rgb == shown.rgb, 5,
                       "the overlay's pixels to come back without the overlay")
        finally:
            os.kill(overlay.pid, signal.SIGCONT)
        self.assertTrue(overlay.running())


class OverlayRepaintAlphaTest(OverlayRepaintTest):
    """The same with the alpha channel a window gets when it starts under a compositor, which then
    ends: the server keeps the window's pixels in a picture of their own and composites them."""

    depth = 32
    compositor_at_start = True


class OverlayRepaintOpaqueTest(OverlayRepaintTest):
    """The same on a server without the Composite extension: no visual has alpha, even under a
    compositor, so the window is drawn straight onto the screen."""

    xvfb_args = ("-extension", "Composite")
    compositor_at_start = True


class OverlayErrorTest(OverlayTestCase):
    """The error box is a program of its own that runs in the overlay's place, a child tied to
    its process; the error's number is the exit status. Its windows come from a new X client,
    which may be given the ids the overlay's windows had, so windows are told apart by size."""

    def error_box(self, overlay, timeout=15):
        def find():
            if not overlay.running():
                raise AssertionError(f"{PROGRAM} ended with status {overlay.returncode} without an error box")
            infos = [(w, self.session.wininfo(w) or {}) for w in self.session.windows_of(overlay.pid, children=True)]
            return [(w, i) for w, i in infos if i.get("width", 0) >= 10 and (i["width"], i["height"]) != WINDOW[2:]]

        boxes = wait_until(find, timeout, "the error box")
        self.assertEqual(len(boxes), 1, "more than one error box")
        box, info = boxes[0]
        self.assertTrue(self.session.window_name(box), "the error box has no title")
        return box, (info["x"], info["y"], info["width"], info["height"])

    def dismiss(self, overlay, box, geometry, number):
        x, y, w, h = geometry
        self.session.focus(box)
        self.session.move(x + w // 2, y + h // 2)
        self.session.key("Return")
        self.assertEqual(overlay.wait(5), number, "a run-time error ends the program with its number as status")

    def test_missing_file_shows_an_error_box_and_never_the_overlay(self):
        events = WindowEvents(self.session, env_path("QUILLOMET_E2E_WINDOW_EVENTS"))
        started = time.monotonic() * 1000
        overlay = self.start_overlay(None)
        box, geometry = self.error_box(overlay)
        time.sleep(1.5)  # a timer that ran anyway would tick now
        self.assertEqual(self.error_box(overlay)[0], box)
        self.dismiss(overlay, box, geometry, 53)
        mapped = {window for t, window, _ in events.maps() if t >= started and window != box}
        mapped.discard(self.desktop_window)
        self.assertEqual(mapped, set(), "windows other than the error box were mapped")

    def test_without_the_error_box_program_the_error_goes_to_stderr(self):
        overlay = self.session.start_app(self.app_dir, PROGRAM, remove=[DATE_FILE, "errorbox"])
        self.assertEqual(overlay.wait(15), 53, "the error's number is the exit status all the same")
        stderr = overlay.stderr()
        self.assertIn("Run-time error 53", stderr)
        self.assertIn(DATE_FILE, stderr)
        self.assertIn("could not be started", stderr)

    def test_text_that_is_not_a_date_ends_the_program_at_the_first_tick(self):
        events = WindowEvents(self.session, env_path("QUILLOMET_E2E_WINDOW_EVENTS"))
        overlay = self.start_overlay(b"6/7/abcd\r\n")
        self.wait_overlay_window(overlay)
        box, geometry = self.error_box(overlay)
        maps = [(t, geometry_at_map) for t, _, geometry_at_map in events.maps() if geometry_at_map]
        shown = min(t for t, g in maps if g[2:] == WINDOW[2:])
        boxed = min(t for t, g in maps if g[2:] == geometry[2:] and t > shown)
        waited = (boxed - shown) / 1000
        self.assertGreater(waited, 0.5, "the error came at start, not at the first tick")
        self.assertLess(waited, 5.0)

        # The tick failed before it changed a label: if the overlay still shows, it shows the top line only.
        overlays = [w for w in self.session.windows_of(overlay.pid)
                    if ((self.session.wininfo(w) or {}).get("width"), (self.session.wininfo(w) or {}).get("height"))
                    == WINDOW[2:]]
        if overlays:
            frame = self.frame(exclude=geometry)
            self.assertGreater(frame.count(WHITE), 0, "the year line is missing")
            self.assertEqual([xy for xy in frame.opaque if xy[1] >= TOP_LINE_BOTTOM][:10], [])
        time.sleep(1.5)  # no second box from later ticks
        self.error_box(overlay)
        self.dismiss(overlay, box, geometry, 13)

    def test_markup_in_the_date_file_is_shown_as_text(self):
        # Read as markup, the box would show the picture, or open the FIFO for reading and wait
        # there for a writer before it ever maps.
        marker = (0xC0, 0x10, 0xF0)
        picture = self.session.path("marker.png")
        Image(200, 150, bytes(marker) * 200 * 150).save_png(picture)
        fifo = self.session.path("fifo")
        os.mkfifo(fifo)
        for what, named in (("a picture", picture), ("a FIFO", fifo)):
            with self.subTest(what):
                overlay = self.start_overlay(b"6/7/<img src=%s>\r\n" % named.encode())
                box, geometry = self.error_box(overlay)
                shot = self.session.screenshot(geometry)
                self.assertEqual(shot.count(marker), 0, "the box shows the picture its text names")
                with self.assertRaises(OSError) as opened:  # ENXIO: nobody has the FIFO open for reading
                    os.close(os.open(fifo, os.O_WRONLY | os.O_NONBLOCK))
                self.assertEqual(opened.exception.errno, errno.ENXIO, "the FIFO was opened")
                self.dismiss(overlay, box, geometry, 13)

    def test_error_box_maps_while_every_output_is_off(self):
        # A laptop with its lid closed: the screen keeps its size, no output shows any of it.
        # Qt then knows one screen without area; the box must map all the same, to be there
        # when an output comes back.
        name = re.search(r"^(\S+) connected", self.session.run(["xrandr", "-q"]), re.M).group(1)
        self.session.run(["xrandr", "--output", name, "--off", "--fb", "%dx%d" % SCREEN])
        self.assertNotRegex(self.session.run(["xrandr", "-q"]), r"(?m)^\S+ connected (primary )?\d+x\d+\+",
                            "an output is still on")
        overlay = self.start_overlay(b"6/7/abcd\r\n")
        box, _ = self.error_box(overlay)
        self.session.run(["xrandr", "--output", name, "--auto"])
        time.sleep(0.5)  # the screen change reaches the box
        returned, geometry = self.error_box(overlay)
        self.assertEqual(returned, box)
        x, y, w, h = geometry
        self.assertTrue(0 <= x and 0 <= y and x + w <= SCREEN[0] and y + h <= SCREEN[1], f"box at {geometry}")
        self.dismiss(overlay, box, geometry, 13)

    def test_without_a_display_the_error_box_reports_on_stderr(self):
        # The box cannot be shown at all: Qt's platform plugin finds no display to connect to.
        folder = self.session.copy_app(self.app_dir)
        env = {k: v for k, v in self.session.env.items() if k != "DISPLAY"}
        box = self.session.start([os.path.join(folder, "errorbox"), PROGRAM, "53", "File not found",
                                  "the cause\nthe context"], env=env)
        self.assertEqual(box.wait(15), 53, "the error's number is the exit status all the same")
        self.assertIn(f"{PROGRAM}: Run-time error 53: File not found\nthe cause\nthe context\n", box.stderr())


class OverlayFolderArgumentTest(OverlayTestCase):
    """The one argument the overlay takes: the folder to start in, where it reads the exam date
    file; the Windows start-at-login entry names it, since login starts programs elsewhere."""

    def test_the_date_file_is_read_in_the_folder_named_by_the_argument(self):
        year = int(exam_date_file()[4:8]) + 3
        top = bounding(TOP_LINE_BOXES)
        # What that year's top line looks like, read beside the program as without an argument.
        reference = self.start_overlay(b"6/7/%d\r\n" % year)
        self.wait_overlay_window(reference)
        time.sleep(1.5)  # past the first tick
        expected = self.session.screenshot(top).rgb
        reference.kill()
        reference.wait(5)

        # No date file beside the program, where it would show the error box; the argument is
        # relative to the working folder it starts in, a folder of neither.
        parent = self.session.path("elsewhere")
        folder = os.path.join(parent, "高考 date")
        os.makedirs(folder)
        with open(os.path.join(folder, DATE_FILE), "wb") as f:
            f.write(b"6/7/%d\r\n" % year)
        overlay = self.session.start_app(self.app_dir, PROGRAM, remove=[DATE_FILE], args=["高考 date"],
                                         cwd=parent)
        window = self.wait_overlay_window(overlay)
        time.sleep(1.5)
        self.assertTrue(overlay.running(), overlay.stderr())
        self.assertEqual(self.session.windows_of(overlay.pid, children=True), [window], "an error box")
        self.assertEqual(self.session.screenshot(top).rgb, expected, "the top line is not that year's")

    def test_a_folder_that_cannot_be_entered_is_named_and_no_window_shows(self):
        events = WindowEvents(self.session, env_path("QUILLOMET_E2E_WINDOW_EVENTS"))
        started = time.monotonic() * 1000
        missing = self.session.path("no such folder")
        overlay = self.start_overlay_with([missing])
        self.assertEqual(overlay.wait(15), 1, overlay.stderr())
        self.assertIn(f'Quillomet: cannot change to the folder "{missing}"', overlay.stderr())
        mapped = {window for t, window, _ in events.maps() if t >= started}
        mapped.discard(self.desktop_window)
        self.assertEqual(mapped, set(), "a window was mapped")

        overlay = self.start_overlay_with([self.session.path(""), missing])
        self.assertEqual(overlay.wait(15), 1, overlay.stderr())
        self.assertIn("takes at most one argument", overlay.stderr())

    def start_overlay_with(self, args):
        return self.session.start_app(self.app_dir, PROGRAM, files={DATE_FILE: exam_date_file()}, args=args)



class NoDisplayTest(unittest.TestCase):
    """Both programs started where no window can be shown (from a text console, or with a display
    that is gone) say so and end with status 1; the toolkit once aborted them (134, a core)."""

    def test_each_program_names_the_display_and_ends(self):
        app_dir = env_path("QUILLOMET_APP_DIR")
        cases = [(program, display, said) for program in (PROGRAM, "main") for display, said in (
            (None, "no display is named (DISPLAY is not set)"), (":1999", 'the display ":1999" cannot be reached'))]
        for program, display, said in cases:
            with self.subTest(program=program, display=display):
                env = {key: value for key, value in os.environ.items()
                       if key not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
                if display:
                    env["DISPLAY"] = display
                result = subprocess.run([os.path.join(app_dir, program)], cwd=app_dir, env=env,
                                        stdin=subprocess.DEVNULL, capture_output=True, timeout=30)
                stderr = result.stderr.decode(errors="replace")
                self.assertEqual(result.returncode, 1, stderr)
                self.assertIn(f"{program}: no window can be shown: {said}", stderr)


if __name__ == "__main__":
    unittest.main()
