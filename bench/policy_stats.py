#!/usr/bin/env python3
"""How long clans live under each simulator policy, over a range of seeds.

Runs `qianqiu-sim run` on slices of the seed range in parallel processes and prints, per policy,
the end codes, the years lasted, the shares that reach 1600 and that end within 30 years, the
inventions and the children of destiny. For every policy that rises, the same seeds are played
again declining every rising (`--no-rising`): both games are move for move the same until the
first rising is declined, so the years a clan lasts after its rising can be set against the years
the same clan lasts from that moment without it.

    python3 bench/policy_stats.py --games 1000 --jobs 4
"""
import argparse
import json
import statistics
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor


def run_slice(sim, policy, first, count, rising, res):
    cmd = [sim, "run", "--seed", str(first), "--games", str(count), "--no-save", "--policy", policy]
    if not rising:
        cmd.append("--no-rising")
    if res:
        cmd += ["--res", res]
    out = subprocess.run(cmd, check=True, capture_output=True, text=True).stdout
    return [g for g in map(json.loads, out.splitlines()) if "summary" not in g]


def play(sim, policy, first, games, jobs, res, rising=True):
    size = -(-games // jobs)
    slices = [(s, min(size, first + games - s)) for s in range(first, first + games, size)]
    with ThreadPoolExecutor(jobs) as pool:
        parts = pool.map(lambda s: run_slice(sim, policy, s[0], s[1], rising, res), slices)
    return {g["seed"]: g for part in parts for g in part}


def share(n, total):
    return f"{100.0 * n / total:.1f} %"


def report(policy, games):
    g = list(games.values())
    n = len(g)
    last = [x["last"] for x in g]
    ends = {code: sum(1 for x in g if x["end"] == code) for code in range(6)}
    inventions = [x["faming"] for x in g]
    souls = [x["spnpc"] for x in g]
    print(f"## {policy} ({n} games)")
    print("end codes 0..5: " + " / ".join(str(ends[c]) for c in range(6)))
    print(f"years lasted min / median / mean / max: {min(last)} / {statistics.median(last):g} / "
          f"{statistics.mean(last):.1f} / {max(last)}")
    print(f"reach 1600: {share(ends[0], n)}; end within 30 years: "
          f"{share(sum(1 for v in last if v <= 30), n)}")
    print(f"inventions mean / max: {statistics.mean(inventions):.1f} / {max(inventions)}; "
          f"10 or more: {share(sum(1 for v in inventions if v >= 10), n)}; "
          f"25 or more: {share(sum(1 for v in inventions if v >= 25), n)}")
    print(f"children of destiny mean / max: {statistics.mean(souls):.1f} / {max(souls)}; "
          f"50 or more: {share(sum(1 for v in souls if v >= 50), n)}")
    royal = sum(1 for x in g if x["identity"] == "王族")
    print(f"rose and won: {royal}; rose and lost (end 4): {ends[4]}")


def rose(x):
    """The years lasted when the clan rose, or None when it never did."""
    if x["identity"] == "王族":
        return x["last"] - x["royal_years"]
    if x["end"] == 4:
        return x["last"]
    return None


def compare_rising(policy, with_rising, without):
    after, instead, longer = [], [], 0
    for seed, x in with_rising.items():
        at = rose(x)
        if at is None:
            continue
        y = without[seed]
        if y["last"] < at:
            sys.exit(f"seed {seed}: the game without rising ended before the rising ({y['last']} < {at})")
        a, b = x["last"] - at, y["last"] - at
        after.append(a)
        instead.append(b)
        longer += a > b
    if not after:
        print(f"{policy}: never rose")
        return
    print(f"{policy}: {len(after)} risings; years lasted after the rising, median / mean: "
          f"{statistics.median(after):g} / {statistics.mean(after):.1f}; the same seeds declining "
          f"it: {statistics.median(instead):g} / {statistics.mean(instead):.1f}; the rising "
          f"lasted longer in {share(longer, len(after))}")


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--sim", default="build/release/src/app/qianqiu-sim")
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--games", type=int, default=1000)
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("--policies", nargs="+", default=["passive", "active", "careful"])
    ap.add_argument("--res", default="", help="another resource folder, to try content changes")
    a = ap.parse_args()
    results = {}
    for p in a.policies:
        results[p] = play(a.sim, p, a.seed, a.games, a.jobs, a.res)
        report(p, results[p])
        print()
    print("## Rising against declining it, same seeds")
    for p in a.policies:
        if any(rose(x) is not None for x in results[p].values()):
            compare_rising(p, results[p], play(a.sim, p, a.seed, a.games, a.jobs, a.res, rising=False))
        else:
            print(f"{p}: never rose")


if __name__ == "__main__":
    main()
