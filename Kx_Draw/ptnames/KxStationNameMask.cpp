#include "ptnames/KxStationNameMask.h"

#include "files/KxFileName.h"
#include "utilities/KxNumbers.h"

#include <algorithm>

namespace kxstationnamemask
{
constexpr int kField = 16;

bool IsStationPlace(QChar c)
{
    return c == u'S' || c == u's';
}

/// The first "S" or "s" followed by "S", "s", "+", "." or ","; -1 when none.
qsizetype RunStart(const QString& field)
{
    for (qsizetype i = 0; i + 1 < field.size(); ++i) {
        const QChar next = field[i + 1];
        if (IsStationPlace(field[i]) && (IsStationPlace(next) || next == u'+' || next == u'.' || next == u','))
            return i;
    }
    return -1;
}

/// The number picture of the run: "#" per place, a "+" before the decimal places, the separator after an integer
/// place; other characters are left out.
QString RunPicture(const QString& field, qsizetype start)
{
    QString picture;
    bool integer = false;
    bool decimal = false;
    for (qsizetype i = start; i < field.size(); ++i) {
        const QChar c = field[i];
        if (IsStationPlace(c)) {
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

/// Integer places followed by a place or the "+" are written with zeros, from the place before the "+" on.
void ShowLeadingZeros(QString& picture)
{
    const qsizetype plus = picture.indexOf(u'+');
    qsizetype separator = picture.indexOf(u'.');
    if (separator < 0) separator = picture.indexOf(u',');
    if (separator < 0) separator = picture.size();
    for (qsizetype i = plus > 0 ? plus - 1 : 0; i < separator && i + 1 < picture.size(); ++i) {
        if (picture[i] == u'#' && (picture[i + 1] == u'#' || picture[i + 1] == u'+')) picture[i] = u'*';
    }
}

QString StationName(const QString& mask, double station, int maxLength)
{
    // The mask stands right-aligned in the name field (without its trailing blanks), so that cutting keeps its end.
    QString trailing = mask;
    while (trailing.endsWith(u' '))
        trailing.chop(1);
    QString field = trailing.right(kField).rightJustified(kField, u' ');
    const qsizetype start = RunStart(field);
    if (start >= 0) {
        const bool prefix = !field.left(start).trimmed().isEmpty();
        QString picture = RunPicture(field, start);
        if (prefix || picture.contains(u'+')) ShowLeadingZeros(picture);
        if (SetDouble(station, picture, 0, picture.size()))
            field.replace(start, std::min<qsizetype>(picture.size(), kField - start), picture.left(kField - start));
    }
    const int keep = std::clamp(maxLength, 0, kField);
    for (int i = 0; i < kField - keep; ++i)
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
    return mask.left(first) + text + mask.mid(first + 1).remove(u'*');
}

QString IncrementedName(const QString& mask)
{
    // Counted up with room in front, so that "P99" becomes "P100" and not "P00", a name already given.
    QString name = QLatin1Char(' ') + mask.trimmed().left(kField);
    IncrementName(name);
    return name.startsWith(u' ') ? name.mid(1) : name;
}
} // namespace kxstationnamemask

KxStationNameMask::Kind KxStationNameMask::GetKind(const QString& mask)
{
    if (mask.contains(u'*')) return kText;
    if (mask.contains(u'#')) return kNumber;
    for (qsizetype i = 0; i + 1 < mask.size(); ++i) {
        const QChar next = mask[i + 1];
        if (mask[i] == u'S' && (next == u'S' || next == u'+' || next == u'.' || next == u','))
            return next == u'S' ? kStation : kPlain;
    }
    return kPlain;
}

QString KxStationNameMask::Convert(const QString& mask, const QString& text, double station, long long number,
                                   bool increment, int maxLength)
{
    switch (GetKind(mask)) {
    case kText:
        return kxstationnamemask::TextName(mask, text);
    case kNumber:
        return kxstationnamemask::NumberName(mask, number);
    case kStation:
        if (!IsValidDouble(station)) return mask;
        return kxstationnamemask::StationName(mask, station, maxLength);
    default:
        return increment ? kxstationnamemask::IncrementedName(mask) : mask;
    }
}
