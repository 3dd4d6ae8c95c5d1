// KxProfile: editing of profile lines and whole profiles - copying and moving lines, shifting and covering them,
// splitting off lines, merging, level and station shifts, interpolation between two profiles and trimming a cross
// section at an offset. Undo records are written by the callers.

#include "api/KxProfile.h"

#include "app/KxReports.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxFormat.h"
#include "profile/KxProfileParallel.h"
#include "utilities/KxArrays.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxFrameworkText.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace kxprofileedit
{
/// The module tag of messages about one profile.
const QString kModule = QStringLiteral("Profile");
/// The mark of a horizon point that its parallel has not reached.
constexpr double kUnreached = 1e100;
/// The elevation bit of a point.
constexpr unsigned kElevationBit = 4u;
/// The validity bits of a complete point.
constexpr unsigned kComplete = 7u;
/// Stations of two interpolated profiles closer than this are one (m).
constexpr double kSameStation = 0.001;
/// A station below the profile's station by more than this marks a point cut off by a trim (m).
constexpr double kCutMark = 1000.0;
// A trim lowers the station of a cut point by kCutMark and later tells it by this limit: at
// profile station 250 a cut point goes from 250 to -750, below the threshold of 150. This holds as
// long as kept points lie no more than 100 m below the profile's station and cut points less than
// 900 m above it.
constexpr double kCutLimit = 100.0;
/// A mean station within this of the profile's station needs no shift (m).
constexpr double kLeastStationShift = 1e-5;
/// The ranges of horizons and Elling lines.
constexpr int kLastHorizon = 99;
// Line keys carry the kind in their sign: 0 to 99 is a horizon, -1 to -99 an Elling line whose
// position is the negated key. Key -7 means position 7.
constexpr int kLastElling = -99;

bool IsEllingLine(int line)
{
    return line >= kLastElling && line <= -1;
}
bool IsHorizonLine(int line)
{
    return line >= 0 && line <= kLastHorizon;
}

/// Whether the point lies on the line: a horizon by its number, an Elling line by position and line number.
bool OnLine(const KxProfile& profile, std::int64_t index, int line, int lineNumber)
{
    // The index counts stored points, not places in the walk along a line. The line number matters
    // for Elling lines alone, and a key outside both ranges matches nothing.
    if (IsHorizonLine(line)) return profile.GetPointHorizon(index) == line;
    if (!IsEllingLine(line)) return false;
    int number = 0;
    return profile.GetPointEllingPos(index, &number, nullptr) == -line && number == lineNumber;
}

/// The code of the target line for a point with the sequence number.
void TargetCode(int targetLine, int targetLineNumber, int sequence, KxObjectTypes* types, tag_OBJINFO& info)
{
    // The reset comes first because a target outside both ranges with no types given gets nothing
    // further, and must not keep what was in the record before.
    KxObjectTypes::ResetObjInfo(&info);
    if (IsEllingLine(targetLine)) {
        KxObjectTypes::GetEllingCode(-targetLine, targetLineNumber, sequence, &info);
    } else if (IsHorizonLine(targetLine)) {
        KxObjectTypes::GetHorizonCode(targetLine, &info, 0);
    } else if (types) {
        info.pObjType = types->GetDefObjectType(1);
    }
}

/// The horizons and Elling positions checked in the rows.
struct CheckedLines
{
    // Both arrays are indexed directly by number, hence the size of one more than the largest.
    // Elling key -7 is held in positions[7], and positions[0] stays false.
    bool horizons[kLastHorizon + 1] = {};
    bool positions[-kLastElling + 1] = {};

    explicit CheckedLines(const KxProfile::LineRows& rows)
    {
        for (int row = 0; row < rows.GetRowCount(); ++row) {
            if (!rows.GetCheck(row)) continue;
            const int key = rows.GetKey(row);
            if (IsHorizonLine(key))
                horizons[key] = true;
            else if (IsEllingLine(key))
                positions[-key] = true;
        }
    }
    bool Holds(const KxProfile& profile, std::int64_t index) const
    {
        const int horizon = profile.GetPointHorizon(index);
        // A horizon number decides the matter alone; the Elling position is looked up only for
        // points without one. The upper bound keeps a larger horizon number from reading past the
        // array.
        if (horizon >= 0) return horizon <= kLastHorizon && horizons[horizon];
        const int position = profile.GetPointEllingPos(index, nullptr, nullptr);
        return position > 0 && position <= -kLastElling && positions[position];
    }
};

/// Removes the points of the profile that lie (keep false) or do not lie (keep true) on a checked line.
void RemoveChecked(KxProfile& profile, const CheckedLines& checked, bool onChecked)
{
    // With onChecked true the points on checked lines go, with false all the others. Running from
    // the end keeps the indices still to be visited valid after each removal.
    for (std::int64_t i = profile.GetPointCount() - 1; i >= 0; --i) {
        if (checked.Holds(profile, i) == onChecked) profile.RemovePoint(i);
    }
}

/// The point at the offset on the segment from a to b, a copy of the given one with the interpolated elevation.
PTPROF PointAt(const PTPROF& model, const PTPROF& a, const PTPROF& b, double offset)
{
    PTPROF point;
    KxProfile::CopyPoint(&point, model);
    point.offset = offset;
    // The two offsets must differ, or this divides by zero; Trim calls it only when the cut lies
    // strictly past a and at or before b. From offset 5, elevation 10 to offset 1, elevation 12, a
    // cut at 3 gives 10 + 2 * (-2) / (-4) = 11.
    point.elevation = a.elevation + (b.elevation - a.elevation) * (offset - a.offset) / (b.offset - a.offset);
    return point;
}

/// Whether the offset lies beyond the cut at x on the side that is cut away.
bool BeyondCut(double offset, double x)
{
    // The sign of the cut picks the side: a cut at -4 removes offsets below -4, a cut at 4 those
    // above 4, and a cut at 0 those above 0. A point exactly on the cut stays.
    return x < 0.0 ? offset < x : offset > x;
}
} // namespace kxprofileedit

