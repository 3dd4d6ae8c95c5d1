#pragma once
// KxNivRecordIndex: the records of a native levelling file as one pass of its reader gave them, kept by their
// line numbers (from 1), so that the sections of the file are loaded without reading the file again: the
// reader of KxFile walks forward from its start whenever a smaller line number is asked for. The records are kept
// in fixed fields (no text of their own unless they carry attributes), so that keeping them costs little beside
// the reading. Comment, struck and damaged lines are not kept.

#include "rawfile/KxNivFile.h"

#include <array>
#include <cstdint>
#include <vector>

class KxNivRecordIndex
{
public:
    /// Keeps the record of `line`; lines come in increasing order.
    void Add(std::int64_t line, const KxNivRecord& record);
    /// The record of `line` into `record`; false for a line not kept.
    bool Find(std::int64_t line, KxNivRecord& record) const;
    /// The position of the first kept line at or after `line` (the count when none); the lines and records from
    /// there on are walked with GetLine and GetRecord.
    std::size_t LowerBound(std::int64_t line) const;
    std::size_t GetCount() const { return m_lines.size(); }
    std::int64_t GetLine(std::size_t position) const { return m_lines[position]; }
    /// The record at `position` into `record`, whose texts keep their buffers where nobody else holds them.
    void GetRecord(std::size_t position, KxNivRecord& record) const;
    void Clear();
    /// Room for `count` records.
    void Reserve(std::size_t count);

private:
    static constexpr int kTextLength = 7;
    static constexpr int kNameLength = 16;
    struct Entry
    {
        int code = 0;
        std::array<char16_t, kTextLength> text{};
        std::array<char16_t, kNameLength> name{};
        std::array<double, 3> values{};
        tag_OBJINFO info;
    };

    std::vector<std::int64_t> m_lines;
    std::vector<Entry> m_entries;
};
