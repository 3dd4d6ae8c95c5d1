// "DXF-Datei importieren" offscreen on a small DXF file written here: it opens with the file's extents as the range
// when the elements lie inside them, the file's name as plan name and the layer-table box unticked and disabled for a
// file without layer table; OK reads the file into a new plan whose elements lie, turned back into world
// coordinates, at the coordinates the file holds; the back-scene mode hides the new-plan group; a blank plan name or a
// scale number below 0.001 keeps the dialog open with its message; the lock button frees the range for typing.

#include "imex/ui/KxDXFLoadDialog.h"

#include "KxDrawRegisterResources.h"
#include "drawing/KxDrawDesc.h"
#include "drawing/KxPolyVertex.h"
#include "document/ui/KxPlanDocument.h"
#include "dxf/KxDxfPreScan.h"
#include "files/ui/KxFileDialog.h"
#include "imex/ui/KxDXFLoadPage1.h"
#include "imex/ui/KxDXFLoadPage3.h"
#include "imex/ui/KxDXFLoadSheet.h"
#include "objects/KxLayer.h"
#include "objects/KxSymbol.h"
#include "objects/KxSymbols.h"
#include "app/KxCoreServices.h"
#include "platform/KxIds.h"
#include "sheet/KxDrawSheet.h"
#include "tests/KxDataFoldersFixture.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxUiProbe.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>

#include <string>
#include <vector>

namespace
{
// Each test starts with a small DXF file on disk and its pre-scan result. The tests pass these to
// a dialog and register a script that works the dialog's controls while it runs modally.
// Expectations inside a script run during DoModal, those after it look at what the closed dialog
// left behind.
class KxDXFLoadDialogTest : public KxDataFoldersFixture
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because the lines below already use the temporary folder.
        KxDataFoldersFixture::SetUp();
        KxDrawRegisterResources();
        path = temp.filePath(QStringLiteral("Lageplan.dxf"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Extents (0, 0) to (200, 100); a line on "Weg" and a circle on "Baum" inside them.
        file.write("0\nSECTION\n2\nHEADER\n9\n$EXTMIN\n10\n0\n20\n0\n30\n0\n9\n$EXTMAX\n10\n200\n20\n100\n30\n0\n"
                   "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n"
                   "0\nLINE\n8\nWeg\n10\n10\n20\n10\n30\n0\n11\n110\n21\n60\n31\n0\n"
                   "0\nCIRCLE\n8\nBaum\n10\n50\n20\n50\n30\n0\n40\n5\n"
                   "0\nENDSEC\n0\nEOF\n");
        // Closing writes out what QFile still buffers; the pre-scan opens the file again by its
        // path and would otherwise find it incomplete.
        file.close();
        // A fatal failure in SetUp keeps the test body from running, so no test works on a scan
        // that did not succeed.
        ASSERT_TRUE(KxDxfPreScan::Run(path, nullptr, scan));
    }
    void TearDown() override
    {
        // A script that is left over means its dialog or message box never appeared, and with it
        // the expectations inside the script never ran. Failing here keeps such a test from
        // passing unnoticed.
        EXPECT_TRUE(modal.unusedScripts().isEmpty()) << modal.unusedScripts().join(u'\n').toStdString();
    }

    // Shows the dialog in the given mode on the current path and scan and returns the id it was
    // closed with, IDOK or IDCANCEL in these tests.
    int Run(KxDXFLoadDialog& dialog, int mode, const std::function<void(KxDXFLoadDialog&, kxw::test::UiProbe&)>& script)
    {
        dialog.SetMode(mode);
        dialog.SetPreScan(path, scan);
        // The script has to be registered before DoModal, which does not return until the dialog
        // is closed. For the same reason the lambda may hold the dialog and the script by
        // reference.
        modal.onModal(KxDXFLoadDialog::kTemplateId, [&](kxw::test::UiProbe& ui) { script(dialog, ui); });
        return int(dialog.DoModal());
    }

    /// The drawing load dialog answers with the fixture's file and the type "DXF-Format".
    void ChooseTheFileAsDxf(kxw::test::ModalDriver& driver)
    {
        driver.onModal(KxFileDialog::kTemplateId, [this](kxw::test::UiProbe& ui) {
            auto* files = dynamic_cast<KxFileDialog*>(ui.dialog());
            ASSERT_NE(files, nullptr);
            // The path is followed by a NUL character and the count is set to one file. EndDialog
            // comes last, so the answer is complete when the dialog ends.
            files->m_Selection = path + QChar(0);
            files->m_nSelected = 1;
            files->m_nFilterIndex = 2;
            files->EndDialog(IDOK);
        });
    }

    QString path;
    // Filled in SetUp for the standard file. A test that needs another file replaces path and scan
    // together, since Run passes both to the dialog.
    KxDxfPreScanResult scan;
    kxw::test::ModalDriver modal;
};

// True when the control exists, is a QLineEdit and is read-only. A missing control or one of
// another kind gives false.
bool DxfLoadRangeReadOnly(kxw::Wnd& page, int id)
{
    kxw::Wnd* edit = page.GetDlgItem(id);
    auto* line = edit ? qobject_cast<QLineEdit*>(edit->GetWidget()) : nullptr;
    return line && line->isReadOnly();
}
} // namespace

