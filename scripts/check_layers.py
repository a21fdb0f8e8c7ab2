#!/usr/bin/env python3
"""Checks that the folders of the project use one another only as the layer table says.

A folder uses another when one of its C++ files includes a header of it
(#include "..."), when a target defined in its CMakeLists.txt links a target
defined in the other's (target_link_libraries), or when its CMakeLists.txt
compiles a source file of the other's into a target. Every tracked C++ file and
CMakeLists.txt is read (outside a git checkout, every one under the root but the
build folders and .git). Every use the table does not allow, every cycle among
the folders' uses, and every C++ file outside the table's folders is reported
as `file:line: message`; the exit status is then 1, else 0 with no output.

    python3 scripts/check_layers.py [--root DIR]
"""

import argparse
import collections
import os
import re
import subprocess
import sys

# The layer table, lowest first: the folders each folder may use besides itself.
# It may use those folders' own allowed folders as well, and so on down. A file
# belongs to the longest folder here that holds it; tests/, bench/ and fuzz/
# may use every folder of the programs. README.md points here instead of
# repeating the table.
LAYERS = {
    "platform/raster": [],
    "platform/text": ["platform/raster"],
    "platform/control": ["platform/text", "platform/raster"],
    # The glyph source of the text masks on Qt's font engine.
    "backends/qt/text": ["platform/text", "platform/raster"],
    # What the Windows implementations share; built for Windows alone.
    "platform/win32": [],
    # The glyph source of the text masks and the captions' text on GDI.
    "backends/win32/text": ["platform/text", "platform/raster", "platform/win32"],
    "platform/process": ["platform/win32"],
    "platform/files": ["platform/win32"],
    "platform/runtime": ["platform/files"],
    # The date file both programs share.
    "exam_date": ["platform/runtime"],
    "platform/design": ["platform/text", "platform/raster", "platform/runtime"],
    # A form's frame composed from its texts' coverage.
    "platform/compose": ["platform/raster"],
    "platform/forms": ["platform/design", "platform/compose", "platform/control", "platform/process", "platform/runtime",
                       "platform/text"],
    # The host of user-drawn controls in standard C++: what every backend's
    # host shares but the windows.
    "platform/host": ["platform/forms", "platform/control", "platform/design", "platform/text", "platform/raster",
                      "platform/runtime"],
    # The Win32 backend (Windows builds alone).
    "backends/win32/forms": ["platform/forms", "platform/win32", "backends/win32/text"],
    "backends/win32/errorbox": ["platform/win32"],
    # The input and message boxes (forms::Dialogs) on Win32.
    "backends/win32/dialogs": ["platform/forms", "platform/win32"],
    # The host of user-drawn controls on Win32: control windows, the pointer,
    # pictures and the controls' clock.
    "backends/win32/host": ["platform/host", "platform/win32", "backends/win32/forms"],
    # Forms of windowed controls on Win32: picture boxes and the one tab order.
    "backends/win32/widgets": ["backends/win32/forms", "backends/win32/host"],
    # A form of windowed controls on Win32 (host::ControlForm): the form's window,
    # its controls' host and its boxes.
    "backends/win32/host/form": ["backends/win32/widgets", "backends/win32/host", "backends/win32/dialogs",
                                 "backends/win32/forms"],
    # The Qt backend.
    "backends/qt/forms": ["platform/forms", "platform/files", "backends/qt/text"],
    "backends/qt/widgets": ["backends/qt/forms"],
    "backends/qt/errorbox": ["backends/qt/widgets"],
    "backends/qt/x11": ["backends/qt/forms"],
    "backends/qt/host": ["platform/host", "backends/qt/widgets", "backends/qt/x11"],
    # Never platform/forms: a control knows its site only by platform/control.
    "styled_button": ["platform/control"],
    "cmd": ["platform/process", "platform/files"],
    # The programs: their main.cpp picks the backend. Not host/: the overlay
    # loads no widget library.
    "overlay": ["platform/forms", "exam_date", "backends/qt/forms", "backends/qt/text", "backends/win32/forms",
                "backends/win32/text"],
    "launcher": ["platform/host", "styled_button", "exam_date", "backends/qt/host", "backends/win32/host/form",
                 "backends/win32/text"],
    "gallery": ["backends/qt/host", "styled_button"],
    "tests": ["overlay", "launcher", "gallery", "cmd", "backends/qt/errorbox", "backends/win32/errorbox",
              "backends/win32/text", "backends/win32/dialogs", "backends/win32/host",
              "backends/win32/widgets"],
    "bench": ["overlay", "launcher", "gallery", "cmd", "backends/qt/errorbox", "backends/win32/errorbox"],
    "fuzz": ["overlay", "launcher", "gallery", "cmd", "backends/qt/errorbox", "backends/win32/errorbox"],
}

# The portable core: standard C++ beneath every backend. None of its files
# includes a backend's header or a toolkit's or window system's (Qt, X11,
# xcb), but a program's main.cpp, which picks the backend.
CORE = ["platform/raster", "platform/text", "platform/control", "platform/process", "platform/files",
        "platform/runtime", "exam_date", "platform/design", "platform/compose", "platform/forms", "platform/host",
        "styled_button", "overlay", "launcher"]
