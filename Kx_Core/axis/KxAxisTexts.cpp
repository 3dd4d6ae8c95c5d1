// KxAxisTexts: station, radius and clothoid texts, and point names from name masks. Every number goes through the
// suite's picture writer (SetDouble: half up on the absolute value, "#" a blank for a leading zero, "*" always a
// digit, a minus in the blank before the first digit shown).

#include "axis/KxAxisTexts.h"

#include "files/KxFileName.h"
#include "points/KxPointArray.h"
#include "utilities/KxFrameworkText.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxStrings.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kxaxistexts
{
constexpr int kFieldLength = 16;

QString MakePicture(int decimals)
{
    QString picture(12, u'#');
    if (decimals >= 1) picture += u'.' + QString(decimals, u'#');
    return picture;
}

/// The number picture of the decimals; the usual ones made once (a list row formats a radius per point).
QString Picture(int decimals)
{
    constexpr int kKept = 10;
    static const std::array<QString, kKept> kept = [] {
        std::array<QString, kKept> pictures;
        for (int d = 0; d < kKept; ++d)
            pictures[static_cast<std::size_t>(d)] = MakePicture(d);
        return pictures;
    }();
    return decimals >= 0 && decimals < kKept ? kept[static_cast<std::size_t>(decimals)] : MakePicture(decimals);
}

QString FormatInPicture(double value, QString picture)
{
    SetDouble(value, picture, 0, picture.size());
    return picture.trimmed();
}

QString InfiniteText()
{
    return kxframework::Text(KxAxisTexts::kInfiniteText);
}

bool IsStationLetter(QChar c)
{
    return c == u'S' || c == u's';
}

bool FollowsStationStart(QChar c)
{
    return IsStationLetter(c) || c == u'+' || c == u',' || c == u'.';
}

/// The position of the first "S" or "s" followed by "S", "s", "+", "." or ","; -1 when none.
qsizetype StationRunStart(const QString& text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (IsStationLetter(text[i]) && FollowsStationStart(text[i + 1])) return i;
    }
    return -1;
}

/// The number picture of a station run from `start`: "#" per "S" or "s", "+" before the first "s", the separator
/// after the first "S"; whether a character other than a blank stands before the run.
QString StationPicture(const QString& field, qsizetype start, bool* prefix)
{
    *prefix = false;
    for (qsizetype i = 0; i < start; ++i) {
        if (field[i] != u' ') *prefix = true;
    }
    QString picture;
    bool decimal = false, integer = false;
    for (qsizetype i = start; i < field.size(); ++i) {
        const QChar c = field[i];
        if (c == u'S' || c == u's') {
            picture += u'#';
            integer = integer || c == u'S';
            decimal = decimal || c == u's';
        } else if (c == u'+' && !decimal) {
            picture += u'+';
        } else if ((c == u'.' || c == u',') && integer) {
            picture += c;
        }
    }
    return picture;
}

/// Digit places before the separator that are followed by a digit place or the "+" become "*", from the place
/// before the "+" on (from the first place without one).
void ShowLeadingZeros(QString& picture)
{
    const qsizetype plus = picture.indexOf(u'+');
    const qsizetype from = plus > 0 ? plus - 1 : 0;
    qsizetype separator = picture.indexOf(u'.');
    if (separator < 0) separator = picture.indexOf(u',');
    if (separator < 0) separator = picture.size();
    for (qsizetype i = from; i < separator && i + 1 < picture.size(); ++i) {
        if (picture[i] == u'#' && (picture[i + 1] == u'#' || picture[i + 1] == u'+')) picture[i] = u'*';
    }
}

QString StationName(const QString& mask, double station, int maxNameLength)
{
    char16_t buffer[kFieldLength];
    StrEntry(buffer, kFieldLength, mask, 0, 0, 1, 0);
    QString field = QString::fromUtf16(buffer, kFieldLength);
    const qsizetype start = StationRunStart(field);
    if (start >= 0) {
        bool prefix = false;
        QString picture = StationPicture(field, start, &prefix);
        if (prefix || picture.contains(u'+')) ShowLeadingZeros(picture);
        if (SetDouble(station, picture, 0, picture.size()))
            field.replace(start, std::min<qsizetype>(picture.size(), kFieldLength - start),
                          picture.left(kFieldLength - start));
    }
    const int keep = std::clamp(maxNameLength, 0, kFieldLength);
    for (int i = 0; i < kFieldLength - keep; ++i)
        field[i] = u' ';
    return field.trimmed();
}

