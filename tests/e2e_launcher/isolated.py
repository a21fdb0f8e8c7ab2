"""Runs a command in a PID namespace of its own, where the system allows one.

The launcher's "关闭倒计时" ends every overlay process of the user, so an end-to-end test that
clicks it would also end the overlays of other tests running at the same time. In a PID
namespace of its own the test sees, and ends, only the processes it started; and when the test
run ends, the kernel ends whatever is left in it.

    isolated.py COMMAND [ARGUMENT...]

Tries a new PID namespace (root), then one inside a new user namespace (unprivileged users where
the system allows it). Where neither is allowed the command runs as it is, with a warning.
"""

import os
import shutil
import subprocess
import sys

NAMESPACES = (
    ["--pid", "--fork", "--mount-proc", "--kill-child"],
    ["--user", "--map-root-user", "--pid", "--fork", "--mount-proc", "--kill-child"],
)


def main():
    command = sys.argv[1:]
    if not command:
        sys.exit("usage: isolated.py COMMAND [ARGUMENT...]")
    unshare = shutil.which("unshare")
    if unshare:
        for options in NAMESPACES:
            probe = subprocess.run([unshare, *options, "true"], stdin=subprocess.DEVNULL,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            if probe.returncode == 0:
                os.execv(unshare, [unshare, *options, *command])
    print("isolated.py: no PID namespace can be made here; the test runs beside every other "
          "process of the user, and stopping overlays reaches theirs too", file=sys.stderr)
    os.execvp(command[0], command)


if __name__ == "__main__":
    main()
