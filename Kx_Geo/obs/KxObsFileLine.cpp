/*
 * Converts between one text line of the observation file and a station or target record by fixed
 * column positions. The Format methods start from a blank line of fixed length, overwrite fields
 * in place and append the object info behind the bar. Parse first decides the kind of line, then
 * reads the values, picks the layout of the tail by the bar, and finally checks the fields for
 * damage. Writer and reader share the column numbers, so a change to one side must be made on the
 * other.
 */
#include "obs/KxObsFileLine.h"

#include "obs/KxObsTexts.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxStrings.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace
{
constexpr int kxObsLineInfoColumn = 97;
constexpr int kxObsLineBarColumn = 96;
constexpr int kxObsStationBarColumn = 60;
// One unit in the last place of a sigma with 5 decimals, so a sigma raised to this value does not
// appear as zero in the file.
constexpr double kxObsMinWrittenSigma = 1e-5;

/// Writes a number into a field of `width` places ending at `lastColumn` with `decimals` decimals.
void ObsLinePutNumber(QString& line, double value, int lastColumn, int width, int decimals)
{
    // Width 13 with 4 decimals ending at column 31 starts at 19 and has its point at index 8,
    // which is column 27. The decimals must stay below the width: a sigma with 7 decimals in 8
    // places already has its point at index 0.
    QString picture(width, u'#');
    picture[width - decimals - 1] = u'.';
    const int start = lastColumn - width + 1;
    line.replace(start, width, picture);
    SetDouble(value, line, start, width);
}

/// The decimal point alone in a field, the rest blank.
void ObsLinePutEmptyNumber(QString& line, int lastColumn, int decimals)
{
    // For last column 58 and 5 decimals this is column 53, where ObsLinePutNumber also puts the
    // point of a 12-place field.
    line[lastColumn - decimals] = u'.';
}

void ObsLinePutText(QString& line, int column, const QString& text)
{
    // Replaces as many characters as it inserts and cuts the text at the end of the line, so later
    // columns do not shift.
    line.replace(column, std::min<qsizetype>(text.size(), line.size() - column), text.left(line.size() - column));
}

QString ObsLineField(const QString& line, int start, int length)
{
    return line.mid(start, length);
}

bool ObsLineIsBlank(const QString& text)
{
    // Text of length zero counts as blank too, which is how a tail beyond the end of a short line
    // is treated as absent.
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c == u' '; });
}

double ObsLineReadNumber(const QString& line, int start, int length, int& errors)
{
    const QString field = ObsLineField(line, start, length);
    // A field that the end of the line cuts off and that holds only blanks is a plain 0 and no
    // error.
    if (field.size() < length && ObsLineIsBlank(field))
        return 0;
    int error = 0;
    const double value = GetDouble(field, 0, field.size(), 0, &error);
    if (error >= 2)
        ++errors;
    return value;
}

uint32_t ObsLineFlagsOfCode(QChar code)
{
    if (code < u'1' || code > u'9')
        return 0;
    return code == u'9' ? (kxObsDirection | kxObsZenith) : static_cast<uint32_t>(code.unicode() - u'0');
}

double ObsLineWrittenSigmaE(const KxObsTarget& t)
{
    // With a third value the sigma of E is written as it is, even when there is no distance. With
    // a distance alone its size is raised to at least 0.00001 and its sign kept: -0.000002 becomes
    // -0.00001.
    if (t.Has(kxObsHeight) || t.Has(kxObsZenith))
        return t.sigmaE;
    if (!t.Has(kxObsDistance))
        return 0;
    if (std::fabs(t.sigmaE) >= kxObsMinWrittenSigma)
        return t.sigmaE;
    return t.sigmaE < 0 ? -kxObsMinWrittenSigma : kxObsMinWrittenSigma;
}

/// The names of the fields of a target line, "|"-separated: the three values, the sigmas, the heights.
constexpr unsigned kxObsLineFieldNames = 21269;

/// Whether the field holds what the layout puts there: with `needed` a number ending in the field's last column,
/// in any case no character that no number has.
bool ObsLineFieldHolds(const QString& line, const KxObsFileRecord::Field& field, bool needed)
{
    const QString text = ObsLineField(line, field.first, field.last - field.first + 1);
    // Columns 18 to 31 are 14 characters; a line ending at column 30 yields 13 and fails, as does
    // a field whose last column is blank.
    if (needed && (text.size() <= field.last - field.first || text.back() == u' '))
        return false;
    int error = 0;
    GetDouble(text, 0, text.size(), 0, &error);
    return error < 2;
}

