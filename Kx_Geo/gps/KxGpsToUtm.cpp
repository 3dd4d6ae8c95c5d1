/*
 * Converts the WGS points of the computed GNSS networks to map coordinates and fits each network
 * onto the points the project already holds. PrepareFrom resets and fills the shared state in a
 * fixed order: the points are converted and their control points counted, then those counts decide
 * which fit each network gets. Residuals, texts, new points and report blocks are derived on
 * demand from the map points and the current fits, so they need a successful preparation first and
 * follow later changes made through SetHzParams or SetVtParams. Plan and height are counted,
 * fitted and marked separately, although both share one transformation per network.
 */
#include "gps/KxGpsToUtm.h"

#include "api/KxDatum.h"
#include "app/KxReports.h"
#include "ctrltrans/KxCtrlPairs.h"
#include "ctrltrans/KxCtrlTransform.h"
#include "ctrltrans/KxPlaneFits.h"
#include "gps/KxGpsData.h"
#include "obs/KxObsPoints.h"
#include "platform/KxFormat.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "points/KxPointArray.h"
#include "transform/KxTransformation.h"
#include "utilities/KxArrays.h"

#include <algorithm>
#include <cmath>

namespace KxGpsToUtmSteps
{
// A project coordinate counts as held only when it is below this bound; plan needs both x and y
// below it, height is tested on its own.
constexpr double kUnset = 1e99;
// These numbers must match the ones registered with the texts below, since the texts are loaded by
// them.
constexpr unsigned kParallelText = 21583;
constexpr unsigned kAutomaticText = 21584;
constexpr unsigned kHelmertText = 21585;
constexpr unsigned kHeightFitText = 21586;
constexpr unsigned kDatumTitle = 21587;
constexpr unsigned kNoHzText = 21588;
constexpr unsigned kParallelOnlyText = 21589;
constexpr unsigned kNoVtText = 21590;

// Builds a point record from a QString name; characters beyond kNameLength are dropped.
tagPTITEM Item(const QString& name, std::uint32_t validity, double x, double y, double z)
{
    tagPTITEM item;
    for (qsizetype i = 0; i < name.size() && i < KxPointArray::kNameLength; ++i)
        item.name[i] = name[i].unicode();
    item.validity = validity;
    item.x = x, item.y = y, item.z = z;
    return item;
}
// The result points into `set`, so the set must outlive it and must not be moved while the view is
// in use.
KxCtrlPairs View(KxGpsToUtm::ControlSet& set, const KxCtrlTolerances& tolerances)
{
    KxCtrlPairs pairs;
    pairs.tolerances = tolerances;
    pairs.source = &set.source;
    pairs.target = &set.target;
    pairs.sourceIndices = &set.sourceIndices;
    pairs.targetIndices = &set.targetIndices;
    return pairs;
}
} // namespace KxGpsToUtmSteps

KXW_REGISTER_RESOURCES(KxGpsToUtm)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, 21583, QStringLiteral("Parallelverschiebung"));
    r.AddString(module, 21584, QStringLiteral("Automatisch"));
    r.AddString(module, 21585, QStringLiteral("Helmert 2D"));
    r.AddString(module, 21586, QStringLiteral("Höheneinpassung"));
    r.AddString(module, 21587, QStringLiteral("Koordinatensystem zur Überführung WGS -> Terrestrisch"));
    // The %Id in this text and the next two is filled by FitWarning with a std::int64_t count of
    // networks, so each must keep exactly one such placeholder.
    r.AddString(module, 21588,
                QStringLiteral("Die transformierten WGS-Koordinaten konnten nicht durch Passpunkte lagemäßig "
                               "eingepasst werden (in %Id Netzen). Unsicherheiten der Lagekoordinaten von 100 m "
                               "oder mehr können die Folge sein."));
    r.AddString(module, 21589,
                QStringLiteral("Die transformierten WGS-Koordinaten konnten mit Hilfe eines einzigen Passpunktes "
                               "lagemäßig nur parallel eingepasst werden (in %Id Netzen). Bei größeren Netzen ergeben "
                               "sich ungenaue Lagekoordinaten."));
    r.AddString(module, 21590,
                QStringLiteral("Die transformierten WGS-Koordinaten konnten nicht durch Passpunkte höhenmäßig "
                               "eingepasst werden (in %Id Netzen). Unsicherheiten der Höhen von 100 m oder mehr "
                               "können die Folge sein."));
}

