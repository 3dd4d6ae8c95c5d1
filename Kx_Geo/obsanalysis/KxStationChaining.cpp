#include "obsanalysis/KxStationChaining.h"

#include "obs/KxObsData.h"
#include "obs/KxObsPoints.h"
#include "obsanalysis/KxBestPoint.h"
#include "obsanalysis/KxObsNameTable.h"
#include "points/KxPointArray.h"

namespace
{
constexpr unsigned kChainPlan = 3;
constexpr unsigned kChainHeight = 4;
constexpr std::int64_t kChainBlock = 1000;

bool ChainKnown(KxPointArray& working, const QString& name, unsigned part)
{
    return (KxBestPoint::GetPointValidity(working, name) & part) == part;
}
} // namespace

std::unique_ptr<KxPointArray> KxStationChaining::GetKnownPoints(const KxObsData& store, const KxObsPoints& project,
                                                                unsigned what)
{
    auto known = std::make_unique<KxPointArray>(kChainBlock, 0);
    const KxObsNameTable names = KxObsNameTable::OfStore(store);
    int mode = 0;
    for (std::int64_t i = 0; i < names.GetCount(); ++i) {
        const std::int64_t index = project.FindPoint(names.GetName(i));
        if (index < 0)
            continue;
        const KxPoint3D p = project.Position(index);
        const unsigned validity = ((p.ValidXY() ? kChainPlan : 0u) | (p.ValidZ() ? kChainHeight : 0u)) & what;
        if (validity == 0)
            continue;
        const std::u16string name = names.GetName(i).toStdU16String();
        known->AddPoint(name.c_str(), validity, p.x, p.y, p.z, nullptr, nullptr, -1, &mode, 1);
    }
    return known;
}

int KxStationChaining::GetLinkedCount(const KxObsStationRecord& station, KxPointArray* working, unsigned what)
{
    const unsigned part = what == kChainHeight ? kChainHeight : kChainPlan;
    const bool self = working && ChainKnown(*working, station.name, part);
    int count = self ? 1 : 0;
    for (const KxObsTarget& t : station.targets) {
        if (working && !ChainKnown(*working, t.name, part))
            continue;
        if (part == kChainHeight) {
            count += t.Has(kxObsHeight) ? 1 : 0;
            continue;
        }
        const bool both = t.Has(kxObsDistance) && t.Has(kxObsDirection);
        count += both || (self && t.Has(kxObsDirection)) ? 1 : 0;
    }
    return count;
}

std::int64_t KxStationChaining::GetNextStation(const KxObsData& store, KxPointArray* working, unsigned what)
{
    std::int64_t best = -1;
    int bestCount = 0;
    const QList<KxObsStationRecord>& stations = store.GetStations();
    for (qsizetype s = 0; s < stations.size(); ++s) {
        if (!stations[s].selected)
            continue;
        int count = 0;
        if (what == kChainHeight) {
            count = GetLinkedCount(stations[s], working, kChainHeight);
            if (count < 1)
                continue;
        } else {
            count = GetLinkedCount(stations[s], working, kChainPlan);
            if (count < 2 || (what != kChainPlan && GetLinkedCount(stations[s], working, kChainHeight) < 1))
                continue;
        }
        if (count > bestCount) {
            best = s;
            bestCount = count;
        }
    }
    return best;
}
