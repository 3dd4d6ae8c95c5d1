/*
 * Writes the comparison of epochs as report lists, by point or by epoch, and turns differences in
 * metres into length or velocity texts. WriteLists outputs the title list and then loops over rows
 * or epochs; both ways fetch positions through Coordinates and hand them to SetRow, which computes
 * the differences and passes the fields on in the order the template needs. Numbers run through
 * Converted to ConvertDisplacement, which scales them, and to FormatDisplacement, which makes the
 * text. A template has to be loaded before its values are set, and OutputList closes the list.
 */
#include "deformation/KxCompareLists.h"

#include "api/KxProject.h"
#include "app/KxReports.h"
#include "deformation/KxAxisReference.h"
#include "deformation/KxDeformation.h"
#include "deformation/KxEpochSet.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxTime.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <map>

namespace kxcomparelists
{
/// 10 to the power of a caption's decimals.
constexpr double kPowersOfTen[7] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6};

/// The text of a value rounded to the places, of at most 12 significant digits: such a value lies far from every
/// rounding step, so it is a whole count of units of its last place, and its text is that count's digits with the
/// point set in (zero shows no minus), the digits the picture of 20 integer places shows; the suffix follows.
QString FixedText(double rounded, int places, const QString& suffix)
{
    // Rounding to a whole count removes the binary error of the product, so 12.34 with 3 places
    // gives exactly 12340. The caller's limit of 1e12 keeps the count well inside 64 bits, and
    // places must be 0 to 6 to index the powers.
    const auto units = static_cast<std::int64_t>(std::llround(std::fabs(rounded) * kPowersOfTen[places]));
    char digits[24];
    // to_chars writes no terminating zero, so the length is taken from the returned pointer. 24
    // characters hold any 64-bit count, which is why the error code is not looked at.
    const auto written = std::to_chars(digits, digits + sizeof digits, units);
    const auto count = static_cast<int>(written.ptr - digits);
    // At least one digit before the point.
    const int leading = std::max(0, places + 1 - count);
    const bool minus = units != 0 && rounded < 0;
    // The length must be exact because the text starts uninitialized. For 0.05 with 3 places the
    // count is 50: two digits, two leading zeros, the point before index 1, and "0.050" in 5
    // characters.
    QString text(int(minus) + leading + count + (places > 0 ? 1 : 0) + suffix.size(), Qt::Uninitialized);
    QChar* out = text.data();
    if (minus) *out++ = u'-';
    const int whole = leading + count - places;
    for (int k = 0; k < leading + count; ++k) {
        // With 0 places whole equals the number of digits, which k does not reach, so no point is
        // written and the reserved length still fits.
        if (k == whole) *out++ = u'.';
        *out++ = QLatin1Char(k < leading ? '0' : digits[k - leading]);
    }
    std::copy(suffix.cbegin(), suffix.cend(), out);
    return text;
}

// One text of the table with the id under which String loads it; the text is UTF-8, as the
// registration below decodes it.
struct CompareString
{
    unsigned id;
    const char* text;
};

// GetUnitText and GetDisplacementSuffix compute ids from a group's first id: + 1 and + 3 for the
// abbreviations, + 2 for the time names, + 30 for the spatial mark. The place of a name between
// the bars is its unit index (months are 5), so neither offsets nor order may change on their own.
const CompareString kCompareStrings[] = {
    {28831, "Millimeters|Centimeters|Decimeters|Meters|Kilometers"},
    {28832, "mm|cm|dm|m|km"},
    {28833, "Seconds|Minutes|Hours|Days|Weeks|Months|Years"},
    {28834, "sec|min|h|d|w|m|y"},
    {28861, " (3D)"},
    {29011, "Millimeters|Centimeters|Decimeters|Meters|Kilometers"},
    {29012, "mm|cm|dm|m|km"},
    {29013, "Seconds|Minutes|Hours|Days|Weeks|Months|Years"},
    {29014, "sec|min|h|d|w|mt|y"},
    {29041, " (3D)"},
    {29231, "Millimeters|Centimeters|Decimeters|Meters|Kilometers"},
    {29232, "mm|cm|dm|m|km"},
    {29233, "Seconds|Minutes|Hours|Days|Weeks|Months|Years"},
    {29234, "sec|min|h|d|w|m|y"},
    {29261, " (3D)"},
};

