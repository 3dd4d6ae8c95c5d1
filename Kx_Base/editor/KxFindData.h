#pragma once
// KxFindData: the one set of find settings that every editor window of the application shares: a
// history of search texts (each entry ended by the character 127; entry 0 is the current search
// text) and six options (0 case, 1 wildcards, 2 character codes, 3 in the marking, 4 whole words,
// 5 extend the marking). They live in section "FindDlg" of the user's settings (keys "TEXT", "CASE",
// "JOKER", "ASCII"; options 3 to 5 are not stored). The registered find windows are told of every
// change (Broadcast), so that a text searched for in one place is offered in all the others.
//
// The application makes the object on first use (KxWinApp::GetFindData) and deletes it at its end;
// the main frames forget the registered windows when they close and reload the settings when they
// get the focus. UI thread only.

#include "editor/KxFindInst.h"
#include "files/KxPersistence.h"

#include <QList>
#include <QString>
#include <array>

class KxFindData
{
public:
    using Options = std::array<int, 6>;

    /// `persist`: the settings chain; null takes the program's (KxServices::GetPersist) at each
    /// load and save. Loads the settings.
    explicit KxFindData(KxPersistence* persist = nullptr);
    /// Saves the settings and releases their keys.
    ~KxFindData();
    KxFindData(const KxFindData&) = delete;
    KxFindData& operator=(const KxFindData&) = delete;

    /// Registers a find window (not owned); RemoveFindInst drops its first occurrence (an unknown
    /// window is ignored); RemoveAllFindInst empties the list.
    void AddFindInst(KxFindInst* window);
    void RemoveFindInst(KxFindInst* window);
    void RemoveAllFindInst();
    int GetFindInstCount() const { return int(m_findInst.size()); }

    /// Re-reads section "FindDlg" in user scope; when the history or an option changed, the
    /// registered windows are told.
    void LoadINI();
    /// Writes section "FindDlg" (release: also drop its keys). Nothing without a settings chain.
    void SaveINI(int release);

    void GetFindEntries(QString* history, Options* options) const;
    /// Takes the history and each option whose mask flag is set; when anything changed, saves and
    /// tells every registered window except `sender`.
    void SetFindEntries(const QString& history, const Options& values, const Options& mask,
                        KxFindInst* sender);

    /// 1 when the history is not empty.
    int HasEntries() const { return m_history.isEmpty() ? 0 : 1; }
    int IsInitialFind() const { return m_bInitialFind; }
    void SetInitialFind(int value) { m_bInitialFind = value; }
    int IsLoaded() const { return m_bLoaded; }

private:
    KxPersistence* Persist() const;
    void Broadcast(KxFindInst* sender);

    static const QString kSection;

    QList<KxFindInst*> m_findInst;
    Options m_options{};
    QString m_history;
    int m_bLoaded = 0;
    int m_bInitialFind = 0;
    KxPersistence* m_pPersist = nullptr;
};