/// The first damaged field of a target line in column order; the tail (sigmas and heights) from `tailStart`.
std::optional<KxObsFileRecord::Field> ObsLineDamagedField(const QString& line, const KxObsTarget& t, int tailStart)
{
    using Field = KxObsFileRecord::Field;
    // The entries must stay in column order because the first failure is the one reported. The
    // flags decide which values are needed; the tail fields may be missing. With a tail start of
    // 59 they cover 59-66, 67-74, 75-82, 83-88 and 89-94, with 88 they run from 88 to 123.
    const struct
    {
        Field field;
        bool needed;
    } fields[] = {
        {{18, 31, 0}, t.Has(kxObsDistance)},
        {{32, 45, 1}, t.Has(kxObsDirection)},
        {{46, 58, 2}, t.Has(kxObsHeight) || t.Has(kxObsZenith)},
        {{tailStart, tailStart + 7, 3}, false},
        {{tailStart + 8, tailStart + 15, 3}, false},
        {{tailStart + 16, tailStart + 23, 3}, false},
        {{tailStart + 24, tailStart + 29, 4}, false},
        {{tailStart + 30, tailStart + 35, 5}, false},
    };
    for (const auto& f : fields)
        if (!ObsLineFieldHolds(line, f.field, f.needed))
            return f.field;
    return std::nullopt;
}

/// Reads the 36-character block of sigmas and heights at `sigmaStart` (three fields of 8, two of 6 characters)
/// into the target: the sigmas only when the third sigma field is not blank, the heights only when the target
/// height field is not blank.
void ObsLineReadSigmasAndHeights(const QString& line, int sigmaStart, KxObsFileRecord& record)
{
    KxObsTarget& t = record.target;
    if (!ObsLineIsBlank(ObsLineField(line, sigmaStart + 16, 8))) {
        t.sigmaE = ObsLineReadNumber(line, sigmaStart, 8, record.numberErrors);
        t.sigmaHz = ObsLineReadNumber(line, sigmaStart + 8, 8, record.numberErrors);
        t.sigmaDH = ObsLineReadNumber(line, sigmaStart + 16, 8, record.numberErrors);
        t.flags |= kxObsSigmas;
    }
    if (!ObsLineIsBlank(ObsLineField(line, sigmaStart + 30, 6))) {
        t.ih = ObsLineReadNumber(line, sigmaStart + 24, 6, record.numberErrors);
        t.th = ObsLineReadNumber(line, sigmaStart + 30, 6, record.numberErrors);
        t.flags |= kxObsHeights;
    }
}
} // namespace

QString KxObsFileLine::FormatStation(const QString& name, const QString& objInfo)
{
    // Column 18 stays blank on purpose: a point there would make Parse refuse the station.
    QString line(kxObsStationBarColumn + 1, u' ');
    ObsLinePutText(line, 0, NameField(name));
    line[16] = u'-';
    line[17] = u'1';
    line[kxObsStationBarColumn] = u'|';
    return line + objInfo;
}

QChar KxObsFileLine::Code(uint32_t flags)
{
    // The zenith angle is tested first and hides a height difference. Without it the flags add up:
    // distance 1 and height difference 4 give "5". No value at all gives "0", which Parse takes as
    // invalid.
    if (flags & kxObsZenith)
        return (flags & (kxObsDistance | kxObsDirection)) ? u'9' : u'8';
    return QChar(u'0' + static_cast<char16_t>(flags & (kxObsDistance | kxObsDirection | kxObsHeight)));
}

QString KxObsFileLine::NameField(const QString& name)
{
    return StrRight(16, KxBuffer(name), name.size());
}

