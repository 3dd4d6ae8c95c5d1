#!/usr/bin/python3
# Writes g2_simplex_cases.txt: random weighted overdetermined systems and the optimum of their weighted L1 problem
# min Σ wᵢ·|bᵢ − Aᵢ·x| from scipy.optimize.linprog (HiGHS), posed as an LP over x (free), u, v ≥ 0 with A·x + u − v = b.
# Run: /usr/bin/python3 g2_simplex_cases.py > g2_simplex_cases.txt
import numpy as np
from scipy.optimize import linprog

rng = np.random.default_rng(130)
sizes = [(3, 1), (8, 2), (12, 3), (20, 4), (30, 5), (40, 6), (60, 8), (25, 3)]
print("# case m n; then m lines: A row, b, w; then the objective and x of scipy linprog (highs)")
for case, (m, n) in enumerate(sizes):
    A = np.round(rng.uniform(-5, 5, (m, n)), 6)
    x0 = rng.uniform(-10, 10, n)
    b = np.round(A @ x0 + rng.standard_normal(m) * 0.5 + np.where(rng.random(m) < 0.15, 20.0, 0.0), 6)
    w = np.round(rng.uniform(0.1, 2.0, m), 6)
    c = np.concatenate([np.zeros(n), w, w])
    Aeq = np.hstack([A, np.eye(m), -np.eye(m)])
    bounds = [(None, None)] * n + [(0, None)] * (2 * m)
    res = linprog(c, A_eq=Aeq, b_eq=b, bounds=bounds, method="highs")
    assert res.status == 0
    print(f"case {case} {m} {n}")
    for i in range(m):
        print(" ".join(f"{v:.6f}" for v in A[i]), f"{b[i]:.6f}", f"{w[i]:.6f}")
    print(f"{res.fun:.12g}", " ".join(f"{v:.12g}" for v in res.x[:n]))
