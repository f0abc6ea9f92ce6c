"""Times skyfield's MPCORB reader, the way astronomers script a catalogue today.

    skyfield_timing.py FILE RUNS NUMBER NAME

Loads FILE once with skyfield.data.mpc.load_mpcorb_dataframe (seconds as
load_s), then RUNS times looks up, on the data frame, the object numbered
NUMBER by its packed number and the object named NAME by its designation
(seconds as number_lookup_s and name_lookup_s, one line a run), and the rows
each found (as number_rows and name_rows). Prints `skipped<TAB>REASON` and
exits 0 where skyfield or pandas cannot be imported.
"""
import sys
import time

BASE62 = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"


def packed_number(number):
    """The MPC's packed form of a number: 00433, A0345, ~0000."""
    if number < 100000:
        return "%05d" % number
    if number < 620000:
        return BASE62[number // 10000] + "%04d" % (number % 10000)
    rest, digits = number - 620000, ""
    for _ in range(4):
        rest, digit = divmod(rest, 62)
        digits = BASE62[digit] + digits
    return "~" + digits


def main():
    path, runs, number, name = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4]
    try:
        from skyfield.data import mpc
    except ImportError as missing:
        print("skipped\t%s" % missing)
        return
    start = time.perf_counter()
    with open(path, "rb") as catalogue:
        frame = mpc.load_mpcorb_dataframe(catalogue)
    print("load_s\t%.6f" % (time.perf_counter() - start))
    print("rows\t%d" % len(frame))
    packed = packed_number(number)
    for _ in range(runs):
        start = time.perf_counter()
        found = frame[frame["designation_packed"] == packed]
        print("number_lookup_s\t%.6f" % (time.perf_counter() - start))
        print("number_rows\t%d" % len(found))
        start = time.perf_counter()
        found = frame[frame["designation"] == name]
        print("name_lookup_s\t%.6f" % (time.perf_counter() - start))
        print("name_rows\t%d" % len(found))


if __name__ == "__main__":
    main()
