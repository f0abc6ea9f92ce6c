#!/usr/bin/python3
"""Checks `catalogue-probe position` and `orbit` against a second computation
of the same models, written here from the formulas: the record's elements
read again, two-body motion by skyfield's universal-variable propagator, the
motion with the Sun and the eight planets by a classical Runge-Kutta of
fixed step 0.02 days (not the probe's adaptive one), the Earth and the planets
from ERFA's epv00 and plan94 (called through ctypes), UTC to TT by skyfield's
timescale, the light time iterated with the Sun's own barycentric place at the
time light left.

    scripts/check-places.py build/bin/catalogue-probe ../shared/data/real

Needs numpy and skyfield (Debian's python3-skyfield) and ERFA's shared library.
Prints, for each record and model, the largest separation in arc seconds over
times from the epoch to a year away, and the largest differences of the
orbit's positions in au.
"""
import ctypes
import ctypes.util
import math
import subprocess
import sys

import numpy as np
from skyfield import keplerlib
from skyfield.api import load

erfa = ctypes.CDLL(ctypes.util.find_library("erfa") or "liberfa.so.1")
Pv = (ctypes.c_double * 3) * 2

K = 0.01720209895
GM_SUN = K * K
MASS_RATIOS = [6023600, 408523.71, 328900.56, 3098708, 1047.3486, 3497.898, 22902.98, 19412.24]
EARTH_PER_MOON = 81.30056
GM_EARTH = GM_SUN / (MASS_RATIOS[2] * (1 + 1 / EARTH_PER_MOON))
GM_MOON = GM_SUN / (MASS_RATIOS[2] * (1 + EARTH_PER_MOON))
OBLIQUITY = math.radians(84381.448 / 3600)
C_AU_PER_DAY = 299792458.0 * 86400 / 149597870700.0
ECL_TO_EQU = np.array([[1, 0, 0],
                       [0, math.cos(OBLIQUITY), -math.sin(OBLIQUITY)],
                       [0, math.sin(OBLIQUITY), math.cos(OBLIQUITY)]])

RECORDS = [  # file, first columns, days from the epoch
    ("skyfield_MPCORB.excerpt.DAT", "00001  ", [0, 37, -114, 200, 365]),
    ("NEA_2019-07_cut.txt", "J94X00G", [0, -20, -336, 180, 365]),
    ("NEA_2019-07_cut.txt", "00433  ", [0, 45.3, -200, 365]),
    ("NEA_2019-07_cut.txt", "99942  ", [0, 90.7, -365, 300]),
    ("Distant_2019-05.txt", "90377  ", [0, 100, -365, 365]),
]


def plan94(tt, planet):
    pv = Pv()
    erfa.eraPlan94(ctypes.c_double(tt), ctypes.c_double(0.0), planet, pv)
    return ECL_TO_EQU.T @ np.array(pv[0]), ECL_TO_EQU.T @ np.array(pv[1])


def epv00(tt):
    h, b = Pv(), Pv()
    erfa.eraEpv00(ctypes.c_double(tt), ctypes.c_double(0.0), h, b)
    return np.array(h[0]), np.array(h[1]), np.array(b[0])


def moon98(tt):
    """The Moon's geocentric position, ICRS."""
    pv = Pv()
    erfa.eraMoon98(ctypes.c_double(tt), ctypes.c_double(0.0), pv)
    return np.array(pv[0])


def read_record(line):
    def number(start, length):
        return float(line[start - 1:start - 1 + length])
    packed = line[20:25]
    century = {"I": 1800, "J": 1900, "K": 2000}[packed[0]]
    digit = lambda c: int(c) if c.isdigit() else ord(c) - ord("A") + 10
    year, month, day = century + int(packed[1:3]), digit(packed[3]), digit(packed[4])
    d1, d2 = ctypes.c_double(), ctypes.c_double()
    erfa.eraCal2jd(year, month, day, ctypes.byref(d1), ctypes.byref(d2))
    n, a = number(81, 11), number(93, 11)
    # The more precise of n and a decides, the other follows by n = k a^-1.5.
    if (2 / 3) * 0.5e-8 / n < 0.5e-7 / a:
        a = (K / math.radians(n)) ** (2 / 3)
    else:
        n = math.degrees(K / a ** 1.5)
    return dict(epoch=d1.value + d2.value, M=number(27, 9), w=number(38, 9), node=number(49, 9),
                i=number(60, 9), e=number(71, 9), n=n, a=a, name=line[166:194].strip())


