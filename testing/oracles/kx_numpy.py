"""numpy for the oracle scripts of the tests: `from kx_numpy import np`.

Importing it ends the script with exit code 2 when numpy (python3-numpy) is missing, with the reason on stderr; the
test runner (testing/KxPythonOracle.h) reports that as a missing oracle.
"""
import sys

try:
    import numpy as np
except ImportError as error:
    sys.stderr.write("python3-numpy is missing: %s\n" % error)
    sys.exit(2)

__all__ = ["np"]
