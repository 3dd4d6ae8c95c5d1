// The calibration diagram drawn into the program's drawing document: a new sheet of the plan window, current,
// named after the instrument, whose texts and marks lie at the diagram's sheet positions.

#include "calib/KxCalibrationPlot.h"
#include "calib/ui/KxInstrCalibraDialog.h"
#include "document/KxDrawDoc.h"
#include "document/ui/KxDrawDocTemplate.h"
#include "drawing/KxDrawDesc.h"
#include "project/ui/KxDrawApp.h"
#include "project/ui/KxOverFrame.h"
#include "sheet/KxDrawSheet.h"
#include "tests/KxTestInstallation.h"

#include <QMainWindow>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kxcalibrationdiagramsheettest
{
// Draws a calibration plot into the drawing document and compares the resulting sheet with the
// same plot object, which serves as both input and expectation. The application, main window and
// drawing template are set up first, since drawing opens the plan window with its document. Each
// text and symbol is then converted back to plan coordinates and matched by its order.
TEST(KxCalibrationDiagramSheet, TheDiagramIsANewCurrentSheetWithItsFigure)
{
    QTemporaryDir temp;
    KxDrawApp app;
    KxOverFrame mainFrame;
    ASSERT_TRUE(temp.isValid());
    ASSERT_FALSE(kxtest::InstallWithDataFolders(app, temp.path() + u'/').work.isEmpty());
    mainFrame.CreateFrame(QStringLiteral("ORTELA"));
    app.SetMainWnd(&mainFrame);
    mainFrame.CreateTaskBar(nullptr);
    mainFrame.GetMainWindow()->resize(1000, 700);
    auto* drawTemplate = dynamic_cast<KxDrawDocTemplate*>(app.AddDrawTemplate(1));
    ASSERT_NE(drawTemplate, nullptr);

    const KxCalibrationPlot plot(QStringLiteral("EDM3"), 0.8, 2.0, 27000, {12.0, 130.5, 240.0}, {-2.4, 1.3, 0.4});
    ASSERT_TRUE(KxInstrCalibraDialog::DrawDiagram(plot, QStringLiteral("EDM3")));
    KxDrawDoc* doc = app.GetDrawDoc(0);
    ASSERT_NE(doc, nullptr) << "the plan window opened with its document";
    const int index = doc->GetSheetIndex();
    // The new sheet was appended, so its index is the last one, the count minus one.
    ASSERT_EQ(index, doc->GetSheetCount(-1) - 1) << "the new sheet is the current one";
    auto* sheet = dynamic_cast<KxDrawSheet*>(doc->GetSheet(index));
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->GetName(), QStringLiteral("EDM3"));

    std::size_t texts = 0, symbols = 0;
    for (tagDRAWDESC* e = sheet->GetElements(); e; e = e->pNext) {
        double* d = nullptr;
        KxDrawBase::GetPointersOfElement(e, &d);
        // The plot holds plan positions, so the element's first coordinate pair is converted back
        // before comparing.
        const KxPoint at = sheet->UtmToPlan(d[0], d[1]);
        if (e->nType == kDrawText) {
            // Texts and symbols have separate counters, so the two kinds may be mixed in the
            // element list, but within each kind the plot's order must be kept. Other element
            // types are passed over.
            const KxCalibrationPlot::Text& expected = plot.GetTexts().at(texts++);
            EXPECT_NEAR(at.x, expected.x, 1e-6) << expected.text.toStdString();
            EXPECT_NEAR(at.y, expected.y, 1e-6) << expected.text.toStdString();
        } else if (e->nType == kDrawSymbol) {
            const KxCalibrationPlot::Mark& mark = plot.GetMarks().at(symbols++);
            EXPECT_NEAR(at.x, mark.x, 1e-6);
            EXPECT_NEAR(at.y, mark.y, 1e-6);
        }
    }
    // The loop checks only what it finds; these counts make a missing text or mark, or an empty
    // sheet, fail.
    EXPECT_EQ(texts, plot.GetTexts().size());
    EXPECT_EQ(symbols, plot.GetMarks().size());
    drawTemplate->CloseDocument();
}
} // namespace kxcalibrationdiagramsheettest
