// KxPointSelCriteria: the selections by object type, validity, time, role and station.

#include "ptselect/KxPointSelCriteria.h"

#include "api/KxGeo.h"
#include "coorbase/KxCoorBase.h"
#include "objects/KxObjectTypes.h"
#include "points/KxPointArray.h"
#include "ptselect/KxPointSelTexts.h"
#include "utilities/KxArrays.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxTime.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kxpointselcriteria
{
/// A date field that refused its year answers -1e20; anything below this ends the action.
constexpr double kRefusedLimit = -9e19;
/// The window around a time of day, and the part of the end day a date-only window takes.
constexpr double kTimeMargin = 1e-6;
// Stays below 1.0 because SelectByTime includes the upper bound: with a full day added, midnight
// of the following day would pass as well.
constexpr double kWholeDay = 0.999999;

// Anything other than 0 or 1 falls through to "ymd", so an index out of range still gives usable
// letters.
QString DateLetters(int format)
{
    if (format == 0) return QStringLiteral("dmy");
    if (format == 1) return QStringLiteral("mdy");
    return QStringLiteral("ymd");
}

// 0 and every index other than 1 and 2 give "HM". The letters are later appended to those of the
// date, so "dmy" and "HM" parse as "dmyHM".
QString TimeLetters(int format)
{
    if (format == 1) return QStringLiteral("HMS");
    if (format == 2) return QStringLiteral("H");
    return QStringLiteral("HM");
}

/// Sets the mark of every point the test accepts and whose mark differs; 1 when any changed.
template <class Test> int MarkPoints(KxCoorBase& project, int select, Test accepts)
{
    // The test is a callable taking the store and a point index, so it can read whatever it needs
    // of the point, such as its attributes.
    KxPointArray* store = project.GetPointArray();
    if (!store) return 0;
    int changed = 0;
    const std::int64_t count = store->GetCount();
    for (std::int64_t i = 0; i < count; ++i) {
        // Both sides are reduced to 0 or 1 because select may be any non-zero value. Points
        // already in the wanted state are left out before the test runs, which spares reading
        // their attributes and keeps them out of the result.
        if ((project.IsSelPoint(i) ? 1 : 0) == (select ? 1 : 0)) continue;
        if (accepts(*store, i)) changed |= project.SetPointSel(i, select ? 1 : 0);
    }
    return changed ? 1 : 0;
}

/// The points read in one walk over the store's blocks per chunk, rather than looked up one by one.
constexpr std::int64_t kChunkPoints = 1024;

/// MarkPoints for a test of validity and height (as GetPoint gives them) alone, which are read chunk by chunk.
template <class Test> int MarkPointsByRecord(KxCoorBase& project, int select, Test accepts)
{
    KxPointArray* store = project.GetPointArray();
    if (!store) return 0;
    int changed = 0;
    const std::int64_t count = store->GetCount();
    // The buffers never exceed the point count, so a small project allocates little. With an empty
    // store they have no elements and the loop below does not run.
    const auto chunk = static_cast<std::size_t>(std::min(count, kChunkPoints));
    std::vector<double> x(chunk), y(chunk), z(chunk);
    std::vector<std::uint32_t> validity(chunk);
    std::vector<std::uint64_t> slot0(chunk);
    for (std::int64_t first = 0; first < count; first += kChunkPoints) {
        // The last chunk asks only for what is left: 2500 points are read as 1024, 1024 and 452.
        // slot0 is filled because the call delivers it; the test does not use it.
        const std::int64_t read = store->GetPositionsAndSlot0(first, std::min(kChunkPoints, count - first), x.data(),
                                                              y.data(), z.data(), validity.data(), slot0.data());
        // Only the records reported as read are tested, since the rest of the buffers may still
        // hold values of the previous chunk.
        for (std::int64_t k = 0; k < read; ++k) {
            // The test reads the chunk only, so it goes first: the mark is looked up for the accepted points.
            const auto at = static_cast<std::size_t>(k);
            if (!accepts(validity[at], z[at])) continue;
            const std::int64_t i = first + k;
            if ((project.IsSelPoint(i) ? 1 : 0) != (select ? 1 : 0)) changed |= project.SetPointSel(i, select ? 1 : 0);
        }
    }
    return changed ? 1 : 0;
}
} // namespace kxpointselcriteria

