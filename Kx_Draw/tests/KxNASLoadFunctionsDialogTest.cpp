// "Zusätzliche Funktionen" of the NAS import's line page: the first completion of a function list from no stored
// style, a weight of "0.25 mm" kept as text in the settings and as its index 3 in the list, the reset from the
// class rows, the origins mode, the property panel with its colour choices and samples, and the settings keys of
// values with "=", "[", "]" and line breaks.

#include "imex/ui/KxNASLoadFunctionsDialog.h"

#include "KxDrawRegisterResources.h"
#include "KxFaceSamples.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "tests/KxDataFoldersFixture.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxUiProbe.h"

#include <QFile>

namespace
{
// The base fixture supplies the data folders, and the resources are registered on top of it before
// a test builds a dialog. Tests drive the dialog in two ways: Complete runs only its loading and
// storing, while modal answers a real DoModal.
class KxNASLoadFunctionsDialogTest : public KxDataFoldersFixture
{
protected:
    void SetUp() override
    {
        // GoogleTest calls only the most derived SetUp, so the base one has to be called here or
        // the data folders would not be prepared.
        KxDataFoldersFixture::SetUp();
        KxDrawRegisterResources();
    }
    /// Completes the list without showing the dialog, as the page does.
    static void Complete(QStringList& values, int mode, KxListCtrl* classes = nullptr)
    {
        // The dialog works on the caller's list: values goes in as bare names or completed
        // strings, and StoreValueSettings leaves the completed strings in the same list. Nothing
        // is returned, so callers compare values afterwards.
        KxNASLoadFunctionsDialog dialog(classes, values, mode);
        dialog.LoadValueSettings();
        dialog.StoreValueSettings();
    }
    // Holds the handlers that play the user. A handler has to be registered before the call that
    // opens its dialog, because DoModal does not return until the dialog is closed.
    kxw::test::ModalDriver modal;
};
} // namespace

// Follows one style through its three forms: the completed string with the weight as index, the
// list row with the weight as text, and the settings string with the weight as text but without
// the value's name.
TEST_F(KxNASLoadFunctionsDialogTest, AWeightChosenIsKeptAsTextAndHandedOnAsIndex)
{
    QStringList values{QStringLiteral("AX_Gebaeude_2000"), QStringLiteral("AX_Gebaeude_3000")};
    Complete(values, 0);
    // The fields are the check mark, the value, line colour, line type, weight index, fill colour,
    // pattern, factor and rotation. Both values were given bare, so both get the same default
    // style.
    EXPECT_EQ(values, (QStringList{QStringLiteral("1|AX_Gebaeude_2000|0|1|1|0|SOLID|1.0|0.0"),
                                   QStringLiteral("1|AX_Gebaeude_3000|0|1|1|0|SOLID|1.0|0.0")}))
        << "first use: the default style, the weight 0.13 mm as 1";
    {
        KxNASLoadFunctionsDialog dialog(nullptr, values, 0);
        // The handler runs inside DoModal and captures the dialog by reference. An ASSERT that
        // fails in it leaves only the lambda, so IDOK is then not clicked.
        modal.onModal(KxNASLoadFunctionsDialog::kTemplateId, [&](kxw::test::UiProbe& ui) {
            KxListCtrl* list = dialog.GetList();
            ASSERT_NE(list, nullptr);
            ASSERT_EQ(list->GetItemCount(), 2);
            EXPECT_EQ(list->GetItemText(0, 3), QStringLiteral("0.13 mm")) << "the index shown as its text";
            // Writes the cell directly, without the panel. The rows are what OK stores, so the
            // text set here comes back as "0.25 mm" from GetSettings and as 3 in values.
            list->SetItemText(0, 3, QStringLiteral("0.25 mm"));
            list->SetCheck(1, 0);
            EXPECT_EQ(ui.dialog()->GetWindowText(), QString::fromUtf8("Zusätzliche Funktionen"));
            ui.click(IDOK);
        });
        ASSERT_EQ(dialog.DoModal(), IDOK);
        // One string per row in list order, led by the check mark. The second row was unchecked,
        // hence its leading 0; its style is still stored in full.
        EXPECT_EQ(dialog.GetSettings(), (std::vector<QString>{QStringLiteral("1|0|1|0.25 mm|0|SOLID|1.0|0.0"),
                                                              QStringLiteral("0|0|1|0.13 mm|0|SOLID|1.0|0.0")}));
    }
    // Checked after the dialog's scope has ended, so these are the strings handed on to the
    // caller: "0.25 mm" became index 3, and "0.13 mm" went back to index 1.
    EXPECT_EQ(values, (QStringList{QStringLiteral("1|AX_Gebaeude_2000|0|1|3|0|SOLID|1.0|0.0"),
                                   QStringLiteral("0|AX_Gebaeude_3000|0|1|1|0|SOLID|1.0|0.0")}));
    // The next import: bare values take the stored styles.
    QStringList next{QStringLiteral("AX_Gebaeude_2000")};
    Complete(next, 0);
    EXPECT_EQ(next, QStringList{QStringLiteral("1|AX_Gebaeude_2000|0|1|3|0|SOLID|1.0|0.0")});
}

