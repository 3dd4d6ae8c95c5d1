/*
 * Computes a least-squares adjustment of a survey network by repeated linearisation. Adjust builds
 * normal equations from the observation rows, borders them with datum conditions, solves them and
 * adds the solution to the provisional coordinates; the next run starts from there. WalkRows is
 * the one source of rows and misclosures, used both for building the equations and for the
 * residuals, so the two agree. The statistics, cofactors and accuracy figures read the last
 * solution and the weighted square sum, and are meaningful only after a successful run. Slots
 * number all coordinate components from 1, unknowns only those that are solved for.
 */
#include "adjust/KxNetAdjustment.h"

#include "adjust/KxNetAdjustTexts.h"
#include "adjust/KxNetBaselineRow.h"
#include "adjust/KxNetCheck.h"
#include "adjust/KxNetDistributions.h"
#include "adjust/KxNetInput.h"
#include "adjust/KxNetMatrixWriter.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "platform/KxTrace.h"
#include "utilities/KxAngles.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace kxnetadjustment
{
const QString kModule = QStringLiteral("Network");
// Room reserved for matrix elements per unknown and dimension; pivoting gets four times as much.
constexpr std::int64_t kElementsPerUnknown = 500;
constexpr std::int64_t kElementsPerUnknownPivoting = 2000;

double ComponentOf(const KxNetCoordinates& at, std::size_t point, int component)
{
    if (component == 0) return at.east[point];
    return component == 1 ? at.north[point] : at.height[point];
}

// The point-store coordinate of a point's component.
double GivenOf(const KxNetInput& input, std::size_t point, int component)
{
    const std::vector<double>& values = component == 0 ? input.east : (component == 1 ? input.north : input.height);
    // A component whose array is missing or short counts as 0, in step with the zero padding in
    // CopyProvisionalCoordinates.
    return point < values.size() ? values[point] : 0.0;
}

// The components of the dimension: 0 easting, 1 northing, 2 height.
std::vector<int> Components(int dimension)
{
    // Heights keep the number 2 even when they are the only component. Slot formulas therefore
    // need a case of their own for one dimension.
    if (dimension == 1) return {2};
    return dimension == 2 ? std::vector<int>{0, 1} : std::vector<int>{0, 1, 2};
}
} // namespace kxnetadjustment

// These two texts take their numbers from constants of the class, unlike those of
// kxnetadjust::Text. BuildNmatrix uses both.
KXW_REGISTER_RESOURCES(KxNetAdjustment)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, KxNetAdjustment::kNoUnknownsText, QStringLiteral("Keine Unbekannten"));
    r.AddString(module, KxNetAdjustment::kNegativePllText, QStringLiteral("Summe pll < 0! (auf null gesetzt)"));
}

// Numbers the slots at once, so that questions about unknowns have an answer before the first run.
// Adjust numbers them again on each first run, since the input may have changed by then.
KxNetAdjustment::KxNetAdjustment(const KxNetInput& input) : m_input(input)
{
    m_unknowns.Reset(input);
}

// A temporary network counts as free even if it has control records; ControlCount gives 0 for it
// to match.
bool KxNetAdjustment::IsFreeNetwork() const
{
    return m_input.temporary || m_input.Count(kxNetFixed) == 0;
}

std::int64_t KxNetAdjustment::ControlCount() const
{
    return m_input.temporary ? 0 : m_input.Count(kxNetFixed);
}

// The list holds zero-based point indices. With create set, a free network without a selection
// gets all its points as datum points, and that list is then kept. The result is null if there is
// still no list; otherwise it points into this object and must not outlive it or a change of the
// list.
const std::vector<std::int64_t>* KxNetAdjustment::GetDatumPoints(bool create)
{
    if (!m_datumPoints && create && IsFreeNetwork()) {
        std::vector<std::int64_t> all(static_cast<std::size_t>(m_input.PointCount()));
        std::iota(all.begin(), all.end(), 0);
        m_datumPoints = std::move(all);
    }
    return m_datumPoints ? &*m_datumPoints : nullptr;
}

// Starts the iteration from the given coordinates. Returns 0 for fewer than two points, which
// Adjust takes as a refusal.
int KxNetAdjustment::CopyProvisionalCoordinates()
{
    if (m_input.PointCount() <= 1) return 0;
    m_provisional.east = m_input.east;
    m_provisional.north = m_input.north;
    m_provisional.height = m_input.height;
    const std::size_t n = static_cast<std::size_t>(m_input.PointCount());
    // Brings all three arrays to the number of points, so that later code can index each by point
    // without asking for the dimension. In a plan network without heights, for example, the
    // heights become zeros.
    m_provisional.east.resize(n, 0.0);
    m_provisional.north.resize(n, 0.0);
    m_provisional.height.resize(n, 0.0);
    m_state = kReady;
    return 1;
}

// Puts the datum points of a free network back on their given coordinates, but only before a run
// has been completed.
void KxNetAdjustment::ResetDatumCoordinates()
{
    // Weighted control components are observations of their given values: they go on from where the last run left
    // them, as every other point does.
    if (m_provisional.east.empty() || !IsFreeNetwork() || !m_datumPoints || m_runs > 0) return;
    const int d = m_input.dimension;
    for (const std::int64_t i : *m_datumPoints) {
        const std::size_t p = static_cast<std::size_t>(i);
        if (d != 2) m_provisional.height[p] = m_input.height[p];
        if (d != 1) {
            m_provisional.east[p] = m_input.east[p];
            m_provisional.north[p] = m_input.north[p];
        }
    }
}

