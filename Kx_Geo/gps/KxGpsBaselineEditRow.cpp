/*
 * Converts GNSS baselines between targets of a station and text rows whose cells are separated by
 * '|'. Format writes a target as a row; Parse reads one back and records in the flags which values
 * were usable, without refusing anything. Check then compares cells and flags to find the first
 * bad cell, and Store runs both over the rows before it replaces the station's targets.
 */
#include "gps/KxGpsBaselineEditRow.h"

#include "platform/KxResourceRegistry.h"
#include "points/KxPointArray.h"
#include "stdfile/KxStdFile.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxTime.h"

#include <algorithm>
#include <cmath>

namespace kxgpsbaselineeditrow
{
// Format and Parse cut names to the same length, so a name survives the round trip.
constexpr int kNameLength = 16;
constexpr unsigned kPicture = 1085;

// These ids must agree with the strings registered below; each text has one %s, which Tell fills
// with the rover name.
constexpr unsigned kSameNameText = 21546;
constexpr unsigned kRatioText = 21547;
constexpr unsigned kSigmaText = 21549;
constexpr unsigned kStartText = 21550;
constexpr unsigned kDurationText = 21551;
constexpr unsigned kVectorText = 21552;

QString FormatDay(double day, bool date)
{
    KxTime time;
    time.SetTime(day, 0);
    return date ? time.FormatDate() : time.FormatTime();
}

/// The day count of the text read in the field order; false when the text is no date or time.
bool ReadDay(const QString& text, const QString& order, double& day)
{
    // day is written only when the text could be read, so the caller's value survives a failure.
    KxTime time;
    if (!time.SetTime(text, order)) return false;
    day = time.GetTime(0);
    return true;
}

void Tell(KxFeedback& feedback, unsigned textId, const QString& name)
{
    feedback.Ask(QStringLiteral("GpsDlgs"), KxGpsBaselineEditRow::kHelpId, kPicture, 0, textId, name);
}
} // namespace kxgpsbaselineeditrow

KXW_REGISTER_RESOURCES(KxGpsBaselineEditRow)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, 21546, QStringLiteral("Auf Referenzpunkt %s wurde ein gleichnamiger Roverpunkt gefunden."));
    r.AddString(module, 21547, QStringLiteral("Ratio zum Roverpunkt %s kleiner 1."));
    r.AddString(module, 21549, QStringLiteral("Standardabweichung zum Roverpunkt %s ist zu klein."));
    r.AddString(module, 21550, QStringLiteral("Ungültige Startzeit zum Roverpunkt %s."));
    r.AddString(module, 21551, QStringLiteral("Ungültige Messdauer zum Roverpunkt %s."));
    r.AddString(module, 21552, QStringLiteral("Keine Basislinie zum Roverpunkt %s."));
}

QStringList KxGpsBaselineEditRow::Cells(const QString& row)
{
    QStringList cells = row.split(u'|');
    for (QString& cell : cells)
        cell = cell.trimmed();
    // Padding makes each fixed column index valid even for a short or empty row. Longer rows keep
    // their extra cells, which hold the attributes.
    while (cells.size() < kFixedColumns)
        cells.append(QString());
    return cells;
}

QString KxGpsBaselineEditRow::Format(const KxGpsTarget& t, int attributeColumns)
{
    using namespace kxgpsbaselineeditrow;
    QStringList cells(kFixedColumns + std::max(0, attributeColumns));
    cells[kName] = t.name.left(kNameLength).trimmed();
    const std::int32_t components[3] = {kxGpsX, kxGpsY, kxGpsZ};
    for (int i = 0; i < 3; ++i) {
        // Components are shown one by one by their own flags, while the sigmas share one flag and
        // appear together or not at all.
        if (t.flags & components[i]) cells[kDx + i] = KxStdFile::FormatGPS(t.d[i], 0, u'.', 0);
        if (t.flags & kxGpsSigmas) cells[kSx + i] = KxStdFile::FormatGPS(t.s[i], -1, u'.', 0);
    }
    if (t.flags & kxGpsRatio) cells[kRatio] = FormatDouble(t.ratio, 2);
    if (t.flags & kxGpsStart) {
        cells[kDate] = FormatDay(t.start, true);
        cells[kTime] = FormatDay(t.start, false);
    }
    // A duration is shown as a time of day.
    if (t.flags & kxGpsDuration) cells[kDuration] = FormatDay(t.duration - std::floor(t.duration), false);
    if (t.flags & kxGpsHeights) {
        cells[kHeightRef] = FormatDouble(t.heights[0], 3);
        cells[kHeightRover] = FormatDouble(t.heights[1], 3);
    }
    const QStringList info = t.objInfo.split(u'|');
    cells[kCode] = info.value(0).trimmed();
    // value() gives an empty string past the end, so missing attributes become empty cells.
    // Attributes beyond attributeColumns are not written and cannot be read back from the row.
    for (int a = 0; a < attributeColumns; ++a)
        cells[kFixedColumns + a] = info.value(a + 1).trimmed();
    return cells.join(u'|');
}

