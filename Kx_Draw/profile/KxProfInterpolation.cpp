/*
 * Computes intermediate cross sections by linear interpolation along lines that join a start and
 * an end section. Calc orders the lines once by the start section's points; CalcAt then builds one
 * profile per station, taking each point from Interpolate, which adds the height from GradientAt.
 * The height reference and the point info must be set before Calc to have an effect. The object
 * keeps plain pointers to both profiles and the gradient alignment, so these must outlive its use,
 * and it reads the two stations only once, in the constructor.
 */
#include "profile/KxProfInterpolation.h"

#include "api/KxLineAxis.h"
#include "api/KxProfile.h"
#include "geometry/KxLine.h"
#include "geometry/KxPoint.h"
#include "utilities/KxNumbers.h"

#include <QStringList>

#include <unordered_map>

namespace kxprofinterpolation
{
constexpr unsigned kCompleteFlags = 7;

/// The name of a new point before the profile numbers its points.
const QString& BlankName()
{
    static const QString name(KxProfile::kNameLength, u' ');
    return name;
}

/// The plan segment of a line: its start distance at the start station to its end distance at the end station;
/// false when the alignment gives no position.
bool PlanSegment(const KxProfInterpolation::Line& line, const KxLineAxis& axis, double startStation,
                 double endStation, KxLine& segment)
{
    double x1 = 0.0;
    double y1 = 0.0;
    double x2 = 0.0;
    double y2 = 0.0;
    if (!axis.GetPosition(startStation, line.dist1, &x1, &y1) || !axis.GetPosition(endStation, line.dist2, &x2, &y2))
        return false;
    segment = KxLine(x1, y1, x2, y2);
    return true;
}

bool IsCrossing(const KxLine& first, const KxLine& second)
{
    const KxPoint meet = first.Intersect(second, 0, 0.0);
    if (!meet.Valid()) return false;
    // Lines that merely share an end point, such as several starting at one point, meet at
    // distance 0 and are not crossings. Only the ends of the first segment are tested, so the
    // order of the arguments matters.
    const double limit = KxProfInterpolation::kCrossingEndDistance;
    return meet.DistTo(first.Start()) > limit && meet.DistTo(first.End()) > limit;
}
} // namespace kxprofinterpolation

KxProfInterpolation::KxProfInterpolation(KxProfile* start, KxProfile* end, int lineNo, int lineSub)
    : m_pStart(start), m_pEnd(end), m_lineNo(lineNo), m_lineSub(lineSub)
{
    if (m_pStart) m_startStation = m_pStart->GetStation();
    if (m_pEnd) m_endStation = m_pEnd->GetStation();
}

void KxProfInterpolation::SetHeightReference(int reference, const KxLineAxis* gradient, double startGradient,
                                             double endGradient)
{
    // Any value other than 1 becomes 0, so the rest of the class can rely on these two.
    m_heightRef = reference == 1 ? 1 : 0;
    m_pGradient = gradient;
    m_startGradient = startGradient;
    m_endGradient = endGradient;
}

// ---- Stations -----------------------------------------------------------------------------------------------------

std::vector<double> KxProfInterpolation::ParseStations(const QString& text, double start, double end)
{
    std::vector<double> stations;
    for (const QString& part : text.split(u';')) {
        if (part.trimmed().isEmpty()) continue;
        const double station = GetDouble(part);
        // Stations too close to an end are dropped without notice: between 100 and 200, 100.00005
        // fails because it is not above 100.0001. Order and duplicates are kept.
        if (station > start + kStationMargin && station < end - kStationMargin) stations.push_back(station);
    }
    return stations;
}

std::vector<double> KxProfInterpolation::ParseStations(const QString& text) const
{
    return ParseStations(text, m_startStation, m_endStation);
}

std::vector<double> KxProfInterpolation::OutsideStations(const std::vector<double>& stations) const
{
    // A station exactly on the start or the end is not listed here, although Calc skips it as
    // well.
    std::vector<double> outside;
    for (double station : stations)
        if (station < m_startStation || station > m_endStation) outside.push_back(station);
    return outside;
}

// ---- Points -------------------------------------------------------------------------------------------------------

double KxProfInterpolation::GradientAt(double station) const
{
    if (m_heightRef != 1) return 0.0;
    double height = 0.0;
    // The alignment's own height wins; the interpolation below serves when there is no alignment
    // or it has no height at this station.
    if (m_pGradient && m_pGradient->GetElevation(station, &height)) return height;
    const double span = m_endStation - m_startStation;
    // Equal stations give t = 0, and so the start value, instead of a division by zero. From 100
    // to 200 with gradients 50 and 52, station 125 gives t = 0.25 and 50.5.
    const double t = span != 0.0 ? (station - m_startStation) / span : 0.0;
    return m_startGradient + (m_endGradient - m_startGradient) * t;
}

void KxProfInterpolation::Interpolate(const Line& line, double station, double& distance, double& height) const
{
    const double span = m_endStation - m_startStation;
    const double t = span != 0.0 ? (station - m_startStation) / span : 0.0;
    distance = line.dist1 + (line.dist2 - line.dist1) * t;
    // With heights 1 and 3 above that gradient, t = 0.25 gives 1.5 + 50.5 = 52.0. In reference 0
    // GradientAt adds 0. t is not limited to 0 .. 1, so a station outside the two sections
    // extrapolates.
    height = line.height1 + (line.height2 - line.height1) * t + GradientAt(station);
}

