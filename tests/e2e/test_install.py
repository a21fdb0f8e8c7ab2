"""scripts/install.sh for one user, and the release archive.

The home folder's name holds the characters the Desktop Entry quoting must guard ($, `, ", \\,
a blank and CJK), and the menu entry is launched by GLib (gio launch), as a desktop does, to
show that its Exec and Path reach the installed launcher. (A % is quoted as %% by the same rule,
but GLib looks the program up before it expands %%, so it finds no program in such a folder.)
"""

import os
import shutil
import subprocess
import tarfile
import tempfile
import unittest

from harness import E2ETestCase, env_path, wait_until

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
INSTALL = os.path.join(ROOT, "scripts", "install.sh")
DATE_FILE = "gaokaoday.txt"
RECORD = ".created-folders"  # the install's record of the folders it made, in the program folder
LAUNCHER_CAPTION = "2012Quillomet"


def tree(folder):
    """Every path under folder, relative, folders with a trailing slash."""
    out = set()
    for dirpath, dirnames, filenames in os.walk(folder):
        rel = os.path.relpath(dirpath, folder)
        for name in dirnames:
            out.add(os.path.normpath(os.path.join(rel, name)) + "/")
        for name in filenames:
            out.add(os.path.normpath(os.path.join(rel, name)))
    return out