TEST_F(KxNASLoadFunctionsDialogTest, OriginsHaveFourFields)
{
    // In mode 1 a value is completed with check mark, colour, line type and weight index only.
    // Fill colour, pattern, factor and rotation, which mode 0 appends, are left out.
    QStringList origins{QStringLiteral("1000"), QStringLiteral("2000")};
    Complete(origins, 1);
    EXPECT_EQ(origins, (QStringList{QStringLiteral("1|1000|0|1|1"), QStringLiteral("1|2000|0|1|1")}));
}

TEST(KxNASLoadFunctionsDialogKeyTest, SettingsKeysEscapeWhatTheSettingsFileReads)
{
    // Each escaped character becomes a percent sign and its two hexadecimal digits: "=" is %3D,
    // the brackets are %5B and %5D, and a carriage return with line feed gives %0D%0A. Letters and
    // the underscore stay as they are.
    const struct
    {
        const char* value;
        const char* key;
    } cases[] = {
        {"AX_Gebaeude_2000", "AX_Gebaeude_2000"},
        {"a=b", "a%3Db"},
        {"[x]", "%5Bx%5D"},
        {"a\r\nb", "a%0D%0Ab"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KxNASLoadFunctionsDialog::SettingsKey(QString::fromUtf8(c.value)), QString::fromUtf8(c.key))
            << c.value;
}

namespace
{
using kxw::test::UiProbe;

// Joins the cells from column 1 on, so column 0 and the check mark are not part of the result. A
// null list gives an empty string, since the loop tests the pointer before it asks for the column
// count.
QString NASFunctionsRowStyle(KxListCtrl* list, int row)
{
    QStringList cells;
    for (int column = 1; list && column < list->GetColumnCount(); ++column)
        cells << list->GetItemText(row, column);
    return cells.join(u'|');
}

QString NASFunctionsComboText(UiProbe& ui, unsigned id)
{
    // With nothing selected the index lies outside the list, and value() then gives an empty
    // string instead of failing.
    return ui.comboItems(int(id)).value(ui.comboSel(int(id)));
}

void NASFunctionsPick(UiProbe& ui, unsigned id, const QString& item)
{
    // The item must match a combo entry exactly, as indexOf gives -1 for a text that is not there.
    ui.select(int(id), int(ui.comboItems(int(id)).indexOf(item)));
}

void NASFunctionsClickRow(KxNASLoadFunctionsDialog& dialog, int row, int column, int kind)
{
    KxListCtrl* list = dialog.GetList();
    // The row is selected before the message is sent, so the handler finds the selection already
    // on the row the message names. SendMessage returns after the handling, which lets callers
    // check the panel at once.
    list->SetCurSel(row);
    dialog.SendMessage(kxm::ListClick, kxw::ListClick{row, column, kind}.encode(), list->GetSafeHwnd().toLParam());
}
} // namespace

TEST_F(KxNASLoadFunctionsDialogTest, ThePanelShowsTheSelectedRowAndPutsItsChangesIntoThatRow)
{
    using D = KxNASLoadFunctionsDialog;
    QStringList values{QStringLiteral("AX_Gebaeude_2000"), QStringLiteral("AX_Gebaeude_3000")};
    Complete(values, 0);
    D dialog(nullptr, values, 0);
    modal.onModal(D::kTemplateId, [&](UiProbe& ui) {
        KxListCtrl* list = dialog.GetList();
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(ui.text(D::kGroup), QStringLiteral("Eigenschaften von AX_Gebaeude_2000"));
        EXPECT_EQ(NASFunctionsComboText(ui, D::kLineTypeCombo), QStringLiteral("1"));
        EXPECT_EQ(NASFunctionsComboText(ui, D::kWeightCombo), QStringLiteral("0.13 mm"));
        EXPECT_EQ(NASFunctionsComboText(ui, D::kPatternCombo), QStringLiteral("SOLID"));
        // Compared as a number, so the test does not depend on how many decimals the edit shows.
        EXPECT_EQ(ui.text(D::kFactorEdit).toDouble(), 1.0);

        NASFunctionsClickRow(dialog, 1, 0, kxw::ListClick::Left);
        EXPECT_EQ(ui.text(D::kGroup), QStringLiteral("Eigenschaften von AX_Gebaeude_3000"));
        NASFunctionsPick(ui, D::kWeightCombo, QStringLiteral("0.25 mm"));
        NASFunctionsPick(ui, D::kLineTypeCombo, QStringLiteral("2"));
        NASFunctionsPick(ui, D::kPatternCombo, QStringLiteral("STANDARD"));
        // Rotation and factor reach the row in formats of their own: 10 becomes "10.00" with two
        // decimals, 2 becomes "2.0" with one.
        ui.type(D::kRotationEdit, QStringLiteral("10"));
        ui.type(D::kFactorEdit, QStringLiteral("2"));
        EXPECT_EQ(NASFunctionsRowStyle(list, 1), QStringLiteral("0|2|0.25 mm|0|STANDARD|2.0|10.00"));
        EXPECT_EQ(ui.text(D::kFactorEdit), QStringLiteral("2")) << "what the user typed stays in the edit";
        EXPECT_EQ(NASFunctionsRowStyle(list, 0), QStringLiteral("0|1|0.13 mm|0|SOLID|1.0|0.0")) << "other rows stay";
        ui.click(IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // The row's "0.25 mm" leaves the dialog as index 3, whereas the other fields are taken over as
    // the row shows them.
    EXPECT_EQ(values.value(1), QStringLiteral("1|AX_Gebaeude_3000|0|2|3|0|STANDARD|2.0|10.00"));
}

TEST_F(KxNASLoadFunctionsDialogTest, AColourIsChosenByDoubleClickOnItsColumnOrByClickOnItsSwatch)
{
    using D = KxNASLoadFunctionsDialog;
    const struct
    {
        const char* how;
        int column;        ///< double click on this column; -1: a click on the swatch
        unsigned swatch;
        int changed;       ///< the column that takes the colour
    } cases[] = {
        {"double click on the line colour", 1, 0, 1},
        {"double click on the fill colour", 4, 0, 4},
        {"click on the line swatch", -1, D::kLineSwatch, 1},
        {"click on the fill swatch", -1, D::kFillSwatch, 4},
    };
    int next = 1000;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        // A value of its own per case: OK stores each value's style.
        QStringList values{QStringLiteral("AX_Gebaeude_%1").arg(next++)};
        Complete(values, 0);
        D dialog(nullptr, values, 0);
        modal.onModal(D::kTemplateId, [&](UiProbe& ui) {
            KxListCtrl* list = dialog.GetList();
            ASSERT_NE(list, nullptr);
            // The colour choice is answered through the driver's file dialog hook. It is set
            // before the click, because the choice opens while that click is being handled;
            // returning true accepts the colour.
            modal.onFileDialog([](kxw::FileDialogRecord& r) {
                r.colour = 0x123456;
                return true;
            });
            if (c.column >= 0) {
                NASFunctionsClickRow(dialog, 0, c.column, kxw::ListClick::DoubleClick);
            } else {
                // A mouse message carries its position in one number, y in the upper 16 bits and x
                // in the lower 16. The mask keeps x from spilling into y.
                const QPoint at = ui.rect(int(c.swatch)).center();
                dialog.SendMessage(kxm::WM_LBUTTONDOWN, 0, kxw::LPARAM((at.y() << 16) | (at.x() & 0xFFFF)));
            }
            // The rotation is expected as "0.00", though completion wrote "0.0": changing the
            // colour rewrites the row's rotation with two decimals.
            QStringList expected{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("0.13 mm"),
                                 QStringLiteral("0"), QStringLiteral("SOLID"), QStringLiteral("1.0"),
                                 QStringLiteral("0.00")};
            // Columns count from 1 here and the list from 0, so column 4 is entry 3. The colour is
            // kept as a decimal number, 0x123456 as 1193046.
            expected[c.changed - 1] = QString::number(0x123456);
            EXPECT_EQ(NASFunctionsRowStyle(list, 0), expected.join(u'|'));
            ui.click(IDOK);
        });
        ASSERT_EQ(dialog.DoModal(), IDOK);
    }
}

TEST_F(KxNASLoadFunctionsDialogTest, OriginsShowNoPatternControlsAndTheSamplesFollowTheRow)
{
    using D = KxNASLoadFunctionsDialog;
    using kxfacesamples::FaceUnder;
    QStringList values{QStringLiteral("AX_Gebaeude_2000")};
    Complete(values, 0);
    D functions(nullptr, values, 0);
    modal.onModal(D::kTemplateId, [&](UiProbe& ui) {
        EXPECT_TRUE(ui.visible(D::kPatternCombo));
        EXPECT_FALSE(kxfacesamples::Plain(FaceUnder(functions, D::kLineSample))) << "the row's line type";
        // Taken before the pattern changes, as the sample is drawn anew for "Keines" and could not
        // be compared afterwards.
        const QImage solid = FaceUnder(functions, D::kPatternSample);
        NASFunctionsPick(ui, D::kPatternCombo, QStringLiteral("Keines"));
        EXPECT_EQ(functions.GetList()->GetItemText(0, 5), QStringLiteral("Keines"));
        const QImage none = FaceUnder(functions, D::kPatternSample);
        EXPECT_TRUE(kxfacesamples::Plain(none)) << "no pattern sample for Keines";
        EXPECT_NE(solid, none) << "SOLID fills the sample";
        ui.click(IDOK);
    });
    ASSERT_EQ(functions.DoModal(), IDOK);

    QStringList origins{QStringLiteral("1000")};
    Complete(origins, 1);
    D dialog(nullptr, origins, 1);
    modal.onModal(D::kTemplateId, [&](UiProbe& ui) {
        EXPECT_EQ(ui.caption(), QStringLiteral("Datenherkunft"));
        for (const unsigned id : {D::kPatternCombo, D::kFactorEdit, D::kRotationEdit, D::kLineTypeCombo})
            EXPECT_FALSE(ui.visible(int(id))) << id;
        EXPECT_TRUE(ui.visible(D::kWeightCombo));
        EXPECT_EQ(ui.text(D::kGroup), QStringLiteral("Eigenschaften von 1000"));
        NASFunctionsPick(ui, D::kWeightCombo, QStringLiteral("0.50 mm"));
        // An origin's row has three style cells: colour, line type and weight. The line type stays
        // 1 although its combo is hidden.
        EXPECT_EQ(NASFunctionsRowStyle(dialog.GetList(), 0), QStringLiteral("0|1|0.50 mm"));
        ui.click(IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // "0.50 mm" is handed on as index 5.
    EXPECT_EQ(origins, QStringList{QStringLiteral("1|1000|0|1|5")});
}
