#pragma once
// KxFindData: the one set of find settings that every editor window of the application shares: a
// history of search texts (each entry ended by the character 127; entry 0 is the current search
// text) and six options (0 case, 1 wildcards, 2 character codes, 3 in the marking, 4 whole words,
// 5 extend the marking). They live in section "FindDlg" of the user's settings (keys "TEXT", "CASE",
// "JOKER", "ASCII"; options 3 to 5 are not stored). The registered find windows are told of every
// change (Broadcast), so that a text searched for in one place is offered in all the others.
//
// A find bar keeps the text being typed as the optional entry: the quick find commands take it into the
// history before they search (AcceptOptionalEntry with 1); a dialog that stores its own entries drops it.
//
// The application makes the object on first use (KxWinApp::GetFindData) and deletes it at its end;
// the main frames forget the registered windows when they close and reload the settings when they
// get the focus. UI thread only.

#include "editor/KxFindInst.h"
#include "files/KxPersistence.h"

class KxFeedback;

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

    /// The text typed into a find bar, not yet part of the history.
    void SetOptionalEntry(const QString& text) { m_optionalEntry = text; }
    const QString& GetOptionalEntry() const { return m_optionalEntry; }
    /// With `accept` and a non-empty optional entry: it becomes entry 0, followed by the former entries
    /// (at most 1000, up to the first empty one) that differ from it; a changed history starts a new
    /// search (initial find), is saved and sent to every registered window. The optional entry is emptied
    /// in every case.
    void AcceptOptionalEntry(int accept);

    /// Entry 0 of the history ready for the buffer's search, and the six options: character codes
    /// resolved for `encoding` when option 2 is on, upper case when option 0 is off. 0 for a code the
    /// encoding cannot give (no message), and for an empty text after message 1401 through `feedback`.
    int GetPreparedFindEntry(QString* text, Options* options, int encoding, KxFeedback& feedback) const;
    /// A replacement text ready for the buffer: codes resolved for `encoding` when option 2 is on, the
    /// letter case kept. The result flag of the conversion (0 for a code the encoding cannot give).
    int GetPreparedReplEntry(const QString& text, QString* prepared, int encoding) const;
    /// The entry followed by the entries of `history` (at most 1000, up to the first empty one) that differ
    /// from it, letter case counting; each ended by 127.
    static QString WithFirstEntry(const QString& entry, const QString& history);
    /// The conversion both use: `codes` resolves "<#n>" for `encoding`, without `keepCase` the text is
    /// upper-cased; `result` 0 for a code the encoding cannot give.
    static QString Prepare(const QString& text, int codes, int encoding, int keepCase, int* result);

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
    QString m_optionalEntry;
    int m_bLoaded = 0;
    int m_bInitialFind = 0;
    KxPersistence* m_pPersist = nullptr;
};
