// The line's object-type choice: the rows with the types' presentation, the line-type filter and the box following
// the chosen row, the OK rule, "&Neu..." for a line type, the painted sample, and the table's decision that the
// dialog answers.

#include "objects/ui/KxLineInfosDialog.h"

#include "KxObjectTypeChoiceFixture.h"
#include "framework/ui/KxDecisionDialogs.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLineType.h"
#include "objects/ui/KxObjectTypeDlgSingle.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "testsupport/KxUiProbe.h"
#include "utilities/KxFeedback.h"

#include <QImage>
#include <QWidget>

namespace
{
// Fixture that plays the user of a modal dialog. A test first registers a callback under a
// dialog's template id and only then calls DoModal, since the callback runs while the dialog is
// open and has to end it with OK, cancel or an action that closes it. The object types fence, tree
// and mast, the line type dotted, and app and modal come from the base fixture.
class KxLineInfosDialogTest : public KxObjectTypeChoiceFixture
{
protected:
    // The cast is unchecked, so the probe must come from a callback registered for
    // KxLineInfosDialog::kTemplateId. The probe of the KxObjectTypeDlgSingle callback must not be
    // passed here.
    static KxLineInfosDialog* Dialog(kxw::test::UiProbe& d) { return static_cast<KxLineInfosDialog*>(d.dialog()); }
    static QStringList Codes(KxListCtrl& list)
    {
        QStringList codes;
        for (int row = 0; row < list.GetItemCount(); ++row)
            codes << list.GetItemText(row, 0);
        return codes;
    }
    // Joins the first eight cells of the first row with this code, so one comparison covers the
    // whole presentation. A code without a row gives a null string, which differs from each
    // expected row text and so fails the comparison.
    static QString Row(KxListCtrl& list, const QString& code)
    {
        for (int row = 0; row < list.GetItemCount(); ++row) {
            if (list.GetItemText(row, 0) != code) continue;
            QStringList cells;
            for (int column = 0; column < 8; ++column)
                cells << list.GetItemText(row, column);
            return cells.join(u'|');
        }
        return QString();
    }
    /// Chooses the box entry of the text as the user does.
    static void ChooseLineType(kxw::test::UiProbe& d, const QString& text)
    {
        // indexOf gives -1 for a text the box does not hold. The assertion then leaves only this
        // helper, and the calling callback runs on with the old choice.
        const int index = d.comboItems(KxLineInfosDialog::kLineTypes).indexOf(text);
        ASSERT_GE(index, 0) << text.toStdString();
        d.select(KxLineInfosDialog::kLineTypes, index);
    }
    /// Clicks the row of the code as the user does (the list tells the dialog).
    static void ClickRow(kxw::test::UiProbe& d, const QString& code)
    {
        KxListCtrl& list = *Dialog(d)->GetList();
        const int row = Codes(list).indexOf(code);
        ASSERT_GE(row, 0);
        // The selection moves before the message goes out, so the dialog finds the same row
        // whether it reads the list or the row number in the encoded click.
        list.SetCurSel(row);
        d.dialog()->SendMessage(kxm::ListClick, kxw::ListClick{row, 0, kxw::ListClick::Left}.encode(), 0);
    }
};
} // namespace

