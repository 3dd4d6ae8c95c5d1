"""The frame of a site plan for the oracle scripts of this folder: `from plan_frame import Frame`.

Frame("X0 Y0 ROTATION N"): the plan's origin in the world, its rotation (gon) and scale number; a plan point (u, v)
in cm lies at (X0, Y0) + rot(ROTATION) (u, v) N / 100.
"""
from kx_numpy import np


class Frame:
    def __init__(self, text):
        x0, y0, rotation, number = (float(v) for v in text.split())
        a = rotation * np.pi / 200.0
        self.origin = np.array([x0, y0])
        self.matrix = np.array([[np.cos(a), -np.sin(a)], [np.sin(a), np.cos(a)]]) * number / 100.0
        self.mm_per_metre = 1000.0 / number

    def world(self, u, v):
        return self.origin + self.matrix @ np.array([u, v])

    def plan(self, point):
        return np.linalg.solve(self.matrix, np.asarray(point) - self.origin)
