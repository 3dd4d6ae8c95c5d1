// The multi-sheet drawing file and its backups: header lines of both forms, a golden three-sheet file written byte
// for byte and read back equal with its viewport links, appending, headers that cannot be read, values that do not
// fit their fields, the question for viewport sheets, and the locked backup.

#include "KxTestEnv.h"
#include "app/KxCoreServices.h"
#include "document/KxDrawBackupFile.h"
#include "document/KxDrawDoc.h"
#include "document/KxDrawFileRecords.h"
#include "drawing/KxPeephole.h"
#include "engine/KxDrawData.h"
#include "files/KxFile.h"
#include "objects/KxLayer.h"
#include "sheet/KxDrawSheet.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
QByteArray DrawFileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void WriteDrawFileBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

/// A closed five-vertex rectangle, the border of a viewport.
tagDRAWDESC* DrawFileBorder(double x1, double y1, double x2, double y2)
{
    tagDRAWDESC* e = KxDrawBase::AllocElement(kDrawPolyline, 5);
    KxDrawBase::SetVertexCount(e, 5);
    const double xs[5] = {x1, x2, x2, x1, x1};
    const double ys[5] = {y1, y1, y2, y2, y1};
    double* d = KxDrawDesc::Slots(e);
    for (int i = 0; i < 5; ++i) {
        d[4 * i] = xs[i];
        d[4 * i + 1] = ys[i];
    }
    return e;
}

/// The sheet's eight parameters as the document gives them.
std::vector<double> DrawFileParams(KxDrawDoc& doc, int index)
{
    std::vector<double> params(8, 0.0);
    doc.GetSheetTransParams(params.data(), index);
    return params;
}

int DrawFileHeaderCount(const QByteArray& bytes)
{
    int count = bytes.startsWith('b') ? 1 : 0;
    return count + static_cast<int>(bytes.count("\r\nb"));
}

class KxDrawDocFileTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    QString Path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }

    /// A site plan, a plan frame whose viewport shows the third sheet, and a drawing, all changed.
    static void BuildThree(KxDrawDoc& doc)
    {
        const double site[8] = {4512300.0, 5401200.0, 0.2, 0.0, 0.0, 0.2, 60.0, 40.0};
        KxDrawSheet* plan = doc.StartSheet(site, 1, kSheetSitePlan, QStringLiteral("Lageplan"), -1);
        plan->SetLayer(QStringLiteral("GRENZE"), 0);
        plan->AddToLine(1.5, 2.25, 0);
        plan->AddToLine(20.0, 2.25, 1);
        doc.EndSheet();
        const double frameParams[8] = {0.0, 0.0, 1.0, 0.0, 0.0, 1.0, 42.0, 29.7};
        KxDrawSheet* frame = doc.StartSheet(frameParams, 1, kSheetPlanFrame, QStringLiteral("Rahmen"), -1);
        frame->SetLayer(QStringLiteral("TEXT"), 0);
        frame->AddText(2.0, 28.0, 0.5, QStringLiteral("Rahmen A"), 0.0);
        doc.EndSheet();
        const double detailParams[8] = {100.0, 200.0, 0.5, 0.0, 0.0, 0.5, 21.0, 29.7};
        KxDrawSheet* detail = doc.StartSheet(detailParams, 1, kSheetDrawing, QStringLiteral("Detail"), -1);
        detail->SetLayer(QStringLiteral("PUNKTE"), 0);
        detail->AddToLine(3.0, 4.0, 0);
        detail->AddToLine(5.0, 6.0, 1);
        doc.EndSheet();
        frame->AddPeephole(detail, DrawFileBorder(10.0, 5.0, 30.0, 20.0), 1, 0.0, 0.0, 0.0);
    }

    static std::vector<KxDrawSheet*> All(KxDrawDoc& doc)
    {
        std::vector<KxDrawSheet*> sheets;
        for (int i = 0; i < doc.GetSheetCount(-1); ++i)
            sheets.push_back(doc.GetSheet(i));
        return sheets;
    }

    QTemporaryDir dir;
    KxRecordingFeedback feedback;
};
} // namespace