QString String(unsigned id)
{
    QString text;
    kxw::StringTable::Load(id, text);
    return text;
}

/// The row fields of each list in the order the template engine needs them (a field set again ends the row).
const QStringList& Order(int kind, bool perEpoch)
{
    // In the lists of one point a row opens with $BASE, in those of one epoch with $NAME. The
    // callers of SetRow set these opening fields themselves, ahead of the numbers.
    static const QStringList plan = {"$BASE", "$DATE", "$TIME", "EAST", "NORTH", "XDIFF0", "YDIFF0",
                                     "XDIFF", "YDIFF", "HZDIST0", "HZDIST"};
    static const QStringList height = {"$BASE", "$DATE", "$TIME", "HEIGHT", "DIFF0", "DIFF"};
    static const QStringList spatial = {"$BASE", "$DATE", "$TIME", "EAST", "NORTH", "XDIFF0", "YDIFF0", "XDIFF",
                                        "YDIFF", "HEIGHT", "DIFF0", "DIFF", "HZDIST0", "HZDIST", "SLDIST0", "SLDIST"};
    static const QStringList planEpoch = {"$NAME", "EAST", "NORTH", "XDIFF0", "YDIFF0",
                                          "XDIFF", "YDIFF", "HZDIST0", "HZDIST"};
    static const QStringList heightEpoch = {"$NAME", "HEIGHT", "DIFF0", "DIFF"};
    static const QStringList spatialEpoch = {"$NAME", "EAST",  "NORTH",   "HEIGHT", "XDIFF0",  "YDIFF0", "DIFF0",
                                             "XDIFF", "YDIFF", "DIFF",    "HZDIST0", "HZDIST", "SLDIST0", "SLDIST"};
    // The kind comes as an int because the class keeps its Kind private; a value other than 2 or 3
    // takes the spatial order.
    if (kind == 2) return perEpoch ? planEpoch : plan;
    if (kind == 3) return perEpoch ? heightEpoch : height;
    return perEpoch ? spatialEpoch : spatial;
}

QString Coordinate(double value)
{
    return FormatDouble(value, 7, 0, 0);
}
} // namespace kxcomparelists

KXW_REGISTER_RESOURCES(KxCompareLists)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    for (const kxcomparelists::CompareString& s : kxcomparelists::kCompareStrings)
        r.AddString(module, static_cast<int>(s.id), QString::fromUtf8(s.text));
}

// The set and the reports are held by reference and the deformation by plain pointer, so none of
// them is owned here. The rows are moved in and fix, for both groupings, which points are listed
// and in what order.
KxCompareLists::KxCompareLists(Variant variant, KxEpochSet& set, KxReports& reports, const Units& units,
                               std::vector<std::int64_t> rows, KxDeformation* deformation)
    : m_variant(variant), m_set(set), m_reports(reports), m_units(units), m_rows(std::move(rows)),
      m_deformation(deformation)
{
}

// Length and time are scaled first and divided afterwards: 0.012 m over 730.5 days in millimetres
// and years is 12 / 2 = 6. A unit index outside its table leaves the value in metres or the time
// in days.
double KxCompareLists::ConvertDisplacement(double value, double days, int dimension, int lengthUnit, int timeUnit,
                                           QString* text, int decimals, bool unit, bool spatial, unsigned unitTexts)
{
    static const double lengthFactors[] = {1000, 100, 10, 1, 0.001};
    static const double timeFactors[] = {86400, 1440, 24, 1, 1 / 7.0, 1 / 30.0, 1 / 365.25};
    if (lengthUnit >= 0 && lengthUnit <= 4) value *= lengthFactors[lengthUnit];
    if (timeUnit >= 0 && timeUnit <= 6) days *= timeFactors[timeUnit];
    // The limit applies to the time already converted. Two epochs at the same time thus cause no
    // division by zero; the value stays the plain length.
    if (dimension == 1 && std::fabs(days) > 1e-10) value /= days;
    if (text)
        *text = FormatDisplacement(value, decimals,
                                   GetDisplacementSuffix(dimension, lengthUnit, timeUnit, unit, spatial, unitTexts));
    return value;
}

