#include "obsanalysis/KxObsLevelLoad.h"

#include "niv/KxNivData.h"
#include "obs/KxObsData.h"
#include "obsmodel/KxObsStation.h"
#include "platform/KxTrace.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNoteCountingFeedback.h"

namespace
{
constexpr std::uint32_t kLevelLoadLevelled = kxObsDistance | kxObsHeight;
constexpr unsigned kLevelLoadErrorsText = 21295;

/// The stations of the sections of every line, in order; sections that give no station are dropped.
QList<KxObsStationRecord> LevelLoadStations(const KxNivData& data)
{
    QList<KxObsStationRecord> stations;
    for (std::int64_t l = 0; l < data.GetLineCount(); ++l) {
        const KxNivLine& line = *data.GetLine(l);
        for (std::int64_t p = 0; p < line.GetPartCount(); ++p) {
            const KxNivPart& part = *line.GetPart(p);
            KxObsStation station(nullptr, part);
            if (station.LoadNivPart(part)) stations.append(station.Record());
        }
    }
    return stations;
}

/// The summary of a load that added nothing: the damaged records of the file were told in the error file.
void LevelLoadTellDamage(const KxNivData& data, KxFeedback& feedback)
{
    if (data.GetDamagedRecordCount() > 0) feedback.Ask(KxObsData::Module(), 0, 0, 0, kLevelLoadErrorsText);
}

/// The new stations alone in the store, checked among themselves; what was accepted, sorted.
QList<KxObsStationRecord> LevelLoadAccepted(KxObsData& store, const QList<KxObsStationRecord>& parts, bool check,
                                            KxObsLevelLoad::Steps& steps, KxFeedback& feedback)
{
    for (KxObsStationRecord part : parts) {
        part.selected = true;
        store.AddStation(std::move(part), false, feedback);
    }
    if (store.GetStationCount() == 0) return {};
    store.Sort();
    store.AssignIndices();
    steps.Reduce(store, -1, -1, -1, -1);
    if (check) steps.Check(store);
    steps.Show(store);
    return store.GetStations();
}
} // namespace

bool KxObsLevelLoad::Steps::Select(KxNivData& data, KxFeedback& /*feedback*/)
{
    // The conversion to heights chooses the file, evaluates its lines and hands their levelled targets on.
    bool identical = false;
    return data.RunZtoHeights(&identical);
}

int KxObsLevelLoad::Load(KxObsData& store, KxNivData& data, Steps& steps, KxFeedback& feedback)
{
    if (!store.CheckLoad(true, feedback)) return 0;
    kxw::Trace(QStringLiteral("ObsData.LoadNivData: CheckLoad ready"));
    if (!steps.Select(data, feedback)) return 0;
    if (!store.CheckLoad(false, feedback, [&steps] { return steps.Save(); })) return 0;
    if (data.GetLineCount() == 0) {
        LevelLoadTellDamage(data, feedback);
        return 0;
    }
    const QList<KxObsStationRecord> stations = LevelLoadStations(data);
    if (stations.isEmpty()) {
        LevelLoadTellDamage(data, feedback);
        return 1;
    }
    AddLevelStations(store, stations, data.GetCheckOption(), steps, feedback, data.GetDamagedRecordCount());
    steps.SetName(data.GetFileName());
    return 1;
}

int KxObsLevelLoad::AddLevelStations(KxObsData& store, const QList<KxObsStationRecord>& parts, bool check, Steps& steps,
                                     KxFeedback& feedback, std::int64_t readErrors)
{
    if (parts.isEmpty()) return 0;
    KxNoteCountingFeedback counting(feedback);
    const QList<KxObsStationRecord> held = store.GetStations();
    store.DeleteContents();
    const QList<KxObsStationRecord> added = LevelLoadAccepted(store, parts, check, steps, counting);
    store.DeleteContents();
    for (const KxObsStationRecord& station : held)
        store.AddStation(station, true, counting);
    for (const KxObsStationRecord& station : added)
        store.AddStation(station, false, counting);
    if (!added.isEmpty()) {
        store.Sort();
        store.AssignIndices();
        store.SelectStations(false, 0);
        // Evaluated sections carry the standard deviations of their height differences as well.
        store.SelectStations(true, kLevelLoadLevelled);
        store.SelectStations(true, kLevelLoadLevelled | kxObsSigmas);
        steps.Reduce(store, 0.01, -1, 1e-6, -1);
        steps.ShowList();
        store.SetModified(1);
    }
    if (counting.Notes() > 0 || readErrors > 0) feedback.Ask(KxObsData::Module(), 0, 0, 0, kLevelLoadErrorsText);
    return 1;
}
