/*
 * Keeps one lane of a road surface as points in station order and derives its width, offset,
 * crossfall and rise at a station. A request for a value finds the two neighbouring points of the
 * wanted kind, interpolates between them and adds a correction where a rounding arc replaces the
 * corner. Checking and drawing use the same slopes and tangent lengths. The search keeps index
 * lists and its last answers, which const calls fill too, so they must not outlive a change of the
 * points they came from. Height differences of a normal lane have to become percent before its
 * crossfalls are read.
 */
#include "surface/KxLane.h"

#include "axis/KxAxis.h"
#include "platform/KxDC.h"
#include "platform/KxFormat.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "stdfile/KxStdFile.h"
#include "surface/KxSurface.h"
#include "utilities/KxArrays.h"
#include "utilities/KxFeedback.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <utility>

// The placeholders are filled by position: the question takes the name and the two counts passed
// by CheckLane, the overlap texts take the name, t1, t2 and the two stations passed by
// CountOverlaps. A changed order or type of placeholder needs the same change in those calls.
KXW_REGISTER_RESOURCES(KxLane)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    auto add = [&](unsigned id, const char* text) { r.AddString(module, id, QString::fromUtf8(text)); };
    // GetTypeDescription picks a part by the numeric type, so the order between the bars has to
    // follow the values of the type constants.
    add(KxLane::kTypeTexts, "Normal|Hochbord");
    add(KxLane::kSideTexts, "L|R");
    add(KxLane::kCheckQuestion,
        "Spur %s: Es wurden Fehler in der Spurdefinition gefunden:\n\n%d Stellen mit zu großer Ausrundung in der "
        "Spurbreite\n%d Stellen mit zu großer Ausrundung in der Querneigung\n\nBeachten Sie die Einträge in der "
        "ERR-Datei und korrigieren Sie die Mängel.");
    add(KxLane::kWidthOverlap, "Spur %s: Überschneidende Tangentenlängen t1 = %.3f und t2 = %.3f in der Ausrundung der "
                               "Spurbreite zwischen Station %.3f und %.3f (Element zu kurz oder Radien zu groß)");
    add(KxLane::kCrossfallOverlap,
        "Spur %s: Überschneidende Tangentenlängen t1 = %.3f und t2 = %.3f in der Ausrundung der Querneigung zwischen "
        "Station %.3f und %.3f (Element zu kurz oder Radien zu groß)");
}

namespace KxLaneValues
{
/// The distance within which a station counts as the station of a point.
constexpr double kStationTolerance = 0.001;
/// Widths below this count as none when height differences become percent.
constexpr double kNoWidth = 0.00001;

// Keeps NaN and infinity out of the points: a NaN station compares false with every number and
// would break the order the binary searches rely on.
bool IsNumber(double value)
{
    return std::isfinite(value);
}

/// The first of the ascending stations not below the value, as std::lower_bound finds it, but with the halving
/// step chosen without a branch: the stations asked for follow no order, and a mispredicted branch per step costs
/// more than the step.
std::vector<double>::const_iterator FirstNotBelow(std::vector<double>::const_iterator first,
                                                  std::vector<double>::const_iterator last, double value)
{
    std::ptrdiff_t length = last - first;
    // An empty range has no element whose address could be taken below, so its end is returned
    // first.
    if (length == 0) return first;
    const double* base = &*first;
    // The answer stays between base and base + length. For 10, 20, 30, 40 and the value 25, the
    // test of 30 leaves base alone, the test of 20 moves it there, and the final comparison adds
    // one: the position of 30.
    while (length > 1) {
        const std::ptrdiff_t half = length / 2;
        base = base[half] < value ? base + half : base;
        length -= half;
    }
    return first + ((base - &*first) + (*base < value ? 1 : 0));
}

/// The same answer, first tried at the place the value takes between the first and the last station: books are
/// mostly entered at even steps, where that place is the answer and the halving steps are saved. Only a place
/// whose neighbours confirm it is taken; any other answer comes from the search.
std::vector<double>::const_iterator FirstNotBelowGuessed(std::vector<double>::const_iterator first,
                                                         std::vector<double>::const_iterator last, double value)
{
    const std::ptrdiff_t length = last - first;
    // A single station, or first and last stations that are equal, would make the divisor of the
    // next line zero.
    if (length < 2 || !(*(last - 1) > *first)) return FirstNotBelow(first, last, value);
    // For the stations 0, 20, 40, 60 and the value 41 the place is 41 / 60 * 3 = 2.05, rounded up
    // to 3. Station 40 lies below the value and 60 does not, so 3 is confirmed without a search.
    const double place = (value - *first) / (*(last - 1) - *first) * static_cast<double>(length - 1);
    // The range is tested before the cast, since converting a double too large for the integer
    // type is undefined. Values before the first station give 0, values far behind the last one
    // give length.
    const std::ptrdiff_t guess =
        place > 0.0 ? (place < static_cast<double>(length) ? static_cast<std::ptrdiff_t>(std::ceil(place)) : length) : 0;
    // The two tests together define the lower bound; at either end of the range the missing
    // neighbour counts as confirmed, which also keeps the access inside the range.
    const bool afterBelow = guess == 0 || first[guess - 1] < value;
    const bool atNotBelow = guess == length || !(first[guess] < value);
    return afterBelow && atNotBelow ? first + guess : FirstNotBelow(first, last, value);
}

/// cos(asin(x)) for the arcs, with x kept on the circle.
double CosOfAsin(double x)
{
    // Rounding errors can carry x slightly past 1, where asin would return NaN.
    return std::cos(std::asin(std::clamp(x, -1.0, 1.0)));
}

const QString kModule = QStringLiteral("Surface");
constexpr unsigned kQuestionPicture = 1085;
/// Overlaps of two tangents shorter than this (m) are rounding noise.
constexpr double kOverlap = 0.01;
/// A point within this (m) of a station is the point of the station.
constexpr double kPointTolerance = 0.001;
/// Half an angle change below this (rad) needs no rounding; radii up to this (m) are none.
constexpr double kNoBend = 0.001;
constexpr double kNoRadius = 0.001;

/// Drawing: stations this near count as one, steps up to this are none, and no run takes more steps than this.
constexpr double kDrawSameStation = 0.0001;
constexpr double kDrawNoStep = 0.0001;
constexpr double kDrawMaxSteps = 100000.0;
constexpr double kDrawNoCurvature = 1e-12;

/// The step through a rounding of the tangent length and curvature whose chords keep the tolerance; 0: none.
double DrawRoundingStep(double tangent, double curvature, double tolerance)
{
    // A straight run or a missing tangent has no arc to divide; leaving here also avoids a
    // division by a curvature of zero.
    if (std::fabs(curvature) <= kDrawNoCurvature || tangent <= 0.0) return 0.0;
    // A chord c bulges by about c * c * curvature / 8, so this length stays at a quarter of the
    // tolerance.
    const double chord = std::sqrt(2.0 * tolerance / std::fabs(curvature));
    // Adding 1.5 before cutting gives at least one step and keeps each step shorter than the chord
    // unless the cap applies. With a tangent of 10, a curvature of 0.001 and a tolerance of 0.0001
    // the chord is 0.447, the count 23 and the step 0.435.
    const double count = std::min(std::floor(tangent / chord + 1.5), kDrawMaxSteps);
    return tangent / count;
}

/// The pixel of a plan coordinate, as the views place them: half a pixel added, cut to a whole one, kept within
/// the device's reach.
int DrawPixel(double value)
{
    constexpr double limit = 1073741824.0;
    // The clamp has to come before the cast: a double outside the range of int has no defined
    // conversion.
    return static_cast<int>(std::clamp(value + 0.5, -limit, limit));
}

/// The length of the run between two points in the plane of station and value.
double RunLength(double ds, double dv)
{
    return std::sqrt(ds * ds + dv * dv);
}
} // namespace KxLaneValues