// Calls the visitor once for each usable record, with its zero-based index in the input, its
// linearised row at the given coordinates, and the misclosure, observed minus computed. A visitor
// that returns false ends the walk, and the false is passed on to the caller. Records naming a
// point outside 1 to the point count are passed over, so a visitor must not expect an unbroken run
// of indices.
bool KxNetAdjustment::WalkRows(const KxNetCoordinates& at, const RowVisitor& visit) const
{
    const std::int64_t d = m_input.dimension;
    // Weighted control records, point after point and component after component: the given coordinate observed,
    // less the provisional one.
    for (std::int64_t slot = 1; slot <= d * m_input.PointCount(); ++slot) {
        // Record numbers count from 1 here and 0 means none, hence the minus 1 on each use as an
        // index.
        const std::int64_t record = m_unknowns.FindControlRecord(slot);
        if (record == 0 || std::fabs(m_input.obs[static_cast<std::size_t>(record - 1)].sigma) <= 1e-6) continue;
        // Undoes slot = d * point + component + 1. With d = 3, slot 5 gives point 4 / 3 = 1 and
        // component 4 % 3 = 1, the northing of the second point.
        const std::size_t point = static_cast<std::size_t>((slot - 1) / d);
        const int component = d == 1 ? 2 : static_cast<int>((slot - 1) % d);
        // Once a run has moved the point this is no longer zero: given 100.000 and provisional
        // 100.004 make -0.004, which pulls the point back towards its given value according to its
        // weight.
        const double dl =
            kxnetadjustment::GivenOf(m_input, point, component) - kxnetadjustment::ComponentOf(at, point, component);
        if (!visit(record - 1, KxNetObsRow::Build(m_unknowns, at, slot, slot, KxNetObsRow::kControl, 0), dl))
            return false;
    }
    // Shared walk for the kinds whose records stand alone. The kind selects the block, the code
    // the form of the row, and the last argument computes the misclosure from the same geometry
    // the row was built with.
    auto walk = [&](int kind, int code, auto misclosure) {
        const std::int64_t start = m_input.BlockStart(kind);
        const std::span<const KxNetObs> block = m_input.Block(kind);
        for (std::size_t j = 0; j < block.size(); ++j) {
            const KxNetObs& o = block[j];
            if (o.from < 1 || o.to < 1 || o.from > m_input.PointCount() || o.to > m_input.PointCount()) continue;
            const KxNetObsRow row = KxNetObsRow::Build(m_unknowns, at, o.from, o.to, code, o.group);
            if (!visit(start + static_cast<std::int64_t>(j), row, misclosure(o, row.geometry))) return false;
        }
        return true;
    };
    if (d > 1 && !walk(kxNetDistance, KxNetObsRow::kDistance,
                       [](const KxNetObs& o, const KxNetPairGeometry& g) { return o.value - g.hd; }))
        return false;
    if (d > 1) {
        // Directions set by set, each with the provisional orientation of its first direction.
        std::int64_t first = m_input.BlockStart(kxNetDirection);
        const std::int64_t end = first + m_input.Count(kxNetDirection);
        for (std::size_t set = 0; set < m_input.setSizes.size() && first < end; ++set) {
            // Cut to what is left of the block, so set sizes that add up to more than the
            // directions cannot run into the next kind.
            const std::int64_t size = std::min<std::int64_t>(m_input.setSizes[set], end - first);
            double orientation = 0;
            for (std::int64_t i = first; i < first + size; ++i) {
                const KxNetObs& o = m_input.obs[static_cast<std::size_t>(i)];
                if (o.from < 1 || o.to < 1 || o.from > m_input.PointCount() || o.to > m_input.PointCount()) continue;
                const KxNetObsRow row = KxNetObsRow::Build(m_unknowns, at, o.from, o.to, KxNetObsRow::kDirection,
                                                           static_cast<int>(set) + 1);
                // The first direction fixes the set's orientation, so its own misclosure is zero.
                // With a reading of 10 and a bearing of 110 the orientation is 100; a second
                // reading of 60 against a bearing of 160.01 then leaves 60 - 160.01 + 100 = -0.01.
                if (i == first) orientation = row.geometry.bearing - o.value;
                if (!visit(i, row, KxNetObsRow::ReduceAngle(o.value - row.geometry.bearing + orientation)))
                    return false;
            }
            first += size;
        }
        if (!walk(kxNetBearing, KxNetObsRow::kBearing, [](const KxNetObs& o, const KxNetPairGeometry& g) {
                return KxNetObsRow::ReduceAngle(o.value - g.bearing);
            }))
            return false;
    }
    auto heightDifference = [](const KxNetObs& o, const KxNetPairGeometry& g) { return o.value - g.dh; };
    if (d != 2 && (!walk(kxNetLevelled, KxNetObsRow::kHeight, heightDifference) ||
                   !walk(kxNetHeight, KxNetObsRow::kHeight, heightDifference)))
        return false;
    if (d == 3 && !walk(kxNetSlopeDistance, KxNetObsRow::kSlopeDistance,
                        [](const KxNetObs& o, const KxNetPairGeometry& g) { return o.value - g.s; }))
        return false;
    // The computed zenith angle is 100 gon less the elevation angle. Whole turns are removed from
    // the difference: 499.9 observed against 100 computed gives 399.9 / 400, rounded to 1, and a
    // misclosure of 499.9 - 500 = -0.1.
    if (d == 3 && !walk(kxNetZenith, KxNetObsRow::kZenith, [](const KxNetObs& o, const KxNetPairGeometry& g) {
            const double z = 100 - ArcTan(g.dh, g.hd, KxAngleGon, 0);
            return o.value - (z + 400.0 * std::nearbyint((o.value - z) / 400.0));
        }))
        return false;
    return d != 3 || WalkBaselines(at, visit);
}

