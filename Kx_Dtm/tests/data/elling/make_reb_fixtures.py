"""Writes the golden REB data files of the Elling tests, REB21003.13D (volumes) and REB21033.7D (surfaces), from
the record layouts of the data types 21.003 / 21.033 and 050, 053, 054, for the fixture of KxEllingRebFileTest:

- title "Musterstraße", date "01.01.2027", time "12:00:00", the projects "Musterhausen" and "Nachbarort";
- the alignment "A": one straight from (1000, 2000) to (1000, 2100) (direction 0 gon), stations 0 .. 100;
- volumes: position 1 with a clockwise ring at 10 and a second, counter-clockwise ring beside it, and a
  counter-clockwise ring at 20 (written clockwise); position 2, whose name has 70 characters, one ring at 10;
- surfaces: position 3 with two open lines at 10 and one at 20.

Text lines end with CR LF and lose their trailing blanks; the text is cp1252. Run: python3 make_reb_fixtures.py
(in this folder).
"""

TITLE, DATE, TIME = "Musterstraße", "01.01.2027", "12:00:00"
PROJECTS = ["Musterhausen", "Nachbarort"]
LONG_NAME = "Oberboden abtragen und seitlich lagern, Bereich Nord, Abschnitt 1 bis 2"


def ring(x, b, h):
    """The clockwise cut ring of the tests: base b, depth h, slopes 1:1, centred at x, closed."""
    top = b / 2 + h
    return [(x - top, 0.0), (x + top, 0.0), (x + b / 2, -h), (x - b / 2, -h), (x - top, 0.0)]


def area(points):
    """Signed area by fan triangles from the first point, positive clockwise."""
    x0, y0 = points[0]
    total = 0.0
    for k in range(2, len(points)):
        (x1, y1), (x2, y2) = points[k - 1], points[k]
        total += 0.5 * (x0 * (y2 - y1) + x1 * (y0 - y2) + x2 * (y1 - y0))
    return total


def clockwise(points):
    """A closed line in clockwise order; an open one (area 0) as it stands."""
    (xa, ya), (xe, ye) = points[0], points[-1]
    closed = len(points) >= 3 and abs(xe - xa) <= 5e-6 and abs(ye - ya) <= 5e-6
    return list(reversed(points)) if closed and area(points) < 0 else points


def mm(value):
    return int(round(value * 1000.0))


def field(value, width):
    text = str(value)
    assert len(text) <= width
    return text.rjust(width)


def record_050(start, end, radius, a, east, north, direction):
    line = "50" + " " * 7 + field(mm(start), 9) + " " * 3 + field(mm(end), 9)
    line += field(mm(radius), 10) + field(mm(a), 10) + field(mm(east), 10) + field(mm(north), 10)
    line += field(int(round(direction * 1e7)), 10)
    return line


def record_053(number, name):
    line = list("53   ###         0".ljust(80))
    line[5:8] = field(number, 3)
    text = name.lstrip()[:60]
    line[20:20 + len(text)] = text
    return "".join(line).rstrip()


def records_054(number, station, lines):
    """The records of one station: four slots each, one blank slot between two lines; a point at 0/0 is blank."""
    slots = []
    for k, points in enumerate(lines):
        if k > 0:
            slots.append(None)
        slots.extend(clockwise(points))
    records = []
    for start in range(0, len(slots), 4):
        line = "54" + field(number, 6) + " " + field(mm(station), 9) + "%2d" % (start // 4 + 1)
        for slot in slots[start:start + 4]:
            blank = slot is None or (slot[0] == 0.0 and slot[1] == 0.0)
            line += " " * 15 if blank else field(mm(slot[0]), 8) + field(mm(slot[1]), 7)
        records.append(line.rstrip())
    return records


def write(path, kind, positions):
    kind_text = "21.033" if kind else "21.003"
    lines = ["00 ORTELA %s    %s" % (kind_text, TITLE), "**", "**  Datenaufbereitung für REB %s" % kind_text,
             "**  Erzeugt aus ORTELA am %s um %s" % (DATE, TIME), "**", "**  Beteiligte Projekte:"]
    lines += ["**    " + p for p in PROJECTS]
    lines += ["**", "51          100000     50000  10000  100000      09"]
    lines += ["**", "**  Achse:", "**    A", "**"]
    lines += [record_050(0.0, 100.0, 0.0, 0.0, 1000.0, 2000.0, 0.0)]
    lines += ["**", "**  Positionen:", "**"]
    lines += [record_053(number, name) for number, name, _ in positions]
    lines += ["**", "**  Horizonte:", "**"]
    for number, _, stations in positions:
        for station, station_lines in stations:
            lines += records_054(number, station, station_lines)
    lines += ["99"]
    with open(path, "wb") as out:
        out.write("".join(line.rstrip() + "\r\n" for line in lines).encode("cp1252"))


def main():
    ccw = lambda points: list(reversed(points))
    write("REB21003.13D", 0, [
        (1, "Objektart EP01", [(10.0, [ring(3.5, 4.0, 1.0), ccw(ring(-8.0, 2.0, 1.0))]),
                               (20.0, [ccw(ring(-2.0, 4.0, 1.5))])]),
        (2, LONG_NAME, [(10.0, [ring(12.0, 2.0, 0.5)]), (20.0, [ring(11.0, 2.0, 0.75)])]),
    ])
    write("REB21033.7D", 1, [
        (3, "Objektart EP03", [(10.0, [[(-6.0, 0.0), (-1.0, 0.3), (4.0, 0.1)], [(6.0, 0.5), (9.0, -1.0)]]),
                               (20.0, [[(-5.0, 0.2), (2.0, 0.1), (5.0, 0.4)]])]),
    ])


main()
