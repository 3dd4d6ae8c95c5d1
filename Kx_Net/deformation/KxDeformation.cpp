/*
 * Compares two epochs of a network and finds which of their common points have moved and by how
 * much. Points are paired first; each epoch is then adjusted on its own and its normal equations
 * are reduced to the paired points, in the same order for both. TestCongruence turns the two
 * reduced systems into one difference vector d with its weight matrix P, which it leaves in
 * m_epochs[0]. AnalyseDisplacements takes points out of that system one by one, computes their
 * shifts and writes them to epoch 2's temporary coordinates and to the drawing vectors. The calls
 * build on each other: pairing, first epoch, second epoch, TestEqualAccuracy (which sets m_sigma
 * and m_alpha), TestCongruence, AnalyseDisplacements. A step returns 0 when it fails or is
 * cancelled.
 */
#include "deformation/KxDeformation.h"

#include "adjust/KxNetAdjustment.h"
#include "adjust/KxNetDistributions.h"
#include "adjust/KxNetEpochOptions.h"
#include "api/KxGeo.h"
#include "api/KxGeoObsSet.h"
#include "api/KxNetObs.h"
#include "api/KxProject.h"
#include "app/KxReports.h"
#include "network/KxNetwork.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "points/KxPointArray.h"
#include "transform/KxTransformation.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxTime.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace kxdeformation
{
const QString kModule = QStringLiteral("Deforma");
constexpr unsigned kHelpId = 28770;
constexpr unsigned kWarningPicture = 1090;
constexpr unsigned kStopPicture = 1105;
// As a limit this lets any real distance pass, which switches off the plan or height criterion; as
// a starting "best distance" it loses to the first candidate.
constexpr double kUnset = 1e20;

struct DeformationString
{
    unsigned id;
    const char* text;
};

// The %s places are filled in the order of the arguments at the call, so a text and its call must
// change together. A "|" parts the message from its button captions; 28714 is split at it in code
// to give the yes and no marks of the lists.
const DeformationString kDeformationStrings[] = {
    {28700, "    Disappeared?"},
    {28701, "   Newly marked?"},
    {28702, "Non-homologuous point"},
    {28703, "Non-homologuous point"},
    {28704, "Reference point"},
    {28705, "Object point"},
    {28706, "Less than two homologous points were found within the height tolerance of %s m.\n\nThe deformation "
            "analysis of a levelling network needs at least two."},
    {28707, "Less than three homologous points were found within the position tolerance of %s m.\n\nThe "
            "deformation analysis of a plan network needs at least three."},
    {28708, "Less than four homologous points were found within the position tolerance of %s m and the height "
            "tolerance of %s m.\n\nThe deformation analysis of a spatial network needs at least four."},
    {28709, "In both epochs measurements are of comparable accuracy (null hypothesis)."},
    {28710, "Measurement accuracy is different in both epochs (refuse null hypothesis)."},
    {28711, "Significant deformations are detectable (refuse null hypothesis)."},
    {28712, "No significant deformations can be found (confirm null hypothesis)."},
    {28713, "All reference points"},
    {28714, "Y|N"},
    {28715, "Measurement accuracy is different in both epochs: the test value %s lies outside %s ... %s.\n\nGo on "
            "with the analysis?|&Yes|&No"},
    {28716, "Without %s"},
    {28717, "Whilst assigning horizontal coordinates to point %s deviations of %s and %s m were detected."},
    {28718, "Whilst assigning the elevation to point %s a deviation of %s m was detected."},
    {28719, "Eliminate unknowns apart from homologous points"},
    {28720, "Seek reference points with greatest discongruence contribution..."},
    {28721, "Eliminate displaced reference points"},
    {28722, "Calculate discongruency matrix Pdd..."},
    {28723, "epoch1: %s, epoch2: %s, name used: %s"},
    {28724, "Points were paired by their position although their names differ (%s).\n\nSort the pairs by their "
            "names?|&Yes|&No"},
    {28725, "The total matrix (Qmin) could not be inverted.\n\nHint: consult the help files and try to determine the "
            "reason for the singularity or try and use a different value for the standard error of the unit weight "
            "and restart the calculation!"},
    {28726, "A sub matrix (PBB) could not be inverted.\n\nHint: consult the help files and try to determine the "
            "reason for the singularity or try and use a different value for the standard error of the unit weight "
            "and restart the calculation!"},
    {28727, "The total difference is negative. Hence the test for global congruence could not be conducted.\n\nHint: "
            "consult the help files and try to determine the reason or try and use a different value for the "
            "standard error of the unit weight and rerun the calculation."},
    {28728, "A weight block of the points left (chosen: %s) could not be inverted: its contribution counts 0."},
};

// Row and column may come in either order: the matrices are symmetric and only the upper triangle
// is stored, row by row. For n = 3 the elements (0,0) (0,1) (0,2) (1,1) (1,2) (2,2) lie at 0 to 5,
// so (2,1) and (1,2) both give 4.
std::int64_t Packed(std::int64_t i, std::int64_t j, std::int64_t n)
{
    return KxTransformation::IndexOfMatrix(std::min(i, j), std::max(i, j), n);
}

// For n = 4 this is 10. In a block from the adjustment the right-hand side starts at exactly this
// offset.
std::size_t PackedSize(std::int64_t n)
{
    return static_cast<std::size_t>(n * (n + 1) / 2);
}

QString Trimmed(const QString& name)
{
    QString text = name;
    while (text.endsWith(u' '))
        text.chop(1);
    return text.trimmed();
}

QString NetPointName(const KxNetwork& network, std::int64_t i)
{
    return network.GetNetPointName(i);
}

/// The inverse of a packed block (rank-deficient: its Moore-Penrose inverse); the rank, <= 0 on failure.
std::int64_t InvertBlock(std::vector<double>& block, std::int64_t n)
{
    return KxTransformation::InvertMatrix(block.data(), n);
}

// A linear search, called inside loops over the points, so the time grows with the product of both
// counts.
bool Contains(const std::vector<std::int64_t>& set, std::int64_t value)
{
    return std::find(set.begin(), set.end(), value) != set.end();
}

// Cofactors that should be zero can come out slightly negative by rounding; they give 0 here
// instead of a NaN that would spread into standard errors and ellipse axes.
double Root(double value)
{
    return value > 0 ? std::sqrt(value) : 0.0;
}

QString Number(double value, int decimals)
{
    return FormatDouble(value, decimals);
}

QString String(unsigned id)
{
    QString text;
    kxw::StringTable::Load(id, text);
    return text;
}
} // namespace kxdeformation

KXW_REGISTER_RESOURCES(KxDeformation)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    for (const kxdeformation::DeformationString& s : kxdeformation::kDeformationStrings)
        r.AddString(module, static_cast<int>(s.id), QString::fromUtf8(s.text));
}

KxDeformation::KxDeformation(KxProject* project, KxReports& reports, KxFeedback& feedback)
    : m_project(project), m_reports(reports), m_feedback(feedback)
{
}

// Unless the result is to be retained, leaving the temporary mode also takes back the coordinates
// written to the networks. The networks must therefore still exist when this object goes.
KxDeformation::~KxDeformation()
{
    ReleaseNetworks(!m_retain);
    m_reports.CloseAllTmpLists(0);
}

// These limits decide which deviations AlignSecondEpoch notes, and the decimals how it prints
// them. They do not affect pairing, which has its own fixed limits.
void KxDeformation::SetAlignmentTolerances(double plan, double height, int decimals)
{
    m_planTolerance = plan;
    m_heightTolerance = height;
    m_decimals = decimals;
}

QString KxDeformation::Text(unsigned id) const
{
    return kxdeformation::String(id);
}

std::int64_t KxDeformation::ShowStop(unsigned id)
{
    return m_feedback.Ask(kxdeformation::kModule, kxdeformation::kHelpId, kxdeformation::kStopPicture, 1, id);
}

// Without a progress object the work simply goes on. False means the user cancelled, and the
// callers pass that up as a return of 0.
bool KxDeformation::Progress(KxFeedback* progress, double percent)
{
    return !progress || progress->Progress(percent);
}

bool KxDeformation::Progress(KxFeedback* progress, const QString& text)
{
    return !progress || progress->Progress(text);
}

// ---- Epochs ----------------------------------------------------------------------------------------------------

void KxDeformation::ReleaseNetworks(bool undo)
{
    // The edit lock is set to 0 around the change and its previous value put back afterwards, so a
    // caller's own lock survives. The same bracket stands around the other coordinate changes
    // here.
    for (KxNetwork* network : m_networks) {
        KxProject& project = network->GetProject();
        const int locked = project.LockEdit(0);
        network->SetTemporaryMode(false, undo);
        network->SetEpochNumber(0);
        project.LockEdit(locked);
    }
    // Must come before the list is cleared, since it walks m_networks to free each one's results.
    ReleaseResults();
    m_networks.clear();
}

// Returns the index from 0, while the network itself gets its epoch number from 1: the first
// network added has index 0 and epoch number 1. The pointer is kept without taking ownership.
std::int64_t KxDeformation::AddNetwork(KxNetwork* network)
{
    m_networks.push_back(network);
    network->SetTemporaryMode(true, true);
    network->SetEpochNumber(GetNetworkCount());
    return GetNetworkCount() - 1;
}

KxNetwork* KxDeformation::GetNetwork(std::int64_t index) const
{
    if (index < 0 || index >= GetNetworkCount()) throw std::invalid_argument("KxDeformation: no such epoch");
    return m_networks[static_cast<std::size_t>(index)];
}

// The own network is the one belonging to the project this analysis was started from. It can be
// either epoch, or absent (null), and reference points, point indices and drawing vectors all
// refer to it.
KxNetwork* KxDeformation::GetOwnNetwork() const
{
    for (KxNetwork* network : m_networks)
        if (&network->GetProject() == m_project) return network;
    return nullptr;
}

void KxDeformation::ReleaseResults()
{
    for (KxNetwork* network : m_networks) {
        network->FreeResults();
        network->FreeProvisionalCoordinates();
        network->InvalidateResults(true, false);
    }
    // Resetting the epochs also empties their right-hand sides, so TestCongruence refuses to run
    // until both epochs have been adjusted again.
    for (Epoch& epoch : m_epochs)
        epoch = Epoch();
}

// ---- Pairs ---------------------------------------------------------------------------------------------------------