QString KxCompareLists::GetDisplacementSuffix(int dimension, int lengthUnit, int timeUnit, bool unit, bool spatial,
                                              unsigned unitTexts)
{
    QString suffix;
    // With texts from 29231, velocity, millimetres, years and both flags set, the suffix becomes "
    // mm/y (3D)". The blank before the caption is added here, while the one before the mark
    // belongs to its text.
    if (unit) suffix += u' ' + GetUnitText(dimension, lengthUnit, timeUnit, true, unitTexts);
    if (spatial) suffix += kxcomparelists::String(unitTexts + 30);
    return suffix;
}

QString KxCompareLists::FormatDisplacement(double value, int decimals, const QString& suffix)
{
    // Six is the last entry of both the powers and the masks. A negative count goes on to Round as
    // it is, but the text then has 0 places, so the tables must be indexed by places and not by n.
    const int n = std::min(decimals, 6);
    const int places = std::max(n, 0);
    // The value is rounded before the way is chosen, since the limit below concerns the digits
    // that will be shown: with 3 places, magnitudes under 1e9 take the short way. Infinite and NaN
    // values go through the picture.
    const double rounded = Round(value, n);
    // A rounded value of at most 12 significant digits lies far from every rounding step, so its fixed text holds
    // the digits the picture of 20 integer places would show, without the picture (a vector plan formats a caption
    // per leg). Longer values go through the picture, whose last digits may differ.
    if (std::isfinite(rounded) && std::fabs(rounded) * kxcomparelists::kPowersOfTen[places] < 1e12)
        return kxcomparelists::FixedText(rounded, places, suffix);
    // The masks of 0 to 6 decimals, made once: formatting fills a copy.
    static const std::array<QString, 7> masks = [] {
        std::array<QString, 7> made;
        // For 2 decimals the mask is 20 signs, a point and 2 more signs; for 0 decimals the point
        // is left out as well.
        for (int i = 0; i < 7; ++i)
            made[static_cast<std::size_t>(i)] = QString(20, u'#') + (i > 0 ? u'.' + QString(i, u'#') : QString());
        return made;
    }();
    QString mask = masks[static_cast<std::size_t>(places)];
    SetDouble(rounded, mask);
    return mask.trimmed() + suffix;
}

QString KxCompareLists::GetUnitText(int dimension, int lengthUnit, int timeUnit, bool shortForm, unsigned unitTexts)
{
    using kxcomparelists::String;
    // value() gives an empty text for an index outside the list, so an unknown unit leaves its
    // part of the caption blank. Length unit 1 with time unit 3 reads "cm/d" in short and
    // "Centimeters / Days" in long form.
    QString text = String(shortForm ? unitTexts + 1 : unitTexts).split(u'|').value(lengthUnit);
    if (dimension == 1)
        text += (shortForm ? QStringLiteral("/") : QStringLiteral(" / ")) +
                String(shortForm ? unitTexts + 3 : unitTexts + 2).split(u'|').value(timeUnit);
    return text;
}

QString KxCompareLists::UnitText(bool shortForm) const
{
    // The deformation variant shares the texts of the epoch comparison; the pipe comparison has
    // its own group.
    return GetUnitText(m_units.dimension, m_units.lengthUnit, m_units.timeUnit, shortForm,
                       m_variant == Variant::kPipeComparison ? kPipeUnitTexts : kEpochUnitTexts);
}

QString KxCompareLists::Converted(double value, double days) const
{
    QString text;
    // FormatDisplacement caps the 7 at 6 decimals. No caption is asked for, because the list names
    // the unit once in $UNIT.
    ConvertDisplacement(value, days, m_units.dimension, m_units.lengthUnit, m_units.timeUnit, &text, 7, false, false);
    return text;
}

