#!/usr/bin/env python3
"""Sums the job times of a Ninja build from its .ninja_log: compile jobs
(objects and precompiled headers), link jobs (programs, shared libraries and
archives) and the rest, and lists the slowest jobs.

    scripts/build-times.py build/debug [--top 25] [--filter REGEX]

Measure a cold build (a fresh build folder, CCACHE_DISABLE=1): a cache hit
takes no time and a rebuild only shows what changed.
"""
import argparse
import os
import re
import sys


def read_log(path):
    jobs = {}
    with open(path) as log:
        header = log.readline()
        if not header.startswith("# ninja log"):
            sys.exit(f"{path}: not a ninja log")
        for line in log:
            fields = line.rstrip("\n").split("\t")
            if len(fields) < 5:
                continue
            start, end, _, output, cmdhash = fields[:5]
            # Later entries of an output replace earlier ones (a rebuild).
            jobs[output] = (int(start), int(end), cmdhash)
    # One command with several outputs is one job.
    merged = {}
    for output, (start, end, cmdhash) in jobs.items():
        key = (start, end, cmdhash)
        if key not in merged:
            merged[key] = output
    return [(end - start, output) for (start, end, _), output in merged.items()]


def kind(output):
    if output.endswith((".o", ".gch", ".pch")):
        return "compile"
    if output.endswith((".a", ".so")) or ".so." in output:
        return "link"
    name = os.path.basename(output)
    if "." not in name:
        return "link"
    return "other"


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build", help="the build folder")
    parser.add_argument("--top", type=int, default=25, help="how many of the slowest jobs to list")
    parser.add_argument("--filter", help="only jobs whose output matches this regular expression")
    args = parser.parse_args()
    jobs = read_log(os.path.join(args.build, ".ninja_log"))
    if args.filter:
        jobs = [j for j in jobs if re.search(args.filter, j[1])]
    sums = {"compile": [0, 0], "link": [0, 0], "other": [0, 0]}
    for ms, output in jobs:
        s = sums[kind(output)]
        s[0] += ms
        s[1] += 1
    for name, (ms, count) in sums.items():
        print(f"{name:8} {ms / 1000:9.1f} s in {count} jobs")
    total = sum(s[0] for s in sums.values())
    print(f"{'total':8} {total / 1000:9.1f} s")
    if args.top:
        print(f"slowest {args.top}:")
        for ms, output in sorted(jobs, reverse=True)[: args.top]:
            print(f"{ms / 1000:8.1f} s  {output}")


if __name__ == "__main__":
    main()
