#pragma once
// KxRebLineTable: the polylines of a REB 001 or 030 file, found from the line numbers of its records, and the
// order in which the polyline forms hand out its lines.
//
// Every record with a line-number text (leading zeros blanked, so "0012" and "  12" are the same number) takes
// the id of its text: id 1 for the greatest text in descending character order, which for right-aligned digits
// is the greatest number. A text held by one record only makes no polyline: that record is a plain point.
// Delivery: first every text line outside a polyline in file order, then for each id in turn its lines in file
// order, a polyline start before the first of them and before each one that does not follow the previous one
// directly - an uninterrupted run of lines with the same number is one polyline.
//
// The table keeps the records of the lines with a line number (as UTF-8), so that the polylines are handed out
// without going back in the file: the file reader finds a line before the one read last only from the start.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class KxRebLineTable
{
public:
    /// Forgets every line.
    void Clear();
    /// Notes the line-number text of text line `line` (from 1, in increasing order) with its record (80
    /// characters) and the line's length; an empty text is none.
    void Add(std::int64_t line, const std::u16string& key, const char16_t* record, std::int64_t length);
    /// Ends the table after `lineCount` text lines and builds the delivery order.
    void Finish(std::int64_t lineCount);

    /// Number of distinct line-number texts.
    std::int64_t GetTextCount() const { return m_nTexts; }
    /// Items to deliver: text lines and polyline starts.
    std::int64_t GetItemCount() const { return static_cast<std::int64_t>(m_items.size()); }
    /// Item `index` (from 0): the text line it comes from (from 1); `start` true for the polyline start that
    /// precedes that line's point.
    std::int64_t GetItem(std::int64_t index, bool* start) const;
    /// The kept record of text line `line` into `record` (80 characters, blank padded) and the line's length;
    /// false for a line without line number.
    bool GetRecord(std::int64_t line, char16_t* record, std::int64_t* length) const;

private:
    std::map<std::u16string, std::vector<std::int64_t>, std::greater<>> m_buckets;
    /// Line numbers; a negative entry is the polyline start before that line.
    std::vector<std::int64_t> m_items;
    std::int64_t m_nTexts = 0;
    /// The kept records: their lines (increasing), the start of each in the text, the lines' lengths.
    std::vector<std::int64_t> m_keptLines;
    std::vector<std::size_t> m_keptStarts;
    std::vector<std::int64_t> m_keptLengths;
    std::string m_keptText;
};