TEST_F(KxDXFLoadDialogTest, TheLockButtonFreesTheRangeForTypingAndTicksOnlyInside)
{
    KxDXFLoadDialog dialog;
    // Declared outside the script because the script fills it while the page is open and the
    // expectations read it after the dialog has closed.
    double placement[8] = {};
    ASSERT_EQ(Run(dialog, 0,
                  [&](KxDXFLoadDialog& d, kxw::test::UiProbe& ui) {
                      KxDXFLoadPage1& plan = d.GetSheet().Plan();
                      kxw::test::UiProbe page(&plan);
                      QAction* lock = plan.GetLockBar().FindButton(KxDXFLoadPage1::kLockButton);
                      ASSERT_NE(lock, nullptr);
                      // A checked button means a locked range: the dialog opens with all four
                      // range edits read-only.
                      EXPECT_TRUE(lock->isChecked());
                      EXPECT_EQ(page.check(KxDXFLoadPage1::kInsideCheck), 0);
                      for (int id : {KxDXFLoadPage1::kMinXEdit, KxDXFLoadPage1::kMinYEdit, KxDXFLoadPage1::kMaxXEdit,
                                     KxDXFLoadPage1::kMaxYEdit})
                          EXPECT_TRUE(DxfLoadRangeReadOnly(plan, id)) << id;
                      // trigger() toggles the action and runs its handlers before it returns, so
                      // the new state can be checked on the next line.
                      lock->trigger();
                      EXPECT_FALSE(lock->isChecked());
                      EXPECT_EQ(plan.GetRangeLock(), 0);
                      EXPECT_EQ(page.check(KxDXFLoadPage1::kInsideCheck), 1) << "unlocking ticks only inside";
                      for (int id : {KxDXFLoadPage1::kMinXEdit, KxDXFLoadPage1::kMaxYEdit})
                          EXPECT_FALSE(DxfLoadRangeReadOnly(plan, id)) << id;
                      page.type(KxDXFLoadPage1::kMinXEdit, QStringLiteral("20"));
                      // The placement is read while the range is still unlocked, so it shows the
                      // typed value before locking again can have any effect on it.
                      plan.GetPlacement(placement);
                      lock->trigger();
                      EXPECT_TRUE(lock->isChecked());
                      EXPECT_TRUE(DxfLoadRangeReadOnly(plan, KxDXFLoadPage1::kMinYEdit));
                      ui.close();
                  }),
              IDCANCEL);
    // The first two entries are the lower left corner of the range: x is the typed 20, y is still
    // the 0 from $EXTMIN.
    EXPECT_DOUBLE_EQ(placement[0], 20.0) << "the typed minimum x";
    EXPECT_DOUBLE_EQ(placement[1], 0.0);
}

