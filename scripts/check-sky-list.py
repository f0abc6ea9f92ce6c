#!/usr/bin/python3
"""Checks the sky's fields of `catalogue-probe select` for every object of
real catalogue files against a second two-body computation written here: the
records' elements read again, Kepler's equation solved by Newton's method for
all rows at once with numpy, the light time iterated by solving it again at
t - tau, the Earth from ERFA's epv00, the site from ERFA's apco13, azimuth and
altitude by ERFA's atco13 from the place from the site, IAU H,G magnitudes;
with a site the place, the elongation, the phase, V and the motion are those
seen from it, as from the Earth's centre without one.

    scripts/check-sky-list.py build/bin/catalogue-probe ../shared/data/real

Needs numpy and ERFA's shared library. Exits 0 where every figure agrees
within the rounding the probe prints it with, 1 where one does not (naming
it), 77 where numpy, ERFA or the files are absent.
"""
import ctypes
import ctypes.util
import math
import os
import subprocess
import sys

try:
    import numpy as np
    erfa = ctypes.CDLL(ctypes.util.find_library("erfa") or "liberfa.so.1")
except (ImportError, OSError) as missing:
    print(f"skipped: {missing}")
    sys.exit(77)

FILES = ["NEA_2019-07_cut.txt", "Distant_2019-05.txt"]
TIMES = ["2019-07-20 03:15:00", "2020-03-01 18:00:00"]
SITE = (-70.7365, -30.2406, 2715.0)
K = 0.01720209895
OBLIQUITY = math.radians(84381.448 / 3600)
C_AU_PER_DAY = 299792458.0 * 86400 / 149597870700.0
ECL_TO_EQU = np.array([[1, 0, 0],
                       [0, math.cos(OBLIQUITY), -math.sin(OBLIQUITY)],
                       [0, math.sin(OBLIQUITY), math.cos(OBLIQUITY)]])
COLUMNS = "ra,dec,delta,r,elong,phase,V,alt,az,motion"


class Astrom(ctypes.Structure):
    _fields_ = [("pmt", ctypes.c_double), ("eb", ctypes.c_double * 3),
                ("eh", ctypes.c_double * 3), ("em", ctypes.c_double),
                ("v", ctypes.c_double * 3), ("bm1", ctypes.c_double),
                ("bpn", (ctypes.c_double * 3) * 3)] + [
                    (name, ctypes.c_double) for name in
                    ("along", "phi", "xpl", "ypl", "sphi", "cphi", "diurab", "eral", "refa",
                     "refb")]


def utc_parts(text):
    date, clock = text.split(" ")
    y, mo, d = map(int, date.split("-"))
    h, mi, s = map(int, clock.split(":"))
    u1, u2 = ctypes.c_double(), ctypes.c_double()
    erfa.eraDtf2d(b"UTC", y, mo, d, h, mi, ctypes.c_double(s), ctypes.byref(u1), ctypes.byref(u2))
    return u1.value, u2.value


def tt_of(u1, u2):
    a1, a2, t1, t2 = (ctypes.c_double() for _ in range(4))
    erfa.eraUtctai(ctypes.c_double(u1), ctypes.c_double(u2), ctypes.byref(a1), ctypes.byref(a2))
    erfa.eraTaitt(a1, a2, ctypes.byref(t1), ctypes.byref(t2))
    return t1.value, t2.value


def read_elements(lines):
    """Arrays of the elements of the records that can be placed, and their rows."""
    rows, values = [], []
    for row, line in enumerate(lines):
        try:
            packed = line[20:25]
            century = {"I": 1800, "J": 1900, "K": 2000}[packed[0]]
            digit = lambda c: int(c) if c.isdigit() else ord(c) - ord("A") + 10
            d1, d2 = ctypes.c_double(), ctypes.c_double()
            if erfa.eraCal2jd(century + int(packed[1:3]), digit(packed[3]), digit(packed[4]),
                              ctypes.byref(d1), ctypes.byref(d2)) != 0:
                continue
            number = lambda start, length: float(line[start - 1:start - 1 + length])
            e, n, a = number(71, 9), number(81, 11), number(93, 11)
            if not 0 <= e < 1:
                continue
            if (2 / 3) * 0.5e-8 / n < 0.5e-7 / a:
                a = (K / math.radians(n)) ** (2 / 3)
            else:
                n = math.degrees(K / a ** 1.5)
            h = line[8:13].strip()
            g = line[14:19].strip()
            values.append((d1.value + d2.value, number(27, 9), number(38, 9), number(49, 9),
                           number(60, 9), e, n, a, float(h) if h else math.nan,
                           float(g) if g else 0.15))
            rows.append(row)
        except (ValueError, KeyError, IndexError):
            continue
    columns = np.array(values).T
    names = "epoch M w node i e n a H G".split()
    return rows, dict(zip(names, columns))


