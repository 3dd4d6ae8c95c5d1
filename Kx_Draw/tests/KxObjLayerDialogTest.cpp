// The object types and layers dialog as the user meets it: the layer page shows -1 and "***" for two types that
// differ, a symbol size edited there reaches both types and nothing else on OK, hiding a type while view-layer
// visibility is off asks 10307 (the hidden state is stored whatever the answer), hiding the active point's type
// clears the activation, and "&Zurücksetzen" followed by Escape leaves the project's records as they were.

#include "KxObjTypeReportFixture.h"

#include "KxDrawRegisterResources.h"
#include "coorbase/KxCoorSelection.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxObjectTypes.h"
#include "objtypes/ui/KxObjLayerDialog.h"
#include "objtypes/ui/KxObjLayerSheet.h"
#include "objtypes/ui/KxObjReportDialog.h"
#include "objtypes/ui/KxObjTypeStarter.h"
#include "platform/KxIds.h"
#include "project/KxCommandTable.h"
#include "project/KxProjectFacts.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

#include <functional>

namespace kxobjlayerdialogtest
{
using kxobjtypetest::KxObjTypeProjectTest;

// Drives the modal dialog for object types and layers and checks what reaches the project's
// records. Run builds the dialog on the fixture's project and hands it to a callback that works on
// it while DoModal is running; the callback also has to end the dialog. Inside it, Page brings a
// list to the front and RowOf finds the row to change. Once Run has returned, the tests read the
// records, the view-layer switch and the modified flag from the project, because edits count only
// after OK. Questions go to the recording feedback, so an answer must be queued before Run.
class KxObjLayerDialogTest : public KxObjTypeProjectTest
{
protected:
    void SetUp() override
    {
        KxObjTypeProjectTest::SetUp();
        // The resources are registered before a test creates its first dialog, and the points are
        // added once the base fixture has set up the project.
        KxDrawRegisterResources();
        BuildPoints();
    }
    // The handler is registered before DoModal, which does not return until `act` has ended the
    // dialog. Both captured references stay valid, since the handler runs inside this call. The
    // result is the id the dialog was ended with.
    std::int64_t Run(const std::function<void(KxObjLayerDialog&, kxw::test::UiProbe&)>& act)
    {
        KxObjLayerDialog dialog(&project, nullptr, &feedback);
        modal.onModal(KxObjLayerDialog::kTemplateId, [&](kxw::test::UiProbe& ui) { act(dialog, ui); });
        return dialog.DoModal();
    }
    /// The row of the first column's text.
    static int RowOf(KxListCtrl& list, const QString& text)
    {
        // Gives the first exact match, or -1 if there is none; callers check for that before they
        // use the row.
        for (int row = 0; row < list.GetItemCount(); ++row)
            if (list.GetItemText(row, 0) == text) return row;
        return -1;
    }
    /// The list of page 1 (types) or 2 (layers), made active.
    static KxListCtrl& Page(KxObjLayerDialog& dialog, int page)
    {
        // Pages are counted from 1 here but from 0 in the sheet, so page 2 activates index 1.
        dialog.GetSheet()->SetActivePage(page - 1);
        KxListCtrl* list = page == 1 ? dialog.GetSheet()->ByType().GetList() : dialog.GetSheet()->ByLayer().GetList();
        EXPECT_NE(list, nullptr);
        return *list;
    }
    KxRecordingFeedback feedback;
    kxw::test::ModalDriver modal;
};

TEST_F(KxObjLayerDialogTest, ALayersSymbolSizeReachesBothTypesAndNothingElse)
{
    const std::int64_t result = Run([](KxObjLayerDialog& dialog, kxw::test::UiProbe& ui) {
        KxListCtrl& layers = Page(dialog, 2);
        ASSERT_EQ(layers.GetItemCount(), 3);
        const int row = RowOf(layers, QString::fromUtf8("OTU Gebäude"));
        ASSERT_GE(row, 0);
        EXPECT_EQ(layers.GetItemText(row, 1), QStringLiteral("OTU_A;OTU_B"));
        // A layer row sums up its types: a value they share is shown, a differing one is replaced
        // by a marker. The heights 1.8 and 2.5 give "***", while the common length 8 and size 1.50
        // appear as they are.
        EXPECT_EQ(layers.GetItemText(row, 2), QStringLiteral("-1")) << "the colours differ";
        EXPECT_EQ(layers.GetItemText(row, 5), QStringLiteral("***")) << "the name heights differ";
        EXPECT_EQ(layers.GetItemText(row, 3), QStringLiteral("8")) << "both show 8 characters";
        EXPECT_EQ(layers.GetItemText(row, 4), QStringLiteral("1.50"));
        // The one cell that is edited. On OK the markers in the neighbouring cells must not be
        // written into the records as values.
        layers.SetItemText(row, 4, QStringLiteral("3.00"));
        ui.click(IDOK);
    });
    ASSERT_EQ(result, IDOK);
    EXPECT_EQ(Record(QStringLiteral("OTU_A"))->GetSymbolSize(), 3.0);
    EXPECT_EQ(Record(QStringLiteral("OTU_B"))->GetSymbolSize(), 3.0);
    // Colours and name heights still differ between the two types, so the -1 and "***" cells were
    // left out when storing.
    EXPECT_EQ(Record(QStringLiteral("OTU_A"))->GetColor(), 0x0000FFu);
    EXPECT_EQ(Record(QStringLiteral("OTU_B"))->GetColor(), 0x00FF00u);
    int length = 0;
    EXPECT_EQ(Record(QStringLiteral("OTU_A"))->GetNameSize(&length), 1.8);
    EXPECT_EQ(Record(QStringLiteral("OTU_B"))->GetNameSize(&length), 2.5);
    // OTU_C belongs to another layer and keeps its own size.
    EXPECT_EQ(Record(QStringLiteral("OTU_C"))->GetSymbolSize(), 2.0);
    EXPECT_EQ(project.GetModified(nullptr, 0), 1) << "OK marks the project modified";
    EXPECT_TRUE(feedback.Questions().isEmpty()) << "no type hidden, no question";
}

TEST_F(KxObjLayerDialogTest, HidingATypeWithViewLayersOffAsksAndStoresTheHiddenState)
{
    // The question depends on this switch being off while a type gets hidden.
    project.SetViewLayerVisible(0);
    project.ActivatePoint(std::int64_t{2}); // point "3" of OTU_B
    // Makes sure a point really is active; otherwise the -1 at the end would prove nothing.
    ASSERT_EQ(project.GetActivePoint(), 2);
    feedback.AnswerNext(2);
    Run([](KxObjLayerDialog& dialog, kxw::test::UiProbe& ui) {
        KxListCtrl& types = Page(dialog, 1);
        const int row = RowOf(types, QStringLiteral("OTU_B"));
        ASSERT_GE(row, 0);
        EXPECT_EQ(types.GetCheck(row), 1);
        types.SetCheck(row, 0);
        ui.click(IDOK);
    });
    ASSERT_EQ(feedback.Questions().size(), 1);
    // The 1 in the text matches the single type hidden above.
    EXPECT_EQ(feedback.Questions()[0].question.Message(),
              QString::fromUtf8("Es sind 1 Ansichtebenen ausgeschaltet!\n\nWollen Sie die Sichtbarkeit der Punkte und "
                                "Linien anzeigen lassen?\n\n(Auch einstellbar im Menü über 'Ansicht / Optionen...')."));
    EXPECT_EQ(feedback.Questions()[0].question.module, QStringLiteral("LayerDlg"));
    EXPECT_EQ(project.GetViewLayerVisible(), 0) << "\"Nein\" keeps view layers off";
    EXPECT_EQ(Record(QStringLiteral("OTU_B"))->GetVisibility(), 0) << "the hidden state is stored anyway";
    EXPECT_EQ(Record(QStringLiteral("OTU_A"))->GetVisibility(), 1);
    EXPECT_EQ(project.GetActivePoint(), -1) << "the active point's type is hidden";
}

TEST_F(KxObjLayerDialogTest, AnsweringYesSwitchesViewLayersOn)
{
    project.SetViewLayerVisible(0);
    feedback.AnswerNext(1);
    Run([](KxObjLayerDialog& dialog, kxw::test::UiProbe& ui) {
        KxListCtrl& layers = Page(dialog, 2);
        const int row = RowOf(layers, QStringLiteral("OTU Baum"));
        ASSERT_GE(row, 0);
        // Hiding is done on the layer page this time; the unticked layer has to reach the record
        // of its type OTU_C.
        layers.SetCheck(row, 0);
        ui.click(IDOK);
    });
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(project.GetViewLayerVisible(), 1);
    EXPECT_EQ(Record(QStringLiteral("OTU_C"))->GetVisibility(), 0);
}

TEST_F(KxObjLayerDialogTest, ResetFollowedByEscapeLeavesTheProjectUnchanged)
{
    const std::int64_t result = Run([](KxObjLayerDialog& dialog, kxw::test::UiProbe& ui) {
        KxListCtrl& types = Page(dialog, 1);
        const int row = RowOf(types, QStringLiteral("OTU_B"));
        ASSERT_GE(row, 0);
        EXPECT_EQ(types.GetItemText(row, 6), QStringLiteral("2.50"));
        EXPECT_FALSE(ui.visible(IDCANCEL)) << "no Cancel button";
        // The command goes straight to the page that owns the button, not to the outer dialog.
        dialog.GetSheet()->ByType().SendMessage(kxm::WM_COMMAND, KxObjLayerListPage::kResetButton, 0);
        // The row is looked up again, because its position from before the reset need not hold
        // afterwards.
        const int reset = RowOf(types, QStringLiteral("OTU_B"));
        EXPECT_EQ(types.GetItemText(reset, 6), QStringLiteral("1.80")) << "the page shows the default sizes";
        EXPECT_EQ(types.GetItemText(reset, 4), QStringLiteral("16"));
        ui.pressKey(Qt::Key_Escape);
    });
    EXPECT_EQ(result, IDCANCEL);
    int length = 0;
    // The list showed 1.80 and 16 after the reset, yet the record still has 2.5 and 8: the reset
    // worked on the dialog's values and Escape dropped them.
    EXPECT_EQ(Record(QStringLiteral("OTU_B"))->GetNameSize(&length), 2.5);
    EXPECT_EQ(length, 8);
    EXPECT_EQ(Record(QStringLiteral("OTU_A"))->GetSymbolSize(), 1.5);
    EXPECT_EQ(project.GetModified(nullptr, 0), 0);
}

TEST_F(KxObjLayerDialogTest, EscapeInAPagesListClosesTheDialogAndNotOnlyTheSheet)
{
    // Before, the embedded sheet took Escape for itself and went, leaving an empty dialog with its OK button.
    int sheetLeft = -1;
    // sheetLeft stays -1 if the callback never ran, and becomes 0 if the sheet is still there or 1
    // if it has gone.
    const std::int64_t result = Run([&](KxObjLayerDialog& dialog, kxw::test::UiProbe&) {
        KxListCtrl& types = Page(dialog, 1);
        // Sends the cancel command with the list's handle as its sender, the form in which a
        // control reports to its parent.
        dialog.GetSheet()->SendMessage(kxm::WM_COMMAND, kxw::WPARAM(IDCANCEL), types.GetSafeHwnd().toLParam());
        sheetLeft = dialog.GetSheet()->IsWindow() ? 0 : 1;
        // Without the sheet nothing would close the dialog any more, so it is ended here and
        // DoModal can return; IDABORT keeps this apart from the expected IDCANCEL.
        if (sheetLeft) dialog.EndDialog(IDABORT);
    });
    EXPECT_EQ(sheetLeft, 0);
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(project.GetModified(nullptr, 0), 0);
}

TEST_F(KxObjLayerDialogTest, TheAttributePageStoresShownAttributesFormAndGaps)
{
    // Starts with attributes 1 and 3 shown, form 0 and the gaps flag set, so each of the three
    // settings can be followed through the dialog.
    project.SetAttrParameters(std::vector<bool>{true, false, true}, 0, 1);
    Run([](KxObjLayerDialog& dialog, kxw::test::UiProbe& ui) {
        // This index counts from 0, so 2 is the third page; Page covers just the first two.
        dialog.GetSheet()->SetActivePage(2);
        KxObjLayerPage3& page = dialog.GetSheet()->Attributes();
        KxListCtrl* list = page.GetList();
        ASSERT_NE(list, nullptr);
        // The list has a row for each possible attribute, however many flags were stored.
        ASSERT_EQ(list->GetItemCount(), KxObjectTypes::GetMaxAtt());
        EXPECT_EQ(list->GetItemText(0, 0), QStringLiteral("Attribut1"));
        EXPECT_EQ(list->GetCheck(0), 1);
        EXPECT_EQ(list->GetCheck(1), 0);
        EXPECT_EQ(list->GetCheck(2), 1);
        // `ui` works on the outer dialog, so the page gets a probe of its own for its controls.
        kxw::test::UiProbe controls(&page); // the page's own controls
        EXPECT_FALSE(controls.visible(KxObjLayerPage3::kGapsCheck)) << "display form \"Wert\" hides the gaps switch";
        EXPECT_TRUE(controls.visible(KxObjLayerPage3::kGapsText));
        // Form 3 swaps the two controls: the check box appears and the text in its place goes.
        controls.select(KxObjLayerPage3::kFormCombo, 3);
        EXPECT_TRUE(controls.visible(KxObjLayerPage3::kGapsCheck));
        EXPECT_FALSE(controls.visible(KxObjLayerPage3::kGapsText));
        list->SetCheck(1, 1);
        list->SetCheck(2, 0);
        ui.click(IDOK);
    });
    std::vector<bool> shown;
    // Starting at -1 makes a value that was not filled in fail the comparisons below.
    int form = -1;
    int gaps = -1;
    project.GetAttrParameters(shown, &form, &gaps);
    // Checked before the vector is indexed; it may well be longer than the three flags set at the
    // start.
    ASSERT_GE(shown.size(), 3u);
    EXPECT_TRUE(shown[0]);
    EXPECT_TRUE(shown[1]);
    EXPECT_FALSE(shown[2]);
    EXPECT_EQ(form, 3);
    EXPECT_EQ(gaps, 1) << "the flag the check box last held";
}

TEST_F(KxObjLayerDialogTest, EveryPageShowsItsListAndButtonsInsideThePage)
{
    // The pages added their resizing bands after the page base had laid them out, so the bands were never
    // measured and the first resize squeezed the list and both buttons to nothing.
    Run([](KxObjLayerDialog& dialog, kxw::test::UiProbe& ui) {
        KxObjLayerSheet& sheet = *dialog.GetSheet();
        // Pairs each page with the controls that must be visible on it; the attribute page is
        // checked for its list only.
        const std::vector<std::pair<kxw::Wnd*, std::vector<unsigned>>> pages = {
            {&sheet.ByType(), {KxObjLayerListPage::kListId, KxObjLayerListPage::kReportButton,
                               KxObjLayerListPage::kResetButton}},
            {&sheet.ByLayer(), {KxObjLayerListPage::kListId, KxObjLayerListPage::kReportButton,
                                KxObjLayerListPage::kResetButton}},
            {&sheet.Attributes(), {KxObjLayerPage3::kListId}}};
        for (int page = 0; page < int(pages.size()); ++page) {
            // A page is brought to the front before it is measured, so its layout is the one the
            // user sees.
            sheet.SetActivePage(page);
            const QRect area = pages[size_t(page)].first->GetWindowRect();
            for (unsigned id : pages[size_t(page)].second) {
                const kxw::Wnd* control = pages[size_t(page)].first->GetDlgItem(int(id));
                ASSERT_NE(control, nullptr) << "page " << page << " control " << id;
                const QRect rect = control->GetWindowRect();
                // A size above zero is not enough: the limits of 20 and 10 also catch a control
                // squeezed to a thin strip.
                EXPECT_GT(rect.width(), 20) << "page " << page << " control " << id;
                EXPECT_GT(rect.height(), 10) << "page " << page << " control " << id;
                EXPECT_TRUE(area.contains(rect)) << "page " << page << " control " << id;
            }
        }
        ui.pressKey(Qt::Key_Escape);
    });
}

TEST_F(KxObjLayerDialogTest, TheUsageReportIsWrittenWithoutAWindow)
{
    // DoModal is not called and no modal handler is registered; the report is compared with the
    // stored expected text.
    KxObjLayerDialog dialog(&project, nullptr);
    ASSERT_TRUE(dialog.Report(true));
    EXPECT_EQ(ListText().toStdString(), Golden(QStringLiteral("UsedByLayer.txt")).toStdString());
}
TEST_F(KxObjLayerDialogTest, TheLayerCommandOpensTheDialogOnAProjectWithPoints)
{
    const KxCommandRow* row = KxCommandTable::Find(34027);
    ASSERT_NE(row, nullptr);
    EXPECT_STREQ(row->function, "KxObjLayerDialog");
    EXPECT_TRUE(row->flags & KxCommandRow::kLock) << "a locked project is refused";
    EXPECT_EQ(row->hint, 4) << "the view redraws after OK";
    // A project without points must leave the command disabled, while the fixture's project
    // enables it.
    KxCoorBase empty;
    EXPECT_FALSE(KxCommandTable::Update(*row, KxProjectFacts::Of(&empty)).enabled);
    EXPECT_TRUE(KxCommandTable::Update(*row, KxProjectFacts::Of(&project)).enabled);
    // The function name in the command row is also the key the starter is called with, so the two
    // have to agree.
    ASSERT_TRUE(KxObjTypeStarter::Handles(row->function));
    ASSERT_TRUE(KxObjTypeStarter::Handles("KxObjReportDialog"));
    EXPECT_FALSE(KxObjTypeStarter::Handles("KxSetLayerDialog"));

    // Each handler is registered just before the run it serves. Escape ends the first dialog and
    // closing ends the second, and the starter passes both on as IDCANCEL.
    modal.onModal(KxObjLayerDialog::kTemplateId, [](kxw::test::UiProbe& ui) { ui.pressKey(Qt::Key_Escape); });
    EXPECT_EQ(KxObjTypeStarter::Run(row->function, project), IDCANCEL);
    modal.onModal(KxObjReportDialog::kTemplateId, [](kxw::test::UiProbe& ui) { ui.close(); });
    EXPECT_EQ(KxObjTypeStarter::Run("KxObjReportDialog", project), IDCANCEL);
}
} // namespace kxobjlayerdialogtest
