#!/usr/bin/env python3
"""Balance figures from the built-in player's JSON lines, with 95 % intervals.

    autoplay_figures.py runs FILE...      one run a line (single-run autoplays of one cell)
    autoplay_figures.py campaigns FILE... one campaign a file (--autoplay --until-cleared 5)

Rates carry Wilson's interval, means the normal one. A level is played by a run that won it or
lost at it; a fall is counted between two levels each played by at least --min-played runs.
"""
import argparse
import json
import math
import statistics
import sys

Z = 1.959964
EARLY_LEVELS = 3
SHORT_SECONDS = 60.0


def wilson(k, n):
    if n == 0:
        return (0.0, 1.0)
    p = k / n
    d = 1 + Z * Z / n
    c = (p + Z * Z / (2 * n)) / d
    h = Z * math.sqrt(p * (1 - p) / n + Z * Z / (4 * n * n)) / d
    return (max(0.0, c - h), min(1.0, c + h))


def rate(k, n):
    lo, hi = wilson(k, n)
    return "%d/%d = %.1f %% (%.1f-%.1f %%)" % (k, n, 100.0 * k / n if n else 0, 100 * lo, 100 * hi)


def mean_ci(xs):
    if not xs:
        return "none"
    m = statistics.fmean(xs)
    if len(xs) < 2:
        return "%.1f (n = 1)" % m
    h = Z * statistics.stdev(xs) / math.sqrt(len(xs))
    return "%.1f (%.1f-%.1f, n = %d)" % (m, m - h, m + h, len(xs))


def read_lines(paths):
    out = []
    for path in paths:
        with open(path) as f:
            for number, line in enumerate(f, 1):
                line = line.strip()
                if not line:
                    continue
                try:
                    out.append(json.loads(line))
                except json.JSONDecodeError as e:
                    sys.exit("%s:%d: not a JSON line (%s)" % (path, number, e))
    return out


def runs_figures(paths, min_played):
    runs = read_lines(paths)
    n = len(runs)
    if n == 0:
        sys.exit("no runs in " + " ".join(paths))
    won = lambda r, level: r["levels_won"] >= level
    played = lambda r, level: won(r, level) or r.get("level_lost") == level
    print("runs: %d" % n)
    print("level 1 won: " + rate(sum(won(r, 1) for r in runs), n))
    print("scene cleared: " + rate(sum(bool(r["victory"]) for r in runs), n))
    short = [r for r in runs if r["seconds_played"] < SHORT_SECONDS]
    print("runs under %d s: %s; shortest %.1f s" % (SHORT_SECONDS, rate(len(short), n),
                                                     min(r["seconds_played"] for r in runs)))
    levels = range(1, 21)
    table = {}
    for level in levels:
        p = sum(played(r, level) for r in runs)
        w = sum(won(r, level) for r in runs)
        table[level] = (w, p)
    falls = []
    for level in levels:
        if level + 1 not in table:
            continue
        (w0, p0), (w1, p1) = table[level], table[level + 1]
        if p0 < min_played or p1 < min_played:
            continue
        falls.append((100.0 * (w0 / p0 - w1 / p1), level))
    falls.sort(reverse=True)
    for fall, level in falls[:3]:
        (w0, p0), (w1, p1) = table[level], table[level + 1]
        lo0, hi0 = wilson(w0, p0)
        lo1, hi1 = wilson(w1, p1)
        # The fall's own interval (Newcombe's hybrid score interval for a difference).
        d = w0 / p0 - w1 / p1
        lo = d - math.sqrt((w0 / p0 - lo0) ** 2 + (hi1 - w1 / p1) ** 2)
        hi = d + math.sqrt((hi0 - w0 / p0) ** 2 + (w1 / p1 - lo1) ** 2)
        print("fall %.1f points, level %d -> %d (%s -> %s); fall's 95 %%: %.1f to %.1f" % (
            fall, level, level + 1, rate(w0, p0), rate(w1, p1), 100 * lo, 100 * hi))
    print("spells cast per run: " + mean_ci([r.get("spells_cast", 0) for r in runs]))
    print("seconds played per run: " + mean_ci([r["seconds_played"] for r in runs]))
    shares = {}
    for r in runs:
        total = sum(r["damage"].values())
        for k, v in r["damage"].items():
            shares.setdefault(k, []).append(v / total if total else 0)
    for k in shares:
        shares[k] += [0.0] * (n - len(shares[k]))
    print("damage share, mean per run: " + ", ".join(
        "%s %.1f %%" % (k, 100 * statistics.fmean(v)) for k, v in sorted(shares.items(), key=lambda kv: -sum(kv[1]))))


def campaign_figures(paths):
    campaigns = [(p, read_lines([p])) for p in paths]
    total_runs = sum(len(c) for _, c in campaigns)
    print("campaigns: %d, runs: %d" % (len(campaigns), total_runs))
    for scene in range(1, 6):
        on_scene, at_run, hours_on, hours_from = [], [], [], []
        for _, runs in campaigns:
            count, secs_on, secs = 0, 0.0, 0.0
            for i, r in enumerate(runs, 1):
                secs += r["seconds_played"]
                if r["scene"] == scene:
                    count += 1
                    secs_on += r["seconds_played"]
                if r["scene"] == scene and r["victory"]:
                    on_scene.append(count)
                    at_run.append(i)
                    hours_on.append(secs_on / 3600)
                    hours_from.append(secs / 3600)
                    break
        k = len(on_scene)
        print("scene %d: cleared in %s; runs on it %s, median %s (range %s-%s); hours on it, mean %.2f; "
              "at run of the campaign median %s (range %s-%s); hours from the start, median %.2f" % (
                  scene, rate(k, len(campaigns)), mean_ci(on_scene),
                  statistics.median(on_scene) if k else "-", min(on_scene) if k else "-",
                  max(on_scene) if k else "-", statistics.fmean(hours_on) if k else 0,
                  statistics.median(at_run) if k else "-", min(at_run) if k else "-",
                  max(at_run) if k else "-", statistics.median(hours_from) if k else 0))
    longest, short, stuck = 0, [], []
    for path, runs in campaigns:
        row = 0
        for i, r in enumerate(runs, 1):
            early = not r["victory"] and isinstance(r.get("level_lost"), int) and r["level_lost"] <= EARLY_LEVELS
            row = row + 1 if early else 0
            longest = max(longest, row)
            if r["seconds_played"] < SHORT_SECONDS:
                short.append("%s run %d (scene %d, lost at %s after %.0f s)" % (
                    path, i, r["scene"], r.get("level_lost"), r["seconds_played"]))
        if not any(r["scene"] == 5 and r["victory"] for r in runs):
            last = runs[-10:]
            stuck.append("%s: %d runs, last ten lost at %s of scene %s" % (
                path, len(runs), [r.get("level_lost") for r in last], last[-1]["scene"] if last else "-"))
    print("longest row lost at levels 1-%d: %d" % (EARLY_LEVELS, longest))
    print("runs under %d s: %s" % (SHORT_SECONDS, rate(len(short), total_runs)))
    for s in short:
        print("  " + s)
    for s in stuck:
        print("not cleared: " + s)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("kind", choices=["runs", "campaigns"])
    parser.add_argument("files", nargs="+")
    parser.add_argument("--min-played", type=int, default=10, help="runs a level needs for its fall to count")
    args = parser.parse_args()
    try:
        if args.kind == "runs":
            runs_figures(args.files, args.min_played)
        else:
            campaign_figures(args.files)
    except (OSError, KeyError, TypeError) as e:
        sys.exit("autoplay_figures: %s" % e)


if __name__ == "__main__":
    main()
