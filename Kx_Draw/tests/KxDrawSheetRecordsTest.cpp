// The sheet's records in a drawing file: a sheet built through the drawing primitives writes start, view,
// reference-system, element, viewport and end records byte for byte as the golden file holds them and
// reads back equal; views and reference systems that the fields or the sheet type cannot take.

#include "KxTestEnv.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxPeephole.h"
#include "files/KxFile.h"
#include "objects/KxLayers.h"
#include "KxDatumTestSupport.h"
#include "api/KxDatum.h"
#include "sheet/KxDrawSheet.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QFile>
#include <QPoint>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{
QByteArray SheetRecordBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

class KxDrawSheetRecordsTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    /// A site plan at 1:500 turned by a small angle, 60 by 40 cm, with a line with an arc and a text on
    /// two layers, a view and a reference system.
    void Build(KxDrawSheet& sheet)
    {
        sheet.SetLayers(&layers);
        sheet.SetNumber(1);
        double params[8] = {4512300.0, 5401200.0, 0.19, 0.0625, -0.0625, 0.19, 60.0, 40.0};
        sheet.Start(params, 0, 1, 1);
        sheet.SetLayer(QStringLiteral("GRENZE"), 0);
        sheet.AddToLine(1.5, 2.25, 0);
        sheet.AddToLine(20.0, 2.25, 1);
        sheet.AddToLine(20.0, 15.5, 1, 0.0, 0.0, 0.5);
        sheet.AddToLine(35.0, 15.5, 1);
        sheet.Close();
        sheet.SetLayer(QStringLiteral("PUNKTE"), 0);
        sheet.AddText(20.5, 2.5, 0.25, QStringLiteral("1001"), 12.5);
        sheet.Close();
        sheet.SetFactors(1.5, 2.25);
        sheet.SetScrollPos(QPoint(120, -40));
        sheet.SetDatum(kxdatumtest::Utm32Definition(), QStringLiteral("GCG2016"), 0);
    }

    QString Save(KxDrawSheet& sheet, const char* name, int* result = nullptr)
    {
        const QString path = dir.filePath(QString::fromUtf8(name));
        KxFile file;
        EXPECT_EQ(file.Open(path, 4), 1);
        std::int64_t viewports = 0;
        const int saved = sheet.SaveMetaFile(&file, sheet.GetName(), &viewports, 0, 1, 1, 0, 0, feedback);
        file.Close();
        if (result) *result = saved;
        return path;
    }

    tagDRAWDESC* Load(KxDrawSheet& sheet, const QString& path)
    {
        KxFile file;
        EXPECT_EQ(file.Open(path, 1), 1);
        tagDRAWDESC* head = sheet.LoadMetaFile(&file, 1, 0, 0, nullptr, feedback);
        file.Close();
        return head;
    }

    QTemporaryDir dir;
    KxLayers layers{0};
    KxRecordingFeedback feedback;
};
} // namespace

TEST_F(KxDrawSheetRecordsTest, SheetWritesGoldenFileAndReadsBackEqual)
{
    KxDrawSheet sheet(60.0, 40.0, nullptr, kSheetSitePlan, QStringLiteral("Lageplan Nord"));
    Build(sheet);
    int saved = 0;
    const QString path = Save(sheet, "sheet.mf", &saved);
    ASSERT_EQ(saved, 1);
    EXPECT_TRUE(feedback.Notes().isEmpty()) << feedback.Notes().join(u'\n').toStdString();
    EXPECT_EQ(SheetRecordBytes(path), SheetRecordBytes(kxtest::DataPath(QStringLiteral("sheet/site_plan.mf"))));

    KxDrawSheet back(60.0, 40.0, nullptr, kSheetSitePlan, QStringLiteral("Lageplan Nord"));
    back.SetLayers(&layers);
    ASSERT_NE(Load(back, path), nullptr);
    EXPECT_EQ(KxDrawBase::IsEqual(back.GetElements(), sheet.GetElements(), nullptr, 1e-9), 1);
    double y = 0.0;
    EXPECT_EQ(back.IsValidView(), 1);
    EXPECT_DOUBLE_EQ(back.GetFactors(&y), 1.5);
    EXPECT_DOUBLE_EQ(y, 2.25);
    EXPECT_EQ(back.GetScrollPos(), QPoint(120, -40));
    ASSERT_NE(back.GetDatum(0, 0), nullptr);
    QString geoid;
    EXPECT_EQ(back.GetDatum(0, 0)->GetDefinition(geoid), kxdatumtest::Utm32Definition());
    EXPECT_EQ(geoid, QStringLiteral("GCG2016"));
    EXPECT_EQ(back.GetModified(), 0);
}