QString NumberName(const QString& mask, long long number)
{
    const qsizetype first = mask.indexOf(u'#');
    if (mask.count(u'#') == 1) return QString(mask).replace(first, 1, QString::number(number));
    qsizetype end = first;
    while (end < mask.size() && mask[end] == u'#')
        ++end;
    QString name = mask;
    SetInt(number, name, first, end - first);
    return name;
}

QString TextName(const QString& mask, const QString& text)
{
    const qsizetype first = mask.indexOf(u'*');
    QString name = mask.left(first) + text + mask.mid(first + 1).remove(u'*');
    return name;
}

QString IncrementedName(const QString& mask)
{
    // Counted up with room in front, so that "99" becomes "100" and not "00", a name already given.
    qsizetype lead = 0;
    while (lead < mask.size() && mask[lead] == u' ')
        ++lead;
    QString name = QLatin1Char(' ') + mask.mid(lead, kFieldLength);
    IncrementName(name);
    return name.startsWith(u' ') ? name.mid(1) : name;
}
} // namespace kxaxistexts

QString KxAxisTexts::FormatStation(double station, int decimals, int strip)
{
    decimals = std::clamp(decimals, 0, kMaxStationDecimals);
    QString picture = station < 0.0 ? QStringLiteral("#####*-**#") : QStringLiteral("#####*+**#");
    if (decimals >= 1) picture += u'.' + QString(decimals, u'#');
    SetDouble(station, picture, 0, picture.size());
    if (strip && decimals >= 1) {
        while (picture.endsWith(u'0'))
            picture.chop(1);
        if (picture.endsWith(u'.')) picture.chop(1);
    }
    picture = picture.trimmed();
    if (station > -1000.0) {
        while (picture.startsWith(u'-'))
            picture.remove(0, 1);
    }
    return picture;
}

double KxAxisTexts::ReadStation(const QString& text)
{
    const double value = GetDouble(text, 0, text.size(), 1);
    qsizetype point = text.indexOf(u'.');
    const qsizetype comma = text.indexOf(u',');
    if (point < 0 || (comma >= 0 && comma < point)) point = comma;
    const QString integerPart = point < 0 ? text : text.left(point);
    return integerPart.contains(u'-') ? -std::fabs(value) : value;
}

QString KxAxisTexts::FormatRadius(double value, int decimals, int isRadius, int prefix)
{
    QString text = std::fabs(value) <= 1e-12
                       ? kxaxistexts::InfiniteText()
                       : kxaxistexts::FormatInPicture(isRadius ? value : 1.0 / value, kxaxistexts::Picture(decimals));
    return prefix ? QStringLiteral("R = ") + text : text;
}

QString KxAxisTexts::FormatXMLRadius(double radius, int decimals)
{
    if (std::fabs(radius) > std::pow(10.0, -decimals)) return FormatDouble(radius, decimals).trimmed();
    return QStringLiteral("INF");
}

QString KxAxisTexts::FormatClotho(double parameter, int decimals, int prefix)
{
    const QString text = kxaxistexts::FormatInPicture(parameter, kxaxistexts::Picture(decimals));
    return prefix ? QStringLiteral("A = ") + text : text;
}

int KxAxisTexts::GetPointMaskType(const QString& mask)
{
    if (mask.contains(u'*')) return 1;
    if (mask.contains(u'#')) return 2;
    for (qsizetype i = 0; i + 1 < mask.size(); ++i) {
        const QChar next = mask[i + 1];
        if (mask[i] == u'S' && (next == u'S' || next == u'+' || next == u'.' || next == u','))
            return next == u'S' ? 3 : 0;
    }
    return 0;
}

QString KxAxisTexts::ConvertPointMask(const QString& mask, const QString& text, double station, long long number,
                                      int increment, int maxNameLength)
{
    switch (GetPointMaskType(mask)) {
    case 1:
        return kxaxistexts::TextName(mask, text);
    case 2:
        return kxaxistexts::NumberName(mask, number);
    case 3:
        if (!IsValidDouble(station)) return mask;
        return kxaxistexts::StationName(mask, station,
                                        maxNameLength > 0 ? maxNameLength : KxPointArray::GetNameMaxLen());
    default:
        return increment ? kxaxistexts::IncrementedName(mask) : mask;
    }
}
