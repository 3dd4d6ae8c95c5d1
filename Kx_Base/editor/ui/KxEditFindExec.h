#pragma once
// KxEditFindExec: how an editor window carries out the tools that search: the quick find commands (first,
// last, next, previous, each also extending the selection), find from a find event, and search and replace
// (find, replace once, replace all). It reads the options of the step, decides where a search starts and
// what happens at the end of the text, selects what was found, asks the user and records the step.
//
// Search kinds: 1 find first (from line 0 down), 2 find next (from the caret down), 3 find last (from the
// end up), 4 find previous (from the caret up); for find 5 goes to the line the event's text names, for
// replace 5 replaces once and 6 replaces all. The six options are those of KxFindData: case, jokers,
// character input "<#n>", only in the marked area (the stick selection), only in marked lines, extend.
//
// Two sources of a step: the values a tool dialog filled into an event (`asked`: the interactive path, which
// asks 1936/1937 and 1938/1939 and shows 1923 and 1932) and a replayed event (`event`: nothing is asked, a
// step without a hit just ends). Questions and messages go through the feedback handed in.
//
// UI thread only.

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

class KxEditCore;
class KxFeedback;
class KxFindData;
class KxFindEvent;
class KxReplEvent;

class KxEditFindExec
{
public:
    using int64 = std::int64_t;
    using Options = std::array<int, 6>;

    /// findData: the shared find settings (null: the application's, when there is one).
    KxEditFindExec(KxEditCore& core, KxFeedback& feedback, KxFindData* findData);

    /// The quick find commands with the shared search text; extend 1 extends the selection.
    void FindFirst(int extend);
    void FindLast(int extend);
    void FindNext(int extend);
    void FindPrev(int extend);

    /// A find step with the values of a dialog (asked) or of a replayed event (event wins, with its kind).
    /// 1 when something was found or the line reached, else 0.
    int ExecuteFind(int kind, const KxFindEvent* asked, const KxFindEvent* event);
    /// Search and replace (1-4 find, 5 replace once, 6 replace all as a find first and a replace all).
    void ExecuteReplace(int action, const KxReplEvent* asked, KxReplEvent* event);
    /// One replace step.
    void ExecuteRepl(int action, const KxReplEvent* asked, const KxReplEvent* event);

    /// The common search step over `count` alternatives (texts concatenated, ends their end offsets): selects
    /// the hit; the index of the alternative found, negative when nothing was found.
    int64 FindText(const QString& texts, const std::vector<int64>& ends, int kind, int matchCase, int areaOnly,
                   int markedOnly, int64 offset, int jokers, int extend, int64* foundLength);
    /// True when the search may start again from the other end (question 1936 down, 1937 up).
    bool AskWrap(int downwards);

    /// The display of replace all's progress (may be null); a stop keeps the places replaced so far.
    void SetProgress(KxFeedback* progress) { m_pProgress = progress; }

    /// The count of the last replace all (0 before one ran).
    int64 LastReplaceCount() const { return m_LastCount; }

private:
    struct Step
    {
        QString search;
        QString replacement;
        Options options{};
        bool ok = false;
    };
    KxFindData* FindData() const;
    int ReplayAllowed(const Options& options) const;
    /// The buffer's encoding for character codes (-1 without a buffer).
    int Encoding() const;
    /// The search text as the buffer compares it (character input resolved, upper-cased without case);
    /// ok false for a malformed character code.
    QString PrepareSearch(const QString& text, const Options& options, bool* ok) const;
    QString PrepareReplacement(const QString& text, const Options& options, bool* ok) const;
    int64 SearchOnce(const QString& text, int kind, const Options& options, int64 offset, int extend);
    void QuickFind(const char* name, int kind, int64 offsetBeyondText, int wrapKind, int extend);
    int GotoNumberedLine(const QString& text);
    Step ReplaceStep(const KxReplEvent& values, int withReplacement) const;
    void StoreFound();
    int FindForReplace(int action, const Step& step, bool interactive);
    void ReplaceOnce(const Step& step, bool interactive);
    void ReplaceAll(const Step& step, bool interactive);
    int64 AreaSearch(int64* line, int64* column, const char16_t* texts, const int64* ends, int count, int forward,
                     int matchCase, int markedOnly, int jokers, int64* foundLength);
    void SelectHit(int64 line, int64 column, int64 length, int extend);
    void CentreFoundLine(int64 line);
    void Record(const QString& text, int kind, Options options, int extend);
    void Message(unsigned helpId, unsigned picture, const QString& text, int64 count = -1);

    KxEditCore& m_core;
    KxFeedback& m_feedback;
    KxFindData* m_pFindData;
    KxFeedback* m_pProgress = nullptr;
    int m_bAreaSearch = 0;
    int64 m_LastCount = 0;
};
