// KxRecordLine: the line cut before its first zero character, against a plain search, on seeded lines whose
// characters stress a word-wise search (0x0001, 0x8000, 0xFFFF beside zeros in every lane of a word).

#include "stdfile/KxRecordLine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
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
        EXPECT_EQ(line.UpToZero().End(), shift + expected) << "round " << round;
    }
}
