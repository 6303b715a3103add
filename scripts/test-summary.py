#!/usr/bin/env python3
"""The last lines of make test: what failed, what was flaky, what ran.

Reads the JUnit files that scripts/run-tests.sh had ctest write (one per
run: timed-plain, untimed-asan, ... and, with REPEAT, one per round:
timed-plain.1, timed-plain.2, ...). A timed test (labels x and sound) that
failed is run once more on its own, unless --retry 0: if it passes then, it
is listed as flaky with the line that tells its first failure; if it fails
again, it failed. Exits 1 if any test failed.

  test-summary.py --plain BUILD --asan BUILD_ASAN [--retry 0|1]
                  [--also-failed "the lint" ...] RESULTS_DIR
"""
import argparse
import collections
import glob
import os
import re
import subprocess
import sys
import xml.etree.ElementTree as ET

TELLING = re.compile(r"FAIL|Failure|[Ee]rror|ERROR|[Aa]ssert|Timeout|not seen|Sanitizer|leak")


def first_failure(output):
    """The line of a failed test's output that best says what went wrong."""
    lines = [line.strip() for line in (output or "").splitlines() if line.strip()]
    for line in lines:
        if TELLING.search(line):
            return line[:200]
    return lines[-1][:200] if lines else "(no output)"


def read_run(path):
    """(name, status, output) of every test in one JUnit file; status is
    passed, failed or skipped."""
    try:
        root = ET.parse(path).getroot()
    except (OSError, ET.ParseError) as error:
        return None, str(error)
    tests = []
    for case in root.iter("testcase"):
        output = "".join(case.find(tag).text or "" for tag in ("system-out", "system-err")
                         if case.find(tag) is not None)
        if case.find("failure") is not None or case.get("status") == "fail":
            status = "failed"
        elif case.find("skipped") is not None or case.get("status") in ("notrun", "disabled"):
            status = "skipped"
        else:
            status = "passed"
        tests.append((case.get("name"), status, output))
    return tests, None


def cmake_regex(name):
    return "^" + re.sub(r"([.\[\]()*+?^$|\\])", r"\\\1", name) + "$"


def run_again(build, name):
    """Runs one test again; (passed, output)."""
    done = subprocess.run(["ctest", "--output-on-failure", "--timeout", "600", "-R", cmake_regex(name)],
                          cwd=build, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    return done.returncode == 0, done.stdout


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--plain", required=True)
    parser.add_argument("--asan", required=True)
    parser.add_argument("--retry", type=int, default=1)
    parser.add_argument("--also-failed", action="append", default=[],
                        help="something else of the run that failed (a build, the lint)")
    parser.add_argument("results")
    args = parser.parse_args()

    runs = sorted(glob.glob(os.path.join(args.results, "*.xml")))
    counts = collections.Counter()
    failed, flaky, broken_runs = [], [], []
    rounds = collections.defaultdict(lambda: [0, 0])  # (build, test) -> [failed, ran]
    for path in runs:
        run = os.path.basename(path)[:-len(".xml")]
        kind, _, build_round = run.partition("-")
        build_name = build_round.split(".")[0]
        build = args.asan if build_name == "asan" else args.plain
        where = "build-asan" if build_name == "asan" else "build"
        tests, error = read_run(path)
        if tests is None:
            broken_runs.append(f"{run}: no results ({error})")
            continue
        for name, status, output in tests:
            counts[status] += 1
            rounds[(where, name)][1] += 1
            if status != "failed":
                continue
            rounds[(where, name)][0] += 1
            first = first_failure(output)
            if kind == "timed" and args.retry:
                print(f"=== {where}: {name} failed ({first}); running it once more")
                passed, again = run_again(build, name)
                print(again)
                if passed:
                    flaky.append(f"{where}: {name} (first failure: {first})")
                    continue
                first += f"; failed again: {first_failure(again)}"
            failed.append(f"{where}: {name} ({first})")

    for path in glob.glob(os.path.join(args.results, "*.rc")):
        run = os.path.basename(path)[:-len(".rc")]
        if not run.startswith(("timed-", "untimed-")):
            continue  # a build's status: run-tests.sh reports it
        rc = open(path).read().strip()
        if rc != "0" and not os.path.exists(os.path.join(args.results, run + ".xml")):
            broken_runs.append(f"{run}: ctest ended with status {rc} and wrote no results")

    print("=== summary")
    print(f"    {counts['passed']} passed, {counts['failed']} failed, {counts['skipped']} skipped")
    for line in broken_runs:
        print(f"    BROKEN RUN: {line}")
    for line in failed:
        print(f"    FAILED: {line}")
    for line in args.also_failed:
        print(f"    FAILED: {line}")
    repeated = max((ran for _, ran in rounds.values()), default=0)
    if repeated > 1:
        some = [(key, f, ran) for key, (f, ran) in sorted(rounds.items()) if f]
        for (where, name), f, ran in some:
            print(f"    flaky over the rounds: {where}: {name} failed {f} of {ran}")
        if not some:
            print(f"    no test failed in any of {repeated} rounds")
    elif flaky:
        for line in flaky:
            print(f"    FLAKY (failed, then passed alone): {line}")
    else:
        print("    no test was run twice")
    ok = not failed and not broken_runs and not args.also_failed
    print("=== every test passed" if ok else "=== make test FAILED")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
