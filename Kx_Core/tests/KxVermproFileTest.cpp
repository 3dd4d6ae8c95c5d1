// The Verm/Pro point file: the lines of a save against lines built from the column table (Python's "%-16s %12.3f"
// forms), the names with blanks, the points read back, the head-line checks and the status of the save dialog.

#include "vermpro/KxVermproFile.h"

#include "vermpro/KxVermproDecision.h"

#include "KxRebFileTesting.h"
#include "app/KxCoreServices.h"
#include "points/KxPointArray.h"
#include "stdfile/KxStdType.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

// Each point shows one effect in kVermproLines. The first has a blank in its name and in an
// attribute. The second carries 3 instead of 7, so its height 99.0 is written as 0.000. The third
// carries 0 and gets no line at all. The fourth fills the 16 characters of the name and has texts
// wider than their columns.
const std::vector<kxrebtest::Point> kVermproPoints = {
    {u"             P 1", 4500000.1234, 5600000.5678, 123.25, 7, "GEB|A 1|B"},
    {u"              Q2", 10.0, 20.0, 99.0, 3, ""},
    {u"              R3", 1.0, 2.0, 3.0, 0, "X"},
    {u"LANGERPUNKTNAME1", -12345678.9, 0.0005, 1.0, 7, "CODE MIT BLANK|LANGATTRIBUT"},
};

// The name is left-aligned in 16 characters, the three numbers take 12 each with three decimals,
// the first attribute is right-aligned in 6 and the other seven in 3, with a blank between
// columns. An attribute without a value is written as 0. Nothing is cut: -12345678.900 has 13
// characters and pushes the rest of its line to the right. 0.0005 is rounded to 0.001.
const QByteArray kVermproLines =
    "K P_1               4500000.123  5600000.568      123.250    GEB A_1   B   0   0   0   0   0\r\n"
    "K Q2                     10.000       20.000        0.000      0   0   0   0   0   0   0   0\r\n"
    "K LANGERPUNKTNAME1 -12345678.900        0.001        1.000 CODE_MIT_BLANK LANGATTRIBUT   0   0   0   0   0   0\r\n";

class KxVermproFileTest : public kxrebtest::FileTest
{
protected:
    KxRecordingFeedback feedback;
};

TEST_F(KxVermproFileTest, ASaveWritesTheHeadLinesAndOneLinePerPointWithBlanksReplaced)
{
    KxVermproFile file;
    file.SetFeedback(&feedback);
    // Answers the save's decision in place of the dialog. A decision of another type returns false
    // and so counts as not accepted.
    feedback.DecideWith([](KxDecision& decision) {
        auto* status = dynamic_cast<KxVermproDecision*>(&decision);
        if (status)
            status->status = QStringLiteral("200");
        return status != nullptr;
    });
    const QString path = Path("OUT.KVP");
    ASSERT_EQ(kxrebtest::WritePoints(file, path, kVermproPoints), 1);
    EXPECT_EQ(kxrebtest::Bytes(path), "V 3\r\nY 200\r\n" + kVermproLines);
    ASSERT_EQ(feedback.Decisions().size(), 1);
    // The question about blanks comes once per save, although two of the points contain them.
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions().front().question.textId, KxVermproFile::kBlankNamesText);
}

