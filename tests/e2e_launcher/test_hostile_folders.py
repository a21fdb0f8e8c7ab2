"""main run from program folders whose names try every way of changing what a command runs.

A user may unpack the program folder anywhere. For each name below the test moves its copy of
the program folder there, starts main from it under strace, and clicks all four buttons. The
date file, the overlays and the autostart entry must all belong to that folder; the only
programs that run below main are its interpreter and the overlay, with the words main gives
them; and no command hidden in the name (each touches a file named by the test) ever runs.
"""

import glob
import os
import re
import signal
import unittest

from harness import HarnessError, wait_until
from test_launcher import (BUTTONS, DATE_FILE, OVERLAY, PICTURE1, PROGRAM, LauncherTestCase, centre,
                           live_processes_of, process_state)

# "{canary}" stands for an absolute path that only a command hidden in the name would create.
# Its slashes make the name several nested folders, which is fine: the whole path is the name.
FOLDER_NAMES = {
    "cjk_substitution": "高考 倒计时 $(touch {canary})",
    "quotes": "it's \"quoted\" \" & touch {canary} & \" 'x' `touch {canary}`",
    "dash_operators": "-c ;touch {canary}; & | > out < in *?[a] #~",
    "backslashes_variables": "back\\slash $HOME ${IFS} \\\"$(touch {canary})\\\" trailing\\",
    "control_characters": "tab\there\nnew line '$(touch {canary})'",
}

_EXECVE = re.compile(r'^execve\("([^"]*)", \[([^\]]*)\], .*\) = (-?\d+)', re.M)
_EXITED = re.compile(r"^\+\+\+ (exited with \d+) \+\+\+$", re.M)
_STRING = re.compile(r'"([^"]*)"')


def _unhex(text):
    """A string as strace -xx writes it: every byte as \\xNN."""
    return os.fsdecode(bytes.fromhex(text.replace("\\x", "")))


class TracedProgram:
    """A program run under strace, which logs every program started in the tree below it; stands
    for the program's own process (its pid, whether it runs, its windows)."""

    def __init__(self, session, args, cwd):
        self.log = session.path("trace")
        env = dict(session.env)
        # LeakSanitizer stops the threads of its process with ptrace, which a traced process
        # refuses; the other tests look for leaks.
        env["ASAN_OPTIONS"] = ":".join(filter(None, [env.get("ASAN_OPTIONS"), "detect_leaks=0"]))
        self.tracer = session.start(["strace", "-f", "-ff", "-q", "--seccomp-bpf", "-xx", "-s", "65536",
                                     "-e", "trace=execve", "-e", "signal=none", "-o", self.log, *args],
                                    cwd=cwd, env=env)
        self.name = args[0]
        self.pid = wait_until(lambda: self._traced_child(args[0]), 10, f"{args[0]} to start under strace")

    def _traced_child(self, program):
        if not self.tracer.running():
            raise HarnessError(f"strace ended: {self.tracer.stderr()}")
        for pid in live_processes_of(program):
            state = process_state(pid)
            if state and state[1] == self.tracer.pid:
                return pid
        return None

    def running(self):
        state = process_state(self.pid)
        return state is not None and state[0] not in "ZX"

    @property
    def returncode(self):
        return self.tracer.returncode

    def stderr(self):
        return self.tracer.stderr()

    def wait(self, timeout):
        """Waits for the tracer, which ends with the last process it traces, and gives back the
        program's exit status, which the tracer ends with."""
        return self.tracer.wait(timeout)

    def runs(self):
        """(program, argv, end) of every execve in the traced tree, once the tracer has ended;
        failed calls too, their end being the call's result. A process that exited ends
        "exited with N"; one that a signal ended, "killed" (strace names the signal only for
        single-threaded processes, and writes nothing for the others)."""
        runs = []
        for file in glob.glob(glob.escape(self.log) + ".*"):
            with open(file, encoding="ascii") as f:
                text = f.read()
            exited = _EXITED.findall(text)
            end = exited[-1] if exited else "killed"
            for path, argv, result in _EXECVE.findall(text):
                runs.append((_unhex(path), [_unhex(word) for word in _STRING.findall(argv)],
                             end if result == "0" else f"execve failed: {result}"))
        return sorted(runs)