// The answer decides two things that must agree: which template is loaded (suffix "A") and whether
// positions are station and offset or grid coordinates. Height lists do not use the alignment, so
// its window removes no point from them.
const KxAxisReference* KxCompareLists::Along(Kind kind) const
{
    if (m_variant != Variant::kEpochComparison || kind == kHeight || m_set.GetAxisMode() == 0) return nullptr;
    return m_set.GetAxisReference();
}

bool KxCompareLists::Coordinates(Kind kind, KxProject* project, std::int64_t index, double at[3]) const
{
    if (const KxAxisReference* along = Along(kind))
        return along->GetPoint(project, index, &at[0], &at[1], &at[2], false) != 0;
    KxEpochSet::GetPoint(project, index, &at[0], &at[1], &at[2]);
    return true;
}

// In a point's list this runs for each row and opens it with $BASE, so it has to come before
// SetRow. In an epoch's list it runs once, ahead of the rows.
void KxCompareLists::SetEpochFields(int epoch)
{
    KxProject* project = m_set.GetProject(epoch, 1);
    KxTime time;
    time.SetTime(project->GetTime(), 0);
    m_reports.SetListValue(QStringLiteral("$BASE"), project->GetName(0));
    m_reports.SetListValue(QStringLiteral("$DATE"), time.FormatDate());
    m_reports.SetListValue(QStringLiteral("$TIME"), time.FormatTime());
}

// Computes the whole set of fields whatever the kind and lets Order pick and sequence them. Names
// ending in 0 refer to the first epoch, those without to the previous one; a null position means
// there is nothing to compare with.
void KxCompareLists::SetRow(Kind kind, bool perEpoch, const double at[3], const double* first, double firstDays,
                            const double* previous, double previousDays)
{
    using kxcomparelists::Coordinate;
    std::map<QString, QString> fields;
    fields[QStringLiteral("EAST")] = Coordinate(at[0]);
    fields[QStringLiteral("NORTH")] = Coordinate(at[1]);
    fields[QStringLiteral("HEIGHT")] = Coordinate(at[2]);
    auto differences = [this, &fields, at](const double* from, double days, const QString& suffix) {
        if (!from) return; // no such epoch: the fields stay empty
        const double dx = at[0] - from[0], dy = at[1] - from[1], dz = at[2] - from[2];
        fields[u'X' + QStringLiteral("DIFF") + suffix] = Converted(dx, days);
        fields[u'Y' + QStringLiteral("DIFF") + suffix] = Converted(dy, days);
        fields[QStringLiteral("DIFF") + suffix] = Converted(dz, days);
        // Differences of 0.003, 0.004 and 0.012 m give 0.005 m horizontally and 0.013 m in space,
        // shown as 5 and 13 in millimetres. Distances are built from metres and converted once.
        fields[QStringLiteral("HZDIST") + suffix] = Converted(std::hypot(dx, dy), days);
        fields[QStringLiteral("SLDIST") + suffix] = Converted(std::sqrt(dx * dx + dy * dy + dz * dz), days);
    };
    differences(first, firstDays, QStringLiteral("0"));
    differences(previous, previousDays, QString());
    for (const QString& name : kxcomparelists::Order(kind, perEpoch)) {
        if (name.startsWith(u'$')) continue; // the names and epochs are set by the caller
        const auto value = fields.find(name);
        // A field without a value is still set, to an empty text, so that the row's sequence of
        // fields stays complete.
        m_reports.SetListValue(name, value == fields.end() ? QString() : value->second);
    }
}