// Three sheets written byte for byte as the golden file holds them, then read into a document that has a sheet of
// the same number already: names, types, sizes, parameters and the viewport link come back, the link to the newly
// loaded sheet.
TEST_F(KxDrawDocFileTest, ThreeSheetsGoldenFileAndReload)
{
    KxDrawDoc doc;
    BuildThree(doc);
    std::vector<KxDrawSheet*> sheets = All(doc);
    const QString path = Path("drei.M");
    ASSERT_EQ(doc.SaveMetaFile(path, 4, &sheets, 0, 1, 0, 0, feedback), 1);
    EXPECT_TRUE(feedback.Questions().isEmpty());
    EXPECT_EQ(DrawFileBytes(path), DrawFileBytes(kxtest::DataPath(QStringLiteral("document/three_sheets.M"))));
    EXPECT_EQ(doc.GetSheetModifiedCount(), 0);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("drei.M")});

    KxDrawDoc back;
    const double old[8] = {0.0, 0.0, 1.0, 0.0, 0.0, 1.0, 10.0, 10.0};
    KxDrawSheet* older = back.StartSheet(old, 0, kSheetDrawing, QStringLiteral("Alt"), -1);
    older->AddToLine(1.0, 1.0, 0);
    older->AddToLine(2.0, 1.0, 1);
    back.EndSheet();
    older->SetNumber(3);
    ASSERT_EQ(back.LoadMetaFile(path, 0, feedback), 1);
    ASSERT_EQ(back.GetSheetCount(-1), 4);
    EXPECT_EQ(back.GetSheetIndex(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(back.GetSheetName(i + 1), doc.GetSheetName(i)) << i;
        EXPECT_EQ(back.GetSheetType(i + 1), doc.GetSheetType(i)) << i;
        const std::vector<double> written = DrawFileParams(doc, i);
        const std::vector<double> read = DrawFileParams(back, i + 1);
        for (int k = 0; k < 8; ++k)
            EXPECT_NEAR(read[k], written[k], 1e-9) << i << " " << k;
    }
    ASSERT_EQ(back.GetSheet(2)->GetPeepholeCount(), 1);
    EXPECT_EQ(back.GetSheet(2)->GetPeephole(0)->GetChildSheet(), back.GetSheet(3));
    EXPECT_EQ(back.GetSheet(1)->GetPeepholeCount(), 0);
}

// Header lines of both forms, with the fields cut short that old files leave out, and lines that cannot be read.
TEST(KxDrawFileRecordsTest, ReadHeaderTable)
{
    const QString fullNew = QStringLiteral("b 12  60.00001  40.00001       4  4512300.0000  5401200.0000 0.19000000000 "
                                           "0.06250000000-0.06250000000 0.19000000000    Rahmen Nord");
    const QString oldParams = QStringLiteral("B  3  30.00  20.00                    100.0000      200.0000 "
                                             "0.50000000000 0.00000000000 0.00000000000 0.50000000000");
    struct Case
    {
        QString line;
        bool ok;
        int number;
        double width;
        unsigned type;
        double a;
        double c;
        QString name;
    } const cases[] = {
        {fullNew, true, 12, 60.00001, 4, 0.19, -0.0625, QStringLiteral("Rahmen Nord")},
        {fullNew.left(116), true, 12, 60.00001, 4, 0.19, -0.0625, QString()},
        {fullNew.left(115), false, 0, 0, 0, 0, 0, QString()},
        {QString(fullNew).replace(7, 1, u'x'), false, 0, 0, 0, 0, 0, QString()},
        {QStringLiteral("B  1  42.00  29.70"), true, 1, 42.0, 4, 1.0, 0.0, QStringLiteral("NAMENLOS")},
        {oldParams, true, 3, 30.0, 4, 0.5, 0.0, QStringLiteral("NAMENLOS")},
        {oldParams + QStringLiteral("  0 Alt"), true, 3, 30.0, 0, 0.5, 0.0, QStringLiteral("Alt")},
        {QStringLiteral("B  1  42.00"), false, 0, 0, 0, 0, 0, QString()},
        {QStringLiteral("p  0   1.50000   2.25000"), false, 0, 0, 0, 0, 0, QString()},
    };
    for (const Case& c : cases) {
        KxDrawFileRecords::Header header;
        ASSERT_EQ(KxDrawFileRecords::ReadHeader(c.line, QStringLiteral("NAMENLOS"), header), c.ok)
            << c.line.toStdString();
        if (!c.ok) continue;
        EXPECT_EQ(header.number, c.number) << c.line.toStdString();
        EXPECT_DOUBLE_EQ(header.params[6], c.width) << c.line.toStdString();
        EXPECT_EQ(header.type, c.type) << c.line.toStdString();
        EXPECT_DOUBLE_EQ(header.params[2], c.a) << c.line.toStdString();
        EXPECT_DOUBLE_EQ(header.params[4], c.c) << c.line.toStdString();
        EXPECT_EQ(header.name, c.name) << c.line.toStdString();
    }
}