KxLane::KxLane(int index) : m_index(index) {}

// GetOffset calls through the owner pointer for lanes further out than the first, so the surface
// has to exist as long as offsets are asked for.
KxLane::KxLane(KxSurface* owner, int index) : m_pOwner(owner), m_index(index) {}

// Builds the copy through AddPoint, so it starts with its own search lists and takes over no
// remembered answers. Without a new owner the copy belongs to the source's surface. The index
// stays the same even when mirrored.
std::unique_ptr<KxLane> KxLane::Copy(const KxLane& lane, KxSurface* owner, int mirror)
{
    auto copy = std::make_unique<KxLane>(owner ? owner : lane.m_pOwner, lane.m_index);
    copy->m_name = lane.m_name;
    copy->m_crossfallUnit = lane.m_crossfallUnit;
    copy->m_vtAlignment = lane.m_vtAlignment;
    copy->m_type = lane.m_type;
    // Mirroring changes the sign of the crossfall of normal lanes only; a kerb's value is a height
    // and stays as it is.
    const bool turn = mirror && lane.m_type == kNormal;
    // AddPoint is negative only for a number that is not finite; the copy then ends with the
    // points before it.
    for (const PTSURF& point : lane.m_points)
        if (copy->AddPoint(point.width, point.station, turn ? -point.crossfall : point.crossfall, point.flags,
                           point.widthRounding, point.crossfallRounding) < 0)
            break;
    return copy;
}

QString KxLane::GetTypeDescription() const
{
    return kxw::LoadString(kTypeTexts).section(u'|', m_type, m_type);
}

QString KxLane::GetName() const
{
    return m_name.isEmpty() ? GetCode(0) : m_name;
}

// SetType has to run last: for a kerb it sets the crossfall unit back to 0, whatever unit was
// passed in.
void KxLane::SetName(const QString& name, int crossfallUnit, int vtAlignment, int type)
{
    m_name = name.trimmed();
    m_crossfallUnit = crossfallUnit;
    m_vtAlignment = vtAlignment;
    SetType(type);
}

// An unknown type becomes a normal lane, so the rest of the code can treat everything that is not
// a kerb as normal. A kerb keeps heights, never percent, hence the unit 0.
void KxLane::SetType(int type)
{
    m_type = (type == kNormal || type == kKerb) ? type : kNormal;
    if (m_type == kKerb) m_crossfallUnit = 0;
}

// Both forms have the same length, four characters for numbers up to 999: index -3 gives "L  3",
// or "L3  " when compact. Index 0 counts as left.
QString KxLane::GetCode(int index, int compact)
{
    const QChar side = index <= 0 ? u'L' : u'R';
    const int number = std::abs(index);
    const QString code = side + QStringLiteral("%1").arg(number, 3);
    return compact ? (side + QString::number(number)).leftJustified(code.size(), u' ') : code;
}

// ---- Points ---------------------------------------------------------------------------------------------

