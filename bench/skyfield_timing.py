"""Times skyfield's MPCORB reader, the way astronomers script a catalogue today.

    skyfield_timing.py FILE RUNS NUMBER NAME

Loads FILE once with skyfield.data.mpc.load_mpcorb_dataframe (seconds as
load_s), then RUNS times looks up, on the data frame, the object numbered
NUMBER by its packed number and the object named NAME by its designation
(seconds as number_lookup_s and name_lookup_s, one line a run), and the rows
each found (as number_rows and name_rows). Then, once, the sky of every row by
two-body motion as skyfield does it for many orbits at once (two_body_s, over
two_body_rows): the states at the epochs from the frame's elements, its
universal-variable propagator (keplerlib.propagate, an internal API) for all
rows in one call at one time (it takes one time for all of its orbits), and
numpy for the light time (r - tau v), RA/Dec, elongation, phase angle and V; the Earth from ERFA's epv00 (skyfield's own needs
an ephemeris file). Prints `skipped<TAB>REASON` and exits 0 where skyfield or
pandas cannot be imported.
"""
import ctypes
import ctypes.util
import math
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


def two_body_sky(frame, tt):
    """RA, Dec, elongation, phase angle and V of every row at the TT date tt."""
    import numpy as np
    from skyfield import keplerlib
    erfa = ctypes.CDLL(ctypes.util.find_library("erfa") or "liberfa.so.1")
    k = 0.01720209895
    rows = frame[frame["epoch_packed"].str.match(r"^[IJK]\d\d[0-9A-C][0-9A-V]$", na=False)]
    number = lambda name: rows[name].astype(float).to_numpy()
    e, a = number("eccentricity"), number("semimajor_axis_au")
    keep = (e < 1) & (a > 0)
    e, a = e[keep], a[keep]
    packed = rows["epoch_packed"].to_numpy()[keep]
    code = lambda c: ord(c) - (48 if c.isdigit() else 55)
    epoch = np.array([367 * y - 7 * (y + (m + 9) // 12) // 4 + 275 * m // 9 + d + 1721013.5
                      for y, m, d in ((100 * code(p[0]) + int(p[1:3]), code(p[3]), code(p[4]))
                                      for p in packed)])
    M, w, node, i = (np.radians(number(name)[keep]) for name in (
        "mean_anomaly_degrees", "argument_of_perihelion_degrees",
        "longitude_of_ascending_node_degrees", "inclination_degrees"))
    h, g = number("magnitude_H")[keep], number("magnitude_G")[keep]
    E = M.copy()
    for _ in range(30):
        E -= (E - e * np.sin(E) - M) / (1 - e * np.cos(E))
    n = k / a ** 1.5
    b = a * np.sqrt(1 - e * e)
    rate = n / (1 - e * np.cos(E))
    cw, sw, cn, sn, ci, si = np.cos(w), np.sin(w), np.cos(node), np.sin(node), np.cos(i), np.sin(i)
    p = np.array([cn * cw - sn * sw * ci, sn * cw + cn * sw * ci, sw * si])
    q = np.array([-cn * sw - sn * cw * ci, -sn * sw + cn * cw * ci, cw * si])
    eps = math.radians(84381.448 / 3600)
    to_equator = np.array([[1, 0, 0], [0, math.cos(eps), -math.sin(eps)],
                           [0, math.sin(eps), math.cos(eps)]])
    r0 = to_equator @ (p * a * (np.cos(E) - e) + q * b * np.sin(E))
    v0 = to_equator @ (rate * (q * b * np.cos(E) - p * a * np.sin(E)))
    pv_h, pv_b = ((ctypes.c_double * 3) * 2)(), ((ctypes.c_double * 3) * 2)()
    erfa.eraEpv00(ctypes.c_double(tt), ctypes.c_double(0.0), pv_h, pv_b)
    earth = np.array(pv_h[0])[:, None]
    now, velocity = (np.reshape(x, (3, -1)) for x in keplerlib.propagate(r0, v0, epoch, tt, k * k))
    tau = np.zeros(len(e))
    for _ in range(3):
        r = now - tau * velocity
        geo = r - earth
        tau = np.sqrt((geo * geo).sum(axis=0)) / 173.1446326742403
    delta, rs = np.sqrt((geo * geo).sum(axis=0)), np.sqrt((r * r).sum(axis=0))
    ra = np.degrees(np.arctan2(geo[1], geo[0])) % 360
    dec = np.degrees(np.arcsin(geo[2] / delta))
    elong = np.degrees(np.arccos((-earth * geo).sum(axis=0) / (delta * np.linalg.norm(earth))))
    phase = np.arccos((r * geo).sum(axis=0) / (rs * delta))
    t = np.tan(phase / 2)
    v = h + 5 * np.log10(rs * delta) - 2.5 * np.log10(
        (1 - g) * np.exp(-3.33 * t ** 0.63) + g * np.exp(-1.87 * t ** 1.22))
    return ra, dec, elong, np.degrees(phase), v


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
    start = time.perf_counter()
    ra = two_body_sky(frame, 2461035.625)[0]
    print("two_body_s\t%.6f" % (time.perf_counter() - start))
    print("two_body_rows\t%d" % len(ra))


if __name__ == "__main__":
    main()