std::vector<const KxProfInterpolation::Line*> KxProfInterpolation::OrderLines(const std::vector<Line>& lines) const
{
    // The result points into the caller's list, which must stay alive and unchanged while the
    // order is in use.
    std::vector<const Line*> ordered;
    if (!m_pStart) return ordered;
    std::unordered_map<std::int64_t, std::vector<const Line*>> byStart;
    std::vector<const Line*> typed;
    for (const Line& line : lines) {
        // A negative key marks a typed line. Otherwise the division leaves the start point index:
        // key 30007 is filed under point 3, with end point 7.
        if (line.key < 0) typed.push_back(&line);
        else byStart[line.key / kKeyFactor].push_back(&line);
    }
    bool first = true;
    const std::int64_t count = m_pStart->GetPointCount();
    for (std::int64_t i = 0; i < count; ++i) {
        std::int64_t index = -1;
        if (!m_pStart->IsProfileLinePoint(i, m_lineNo, m_lineSub, nullptr, &index)) continue;
        if (first) ordered.insert(ordered.end(), typed.begin(), typed.end());
        first = false;
        // The lookup uses the index reported by IsProfileLinePoint, not i. Lines whose start index
        // is never reported are left out of the result.
        const auto found = byStart.find(index);
        if (found != byStart.end()) ordered.insert(ordered.end(), found->second.begin(), found->second.end());
    }
    // Still true when the start profile has no point on the line; then only the typed lines remain
    // and the keyed ones are dropped.
    if (first) ordered = typed;
    return ordered;
}

std::unique_ptr<KxProfile> KxProfInterpolation::CalcAt(const std::vector<const Line*>& ordered, double station) const
{
    using namespace kxprofinterpolation;
    // The start profile supplies the axes, so it must not be null here; Calc checks that before it
    // calls.
    auto profile = std::make_unique<KxProfile>(m_pStart->GetAxes(), m_pStart->GetAxisName(), KxProfile::kCrossSection,
                                               station, m_pStart->GetAxis());
    std::vector<double> elling;
    std::vector<PTPROF> records;
    if (IsElling()) elling.reserve(2 * ordered.size());
    else records.reserve(ordered.size());
    // One record serves as the template: the values common to all points are set once, and the
    // loop changes only offset and elevation.
    PTPROF record;
    record.name = BlankName();
    record.station = station;
    record.flags = kCompleteFlags;
    record.objInfo = m_pointInfo;
    for (const Line* line : ordered) {
        double distance = 0.0;
        double height = 0.0;
        Interpolate(*line, station, distance, height);
        if (IsElling()) {
            // Elling points are collected as flat pairs of distance and height, so three lines
            // give six values and a count of 3 below.
            elling.push_back(distance);
            elling.push_back(height);
            continue;
        }
        record.offset = distance;
        record.elevation = height;
        records.push_back(record);
    }
    // The points of a horizon go in as one after the other by the profile's order, in one pass when they come in it.
    if (!records.empty()) profile->AddPoints(std::move(records), KxProfile::kTolerance);
    if (!elling.empty())
        profile->AddEllingPos(-m_lineNo, m_lineSub, elling.data(), static_cast<std::int64_t>(elling.size() / 2));
    // Tested on the profile rather than on the input, so a section whose points were not taken in
    // also gives null.
    if (profile->GetPointCount() == 0) return nullptr;
    profile->RenamePoints();
    return profile;
}

std::vector<std::unique_ptr<KxProfile>> KxProfInterpolation::Calc(const std::vector<Line>& lines,
                                                                  const std::vector<double>& stations) const
{
    std::vector<std::unique_ptr<KxProfile>> profiles;
    if (!m_pStart || !m_pEnd || lines.empty() || stations.empty()) return profiles;
    const std::vector<const Line*> ordered = OrderLines(lines);
    if (ordered.empty()) return profiles;
    profiles.reserve(stations.size());
    for (double station : stations) {
        // The result can be shorter than the station list, since stations on or beyond the ends
        // and sections without points are skipped; an index into one does not fit the other.
        if (station <= m_startStation || station >= m_endStation) continue;
        if (std::unique_ptr<KxProfile> profile = CalcAt(ordered, station)) profiles.push_back(std::move(profile));
    }
    return profiles;
}

// ---- Crossings in plan --------------------------------------------------------------------------------------------

int KxProfInterpolation::CountCrossings(const std::vector<Line>& lines, const KxLineAxis& axis, double startStation,
                                        double endStation, int* firstLine)
{
    using namespace kxprofinterpolation;
    std::vector<KxLine> segments(lines.size());
    std::vector<char> placed(lines.size(), 0);
    // The alignment is asked once per line here, so the quadratic loop over the pairs below works
    // on finished segments.
    for (std::size_t i = 0; i < lines.size(); ++i)
        placed[i] = PlanSegment(lines[i], axis, startStation, endStation, segments[i]) ? 1 : 0;
    int crossings = 0;
    int first = -1;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!placed[i]) continue;
        // Starting at i + 1 counts each pair once: three lines that all cross one another give 3
        // crossings, with 0 as the first line.
        for (std::size_t j = i + 1; j < lines.size(); ++j) {
            if (!placed[j] || !IsCrossing(segments[i], segments[j])) continue;
            ++crossings;
            if (first < 0) first = static_cast<int>(i);
        }
    }
    if (firstLine) *firstLine = first;
    return crossings;
}