int KxLane::AddPoint(double width, double station, double crossfall, unsigned flags, double widthRounding,
                     double crossfallRounding)
{
    using KxLaneValues::IsNumber;
    // Rejects the whole point before anything is changed, so a return of -1 leaves the lane as it
    // was.
    if (!IsNumber(width) || !IsNumber(station) || !IsNumber(crossfall) || !IsNumber(widthRounding) ||
        !IsNumber(crossfallRounding))
        return -1;
    PTSURF point;
    point.station = station;
    point.width = width;
    point.crossfall = crossfall;
    // Radii are stored without sign; the side to which an arc bends comes from the slopes around
    // the point.
    point.widthRounding = std::fabs(widthRounding);
    point.crossfallRounding = std::fabs(crossfallRounding);
    point.flags = flags;
    // Readers add in station order: a point beyond the last one (and not equal to it) is appended at once, and the
    // point search's lists grow with it instead of being made again at the next search.
    if (m_points.empty() || station > m_points.back().station + kTolerance) {
        m_points.push_back(point);
        // Lists not made yet need no update, because PointsOfKind builds them from all points when
        // they are first asked for.
        if (m_bKindsMade) AppendToKinds(GetPointCount() - 1);
        return GetPointCount() - 1;
    }
    // The first equal point stands among those up to the station; the new one goes before the first greater one.
    const auto byStation = [](const PTSURF& p, double s) { return p.station < s; };
    // Inserting before the first greater station puts a new point behind those already at the same
    // station. That order matters: two points at one station form a step, and the later one holds
    // the value behind it.
    const auto greater = std::upper_bound(m_points.begin(), m_points.end(), station,
                                          [](double s, const PTSURF& p) { return s < p.station; });
    // The search starts one tolerance early, since an equal point may stand slightly before the
    // station. An equal point is not added twice; its index is returned instead.
    for (auto near = std::lower_bound(m_points.begin(), greater, station - kTolerance, byStation); near != greater;
         ++near)
        if (IsEqualPoint(*near, point)) return static_cast<int>(near - m_points.begin());
    PointsChanged();
    const auto added = m_points.insert(greater, point);
    return static_cast<int>(added - m_points.begin());
}

// Throws std::invalid_argument for an index outside the points. The private helpers index m_points
// directly, so the public methods taking an index call this first.
void KxLane::CheckIndex(int index) const
{
    if (index < 0 || index >= GetPointCount()) throw std::invalid_argument("KxLane: point index outside the lane");
}

void KxLane::GetPoint(int index, PTSURF& point) const
{
    point = GetPoint(index);
}

// The reference points into the lane's own vector and is no longer valid once points are added or
// removed.
const PTSURF& KxLane::GetPoint(int index) const
{
    CheckIndex(index);
    return m_points[static_cast<size_t>(index)];
}

void KxLane::RemovePoint(int index)
{
    CheckIndex(index);
    m_points.erase(m_points.begin() + index);
    PointsChanged();
}

void KxLane::RemoveAll()
{
    m_points.clear();
    PointsChanged();
}

// Returns the first point within the tolerance, so of two points at one station the one before the
// step is found; -1 means there is none.
int KxLane::GetPointIndex(double station) const
{
    // Points stand in station order: the first one within the tolerance lies at or behind the lower bound.
    const auto from = std::lower_bound(m_points.begin(), m_points.end(), station - KxLaneValues::kPointTolerance,
                                       [](const PTSURF& p, double s) { return p.station < s; });
    return from != m_points.end() && std::fabs(from->station - station) <= KxLaneValues::kPointTolerance
               ? static_cast<int>(from - m_points.begin())
               : -1;
}

// Returns 0 for an empty lane and leaves both outputs untouched; relies on the station order, so
// no search is needed.
int KxLane::GetMinMaxStation(double& first, double& last) const
{
    if (m_points.empty()) return 0;
    first = m_points.front().station;
    last = m_points.back().station;
    return 1;
}

// Turns height differences into percent of the width: 0.05 at a width of 2.0 becomes 2.5. The unit
// is set at the end, so a second call changes nothing, and kerbs keep their heights. Stations and
// widths stay the same, so the remembered searches and widths still hold.
void KxLane::UpdateCrossfalls()
{
    if (m_type == kKerb || m_crossfallUnit == 1) return;
    const auto hasWidth = [](const PTSURF& p) { return std::fabs(p.width) > KxLaneValues::kNoWidth; };
    const auto percent = [](const PTSURF& p) { return 100.0 * p.crossfall / p.width; };
    const auto firstWide = std::find_if(m_points.begin(), m_points.end(), hasWidth);
    // Points without width cannot be divided by it. Those at the start of the lane take the
    // percentage of the first point that has a width, or 0 if there is none.
    double before = firstWide == m_points.end() ? 0.0 : percent(*firstWide);
    for (PTSURF& point : m_points) {
        // Later points without width carry on the last percentage found, so the crossfall does not
        // jump to zero where the lane tapers out.
        if (hasWidth(point)) before = percent(point);
        point.crossfall = before;
    }
    m_crossfallUnit = 1;
}

// Mirrors each station within the range: with 100 and 500, station 120 becomes 480. The points
// then stand in descending order and have to be turned round before any search runs again.
void KxLane::ReverseStations(double first, double last)
{
    for (PTSURF& point : m_points)
        point.station = first + last - point.station;
    std::reverse(m_points.begin(), m_points.end());
    PointsChanged();
}

// A common shift keeps the order, but the search lists hold copies of the stations and would still
// answer for the old ones.
void KxLane::ShiftStations(double shift)
{
    for (PTSURF& point : m_points)
        point.station += shift;
    PointsChanged();
}

