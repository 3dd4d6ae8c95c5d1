// KxPosition: its section of the position file "*.H" - written as POSITION, BORDER and STYLE lines, read from
// these and from the earlier column and bar forms.

#include "profile_plans/KxPosition.h"

#include "profile/formats/KxProfExchange.h"
#include "profile/formats/KxProfExchangeWriter.h"
#include "utilities/KxFeedback.h"

#include <cmath>

namespace kxpositionfile
{
/// The fields of a POSITION line: names and values of upper, lower, left and right.
constexpr int kPositionFields = 18;
// Indexed by side, not by file order. A line begins with begin, end and two empty fields, then
// upper takes fields 4 to 7, lower 8 to 11, left 12 to 14 and right 15 to 17.
constexpr std::array<int, KxPosition::kSides> kNameField{4, 15, 8, 12};
constexpr std::array<int, KxPosition::kSides> kValueField{7, 17, 11, 14};
/// The column form: the name from column 2 (16 columns), then a block of 26 columns per side from column 18.
constexpr int kColumnNameStart = 1;
constexpr int kColumnNameLength = 16;
// Counted from 0, unlike the columns named above. The blocks start at 17, 43, 69 and 95, each with
// 16 characters of name and 10 of value.
constexpr int kBlockStart = 17;
constexpr int kBlockLength = 26;
constexpr int kBlockNameLength = 16;
constexpr int kBlockValueLength = 10;
/// The sides in the order of the file's blocks and fields: upper, lower, left, right.
constexpr std::array<int, KxPosition::kSides> kFileOrder{KxPosition::kUpper, KxPosition::kLower, KxPosition::kLeft,
                                                         KxPosition::kRight};
/// The bar form: name and value fields of the sides in file order, then style and single limits.
constexpr int kBarFirstSide = 2;
// Field 0 is the letter and field 1 the name; the four pairs of sides fill fields 2 to 9, so the
// style follows at 10.
constexpr int kBarPattern = 10;
constexpr int kBarFactor = 11;
constexpr int kBarAngle = 12;
constexpr int kBarLimits = 13;
/// The hatch style of the earlier forms.
constexpr double kColumnFactor = 0.2;
constexpr double kDefaultFactor = 1.0;
constexpr double kDefaultAngle = 45.0;
constexpr double kAngleStep = 22.5;
/// An interval without stations yet: the earlier forms span the whole alignment.
constexpr double kNoStation = 1e100;

QString Number(double value)
{
    // Always a decimal point and three places, whatever the locale: 12.34567 is written as 12.346,
    // so reading gives back the rounded value.
    return QString::number(value, 'f', 3);
}

/// The number of the text; 0 when empty or no number.
double ValueOf(const QString& text)
{
    double value = 0.0;
    return KxProfExchange::WordToDouble(text.trimmed(), value) ? value : 0.0;
}

/// The text after the first "=".
QString AfterEquals(const QString& line)
{
    // Without "=" indexOf gives -1, and the whole line comes back.
    return line.mid(line.indexOf(u'=') + 1);
}

QString TrimmedEnd(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text[end - 1].isSpace())
        --end;
    return text.left(end);
}
} // namespace kxpositionfile

// ---- Writing ---------------------------------------------------------------------------------------------------

bool KxPosition::WritePosition(KxProfExchangeWriter& file) const
{
    using namespace kxpositionfile;
    // The first write that fails ends the method, which leaves the lines before it in the file.
    if (!file.Write(u'[' + m_name + u']', true)) return false;
    // Sides are written by name, because an index holds only for the present order of m_horizons.
    // Each variant must give the same number of bars, four for upper and lower and three for left
    // and right, or the fields behind it would shift for ParsePositionLine.
    const auto sideText = [this](const Interval& interval, int side) {
        const int index = interval.horizons[static_cast<std::size_t>(side)];
        const bool horizontal = side == kUpper || side == kLower;
        const QString value = Number(interval.extensions[static_cast<std::size_t>(side)]);
        if (index >= 0 && index < static_cast<int>(m_horizons.size()))
            return u'|' + m_horizons[static_cast<std::size_t>(index)].name +
                   (horizontal ? QStringLiteral("|||") : QStringLiteral("||")) + value;
        if (index == kAutoVertical) return u'|' + AutoVerticalText() + QStringLiteral("||") + value;
        return horizontal ? QStringLiteral("||||") : QStringLiteral("|||");
    };
    for (const Interval& interval : m_intervals) {
        QString line = QStringLiteral("POSITION=") + Number(interval.begin) + u'|' + Number(interval.end) +
                       QStringLiteral("||");
        for (int side : kFileOrder)
            line += sideText(interval, side);
        if (!file.Write(line, true)) return false;
    }
    QStringList limits;
    for (const Limit& limit : m_limits) {
        // Limits of other kinds are not stored in the file.
        if (limit.kind != kUserLimit) continue;
        // A single limit at 10 and a range from 20 to 35 become "BORDER=10.000|20.000;35.000".
        limits.push_back(limit.begin < limit.end ? Number(limit.begin) + u';' + Number(limit.end)
                                                 : Number(limit.begin));
    }
    if (!limits.isEmpty() && !file.Write(QStringLiteral("BORDER=") + limits.join(u'|'), true)) return false;
    return file.Write(QStringLiteral("STYLE=") + m_pattern + u'|' + Number(m_hatchFactor) + u'|' +
                          Number(m_hatchAngle),
                      true);
}

