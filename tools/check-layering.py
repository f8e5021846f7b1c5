#!/usr/bin/env python3
"""Checks every #include of the tree against the arrows of docs/ARCHITECTURE.md.

The arrows are read from the code blocks of the page's "## Layers" section, so changing the page
is all it takes to change the rules. Each line of those blocks that names folders is a unit:

    app/       entry point ...                          -> content, engine_host
    engine_tween   tween/        -> core
    platform/        -> core/ streams/

A line starts with an optional name (engine_tween) and one or more folders (from the repository
root, or from engine/ for the engine's modules); the text after "->" up to any "(" names what the
unit may use: unit names (engine_host, or core for engine_core), layer names (content for
content/, game_data for game/data/), folders, or "every module". Use is transitive, and a unit
may use what the unit around it may use (engine/platform/ is inside engine_core, which is inside
engine/). A file belongs to the unit with the most specific folder around it. A note
"private: only A includes B" in a line makes folder B private to folder A, for every file of the
repository (tests and benchmarks too).

Exit status 0 when every include keeps to the arrows, 1 with one line per wrong include
otherwise, 2 when the page cannot be read.

    tools/check-layering.py [ROOT]
"""
import os
import re
import subprocess
import sys

SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".inl")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


class Unit:
    def __init__(self, name, folders, targets, line):
        self.name = name
        self.folders = folders
        self.targets = targets
        self.line = line

    def label(self):
        return self.name or " ".join(self.folders)


def fail(message):
    print("check-layering: " + message, file=sys.stderr)
    sys.exit(2)


def layers_section(text):
    start = re.search(r"^## Layers\s*$", text, re.M)
    if not start:
        fail("docs/ARCHITECTURE.md has no '## Layers' section")
    rest = text[start.end():]
    end = re.search(r"^## ", rest, re.M)
    return rest[: end.start()] if end else rest


def code_lines(section):
    inside = False
    for line in section.splitlines():
        if line.strip().startswith("```"):
            inside = not inside
            continue
        if inside:
            yield line


def resolve_folder(root, token):
    for candidate in (token, "engine/" + token):
        if os.path.isdir(os.path.join(root, candidate)):
            return candidate
    return None


def read_units(root):
    path = os.path.join(root, "docs", "ARCHITECTURE.md")
    try:
        with open(path, encoding="utf-8") as f:
            section = layers_section(f.read())
    except OSError as e:
        fail("cannot read docs/ARCHITECTURE.md: %s" % e)
    units, private = [], []
    for line in code_lines(section):
        head, _, arrow = line.partition("->")
        tokens = head.split()
        if not tokens:
            continue
        name = None
        if "/" not in tokens[0] and re.fullmatch(r"[a-z][a-z0-9_]*", tokens[0]):
            name, tokens = tokens[0], tokens[1:]
        folders = []
        for token in tokens:
            if not token.endswith("/"):
                break
            folder = resolve_folder(root, token)
            if folder is None:
                fail("docs/ARCHITECTURE.md: no folder %r (line: %s)" % (token, line.strip()))
            folders.append(folder)
        if not folders:
            continue
        targets = [t for t in re.split(r"[,\s]+", arrow.split("(")[0].strip()) if t]
        if arrow.split("(")[0].strip() == "every module":
            targets = ["every module"]
        units.append(Unit(name, folders, targets, line.strip()))
        for owner, secret in re.findall(r"private:\s*only\s+(\S+/)\s+includes\s+(\S+/)", line):
            a, b = resolve_folder(root, owner), resolve_folder(root, secret)
            if not a or not b:
                fail("docs/ARCHITECTURE.md: bad private note in: %s" % line.strip())
            private.append((a, b))
    if not units:
        fail("docs/ARCHITECTURE.md: no layers found in the '## Layers' section")
    return units, private


def covers(outer, inner):
    return outer is not inner and all(any(f.startswith(o) for o in outer.folders) for f in inner.folders)


