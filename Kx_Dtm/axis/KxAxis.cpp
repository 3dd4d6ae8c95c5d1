// KxAxis: the horizontal table, its lookup by station, the stationing checks and corrections, and comparisons.

#include "axis/KxAxis.h"

#include "app/KxReports.h"
#include "axis/KxHzElement.h"
#include "axis/KxVtElement.h"
#include "platform/KxFormat.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxFrameworkText.h"
#include "utilities/KxInvalidArgument.h"
#include "utilities/KxNumbers.h"

#include <algorithm>
#include <cmath>

namespace kxaxis
{
// 200 / pi: arcs are computed in radians, while the bearings of the elements are in gon, 400 to
// the full circle.
constexpr double kGonPerRadian = 63.66197723;
constexpr double kPi = 3.141592653;
// Radii up to this size, 0 included, mean a straight line. This also keeps AddLineOrArc from
// dividing by zero.
constexpr double kStraightRadius = 1e-4;
// Each element's station range is widened by this at both ends during lookup, so that a station at
// a joint is still found after rounding.
constexpr double kLookupWidening = 1e-4;
// Limits above which CheckJoints reports a joint: the distance between end and next start, and the
// change of direction in gon.
constexpr double kPositionJump = 0.002;
constexpr double kKinkGon = 0.0015;
constexpr double kStationDeviation = 0.001;
const QString kModule = QStringLiteral("Axis");

double Normalised200(double gon)
{
    AdaptCyclically(0.0, &gon, 400.0, 200.0);
    return gon;
}

QString Text(unsigned id)
{
    return kxframework::Text(id);
}
} // namespace kxaxis

KxAxis::KxAxis(const QString& name)
{
    SetName(name);
}

// The result of AddLineOrArc is not passed on: if the element is refused, the alignment has a name
// but no elements.
KxAxis::KxAxis(const QString& name, double x1, double y1, double x2, double y2, double startStation, double radius,
               int longArc)
{
    SetName(name);
    AddLineOrArc(x1, y1, x2, y2, startStation, radius, longArc);
}

KxAxis::KxAxis(const QString& name, const std::vector<KxPoint>& vertices, double startStation)
{
    SetName(name);
    double station = startStation;
    // Written as k + 1 < size because size - 1 would wrap round for an empty list; fewer than two
    // vertices give no element.
    for (std::size_t k = 0; k + 1 < vertices.size(); ++k) {
        const double length = vertices[k].DistTo(vertices[k + 1]);
        const double bearing = vertices[k].BearingTo(vertices[k + 1], 2, 1);
        // The station advances only for an accepted element, so a refused segment leaves no gap in
        // the stations. Starting at 100 with lengths 30 and 20, the elements run 100 to 130 and
        // 130 to 150.
        if (AddHzElement(vertices[k].x, vertices[k].y, bearing, station, station + length, 0.0, 0.0, kHzLinear))
            station += length;
    }
}

KxAxis::~KxAxis() = default;

// Appends the line or arc between two points; the sign of the radius sets the sign of the
// curvature. For chord 100 and radius 100, q is 0.5 and alpha 0.5236: the short arc is 104.72 long
// and starts 33.33 gon off the chord's bearing. The long arc has lambda 2.618, length 523.60 and
// starts 166.67 gon off. Together they make the full circle of 628.32.
int KxAxis::AddLineOrArc(double x1, double y1, double x2, double y2, double startStation, double radius, int longArc)
{
    const KxPoint p1(x1, y1);
    const double chord = p1.DistTo(x2, y2);
    const double bearing = chord > 0.0 ? p1.BearingTo(x2, y2, 2, 1) : 0.0;
    if (std::fabs(radius) <= kxaxis::kStraightRadius)
        return AddHzElement(x1, y1, bearing, startStation, startStation + chord, 0.0, 0.0, kHzLinear);
    // Half the chord over the radius is the sine of half the centre angle; alpha takes the sign of
    // the radius.
    const double q = chord / (2.0 * radius);
    double alpha = 0.0;
    if (std::fabs(q) <= 1.0) {
        alpha = std::asin(q);
    } else {
        // No circle of this radius spans the chord, so the smallest one that does is taken, a
        // semicircle with the same sign. Chord 10 with radius 3 gives q = 1.67 and becomes radius
        // 5.
        alpha = std::copysign(1.5707963265, q);
        radius = std::copysign(chord / 2.0, radius);
    }
    // Half the centre angle of the remaining arc. With coincident points alpha is 0, so the long
    // arc becomes a full circle and the short one has length 0.
    const double lambda = kxaxis::kPi - std::fabs(alpha);
    const double phi1 = longArc ? bearing - std::copysign(lambda, alpha) * kxaxis::kGonPerRadian
                                : bearing - alpha * kxaxis::kGonPerRadian;
    const double length = longArc ? std::fabs(2.0 * lambda * radius) : std::fabs(2.0 * alpha * radius);
    // Equal curvature at both ends makes the element a circular arc; lines and arcs share the type
    // kHzLinear.
    return AddHzElement(x1, y1, phi1, startStation, startStation + length, 1.0 / radius, 1.0 / radius, kHzLinear);
}