// Plan needs two control points and height one; with fewer it returns false and leaves stores and
// review untouched. Any kind other than kPosition is treated as height. ControlPairs appends, so
// `stores` should come in empty, and it must outlive the review, which keeps pointers to its two
// point arrays.
bool KxGpsToUtm::PrepareReview(int network, unsigned kind, ControlSet& stores, KxCtrlReview& review) const
{
    const Network& net = GetNetwork(network);
    const bool plan = kind == KxPointArray::kPosition;
    if (plan ? net.hzCount < 2 : net.vtCount < 1) return false;
    ControlPairs(network, kind, stores);
    review.mask = kind;
    review.source = &stores.source;
    review.target = &stores.target;
    // One equal weight per pair actually stored, so the weights stay parallel to the index lists.
    const std::vector<double> weights(static_cast<std::size_t>(stores.sourceIndices.GetSize()), 1.0);
    if (plan) {
        review.planSource = stores.sourceIndices;
        review.planTarget = stores.targetIndices;
        review.planWeights = weights;
    } else {
        review.heightSource = stores.sourceIndices;
        review.heightTarget = stores.targetIndices;
        review.heightWeights = weights;
    }
    // The review gets its own copy of the fit, so changing it there does not touch the network
    // until parameters are set back.
    review.transformation = std::make_unique<KxTransformation>(*net.fit);
    return true;
}

// The special members are defined here because unique_ptr needs the complete KxTransformation to
// destroy it.
KxGpsToUtm::Network::Network() : fit(std::make_unique<KxTransformation>()) {}
KxGpsToUtm::Network::~Network() = default;
KxGpsToUtm::Network::Network(Network&&) noexcept = default;
KxGpsToUtm::Network& KxGpsToUtm::Network::operator=(Network&&) noexcept = default;

KxGpsToUtm::KxGpsToUtm(const KxGpsData& data, KxDatum* datum, KxFeedback& feedback)
    : m_data(data), m_datum(datum), m_feedback(feedback)
{}

KxGpsToUtm::~KxGpsToUtm() = default;

bool KxGpsToUtm::Prepare(KxReports* reports)
{
    if (reports) reports->OpenTmpList(2, 0);
    KxGpsWgsNet net(m_data, m_feedback);
    KxGpsWgsNet::Options options;
    options.refine = true;
    options.heightMode = 0;
    options.adjust = m_adjust;
    options.reports = reports;
    std::vector<KxGpsWgsPoint> points;
    // A failed build must not pass on partial points; the empty list makes PrepareFrom clear the
    // results of an earlier run and return false.
    if (net.Build(points, options) == 0) points.clear();
    return PrepareFrom(points, reports);
}

// Network numbers start at 1 and the highest one sets the size, so points numbered 1, 1 and 3 make
// three entries. Without a numbered point it returns false with map and networks empty.
bool KxGpsToUtm::PrepareFrom(const std::vector<KxGpsWgsPoint>& points, KxReports* reports)
{
    m_points = points;
    m_map.clear();
    m_mapIndex.clear();
    m_networks.clear();
    int count = 0;
    for (const KxGpsWgsPoint& p : m_points)
        count = std::max(count, p.network);
    if (count == 0) return false;
    m_networks.resize(static_cast<std::size_t>(count));
    // Conversion must precede the fits, because it fills the map points and the control counts
    // they read.
    ConvertToMap(reports);
    if (reports && m_datum) m_datum->Report(*reports, kxw::LoadString(KxGpsToUtmSteps::kDatumTitle), 0);
    ComputeAutomaticFits();
    return true;
}

// Returns -1 also when there is no project, so callers need just one test for a point that is not
// held.
std::int64_t KxGpsToUtm::ProjectIndex(const QString& name) const
{
    const KxObsPoints* project = m_data.GetPoints();
    return project ? project->FindPoint(name) : -1;
}