def state_at_epoch(el):
    """Position and velocity from the elements, by the eccentric anomaly."""
    e, a = el["e"], el["a"]
    M = math.radians(el["M"])
    E = M if e < 0.8 else math.pi
    for _ in range(100):
        E -= (E - e * math.sin(E) - M) / (1 - e * math.cos(E))
    n = math.radians(el["n"])
    b = a * math.sqrt(1 - e * e)
    edot = n / (1 - e * math.cos(E))
    perifocal_r = np.array([a * (math.cos(E) - e), b * math.sin(E), 0])
    perifocal_v = np.array([-a * math.sin(E) * edot, b * math.cos(E) * edot, 0])
    def rz(x):
        return np.array([[math.cos(x), -math.sin(x), 0], [math.sin(x), math.cos(x), 0], [0, 0, 1]])
    def rx(x):
        return np.array([[1, 0, 0], [0, math.cos(x), -math.sin(x)], [0, math.sin(x), math.cos(x)]])
    rotation = rz(math.radians(el["node"])) @ rx(math.radians(el["i"])) @ rz(math.radians(el["w"]))
    return rotation @ perifocal_r, rotation @ perifocal_v


def acceleration(r, v, tt):
    """Ecliptic; the Earth itself and the Moon apart, the Sun's 1PN term."""
    rr = np.linalg.norm(r)
    acc = -GM_SUN * r / rr ** 3
    acc += GM_SUN / (C_AU_PER_DAY ** 2 * rr ** 3) * ((4 * GM_SUN / rr - v @ v) * r
                                                      + 4 * (r @ v) * v)
    earth_equ = epv00(tt)[0]
    bodies = [(GM_SUN / MASS_RATIOS[p], plan94(tt, p + 1)[0]) for p in range(8) if p != 2]
    bodies += [(GM_EARTH, ECL_TO_EQU.T @ earth_equ),
               (GM_MOON, ECL_TO_EQU.T @ (earth_equ + moon98(tt)))]
    for gm, rp in bodies:
        d = rp - r
        acc += gm * (d / np.linalg.norm(d) ** 3 - rp / np.linalg.norm(rp) ** 3)
    return acc


class Integrated:
    """Classical RK4, fixed step, from the epoch; states kept on the step grid
    and served at other times by a short fresh integration from the nearest."""
    STEP = 0.02

    def __init__(self, el):
        self.epoch = el["epoch"]
        r, v = state_at_epoch(el)
        self.grid = {0: (r, v)}

    def _step(self, r, v, t, h):
        def f(r, v, t):
            return v, acceleration(r, v, t)
        k1r, k1v = f(r, v, t)
        k2r, k2v = f(r + h / 2 * k1r, v + h / 2 * k1v, t + h / 2)
        k3r, k3v = f(r + h / 2 * k2r, v + h / 2 * k2v, t + h / 2)
        k4r, k4v = f(r + h * k3r, v + h * k3v, t + h)
        return (r + h / 6 * (k1r + 2 * k2r + 2 * k3r + k4r),
                v + h / 6 * (k1v + 2 * k2v + 2 * k3v + k4v))

    def at(self, tt):
        steps = (tt - self.epoch) / self.STEP
        k = int(math.floor(steps)) if steps >= 0 else int(math.ceil(steps))
        direction = 1 if k >= 0 else -1
        known = max((j for j in self.grid if j * direction >= 0 and abs(j) <= abs(k)), key=abs)
        r, v = self.grid[known]
        for j in range(known, k, direction):
            r, v = self._step(r, v, self.epoch + j * self.STEP, direction * self.STEP)
            self.grid[j + direction] = (r, v)
        t0 = self.epoch + k * self.STEP
        return self._step(r, v, t0, tt - t0)


class TwoBody:
    def __init__(self, el):
        self.epoch = el["epoch"]
        self.r, self.v = state_at_epoch(el)
        # skyfield's propagator takes GM from the elements' own n and a.
        self.gm = math.radians(el["n"]) ** 2 * el["a"] ** 3

    def at(self, tt):
        r, v = keplerlib.propagate(self.r, self.v, self.epoch, np.array([tt]), self.gm)
        return np.reshape(r, (3, -1))[:, 0], np.reshape(v, (3, -1))[:, 0]


