// The file compare engine: the counts of deleted and inserted lines against python3's difflib on fixture pairs,
// the messages, the options, the edge cases of the last line, the pairs kept in step while a text is edited,
// and the pairing of random texts against a plain transcription of the line-by-line search.

#include "KxFileCompare.h"
#include "KxPythonOracle.h"
#include "KxTestEnv.h"
#include "editor/KxEditBase.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QFile>
#include <gtest/gtest.h>
#include <random>

namespace KxFileCompareTestNs
{
// ASSERT_EQ returns from this helper only, so a failed load marks the test as failed but its body
// still runs on. InitEdit comes first and drops what the text held, and the line end type 10 fits
// the bare "\n" in the texts of this file.
void Fill(KxEditBase& text, const QString& content)
{
    text.InitEdit();
    text.SetEOLType(10);
    const std::u16string chars = content.toStdU16String();
    ASSERT_EQ(text.AddText(chars.data(), static_cast<std::int64_t>(chars.size()), 1), 1);
}

QString Fixture(const QString& name)
{
    QFile file(kxtest::DataPath(QStringLiteral("compare/") + name));
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll());
}

std::vector<std::int64_t> Marked(KxEditBase& text)
{
    std::vector<std::int64_t> lines;
    for (std::int64_t i = 0; i <= text.LinesInDoc(); ++i)
        if (text.Marks().GetLineMark(i))
            lines.push_back(i);
    return lines;
}

