#!/usr/bin/python3
"""The peer that the figures of bench/README.md compare with: the program's beam computed with NumPy,
vectorised over the projectiles, in plain double precision.

Force case 1 (the attractive Gaussian well, zero outside |x|, |y| < sqrt(200)), 200 time
points of the classical fourth-order Runge-Kutta method, the projectiles starting at x0 with
the same velocity at heights from +y0 down to -y0. The tables of x, y, vx, vy, ax and ay are
kept for every time point, as the program keeps them for the projectile it works on. With
--png the beam is drawn as matplotlib draws it: yellow dots, y across and x upward, both from
-10 to 10, titled "y vs. x", on a 640 by 480 picture.

    bench/numpy_beam.py [--projectiles N] [--png FILE]
"""
import argparse

import numpy as np

POINTS = 200


def force(x, y):
    inside = (x * x < 200) & (y * y < 200)
    well = np.exp(-((x / 2) ** 2) - (y / 2) ** 2)
    return (np.where(inside, (x / 4) * -10 * well, 0.0),
            np.where(inside, (y / 4) * -10 * well, 0.0))


def beam(n, mass=1.0, dt=0.15, x0=-10.0, y0=2.0, vx0=2.0, vy0=0.0):
    spacing = 2 * y0 / (n - 1) if n > 1 else 0.0
    shape = (POINTS, n)
    x, y, vx, vy, ax, ay = (np.empty(shape) for _ in range(6))
    x[0] = x0
    y[0] = y0 - spacing * np.arange(n)
    vx[0] = vx0
    vy[0] = vy0
    fx, fy = force(x[0], y[0])
    ax[0], ay[0] = fx / mass, fy / mass
    h = dt

    def rates(px, py, pvx, pvy):
        fx, fy = force(px, py)
        return pvx, pvy, fx / mass, fy / mass

    for i in range(1, POINTS):
        px, py, pvx, pvy = x[i - 1], y[i - 1], vx[i - 1], vy[i - 1]
        k1 = [h * r for r in rates(px, py, pvx, pvy)]
        k2 = [h * r for r in rates(px + k1[0] / 2, py + k1[1] / 2, pvx + k1[2] / 2, pvy + k1[3] / 2)]
        k3 = [h * r for r in rates(px + k2[0] / 2, py + k2[1] / 2, pvx + k2[2] / 2, pvy + k2[3] / 2)]
        k4 = [h * r for r in rates(px + k3[0], py + k3[1], pvx + k3[2], pvy + k3[3])]
        new = [p + k1[j] / 6 + k2[j] / 3 + k3[j] / 3 + k4[j] / 6
               for j, p in enumerate((px, py, pvx, pvy))]
        x[i], y[i], vx[i], vy[i] = new
        fx, fy = force(x[i], y[i])
        ax[i], ay[i] = fx / mass, fy / mass
    return x, y


def draw(x, y, path):
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt

    figure = plt.figure(figsize=(6.4, 4.8), dpi=100, facecolor="black")
    axes = figure.add_axes([0.55, 0.1, 0.4, 0.8], facecolor="black")
    axes.plot(y.ravel(), x.ravel(), ".", color="yellow", markersize=1)
    axes.set_xlim(-10, 10)
    axes.set_ylim(-10, 10)
    axes.set_xticks(range(-10, 11, 2))
    axes.set_yticks(range(-10, 11, 2))
    axes.tick_params(colors="lime", labelsize=6)
    for spine in axes.spines.values():
        spine.set_color("lime")
    axes.set_title("y vs. x", color="lime", fontsize=8)
    figure.savefig(path, facecolor="black")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--projectiles", type=int, default=5)
    parser.add_argument("--png")
    arguments = parser.parse_args()
    x, y = beam(arguments.projectiles)
    if arguments.png:
        draw(x, y, arguments.png)
    # the first projectile's last point, as a check that the beam was computed
    print(f"{x[-1, 0]:.12g} {y[-1, 0]:.12g}")


if __name__ == "__main__":
    main()
