#!/usr/bin/env python3
"""Runs tools/check-layering.py on small fixture trees: a clean tree passes, and each include
against a layer or a floor fails the check with a line naming the file and the rule.

    check-layering-test.py CHECKER
"""
import os
import subprocess
import sys
import tempfile

PAGE = """# Fixture

## Layers

```
app/       entry point    -> game
game/      the game       -> engine
engine/    the platform
```

```
game/flow/    manager     -> game/level/
game/level/   the course  -> game/common/
game/common/  helpers
```

## Next section
"""

# Every file of the clean tree and what it includes.
CLEAN = {
    "app/Main.cpp": ["game/flow/Manager.h"],
    "game/flow/Manager.h": ["game/level/Level.h"],
    "game/flow/Manager.cpp": ["game/flow/Manager.h", "game/common/Utils.h", "engine/Core.h"],
    "game/level/Level.h": ["game/common/Utils.h"],
    "game/common/Utils.h": ["engine/Core.h"],
    "engine/Core.h": [],
}

# One include added to the clean tree, and the words its line must carry.
CASES = [
    ("a floor includes the floor above it", "game/level/Level.h", "game/flow/Manager.h",
     "game/level/Level.h:1: includes game/flow/Manager.h: game/level/ may not use game/flow/"),
    ("the lowest floor includes a floor", "game/common/Utils.h", "game/level/Level.h",
     "game/common/ may not use game/level/"),
    ("a folder of game/ without a floor reaches none", "game/extra/Thing.cpp", "game/level/Level.h",
     "game/ may not use game/level/"),
    ("a layer includes the layer above it", "engine/Core.h", "game/common/Utils.h",
     "engine/ may not use game/common/"),
]


def write_tree(root, files):
    with_page = dict(files)
    os.makedirs(os.path.join(root, "docs"), exist_ok=True)
    with open(os.path.join(root, "docs", "ARCHITECTURE.md"), "w", encoding="utf-8") as f:
        f.write(PAGE)
    for path, includes in with_page.items():
        os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
        with open(os.path.join(root, path), "w", encoding="utf-8") as f:
            f.writelines('#include "%s"\n' % i for i in includes)


def check(checker, root):
    run = subprocess.run([sys.executable, checker, root], capture_output=True, text=True, timeout=60)
    return run.returncode, run.stdout + run.stderr


def main():
    if len(sys.argv) != 2:
        raise SystemExit(__doc__)
    checker = sys.argv[1]
    failed = 0
    with tempfile.TemporaryDirectory() as work:
        clean = os.path.join(work, "clean")
        write_tree(clean, CLEAN)
        code, out = check(checker, clean)
        if code != 0:
            print("FAIL the clean tree: exit %d\n%s" % (code, out))
            failed += 1
        for number, (name, source, include, expected) in enumerate(CASES):
            root = os.path.join(work, "case%d" % number)
            files = {path: list(includes) for path, includes in CLEAN.items()}
            files[source] = [include] + files.get(source, [])
            write_tree(root, files)
            code, out = check(checker, root)
            if code != 1 or expected not in out:
                print("FAIL %s: exit %d, expected a line with %r\n%s" % (name, code, expected, out))
                failed += 1
    if failed:
        return 1
    print("check-layering: the clean fixture passes and %d wrong includes fail" % len(CASES))
    return 0


if __name__ == "__main__":
    sys.exit(main())