TEST_F(KxDXFLoadDialogTest, OpensOnTheFileExtentsAndImportsThePlanAtTheFileCoordinates)
{
    KxDXFLoadDialog dialog;
    ASSERT_EQ(Run(dialog, 0,
                  [&](KxDXFLoadDialog& d, kxw::test::UiProbe& ui) {
                      EXPECT_EQ(ui.caption(), QStringLiteral("DXF-Datei importieren"));
                      kxw::test::UiProbe page(&d.GetSheet().Plan());
                      EXPECT_EQ(page.comboSel(KxDXFLoadPage1::kRangeCombo), 1) << "DXF-Extents";
                      EXPECT_EQ(page.text(KxDXFLoadPage1::kNameEdit), QStringLiteral("Lageplan"));
                      // The 200 of $EXTMAX appears with three decimals.
                      EXPECT_EQ(page.text(KxDXFLoadPage1::kMaxXEdit), QStringLiteral("200.000"));
                      // The file has a HEADER and an ENTITIES section but no TABLES section, so
                      // there is no layer table to offer.
                      EXPECT_EQ(page.check(KxDXFLoadPage1::kLayerTableCheck), 0);
                      EXPECT_FALSE(page.enabled(KxDXFLoadPage1::kLayerTableCheck));
                      EXPECT_TRUE(page.visible(KxDXFLoadPage1::kPlanGroup));
                      // OK is pressed without touching a field, so the import below rests on the
                      // values the dialog opened with.
                      ui.click(IDOK);
                  }),
              IDOK);
    // The caller takes over the sheet. It has to outlive the element pointers collected from its
    // list below.
    std::unique_ptr<KxDrawSheet> sheet = dialog.GetTargetSheet();
    ASSERT_NE(sheet, nullptr);
    std::vector<const tagDRAWDESC*> elements;
    for (const tagDRAWDESC* e = sheet->GetElements(); e; e = e->pNext)
        elements.push_back(e);
    // Fatal, because the lines below index both elements.
    ASSERT_EQ(elements.size(), 2u);
    std::vector<tagPOLYVERTEX> line;
    KxDrawBase::GetVerticesOfPolyline(elements[0], line, 1);
    ASSERT_EQ(line.size(), 2u);
    // The vertices are in plan coordinates. PlanToUtm undoes the plan's placement, so the line
    // from (10, 10) to (110, 60) in the file must come back with the same numbers; the tolerance
    // absorbs the rounding of the way there and back.
    const KxPoint start = sheet->PlanToUtm(line[0].x, line[0].y);
    const KxPoint end = sheet->PlanToUtm(line[1].x, line[1].y);
    EXPECT_NEAR(start.x, 10.0, 1e-6);
    EXPECT_NEAR(start.y, 10.0, 1e-6);
    EXPECT_NEAR(end.x, 110.0, 1e-6);
    EXPECT_NEAR(end.y, 60.0, 1e-6);
    // The list keeps the order of the file: the LINE comes first, then the CIRCLE.
    EXPECT_EQ(elements[0]->pLayer->GetName(), QStringLiteral("Weg"));
    EXPECT_EQ(elements[1]->pLayer->GetName(), QStringLiteral("Baum"));
}

TEST_F(KxDXFLoadDialogTest, BackSceneModeHidesTheNewPlanGroup)
{
    KxDXFLoadDialog dialog;
    EXPECT_EQ(Run(dialog, 1,
                  [&](KxDXFLoadDialog& d, kxw::test::UiProbe& ui) {
                      kxw::test::UiProbe page(&d.GetSheet().Plan());
                      EXPECT_FALSE(page.visible(KxDXFLoadPage1::kPlanGroup));
                      EXPECT_FALSE(page.visible(KxDXFLoadPage1::kNameEdit));
                      EXPECT_FALSE(page.visible(KxDXFLoadPage1::kLayerTableCheck));
                      ui.close();
                  }),
              IDCANCEL);
}

