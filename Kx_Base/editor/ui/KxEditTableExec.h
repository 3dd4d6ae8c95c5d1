#pragma once
// KxEditTableExec: replace by table on an editor window: preparing a replace table for a text (character input
// resolved, search texts upper-cased without case, empty and repeated search texts dropped with message 2221,
// a search text that holds another one moved before it) and the requests of the replace-by-table dialog or of a
// replayed step: 1-4 find the first, next, last or previous place where any search text stands, 5 replace the
// place found and find the next one, 6 replace all further places.
//
// At each place of the text the pairs are tried in table order and the first that matches wins; the search goes
// on behind the replaced text. Replace all is one scan of the text that tries all pairs at each place (the
// buffer's ReplaceAllByTable) and one undo step, not one pass per pair.
//
// UI thread only.

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

class KxEditCore;
class KxFeedback;
class KxReplaceTable;

class KxEditTableExec
{
public:
    using int64 = std::int64_t;
    /// Case, jokers ("?" only), character input, marked area only, marked lines only.
    using Options = std::array<int, 5>;

    /// A table prepared for a text.
    struct Prepared
    {
        QString search;
        std::vector<int64> searchEnds;
        QString replacement;
        std::vector<int64> replacementEnds;
        int Count() const { return int(searchEnds.size()); }
        QString Search(int index) const;
        QString Replacement(int index) const;
    };

    KxEditTableExec(KxEditCore& core, KxFeedback& feedback);

    /// Prepares the table for the encoding; messages 2221 (helpId) when withMessage. The pairs left.
    static Prepared Prepare(const KxReplaceTable& table, const Options& options, int encoding, KxFeedback& feedback,
                            unsigned helpId, bool withMessage);

    /// One request; shownPair: the pair of the place found last (-1 none). The pair found (modes 1-5), or -1.
    /// interactive: asks 1936/1937 at the end of the text and shows 1923 and 1932.
    int ExecuteTableRep(int mode, const Prepared& table, const Options& options, int shownPair, bool interactive,
                        KxFeedback* progress);
    /// The count of the last replace all.
    int64 LastReplaceCount() const { return m_LastCount; }

private:
    int Find(int mode, const Prepared& table, const Options& options, bool interactive);
    int ReplaceOnce(const Prepared& table, const Options& options, int shownPair, bool interactive);
    void ReplaceAll(const Prepared& table, const Options& options, bool interactive, KxFeedback* progress);

    KxEditCore& m_core;
    KxFeedback& m_feedback;
    int64 m_LastCount = 0;
};
