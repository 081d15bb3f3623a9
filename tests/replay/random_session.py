#!/usr/bin/env python3
"""Writes a random dentaku-replay session to standard output: clicks of every
control, decimal-mark changes and all five conversion requests, with number
texts and 80-bit patterns chosen to reach rounding edges, denormals, the
special encodings and texts that are no numbers. The same seed gives the same
session on every machine. The controls are those that the replay tool lists
(dentaku-replay --controls), in its order.

usage: random_session.py --replay COMMAND [--seed N] [--requests N]
COMMAND is the replay tool's path, or the words that run it
("wine dentaku-replay.exe"); a Windows build's list is that of the Linux build."""
import argparse
import random
import struct
import sys
from pathlib import Path

# The shared reader, imported from the source tree, which it leaves as it is.
sys.dont_write_bytecode = True
sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "common"))
from replay_controls import read_controls  # noqa: E402

DIGITS = [f"Button{d}" for d in range(10)]


def random_double(rng):
    kind = rng.random()
    if kind < 0.5:
        bits = rng.getrandbits(64)
    elif kind < 0.8:
        # Ordinary magnitudes, where most texts are written in full.
        return rng.choice([-1, 1]) * rng.uniform(0, 10) * 10.0 ** rng.randint(-20, 20)
    else:
        # Near the double range's ends and the denormals.
        exponent = rng.choice([0, 1, 2, 0x7FE, 0x7FD, 0x7FF, rng.randint(0, 0x7FF)])
        bits = (rng.getrandbits(1) << 63) | (exponent << 52) | rng.getrandbits(52)
    return struct.unpack("<d", struct.pack("<Q", bits))[0]


def hex_double(x):
    if x != x:
        return "nan"
    if x in (float("inf"), float("-inf")):
        return "inf" if x > 0 else "-inf"
    return x.hex()


def random_pattern(rng):
    kind = rng.random()
    sign = rng.getrandbits(1) << 15
    if kind < 0.4:
        return f"{rng.getrandbits(80):020x}"
    if kind < 0.7:
        exponent = rng.randint(16383 - 70, 16383 + 70)
        significand = (1 << 63) | rng.getrandbits(63)
    else:
        exponent = rng.choice([0, 1, 0x7FFE, 0x7FFF, rng.randint(0, 0x7FFF)])
        significand = rng.getrandbits(64)
        if rng.random() < 0.5:
            significand |= 1 << 63
    return f"{sign | exponent:04x}{significand:016x}"


def random_text(rng, mark):
    kind = rng.random()
    if kind < 0.15:
        alphabet = "0123456789.,-+Ee \t xNAIF"
        return "".join(rng.choice(alphabet) for _ in range(rng.randint(0, 12)))
    sign = rng.choice(["", "", "-", "+", " "])
    whole = "".join(rng.choice("0123456789") for _ in range(rng.randint(0, 25)))
    fraction = ""
    if rng.random() < 0.6:
        fraction = mark + "".join(rng.choice("0123456789") for _ in range(rng.randint(0, 25)))
    exponent = ""
    if rng.random() < 0.4:
        exponent = rng.choice("Ee") + rng.choice(["", "-", "+"]) + str(
            rng.choice([rng.randint(0, 400), rng.randint(4900, 5000), rng.randint(0, 30)]))
    return sign + whole + fraction + exponent + rng.choice(["", "", " "])


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--replay", required=True, help="the replay tool, as a command")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--requests", type=int, default=10000)
    args = parser.parse_args()
    controls = read_controls(args.replay, needed=DIGITS)
    rng = random.Random(args.seed)
    mark = "."
    lines = []
    while len(lines) < args.requests:
        kind = rng.random()
        if kind < 0.55:
            # Digits come in runs, as people type numbers.
            if rng.random() < 0.4:
                lines.extend(rng.choice(DIGITS) for _ in range(rng.randint(1, 20)))
            else:
                lines.append(rng.choice(controls))
        elif kind < 0.57:
            mark = rng.choice([".", ",", ".", "x", ""])
            lines.append(f"mark {mark}")
            mark = mark if mark in (".", ",") else "."
        elif kind < 0.67:
            lines.append(f"general {hex_double(random_double(rng))}")
        elif kind < 0.8:
            lines.append(f"pattern {random_pattern(rng)}")
        elif kind < 0.93:
            lines.append(f"value {random_text(rng, mark)}")
        else:
            lines.append(f"product {hex_double(random_double(rng))} {random_text(rng, mark)}")
    print("\n".join(lines[: args.requests]))


if __name__ == "__main__":
    main()
