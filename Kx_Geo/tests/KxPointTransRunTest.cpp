// A run of the point file transformation over several files: the total at the end, a file that does not open
// ending the run, nothing done.

#include "filetrans/KxPointTransRun.h"

#include "filetrans/KxPointFileTrans.h"
#include "filetrans/KxPointTransBatch.h"
#include "stdfile/KxStdFile.h"
#include "stdfile/KxStdType.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace pointtransruntest
{
// Runs lists of jobs through KxPointTransRun, which works with the fixture's one KxPointFileTrans,
// set to copying and given no reference systems. The input files are written to a temporary folder
// before each test, and results are judged by the returned counts, the recorded feedback and the
// output files. Three tests write their jobs by hand; the last lets KxPointTransBatch read them
// from a BAT file and passes its entries on.
class KxPointTransRunTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        copy.SetCopy(true);
        copy.SetBatch(true);
        // Different counts, so that a total or an output file shows which input it came from.
        WriteFile(Path("a.K"), 3);
        WriteFile(Path("b.K"), 5);
    }
    QString Path(const QString& name) const { return folder.filePath(name); }
    /// A native point file of `count` points (validity 7: position and height).
    void WriteFile(const QString& path, int count, std::uint32_t validity = 7)
    {
        std::unique_ptr<KxStdFile> file = registry.CreateStdFile(path, 0, nullptr, 0, KxFeedback::Silent());
        ASSERT_TRUE(file && file->Open(path, 4));
        tag_OBJINFO info;
        for (int i = 0; i < count; ++i) {
            char16_t name[17] = u"Q               ";
            // The digit keeps the names apart for up to ten points: Q0, Q1 and so on to Q9. Files
            // written here share their names from Q0 up.
            name[1] = char16_t(u'0' + i);
            ASSERT_TRUE(file->Write(name, 1000.0 + i, 2000.0, 10.0, validity, &info, nullptr));
        }
        ASSERT_TRUE(file->Close());
    }
    QTemporaryDir folder;
    // Has to stand before copy, which is constructed with its address.
    KxStdType registry{nullptr};
    KxPointFileTrans copy{&registry};
    KxRecordingFeedback feedback;
};

TEST_F(KxPointTransRunTest, EveryFileIsDoneAndTheTotalShown)
{
    KxPointTransRun run(&registry, copy);
    run.SetFeedback(&feedback);
    // A job lists input, input type, output, output type and open mode; the two forms that may
    // follow are left at their defaults. Mode 4 is the one WriteFile creates its files with.
    const KxPointTransRun::Result result =
        run.Run({{Path("a.K"), 0, Path("aT.K"), 0, 4}, {Path("b.K"), 0, Path("bT.K"), 0, 4}});
    EXPECT_TRUE(result.completed);
    EXPECT_EQ(result.files, 2);
    // 3 points of a.K and 5 of b.K: the result adds up over the files, and the single message
    // below reports this sum, not one per file.
    EXPECT_EQ(result.points.written, 8);
    ASSERT_EQ(feedback.Messages().size(), 1);
    EXPECT_EQ(feedback.Messages().first(),
              QStringLiteral("Es wurden insgesamt 8 Punkte (davon 8 mit Höhe) transformiert."));
}

TEST_F(KxPointTransRunTest, AFileThatDoesNotOpenEndsTheRunWithoutTotal)
{
    KxPointTransRun run(&registry, copy);
    run.SetFeedback(&feedback);
    // The missing file stands in the middle, so the test sees both that a.K before it still counts
    // and that b.K behind it is not reached.
    const KxPointTransRun::Result result = run.Run({{Path("a.K"), 0, Path("aT.K"), 0, 4},
                                                    {Path("gone.K"), 0, Path("x.K"), 0, 4},
                                                    {Path("b.K"), 0, Path("bT.K"), 0, 4}});
    EXPECT_FALSE(result.completed);
    EXPECT_EQ(result.files, 1);
    EXPECT_TRUE(feedback.Messages().isEmpty());
    EXPECT_FALSE(QFile::exists(Path("bT.K"))) << "the run ended at the file that did not open";
}

TEST_F(KxPointTransRunTest, NoPointWrittenSaysNothingWasDone)
{
    // The points do carry coordinates, but validity 4 declares only the height valid; the validity
    // decides, not the numbers.
    WriteFile(Path("empty.K"), 2, 4); // heights only
    KxPointTransRun run(&registry, copy);
    run.SetFeedback(&feedback);
    const KxPointTransRun::Result result = run.Run({{Path("empty.K"), 0, Path("emptyT.K"), 0, 4}});
    // Writing no point is not a failure: the run still counts as completed, and the hint comes as
    // a question, not as the total.
    EXPECT_TRUE(result.completed);
    EXPECT_EQ(result.points.written, 0);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions().first().question.textId, 1004u);
}
TEST_F(KxPointTransRunTest, BatchLinesAppendOrOverwriteAsTheirSwitchesSay)
{
    // Both outputs exist beforehand with 2 points each, otherwise appending and overwriting would
    // give the same result.
    WriteFile(Path("old.K"), 2);
    WriteFile(Path("old2.K"), 2);
    QFile bat(Path("job.BAT"));
    ASSERT_TRUE(bat.open(QIODevice::WriteOnly));
    // The names have no folder, so they must be resolved against the folder of the BAT file, where
    // these files lie.
    bat.write(QStringLiteral("\"a.K\" \"old.K\" /A\n\"b.K\" \"old2.K\" A\n").toUtf8());
    // Closing flushes the lines to disk before Check reads them.
    bat.close();
    KxPointTransBatch batch(&registry, KxPointTransBatch::kNationalKind, KxPointTransBatch::kNationalKind);
    const KxPointTransBatch::Result checked = batch.Check(Path("job.BAT"));
    ASSERT_EQ(checked.warnings, 0);
    std::vector<KxPointFileTrans::Job> jobs;
    for (const auto& e : checked.entries)
        jobs.push_back({e.input, e.inputType, e.output, e.outputType, e.openMode, e.inputForm, e.outputForm});
    KxPointTransRun run(&registry, copy);
    run.SetFeedback(&feedback);
    run.SetBatch(true);
    ASSERT_TRUE(run.Run(jobs).completed);
    std::unique_ptr<KxStdFile> appended = registry.CreateStdFile(Path("old.K"), 0, nullptr, 0, KxFeedback::Silent());
    ASSERT_TRUE(appended->Open(Path("old.K"), 1));
    KxCoorRecord record;
    std::int64_t count = 0;
    // Reads until the first negative result; as records count from 1, count then equals the number
    // of records.
    while (appended->ReadRecord(count + 1, record) >= 0)
        ++count;
    appended->Close();
    // Overwriting would leave 3. Q0 and Q1 are in both files, so appending also keeps points whose
    // names are already there.
    EXPECT_EQ(count, 2 + 3) << "slash and A append";
    std::unique_ptr<KxStdFile> replaced = registry.CreateStdFile(Path("old2.K"), 0, nullptr, 0, KxFeedback::Silent());
    ASSERT_TRUE(replaced->Open(Path("old2.K"), 1));
    // The counter is shared by both loops and has to start again from zero.
    count = 0;
    while (replaced->ReadRecord(count + 1, record) >= 0)
        ++count;
    replaced->Close();
    // Appending would give 2 + 5 = 7.
    EXPECT_EQ(count, 5) << "the letter A alone overwrites";
}
} // namespace pointtransruntest