KxGpsTarget KxGpsBaselineEditRow::Parse(const QString& row)
{
    using namespace kxgpsbaselineeditrow;
    const QStringList cells = Cells(row);
    KxGpsTarget t;
    std::int32_t flags = 0;
    const std::int32_t components[3] = {kxGpsX, kxGpsY, kxGpsZ};
    for (int i = 0; i < 3; ++i) {
        t.d[i] = GetDouble(cells[kDx + i]);
        // The flag, not the number, tells whether a component was given: a typed 0 sets it, an
        // empty cell does not.
        if (!cells[kDx + i].isEmpty()) flags |= components[i];
    }
    t.name = cells[kName].left(kNameLength);
    bool sigmas = true;
    for (int i = 0; i < 3; ++i) {
        t.s[i] = GetDouble(cells[kSx + i]);
        // One empty or non-positive sigma takes the flag from all three.
        sigmas = sigmas && !cells[kSx + i].isEmpty() && t.s[i] > 0;
    }
    if (sigmas) flags |= kxGpsSigmas;
    t.ratio = GetDouble(cells[kRatio]);
    if (!cells[kRatio].isEmpty() && t.ratio > 1) flags |= kxGpsRatio;
    // A start needs both cells and a readable text; otherwise it is reset to 0 and carries no
    // flag.
    if (!cells[kDate].isEmpty() && !cells[kTime].isEmpty() &&
        ReadDay(cells[kDate] + u' ' + cells[kTime], QStringLiteral("dmyHM"), t.start))
        flags |= kxGpsStart;
    else
        t.start = 0;
    // The time is measured against 00:00 read in the same way, so whatever day KxTime assumes for
    // a bare time cancels out: 01:30 gives 0.0625 days.
    double end = 0, begin = 0;
    if (!cells[kDuration].isEmpty() && ReadDay(cells[kDuration], QStringLiteral("HM"), end) &&
        ReadDay(QStringLiteral("00:00"), QStringLiteral("HM"), begin))
        t.duration = std::max(0.0, end - begin);
    if (t.duration > kLeastDuration) flags |= kxGpsDuration;
    t.heights[0] = GetDouble(cells[kHeightRef]);
    t.heights[1] = GetDouble(cells[kHeightRover]);
    if (!cells[kHeightRef].isEmpty() && !cells[kHeightRover].isEmpty()) flags |= kxGpsHeights;
    // Everything from the code cell on becomes the object info again. Separators at the end come
    // from empty attribute columns and are dropped, so "A|7||" becomes "A|7"; empty attributes in
    // between stay, as they hold the position of those after them.
    QString info = cells.mid(kCode).join(u'|');
    while (info.endsWith(u'|'))
        info.chop(1);
    t.objInfo = info;
    t.flags = flags;
    t.pointIndex = -1;
    return t;
}

bool KxGpsBaselineEditRow::IsComplete(const QString& row)
{
    // The whole mask is compared because a row with only one component filled would already pass a
    // test for non-zero.
    return (Parse(row).flags & kxGpsVector) == kxGpsVector;
}

// Needs the cells beside the target, because a flag that is off does not tell an empty cell from a
// bad one: an empty ratio passes, while 0.8 is refused. The first failure ends the check, and a
// default Failure means the row is good.
KxGpsBaselineEditRow::Failure KxGpsBaselineEditRow::Check(const KxGpsStation& station, const QStringList& cells,
                                                          const KxGpsTarget& t, qsizetype row, KxFeedback& feedback)
{
    using namespace kxgpsbaselineeditrow;
    const auto fail = [&](unsigned textId, Column cell) {
        if (textId) Tell(feedback, textId, cells[kName]);
        return Failure{row, cell};
    };
    // Text id 0 makes fail add no message of its own, since CheckName is handed the feedback
    // itself.
    if (!KxPointArray::CheckName(t.name, 1, feedback)) return fail(0, kName);
    if (KxGpsStation::CompareName(t.name, station.GetName()) == 0) return fail(kSameNameText, kName);
    if ((t.flags & kxGpsVector) != kxGpsVector) return fail(kVectorText, kDx);
    if (!cells[kRatio].isEmpty() && !(t.ratio > 1)) return fail(kRatioText, kRatio);
    const bool anySigma = !cells[kSx].isEmpty() || !cells[kSy].isEmpty() || !cells[kSz].isEmpty();
    // Sigmas are optional, but one filled cell demands all three. The loop places the failure at
    // the first value not above kLeastSigma.
    if (anySigma && !(t.flags & kxGpsSigmas)) {
        for (int i = 0; i < 3; ++i)
            if (!(t.s[i] > kLeastSigma)) return fail(kSigmaText, Column(kSx + i));
    }
    // True when exactly one of the two is filled; the failure then points at the empty one.
    if (cells[kDate].isEmpty() != cells[kTime].isEmpty())
        return fail(kStartText, cells[kDate].isEmpty() ? kDate : kTime);
    // A date or time that cannot be read would store no start at all: refused like a missing one.
    if (!cells[kDate].isEmpty() && !(t.flags & kxGpsStart)) return fail(kStartText, kDate);
    if (!cells[kDuration].isEmpty() && !(t.flags & kxGpsDuration)) return fail(kDurationText, kDuration);
    return Failure{};
}

KxGpsBaselineEditRow::Failure KxGpsBaselineEditRow::Store(KxGpsStation& station, const QStringList& rows,
                                                          KxFeedback& feedback)
{
    // Targets are collected first, so a failure in a later row returns with the station still
    // unchanged.
    QList<KxGpsTarget> stored;
    for (qsizetype r = 0; r < rows.size(); ++r) {
        const KxGpsTarget t = Parse(rows[r]);
        // Rows without any usable value are skipped without a message, even if they hold a name or
        // a code. The index r still counts them, so a reported failure matches the caller's row.
        if (t.flags == 0) continue;
        const Failure failure = Check(station, Cells(rows[r]), t, r, feedback);
        if (failure.Failed()) return failure;
        stored.append(t);
    }
    station.RemoveAllTargets();
    // The count is read anew for each target, so each goes in behind the one before and the order
    // of the rows is kept.
    for (KxGpsTarget& t : stored)
        station.ReplaceTarget(station.GetTargetCount(), 1, t);
    // Has to follow the loop, when the station holds its new targets; Parse left each pointIndex
    // at -1.
    station.AssignIndices();
    return Failure{};
}