class InstallTest(E2ETestCase):
    session_name = "install"

    def setUp(self):
        super().setUp()
        self.app_dir = env_path("QUILLOMET_APP_DIR")
        self.home = self.session.path("home $x `y` \"q\" \\ 考生")
        os.makedirs(os.path.join(self.home, ".config", "autostart"))
        with open(os.path.join(self.home, ".config", "autostart", "other.desktop"), "w") as f:
            f.write("[Desktop Entry]\nType=Application\nName=other\nExec=true\n")
        self.env = dict(self.session.env, HOME=self.home)
        for key in ("XDG_DATA_HOME", "XDG_CONFIG_HOME"):
            self.env.pop(key)
        self.program_dir = os.path.join(self.home, ".local", "share", "quillomet")
        self.entry = os.path.join(self.home, ".local", "share", "applications", "quillomet.desktop")
        self.icon = os.path.join(self.home, ".local", "share", "icons", "hicolor", "48x48", "apps", "quillomet.png")

    def install(self, *args, env=None):
        result = subprocess.run(["bash", INSTALL, *args], env=env or self.env, capture_output=True, text=True,
                                timeout=120)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(result.stderr, "")
        return result.stdout

    def test_install_launch_reinstall_and_uninstall(self):
        before = tree(self.home)
        self.install("--from", self.app_dir)

        self.assertEqual(tree(self.program_dir), tree(self.app_dir) | {RECORD})
        for program in ("main", "Quillomet", "cmd", "errorbox"):
            self.assertTrue(os.access(os.path.join(self.program_dir, program), os.X_OK), program)
        with open(self.icon, "rb") as installed, open(os.path.join(self.app_dir, "icon.png"), "rb") as shipped:
            self.assertEqual(installed.read(), shipped.read())
        with open(self.entry, encoding="utf-8") as f:
            entry = f.read().splitlines()
        self.assertIn("Name[zh_CN]=高考倒计时", entry)
        self.assertIn("Icon=quillomet", entry)
        self.assertTrue(any(line.startswith("Name=") and line.isascii() for line in entry), entry)

        if shutil.which("desktop-file-validate") is None:
            self.skipTest("desktop-file-validate is missing: install desktop-file-utils (scripts/setup.sh)")
        result = subprocess.run(["desktop-file-validate", self.entry], capture_output=True, text=True)
        self.assertEqual((result.returncode, result.stdout + result.stderr), (0, ""))

        # Launched from the menu entry, the launcher runs from the installed folder, which is also
        # its working folder.
        # The launcher inherits gio's output, so gio's output goes to a file, not to a pipe that
        # would stay open while the launcher runs.
        with open(self.session.path("gio.err"), "w+") as err:
            launched = subprocess.run(["gio", "launch", self.entry], env=self.env, stdin=subprocess.DEVNULL,
                                      stdout=subprocess.DEVNULL, stderr=err, timeout=30)
            err.seek(0)
            self.assertEqual(launched.returncode, 0, err.read())

        def launcher_pid():
            found = self.session.run_raw(["xdotool", "search", "--onlyvisible", "--name", LAUNCHER_CAPTION])
            for window in found.stdout.split():
                pid = self.session.xprop(int(window), "_NET_WM_PID")
                if pid:
                    return int(pid)
            return None

        pid = wait_until(launcher_pid, 15, "the launcher started from the menu entry")
        try:
            self.assertEqual(os.readlink(f"/proc/{pid}/exe"), os.path.join(self.program_dir, "main"))
            self.assertEqual(os.readlink(f"/proc/{pid}/cwd"), self.program_dir)
        finally:
            os.kill(pid, 9)

        # The user's date file and start-at-login entry, as the launcher writes them.
        with open(os.path.join(self.program_dir, DATE_FILE), "wb") as f:
            f.write(b"6/7/2031\r\n")
        regedit = subprocess.run([os.path.join(self.program_dir, "cmd"), "/c", "regedit", "/s", "开机自启动.reg"],
                                 cwd=self.program_dir, env=self.env, capture_output=True, timeout=30)
        self.assertEqual(regedit.returncode, 0, regedit.stderr)
        autostart = os.path.join(self.home, ".config", "autostart", "Quillomet.desktop")
        self.assertTrue(os.path.exists(autostart))

        # A reinstall replaces the programs and keeps the date file.
        os.remove(os.path.join(self.program_dir, "vokFont.ttf"))
        self.install("--from", self.app_dir)
        self.assertEqual(tree(self.program_dir), tree(self.app_dir) | {DATE_FILE, RECORD})
        with open(os.path.join(self.program_dir, DATE_FILE), "rb") as f:
            self.assertEqual(f.read(), b"6/7/2031\r\n")

        self.install("--uninstall")
        self.assertEqual(tree(self.home), before)
        self.install("--uninstall")  # nothing left to remove is no failure
        self.assertEqual(tree(self.home), before)

    def test_uninstall_removes_only_the_folders_the_install_made(self):
        # Paths under the home as tree() gives them: folders with a trailing slash.
        local, menu = [".local/", ".local/share/"], [".local/share/applications/"]
        icons = [".local/share/icons/", ".local/share/icons/hicolor/", ".local/share/icons/hicolor/48x48/",
                 ".local/share/icons/hicolor/48x48/apps/"]
        config = [".config/", ".config/autostart/"]
        odd = "da\nta ü/"  # a folder name a line-based record would split
        # (case, empty folders there before, XDG_DATA_HOME under the home or None, what happens between
        # the first install and the uninstall, what stays besides the folders there before)
        cases = [
            ("none there before", [], None, [], []),
            ("all there before", local + menu + icons + config, None, [], []),
            ("some there before", [".local/share/icons/hicolor", ".config"], None, [], []),
            ("reinstall over folders the first install made", [".local/share"], None, ["reinstall"], []),
            ("data folder named with a newline", [odd], f"{odd}share", ["reinstall"], []),
            # The launcher makes the autostart folder it writes its entry into; nothing records that
            # it did, so the folder stays, the entry goes.
            ("start-at-login entry written", [".local"], None, ["autostart"], config),
            ("user file in a made folder", [], None, ["user file"],
             local + menu + [".local/share/applications/mine.desktop"]),
            ("install without a record", [".local/share"], None, ["drop record"], menu + icons),
            ("nothing installed", local + menu + icons + config, None, ["no install"], []),
        ]
        for name, before, data_home, steps, stays in cases:
            with self.subTest(name):
                home = self.session.path(f"folders {name}")
                os.makedirs(home)
                for folder in before:
                    os.makedirs(os.path.join(home, folder))
                env = dict(self.env, HOME=home)
                if data_home:
                    env["XDG_DATA_HOME"] = os.path.join(home, data_home)
                program_dir = os.path.join(env.get("XDG_DATA_HOME", os.path.join(home, ".local", "share")),
                                           "quillomet")
                expected = tree(home) | set(stays)

                if "no install" not in steps:
                    self.install("--from", self.app_dir, env=env)
                if "reinstall" in steps:
                    self.install("--from", self.app_dir, env=env)
                if "autostart" in steps:
                    regedit = subprocess.run([os.path.join(program_dir, "cmd"), "/c", "regedit", "/s",
                                              "开机自启动.reg"], cwd=program_dir, env=env, capture_output=True,
                                             timeout=30)
                    self.assertEqual(regedit.returncode, 0, regedit.stderr)
                    self.assertTrue(os.path.exists(os.path.join(home, ".config", "autostart", "Quillomet.desktop")))
                if "user file" in steps:
                    with open(os.path.join(home, ".local", "share", "applications", "mine.desktop"), "w") as f:
                        f.write("[Desktop Entry]\nType=Application\nName=mine\nExec=true\n")
                if "drop record" in steps:
                    os.remove(os.path.join(program_dir, RECORD))

                self.install("--uninstall", env=env)
                self.assertEqual(tree(home), expected)

    def test_refuses_a_folder_without_the_programs(self):
        empty = self.session.path("empty")
        os.makedirs(empty)
        result = subprocess.run(["bash", INSTALL, "--from", empty], env=self.env, capture_output=True, text=True)
        self.assertNotEqual(result.returncode, 0)
        self.assertIn(empty, result.stderr)
        self.assertFalse(os.path.exists(os.path.join(self.home, ".local")))


class ReleaseArchiveTest(unittest.TestCase):
    def test_archive_holds_the_program_folder(self):
        app_dir = env_path("QUILLOMET_APP_DIR")
        config = os.path.join(env_path("QUILLOMET_BUILD_DIR"), "CPackConfig.cmake")
        with tempfile.TemporaryDirectory(prefix="quillomet-cpack-") as out:
            result = subprocess.run(["cpack", "-G", "TGZ", "--config", config, "-B", out], capture_output=True,
                                    text=True, timeout=300)
            self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
            archives = [name for name in os.listdir(out) if name.endswith(".tar.gz")]
            self.assertEqual(len(archives), 1, os.listdir(out))
            with tarfile.open(os.path.join(out, archives[0])) as archive:
                members = {m.name: m for m in archive.getmembers()}
        top = archives[0][:-len(".tar.gz")]
        files = {name[len(top) + 1:] for name, m in members.items() if m.isfile()}
        self.assertEqual(files, {name for name in tree(app_dir) if not name.endswith("/")})
        for program in ("main", "Quillomet", "cmd", "errorbox"):
            self.assertTrue(members[f"{top}/{program}"].mode & 0o111, f"{program} is not executable")


if __name__ == "__main__":
    unittest.main()
