// KxFindData: the shared find settings, their section "FindDlg" and the find windows told of changes.

#include "editor/KxFindData.h"

#include "utilities/KxServices.h"

const QString KxFindData::kSection = QStringLiteral("FindDlg");

KxFindData::KxFindData(KxPersistence* persist) : m_pPersist(persist)
{
    LoadINI();
    m_bInitialFind = 1;
}

KxFindData::~KxFindData()
{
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
    const QString oldHistory = m_history;
    const Options oldOptions = m_options;
    persist->Release(kSection);
    m_history.clear();
    persist->LoadINI(QStringLiteral("TEXT"), &m_history);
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
    SaveINI(0);
    Broadcast(sender);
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
