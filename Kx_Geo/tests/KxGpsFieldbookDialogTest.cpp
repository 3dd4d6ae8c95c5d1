// The GNSS fieldbook sheet driven offscreen: a header entry that reaches the list and is shared with the other
// field report sheets, a JobXML job listed with them, the missing file, a type without fieldbook, cancel, and the type
// that every run starts without.

#include "gps/ui/KxGpsFieldbookDialog.h"
#include "KxObsListFiles.h"
#include "KxPtCalcTaskProject.h"
#include "fieldrep/ui/KxStakeOutDialog.h"

#include "platform/KxIds.h"
#include "platform/KxPropertySheet.h"
#include "testsupport/KxModalDriverGTest.h"

#include <QFile>

namespace kxgpsfieldbookdialogtest
{
// Drives the fieldbook property sheet through scripted modal handlers and then looks at the
// observation list to see what was listed. A handler has to be registered before DoModal or Run,
// because it works the sheet while that call is still waiting. File and type are set on the file
// page beforehand, header entries are typed on page 1 from inside the handler, and OK or Cancel
// decides whether the list gains text. The fixture file is copied to the work folder before every
// test, so the sheet reads a copy.
class KxGpsFieldbookDialogTest : public KxObsListFiles
{
protected:
    void SetUp() override
    {
        KxObsListFiles::SetUp();
        file = folders.work + QStringLiteral("fieldbook.dc");
        // QFile::copy does not overwrite, so the work folder must not already hold fieldbook.dc. A
        // fatal failure here in SetUp keeps the test body from running.
        ASSERT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("gps/fieldbook/fieldbook.dc")), file));
    }

    QString file;
};
} // namespace kxgpsfieldbookdialogtest

using kxgpsfieldbookdialogtest::KxGpsFieldbookDialogTest;

TEST_F(KxGpsFieldbookDialogTest, HeaderEntryReachesTheListAndIsSharedWithTheOtherReports)
{
    KxGpsFieldbookDialog sheet(nullptr);
    kxw::test::ModalDriver modal;
    modal.onModal(kxw::PropertySheet::DefaultTemplateId, [&sheet, this](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("GNSS Messprotokoll"));
        EXPECT_EQ(kxw::test::UiProbe(&sheet.FilePage()).text(21542), file);
        // Tab 0 is the file page and tab 1 the first header page, so here the page number equals
        // the tab index.
        d.select(kxw::PropertySheet::TabControlId, 1);
        kxw::test::UiProbe page(&sheet.HeaderPage(1));
        EXPECT_EQ(page.text(21037), QStringLiteral("Objekt"));
        page.type(21043, QStringLiteral("Baufeld Nord"));
        d.click(IDOK);
    });
    sheet.FilePage().SetFile(file, 21);
    EXPECT_EQ(sheet.FilePage().TypeDescription(), QStringLiteral("Trimble RTK (DC)"));
    ASSERT_EQ(sheet.DoModal(), IDOK);
    const QString listed = ListText();
    // The label fills 16 columns before the entry: "Objekt" takes 6 and 10 blanks,
    // "Referenzstation" takes 15 and one blank.
    EXPECT_TRUE(listed.contains(QStringLiteral("Objekt          Baufeld Nord"))) << listed.toStdString();
    EXPECT_TRUE(listed.contains(QStringLiteral("Referenzstation BASIS1"))) << listed.toStdString();

    // The stake-out sheet keeps its project rows in the same section.
    KxPtCalcTaskProject project;
    // The two sheets share no object, so the entry can arrive here only through what the first
    // sheet stored on OK.
    KxStakeOutDialog other(&project, nullptr);
    modal.onModal(kxw::PropertySheet::DefaultTemplateId, [&other](kxw::test::UiProbe& d) {
        d.select(kxw::PropertySheet::TabControlId, 1);
        EXPECT_EQ(kxw::test::UiProbe(&other.HeaderPage(1)).text(21043), QStringLiteral("Baufeld Nord"));
        d.click(IDCANCEL);
    });
    EXPECT_EQ(other.DoModal(), IDCANCEL);

    // A new sheet starts without the type of the last run, so the file choice preselects the default type.
    KxGpsFieldbookDialog again(nullptr);
    // This sheet is constructed but not run, so 0 and the empty path are its starting state,
    // although the first sheet ran with type 21.
    EXPECT_EQ(again.FilePage().Type(), 0u);
    EXPECT_TRUE(again.FilePage().Path().isEmpty());
}

