#!/usr/bin/env python3
"""The generated course of each seed in tests/determinism/courses.jsonl, as the "level" check
scene writes it to the event log ("Course" event, frame and time left out), is the one in that
file: the desktop build checks it here (ctest: determinism.courses) and the web build in the
browser (web/tests/courses.case.mjs), so both give the same course for the same seed.

    check-courses.py PROGRAM COURSES [--update]   (--update rewrites COURSES from PROGRAM)
"""
import json
import os
import re
import subprocess
import sys
import tempfile

PREFIX = re.compile(r'^\{"frame":\d+,"time":[0-9.]+,"event":"Course",')


def course(program, seed, work):
    log = os.path.join(work, f"events-{seed}.jsonl")
    subprocess.run([program, "--headless", "--scene", "level", "--seed", str(seed), "--frames", "2",
                    "--data-dir", os.path.join(work, f"data-{seed}"), "--log-events", log],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=120)
    for line in open(log, encoding="utf-8"):
        if PREFIX.match(line):
            return PREFIX.sub("{", line.rstrip("\n"))
    raise SystemExit(f"seed {seed}: no Course event in the event log of the level scene")


def main():
    if len(sys.argv) not in (3, 4) or (len(sys.argv) == 4 and sys.argv[3] != "--update"):
        raise SystemExit(__doc__)
    program, path = sys.argv[1], sys.argv[2]
    golden = [json.loads(line) for line in open(path, encoding="utf-8") if line.strip()]
    failed = 0
    with tempfile.TemporaryDirectory() as work:
        for entry in golden:
            got = course(program, entry["seed"], work)
            if len(sys.argv) == 4:
                entry["course"] = json.loads(got)
            elif got != json.dumps(entry["course"], separators=(",", ":")):
                failed += 1
                print(f"seed {entry['seed']}: the course is not the one in {path}:\n  {got}\n"
                      f"  (if a change to the level generator is meant: "
                      f"tests/determinism/check-courses.py {program} {path} --update)")
    if len(sys.argv) == 4:
        with open(path, "w", encoding="utf-8") as out:
            for entry in golden:
                out.write(json.dumps(entry, separators=(",", ":")) + "\n")
        print(f"{path}: {len(golden)} courses written")
        return 0
    if not failed:
        print(f"{len(golden)} courses as in {path}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