// Conversion and counting run with or without a report; the list output depends on its template
// having loaded.
void KxGpsToUtm::ConvertToMap(KxReports* reports)
{
    using namespace KxGpsToUtmSteps;
    bool loaded = false;
    if (reports && reports->OpenTmpList(3, 0)) loaded = reports->LoadTemplate(QStringLiteral("Gps.ToUtm2"), 0) != 0;
    const KxObsPoints* project = m_data.GetPoints();
    int hzTotal = 0, vtTotal = 0;
    m_map.reserve(m_points.size());
    m_mapIndex.reserve(static_cast<qsizetype>(m_points.size()));
    for (const KxGpsWgsPoint& p : m_points) {
        double grid[3] = {0, 0, 0};
        double wgs[3] = {p.xyz[0], p.xyz[1], p.xyz[2]};
        // A point that cannot be converted, or any point when there is no datum, gets no map entry
        // and is not counted as control, yet it still appears in the report list.
        if (m_datum && m_datum->TerrestrialToWgs(grid, wgs, 0, 0, nullptr) == 1) {
            // The size before push_back is the index the new entry will get. For a repeated name
            // the first entry keeps the lookup.
            if (!m_mapIndex.contains(p.name)) m_mapIndex.insert(p.name, m_map.size());
            m_map.push_back({p.name, grid[0], grid[1], grid[2], p.objInfo, p.network});
            const std::int64_t index = ProjectIndex(p.name);
            if (index >= 0) {
                // Network n is stored at n - 1, so the point's network number must be at least 1.
                Network& net = m_networks[static_cast<std::size_t>(p.network - 1)];
                const KxPoint3D known = project->Position(index);
                // A point can count for plan, height, both or neither: one with x and y but no z
                // raises only the plan counts.
                if (known.x < kUnset && known.y < kUnset) ++net.hzCount, ++hzTotal;
                if (known.z < kUnset) ++net.vtCount, ++vtTotal;
            }
        }
        if (!loaded) continue;
        reports->SetListValue(QStringLiteral("$NAME"), p.name);
        reports->SetListValue(QStringLiteral("XWGS"), p.xyz[0]);
        reports->SetListValue(QStringLiteral("YWGS"), p.xyz[1]);
        reports->SetListValue(QStringLiteral("ZWGS"), p.xyz[2]);
        reports->SetListValue(QStringLiteral("NETNO"), static_cast<std::int64_t>(p.network));
    }
    if (!loaded) return;
    reports->SetListValue(QStringLiteral("COUNTHZ"), static_cast<std::int64_t>(hzTotal));
    reports->SetListValue(QStringLiteral("COUNTVT"), static_cast<std::int64_t>(vtTotal));
    reports->OutputList(1);
}

// Appends matching entries: position k of both index lists names the same point, in map
// coordinates as source and project coordinates as target. `kind` is a validity bit, so a project
// point with only a height is left out of the plan pairs.
void KxGpsToUtm::ControlPairs(int network, unsigned kind, ControlSet& pairs) const
{
    using namespace KxGpsToUtmSteps;
    const KxObsPoints* project = m_data.GetPoints();
    for (const std::size_t i : NetPointIndices(network)) {
        const MapPoint& m = m_map[i];
        const std::int64_t index = ProjectIndex(m.name);
        if (index < 0) continue;
        const KxPoint3D known = project->Position(index);
        std::uint32_t validity = 0;
        if (known.x < kUnset && known.y < kUnset) validity |= KxPointArray::kPosition;
        if (known.z < kUnset) validity |= KxPointArray::kHeight;
        if ((validity & kind) == 0) continue;
        // The source has all three components from the conversion, while the target is marked with
        // just those the project holds.
        const tagPTITEM from = Item(m.name, 7, m.x, m.y, m.h);
        const tagPTITEM to = Item(m.name, validity, known.x, known.y, known.z);
        const std::int64_t s =
            pairs.source.AddPoint(from.name, from.x, from.y, from.z, from.validity, nullptr, nullptr);
        const std::int64_t t = pairs.target.AddPoint(to.name, to.x, to.y, to.z, to.validity, nullptr, nullptr);
        // If either array refuses the point, neither index is appended; otherwise later pairs
        // would be shifted against each other.
        if (s < 0 || t < 0) continue;
        pairs.sourceIndices.SetAtGrow(pairs.sourceIndices.GetSize(), s);
        pairs.targetIndices.SetAtGrow(pairs.targetIndices.GetSize(), t);
    }
}