void KxAxis::SetName(const QString& name)
{
    m_name = name.trimmed();
}

void KxAxis::SetDescription(const QString& description)
{
    m_description = description.trimmed();
}

// Makes a name of fixed width, padded with spaces. With cut set, the text is shortened before its
// leading spaces are dropped, so two leading spaces cost two characters of a long name; without
// it, the name uses the full width. Only spaces are dropped, not tabs.
QString KxAxis::GetName(const QString& text, int cut)
{
    QString name = cut ? text.left(kNameLength) : text;
    qsizetype lead = 0;
    while (lead < name.size() && name[lead] == u' ')
        ++lead;
    name = name.mid(lead).left(kNameLength);
    return name.leftJustified(kNameLength, u' ');
}

KxFeedback& KxAxis::Feedback() const
{
    // Callers can ask without a null test; without a feedback set, the silent one supplies the
    // answers.
    return m_feedback ? *m_feedback : KxFeedback::Silent();
}

// ---- Horizontal table ------------------------------------------------------------------------------------------

void KxAxis::CheckIndex(std::int64_t index) const
{
    // Checked before the index is cast to an unsigned type, where -1 would turn into a huge
    // position.
    if (index < 0 || index >= GetHzElementCount())
        throw kx::InvalidArgument("KxAxis: element index outside the horizontal table");
}

KxHzElement* KxAxis::GetHzElement(std::int64_t index)
{
    CheckIndex(index);
    // The caller may change the element through the returned pointer, so the access alone counts
    // as a change of the table. This happens before the change is made: after a lookup in between,
    // fetch the pointer again before altering the element.
    TouchHz();
    return m_hz[static_cast<std::size_t>(index)].get();
}

const KxHzElement* KxAxis::GetHzElement(std::int64_t index) const
{
    CheckIndex(index);
    return m_hz[static_cast<std::size_t>(index)].get();
}

// Returns the index of the first element that holds the station, or -1. With clamp, a station
// outside the table goes to the first or last element, but one in a gap stays -1: for elements 0
// to 100 and 120 to 200, station -5 gives 0, 250 gives 1 and 110 gives -1.
std::int64_t KxAxis::GetHzElement(double station, int clamp) const
{
    if (m_hz.empty()) return -1;
    UpdateCache();
    const std::int64_t found = m_ascending ? FindBySearch(station) : FindByScan(station);
    if (found >= 0 || !clamp) return found;
    if (station < m_hz.front()->GetStartStation()) return 0;
    if (station > m_hz.back()->GetEndStation()) return GetHzElementCount() - 1;
    return -1;
}

std::int64_t KxAxis::FindByScan(double station) const
{
    // At a joint the earlier element wins: with elements 0 to 100 and 100 to 200, both 100 and
    // 100.00005 give index 0, just as FindBySearch does.
    for (std::size_t i = 0; i < m_hz.size(); ++i) {
        if (m_hz[i]->GetStartStation() - kxaxis::kLookupWidening <= station &&
            station <= m_hz[i]->GetEndStation() + kxaxis::kLookupWidening)
            return static_cast<std::int64_t>(i);
    }
    return -1;
}