// A view that its fields cannot hold is left out and the rest written; a sheet that the start record cannot
// hold is refused with a note and stays changed; nothing is written after the refusal.
TEST_F(KxDrawSheetRecordsTest, ValuesThatDoNotFitTheirFields)
{
    KxDrawSheet zoomed(60.0, 40.0, nullptr, kSheetDrawing, QStringLiteral("Zeichnung"));
    Build(zoomed);
    zoomed.SetFactors(123456789012.0, 1.0);
    int saved = 0;
    QString text = QString::fromLatin1(SheetRecordBytes(Save(zoomed, "zoomed.mf", &saved)));
    EXPECT_EQ(saved, 1);
    EXPECT_FALSE(text.contains(QStringLiteral("\r\nv"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("\r\nk  ") + kxdatumtest::Utm32Definition() + QStringLiteral("|GCG2016\r\n")));

    zoomed.SetFactors(1.0, 1.0);
    zoomed.SetScrollPos(QPoint(123456789, 0));
    text = QString::fromLatin1(SheetRecordBytes(Save(zoomed, "scrolled.mf", &saved)));
    EXPECT_EQ(saved, 1);
    EXPECT_FALSE(text.contains(QStringLiteral("\r\nv")));

    KxDrawSheet huge(60.0, 40.0, nullptr, kSheetSitePlan, QStringLiteral("Lageplan"));
    Build(huge);
    huge.SetSize(12345678901.0, 40.0);
    huge.SetModified(1);
    const QByteArray refused = SheetRecordBytes(Save(huge, "huge.mf", &saved));
    EXPECT_TRUE(refused.isEmpty() || refused == "<missing>") << refused.constData();
    EXPECT_EQ(saved, 0);
    EXPECT_EQ(feedback.Notes().size(), 1);
    EXPECT_EQ(huge.GetModified(), 1);
}

// Which sheets write the reference-system record and which read it back: site plans and free drawings both.
TEST_F(KxDrawSheetRecordsTest, ReferenceSystemBySheetType)
{
    struct Case
    {
        unsigned type;
        bool kept;
    } const cases[] = {{kSheetSitePlan, true},
                       {kSheetProfilePlan, false},
                       {kSheetCrossSection, false},
                       {kSheetDrawing, true},
                       {kSheetPlanFrame, false}};
    const QString record = QStringLiteral("k  ") + kxdatumtest::Gk3Definition() + u'|';
    for (const Case& c : cases) {
        KxDrawSheet sheet(60.0, 40.0, nullptr, c.type, QStringLiteral("Plan"));
        sheet.LoadMetaDatum(record);
        ASSERT_EQ(sheet.GetDatum(0, 0) != nullptr, c.kept) << c.type;
        EXPECT_EQ(sheet.CanReduce(), c.kept ? 2 : 0) << c.type;
        if (!c.kept) continue;
        QString geoid = QStringLiteral("x");
        EXPECT_EQ(sheet.GetDatum(0, 0)->GetDefinition(geoid), kxdatumtest::Gk3Definition());
        EXPECT_EQ(geoid, QString());
    }
}

// A definition that the reference system rejects leaves the sheet without one; a recorded change is undone
// and redone.
TEST_F(KxDrawSheetRecordsTest, SetDatumRejectedAndUndone)
{
    KxDrawSheet sheet(60.0, 40.0, nullptr, kSheetSitePlan, QStringLiteral("Lageplan"));
    sheet.SetDatum(kxdatumtest::Gk3Definition(), QString(), 0);
    sheet.SetDatum(QStringLiteral("kein Datum"), QString(), 0);
    EXPECT_EQ(sheet.GetDatum(0, 0), nullptr);
    EXPECT_EQ(sheet.CanReduce(), 1);

    sheet.SetDatum(kxdatumtest::Utm32Definition(), QStringLiteral("GCG2016"), 1);
    ASSERT_EQ(sheet.CanUndo(), 1);
    double x = 0.0, y = 0.0;
    sheet.EditUndo(&x, &y);
    EXPECT_EQ(sheet.GetDatum(0, 0), nullptr);
    sheet.EditRedo(&x, &y);
    ASSERT_NE(sheet.GetDatum(0, 0), nullptr);
    QString geoid;
    EXPECT_EQ(sheet.GetDatum(0, 0)->GetDefinition(geoid), kxdatumtest::Utm32Definition());
    EXPECT_EQ(geoid, QStringLiteral("GCG2016"));
}

// The view record sets the view of every sheet but a cross section.
TEST_F(KxDrawSheetRecordsTest, ViewRecordIgnoredOnCrossSections)
{
    const QString record = QStringLiteral("v  0 0.5000000 3.0000000      -7      15 ");
    for (const unsigned type : {kSheetSitePlan, kSheetCrossSection}) {
        KxDrawSheet sheet(60.0, 40.0, nullptr, type, QStringLiteral("Plan"));
        sheet.LoadViewParams(record);
        double y = 0.0;
        const double x = sheet.GetFactors(&y);
        const bool taken = type != kSheetCrossSection;
        EXPECT_EQ(sheet.IsValidView(), taken ? 1 : 0) << type;
        EXPECT_EQ(x, taken ? 0.5 : 1.0) << type;
        EXPECT_EQ(y, taken ? 3.0 : 1.0) << type;
        EXPECT_EQ(sheet.GetScrollPos(), taken ? QPoint(-7, 15) : QPoint()) << type;
    }
}

// A plan frame writes the block of each viewport after its elements and counts it; reading the file back
// gives the frame its viewport with the border, and the elements without it.
TEST_F(KxDrawSheetRecordsTest, ViewportBlocksWrittenAndCounted)
{
    KxDrawSheet child(60.0, 40.0, nullptr, kSheetSitePlan, QStringLiteral("Lageplan"));
    Build(child);
    KxDrawSheet frame(84.0, 59.4, nullptr, kSheetPlanFrame, QStringLiteral("Rahmen"));
    frame.SetLayers(&layers);
    frame.SetNumber(2);
    double params[8] = {0.0, 0.0, 0.1, 0.0, 0.0, 0.1, 84.0, 59.4};
    frame.Start(params, 0, 1, 1);
    frame.SetLayer(QStringLiteral("RAHMEN"), 0);
    frame.AddToLine(5.0, 5.0, 0);
    frame.AddToLine(45.0, 5.0, 1);
    frame.AddToLine(45.0, 35.0, 1);
    frame.AddToLine(5.0, 35.0, 1);
    frame.AddToLine(5.0, 5.0, 1);
    frame.Close();
    frame.AddText(50.0, 5.0, 0.5, QStringLiteral("Blatt 1"));
    frame.Close();
    frame.InsertPeephole(new KxPeephole(&frame, &child), frame.GetElements(), -1, nullptr);

    const QString path = dir.filePath(QStringLiteral("frame.mf"));
    KxFile file;
    ASSERT_EQ(file.Open(path, 4), 1);
    std::int64_t viewports = 0;
    EXPECT_EQ(frame.SaveMetaFile(&file, frame.GetName(), &viewports, 0, 1, 1, 0, 0, feedback), 1);
    file.Close();
    EXPECT_EQ(viewports, 1);
    const QList<QByteArray> lines = SheetRecordBytes(path).split('\n');
    ASSERT_GE(lines.size(), 3);
    EXPECT_TRUE(lines[0].startsWith("b  2  84.00001  59.40001       4")) << lines[0].constData();
    EXPECT_TRUE(lines[lines.size() - 2].startsWith("e")) << lines[lines.size() - 2].constData();

    KxDrawSheet back(84.0, 59.4, nullptr, kSheetPlanFrame, QStringLiteral("Rahmen"));
    back.SetLayers(&layers);
    ASSERT_NE(Load(back, path), nullptr);
    ASSERT_EQ(back.GetPeepholeCount(), 1);
    EXPECT_EQ(back.GetPeephole(0)->GetChildIndex(), 1);
    EXPECT_EQ(back.GetElements()->nType, kDrawText);
    EXPECT_EQ(back.GetElements()->pNext, nullptr);
}