// Numbers may differ by the tolerance, flags must match exactly.
int KxLane::IsEqualPoint(const PTSURF& a, const PTSURF& b)
{
    const auto near = [](double x, double y) { return std::fabs(x - y) <= kTolerance; };
    return near(a.station, b.station) && near(a.width, b.width) && near(a.crossfall, b.crossfall) &&
                   near(a.widthRounding, b.widthRounding) && near(a.crossfallRounding, b.crossfallRounding) &&
                   a.flags == b.flags
               ? 1
               : 0;
}

// Compares the points pairwise in order; passing both ends makes lanes with different numbers of
// points unequal. Owner and crossfall unit take no part.
bool KxLane::IsEqual(const KxLane& other) const
{
    return m_index == other.m_index && m_name == other.m_name && m_type == other.m_type &&
           m_vtAlignment == other.m_vtAlignment &&
           std::equal(m_points.begin(), m_points.end(), other.m_points.begin(), other.m_points.end(),
                      [](const PTSURF& a, const PTSURF& b) { return IsEqualPoint(a, b) != 0; });
}

// ---- Values along the lane ------------------------------------------------------------------------------

void KxLane::AppendToKinds(int k) const
{
    // The index has to be greater than those already in the lists, because the searches need them
    // ascending.
    const PTSURF& point = m_points[static_cast<size_t>(k)];
    // A remembered answer may change through the new point, which can become the right neighbour
    // of a station that had none.
    ForgetSearches();
    // Stays true as long as each point carries both kinds or neither, which makes the two lists
    // identical; one mixed point ends it until the lists are rebuilt.
    m_bKindsAlike = m_bKindsAlike && ((point.flags & kWidth) != 0) == ((point.flags & kCrossfall) != 0);
    for (const auto& [bit, side] : {std::pair{kWidth, 0}, std::pair{kCrossfall, 1}})
        if (point.flags & bit) {
            m_kinds[static_cast<size_t>(side)].push_back(k);
            m_kindStations[static_cast<size_t>(side)].push_back(point.station);
        }
}

// Builds both lists on first use, in one pass over the points; any mode other than kWidth means
// crossfall.
const std::vector<int>& KxLane::PointsOfKind(unsigned mode) const
{
    if (!m_bKindsMade) {
        for (int side = 0; side < 2; ++side) {
            m_kinds[static_cast<size_t>(side)].clear();
            m_kindStations[static_cast<size_t>(side)].clear();
        }
        m_bKindsAlike = true;
        for (int k = 0; k < GetPointCount(); ++k)
            AppendToKinds(k);
        m_bKindsMade = true;
    }
    return m_kinds[mode == kWidth ? 0 : 1];
}

// Returns true only if both neighbours exist. With points at 0, 100 and 200, station 100 gives the
// points at 100 and 200, station 200 gives the same pair, and station 250 has a left neighbour but
// no right one. Stations off the lane by more than the tolerance therefore have no value.
bool KxLane::GetNeighbours(double station, unsigned mode, int& left, int& right) const
{
    using KxLaneValues::kStationTolerance;
    const int n = GetPointCount();
    left = right = -1;
    if (n < 2) return false;
    // Left: the last point of the kind before the last point whose station lies below station + tolerance; right:
    // the first point of the kind behind it whose station lies above station - tolerance.
    LastSearch& last = m_lastSearch[mode == kWidth ? 0 : 1];
    // Where every point carries both kinds, the other kind's search answers for this one too.
    const LastSearch& other = m_lastSearch[mode == kWidth ? 1 : 0];
    // Compares the station exactly, since this only serves repeated requests with the same number,
    // such as width and crossfall at one place.
    if (!(last.valid && last.station == station) && m_bKindsAlike && other.valid && other.station == station)
        last = other;
    if (last.valid && last.station == station) {
        left = last.left;
        right = last.right;
        return left >= 0 && right >= 0;
    }
    const std::vector<int>& kind = PointsOfKind(mode);
    // The stations of the kind side by side: the searches run over them, not through the points.
    const std::vector<double>& at = m_kindStations[mode == kWidth ? 0 : 1];
    // The lane's last point is never a left neighbour.
    const auto end = at.begin() + static_cast<std::ptrdiff_t>(!kind.empty() && kind.back() == n - 1 ? kind.size() - 1
                                                                                                    : kind.size());
    const auto past = KxLaneValues::FirstNotBelowGuessed(at.begin(), end, station + kStationTolerance);
    if (past != at.begin()) left = kind[static_cast<size_t>(past - at.begin() - 1)];
    // Every station from `past` on lies above station + tolerance, but the lane's last one, which the left search
    // left out: the first one above station - tolerance is `past` or none.
    const auto found = past != at.end() && *past > station - kStationTolerance ? past : at.end();
    if (found != at.end()) right = kind[static_cast<size_t>(found - at.begin())];
    // Incomplete answers are remembered too, so a repeated request outside the lane costs no
    // second search.
    last = {station, left, right, true};
    return left >= 0 && right >= 0;
}

// The value the slopes and arcs are measured in: the width itself or the height across the lane. A
// crossfall of 2.5 percent at a width of 4 gives 0.1. For normal lanes the crossfall is read as
// percent, so UpdateCrossfalls has to come first where heights were entered.
double KxLane::Quantity(const PTSURF& point, int crossfall) const
{
    if (!crossfall) return point.width;
    return m_type == kKerb ? point.crossfall : point.crossfall / 100.0 * point.width;
}