// Follows the contract of WalkRows. The points and the group are read from the first of the three
// records, and if no rows can be built for a baseline all three are left out together.
bool KxNetAdjustment::WalkBaselines(const KxNetCoordinates& at, const RowVisitor& visit) const
{
    // Three records per baseline: dX, dY, dZ between the same points.
    const std::int64_t start = m_input.BlockStart(kxNetBaseline);
    const std::span<const KxNetObs> block = m_input.Block(kxNetBaseline);
    // Written as j + 2 < size because the size is unsigned: size - 2 would wrap round for an empty
    // block. An incomplete group at the end is ignored.
    for (std::size_t j = 0; j + 2 < block.size(); j += 3) {
        const KxNetObs& o = block[j];
        if (o.from < 1 || o.to < 1 || o.from > m_input.PointCount() || o.to > m_input.PointCount()) continue;
        const std::optional<KxNetBaselineRow::Rows> rows =
            KxNetBaselineRow::Build(m_unknowns, m_input, at, o.from, o.to, o.group);
        if (!rows) continue;
        for (std::size_t k = 0; k < 3; ++k) {
            const std::int64_t record = start + static_cast<std::int64_t>(j + k);
            if (!visit(record, rows->rows[k], block[j + k].value - rows->computed[k])) return false;
        }
    }
    return true;
}

// Returns the number of unknowns, or -1 if the user cancels, there is nothing to solve for, the
// capacity is exceeded or a row is refused. Datum conditions are not in that number;
// AddDatumConditions appends them afterwards.
std::int64_t KxNetAdjustment::BuildNmatrix(bool firstRun, bool reportProgress, KxFeedback& feedback)
{
    using namespace kxnetadjustment;
    const double start = 0;
    const double range = 40;
    if (reportProgress && (!feedback.Progress(start) || !feedback.Progress(kxnetadjust::Text(29400)))) return -1;
    // Fixed components keep their slot but get no unknown, so they take up no row in the
    // equations.
    const std::int64_t u = m_unknowns.SlotCount() - m_unknowns.FixedCount();
    if (u > m_normals.UnknownCapacity()) {
        feedback.Ask(kModule, 0, 1105, 1, 1000u, m_normals.UnknownCapacity());
        return -1;
    }
    if (u <= 0) {
        feedback.Ask(kModule, 0, 1055, 0, kNoUnknownsText);
        return -1;
    }
    // Has to come before the walk, which adds each row into the equations started here.
    m_normals.Start(u, m_input.sigma0);
    const double records =
        static_cast<double>(std::max<std::int64_t>(1, static_cast<std::int64_t>(m_input.obs.size())));
    std::int64_t observed = 0;
    const bool tracing = kxw::IsTraceOn();
    const bool built = WalkRows(m_provisional, [&](std::int64_t record, const KxNetObsRow& row, double dl) {
        const KxNetObs& o = m_input.obs[static_cast<std::size_t>(record)];
        if (m_normals.AddToNormals(row, o.sigma, dl, feedback) < 0) return false;
        if (tracing) TraceRow(record, dl);
        if (o.type == kxNetFixed || !reportProgress) return true;
        // Control records are not counted although the divisor includes them, so the bar may stop
        // short of 40. With 200 records, the 50th counted one shows 50 * 40 / 200 = 10. A false
        // from Progress stops the build.
        return feedback.Progress(start + static_cast<double>(++observed) * range / records);
    });
    if (!built) return -1;
    // Pll is the starting value for pvv in Adjust, so a negative sum is replaced before it gets
    // there. The note appears on the first run only, to keep it from being repeated with each
    // iteration.
    if (m_normals.Pll() < 0) {
        m_normals.SetPll(0);
        if (firstRun) feedback.Note(kModule, kxw::LoadString(kNegativePllText));
    }
    // UpdateCoordinates will move the provisional coordinates, while Residuals still needs the
    // ones these rows were built with.
    m_linearisedAt = m_provisional;
    return u;
}