def place(motion, tt):
    earth, _, earth_bary = epv00(tt)
    tau = 0
    for _ in range(10):
        obj_helio = ECL_TO_EQU @ motion.at(tt - tau)[0]
        sun_then = epv00(tt - tau)
        sun_bary_then = sun_then[2] - sun_then[0]
        sun_bary_now = earth_bary - earth
        geo = obj_helio + sun_bary_then - sun_bary_now - earth
        tau = np.linalg.norm(geo) / C_AU_PER_DAY
    ra = math.atan2(geo[1], geo[0]) % (2 * math.pi)
    dec = math.atan2(geo[2], math.hypot(geo[0], geo[1]))
    return math.degrees(ra), math.degrees(dec)


def separation_arcsec(ra1, dec1, ra2, dec2):
    a = np.array([math.cos(math.radians(dec1)) * math.cos(math.radians(ra1)),
                  math.cos(math.radians(dec1)) * math.sin(math.radians(ra1)), math.sin(math.radians(dec1))])
    b = np.array([math.cos(math.radians(dec2)) * math.cos(math.radians(ra2)),
                  math.cos(math.radians(dec2)) * math.sin(math.radians(ra2)), math.sin(math.radians(dec2))])
    return math.degrees(math.atan2(np.linalg.norm(np.cross(a, b)), a @ b)) * 3600


def main():
    probe, data = sys.argv[1], sys.argv[2]
    ts = load.timescale(builtin=True)
    worst = {}
    for file, first, days in RECORDS:
        line = next(l for l in open(f"{data}/{file}", encoding="latin-1") if l.startswith(first))
        el = read_record(line)
        for model, options in (("with the planets", []), ("two-body", ["--two-body"])):
            motion = Integrated(el) if not options else TwoBody(el)
            times = []
            for d in days:
                t = ts.tt_jd(el["epoch"] + d)
                c = t.utc
                seconds = int(round(c[5]))
                times.append((t.tt, f"{c[0]:04d}-{c[1]:02d}-{c[2]:02d}T{c[3]:02d}:{c[4]:02d}:00"))
            texts = [text for _, text in times]
            out = subprocess.run([probe, "position", *options, f"{data}/{file}", first.strip(),
                                  *texts], capture_output=True, text=True, check=True).stdout
            largest = 0
            for row in out.splitlines():
                fields = row.split("\t")
                t = ts.utc(*map(int, fields[0].replace("T", "-").replace(":", "-").split("-")))
                ra, dec = place(motion, t.tt)
                largest = max(largest, separation_arcsec(float(fields[1]), float(fields[2]), ra, dec))
            print(f"{el['name']}\t{model}\tposition\t{largest:.3f}\"")
            worst[model] = max(worst.get(model, 0), largest)
            # The orbit's geometric positions a year from the epoch.
            t = ts.tt_jd(el["epoch"] + days[-1])
            c = t.utc
            text = f"{c[0]:04d}-{c[1]:02d}-{c[2]:02d}T{c[3]:02d}:{c[4]:02d}:00"
            rows = subprocess.run([probe, "orbit", *options, f"{data}/{file}", first.strip(), text],
                                  capture_output=True, text=True, check=True).stdout.splitlines()
            tt = ts.utc(c[0], c[1], c[2], c[3], c[4], 0).tt
            obj = motion.at(tt)[0]
            object_diff = np.abs(np.array([float(x) for x in rows[0].split("\t")[1:]]) - obj).max()
            planet_diff = 0
            for planet, row in enumerate(rows[1:]):
                expected = (ECL_TO_EQU.T @ epv00(tt)[0]) if planet == 2 else plan94(tt, planet + 1)[0]
                planet_diff = max(planet_diff, np.abs(np.array([float(x) for x in row.split("\t")[1:]]) - expected).max())
            print(f"{el['name']}\t{model}\torbit\tobject {object_diff:.2e} au\tplanets {planet_diff:.2e} au")
            worst[model + " orbit object"] = max(worst.get(model + " orbit object", 0), object_diff)
            worst["orbit planets"] = max(worst.get("orbit planets", 0), planet_diff)
    for key, value in worst.items():
        print(f"largest\t{key}\t{value:.3g}")


if __name__ == "__main__":
    main()