// Two or more plan controls give a Helmert fit, exactly one a plain shift, none leaves the plan
// part as constructed. Height needs a single control. The kind is set to automatic only when the
// calculation succeeds, which the fit texts rely on.
void KxGpsToUtm::ComputeAutomaticFits()
{
    for (int n = 1; n <= GetNetworkCount(); ++n) {
        Network& net = m_networks[static_cast<std::size_t>(n - 1)];
        if (net.hzCount >= 2) {
            ControlSet pairs;
            ControlPairs(n, KxPointArray::kPosition, pairs);
            // The size comes from the pairs, not from hzCount, since pairs can be fewer than the
            // points counted.
            std::vector<double> weights(static_cast<std::size_t>(pairs.sourceIndices.GetSize()), 1.0);
            KxCtrlFitRecord record;
            if (CalcHelmertParamsChecked(KxGpsToUtmSteps::View(pairs, m_tolerances), weights, 0, *net.fit, record))
                net.hzKind = kAutomatic;
        } else if (net.hzCount == 1) {
            ShiftOntoSingleControl(n, *net.fit);
        }
        if (net.vtCount >= 1) {
            ControlSet pairs;
            ControlPairs(n, KxPointArray::kHeight, pairs);
            std::vector<double> weights(static_cast<std::size_t>(pairs.sourceIndices.GetSize()), 1.0);
            KxCtrlFitRecord record;
            if (CalcHeightParamsChecked(KxGpsToUtmSteps::View(pairs, m_tolerances), weights, *net.fit, record))
                net.vtKind = kAutomatic;
        }
    }
}

// Moves the network without rotation or scale. A control at map (1000, 2000) known as (1003.5,
// 1998) gives a shift of 3.5 and -2.
void KxGpsToUtm::ShiftOntoSingleControl(int network, KxTransformation& fit) const
{
    ControlSet pairs;
    ControlPairs(network, KxPointArray::kPosition, pairs);
    // The counted control may not have made it into the pairs; Source(0) needs one to exist.
    if (pairs.sourceIndices.GetSize() != 1) return;
    const KxCtrlPairs view = KxGpsToUtmSteps::View(pairs, m_tolerances);
    const KxCtrlPoint3 from = view.Source(0);
    const KxCtrlPoint3 to = view.Target(0);
    double params[KxTransformation::kParamCount] = {};
    // The present parameters are read first so that the array holds the fit's own values wherever
    // the plan terms below do not replace them.
    fit.GetParams(params, KxTransformation::kParamCount);
    params[KxTransformation::kTx] = to.x - from.x;
    params[KxTransformation::kTy] = to.y - from.y;
    params[KxTransformation::kA11] = params[KxTransformation::kA22] = 1;
    params[KxTransformation::kA12] = params[KxTransformation::kA21] = 0;
    fit.SetHzParams(params);
}

// Indices come in map order; a network whose points all failed to convert gives an empty list.
std::vector<std::size_t> KxGpsToUtm::NetPointIndices(int network) const
{
    std::vector<std::size_t> indices;
    for (std::size_t i = 0; i < m_map.size(); ++i)
        if (m_map[i].network == network) indices.push_back(i);
    return indices;
}

std::optional<std::size_t> KxGpsToUtm::FindMapPoint(const QString& name) const
{
    const auto it = m_mapIndex.constFind(name);
    if (it == m_mapIndex.constEnd()) return std::nullopt;
    return *it;
}

// Replaces the plan part of the fit and marks it as set by dialog, which changes the text from
// HzFitText when the network has at least two plan controls. Numbers are 1-based.
void KxGpsToUtm::SetHzParams(int network, const double params[8])
{
    Network& net = m_networks.at(static_cast<std::size_t>(network - 1));
    net.fit->SetHzParams(params);
    net.hzKind = kByDialog;
}

void KxGpsToUtm::SetVtParams(int network, const double params[8])
{
    Network& net = m_networks.at(static_cast<std::size_t>(network - 1));
    net.fit->SetVtParams(params);
    net.vtKind = kByDialog;
}

