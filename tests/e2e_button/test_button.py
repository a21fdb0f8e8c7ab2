"""The styled button on a real X server: events under xdotool's keys and pointer, looks from
screenshots.

The gallery runs in test mode (STYLED_BUTTON_GALLERY_LOG), which writes every event of every
button to standard output, a line each: "<button> <event> <arguments>". Expected colours are the
theme tables' own: theme 1's top row is its slot A colour, its bottom row the last step of the
ramp from slot D to the glow colour G over the tile's height.
"""

import errno
import os
import time
import unittest

from harness import E2ETestCase, HarnessError, Image, env_path, wait_until

PROGRAM = "styled_button_gallery"
QUIET = 0.4  # seconds to wait before concluding that nothing happens: eight ticks of the poll

# The probe form at (200, 100), 400 x 300, green where no button covers it.
FORM = (200, 100, 400, 300)
GREEN = (0, 255, 0)
PROBE = """Begin Form Probe
    Left = 3000
    Top = 1500
    Width = 6000
    Height = 4500
    BorderStyle = 0
    BackColor = 0x0000FF00
    Begin StylerButton First
        Left = 300
        Top = 300
        Width = 2415
        Height = 615
        TabIndex = 0
        Caption = "First"
        ForeColor = 0x00FFFFFF
    End
    Begin StylerButton Second
        Left = 300
        Top = 1200
        Width = 2415
        Height = 615
        TabIndex = 1
        Caption = "Second"
        ForeColor = 0x00FFFFFF
    End
    Begin StylerButton Round
        Left = 300
        Top = 2100
        Width = 3000
        Height = 900
        TabIndex = 2
        Caption = "Round"
        RoundedValue = 41
    End
    Begin StylerButton Off
        Left = 3300
        Top = 300
        Width = 2415
        Height = 615
        TabIndex = 3
        Caption = "Off"
        Enabled = False
    End
    Begin StylerButton ToggleEnabled
        Left = 3300
        Top = 1200
        Width = 2415
        Height = 615
        TabIndex = 4
        Theme = 2
        Caption = "Toggle"
    End
End
"""

# Screen rectangles (x, y, w, h) of the buttons.
BUTTONS = {
    "First": (220, 120, 161, 41),
    "Second": (220, 180, 161, 41),
    "Round": (220, 240, 200, 60),
    "Off": (420, 120, 161, 41),
    "ToggleEnabled": (420, 180, 161, 41),
}

# Theme 1 on a 161 x 41 button. Row 0 is the top edge colour A of the upper gradient; row 40 is
# row 13 of the 14-row tiles, D + (G - D) * 13 / 14 rounded, e.g. Normal red 13 + 12 * 13 / 14.
TOP_ROW = {"Normal": (196, 204, 204), "Hover": (196, 204, 204), "Focused": (196, 204, 204),
           "Pressed": (182, 193, 195), "Disabled": (182, 193, 195)}
BOTTOM_ROW = {"Normal": (24, 75, 107), "Hover": (79, 164, 181), "Focused": (49, 123, 155),
              "Pressed": (42, 134, 187),
              # The disabled layer's lower gradient, 0,0,0 to 50,50,54 over rows 20 to 40.
              "Disabled": (47, 47, 51)}
BLACK = (0, 0, 0)


