#pragma once
// KxEditMarks: what the text buffer keeps per line beside the text and moves with every edit: line
// marks (a bitmap of 64-bit words with its count; its capacity, 524288 lines by default and a multiple
// of 64, always lies above the line count and grows by 524288 lines, keeping the marks, when the text
// reaches it), bookmarks (ascending lines, each once) and the form-feed table (one ascending entry per
// form feed, the line that holds it).
//
// The moving routines take the line where an edit changed the line count and the change: delta > 0
// lines were inserted at the line (every line from there on moved down), delta < 0 the -delta lines
// just before the line were removed.

#include <cstdint>
#include <utility>
#include <vector>

/// The line marks and bookmarks that following an edit drops with the removed lines, numbered as before the
/// edit, so that undoing the edit can set them again.
struct KxEditDroppedMarks
{
    std::vector<std::int64_t> lineMarks;
    std::vector<std::int64_t> bookMarks;

    bool Empty() const { return lineMarks.empty() && bookMarks.empty(); }
};

class KxEditMarks
{
public:
    static constexpr std::int64_t kCapacityStep = 524288;

    // ---- Line marks ----------------------------------------------------------------------------

    /// A new bitmap, all clear, for the capacity (0: the default); false (no bitmap) without memory.
    bool InitLineMarks(std::int64_t capacity);
    bool HasLineMarks() const { return m_LineMarkSize > 0; }
    std::int64_t LineMarkSize() const { return m_LineMarkSize; }
    int GetLineMark(std::int64_t line) const;
    /// -1 without bitmap; (0, -1) the kept count; (from, -1) from..lines - 1; else from..to.
    std::int64_t GetLineMarkCount(std::int64_t from, std::int64_t to, std::int64_t linesInDoc) const;
    /// 0 without a bitmap or beyond its capacity (the caller sounds the warning), else 1.
    int SetLineMark(std::int64_t line, int on);
    std::int64_t MinLineMark() const;
    std::int64_t MaxLineMark() const;
    void ClearLineMarks();
    /// Toggles lines 0 .. linesInDoc - 1; 0 without bitmap.
    int InvertLineMark(std::int64_t linesInDoc);
    std::int64_t GetNextLineMark(std::int64_t line) const;
    std::int64_t GetPrevLineMark(std::int64_t line) const;
    void MoveLineMarks(std::int64_t line, std::int64_t delta);
    /// Follows many edits at once: moves (line, delta) ascending by line, in the lines before any of them, each
    /// as MoveLineMarks and MoveBookMarks would follow it.
    void MoveLines(const std::vector<std::pair<std::int64_t, std::int64_t>>& moves, std::int64_t linesInDoc);
    /// Adds to into the marked lines and bookmarks among the lines that the moves (as MoveLines takes them)
    /// remove; ascending.
    void CollectDropped(const std::vector<std::pair<std::int64_t, std::int64_t>>& moves,
                        KxEditDroppedMarks& into) const;
    /// Sets the marks and bookmarks again (the text is back in the numbering they were collected in).
    void RestoreDropped(const KxEditDroppedMarks& dropped);
    /// Grows the bitmap (marks kept) until its capacity lies above the line count; without memory for it there is
    /// no bitmap afterwards.
    void FitLineMarks(std::int64_t linesInDoc);

    // ---- Bookmarks -----------------------------------------------------------------------------

    int ToggleBookMark(std::int64_t line);
    int IsBookMarkInLine(std::int64_t line, std::int64_t linesInDoc) const;
    std::int64_t GetNextBookMark(std::int64_t line) const;
    std::int64_t GetPrevBookMark(std::int64_t line) const;
    /// The index-th bookmark; kx::InvalidArgument outside the list.
    std::int64_t GetBookMark(std::int64_t index) const;
    std::int64_t BookMarkCount() const { return static_cast<std::int64_t>(m_BookMarks.size()); }
    void RemoveBookMarks(std::int64_t line);
    void MoveBookMarks(std::int64_t line, std::int64_t delta, std::int64_t linesInDoc);

    // ---- Form feeds ----------------------------------------------------------------------------

    const std::vector<std::int64_t>& GetFFTable() const { return m_FFTable; }
    /// The first entry above after when it lies below before, else -1.
    std::int64_t GetFirstFFInInterval(std::int64_t after, std::int64_t before) const;
    void ClearFFs() { m_FFTable.clear(); }
    void AddFF(std::int64_t line);
    /// Drops the entries of lines first..last, moves those above last by delta.
    void ReplaceFFLines(std::int64_t first, std::int64_t last, std::int64_t delta);

private:
    /// The bitmap made capacity lines (a multiple of 64) large, its marks kept; false (no bitmap) without memory.
    bool GrowLineMarks(std::int64_t capacity);

    std::vector<std::uint64_t> m_LineMarks;
    std::int64_t m_LineMarkSize = 0;
    std::int64_t m_LineMarkCount = 0;
    std::vector<std::int64_t> m_BookMarks;
    std::vector<std::int64_t> m_FFTable;
};