// Adds one condition unknown for each flagged defect, with coefficients over the datum points or,
// without a selection, over all points. Must follow BuildNmatrix, since the conditions extend its
// equations. Returns 0 if the equations cannot take a condition or one of its elements.
int KxNetAdjustment::AddDatumConditions(const KxNetDatumDefects& defects, bool firstRun, KxFeedback& feedback)
{
    using namespace kxnetadjustment;
    using P = KxNetDatumDefects;
    if (defects.Count() == 0) return 1;
    const int d = m_input.dimension;
    const std::vector<int> components = Components(d);
    std::vector<std::int64_t> all;
    const std::vector<std::int64_t>* points = m_datumPoints ? &*m_datumPoints : nullptr;
    if (!points) {
        all.resize(static_cast<std::size_t>(m_input.PointCount()));
        std::iota(all.begin(), all.end(), 0);
        points = &all;
    }
    // Means and ranges of the components over the datum points, at the point of linearisation.
    std::array<double, 3> mean{};
    std::array<double, 3> range{};
    for (const int c : components) {
        double low = 1e300, high = -1e300, sum = 0;
        for (const std::int64_t p : *points) {
            const double v = ComponentOf(m_provisional, static_cast<std::size_t>(p), c);
            low = std::min(low, v);
            high = std::max(high, v);
            sum += v;
        }
        mean[static_cast<std::size_t>(c)] = points->empty() ? 0 : sum / static_cast<double>(points->size());
        range[static_cast<std::size_t>(c)] = points->empty() ? 0 : high - low;
    }
    // Scales the centred coordinates to about the size of the 1.0 in the shift conditions. Ranges
    // of 100 and 300 give f = 400 / 4 = 100, so a point 50 east of the mean gets e = 0.5.
    double f = d == 1 ? range[2] / 4 : (range[0] + range[1]) / 4;
    // Datum points that coincide, or a single one, have no extent; 1 avoids a division by zero.
    // The negated comparison catches a NaN as well.
    if (!(f > 1e-9)) f = 1;
    // The condition's value on component c of point p, and whether the condition reaches that component.
    auto value = [&](int parameter, std::size_t p, int c, bool& reaches) {
        // Taking the mean off makes the values sum to zero over the datum points, which separates
        // the rotation and scale conditions from the shifts.
        const double e = (m_provisional.east.empty() ? 0 : m_provisional.east[p] - mean[0]) / f;
        const double n = (m_provisional.north.empty() ? 0 : m_provisional.north[p] - mean[1]) / f;
        const double h = (m_provisional.height.empty() ? 0 : m_provisional.height[p] - mean[2]) / f;
        reaches = true;
        switch (parameter) {
        case P::kEastShift:
            reaches = c == 0;
            return 1.0;
        case P::kNorthShift:
            reaches = c == 1;
            return 1.0;
        case P::kHeightShift:
            reaches = c == 2;
            return 1.0;
        case P::kScale:
            return c == 0 ? e : (c == 1 ? n : h);
        case P::kRotation:
            reaches = c != 2;
            // A small rotation moves a point across its distance from the mean: e = 0.5 and n =
            // 0.25 give 0.25 on the easting and -0.5 on the northing. The two tilts below do the
            // same with the height and one plan component.
            return c == 0 ? n : -e;
        case P::kTiltEast:
            reaches = c != 0;
            return c == 1 ? h : -n;
        default:
            reaches = c != 1;
            return c == 0 ? h : -e;
        }
    };
    // Indexed by the parameter number, so the order must stay that of the parameters before
    // kRotation.
    const char* const notes[] = {"Netz gegen Verschiebung in Ost gesichert",
                                 "Netz gegen Verschiebung in Nord gesichert",
                                 "Netz gegen Verschiebung in der Höhe gesichert", "Netz gegen Maßstab gesichert"};
    bool rotationNoted = false;
    for (int parameter = 0; parameter < P::kParameters; ++parameter) {
        if (!defects.flags[static_cast<std::size_t>(parameter)]) continue;
        if (!m_normals.AppendConditionUnknown(feedback)) return 0;
        for (const std::int64_t p : *points) {
            for (const int c : components) {
                // In a height network the component is 2 but each point has just one slot; the
                // general formula would give p + 3 there and hit another point.
                const std::int64_t slot = d == 1 ? p + 1 : d * p + c + 1;
                const std::int64_t unknown = m_unknowns.UnknownOfSlot(slot);
                bool reaches = false;
                const double v = value(parameter, static_cast<std::size_t>(p), c, reaches);
                // Fixed components have no unknown and contribute nothing. Components the
                // condition does not reach are left out too, or a shift in easting would also put
                // its 1.0 on the northings.
                if (unknown > 0 && reaches && !m_normals.AddConditionElement(unknown, v, feedback)) return 0;
            }
        }
        if (!firstRun) continue;
        // The rotation and both tilts share one text, so it is noted once however many of them are
        // flagged.
        if (parameter < P::kRotation)
            feedback.Note(kModule, QString::fromUtf8(notes[parameter]));
        else if (!rotationNoted)
            feedback.Note(kModule, kxnetadjust::Text(29401));
        rotationNoted = rotationNoted || parameter >= P::kRotation;
    }
    // More constraints, from control components and conditions together, than the datum has
    // parameters means that some conditions were not needed. The user is told and the run goes on,
    // as the answer is not used.
    if (firstRun && GetDatumParameterCount() < ControlCount() + m_normals.Conditions()) {
        if (m_input.temporary)
            feedback.Ask(kModule, 0, 1085, 0, kxnetadjust::Text(29402), m_input.title);
        else
            feedback.Ask(kModule, 0, 1085, 0, kxnetadjust::Text(29403));
    }
    return 1;
}

// Compares the set sigma of unit weight with the one the observations suggest, and asks only if
// they are far apart and the control is weak. Returns 1 to go on and 0 if the user declines, which
// ends Adjust.
int KxNetAdjustment::CheckSigma0(KxFeedback& feedback) const
{
    const int d = m_input.dimension;
    double count = 0;
    double sum = 0;
    // Relies on the observation kinds being numbered without a gap from slope distances to
    // baselines.
    for (int kind = kxNetSlopeDistance; kind <= kxNetBaseline; ++kind) {
        for (const KxNetObs& o : m_input.Block(kind)) {
            if (o.from < 1 || o.to < 1 || o.from > m_input.PointCount() || o.to > m_input.PointCount()) continue;
            double sigma = std::fabs(o.sigma);
            if (kind == kxNetDirection || kind == kxNetBearing || kind == kxNetZenith) {
                const KxNetPairGeometry g = KxNetObsRow::Geometry(m_provisional, o.from, o.to, d);
                // Turns an angular sigma into the length it spans at the target, so that angles
                // and distances can be averaged together. Zenith angles act along the slope
                // distance, the others along the horizontal one.
                sigma *= (kind == kxNetZenith ? g.s : g.hd) / KxNetObsRow::kRho;
            }
            if (!(sigma > 0)) continue;
            count += 1;
            sum += 1 / (sigma * sigma);
        }
    }
    if (count == 0) return 1;
    // Root of the harmonic mean of the variances, in which precise observations dominate. Sigmas
    // of 0.002 and 0.004 give sqrt(2 / 312500) = 0.00253, so the suggested value is 0.00126.
    // Against a set sigma of 0.001 the ratio is 1.26 and passes; against 0.01 it is 0.126, below
    // 0.4.
    const double s = std::sqrt(count / sum);
    const double ratio = (s / 2) / m_input.sigma0;
    if (ratio >= 0.4 && ratio <= 5) return 1;
    std::array<std::int64_t, 4> perMark{};
    // In a control record `to` holds a component mark: 1 and 2 are counted as plan, 3 as height.
    // In a height network every counted record is taken as height.
    for (const KxNetObs& record : m_input.Block(kxNetFixed))
        if (record.to >= 1 && record.to <= 3) ++perMark[static_cast<std::size_t>(d == 1 ? 3 : record.to)];
    const bool weakHeight = perMark[3] == 0;
    const bool weakPlan = perMark[1] + perMark[2] < 3;
    const bool weak = d == 1 ? weakHeight : (d == 2 ? weakPlan : weakHeight || weakPlan);
    if (!weak) return 1;
    const std::int64_t answer =
        feedback.Ask(kxnetadjustment::kModule, 0, 1090, 0, kxnetadjust::Text(29404), m_input.sigma0, s / 2);
    return answer == 1 ? 1 : 0;
}