def resolve_target(units, unit, target):
    if target == "every module":
        found = [u for u in units if u is not unit and u.name and u.name.startswith("engine_")]
    else:
        folder = target if target.endswith("/") else None
        found = []
        for u in units:
            names = {u.name} if u.name else set()
            if u.name and u.name.startswith("engine_"):
                names.add(u.name[len("engine_"):])
            if folder:
                if any(f == folder or f == "engine/" + folder for f in u.folders):
                    found.append(u)
            elif target in names or any(f in (target + "/", target.replace("_", "/") + "/") for f in u.folders):
                found.append(u)
        if folder:
            # A folder means the smallest unit made of it (core/ is a part of engine_core).
            found = [min(found, key=lambda u: len(u.folders))] if found else []
        else:
            # A name that is both a module and a folder (core) means the module.
            found = [u for u in found if u.name] or found
    if not found:
        fail("docs/ARCHITECTURE.md: %r names no layer or module (line: %s)" % (target, unit.line))
    return found


def allowed_sets(units):
    parent = {}
    for u in units:
        around = [o for o in units if covers(o, u)]
        parent[id(u)] = max(around, key=lambda o: max(len(f) for f in o.folders)) if around else None
    direct = {id(u): [t for target in u.targets for t in resolve_target(units, u, target)] for u in units}
    allowed = {}

    def closure(u, seen):
        if id(u) in allowed:
            return allowed[id(u)]
        if id(u) in seen:
            return set()
        seen.add(id(u))
        result = set()
        for t in direct[id(u)]:
            result.add(id(t))
            result |= closure(t, seen)
        if parent[id(u)] is not None:
            result |= closure(parent[id(u)], seen)
        # Using a unit means using every unit inside it.
        result |= {id(o) for o in units for t in list(result) if covers(by_id[t], o)}
        allowed[id(u)] = result
        return result

    by_id = {id(u): u for u in units}
    for u in units:
        closure(u, set())
    # Results computed inside a cycle may be short: settle them.
    for _ in range(len(units)):
        changed = False
        for u in units:
            extra = set()
            for t in allowed[id(u)]:
                extra |= allowed[t]
            extra |= {id(o) for o in units for t in allowed[id(u)] | extra if covers(by_id[t], o)}
            if not extra <= allowed[id(u)]:
                allowed[id(u)] |= extra
                changed = True
        if not changed:
            break
    return allowed


def unit_of(units, path):
    best, best_key = None, None
    for u in units:
        for f in u.folders:
            if path.startswith(f):
                key = (len(f), -len(u.folders))
                if best_key is None or key > best_key:
                    best, best_key = u, key
    return best


def source_files(root):
    try:
        out = subprocess.run(["git", "-C", root, "ls-files"], capture_output=True, text=True, check=True).stdout
        files = out.splitlines()
    except (OSError, subprocess.CalledProcessError):
        files = []
        for d, dirs, names in os.walk(root):
            dirs[:] = [x for x in dirs if x not in ("build", "node_modules", ".git")]
            files += [os.path.relpath(os.path.join(d, n), root) for n in names]
    return sorted(f for f in files if f.endswith(SOURCE_SUFFIXES) and os.path.isfile(os.path.join(root, f)))


def resolve_include(root, source, included):
    if os.path.isfile(os.path.join(root, included)):
        return os.path.normpath(included)
    beside = os.path.normpath(os.path.join(os.path.dirname(source), included))
    if os.path.isfile(os.path.join(root, beside)):
        return beside
    return None


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    units, private = read_units(root)
    allowed = allowed_sets(units)
    problems = []
    for source in source_files(root):
        own = unit_of(units, source)
        with open(os.path.join(root, source), encoding="utf-8", errors="replace") as f:
            lines = f.readlines()
        for number, line in enumerate(lines, 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            target = resolve_include(root, source, m.group(1))
            if target is None:
                continue
            for owner, secret in private:
                if target.startswith(secret) and not source.startswith(owner):
                    problems.append("%s:%d: includes %s, which is private to %s" % (source, number, target, owner))
            if own is None:
                continue
            theirs = unit_of(units, target)
            if theirs is own:
                continue
            if theirs is None:
                problems.append("%s:%d: includes %s, which belongs to no layer" % (source, number, target))
            elif id(theirs) not in allowed[id(own)]:
                problems.append("%s:%d: includes %s: %s may not use %s (docs/ARCHITECTURE.md)"
                                % (source, number, target, own.label(), theirs.label()))
    for p in problems:
        print(p)
    if problems:
        print("check-layering: %d include(s) against the arrows of docs/ARCHITECTURE.md" % len(problems))
        return 1
    print("check-layering: every include keeps to the arrows of docs/ARCHITECTURE.md (%d units)" % len(units))
    return 0


if __name__ == "__main__":
    sys.exit(main())