std::int64_t KxAxis::FindBySearch(double station) const
{
    // With ascending start stations the first element whose running maximum of end stations reaches the station
    // is the first that can hold it; when it starts too late, every later one does too.
    const std::size_t i = EndMaxLowerBound(station - kxaxis::kLookupWidening);
    // The station lies beyond every end, even with the widening.
    if (i == m_endMax.size()) return -1;
    // The running maximum first reaches the key at i, so it is the end of element i itself, and
    // the loop normally stops at its first pass. For starts 0, 50, 120 and ends 100, 80, 200 the
    // maxima are 100, 100, 200: station 90 finds element 0, while 110 leads to element 2, which
    // starts too late, and gives -1.
    for (std::size_t j = i; j < m_hz.size() && m_starts[j] - kxaxis::kLookupWidening <= station; ++j) {
        if (station <= m_ends[j] + kxaxis::kLookupWidening) return static_cast<std::int64_t>(j);
    }
    return -1;
}

// The table of the running maxima's lower bounds at the bucket bounds narrows the search to the few maxima between
// the two bounds around the key: the bound below the key has its lower bound at or before the key's, the bound
// above at or after it. A key outside the buckets (or no number) is searched in the whole table.
std::size_t KxAxis::EndMaxLowerBound(double key) const
{
    // Without buckets the value -1 leads to the search in the whole table.
    const double at = m_bucketLow.empty() ? -1.0 : (key - m_bucketBase) / m_bucketStep;
    if (at >= 0.0 && at < static_cast<double>(m_bucketLow.size() - 1)) {
        const auto bucket = static_cast<std::size_t>(at);
        // The division is rounded and can land in the neighbouring bucket, so the key is compared
        // with the real bounds before the narrowed range is used.
        if (BucketBound(bucket) <= key && key <= BucketBound(bucket + 1)) {
            const auto first = m_endMax.begin() + static_cast<std::ptrdiff_t>(m_bucketLow[bucket]);
            const auto last = m_endMax.begin() + static_cast<std::ptrdiff_t>(m_bucketLow[bucket + 1]);
            // If every maximum in the range is below the key, the result is last. That is still
            // right, because last marks the first maximum that reaches the upper bound, and the
            // key does not exceed that bound.
            return static_cast<std::size_t>(std::lower_bound(first, last, key) - m_endMax.begin());
        }
    }
    return static_cast<std::size_t>(std::lower_bound(m_endMax.begin(), m_endMax.end(), key) - m_endMax.begin());
}

double KxAxis::BucketBound(std::size_t bucket) const
{
    // Both the building of the table and the lookup must take their bounds from this formula; a
    // differently rounded bound would no longer match the stored positions.
    return m_bucketBase + static_cast<double>(bucket) * m_bucketStep;
}

// Splits the span of the maxima into as many equal buckets as there are elements. Maxima 100, 200,
// 400, 500 give step 100, bounds 100 to 500 and positions 0, 1, 2, 2, 3. Key 250 then falls into
// bucket 1, only position 1 is examined, and the result is 2, the maximum 400.
void KxAxis::BuildStationBuckets() const
{
    // Cleared first, so that each early return leaves no buckets and lookups use the whole table.
    m_bucketLow.clear();
    if (m_endMax.empty()) return;
    m_bucketBase = m_endMax.front();
    const double span = m_endMax.back() - m_bucketBase;
    const std::size_t buckets = m_endMax.size();
    m_bucketStep = span / static_cast<double>(buckets);
    // A single element or equal maxima give step 0. The negated comparison also catches a step
    // that is not a number.
    if (!(m_bucketStep > 0.0) || !std::isfinite(m_bucketStep)) return;
    // One more entry than buckets: the last one closes the final bucket.
    m_bucketLow.resize(buckets + 1);
    // The bounds rise, so the position never has to go back and one pass over the maxima serves
    // all buckets.
    std::size_t low = 0;
    for (std::size_t b = 0; b <= buckets; ++b) {
        const double bound = BucketBound(b);
        while (low < m_endMax.size() && m_endMax[low] < bound)
            ++low;
        m_bucketLow[b] = low;
    }
}

bool KxAxis::StationsAscend() const
{
    for (std::size_t i = 1; i < m_starts.size(); ++i) {
        // Equal start stations still count as ascending.
        if (m_starts[i] < m_starts[i - 1]) return false;
    }
    return true;
}

