// The DXF file transformation around the copy: the proposed output name, the refusal of an output that is its
// input (also through another spelling, a symbolic or a hard link), the except heights, the batch file check and
// the run of a file written by temp + rename (a stopped run leaves an existing output as it was).

#include "filetrans/KxDxfFileTrans.h"
#include "KxTestEnv.h"
#include "tests/KxRecordingReports.h"
#include "testsupport/KxRecordingFeedback.h"
#include "transform/KxTransformation.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <unistd.h>

namespace kxdxffiletranstest
{
using Trans = KxDxfFileTrans;

// Creates the file or replaces its whole content; the destructor flushes and closes it, so the
// body is on disk when the call returns. A failed ASSERT leaves this helper but not the calling
// test.
void WriteFile(const QString& path, const QByteArray& body)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(body);
}

// A file that cannot be opened reads as empty, so a missing output fails the comparisons below
// instead of stopping the test.
QByteArray ReadFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// One point at (1, 2, 0). The run test expects exactly this point shifted; the other tests only
// need a file that exists.
const QByteArray kPlan =
    "  0\nSECTION\n  2\nENTITIES\n  0\nPOINT\n 10\n1.0\n 20\n2.0\n 30\n0.0\n  0\nENDSEC\n  0\nEOF\n";

TEST(DxfFileTrans, outputNameKeepsTheFolderAndAddsT)
{
    EXPECT_EQ(Trans::OutputName(QStringLiteral("a/b/plan.dxf")), QStringLiteral("a/b/planT.DXF"));
    // The last dot starts the extension, so "Lage.Plan" stays whole, and the new extension is
    // upper case whatever the input had.
    EXPECT_EQ(Trans::OutputName(QStringLiteral("/x/Lage.Plan.DXF")), QStringLiteral("/x/Lage.PlanT.DXF"));
    EXPECT_EQ(Trans::OutputName(QStringLiteral("plan.dxf")), QStringLiteral("planT.DXF"));
}

TEST(DxfFileTrans, outputThatIsTheInputIsFoundThroughAnyName)
{
    QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("plan.dxf"));
    WriteFile(input, kPlan);
    // The folder must exist, because the file system resolves "sub/.." only through a real folder.
    QDir(dir.path()).mkdir(QStringLiteral("sub"));
    ASSERT_TRUE(QFile::link(input, dir.filePath(QStringLiteral("link.dxf"))));
    // A hard link is a second directory entry of the same file. Resolving paths leaves its name
    // different, so this case needs a comparison of the files themselves.
    ASSERT_EQ(::link(QFile::encodeName(input).constData(),
                     QFile::encodeName(dir.filePath(QStringLiteral("hard.dxf"))).constData()),
              0);
    EXPECT_TRUE(Trans::IsSameFile(input, input));
    EXPECT_TRUE(Trans::IsSameFile(input, dir.filePath(QStringLiteral("sub/../plan.dxf"))));
    EXPECT_TRUE(Trans::IsSameFile(input, dir.filePath(QStringLiteral("link.dxf"))));
    EXPECT_TRUE(Trans::IsSameFile(input, dir.filePath(QStringLiteral("hard.dxf"))));
    // This output does not exist yet, which counts as a different file.
    EXPECT_FALSE(Trans::IsSameFile(input, dir.filePath(QStringLiteral("planT.DXF"))));
}

TEST(DxfFileTrans, exceptHeightsAreSortedAndTakenOnce)
{
    // Five entries give three heights: the blank before 12.5 is ignored, "x" is dropped, and
    // 0.000000001 counts as a repeat of 0.0. The exact comparison also shows that 0.0 is the one
    // kept.
    const std::vector<double> heights = Trans::ParseExceptHeights(QStringLiteral("0.0;-999.0; 12.5;0.000000001;x"));
    EXPECT_EQ(heights, (std::vector<double>{-999.0, 0.0, 12.5}));
}