int KxDeformation::FindHomologousPoints(int mask, bool byPosition)
{
    using namespace kxdeformation;
    // Pairs may lie up to 0.5 m apart in each criterion that counts. Mask 4 compares heights
    // alone, mask 3 the plan alone, other masks both.
    const double plan = mask == 4 ? kUnset : 0.5;
    const double height = mask == 3 ? kUnset : 0.5;
    m_pairs1.clear();
    m_pairs2.clear();
    m_names.clear();
    // Dimension 0 marks "no usable pairs": the alignment and the adjustments refuse to run while
    // it stands. It is set again further down once enough pairs have been found.
    m_dimension = 0;
    if (GetNetworkCount() < 2) return 0;
    const KxNetwork& first = *m_networks[0];
    const KxNetwork& second = *m_networks[1];
    // The limits are strict, and a coordinate that does not count enters as 0. With mask 3 the
    // points (10, 20, 0) and (10.3, 20.3, 9) match: the plan distance is 0.424 and the 9 m in
    // height are ignored.
    auto within = [mask, plan, height](const double a[3], const double b[3]) {
        const double s = mask == 4 ? 0.0 : std::hypot(a[0] - b[0], a[1] - b[1]);
        const double dz = mask == 3 ? 0.0 : std::fabs(a[2] - b[2]);
        return s < plan && dz < height;
    };
    std::vector<bool> paired2(static_cast<std::size_t>(second.GetNetPointCount()), false);
    std::vector<bool> paired1(static_cast<std::size_t>(first.GetNetPointCount()), false);
    // First pass: equal names within the limits. A point whose namesake lies too far away stays
    // free and may still be paired by position below.
    for (std::int64_t k = 0; k < first.GetNetPointCount(); ++k) {
        const QString name = kxdeformation::NetPointName(first, k);
        const std::int64_t j = second.GetNetIndex(name);
        if (j < 0) continue;
        double a[3] = {}, b[3] = {};
        first.GetNetPointCoords(k, &a[0], &a[1], &a[2]);
        second.GetNetPointCoords(j, &b[0], &b[1], &b[2]);
        if (!within(a, b)) continue;
        m_pairs1.push_back(k);
        m_pairs2.push_back(j);
        m_names << name;
        paired1[static_cast<std::size_t>(k)] = true;
        paired2[static_cast<std::size_t>(j)] = true;
    }
    QString example;
    // Second pass, for the points of epoch 1 left over: the pair is made by position although the
    // names differ.
    if (byPosition) {
        const bool ownFirst = GetOwnNetwork() == &first;
        for (std::int64_t k = 0; k < first.GetNetPointCount(); ++k) {
            if (paired1[static_cast<std::size_t>(k)]) continue;
            double a[3] = {};
            first.GetNetPointCoords(k, &a[0], &a[1], &a[2]);
            // The nearest network point of epoch 2 within the limits (the plan distance first, then the height).
            std::int64_t nearest = -1;
            double best = kUnset;
            for (std::int64_t j = 0; j < second.GetNetPointCount(); ++j) {
                double b[3] = {};
                second.GetNetPointCoords(j, &b[0], &b[1], &b[2]);
                if (!within(a, b)) continue;
                const double s = mask == 4 ? std::fabs(a[2] - b[2]) : std::hypot(a[0] - b[0], a[1] - b[1]);
                if (s < best) {
                    best = s;
                    nearest = j;
                }
            }
            // If the nearest point already belongs to a pair, this point stays unpaired; the next
            // nearest is not tried. With candidates at 0.1 m (taken) and 0.3 m (free) no pair
            // results. This keeps each point of epoch 2 in at most one pair.
            if (nearest < 0 || paired2[static_cast<std::size_t>(nearest)]) continue;
            const QString name1 = kxdeformation::NetPointName(first, k);
            const QString name2 = kxdeformation::NetPointName(second, nearest);
            // The pair goes under the name the point has in the own network, so that later lookups
            // by pair name lead back to it. Without an own network the name of epoch 2 is used.
            const QString used = ownFirst ? name1 : name2;
            m_pairs1.push_back(k);
            m_pairs2.push_back(nearest);
            m_names << used;
            paired2[static_cast<std::size_t>(nearest)] = true;
            example = kxw::Format(Text(28723), kxdeformation::Trimmed(name1), kxdeformation::Trimmed(name2), kxdeformation::Trimmed(used));
        }
    }
    const std::int64_t pairs = GetPairCount();
    const int dimension = mask == 4 ? 1 : mask == 3 ? 2 : 3;
    // One pair more than the dimension: two for heights, three for a plan network, four for a
    // spatial one.
    const std::int64_t least = dimension + 1;
    if (pairs < least) {
        if (mask == 4)
            m_feedback.Ask(kModule, kHelpId, kWarningPicture, 0, 28706u, kxdeformation::Number(height, 3));
        else if (mask == 3)
            m_feedback.Ask(kModule, kHelpId, kWarningPicture, 0, 28707u, kxdeformation::Number(plan, 3));
        else
            m_feedback.Ask(kModule, kHelpId, kWarningPicture, 0, 28708u, kxdeformation::Number(plan, 3), kxdeformation::Number(height, 3));
        return 0;
    }
    m_dimension = dimension;
    // The example is filled by the second pass alone. With pairs found purely by name there is
    // nothing to ask, and they stay in epoch 1's point order.
    if (example.isEmpty()) return 1;
    if (m_feedback.Ask(kModule, kHelpId, kWarningPicture, 10, 28724u, example) != 1) return 0;
    SortPairsByName();
    return 1;
}

// A selection sort that exchanges the entries of m_names, m_pairs1 and m_pairs2 together. The
// three lists are parallel, and the unknowns of the reduced systems follow their order, so sorting
// must happen before the epochs are adjusted.
void KxDeformation::SortPairsByName()
{
    const std::int64_t count = GetPairCount();
    for (std::int64_t i = 0; i + 1 < count; ++i) {
        std::int64_t smallest = i;
        for (std::int64_t j = i + 1; j < count; ++j)
            if (KxPointArray::CompareName(m_names[j], m_names[smallest]) < 0) smallest = j;
        if (smallest == i) continue;
        m_names.swapItemsAt(i, smallest);
        std::swap(m_pairs1[static_cast<std::size_t>(i)], m_pairs1[static_cast<std::size_t>(smallest)]);
        std::swap(m_pairs2[static_cast<std::size_t>(i)], m_pairs2[static_cast<std::size_t>(smallest)]);
    }
}

QString KxDeformation::GetPairName(std::int64_t i) const
{
    if (i < 0 || i >= GetPairCount()) throw std::invalid_argument("KxDeformation: no such pair");
    return m_names[i];
}

std::int64_t KxDeformation::FindPair(const QString& name) const
{
    for (std::int64_t i = 0; i < GetPairCount(); ++i)
        if (KxPointArray::CompareName(m_names[i], name) == 0) return i;
    return -1;
}

// Returns -1 for a name without a pair, so a caller must test the result before using it as an
// index.
std::int64_t KxDeformation::GetNetIndexOfName(const QString& name, const KxNetwork* network) const
{
    const std::int64_t i = FindPair(name);
    return i < 0 ? -1 : GetNetIndexOfPair(i, network);
}

std::int64_t KxDeformation::GetNetIndexOfPair(std::int64_t i, const KxNetwork* network) const
{
    if (i < 0 || i >= GetPairCount()) throw std::invalid_argument("KxDeformation: no such pair");
    // Any network other than the first counts as epoch 2 here, a null pointer included.
    const bool first = !m_networks.empty() && network == m_networks[0];
    return (first ? m_pairs1 : m_pairs2)[static_cast<std::size_t>(i)];
}

bool KxDeformation::IsOwnNetworkEpoch1() const
{
    return !m_networks.empty() && GetOwnNetwork() == m_networks[0];
}

int KxDeformation::OwnEpoch() const
{
    const KxNetwork* own = GetOwnNetwork();
    if (!own) return 0;
    // 0 stands for no own network. OwnPairs then falls back to epoch 1's indices.
    return own == m_networks[0] ? 1 : 2;
}

const std::vector<std::int64_t>& KxDeformation::OwnPairs() const
{
    return OwnEpoch() == 2 ? m_pairs2 : m_pairs1;
}

// Gives the set itself, not a copy, so a caller can edit the choice of reference points in place.
// It is filled once from the network's observation block 1; the flag then keeps later calls from
// overwriting an edited set, even an emptied one.
std::vector<std::int64_t>& KxDeformation::GetReferencePoints(int* ownEpoch, QStringList* names)
{
    KxNetwork* own = GetOwnNetwork();
    if (!m_hasReferenceSet && own) {
        m_hasReferenceSet = true;
        const std::vector<std::int64_t>& pairs = OwnPairs();
        std::int64_t count = 0;
        const std::int64_t first = own->GetObsBlock(1, &count);
        for (std::int64_t r = first; r < first + count; ++r) {
            // Observations count their points from 1, the network indices from 0. Stations without
            // a partner in the other epoch are left out, as they take no part in the comparison,
            // and repeated stations enter once.
            const std::int64_t station = own->GetObs(r).from - 1;
            if (kxdeformation::Contains(pairs, station) && !kxdeformation::Contains(m_referencePoints, station)) m_referencePoints.push_back(station);
        }
    }
    if (names) *names = m_names;
    // Epoch 0 tells the caller that there is no usable reference set, which is all
    // HasReferencePoints asks for.
    if (ownEpoch) *ownEpoch = own && !m_referencePoints.empty() ? OwnEpoch() : 0;
    return m_referencePoints;
}

bool KxDeformation::HasReferencePoints()
{
    int own = 0;
    GetReferencePoints(&own, nullptr);
    return own > 0;
}

// Mode 2, a network of reference and object points, makes sense only if some paired point is not a
// reference point. If all of them are, the analysis falls back to mode 1, where every point is
// treated alike.
int KxDeformation::GetEffectiveMode(int mode)
{
    if (mode < 2) return mode;
    const std::vector<std::int64_t>& reference = GetReferencePoints(nullptr, nullptr);
    for (const std::int64_t index : OwnPairs())
        if (!kxdeformation::Contains(reference, index)) return 2;
    return 1;
}

