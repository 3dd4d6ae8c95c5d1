// The epoch diagrams printed: the sheets that the single-point vector diagram, the vector plan and the
// time-distance diagram add to a drawing document print at true scale to a PDF of one A4 page each, as pdfinfo
// counts them, the time-distance page with its texts (pdftotext). Skipped only when poppler-utils is missing.

#include "KxEpochDiagramFixture.h"
#include "deformation/KxEpochTimeDiagrams.h"
#include "deformation/KxEpochVectorDiagrams.h"
#include "document/ui/KxPlanDocument.h"
#include "engine/KxPdfPrintTarget.h"
#include "engine/KxPrintInfo.h"
#include "engine/ui/KxRightView.h"
#include "sheet/KxDrawSheet.h"
#include "tests/KxPrintTestHelpers.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <initializer_list>
#include <vector>

namespace kxepochdiagramspdftest
{
/// The sheets of a drawing document; frames load with no parameter set and draw nothing.
class DocumentSheets : public kxnettest::FramedSheets
{
public:
    explicit DocumentSheets(KxDrawDoc& doc) : m_doc(doc) { anyFrame = true; }
    KxDrawBase* StartSheet(const double params[8], int modified, unsigned type, const QString& title) override
    {
        return m_doc.StartSheet(params, modified, type, title, -1);
    }
    void EndSheet() override { m_doc.EndSheet(); }
    int SheetCount() const override { return m_doc.GetSheetCount(-1); }

private:
    KxDrawDoc& m_doc;
};

/// The texts of the pages (pdftotext) of the three epoch sheets printed with the scale mode (0 true scale, 2 fitted)
/// from a plan view showing the first of them.
QStringList PrintedPages(int scaleMode)
{
    kxepochdiagramtest::FourEpochs f;
    f.setup.units = {0, 0, 6};
    KxPlanDocument doc;
    DocumentSheets sheets(doc);
    KxEpochVectorDiagrams vectors(f.setup, sheets, f.reports);
    KxEpochTimeDiagrams times(f.setup, sheets, f.reports);
    EXPECT_EQ(vectors.DrawPointVectorDiagram(f.setup.rows[0]), 1);
    EXPECT_EQ(vectors.DrawVectorPlan(3, false), 1);
    EXPECT_EQ(times.DrawTimeDistDiagram(1), 1);
    // The frame sheets hold nothing here and stay out of the document.
    EXPECT_EQ(doc.GetSheetCount(-1), 3);
    // The plan view over the document prints its sheets.
    KxRightView view;
    EXPECT_TRUE(view.CreateView(nullptr, 0));
    doc.AddView(&view);
    view.OnInitialUpdate();
    view.SetSheet(doc.GetSheet(0));
    for (int i = 0; i < doc.GetSheetCount(-1); ++i)
        view.m_arrPrnSheets.push_back(doc.GetSheet(i));
    view.m_nPrnOrient = 0;
    view.m_nPrnScale = short(scaleMode);
    view.m_nPrnExtent = 0;
    QTemporaryDir temp;
    const QString file = temp.filePath(QStringLiteral("diagrams.pdf"));
    {
        KxPdfPrintTarget target(file, QSizeF(210.0, 297.0), 72);
        KxPrintInfo info;
        KxRecordingFeedback feedback;
        EXPECT_NE(view.PrintJob(target, info, feedback), 0);
    }
    EXPECT_EQ(kxtest::PdfPages(file), 3);
    return kxtest::PdfText(file);
}

void ExpectWords(const QString& page, std::initializer_list<const char*> words)
{
    for (const char* word : words)
        EXPECT_TRUE(page.contains(QString::fromUtf8(word))) << word << "\n" << page.toStdString();
}

TEST(KxEpochDiagramsPdf, EverySheetPrintsToOnePage)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
        GTEST_SKIP() << "poppler-utils (pdfinfo) is not installed";
    const QStringList pages = PrintedPages(0);
    ASSERT_EQ(pages.size(), 3);
    // The single-point diagram is the sheet the view shows: it prints with the print mapping, not the screen's.
    ExpectWords(pages[0], {"Position", "Date", "Project", "Epoche0"});
    // The time-distance page carries its texts: the legend head, the axis caption and the epochs' dates.
    ExpectWords(pages[2], {"Point name", "Change in easting (mm)", "Year", "2021"});
}

TEST(KxEpochDiagramsPdf, ViewedSheetPrintsItsContentWhenFitted)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
        GTEST_SKIP() << "poppler-utils (pdfinfo) is not installed";
    const QStringList pages = PrintedPages(2);
    ASSERT_EQ(pages.size(), 3);
    ExpectWords(pages[0], {"Position", "Date", "Project", "Epoche0"});
    // The vector plan, larger than the paper, fitted to its page: its point names and legend head.
    ExpectWords(pages[1], {"Position", "Date", "Project"});
    ExpectWords(pages[2], {"Point name", "Change in easting (mm)", "Year"});
}
} // namespace kxepochdiagramspdftest