/// The search for the longest run diagonal by diagonal and the pairing around it, line against line.
class Reference
{
public:
    // The sizes are taken from h1 and h2 because a and b are already moved from. This relies on h1
    // and h2 being declared before m1 and m2, since members are initialised in the order of their
    // declaration.
    Reference(std::vector<std::uint64_t> a, std::vector<std::uint64_t> b)
        : h1(std::move(a)), h2(std::move(b)), m1(h1.size(), 0), m2(h2.size(), 0)
    {
    }
    // Both ranges are half-open, a1 to b1 in the first text and a2 to b2 in the second. The
    // longest common run splits them into a part before and a part after it, and each part is
    // matched on its own, so pairs cannot cross. Empty ranges and ranges without an equal line end
    // the recursion.
    void Match(std::int64_t a1, std::int64_t b1, std::int64_t a2, std::int64_t b2)
    {
        if (a1 >= b1 || a2 >= b2)
            return;
        std::int64_t k = 0, s1 = 0, s2 = 0;
        Longest(a1, b1, a2, b2, k, s1, s2);
        if (k == 0)
            return;
        // A run of one line is too weak to split the region. Sync then pairs the whole region by
        // itself, so there is no recursion around the single line.
        if (k == 1) {
            Sync(a1, b1, a2, b2, 0);
            return;
        }
        for (std::int64_t i = 0; i < k; ++i)
            Pair(s1 + i, s2 + i);
        Match(a1, s1, a2, s2);
        Match(s1 + k, b1, s2 + k, b2);
    }
    std::vector<std::int64_t> h1m() const { return m1; }

private:
    // A diagonal d holds the line pairs with n - o = d. The search starts at the middle diagonal
    // and moves outwards, one step up and then one step down. For ranges 0 to 4 and 0 to 6, d0 is
    // 3 - 2 = 1 and the order is 1, 2, 0, 3, -1. That order matters: of several runs with the same
    // length, the one met first is kept.
    void Longest(std::int64_t a1, std::int64_t b1, std::int64_t a2, std::int64_t b2, std::int64_t& k,
                 std::int64_t& s1, std::int64_t& s2)
    {
        // No run can be longer than the shorter range, so both loops stop as soon as k reaches
        // this limit.
        const std::int64_t limit = std::min(b1 - a1, b2 - a2);
        const std::int64_t d0 = (a2 + b2) / 2 - (a1 + b1) / 2;
        bool upDone = false, downDone = false;
        for (std::int64_t step = 0; !(upDone && downDone) && k < limit; ++step) {
            for (int side = 0; side < 2 && k < limit; ++side) {
                if (step == 0 && side == 1)
                    continue;
                const std::int64_t d = side == 0 ? d0 + step : d0 - step;
                bool& done = side == 0 ? upDone : downDone;
                if (done)
                    continue;
                // The diagonal is clipped to both ranges. With ranges 0 to 4 and 0 to 6 and d =
                // -1, it starts at o = 1, n = 0 and has min(6, 3) - 0 = 3 pairs.
                const std::int64_t o = a1 + d > a2 ? a1 : a2 - d;
                const std::int64_t n = o + d;
                const std::int64_t length = std::min(b2, b1 + d) - n;
                // Diagonals get no longer on the way outwards, so once one cannot beat k, none
                // further out on that side can. This also ends the search at the edge of the
                // ranges, where the length drops to 0.
                if (length <= k) {
                    done = true;
                    if (step == 0)
                        upDone = downDone = true;
                    continue;
                }
                std::int64_t run = 0;
                for (std::int64_t i = 0; i < length; ++i) {
                    if (h1[size_t(o + i)] == h2[size_t(n + i)]) {
                        if (++run > k) {
                            k = run;
                            s1 = o + i - run + 1;
                            s2 = n + i - run + 1;
                        }
                    } else
                        run = 0;
                }
            }
        }
    }
    // Pairs single lines in a region without a run of two. Two windows grow from lo1 and lo2 by
    // one line each per round, and the first equal pair becomes a sync point, behind which the
    // search starts afresh. Pass 0 accepts only hashes other than 0, pass 1 only the hash 0.
    void Sync(std::int64_t lo1, std::int64_t hi1, std::int64_t lo2, std::int64_t hi2, int pass)
    {
        // The lambda holds pass by reference, so it follows the switch to pass 1 at the end of the
        // loop.
        auto ok = [&pass](std::uint64_t h) { return pass == 0 ? h != 0 : h == 0; };
        for (;;) {
            std::int64_t c1 = lo1, c2 = lo2, p1 = -1, p2 = -1;
            while (p1 < 0 && (c1 < hi1 || c2 < hi2)) {
                // These two flags hide the member vectors of the same names inside the loop. They
                // tell which window can still grow, as the shorter range may be used up first.
                const bool m1 = c1 < hi1, m2 = c2 < hi2;
                const std::int64_t before1 = c1;
                c1 += m1;
                c2 += m2;
                if (m1)
                    for (std::int64_t j = lo2; j < c2 && p1 < 0; ++j)
                        if (ok(h1[size_t(before1)]) && h1[size_t(before1)] == h2[size_t(j)])
                            p1 = before1, p2 = j;
                // The new line of the second text is held against the older lines of the first
                // only, because the loop above has already compared the two newest lines. With old
                // lines A, B and new lines X, A, the second round finds the pair 0, 1 here.
                if (p1 < 0 && m2)
                    for (std::int64_t i = lo1; i < (m1 ? before1 : hi1) && p1 < 0; ++i)
                        if (ok(h2[size_t(c2 - 1)]) && h1[size_t(i)] == h2[size_t(c2 - 1)])
                            p1 = i, p2 = c2 - 1;
            }
            // Before the sync point is paired, the lines in front of it are searched for pairs
            // with hash 0. The ranges include the sync point itself, but pass 1 cannot take it
            // since its hash is not 0. The nested call has its own pass, so this one goes on with
            // pass 0.
            if (p1 >= 0) {
                if (pass == 0)
                    Sync(lo1, p1 + 1, lo2, p2 + 1, 1);
                Pair(p1, p2);
                lo1 = p1 + 1;
                lo2 = p2 + 1;
                continue;
            }
            if (pass == 1)
                return;
            // No further sync point exists, so the rest behind the last one is searched once more,
            // now for lines with hash 0.
            pass = 1;
        }
    }
    // Partners are stored as index + 1, so the initial 0 means unpaired. Subtracting 1 gives the
    // -1 that GetPartnerLine reports for such a line.
    void Pair(std::int64_t i, std::int64_t j)
    {
        m1[size_t(i)] = j + 1;
        m2[size_t(j)] = i + 1;
    }
    std::vector<std::uint64_t> h1, h2;
    std::vector<std::int64_t> m1, m2;
};

