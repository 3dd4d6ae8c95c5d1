// The epoch diagrams printed: the sheets that the single-point vector diagram, the vector plan, the vector plans
// along an alignment and the time-distance diagram add to a drawing document print at true scale (a sheet larger
// than the paper fitted to its page) and fitted to a PDF of one A4 page each, as pdfinfo counts them, each page with
// its texts (pdftotext). Skipped only when poppler-utils is missing.

#include "KxEpochDiagramFixture.h"
#include "deformation/KxAxisReference.h"
#include "deformation/KxEpochSet.h"
#include "deformation/KxEpochTimeDiagrams.h"
#include "deformation/KxEpochVectorDiagrams.h"
#include "document/ui/KxPlanDocument.h"
#include "engine/KxPdfPrintTarget.h"
#include "engine/KxPrintInfo.h"
#include "engine/ui/KxRightView.h"
#include "sheet/KxDrawSheet.h"
#include "tests/KxPrintTestHelpers.h"

#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <functional>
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

/// Draws the diagrams of the fixture onto the sheets.
using Diagrams = std::function<void(kxepochdiagramtest::FourEpochs&, KxEpochSheetTarget&)>;

/// The single-point vector diagram, the vector plan (larger than an A4 page at true scale) and the time-distance
/// diagram.
void GridDiagrams(kxepochdiagramtest::FourEpochs& f, KxEpochSheetTarget& sheets)
{
    KxEpochVectorDiagrams vectors(f.setup, sheets, f.reports);
    KxEpochTimeDiagrams times(f.setup, sheets, f.reports);
    EXPECT_EQ(vectors.DrawPointVectorDiagram(f.setup.rows[0]), 1);
    EXPECT_EQ(vectors.DrawVectorPlan(3, false), 1);
    EXPECT_EQ(times.DrawTimeDistDiagram(1), 1);
}

/// The texts of the pages (pdftotext) of the sheets that the diagrams add to a drawing document, printed with the
/// scale mode (0 true scale, 2 fitted) on A4 pages from a plan view showing the first of them; pdfinfo counts one
/// page for each sheet.
QStringList PrintedPages(int scaleMode, const Diagrams& draw = GridDiagrams)
{
    kxepochdiagramtest::FourEpochs f;
    f.setup.units = {0, 0, 6};
    KxPlanDocument doc;
    DocumentSheets sheets(doc);
    draw(f, sheets);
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

// The vector plan, larger than the paper at true scale, follows a first sheet that lies on one page: it prints whole,
// fitted to its page, not only the part of the sheet that lies on its first page (which held nothing of it).
TEST(KxEpochDiagramsPdf, SheetLargerThanThePaperPrintsWholeOnItsPageAtTrueScale)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
        GTEST_SKIP() << "poppler-utils (pdfinfo) is not installed";
    const QStringList pages = PrintedPages(0);
    ASSERT_EQ(pages.size(), 3);
    // Its point names near the top and right edges and its legend head at the bottom.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("\\bA\\b")).match(pages[1]).hasMatch()) << pages[1].toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("\\bB\\b")).match(pages[1]).hasMatch()) << pages[1].toStdString();
    ExpectWords(pages[1], {"Position", "Date", "Project"});
}

/// The single-point diagram, the vector plan along the straight alignment east (the corridor in plan view or in
/// section view) and the time-distance diagram.
Diagrams AlignmentDiagrams(bool section)
{
    return [section](kxepochdiagramtest::FourEpochs& f, KxEpochSheetTarget& sheets) {
        kxepochdiagramtest::MoveOntoTheAlignment(f);
        kxdeformationtest::EastAxis axis;
        KxAxisReference reference(axis, *f.set, KxAxisReference::Form::kComparison, f.setup.units);
        reference.SetWindow(KxAxisReference::kCorridor, -50, 50, 0, 0, 0, 0);
        KxEpochVectorDiagrams vectors(f.setup, sheets, f.reports);
        EXPECT_EQ(vectors.DrawPointVectorDiagram(f.setup.rows[0]), 1);
        EXPECT_EQ(vectors.DrawAxisVectorPlan(reference, section, 3, false), 1);
        KxEpochTimeDiagrams times(f.setup, sheets, f.reports);
        EXPECT_EQ(times.DrawTimeDistDiagram(1), 1);
    };
}

TEST(KxEpochDiagramsPdf, AlignmentVectorPlansPrintOnePageEach)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
        GTEST_SKIP() << "poppler-utils (pdfinfo) is not installed";
    for (bool section : {false, true})
        for (int scaleMode : {0, 2}) {
            const QStringList pages = PrintedPages(scaleMode, AlignmentDiagrams(section));
            ASSERT_EQ(pages.size(), 3) << section << " " << scaleMode;
            // Both carry their legend head; the plan view names its alignment.
            ExpectWords(pages[1], {"Position", "Date", "Project"});
            if (!section) ExpectWords(pages[1], {"Achse 1"});
        }
}
} // namespace kxepochdiagramspdftest
