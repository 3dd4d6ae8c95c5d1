/*
 * Keeps the target records of one planned station and works out how far the plan was carried out.
 * Planning sets a flag per observation kind, counting raises the counter at the same index of a
 * record, and the fulfilment compares the two arrays. The plain counting methods need a record of
 * the target's name to exist already, while the adding ones make it first. The report only reads
 * this state.
 */
#include "obsmodel/KxDesObStation.h"

#include "api/KxNetObs.h"
#include "app/KxReports.h"

#include <stdexcept>

namespace kxdesob
{
// A sigmaE below this value marks a height difference as levelled, so the field then serves as a
// marker and not as a standard deviation: -1 counts as levelled, 0 or 0.003 as another height
// difference.
constexpr double kLevelledMark = -0.5;

// The result -1 stands for a network kind without a counterpart here and must be tested before it
// is used as an array index, as PlanObs does.
int KindOfNet(int netKind)
{
    switch (netKind) {
    case kxNetDistance:
        return KxDesObStation::kDistance;
    case kxNetDirection:
        return KxDesObStation::kDirection;
    case kxNetLevelled:
        return KxDesObStation::kLevelled;
    case kxNetHeight:
        return KxDesObStation::kHeight;
    case kxNetZenith:
        return KxDesObStation::kZenith;
    case kxNetBaseline:
        return KxDesObStation::kBaseline;
    default:
        return -1;
    }
}
} // namespace kxdesob

qsizetype KxDesObStation::AddTarget(const Target& target)
{
    m_targets.append(target);
    return m_targets.size() - 1;
}

const KxDesObStation::Target& KxDesObStation::GetTarget(qsizetype index) const
{
    if (index < 0 || index >= m_targets.size()) throw std::out_of_range("KxDesObStation::GetTarget");
    return m_targets[index];
}

// The pointer leads into m_targets and holds only until that list is next changed. When several
// records share the name the first one is returned, so the counts gather there.
KxDesObStation::Target* KxDesObStation::FindTarget(const QString& name)
{
    for (Target& t : m_targets) {
        if (t.name == name) return &t;
    }
    return nullptr;
}

bool KxDesObStation::PlanObs(int netKind, const QString& target)
{
    const int kind = kxdesob::KindOfNet(netKind);
    if (kind < 0) return false;
    for (Target& t : m_targets) {
        if (t.name == target && !t.planned[kind]) {
            t.planned[kind] = true;
            return true;
        }
    }
    // A repeated kind opens a further record: planning a distance, a second distance and then a
    // direction to P2 leaves two records, the first with distance and direction, the second with
    // the distance alone.
    Target added{target, {}, {}};
    added.planned[kind] = true;
    m_targets.append(added);
    return true;
}

// True means that a record of the name was found, even when the target holds none of the kinds
// tested below.
bool KxDesObStation::CountObs(const KxObsTarget& target)
{
    Target* t = FindTarget(target.name);
    if (!t) return false;
    // a levelled height difference keeps the length of its line as its distance: no measured distance
    if (target.Has(kxObsDistance) && !target.IsLevelled()) ++t->measured[kDistance];
    if (target.Has(kxObsDirection)) ++t->measured[kDirection];
    if (target.Has(kxObsHeight)) ++t->measured[target.sigmaE < kxdesob::kLevelledMark ? kLevelled : kHeight];
    if (target.Has(kxObsZenith)) ++t->measured[kZenith];
    return true;
}

bool KxDesObStation::AddObs(const KxObsTarget& target)
{
    // A record made here has no planned kind, so its fulfilment stays 0 however much is counted on
    // it.
    if (!FindTarget(target.name)) m_targets.append({target.name, {}, {}});
    return CountObs(target);
}

bool KxDesObStation::CountBaseline(const QString& target)
{
    Target* t = FindTarget(target);
    if (!t) return false;
    ++t->measured[kBaseline];
    return true;
}

bool KxDesObStation::AddBaseline(const QString& target)
{
    if (!FindTarget(target)) m_targets.append({target, {}, {}});
    return CountBaseline(target);
}

// A planned kind counts once however often it was measured, and kinds measured without being
// planned are left out. With distance, direction and zenith planned, and 4 distances, 1 direction
// and 2 heights measured, the result is 2 * 100 / 3 = 66.7.
double KxDesObStation::GetFulfilment(const Target& target)
{
    int planned = 0;
    int measured = 0;
    for (int k = 0; k < kKindCount; ++k) {
        if (!target.planned[k]) continue;
        ++planned;
        if (target.measured[k] > 0) ++measured;
    }
    // The divisor 1 avoids a division by zero when nothing is planned; measured is 0 then too.
    return measured * 100.0 / (planned == 0 ? 1 : planned);
}

double KxDesObStation::GetMeanFulfilment() const
{
    if (m_targets.isEmpty()) return 0;
    double sum = 0;
    for (const Target& t : m_targets)
        sum += GetFulfilment(t);
    return sum / double(m_targets.size());
}

bool KxDesObStation::ReportFulfilment(KxReports& reports) const
{
    if (!reports.LoadTemplate(QStringLiteral("Network.FulfilPlan2"), 1)) return false;
    reports.SetListValue(QStringLiteral("$NAMES"), m_name);
    reports.SetListValue(QStringLiteral("DONES"), GetMeanFulfilment());
    const auto mark = [](bool planned) { return planned ? QStringLiteral("X") : QString(); };
    for (qsizetype i = 0; i < m_targets.size(); ++i) {
        const Target& t = m_targets[i];
        reports.SetListValue(QStringLiteral("$NAME1"), i == 0 ? m_name : QString());
        reports.SetListValue(QStringLiteral("$NAME2"), t.name);
        reports.SetListValue(QStringLiteral("$EYES"), mark(t.planned[kDistance]));
        reports.SetListValue(QStringLiteral("$RYES"), mark(t.planned[kDirection]));
        reports.SetListValue(QStringLiteral("$HYES"), mark(t.planned[kLevelled] || t.planned[kHeight]));
        reports.SetListValue(QStringLiteral("$ZYES"), mark(t.planned[kZenith]));
        reports.SetListValue(QStringLiteral("$BYES"), mark(t.planned[kBaseline]));
        reports.SetListValue(QStringLiteral("EOBS"), t.measured[kDistance]);
        reports.SetListValue(QStringLiteral("ROBS"), t.measured[kDirection]);
        reports.SetListValue(QStringLiteral("HOBS"), t.measured[kLevelled] + t.measured[kHeight]);
        reports.SetListValue(QStringLiteral("ZOBS"), t.measured[kZenith]);
        reports.SetListValue(QStringLiteral("BOBS"), t.measured[kBaseline]);
        reports.SetListValue(QStringLiteral("DONE"), GetFulfilment(t));
    }
    return reports.OutputList(1) != 0;
}