// Walks the epochs in order and compares each usable position with the first and the latest usable
// one before it. Epochs lacking the point are passed over, so "previous" may lie several epochs
// back.
int KxCompareLists::WritePointList(std::int64_t row, Kind kind)
{
    // Indexed directly by Kind, whose values start at 2; the two empty names fill the unused
    // places.
    static const char* names[] = {"", "", "Geo.CompareMulti2", "Geo.CompareMulti3", "Geo.CompareMulti4"};
    const QString suffix = Along(kind) ? QStringLiteral("A") : QString();
    if (!m_reports.LoadTemplate(QString::fromLatin1(names[kind]) + suffix, 0)) return 0;
    m_reports.SetListValue(QStringLiteral("$NAME"), m_set.GetRowName(row));
    m_reports.SetListValue(QStringLiteral("$UNIT"), UnitText(true));
    bool haveFirst = false;
    double first[3] = {}, previous[3] = {};
    double firstTime = 0, previousTime = 0;
    // The pipe comparison measures the change since the first observation over the time since its first epoch.
    const bool sinceFirstEpoch = m_variant == Variant::kPipeComparison && m_set.GetCount(1) > 0;
    // Suppose epochs at days 0, 100 and 200, a point first seen at day 100, and 0.02 m of change
    // by day 200. The pipe comparison divides by 200 days, giving 0.0001 m per day; the other
    // variants divide by 100.
    const double firstEpochTime = sinceFirstEpoch ? m_set.GetProject(0, 1)->GetTime() : 0;
    for (int e = 0; e < m_set.GetCount(1); ++e) {
        const std::int64_t index = m_set.GetPointIndex(row, e);
        if (index < 0) continue;
        KxProject* project = m_set.GetProject(e, 1);
        double at[3] = {};
        if (!Coordinates(kind, project, index, at)) continue; // outside the alignment's window: as if absent
        const double time = project->GetTime();
        SetEpochFields(e);
        SetRow(kind, false, at, haveFirst ? first : nullptr, time - firstTime, haveFirst ? previous : nullptr,
               time - previousTime);
        // First and previous are updated after the row is set; done earlier, the epoch would be
        // compared with itself and show zeros where the fields of a first row stay empty.
        if (!haveFirst) {
            std::copy(at, at + 3, first);
            firstTime = sinceFirstEpoch ? firstEpochTime : time;
            haveFirst = true;
        }
        std::copy(at, at + 3, previous);
        previousTime = time;
    }
    m_reports.OutputList(1);
    return 1;
}

int KxCompareLists::WritePointList2D(std::int64_t row)
{
    return WritePointList(row, kPlan);
}

int KxCompareLists::WritePointListHeight(std::int64_t row)
{
    return WritePointList(row, kHeight);
}

int KxCompareLists::WritePointList3D(std::int64_t row)
{
    return WritePointList(row, kSpatial);
}

int KxCompareLists::WriteEpochList(int epoch, Kind kind)
{
    static const char* names[] = {"", "", "Geo.CompareMulti2P", "Geo.CompareMulti3P", "Geo.CompareMulti4P"};
    const KxAxisReference* along = Along(kind);
    // A template that cannot be loaded stops the run just for the plan and spatial lists of the
    // epoch comparison. Otherwise the list is left out and 1 is returned, so that WriteEpochLists
    // goes on.
    if (!m_reports.LoadTemplate(QString::fromLatin1(names[kind]) + (along ? QStringLiteral("A") : QString()), 0))
        return kind == kHeight || m_variant != Variant::kEpochComparison ? 1 : 0;
    SetEpochFields(epoch);
    m_reports.SetListValue(QStringLiteral("$UNIT"), UnitText(true));
    KxProject* project = m_set.GetProject(epoch, 1);
    const double time = project->GetTime();
    for (const std::int64_t row : m_rows) {
        const std::int64_t index = m_set.GetPointIndex(row, epoch);
        if (index < 0) continue;
        double at[3] = {}, first[3] = {}, previous[3] = {};
        if (!Coordinates(kind, project, index, at)) continue;
        KxProject* firstProject = nullptr;
        std::uint32_t validity = 0;
        KxProject* previousProject = nullptr;
        // Both branches fetch the reference positions in the same system as the point itself;
        // mixing station and offset with grid coordinates would make the differences meaningless.
        if (along) {
            along->GetFirstPoint(row, &first[0], &first[1], &first[2], &firstProject, false);
            previousProject = along->GetPreviousPoint(row, epoch, &validity, &previous[0], &previous[1], &previous[2],
                                                      false);
        } else {
            m_set.GetFirstPoint(row, &first[0], &first[1], &first[2], &firstProject);
            previousProject = m_set.GetPreviousPoint(row, epoch, &validity, &previous[0], &previous[1], &previous[2]);
        }
        // $NAME opens the row, so it is set after the checks above; a point that is absent or
        // outside the window starts no row.
        m_reports.SetListValue(QStringLiteral("$NAME"), KxEpochSet::GetPointName(project, index));
        // Without a previous epoch (or one outside the window) every difference stays empty.
        const bool any = previousProject != nullptr;
        // The first point is looked up without regard to the epoch, so it can be the one of this
        // very epoch. Requiring a previous epoch keeps such a row empty, as in the point lists.
        const bool fromFirst = any && firstProject != nullptr;
        SetRow(kind, true, at, fromFirst ? first : nullptr, fromFirst ? time - firstProject->GetTime() : 0,
               any ? previous : nullptr, any ? time - previousProject->GetTime() : 0);
    }
    m_reports.OutputList(1);
    return 1;
}

