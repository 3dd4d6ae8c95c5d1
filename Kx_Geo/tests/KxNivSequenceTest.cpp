// KxNivFile: the sequence analysis of levelling readings on hand-made reading lists (kinds 1 back, 2 fore, 3
// intermediate, 5/6 second readings; results 11/12 marked points, 13 intermediate, negative struck).

#include "rawfile/KxNivFile.h"

#include "KxRawTestSupport.h"

#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>
#include <vector>

namespace
{
// Pads the names with leading blanks to 16 characters: "A" becomes fifteen blanks and an A, and ""
// becomes sixteen blanks, not an empty string.
std::vector<QString> NivNames(std::initializer_list<const char*> names)
{
    std::vector<QString> out;
    for (const char* name : names)
        out.push_back(QString::fromLatin1(name).rightJustified(16, u' '));
    return out;
}
} // namespace

TEST_F(KxRawFileTest, LevellingSequenceAnalysisOfReadingLists)
{
    struct Case
    {
        const char* what;
        std::vector<int> kinds;
        std::vector<QString> names;
        KxNivOptions options;
        std::vector<int> expected;
        QStringList messages;
    };
    // The number in the message counts readings from 1, so index 1 of the list is "Zeile 2". The
    // text is read as UTF-8 for its umlauts.
    const auto message = [](int line, const char* text) {
        return QStringLiteral("Error 2 NivFile: Nivellementdatei d.dat, Zeile %1: ").arg(line) + QString::fromUtf8(text);
    };
    KxNivOptions strike;
    strike.strikeRepeated = 1;
    KxNivOptions rvrv;
    rvrv.sightOrderRVRV = 1;
    KxNivOptions zeros;
    zeros.changePointMode = 2;
    // `kinds`, `names` and `expected` run in parallel. A struck reading keeps its value with a
    // minus sign, and 0 takes a reading out. In the R-V-R-V case readings 3 and 4 repeat points A
    // and 1 of the first pair and so turn from 1, 2 into 5, 6.
    const Case cases[] = {
        {"back, back, fore", {1, 1, 2}, NivNames({"A", "A", "B"}), {}, {-1, 11, 12},
         {message(2, "Messungsfolge R-R: Letzter Rückblick gültig")}},
        {"begins with a fore sight", {2, 1, 2}, NivNames({"A", "A", "B"}), {}, {0, 11, 12},
         {message(1, "Nivellement beginnt mit Vorblick")}},
        {"fore, fore after one back", {1, 2, 2}, NivNames({"A", "1", "B"}), {}, {11, -2, 12},
         {message(3, "Messungsfolge V-V: Letzter Vorblick gültig")}},
        {"ends after a back sight", {1, 2, 1}, NivNames({"A", "B", "B"}), {}, {11, 12, 0},
         {message(3, "Nivellement nicht abgeschlossen")}},
        {"repeated set-up struck", {1, 2, 1, 2}, NivNames({"A", "B", "A", "B"}), strike, {-11, -2, 11, 12},
         {message(1, "Standpunkt gestrichen")}},
        {"repeated set-up with an intermediate sight stays", {1, 3, 2, 1, 2}, NivNames({"A", "Z", "B", "A", "B"}),
         strike, {11, 13, 12, 11, 12}, {}},
        {"R-V-R-V pairs become second readings", {1, 2, 1, 2, 1, 2}, NivNames({"A", "1", "A", "1", "1", "B"}), rvrv,
         {11, 2, 5, 6, 1, 12}, {}},
        {"numbered change points and a bench mark", {1, 2, 1, 2, 1, 2, 1, 2},
         NivNames({"BM1", "1", "1", "2", "2", "3", "3", "BMX"}), {}, {11, 2, 1, 2, 1, 2, 1, 12}, {}},
        {"change points of zeros and blanks", {1, 2, 1, 2, 1, 2, 1, 2},
         NivNames({"A", "0", "0", "C", "C", "", "", "B"}), zeros, {11, 2, 1, 12, 11, 2, 1, 12}, {}},
        {"second reading on one side only", {1, 2, 6, 1, 2}, NivNames({"A", "1", "1", "1", "B"}), {},
         {-1, -2, -6, 11, 12}, {message(1, "Beobachtungsfolge RVVR wurde abgebrochen")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reports.log.clear();
        KxRecordingFeedback feedback;
        KxNivFile file(feedback);
        file.SetReports(&reports);
        // InterpreteData writes its results into the kinds it is given, so it gets a copy of the
        // case's list.
        std::vector<int> kinds = c.kinds;
        file.InterpreteData(c.options, kinds, c.names, QStringLiteral("d.dat"));
        EXPECT_EQ(kinds, c.expected);
        EXPECT_EQ(reports.log, c.messages);
        EXPECT_EQ(file.GetWarningCount(), c.messages.size());
    }
}

TEST(KxNivSequence, MarkedPointsByMode)
{
    struct Case
    {
        int mode;
        const char* text;
        const char* name;
        int marked;
    };
    // The text is a limit in modes 3 and 4 and a mask in mode 5. With 100, mode 3 marks 50 but not
    // 150, and mode 4 marks 100 itself but not 50. X1, not a number, is marked in mode 3. A name
    // that fits the mask is a change point and gives 0.
    const Case cases[] = {
        {2, "", "   0", 0}, {2, "", "    ", 0}, {2, "", "A", 1},    {3, "100", "50", 1}, {3, "100", "150", 0},
        {3, "100", "X1", 1}, {4, "100", "50", 0}, {4, "100", "100", 1}, {5, "CP*", "CP7", 0}, {5, "CP*", "BM1", 1},
        {1, "", "A", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KxNivFile::IsMarkedPoint(QString::fromLatin1(c.name), c.mode, QString::fromLatin1(c.text)),
                  c.marked)
            << c.mode << " " << c.name;
}

TEST(KxNivSequence, StartsAfterTheLastMarkedForeSight)
{
    KxNivOptions options;
    options.changePointMode = 2;
    // The fore sight on B is marked; the later one on 0 is a change point in mode 2 and does not
    // count. The start, -9, goes into the free position (0) behind B.
    std::vector<int> kinds{1, 2, 0, 1, 2, 1};
    KxNivFile::DetectStarts(options, kinds, NivNames({"A", "B", "", "C", "0", "0"}));
    EXPECT_EQ(kinds, (std::vector<int>{1, 2, -9, 1, 2, 1}));
    // No free position behind the fore sight: no reading is overwritten.
    std::vector<int> tight{1, 2, 1};
    KxNivFile::DetectStarts(options, tight, NivNames({"A", "B", "C"}));
    EXPECT_EQ(tight, (std::vector<int>{1, 2, 1}));
}

TEST(KxNivSequence, ForeFirstSetUpsTurnBackFirst)
{
    std::vector<int64_t> order{1, 2, 3, 4, 5, 6};
    // The fore sight F and the back sight B change places around the free position between them,
    // which stays. The second readings 5 and 6 swap as a pair, and the last fore sight G keeps its
    // place. Order, kinds and names are permuted alike, so the order 3, 2, 1, 5, 4, 6 tells where
    // a reading came from.
    std::vector<int> kinds{2, 0, 1, 5, 6, 2};
    std::vector<QString> names = NivNames({"F", "", "B", "B", "F", "G"});
    EXPECT_EQ(KxNivFile::ReorderRoteHose(order, kinds, names), 1);
    EXPECT_EQ(order, (std::vector<int64_t>{3, 2, 1, 5, 4, 6}));
    EXPECT_EQ(kinds, (std::vector<int>{1, 0, 2, 6, 5, 2}));
    EXPECT_EQ(names, NivNames({"B", "", "F", "F", "B", "G"}));
    std::vector<int> ordered{1, 2};
    std::vector<int64_t> same{1, 2};
    std::vector<QString> two = NivNames({"A", "B"});
    // A list that is already back first gives 0, the sign that nothing was turned.
    EXPECT_EQ(KxNivFile::ReorderRoteHose(same, ordered, two), 0);
}
