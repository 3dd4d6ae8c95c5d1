// The line table of the REB polyline forms on a file large enough that its kept records fill several blocks: every
// kept record comes back as it was added whatever the order it is asked in, records with characters beyond ASCII
// included, and the items follow the delivery rule (the lines outside polylines in file order, then each
// line-number text in descending order with its runs, a start before each run).

#include "reb/KxRebLineTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace
{
constexpr std::int64_t kRebTableLines = 60000;
constexpr int kRebTableTexts = 100;

/// Line `line` (from 1) of the file: in every group of 15 lines the first 10 but the fifth carry the line-number
/// text of the group's number modulo kRebTableTexts (plus 1), the others none: two runs of the number a group,
/// kept one after the other though a line stands between them.
bool RebTableNumbered(std::int64_t line)
{
    return (line - 1) % 15 < 10 && (line - 1) % 15 != 4;
}

int RebTableNumber(std::int64_t line)
{
    return static_cast<int>((line - 1) / 15 % kRebTableTexts) + 1;
}

std::u16string RebTableKey(std::int64_t line)
{
    if (!RebTableNumbered(line)) return {};
    char text[8];
    std::snprintf(text, sizeof text, "%4d", RebTableNumber(line));
    return std::u16string(text, text + 4);
}

/// The 80-character record of a line: the line's number as name, on every seventh line a code with characters
/// beyond ASCII ("MÜLL" or the euro sign, three bytes in UTF-8), on every fifth a character in column 80; blank
/// padded.
std::u16string RebTableRecord(std::int64_t line)
{
    std::u16string record(80, u' ');
    const std::u16string head = u"001";
    std::copy(head.begin(), head.end(), record.begin());
    const std::string name = std::to_string(line);
    std::copy(name.begin(), name.end(), record.begin() + 19 - static_cast<std::ptrdiff_t>(name.size()));
    const std::u16string code = line % 7 == 0 ? (line % 2 ? u"MÜLL" : u"€12") : u"GEB";
    std::copy(code.begin(), code.end(), record.begin() + 11);
    const std::u16string key = RebTableKey(line);
    std::copy(key.begin(), key.end(), record.begin() + 52);
    if (line % 5 == 0) record[79] = u'Z';
    return record;
}

/// A table of the whole file, finished.
void RebTableFill(KxRebLineTable& table)
{
    for (std::int64_t line = 1; line <= kRebTableLines; ++line) {
        const std::u16string record = RebTableRecord(line);
        table.Add(line, RebTableKey(line), record.c_str(), 56 + line % 3);
    }
    table.Finish(kRebTableLines);
}
} // namespace

TEST(KxRebLineTable, EveryKeptRecordComesBackInEveryOrderItIsAskedIn)
{
    KxRebLineTable table;
    RebTableFill(table);
    std::vector<std::int64_t> increasing(static_cast<std::size_t>(kRebTableLines));
    std::iota(increasing.begin(), increasing.end(), 1);
    std::vector<std::int64_t> decreasing(increasing.rbegin(), increasing.rend());
    std::vector<std::int64_t> shuffled = increasing;
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(7));
    for (const auto* order : {&increasing, &decreasing, &shuffled}) {
        for (const std::int64_t line : *order) {
            char16_t record[80];
            std::int64_t length = -1;
            const bool kept = table.GetRecord(line, record, &length);
            ASSERT_EQ(kept, RebTableNumbered(line)) << line;
            if (!kept) continue;
            ASSERT_EQ(std::u16string(record, 80), RebTableRecord(line)) << line;
            ASSERT_EQ(length, 56 + line % 3) << line;
        }
    }
}

TEST(KxRebLineTable, TheItemsFollowTheDeliveryRule)
{
    KxRebLineTable table;
    RebTableFill(table);
    // The expected items: -line for a polyline start before that line.
    std::vector<std::int64_t> expected;
    for (std::int64_t line = 1; line <= kRebTableLines; ++line)
        if (!RebTableNumbered(line)) expected.push_back(line);
    // Right-aligned numbers of four places: the greatest number is the greatest text.
    for (int number = kRebTableTexts; number >= 1; --number) {
        for (std::int64_t line = 1; line <= kRebTableLines; ++line) {
            if (!RebTableNumbered(line) || RebTableNumber(line) != number) continue;
            if ((line - 1) % 15 == 0 || (line - 1) % 15 == 5) expected.push_back(-line);
            expected.push_back(line);
        }
    }
    EXPECT_EQ(table.GetTextCount(), kRebTableTexts);
    ASSERT_EQ(table.GetItemCount(), static_cast<std::int64_t>(expected.size()));
    for (std::size_t index = 0; index < expected.size(); ++index) {
        bool start = false;
        const std::int64_t line = table.GetItem(static_cast<std::int64_t>(index), &start);
        ASSERT_EQ(start ? -line : line, expected[index]) << index;
        if (start || !RebTableNumbered(line)) continue;
        // The record of a polyline's line, asked for after its item.
        char16_t record[80];
        std::int64_t length = -1;
        ASSERT_TRUE(table.GetRecord(line, record, &length)) << line;
        ASSERT_EQ(std::u16string(record, 80), RebTableRecord(line)) << line;
    }
}