int KxDeformation::BuildPointList(int mode)
{
    // For modes from 2 up this also fills m_referencePoints, which the remarks below read
    // directly.
    const int m = GetEffectiveMode(mode);
    if (GetNetworkCount() < 2) return 0;
    const KxNetwork& first = *m_networks[0];
    const KxNetwork& second = *m_networks[1];
    // Lists of an earlier run after this run's adjustments (4 to 8) are dropped; 2 and 3 are this run's.
    for (int list = 4; list <= 8; ++list) {
        m_reports.OpenTmpList(list, 0);
    }
    if (!m_reports.LoadTemplate(QStringLiteral("Deform.BuildPointList"), 1)) return 0;
    // The loop above ends with list 8 opened, so list 5 is opened once more for the output that
    // follows.
    m_reports.OpenTmpList(5, 0);
    const QString blanks(16, u' ');
    const KxNetwork* own = GetOwnNetwork();
    for (std::int64_t i = 0; i < GetPairCount(); ++i) {
        m_reports.SetListValue(QStringLiteral("NO"), i + 1);
        m_reports.SetListValue(QStringLiteral("$NAME1"), kxdeformation::NetPointName(first, m_pairs1[static_cast<std::size_t>(i)]));
        m_reports.SetListValue(QStringLiteral("$NAME2"), kxdeformation::NetPointName(second, m_pairs2[static_cast<std::size_t>(i)]));
        // Names go right-aligned into 16 characters; of a longer one the last 16 are kept.
        m_reports.SetListValue(QStringLiteral("$NAME3"), m_names[i].rightJustified(16).right(16));
        QString remark;
        if (m == 2 && own) {
            const std::int64_t index = own->GetNetIndex(kxdeformation::NetPointName(first, m_pairs1[static_cast<std::size_t>(i)]));
            remark = Text(kxdeformation::Contains(m_referencePoints, index) ? 28704 : 28705);
        }
        m_reports.SetListValue(QStringLiteral("$REMARK"), remark);
    }
    // Points of epoch 1 without a partner are listed with number 0, apart from the numbered pairs;
    // the next loop does the same for epoch 2.
    for (std::int64_t k = 0; k < first.GetNetPointCount(); ++k) {
        if (kxdeformation::Contains(m_pairs1, k)) continue;
        m_reports.SetListValue(QStringLiteral("NO"), std::int64_t(0));
        m_reports.SetListValue(QStringLiteral("$NAME1"), kxdeformation::NetPointName(first, k));
        m_reports.SetListValue(QStringLiteral("$NAME2"), Text(28700).left(16));
        m_reports.SetListValue(QStringLiteral("$NAME3"), blanks);
        m_reports.SetListValue(QStringLiteral("$REMARK"), Text(28702));
    }
    for (std::int64_t k = 0; k < second.GetNetPointCount(); ++k) {
        if (kxdeformation::Contains(m_pairs2, k)) continue;
        m_reports.SetListValue(QStringLiteral("NO"), std::int64_t(0));
        m_reports.SetListValue(QStringLiteral("$NAME1"), Text(28701).left(16));
        m_reports.SetListValue(QStringLiteral("$NAME2"), kxdeformation::NetPointName(second, k));
        m_reports.SetListValue(QStringLiteral("$NAME3"), blanks);
        m_reports.SetListValue(QStringLiteral("$REMARK"), Text(28703));
    }
    m_reports.OutputList(1);
    return 1;
}

// ---- Adjustment ------------------------------------------------------------------------------------------------

void KxDeformation::ApplyCorrections(KxNetwork& network, std::vector<double>* corrections)
{
    const std::int64_t n = GetPairCount();
    KxProject& project = network.GetProject();
    const int locked = project.LockEdit(0);
    // One step of the project's undo: a retained displacement is taken back by one undo.
    const bool plan = m_dimension != 1;
    // A height network passes null for both plan columns and a plan network null for the height
    // column, so those coordinates are left out of the correction. Each column holds 2n values: n
    // point indices followed by n corrections.
    const bool height = m_dimension != 2;
    network.CorrectPointValues(plan ? corrections[0].data() : nullptr, plan ? corrections[1].data() : nullptr,
                               height ? corrections[2].data() : nullptr, n);
    project.LockEdit(locked);
}

// Moves the paired points of epoch 2 onto the coordinates of epoch 1 before epoch 2 is adjusted.
// An adjustment yields corrections to its starting coordinates, so only with common starting
// values is the difference of both solutions the displacement. Deviations beyond the tolerances
// are noted in the sum report but do not stop the run.
int KxDeformation::AlignSecondEpoch()
{
    if (GetNetworkCount() < 2 || m_dimension == 0) return 0;
    const KxNetwork& first = *m_networks[0];
    KxNetwork& second = *m_networks[1];
    const std::int64_t n = GetPairCount();
    std::vector<double> corrections[3];
    for (std::vector<double>& c : corrections)
        c.assign(static_cast<std::size_t>(2 * n), 0.0);
    m_reports.StartSumReport();
    for (std::int64_t i = 0; i < n; ++i) {
        double a[3] = {}, b[3] = {};
        char16_t name[17] = {};
        first.GetNetPoint(m_pairs1[static_cast<std::size_t>(i)], &a[0], &a[1], &a[2], nullptr, nullptr);
        const std::int64_t index =
            second.GetNetPoint(m_pairs2[static_cast<std::size_t>(i)], &b[0], &b[1], &b[2], name, nullptr);
        // The name comes back in a fixed field of 16 characters, so the length is given
        // explicitly.
        const QString shown = QString::fromUtf16(name, 16);
        // The sum of both absolute differences is compared, not the distance. With a tolerance of
        // 0.0015 m, differences of 0.0008 and 0.0008 m are noted (sum 0.0016), although the
        // distance is about 0.0011 m.
        if (std::fabs(a[0] - b[0]) + std::fabs(a[1] - b[1]) > m_planTolerance)
            m_reports.WriteError(1, kxdeformation::kModule, 28717u, shown, kxdeformation::Number(a[0] - b[0], m_decimals),
                                 kxdeformation::Number(a[1] - b[1], m_decimals));
        if (m_dimension != 2 && std::fabs(a[2] - b[2]) > m_heightTolerance)
            m_reports.WriteError(1, kxdeformation::kModule, 28718u, shown, kxdeformation::Number(a[2] - b[2], m_decimals));
        for (int c = 0; c < 3; ++c) {
            // The point index travels as a double in the first half of the column, which is exact
            // for any realistic point count. The correction for the same point stands n places
            // further on.
            corrections[c][static_cast<std::size_t>(i)] = static_cast<double>(index);
            corrections[c][static_cast<std::size_t>(n + i)] = a[c] - b[c];
        }
    }
    ApplyCorrections(second, corrections);
    m_reports.EndSumReport(QString());
    return 1;
}

// Brings the unknowns of the paired points to the front in pair order, so that unknown i * d + c
// means the same coordinate of the same pair in both epochs. Without it the two reduced systems
// could not be added element by element.
bool KxDeformation::ReorderToPairs(int epoch, std::vector<double>& block, std::int64_t u) const
{
    const std::vector<std::int64_t>& pairs = epoch == 0 ? m_pairs1 : m_pairs2;
    const std::int64_t d = m_dimension;
    double* N = block.data();
    double* n = N + kxdeformation::PackedSize(u);
    // where[k]: the current place of the unknowns that started as network point k's block.
    std::vector<std::int64_t> place(static_cast<std::size_t>(u));
    std::vector<std::int64_t> holder(static_cast<std::size_t>(u));
    for (std::int64_t k = 0; k < u; ++k)
        place[static_cast<std::size_t>(k)] = holder[static_cast<std::size_t>(k)] = k;
    // With d = 1, three points and pairs {2, 0}: the first step exchanges places 2 and 0, giving
    // 2, 1, 0. Point 0 is now found at place 2 through place[], and exchanging places 2 and 1
    // gives 2, 0, 1: the pairs first, the unpaired point last.
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        for (std::int64_t c = 0; c < d; ++c) {
            const std::int64_t wanted = pairs[i] * d + c;
            // A pair pointing past the unknowns of the system means that the network and the
            // system do not fit each other; the epoch then fails instead of reading beyond the
            // block.
            if (wanted >= u) return false;
            const std::int64_t from = place[static_cast<std::size_t>(wanted)];
            const std::int64_t to = static_cast<std::int64_t>(i) * d + c;
            if (from == to) continue;
            ExchangeUnknowns(N, n, u, from, to);
            const std::int64_t displacedOriginal = holder[static_cast<std::size_t>(to)];
            std::swap(holder[static_cast<std::size_t>(from)], holder[static_cast<std::size_t>(to)]);
            place[static_cast<std::size_t>(wanted)] = to;
            place[static_cast<std::size_t>(displacedOriginal)] = from;
        }
    }
    return true;
}

// Adjusts one epoch and keeps what the comparison needs of it: sigma, redundancy, defect, and the
// normal equations reduced to the paired points. Requires pairs to exist; AdjustSecondEpoch also
// aligns the coordinates first.
int KxDeformation::AdjustEpoch(int epoch, double sigma0, double probability, double* sigmaRatio,
                               KxFeedback* progress)
{
    if (GetNetworkCount() < 2 || m_dimension == 0) return 0;
    KxNetwork& network = *m_networks[static_cast<std::size_t>(epoch)];
    m_reports.OpenTmpList(epoch + 2, 0);
    network.SetSigma0(sigma0);
    KxNetEpochOptions options;
    options.reportProgress = progress != nullptr;
    options.progressStart = 0;
    options.progressRange = 10;
    std::int64_t u = 0;
    double ratio = 0;
    const double* packed = network.AdjustForDeformation(options, probability, &m_reports, u, ratio,
                                                        progress ? *progress : m_feedback);
    if (sigmaRatio) *sigmaRatio = ratio;
    if (!packed || !network.GetEngine()) return 0;
    Epoch& e = m_epochs[epoch];
    // The adjustment reports the ratio of the estimated to the given standard error, so the
    // product is the estimate itself: with sigma0 = 2 and a ratio of 1.2 it is 2.4.
    e.sigma = ratio * sigma0;
    e.redundancy = network.GetEngine()->GetRedundancy();
    e.defect = network.GetCount(5);
    const std::size_t size = kxdeformation::PackedSize(u);
    // The adjustment's memory holds the packed matrix of order u followed directly by the u
    // right-hand values. Both are copied because reordering and elimination work in place.
    std::vector<double> block(packed, packed + size + static_cast<std::size_t>(u));
    const std::int64_t h = m_dimension * GetPairCount();
    if (!ReorderToPairs(epoch, block, u)) return 0;
    // Station orientations, scale factors or unpaired points, whatever the system holds beyond the
    // h leading unknowns, are eliminated and not cut off, so their influence on the paired points
    // is kept.
    if (!EliminateUnknowns(block.data(), block.data() + size, u, h, true, progress, 12, 88)) return 0;
    e.normal.assign(block.begin(), block.begin() + static_cast<std::ptrdiff_t>(kxdeformation::PackedSize(h)));
    // The reduced matrix is now packed with order h at the front of the block, but the right-hand
    // side still starts behind the space of the full matrix of order u.
    e.rhs.assign(block.begin() + static_cast<std::ptrdiff_t>(size),
                 block.begin() + static_cast<std::ptrdiff_t>(size) + h);
    e.work.assign(static_cast<std::size_t>(h), 0.0);
    return 1;
}

int KxDeformation::AdjustFirstEpoch(double sigma0, double probability, double* sigmaRatio, KxFeedback* progress)
{
    return AdjustEpoch(0, sigma0, probability, sigmaRatio, progress);
}