TEST_F(KxDXFLoadDialogTest, BlankPlanNameOrTinyScaleKeepsTheDialogOpen)
{
    struct Case
    {
        const char* name;
        QString planName;
        QString scale;
        QString message;
    };
    // Each row spoils one field and gives the other a valid value, so the expected message can be
    // traced to that field. The name consists of a space and a tab, which counts as blank; 0.0005
    // lies below the limit of 0.001.
    const Case cases[] = {
        {"blank name", QStringLiteral(" \t"), QStringLiteral("500"), QStringLiteral("Bitte geben Sie einen Plannamen ein.")},
        {"tiny scale", QStringLiteral("Plan"), QStringLiteral("0.0005"),
         QString::fromUtf8("Bitte geben Sie eine gültige Maßstabszahl (z.B. 100) ein.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        modal.onBox(c.message, 1);
        KxDXFLoadDialog dialog;
        EXPECT_EQ(Run(dialog, 0,
                      [&](KxDXFLoadDialog& d, kxw::test::UiProbe& ui) {
                          kxw::test::UiProbe page(&d.GetSheet().Plan());
                          page.type(KxDXFLoadPage1::kNameEdit, c.planName);
                          page.type(KxDXFLoadPage1::kScaleEdit, c.scale);
                          ui.click(IDOK);
                          // After a refused OK the script is still running on the open dialog. It
                          // has to close the dialog itself, hence the IDCANCEL expected from Run.
                          EXPECT_TRUE(ui.visible(IDOK)) << "still open";
                          ui.close();
                      }),
                  IDCANCEL);
        // A refused OK followed by closing leaves no sheet to fetch.
        EXPECT_EQ(dialog.GetTargetSheet(), nullptr);
    }
}

TEST_F(KxDXFLoadDialogTest, PlacementOfScale500HasFactor02)
{
    KxDXFLoadDialog dialog;
    // The scan is set here as well because the page is fetched before Run. Run then sets the same
    // path and scan once more.
    dialog.SetPreScan(path, scan);
    KxDXFLoadPage1& plan = dialog.GetSheet().Plan();
    EXPECT_EQ(Run(dialog, 0,
                  [&](KxDXFLoadDialog& d, kxw::test::UiProbe& ui) {
                      kxw::test::UiProbe page(&d.GetSheet().Plan());
                      page.type(KxDXFLoadPage1::kScaleEdit, QStringLiteral("500"));
                      double out[8];
                      plan.GetPlacement(out);
                      // At 1 : 500 a metre, 100 cm, becomes 100 / 500 = 0.2 cm on the sheet.
                      // Entries 2 and 5 hold this factor for the two axes.
                      EXPECT_DOUBLE_EQ(out[2], 0.2);
                      EXPECT_DOUBLE_EQ(out[5], 0.2);
                      EXPECT_DOUBLE_EQ(out[0], 0.0);
                      // The last two entries are the sheet size in centimetres: the extents of 200
                      // by 100 give 40 by 20, the same size that the text on the page shows.
                      EXPECT_DOUBLE_EQ(out[6], 200.0 * 0.2);
                      EXPECT_DOUBLE_EQ(out[7], 100.0 * 0.2);
                      EXPECT_EQ(page.text(KxDXFLoadPage1::kSizeText), QString::fromUtf8("Plangröße 40.00 X 20.00 cm"));
                      ui.close();
                  }),
              IDCANCEL);
}

TEST_F(KxDXFLoadDialogTest, LoadingWithTheDxfTypeImportsTheFileAsANewPlan)
{
    // The document's backup and settings files land in the temporary folder.
    const QString previous = QDir::currentPath();
    // The folder is changed before the document is constructed. The current directory belongs to
    // the whole process, so the previous one is restored at the end.
    QDir::setCurrent(temp.path());
    KxPlanDocument doc;
    // LoadDrawings opens the file dialog and then the import dialog within one call, so both
    // scripts have to be in place before it.
    ChooseTheFileAsDxf(modal);
    modal.onModal(KxDXFLoadDialog::kTemplateId, [](kxw::test::UiProbe& ui) { ui.click(IDOK); });
    EXPECT_EQ(doc.LoadDrawings(), 1);
    ASSERT_EQ(doc.GetSheetCount(), 1);
    EXPECT_EQ(doc.GetSheet(0)->GetName(), QStringLiteral("Lageplan"));
    EXPECT_TRUE(modal.boxes().isEmpty());
    QDir::setCurrent(previous);
}

/// A file whose block "Mast" (a line (0, 0)-(1, 0)) is inserted at (100, 50) with scale 2.
QString DxfLoadDialogBlockFile(const QString& folder)
{
    const QString path = folder + QStringLiteral("/Block.dxf");
    QFile file(path);
    // An empty path tells the caller that the file could not be created.
    if (!file.open(QIODevice::WriteOnly)) return QString();
    // The block's line is on layer 0 while the INSERT is on "Masten", which lets the test see
    // whose layer an exploded item gets. Codes 41 and 42 are the x and y scale. The file has no
    // HEADER and therefore states no extents; its plain line runs from (90, 40) to (110, 60)
    // around the insertion point.
    file.write("0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n8\n0\n2\nMast\n70\n0\n10\n0\n20\n0\n30\n0\n"
               "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n0\n0\nENDBLK\n8\n0\n0\nENDSEC\n"
               "0\nSECTION\n2\nENTITIES\n0\nINSERT\n8\nMasten\n2\nMast\n10\n100\n20\n50\n30\n0\n41\n2\n42\n2\n"
               "0\nLINE\n8\nWeg\n10\n90\n20\n40\n11\n110\n21\n60\n"
               "0\nENDSEC\n0\nEOF\n");
    // The QFile is closed by its destructor on return, so the caller finds the file completely
    // written.
    return path;
}

TEST_F(KxDXFLoadDialogTest, InsertedBlocksBecomeSymbolsOrAreExploded)
{
    // Replaces the fixture's file; together with the new scan below, both calls of Run now work on
    // the block file.
    path = DxfLoadDialogBlockFile(temp.path());
    ASSERT_TRUE(KxDxfPreScan::Run(path, nullptr, scan));
    ASSERT_EQ(scan.referencedBlocks, QStringList{QStringLiteral("Mast")});
    KxSymbols* symbols = KxCoreServices::Get().GetSymbols();
    ASSERT_NE(symbols, nullptr);

    // As a symbol: added to the temporary scope, and the plan holds it at the insertion point.
    modal.onBoxContaining(QStringLiteral("Es wurden 1 neue Symbole in den Bereich 'Temporär' importiert."), 1);
    KxDXFLoadDialog placed;
    ASSERT_EQ(Run(placed, 0, [](KxDXFLoadDialog&, kxw::test::UiProbe& ui) { ui.click(IDOK); }), IDOK);
    std::unique_ptr<KxDrawSheet> sheet = placed.GetTargetSheet();
    ASSERT_NE(sheet, nullptr);
    // The INSERT stands before the LINE in the file, so the symbol is the first element.
    const tagDRAWDESC* symbol = sheet->GetElements();
    ASSERT_NE(symbol, nullptr);
    // The type is checked fatally because the cast below is valid only for a symbol element.
    ASSERT_EQ(symbol->nType, kDrawSymbol);
    EXPECT_EQ(static_cast<const KxSymbol*>(symbol->pResource)->GetName(), QStringLiteral("Mast"));
    // The first two slots of a symbol element hold its insertion point in plan coordinates.
    const KxPoint at = sheet->PlanToUtm(KxDrawDesc::Slots(symbol)[0], KxDrawDesc::Slots(symbol)[1]);
    EXPECT_NEAR(at.x, 100.0, 1e-6);
    EXPECT_NEAR(at.y, 50.0, 1e-6);
    EXPECT_NE(symbols->GetDataSet(QStringLiteral("Mast"), KxSymbols::kTemporary), nullptr);
    // The symbol set comes from the program's services and outlives the dialog. Without this
    // removal the last expectation of the test would still find "Mast" from the first import.
    symbols->DeleteDataSet(QStringLiteral("Mast"), KxSymbols::kTemporary, 1);

    // Exploded: the block's line scaled by 2 and moved to (100, 50); no symbol reaches the program's set.
    KxDXFLoadDialog exploded;
    ASSERT_EQ(Run(exploded, 0,
                  [](KxDXFLoadDialog& d, kxw::test::UiProbe& ui) {
                      KxDXFLoadPage3& page3 = d.GetSheet().Symbols();
                      // The symbols page may have no window yet, as the script has not activated
                      // it. Then there is no check box to click and the option is set through the
                      // reference that Explode() returns.
                      if (page3.GetWidget())
                          kxw::test::UiProbe(&page3).click(KxDXFLoadPage3::kExplodeCheck);
                      else
                          page3.Explode() = 1;
                      ui.click(IDOK);
                  }),
              IDOK);
    // The assignment destroys the first sheet; the element pointer taken from it is not used after
    // this point.
    sheet = exploded.GetTargetSheet();
    ASSERT_NE(sheet, nullptr);
    const tagDRAWDESC* line = sheet->GetElements();
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(line->nType, kDrawPolyline);
    std::vector<tagPOLYVERTEX> vertices;
    KxDrawBase::GetVerticesOfPolyline(line, vertices, 1);
    ASSERT_EQ(vertices.size(), 2u);
    const KxPoint start = sheet->PlanToUtm(vertices[0].x, vertices[0].y);
    const KxPoint end = sheet->PlanToUtm(vertices[1].x, vertices[1].y);
    // Scale first, then shift: (0, 0) becomes (100, 50), and (1, 0) becomes (2, 0) and then (102,
    // 50).
    EXPECT_NEAR(start.x, 100.0, 1e-6);
    EXPECT_NEAR(start.y, 50.0, 1e-6);
    EXPECT_NEAR(end.x, 102.0, 1e-6);
    EXPECT_NEAR(end.y, 50.0, 1e-6);
    EXPECT_EQ(line->pLayer->GetName(), QStringLiteral("Masten")) << "items on layer 0 take the insert's layer";
    EXPECT_EQ(symbols->GetDataSet(QStringLiteral("Mast"), KxSymbols::kTemporary), nullptr);
}

TEST_F(KxDXFLoadDialogTest, TheEmbeddedSheetShowsNoButtonsOfItsOwn)
{
    KxDXFLoadDialog dialog;
    EXPECT_EQ(Run(dialog, 0,
                  [&](KxDXFLoadDialog& d, kxw::test::UiProbe& ui) {
                      kxw::test::UiProbe sheet(&d.GetSheet());
                      // The casts give the list a single element type, which the range-based for
                      // needs to deduce it.
                      for (int id : {int(IDOK), int(IDCANCEL), int(ID_APPLY_NOW), int(IDHELP)})
                          EXPECT_FALSE(sheet.visible(id)) << id;
                      EXPECT_TRUE(ui.visible(IDOK)) << "the dialog's own OK";
                      ui.close();
                  }),
              IDCANCEL);
}

/// The first control of `page` that is shown but does not lie wholly inside the page's visible area.
std::string DxfLoadCutControl(kxw::Wnd& page, QWidget* dialog)
{
    QWidget* widget = page.GetWidget();
    // The text is not empty, so a page without a window counts as a failure and not as a page that
    // fits.
    if (!widget) return "no window";
    // What the page shows is its own rectangle as far as the dialog's client area reaches.
    const QRect shown = QRect(widget->mapTo(dialog, QPoint(0, 0)), widget->size()).intersected(dialog->rect());
    for (QWidget* child : widget->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        // Visibility is taken relative to the page, so controls hidden on purpose, such as the
        // new-plan group in back-scene mode, are skipped.
        if (!child->isVisibleTo(widget)) continue;
        const QRect at(child->mapTo(dialog, QPoint(0, 0)), child->size());
        // Class and object name go into the failure message to identify the control; an empty
        // result means that everything shown fits.
        if (!shown.contains(at)) return child->metaObject()->className() + std::string(" ") + child->objectName().toStdString();
    }
    return std::string();
}

TEST_F(KxDXFLoadDialogTest, EveryPageOpensWholeInTheDialog)
{
    // Both modes are run because they show different controls on the plan page.
    for (const int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        KxDXFLoadDialog dialog;
        EXPECT_EQ(Run(dialog, mode,
                      [&](KxDXFLoadDialog& d, kxw::test::UiProbe& ui) {
                          KxDXFLoadSheet& sheet = d.GetSheet();
                          // The order has to match the page indices passed to SetActivePage.
                          kxw::Wnd* pages[] = {&sheet.Plan(), &sheet.Filter(), &sheet.Symbols()};
                          for (int i = 0; i < 3; ++i) {
                              // The page is activated before it is measured, since the check needs
                              // its window.
                              sheet.SetActivePage(i);
                              EXPECT_EQ(DxfLoadCutControl(*pages[i], d.GetWidget()), "") << "page " << i;
                          }
                          ui.close();
                      }),
                  IDCANCEL);
    }
}

TEST_F(KxDXFLoadDialogTest, ACancelledOrEmptyImportEndsWithoutTheNothingDoneMessage)
{
    struct Case
    {
        const char* name;
        bool cancel;
    };
    const Case cases[] = {{"cancelled", true}, {"nothing inside the range", false}};
    const QString previous = QDir::currentPath();
    QDir::setCurrent(temp.path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has its own driver instead of the fixture's, so the boxes and unused scripts
        // counted below belong to this case alone.
        kxw::test::ModalDriver driver;
        KxPlanDocument doc;
        ChooseTheFileAsDxf(driver);
        driver.onModal(KxDXFLoadDialog::kTemplateId, [&](kxw::test::UiProbe& ui) {
            auto* d = dynamic_cast<KxDXFLoadDialog*>(ui.dialog());
            ASSERT_NE(d, nullptr);
            if (c.cancel) {
                ui.close();
                return;
            }
            // A range far off the file's elements, of which only the inside is read.
            KxDXFLoadPage1& plan = d->GetSheet().Plan();
            kxw::test::UiProbe page(&plan);
            // The range has to be unlocked before typing, as its edits are read-only until then.
            // Unlocking also ticks the inside option, so the elements, which reach no further than
            // (110, 60), all fall outside the range from 5000 to 6000.
            plan.GetLockBar().FindButton(KxDXFLoadPage1::kLockButton)->trigger();
            page.type(KxDXFLoadPage1::kMinXEdit, QStringLiteral("5000"));
            page.type(KxDXFLoadPage1::kMinYEdit, QStringLiteral("5000"));
            page.type(KxDXFLoadPage1::kMaxXEdit, QStringLiteral("6000"));
            page.type(KxDXFLoadPage1::kMaxYEdit, QStringLiteral("6000"));
            ui.click(IDOK);
        });
        // Registered for the empty range alone: a cancelled import shows no box, and the script
        // would be left over and fail the last check of the loop.
        if (!c.cancel) driver.onBox(QStringLiteral("Es wurden keine importierbaren Elemente gefunden."), 1);
        // The result is 1 here as after a successful import, so it does not tell whether a plan
        // was added; the sheet count does.
        EXPECT_EQ(doc.LoadDrawings(), 1);
        EXPECT_EQ(doc.GetSheetCount(), 0);
        // The empty import may show its own message and nothing more, the cancelled one none at
        // all.
        EXPECT_EQ(driver.boxes().size(), c.cancel ? 0 : 1) << "no message follows";
        EXPECT_TRUE(driver.unusedScripts().isEmpty()) << driver.unusedScripts().join(u'\n').toStdString();
    }
    QDir::setCurrent(previous);
}