// ---- The geodetic part through its face ------------------------------------------------------------------------

int KxSelGeoOfProject::HasData(int kind) const
{
    return m_geo.HasData(kind);
}

std::int64_t KxSelGeoOfProject::GetStationCount(int kind) const
{
    // A negative answer becomes 0, so callers can use the count directly as a loop bound.
    return std::max<std::int64_t>(0, m_geo.GetStationCount(kind));
}

bool KxSelGeoOfProject::GetStation(std::int64_t index, int kind, QString& name, std::int64_t& targets) const
{
    return m_geo.GetStationInfo(index, kind, name, targets);
}

int KxSelGeoOfProject::SelectByStation(std::int64_t index, int kind, int select)
{
    return m_geo.SelectByStation(index, kind, select);
}

int KxSelGeoOfProject::SelectByObs(int tachymetric, int levelled, int gnss, int select)
{
    return m_geo.SelectByObs(tachymetric, levelled, gnss, select);
}

int KxSelGeoOfProject::SelectByCategories(int references, int stations, int ties, int polar, int select)
{
    return m_geo.SelectByCategories(references, stations, ties, polar, select);
}

// ---- By validity -----------------------------------------------------------------------------------------------

bool KxPointSelCriteria::QualifiesByValidity(std::uint32_t validity, double z, const ValidityOptions& options,
                                             double tolerance)
{
    // Higher bits of the validity word are masked off, otherwise the exact comparisons with 3, 4,
    // 5 and 7 below would fail for points that carry them.
    const std::uint32_t v = validity & 7u;
    // The bound is exclusive: with a tolerance of 0.005, a height of 0.004 counts as zero and
    // 0.005 does not. The flag is consulted only for validity 7 and 4, where the height bit is
    // set, so the z of a point without height has no effect.
    const bool zero = std::fabs(z) < tolerance;
    if (options.full3D && v == 7) return true;
    if (options.full3DZero && v == 7 && zero) return true;
    if (options.position && v == 3) return true;
    if (options.height && (v == 4 || v == 5)) return true;
    if (options.heightZero && v == 4 && zero) return true;
    return options.nothing && (v & 4u) == 0 && (v & 3u) != 3;
}

// Validity and height are all the test needs, which is what allows the chunked walk instead of a
// lookup per point.
int KxPointSelCriteria::SelectByValidity(KxCoorBase& project, const ValidityOptions& options, double tolerance,
                                         int select)
{
    return kxpointselcriteria::MarkPointsByRecord(project, select, [&](std::uint32_t validity, double z) {
        return QualifiesByValidity(validity, z, options, tolerance);
    });
}

// ---- By time ---------------------------------------------------------------------------------------------------