int KxDeformation::AdjustSecondEpoch(double sigma0, double probability, double* sigmaRatio, KxFeedback* progress)
{
    // A second run of the analysis starts from epoch 2's own coordinates, so that the alignment notes the real
    // deviations.
    if (GetNetworkCount() >= 2) {
        KxNetwork& second = *m_networks[1];
        KxProject& project = second.GetProject();
        const int locked = project.LockEdit(0);
        second.UndoTemporaryChanges(false);
        project.LockEdit(locked);
    }
    // The alignment has to follow the undo and precede the adjustment: it compares epoch 2's own
    // coordinates with epoch 1 and then supplies the starting values.
    if (!AlignSecondEpoch()) return 0;
    return AdjustEpoch(1, sigma0, probability, sigmaRatio, progress);
}

// Compares the variances of both epochs by a two-sided Fisher test and pools them. It must run
// before TestCongruence, since m_alpha and m_sigma are set here and used by all later tests.
// Without redundancy in both epochs there is nothing to test and it returns 0.
int KxDeformation::TestEqualAccuracy(double alpha, QString& text)
{
    const double s1 = m_epochs[0].sigma, s2 = m_epochs[1].sigma;
    const std::int64_t f1 = m_epochs[0].redundancy, f2 = m_epochs[1].redundancy;
    if (f1 <= 0 || f2 <= 0) return 0;
    m_alpha = alpha;
    // The variance of epoch 1 over that of epoch 2: sigmas of 1.2 and 1.0 give 1.44. A zero sigma
    // in epoch 2 gives 0 instead of a division by zero.
    const double T = s2 > 0 ? s1 * s1 / (s2 * s2) : 0.0;
    // alpha is split between both tails because either epoch may be the less accurate one.
    const double low = kxnet::FisherQuantile(f1, f2, alpha / 2);
    const double high = kxnet::FisherQuantile(f1, f2, 1 - alpha / 2);
    if (T < low || T > high) {
        text = Text(28710);
        // Unequal accuracy does not end the analysis by itself: the user may go on, and the pooled
        // sigma is then formed all the same.
        if (m_feedback.Ask(kxdeformation::kModule, kxdeformation::kHelpId, kxdeformation::kWarningPicture, 0, 28715u,
                           kxdeformation::Number(T, 4), kxdeformation::Number(low, 4), kxdeformation::Number(high, 4)) != 1)
            return 0;
    } else {
        text = Text(28709);
    }
    // The variances are weighted by their redundancies. With s1 = 1, f1 = 10 and s2 = 2, f2 = 20
    // this gives (10 + 80) / 30 = 3, so m_sigma is about 1.732.
    m_sigma = std::sqrt(std::max(0.0, (s1 * s1 * f1 + s2 * s2 * f2) / static_cast<double>(f1 + f2)));
    m_reports.OpenTmpList(4, 0);
    if (!m_reports.LoadTemplate(QStringLiteral("Deform.TestEqualAccuracy"), 0)) return 0;
    m_reports.SetListValue(QStringLiteral("PVV1"), s1 * s1 * f1);
    m_reports.SetListValue(QStringLiteral("F1"), f1);
    m_reports.SetListValue(QStringLiteral("PVV2"), s2 * s2 * f2);
    m_reports.SetListValue(QStringLiteral("F2"), f2);
    m_reports.SetListValue(QStringLiteral("SIGMA1"), s1);
    m_reports.SetListValue(QStringLiteral("SIGMA2"), s2);
    m_reports.SetListValue(QStringLiteral("SIGMA"), m_sigma);
    m_reports.SetListValue(QStringLiteral("TEST"), T);
    m_reports.SetListValue(QStringLiteral("ALPHA"), 100 * alpha);
    m_reports.SetListValue(QStringLiteral("FISHER1"), low);
    m_reports.SetListValue(QStringLiteral("FISHER2"), high);
    m_reports.SetListValue(QStringLiteral("$TEXT"), text);
    m_reports.OutputList(1);
    return 1;
}

// ---- Congruence --------------------------------------------------------------------------------------------------

int KxDeformation::TestCongruence(double* total, int mode, QString& text, int* deformed, KxFeedback* progress,
                                  double start, double span)
{
    using namespace kxdeformation;
    const std::int64_t n = m_dimension * GetPairCount();
    Epoch& e1 = m_epochs[0];
    Epoch& e2 = m_epochs[1];
    // Both epochs must have been reduced to the same pairs. A size that differs, or an empty one
    // after ReleaseResults, stops the test before any matrix is touched.
    if (n <= 0 || static_cast<std::int64_t>(e1.rhs.size()) != n || static_cast<std::int64_t>(e2.rhs.size()) != n)
        return 0;
    if (!Progress(progress, start) || !Progress(progress, Text(28722))) return 0;
    // From here on the epochs' matrices are overwritten: the inverse of the normal matrix is the
    // cofactor matrix Q, and Q times the right-hand side gives the solution in work. To run the
    // test again, both epochs must be adjusted again first.
    if (KxTransformation::InvertMatrix(e1.normal.data(), n) <= 0) return 0;
    MultiplyPacked(e1.normal.data(), e1.rhs.data(), e1.work.data(), n);
    if (!Progress(progress, start + 0.3 * span)) return 0;
    if (KxTransformation::InvertMatrix(e2.normal.data(), n) <= 0) return 0;
    MultiplyPacked(e2.normal.data(), e2.rhs.data(), e2.work.data(), n);
    if (!Progress(progress, start + 0.6 * span)) return 0;
    // The epochs are independent, so the cofactors of the difference are the sum Q1 + Q2. Its
    // inverse is the weight matrix P of the difference, which stays in e1.normal.
    for (std::size_t k = 0; k < e1.normal.size(); ++k)
        e1.normal[k] += e2.normal[k];
    if (KxTransformation::InvertMatrix(e1.normal.data(), n) <= 0) {
        ShowStop(28725);
        return 0;
    }
    // The displacement vector d, epoch 2 minus epoch 1, replaces epoch 1's right-hand side. The
    // localisation later reads P and d from these two places.
    for (std::int64_t i = 0; i < n; ++i)
        e1.rhs[static_cast<std::size_t>(i)] = e2.work[static_cast<std::size_t>(i)] - e1.work[static_cast<std::size_t>(i)];
    std::vector<double> Pd(static_cast<std::size_t>(n));
    MultiplyPacked(e1.normal.data(), e1.rhs.data(), Pd.data(), n);
    // omega = d' P d measures how badly both epochs fit each other as a whole. It cannot be
    // negative in exact arithmetic, so a negative value shows a numerically failed inversion and
    // stops the test.
    double omega = 0;
    for (std::int64_t i = 0; i < n; ++i)
        omega += e1.rhs[static_cast<std::size_t>(i)] * Pd[static_cast<std::size_t>(i)];
    if (total) *total = omega;
    if (omega < 0) {
        ShowStop(28727);
        return 0;
    }
    const std::int64_t f = e1.redundancy + e2.redundancy;
    if (f <= 0) return 0;
    // The datum defect takes away freedoms: ten plan points with defect 3 leave 20 - 3 = 17. omega
    // = 34 with m_sigma = 1 then gives theta2 = 2 and a test value of 2.
    const std::int64_t h = n - e1.defect;
    const double theta2 = h > 0 ? omega / static_cast<double>(h) : 0.0;
    const double T = m_sigma > 0 ? theta2 / (m_sigma * m_sigma) : 0.0;
    const double F = h > 0 ? kxnet::FisherQuantile(h, f, 1 - m_alpha) : 0.0;
    text = Text(T > F ? 28711 : 28712);
    m_reports.OpenTmpList(6, 0);
    if (!m_reports.LoadTemplate(QStringLiteral("Deform.TestCongruence"), 0)) return 0;
    // The sums are printed multiplied by 1e6. Only a total above 999999999.9 lowers the factor:
    // 2e9 brings it down to 1. It is kept as a member so that the contributions are later listed
    // in the same unit as this total.
    m_listScale = 1e6;
    while (std::fabs(omega) * m_listScale / 1e6 > 999999999.9)
        m_listScale *= 1e-6;
    m_reports.SetListValue(QStringLiteral("TOTAL"), omega * m_listScale);
    m_reports.SetListValue(QStringLiteral("F1"), h);
    m_reports.SetListValue(QStringLiteral("F2"), f);
    m_reports.SetListValue(QStringLiteral("TETA2"), theta2 * m_listScale);
    m_reports.SetListValue(QStringLiteral("SIGMA"), m_sigma);
    m_reports.SetListValue(QStringLiteral("TEST"), T);
    m_reports.SetListValue(QStringLiteral("ALPHA"), 100 * m_alpha);
    m_reports.SetListValue(QStringLiteral("FISHER"), F);
    m_reports.SetListValue(QStringLiteral("$TEXT"), text);
    m_reports.OutputList(1);
    // With object points present the localisation is wanted even if the global test finds nothing,
    // as their shifts are to be computed in any case.
    if (deformed) *deformed = T > F || GetEffectiveMode(mode) == 2 ? 1 : 0;
    return 1;
}

// ---- Localisation -----------------------------------------------------------------------------------------------

std::int64_t KxDeformation::FindLargestContribution(const double* P, const double* d, double* contribution,
                                                    std::int64_t i, int dimension,
                                                    const std::vector<std::int64_t>& objects, bool* singular)
{
    // i is the number of points still in the system, so P is packed with order u and not with the
    // order at the start.
    const std::int64_t u = i * dimension;
    // g = P d: the contribution of a point's block B is g_B' inv(P_BB) g_B (= dB' P_BB dB with
    // dB = d_B + inv(P_BB) P_BS d_S), without moving the system.
    std::vector<double> g(static_cast<std::size_t>(u));
    MultiplyPacked(P, d, g.data(), u);
    std::int64_t best = 0, bestObject = -1;
    double bestW = 0, bestObjectW = 0;
    std::vector<double> block(kxdeformation::PackedSize(dimension));
    if (singular) *singular = false;
    for (std::int64_t e = 0; e < i; ++e) {
        const std::int64_t first = e * dimension;
        // The point's own dim x dim block is copied out before inverting, so P itself stays
        // unchanged while the candidates are compared.
        for (int a = 0; a < dimension; ++a)
            for (int b = a; b < dimension; ++b)
                block[static_cast<std::size_t>(KxTransformation::IndexOfMatrix(a, b, dimension))] =
                    P[kxdeformation::Packed(first + a, first + b, u)];
        double w = 0;
        // Only a block of full rank counts. A deficient one contributes 0 and raises the flag,
        // leaving it to the caller to decide whether that is worth a note.
        if (KxTransformation::InvertMatrix(block.data(), dimension) == dimension) {
            for (int a = 0; a < dimension; ++a)
                for (int b = 0; b < dimension; ++b)
                    w += g[static_cast<std::size_t>(first + a)] * block[static_cast<std::size_t>(
                             kxdeformation::Packed(a, b, dimension))] *
                         g[static_cast<std::size_t>(first + b)];
        } else if (singular) {
            *singular = true;
        }
        // Starting from 0 with a strict comparison means that equal contributions go to the
        // earlier point, and that point 0 with contribution 0 comes back if no block contributes
        // anything.
        if (w > bestW) {
            best = e;
            bestW = w;
        }
        if (kxdeformation::Contains(objects, e) && w > bestObjectW) {
            bestObject = e;
            bestObjectW = w;
        }
    }
    // An object point with a positive contribution goes first even if a reference point
    // contributes more: with 5 for a reference and 3 for an object point the object is returned
    // with 3. The object points thus leave the system before the reference points are judged.
    if (bestObject >= 0 && bestObject != best) {
        if (contribution) *contribution = bestObjectW;
        return bestObject;
    }
    if (contribution) *contribution = bestW;
    return best;
}

