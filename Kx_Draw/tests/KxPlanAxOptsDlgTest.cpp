// The alignment drawing parameters offscreen in a fresh installation: 28 rows with the defaults by theme, the line
// pattern edited in the line-type box, a rotation typed into the value field turning the theme's symbol in the
// preview and reaching the row at once, an empty preview for the other values, Cancel keeping and OK storing.

#include "plangen/ui/KxPlanAxOptsDlg.h"
#include "app/ui/KxCoreApp.h"
#include "files/KxPersistence.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxSymbol.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "tests/KxDataFoldersFixture.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxUiProbe.h"

#include <gtest/gtest.h>

#include <functional>

namespace kxplanaxoptsdlgtest
{
// Run shows the dialog and plays a script in it, Choose picks a row as a click would, and Stored
// reads what has been saved. Together they separate what the open dialog shows from what remains
// after it closes.
class KxPlanAxOptsDlgTest : public KxDataFoldersFixture
{
protected:
    // The script gets the dialog besides the probe, because the list and the preview are asked for
    // directly. Capturing both by reference holds, as the script runs within DoModal while they
    // exist. It must click OK or Cancel, or DoModal would not return.
    int Run(const std::function<void(kxw::test::UiProbe&, KxPlanAxOptsDlg&)>& script)
    {
        KxPlanAxOptsDlg dialog;
        kxw::test::ModalDriver modal;
        modal.onModal(KxPlanAxOptsDlg::kTemplateId, [&](kxw::test::UiProbe& ui) { script(ui, dialog); });
        return dialog.DoModal();
    }
    // The selection is set first, then the list's click message is sent by hand with the row,
    // column 0, the left button and the list as sender. SendMessage returns after the message has
    // been handled, so editor and preview can be checked on the next line.
    static void Choose(KxPlanAxOptsDlg& dialog, int row)
    {
        KxListCtrl& list = *dialog.GetList();
        list.SetCurSel(row);
        dialog.SendMessage(kxm::ListClick, kxw::ListClick{row, 0, kxw::ListClick::Left}.encode(),
                           reinterpret_cast<kxw::LPARAM>(&list));
    }
    // A second dialog that is never shown loads the parameters anew. It therefore gives the saved
    // values and not those edited in the first one.
    static QString Stored(KxPlanAxOptsParams::Key key)
    {
        KxPlanAxOptsDlg reader;
        reader.LoadParameters();
        return reader.Value(key);
    }
};

TEST_F(KxPlanAxOptsDlgTest, AFreshInstallationListsTheTwentyEightDefaultsByTheme)
{
    EXPECT_EQ(Run([](kxw::test::UiProbe& ui, KxPlanAxOptsDlg& dialog) {
                  KxListCtrl& list = *dialog.GetList();
                  ASSERT_EQ(list.GetItemCount(), 28);
                  // The theme stands only in the first row of its group and is empty in the rows
                  // below. Row 6 thus begins the second theme.
                  const QStringList expected = {
                      QStringLiteral("Hauptachse|Linienmuster|1"), QStringLiteral("|Symbol|3"),
                      QStringLiteral("|Symboldrehung|0"),          QString::fromUtf8("|Symbolgröße (mm)|0.5"),
                      QString::fromUtf8("|Texthöhe (mm)|1.8"),     QStringLiteral("|Nachkommastellen|3"),
                      QStringLiteral("Stationen|Symbol|3")};
                  for (int row = 0; row < expected.size(); ++row)
                      EXPECT_EQ(list.GetItemText(row, 0) + u'|' + list.GetItemText(row, 1) + u'|' +
                                    list.GetItemText(row, 2),
                                expected[row]);
                  // Samples from the later groups: a value at the wrong place in the table would
                  // shift the rows behind it and show up here.
                  EXPECT_EQ(list.GetItemText(14, 0), QStringLiteral("Gradientenzeiger"));
                  EXPECT_EQ(list.GetItemText(20, 1), QString::fromUtf8("Überhöhungsfaktor"));
                  EXPECT_EQ(list.GetItemText(20, 2), QStringLiteral("10"));
                  EXPECT_EQ(list.GetItemText(23, 0), QStringLiteral("Hoch-/Tiefpunkte"));
                  EXPECT_EQ(list.GetItemText(23, 2), QStringLiteral("29"));
                  EXPECT_EQ(list.GetItemText(27, 2), QStringLiteral("3"));
                  // Row 0: the line pattern in the line-type box.
                  EXPECT_EQ(dialog.GetPreview(), KxPlanAxOptsDlg::LineTypePreview);
                  // The editors take turns: for a line pattern the line-type box is visible while
                  // the value field and the symbol box are hidden. The label changes with them.
                  EXPECT_TRUE(ui.visible(KxPlanAxOptsDlg::kLineTypeBox));
                  EXPECT_FALSE(ui.visible(KxPlanAxOptsDlg::kValueEdit));
                  EXPECT_FALSE(ui.visible(KxPlanAxOptsDlg::kSymbolBox));
                  EXPECT_EQ(ui.text(KxPlanAxOptsDlg::kEditorLabel), QStringLiteral("&Linienart"));
                  EXPECT_EQ(ui.text(KxPlanAxOptsDlg::kTheme), QStringLiteral("Hauptachse"));
                  ui.click(IDCANCEL);
              }),
              IDCANCEL);
}

TEST_F(KxPlanAxOptsDlgTest, ATypedRotationTurnsTheStationSymbolInThePreviewAndOtherValuesShowNone)
{
    EXPECT_EQ(Run([](kxw::test::UiProbe& ui, KxPlanAxOptsDlg& dialog) {
                  // The parameter's key serves as the row number too, so the order of the keys and
                  // that of the list must stay the same.
                  Choose(dialog, KxPlanAxOptsParams::STSR);
                  EXPECT_EQ(ui.text(KxPlanAxOptsDlg::kParameter), QStringLiteral("Symboldrehung"));
                  EXPECT_EQ(ui.text(KxPlanAxOptsDlg::kTheme), QStringLiteral("Stationen"));
                  ASSERT_TRUE(ui.visible(KxPlanAxOptsDlg::kValueEdit));
                  ui.type(KxPlanAxOptsDlg::kValueEdit, QStringLiteral("45"));
                  // The row is compared before any button is clicked, so typing alone must have
                  // carried the value over.
                  EXPECT_EQ(dialog.GetList()->GetItemText(KxPlanAxOptsParams::STSR, 2), QStringLiteral("45"));
                  EXPECT_EQ(dialog.GetPreview(), KxPlanAxOptsDlg::SymbolPreview);
                  EXPECT_DOUBLE_EQ(dialog.GetPreviewRotation(), 45.0);
                  const KxSymbol* symbol = dialog.GetPreviewSymbol();
                  ASSERT_NE(symbol, nullptr);
                  // The row being edited holds just an angle. The symbol comes from the same
                  // theme's symbol row, whose default is 3.
                  EXPECT_EQ(symbol->GetName(), QStringLiteral("3"));
                  // Moving on to a text height must clear the preview left by the rotation, though
                  // the value field remains the editor.
                  Choose(dialog, KxPlanAxOptsParams::STTS);
                  EXPECT_EQ(ui.text(KxPlanAxOptsDlg::kParameter), QString::fromUtf8("Texthöhe (mm)"));
                  EXPECT_EQ(dialog.GetPreview(), KxPlanAxOptsDlg::NoPreview);
                  EXPECT_EQ(ui.text(KxPlanAxOptsDlg::kEditorLabel), QStringLiteral("&Wert"));
                  ui.click(IDCANCEL);
              }),
              IDCANCEL);
    // The row showed 45 while the dialog was open, yet a fresh load gives the default.
    EXPECT_EQ(Stored(KxPlanAxOptsParams::STSR), QStringLiteral("0")) << "Cancel keeps the stored values";
}

// OK is clicked straight after typing, without leaving the field or choosing another row, so the
// last entry must already have reached the parameters.
TEST_F(KxPlanAxOptsDlgTest, OkStoresTheEditedValues)
{
    EXPECT_EQ(Run([](kxw::test::UiProbe& ui, KxPlanAxOptsDlg& dialog) {
                  Choose(dialog, KxPlanAxOptsParams::VCDP);
                  ui.type(KxPlanAxOptsDlg::kValueEdit, QStringLiteral("2.2"));
                  ui.click(IDOK);
              }),
              IDOK);
    EXPECT_EQ(Stored(KxPlanAxOptsParams::VCDP), QStringLiteral("2.2"));
    // A parameter that wasn't edited still reads as its default after OK, so storing one value
    // doesn't disturb this other one.
    EXPECT_EQ(Stored(KxPlanAxOptsParams::CLTS), QStringLiteral("1.8"));
}
} // namespace kxplanaxoptsdlgtest
