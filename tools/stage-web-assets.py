#!/usr/bin/python3
"""Stages the assets of the web build: what the browser downloads, and nothing else.

    stage-web-assets.py ASSETS OUT --text DIR [--text DIR ...] [--skip DIR ...]

Copies ASSETS to OUT without build files (names starting with '.', *.cmake) and with every font
cut down to the glyphs the build's texts can show:
  - the Latin face (Lato-Bold) keeps printable ASCII and Latin-1, which typed text may use, and
    every other character found in the texts that it has;
  - the Japanese face (ipag) keeps only the characters found in the texts that the Latin face
    lacks, and is left out when there are none.
The texts are every character of the source files (.h, .cpp) under the --text folders, less
those under a --skip folder, and of the JSON files under ASSETS. OUT is replaced on every run.
Needs Debian's fontTools (python3-fonttools), hence Debian's own python3.
"""

import argparse
import os
import shutil
import sys

try:
    from fontTools import subset
    from fontTools.ttLib import TTFont
except ImportError:
    sys.exit("stage-web-assets: fontTools is missing (install python3-fonttools)")

LATIN = "Lato-Bold.ttf"
JAPANESE = "ipag.ttf"
# Characters typed text may always use: printable ASCII and Latin-1.
ALWAYS = {chr(c) for c in range(0x20, 0x7F)} | {chr(c) for c in range(0xA0, 0x100)}


def is_build_file(name):
    return name.startswith(".") or name.endswith(".cmake")


def text_characters(text_roots, skip_roots, assets):
    chars = set()
    skip = [os.path.abspath(s) + os.sep for s in skip_roots]

    def read(path):
        with open(path, encoding="utf-8", errors="ignore") as f:
            chars.update(f.read())

    for root in text_roots:
        for folder, _, files in os.walk(root):
            if any((os.path.abspath(folder) + os.sep).startswith(s) for s in skip):
                continue
            for name in files:
                if name.endswith((".h", ".cpp")):
                    read(os.path.join(folder, name))
    for folder, _, files in os.walk(assets):
        for name in files:
            if name.endswith(".json"):
                read(os.path.join(folder, name))
    return {c for c in chars if c.isprintable() and c not in "\r\n\t"}


def cmap_of(path):
    font = TTFont(path, lazy=True)
    return set(chr(c) for c in font.getBestCmap().keys())


def cut(source, target, chars):
    options = subset.Options()
    options.layout_features = ["kern"]
    options.name_IDs = ["*"]
    options.notdef_outline = True
    options.hinting = False
    options.desubroutinize = True
    font = subset.load_font(source, options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=[ord(c) for c in chars])
    subsetter.subset(font)
    subset.save_font(font, target, options)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("assets")
    parser.add_argument("out")
    parser.add_argument("--text", action="append", default=[], help="a folder of sources whose texts count")
    parser.add_argument("--skip", action="append", default=[], help="a folder under a --text folder to leave out")
    args = parser.parse_args()

    if os.path.exists(args.out):
        shutil.rmtree(args.out)
    fonts = []
    for folder, dirs, files in os.walk(args.assets):
        dirs[:] = [d for d in dirs if not is_build_file(d)]
        rel = os.path.relpath(folder, args.assets)
        os.makedirs(os.path.join(args.out, rel), exist_ok=True)
        for name in files:
            if is_build_file(name):
                continue
            source = os.path.join(folder, name)
            if name.endswith((".ttf", ".otf")):
                fonts.append((source, os.path.join(args.out, rel, name)))
            else:
                shutil.copy2(source, os.path.join(args.out, rel, name))

    chars = text_characters(args.text, args.skip, args.assets)
    by_name = {os.path.basename(s): (s, t) for s, t in fonts}
    latin_has = cmap_of(by_name[LATIN][0]) if LATIN in by_name else set()
    for name, (source, target) in sorted(by_name.items()):
        if name == LATIN:
            keep = (ALWAYS | chars) & latin_has
        elif name == JAPANESE:
            keep = {c for c in chars if c not in latin_has and ord(c) > 0x7F}
        else:
            keep = ALWAYS | chars
        if not keep:
            print(f"stage-web-assets: {name} left out (no text needs it)")
            continue
        cut(source, target, keep)
        print(f"stage-web-assets: {name} {os.path.getsize(source)} -> {os.path.getsize(target)} bytes, {len(keep)} characters")
    return 0


if __name__ == "__main__":
    sys.exit(main())
