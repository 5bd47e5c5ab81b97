#!/usr/bin/env python3
"""The table of tests/platform/real_math_test.cpp, from 400-bit arithmetic.

    python3 tests/platform/real_math_table.py           # rows of the functions named below
    python3 tests/platform/real_math_table.py --check   # every row of the table recomputed

Each row is {function, {arguments}, the exact result rounded to Real, whether it throws}. The
arguments are Reals (40 significant bits, exponents -128 to 126); the result is rounded to 40
bits, a half away from zero, 0 below 2^-128, and "throws" beyond the largest Real or outside the
function's domain. The random arguments come from a fixed seed, so the rows are the same on
every run. Needs mpmath (Debian: python3-mpmath).
"""
import math
import random
import re
import sys

from mpmath import mp, mpf

mp.prec = 400

MIN_EXPONENT, MAX_EXPONENT = -128, 126
REAL_MAX = (mpf(2) ** 40 - 1) * mpf(2) ** (MAX_EXPONENT - 39)


def to_real(value):
    """The Real nearest to an mpf value (ties away from zero): a float, or None beyond range."""
    if value == 0:
        return 0.0
    magnitude = abs(value)
    exponent = int(mp.floor(mp.log(magnitude, 2)))
    # guard the floor of the logarithm against its own rounding
    while mpf(2) ** exponent > magnitude:
        exponent -= 1
    while mpf(2) ** (exponent + 1) <= magnitude:
        exponent += 1
    scaled = magnitude / mpf(2) ** (exponent - 39)  # in [2^39, 2^40)
    whole = int(mp.floor(scaled))
    if scaled - whole >= mpf(1) / 2:
        whole += 1
    rounded = mpf(whole) * mpf(2) ** (exponent - 39)
    if rounded > REAL_MAX:
        return None
    if rounded < mpf(2) ** MIN_EXPONENT:
        return 0.0
    result = float(rounded)
    assert mpf(result) == rounded
    return -result if value < 0 else result


def real_of(x):
    """x (a float) rounded to a Real; the arguments of the table are Reals."""
    r = to_real(mpf(x))
    assert r is not None
    return r


def exact(function, args):
    """The exact value of the function at Real arguments, or None outside its domain."""
    a = mpf(args[0])
    if function == "Log":
        return mp.log(a) if a > 0 else None
    if function == "Log10":
        return mp.log10(a) if a > 0 else None
    if function == "Tan":
        return mp.tan(a)
    if function == "Atan":
        return mp.atan(a)
    if function == "Abs":
        return abs(a)
    if function == "Floor":
        return mp.floor(a)
    if function == "Ceil":
        return mp.ceil(a)
    if function == "Sqrt":
        return mp.sqrt(a) if a >= 0 else None
    if function == "Exp":
        return mp.exp(a)
    if function == "Sin":
        return mp.sin(a)
    if function == "Cos":
        return mp.cos(a)
    b = mpf(args[1])
    if function == "Atan2":
        return mp.atan2(a, b)
    if function == "Pow":
        if b == 0:
            return mpf(1)
        if a == 0:
            return None if b < 0 else mpf(0)
        if a < 0:
            if b != mp.floor(b):
                return None
            magnitude = mp.power(-a, b)
            return -magnitude if int(b) % 2 else magnitude
        # far beyond the range of Real either way: no need for the digits
        if abs(b * mp.log(a)) > 200:
            return mpf(10) ** 100 if b * mp.log(a) > 0 else mpf(0)
        return mp.power(a, b)
    raise ValueError(function)


def hex_text(x):
    if x == 0:
        return "0.0"
    return float.hex(x)


def row(function, args):
    args = [real_of(a) for a in args]
    value = exact(function, args)
    result = None if value is None else to_real(value)
    throws = result is None
    arg_text = ", ".join(hex_text(a) for a in args)
    return '    {"%s", {%s}, %s, %s},' % (
        function, arg_text, "0.0" if throws else hex_text(result), "true" if throws else "false")


def random_real(rng, low, high, sign=True):
    mantissa = rng.getrandbits(39) | (1 << 39)
    value = math.ldexp(mantissa, rng.randint(low, high) - 39)
    return -value if sign and rng.random() < 0.5 else value


