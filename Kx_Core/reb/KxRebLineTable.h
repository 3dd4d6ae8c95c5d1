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
    /// precedes that line's point. A polyline's line is the one whose record is asked for next.
    std::int64_t GetItem(std::int64_t index, bool* start);
    /// The kept record of text line `line` into `record` (80 characters, blank padded) and the line's length;
    /// false for a line without line number.
    bool GetRecord(std::int64_t line, char16_t* record, std::int64_t* length);

private:
    /// The bucket of a line-number text.
    std::vector<std::size_t>& BucketOf(const std::u16string& key);
    /// Appends the record's first `used` characters to the kept text as UTF-8 and notes where it starts.
    void KeepRecord(const char16_t* record, int used);
    /// The place of `line` among the kept lines as std::lower_bound gives it.
    std::size_t KeptPlace(std::int64_t line);

    /// Per line-number text the places of its records among the kept ones.
    std::map<std::u16string, std::vector<std::size_t>, std::greater<>> m_buckets;
    /// The text and the bucket of the record added last (records of one polyline mostly follow each other).
    std::u16string m_lastKey;
    std::vector<std::size_t>* m_lastBucket = nullptr;
    /// The place found last or of the polyline's line handed out last: lines are mostly asked in increasing
    /// order, a polyline's record after its item.
    std::size_t m_keptHint = 0;
    /// A line outside the polylines as its number; a polyline's line as -(2k + 2) and the polyline start before
    /// it as -(2k + 1), k the place of its record among the kept ones.
    std::vector<std::int64_t> m_items;
    std::int64_t m_nTexts = 0;
    /// The kept text is held in blocks of this many bytes, filled up to the record that would not fit: the first
    /// grows with what it keeps, every further one is allocated once (one growing text copied everything kept so
    /// far at each growth into fresh pages).
    static constexpr std::size_t kKeptBlock = std::size_t(1) << 20;
    /// The kept records: their lines (increasing), the start of each (its block times kKeptBlock plus its place
    /// in the block), the lines' lengths.
    std::vector<std::int64_t> m_keptLines;
    std::vector<std::size_t> m_keptStarts;
    std::vector<std::int64_t> m_keptLengths;
    std::vector<std::string> m_keptBlocks;
};