// ---- Copying, shifting and covering lines ------------------------------------------------------------------------

int KxProfile::CopyProfileLine(int line, int lineNumber, int targetLine, int targetLineNumber, const QString* masks,
                               int copy, KxReports* reports, KxObjectTypes* types)
{
    using namespace kxprofileedit;
    // The indices are gathered before anything is changed, so that recoding or adding points
    // cannot disturb the search for the line's points.
    std::vector<std::int64_t> selected;
    QStringList messages;
    if (masks) {
        KxIntArray indices;
        GetPointsFromMask(*masks, line, lineNumber, indices, &messages);
        for (std::int64_t k = 0; k < indices.GetSize(); ++k)
            selected.push_back(indices[k]);
    } else {
        for (std::int64_t i = 0; i < GetPointCount(); ++i) {
            std::int64_t index = -1;
            if (IsProfileLinePoint(i, line, lineNumber, nullptr, &index)) selected.push_back(index);
        }
    }
    int sequence = 1;
    std::vector<PTPROF> copies;
    for (const std::int64_t index : selected) {
        const PTPROF& point = m_points.at(static_cast<std::size_t>(index));
        if (IsEllingLine(line)) {
            int number = 0;
            // A point from an Elling line keeps its own sequence number in the target code; for a
            // horizon the number is counted up along the selection.
            KxObjectTypes::GetEllingPos(point.objInfo, &number, &sequence);
        } else if (IsHorizonLine(line)) {
            ++sequence;
        }
        tag_OBJINFO code;
        TargetCode(targetLine, targetLineNumber, sequence, types, code);
        if (copy) {
            PTPROF made;
            CopyPoint(&made, point);
            made.objInfo = code;
            // Copies wait in their own list, because adding them here would change m_points while
            // its points are still being read by index.
            copies.push_back(std::move(made));
        } else {
            m_points.Edit()[static_cast<std::size_t>(index)].objInfo = code;
        }
    }
    if (copy) {
        for (PTPROF& made : copies) {
            if (AddPoint(made, kTolerance) < 0) return 0;
        }
    } else {
        // The codes were changed in place, and the order along a line can depend on them, so the
        // stored sorting no longer holds.
        InvalidateSort();
    }
    if (reports) {
        for (const QString& message : messages)
            reports->WriteError(2, kModule, message);
    }
    return 1;
}