def heliocentric(el, tt):
    """Positions and velocities (ICRS, au, au/day) at the TT dates tt, one a row."""
    e, a = el["e"], el["a"]
    n = np.radians(el["n"])
    M = np.radians(el["M"]) + n * (tt - el["epoch"])
    M = np.remainder(M + math.pi, 2 * math.pi) - math.pi
    E = np.where(e < 0.8, M, math.pi * np.sign(M))
    for _ in range(60):
        E = E - (E - e * np.sin(E) - M) / (1 - e * np.cos(E))
    b = a * np.sqrt(1 - e * e)
    edot = n / (1 - e * np.cos(E))
    x, y = a * (np.cos(E) - e), b * np.sin(E)
    vx, vy = -a * np.sin(E) * edot, b * np.cos(E) * edot
    w, node, inc = np.radians(el["w"]), np.radians(el["node"]), np.radians(el["i"])
    cw, sw, cn, sn = np.cos(w), np.sin(w), np.cos(node), np.sin(node)
    ci, si = np.cos(inc), np.sin(inc)
    p = np.array([cn * cw - sn * sw * ci, sn * cw + cn * sw * ci, sw * si])
    q = np.array([-cn * sw - sn * cw * ci, -sn * sw + cn * cw * ci, cw * si])
    return ECL_TO_EQU @ (p * x + q * y), ECL_TO_EQU @ (p * vx + q * vy)


def angle(u, v):
    return np.degrees(np.arctan2(np.linalg.norm(np.cross(u.T, v.T), axis=1), np.sum(u * v, axis=0)))


def expected(el, utc, site):
    u1, u2 = utc_parts(utc)
    t1, t2 = tt_of(u1, u2)
    tt = t1 + t2
    pv_h, pv_b = ((ctypes.c_double * 3) * 2)(), ((ctypes.c_double * 3) * 2)()
    erfa.eraEpv00(ctypes.c_double(tt), ctypes.c_double(0.0), pv_h, pv_b)
    earth, earth_v = np.array(pv_h[0]), np.array(pv_h[1])
    sun_v = np.array(pv_b[1]) - earth_v
    observer, observer_v = earth, earth_v
    if site:
        astrom, eo = Astrom(), ctypes.c_double()
        erfa.eraApco13(ctypes.c_double(u1), ctypes.c_double(u2), ctypes.c_double(0),
                       *(ctypes.c_double(x) for x in (math.radians(site[0]), math.radians(site[1]),
                                                       site[2], 0, 0, 0, 0, 0, 0)),
                       ctypes.byref(astrom), ctypes.byref(eo))
        # Seen from the site, as from the Earth's centre without one: its
        # heliocentric place and motion.
        observer = np.array(astrom.eh) * astrom.em
        observer_v = np.array(astrom.v) * C_AU_PER_DAY - sun_v

    def retarded(origin):
        tau = np.zeros(len(el["e"]))
        for _ in range(6):
            r, v = heliocentric(el, tt - tau)
            g = r - np.outer(sun_v, tau) - origin[:, None]
            tau = np.linalg.norm(g, axis=0) / C_AU_PER_DAY
        return r, v, g

    r, v, place = retarded(observer)
    out = {}
    out["ra"] = np.degrees(np.arctan2(place[1], place[0])) % 360
    out["dec"] = np.degrees(np.arctan2(place[2], np.hypot(place[0], place[1])))
    out["delta"] = np.linalg.norm(place, axis=0)
    out["r"] = np.linalg.norm(r, axis=0)
    out["elong"] = angle(place, -observer[:, None] * np.ones_like(place))
    phase = angle(r, place)
    out["phase"] = phase
    t = np.tan(np.radians(phase) / 2)
    phi1, phi2 = np.exp(-3.33 * t ** 0.63), np.exp(-1.87 * t ** 1.22)
    delta = out["delta"]
    out["V"] = (el["H"] + 5 * np.log10(out["r"] * delta)
                - 2.5 * np.log10((1 - el["G"]) * phi1 + el["G"] * phi2))
    rel = v - (observer_v[:, None])
    along = np.sum(rel * place, axis=0) / delta ** 2
    across = rel - place * along
    out["motion"] = np.degrees(np.linalg.norm(across, axis=0) / delta) * 3600 / 24
    if site:
        az, alt = [], []
        for ra, dec in zip(np.radians(out["ra"]), np.radians(out["dec"])):
            res = [ctypes.c_double() for _ in range(6)]
            erfa.eraAtco13(*(ctypes.c_double(x) for x in (ra, dec, 0, 0, 0, 0, u1, u2, 0,
                                                          math.radians(site[0]),
                                                          math.radians(site[1]), site[2], 0, 0, 0,
                                                          0, 0, 0.55)),
                           *(ctypes.byref(x) for x in res))
            az.append(math.degrees(res[0].value))
            alt.append(90 - math.degrees(res[1].value))
        out["az"], out["alt"] = np.array(az), np.array(alt)
    return out


