#pragma once
// KxEditUndo: the undo memory of a text buffer. A record holds one replacement: at char index nPos,
// nBefore characters were removed and nAfter inserted. Kind 1 (at most one character each way) keeps
// both characters in the record itself (removed in the low 16 bits, new in the next 16); kind 2 owns a
// block of the removed characters followed by the new ones. The bulk operations (replace all and by table,
// columns, tabs and blanks, padding and cutting lines, blanks overwritten, lines broken and joined, marked lines
// removed) own one list of places each, replayed by the buffer in one pass. A sort keeps the order its lines took,
// which undo turns back. A replacement that removes lines with marks or bookmarks is preceded in its step by a
// kind-20 record holding them, which its undo sets again.
// Undo and redo replace through the buffer without recording again and answer the char index where the caret goes.

#include "editor/KxEditMarks.h"
#include "framework/KxUndoMemory.h"

#include <string>
#include <string_view>
#include <vector>

class KxEditBase;

/// The places of a change of single characters (case, zeros and blanks) and the direction it was made in.
struct KxEditPositionList
{
    std::vector<std::int64_t> positions;
    int flag = 0; ///< change case: 1 to lower case; zeros and blanks: 1 zeros to blanks
};

/// The places of a replace-all (ascending) with their former texts, and the replacement.
struct KxEditReplaceList
{
    std::vector<std::int64_t> positions;       ///< char indexes of the matches in the text before the replacement
    std::vector<std::int64_t> lengths;         ///< their lengths
    std::u16string replacement;                ///< the one replacement, or all of them one after another
    std::vector<std::int64_t> replacementEnds; ///< when not empty: the end of each place's replacement
    std::u16string former;                     ///< the matched texts one after another
    KxEditDroppedMarks dropped;                ///< marks and bookmarks the replacement took away with lines
    bool keepDoneOnStop = false;               ///< a stop while applying keeps the places replaced so far

    /// Room for the places and their texts, each replacement of its own (a list is filled without growing).
    void Reserve(size_t places, size_t chars)
    {
        positions.reserve(places);
        lengths.reserve(places);
        replacementEnds.reserve(places);
        former.reserve(chars);
        replacement.reserve(chars);
    }

    /// Only the first count places (the rest stay as they are).
    void KeepFirst(size_t count)
    {
        if (count >= positions.size()) return;
        std::int64_t formerLength = 0;
        for (size_t i = 0; i < count; ++i) formerLength += lengths[i];
        positions.resize(count);
        lengths.resize(count);
        former.resize(static_cast<size_t>(formerLength));
        if (replacementEnds.empty()) return;
        replacementEnds.resize(count);
        replacement.resize(count ? static_cast<size_t>(replacementEnds.back()) : 0);
    }
    /// What goes to place i.
    std::u16string_view Replacement(size_t i) const
    {
        if (replacementEnds.empty()) return replacement;
        const std::int64_t begin = i == 0 ? 0 : replacementEnds[i - 1];
        return std::u16string_view(replacement)
            .substr(static_cast<size_t>(begin), static_cast<size_t>(replacementEnds[i] - begin));
    }
};

/// The lines a sort moved: position j of the lines from first on received the line first + source[j].
struct KxEditLineOrder
{
    std::int64_t first = 0;
    std::vector<std::int64_t> source;
};

class KxEditUndo : public KxUndoMemory
{
public:
    enum Kind : unsigned
    {
        kSingleChar = 1,
        kBlock = 2,
        kReplaceAll = 3,
        kPadLines = 5,
        kInsertColumn = 6,
        kDeleteColumn = 7,
        kTabsToBlanks = 9,
        kBlanksToTabs = 10,
        kCutLines = 11,
        kChangeCase = 12,
        kBlankOver = 14,
        kBlankUpper = 15,
        kLineEndsToChar = 16,
        kCharToLineEnds = 17,
        kZerosBlanks = 18,
        kTrace = 19,       ///< a line the edit trace marked (nAfter 0, nBefore the line)
        kDroppedMarks = 20, ///< the marks and bookmarks of the lines a replacement removed, set again by its undo
        kLineOrder = 21     ///< lines that changed places (a sort): the order, not their text
    };

    explicit KxEditUndo(KxEditBase& buffer);
    ~KxEditUndo() override;

    std::int64_t UndoRecord(tagUNDORECORD* record, KxFeedback* progress) override;
    std::int64_t RedoRecord(tagUNDORECORD* record, KxFeedback* progress) override;
    void FreeRecord(tagUNDORECORD* record) override;

    /// Records the replacement of [start, end) by count characters (blanks without text); nothing when
    /// the characters stay the same.
    void SaveReplacement(std::int64_t start, std::int64_t end, const char16_t* text, std::int64_t count);

    /// Records a replace-all (kind 3) or a joining of lines (kind 16); the memory owns the list from now on.
    void SaveReplaceAll(KxEditReplaceList* list, unsigned kind = kReplaceAll);
    /// Records the marks and bookmarks an edit is about to drop (saved before the edit's own record in its group,
    /// so that undo sets them after the lines are back); the memory owns them from now on.
    void SaveDroppedMarks(std::int64_t pos, KxEditDroppedMarks* dropped);
    /// Records lines that changed places, the first of them at the char index; the memory owns the order from now on.
    void SaveLineOrder(std::int64_t pos, KxEditLineOrder* order);
    /// Records a change of single characters (kinds 12 and 18); the memory owns the list from now on.
    void SavePositions(KxEditPositionList* list, unsigned kind);

private:
    std::int64_t Apply(const tagUNDORECORD& record, bool undo);
    /// The record of a replacement of at most one character by at most one.
    void SaveSingleChar(std::int64_t start, std::int64_t removed, const char16_t* text, std::int64_t count);

    KxEditBase& m_buffer;
};