// Takes the points out of the system one after another, each time the one with the largest
// contribution, and tests the rest before each removal. The result is m_displaced (project point
// indices that failed the test) and m_displacedNames (all points that get a shift). It uses up
// m_epochs[0] and shuffles the caller's names.
int KxDeformation::ContributionOfPoints(QStringList& names, std::vector<std::int64_t>& objectIndices,
                                        const QStringList& objectNames, KxFeedback* progress, double start,
                                        double span)
{
    m_reports.OpenTmpList(7, 0);
    if (!m_reports.LoadTemplate(QStringLiteral("Deform.ContributionOfPoints"), 0)) return 0;
    m_displaced.clear();
    m_displacedNames.clear();
    QString step = Text(28713);
    const QStringList flags = Text(28714).split(u'|');
    const QString yes = flags.value(0), no = flags.value(1);
    if (!Progress(progress, start) || !Progress(progress, Text(28720))) {
        m_reports.OutputList(0);
        return 0;
    }
    const int dim = m_dimension;
    const std::int64_t c = GetPairCount();
    // The count of object points is taken now because objectIndices is rebuilt with every removal.
    const std::int64_t m = static_cast<std::int64_t>(objectIndices.size());
    const std::int64_t f = m_epochs[0].redundancy + m_epochs[1].redundancy;
    const std::int64_t D = m_epochs[0].defect;
    std::vector<double>& P = m_epochs[0].normal;
    std::vector<double>& d = m_epochs[0].rhs;
    KxNetwork* own = GetOwnNetwork();
    double R = 0;
    // The total is formed anew from P and d. After each removal the contribution is subtracted, so
    // R is always the misfit of the points still left.
    MultiplyPacked(P.data(), d.data(), m_epochs[0].work.data(), dim * c);
    for (std::int64_t k = 0; k < dim * c; ++k)
        R += d[static_cast<std::size_t>(k)] * m_epochs[0].work[static_cast<std::size_t>(k)];
    double sum = 0, sumO = 0;
    for (std::int64_t r = 0; r < c; ++r) {
        const std::int64_t i = c - r;
        double w = 0;
        bool singular = false;
        const std::int64_t v = FindLargestContribution(P.data(), d.data(), &w, i, dim, objectIndices, &singular);
        const QString name = names[v];
        // The rank of what is left: four plan points with defect 3 give 8 - 3 = 5, one point gives
        // 2 - 3 = -1. Below 1 no test is possible, and T and F stay 0.
        const std::int64_t u = i * dim - D;
        // While the rest has more rank than one point's block, every block should be regular.
        if (singular && u >= dim) m_reports.WriteError(1, kxdeformation::kModule, 28728u, kxdeformation::Trimmed(name));
        sum += w;
        // After the m-th removal the running sum is the share of the object points, which the list
        // shows apart from that of the reference points.
        if (r + 1 == m) sumO = sum;
        double T = 0, F = 0;
        if (u >= 1) {
            T = m_sigma > 0 ? R / static_cast<double>(u) / (m_sigma * m_sigma) : 0.0;
            F = kxnet::FisherQuantile(u, f, 1 - m_alpha);
        }
        // The test concerns the whole rest including this point: as long as the rest is not
        // congruent, its largest contributor is declared displaced. Once the rest passes, the
        // remaining reference points count as stable.
        const bool isDisplaced = T > F;
        if (isDisplaced) {
            const std::int64_t netIndex = own ? GetNetIndexOfName(name, own) : -1;
            if (netIndex >= 0) m_displaced.push_back(own->GetPointIndex(netIndex));
            m_displacedNames << name;
        } else if (kxdeformation::Contains(objectIndices, v)) {
            // An object point gets a shift although the rest has passed. Whether that shift is
            // significant is decided for the single point in ListDisplacements.
            m_displacedNames << name;
        }
        // The removal of the object points is not listed. The first row therefore shows the test
        // of all reference points, and each later row names the point that was taken out before
        // it.
        if (r >= m) {
            m_reports.SetListValue(QStringLiteral("$STEP"), step);
            m_reports.SetListValue(QStringLiteral("REST"), R * m_listScale);
            m_reports.SetListValue(QStringLiteral("TEST"), T);
            m_reports.SetListValue(QStringLiteral("F1"), u);
            m_reports.SetListValue(QStringLiteral("FISHER"), F);
            m_reports.SetListValue(QStringLiteral("$ISDEF"), isDisplaced ? yes : no);
            m_reports.SetListValue(QStringLiteral("$NAME"), name);
            m_reports.SetListValue(QStringLiteral("PART"), w * m_listScale);
            step = kxw::Format(Text(28716), kxdeformation::Trimmed(name));
        }
        // The chosen block is exchanged to the end of the system, because EliminateUnknowns
        // removes the trailing unknowns.
        for (int k = 0; k < dim; ++k)
            ExchangeUnknowns(P.data(), d.data(), i * dim, v * dim + k, (i - 1) * dim + k);
        // The weight matrix is reduced but d is not: the misfit of the points left is their own
        // part of d in the reduced matrix. Without a progress object the call can fail only before
        // it has written to P, so the block used in the fallback is still intact.
        if ((i - 1) * dim > 0 &&
            !EliminateUnknowns(P.data(), d.data(), i * dim, (i - 1) * dim, false, nullptr, 0, 100)) {
            // No regular unknown in the removed block: its couplings vanish with it (a semi-definite P), and the
            // rest keeps its own block.
            std::vector<double> rest(kxdeformation::PackedSize((i - 1) * dim));
            for (std::int64_t a = 0; a < (i - 1) * dim; ++a)
                for (std::int64_t b = a; b < (i - 1) * dim; ++b)
                    rest[static_cast<std::size_t>(KxTransformation::IndexOfMatrix(a, b, (i - 1) * dim))] =
                        P[static_cast<std::size_t>(KxTransformation::IndexOfMatrix(a, b, i * dim))];
            std::copy(rest.begin(), rest.end(), P.begin());
        }
        // Follows the block exchange: the point from the last place now stands at v. Names from i
        // - 1 on are no longer valid.
        names[v] = names[i - 1];
        // The exchange has moved points, so the indices of the object points left are looked up
        // again by name for the next round.
        objectIndices.clear();
        for (std::int64_t j = 0; j < i - 1; ++j)
            if (objectNames.contains(names[j])) objectIndices.push_back(j);
        if (!Progress(progress, start + span * static_cast<double>(r + 1) / static_cast<double>(c))) {
            m_reports.OutputList(0);
            return 0;
        }
        // With R = 10 and a contribution of 6 the next round tests a rest of 4.
        R -= w;
    }
    m_reports.SetListValue(QStringLiteral("SIGMA0"), m_sigma);
    m_reports.SetListValue(QStringLiteral("ALPHA"), 100 * m_alpha);
    m_reports.SetListValue(QStringLiteral("F2"), f);
    m_reports.SetListValue(QStringLiteral("COUNT"), c);
    m_reports.SetListValue(QStringLiteral("COUNTO"), m);
    m_reports.SetListValue(QStringLiteral("COUNTS"), c - m);
    m_reports.SetListValue(QStringLiteral("TOTAL"), sum * m_listScale);
    m_reports.SetListValue(QStringLiteral("PARTO"), sumO * m_listScale);
    m_reports.SetListValue(QStringLiteral("PARTS"), (sum - sumO) * m_listScale);
    m_reports.OutputList(1);
    return 1;
}

// Sorts the points to be shifted by name and exchanges their blocks to the end of P and d in that
// same order. ComputeShifts relies on this: the j-th name owns the j-th block of the shifts. It
// works on the untouched copy in m_epochs[1].
int KxDeformation::MoveDisplacedPointsLast(QStringList& names, KxFeedback* progress, double start, double span)
{
    if (!Progress(progress, start) || !Progress(progress, Text(28721))) return 0;
    const std::int64_t e = m_displacedNames.size();
    std::vector<std::int64_t> positions;
    for (const QString& name : m_displacedNames) {
        // The names searched are in pair order, the order of the copied system, so the position
        // found is the block number.
        std::int64_t at = 0;
        while (at < names.size() && KxPointArray::CompareName(names[at], name) != 0)
            ++at;
        positions.push_back(at);
    }
    // A bubble sort; each position moves with its name, or blocks and names would part.
    for (bool exchanged = true; exchanged;) {
        exchanged = false;
        for (std::int64_t j = 0; j + 1 < e; ++j) {
            if (KxPointArray::CompareName(m_displacedNames[j], m_displacedNames[j + 1]) <= 0) continue;
            m_displacedNames.swapItemsAt(j, j + 1);
            std::swap(positions[static_cast<std::size_t>(j)], positions[static_cast<std::size_t>(j + 1)]);
            exchanged = true;
        }
    }
    const std::int64_t pairs = GetPairCount();
    const std::int64_t s = pairs - e;
    const int dim = m_dimension;
    std::vector<double>& P = m_epochs[1].normal;
    std::vector<double>& d = m_epochs[1].rhs;
    for (std::int64_t j = s; j < pairs; ++j) {
        const std::int64_t c = positions[static_cast<std::size_t>(j - s)];
        if (c != j)
            for (int k = 0; k < dim; ++k)
                ExchangeUnknowns(P.data(), d.data(), pairs * dim, c * dim + k, j * dim + k);
        // The exchange has put the point that stood at j onto place c, so a later point recorded
        // at j must be looked for at c. With five pairs and positions {0, 3}: after exchanging 0
        // and 3 the second point is at 0, and from there it goes to place 4.
        for (std::int64_t later = j - s + 1; later < e; ++later)
            if (positions[static_cast<std::size_t>(later)] == j) positions[static_cast<std::size_t>(later)] = c;
        if (!Progress(progress, start + span * static_cast<double>(j - s) / static_cast<double>(e))) return 0;
    }
    return 1;
}