// Change of the width or height per unit of station; two points at one station give 0 instead of a
// division by zero.
double KxLane::Slope(int i, int j, int crossfall) const
{
    const PTSURF& a = m_points[static_cast<size_t>(i)];
    const PTSURF& b = m_points[static_cast<size_t>(j)];
    const double length = b.station - a.station;
    return std::fabs(length) > 1e-12 ? (Quantity(b, crossfall) - Quantity(a, crossfall)) / length : 0.0;
}

double KxLane::RadiusOf(const PTSURF& point, int crossfall) const
{
    return crossfall ? point.crossfallRounding : point.widthRounding;
}

// Length along the stations that the rounding at point i takes from the run to j. The tangent of
// an arc is radius * tan(half the change of angle), and the cosine projects it from the sloping
// run onto the station axis. A radius of 1000 between slopes 0 and 0.02 gives about 10. The first
// point has no run before it and so no rounding.
double KxLane::TangentIn(int i, int j, int crossfall) const
{
    if (i <= 0) return 0.0;
    const double in = std::atan(Slope(i - 1, i, crossfall));
    const double out = std::atan(Slope(i, j, crossfall));
    return std::fabs(RadiusOf(m_points[static_cast<size_t>(i)], crossfall) * std::tan((out - in) / 2.0)) *
           std::cos(out);
}

// Counterpart for the rounding at j: it takes its share from the end of the same run, hence the
// cosine of the current angle. The last point of the lane has no rounding.
double KxLane::TangentOut(int i, int j, int crossfall) const
{
    if (j >= GetPointCount() - 1) return 0.0;
    const double current = std::atan(Slope(i, j, crossfall));
    const double next = std::atan(Slope(j, j + 1, crossfall));
    return std::fabs(RadiusOf(m_points[static_cast<size_t>(j)], crossfall) * std::tan((next - current) / 2.0)) *
           std::cos(current);
}

// Difference between the arc and the straight run at a station, to be added to the interpolated
// value. It is zero outside both roundings; inside one it grows from zero at the tangent's end to
// its largest amount at the point itself.
double KxLane::ArcCorrection(int i, int j, double station, int crossfall) const
{
    using KxLaneValues::CosOfAsin;
    const PTSURF& start = m_points[static_cast<size_t>(i)];
    const PTSURF& end = m_points[static_cast<size_t>(j)];
    // Without a radius at either end the run is straight: no angle to measure.
    const bool startArc = i > 0 && std::fabs(RadiusOf(start, crossfall)) > 0.0;
    const bool endArc = j < GetPointCount() - 1 && std::fabs(RadiusOf(end, crossfall)) > 0.0;
    if (!startArc && !endArc) return 0.0;
    const double e = Slope(i, j, crossfall);
    const double a = std::atan(e);
    double correction = 0.0;
    if (startArc) {
        const double tangent = TangentIn(i, j, crossfall);
        const double radius = RadiusOf(start, crossfall);
        if (tangent > station - start.station) {
            // d is how far the station lies inside the rounding, measured from the end of the
            // tangent. With a tangent of 10, station 4 behind the point gives d = 6; for a level
            // run and a radius of 1000 the amount is about 6 * 6 / 2000 = 0.018.
            const double d = tangent - (station - start.station);
            const double r = std::fabs(radius);
            // Where the slope falls at the point the arc lies below the corner and the correction
            // is negative; where it rises the arc lies above and the correction is positive. The
            // sign of sin(a) turns with the side on which the circle's centre lies.
            if (e < Slope(i - 1, i, crossfall))
                correction += (CosOfAsin(d / r + std::sin(a)) - std::cos(a)) * radius + d * e;
            else
                correction += d * e - (CosOfAsin(d / r - std::sin(a)) - std::cos(a)) * radius;
        }
    }
    if (endArc) {
        const double tangent = TangentOut(i, j, crossfall);
        const double radius = RadiusOf(end, crossfall);
        if (tangent > end.station - station) {
            // The same distance mirrored, counted from the start of the tangent towards the end
            // point, which is why the terms with d * e have the opposite sign.
            const double d = tangent - (end.station - station);
            const double r = std::fabs(radius);
            if (e < Slope(j, j + 1, crossfall))
                correction += -d * e - (CosOfAsin(d / r + std::sin(a)) - std::cos(a)) * radius;
            else
                correction += (CosOfAsin(d / r - std::sin(a)) - std::cos(a)) * radius - d * e;
        }
    }
    return correction;
}

// Returns 0 where the lane has no width points around the station, so a caller cannot tell this
// from a width of zero. Left lanes give negative widths when a signed one is asked for.
double KxLane::GetWidth(double station, int signedWidth, int noRounding) const
{
    double width = 0.0;
    bool found = false;
    // Widths without rounding bypass the remembered one, which holds only rounded values without
    // sign.
    if (noRounding) {
        found = WidthAt(station, 1, width);
    } else if (m_lastWidth.valid && m_lastWidth.station == station) {
        found = m_lastWidth.found;
        width = m_lastWidth.width;
    } else {
        found = WidthAt(station, 0, width);
        m_lastWidth = {station, width, found, true};
    }
    if (!found) return 0.0;
    return signedWidth && IsLeft() ? -width : width;
}