TEST_F(KxGpsFieldbookDialogTest, AJobXmlJobIsListedWithTheHeaderEntries)
{
    const QString job = folders.work + QStringLiteral("report.jxl");
    ASSERT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("fieldrep/jobxml/report.jxl")), job));
    KxGpsFieldbookDialog sheet(nullptr);
    kxw::test::ModalDriver modal;
    modal.onModal(kxw::PropertySheet::DefaultTemplateId, [&sheet](kxw::test::UiProbe& d) {
        d.select(kxw::PropertySheet::TabControlId, 1);
        kxw::test::UiProbe(&sheet.HeaderPage(1)).type(21043, QStringLiteral("Baufeld Nord"));
        d.click(IDOK);
    });
    sheet.FilePage().SetFile(job, 26);
    ASSERT_EQ(sheet.DoModal(), IDOK);
    const QString listed = ListText();
    EXPECT_TRUE(listed.contains(QStringLiteral("GNSS Messprotokoll des Auftrags Gnss"))) << listed.toStdString();
    EXPECT_TRUE(listed.contains(QStringLiteral("Objekt          Baufeld Nord"))) << listed.toStdString();
    EXPECT_TRUE(listed.contains(QStringLiteral("Reduzierte Punkte"))) << listed.toStdString();
}

TEST_F(KxGpsFieldbookDialogTest, SheetStaysOpenWithoutFileAndForATypeWithoutFieldbook)
{
    struct Case
    {
        const char* name;
        bool withFile;
        unsigned type;
        int boxes;
    };
    const Case cases[] = {
        {"no file", false, 0, 1},
        {"type without fieldbook", true, 10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new driver for each case makes the box count start at zero.
        kxw::test::ModalDriver modal;
        modal.onBoxContaining(QStringLiteral("Bitte geben Sie eine existierende Messdatei ein."), 1);
        KxGpsFieldbookDialog sheet(nullptr);
        modal.onModal(kxw::PropertySheet::DefaultTemplateId, [&sheet](kxw::test::UiProbe& d) {
            // Starting from tab 2 makes the jump back to tab 0 visible in the missing file case.
            d.select(kxw::PropertySheet::TabControlId, 2);
            d.click(IDOK);
            // Still open; without a file the file page is in front again.
            EXPECT_EQ(d.tabSel(kxw::PropertySheet::TabControlId), sheet.FilePage().Path().isEmpty() ? 0 : 2);
            // OK left the sheet open, so this click ends the modal loop, and the IDCANCEL result
            // below confirms it.
            d.click(IDCANCEL);
        });
        if (c.withFile) sheet.FilePage().SetFile(file, c.type);
        EXPECT_EQ(sheet.DoModal(), IDCANCEL);
        EXPECT_EQ(modal.boxes().size(), c.boxes);
    }
    EXPECT_EQ(ListText(), QStringLiteral("\n"));
}

TEST_F(KxGpsFieldbookDialogTest, CancelListsNothingAndRunAnswersZero)
{
    kxw::test::ModalDriver modal;
    modal.onModal(kxw::PropertySheet::DefaultTemplateId, [](kxw::test::UiProbe& d) { d.click(IDCANCEL); });
    // Run builds its own sheet and answers 0 on cancel, not the IDCANCEL that DoModal gives.
    EXPECT_EQ(KxGpsFieldbookDialog::Run(), 0);
    EXPECT_EQ(ListText(), QStringLiteral("\n"));
}