TOOLKIT_INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]((Q[A-Za-z]*|X11/|xcb/|qt)[^>"]*)[>"]')

CPP_SUFFIXES = (".cpp", ".h")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
TARGET_COMMANDS = {"add_library", "add_executable", "qt_add_library", "qt_add_executable"}
TARGET_KEYWORDS = {"STATIC", "SHARED", "MODULE", "OBJECT", "INTERFACE", "IMPORTED", "ALIAS", "GLOBAL",
                   "EXCLUDE_FROM_ALL", "WIN32", "MACOSX_BUNDLE", "MANUAL_FINALIZATION"}


def closure(table):
    """Each folder's allowed folders, followed down; a folder reached from itself is a cycle."""
    allowed = {}

    def down(folder, path):
        if folder in path:
            raise ValueError("the layer table has a cycle: " + " -> ".join(path[path.index(folder):] + [folder]))
        if folder not in allowed:
            reach = set()
            for used in table[folder]:
                if used not in table:
                    raise ValueError(f"the layer table names {used}, which has no row")
                reach |= {used} | down(used, path + [folder])
            allowed[folder] = reach
        return allowed[folder]

    for folder in table:
        down(folder, [])
    return allowed


def folder_of(path):
    """The longest table folder holding path (relative to the root, with /), or None."""
    best = None
    for folder in LAYERS:
        if (path == folder or path.startswith(folder + "/")) and (best is None or len(folder) > len(best)):
            best = folder
    return best


def tracked_files(root):
    # Only a checkout's own root: a tree inside another checkout's folder is walked.
    top = subprocess.run(["git", "-C", root, "rev-parse", "--show-toplevel"], capture_output=True, text=True)
    if top.returncode == 0 and os.path.realpath(top.stdout.strip()) == os.path.realpath(root):
        listed = subprocess.run(["git", "-C", root, "ls-files", "-z"], capture_output=True, check=True)
        # A tracked file deleted from the work tree is no longer there to use anything.
        return sorted(p for p in listed.stdout.decode().split("\0") if p and os.path.isfile(os.path.join(root, p)))
    found = []
    for directory, subdirs, files in os.walk(root):
        rel = os.path.relpath(directory, root)
        subdirs[:] = [d for d in subdirs
                      if d != ".git" and not (rel == "." and d.startswith("build"))]
        found += [os.path.normpath(os.path.join(rel, f)).replace(os.sep, "/") for f in files]
    return sorted(found)


def cmake_commands(text):
    """(command, [(argument, line)]) for every command call; comments dropped."""
    tokens = []  # (kind, value, line): kind is "word", "(" or ")"
    line, i, n = 1, 0, len(text)
    while i < n:
        c = text[i]
        if c == "\n":
            line += 1
            i += 1
        elif c.isspace():
            i += 1
        elif c == "#":
            while i < n and text[i] != "\n":
                i += 1
        elif c in "()":
            tokens.append((c, c, line))
            i += 1
        elif c == '"':
            j, start = i + 1, line
            while j < n and text[j] != '"':
                if text[j] == "\\":
                    j += 1
                elif text[j] == "\n":
                    line += 1
                j += 1
            tokens.append(("word", text[i + 1:j], start))
            i = j + 1
        else:
            j = i
            while j < n and not text[j].isspace() and text[j] not in '()#"':
                j += 1
            tokens.append(("word", text[i:j], line))
            i = j
    commands, k = [], 0
    while k < len(tokens):
        if tokens[k][0] == "word" and k + 1 < len(tokens) and tokens[k + 1][0] == "(":
            name, depth, args, k = tokens[k][1], 1, [], k + 2
            while k < len(tokens) and depth:
                kind, value, at = tokens[k]
                depth += {"(": 1, ")": -1}.get(kind, 0)
                if kind == "word":
                    args.append((value, at))
                k += 1
            commands.append((name.lower(), args))
        else:
            k += 1
    return commands


class Checker:
    def __init__(self, root):
        self.root = root
        self.allowed = closure(LAYERS)
        self.problems = []
        # (user folder, used folder) -> where the first such use is, for the cycles.
        self.edges = {}

    def use(self, user, used, where, verb, detail):
        if used is None or user is None or used == user:
            return
        self.edges.setdefault((user, used), where)
        if used not in self.allowed[user]:
            self.problems.append(f"{where}: {user} may not {verb} {used} ({detail})")

    def check_includes(self, path):
        user = folder_of(path)
        if user is None:
            self.problems.append(f"{path}:1: {os.path.dirname(path) or '.'} is not in the layer table")
            return
        core = user in CORE and os.path.basename(path) != "main.cpp"
        with open(os.path.join(self.root, path), encoding="utf-8", errors="replace") as f:
            for number, text in enumerate(f, 1):
                toolkit = TOOLKIT_INCLUDE.match(text)
                if core and toolkit:
                    self.problems.append(f"{path}:{number}: {user} is portable core and may not include "
                                         f"<{toolkit.group(1)}>")
                    continue
                match = INCLUDE.match(text)
                if not match:
                    continue
                name = match.group(1)
                # One include root, the project's; a name beside the file is taken as such.
                beside = os.path.normpath(os.path.join(os.path.dirname(path), name)).replace(os.sep, "/")
                target = beside if os.path.isfile(os.path.join(self.root, beside)) else os.path.normpath(name)
                if target.startswith(".."):
                    continue
                if core and target.startswith("backends/"):
                    self.problems.append(f"{path}:{number}: {user} is portable core and may not include "
                                         f'"{name}" (only a program\'s main.cpp picks a backend)')
                    continue
                self.use(user, folder_of(target), f"{path}:{number}", "include", f'"{name}"')

    def check_cmake(self, paths):
        parsed = {}
        targets = {}
        for path in paths:
            with open(os.path.join(self.root, path), encoding="utf-8", errors="replace") as f:
                parsed[path] = cmake_commands(f.read())
            for command, args in parsed[path]:
                if command in TARGET_COMMANDS and args:
                    targets[args[0][0]] = folder_of(path)
        for path, commands in parsed.items():
            user = folder_of(path)
            directory = os.path.dirname(path)
            for command, args in commands:
                if command in TARGET_COMMANDS:
                    for source, number in args[1:]:
                        self.check_source(user, directory, source, f"{path}:{number}")
                elif command == "target_link_libraries":
                    for item, number in args[1:]:
                        if item in targets:
                            self.use(user, targets[item], f"{path}:{number}", "link", item)

    def check_source(self, user, directory, source, where):
        if source in TARGET_KEYWORDS:
            return
        for variable, value in (("${PROJECT_SOURCE_DIR}", ""), ("${CMAKE_SOURCE_DIR}", ""),
                                ("${CMAKE_CURRENT_SOURCE_DIR}", directory)):
            if source.startswith(variable + "/"):
                source = os.path.join(value, source[len(variable) + 1:])
                directory = ""
        if "$" in source or "/" not in source:
            return
        path = os.path.normpath(os.path.join(directory, source)).replace(os.sep, "/")
        owner = folder_of(path)
        if owner is not None and user is not None and owner != user:
            # Another folder's source built into this folder's target is a use
            # that no link shows: that folder needs a target of its own.
            self.edges.setdefault((user, owner), where)
            self.problems.append(f"{where}: {user} may not compile {owner} ({source}; a folder compiles its own)")

    def check_cycles(self):
        # Every use between folders of one strongly connected component lies on
        # a cycle; each is reported on the shortest cycle through it, unless an
        # earlier cycle took it in already.
        graph = collections.defaultdict(set)
        for user, used in self.edges:
            graph[user].add(used)
        for component in strongly_connected(graph):
            covered = set()
            for edge in sorted(self.edges):
                if edge in covered or edge[0] not in component or edge[1] not in component:
                    continue
                cycle = [edge[0]] + shortest_path(graph, component, edge[1], edge[0])
                hops = list(zip(cycle, cycle[1:]))
                covered |= set(hops)
                where = [self.edges[hop] for hop in hops]
                self.problems.append(f"{where[0]}: cycle between folders {' -> '.join(cycle)} "
                                     f"({'; '.join(f'{a} -> {b} at {w}' for (a, b), w in zip(hops, where))})")

    def run(self):
        files = tracked_files(self.root)
        for path in files:
            if path.endswith(CPP_SUFFIXES):
                self.check_includes(path)
        self.check_cmake([p for p in files if os.path.basename(p) == "CMakeLists.txt"])
        self.check_cycles()
        return self.problems


def strongly_connected(graph):
    """Tarjan's components of a graph given as node -> set of nodes."""
    index, low, stack, on_stack, components = {}, {}, [], set(), []

    def visit(node):
        index[node] = low[node] = len(index)
        stack.append(node)
        on_stack.add(node)
        for succ in sorted(graph.get(node, ())):
            if succ not in index:
                visit(succ)
                low[node] = min(low[node], low[succ])
            elif succ in on_stack:
                low[node] = min(low[node], index[succ])
        if low[node] == index[node]:
            component = set()
            while True:
                member = stack.pop()
                on_stack.discard(member)
                component.add(member)
                if member == node:
                    break
            components.append(component)

    for node in sorted(set(graph) | {v for vs in graph.values() for v in vs}):
        if node not in index:
            visit(node)
    return components


def shortest_path(graph, component, start, end):
    """The shortest path start -> ... -> end inside component."""
    previous = {start: None}
    queue = collections.deque([start])
    while queue:
        node = queue.popleft()
        if node == end:
            path = [node]
            while previous[path[-1]] is not None:
                path.append(previous[path[-1]])
            return path[::-1]
        for succ in sorted(graph[node]):
            if succ in component and succ not in previous:
                previous[succ] = node
                queue.append(succ)
    raise AssertionError("a strongly connected component without a path")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."),
                        help="the project root (default: the folder above scripts/)")
    args = parser.parse_args()
    problems = Checker(os.path.abspath(args.root)).run()
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