bool KxLane::WidthAt(double station, int noRounding, double& width) const
{
    int i = 0, j = 0;
    if (!GetNeighbours(station, kWidth, i, j)) return false;
    const PTSURF& a = m_points[static_cast<size_t>(i)];
    const PTSURF& b = m_points[static_cast<size_t>(j)];
    // Two points at one station (also at the lane's end) start a step: the value behind it holds there.
    if (!(std::fabs(b.station - a.station) > 1e-12)) {
        width = b.width;
        return true;
    }
    // The straight line between the neighbours comes first; the arc correction is measured from
    // exactly this line.
    width = a.width + Slope(i, j, 0) * (station - a.station);
    if (!noRounding) width += ArcCorrection(i, j, station, 0);
    return true;
}

// Distance of the lane's outer edge from the alignment: the offset of the next lane inward, as the
// surface gives it, plus this lane's own width. Lane 3 asks for lane 2, lane -3 for lane -2.
double KxLane::GetOffset(double station, int signedOffset, int exact) const
{
    double offset = 0.0;
    // The lanes inward of this one are the book's; outside a book the lane starts at the alignment.
    if (m_pOwner && std::abs(m_index) >= 2) {
        offset = m_pOwner->GetOffset(station, m_index > 0 ? m_index - 1 : m_index + 1, 0);
        if (!signedOffset) offset = std::fabs(offset);
    }
    // At the station of a width point the exact form takes the entered width, without the
    // rounding. Of two points at one station it finds the first, the width before the step, while
    // GetWidth gives the one behind it.
    if (exact)
        for (const int k : PointsOfKind(kWidth)) {
            const PTSURF& point = m_points[static_cast<size_t>(k)];
            if (std::fabs(point.station - station) < 0.00001)
                return offset + (signedOffset && IsLeft() ? -point.width : point.width);
        }
    return offset + GetWidth(station, signedOffset, 0);
}

// Interpolates the entered crossfalls linearly and then adds the rounding. Kerbs return their
// height whatever percent says; normal lanes return percent or, divided by 100, the plain ratio.
// Without neighbours the result is 0.
double KxLane::GetCrossfall(double station, int percent, int noRounding) const
{
    int i = 0, j = 0;
    if (!GetNeighbours(station, kCrossfall, i, j)) return 0.0;
    const PTSURF& a = m_points[static_cast<size_t>(i)];
    const PTSURF& b = m_points[static_cast<size_t>(j)];
    const double length = b.station - a.station;
    // This start value remains when both neighbours share one station, so the crossfall behind the
    // step holds there.
    double crossfall = b.crossfall;
    if (std::fabs(length) > 1e-12) crossfall = a.crossfall + (b.crossfall - a.crossfall) / length * (station - a.station);
    if (std::fabs(length) > 1e-12 && !noRounding) {
        const double correction = ArcCorrection(i, j, station, 1);
        // The correction of a normal lane is a height and has to be brought back to percent: 0.02
        // at a width of 4 adds 0.5. Where the width vanishes the division is left out and the
        // straight value stands.
        const double width = m_type == kKerb ? 0.0 : GetWidth(station, 0, 0);
        if (m_type == kKerb)
            crossfall += correction;
        else if (std::fabs(width) > 1e-12)
            crossfall += correction / width * 100.0;
    }
    if (m_type == kKerb || percent) return crossfall;
    return crossfall / 100.0;
}

// Height difference across the lane: a width of 3.5 at -2.5 percent gives -0.0875. A kerb's
// crossfall already is that height.
double KxLane::GetRise(double station, int noRounding) const
{
    if (m_type == kKerb) return GetCrossfall(station, 0, noRounding);
    return GetWidth(station, 0, noRounding) * GetCrossfall(station, 0, noRounding);
}

// Each output pointer may be null. The value is the crossfall as entered, not the height that the
// tangent is computed from. The first point reports radius 0 even if one is stored, matching its
// tangent of 0.
double KxLane::GetStart(int i, int next, double* value, double* tangent, double* radius, int crossfall) const
{
    CheckIndex(i);
    CheckIndex(next);
    const PTSURF& point = m_points[static_cast<size_t>(i)];
    if (value) *value = crossfall ? point.crossfall : point.width;
    if (tangent) *tangent = TangentIn(i, next, crossfall);
    if (radius) *radius = i == 0 ? 0.0 : RadiusOf(point, crossfall);
    return point.station;
}

// Describes the point at next, the end of the run, with the same rules as GetStart; here the last
// point of the lane reports neither radius nor tangent.
double KxLane::GetEnd(int i, int next, double* value, double* tangent, double* radius, int crossfall) const
{
    CheckIndex(i);
    CheckIndex(next);
    const PTSURF& point = m_points[static_cast<size_t>(next)];
    if (value) *value = crossfall ? point.crossfall : point.width;
    if (tangent) *tangent = TangentOut(i, next, crossfall);
    if (radius) *radius = next == GetPointCount() - 1 ? 0.0 : RadiusOf(point, crossfall);
    return point.station;
}

// Despite its name this gives the change of width per unit of station between two points, not a
// width.
double KxLane::GetWidth(int i, int j) const
{
    CheckIndex(i);
    CheckIndex(j);
    return Slope(i, j, 0);
}

// The same for the height across the lane, which for a normal lane depends on the widths as well
// as the crossfalls.
double KxLane::GetGradient(int i, int j) const
{
    CheckIndex(i);
    CheckIndex(j);
    return Slope(i, j, 1);
}