// Observations plus constraints minus unknowns. A free plan network with 10 distances, 4 points
// and 3 conditions has 10 + 3 - 8 = 5. It reads the number of conditions from the equations, so
// AddDatumConditions has to run first.
std::int64_t KxNetAdjustment::CalcRedundancy() const
{
    const KxNetInput& in = m_input;
    const std::int64_t n = in.PointCount();
    const std::int64_t d = in.dimension;
    using U = KxNetUnknowns;
    // The terms in the order of the trace lines: name, count, sign.
    struct Term
    {
        const char* name;
        std::int64_t count;
        int sign;
    };
    const Term conditions{"n[22]", m_whole ? m_wholeDefect : m_normals.Conditions(), 1};
    const Term fixes{"FixCount", ControlCount(), 1};
    // All components of all points are subtracted, fixed ones included; the control count above
    // adds those back.
    const Term points{d == 1 ? "n[0]" : (d == 2 ? "n[0]*2" : "n[0]*3"), d * n, -1};
    const Term orientations{"n[ORIENT]", m_unknowns.Count(U::kOrientation), -1};
    const Term constants{"n[CONSTHZ]", m_unknowns.Count(U::kConstant), -1};
    const Term scales{"n[SCALEHZ]", m_unknowns.Count(U::kDistanceScale), -1};
    std::vector<Term> terms;
    if (d == 1) {
        terms = {{"n[DHEIGHT]", in.Count(kxNetHeight), 1},
                 {"n[LEVELED]", in.Count(kxNetLevelled), 1},
                 conditions,
                 fixes,
                 points,
                 orientations};
    } else if (d == 2) {
        terms = {{"n[HZDIST]", in.Count(kxNetDistance), 1},
                 {"n[DIRECTION]", in.Count(kxNetDirection), 1},
                 {"n[AZIMUTH]", in.Count(kxNetBearing), 1},
                 conditions,
                 fixes,
                 points,
                 constants,
                 scales,
                 orientations};
    } else {
        terms = {{"n[BASELINE]", in.Count(kxNetBaseline), 1},
                 conditions,
                 fixes,
                 {"n[DISTANCE]", in.Count(kxNetSlopeDistance), 1},
                 {"n[HZDIST]", in.Count(kxNetDistance), 1},
                 {"n[DIRECTION]", in.Count(kxNetDirection), 1},
                 {"n[AZIMUTH]", in.Count(kxNetBearing), 1},
                 {"n[DHEIGHT]", in.Count(kxNetHeight), 1},
                 {"n[LEVELED]", in.Count(kxNetLevelled), 1},
                 {"n[ZENITH]", in.Count(kxNetZenith), 1},
                 points,
                 constants,
                 scales,
                 orientations,
                 {"n[SCALEGPS]", m_unknowns.Count(U::kGnssScale), -1},
                 {"n[ROTWGSX]", m_unknowns.Count(U::kRotationX), -1},
                 {"n[ROTWGSY]", m_unknowns.Count(U::kRotationY), -1},
                 {"n[ROTWGSZ]", m_unknowns.Count(U::kRotationZ), -1},
                 {"", m_unknowns.Count(U::kSlopeScale), -1}};
    }
    std::int64_t redundancy = 0;
    for (const Term& term : terms) {
        redundancy += term.sign * term.count;
        if (*term.name) // the slope-distance scales have no line of their own
            kxw::Trace(QStringLiteral("Network.CalcRedundancy: %-13s= %Id"), QString::fromLatin1(term.name),
                       term.count);
    }
    kxw::Trace(QStringLiteral("Network.CalcRedundancy: Redundancy   = %Id"), redundancy);
    return redundancy;
}