TEST_F(KxLineInfosDialogTest, RowsShowEachTypesPresentationAndTheLineTypeBoxFollowsTheCurrentType)
{
    modal.onModal(KxLineInfosDialog::kTemplateId, [this](kxw::test::UiProbe& d) {
        KxListCtrl& list = *Dialog(d)->GetList();
        EXPECT_EQ(d.caption(), QStringLiteral("Objektart für Linie L12"));
        EXPECT_EQ(Codes(list), (QStringList{QString(), QStringLiteral("BAUM"), QStringLiteral("MAST"),
                                            QStringLiteral("ZAUN")}))
            << "every type of the table, the default type included, sorted by code";
        // The colour cell is the plain number with red in the lowest byte: 255 is 0x0000FF, pure
        // red, and the 16711680 of ZAUN below is 0xFF0000, pure blue.
        EXPECT_EQ(Row(list, QStringLiteral("BAUM")), QStringLiteral("BAUM|Laubbaum|2| ||255|0.25 mm|VEGETATION"))
            << "own line type, own colour, weight 3";
        EXPECT_EQ(Row(list, QStringLiteral("ZAUN")),
                  QStringLiteral("ZAUN|Zaun|Von Layer| ||16711680|Von Layer|ZAEUNE"))
            << "line type, colour and weight from the layer";
        EXPECT_EQ(d.comboItems(KxLineInfosDialog::kLineTypes).value(0), QStringLiteral("Alle"));
        EXPECT_EQ(Dialog(d)->GetObjectType(), fence) << "the line's type is the selected row";
        EXPECT_EQ(d.text(KxLineInfosDialog::kLineTypes), QStringLiteral("4")) << "the layer's line type";
        EXPECT_TRUE(d.enabled(IDOK));
        // Moves from ZAUN to BAUM, so that type, line type and box text all have to change: the
        // box goes from 4 to 2. The checks of the initial state must stand before this click.
        ClickRow(d, QStringLiteral("BAUM"));
        EXPECT_EQ(Dialog(d)->GetObjectType(), tree);
        EXPECT_EQ(Dialog(d)->GetLineType(), dotted);
        EXPECT_EQ(d.text(KxLineInfosDialog::kLineTypes), QStringLiteral("2"));
        d.click(IDOK);
    });
    // The line name is passed with blanks around it, while the caption expected above holds the
    // bare L12, so the dialog has to trim it.
    KxLineInfosDialog dialog(QStringLiteral("  L12 "), fence, nullptr, nullptr);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetObjectType(), tree);
}

TEST_F(KxLineInfosDialogTest, ALineTypeFiltersByOwnOrLayerLineTypeAndTakesTheFirstRow)
{
    struct Case
    {
        const char* lineType;
        QStringList codes;
    };
    // The order matters: "6" empties the list, and "Alle" after it shows that the dialog recovers
    // from having no selection. The default type with its empty code appears only under "Alle".
    const Case cases[] = {
        {"2", {QStringLiteral("BAUM"), QStringLiteral("MAST")}},
        {"4", {QStringLiteral("ZAUN")}},
        {"6", {}},
        {"Alle", {QString(), QStringLiteral("BAUM"), QStringLiteral("MAST"), QStringLiteral("ZAUN")}},
    };
    modal.onModal(KxLineInfosDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
        KxListCtrl& list = *Dialog(d)->GetList();
        for (const Case& c : cases) {
            SCOPED_TRACE(c.lineType);
            ChooseLineType(d, QString::fromUtf8(c.lineType));
            EXPECT_EQ(Codes(list), c.codes);
            const bool rows = !c.codes.isEmpty();
            // A filter change drops the old selection: the first remaining row becomes current, or
            // -1 when the list is empty. Object type and OK button have to follow in the same
            // step.
            EXPECT_EQ(list.GetCurSel(), rows ? 0 : -1);
            EXPECT_EQ(Dialog(d)->GetObjectType() != nullptr, rows);
            EXPECT_EQ(d.enabled(IDOK), rows) << "OK only with a selected row";
        }
        // The loop ends on "Alle" with a row selected, so the empty filter is chosen once more
        // before OK is tried. The close afterwards ends the modal loop and yields the IDCANCEL
        // expected below.
        ChooseLineType(d, QStringLiteral("6"));
        d.click(IDOK);
        EXPECT_TRUE(d.dialog()->GetWidget()->isVisible()) << "OK without a row keeps the dialog open";
        d.close();
    });
    KxLineInfosDialog dialog(QStringLiteral("L1"), nullptr, nullptr, nullptr);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST_F(KxLineInfosDialogTest, NewAddsATypeNamedAfterTheChosenLineTypeAndTakesIt)
{
    // The click on kNew opens the second dialog inside this callback, so both callbacks must be
    // registered before DoModal. No OK is clicked here: the IDOK result shows that accepting the
    // new type also closes the outer dialog.
    modal.onModal(KxLineInfosDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
        ChooseLineType(d, QStringLiteral("5"));
        d.click(KxLineInfosDialog::kNew);
    });
    modal.onModal(KxObjectTypeDlgSingle::kTemplateId, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("Objektart 5 für Linientyp 5"));
        EXPECT_FALSE(d.enabled(KxObjectTypeDlg::kLineType)) << "the line type is fixed";
        d.click(IDOK);
    });
    KxLineInfosDialog dialog(QStringLiteral("L1"), nullptr, nullptr, nullptr);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    KxObjectType* made = app.GetObjectTypes()->GetObjectType(QStringLiteral("5"), 0, 1);
    ASSERT_NE(made, nullptr) << "the new type stays in the table";
    EXPECT_EQ(dialog.GetObjectType(), made);
    EXPECT_EQ(made->GetLineTypeName(), QStringLiteral("5"));
    EXPECT_EQ(made->GetLineType(0), app.GetLineTypes()->GetLineType(QStringLiteral("5"), 0));
}

