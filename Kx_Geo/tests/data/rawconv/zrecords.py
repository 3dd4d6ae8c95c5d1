"""The records of the native raw file as the fixture scripts of the device conversions write them (columns from
0): source line 0-3, code 5-6, code field 8-14 (prism or instrument number 2 digits, height 5 digits in mm),
name 16-31 right-aligned, values 33-43, 45-55, 57-67 (distances 4, angles 5, height differences 5 decimals; a
missing value a bare "0"), "|" at 70 with the line information "code|line code|attributes" after it (only the
code when the other two are empty). Eccentricity records "#### 1n" carry the eccentric distance (mm) in the code
field. Lines end with CR LF; trailing blanks are dropped.
"""


def field(text, width):
    return text.rjust(width)[-width:]


def station(line, height, name, info="", number=0):
    return f"{line:4d} 10 {number:02d}{height:05d} {field(name, 16)}" + " " * 38 + "|" + info


def measurement(line, code, height, name, v1, v2, v3, info="", prism=0):
    return f"{line:4d} {code:02d} {prism:02d}{height:05d} {field(name, 16)} {v1:>11} {v2:>11} {v3:>11}  |" + info


def eccentricity(line, number, distance, name):
    return f"{line:4d} 1{number} {distance:07d} {field(name, 16)}"


def levelling_reading(line, code, name, distance, value):
    """A reading of the native levelling file: the source line 0-3, code 5-6 (25 back, 26 fore), "0000000" in 8-14,
    name 16-31 right-aligned, distance 33-43 (4 decimals), reading 45-55 (5 decimals), "0" in 67, "|" at 70."""
    return f"{line:4d} {code:02d} 0000000 {name.rjust(16)} {distance:>11.4f} {value:>11.5f} {'0.0000':>11}  |"


def write(name, lines):
    with open(name, "w", newline="", encoding="cp1252") as f:
        for line in lines:
            f.write(line.rstrip(" ") + "\r\n")
