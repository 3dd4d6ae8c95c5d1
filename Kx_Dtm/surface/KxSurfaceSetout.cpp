// Set-out points from a pavement book: points beside the edges of one lane, or on every lane edge across the road,
// at chosen stations with their design heights; a list of them and, with an object type, the points and polylines
// joining each edge in the project.

#include "surface/KxSurface.h"

#include "api/KxAxes.h"
#include "api/KxProject.h"
#include "app/KxReports.h"
#include "axis/KxAxis.h"
#include "geometry/KxPoint3D.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "utilities/KxArrays.h"
#include "utilities/KxFeedback.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

// Each text holds several parts split by '|' and read by position, so their order must stay: the
// elevation mode picks its part by number, and the axis parts 0, 1 and 2 serve as lane code, name
// and type.
KXW_REGISTER_RESOURCES(KxSurfaceSetout)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, KxSurface::kElevationModeTexts, QString::fromUtf8("Horizontal zur Spur|In Verlängerung der Spur"));
    r.AddString(module, KxSurface::kAxisTexts, QStringLiteral("AX|Achse|Normal"));
}

namespace kxsurfacesetout
{
// Lets a station that lies just past an end, for instance through rounding, still count as inside.
constexpr double kInside = 0.001;
constexpr int kNameLength = 16;
constexpr std::uint32_t kValidity = 7;
constexpr int kAskAfresh = 10;
constexpr int kDecimals = 8;

// Parts count from 0, as in QString::section; a part that doesn't exist gives an empty string.
QString AxisText(int part)
{
    return kxw::LoadString(KxSurface::kAxisTexts).section(u'|', part, part);
}

QString Fixed(double value)
{
    return QString::number(value, 'f', kDecimals);
}

/// The points made for one polyline, by station.
using Track = std::vector<std::pair<double, std::int64_t>>;

/// Adds the polyline of the track's points in station order when it has two or more.
void AddPolyline(KxProject& project, Track track, const QString& name, const tag_OBJINFO& info)
{
    // The track comes by value, so sorting it leaves the caller's copy alone. Points at equal
    // stations keep the order in which they were made.
    if (track.size() < 2) return;
    std::stable_sort(track.begin(), track.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::int64_t> points;
    for (const auto& entry : track)
        points.push_back(entry.second);
    project.AddNamedTaskPolyline(name, points.data(), static_cast<std::int64_t>(points.size()), info);
}

/// The header keys of every set-out list: alignment, description.
void SetAxisKeys(KxReports& reports, const KxSurface& book)
{
    reports.SetListValue(QStringLiteral("$AXIS"), book.GetAxisName());
    reports.SetListValue(QStringLiteral("$AXISDESC"), book.GetAxisDesc());
}

QString VtLane(const KxSurface& book)
{
    return KxSurface::GetLaneDescription(book.GetLane(book.GetVtIndex(1)), 1);
}
} // namespace kxsurfacesetout

// Fills the mask in steps: the first run of A takes the end of the axis name, the first run of N
// the lane code or, without a lane, the alignment's code; ConvertPointMask then gets the result
// with station and number. The name never exceeds kNameLength.
QString KxSurface::MakePointName(const QString& mask, double station, long long number, const KxLane* lane) const
{
    using namespace kxsurfacesetout;
    // Pads a short mask with blanks and cuts a long one, so the runs are sought in exactly
    // kNameLength characters.
    QString name = mask.leftJustified(kNameLength, u' ', true);
    // Finds the first unbroken run of the letter in either case, with begin and end both
    // inclusive. A later run of the same letter is left as it is; without the letter begin is -1
    // and the result false.
    const auto run = [&name](QChar letter, qsizetype& begin, qsizetype& end) {
        begin = name.indexOf(letter, 0, Qt::CaseInsensitive);
        end = begin;
        while (begin >= 0 && end + 1 < name.size() && name[end + 1].toLower() == letter.toLower())
            ++end;
        return begin >= 0;
    };
    qsizetype b = 0, e = 0;
    if (run(u'A', b, e))
        for (qsizetype i = b; i <= e; ++i) {
            // The run holds the end of the axis name; places before a short name stay blank.
            const qsizetype at = m_axisName.size() - (e - i) - 1;
            // Aligned to the right: for axis "B27" a run of five gives two blanks and "B27", a run
            // of two gives "27".
            name[i] = at >= 0 ? m_axisName[at] : u' ';
        }
    if (run(u'N', b, e)) {
        // Aligned to the left and cut to the length of the run, so the characters behind it keep
        // their places.
        const QString code = (lane ? lane->GetCode(1) : AxisText(0)).leftJustified(e - b + 1, u' ', true);
        name.replace(b, e - b + 1, code);
    }
    return m_axes->ConvertPointMask(name, m_axisName, station, number, 0).left(kNameLength);
}

// Sets out up to two points per station, one beyond each edge of the lane. Returns 0 when project,
// axis, stations or the lane's range are missing or a point can't be added, else 1, even if all
// stations were passed over. Without info only the list is made.
int KxSurface::Setout(const KxLane& lane, const KxDoubleArray& stations, const SetoutDistances& distances,
                      int elevationMode, int left, const QString& leftMask, int right, const QString& rightMask,
                      double shift, KxReports* reports, const tag_OBJINFO* info, KxFeedback& feedback)
{
    using namespace kxsurfacesetout;
    KxProject* project = GetBase();
    const KxAxis* axis = GetAxis();
    // Negative on the left, positive on the right, counted from the alignment; 0 means that the
    // lane isn't one of this book's.
    const int index = GetLaneIndex(&lane);
    double first = 0.0, last = 0.0;
    if (!project || !axis || stations.IsEmpty() || index == 0 || !lane.GetMinMaxStation(first, last)) return 0;
    if (reports && reports->LoadTemplate(QStringLiteral("Surface.Setout"), 1)) {
        SetAxisKeys(*reports, *this);
        const std::vector<std::pair<const char*, double>> numbers = {{"SHIFT", shift},
                                                                     {"LDIST", distances.left},
                                                                     {"LRISE", distances.leftHeight},
                                                                     {"RDIST", distances.right},
                                                                     {"RRISE", distances.rightHeight}};
        reports->SetListValue(QStringLiteral("$LANE"), lane.GetCode(1));
        reports->SetListValue(QStringLiteral("$NAME"), lane.GetName());
        reports->SetListValue(QStringLiteral("$TYPE"), lane.GetTypeDescription());
        for (const auto& [key, value] : numbers)
            reports->SetListValue(QString::fromLatin1(key), value);
        reports->SetListValue(QStringLiteral("$ELEVMODE"),
                              kxw::LoadString(kElevationModeTexts).section(u'|', elevationMode, elevationMode));
        reports->SetListValue(QStringLiteral("$VTLANE"), VtLane(*this));
    } else {
        // A template that doesn't load costs only the list; the points are still made.
        reports = nullptr;
    }
    const bool isLeft = index < 0;
    // The neighbour towards the alignment: -1 for lane -2. For the lanes -1 and 1 it is 0, the
    // alignment itself, whose offset is 0.
    const int inward = isLeft ? index + 1 : index - 1;
    // Two points per station is the upper limit. The result is kept so that only a group really
    // opened gets closed.
    const bool group = info && project->StartUndoGroup(stations.GetSize() * 2, 0);
    Track leftTrack, rightTrack;
    long long leftNumber = 0, rightNumber = 0;
    // One mode serves the whole call: AddTaskPoint gets its address each time, so a value it
    // stores there holds for the points that follow.
    int rows = 0, mode = kAskAfresh, done = 1;
    for (std::int64_t k = 0; done && k < stations.GetSize(); ++k) {
        const double s = stations.GetAt(k);
        double h = 0.0;
        // Passed-over stations leave before the counters are raised, so they make no gaps in the
        // point numbers.
        if (s < first - kInside || s > last + kInside || axis->GetElevation(s, &h) != 1) continue;
        const double outer = GetOffset(s, index, 0);
        const double inner = inward == 0 ? 0.0 : GetOffset(s, inward, 0);
        // Left and right are meant across the road, not as inner and outer: a left lane has its
        // outer edge on the left, a right lane its inner one.
        const double eL = isLeft ? outer : inner;
        const double eR = isLeft ? inner : outer;
        double rL = 0.0, rR = 0.0;
        GetRise(s, eL, rL, 0.0, 1, 0);
        GetRise(s, eR, rR, 0.0, 1, 0);
        // Mode 1 carries the lane's crossfall on over the set-out distance; any other mode keeps
        // the height of the edge.
        const double c = elevationMode == 1 ? lane.GetCrossfall(s, 0, 0) : 0.0;
        // Turns the crossfall so that it counts outward. On a right lane with c = -0.025 and both
        // distances 1.0, the right point lies 0.025 lower and the left one 0.025 higher; on a left
        // lane it is the other way round.
        const double sign = isLeft ? 1.0 : -1.0;
        const double offsets[2] = {eL - distances.left, eR + distances.right};
        const double heights[2] = {h + rL + shift + distances.leftHeight + sign * c * distances.left,
                                   h + rR + shift + distances.rightHeight - sign * c * distances.right};
        const bool on[2] = {left != 0, right != 0};
        // Both counters rise even when a side is switched off, so the two points of a station
        // share a number.
        const QString names[2] = {
            m_axes->ConvertPointMask(leftMask, m_axisName, s, ++leftNumber, 0).leftJustified(kNameLength, u' ', true),
            m_axes->ConvertPointMask(rightMask, m_axisName, s, ++rightNumber, 0).leftJustified(kNameLength, u' ', true)};
        double x[2] = {0.0, 0.0}, y[2] = {0.0, 0.0};
        for (int side = 0; side < 2; ++side) {
            // Only gives GetPosition a place to write to; it isn't read afterwards.
            double direction[4] = {};
            axis->GetPosition(s, offsets[side], &x[side], &y[side], direction, 1);
        }
        if (reports) {
            // A side that is switched off gets blank cells, though its offset, height and position
            // have been worked out.
            const auto text = [&on](int side, double value) { return on[side] ? Fixed(value) : QString(); };
            reports->SetListValue(QStringLiteral("STATION"), s);
            reports->SetListValue(QStringLiteral("LOFFSET"), text(0, offsets[0]));
            reports->SetListValue(QStringLiteral("LHEIGHT"), text(0, heights[0]));
            reports->SetListValue(QStringLiteral("ROFFSET"), text(1, offsets[1]));
            reports->SetListValue(QStringLiteral("RHEIGHT"), text(1, heights[1]));
            reports->SetListValue(QStringLiteral("TILTING"), lane.GetCrossfall(s, 1, 0));
            reports->SetListValue(QStringLiteral("$UNIT"), lane.GetTypeUnit());
            reports->SetListValue(QStringLiteral("LEASTING"), text(0, x[0]));
            reports->SetListValue(QStringLiteral("LNORTHING"), text(0, y[0]));
            reports->SetListValue(QStringLiteral("REASTING"), text(1, x[1]));
            reports->SetListValue(QStringLiteral("RNORTHING"), text(1, y[1]));
            reports->SetListValue(QStringLiteral("$LNAME"), on[0] ? names[0] : QString());
            reports->SetListValue(QStringLiteral("$RNAME"), on[1] ? names[1] : QString());
            ++rows;
        }
        for (int side = 0; info && done && side < 2; ++side) {
            if (!on[side]) continue;
            const std::int64_t point =
                project->AddTaskPoint(names[side], KxPoint3D(x[side], y[side], heights[side]), kValidity, *info,
                                      &mode, feedback);
            // Ends both loops. Points made before stay, but no polylines follow.
            if (point < 0)
                done = 0;
            else
                (side == 0 ? leftTrack : rightTrack).emplace_back(s, point);
        }
    }
    if (done && info) {
        AddPolyline(*project, leftTrack, QStringLiteral("L ") + lane.GetCode(1), *info);
        AddPolyline(*project, rightTrack, QStringLiteral("R ") + lane.GetCode(1), *info);
    }
    // Also reached after a failure, so that the group doesn't stay open.
    if (group) project->CloseUndoGroup();
    if (reports) reports->OutputList(done && rows > 0 ? 1 : 0);
    return done;
}

// Makes a point on the alignment and on the outer edge of each lane at each station. Returns 0 for
// missing project, axis or stations or when a point can't be added. byStations changes the order
// of the work and which keys the list gets, not the heights or positions.
int KxSurface::SetoutAll(const KxDoubleArray& stations, const QString& mask, double shift, KxReports* reports,
                         int byStations, const tag_OBJINFO* info, KxFeedback& feedback)
{
    using namespace kxsurfacesetout;
    KxProject* project = GetBase();
    const KxAxis* axis = GetAxis();
    if (!project || !axis || stations.IsEmpty()) return 0;
    if (reports && reports->LoadTemplate(QStringLiteral("Surface.SetoutAll"), 1)) {
        SetAxisKeys(*reports, *this);
        reports->SetListValue(QStringLiteral("SHIFT"), shift);
        reports->SetListValue(QStringLiteral("$VTLANE"), VtLane(*this));
    } else {
        reports = nullptr;
    }
    // Tracks run from the outermost left lane over 0, the alignment, to the outermost right one.
    // Two left and three right lanes give -2 to 3, six tracks; subtracting firstTrack turns these
    // into places 0 to 5, with the alignment at 2.
    const int firstTrack = -GetLlaneCount();
    const int lastTrack = GetRlaneCount();
    const int tracks = lastTrack - firstTrack + 1;
    std::vector<Track> made(static_cast<size_t>(tracks));
    // Each track counts its own points, so numbers repeat from edge to edge and only the N run of
    // the mask can set such names apart by lane.
    std::vector<long long> numbers(static_cast<size_t>(tracks), 0);
    const bool group = info && project->StartUndoGroup(stations.GetSize() * tracks, 0);
    int rows = 0, mode = kAskAfresh, done = 1;
    // Handles one track at one station. It returns nothing: a station out of range is passed over
    // silently, while a failed AddTaskPoint clears done, which stops the loops below.
    const auto point = [&](int k, double s) {
        const KxLane* lane = k == 0 ? nullptr : GetLane(k);
        double from = 0.0, to = 0.0, h = 0.0;
        // A lane is bounded by its own points, the alignment by the range of the axis, so edges
        // can begin and end at different stations.
        if (!(lane ? lane->GetMinMaxStation(from, to) : axis->GetMinMaxStation(&from, &to, 1))) return;
        if (s < from - kInside || s > to + kInside || axis->GetElevation(s, &h) != 1) return;
        const double offset = lane ? GetOffset(s, k, 0) : 0.0;
        double rise = 0.0, x = 0.0, y = 0.0, direction[4] = {};
        GetRise(s, offset, rise, 0.0, 1, 0);
        const double height = h + shift + rise;
        axis->GetPosition(s, offset, &x, &y, direction, 1);
        // Raised only after the range checks, so the points of a track are numbered without gaps.
        const QString name = MakePointName(mask, s, ++numbers[static_cast<size_t>(k - firstTrack)], lane);
        if (reports) {
            reports->SetListValue(QStringLiteral("STATION"), s);
            reports->SetListValue(QStringLiteral("OFFSET"), offset);
            reports->SetListValue(QStringLiteral("HEIGHT"), height);
            reports->SetListValue(QStringLiteral("EASTING"), x);
            reports->SetListValue(QStringLiteral("NORTHING"), y);
            if (!byStations) reports->SetListValue(QStringLiteral("$PNAME"), name.trimmed());
            reports->SetListValue(QStringLiteral("$LANE"), lane ? lane->GetCode(1) : AxisText(0));
            reports->SetListValue(QStringLiteral("$NAME"), lane ? lane->GetName() : AxisText(1));
            if (!byStations) reports->SetListValue(QStringLiteral("$TYPE"), lane ? lane->GetTypeDescription() : AxisText(2));
            reports->SetListValue(QStringLiteral("TILTING"), lane ? lane->GetCrossfall(s, 1, 0) : 0.0);
            reports->SetListValue(QStringLiteral("$UNIT"), lane ? lane->GetTypeUnit() : QStringLiteral("%"));
            ++rows;
        }
        if (!info) return;
        const std::int64_t index = project->AddTaskPoint(name, KxPoint3D(x, y, height), kValidity, *info, &mode, feedback);
        if (index < 0)
            done = 0;
        else
            made[static_cast<size_t>(k - firstTrack)].emplace_back(s, index);
    };
    const std::int64_t count = stations.GetSize();
    // Decides the order of the list rows: all edges of one station together, or all stations of
    // one edge together. The tracks are filled separately, so each polyline joins a single edge
    // either way.
    if (byStations)
        for (std::int64_t i = 0; done && i < count; ++i)
            for (int k = firstTrack; done && k <= lastTrack; ++k)
                point(k, stations.GetAt(i));
    else
        for (int k = firstTrack; done && k <= lastTrack; ++k)
            for (std::int64_t i = 0; done && i < count; ++i)
                point(k, stations.GetAt(i));
    // Runs only when all points were made. A track with fewer than two points gives no polyline.
    for (int k = firstTrack; done && info && k <= lastTrack; ++k) {
        const KxLane* lane = k == 0 ? nullptr : GetLane(k);
        AddPolyline(*project, made[static_cast<size_t>(k - firstTrack)], lane ? lane->GetCode(1) : AxisText(0), *info);
    }
    if (group) project->CloseUndoGroup();
    if (reports && rows > 0) reports->OutputList(done ? 1 : 0);
    return done;
}