// Performs one iteration and returns 1, or 0 if a step refuses or the user stops it. The first run
// sets up everything from the input; later runs keep the numbering of the unknowns and the
// elimination order and only linearise again at the improved coordinates. The steps depend on each
// other in the order given.
int KxNetAdjustment::Adjust(const RunOptions& options, KxFeedback& feedback)
{
    // The cofactors belong to the previous solution. Clearing the flag as well lets
    // CofactorsResolved compute them afresh when they are next asked for.
    m_inverse.Clear();
    m_inverseTried = false;
    if (options.firstRun) {
        m_runs = 0;
        m_whole = false;
        m_full.Free();
        m_solution.Clear();
        m_unknowns.Reset(m_input);
        const std::int64_t perUnknown =
            options.pivoting ? kxnetadjustment::kElementsPerUnknownPivoting : kxnetadjustment::kElementsPerUnknown;
        const std::int64_t capacity = m_unknowns.Capacity();
        // The second argument is the room for matrix elements: 300 possible unknowns in three
        // dimensions make 3 * 300 * 500 = 450000, or 1800000 with pivoting.
        m_normals.Allocate(capacity, m_input.dimension * capacity * perUnknown);
        // The order matters: the caller's prepare step finds provisional coordinates already in
        // place, and CheckSigma0 needs them to turn angles into lengths.
        if (!CopyProvisionalCoordinates() || (options.prepare && !options.prepare()) ||
            !m_unknowns.SetupAdditionalUnknowns(m_input, feedback) || !CheckSigma0(feedback))
            return 0;
    } else if (m_provisional.east.empty() || m_whole) {
        return 0; // nothing to go on from (an epoch adjustment has no sparse equations)
    }
    if (BuildNmatrix(options.firstRun, options.reportProgress, feedback) <= 0) return 0;
    m_state = kBuilt;
    if (!AddDatumConditions(options.defects, options.firstRun, feedback)) return 0;
    m_redundancy = CalcRedundancy();
    if ((options.firstRun || options.check) && !KxNetCheck::CheckNmatrix(*this, options.reportProgress, feedback))
        return 0;
    // Copied before solving, so that pvv below does not depend on what Solve leaves in the
    // equations. Entry 0 stays unused, because unknowns count from 1.
    std::vector<double> rhs(static_cast<std::size_t>(m_normals.Total() + 1));
    for (std::int64_t k = 1; k <= m_normals.Total(); ++k)
        rhs[static_cast<std::size_t>(k)] = m_normals.RightHandSide(k);
    KxNetSolution::Settings settings;
    settings.pivoting = options.pivoting;
    settings.firstRun = options.firstRun;
    // The pattern of the equations carries over between runs, so the order found in the first can
    // serve again.
    settings.reuseOrder = !options.firstRun;
    settings.reportProgress = options.reportProgress;
    const auto nameOf = [this](std::int64_t k) { return m_unknowns.UnknownName(m_input, k); };
    if (m_solution.Solve(m_normals, settings, feedback, nameOf) < 0) return 0;
    // Uses the least-squares identity vPv = lPl - n * x, which gives the weighted square sum of
    // the residuals without computing them.
    double pvv = m_normals.Pll();
    for (std::int64_t k = 1; k <= m_normals.Total(); ++k)
        pvv -= rhs[static_cast<std::size_t>(k)] * m_solution.Value(k);
    // For a nearly perfect fit, rounding can take the difference slightly below zero, and the
    // square roots taken of it later would fail.
    m_pvv = std::max(pvv, 0.0);
    if (options.firstRun && options.matrixOutput &&
        KxNetMatrixWriter(*this, *options.matrixOutput).Write(options.matrixFile, feedback) == 0)
        return 0;
    // The accuracy functions demand at least kAdjusted, so the state reaches it only when the
    // coordinates are complete.
    m_state = kUpdating;
    UpdateCoordinates();
    m_state = kAdjusted;
    ++m_runs;
    return 1;
}

// The solution holds corrections, not coordinates, so it is added. It must be applied exactly once
// for each solve.
void KxNetAdjustment::UpdateCoordinates()
{
    // Without measured values there is nothing to correct: the coordinates stay, and only the
    // accuracy figures are of interest.
    if (!m_input.measured) return;
    const int d = m_input.dimension;
    for (std::int64_t p = 0; p < m_input.PointCount(); ++p) {
        for (const int c : kxnetadjustment::Components(d)) {
            // Same slot rule as in AddDatumConditions, with its own case for height networks.
            const std::int64_t unknown = m_unknowns.UnknownOfSlot(d == 1 ? p + 1 : d * p + c + 1);
            if (unknown <= 0) continue;
            const double x = m_solution.Value(unknown);
            const std::size_t i = static_cast<std::size_t>(p);
            if (c == 0)
                m_provisional.east[i] += x;
            else if (c == 1)
                m_provisional.north[i] += x;
            else
                m_provisional.height[i] += x;
        }
    }
}

// Bounds for the ratio of the estimated to the set sigma, with half of m_alpha on each side. For a
// redundancy of 10 and an alpha of 0.05 the quantiles 3.247 and 20.483 give about 0.570 and 1.431.
// Without redundancy it returns 0 and leaves both arguments untouched.
int KxNetAdjustment::GetGlobalTestBounds(double& lower, double& upper) const
{
    if (m_redundancy <= 0) return 0;
    const double r = static_cast<double>(m_redundancy);
    lower = std::sqrt(kxnet::ChiSquareQuantile(m_redundancy, m_alpha / 2) / r);
    upper = std::sqrt(kxnet::ChiSquareQuantile(m_redundancy, 1 - m_alpha / 2) / r);
    return 1;
}

// Without redundancy the test comes back in its default state, so nothing is divided by zero.
KxNetAdjustment::GlobalTest KxNetAdjustment::GetGlobalTest() const
{
    GlobalTest test;
    if (!GetGlobalTestBounds(test.lower, test.upper)) return test;
    test.s0 = std::sqrt(m_pvv / static_cast<double>(m_redundancy));
    test.ratio = test.s0 / m_input.sigma0;
    test.passed = test.lower <= test.ratio && test.ratio <= test.upper;
    return test;
}

// The index counts from 0 here but from 1 in the solution. An index out of range, or a missing
// solution, gives 0.
double KxNetAdjustment::GetUnknownValue(std::int64_t i) const
{
    return m_solution.IsSolved() && i >= 0 && i < m_solution.Total() ? m_solution.Value(i + 1) : 0.0;
}

// Solves for column k once and picks the listed rows from it, which is cheaper than one request
// per element when several share a column. Without a solution the output is left as it was.
void KxNetAdjustment::GetCofactors(std::int64_t k, std::span<const std::int64_t> list, std::span<double> out,
                                   KxFeedback& feedback) const
{
    if (!m_solution.IsSolved()) return;
    std::vector<double> column;
    m_solution.ComputeCofactorColumn(k, column, feedback);
    // Entries that are not a valid unknown, such as the 0 or less of a fixed component, give 0: a
    // fixed value has no variance.
    for (std::size_t i = 0; i < list.size() && i < out.size(); ++i)
        out[i] = list[i] > 0 && list[i] < static_cast<std::int64_t>(column.size())
                     ? column[static_cast<std::size_t>(list[i])]
                     : 0.0;
}

// Answers from the stored inverse only and starts no column solve, so an empty result does not
// mean that the cofactor is zero. DiagonalCofactor shows the fallback.
std::optional<double> KxNetAdjustment::PatternCofactor(std::int64_t a, std::int64_t b) const
{
    return CofactorsResolved() ? m_inverse.Cofactor(a, b) : std::nullopt;
}