// ---- Reading ---------------------------------------------------------------------------------------------------

int KxPosition::ParseLine(const QString& line, double axisMin, double axisMax, std::int64_t earlierCount)
{
    // The result is 1 for a line that was taken and 0 for one that was passed over or refused.
    if (line.isEmpty()) return 0;
    const bool hasEquals = line.contains(u'=');
    const bool bar = line.size() > 1 && line[1] == u'|';
    if (hasEquals && bar) return 0;
    // The first letter decides, in either case. A "P" line with "=" gives one interval, while one
    // without it is an earlier form that holds the whole position.
    const QChar first = line[0].toUpper();
    if (first == u'P') {
        if (!hasEquals) return ParseEarlierForm(line, axisMin, axisMax, earlierCount);
        Interval interval;
        return ParsePositionLine(line, interval) ? AppendParsedInterval(interval, axisMin, axisMax) : 0;
    }
    if (first == u'B' && hasEquals) return ParseBorderLine(line);
    if (first == u'S' && hasEquals) return ParseStyleLine(line);
    return 0;
}

bool KxPosition::ResolveSide(const QString& name, int& index)
{
    // An empty name leaves index as it is, so callers set it to kUnbounded beforehand.
    if (name.isEmpty()) return true;
    // Tested before the horizons, so a horizon bearing this very text cannot be chosen by name.
    if (name == AutoVerticalText()) {
        index = kAutoVertical;
        return true;
    }
    // The comparison heeds upper and lower case, and of equal names the first counts. The horizons
    // must be in the list before the lines that name them are read.
    for (std::size_t i = 0; i < m_horizons.size(); ++i) {
        if (m_horizons[i].name != name) continue;
        index = static_cast<int>(i);
        return true;
    }
    ++m_warnings;
    m_feedback.Ask(Module(), kHelpId, 1085, 0, kUndefinedHorizonText, name, m_name);
    return false;
}

int KxPosition::ParsePositionLine(const QString& line, Interval& interval)
{
    using namespace kxpositionfile;
    QStringList fields = AfterEquals(line).split(u'|');
    // A line cut short is filled with empty fields, so the fixed positions can be read without a
    // test and the missing sides become unbounded.
    while (fields.size() < kPositionFields)
        fields.push_back(QString());
    interval.begin = ValueOf(fields[0]);
    interval.end = ValueOf(fields[1]);
    for (int side = 0; side < kSides; ++side) {
        const std::size_t s = static_cast<std::size_t>(side);
        interval.horizons[s] = kUnbounded;
        interval.extensions[s] = ValueOf(fields[kValueField[s]]);
        // One unknown horizon drops the whole interval rather than leaving that side open.
        if (!ResolveSide(fields[kNameField[s]].trimmed(), interval.horizons[s])) return 0;
    }
    return 1;
}

int KxPosition::AppendParsedInterval(Interval interval, double axisMin, double axisMax)
{
    // An index below 0 is no horizon. Left and right may do without one, but upper and lower may
    // not, as BuildBounds cannot work without both.
    if (interval.horizons[kUpper] < 0 || interval.horizons[kLower] < 0) {
        ++m_warnings;
        m_feedback.Ask(Module(), kHelpId, 1085, 0, kNoUpperLowerText, m_name);
        return 0;
    }
    // The exact comparison holds because the earlier forms assign this very constant and nothing
    // is computed from it.
    if (interval.begin == kxpositionfile::kNoStation) {
        interval.begin = axisMin;
        interval.end = axisMax;
    }
    m_intervals.push_back(interval);
    m_dirty = true;
    return 1;
}