int KxProfile::ShiftProfileLine(double elevationShift, double offsetShift, int line, int lineNumber)
{
    using namespace kxprofileedit;
    for (std::size_t i = 0; i < m_points.size(); ++i) {
        // Points without the elevation bit are left where they are, even on the line. The result
        // is 1 even when no point matched.
        if (!(m_points[i].flags & kElevationBit) || !OnLine(*this, static_cast<std::int64_t>(i), line, lineNumber))
            continue;
        PTPROF& point = m_points.Edit()[i];
        point.elevation += elevationShift;
        point.offset += offsetShift;
    }
    return 1;
}

// Replaces a line by its parallel at the distance. An Elling line is removed and built anew from
// the parallel's vertices, while a horizon keeps its point records and only has them moved, so
// their other data survive. When no parallel can be formed the result is 0 and the line is
// untouched.
int KxProfile::CoverProfileLine(double distance, int line, int lineNumber)
{
    using namespace kxprofileedit;
    const bool horizontalIsOffset = m_type == kCrossSection;
    std::vector<KxPoint> vertices;
    std::vector<std::int64_t> sources;
    for (std::int64_t i = 0; i < GetPointCount(); ++i) {
        std::int64_t index = -1;
        if (!IsProfileLinePoint(i, line, lineNumber, nullptr, &index)) continue;
        const PTPROF& point = m_points[static_cast<std::size_t>(index)];
        if (!(point.flags & kElevationBit)) continue;
        vertices.emplace_back(horizontalIsOffset ? point.offset : point.station, point.elevation);
        // Runs in step with vertices: sources[k] is the stored index of the point behind vertex k.
        // The write-back below relies on this to turn the numbers in from into points.
        sources.push_back(index);
    }
    // The sign follows the same rule as ShiftLineVertices in the geometry file: negated for
    // horizons and for closed clockwise Elling lines, unchanged for other Elling lines. The two
    // must stay alike for a covered line to match a shifted one.
    double signedDistance = -distance;
    if (IsEllingLine(line)) {
        int clockwise = 0;
        const int closed = IsClosedProfileLine(line, lineNumber, &clockwise, nullptr);
        signedDistance = closed && clockwise ? -distance : distance;
    }
    std::vector<KxPoint> parallel;
    std::vector<std::int64_t> from;
    if (!KxProfileParallel::Calc(vertices, signedDistance, parallel, &from)) return 0;

    if (IsEllingLine(line)) {
        RemoveEllingPos(-line, lineNumber);
        std::vector<double> coordinates;
        for (const KxPoint& vertex : parallel) {
            coordinates.push_back(vertex.x);
            coordinates.push_back(vertex.y);
        }
        // The array holds x and y in turn, but the count passed is that of points, half the
        // array's length.
        AddEllingPos(-line, lineNumber, coordinates.data(), static_cast<std::int64_t>(parallel.size()));
        return 1;
    }
    std::vector<PTPROF>& points = m_points.Edit();
    // All source points are marked first and those the parallel reaches are overwritten next; what
    // still holds the mark has no counterpart on the parallel and is removed. The exact comparison
    // works because the mark is stored and never calculated with.
    for (const std::int64_t index : sources)
        points[static_cast<std::size_t>(index)].elevation = kUnreached;
    for (std::size_t j = 0; j < parallel.size(); ++j) {
        PTPROF& point = points[static_cast<std::size_t>(sources[static_cast<std::size_t>(from[j])])];
        (horizontalIsOffset ? point.offset : point.station) = parallel[j].x;
        point.elevation = parallel[j].y;
    }
    for (std::int64_t i = GetPointCount() - 1; i >= 0; --i) {
        const PTPROF& point = m_points[static_cast<std::size_t>(i)];
        if ((point.flags & kElevationBit) && point.elevation == kUnreached && GetPointHorizon(i) == line)
            RemovePoint(i);
    }
    InvalidateSort();
    return 1;
}