// Rebuilds everything derived from the horizontal table at the first lookup after a change. The
// order matters: StationsAscend reads m_starts and BuildStationBuckets reads m_endMax. As this
// runs inside const lookups and writes members, const calls on the same alignment must not run at
// the same time in several threads.
void KxAxis::UpdateCache() const
{
    if (m_cacheValid) return;
    m_starts.resize(m_hz.size());
    m_ends.resize(m_hz.size());
    m_endMax.resize(m_hz.size());
    double endMax = -1e300;
    for (std::size_t i = 0; i < m_hz.size(); ++i) {
        m_starts[i] = m_hz[i]->GetStartStation();
        m_ends[i] = m_hz[i]->GetEndStation();
        endMax = std::max(endMax, m_ends[i]);
        m_endMax[i] = endMax;
    }
    m_ascending = StationsAscend();
    BuildStationBuckets();
    BuildExtents();
    m_closed = IsClosed(0.01) != 0;
    m_windowRange.valid = false;
    // Set last, so that an exception on the way leaves the cache marked as outdated.
    m_cacheValid = true;
}

// Takes ownership and appends at the end without sorting by station; ReorderHz does that. The
// index is taken before the push and therefore equals the new position.
int KxAxis::AddHzElement(std::unique_ptr<KxHzElement> element)
{
    if (!element) return 0;
    element->SetIndex(GetHzElementCount());
    element->SetOwner(this);
    m_hz.push_back(std::move(element));
    TouchHz();
    return 1;
}

int KxAxis::AddHzElement(double x1, double y1, double phi1, double s1, double s2, double k1, double k2, int type)
{
    auto element = std::make_unique<KxHzElement>(this);
    // Refused parameters leave the table unchanged; the new element is simply destroyed.
    if (!element->SetParams(x1, y1, phi1, s1, s2, k1, k2, type)) return 0;
    return AddHzElement(std::move(element));
}

// Appends a further element; those already in the table keep their parameters.
int KxAxis::SetHzParams(double x1, double y1, double phi1, double s1, double s2, double k1, double k2, int type)
{
    return AddHzElement(x1, y1, phi1, s1, s2, k1, k2, type);
}

std::unique_ptr<KxHzElement> KxAxis::CopyHzElement(std::int64_t index) const
{
    return std::unique_ptr<KxHzElement>(GetHzElement(index)->Clone());
}

void KxAxis::DeleteHzElement(std::int64_t index)
{
    RemoveHzElement(index);
}

// Hands the element to the caller without owner or index, so it no longer refers to this
// alignment. An index outside the table throws before anything is changed.
std::unique_ptr<KxHzElement> KxAxis::RemoveHzElement(std::int64_t index)
{
    CheckIndex(index);
    std::unique_ptr<KxHzElement> element = std::move(m_hz[static_cast<std::size_t>(index)]);
    m_hz.erase(m_hz.begin() + index);
    element->SetOwner(nullptr);
    element->SetIndex(-1);
    // The elements behind the gap have moved up by one and need new numbers.
    ReassignHz();
    return element;
}

void KxAxis::ReorderHz()
{
    // Stable: of equal start stations the earlier element stays first, as the selection sort keeps them.
    std::stable_sort(m_hz.begin(), m_hz.end(),
                     [](const auto& a, const auto& b) { return a->GetStartStation() < b->GetStartStation(); });
    ReassignHz();
}

void KxAxis::ReassignHz()
{
    for (std::size_t i = 0; i < m_hz.size(); ++i) {
        m_hz[i]->SetIndex(static_cast<std::int64_t>(i));
        m_hz[i]->SetOwner(this);
    }
    TouchHz();
}

void KxAxis::FreeHzTable()
{
    m_hz.clear();
    TouchHz();
}

double KxAxis::GetElementStart(std::int64_t index, KxPoint* point, KxPoint* tangent, double* curvature) const
{
    return GetHzElement(index)->GetStart(point, tangent, curvature);
}

double KxAxis::GetElementEnd(std::int64_t index, KxPoint* point, KxPoint* tangent, double* curvature) const
{
    return GetHzElement(index)->GetEnd(point, tangent, curvature);
}