class HostileFolderTest(LauncherTestCase):
    maxDiff = None

    def check_folder(self, template):
        canary = self.session.path("canary")
        folder = os.path.join(self.session.dir, template.replace("{canary}", canary))
        os.makedirs(os.path.dirname(folder), exist_ok=True)
        os.rename(self.folder, folder)
        self.folder = folder
        self.overlay_program = os.path.join(folder, OVERLAY)
        launcher = TracedProgram(self.session, [os.path.join(folder, PROGRAM)], folder)
        self.start_launcher(lambda args, cwd: launcher)

        # 开启倒计时: the date file and the overlay of this folder.
        self.set_year("2031")
        self.wait_date_file(b"6/7/2031\r\n")
        overlay = self.wait_new_overlay([])
        self.assertEqual(os.readlink(f"/proc/{overlay}/cwd"), folder)
        self.wait_overlay_window(overlay)

        # 关闭倒计时 ends every overlay of the user, whichever folder it came from.
        elsewhere = self.session.copy_app(os.environ["QUILLOMET_APP_DIR"], files={DATE_FILE: b"6/7/2031\r\n"})
        bystander = self.session.start([os.path.join(elsewhere, OVERLAY)], cwd=elsewhere)
        wait_until(lambda: live_processes_of(os.path.join(elsewhere, OVERLAY)), 10, "the other folder's overlay")
        self.session.click(*centre(BUTTONS[2]))
        wait_until(lambda: not self.overlays() and not bystander.running(), 10, "every overlay to end")

        # 开机自启动: the entry starts this folder's overlay, in this folder, as the desktop reads it.
        self.session.click(*centre(BUTTONS[3]))
        self.dismiss(self.dialog("温馨提示"))
        wait_until(lambda: os.path.exists(self.autostart_entry), 10, "the autostart entry")
        desktop = self.session.start(["gio", "launch", self.autostart_entry])
        self.assertEqual(desktop.wait(20), 0, desktop.stderr())
        started = self.wait_new_overlay([])
        # Its window first: a process is found by its executable while exec is still under way, before its
        # command line is set.
        self.wait_overlay_window(started)
        with open(f"/proc/{started}/cmdline", "rb") as f:
            self.assertEqual([os.fsdecode(word) for word in f.read().split(b"\0")[:-1]], [self.overlay_program])
        self.assertEqual(os.readlink(f"/proc/{started}/cwd"), folder)
        os.kill(started, signal.SIGKILL)
        wait_until(lambda: not self.overlays(), 10, "the overlay to end")

        # 取消自启动
        self.session.click(*centre(BUTTONS[4]))
        self.dismiss(self.dialog("温馨提示"))
        wait_until(lambda: not os.path.exists(self.autostart_entry), 10, "the autostart entry to go")

        self.session.click(*centre(PICTURE1))
        self.assertEqual(launcher.wait(20), 0, launcher.stderr())
        self.assertFalse(os.path.lexists(canary), "a command hidden in the folder name ran")
        cmd = os.path.join(folder, "cmd")
        self.assertEqual(launcher.runs(), sorted([
            (os.path.join(folder, PROGRAM), [os.path.join(folder, PROGRAM)], "exited with 0"),
            (cmd, [cmd, "/c", "Quillomet.exe"], "exited with 0"),
            (self.overlay_program, [self.overlay_program], "killed"),
            (cmd, [cmd, "/c", "taskkill", "/f", "/im", "Quillomet.exe"], "exited with 0"),
            (cmd, [cmd, "/c", "regedit", "/s", "开机自启动.reg"], "exited with 0"),
            (cmd, [cmd, "/c", "regedit", "/s", "取消自启动.reg"], "exited with 0"),
        ]))

    def dismiss(self, box):
        self.session.focus(box)
        self.session.key("Return")
        self.wait_closed(box)


# One test, with a session of its own, for each name.
for _label, _template in FOLDER_NAMES.items():
    setattr(HostileFolderTest, f"test_{_label}", lambda self, template=_template: self.check_folder(template))


if __name__ == "__main__":
    unittest.main()