// Residuals are known minus fitted: a known x of 1000.02 against a fitted 1000.00 gives dE =
// +0.02. Callers must check hz before using dE and dN, and vt before dZ.
KxGpsToUtm::Residual KxGpsToUtm::ResidualOf(std::size_t mapIndex) const
{
    using namespace KxGpsToUtmSteps;
    Residual r;
    const MapPoint& m = m_map.at(mapIndex);
    r.fitted = {m.x, m.y, m.h};
    GetNetwork(m.network).fit->TransPoint(m.x, m.y, m.h, r.fitted.data(), 7);
    const std::int64_t index = ProjectIndex(m.name);
    // A point unknown to the project returns with its fitted coordinates only.
    if (index < 0) return r;
    const KxPoint3D known = m_data.GetPoints()->Position(index);
    if (known.x < kUnset && known.y < kUnset) {
        r.hz = true;
        r.dE = known.x - r.fitted[0];
        r.dN = known.y - r.fitted[1];
    }
    if (known.z < kUnset) {
        r.vt = true;
        r.dZ = known.z - r.fitted[2];
    }
    return r;
}

QString KxGpsToUtm::HzFitText(int network) const
{
    using namespace KxGpsToUtmSteps;
    const Network& net = GetNetwork(network);
    // The count is tested before the kind because the single-point shift does not set hzKind. With
    // one control the text therefore stays the same even after SetHzParams.
    if (net.hzCount == 1) return kxw::LoadString(kParallelText);
    if (net.hzCount < 2) return QString();
    if (net.hzKind == kAutomatic) return kxw::LoadString(kAutomaticText);
    if (net.hzKind == kByDialog) return kxw::LoadString(kHelmertText);
    return QString();
}

QString KxGpsToUtm::VtFitText(int network) const
{
    using namespace KxGpsToUtmSteps;
    const Network& net = GetNetwork(network);
    if (net.vtCount <= 0) return QString();
    if (net.vtKind == kAutomatic) return kxw::LoadString(kAutomaticText);
    if (net.vtKind == kByDialog) return kxw::LoadString(kHeightFitText);
    return QString();
}

// Goes by control counts, not by whether a fit succeeded. One network can add to two paragraphs,
// for example with a single plan control and no height. The text is empty when every network has
// at least two plan controls and one height.
QString KxGpsToUtm::FitWarning() const
{
    using namespace KxGpsToUtmSteps;
    std::int64_t none = 0, one = 0, noHeight = 0;
    for (const Network& net : m_networks) {
        if (net.hzCount == 0) ++none;
        if (net.hzCount == 1) ++one;
        if (net.vtCount == 0) ++noHeight;
    }
    QStringList parts;
    if (none > 0) parts << kxw::Format(kxw::LoadString(kNoHzText), none);
    if (one > 0) parts << kxw::Format(kxw::LoadString(kParallelOnlyText), one);
    if (noHeight > 0) parts << kxw::Format(kxw::LoadString(kNoVtText), noHeight);
    return parts.join(QStringLiteral("\n\n"));
}

// Both plan and height must be held and lie within the tolerance to count as unchanged, so a
// project point without a height is reported here even if its position agrees.
bool KxGpsToUtm::IsNewOrChanged(std::size_t mapIndex) const
{
    const Residual r = ResidualOf(mapIndex);
    const bool samePosition = r.hz && std::hypot(r.dE, r.dN) <= kTakeTolerance;
    const bool sameHeight = r.vt && std::fabs(r.dZ) <= kTakeTolerance;
    return !samePosition || !sameHeight;
}

bool KxGpsToUtm::FillNewPoints(KxPointArray& out, unsigned which) const
{
    bool complete = true;
    for (int n = 1; n <= GetNetworkCount(); ++n) {
        const KxTransformation& fit = *GetNetwork(n).fit;
        for (const std::size_t i : NetPointIndices(n)) {
            // The comparison serves both filters: for kChangedPoints it skips unchanged points,
            // and for any value other than that and kAllPoints it skips new or changed ones.
            if (which != kAllPoints && IsNewOrChanged(i) != (which == kChangedPoints)) continue;
            const MapPoint& m = m_map[i];
            double p[3] = {m.x, m.y, m.h};
            fit.TransPoint(m.x, m.y, m.h, p, 7);
            const tagPTITEM item = KxGpsToUtmSteps::Item(m.name, 7, p[0], p[1], p[2]);
            // The first origin value carries the network number along with the point.
            const std::uint64_t origin[6] = {static_cast<std::uint64_t>(n), 0, 0, 0, 0, 0};
            if (out.AddPoint(item.name, 7, p[0], p[1], p[2], nullptr, origin, -1, nullptr, 1) < 0) {
                complete = false;
                // Leaves this network only; the following ones are still tried, and the false
                // result tells that points are missing.
                break;
            }
        }
    }
    return complete;
}