QString KxObsFileLine::FormatTarget(const KxObsTarget& t, const KxObsFilePrecision& p)
{
    QString line(kxObsLineInfoColumn, u' ');
    ObsLinePutText(line, 0, NameField(t.name));
    line[17] = Code(t.flags);
    // Without the distance flag a 0 is written whatever e holds, as it may be the height offset
    // that KxObsFile rebuilds when reading.
    ObsLinePutNumber(line, t.Has(kxObsDistance) ? t.e : 0.0, 31, 13, p.distanceDecimals);
    ObsLinePutNumber(line, t.hz, 45, 13, p.angleDecimals);
    if (t.Has(kxObsHeight) || t.Has(kxObsZenith))
        ObsLinePutNumber(line, t.dH, 58, 12, p.heightDecimals);
    else
        ObsLinePutEmptyNumber(line, 58, p.heightDecimals);
    if (t.Has(kxObsSigmas)) {
        // Without a third value its sigma is put as 0 and not left out, because the reader takes
        // the three sigmas only when that field is filled.
        const bool third = t.Has(kxObsHeight) || t.Has(kxObsZenith);
        ObsLinePutNumber(line, ObsLineWrittenSigmaE(t), 66, 8, p.distanceDecimals + 1);
        ObsLinePutNumber(line, t.Has(kxObsDirection) ? std::max(t.sigmaHz, kxObsMinWrittenSigma) : 0.0, 74, 8,
                  p.angleDecimals + 1);
        ObsLinePutNumber(line, third ? std::max(t.sigmaDH, kxObsMinWrittenSigma) : 0.0, 82, 8, p.heightDecimals + 1);
    }
    if (t.Has(kxObsHeights)) {
        ObsLinePutNumber(line, t.ih, 88, 6, 3);
        ObsLinePutNumber(line, t.th, 94, 6, 3);
    }
    // Parse recognises the current layout by this bar, so it is needed even when there is no
    // object info.
    line[kxObsLineBarColumn] = u'|';
    return line + t.objInfo;
}

KxObsFileRecord KxObsFileLine::Parse(const QString& line)
{
    KxObsFileRecord record;
    if (line.isEmpty() || line.startsWith(u'!') || ObsLineIsBlank(line))
        return record;
    record.name = ObsLineField(line, 0, 16).trimmed();
    // The dash alone separates station lines from target lines. A station line that ends right
    // after it has no code and is refused.
    if (line.size() > 16 && line[16] == u'-') {
        const bool loadable = line.size() > 17 && line[17] == u'1' && !(line.size() > 18 && line[18] == u'.');
        record.kind = loadable ? KxObsFileRecord::Kind::Station : KxObsFileRecord::Kind::Refused;
        record.objInfo = line.mid(kxObsStationBarColumn + 1).trimmed();
        return record;
    }
    KxObsTarget& t = record.target;
    t.flags = line.size() > 17 ? ObsLineFlagsOfCode(line[17]) : 0;
    if (t.flags == 0) {
        record.kind = KxObsFileRecord::Kind::Invalid;
        return record;
    }
    record.kind = KxObsFileRecord::Kind::Target;
    t.name = record.name;
    // Each of the three value fields is read one column wider than FormatTarget fills it: E from
    // 18 instead of 19, Hz from 32 instead of 33, the third value from 46 instead of 47.
    t.e = ObsLineReadNumber(line, 18, 14, record.numberErrors);
    t.hz = ObsLineReadNumber(line, 32, 14, record.numberErrors);
    t.dH = ObsLineReadNumber(line, 46, 13, record.numberErrors);
    const bool current = line.size() > kxObsLineBarColumn && line[kxObsLineBarColumn] == u'|';
    // In the older layout column 96 is the first place of the second sigma, and the object info in
    // columns 60 to 87 ends just before the block at 88.
    const int tailStart = current ? 59 : 88;
    ObsLineReadSigmasAndHeights(line, tailStart, record);
    t.objInfo = current ? line.mid(kxObsLineInfoColumn).trimmed() : ObsLineField(line, 60, 28).trimmed();
    // Comes last because it needs the flags and the tail start. The values already read stay in
    // the record; only the kind tells the caller not to use them.
    if (const std::optional<KxObsFileRecord::Field> field = ObsLineDamagedField(line, t, tailStart)) {
        record.kind = KxObsFileRecord::Kind::Damaged;
        record.field = *field;
    }
    return record;
}

QString KxObsFileLine::FieldName(const KxObsFileRecord::Field& field)
{
    // The three sigma fields carry the same name number, so damage in any of them gives the same
    // name.
    return StrPart(kxobs::Text(kxObsLineFieldNames), field.name, u'|');
}
