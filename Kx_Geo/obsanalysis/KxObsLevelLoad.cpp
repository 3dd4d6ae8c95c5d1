#include "obsanalysis/KxObsLevelLoad.h"

#include "obs/KxObsData.h"
#include "utilities/KxFeedback.h"

namespace
{
constexpr std::uint32_t kLevelLoadLevelled = kxObsDistance | kxObsHeight;
constexpr unsigned kLevelLoadErrorsText = 21295;

/// Passes everything on and counts the notes written to the error file.
class LevelLoadCountingFeedback : public KxFeedback
{
public:
    explicit LevelLoadCountingFeedback(KxFeedback& inner) : m_inner(inner) {}
    bool Progress(double percent) override { return m_inner.Progress(percent); }
    bool Progress(const QString& text) override { return m_inner.Progress(text); }
    std::int64_t Ask(const KxQuestion& question) override { return m_inner.Ask(question); }
    void Note(const QString& module, const QString& text) override
    {
        ++m_notes;
        m_inner.Note(module, text);
    }
    void EndProgress() override { m_inner.EndProgress(); }
    bool Decide(KxDecision& decision) override { return m_inner.Decide(decision); }
    int Notes() const { return m_notes; }

private:
    KxFeedback& m_inner;
    int m_notes = 0;
};
} // namespace

int KxObsLevelLoad::AddLevelStations(KxObsData& store, const QList<KxObsStationRecord>& parts, KxFeedback& feedback)
{
    if (parts.isEmpty())
        return 0;
    LevelLoadCountingFeedback counting(feedback);
    const QList<KxObsStationRecord> held = store.GetStations();
    store.DeleteContents();
    for (KxObsStationRecord part : parts) {
        part.selected = true;
        store.AddStation(std::move(part), false, counting);
    }
    QList<KxObsStationRecord> added;
    if (store.GetStationCount() > 0) {
        store.Sort();
        added = store.GetStations();
    }
    store.DeleteContents();
    for (const KxObsStationRecord& station : held)
        store.AddStation(station, true, counting);
    for (const KxObsStationRecord& station : added)
        store.AddStation(station, false, counting);
    if (!added.isEmpty()) {
        store.Sort();
        store.AssignIndices();
        store.SelectStations(false, 0);
        store.SelectStations(true, kLevelLoadLevelled);
        store.SetModified(1);
    }
    if (counting.Notes() > 0)
        feedback.Ask(KxObsData::Module(), 0, 0, 0, kLevelLoadErrorsText);
    return 1;
}