// Only a list that cannot be opened gives false. A missing template skips its part, and for the
// network blocks it ends the loop with true.
bool KxGpsToUtm::WriteResult(KxReports& reports) const
{
    if (!reports.OpenTmpList(1, 0)) return false;
    if (reports.LoadTemplate(QStringLiteral("Gps.ToUtm1"), 1)) reports.OutputList(1);
    if (!reports.OpenTmpList(5, 0)) return false;
    if (reports.LoadTemplate(QStringLiteral("Gps.ToUtm3"), 0)) reports.OutputList(1);
    for (int n = 1; n <= GetNetworkCount(); ++n) {
        // The template is loaded anew for each network because WriteNetworkBlock outputs the list
        // at its end.
        if (!reports.LoadTemplate(QStringLiteral("Gps.ToUtm4"), 0)) break;
        WriteNetworkBlock(reports, n);
    }
    return true;
}

void KxGpsToUtm::WriteNetworkBlock(KxReports& reports, int network) const
{
    // A value that was not computed is an empty text: its field stays blank.
    const auto put = [&reports](const QString& field, bool known, double value) {
        if (known)
            reports.SetListValue(field, value);
        else
            reports.SetListValue(field, QString());
    };
    reports.SetListValue(QStringLiteral("NETNO"), static_cast<std::int64_t>(network));
    double sumE = 0, sumN = 0, sumZ = 0;
    int countHz = 0, countVt = 0;
    for (const std::size_t i : NetPointIndices(network)) {
        const Residual r = ResidualOf(i);
        reports.SetListValue(QStringLiteral("$NAME"), m_map[i].name);
        reports.SetListValue(QStringLiteral("EAST"), r.fitted[0]);
        reports.SetListValue(QStringLiteral("NORTH"), r.fitted[1]);
        reports.SetListValue(QStringLiteral("HEIGHT"), r.fitted[2]);
        put(QStringLiteral("RESIDE"), r.hz, r.dE);
        put(QStringLiteral("RESIDN"), r.hz, r.dN);
        // The length is computed even without a plan control, but put then discards it and leaves
        // the field blank.
        put(QStringLiteral("RESID"), r.hz, std::hypot(r.dE, r.dN));
        put(QStringLiteral("RESIDH"), r.vt, r.dZ);
        // Only points with a known component enter its sum and count, so plan and height may rest
        // on different points.
        if (r.hz) sumE += r.dE * r.dE, sumN += r.dN * r.dN, ++countHz;
        if (r.vt) sumZ += r.dZ * r.dZ, ++countVt;
    }
    // Without a control point of a kind its sigmas are not defined: empty fields.
    const double sigmaE = countHz ? std::sqrt(sumE / countHz) : 0;
    // Root mean square over the control points, dividing by their full number: residuals 0.01 and
    // 0.07 give sqrt(0.0050 / 2) = 0.05.
    const double sigmaN = countHz ? std::sqrt(sumN / countHz) : 0;
    put(QStringLiteral("SIGMAE"), countHz > 0, sigmaE);
    put(QStringLiteral("SIGMAN"), countHz > 0, sigmaN);
    // Combines both axes: sigmas of 0.03 and 0.04 give 0.05.
    put(QStringLiteral("SIGMA"), countHz > 0, std::hypot(sigmaE, sigmaN));
    // The value is evaluated before put looks at its flag, so the count is tested here as well to
    // avoid dividing by zero.
    put(QStringLiteral("SIGMAH"), countVt > 0, countVt ? std::sqrt(sumZ / countVt) : 0);
    reports.OutputList(1);
}
