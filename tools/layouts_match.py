#!/usr/bin/env python3
"""Runs a layout generator into a temporary place and compares what it writes with the committed layouts.

Usage: layouts_match.py GENERATOR COMMITTED
GENERATOR is one of the Python scripts that write layouts by hand-run (tools/robotnode, tools/movies,
tools/tutorial); it takes its output path as its one argument. COMMITTED is the committed file or folder it
writes when run without one. Exits 1, naming each file that differs or is missing, when the two do not match:
the script was changed without running it, or the layout was edited by hand.
"""
import filecmp
import os
import subprocess
import sys
import tempfile


def main():
    generator, committed = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory() as work:
        folder = os.path.isdir(committed)
        out = os.path.join(work, "out")
        if folder:
            os.makedirs(out)
        subprocess.run([sys.executable, generator, out], check=True, stdout=subprocess.DEVNULL)
        if folder:
            made = sorted(os.listdir(out))
            pairs = [(os.path.join(out, name), os.path.join(committed, name)) for name in made]
            kept = sorted(name for name in os.listdir(committed) if name.endswith(".csb"))
            faults = ["%s: committed, but the generator no longer writes it" % os.path.join(committed, name)
                      for name in kept if name not in made]
        else:
            pairs = [(out, committed)]
            faults = []
        for new, old in pairs:
            if not os.path.exists(old):
                faults.append("%s: written by the generator but not committed" % old)
            elif not filecmp.cmp(new, old, shallow=False):
                faults.append("%s: differs from what the generator writes now" % old)
    for fault in faults:
        print("layouts_match: %s (run python3 %s and commit its output)" % (fault, os.path.relpath(generator)))
    if not faults:
        print("layouts_match: %s matches %s" % (os.path.relpath(committed), os.path.relpath(generator)))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
