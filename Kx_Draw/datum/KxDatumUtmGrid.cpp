// KxDatum: UTM grid references (zone, latitude band, 100 km square, truncated easting and northing) of the points
// of a zone system, and reading them back.

#include "api/KxDatum.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
const QString kGridLetters = QStringLiteral("ABCDEFGHJKLMNPQRSTUVWXYZ");

/// The first letter index of the zone's eight 100 km columns.
int GridColumnStart(int zone)
{
    return zone % 3 == 1 ? 0 : zone % 3 == 2 ? 8 : 16;
}

/// The row letter index of the 100 km row k (k = 0 from the equator northwards, negative southwards).
int GridRowLetter(int zone, double k)
{
    const int start = zone % 2 == 1 ? 0 : 5;
    return static_cast<int>(std::fmod(std::fmod(start + k, 20.0) + 20.0, 20.0));
}

/// The digits of the part of value (>= 0) below 100 km, truncated to n digits (n - 5 decimals).
QString GridDigits(double value, int n)
{
    const double rest = std::fmod(std::fmod(value, 100000.0) + 100000.0, 100000.0);
    // A micrometre absorbs the binary representation of decimals; the square's last unit is never passed.
    const double scaled = std::min(std::floor((rest + 1e-6) * std::pow(10.0, n - 5)), std::pow(10.0, n) - 1.0);
    return QString::number(scaled, 'f', 0).rightJustified(n, u'0').right(n);
}
} // namespace

int KxDatum::FormatUtmGrid(const double grid[3], QString& text) const
{
    if (!IsZoneSystem()) return 0;
    double point[3] = {grid[0], grid[1], grid[2]}, geo[3] = {};
    if (!ConformalToGeo(point, geo, nullptr, 1)) return 0;
    const int zone = static_cast<int>(std::trunc(grid[0] / 1000000.0));
    // Bands of 8 degrees from 80 S, the last one (X) reaching to 84 N.
    if (geo[1] < -80.0 || geo[1] > 84.0) return 0;
    const int band = std::min(19, static_cast<int>(std::floor((geo[1] + 80.0) / 8.0)));
    const double column = std::floor((grid[0] - m_tm.falseEast - zone * 1000000.0 + 400000.0) / 100000.0);
    if (column < 0.0 || column > 7.0) return 0;
    const double row = std::floor(grid[1] / 100000.0);
    if (std::fabs(row) > 1000.0) return 0;
    std::vector<int> places;
    for (int i = 0; i < text.size(); ++i)
        if (text[i] == u'*' || text[i] == u'#') places.push_back(i);
    if (places.size() < 7) return 0;
    const int zoneWidth = places[1] - places[0] + 1;
    text.replace(places[0], zoneWidth, QString::number(zone).rightJustified(zoneWidth, u' ').right(zoneWidth));
    text[places[2]] = kGridLetters[band + 2];
    text[places[3]] = kGridLetters[GridColumnStart(zone) + static_cast<int>(column)];
    text[places[4]] = kGridLetters[GridRowLetter(zone, row)];
    const int n = static_cast<int>(places.size() - 5) / 2;
    const QString east = GridDigits(grid[0], n), north = GridDigits(grid[1], n);
    for (int i = 0; i < n; ++i) {
        text[places[5 + i]] = east[i];
        text[places[5 + n + i]] = north[i];
    }
    return 1;
}

int KxDatum::InterpreteUtmGrid(const QString& text, double out[2]) const
{
    if (!HasRefSystem() || !IsZoneSystem()) return kUtmGridError;
    const QString upper = text.toUpper();
    QString zoneText, digits;
    std::vector<int> letters;
    for (QChar c : upper) {
        if (c.isLetter()) {
            const int index = static_cast<int>(kGridLetters.indexOf(c));
            if (index < 0 || letters.size() == 3) return kUtmGridError;
            letters.push_back(index);
        } else if (c.isDigit()) {
            if (letters.empty()) zoneText += c;
            else if (letters.size() == 3) digits += c;
            else return kUtmGridError;
        } else if (!c.isSpace()) {
            return kUtmGridError;
        }
    }
    bool zoneOk = false;
    const int zone = zoneText.toInt(&zoneOk);
    if (!zoneOk || zone < 1 || letters.size() != 3 || digits.isEmpty() || digits.size() % 2 != 0)
        return kUtmGridError;
    const int band = letters[0], column = letters[1] - GridColumnStart(zone);
    if (band < 2 || band > 21 || column < 0 || column > 7) return kUtmGridError;
    const int n = static_cast<int>(digits.size() / 2);
    const double scale = std::pow(10.0, 5 - n);
    const double f = digits.left(n).toDouble() * scale, e = digits.mid(n).toDouble() * scale;
    out[0] = zone * 1000000.0 + m_tm.falseEast - 400000.0 + 100000.0 * column + f;
    // The row: the lowest one carrying the letter whose point lies north of the band's south edge on the central
    // meridian (less 100 km for the parallels curving off the meridian); the letters repeat only after 2000 km.
    double edge[3] = {}, geo[3] = {0.0, (band - 12) * 8.0, 0.0};
    if (!ConformalToGeo(edge, geo, nullptr, -2)) return kUtmGridError;
    double k = std::ceil((edge[1] - 100000.0 - e) / 100000.0);
    const int steps = (letters[2] - GridRowLetter(zone, k) + 20) % 20;
    k += steps;
    out[1] = k * 100000.0 + e + m_tm.falseNorth;
    return n - 5;
}