int KxPosition::ParseBorderLine(const QString& line)
{
    for (const QString& part : kxpositionfile::AfterEquals(line).split(u'|')) {
        // The first empty part ends the list: of "10||20" only 10 is taken.
        if (part.trimmed().isEmpty()) break;
        const QStringList ends = part.split(u';');
        if (ends.size() >= 2) {
            const double a = kxpositionfile::ValueOf(ends[0]);
            const double b = kxpositionfile::ValueOf(ends[1]);
            // The ends may stand in either order: "35;20" gives the range from 20 to 35.
            AddLimitRange(std::min(a, b), std::max(a, b), false);
        } else {
            AddLimit(kxpositionfile::ValueOf(part), kUserLimit, false);
        }
    }
    return 1;
}

int KxPosition::ParseStyleLine(const QString& line)
{
    using namespace kxpositionfile;
    const QStringList parts = AfterEquals(line).split(u'|');
    // value() gives an empty text for a missing part, so "STYLE=" with a pattern alone takes
    // factor 1.0 and angle 45. A factor written as 0 stays 0.
    const QString factor = parts.value(1).trimmed();
    const QString angle = TrimmedEnd(parts.value(2)).trimmed();
    SetStyle(parts.value(0).trimmed(), factor.isEmpty() ? kDefaultFactor : ValueOf(factor),
             angle.isEmpty() ? kDefaultAngle : ValueOf(angle));
    return 1;
}

// Reads a whole position from one line: name, sides, style and, in the bar form, limits. Name and
// style are set on the way, so they stay even when the interval is refused later.
int KxPosition::ParseEarlierForm(const QString& line, double axisMin, double axisMax, std::int64_t earlierCount)
{
    using namespace kxpositionfile;
    const bool bar = line.size() > 1 && line[1] == u'|';
    const QStringList fields = bar ? line.split(u'|') : QStringList();
    if (bar)
        SetName(fields.value(1).trimmed());
    else
        SetName(line.mid(kColumnNameStart, kColumnNameLength).trimmed());
    Interval interval;
    // These forms carry no stations; AppendParsedInterval replaces the mark by axisMin and
    // axisMax.
    interval.begin = kNoStation;
    interval.end = kNoStation;
    for (std::size_t k = 0; k < kFileOrder.size(); ++k) {
        const std::size_t side = static_cast<std::size_t>(kFileOrder[k]);
        const int at = kBlockStart + static_cast<int>(k) * kBlockLength;
        // Texts beyond the end of the line come back empty in both forms, so a short line leaves
        // its last sides unbounded.
        const QString name = bar ? fields.value(kBarFirstSide + 2 * static_cast<qsizetype>(k)).trimmed()
                                 : line.mid(at, kBlockNameLength).trimmed();
        const QString value = bar ? fields.value(kBarFirstSide + 2 * static_cast<qsizetype>(k) + 1)
                                  : line.mid(at + kBlockNameLength, kBlockValueLength);
        interval.horizons[side] = kUnbounded;
        interval.extensions[side] = 0.0;
        // The value beside an empty name is ignored and the extension stays 0.
        if (name.isEmpty()) continue;
        if (!ResolveSide(name, interval.horizons[side])) return 0;
        interval.extensions[side] = ValueOf(value);
    }
    if (bar) {
        const QString factor = fields.value(kBarFactor).trimmed();
        const QString angle = TrimmedEnd(fields.value(kBarAngle)).trimmed();
        SetStyle(fields.value(kBarPattern).trimmed(), factor.isEmpty() ? kDefaultFactor : ValueOf(factor),
                 angle.isEmpty() ? kDefaultAngle : ValueOf(angle));
    } else {
        // The column form has no style, so the angle turns with the count of earlier positions: 45
        // for the first, 67.5 for the next and 90 for the third, given counts of 0, 1 and 2.
        SetStyle(QString(), kColumnFactor, kDefaultAngle + kAngleStep * static_cast<double>(earlierCount));
    }
    if (!AppendParsedInterval(interval, axisMin, axisMax)) return 0;
    if (bar) {
        // Limits are added only once the interval has been accepted, and the first empty field
        // ends them. This form has single limits and no ranges.
        for (qsizetype i = kBarLimits; i < fields.size() && !fields[i].trimmed().isEmpty(); ++i)
            AddLimit(ValueOf(fields[i]), kUserLimit, true);
    }
    return 1;
}