// ---- Splitting and merging ---------------------------------------------------------------------------------------

KxProfile* KxProfile::DeboneProfile(const LineRows& rows, std::unique_ptr<KxProfile>& rest,
                                    std::unique_ptr<KxProfile>& result, int apply)
{
    using namespace kxprofileedit;
    rest.reset();
    result.reset();
    const CheckedLines checked(rows);
    // Without apply this is only a query: it returns this profile if at least one point lies on a
    // checked line, otherwise null, and leaves both outputs empty.
    if (!apply) {
        for (std::int64_t i = 0; i < GetPointCount(); ++i) {
            if (checked.Holds(*this, i)) return this;
        }
        return nullptr;
    }
    // This profile itself stays as it is; the split is made on two copies, with the checked lines
    // in result and everything else in rest.
    rest = CopyProfile(*this, -1);
    result = CopyProfile(*this, -1);
    if (result) result->Invalidate(nullptr);
    if (rest) RemoveChecked(*rest, checked, true);
    if (result) RemoveChecked(*result, checked, false);
    if (rest && rest->GetPointCount() == 0) rest.reset();
    if (result && result->GetPointCount() == 0) result.reset();
    // The caller's result keeps ownership of the returned pointer. It is null when no point lay on
    // a checked line, as an empty part is dropped.
    return result.get();
}

// Adds the other profile's points to this one. With restrict, points of the other on the given
// horizon are left out where this profile's line already covers their offset: if it spans -5 to 5,
// a point at 3 is skipped and one at 6 added. The span is taken before the first addition, so
// merged points do not widen it; without points on the line nothing is left out.
int KxProfile::Merge(const KxProfile& other, int restrict, int line)
{
    bool hasRange = false;
    double low = 0.0, high = 0.0;
    if (restrict) {
        for (std::int64_t i = 0; i < GetPointCount(); ++i) {
            std::int64_t index = -1;
            if (!IsProfileLinePoint(i, line, -1, nullptr, &index)) continue;
            const double offset = m_points[static_cast<std::size_t>(index)].offset;
            low = hasRange ? std::min(low, offset) : offset;
            high = hasRange ? std::max(high, offset) : offset;
            hasRange = true;
        }
    }
    for (std::int64_t j = 0; j < other.GetPointCount(); ++j) {
        PTPROF point = other.GetPoint(j);
        if (hasRange && other.GetPointHorizon(j) == line && point.offset >= low && point.offset <= high) continue;
        if (AddPoint(point, kTolerance) < 0) return 0;
    }
    return 1;
}

// ---- Levels and stations -----------------------------------------------------------------------------------------

void KxProfile::ShiftLevel(std::int64_t micrometres)
{
    // 1500000 micrometres raise every point by 1.5 m.
    const double shift = static_cast<double>(micrometres) * 1e-6;
    for (PTPROF& point : m_points.Edit())
        point.elevation += shift;
}