def centre(name, dx=None, dy=None):
    x, y, w, h = BUTTONS[name]
    return x + (w // 2 if dx is None else dx), y + (h // 2 if dy is None else dy)


class ButtonCase(E2ETestCase):
    session_name = "button"

    def start_gallery(self, design=PROBE, files=None, size=FORM[2:]):
        """Starts the gallery in test mode on `design` (None: its built-in one)."""
        app_dir = env_path("QUILLOMET_APP_DIR")
        self.session.move(5, 5)
        files = dict(files or {})
        if design is not None:
            files["probe.form"] = design.encode()
        folder = self.session.copy_app(app_dir, files)
        args = [os.path.join(folder, PROGRAM)] + ([os.path.join(folder, "probe.form")] if design is not None else [])
        self.process = self.session.start(args, env=dict(self.session.env, STYLED_BUTTON_GALLERY_LOG="1"))
        if size is not None:
            self.window = self.session.wait_window(self.process, size=size)
        return self.process

    # -- the event log ---------------------------------------------------------------------------

    def lines(self):
        return [line for line in self.process.stdout_lines() if " MouseMove " not in line]

    def wait_line(self, line, after=0, timeout=5.0):
        """Waits for `line` among the lines after the first `after` ones."""
        wait_until(lambda: line in self.lines()[after:], timeout, f"the event {line!r}; seen {self.lines()[-8:]}")

    def mark(self):
        """The number of log lines so far: what comes after it is the reaction to what follows."""
        return len(self.lines())

    def since(self, mark, button=None):
        lines = self.lines()[mark:]
        return [line for line in lines if button is None or line.split(" ", 1)[0] == button]

    def wait_since(self, mark, expected, button=None, timeout=5.0):
        """Waits until the lines after mark are exactly `expected` (checked once they are as many)."""
        wait_until(lambda: len(self.since(mark, button)) >= len(expected), timeout,
                   f"{expected}; seen {self.since(mark, button)}")
        time.sleep(QUIET / 2)  # anything more that would follow
        self.assertEqual(self.since(mark, button), expected)

    # -- the screen ------------------------------------------------------------------------------

    def button_pixel(self, name, x, y):
        bx, by, _, _ = BUTTONS[name]
        return self.session.screenshot((bx + x, by + y, 1, 1)).pixel(0, 0)

    def wait_pixel(self, name, x, y, colour, what):
        wait_until(lambda: self.button_pixel(name, x, y) == colour, 5,
                   f"{what}: pixel {x},{y} of {name} to be {colour}, is {self.button_pixel(name, x, y)}")

    def hover(self, name, dx=None, dy=None):
        mark = self.mark()
        x, y = centre(name, dx, dy)
        self.session.move(x, y)
        self.wait_line(f"{name} MouseEnters {x} {y}", mark)
        return mark


class ButtonHoverTest(ButtonCase):
    def test_enters_and_leaves_carry_screen_coordinates(self):
        self.start_gallery()
        # 20 pixels right of and 10 below First's top-left corner at (220, 120).
        mark = self.mark()
        self.session.move(240, 130)
        self.wait_line("First MouseEnters 240 130")
        self.session.move(5, 5)
        self.wait_line("First MouseLeaves 5 5")
        self.assertEqual(self.since(mark), ["First MouseEnters 240 130", "First MouseLeaves 5 5"])

    def test_moving_between_buttons_leaves_one_and_enters_the_other(self):
        self.start_gallery()
        self.hover("First")
        mark = self.mark()
        x, y = centre("Second")
        self.session.move(x, y)
        self.wait_line(f"Second MouseEnters {x} {y}")
        self.assertIn(f"First MouseLeaves {x} {y}", self.since(mark))

    def test_a_cut_off_corner_is_not_over_the_button(self):
        self.start_gallery()
        # Round's corner ellipse is 40 pixels wide: its pixel (2, 2) lies outside its region.
        mark = self.mark()
        x, y = centre("Round", 2, 2)
        self.session.move(x, y)
        time.sleep(QUIET)
        self.assertEqual(self.since(mark), [])
        self.assertEqual(self.session.screenshot((x, y, 1, 1)).pixel(0, 0), GREEN)
        self.hover("Round")

    def test_a_disabled_button_enters_only_once_it_is_enabled(self):
        self.start_gallery()
        mark = self.mark()
        x, y = centre("Off")
        self.session.move(x, y)
        time.sleep(QUIET)
        self.assertEqual(self.since(mark, "Off"), [])
        # The pointer rests on Off; Enter on ToggleEnabled (the fifth in tab order) enables it.
        self.session.key("Tab", "Tab", "Tab", "Tab", "Return")
        self.wait_line("ToggleEnabled Click")
        self.wait_line(f"Off MouseEnters {x} {y}")

    def test_a_window_above_the_button_takes_the_pointer_away(self):
        self.start_gallery()
        x, y = centre("Second")
        self.hover("Second")
        mark = self.mark()
        target = self.session.start([env_path("QUILLOMET_E2E_CLICK_TARGET"), f"60x30+{x - 30}+{y - 15}", "203040"])
        wait_until(lambda: any(line.startswith("ready") for line in target.stdout_lines()), 5, "the covering window")
        self.wait_line(f"Second MouseLeaves {x} {y}", mark)
        target.kill()
        self.wait_line(f"Second MouseEnters {x} {y}", mark)
        self.assertEqual(self.since(mark), [f"Second MouseLeaves {x} {y}", f"Second MouseEnters {x} {y}"])


class ButtonInputTest(ButtonCase):
    def test_a_click_is_down_up_and_click_at_the_position_in_the_button(self):
        self.start_gallery()
        self.hover("First", 80, 20)
        mark = self.mark()
        self.session.run(["xdotool", "click", "1"])
        self.wait_since(mark, ["First MouseDown 1 0 80 20", "First MouseUp 1 0 80 20", "First Click"])

    def test_a_double_click_replaces_the_second_press(self):
        self.start_gallery()
        self.hover("First", 80, 20)
        mark = self.mark()
        self.session.run(["xdotool", "click", "--repeat", "2", "--delay", "60", "1"])
        self.wait_since(mark, ["First MouseDown 1 0 80 20", "First MouseUp 1 0 80 20", "First Click",
                               "First DoubleClick", "First MouseUp 1 0 80 20"])

    def test_other_buttons_and_a_release_elsewhere_make_no_click(self):
        self.start_gallery()
        self.hover("First", 80, 20)
        mark = self.mark()
        self.session.run(["xdotool", "click", "3"])
        self.session.run(["xdotool", "mousedown", "1"])
        self.wait_line("First MouseDown 1 0 80 20", mark)
        # The button held, the pointer leaves: the poll sees it go, though the press holds the pointer.
        self.session.move(5, 5)
        self.wait_line("First MouseLeaves 5 5", mark)
        self.session.run(["xdotool", "mouseup", "1"])
        self.wait_since(mark, ["First MouseDown 2 0 80 20", "First MouseUp 2 0 80 20", "First MouseDown 1 0 80 20",
                               "First MouseLeaves 5 5", "First MouseUp 1 0 -215 -115"])

    def test_keys_give_key_codes_characters_and_shift(self):
        self.start_gallery()
        time.sleep(QUIET)  # First has the focus once the window is up
        mark = self.mark()
        self.session.key("space", "Return", "shift+a")
        self.wait_since(mark, ["First KeyDown 32 0", "First KeyPress 32", "First KeyUp 32 0",
                               "First KeyDown 13 0", "First KeyPress 13", "First Click", "First KeyUp 13 0",
                               # xdotool lets go of the keys in the order it pressed them.
                               "First KeyDown 16 1", "First KeyDown 65 1", "First KeyPress 65", "First KeyUp 16 0",
                               "First KeyUp 65 0"])

    def test_tab_moves_the_focus_in_tab_order(self):
        self.start_gallery()
        time.sleep(QUIET)
        mark = self.mark()
        self.session.key("Tab", "space")
        self.wait_since(mark, ["Second KeyUp 9 0", "Second KeyDown 32 0", "Second KeyPress 32", "Second KeyUp 32 0"])

    def test_a_disabled_button_raises_nothing(self):
        self.start_gallery()
        x, y = centre("Off")
        self.session.move(x, y)
        mark = self.mark()
        self.session.run(["xdotool", "click", "1"])
        self.session.run(["xdotool", "click", "--repeat", "2", "--delay", "60", "1"])
        self.session.key("space", "Return")
        time.sleep(QUIET)
        self.assertEqual(self.since(mark), [])


class ButtonLookTest(ButtonCase):
    def test_theme_1_looks_follow_the_pointer_the_focus_and_the_press(self):
        self.start_gallery()
        # First has the focus, Second is untouched, Off is disabled.
        self.wait_pixel("Second", 60, 40, BOTTOM_ROW["Normal"], "Normal")
        self.assertEqual(self.button_pixel("Second", 60, 0), TOP_ROW["Normal"])
        self.wait_pixel("First", 60, 40, BOTTOM_ROW["Focused"], "Focused")
        self.assertEqual(self.button_pixel("First", 3, 2), BLACK, "a dot of the focus rectangle")
        self.assertNotEqual(self.button_pixel("First", 4, 2), BLACK)
        self.assertEqual(self.button_pixel("Off", 60, 0), TOP_ROW["Disabled"])
        self.assertEqual(self.button_pixel("Off", 60, 40), BOTTOM_ROW["Disabled"])
        # The window region cuts one pixel off each corner.
        for name in ("First", "Second", "Off"):
            self.assertEqual(self.button_pixel(name, 0, 0), GREEN, name)
            self.assertEqual(self.button_pixel(name, 160, 40), GREEN, name)
        self.assertNotEqual(self.button_pixel("Second", 1, 0), GREEN)

        self.hover("Second")
        self.wait_pixel("Second", 60, 40, BOTTOM_ROW["Hover"], "Hover")
        self.assertEqual(self.button_pixel("Second", 60, 0), TOP_ROW["Hover"])

        self.session.run(["xdotool", "mousedown", "1"])
        self.wait_pixel("Second", 60, 40, BOTTOM_ROW["Pressed"], "Pressed")
        self.assertEqual(self.button_pixel("Second", 60, 0), TOP_ROW["Pressed"])
        self.assertEqual(self.button_pixel("Second", 3, 2), BLACK, "pressed with the focus: dotted")
        self.session.run(["xdotool", "mouseup", "1"])
        # Still under the pointer: Hover wins over the focus.
        self.wait_pixel("Second", 60, 40, BOTTOM_ROW["Hover"], "Hover after the press")
        self.session.move(5, 5)
        self.wait_pixel("Second", 60, 40, BOTTOM_ROW["Focused"], "Focused once the pointer is gone")
        self.wait_pixel("First", 60, 40, BOTTOM_ROW["Normal"], "First lost the focus")

        # The space bar held down presses the focused button as well.
        self.session.run(["xdotool", "keydown", "space"])
        self.wait_pixel("Second", 60, 40, BOTTOM_ROW["Pressed"], "Pressed by the space bar")
        self.session.run(["xdotool", "keyup", "space"])
        self.wait_pixel("Second", 60, 40, BOTTOM_ROW["Focused"], "Focused once the space bar is up")

    def test_an_icon_beside_the_design_draws_without_its_key_colour(self):
        # 16 x 16, magenta (the default key colour) with a red 4 x 4 square at (6, 6).
        rgb = bytearray()
        for y in range(16):
            for x in range(16):
                rgb += bytes((255, 0, 0) if 6 <= x < 10 and 6 <= y < 10 else (255, 0, 255))
        icon = os.path.join(self.session.dir, "icon.png")
        Image(16, 16, bytes(rgb)).save_png(icon)
        with open(icon, "rb") as f:
            png = f.read()
        design = PROBE.replace('        Caption = "Second"\n',
                               '        Caption = "Second"\n        Begin Picture Icon\n'
                               '            File = "icon.png"\n        End\n')
        self.start_gallery(design, files={"icon.png": png})
        # Icon alignment 1: x = 5; y = 41 / 2 - 16 / 2 = 12.5, to even: 12.
        self.wait_pixel("Second", 5 + 6, 12 + 6, (255, 0, 0), "the icon's red square")
        self.assertEqual(self.button_pixel("Second", 5 + 9, 12 + 9), (255, 0, 0))
        self.assertNotIn(self.button_pixel("Second", 5 + 1, 12 + 1), [(255, 0, 255), (255, 0, 0)])


class GalleryTest(ButtonCase):
    def test_the_built_in_gallery_shows_every_look_and_switches_the_disabled_ones(self):
        self.start_gallery(design=None, size=(790, 610))
        # The form opens at (100, 80); Theme1Normal lies at (120, 52) in it, Theme1Disabled at
        # (456, 52), ToggleEnabled at (500, 428).
        mark = self.mark()
        self.session.move(100 + 456 + 20, 80 + 52 + 10)
        time.sleep(QUIET)
        self.assertEqual(self.since(mark), [])
        self.session.move(100 + 120 + 20, 80 + 52 + 10)
        self.wait_line("Theme1Normal MouseEnters 240 142")
        self.session.click(100 + 500 + 20, 80 + 428 + 20)
        self.wait_line("ToggleEnabled Click")
        self.session.move(100 + 456 + 20, 80 + 52 + 10)
        self.wait_line("Theme1Disabled MouseEnters 576 142")

    def test_a_damaged_design_is_named_with_its_line_and_key(self):
        design = PROBE.replace('        Caption = "Round"\n', '        Caption = "Round"\n        ShadowOffsetX = 70000\n')
        line = design.splitlines().index("        ShadowOffsetX = 70000") + 1
        process = self.start_gallery(design, size=None)
        self.assertEqual(process.wait(20), 1)
        error = process.stderr()
        self.assertIn(f"probe.form:{line}", error)
        self.assertIn("ShadowOffsetX", error)
        self.assertIn("70000", error)

    def test_the_box_naming_a_damaged_design_shows_its_path_as_text(self):
        # Read as markup, the path would name a picture to load: the FIFO, whose opening waits
        # for a writer before the box ever maps.
        os.mkfifo(self.session.path("fifo"))
        folder = self.session.copy_app(env_path("QUILLOMET_APP_DIR"))
        process = self.session.start([os.path.join(folder, PROGRAM), "<img src=fifo>.form"])
        box = self.session.wait_window(process)
        with self.assertRaises(OSError) as opened:
            os.close(os.open(self.session.path("fifo"), os.O_WRONLY | os.O_NONBLOCK))
        self.assertEqual(opened.exception.errno, errno.ENXIO, "the FIFO was opened")
        self.session.focus(box)
        self.session.key("Return")
        self.assertEqual(process.wait(5), 1)

    def test_more_than_one_argument_is_refused(self):
        app_dir = env_path("QUILLOMET_APP_DIR")
        folder = self.session.copy_app(app_dir)
        process = self.session.start([os.path.join(folder, PROGRAM), "a.form", "b.form"])
        self.assertEqual(process.wait(20), 2)
        self.assertIn("usage", process.stderr())


if __name__ == "__main__":
    unittest.main()