// One run of the comparison with the oracle. Both flags go to the script and to Compare, so the
// two sides work under the same options.
struct OracleCase
{
    const char* oldName;
    const char* newName;
    int exact;
    int caseSensitive;
};
} // namespace KxFileCompareTestNs
using namespace KxFileCompareTestNs;

class KxFileCompareOracle : public testing::TestWithParam<OracleCase>
{
};

TEST_P(KxFileCompareOracle, markedCountsAgreeWithDifflib)
{
    const OracleCase c = GetParam();
    QString missing, error;
    const QStringList said = kxtest::RunPythonOracle(
        kxtest::DataPath(QStringLiteral("compare_lines.py")),
        {kxtest::DataPath(QStringLiteral("compare/") + QString::fromLatin1(c.oldName)),
         kxtest::DataPath(QStringLiteral("compare/") + QString::fromLatin1(c.newName)), QString::number(c.exact),
         QString::number(c.caseSensitive)},
        missing, error);
    // A non-empty "missing" skips the test, whereas a non-empty "error" fails it.
    if (!missing.isEmpty())
        GTEST_SKIP() << missing.toStdString();
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_EQ(said.size(), 1);
    KxEditBase oldText, newText;
    Fill(oldText, Fixture(QString::fromLatin1(c.oldName)));
    Fill(newText, Fixture(QString::fromLatin1(c.newName)));
    KxRecordingFeedback feedback;
    KxFileCompare compare(feedback);
    ASSERT_EQ(compare.Compare(oldText, newText, c.exact, c.caseSensitive), 1);
    const QString counts = QStringLiteral("%1 %2").arg(compare.DeletedCount()).arg(compare.InsertedCount());
    EXPECT_EQ(counts, said.first());
    // The marks are checked apart from the counts, so a correct number with wrong marking in the
    // texts is noticed as well.
    EXPECT_EQ(std::int64_t(Marked(oldText).size()), compare.DeletedCount());
    EXPECT_EQ(std::int64_t(Marked(newText).size()), compare.InsertedCount());
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions().first().question.module, QStringLiteral("FileComp"));
    EXPECT_TRUE(feedback.Messages().first().contains(
        QStringLiteral("%1 lines were deleted from old file\n%2 lines were inserted")
            .arg(compare.DeletedCount())
            .arg(compare.InsertedCount())));
}

// The case pair runs through all four combinations of the two options, the day pair only with both
// on and both off.
INSTANTIATE_TEST_SUITE_P(Fixtures, KxFileCompareOracle,
                         testing::Values(OracleCase{"day1.KOO", "day2.KOO", 1, 1}, OracleCase{"day1.KOO", "day2.KOO", 0, 0},
                                         OracleCase{"caseA.TXT", "caseB.TXT", 1, 1},
                                         OracleCase{"caseA.TXT", "caseB.TXT", 1, 0},
                                         OracleCase{"caseA.TXT", "caseB.TXT", 0, 1},
                                         OracleCase{"caseA.TXT", "caseB.TXT", 0, 0}));

TEST(KxFileCompareTest, identicalTextsGiveTheirMessageAndNoMarks)
{
    KxEditBase oldText, newText;
    Fill(oldText, Fixture(QStringLiteral("day1.KOO")));
    Fill(newText, Fixture(QStringLiteral("day1.KOO")));
    KxRecordingFeedback feedback;
    KxFileCompare compare(feedback);
    EXPECT_EQ(compare.Compare(oldText, newText, 1, 1), 0);
    EXPECT_EQ(feedback.Messages(), QStringList{QStringLiteral("Both files have identical contents.")});
    EXPECT_TRUE(Marked(oldText).empty());
    EXPECT_TRUE(Marked(newText).empty());
}