// Moves all points by one common amount so that their mean station becomes the profile's, keeping
// the distances between them. At station 100, points at 99.9 and 100.3 have the mean 100.1 and
// move by -0.1 to 99.8 and 100.2. With report set, points still off by more than the tolerance are
// listed and the largest deviation is put to the user once.
void KxProfile::ShiftStations(double tolerance, int report, KxReports* reports, KxFeedback& feedback)
{
    using namespace kxprofileedit;
    if (m_points.empty()) return;
    if (reports) reports->StartSumReport();
    double sum = 0.0;
    for (const PTPROF& point : m_points)
        sum += point.station;
    const double shift = m_station - sum / static_cast<double>(m_points.size());
    if (std::fabs(shift) < kLeastStationShift) {
        // The sum report opened above has to be closed on this way out too.
        if (reports) reports->EndSumReport(QString());
        return;
    }
    const QString pointText = kxframework::Text(16652);
    // Stays negative until a point exceeds the tolerance, which is how the question below knows
    // whether there is anything to tell.
    double largest = -1.0;
    for (PTPROF& point : m_points.Edit()) {
        point.station += shift;
        const double difference = point.station - m_station;
        if (!report || std::fabs(difference) <= tolerance) continue;
        largest = std::max(largest, std::fabs(difference));
        if (reports)
            reports->WriteError(2, kModule,
                                kxw::Format(pointText, m_axisName, m_station, point.name.trimmed(), difference));
    }
    if (reports) reports->EndSumReport(QString());
    if (report && largest >= 0.0) {
        feedback.Ask(kModule, 17210, 1090, 0, kxframework::Text(16653), m_axisName, m_station, largest);
    }
    // GetMinMaxBox goes through Init again because of this, and GetMinDist returns its far
    // distance as long as the flag is 0.
    m_initialised = 0;
}

// ---- Interpolation and trimming ----------------------------------------------------------------------------------

int KxProfile::Interpolate(double station, const KxProfile& first, double firstStation, const KxProfile& second,
                           double secondStation)
{
    using namespace kxprofileedit;
    // Points are paired by index alone, so both profiles need their points in matching order; the
    // surplus of the longer one is ignored.
    const std::int64_t count = std::min(first.GetPointCount(), second.GetPointCount());
    const double span = secondStation - firstStation;
    const bool interpolate = std::fabs(span) > kSameStation;
    // For station 120 between 100 and 150, t is 0.4, and offsets 2 and 4 give 2.8. t is not
    // limited to 0 to 1, so a station outside the two extrapolates. With both stations practically
    // equal, the first profile's points are taken unchanged.
    const double t = interpolate ? (station - firstStation) / span : 0.0;
    for (std::int64_t i = 0; i < count; ++i) {
        const PTPROF& a = first.GetPoint(i);
        PTPROF point;
        CopyPoint(&point, a);
        if (interpolate) {
            const PTPROF& b = second.GetPoint(i);
            point.offset = a.offset + (b.offset - a.offset) * t;
            point.elevation = a.elevation + (b.elevation - a.elevation) * t;
        }
        if (AddPoint(point, kTolerance) < 0) return 0;
    }
    return 1;
}

