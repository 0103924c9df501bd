#!/usr/bin/env python3
"""Checks that every source file keeps to its layer.

The arrow points one way: app -> game -> engine -> third-party, and inside game the
foundation (core) knows nothing of what stands on it. Platform headers and raw file calls
stay in the folders that wrap them. A broken rule is reported as FILE:LINE: rule, and the
check exits 1.

Usage: check_layers.py [SOURCE_ROOT]
"""
import re
import sys
from pathlib import Path

# (files the rule applies to, what they may not include, the rule as a reader sees it)
INCLUDE_RULES = [
    ("engine/", re.compile(r'^(game|app)/'), "engine/ includes nothing of game/ or app/"),
    ("game/", re.compile(r'^app/'), "game/ includes nothing of app/"),
    ("game/core/", re.compile(r'^game/(battle|skills|ui|services)/'),
     "game/core includes nothing of battle, skills, ui or services"),
    ("game/battle/", re.compile(r'^game/(skills|ui)/'),
     "game/battle includes nothing of skills or ui (they meet through GameEvent, the singletons and table names)"),
]

# Third-party platform headers and the folders allowed to include them.
PLATFORM_HEADERS = [
    (re.compile(r'^SDL2?/|^SDL[_.]'), ("engine/platform/sdl/",), "SDL headers only in engine/platform/sdl/"),
    (re.compile(r'^(epoxy/|GL/|GLES\d?/)'), ("engine/render/gl/", "engine/platform/sdl/"),
     "GL and epoxy headers only in engine/render/gl/ (and the SDL backend that makes the context)"),
    (re.compile(r'^(fcntl\.h|sys/stat\.h|dirent\.h|sys/file\.h)$'), ("engine/platform/",),
     "POSIX file headers only in engine/platform/"),
]

# Raw POSIX file calls, written either with the global scope or bare.
POSIX_FILE_CALL = re.compile(
    r'(?:(?<![\w.>:])|(?<=[^:]::))(?:::)?\b(open|openat|creat|fsync|fdatasync|rename|renameat|unlink|unlinkat|'
    r'mkstemp|ftruncate|fchmod|symlink|readlink|realpath)\s*\(')
POSIX_CALL_RULE = "POSIX file calls only in engine/platform/"

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
LAYERED = ("engine/", "game/", "app/")
SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".cc", ".inl"}


def strip_comment(line):
    # Good enough for the calls we look for: drop // comments and string literals.
    line = re.sub(r'"(?:\\.|[^"\\])*"', '""', line)
    return line.split("//", 1)[0]


def check_file(root, path):
    rel = path.relative_to(root).as_posix()
    problems = []
    in_block_comment = False
    for number, line in enumerate(path.read_text(encoding="utf-8", errors="replace").splitlines(), 1):
        if in_block_comment:
            if "*/" not in line:
                continue
            line = line.split("*/", 1)[1]
            in_block_comment = False
        if "/*" in line and "*/" not in line.split("/*", 1)[1]:
            line = line.split("/*", 1)[0]
            in_block_comment = True
        match = INCLUDE.match(line)
        if match:
            target = match.group(2)
            for prefix, banned, rule in INCLUDE_RULES:
                if rel.startswith(prefix) and banned.search(target):
                    problems.append(f"{rel}:{number}: includes {target}: {rule}")
            for header, allowed, rule in PLATFORM_HEADERS:
                if header.search(target) and not rel.startswith(allowed):
                    problems.append(f"{rel}:{number}: includes <{target}>: {rule}")
            continue
        if not rel.startswith("engine/platform/"):
            call = POSIX_FILE_CALL.search(strip_comment(line))
            if call and not re.search(r'(std|filesystem|fs)::\s*$', strip_comment(line)[:call.start()]):
                problems.append(f"{rel}:{number}: calls {call.group(1)}(): {POSIX_CALL_RULE}")
    return problems


def main(argv):
    root = Path(argv[1] if len(argv) > 1 else Path(__file__).resolve().parents[2]).resolve()
    problems = []
    files = 0
    for top in LAYERED:
        for path in sorted((root / top).rglob("*")):
            if path.suffix in SOURCE_SUFFIXES and path.is_file():
                files += 1
                problems.extend(check_file(root, path))
    if files == 0:
        print(f"check_layers: no sources under {root}", file=sys.stderr)
        return 2
    for p in problems:
        print(p, file=sys.stderr)
    if problems:
        print(f"check_layers: {len(problems)} broken layer rule(s) in {files} files", file=sys.stderr)
        return 1
    print(f"check_layers: {files} files keep to their layers")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
