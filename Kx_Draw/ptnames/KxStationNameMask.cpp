#include "ptnames/KxStationNameMask.h"

#include "axis/KxAxisTexts.h"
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

} // namespace kxstationnamemask

KxStationNameMask::Kind KxStationNameMask::GetKind(const QString& mask)
{
    return static_cast<Kind>(KxAxisTexts::GetPointMaskType(mask));
}

QString KxStationNameMask::Convert(const QString& mask, const QString& text, double station, long long number,
                                   bool increment, int maxLength)
{
    // Texts, numbers and plain masks as the alignments' point masks have them; the station run as the alignment
    // model writes it, right-aligned in its field without the mask's trailing blanks.
    if (GetKind(mask) != kStation) return KxAxisTexts::ConvertPointMask(mask, text, station, number, increment ? 1 : 0);
    if (!IsValidDouble(station)) return mask;
    return kxstationnamemask::StationName(mask, station, maxLength);
}
