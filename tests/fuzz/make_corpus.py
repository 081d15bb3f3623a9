#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets into corpus/<target>/.

The seeds are the worked examples of the calculator's behaviour: key
sequences, number texts and the values of the conversion tables. Run it from
anywhere after a build; it replaces the files it writes and leaves others alone.

A key is the byte of its control's number in the core's table, which the replay
tool lists with the controls' tokens (dentaku-replay --controls and --tokens;
by default the one in build/).

usage: make_corpus.py [--replay COMMAND] [--corpus FOLDER]
"""
import argparse
import math
import struct
import sys
from fractions import Fraction
from pathlib import Path

HERE = Path(__file__).resolve().parent
# The shared reader, imported from the source tree, which it leaves as it is.
sys.dont_write_bytecode = True
sys.path.insert(0, str(HERE.parent / "common"))
from replay_controls import read_controls, read_tokens  # noqa: E402

# Key sequences are written as tests/common/KeyTokens.h reads them: each
# control's token from the core's table (dentaku-replay --tokens), and
# numbers one key per character.
DIGIT_NAMES = [f"Button{d}" for d in range(10)]


def key_codes(controls, tokens):
    """Each token of a key sequence with the byte of its control."""
    return {tokens[name]: i for i, name in enumerate(controls)}

KEY_SEQUENCES = {
    "typical": "12 ＋ 3 = =",
    "repeat_equals": "5 ＋ 3 = = =",
    "left_to_right": "2 ＋ 3 × 4 =",
    "two_operators": "5 ＋ － 3 =",
    "operator_after_equals": "5 ＋ 3 = × 2 =",
    "subtract_pattern": "7 － 2 × 7 ＋ 2 ×",
    "third_read_back": "1 ÷ 3 ＋ 3 =",
    "divide_by_zero": "8 ÷ 0 ＋ ErrorClr 2 ＋ 3 =",
    "divide_by_minus_zero": "8 ÷ 0 +/- ＋",
    "equals_divide_by_zero": "8 ÷ 0 = ErrorClr",
    "zero_divided": "0 ÷ 5 ＋",
    "extended_difference": "10000000000 － 0.1 ×",
    "clear_keeps_calculation": "5 ＋ 3 Clear 4 = 5 × Clear ＋",
    "clear_after_equals": "5 ＋ 3 = Clear =",
    "allclear": "5 ＋ 3 AllClear 4 =",
    "entry_edges": "． 0 +/- 5 Clear +/- ． 5 ． 12 ． ．",
    "point_after_operator": "5 ＋ ． 3 = 1 ÷ 4 = ． 5",
    "broken_entry": "5 ＋ +/- Button12 +/- +/- Button12",
    "thirty_digits": "123456789012345678901234567890 ＋ 1 =",
    "square_roots": "9 √ 5 2 √ 5 ＋ 9 √ = 7 ＋ 9 = = √ =",
    "root_of_negative": "9 +/- √ StoreA Clear RecallA ＋",
    "exponential_limits": "+/- e^x 1 e^x 709 e^x 709.5 e^x 1",
    "exponential_after_equals": "1000 － 1 = e^x 800 － 795 = e^x",
    "exponential_underflow": "708.4 +/- e^x 708.39 +/- e^x",
    "pi": "5 ＋ π 2 π π +/- π 2 × π = 7 ＋ 9 = = π =",
    "memory_copies_text": "0.50 StoreA 3. StoreB 0 +/- StoreC ClearA RecallB 3 RecallC 5",
    "memory_through_allclear": "7 StoreA AllClear RecallA",
    "recall_and_repeat": "2 StoreB 5 ＋ 3 = RecallB = 5 ＋ 3 = RecallB ＋",
    "store_after_equals": "5 ＋ 3 = StoreA 4",
    "overflow_by_multiplying": "99999999 × " + "= " * 40,
    "overflow_of_difference": "99999999 × " + "= " * 37
    + "StoreA +/- StoreB AllClear RecallB － RecallA －",
    "comma_mark": "MarkComma 2.5 ＋ 1 ÷ 4 = MarkDot ＋ 1 =",
    # The largest double typed out: times pi it overflows; its sum with 0 is
    # shown as "1.79769313486232E308", which cannot be read back.
    "largest_double": "17976931348623157" + "0" * 292 + " π ＋ 0 ＋",
    # A long display: entry keys stay cheap, reading keys meet many digits.
    "long_entry": "1234567890" * 60 + " ． 5 +/- StoreA π ＋ RecallA = √ e^x",
}


# Set by main() from the tool's list: the byte of each token, and the bytes
# that switch the decimal mark, which follow six runs of the controls' numbers
# (fuzz_keys: 252 and 254 for 42 controls).
KEY_CODES = {}
MARKS = {}


def key_bytes(sequence):
    out = bytearray()
    for token in sequence.split():
        if token in MARKS:
            out.append(MARKS[token])
        elif token in KEY_CODES:
            out.append(KEY_CODES[token])
        else:  # a number, one key per character
            out.extend(KEY_CODES["．" if c == "." else c] for c in token)
    return bytes(out)


# Texts of the TextValue table; the first byte is the fuzzer's setting:
# "p" pi and the mark ".", "r" pi and the mark ",", "q" a double factor.
TEXTS = [
    "0", "-0", ".", "-.", "12", " 12 ", "+12", "012", "1.", "1E", "1E+", ".5",
    "3.14159265358979", "1.5E20", "1.5e20", "1.5E+20", "1E-5", "1.23456789012346E17",
    "12345678901234567890", "1.7976931348623157E308", "4.94065645841247E-324", "1E-400",
    "1.79769313486232E308", "2E308", "1E400", "1E499", "1E0500", "", "-", "+", "E5",
    "1,000", "1 2", "NAN", "INF", "-INF", "1E5000", "9E4999", "\t12", "100.744635706903",
]


def text_seeds():
    seeds = {f"text_{i:02d}": b"p" + t.encode() for i, t in enumerate(TEXTS)}
    seeds["comma_mark"] = b"r2,5"
    seeds["comma_mark_refuses_point"] = b"r2.5"
    seeds["factor_two"] = b"q" + struct.pack("<d", 2.0) + b"6.28318530717959"
    seeds["factor_largest"] = b"q" + struct.pack("<d", 1.7976931348623157e308) + b"1.5"
    return seeds


def extended_bytes(value):
    """An exact rational rounded to the x87 extended format, ties to even."""
    value = Fraction(value)
    if value == 0:
        return bytes(10)
    sign = 0x8000 if value < 0 else 0
    value = abs(value)
    exponent = value.numerator.bit_length() - value.denominator.bit_length()
    if Fraction(2) ** exponent > value:
        exponent -= 1
    scaled = value / Fraction(2) ** (exponent - 63)
    significand = math.floor(scaled)
    rest = scaled - significand
    if rest > Fraction(1, 2) or (rest == Fraction(1, 2) and significand % 2 == 1):
        significand += 1
    if significand == 1 << 64:
        significand >>= 1
        exponent += 1
    return struct.pack("<QH", significand, sign | (exponent + 16383))


def special_extended(kind):
    if kind == "inf":
        return struct.pack("<QH", 1 << 63, 0x7FFF)
    if kind == "-inf":
        return struct.pack("<QH", 1 << 63, 0xFFFF)
    return struct.pack("<QH", 3 << 62, 0x7FFF)  # quiet NaN


def d(x):
    return Fraction(x)


# (double of the GeneralText table, extended value of the PatternText table)
NUMBER_PAIRS = [
    (0.0, 0), (-0.0, d(0.5)), (7.0, d(-2.5)), (-12.5, d(1 / 3)), (0.1 + 0.2, d(2 / 3)),
    (1 / 3, d(123.456)), (2 / 3, d(12345.1)), (math.pi, d(123456.1)),
    (math.sqrt(2), d(1234567.1)), (123456.789, d(50490046.11243239)),
    (10000000000.1, d(10000000000.1)), (999999999999999.0, 10000000000 - d(0.1)),
    (123456789012345.6, d(10000000000 - 0.1)), (999999999999999.5, d(0.3) - d(0.1)),
    (1e15, d(1e-12)), (1234567890123456.0, d(1.23456789e-7)), (1e20, d(6e-13)),
    (0.0001, d(4e-13)), (0.00012345, d(-4e-13)), (-0.000123, d(1e-20)),
    (0.00001, d(0.99999999999949)), (1.5e-7, d(0.9999999999996)),
    (100.7446357069025, d(1e17)), (1.7976931348623157e308, d(123456789012345678)),
    (5e-324, d(1e18)), (math.inf, d(-1.5e20)), (-math.inf, 2 * d(1e308)),
    (math.nan, "inf"), (50490046.11243239, "nan"), (1e-5, "-inf"),
]


def number_seeds():
    seeds = {}
    for i, (double, extended) in enumerate(NUMBER_PAIRS):
        ext = special_extended(extended) if isinstance(extended, str) else extended_bytes(extended)
        for mark, suffix in ((0, ""), (1, "_comma")):
            if mark and i % 5:  # a few with the mark ","
                continue
            seeds[f"pair_{i:02d}{suffix}"] = struct.pack("<d", double) + ext + bytes([mark])
    return seeds


def format_seeds():
    """fuzz_formats: the key sequences behind a setting byte with bit 0 set,
    and each pair of numbers with the next pair's extended value and a text
    of the TextValue table behind a setting byte with bit 0 clear."""
    seeds = {f"keys_{name}": b"\x01" + key_bytes(seq) for name, seq in KEY_SEQUENCES.items()}
    seeds["keys_starting_with_comma"] = b"\x03" + key_bytes("2.5 ＋ 1 ÷ 4 = MarkDot ＋ 1 =")

    def ext(value):
        return special_extended(value) if isinstance(value, str) else extended_bytes(value)

    for i, (double, extended) in enumerate(NUMBER_PAIRS):
        following = NUMBER_PAIRS[(i + 1) % len(NUMBER_PAIRS)][1]
        setting = 2 if i % 5 == 0 else 0  # a few with the mark ","
        text = TEXTS[i % len(TEXTS)]
        if setting:
            text = text.replace(".", ",")
        seeds[f"numbers_{i:02d}"] = (bytes([setting]) + struct.pack("<d", double) + ext(extended)
                                     + ext(following) + text.encode())
    return seeds


def write(corpus, target, seeds):
    folder = corpus / target
    folder.mkdir(parents=True, exist_ok=True)
    for name, data in seeds.items():
        (folder / name).write_bytes(data)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--replay", default=str(HERE.parents[1] / "build" / "tools" / "replay"
                                                / "dentaku-replay"),
                        help="the replay tool, as a command (default: the one in build/)")
    parser.add_argument("--corpus", type=Path, default=HERE / "corpus",
                        help="the folder of the corpora (default: corpus/ beside this script)")
    args = parser.parse_args()
    controls = read_controls(args.replay, needed=DIGIT_NAMES + ["ButtonDot"])
    KEY_CODES.update(key_codes(controls, read_tokens(args.replay, controls)))
    MARKS.update(MarkComma=6 * len(controls), MarkDot=6 * len(controls) + 2)

    write(args.corpus, "fuzz_keys", {name: key_bytes(seq) for name, seq in KEY_SEQUENCES.items()})
    write(args.corpus, "fuzz_text_value", text_seeds())
    write(args.corpus, "fuzz_number_text", number_seeds())
    write(args.corpus, "fuzz_formats", format_seeds())


if __name__ == "__main__":
    main()
