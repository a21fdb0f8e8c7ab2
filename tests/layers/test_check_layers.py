"""scripts/check_layers.py on small trees, each with one fault planted in a clean base."""

import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "check_layers.py")

# Every use here is allowed: raster below text, forms through control, host
# over x11's own target.
BASE = {
    "platform/raster/Pixel.h": "#pragma once\n",
    "platform/text/Font.h": '#include "platform/raster/Pixel.h"\n',
    "platform/text/CMakeLists.txt": "add_library(quillomet_text STATIC Font.cpp)\n"
                                    "target_link_libraries(quillomet_text PUBLIC quillomet_raster)\n",
    "platform/raster/CMakeLists.txt": "add_library(quillomet_raster STATIC Pixel.cpp)\n",
    "platform/control/CMakeLists.txt": "add_library(quillomet_control STATIC Site.cpp)\n",
    "backends/qt/forms/PointerSource.h": '#include "platform/text/Font.h"\n',
    "backends/qt/x11/Watch.h": '#include "backends/qt/forms/PointerSource.h"\n',
    "backends/qt/host/Shared.cpp": '#include "backends/qt/x11/Watch.h"\n',
    "backends/qt/host/CMakeLists.txt": "add_library(quillomet_qt_host STATIC Shared.cpp)\n"
                                          "target_link_libraries(quillomet_qt_host\n"
                                          "    PRIVATE quillomet_qt_x11 Qt6::Widgets)\n",
    "backends/qt/x11/CMakeLists.txt": "add_library(quillomet_qt_x11 STATIC Watch.cpp)\n",
}

# (what the case plants, files added to or replacing BASE's, the lines expected)
CASES = [
    ("nothing", {}, []),
    ("an upward include", {"platform/raster/Pixel.h": '#pragma once\n#  include "platform/text/Font.h"\n'}, [
        'platform/raster/Pixel.h:2: platform/raster may not include platform/text ("platform/text/Font.h")',
        "platform/raster/Pixel.h:2: cycle between folders platform/raster -> platform/text -> platform/raster "
        "(platform/raster -> platform/text at platform/raster/Pixel.h:2; "
        "platform/text -> platform/raster at platform/text/Font.h:1)",
    ]),
    ("an upward link on a continued line",
     {"platform/raster/CMakeLists.txt": "# quillomet_control in a comment is no link\n"
                                        "add_library(quillomet_raster STATIC Pixel.cpp)\n"
                                        "target_link_libraries(quillomet_raster\n    PUBLIC quillomet_control)\n"}, [
        "platform/raster/CMakeLists.txt:4: platform/raster may not link platform/control (quillomet_control)",
    ]),
    ("a sideways include", {"styled_button/Button.h": '#include "platform/forms/Form.h"\n'}, [
        'styled_button/Button.h:1: styled_button may not include platform/forms ("platform/forms/Form.h")',
    ]),
    ("the core on a backend or a toolkit; a program's main.cpp picks the backend",
     {"platform/forms/Form.h": '#include "backends/qt/forms/PointerSource.h"\n#include <QWidget>\n',
      "platform/text/Glyphs.cpp": "#include <X11/Xlib.h>\n",
      "overlay/main.cpp": '#include "backends/qt/forms/PointerSource.h"\n#include <QGuiApplication>\n'}, [
        'platform/forms/Form.h:1: platform/forms is portable core and may not include '
        '"backends/qt/forms/PointerSource.h" (only a program\'s main.cpp picks a backend)',
        "platform/forms/Form.h:2: platform/forms is portable core and may not include <QWidget>",
        "platform/text/Glyphs.cpp:1: platform/text is portable core and may not include <X11/Xlib.h>",
    ]),
    ("an include cycle through another folder's source",
     {"backends/qt/x11/Watch.h": '#include "backends/qt/host/Shared.h"\n',
      "backends/qt/host/Shared.h": "#pragma once\n",
      "backends/qt/host/CMakeLists.txt": "add_library(quillomet_qt_host STATIC Shared.cpp ../x11/Watch.cpp)\n"}, [
        'backends/qt/x11/Watch.h:1: backends/qt/x11 may not include backends/qt/host '
        '("backends/qt/host/Shared.h")',
        "backends/qt/host/CMakeLists.txt:1: backends/qt/host may not compile backends/qt/x11 "
        "(../x11/Watch.cpp; a folder compiles its own)",
        "backends/qt/host/Shared.cpp:1: cycle between folders backends/qt/host -> backends/qt/x11 -> "
        "backends/qt/host (backends/qt/host -> backends/qt/x11 at backends/qt/host/Shared.cpp:1; "
        "backends/qt/x11 -> backends/qt/host at backends/qt/x11/Watch.h:1)",
    ]),
    ("a file outside the table", {"tools/probe.cpp": "int main() { }\n"}, [
        "tools/probe.cpp:1: tools is not in the layer table",
    ]),
]


class CheckLayersTest(unittest.TestCase):
    def test_planted_faults(self):
        for what, planted, expected in CASES:
            with self.subTest(what), tempfile.TemporaryDirectory() as root:
                for path, text in {**BASE, **planted}.items():
                    os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
                    with open(os.path.join(root, path), "w") as f:
                        f.write(text)
                run = subprocess.run([sys.executable, SCRIPT, "--root", root], capture_output=True, text=True)
                self.assertEqual(run.stdout.splitlines(), expected)
                self.assertEqual(run.returncode, 1 if expected else 0, run.stderr)


if __name__ == "__main__":
    unittest.main()