void KxAxis::GetElementMinMaxStation(std::int64_t index, double* s1, double* s2) const
{
    GetHzElement(index)->GetStations(s1, s2);
}

int KxAxis::GetPosition(std::int64_t index, double station, double offset, KxPoint& point, KxPoint& tangent,
                        double* curvature) const
{
    return GetHzElement(index)->GetPosition(station, offset, point, tangent, curvature);
}

int KxAxis::GetElementInfo(std::int64_t index, double* out) const
{
    // Returns 0 for an index outside the table, where the neighbouring queries throw.
    if (index < 0 || index >= GetHzElementCount()) return 0;
    return GetHzElement(index)->GetKind(out);
}

int KxAxis::IsHzElementMinMax(std::int64_t index, double station) const
{
    const KxHzElement* element = GetHzElement(index);
    // Ten times finer than the lookup widening: a station 0.00005 past the end is still found in
    // the element but does not count as its end.
    return std::fabs(station - element->GetStartStation()) <= 1e-5 ||
                   std::fabs(station - element->GetEndStation()) <= 1e-5
               ? 1
               : 0;
}

int KxAxis::HasSpecialHzElements() const
{
    // Relies on the order of the type values: everything above kHzLinear counts as special.
    return std::any_of(m_hz.begin(), m_hz.end(), [](const auto& e) { return e->GetType() > kHzLinear; }) ? 1 : 0;
}

int KxAxis::HasClothoideDisCont() const
{
    for (std::size_t i = 0; i < m_hz.size(); ++i) {
        const KxHzElement& e = *m_hz[i];
        // Only elements whose curvature changes are tested against their neighbours. A line
        // running straight into an arc is therefore not reported, but a transition from 0 to 0.01
        // followed by an arc of 0.02 is.
        if (std::fabs(e.GetEndCurvature() - e.GetStartCurvature()) <= 1e-8) continue;
        if (i > 0 && std::fabs(m_hz[i - 1]->GetEndCurvature() - e.GetStartCurvature()) > 1e-8) return 1;
        if (i + 1 < m_hz.size() && std::fabs(m_hz[i + 1]->GetStartCurvature() - e.GetEndCurvature()) > 1e-8) return 1;
    }
    return 0;
}

int KxAxis::HasStationGap() const
{
    for (std::size_t i = 1; i < m_hz.size(); ++i) {
        // The absolute value makes overlapping stations count as well as gaps.
        if (std::fabs(m_hz[i]->GetStartStation() - m_hz[i - 1]->GetEndStation()) > kStationGap) return 1;
    }
    return 0;
}

// ---- Stationing ------------------------------------------------------------------------------------------------

int KxAxis::GetMinMaxStation(double* first, double* last, int horizontal) const
{
    // Takes the start of the first and the end of the last element, which are the extremes only if
    // the table is in station order. When there are no elements, the outputs are not written.
    if (horizontal) {
        if (m_hz.empty()) return 0;
        *first = m_hz.front()->GetStartStation();
        *last = m_hz.back()->GetEndStation();
        return 1;
    }
    const std::int64_t count = m_gradient.GetVtElementCount();
    if (count == 0) return 0;
    double s2 = 0.0;
    m_gradient.GetVtElementMinMaxStation(0, first, &s2);
    double s1 = 0.0;
    m_gradient.GetVtElementMinMaxStation(count - 1, &s1, last);
    return 1;
}

int KxAxis::SetStartStation(double station)
{
    if (m_hz.empty()) return 1;
    const double delta = station - m_hz.front()->GetStartStation();
    int withGradient = 1;
    // The question comes only if a gradient exists and the shift exceeds 0.001. Answer 1 moves the
    // gradient along, -2 moves the horizontal elements alone, and anything else cancels with
    // nothing changed. Smaller shifts take the gradient along unasked.
    if (std::fabs(delta) > kxaxis::kStationDeviation && m_gradient.GetVtElementCount() > 0) {
        const std::int64_t answer = Feedback().Ask(kxaxis::kModule, 16770, 1075, 10, kxaxis::Text(16047), delta);
        if (answer != 1 && answer != -2) return 0;
        withGradient = answer == 1 ? 1 : 0;
    }
    SetStartStation(station, withGradient);
    return 1;
}