bool KxPointSelCriteria::MakeTimeWindow(const TimeInput& input, TimeWindow& window, KxFeedback& feedback)
{
    using namespace kxpointselcriteria;
    using namespace kxpointseltexts;
    const bool hasDate = !input.dateAttribute.isEmpty();
    const bool hasTime = !input.timeAttribute.isEmpty();
    if (!hasDate && !hasTime) {
        feedback.Ask(kModule, 0, kTimePicture, 0, Text(kNoDateNorTime));
        return false;
    }
    // Compared only when both are given; two empty names are equal too, but have already been
    // turned away above.
    if (hasDate && hasTime && input.dateAttribute == input.timeAttribute) {
        feedback.Ask(kModule, 0, kTimePicture, 0, Text(kDateTimeSameAttribute));
        return false;
    }
    // Whole days and day fractions add up to one day count: day 100 and 0.25 give 100.25. An
    // unused part adds 0, so a window without a date lies around 0 to 1.
    window.start = (hasDate ? input.startDate : 0.0) + (hasTime ? input.startTime : 0.0);
    window.end = (hasDate ? input.endDate : 0.0) + (hasTime ? input.endTime : 0.0);
    // A refused year's -1e20 stays below the limit whatever time of day is added. The window
    // already holds these sums, so it must not be used after a false result.
    if (window.start < kRefusedLimit || window.end < kRefusedLimit) return false;
    if (hasTime) {
        // The margin absorbs rounding of the day fractions. It also lets equal start and end times
        // through the order check below, as the window is then 2e-6 day wide.
        window.start -= kTimeMargin;
        window.end += kTimeMargin;
    } else {
        // For a date-only selection of the single day 100 the window becomes 100 to 100.999999.
        window.end += kWholeDay;
    }
    // Checked after widening, so one and the same day is accepted. A time-only window from 22:00
    // to 06:00 is refused, because times of day do not wrap past midnight here.
    if (window.end <= window.start) {
        feedback.Ask(kModule, 0, kTimePicture, 0, Text(kStartAfterEnd));
        return false;
    }
    // Without a date attribute these letters are only a filler; PointTime then parses with the
    // time letters alone.
    window.dateLetters = hasDate ? DateLetters(input.dateFormat) : DateLetters(2);
    window.timeLetters = hasTime ? TimeLetters(input.timeFormat) : QString();
    window.dateAttribute = input.dateAttribute;
    window.timeAttribute = input.timeAttribute;
    return true;
}

double KxPointSelCriteria::PointTime(const tag_OBJINFO& info, const TimeWindow& window)
{
    QString date =
        window.dateAttribute.isEmpty() ? QString() : KxObjectTypes::GetValueOfAtt(info, window.dateAttribute);
    QString time =
        window.timeAttribute.isEmpty() ? QString() : KxObjectTypes::GetValueOfAtt(info, window.timeAttribute);
    // Both calls rework the text in place before it is parsed; empty texts are left alone.
    if (!date.isEmpty()) KxTime::PrepareDate(date, window.dateLetters);
    if (!time.isEmpty()) KxTime::PrepareHour(time, window.timeLetters);
    KxTime parsed;
    if (window.dateAttribute.isEmpty()) {
        // Without a date the window holds times of day only: the point's time of day is compared. Parsed with the
        // date letters in front, the hour would be read as the year.
        if (time.isEmpty() || !parsed.SetTime(time, window.timeLetters)) return -1.0;
        // Dropping the whole days makes the value comparable with a time-only window: 17.25
        // becomes 0.25.
        const double value = parsed.GetTime(0);
        return value - std::floor(value);
    }
    // A blank keeps the year of the date apart from the hour of the time.
    const QString text = time.isEmpty() ? date : date + u' ' + time;
    // The letters must follow the order of the text, date first. The -1 for an unreadable text
    // also lies below any time-only window, which starts no lower than -1e-6.
    if (text.isEmpty() || !parsed.SetTime(text, window.dateLetters + window.timeLetters)) return -1.0;
    return parsed.GetTime(0);
}

int KxPointSelCriteria::SelectByTime(KxCoorBase& project, const TimeWindow& window, int select)
{
    return kxpointselcriteria::MarkPoints(project, select, [&](const KxPointArray& store, std::int64_t i) {
        tag_OBJINFO info;
        store.GetInfo(i, &info);
        const double value = PointTime(info, window);
        return value >= window.start && value <= window.end;
    });
}

// ---- By object type --------------------------------------------------------------------------------------------

