#!/usr/bin/python3
"""A second integration of the motion with the planets, written apart from the
motion layer, for the places its tests check: its own reading of the
elements, its own Kepler solution, the force in the ICRS rather than the
ecliptic, scipy's DOP853 (not Runge-Kutta-Fehlberg 7(8)), the Earth's and the
Sun's barycentric places over the light time from eraEpv00 through pyerfa.
The force is the same model: the Sun with its relativistic term to first
post-Newtonian order, Mercury to Neptune by eraPlan94, the Earth by eraEpv00,
the Moon by eraMoon98, each with the indirect term of the Sun's frame.

    tests/motion/independent_integration.py ../shared/data/real \
        > tests/motion/data/independent_places.tsv

Needs Debian's python3-numpy, python3-scipy and python3-erfa; some 30 s.
Each figure is given at two tolerances (rtol 1e-12 and 1e-11) and written
from the tighter; standard error tells how far apart they came out.
"""
import math
import sys
import warnings

import erfa
import numpy as np
from scipy.integrate import solve_ivp
from scipy.optimize import minimize_scalar

warnings.filterwarnings("ignore", category=erfa.ErfaWarning)  # dates past 2026: "dubious year"

K = 0.01720209895
GM_SUN = K * K
C = erfa.DC  # au a day
AU_KM = erfa.DAU / 1000
SUN_PER_EMB, EARTH_PER_MOON = 328900.56, 81.30056
PLANETS = {1: 6023600, 2: 408523.71, 4: 3098708, 5: 1047.3486, 6: 3497.898, 7: 22902.98,
           8: 19412.24}  # eraPlan94's numbers, Sun/planet mass
GM_EARTH = GM_SUN / (SUN_PER_EMB * (1 + 1 / EARTH_PER_MOON))
GM_MOON = GM_SUN / (SUN_PER_EMB * (1 + EARTH_PER_MOON))
EPS = math.radians(84381.448 / 3600)
ECLIPTIC_TO_ICRS = np.array([[1, 0, 0], [0, math.cos(EPS), -math.sin(EPS)],
                             [0, math.sin(EPS), math.cos(EPS)]])


def pulling_bodies(t):
    bodies = [(GM_SUN / ratio, erfa.plan94(t, 0.0, planet)["p"])
              for planet, ratio in PLANETS.items()]
    earth = erfa.epv00(t, 0.0)[0]["p"]
    bodies.append((GM_EARTH, earth))
    bodies.append((GM_MOON, earth + erfa.moon98(t, 0.0)["p"]))
    return bodies


def derivative(t, y):
    r, v = y[:3], y[3:]
    rr = np.linalg.norm(r)
    a = -GM_SUN * r / rr**3
    for gm, p in pulling_bodies(t):
        d = p - r
        a += gm * (d / np.linalg.norm(d)**3 - p / np.linalg.norm(p)**3)
    a += GM_SUN / (C * C * rr**3) * ((4 * GM_SUN / rr - v @ v) * r + 4 * (r @ v) * v)
    return np.concatenate([v, a])


def rotation(axis, angle):
    c, s = math.cos(angle), math.sin(angle)
    if axis == "z":
        return np.array([[c, -s, 0], [s, c, 0], [0, 0, 1]])
    return np.array([[1, 0, 0], [0, c, -s], [0, s, c]])


def epoch_state(line):
    """The ICRS heliocentric state at the epoch; a from n (all three are below 2.95 au)."""
    column = lambda first, last: float(line[first - 1:last])
    mean_anomaly, perihelion, node, inclination = (
        math.radians(column(a, b)) for a, b in ((27, 35), (38, 46), (49, 57), (60, 68)))
    e, n = column(71, 79), math.radians(column(81, 91))
    a = (K / n) ** (2 / 3)
    E = mean_anomaly
    for _ in range(50):
        E -= (E - e * math.sin(E) - mean_anomaly) / (1 - e * math.cos(E))
    root = math.sqrt(1 - e * e)
    position = a * np.array([math.cos(E) - e, root * math.sin(E), 0])
    velocity = a * n / (1 - e * math.cos(E)) * np.array([-math.sin(E), root * math.cos(E), 0])
    turn = (ECLIPTIC_TO_ICRS @ rotation("z", node) @ rotation("x", inclination)
            @ rotation("z", perihelion))
    return np.concatenate([turn @ position, turn @ velocity])