TEST(KxFileCompareTest, textsWithoutCommonLineMarkEveryCountedLine)
{
    KxEditBase oldText, newText;
    Fill(oldText, Fixture(QStringLiteral("caseA.TXT")));
    Fill(newText, Fixture(QStringLiteral("other.TXT")));
    KxRecordingFeedback feedback;
    KxFileCompare compare(feedback);
    // Texts with nothing in common still give 1, as differing texts do. Only identical contents
    // give 0.
    EXPECT_EQ(compare.Compare(oldText, newText, 1, 1), 1);
    EXPECT_EQ(feedback.Messages(), QStringList{QStringLiteral("No matching lines were found in the two files.")});
    EXPECT_EQ(Marked(oldText).size(), 8u);
    EXPECT_EQ(Marked(newText), (std::vector<std::int64_t>{0, 1, 2}));
}

TEST(KxFileCompareTest, anEmptyLastSlotIsNeitherPairedNorCounted)
{
    KxEditBase oldText, newText;
    Fill(oldText, QStringLiteral("A1 100.0\n"));
    Fill(newText, QStringLiteral("A1 100.0"));
    KxRecordingFeedback feedback;
    KxFileCompare compare(feedback);
    ASSERT_EQ(compare.Compare(oldText, newText, 1, 1), 1);
    EXPECT_EQ(compare.DeletedCount(), 0);
    EXPECT_EQ(compare.InsertedCount(), 0);
    // Mind the order of arguments: IsUnmatched takes the text and then the line, GetPartnerLine
    // the line and then the text. Texts are numbered 1 and 2, lines from 0.
    EXPECT_EQ(compare.IsUnmatched(1, 1), 1);
    EXPECT_EQ(compare.GetPartnerLine(0, 1, 0), 0);
    EXPECT_TRUE(feedback.Messages().first().startsWith(QStringLiteral("The following differences were detected:")));
}

TEST(KxFileCompareTest, partnersFollowInsertedAndRemovedLines)
{
    KxEditBase oldText, newText;
    Fill(oldText, QStringLiteral("a\nb\nc\nd\ne\n"));
    Fill(newText, QStringLiteral("a\nb\nX\nc\nd\ne\n"));
    KxRecordingFeedback feedback;
    KxFileCompare compare(feedback);
    ASSERT_EQ(compare.Compare(oldText, newText, 1, 1), 1);
    EXPECT_EQ(compare.GetPartnerLine(2, 1, 0), 3);
    EXPECT_EQ(compare.GetPartnerLine(2, 2, 0), -1);
    EXPECT_EQ(compare.GetPartnerLine(2, 2, 1), 1);
    EXPECT_EQ(compare.GetPartnerLine(0, 3, 1), -1);
    // Two lines typed into the old text above "c": "c".."e" keep their partners two lines further down.
    const std::u16string typed = u"y\nz\n";
    oldText.SelReplace(2, 0, 2, 0, typed.data(), 4, 1);
    // MoveLines follows the edit and is told the first line that moves, in the numbering before
    // the edit, and the distance. Here "c" stood at 2 and moves by 2.
    compare.MoveLines(2, 2, 1);
    EXPECT_EQ(compare.IsUnmatched(1, 2), 1);
    EXPECT_EQ(compare.IsUnmatched(1, 3), 1);
    EXPECT_EQ(compare.GetPartnerLine(4, 1, 0), 3);
    EXPECT_EQ(compare.GetPartnerLine(3, 2, 0), 4);
    // "X" and "c" removed from the new text: "d" and "e" move up, the old "c" loses its partner.
    newText.SelReplace(2, 0, 4, 0, nullptr, 0, 1);
    compare.MoveLines(4, -2, 2);
    EXPECT_EQ(compare.GetPartnerLine(2, 2, 0), 5);
    EXPECT_EQ(compare.GetPartnerLine(5, 1, 0), 2);
    EXPECT_EQ(compare.GetPartnerLine(4, 1, 0), -1);
    EXPECT_EQ(compare.GetPartnerLine(0, 1, 0), 0);
}