void KxAxis::SetStartStation(double station, int withGradient)
{
    if (m_hz.empty()) return;
    // Computed once before the loop, since the loop changes the first element's start station.
    const double delta = station - m_hz.front()->GetStartStation();
    for (auto& element : m_hz)
        element->ShiftStations(delta);
    TouchHz();
    if (withGradient) m_gradient.ShiftVtStations(delta);
}

int KxAxis::AdjustStations()
{
    if (m_hz.empty()) return 1;
    double expected = m_hz.front()->GetStartStation();
    double largest = 0.0;
    bool deviating = false;
    for (const auto& element : m_hz) {
        const double deviation = std::fabs(element->GetStartStation() - expected);
        if (deviation > kxaxis::kStationDeviation) {
            deviating = true;
            largest = std::max(largest, deviation);
            // Continues from the station found, so that one jump counts once and not again at each
            // later element. With lengths of 100 and starts 0, 100.5 and 200.5, only the second
            // element deviates, by 0.5.
            expected = element->GetStartStation();
        }
        expected += element->GetLength();
    }
    if (!deviating) return 1;
    const std::int64_t answer = Feedback().Ask(kxaxis::kModule, 18000, 1085, 0, kxaxis::Text(16048), m_name, largest);
    if (answer == 1) {
        AdjustHzStations();
        return 1;
    }
    // Answer -2 keeps the stations and lets the caller go on; any other answer reports a cancel.
    return answer == -2 ? 1 : 0;
}

void KxAxis::AdjustHzStations()
{
    // Must run from front to back, because each element joins the already shifted end of the one
    // before. Ranges 0 to 100, 105 to 205 and 210 to 260 become 0 to 100, 100 to 200 and 200 to
    // 250. The gradient is not moved.
    for (std::size_t i = 1; i < m_hz.size(); ++i)
        m_hz[i]->ShiftStations(m_hz[i - 1]->GetEndStation() - m_hz[i]->GetStartStation());
    TouchHz();
}

// Adds to the counts, so the caller has to set them to zero. Without reports the joints are still
// counted, but nothing is written.
void KxAxis::CheckJoints(std::int64_t counts[3]) const
{
    const auto write = [this](int type, unsigned id, auto... args) {
        if (m_reports) m_reports->WriteError(type, kxaxis::kModule, kxw::Format(kxaxis::Text(id), m_name, args...));
    };
    for (std::size_t i = 1; i < m_hz.size(); ++i) {
        const KxHzElement& previous = *m_hz[i - 1];
        const KxHzElement& element = *m_hz[i];
        // Messages number the elements from 1 and name the later one of the joint.
        const auto number = static_cast<std::int64_t>(i + 1);
        const double jump = element.GetStartStation() - previous.GetEndStation();
        if (std::fabs(jump) > kStationGap) {
            write(2, 16001, number, jump);
            ++counts[2];
        }
        KxPoint end, start;
        const double phi2 = previous.GetEnd(&end);
        const double phi1 = element.GetStart(&start);
        const double distance = end.DistTo(start);
        if (distance > kxaxis::kPositionJump) {
            write(2, 16002, number, distance);
            ++counts[0];
        }
        const double kink = kxaxis::Normalised200(phi2 - phi1);
        if (std::fabs(kink) > kxaxis::kKinkGon) {
            const QString angle = FormatDouble(kink, 4) + QStringLiteral(" gon");
            write(1, 16003, number, angle);
            ++counts[1];
        }
    }
}

// Jumps and kinks are reported but do not make the check fail; only an empty horizontal table or
// the gradient check can. With ask 0, as ReadStandard calls it, the empty table and the joint
// counts raise no question.
int KxAxis::CheckLoaded(int ask)
{
    if (m_hz.empty()) {
        if (ask) Feedback().Ask(kxaxis::kModule, 18000, 1085, 0, kxaxis::Text(16000), m_name);
        return 0;
    }
    // The joints are compared between neighbours in the table, so the elements must be in station
    // order first.
    ReorderHz();
    std::int64_t counts[3] = {0, 0, 0}; // position jumps, kinks, station jumps
    CheckJoints(counts);
    if (ask && (counts[0] || counts[1] || counts[2]))
        Feedback().Ask(kxaxis::kModule, 18000, 1085, 0, kxaxis::Text(16004), m_name, counts[0], counts[1], counts[2]);
    if (m_gradient.GetVtElementCount() == 0) return 1;
    m_gradient.ReorderVt();
    return CheckGradient(0, ask);
}