TEST(DxfFileTrans, batchCheckReportsEachLine)
{
    QTemporaryDir dir;
    WriteFile(dir.filePath(QStringLiteral("a.dxf")), kPlan);
    WriteFile(dir.filePath(QStringLiteral("b.dxf")), kPlan);
    WriteFile(dir.filePath(QStringLiteral("bT.DXF")), kPlan);
    const QString batch = dir.filePath(QStringLiteral("job.bat"));
    // Line by line: a comment, a proper pair, a missing input, an empty output name, an output
    // equal to its input, an output that exists, and an empty line.
    WriteFile(batch, "! Kommentar\n"
                     "\"a.dxf\" \"aT.DXF\"\n"
                     "\"fehlt.dxf\" \"x.dxf\"\n"
                     "\"a.dxf\" \"\"\n"
                     "\"a.dxf\" \"a.dxf\"\n"
                     "\"b.dxf\" \"bT.DXF\"\n"
                     "\n");
    KxRecordingReports reports;
    QString existing;
    const auto entries = Trans::CheckBatch(batch, &reports, &existing);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].line, 2);
    // A relative name in the batch is taken from the folder of the batch file, not from the
    // working folder.
    EXPECT_EQ(entries[0].output, dir.filePath(QStringLiteral("aT.DXF")));
    EXPECT_FALSE(entries[0].exists);
    EXPECT_EQ(entries[1].line, 6);
    EXPECT_TRUE(entries[1].exists);
    // The list for the overwrite question holds the name as written in the batch, each followed by
    // a line break, without the folder.
    EXPECT_EQ(existing, QStringLiteral("bT.DXF\n"));
    // The reports come in line order. Level 2 goes with a line that is dropped for a fault, level
    // 1 with a comment, an empty line or an overwritten output.
    const QStringList expected = {
        QStringLiteral("Error 1 AllTran: Stapeldatei (BAT), Zeile 1: Kommentar wird nicht ausgewertet."),
        QStringLiteral(
            "Error 2 AllTran: Stapeldatei (BAT), Zeile 3: Die angegebene Eingabedatei fehlt.dxf existiert nicht."),
        QStringLiteral("Error 2 AllTran: Stapeldatei (BAT), Zeile 4: Kein Name für die Ausgabedatei gefunden."),
        QStringLiteral("Error 2 AllTran: Stapeldatei (BAT), Zeile 5: Ausgabedatei ist gleich der Eingabedatei ") +
            dir.filePath(QStringLiteral("a.dxf")) + u'.',
        QStringLiteral("Error 1 AllTran: Stapeldatei (BAT), Zeile 6: Ausgabedatei ") +
            dir.filePath(QStringLiteral("bT.DXF")) + QStringLiteral(" existiert bereits und wird überschrieben."),
        QStringLiteral("Error 1 AllTran: Stapeldatei (BAT), Zeile 7: Kommentar wird nicht ausgewertet."),
    };
    EXPECT_EQ(reports.log, expected);
}

TEST(DxfFileTrans, missingBatchFileIsReported)
{
    QTemporaryDir dir;
    KxRecordingReports reports;
    EXPECT_TRUE(Trans::CheckBatch(dir.filePath(QStringLiteral("none.bat")), &reports, nullptr).empty());
    // Stops here when the log is empty, since the next line reads its first entry.
    ASSERT_EQ(reports.log.size(), 1);
    EXPECT_TRUE(reports.log[0].startsWith(QStringLiteral("Error 2 AllTran: Die Stapeldatei ")));
}

TEST(DxfFileTrans, runWritesByTempAndRenameAndCounts)
{
    QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("plan.dxf")), output = dir.filePath(QStringLiteral("planT.DXF"));
    WriteFile(input, kPlan);
    // A recognisable old content, to tell an untouched output from a rewritten one.
    WriteFile(output, "old");
    // Shift (10, 20, 0) with an unturned, unscaled matrix: the point (1, 2) becomes (11, 22).
    const double params[8] = {10.0, 20.0, 0.0, 1.0, 0.0, 0.0, 1.0, 1.0};
    KxTransformation t;
    t.SetParams(params, 8);
    // A stop at the first progress call leaves the old output.
    KxRecordingFeedback stop;
    stop.StopAtProgress(1);
    KxDxfFileTrans stopped(stop, nullptr);
    stopped.SetTransformation(&t);
    EXPECT_EQ(stopped.RunFile(input, output), Trans::Result::Stopped);
    EXPECT_EQ(ReadFile(output), QByteArray("old"));
    KxRecordingFeedback feedback;
    KxDxfFileTrans run(feedback, nullptr);
    run.SetTransformation(&t);
    EXPECT_EQ(run.RunFile(input, output), Trans::Result::Done);
    EXPECT_TRUE(ReadFile(output).contains(" 10\n11.0000000000\n 20\n22.0000000000\n"));
    // The second run replaces the output of the first. Both counters add up over the runs of one
    // object: two files with one point each.
    EXPECT_EQ(run.RunFile(input, output), Trans::Result::Done);
    EXPECT_EQ(run.GetFileCount(), 2);
    EXPECT_EQ(run.GetPointCount(), 2);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2); // no temporary file left
    EXPECT_EQ(run.RunFile(dir.filePath(QStringLiteral("none.dxf")), output), Trans::Result::CannotOpen);
}
} // namespace kxdxffiletranstest