// Computes the shifts of the displaced points relative to the stable ones, which stand in the
// first sd unknowns after MoveDisplacedPointsLast. The inverse of the displaced points' weight
// block is also the cofactor matrix of these shifts, and is kept for standard errors and ellipses.
int KxDeformation::ComputeShifts(std::int64_t pairs)
{
    const int dim = m_dimension;
    const std::int64_t e = m_displacedNames.size();
    const std::int64_t k = e * dim;
    const std::int64_t n = pairs * dim;
    const std::int64_t sd = n - k;
    const std::vector<double>& P = m_epochs[1].normal;
    const std::vector<double>& d = m_epochs[1].rhs;
    std::vector<double> Q(kxdeformation::PackedSize(k));
    for (std::int64_t a = 0; a < k; ++a)
        for (std::int64_t b = a; b < k; ++b)
            Q[static_cast<std::size_t>(KxTransformation::IndexOfMatrix(a, b, k))] =
                P[static_cast<std::size_t>(kxdeformation::Packed(sd + a, sd + b, n))];
    // Full rank is required here, unlike in the localisation: with a deficient block some shift
    // would not be determined by the stable points.
    if (KxTransformation::InvertMatrix(Q.data(), k) != k) {
        ShowStop(28726);
        return 0;
    }
    // d̄_B = d_B + Q_BB P_BS d_S
    std::vector<double> g(static_cast<std::size_t>(k), 0.0);
    // If all points are displaced, sd is 0, g stays zero and the shifts are simply the differences
    // d.
    for (std::int64_t l = 0; l < k; ++l)
        for (std::int64_t j = 0; j < sd; ++j)
            g[static_cast<std::size_t>(l)] +=
                P[static_cast<std::size_t>(kxdeformation::Packed(sd + l, j, n))] * d[static_cast<std::size_t>(j)];
    m_shifts.assign(static_cast<std::size_t>(k), 0.0);
    MultiplyPacked(Q.data(), g.data(), m_shifts.data(), k);
    for (std::int64_t o = 0; o < k; ++o)
        m_shifts[static_cast<std::size_t>(o)] += d[static_cast<std::size_t>(sd + o)];
    m_shiftCofactors = std::move(Q);
    return 1;
}

// Runs the whole localisation on the P and d left by TestCongruence, which must therefore have
// succeeded just before. No displaced and no object point is a valid result and returns 1 without
// a displacement list.
int KxDeformation::AnalyseDisplacements(double total, int mode, bool checkScale, KxFeedback* progress)
{
    (void)total; // the rest is recomputed from P_dd and d, which hold the same form
    if (m_epochs[0].redundancy <= 0 || m_epochs[1].redundancy <= 0) return 0;
    const int m = GetEffectiveMode(mode);
    if (m == 2) GetReferencePoints(nullptr, nullptr);
    // The localisation destroys the system in m_epochs[0] while removing points. The shifts need
    // it complete, so a copy goes into epoch 1's slot, whose own data are no longer used.
    m_epochs[1].normal = m_epochs[0].normal;
    m_epochs[1].rhs = m_epochs[0].rhs;
    QStringList allNames = m_names;
    QStringList objectNames;
    std::vector<std::int64_t> objectIndices;
    // Object points are all paired points that are not reference points. In the other modes both
    // lists stay empty and all points compete equally.
    if (m == 2) {
        objectNames = allNames;
        const std::vector<std::int64_t>& pairs = OwnPairs();
        for (const std::int64_t reference : m_referencePoints) {
            const auto at = std::find(pairs.begin(), pairs.end(), reference);
            if (at == pairs.end()) continue;
            objectNames.removeOne(m_names[at - pairs.begin()]);
        }
        for (std::int64_t j = 0; j < allNames.size(); ++j)
            if (objectNames.contains(allNames[j])) objectIndices.push_back(j);
    }
    if (!ContributionOfPoints(allNames, objectIndices, objectNames, progress, 0, 90)) return 0;
    if (m_displacedNames.isEmpty()) return 1;
    // The localisation has shuffled the list; the copied system is still in pair order, and so
    // must be the names.
    allNames = m_names;
    if (!MoveDisplacedPointsLast(allNames, progress, 90, 5)) return 0;
    if (!ComputeShifts(GetPairCount())) return 0;
    // The order matters: the list settles which object points are significantly displaced, the
    // shifts are then written to epoch 2, and the vectors are read back from the coordinates.
    if (!ListDisplacements(m, objectNames, progress, 98, 1)) return 0;
    if (!ApplyDisplacements(progress, 99, 0.5)) return 0;
    if (!AddDisplacementVectors(progress, 99.5, 0.5)) return 0;
    if (checkScale) CheckScale(objectNames);
    return 1;
}

// Compares the measured distances of epoch 2 with the distances from epoch 1's coordinates to show
// a scale difference between the epochs. Two means are formed, one over all distances and one over
// those between points that have not moved, since a displacement would look like a scale error.
void KxDeformation::CheckScale(const QStringList& objectNames)
{
    if (!m_reports.LoadTemplate(QStringLiteral("Deform.CheckScale"), 0)) return;
    const KxNetwork& first = *m_networks[0];
    const KxNetwork& second = *m_networks[1];
    std::vector<std::int64_t> pairOf(static_cast<std::size_t>(second.GetNetPointCount()), -1);
    for (std::size_t i = 0; i < m_pairs2.size(); ++i)
        pairOf[static_cast<std::size_t>(m_pairs2[i])] = static_cast<std::int64_t>(i);
    // Observations know network indices of epoch 2; this leads to the pair and so to the point of
    // epoch 1. -1 stands for a point without a partner or an index outside the network.
    auto pairOfPoint = [&pairOf](std::int64_t netIndex) {
        return netIndex >= 0 && netIndex < static_cast<std::int64_t>(pairOf.size())
                   ? pairOf[static_cast<std::size_t>(netIndex)]
                   : -1;
    };
    KxGeoObsSet stable(5, 0.0), all(5, 0.0);
    std::int64_t count = 0;
    const std::int64_t begin = second.GetObsBlock(kxNetDistance, &count);
    for (std::int64_t r = begin; r < begin + count; ++r) {
        const KxNetObs& o = second.GetObs(r);
        const std::int64_t a = pairOfPoint(o.from - 1), b = pairOfPoint(o.to - 1);
        if (a < 0 || b < 0) continue;
        const QString& nameA = m_names[a];
        const QString& nameB = m_names[b];
        // Distances to object points are left out altogether, from the list and from both means.
        if (!objectNames.isEmpty() && (objectNames.contains(nameA) || objectNames.contains(nameB))) continue;
        const bool isStable = !m_displacedNames.contains(nameA) && !m_displacedNames.contains(nameB);
        double pa[3] = {}, pb[3] = {};
        first.GetNetPoint(m_pairs1[static_cast<std::size_t>(a)], &pa[0], &pa[1], &pa[2], nullptr, nullptr);
        first.GetNetPoint(m_pairs1[static_cast<std::size_t>(b)], &pb[0], &pb[1], &pb[2], nullptr, nullptr);
        const double dcalc = std::hypot(pb[0] - pa[0], pb[1] - pa[1]);
        // Coinciding points would make the relative difference divide by almost zero.
        if (dcalc < 1e-6) continue;
        const double diff = dcalc - o.value;
        // Computed minus measured, relative to the computed distance: 500.000 m against 499.995 m
        // measured is 0.005 m or 10 ppm.
        const double ppm = diff / dcalc * 1e6;
        const double weight = std::fabs(o.sigma) / dcalc * 1000;
        all.Add(ppm, weight);
        if (isStable) stable.Add(ppm, weight);
        m_reports.SetListValue(QStringLiteral("$NAME1"), nameA);
        m_reports.SetListValue(QStringLiteral("$NAME2"), nameB);
        m_reports.SetListValue(QStringLiteral("DCALC"), dcalc);
        m_reports.SetListValue(QStringLiteral("DMEAS"), o.value);
        m_reports.SetListValue(QStringLiteral("DIFF"), diff);
        m_reports.SetListValue(QStringLiteral("DPPM"), ppm);
        m_reports.SetListValue(QStringLiteral("$FIX"), isStable ? QStringLiteral("<===") : QString());
    }
    // Without a usable distance the begun list is dropped and a template of its own says so.
    if (all.GetCount() == 0) {
        m_reports.OutputList(0);
        if (m_reports.LoadTemplate(QStringLiteral("Deform.CheckScaleNo"), 0)) m_reports.OutputList(1);
        return;
    }
    // If each distance touches a moved point there is no mean for the stable ones, and its fields
    // stay blank instead of showing zeros.
    const bool anyStable = stable.GetCount() > 0;
    m_reports.SetListValue(QStringLiteral("SCALE1"), anyStable ? kxdeformation::Number(stable.GetMean(), 7) : QString());
    m_reports.SetListValue(QStringLiteral("SIGMA1"),
                           anyStable ? kxdeformation::Number(stable.GetMeanSigma(), 7) : QString());
    m_reports.SetListValue(QStringLiteral("SCALE2"), all.GetMean());
    m_reports.SetListValue(QStringLiteral("SIGMA2"), all.GetMeanSigma());
    m_reports.OutputList(1);
}

// Goes from the pair's name to the own network's index and from there to the project's point
// index, the kind of index m_displaced holds. -1 if the name has no pair or there is no own
// network.
std::int64_t KxDeformation::PointIndexOfName(const QString& name) const
{
    const KxNetwork* own = GetOwnNetwork();
    if (!own) return -1;
    const std::int64_t netIndex = GetNetIndexOfName(name, own);
    return netIndex < 0 ? -1 : own->GetPointIndex(netIndex);
}

// The list heading needs m_alpha for the probabilities (0.05 prints as 95 and 5 percent) and
// m_dimension for the template, so it belongs after the pairing and the accuracy test.
int KxDeformation::ListTitle(const QString& title)
{
    if (GetNetworkCount() < 2) return 0;
    m_reports.OpenTmpList(1, 0);
    const QString name = m_dimension == 1   ? QStringLiteral("Deform.ListTitle1D")
                         : m_dimension == 2 ? QStringLiteral("Deform.ListTitle2D")
                                            : QStringLiteral("Deform.ListTitle3D");
    if (!m_reports.LoadTemplate(name, 1)) return 0;
    auto date = [](const KxNetwork& network) {
        KxTime time;
        time.SetTime(network.GetProject().GetTime(), 0);
        return time.FormatDate();
    };
    m_reports.SetListValue(QStringLiteral("$TITLE"), title);
    m_reports.SetListValue(QStringLiteral("$TITLE1"), m_networks[0]->GetTitle());
    m_reports.SetListValue(QStringLiteral("$TITLE2"), m_networks[1]->GetTitle());
    m_reports.SetListValue(QStringLiteral("$DATE1"), date(*m_networks[0]));
    m_reports.SetListValue(QStringLiteral("$DATE2"), date(*m_networks[1]));
    m_reports.SetListValue(QStringLiteral("PROBAB"), 100 * (1 - m_alpha));
    m_reports.SetListValue(QStringLiteral("ERRPRO"), 100 * m_alpha);
    m_reports.OutputList(1);
    return 1;
}

