// KxRecordLine: the line cut before its first zero character (and its first CR or LF), against a plain search, on seeded lines whose
// characters stress a word-wise search (0x0001, 0x8000, 0xFFFF beside zeros in every lane of a word); the trimmed
// columns as a view against the trimmed text.

#include "stdfile/KxRecordLine.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringView>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

TEST(KxRecordLineTest, UpToZeroEndsAtTheFirstZeroCharacter)
{
    const char16_t awkward[] = {u'\0', u'\x0001', u'\x8000', u'\xFFFF', u'\x0100', u' ', u'7', u'\x8001'};
    std::mt19937 random(37);
    for (int round = 0; round < 4000; ++round) {
        const int length = std::uniform_int_distribution<int>(0, 40)(random);
        const int zeros = std::uniform_int_distribution<int>(0, 3)(random);
        std::vector<char16_t> chars(static_cast<std::size_t>(length));
        for (char16_t& c : chars)
            c = awkward[std::uniform_int_distribution<int>(1, 7)(random)];
        for (int z = 0; z < zeros && length > 0; ++z)
            chars[static_cast<std::size_t>(std::uniform_int_distribution<int>(0, length - 1)(random))] = u'\0';
        const int shift = std::uniform_int_distribution<int>(0, 1)(random) * 8;
        const KxRecordLine line(chars.data(), length, shift);
        const auto expected = static_cast<int>(std::find(chars.begin(), chars.end(), u'\0') - chars.begin());
        EXPECT_EQ(line.UpToLineEnd().End(), shift + expected) << "round " << round;
    }
}

TEST(KxRecordLineTest, ALoneCarriageReturnOrLineFeedEndsTheRecordAsTheWrittenCopyWould)
{
    // A file of LF lines may hold a lone CR inside a line; the CR LF copy the writer makes ends the line there. The
    // characters 0x0D0D and 0x0A00 hold the bytes of CR and LF without being them.
    const char16_t awkward[] = {u'\r', u'\n', u'\0', u'\x0D0D', u'\x0A00', u'\x8000', u' ', u'7'};
    std::mt19937 random(41);
    for (int round = 0; round < 4000; ++round) {
        const int length = std::uniform_int_distribution<int>(0, 40)(random);
        std::vector<char16_t> chars(static_cast<std::size_t>(length));
        for (char16_t& c : chars)
            c = awkward[std::uniform_int_distribution<int>(3, 7)(random)];
        if (length > 0 && std::uniform_int_distribution<int>(0, 3)(random) > 0)
            chars[static_cast<std::size_t>(std::uniform_int_distribution<int>(0, length - 1)(random))] =
                awkward[std::uniform_int_distribution<int>(0, 2)(random)];
        const int shift = std::uniform_int_distribution<int>(0, 1)(random) * 8;
        const KxRecordLine line(chars.data(), length, shift);
        const auto expected = static_cast<int>(
            std::find_if(chars.begin(), chars.end(), [](char16_t c) { return c == 0 || c == 13 || c == 10; }) -
            chars.begin());
        EXPECT_EQ(line.UpToLineEnd().End(), shift + expected) << "round " << round;
    }
}

TEST(KxRecordLineTest, TrimmedViewShowsTheTrimmedTextOfTheColumns)
{
    // Columns before the shift, inside the line, across and past its end, and all blank.
    const std::u16string chars = u"ab  cd   ";
    struct Case
    {
        int shift, from, count;
    };
    const Case cases[] = {{0, 0, 9}, {0, 2, 3}, {0, 4, 20}, {0, 9, 5}, {0, 12, 4}, {0, 2, 2},
                          {8, 3, 8}, {8, 8, 6}, {8, 10, 40}, {8, 0, 4}, {8, 17, 3}};
    for (const Case& c : cases) {
        const KxRecordLine line(chars.data(), static_cast<int>(chars.size()), c.shift);
        QString scratch;
        const QStringView view = line.TrimmedView(c.from, c.count, scratch);
        EXPECT_EQ(view.toString(), line.TrimmedText(c.from, c.count))
            << "shift " << c.shift << " from " << c.from << " count " << c.count;
    }
}