namespace KxFileCompareTestNs
{
/// Random texts of lines of one letter or blank, from an alphabet that grows with the round, paired as the plain
/// transcription pairs them.
void ExpectPairedAsTheLineByLineSearch(unsigned seed, int rounds, int shortest, int longest, int letters)
{
    std::mt19937 random(seed);
    for (int round = 0; round < rounds; ++round) {
        auto make = [&random, round, letters](int lines) {
            QString text;
            // Round 0 draws from two values, a blank line and "B", and each round adds one more
            // until the remainder wraps to 0. Few values give many repeated lines and long runs,
            // many values give few.
            std::uniform_int_distribution<int> letter(0, 1 + round % letters);
            for (int i = 0; i < lines; ++i) {
                const int c = letter(random);
                text += c == 0 ? QString() : QString(QChar(u'A' + c));
                text += u'\n';
            }
            return text;
        };
        std::uniform_int_distribution<int> length(shortest, longest);
        KxEditBase oldText, newText;
        Fill(oldText, make(length(random)));
        Fill(newText, make(length(random)));
        KxRecordingFeedback feedback;
        KxFileCompare compare(feedback);
        // Equal random texts give 0 and leave no pairing to check.
        if (!compare.Compare(oldText, newText, 1, 1))
            continue;
        // The reference works on the hashes of the texts themselves, so this test covers the
        // pairing and not the hashing.
        const std::vector<std::uint64_t> oldHashes = oldText.GetHashTable(1);
        const std::vector<std::uint64_t> newHashes = newText.GetHashTable(1);
        Reference reference(oldHashes, newHashes);
        // Only the counted lines (not an empty last slot) can show that the texts have a line in common.
        const auto counted = [](const std::vector<std::uint64_t>& hashes, KxEditBase& text) {
            return std::vector<std::uint64_t>(hashes.begin(), hashes.end() - (text.TestLastLine(3) ? 0 : 1));
        };
        const std::vector<std::uint64_t> oldCounted = counted(oldHashes, oldText);
        const std::vector<std::uint64_t> newCounted = counted(newHashes, newText);
        const bool common = std::any_of(newCounted.begin(), newCounted.end(), [&oldCounted](std::uint64_t h) {
            return std::find(oldCounted.begin(), oldCounted.end(), h) != oldCounted.end();
        });
        // Without a common counted line the reference stays empty and -1 is expected for each
        // line. Running Match regardless could pair the two empty last slots.
        if (common)
            reference.Match(0, oldText.LinesInDoc() + 1, 0, newText.LinesInDoc() + 1);
        const std::vector<std::int64_t> expected = reference.h1m();
        for (std::int64_t i = 0; i <= oldText.LinesInDoc(); ++i)
            ASSERT_EQ(compare.GetPartnerLine(i, 1, 0), expected[size_t(i)] - 1) << "round " << round << " line " << i;
    }
}
} // namespace KxFileCompareTestNs

TEST(KxFileCompareTest, randomTextsPairAsTheLineByLineSearch)
{
    // Up to 60 lines over 2 to 13 different values, which favours repeated lines and ties between
    // runs.
    ExpectPairedAsTheLineByLineSearch(168, 2000, 1, 60, 12);
}

// Regions of hundreds of lines without a run of two: their sync points are looked up where each hash stands.
TEST(KxFileCompareTest, longRandomTextsPairAsTheLineByLineSearch)
{
    // With only 150 rounds the remainder by 400 does not wrap, so the alphabet grows from 2 to 151
    // values.
    ExpectPairedAsTheLineByLineSearch(1168, 150, 100, 400, 400);
}