# Bounds: just above the printed rounding, half a unit of the last decimal (6
# of a degree for ra and dec, 9 of an au, 4 of a degree, 2 for V); for the
# motion, half its last printed unit and 1e-5 of it.
BOUNDS = {"delta": 6e-10, "r": 6e-10, "elong": 6e-5, "phase": 6e-5, "V": 0.006, "alt": 6e-5,
          "az": 6e-5}


def main():
    probe, data = sys.argv[1], sys.argv[2]
    if not all(os.path.exists(os.path.join(data, f)) for f in FILES):
        print("skipped: the real catalogue excerpts are absent")
        return 77
    failures = 0
    for file in FILES:
        path = os.path.join(data, file)
        lines = open(path, encoding="latin-1").read().splitlines()
        rows, el = read_elements(lines)
        for utc in TIMES:
            for site in (None, SITE):
                options = ["--at", utc] + (["--site", ",".join(map(str, site))] if site else [])
                out = subprocess.run([probe, "select", *options, "--columns", COLUMNS, path],
                                     capture_output=True, text=True, check=True).stdout
                printed = {int(f[0]): f[2:] for f in (l.split("\t") for l in out.splitlines()[1:])}
                want = expected(el, utc, site)
                worst = {}
                for k, row in enumerate(rows):
                    got = dict(zip(COLUMNS.split(","), printed[row]))
                    ra, dec = math.radians(float(got["ra"])), math.radians(float(got["dec"]))
                    ra2, dec2 = math.radians(want["ra"][k]), math.radians(want["dec"][k])
                    cos_sep = (math.sin(dec) * math.sin(dec2) +
                               math.cos(dec) * math.cos(dec2) * math.cos(ra - ra2))
                    differences = {"ra,dec": math.degrees(math.acos(min(1, cos_sep))) * 3600}
                    for name in BOUNDS:
                        if name in ("alt", "az") and not site:
                            if got[name] != "":
                                differences[name] = math.inf
                            continue
                        if name == "V" and math.isnan(want["V"][k]):
                            differences[name] = 0 if got[name] == "" else math.inf
                            continue
                        d = abs(float(got[name]) - want[name][k])
                        differences[name] = min(d, 360 - d) if name == "az" else d
                    differences["motion"] = abs(float(got["motion"]) - want["motion"][k]) / (
                        5e-5 + 1e-5 * want["motion"][k])
                    # A star's deflection by the Sun, which atco13 applies, against
                    # the object's own: both 4.07 mas x cot(elong / 2) at most.
                    if site:
                        half_elongation = math.radians(want["elong"][k]) / 2
                        deflection = 2 * 4.07e-3 / 3600 / math.tan(half_elongation)
                        differences["alt"] = max(0, differences["alt"] - deflection)
                        differences["az"] = max(0, differences["az"] - deflection) * math.cos(
                            math.radians(want["alt"][k]))
                    for name, d in differences.items():
                        if d > worst.get(name, 0) and d > BOUNDS.get(name, math.inf):
                            print(f"  {lines[row][:7]} {name} {d:.3g} elong {want['elong'][k]:.2f}"
                                  f" alt {want['alt'][k] if site else 0:.2f}")
                        worst[name] = max(worst.get(name, 0), d)
                bounds = dict(BOUNDS, **{"ra,dec": 0.005, "motion": 1})
                verdict = all(worst[name] <= bounds[name] for name in worst)
                failures += not verdict
                print(f"{'ok' if verdict else 'FAILED'}: {file} {utc} "
                      f"{'site' if site else 'geocentre'} {len(rows)} objects: " +
                      ", ".join(f"{name} {worst[name]:.3g}" for name in worst))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
