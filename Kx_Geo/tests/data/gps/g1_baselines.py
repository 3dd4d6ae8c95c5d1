#!/usr/bin/env python3
# Writes the 8-file fixtures column by column from the layout of the native GNSS baseline file (columns from 1):
# reference line: name 1-16 right-aligned, "-" 17, "7"/"0" 18, X 20-32 (point in 28), Y 34-46 (42), Z 48-59 (55,
# only with "7"), "|" 61, object info; rover line: name, flags & 7 in 18, dX, dY, dZ as above, sX sY sZ "##.#####"
# in 60-83, ratio "###.##" 84-89, start " %2d%2m%2y %2H%2M" 90-101, duration " #***#" 102-107, antenna heights
# "##.###" 108-113 and 114-119, "|" 121, object info. Lines end with CR LF; no "!" head.
# Run: /usr/bin/python3 g1_baselines.py   (writes g1_baselines.8, g1_oldlayout.8 and g1_errors.8)

def put(line, col, text):
    """Puts text at 1-based column col of a list of characters."""
    while len(line) < col - 1 + len(text):
        line.append(' ')
    line[col - 1:col - 1 + len(text)] = list(text)

def ref(name, known, x, y, z, info):
    line = [' '] * 60
    put(line, 1, '%16s' % name)
    put(line, 17, '-')
    put(line, 18, '7' if known else '0')
    put(line, 20, '%13.4f' % x)
    put(line, 34, '%13.4f' % y)
    if known:
        put(line, 48, '%12.4f' % z)
    put(line, 61, '|' + info)
    return ''.join(line)

def duration(hours, minutes):
    digits = '%05d' % (hours * 100 + minutes)
    return ' ' + (digits[0] if digits[0] != '0' else ' ') + digits[1:]

def rover(name, flags, d, s=None, ratio=None, start=None, dur=None, heights=None, info='', old=False):
    line = [' '] * 120
    put(line, 1, '%16s' % name)
    put(line, 18, str(flags & 7))
    put(line, 20, '%13.4f' % d[0])
    put(line, 34, '%13.4f' % d[1])
    if flags & 4:
        put(line, 48, '%12.4f' % d[2])
    text = [' '] * 60
    if s:
        for i in range(3):
            put(text, 1 + 8 * i, '%8.5f' % s[i])
    if ratio is not None:
        put(text, 25, '%6.2f' % ratio)
    if start:
        put(text, 31, ' %02d%02d%02d %02d%02d' % start)
    if dur:
        put(text, 43, duration(*dur))
    if heights:
        put(text, 49, '%6.3f' % heights[0])
        put(text, 55, '%6.3f' % heights[1])
    if old:
        put(line, 61, '%-4s' % info)
        put(line, 65, ''.join(text))
        return ''.join(line).rstrip()
    put(line, 60, ''.join(text))
    put(line, 121, '|' + info)
    return ''.join(line)

def write(name, lines):
    with open(name, 'wb') as f:
        for l in lines:
            f.write(l.encode('cp1252') + b'\r\n')

write('g1_baselines.8', [
    ref('1001', True, 3933923.1711, 623072.2197, 4965057.7664, 'TP|Stein'),
    rover('2001', 7, (-1308.8589, 2168.6093, 785.2834), (0.00123, 0.00234, 0.00345), 12.5, (15, 3, 26, 14, 30),
          (1, 30), (1.5, 1.823), 'VP|Rohr|2'),
    rover('2002', 7, (281.7366, 4197.7054, -752.8825), (0.01, 0.00015, 10.5)),
    rover('2003', 7, (-1768.1327, 6556.9769, 620.7095), start=(1, 1, 49, 0, 5), dur=(0, 5), info='VP'),
    rover('2004', 7, (-3972.5968, 8497.3899, 2042.8873), ratio=999.99, dur=(125, 0), heights=(0.0, 12.345)),
    ref('1002', False, 0.0, 0.0, 0.0, ''),
    rover('1001', 7, (1308.8589, -2168.6093, -785.2834), (0.002, 0.002, 0.003), heights=(1.2, 1.5)),
    rover('2003', 7, (1590.5950, 2029.0960, -1538.1662), start=(31, 12, 99, 23, 59), dur=(25, 10)),
])

write('g1_oldlayout.8', [
    '! a file of the older layout: object-type code in 61-64, rover text from column 65',
    ref('1001', True, 3933923.1711, 623072.2197, 4965057.7664, '')[:60] + 'TP',
    rover('2001', 7, (-1308.8589, 2168.6093, 785.2834), (0.00123, 0.00234, 0.00345), 12.5, (15, 3, 26, 14, 30),
          (1, 30), (1.5, 1.823), 'VP', old=True),
])

write('g1_errors.8', [
    '! zero length, self-named rover, unreadable number, incomplete vectors, a station without usable baseline',
    ref('1001', True, 3933923.1711, 623072.2197, 4965057.7664, ''),
    rover('2001', 7, (0.0, 0.00004, 0.0)),
    rover('1001', 7, (10.0, 20.0, 30.0)),
    rover('2002', 7, (10.0, 20.0, 30.0))[:22] + 'x' + rover('2002', 7, (10.0, 20.0, 30.0))[23:],
    rover('2003', 3, (10.0, 20.0, 0.0)),
    rover('2004', 7, (11.0, 21.0, 31.0)),
    ref('1003', False, 0.0, 0.0, 0.0, ''),
    rover('2005', 4, (0.0, 0.0, 5.0)),
    rover('2006', 3, (1.0, 2.0, 0.0)),
    rover('2007', 7, (100.0, 200.0, 300.0), info='X' * 1100),
])