std::vector<KxPointSelCriteria::TypeRow> KxPointSelCriteria::TypeRows(KxCoorBase& project)
{
    std::vector<TypeRow> rows;
    KxUIntArray counts;
    // The call does two jobs: it returns the number of table entries and fills the points per
    // entry. The loop respects both lengths.
    const std::int64_t entries = project.GetObjTypeCount(&counts);
    for (std::int64_t entry = 0; entry < entries && entry < counts.GetSize(); ++entry) {
        const std::uint64_t points = counts.GetAt(entry);
        if (points == 0) continue;
        // The entry keeps its table index although unused entries are skipped: counts of 4, 0 and
        // 7 give rows with entries 0 and 2. SelectByObjTypes needs that index, not the row number.
        rows.push_back(TypeRow{entry, project.GetObjTypeCode(entry), project.GetObjTypeDesc(entry),
                               project.GetObjTypeLayerName(entry), project.GetObjTypeVisibility(entry),
                               static_cast<std::int64_t>(points)});
    }
    return rows;
}

int KxPointSelCriteria::SelectByObjTypes(KxCoorBase& project, const std::vector<std::int64_t>& entries, int select)
{
    // The loop runs through all entries even after a change, because each call does the marking
    // itself.
    int changed = 0;
    for (const std::int64_t entry : entries)
        if (project.SelectPointsOnObjType(static_cast<int>(entry), select ? 1 : 0) != 0) changed = 1;
    return changed;
}

// ---- By role ---------------------------------------------------------------------------------------------------

int KxPointSelCriteria::SelectByRole(KxCoorBase& project, KxSelGeoData* geo, const RoleOptions& options, int select)
{
    int changed = 0;
    // Only selecting needs a valid model; clearing goes ahead without one, so marks can still be
    // removed after the model has become invalid. Just the answer 1 counts as a change. The
    // network below follows the same rule.
    if (options.dtm && (!select || project.IsValidDtm()))
        changed |= project.SelectPointsInDtm(select ? 1 : 0) == 1 ? 1 : 0;
    if (options.net && (!select || project.IsValidNet()))
        changed |= project.SelectPointsInNet(select ? 1 : 0) == 1 ? 1 : 0;
    // Terrain model and network are already done at this point, so a project without geodetic data
    // still gets those selections.
    if (!geo) return changed;
    // This option is the master switch: tachymetry, levelling and GNSS have no effect unless it is
    // set. The categories below depend on their own switch in the same way.
    if (options.observations)
        changed |= geo->SelectByObs(options.tachymetry, options.levelling, options.gnss, select ? 1 : 0) == 1 ? 1 : 0;
    if (options.categories)
        changed |= geo->SelectByCategories(options.references, options.stations, options.ties, options.polar,
                                           select ? 1 : 0) == 1
                       ? 1
                       : 0;
    return changed;
}

// ---- By station ------------------------------------------------------------------------------------------------

std::vector<KxPointSelCriteria::StationRow> KxPointSelCriteria::StationRows(const KxSelGeoData& geo)
{
    std::vector<StationRow> rows;
    for (const int kind : {2, 3}) {
        if (!geo.HasData(kind)) continue;
        const QString type = kind == 2 ? QStringLiteral("T") : QStringLiteral("G");
        const std::int64_t count = geo.GetStationCount(kind);
        for (std::int64_t i = 0; i < count; ++i) {
            StationRow row;
            // A station that cannot be read is left out, but the following ones keep their own
            // index as key.
            if (!geo.GetStation(i, kind, row.name, row.targets)) continue;
            row.type = type;
            // The key counts within its kind, so a "T" and a "G" row can share the same key; only
            // type and key together identify a station.
            row.key = i;
            rows.push_back(row);
        }
    }
    return rows;
}

int KxPointSelCriteria::SelectByStations(KxSelGeoData& geo, const std::vector<StationRow>& rows, int select)
{
    int changed = 0;
    for (const StationRow& row : rows) {
        // Turns the type letter back into the kind StationRows started from. The keys are
        // positions, so the rows must come from the same station list that is selected on here.
        const int kind = row.type == QLatin1String("T") ? 2 : 3;
        if (geo.SelectByStation(row.key, kind, select ? 1 : 0) != 0) changed = 1;
    }
    return changed;
}