bool KxDeformation::IsDisplaced(std::int64_t pointIndex) const
{
    return kxdeformation::Contains(m_displaced, pointIndex);
}

// Lists each shift with its standard errors and the ratio of the two. In mode 2 it also decides,
// from that ratio, which object points count as displaced, and updates m_displaced accordingly.
int KxDeformation::ListDisplacements(int mode, const QStringList& objectNames, KxFeedback* progress, double start,
                                     double span)
{
    if (!m_reports.LoadTemplate(mode == 2 ? QStringLiteral("Deform.ListDisplacements2")
                                          : QStringLiteral("Deform.ListDisplacements1"),
                                0))
        return 0;
    const std::int64_t f = m_epochs[0].redundancy + m_epochs[1].redundancy;
    // A single shift can go either way, hence the two-sided quantile with alpha / 2. The freedoms
    // are those of both epochs together.
    const double t = kxnet::StudentQuantile(f, 1 - m_alpha / 2);
    const QStringList flags = Text(28714).split(u'|');
    const int dim = m_dimension;
    const std::int64_t e = m_displacedNames.size();
    const std::int64_t k = e * dim;
    auto q = [this, k](std::int64_t a, std::int64_t b) {
        return m_shiftCofactors[static_cast<std::size_t>(kxdeformation::Packed(a, b, k))];
    };
    // A standard error from a cofactor <= 0 stays empty with its ratio 0; a zero-length shift has ratio 0.
    auto sigmaText = [](double s) { return s > 0 ? kxdeformation::Number(s, 8) : QString(); };
    auto ratio = [](double value, double s) { return s > 0 ? std::fabs(value) / s : 0.0; };
    for (std::int64_t j = 0; j < e; ++j) {
        const QString& name = m_displacedNames[j];
        QString de, dn, dh, hz, d3, se, sn, sh, r1, r2, r3, rhz;
        double r = 0;
        if (dim == 1) {
            const double dz = m_shifts[static_cast<std::size_t>(j)];
            const double sz = m_sigma * kxdeformation::Root(q(j, j));
            dh = kxdeformation::Number(dz, 8);
            sh = sigmaText(sz);
            r = ratio(dz, sz);
            r3 = kxdeformation::Number(r, 7);
        } else {
            const double dx = m_shifts[static_cast<std::size_t>(j * dim)];
            const double dy = m_shifts[static_cast<std::size_t>(j * dim + 1)];
            const double sx = m_sigma * kxdeformation::Root(q(j * dim, j * dim));
            const double sy = m_sigma * kxdeformation::Root(q(j * dim + 1, j * dim + 1));
            const double lh = std::hypot(dx, dy);
            // The standard error along the direction of the shift, from the two coordinate
            // variances: dx = 3, dy = 4 with sx = sy = 1 gives a length of 5, a standard error of
            // 1 and a ratio of 5. The spatial case below extends this by the height.
            const double shz = lh > 0 ? std::sqrt((dx * dx * sx * sx + dy * dy * sy * sy) / (lh * lh)) : 0.0;
            de = kxdeformation::Number(dx, 8);
            dn = kxdeformation::Number(dy, 8);
            hz = kxdeformation::Number(lh, 8);
            se = sigmaText(sx);
            sn = sigmaText(sy);
            r1 = kxdeformation::Number(ratio(dx, sx), 7);
            r2 = kxdeformation::Number(ratio(dy, sy), 7);
            rhz = kxdeformation::Number(ratio(lh, shz), 7);
            r = ratio(lh, shz);
            if (dim == 3) {
                const double dz = m_shifts[static_cast<std::size_t>(j * 3 + 2)];
                const double sz = m_sigma * kxdeformation::Root(q(j * 3 + 2, j * 3 + 2));
                const double l = std::sqrt(dx * dx + dy * dy + dz * dz);
                const double sl =
                    l > 0 ? std::sqrt((dx * dx * sx * sx + dy * dy * sy * sy + dz * dz * sz * sz) / (l * l)) : 0.0;
                dh = kxdeformation::Number(dz, 8);
                d3 = kxdeformation::Number(l, 8);
                sh = sigmaText(sz);
                r3 = kxdeformation::Number(ratio(dz, sz), 7);
                r = ratio(l, sl);
            }
        }
        const std::int64_t index = PointIndexOfName(name);
        bool flagged = IsDisplaced(index);
        // The localisation marked object points by the test of the whole rest, which says little
        // about the single point. Here that mark is replaced by the point's own test; reference
        // points keep theirs.
        if (mode == 2 && objectNames.contains(name)) {
            // Taking the point out first makes sure it is not entered twice when it is put back.
            m_displaced.erase(std::remove(m_displaced.begin(), m_displaced.end(), index), m_displaced.end());
            flagged = r > t;
            if (flagged && index >= 0) m_displaced.push_back(index);
        }
        m_reports.SetListValue(QStringLiteral("$NAME"), name);
        m_reports.SetListValue(QStringLiteral("DEAST"), de);
        m_reports.SetListValue(QStringLiteral("DNORTH"), dn);
        m_reports.SetListValue(QStringLiteral("DHEIGHT"), dh);
        m_reports.SetListValue(QStringLiteral("HZDIST"), hz);
        m_reports.SetListValue(QStringLiteral("3DDIST"), d3);
        m_reports.SetListValue(QStringLiteral("SEAST"), se);
        m_reports.SetListValue(QStringLiteral("SNORTH"), sn);
        m_reports.SetListValue(QStringLiteral("SHEIGHT"), sh);
        m_reports.SetListValue(QStringLiteral("RATIO1"), r1);
        m_reports.SetListValue(QStringLiteral("RATIO2"), r2);
        m_reports.SetListValue(QStringLiteral("RATIO3"), r3);
        m_reports.SetListValue(QStringLiteral("RATIOHZ"), rhz);
        m_reports.SetListValue(QStringLiteral("RATIO"), r);
        m_reports.SetListValue(QStringLiteral("$ISDEF"), flagged ? flags.value(0) : flags.value(1));
        if (!Progress(progress, start + span * static_cast<double>(j) / static_cast<double>(e))) {
            m_reports.OutputList(0);
            return 0;
        }
    }
    m_reports.OutputList(1);
    return 1;
}

// Sets each paired point of epoch 2 to its position in epoch 1 plus its shift, if it has one.
// Points found stable thus coincide exactly in both epochs, and the coordinates differ by the
// displacements alone.
int KxDeformation::ApplyDisplacements(KxFeedback* progress, double start, double span)
{
    KxNetwork& first = *m_networks[0];
    KxNetwork& second = *m_networks[1];
    const std::int64_t n = GetPairCount();
    const int dim = m_dimension;
    {
        // Leaving the temporary mode with undo and entering it again drops the alignment made for
        // the adjustment. It must be done before the coordinates are read below, as the
        // corrections are differences to the current values.
        KxProject& project = second.GetProject();
        const int locked = project.LockEdit(0);
        second.SetTemporaryMode(false, true);
        second.SetTemporaryMode(true, true);
        project.LockEdit(locked);
    }
    std::vector<double> corrections[3];
    for (std::vector<double>& c : corrections)
        c.assign(static_cast<std::size_t>(2 * n), 0.0);
    for (std::int64_t i = 0; i < n; ++i) {
        double a[3] = {}, b[3] = {};
        first.GetNetPoint(m_pairs1[static_cast<std::size_t>(i)], &a[0], &a[1], &a[2], nullptr, nullptr);
        const std::int64_t index =
            second.GetNetPoint(m_pairs2[static_cast<std::size_t>(i)], &b[0], &b[1], &b[2], nullptr, nullptr);
        double shift[3] = {};
        const std::int64_t j = m_displacedNames.indexOf(m_names[i]);
        if (j >= 0) {
            if (dim == 1) {
                shift[2] = m_shifts[static_cast<std::size_t>(j)];
            } else {
                for (int c = 0; c < dim; ++c)
                    shift[c] = m_shifts[static_cast<std::size_t>(j * dim + c)];
            }
        }
        for (int c = 0; c < 3; ++c) {
            corrections[c][static_cast<std::size_t>(i)] = static_cast<double>(index);
            // With a = 100.000, a shift of 0.012 and b = 100.010 the correction is 0.002, which
            // brings the point to 100.012. Coordinates outside the network's dimension are
            // computed too, but ApplyCorrections does not pass them on.
            corrections[c][static_cast<std::size_t>(n + i)] = a[c] + shift[c] - b[c];
        }
        if (!Progress(progress, start + span * static_cast<double>(i) / static_cast<double>(n))) return 0;
    }
    ApplyCorrections(second, corrections);
    return 1;
}

