#include "obsmodel/KxDesObStation.h"

#include "api/KxNetObs.h"

#include <stdexcept>

namespace kxdesob {
constexpr double kLevelledMark = -0.5;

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
    if (index < 0 || index >= m_targets.size())
        throw std::out_of_range("KxDesObStation::GetTarget");
    return m_targets[index];
}

KxDesObStation::Target* KxDesObStation::FindTarget(const QString& name)
{
    for (Target& t : m_targets) {
        if (t.name == name)
            return &t;
    }
    return nullptr;
}

bool KxDesObStation::PlanObs(int netKind, const QString& target)
{
    const int kind = kxdesob::KindOfNet(netKind);
    if (kind < 0)
        return false;
    for (Target& t : m_targets) {
        if (t.name == target && !t.planned[kind]) {
            t.planned[kind] = true;
            return true;
        }
    }
    Target added{target, {}, {}};
    added.planned[kind] = true;
    m_targets.append(added);
    return true;
}

bool KxDesObStation::CountObs(const KxObsTarget& target)
{
    Target* t = FindTarget(target.name);
    if (!t)
        return false;
    if (target.Has(kxObsDistance))
        ++t->measured[kDistance];
    if (target.Has(kxObsDirection))
        ++t->measured[kDirection];
    if (target.Has(kxObsHeight))
        ++t->measured[target.sigmaE < kxdesob::kLevelledMark ? kLevelled : kHeight];
    if (target.Has(kxObsZenith))
        ++t->measured[kZenith];
    return true;
}

bool KxDesObStation::AddObs(const KxObsTarget& target)
{
    if (!FindTarget(target.name))
        m_targets.append({target.name, {}, {}});
    return CountObs(target);
}

bool KxDesObStation::CountBaseline(const QString& target)
{
    Target* t = FindTarget(target);
    if (!t)
        return false;
    ++t->measured[kBaseline];
    return true;
}

bool KxDesObStation::AddBaseline(const QString& target)
{
    if (!FindTarget(target))
        m_targets.append({target, {}, {}});
    return CountBaseline(target);
}

double KxDesObStation::GetFulfilment(const Target& target)
{
    int planned = 0;
    int measured = 0;
    for (int k = 0; k < kKindCount; ++k) {
        if (!target.planned[k])
            continue;
        ++planned;
        if (target.measured[k] > 0)
            ++measured;
    }
    return measured * 100.0 / (planned == 0 ? 1 : planned);
}

double KxDesObStation::GetMeanFulfilment() const
{
    if (m_targets.isEmpty())
        return 0;
    double sum = 0;
    for (const Target& t : m_targets)
        sum += GetFulfilment(t);
    return sum / double(m_targets.size());
}