// Inverse of TangentIn for neighbouring points: a tangent of 10 between slopes 0 and 0.02 leads
// back to a radius of about 1000. Needs a point on both sides of i, which ApplyTangents ensures by
// leaving out the ends.
double KxLane::RadiusFor(int i, double tangent, int crossfall) const
{
    const double in = std::atan(Slope(i - 1, i, crossfall));
    const double out = std::atan(Slope(i, i + 1, crossfall));
    const double half = (out - in) / 2.0;
    // With almost no bend the tangent of the half angle nears zero and the radius would grow
    // without limit, so such a point gets none.
    if (!(std::fabs(half) > KxLaneValues::kNoBend)) return 0.0;
    const double radius = std::fabs(tangent / (std::tan(half) * std::cos(out)));
    return radius > KxLaneValues::kNoRadius ? radius : 0.0;
}

// Turns tangent lengths, one per point, into radii and sums up how much the radii changed. Returns
// 0 when done, or the index of the first point whose tangents do not fit; the points before it
// have then already been changed.
int KxLane::ApplyTangents(const KxDoubleArray& widthTangents, const KxDoubleArray& crossfallTangents,
                          double& widthChange, double& crossfallChange)
{
    using KxLaneValues::RunLength;
    widthChange = crossfallChange = 0.0;
    const int n = GetPointCount();
    if (n < 2) return 0;
    // The roundings change: a width remembered with the old ones no longer holds.
    ForgetSearches();
    const auto run = [this](int i, int crossfall) {
        const PTSURF& a = m_points[static_cast<size_t>(i)];
        const PTSURF& b = m_points[static_cast<size_t>(i + 1)];
        return RunLength(b.station - a.station, crossfall ? b.crossfall - a.crossfall : b.width - a.width);
    };
    // These hold what is left of the run before the current point once the previous point's
    // tangent is taken off.
    double widthRun = run(0, 0);
    double crossfallRun = run(0, 1);
    for (int i = 1; i <= n - 2; ++i) {
        const double m = widthTangents.GetAt(i);
        const double o = crossfallTangents.GetAt(i);
        // The tangent must fit into the rest of the run before the point and, below, into the run
        // behind it. With runs of 50 and 40, a tangent of 30 at point 1 leaves 10, so 12 at point
        // 2 returns 2.
        if (m > widthRun + KxLaneValues::kPointTolerance || o > crossfallRun + KxLaneValues::kPointTolerance) return i;
        widthRun = run(i, 0);
        crossfallRun = run(i, 1);
        if (m > widthRun - KxLaneValues::kPointTolerance || o > crossfallRun - KxLaneValues::kPointTolerance) return i;
        const double widthRadius = RadiusFor(i, m, 0);
        const double crossfallRadius = RadiusFor(i, o, 1);
        PTSURF& point = m_points[static_cast<size_t>(i)];
        widthChange += std::fabs(point.widthRounding - widthRadius);
        crossfallChange += std::fabs(point.crossfallRounding - crossfallRadius);
        point.widthRounding = widthRadius;
        point.crossfallRounding = crossfallRadius;
        widthRun -= m;
        crossfallRun -= o;
    }
    return 0;
}

// Notes each run whose two tangents together are longer than the run itself. For a run of 20,
// tangents of 12 and 9 are reported, while 12 and 8.005 pass within the tolerance. Runs behind the
// first one are added to inner, which the caller sets to zero and shares between both kinds.
int KxLane::CountOverlaps(int crossfall, int& inner, KxFeedback& feedback) const
{
    int overlaps = 0;
    const unsigned textId = crossfall ? kCrossfallOverlap : kWidthOverlap;
    for (int i = 0; i + 1 < GetPointCount(); ++i) {
        const double t1 = TangentIn(i, i + 1, crossfall);
        const double t2 = TangentOut(i, i + 1, crossfall);
        const double from = m_points[static_cast<size_t>(i)].station;
        const double to = m_points[static_cast<size_t>(i + 1)].station;
        if (!(to - from - t1 - t2 < -KxLaneValues::kOverlap)) continue;
        feedback.Note(KxLaneValues::kModule, kxw::Format(kxw::LoadString(textId), m_name, t1, t2, from, to));
        ++overlaps;
        if (i > 0) ++inner;
    }
    return overlaps;
}

// Returns 0 only in strict mode and only for overlaps behind the first run; otherwise overlaps are
// noted and the lane still passes. The question merely informs, its answer has no effect on the
// result.
int KxLane::CheckLane(int strict, int ask, KxFeedback& feedback) const
{
    if (m_points.empty()) return 1;
    int inner = 0;
    const int widths = CountOverlaps(0, inner, feedback);
    const int crossfalls = CountOverlaps(1, inner, feedback);
    if (widths + crossfalls > 0 && ask)
        feedback.Ask(KxLaneValues::kModule, 0, KxLaneValues::kQuestionPicture, 0, kCheckQuestion, m_name, widths,
                     crossfalls);
    return strict && inner > 0 ? 0 : 1;
}

// ---- The native profile file ----------------------------------------------------------------------------

int KxLane::Save(KxStdFile& file, const QString& axisName) const
{
    // An empty lane writes nothing and counts as saved.
    if (m_points.empty()) return 1;
    // Held in a variable because utf16() gives a pointer into the string, which has to live until
    // Write returns.
    const QString name = KxAxis::GetName(axisName, 0).left(KxStdFile::kNameLength);
    const QString text = GetCode(1) + GetName();
    if (!file.Write(reinterpret_cast<const char16_t*>(name.utf16()), m_type, m_crossfallUnit ? 1.0 : 0.0, m_vtAlignment,
                    KxStdFile::kHeaderRecord, nullptr, &text))
        return 0;
    // Each point gives one record, followed by a second at the same station if it has a radius. A
    // failed write ends the saving with 0 and leaves the records written before it.
    for (const PTSURF& point : m_points) {
        if (!file.Write(nullptr, point.width, point.station, point.crossfall, point.flags, nullptr, nullptr)) return 0;
        if (!(point.widthRounding > 0.0) && !(point.crossfallRounding > 0.0)) continue;
        // The radius record: flags 1 is written with the digit "0" and all three numbers.
        if (!file.Write(nullptr, point.widthRounding, point.station, point.crossfallRounding, 1, nullptr, nullptr))
            return 0;
    }
    return 1;
}