TEST_F(KxVermproFileTest, ThePointsReadBackWithTheirNamesAndAHeightOfZeroIsNone)
{
    const QString path = Path("IN.KVP");
    // The extra line starting with Z must be passed over without a question and without ending in
    // an error.
    kxrebtest::WriteText(path, "V 3\r\nY 100\r\n" + kVermproLines + "Z ignored\r\n");
    KxVermproFile file;
    file.SetFeedback(&feedback);
    ASSERT_EQ(file.Open(path, 1), 1);
    const std::vector<kxrebtest::ReadPoint> read = kxrebtest::ReadAll(file);
    file.Close();
    // The points come back as the file holds them, not as they were saved: coordinates have three
    // decimals, blanks stay underscores and the filled-up attributes are read as the text 0. The
    // height 0.000 of Q2 turns its status into 3, while the others get 7.
    kxrebtest::ExpectPoints(read,
                            {{u"             P_1", 4500000.123, 5600000.568, 123.25, 7, "GEB|A_1|B|0|0|0|0|0"},
                             {u"              Q2", 10.0, 20.0, 0.0, 3, "0|0|0|0|0|0|0|0"},
                             {u"LANGERPUNKTNAME1", -12345678.9, 0.001, 1.0, 7,
                              "CODE_MIT_BLANK|LANGATTRIBUT|0|0|0|0|0|0"}},
                            true);
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

TEST_F(KxVermproFileTest, FilesWithoutTheHeadLinesVersionOrPointsAreRefused)
{
    // Each row breaks one condition. A V without a number is reported as faulty head lines, while
    // V 2 is well formed and fails on the version. In the last row the head lines are right, but
    // no line starts with K.
    const struct
    {
        const char* text;
        unsigned textId;
    } cases[] = {
        {"V 3\r\nX 100\r\nK P1 1 2 3\r\n", KxVermproFile::kHeadLinesText},
        {"P 3\r\nY 100\r\nK P1 1 2 3\r\n", KxVermproFile::kHeadLinesText},
        {"V\r\nY 100\r\nK P1 1 2 3\r\n", KxVermproFile::kHeadLinesText},
        {"V 2\r\nY 100\r\nK P1 1 2 3\r\n", KxVermproFile::kVersionText},
        {"V 3\r\nY 100\r\n\r\nL P1 1 2 3\r\n", KxVermproFile::kNoPointsText},
    };
    const QString path = Path("BAD.KVP");
    for (const auto& c : cases) {
        kxrebtest::WriteText(path, c.text);
        // A fresh feedback per row, so that the count of one question belongs to this file alone.
        KxRecordingFeedback asked;
        KxVermproFile file;
        file.SetFeedback(&asked);
        EXPECT_EQ(file.Open(path, 1), 0) << c.text;
        ASSERT_EQ(asked.Questions().size(), 1) << c.text;
        EXPECT_EQ(asked.Questions().front().question.textId, c.textId) << c.text;
        EXPECT_TRUE(asked.Messages().front().contains(QStringLiteral("BAD.KVP"))) << c.text;
    }
    kxrebtest::WriteText(path, "V 3\r\nY\r\nK P1 1 2 3\r\n");
    KxVermproFile bare;
    bare.SetFeedback(&feedback);
    EXPECT_EQ(bare.Open(path, 1), 1) << "the bare status line of a save without status";
}

TEST_F(KxVermproFileTest, AnAppendAsksNothingAndWritesASecondPairOfHeadLines)
{
    const QString path = Path("APPEND.KVP");
    kxrebtest::WriteText(path, "V 3\r\nY 100\r\nK P9 1 2 3\r\n");
    KxVermproFile file;
    file.SetFeedback(&feedback);
    // Mode 5 keeps the existing content and puts new head lines behind it. As no decision is asked
    // for, there is no status to write and the Y stands alone.
    ASSERT_EQ(file.Open(path, 5), 1);
    const tag_OBJINFO info;
    EXPECT_EQ(file.Write(u"              Q2", 10.0, 20.0, 0.0, 3, &info, nullptr), 1);
    EXPECT_EQ(file.Close(), 1);
    // Element 1 of the split is the Q2 line with its carriage return; the line feed removed by the
    // split is added again.
    EXPECT_EQ(kxrebtest::Bytes(path), "V 3\r\nY 100\r\nK P9 1 2 3\r\nV 3\r\nY\r\n" + kVermproLines.split('\n').at(1) + "\n");
    EXPECT_TRUE(feedback.Decisions().isEmpty());

    KxVermproFile cancelled;
    cancelled.SetFeedback(&feedback);
    // No answer was set with DecideWith, so the decision is not accepted and Open in mode 4 gives
    // up.
    EXPECT_EQ(cancelled.Open(Path("CANCEL.KVP"), 4), 0);
    EXPECT_EQ(feedback.Decisions().size(), 1);
}

TEST_F(KxVermproFileTest, TheRegistryMakesTheFile)
{
    KxStdType& registry = *KxCoreServices::Get().GetStdType();
    KxPointArray store(10, 0);
    std::unique_ptr<KxStdFile> file =
        registry.CreateStdFile(Path("ANY.KVP"), KxVermproFile::kType, &store, 0, feedback);
    // The registry returns the base type; the cast shows that kType led to this class and not to
    // another file type.
    auto* vermpro = dynamic_cast<KxVermproFile*>(file.get());
    ASSERT_NE(vermpro, nullptr);
    EXPECT_EQ(vermpro->CanBatch(), 3);
    EXPECT_TRUE(feedback.Questions().isEmpty());
}
} // namespace