int KxCompareLists::WriteEpochLists(int epoch, int mask)
{
    // Mask 7 writes plan, height and spatial lists here but just the spatial one in the epoch
    // comparison. Mask 5 gives plan and height here, while there it matches no list and counts as
    // success.
    if (ListsEveryBit()) {
        if ((mask & 3) && !WriteEpochList(epoch, kPlan)) return 0;
        if ((mask & 4) && !WriteEpochList(epoch, kHeight)) return 0;
        if (mask == 7 && !WriteEpochList(epoch, kSpatial)) return 0;
        return 1;
    }
    if (mask == 3) return WriteEpochList(epoch, kPlan);
    if (mask == 4) return WriteEpochList(epoch, kHeight);
    if (mask == 7) return WriteEpochList(epoch, kSpatial);
    return 1;
}

int KxCompareLists::WriteLists(int mask, const QString& title, int grouping, KxFeedback* progress, double start,
                               double span)
{
    // The analysis' title goes to its own first list; the comparison lists follow in list 8.
    if (m_variant == Variant::kDeformation && m_deformation && !m_deformation->ListTitle(title)) return 0;
    // List 8 is opened after the analysis' title has been written, and the title template is
    // loaded after that, so the output below goes to list 8.
    m_reports.OpenTmpList(8, 0);
    if (!m_reports.LoadTemplate(QStringLiteral("Geo.CompareMulti1"), 1)) return 0;
    m_reports.SetListValue(QStringLiteral("$TITLE"), title);
    m_reports.SetListValue(QStringLiteral("$UNIT"), UnitText(false));
    m_reports.OutputList(1);
    double at = start;
    auto advance = [&at, progress](double step) {
        // Progress is reported after a list is done. Without a progress object the work cannot be
        // cancelled and runs to its end.
        at += step;
        return !progress || progress->Progress(at);
    };
    if (grouping == 0) {
        // Forty rows with a span of 60 advance by 1.5 each. No rows give a step of 0 instead of a
        // division by zero; the epochs below are treated alike.
        const double step = m_rows.empty() ? 0 : span / static_cast<double>(m_rows.size());
        for (const std::int64_t row : m_rows) {
            int ok = 1;
            if (ListsEveryBit()) {
                // Once a list fails, the short circuit skips the remaining kinds of this row and
                // the function returns 0. Lists already output are not taken back.
                if (mask & 3) ok = ok && WritePointList2D(row);
                if (mask & 4) ok = ok && WritePointListHeight(row);
                if (mask == 7) ok = ok && WritePointList3D(row);
            } else if (mask == 3) {
                ok = WritePointList2D(row);
            } else if (mask == 4) {
                ok = WritePointListHeight(row);
            } else if (mask == 7) {
                ok = WritePointList3D(row);
            }
            if (!ok || !advance(step)) return 0;
        }
    } else if (grouping == 1) {
        const int epochs = m_set.GetCount(1);
        const double step = epochs ? span / epochs : 0;
        for (int e = 0; e < epochs; ++e)
            if (!WriteEpochLists(e, mask) || !advance(step)) return 0;
    }
    // A grouping other than 0 or 1 also ends here, with just the title list written.
    return 1;
}
