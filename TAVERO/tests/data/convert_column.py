# The column conversions computed with python3's math and datetime and written as the editor's masks show them:
# each argument is "number|column text|mask|decimal character"; one output line per argument. The decimal character
# stands for "." in the column text of the reading conversions and in the mask of the writing ones. Number masks ("#" places with one
# ".") give the value right-aligned with the mask's decimals; the sexagesimal and feet-and-inches conversions
# give degrees (feet), minutes (inches), seconds with their units' carries at the mask's decimals.
import datetime
import math
import re
import sys
from decimal import Decimal, ROUND_HALF_UP


def number_of(text):
    """All digits form the number, the last '.' or ',' is the decimal point, a '-' makes it negative."""
    negative = "-" in text
    point = max(text.rfind("."), text.rfind(","))
    digits = re.sub(r"[^0-9]", "", text if point < 0 else text[:point])
    fraction = "" if point < 0 else re.sub(r"[^0-9]", "", text[point + 1:])
    value = float((digits or "0") + "." + (fraction or "0"))
    return -value if negative else value


def rounded(value, places):
    return Decimal(repr(value)).quantize(Decimal(1).scaleb(-places), rounding=ROUND_HALF_UP)


def plain(value, mask):
    whole, _, decimals = mask.partition(".")
    text = "%.*f" % (len(decimals), rounded(value, len(decimals)))
    return text.rjust(len(mask))


def sexagesimal(degrees, second_places, with_seconds, base=60):
    """Whole units, sub-units and (with_seconds) third units of a positive value, rounded at the last place and
    carried upwards."""
    scale = 10 ** second_places
    if with_seconds:
        total = round(Decimal(repr(degrees)) * 3600 * scale)
        whole, rest = divmod(total, 3600 * scale)
        minutes, seconds = divmod(rest, 60 * scale)
        return int(whole), int(minutes), int(seconds)
    total = round(Decimal(repr(degrees)) * base * scale)
    whole, rest = divmod(total, base * scale)
    return int(whole), int(rest), 0


def packed_to_gon(text, with_seconds):
    """D.MMSS (or D.MM) read digit by digit after its decimal point, as degrees, then gon."""
    packed = "%.9f" % number_of(text)
    whole, _, fraction = packed.partition(".")
    minutes = Decimal(fraction[:2])
    seconds = Decimal(fraction[2:4] + "." + fraction[4:]) if with_seconds else Decimal(0)
    if not with_seconds:
        minutes = Decimal(fraction[:2] + "." + fraction[2:])
    degrees = Decimal(whole) + minutes / 60 + seconds / 3600
    return float(degrees) / 0.9


def day_count(text, with_time):
    day, month, year = (int(p) for p in re.findall(r"\d+", text)[:3])
    moment = datetime.datetime(year, month, day)
    if with_time:
        hour, minute = (int(p) for p in re.findall(r"\d+", text)[3:5])
        moment += datetime.timedelta(hours=hour, minutes=minute)
    return (moment - datetime.datetime(1949, 12, 31)).total_seconds() / 86400.0


def convert(number, text, mask):
    if number == 1:
        d, m, s = sexagesimal(number_of(text) * 0.9, 3, True)
        return "%3d°%02d'%02d\"%03d" % (d, m, s // 1000, s % 1000)
    if number == 2:
        d, m, _ = sexagesimal(number_of(text) * 0.9, 3, False)
        return "%3d°%02d'%03d" % (d, m // 1000, m % 1000)
    if number == 9:
        feet = number_of(text) / 0.3048
        f, i, _ = sexagesimal(feet, 3, False, base=12)
        return "%3d'%02d\"%03d" % (f, i // 1000, i % 1000)
    if number == 10:
        return plain(number_of(text) / 0.3048, mask)
    if number in (5, 6):
        return plain(packed_to_gon(text, number == 5), mask)
    w = number_of(text)
    if number == 3:
        value = w * 0.9
    elif number == 4:
        value = w * math.pi / 200
    elif number == 7:
        value = w / 0.9
    elif number == 8:
        value = w * 200 / math.pi
    elif number == 11:
        feet = math.trunc(w)
        value = (feet + (w - feet) * 100 / 12) * 0.3048
    elif number == 12:
        value = w * 0.3048
    elif number == 13:
        value = w * 9 / 5 + 32
    elif number == 14:
        value = (w - 32) * 5 / 9
    elif number == 18:
        value = day_count(text, False)
    elif number == 19:
        value = day_count(text, True)
    else:
        raise SystemExit("no oracle for conversion %d" % number)
    return plain(value, mask)


READING = (5, 6, 7, 11, 12, 13)
WRITING = (1, 2, 3, 9, 10, 14)
for argument in sys.argv[1:]:
    number, text, mask, decimal = argument.split("|")
    number = int(number)
    if number in READING:
        text = text.replace(decimal, ".")
    if number in WRITING and decimal != ".":
        written = convert(number, text, mask.replace(decimal, "."))
        if decimal in mask:
            written = written.replace(".", decimal, 1) if number not in (1, 2, 9) else written
        print(written)
    else:
        print(convert(number, text, mask))