TEST_F(KxLineInfosDialogTest, TheSampleIsPaintedInTheTypesColourAlongTheMiddleOfItsFrame)
{
    // The start values make the test fail if the callback does not run: -1 is not greater than 0 /
    // 4.
    int coloured = -1, above = -1, width = 0;
    modal.onModal(KxLineInfosDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
        const QRect frame = d.rect(KxLineInfosDialog::kSample);
        const QImage shot = d.dialog()->GetWidget()->grab().toImage();
        // The grabbed image has device pixels while the frame is in logical ones. With a ratio of
        // 2, a frame at top 10 with height 20 has its middle in image row (10 + 10) * 2 = 40.
        const double ratio = shot.devicePixelRatio();
        const int y = int((frame.top() + frame.height() / 2) * ratio);
        width = frame.width();
        const auto count = [&](int row) {
            int n = 0;
            // Takes one sample per logical column, so the count is at most the frame width and can
            // be compared with it at each ratio. Only exact red counts; blended edge pixels do
            // not.
            for (int x = frame.left(); x < frame.left() + frame.width(); ++x)
                n += shot.pixelColor(int(x * ratio), row) == QColor(Qt::red) ? 1 : 0;
            return n;
        };
        coloured = count(y);
        above = count(int(frame.top() * ratio) + 1);
        d.click(IDOK);
    });
    // BAUM: the solid built-in line type 1 would be a full line; "2" is dotted, about every other pixel.
    KxLineInfosDialog dialog(QStringLiteral("L1"), tree, nullptr, nullptr);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // For a frame 100 wide the count has to lie above 25 and below 97, which leaves room for the
    // frame's border and for where the dots fall.
    EXPECT_GT(coloured, width / 4) << "the dotted sample in red";
    EXPECT_LT(coloured, width - 3) << "dotted, not solid";
    EXPECT_EQ(above, 0) << "only along the middle";
}

TEST_F(KxLineInfosDialogTest, TheTableAsksThroughTheDialogAndKeepsTheAttributes)
{
    // Two callbacks wait under the same template id and are used up in the order of registration:
    // the first query is answered with MAST, the second is cancelled.
    modal.onModal(KxLineInfosDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        ClickRow(d, QStringLiteral("MAST"));
        d.click(IDOK);
    });
    modal.onModal(KxLineInfosDialog::kTemplateId, [](kxw::test::UiProbe& d) { d.close(); });
    struct DialogFeedback : KxSilentFeedback
    {
        // Hands the table's question to the real dialog. The plain KxSilentFeedback used at the
        // end leaves the question undecided, which the table reports as 0, just like a cancel.
        bool Decide(KxDecision& decision) override { return KxDecisionDialogs::Show(decision); }
    } feedback;
    KxObjectTypes& types = *app.GetObjectTypes();
    tag_OBJINFO info{tree, QStringLiteral("A|B")};
    // Only an accepted choice writes to info, and then just the object type. The struct is reused
    // by the later calls, so mast still standing there shows that a cancel leaves it alone.
    EXPECT_EQ(types.QueryLineInfos(QStringLiteral("L1"), &info, feedback), 1);
    EXPECT_EQ(info.pObjType, mast);
    EXPECT_EQ(info.attributes, QStringLiteral("A|B"));
    EXPECT_EQ(types.QueryLineInfos(QStringLiteral("L1"), &info, feedback), 0) << "cancelled";
    EXPECT_EQ(info.pObjType, mast);
    KxSilentFeedback nobody;
    EXPECT_EQ(types.QueryLineInfos(QStringLiteral("L1"), &info, nobody), 0) << "nobody deciding";
}