// Builds a new profile ending at the offset and leaves this one unchanged. Points beyond the cut
// are first carried along with a lowered station and dropped later, so crossings can be found
// between neighbours on either side. The caller owns the result.
std::unique_ptr<KxProfile> KxProfile::Trim(double offset, int /*flag*/)
{
    using namespace kxprofileedit;
    const double x = offset;
    // The cut must lie strictly between the offsets of the first and last point. Written as a
    // negation, the test also turns away an offset that is not a number.
    if (!(x > GetPoint(0).offset && x < GetPoint(GetPointCount() - 1).offset)) return nullptr;
    auto result = std::make_unique<KxProfile>(m_axes, m_axisName, m_type, m_station, m_axis);

    for (int horizon = 0; horizon <= kLastHorizon; ++horizon) {
        if (!HasHorizon(horizon)) continue;
        const PTPROF* previous = nullptr;
        for (std::size_t i = 0; i < m_points.size(); ++i) {
            const PTPROF& point = m_points[i];
            if (point.flags != kComplete || GetPointHorizon(static_cast<std::int64_t>(i)) != horizon) continue;
            if (previous && previous->offset < x && point.offset >= x) {
                // The new point copies the neighbour on the side cut away, whose place it takes as
                // the line's end. Its station is not lowered, so it survives the removal at the
                // end.
                PTPROF cut = PointAt(x < 0.0 ? *previous : point, *previous, point, x);
                result->AddPoint(cut, kTolerance);
            }
            PTPROF kept;
            CopyPoint(&kept, point);
            kept.baseIndex = point.baseIndex;
            if (BeyondCut(point.offset, x)) kept.station -= kCutMark;
            result->AddPoint(kept, kTolerance);
            // The pointer stays valid because points are added to result only, never to m_points.
            previous = &point;
        }
    }

    std::vector<PTPROF> line;
    const PTPROF* previous = nullptr;
    int previousPosition = 0, previousNumber = 0;
    for (std::int64_t place = 0; place < GetPointCount(); ++place) {
        const PTPROF& point = m_points[static_cast<std::size_t>(GetEllingIndex(place))];
        if (point.flags != kComplete || !KxObjectTypes::IsEllingCode(point.objInfo, 0)) continue;
        int number = 0;
        const int position = KxObjectTypes::GetEllingPos(point.objInfo, &number, nullptr);
        if (previous && position == previousPosition && number == previousNumber) {
            // An Elling line can run in either direction and cross the cut repeatedly, so both are
            // tested. Each range leaves out the previous point and takes in the current one: with
            // offsets 1, 3, 5 and a cut at 3, only the segment from 1 to 3 yields a cut point.
            const bool rising = x > previous->offset && x <= point.offset;
            const bool falling = x < previous->offset && x >= point.offset;
            if (rising || falling) {
                const bool previousSmaller = previous->offset < point.offset;
                const PTPROF& model = (x < 0.0) == previousSmaller ? *previous : point;
                line.push_back(PointAt(model, *previous, point, x));
            }
        } else if (previous) {
            // A change of position or number ends a line; its collected records are passed on
            // before the next line starts.
            TrimElling(line, *result);
            line.clear();
        }
        PTPROF kept;
        CopyPoint(&kept, point);
        kept.baseIndex = point.baseIndex;
        if (BeyondCut(point.offset, x)) kept.station -= kCutMark;
        line.push_back(std::move(kept));
        previous = &point;
        previousPosition = position;
        previousNumber = number;
    }
    // The last line has no successor to trigger its hand-over. An empty list does no harm, as
    // TrimElling ignores fewer than two records.
    TrimElling(line, *result);

    // This clears the lowered horizon points; TrimElling has already held back those of the Elling
    // lines.
    for (std::int64_t i = result->GetPointCount() - 1; i >= 0; --i) {
        if (result->GetPoint(i).station < m_station - kCutLimit) result->RemovePoint(i);
    }
    return result;
}

// Adds the records that were not cut off to the target, numbered afresh from 1 without gaps, and
// returns how many it passed on. Position and line number stay those of each record.
std::int64_t KxProfile::TrimElling(const std::vector<PTPROF>& records, KxProfile& target)
{
    using namespace kxprofileedit;
    if (records.size() < 2) return 0;
    int sequence = 1;
    std::int64_t added = 0;
    const PTPROF* firstKept = nullptr;
    const auto addCoded = [&](const PTPROF& record) {
        PTPROF coded = record;
        int number = 0;
        const int position = KxObjectTypes::GetEllingPos(record.objInfo, &number, nullptr);
        KxObjectTypes::GetEllingCode(position, number, sequence++, &coded.objInfo);
        target.AddPoint(coded, kTolerance);
        ++added;
    };
    for (const PTPROF& record : records) {
        if (!(record.station > m_station - kCutLimit)) continue;
        addCoded(record);
        if (!firstKept) firstKept = &record;
    }
    const double tolerance = kTolerance;
    // A ring that began in the part cut away has lost its closing point, so the first kept record
    // is repeated at the end. From A, P, B, C, Q, A with A cut away, P, B, C, Q get 1 to 4 and P
    // again 5. If the start was kept, the ring is closed already.
    if (firstKept && IsEqualPoint(records.front(), records.back(), 0, 0, tolerance) &&
        !IsEqualPoint(records.front(), *firstKept, 0, 0, tolerance))
        addCoded(*firstKept);
    return added;
}
