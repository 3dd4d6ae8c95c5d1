// KxListColorDialog: the value of a colour cell that may take the layer's colour (bit 30 set: an
// individual colour), with "Verschiedene" for rows of differing values.

#include "list/ui/KxListColorDialog.h"

#include "platform/KxCtrl.h"
#include "platform/KxIds.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxUiProbe.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <gtest/gtest.h>

using kxw::test::ModalDriver;
using kxw::test::UiProbe;

namespace
{
// Opens the colour dialog modally with a title, a value and a flag for differing values, and lets
// a script play the user. The script is registered with the ModalDriver under the dialog's
// template id before DoModal, runs while the dialog is open and must end it with OK or Cancel. The
// tests then compare the choices offered, the visibility of the swatch and the value returned
// after OK.
constexpr int kChoice = KxListColorDialog::kChoiceId;
constexpr int kSwatch = KxListColorDialog::kSwatchId;
// Combined with a colour in the low 24 bits, red in the lowest byte: individual red is this bit |
// 0x0000FF.
constexpr unsigned kIndividual = KxListColorDialog::kIndividualBit;

// sendEvent delivers the press synchronously, so whatever the swatch does in response has finished
// when this returns, and the event may live on the stack.
void ClickInto(UiProbe& d, int id)
{
    QWidget* widget = d.ctrl(id)->GetWidget();
    const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
}
} // namespace

// The flag for differing values outweighs the value: the third case carries the individual bit,
// yet "Verschiedene" is selected and the swatch stays hidden. That extra first entry also moves
// the other two down by one.
TEST(ListColorDialog, OpensOnTheChoiceTheValueHolds)
{
    struct Case
    {
        const char* name;
        unsigned value;
        int various;
        QStringList items;
        int selected;
        bool swatch;
    };
    const std::vector<Case> cases = {
        {"individual red", kIndividual | 0x0000FF, 0, {"Von Layer", "Individuell"}, 1, true},
        {"by layer", 0x0000FF, 0, {"Von Layer", "Individuell"}, 0, false},
        {"various", kIndividual | 0x0000FF, 1, {"Verschiedene", "Von Layer", "Individuell"}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KxListColorDialog dialog(QStringLiteral("Farbe der Linie"), c.value, c.various, nullptr);
        ModalDriver modal;
        modal.onModal(KxListColorDialog::kTemplateId, [&c](UiProbe& d) {
            EXPECT_EQ(d.caption(), QStringLiteral("Farbe der Linie"));
            EXPECT_EQ(d.comboItems(kChoice), c.items);
            EXPECT_EQ(d.comboSel(kChoice), c.selected);
            EXPECT_EQ(d.visible(kSwatch), c.swatch);
            d.click(IDCANCEL);
        });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    }
}

TEST(ListColorDialog, OkWithoutChangeGivesTheSameValue)
{
    KxListColorDialog dialog(QStringLiteral("Farbe"), kIndividual | 0xFF0000, 0, nullptr);
    ModalDriver modal;
    modal.onModal(KxListColorDialog::kTemplateId, [](UiProbe& d) { d.click(IDOK); });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetValue(), kIndividual | 0xFF0000);
}

TEST(ListColorDialog, ChoosingIndividualShowsTheSwatchWithTheKeptColour)
{
    KxListColorDialog dialog(QStringLiteral("Farbe"), 0x0000FF, 0, nullptr);
    bool shown = false;
    ModalDriver modal;
    modal.onModal(KxListColorDialog::kTemplateId, [&shown](UiProbe& d) {
        d.select(kChoice, 1);
        // Visibility is read inside the script because the click on OK below ends the dialog.
        shown = d.visible(kSwatch);
        d.click(IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(shown);
    EXPECT_EQ(dialog.GetValue(), kIndividual | 0x0000FF);
}

TEST(ListColorDialog, VariousKeepsTheDialogOpenUntilAnotherChoice)
{
    KxListColorDialog dialog(QStringLiteral("Farbe"), 0x123456, 1, nullptr);
    bool openAfterOk = false;
    ModalDriver modal;
    modal.onModal(KxListColorDialog::kTemplateId, [&openAfterOk, &dialog](UiProbe& d) {
        d.click(IDOK);
        openAfterOk = dialog.IsWindow() && dialog.IsVarious();
        // With "Verschiedene" at index 0, index 1 is "Von Layer" here, not "Individuell".
        d.select(kChoice, 1);
        d.click(IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(openAfterOk) << "OK with Verschiedene chosen does nothing";
    EXPECT_EQ(dialog.GetValue(), 0x123456u) << "Von Layer: bit 30 clear";
}

TEST(ListColorDialog, AClickIntoTheSwatchChoosesTheColour)
{
    KxListColorDialog dialog(QStringLiteral("Farbe"), kIndividual | 0x00FF00, 0, nullptr);
    std::uint32_t offered = 0;
    ModalDriver modal;
    // The file dialog hook also receives the colour selection: the record arrives with the current
    // colour, and what the hook writes into it becomes the choice.
    modal.onFileDialog([&offered](kxw::FileDialogRecord& r) {
        offered = r.colour;
        r.colour = 0x336699;
        return true;
    });
    modal.onModal(KxListColorDialog::kTemplateId, [](UiProbe& d) {
        ClickInto(d, kSwatch);
        d.click(IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // The colour is offered without bit 30, while the dialog's value carries the bit again
    // together with the new colour.
    EXPECT_EQ(offered, 0x00FF00u);
    EXPECT_EQ(dialog.GetValue(), kIndividual | 0x336699);
}
