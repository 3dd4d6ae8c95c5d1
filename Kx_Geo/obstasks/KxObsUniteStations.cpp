#include "obstasks/KxObsUniteStations.h"

#include "obs/KxObsData.h"
#include "obs/KxObsUndoLog.h"
#include "obsanalysis/KxObsUnite.h"
#include "obsmodel/KxObsStation.h"
#include "points/KxPointArray.h"

#include <QStringList>

namespace
{
/// The names of the selected stations, each once, in store order (namesakes follow each other in a sorted store).
QStringList UniteStationNames(const KxObsData& data)
{
    QStringList names;
    for (const KxObsStationRecord& station : data.GetStations()) {
        if (station.selected && (names.isEmpty() || KxPointArray::CompareName(names.last(), station.name) != 0))
            names.append(station.name);
    }
    return names;
}

bool MergeSelectedTargets(KxObsData& data, const KxObsPoints* points, const KxObsUniteStations::Tolerances& tolerances,
                          KxObsUndoLog* undo)
{
    bool changed = false;
    for (std::int64_t i = 0; i < data.GetStationCount(); ++i) {
        const KxObsStationRecord& record = *data.GetStation(i);
        if (!record.selected) continue;
        const std::unique_ptr<KxObsStation> merged =
            KxObsStation(points, record)
                .Merge({tolerances.distance, tolerances.direction, tolerances.height, tolerances.zenith});
        if (!merged) continue;
        data.ReplaceStation(i, merged->Record(), -1, undo);
        changed = true;
    }
    return changed;
}
} // namespace

bool KxObsUniteStations::Unite(KxObsData& data, const KxObsPoints* points, const Tolerances& tolerances,
                               KxObsUndoLog* undo)
{
    if (undo) undo->StartGroup();
    bool changed = false;
    for (const QString& name : UniteStationNames(data))
        changed = KxObsUnite::UniteStationSets(data, name, undo, nullptr) != 0 || changed;
    const bool average =
        tolerances.distance > 0 || tolerances.direction > 0 || tolerances.height > 0 || tolerances.zenith > 0;
    if (average) changed = MergeSelectedTargets(data, points, tolerances, undo) || changed;
    if (undo) undo->CloseGroup();
    return changed;
}
