// KxFindData: the shared find settings, their section "FindDlg" and the find windows told of changes.

#include "editor/KxFindData.h"

#include "utilities/KxFeedback.h"
#include "utilities/KxFrameworkText.h"
#include "utilities/KxServices.h"
#include "utilities/KxStrings.h"

#include <QStringList>

namespace KxFindDataParts
{
// Ends an entry rather than separating two, so splitting a history of "a" and "b" gives "a", "b"
// and an empty string.
constexpr QChar kEnd(127);
// Counts the former entries looked at, skipped duplicates included, so a result holds at most 1001
// entries with the new one in front.
constexpr int kMaxFormerEntries = 1000;
} // namespace KxFindDataParts

const QString KxFindData::kSection = QStringLiteral("FindDlg");

KxFindData::KxFindData(KxPersistence* persist) : m_pPersist(persist)
{
    // No window is registered yet, so a broadcast from this first load reaches nobody.
    LoadINI();
    m_bInitialFind = 1;
}

KxFindData::~KxFindData()
{
    // The settings chain was handed the addresses of members; release 1 drops those keys before
    // the members go away.
    SaveINI(1);
}

KxPersistence* KxFindData::Persist() const
{
    if (m_pPersist)
        return m_pPersist;
    return KxServices::Get().GetPersist();
}

void KxFindData::AddFindInst(KxFindInst* window)
{
    m_findInst.append(window);
}

void KxFindData::RemoveFindInst(KxFindInst* window)
{
    m_findInst.removeOne(window);
}

void KxFindData::RemoveAllFindInst()
{
    m_findInst.clear();
}

void KxFindData::LoadINI()
{
    KxPersistence* persist = Persist();
    if (!persist)
        return;
    // The load writes into the members themselves, so only these copies can show whether a reload
    // changed anything worth a broadcast.
    const QString oldHistory = m_history;
    const Options oldOptions = m_options;
    persist->Release(kSection);
    m_history.clear();
    persist->LoadINI(QStringLiteral("TEXT"), &m_history);
    // Options 3 to 5 get no key here and therefore keep their current values across a reload.
    persist->LoadINI(QStringLiteral("CASE"), &m_options[0]);
    persist->LoadINI(QStringLiteral("JOKER"), &m_options[1]);
    persist->LoadINI(QStringLiteral("ASCII"), &m_options[2]);
    persist->LoadINI(1, kSection);
    m_bLoaded = 1;
    if (m_history != oldHistory || m_options != oldOptions)
        Broadcast(nullptr);
}

void KxFindData::SaveINI(int release)
{
    // Before a load has run, the members hold only defaults, which must not replace the user's
    // stored settings.
    if (KxPersistence* persist = Persist(); persist && m_bLoaded)
        persist->SaveINI(kSection, release);
}

void KxFindData::GetFindEntries(QString* history, Options* options) const
{
    if (history)
        *history = m_history;
    if (options)
        *options = m_options;
}

void KxFindData::SetFindEntries(const QString& history, const Options& values, const Options& mask,
                                KxFindInst* sender)
{
    // Options with a mask of 0 don't count: with only mask[0] set, a different values[1] neither
    // triggers a save nor is taken over.
    bool same = history == m_history;
    for (size_t i = 0; same && i < values.size(); ++i)
        same = !mask[i] || values[i] == m_options[i];
    if (same)
        return;
    m_bInitialFind = 1;
    m_history = history;
    for (size_t i = 0; i < values.size(); ++i) {
        if (mask[i])
            m_options[i] = values[i];
    }
    // Release 0 keeps the keys in place for later saves.
    SaveINI(0);
    Broadcast(sender);
}

QString KxFindData::WithFirstEntry(const QString& entry, const QString& history)
{
    using namespace KxFindDataParts;
    QString result = entry + kEnd;
    const QStringList former = history.split(kEnd);
    // With entry "b" and former entries "a", "b", "c" the result is "b", "a", "c"; the empty
    // string after the last end character stops the loop.
    for (int i = 0; i < former.size() && i < kMaxFormerEntries && !former[i].isEmpty(); ++i) {
        if (former[i] != entry)
            result += former[i] + kEnd;
    }
    return result;
}

void KxFindData::AcceptOptionalEntry(int accept)
{
    const QString entry = m_optionalEntry;
    m_optionalEntry.clear();
    if (!accept || entry.isEmpty())
        return;
    const QString history = WithFirstEntry(entry, m_history);
    // An entry that already stands first normally rebuilds the same history, so the running search
    // goes on without a save or broadcast.
    if (history == m_history)
        return;
    m_bInitialFind = 1;
    m_history = history;
    SaveINI(0);
    Broadcast(nullptr);
}

QString KxFindData::Prepare(const QString& text, int codes, int encoding, int keepCase, int* result)
{
    // An encoding of -1 tells the conversion to leave character codes alone.
    return StrConvert(text, result, codes ? encoding : -1, 0, keepCase);
}

int KxFindData::GetPreparedFindEntry(QString* text, Options* options, int encoding, KxFeedback& feedback) const
{
    if (options)
        *options = m_options;
    int result = 1;
    // An empty history yields an empty section, which ends in the message below. On either failure
    // the caller's text stays untouched, though the options are already filled in.
    const QString prepared = Prepare(m_history.section(KxFindDataParts::kEnd, 0, 0), m_options[2], encoding,
                                     m_options[0], &result);
    if (!result)
        return 0;
    if (prepared.isEmpty()) {
        feedback.Ask(kSection, 1400u, 1055u, 0u, kxframework::Text(1401));
        return 0;
    }
    if (text)
        *text = prepared;
    return 1;
}

int KxFindData::GetPreparedReplEntry(const QString& text, QString* prepared, int encoding) const
{
    int result = 1;
    const QString converted = Prepare(text, m_options[2], encoding, 1, &result);
    // Handed over even when the result is 0, so the caller has to check the return value.
    if (prepared)
        *prepared = converted;
    return result;
}

void KxFindData::Broadcast(KxFindInst* sender)
{
    // A window may unregister itself while it is told; walk a copy.
    const QList<KxFindInst*> windows = m_findInst;
    for (KxFindInst* window : windows) {
        if (window != sender)
            window->SetFindText(m_history, m_options);
    }
}
