#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Checks what the program asks the emulated processor, and when.

usage: asked.py WAY -- EMULATOR [OPTION...] PROGRAM

EMULATOR is qemu-user, which is made to log every instruction that the
program runs, one at a time. WAY is the widest way that the program may take
on the emulated processor, as tests/cpu/models.txt says: none, xsave or
avx2. On input with no long run, the program's own code runs no cpuid, no
xgetbv and no AVX instruction. On input with a long run, it asks the
processor: cpuid runs; xgetbv runs once where the processor has XSAVE, and
never where it has not; AVX instructions run only where AVX2 is there, and
do run there. On input with a second long run, it asks nothing more.

Exit status: 0 passed, 1 failed.
"""

import argparse
import collections
import os
import re
import subprocess
import sys
import tempfile

RUN_SECONDS = 120
ANSWERS = b"\nA eh subconjunto de B\n\nA nao eh subconjunto de B\n"
SHORT = b"1 2 3 3 2 1 4 5 6 1 2 3 4 1 2 3 5 6\n"
# A run of blanks of 300 bytes, and then another of leading zeros.
ONE_LONG_RUN = b" " * 300 + SHORT
TWO_LONG_RUNS = (b" " * 300 + b"1 2 3 3 2 1 4 5 6 " + b"0" * 300 +
                 b"1 2 3 4 1 2 3 5 6\n")

MAPPING = re.compile(r"^([0-9a-f]+)-([0-9a-f]+) [0-9a-f]+ r-x$")
INSTRUCTION = re.compile(r"^0x([0-9a-f]+):\s+(?:[0-9a-f]{2} )+\s*(\S+)")
EXECUTED = re.compile(r"^Trace \d+: 0x[0-9a-f]+ \[[0-9a-f]+/([0-9a-f]+)/")


def program_text(lines):
    """The addresses of the program's own code: the first executable
    mapping, for the emulator maps the program before its loader."""
    for line in lines:
        found = MAPPING.match(line)
        if found:
            return range(int(found[1], 16), int(found[2], 16))
    raise RuntimeError("the log shows no executable mapping")


def executed(command, stdin):
    """How many times each instruction of the program's own code ran, by
    its mnemonic and address."""
    with tempfile.TemporaryDirectory() as folder:
        log = os.path.join(folder, "log")
        emulator, *rest = command
        run = subprocess.run(
            [emulator, "-singlestep", "-d", "page,in_asm,exec,nochain",
             "-D", log, *rest],
            input=stdin, capture_output=True, timeout=RUN_SECONDS)
        if run.stdout != ANSWERS or run.returncode != 0:
            raise RuntimeError(f"the program wrote {run.stdout!r} and "
                               f"{run.stderr!r}, status {run.returncode}")
        with open(log, errors="replace") as f:
            lines = f.read().splitlines()
    text = program_text(lines)
    mnemonics = {}
    counts = collections.Counter()
    for line in lines:
        instruction = INSTRUCTION.match(line)
        if instruction:
            mnemonics[int(instruction[1], 16)] = instruction[2]
        run = EXECUTED.match(line)
        if run and int(run[1], 16) in text:
            counts[int(run[1], 16)] += 1
    return [(mnemonics.get(address, "?"), address, n)
            for address, n in counts.items()]


def asked(instructions):
    """How many times cpuid and xgetbv ran."""
    return tuple(sum(n for m, _, n in instructions if m == name)
                 for name in ("cpuid", "xgetbv"))


def problems(way, short, long, longer):
    """What differs from what the way allows."""
    found = []
    asked_early = [m for m, _, _ in short
                   if m in ("cpuid", "xgetbv") or m.startswith("v")]
    if asked_early:
        found.append(f"on short input the program ran {sorted(set(asked_early))}")
    cpuid, xgetbv = asked(long)
    avx = sum(n for m, _, n in long if m.startswith("v"))
    if cpuid == 0:
        found.append("on a long run the program ran no cpuid")
    if asked(longer) != asked(long):
        found.append(f"a second long run asked the processor again: "
                     f"cpuid and xgetbv ran {asked(longer)} times, "
                     f"against {asked(long)} for one")
    if xgetbv != (0 if way == "none" else 1):
        found.append(f"xgetbv ran {xgetbv} times where the way is {way}")
    if (avx > 0) != (way == "avx2"):
        found.append(f"{avx} AVX instructions ran where the way is {way}")
    return found


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("way", choices=("none", "xsave", "avx2"))
    parser.add_argument("command", nargs="+", metavar="COMMAND")
    args = parser.parse_args(argv)
    try:
        found = problems(args.way, executed(args.command, SHORT),
                         executed(args.command, ONE_LONG_RUN),
                         executed(args.command, TWO_LONG_RUNS))
    except (RuntimeError, subprocess.TimeoutExpired) as e:
        found = [str(e)]
    for problem in found:
        print(f"{' '.join(args.command)}: {problem}")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