// Computes the inverse on first demand and remembers the attempt, even a failed one, so a failure
// is not repeated for each element. Adjust resets this with each run.
bool KxNetAdjustment::CofactorsResolved() const
{
    if (!m_inverseTried) {
        m_inverseTried = true;
        m_inverse.Compute(m_solution);
    }
    return m_inverse.IsComputed();
}

// Tries the stored inverse first and otherwise solves for the whole column, which costs far more
// per call. Empty if that fails too.
std::optional<double> KxNetAdjustment::DiagonalCofactor(std::int64_t k, KxFeedback& feedback) const
{
    if (const std::optional<double> q = PatternCofactor(k, k)) return q;
    std::vector<double> column;
    if (!m_solution.ComputeCofactorColumn(k, column, feedback)) return std::nullopt;
    return column[static_cast<std::size_t>(k)];
}

// Computes v = A * x - dl for each record. Records that WalkRows passes over keep 0, and without a
// solution all are 0.
std::vector<double> KxNetAdjustment::Residuals() const
{
    std::vector<double> residuals(m_input.obs.size(), 0.0);
    if (!m_solution.IsSolved() || m_linearisedAt.east.empty()) return residuals;
    // Walks at the point of linearisation. The provisional coordinates already contain x, so using
    // them would count the correction twice.
    WalkRows(m_linearisedAt, [&](std::int64_t record, const KxNetObsRow& row, double dl) {
        // Example: a misclosure of 0.005, of which the corrections explain 0.003, leaves v =
        // -0.005 + 0.003 = -0.002.
        double v = -dl;
        for (int i = 0; i < row.used; ++i) {
            const std::int64_t unknown = row.unknowns[static_cast<std::size_t>(i)];
            if (unknown > 0) v += row.coefficients[static_cast<std::size_t>(i)] * m_solution.Value(unknown);
        }
        residuals[static_cast<std::size_t>(record)] = v;
        return true;
    });
    return residuals;
}

// One trace line of the build: the kind's letter, the index within the kind (directions: set and index within the
// set), both points and the misclosure.
void KxNetAdjustment::TraceRow(std::int64_t record, double dl) const
{
    const KxNetObs& o = m_input.obs[static_cast<std::size_t>(record)];
    if (o.type == kxNetFixed) return;
    const std::int64_t j = record - m_input.BlockStart(o.type);
    if (o.type == kxNetDirection) {
        std::int64_t set = 0;
        std::int64_t first = 0;
        // Skips whole sets until the one holding index j. With sets of 5 and 4 and j = 6, the
        // first set is passed, so set 1 and index 6 - 5 = 1 are traced.
        while (set < static_cast<std::int64_t>(m_input.setSizes.size()) &&
               first + m_input.setSizes[static_cast<std::size_t>(set)] <= j)
            first += m_input.setSizes[static_cast<std::size_t>(set++)];
        kxw::Trace(QStringLiteral("Network.BuildNmatrix: R lr=%Id j=%Id from=%Id to=%Id dl=%.6f"), set, j - first,
                   o.from, o.to, dl);
        return;
    }
    // Indexed by the record type, with a blank for 0, so it has to follow the numbering of the
    // types.
    const char letters[] = " FDERKLHVB";
    const QString format = o.type == kxNetDistance
                               ? QStringLiteral("Network.BuildNmatrix: %c j=%Id from=%Id to=%Id dl=%.5f")
                               : QStringLiteral("Network.BuildNmatrix: %c j=%Id from=%Id to=%Id dl=%.6f");
    kxw::Trace(format, letters[o.type], j, o.from, o.to, dl);
}

// The estimate from the residuals if there are measured values and redundancy, otherwise the set
// sigma. A pvv of 0.00004 with a redundancy of 10 gives sqrt(0.000004) = 0.002.
double KxNetAdjustment::GetUnitWeightSigma() const
{
    if (m_input.measured && m_redundancy > 0) return std::sqrt(m_pvv / static_cast<double>(m_redundancy));
    return m_input.sigma0;
}

// Returns -1 where there is no sigma to give (no adjustment, index out of range, fixed component)
// and 0 where the cofactor is not positive or could not be computed. The component c is the place
// within the point's slots, so in a height network c = 0 means the height.
double KxNetAdjustment::ComponentSigma(std::int64_t p, int c, double s, KxFeedback& feedback) const
{
    const int d = m_input.dimension;
    if (m_state < kAdjusted || !m_solution.IsSolved() || p < 0 || p >= m_input.PointCount() || c < 0 || c >= d)
        return -1;
    const std::int64_t k = m_unknowns.UnknownOfSlot(d * p + c + 1);
    if (k <= 0) return -1;
    const std::optional<double> q = DiagonalCofactor(k, feedback);
    if (!q) return 0;
    return *q > 0 ? std::sqrt(*q) * s : 0.0;
}