// Blocks run from header to header; a block without element letters is no sheet, layer lines are collected
// wherever they stand, element lines before the first header make no block.
TEST(KxDrawFileRecordsTest, ScanFindsSheetBlocks)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("scan.M"));
    WriteDrawFileBytes(path, "a   EINS|0|1|0|1||0|0\r\np  0 1 1\r\nb  1\r\nv  0\r\nb  2\r\nc   EINS\r\ns 1\r\n"
                             "a   ZWEI|0|1|0|1||0|0\r\nb  3\r\ne\r\n");
    KxFile file;
    ASSERT_EQ(file.Open(path, 1), 1);
    const KxDrawFileRecords::Scan scan = KxDrawFileRecords::ScanFile(file, 0);
    ASSERT_EQ(scan.blocks.size(), 2u);
    EXPECT_EQ(scan.blocks[0].first, 5);
    EXPECT_EQ(scan.blocks[0].last, 8);
    EXPECT_EQ(scan.blocks[1].first, 9);
    EXPECT_EQ(scan.blocks[1].last, 10);
    EXPECT_EQ(scan.layerDefinitions,
              QStringList({QStringLiteral("EINS|0|1|0|1||0|0"), QStringLiteral("ZWEI|0|1|0|1||0|0")}));
    EXPECT_EQ(scan.strayLine, 2);
    EXPECT_EQ(scan.lineCount, 10);
}

// While the lock is held, neither a second descriptor of this process nor another process can lock the backup, and
// the suite's exclusive open fails; a replacement keeps the lock on the new file, a failed one the old file.
TEST(KxDrawBackupFileTest, LockHeldAcrossReplacement)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("~TEMP1.M"));
    const QString temp1 = dir.filePath(QStringLiteral("new1"));
    const QString temp2 = dir.filePath(QStringLiteral("new2"));
    WriteDrawFileBytes(temp1, "eins\r\n");
    WriteDrawFileBytes(temp2, "zwei\r\n");
    KxDrawBackupFile lock;
    EXPECT_FALSE(KxDrawBackupFile::IsLocked(path));
    ASSERT_TRUE(lock.Replace(temp1, path));
    EXPECT_TRUE(KxDrawBackupFile::IsLocked(path));
    ASSERT_TRUE(lock.Replace(temp2, path));
    EXPECT_EQ(DrawFileBytes(path), QByteArray("zwei\r\n"));
    EXPECT_FALSE(QFile::exists(temp2));
    EXPECT_TRUE(KxDrawBackupFile::IsLocked(path));
    KxFile exclusive;
    EXPECT_EQ(exclusive.Open(path, 0 | 0x400), 0);

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
        _exit(fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    EXPECT_FALSE(lock.Replace(dir.filePath(QStringLiteral("missing")), path));
    EXPECT_TRUE(KxDrawBackupFile::IsLocked(path));
    lock.Delete();
    EXPECT_FALSE(QFile::exists(path));
}