def tt_of_utc(text):
    date, time = text.split()
    year, month, day = map(int, date.split("-"))
    hour, minute = map(int, time.split(":"))
    utc = erfa.dtf2d("UTC", year, month, day, hour, minute, 0.0)
    return sum(erfa.taitt(*erfa.utctai(*utc)))


def astrometric(motion, tt):
    """RA and Dec (degrees) from the Earth's centre, the light time iterated."""
    earth_bary = erfa.epv00(tt, 0.0)[1]["p"]
    tau = 0.0
    for _ in range(10):
        helio, bary = erfa.epv00(tt - tau, 0.0)
        sun_bary = bary["p"] - helio["p"]
        towards = motion(tt - tau)[:3] + sun_bary - earth_bary
        tau = np.linalg.norm(towards) / C
    ra, dec = erfa.c2s(towards)
    return math.degrees(erfa.anp(ra)), math.degrees(dec)


def integrate(line, epoch, until, rtol):
    step = 1 if until > epoch else -1
    return solve_ivp(derivative, (epoch, until + step), epoch_state(line), method="DOP853",
                     rtol=rtol, atol=1e-15, dense_output=True).sol


def closest_approach(motion, start, end):
    """The time (TT) and distance (km) of the closest approach to the Earth's centre."""
    distance = lambda t: np.linalg.norm(motion(t)[:3] - erfa.epv00(t, 0.0)[0]["p"])
    times = np.arange(start, end, 0.01)
    best = int(np.argmin([distance(t) for t in times]))
    found = minimize_scalar(distance, bracket=(times[best - 1], times[best], times[best + 1]),
                            tol=1e-12)
    return found.x, found.fun * AU_KM


CASES = [  # packed number, what, UTC or the days searched
    ("99942", "closest", (2462239.5, 2462241.5)),
    ("99942", "place", "2029-06-01 00:00"),
    ("a7943", "place", "2012-06-01 00:00"),
    ("03200", "place", "2029-07-27 00:00"),
]


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: independent_integration.py DIRECTORY-WITH-NEA_2019-07_cut.txt")
    records = {line[:5]: line for line in open(f"{sys.argv[1]}/NEA_2019-07_cut.txt")}
    print("# The places the motion layer is checked against, from tests/motion/"
          "independent_integration.py ../shared/data/real (rtol 1e-12).")
    print("# record\tclosest\tTT Julian date\tkm from the Earth's centre")
    print("# record\tplace\tUTC\tRA\tDec (degrees, astrometric, from the Earth's centre)")
    for packed, what, when in CASES:
        line = records[packed]
        epoch = 2458666.5  # K1972, the epoch of all three
        until = when[1] if what == "closest" else tt_of_utc(when)
        figures = []
        for rtol in (1e-12, 1e-11):
            motion = integrate(line, epoch, until, rtol)
            figures.append(closest_approach(motion, *when) if what == "closest"
                           else astrometric(motion, until))
        (a, b), (a2, b2) = figures
        if what == "closest":
            print(f"{packed}\tclosest\t{a:.6f}\t{b:.3f}")
            print(f"{packed} closest: {abs(b - b2) * 1000:.0f} m apart", file=sys.stderr)
        else:
            print(f"{packed}\tplace\t{when}\t{a:.8f}\t{b:.8f}")
            apart = math.hypot((a - a2) * math.cos(math.radians(b)), b - b2) * 3600
            print(f"{packed} {when}: {apart:.2f}\" apart", file=sys.stderr)


if __name__ == "__main__":
    main()