// Averages and maxima for easting, northing, height and, at index 3, plan position. The summary is
// already filled when the question about unresolved cofactors comes, and returns 0 only reports
// that there is no adjustment or that the user declined.
int KxNetAdjustment::GetAccuracySummary(AccuracySummary& summary, KxFeedback& feedback) const
{
    summary = AccuracySummary();
    if (m_state < kAdjusted || !m_solution.IsSolved()) return 0;
    const double s = GetUnitWeightSigma();
    const int d = m_input.dimension;
    std::array<std::int64_t, 4> counted{};
    std::int64_t unresolved = 0;
    auto sigmaOf = [&](std::int64_t slot) {
        const std::int64_t k = m_unknowns.UnknownOfSlot(slot);
        if (k <= 0) return -1.0;
        const std::optional<double> q = DiagonalCofactor(k, feedback);
        if (!q) ++unresolved;
        return q.value_or(0) > 0 ? std::sqrt(*q) * s : 0.0;
    };
    for (std::int64_t p = 0; p < m_input.PointCount(); ++p) {
        // -1 marks a component that does not exist or is fixed. It is left out of the averages,
        // unlike a sigma of 0, which counts.
        std::array<double, 4> sigma{-1, -1, -1, -1};
        if (d != 1) {
            sigma[0] = sigmaOf(d * p + 1);
            sigma[1] = sigmaOf(d * p + 2);
        }
        if (d != 2) sigma[2] = sigmaOf(d == 1 ? p + 1 : d * p + 3);
        // The position sigma is the root of the square sum: 0.003 and 0.004 give 0.005. If only
        // one of the two components is free, the other enters as 0.
        if (sigma[0] >= 0 || sigma[1] >= 0)
            sigma[3] = std::sqrt(std::max(sigma[0], 0.0) * std::max(sigma[0], 0.0) +
                                 std::max(sigma[1], 0.0) * std::max(sigma[1], 0.0));
        for (std::size_t c = 0; c < 4; ++c) {
            if (sigma[c] < 0) continue;
            summary.average[c] += sigma[c];
            ++counted[c];
            // A strict comparison, so the first of several equal points is reported. Point numbers
            // in the summary count from 1.
            if (sigma[c] > summary.maximum[c]) {
                summary.maximum[c] = sigma[c];
                summary.pointOfMaximum[c] = p + 1;
            }
        }
    }
    for (std::size_t c = 0; c < 4; ++c)
        if (counted[c] > 0) summary.average[c] /= static_cast<double>(counted[c]);
    if (unresolved > 0 && feedback.Ask(kxnetadjustment::kModule, 0, 1090, 0, kxnetadjust::Text(29405)) != 1) return 0;
    return 1;
}

// Limits for two-sided tests at 99 and 95 percent, in that order; DescribeUnknown relies on the
// stricter one coming first.
std::array<double, 2> KxNetAdjustment::SignificanceQuantiles() const
{
    if (m_redundancy <= 0) return {0, 0};
    return {kxnet::StudentQuantile(m_redundancy, 0.995), kxnet::StudentQuantile(m_redundancy, 0.975)};
}

// Describes one additional unknown, with value and sigma both multiplied by unit. An unknown that
// was not set up or not solved for comes back in its default state.
KxNetAdjustment::DistanceUnknown KxNetAdjustment::DescribeUnknown(KxNetUnknowns::Additional kind, std::int64_t number,
                                                                  double unit, const std::array<double, 2>& quantiles,
                                                                  KxFeedback& feedback) const
{
    DistanceUnknown unknown;
    const std::int64_t k = m_unknowns.UnknownOfSlot(m_unknowns.AdditionalSlot(kind, number));
    if (number <= 0 || k <= 0) return unknown;
    const double q = DiagonalCofactor(k, feedback).value_or(0);
    unknown.determined = true;
    unknown.value = m_solution.Value(k) * unit;
    unknown.sigma = (q > 0 ? std::sqrt(q) : 0.0) * m_input.sigma0 * unit;
    // The threshold is scaled by unit like the sigma, so the choice does not depend on the unit. A
    // sigma of practically zero would blow up the quotient and gets a fixed large value instead.
    const double t = unknown.sigma > 1e-6 * unit ? std::fabs(unknown.value) / unknown.sigma : 1000;
    // 0 is significant at 99 percent, 1 at 95 percent only, 2 not significant. With a redundancy
    // of 10 the limits are 3.169 and 2.228, so t = 2.5 gives 1.
    unknown.significance = t >= quantiles[0] ? 0 : (t >= quantiles[1] ? 1 : 2);
    return unknown;
}

// Goes through groups 0 to 9; a group without such an unknown keeps the default entry. The
// quantiles are computed once, as they depend on the redundancy alone.
KxNetAdjustment::DistanceUnknowns KxNetAdjustment::GetDistanceUnknowns(KxFeedback& feedback) const
{
    DistanceUnknowns result;
    if (!m_solution.IsSolved()) return result;
    const std::array<double, 2> quantiles = SignificanceQuantiles();
    for (int g = 0; g < 10; ++g) {
        result.constants[static_cast<std::size_t>(g)] =
            DescribeUnknown(KxNetUnknowns::kConstant, m_unknowns.ConstantOfGroup(g), 1.0, quantiles, feedback);
        result.scales[static_cast<std::size_t>(g)] =
            DescribeUnknown(KxNetUnknowns::kDistanceScale, m_unknowns.ScaleOfGroup(g), 1000.0, quantiles, feedback);
    }
    return result;
}

KxNetAdjustment::GnssUnknowns KxNetAdjustment::GetGnssUnknowns(KxFeedback& feedback) const
{
    using U = KxNetUnknowns;
    GnssUnknowns result;
    if (!m_solution.IsSolved()) return result;
    const std::array<double, 2> quantiles = SignificanceQuantiles();
    // The order fixes the meaning of the first index of the result, so readers of GnssUnknowns
    // depend on it.
    const U::Additional kinds[GnssUnknowns::kKinds] = {U::kGnssScale, U::kRotationX, U::kRotationY, U::kRotationZ,
                                                       U::kSlopeScale};
    for (std::size_t i = 0; i < std::size(kinds); ++i)
        for (int g = 0; g < 10; ++g) {
            // Slope-distance scales are numbered by a lookup of their own, the other four kinds by
            // the common one.
            const std::int64_t number =
                kinds[i] == U::kSlopeScale ? m_unknowns.SlopeScaleOfGroup(g) : m_unknowns.GnssOfGroup(kinds[i], g);
            result.kinds[i][static_cast<std::size_t>(g)] = DescribeUnknown(kinds[i], number, 1.0, quantiles, feedback);
        }
    return result;
}