def new_rows():
    rng = random.Random(2027)
    pi = math.pi
    rows = []
    logs = [1, 2, 0.5, 10, math.e, 1 + 2 ** -39, 1 - 2 ** -40, 2 ** -128, float(REAL_MAX), 1e-30,
            1e30, 1.4142135623, 1.4142135624, 0.7071067812, 3, 0.1]
    logs += [random_real(rng, -128, 126, False) for _ in range(8)]
    logs += [random_real(rng, -3, 3, False) for _ in range(6)]
    rows += [row("Log", [x]) for x in logs] + [row("Log", [x]) for x in (0.0, -1.0, -1e-30)]
    tens = [10, 100, 1e5, 1e12, 1e17, 1e-5, 1e-1, 1e38, 1e-38, 2, 0.3, 1 + 2 ** -39, 99999.99999]
    tens += [random_real(rng, -128, 126, False) for _ in range(6)]
    tens += [random_real(rng, -10, 10, False) for _ in range(6)]
    rows += [row("Log10", [x]) for x in tens] + [row("Log10", [x]) for x in (0.0, -10.0)]
    tans = [0.0, 2 ** -70, 0.5, 1, -1, pi / 4, pi / 2, -pi / 2, pi, 3 * pi / 2, 10, 1e6, 1e12,
            1e30, -1e30, float(REAL_MAX), 1e-7, 0.785, 0.786, 355 / 226]
    tans += [random_real(rng, -128, 126) for _ in range(6)]
    tans += [random_real(rng, -8, 8) for _ in range(8)]
    rows += [row("Tan", [x]) for x in tans]
    atans = [0.0, 2 ** -70, 1, -1, 0.5, 2, -2, 1e6, -1e30, float(REAL_MAX), 1 - 2 ** -40,
             1 + 2 ** -39, 0.2, 5, 1e-10]
    atans += [random_real(rng, -128, 126) for _ in range(5)]
    atans += [random_real(rng, -8, 8) for _ in range(8)]
    rows += [row("Atan", [x]) for x in atans]
    pows = [(2, 10), (2, 0.5), (9, 0.5), (0.25, -1.5), (-2, 3), (-2, 2), (-2, -3), (10, -3),
            (10, 2), (10, 17), (10, 38), (10, 38.5), (2, 126), (2, 127), (2, -128), (2, -129),
            (0.5, 200), (1048577, 2), (10323 ** 2, 1.5), (3, 0.5), (1.0000001, 1e9),
            (1.0000001, 1e6), (0.0, 2), (0.0, 0.0), (5, 0.0), (-7, 0.0), (0.0, -1),
            (-8, 1 / 3), (-8, 0.5), (1, 1e30), (1e30, 1.2), (1e-30, 1.2), (7, -0.5),
            (123.456, 7.89), (0.001, -12.5), (-1.5, 41), (-1.5, 40), (2 ** 40, 2), (1e38, 1)]
    for _ in range(10):
        x = random_real(rng, -10, 10, False)
        y = random_real(rng, -6, 3)
        pows.append((x, y))
    for _ in range(6):
        x = random_real(rng, -60, 60, False)
        y = random_real(rng, -2, 1)
        pows.append((x, y))
    rows += [row("Pow", list(p)) for p in pows]
    exacts = [0.0, 2.5, -2.5, 3, -3, 0.999, -0.001, 1e30, -1e30, 2 ** -128, 123456.75]
    for function in ("Abs", "Floor", "Ceil"):
        rows += [row(function, [x]) for x in exacts]
    return rows


def check(path):
    pattern = re.compile(r'\{"(\w+)", \{([^}]*)\}, ([^,]+), (true|false)\},')
    bad = checked = 0
    for line in open(path):
        match = pattern.search(line)
        if not match:
            continue
        function, args, expected, throws = match.groups()
        args = [float.fromhex(a.strip()) if "x" in a else float(a) for a in args.split(",")]
        if function != "Atan2" and function != "Pow":
            args = args[:1]
        want = row(function, args).strip()
        if want != line.strip():
            print("differs:\n  table " + line.strip() + "\n  exact " + want)
            bad += 1
        checked += 1
    print("%d rows checked, %d differ" % (checked, bad))
    return 1 if bad else 0


if __name__ == "__main__":
    if len(sys.argv) > 1 and sys.argv[1] == "--check":
        sys.exit(check(sys.argv[2] if len(sys.argv) > 2 else "tests/platform/real_math_test.cpp"))
    print("\n".join(new_rows()))
