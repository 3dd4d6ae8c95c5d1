// The grid plan's sheets on a drawing: only site plans are offered, in sheet order; a grid drawn on an existing plan
// sheet gives it the larger frame while its elements keep their world positions, and the sheet prints as one PDF
// page (pdfinfo); a new sheet is added and made current, one left without elements is not kept.

#include "document/KxDrawDocGridSheets.h"

#include "KxDrawViewTestSupport.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "drawing/KxPolyVertex.h"
#include "engine/KxPdfPrintTarget.h"
#include "engine/KxPrintInfo.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

using kxviewtest::RedLine;

namespace kxdrawdocgridsheetstest
{
/// The first vertex of the polyline on its sheet.
tagPOLYVERTEX FirstVertex(const tagDRAWDESC* e)
{
    std::vector<tagPOLYVERTEX> vertices;
    KxDrawBase::GetVerticesOfPolyline(e, vertices, 1);
    return vertices.empty() ? tagPOLYVERTEX{} : vertices.front();
}

/// The world position of the first vertex of the polyline.
KxPoint WorldOfFirstVertex(const KxDrawSheet& sheet, const tagDRAWDESC* e)
{
    const tagPOLYVERTEX v = FirstVertex(e);
    return sheet.PlanToUtm(v.x, v.y);
}

class KxDrawDocGridSheetsTest : public kxviewtest::KxPlanViewTest
{
protected:
    KxDrawDocGridSheets sheets{&doc};
};

TEST_F(KxDrawDocGridSheetsTest, OnlySitePlansAreOfferedAndThePositionNamesTheSheetAmongThem)
{
    AddSheet(QStringLiteral("Zeichnung"), kSheetDrawing);
    AddSheet(QStringLiteral("Lageplan A"));
    AddSheet(QStringLiteral("Lageplan B"));
    EXPECT_EQ(sheets.GetPlanSheetNames(), (QStringList{QStringLiteral("Lageplan A"), QStringLiteral("Lageplan B")}));
    double frame[8];
    ASSERT_EQ(sheets.GetPlanSheetFrame(1, frame), 1);
    EXPECT_NEAR(frame[2], 0.2, 1e-12);
    EXPECT_NEAR(frame[6], 100.0, 1e-5);
    EXPECT_EQ(sheets.GetPlanSheetFrame(2, frame), 0);
    const double grown[8] = {-10.0, -5.0, 0.2, 0.0, 0.0, 0.2, 120.0, 60.0};
    KxDrawBase* drawing = sheets.BeginGridSheet(grown, QString(), 1, QString());
    ASSERT_NE(drawing, nullptr);
    drawing->AddLine(1.0, 1.0, 5.0, 1.0, QStringLiteral("Rasterlinien"), 0xFFFFFFFFu, 0);
    EXPECT_EQ(sheets.EndGridSheet(), 2) << "the second site plan is the drawing's third sheet";
    EXPECT_EQ(doc.GetSheetCount(), 3);
}

TEST_F(KxDrawDocGridSheetsTest, AnExistingSheetGrowsKeepsItsElementsWorldPositionsAndPrintsOnOnePage)
{
    KxDrawSheet* sheet = AddSheet(QStringLiteral("Lageplan"));
    const tagDRAWDESC* old = RedLine(sheet, {{10.0, 10.0}, {20.0, 15.0}});
    const KxPoint before = WorldOfFirstVertex(*sheet, old);
    // 1 : 500 as before, the corner 10 m west and 5 m south, the sheet 1.2 times as large.
    const double grown[8] = {-10.0, -5.0, 0.2, 0.0, 0.0, 0.2, 120.0, 60.0};
    KxDrawBase* drawing = sheets.BeginGridSheet(grown, QString(), 0, QString());
    ASSERT_EQ(drawing, &sheet->SheetElements());
    double x, y;
    drawing->UtmToPlan(0.0, 0.0, &x, &y);
    drawing->AddLine(x, y, x + 5.0, y, QStringLiteral("Rasterlinien"), 0xFFFFFFFFu, 0);
    ASSERT_EQ(sheets.EndGridSheet(), 0);
    EXPECT_EQ(doc.GetSheetCount(), 1);
    const KxPoint after = WorldOfFirstVertex(*sheet, old);
    EXPECT_NEAR(after.x, before.x, 1e-9);
    EXPECT_NEAR(after.y, before.y, 1e-9);
    EXPECT_NEAR(FirstVertex(old).x, 12.0, 1e-9) << "2 cm further from the new corner";
    double width = 0.0, height = 0.0;
    doc.GetSheetExtension(&width, &height, 0);
    EXPECT_NEAR(width, 120.0, 1e-4);
    EXPECT_NEAR(height, 60.0, 1e-4);

    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty()) GTEST_SKIP() << "no pdfinfo";
    OpenView(sheet);
    QTemporaryDir temp;
    const QString file = temp.filePath(QStringLiteral("grid.pdf"));
    view.m_arrPrnSheets = {sheet};
    view.m_nPrnScale = 0;
    view.m_nPrnExtent = 0;
    view.m_bPrnAdaptPaper = 1;
    view.m_pPrnPages = {0};
    KxPdfPrintTarget target(file, QSizeF(210.0, 297.0), 72);
    KxPrintInfo info;
    KxRecordingFeedback feedback;
    ASSERT_EQ(view.PrintJob(target, info, feedback), 1);
    QProcess pdfinfo;
    pdfinfo.start(QStringLiteral("pdfinfo"), {file});
    ASSERT_TRUE(pdfinfo.waitForFinished(10000));
    const QString answer = QString::fromUtf8(pdfinfo.readAllStandardOutput());
    EXPECT_TRUE(answer.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n")))) << answer.toStdString();
}

TEST_F(KxDrawDocGridSheetsTest, ANewSheetIsAddedAndCurrentAndOneWithoutElementsIsNotKept)
{
    AddSheet(QStringLiteral("Lageplan"));
    const double frame[8] = {100.0, 200.0, 0.5, 0.0, 0.0, 0.5, 30.0, 20.0};
    ASSERT_NE(sheets.BeginGridSheet(frame, QStringLiteral("Raster"), -1, QString()), nullptr);
    EXPECT_EQ(sheets.EndGridSheet(), -1);
    EXPECT_EQ(doc.GetSheetCount(), 1);
    KxDrawBase* drawing = sheets.BeginGridSheet(frame, QStringLiteral("Raster"), -1, QString());
    ASSERT_NE(drawing, nullptr);
    drawing->AddLine(1.0, 1.0, 2.0, 2.0, QStringLiteral("Rasterlinien"), 0xFFFFFFFFu, 0);
    EXPECT_EQ(sheets.EndGridSheet(), 1);
    ASSERT_EQ(doc.GetSheetCount(), 2);
    EXPECT_EQ(doc.GetSheetName(1), QStringLiteral("Raster"));
    EXPECT_EQ(doc.GetSheetIndex(), 1);
}
} // namespace kxdrawdocgridsheetstest
