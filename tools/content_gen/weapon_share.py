#!/usr/bin/env python3
"""The damage share of each source when every weapon is on, through the real program.

    weapon_share.py BINARY [--seeds 1-10] [--levels 8] [--content-dir DIR]

For each seed: a player past the tutorial (tests/fixtures/save/guide-done.json as the save)
starts a run, wins level 1 with the shot alone, is given one of every weapon card through the
console's `card` at the start of level 2, and plays on, taking the first card of each choice,
until level LEVELS is won. The share of a source is its damage over the run's whole damage,
read from the console's `state` at the last card choice. Prints one line per seed and the
largest share over all seeds with its mean; exit 1 when a run does not get there.
"""
import argparse
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
SAVE = os.path.join(ROOT, "tests", "fixtures", "save", "guide-done.json")
# One card of each weapon: the field, its black holes, the arrow ring, side arrows, the rebound
# orb, time bombs, the arrow shower, the triangle, the orbs and the shock wave.
WEAPON_CARDS = [80, 87, 101, 30, 50, 60, 70, 86, 90, 96]


def script(levels):
    lines = [{"cmd": "stepuntil", "screen": "MainUI", "gameType": "Main"},
             {"cmd": "step", "seconds": 1.5},
             {"cmd": "click", "path": "MainUI/**/Play"},
             {"cmd": "stepuntil", "gameType": "Gameing", "battle": True},
             {"cmd": "stepuntil", "screen": "ChooseUI", "seconds": 300},
             {"cmd": "click", "path": "ChooseUI/**/First/**/Btn"},
             {"cmd": "stepuntil", "gameType": "Gameing"}]
    lines += [{"cmd": "card", "id": c} for c in WEAPON_CARDS]
    for _ in range(levels - 1):
        lines += [{"cmd": "stepuntil", "screen": "ChooseUI", "seconds": 300},
                  {"cmd": "state"},
                  {"cmd": "click", "path": "ChooseUI/**/First/**/Btn"},
                  {"cmd": "stepuntil", "gameType": "Gameing"}]
    lines.append({"cmd": "quit"})
    return "".join(json.dumps(line) + "\n" for line in lines)


def play(binary, seed, levels, content_dir):
    folder = tempfile.mkdtemp(prefix="weapon-share-")
    try:
        data = os.path.join(folder, "data")
        os.makedirs(data)
        shutil.copyfile(SAVE, os.path.join(data, "UserData"))
        command = [binary, "--headless", "--console", "--seed", str(seed), "--data-dir", data]
        if content_dir:
            command += ["--content-dir", content_dir]
        done = subprocess.run(command, input=script(levels), capture_output=True, text=True, timeout=900)
        answers = [json.loads(line) for line in done.stdout.splitlines() if line.strip()]
        failed = [a for a in answers if not a.get("ok", False)]
        states = [a for a in answers if isinstance(a.get("battle"), dict)]
        if done.returncode != 0 or failed or len(states) != levels - 1:
            raise RuntimeError("seed %d: exit %d, %d failed answers (%s), %d of %d card choices reached" % (
                seed, done.returncode, len(failed), failed[:1], len(states), levels - 1))
        return states[-1]["battle"]["damage"]
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def seed_range(text):
    low, _, high = text.partition("-")
    return range(int(low), int(high or low) + 1)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("binary")
    parser.add_argument("--seeds", type=seed_range, default=seed_range("1-10"), help="seeds, as 1-10")
    parser.add_argument("--levels", type=int, default=8, help="levels won before the shares are read")
    parser.add_argument("--content-dir")
    args = parser.parse_args()
    if args.levels < 2:
        sys.exit("weapon_share: --levels must be 2 or more")
    largest = []
    for seed in args.seeds:
        try:
            damage = play(args.binary, seed, args.levels, args.content_dir)
        except (RuntimeError, OSError, subprocess.TimeoutExpired, json.JSONDecodeError) as e:
            sys.exit("weapon_share: %s" % e)
        total = sum(damage.values())
        shares = sorted(((v / total, k) for k, v in damage.items() if v > 0), reverse=True)
        largest.append(shares[0][0])
        print("seed %d: %s" % (seed, ", ".join("%s %.1f %%" % (k, 100 * s) for s, k in shares)), flush=True)
    print("largest share: at most %.1f %%, mean %.1f %% (%d seeds)" % (
        100 * max(largest), 100 * statistics.fmean(largest), len(largest)))


if __name__ == "__main__":
    main()