// Hands the displacements to the drawing: a vector and a confidence ellipse for each shifted point
// of the own network. ApplyDisplacements must have run, because the vectors are the coordinate
// differences between the epochs.
int KxDeformation::AddDisplacementVectors(KxFeedback* progress, double start, double span)
{
    KxNetwork* own = GetOwnNetwork();
    if (!own) return 0;
    KxGeo* geo = dynamic_cast<KxGeo*>(own->GetProject().GetFacade(KxCoorFacadeKind::Geo));
    if (!geo) return 0;
    // Vectors and ellipses of an earlier run are removed first, or a repeated analysis would add
    // to them.
    geo->ClearVectors();
    own->FreeEllipses();
    const std::int64_t f = m_epochs[0].redundancy + m_epochs[1].redundancy;
    // The factor that widens standard ellipses to confidence ellipses of probability 1 - alpha: a
    // Fisher quantile of 3 gives the square root of 6, about 2.45.
    const double E = std::sqrt(2 * kxnet::FisherQuantile(2, f, 1 - m_alpha));
    const int dim = m_dimension;
    const std::int64_t e = m_displacedNames.size();
    const std::int64_t k = e * dim;
    auto q = [this, k](std::int64_t a, std::int64_t b) {
        return m_shiftCofactors[static_cast<std::size_t>(kxdeformation::Packed(a, b, k))];
    };
    const KxNetwork& first = *m_networks[0];
    const KxNetwork& second = *m_networks[1];
    for (std::int64_t j = 0; j < e; ++j) {
        const QString& name = m_displacedNames[j];
        const std::int64_t netIndex = GetNetIndexOfName(name, own);
        const std::int64_t pair = FindPair(name);
        double a[3] = {}, b[3] = {};
        first.GetNetPoint(m_pairs1[static_cast<std::size_t>(pair)], &a[0], &a[1], &a[2], nullptr, nullptr);
        second.GetNetPoint(m_pairs2[static_cast<std::size_t>(pair)], &b[0], &b[1], &b[2], nullptr, nullptr);
        double bearing = 0, major = 0, minor = 0, ve = 0, vn = 0;
        if (dim == 1) {
            // A height shift has no plan direction: its confidence range is drawn as a circle and
            // the shift itself as a vector along the second axis, upwards for a rise.
            major = minor = m_sigma * kxdeformation::Root(q(j, j)) * E;
            vn = b[2] - a[2];
        } else {
            const double qxx = q(j * dim, j * dim), qyy = q(j * dim + 1, j * dim + 1), qxy = q(j * dim, j * dim + 1);
            // The semi-axes come from the eigenvalues of the point's 2 x 2 cofactor block. With
            // qxx = 4, qyy = 1 and qxy = 0, w is 3 and the eigenvalues are 4 and 1, so the axes
            // are 2 and 1 times m_sigma * E.
            const double w = std::sqrt(4 * qxy * qxy + (qxx - qyy) * (qxx - qyy));
            major = m_sigma * kxdeformation::Root((qxx + qyy + w) / 2) * E;
            minor = m_sigma * kxdeformation::Root((qxx + qyy - w) / 2) * E;
            // The formula yields twice the angle of the major axis, counted from the second axis,
            // hence the halving.
            bearing = ArcTan(2 * qxy, qyy - qxx, KxAngleGon, 1) / 2;
            ve = b[0] - a[0];
            vn = b[1] - a[1];
        }
        if (own->AddEllipse(netIndex, bearing, major, minor, 0, 3, -1) < 0) return 0;
        if (!geo->AddVector(own->GetPointIndex(netIndex), ve, vn, 0, 3)) return 0;
        if (!Progress(progress, start + span * static_cast<double>(j) / static_cast<double>(e))) return 0;
    }
    return 1;
}

// ---- Packed systems ------------------------------------------------------------------------------------------------

int KxDeformation::EliminateUnknowns(double* N, double* n, std::int64_t u, std::int64_t h, bool withVector,
                                     KxFeedback* progress, double start, double span)
{
    // With nothing to eliminate the system is already the reduced one. This happens when all
    // unknowns belong to paired points.
    if (h >= u) return 1;
    if (!Progress(progress, start) || !Progress(progress, kxdeformation::String(28719))) return 0;
    const std::int64_t m = u - h;
    std::vector<double> B(kxdeformation::PackedSize(m));
    // The block of the unknowns to be removed is inverted in a copy, so N is still unchanged if
    // the inversion fails. ContributionOfPoints builds on that.
    for (std::int64_t k = 0; k < m; ++k)
        for (std::int64_t l = k; l < m; ++l)
            B[static_cast<std::size_t>(KxTransformation::IndexOfMatrix(k, l, m))] = N[kxdeformation::Packed(h + k, h + l, u)];
    // A rank-deficient block is accepted with its generalized inverse; only a rank of 0 or a
    // failure ends the elimination.
    if (KxTransformation::InvertMatrix(B.data(), m) <= 0) return 0;
    // C = N_ho B (h x m), then N_hh - C N_oh and n_h - C n_o. N_ho is gathered once, column by column, from the
    // rows of N_hh's packed upper triangle, so that every later step walks contiguous rows.
    std::vector<double> coupling(static_cast<std::size_t>(h * m));
    for (std::int64_t f = 0; f < h; ++f) {
        // Shifting the pointer back by f lets the row be addressed by the column number itself:
        // rowF[j] is element (f, j) for j >= f. The same device is used wherever packed rows are
        // walked below.
        const double* rowF = N + KxTransformation::IndexOfMatrix(f, f, u) - f;
        for (std::int64_t k = 0; k < m; ++k)
            coupling[static_cast<std::size_t>(k * h + f)] = rowF[h + k];
    }
    std::vector<double> C(static_cast<std::size_t>(h * m), 0.0);
    for (std::int64_t f = 0; f < h; ++f) {
        for (std::int64_t l = 0; l < m; ++l) {
            double s = 0;
            for (std::int64_t k = 0; k < m; ++k)
                s += coupling[static_cast<std::size_t>(k * h + f)] *
                     B[static_cast<std::size_t>(kxdeformation::Packed(k, l, m))];
            C[static_cast<std::size_t>(f * m + l)] = s;
        }
    }
    if (!Progress(progress, start + 0.4 * span)) return 0;
    // The reduced rows go in place: reduced row f starts no later than row f of N and ends before row f + 1 of N
    // starts, and each element is written after the element of N at its place has been read.
    std::vector<double> sums(static_cast<std::size_t>(h));
    for (std::int64_t f = 0; f < h; ++f) {
        const double* c = C.data() + f * m;
        // A small case shows the step: N = (4, 2; 2, 2) and n = (6, 2) with the second unknown
        // removed give C = 2 * 0.5 = 1, so N becomes 4 - 2 = 2 and n becomes 6 - 2 = 4. The first
        // unknown is then 2, as in the full system.
        if (withVector && n) {
            double s = 0;
            for (std::int64_t l = 0; l < m; ++l)
                s += c[l] * n[h + l];
            n[f] -= s;
        }
        // Each element's sum takes its terms in the order of l, as a sum per element would.
        std::fill(sums.begin() + f, sums.end(), 0.0);
        for (std::int64_t l = 0; l < m; ++l) {
            const double* column = coupling.data() + l * h;
            for (std::int64_t g = f; g < h; ++g)
                sums[static_cast<std::size_t>(g)] += c[l] * column[g];
        }
        // Reading uses the packing of order u, writing that of order h: for u = 4 and h = 2 row 1
        // is read from place 4 and written to place 2. Rows must go upwards for this to work in
        // place.
        const double* in = N + KxTransformation::IndexOfMatrix(f, f, u) - f;
        double* out = N + KxTransformation::IndexOfMatrix(f, f, h) - f;
        for (std::int64_t g = f; g < h; ++g)
            out[g] = in[g] - sums[static_cast<std::size_t>(g)];
        if (!Progress(progress, start + 0.4 * span + 0.6 * span * static_cast<double>(f) / static_cast<double>(h)))
            return 0;
    }
    return 1;
}

// Matrix and right-hand side are exchanged together so that unknown and value stay matched. The
// right-hand side may be null.
void KxDeformation::ExchangeUnknowns(double* N, double* n, std::int64_t u, std::int64_t a, std::int64_t b)
{
    if (a == b) return;
    KxTransformation::ExchangeRowCol(N, u, a, b);
    if (n) std::swap(n[a], n[b]);
}

void KxDeformation::MultiplyPacked(const double* N, const double* v, double* out, std::int64_t u)
{
    // Eight rows of the packed upper triangle at a time: each row completes out[i] with its terms j >= i, then
    // hands its elements right of the diagonal to the rows below as their term j = i. Every out[i] takes its terms
    // in the order of j, as a sum over the full row would; the eight sums of a block run side by side (eight
    // independent chains of additions instead of one), and the block hands its terms down in one pass.
    constexpr std::int64_t kRows = 8;
    // out is cleared before v is read, so the two must not be the same array.
    std::fill(out, out + u, 0.0);
    std::int64_t i = 0;
    for (; i + kRows <= u; i += kRows) {
        const double* rows[kRows];
        for (std::int64_t r = 0; r < kRows; ++r)
            rows[r] = N + KxTransformation::IndexOfMatrix(i + r, i + r, u) - (i + r);
        // The sums are held in local variables and stored once the rows are complete; until then
        // out holds what earlier blocks have handed down.
        double sums[kRows];
        // The block's own triangle: the terms j = i .. i + 7, those left of the diagonal from the rows above.
        for (std::int64_t r = 0; r < kRows; ++r) {
            double s = out[i + r];
            for (std::int64_t j = 0; j < r; ++j)
                s += rows[j][i + r] * v[i + j];
            for (std::int64_t j = r; j < kRows; ++j)
                s += rows[r][i + j] * v[i + j];
            sums[r] = s;
        }
        for (std::int64_t j = i + kRows; j < u; ++j) {
            const double vj = v[j];
            for (std::int64_t r = 0; r < kRows; ++r)
                sums[r] += rows[r][j] * vj;
        }
        for (std::int64_t r = 0; r < kRows; ++r)
            out[i + r] = sums[r];
        for (std::int64_t k = i + kRows; k < u; ++k) {
            double s = out[k];
            for (std::int64_t r = 0; r < kRows; ++r)
                s += rows[r][k] * v[i + r];
            out[k] = s;
        }
    }
    // The rows that do not fill a block of eight: for u = 20 two blocks cover rows 0 to 15 and
    // this loop rows 16 to 19. For u below 8 it does all the work.
    for (; i < u; ++i) {
        const double* row = N + KxTransformation::IndexOfMatrix(i, i, u) - i;
        double s = out[i];
        for (std::int64_t j = i; j < u; ++j)
            s += row[j] * v[j];
        out[i] = s;
        const double vi = v[i];
        for (std::int64_t k = i + 1; k < u; ++k)
            out[k] += row[k] * vi;
    }
}

void KxDeformation::RotatePacked(double* N, std::int64_t u, std::int64_t k)
{
    if (u <= 1) return;
    // Brings any k, negative ones included, into 0 to u - 1: for u = 5, k = -1 becomes 4 and k = 7
    // becomes 2.
    const std::int64_t shift = ((k % u) + u) % u;
    if (shift == 0) return;
    // The elements move in long cycles through the packed triangle, so they are read from a copy
    // to avoid taking values already overwritten.
    std::vector<double> copy(N, N + kxdeformation::PackedSize(u));
    // Unknown j moves to (j - shift) mod u.
    for (std::int64_t i = 0; i < u; ++i)
        for (std::int64_t j = i; j < u; ++j) {
            // Adding u before the remainder keeps the index from going negative: with u = 5 and
            // shift = 2, unknown 0 goes to 3. A pair can change its order on the way, which Packed
            // evens out.
            const std::int64_t ni = (i - shift + u) % u, nj = (j - shift + u) % u;
            N[kxdeformation::Packed(ni, nj, u)] = copy[static_cast<std::size_t>(KxTransformation::IndexOfMatrix(i, j, u))];
        }
}

// Moves the elements in the same direction as RotatePacked moves the unknowns, so calling both
// with the same k keeps vector and matrix matched.
void KxDeformation::RotateVector(double* v, std::int64_t u, std::int64_t k)
{
    // An empty vector must leave here, as the remainder by u = 0 is undefined.
    if (u <= 1) return;
    std::rotate(v, v + ((k % u) + u) % u, v + u);
}