// Collects the stations at which the edge has to be drawn so that arcs look round. Needs at least
// one point; the lane's first station is included even outside the range. The result is sorted but
// may hold a station twice, as neighbouring runs share their end.
std::vector<double> KxLane::DrawStations(double first, double last, double tolerance) const
{
    using namespace KxLaneValues;
    std::vector<double> stations{m_points.front().station};
    const auto inRange = [first, last](double s) {
        return s >= first - kPointTolerance && s <= last + kPointTolerance;
    };
    const std::vector<int>& points = PointsOfKind(kWidth);
    for (std::size_t k = 0; k + 1 < points.size(); ++k) {
        const int i = points[k], j = points[k + 1];
        double t1 = 0.0, t2 = 0.0, r1 = 0.0, r2 = 0.0;
        const double si = GetStart(i, j, nullptr, &t1, &r1, 0);
        const double sj = GetEnd(i, j, nullptr, &t2, &r2, 0);
        const double k1 = std::fabs(r1) > kNoRadius ? 1.0 / r1 : 0.0;
        const double k2 = std::fabs(r2) > kNoRadius ? 1.0 / r2 : 0.0;
        double straight = sj - si - t1 - t2;
        // Two tangents exceeding the run by 2 give straight = -2; each is cut by 1.0005, which
        // leaves the 0.001 between them.
        if (straight <= 0.0) {
            // Overlapping roundings meet in the middle of a millimetre's straight.
            if (k > 0) {
                t1 -= 0.0005 - straight / 2.0;
                t2 -= 0.0005 - straight / 2.0;
            }
            straight = 0.001;
        }
        const double startStep = k > 0 ? DrawRoundingStep(t1, k1, tolerance) : 0.0;
        const double endStep = DrawRoundingStep(t2, k2, tolerance);
        // Limits the number of straight steps on a long run to the cap, which a straight of only
        // 0.001 could otherwise exceed.
        straight = std::max(straight, (sj - si) / kDrawMaxSteps);
        // Small steps inside the roundings, one step across the straight between them. The step in
        // the last branch is always positive, so the loop also ends where a rounding step is zero.
        for (double s = si; s <= sj + kDrawSameStation;) {
            if (inRange(s)) stations.push_back(s);
            if (s - si < t1 - kDrawSameStation && startStep > kDrawNoStep)
                s += startStep;
            else if (sj - s < t2 + kDrawSameStation && endStep > kDrawNoStep)
                s += endStep;
            else
                s += straight;
        }
    }
    std::sort(stations.begin(), stations.end());
    return stations;
}

// Draws the outer edge as a line through the plan. The stations are shared with the caller: they
// must come in ascending order, go back with this lane's own merged in, and the line bends at all
// of them within the lane. Returns 0 for fewer than two points.
int KxLane::Draw(kxw::DC& dc, double xScale, double xLeft, double yScale, double yTop, const KxAxis& axis,
                 double firstStation, double lastStation, std::vector<double>& stations) const
{
    using namespace KxLaneValues;
    if (GetPointCount() < 2) return 0;
    // Larger scales need finer arcs; the lower limit avoids dividing by a scale of zero.
    const double tolerance = 0.0001 / std::max(std::fabs(yScale), 1e-12);
    std::vector<double> added;
    const double start = m_points.front().station;
    for (const double s : DrawStations(firstStation, lastStation, tolerance)) {
        // The exact comparison works because the start station is passed on unchanged; it alone is
        // matched with the wider point tolerance.
        const double near = s == start ? kPointTolerance : kDrawSameStation;
        const auto at = std::lower_bound(stations.begin(), stations.end(), s - near);
        if ((at == stations.end() || *at > s + near) && (added.empty() || s - added.back() > kDrawSameStation))
            added.push_back(s);
    }
    const auto middle = static_cast<std::ptrdiff_t>(stations.size());
    stations.insert(stations.end(), added.begin(), added.end());
    // Both halves are sorted already, so merging restores the order without a full sort.
    std::inplace_merge(stations.begin(), stations.begin() + middle, stations.end());
    const double end = m_points.back().station;
    bool drawing = false;
    for (const double s : stations) {
        if (s < start - kPointTolerance || s > end + kPointTolerance) continue;
        double x = 0.0, y = 0.0, direction[4] = {};
        const int position = axis.GetPosition(s, GetOffset(s, 1, 0), &x, &y, direction, 1);
        // A skipped station does not lift the pen: the next one that is placed is joined to the
        // last one drawn.
        if (position < -2 && position != -5) continue;
        // The difference is taken from yTop downwards because rows of pixels are counted from the
        // top, while y grows upwards in the plan.
        const QPoint pixel(DrawPixel((x - xLeft) * xScale), DrawPixel((yTop - y) * yScale));
        if (drawing)
            dc.LineTo(pixel);
        else
            dc.MoveTo(pixel);
        drawing = true;
    }
    return 1;
}