int KxAxis::CheckGradient(int stopOnError, int ask) const
{
    KxAxisGradientCheck check;
    check.axisName = m_name;
    // False for an empty table, which tells the gradient check that there is no horizontal range
    // to compare with.
    check.hasHzStations = GetMinMaxStation(&check.hzFirst, &check.hzLast, 1) != 0;
    check.reports = m_reports;
    check.feedback = m_feedback;
    return m_gradient.CheckGradient(stopOnError, ask, check);
}

// Closes small position gaps by turning and lengthening each element until its end meets the start
// of the next. Gaps of 0.01 or more and those up to 0.0001 are left alone. The last element has no
// successor and keeps its shape.
void KxAxis::SmoothCurve()
{
    for (std::size_t i = 0; i + 1 < m_hz.size(); ++i) {
        KxHzElement& element = *m_hz[i];
        // On a very short element even a small gap would mean a large turn.
        if (element.GetLength() < 0.1) continue;
        // On a curved element the chord does not grow exactly with the length, so the correction
        // is repeated until the gap is small enough, at most ten times.
        for (int pass = 0; pass < 10; ++pass) {
            KxPoint start, end, next;
            const double phi1 = element.GetStart(&start);
            element.GetEnd(&end);
            m_hz[i + 1]->GetStart(&next);
            const double gap = end.DistTo(next);
            if (!(gap < 0.01 && gap > 1e-4)) break;
            // Turn and extension are measured on the chords from the fixed start point. For a
            // straight element from (0, 0) to (100, 0) whose successor starts at (100.003, 0), the
            // turn is 0 and the end station grows by 0.003.
            const double turn = start.BearingTo(next, 2, 0) - start.BearingTo(end, 2, 0);
            const double longer = start.DistTo(next) - start.DistTo(end);
            if (!element.SetParams(start.x, start.y, phi1 + turn, element.GetStartStation(),
                                   element.GetEndStation() + longer, element.GetStartCurvature(),
                                   element.GetEndCurvature(), element.GetType()))
                break;
        }
    }
    // The lengthened elements have moved their end stations, so the later ones must be joined up
    // again. This call also marks the table as changed, which the direct access to the elements
    // above does not do.
    AdjustHzStations();
}

// ---- Other queries ---------------------------------------------------------------------------------------------

int KxAxis::IsClosed(double tolerance) const
{
    // Reads the elements directly and not the cache, because UpdateCache calls this while the
    // cache is still invalid. Only positions count, not directions, and a tolerance of 0 is never
    // met.
    if (m_hz.empty()) return 0;
    KxPoint start, end;
    m_hz.front()->GetStart(&start);
    m_hz.back()->GetEnd(&end);
    return start.DistTo(end) < tolerance ? 1 : 0;
}

int KxAxis::IsEqual(const KxAxis& other, int withNames, double positionTolerance, double directionTolerance,
                    double tangentTolerance) const
{
    if (&other == this) return 1;
    // The counts must match first, since the loops below use the same index in both alignments.
    if (m_hz.size() != other.m_hz.size() || GetVtElementCount() != other.GetVtElementCount() ||
        GetGradientArc() != other.GetGradientArc())
        return 0;
    for (std::size_t i = 0; i < m_hz.size(); ++i) {
        if (!m_hz[i]->IsEqual(*other.m_hz[i], positionTolerance, directionTolerance, tangentTolerance)) return 0;
    }
    for (std::int64_t i = 0; i < GetVtElementCount(); ++i) {
        if (!GetVtElement(i)->IsEqual(*other.GetVtElement(i))) return 0;
    }
    // Names are compared only in their first kNameLength characters, descriptions in full.
    if (withNames &&
        (m_name.left(kNameLength) != other.m_name.left(kNameLength) || m_description != other.m_description))
        return 0;
    return 1;
}
