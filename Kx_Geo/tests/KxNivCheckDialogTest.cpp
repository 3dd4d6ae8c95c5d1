// KxNivCheckDialog offscreen, run as the geodetic facade's command "CheckNivInstrument" runs it (no parent, modal):
// the results follow the typing, the verdict waits for the whole second fore reading, the picture follows the field
// being typed, and OK writes the test to the list file.

#include "niv/ui/KxNivCheckDialog.h"

#include "KxObsListFiles.h"
#include "KxSketchPixels.h"
#include "niv/ui/KxNivCheckPicture.h"
#include "platform/KxIds.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxUiProbe.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <gtest/gtest.h>

namespace kxnivcheckdialogtest
{
using D = KxNivCheckDialog;

class KxNivCheckDialogTest : public KxObsListFiles
{
};

/// The dialog becomes the active window, as on the screen, so that the focus moves between its fields.
void Activate(kxw::test::UiProbe& d)
{
    d.window()->GetWidget()->activateWindow();
    QApplication::processEvents();
}

TEST_F(KxNivCheckDialogTest, TypedReadingsShowTheResultsAndOkListsTheTest)
{
    kxw::test::ModalDriver modal;
    modal.onModal(D::kTemplate, [](kxw::test::UiProbe& d) {
        auto* dialog = dynamic_cast<D*>(d.dialog());
        ASSERT_TRUE(dialog);
        Activate(d);
        EXPECT_EQ(dialog->GetFocusState(), 1);
        d.type(D::kBack1, QStringLiteral("1.5230"));
        d.type(D::kFore1, QStringLiteral("1.4120"));
        EXPECT_EQ(d.text(D::kRise1), QStringLiteral("0.1110"));
        EXPECT_EQ(dialog->GetFocusState(), 2);
        d.type(D::kBack2, QStringLiteral("1.6010"));
        d.type(D::kFore2, QStringLiteral("1.49"));
        EXPECT_EQ(d.text(D::kRise2), QStringLiteral("0.1110"));
        EXPECT_EQ(d.text(D::kNominal), QStringLiteral("Der Sollwert des zweiten Vorblicks beträgt 1.4900 m."));
        EXPECT_EQ(d.text(D::kVerdict), QString()) << "the second fore reading is still being typed";
        EXPECT_EQ(dialog->PictureState(), 4);
        d.type(D::kFore2, QStringLiteral("1.4901"));
        EXPECT_EQ(d.text(D::kRise2), QStringLiteral("0.1109"));
        EXPECT_EQ(d.text(D::kVerdict), QStringLiteral("Die Abweichung von 0.0001 m kann toleriert werden."));
        EXPECT_EQ(dialog->PictureState(), 5) << "the verdict hides the sight";
        d.type(D::kFore2, QStringLiteral("1.4890"));
        EXPECT_EQ(d.text(D::kVerdict), QStringLiteral("Das Fadenkreuz ist auf den Sollwert zu verschieben."));
        d.click(IDOK);
    });
    EXPECT_EQ(D::Run(nullptr), 1);
    const QString list = ListText();
    EXPECT_TRUE(list.contains(QStringLiteral("Instrument bei R-Latte        1.6010         1.4890       0.1120\n")))
        << list.toStdString();
    EXPECT_TRUE(list.contains(QStringLiteral("Sollwert des zweiten Vorblicks von    1.4900 m")));
}

TEST_F(KxNivCheckDialogTest, FocusFromTheFirstBackToTheSecondForeReadingSwitchesThePicture)
{
    kxw::test::ModalDriver modal;
    modal.onModal(D::kTemplate, [](kxw::test::UiProbe& d) {
        auto* dialog = dynamic_cast<D*>(d.dialog());
        ASSERT_TRUE(dialog);
        Activate(d);
        d.focus(D::kBack1);
        EXPECT_EQ(dialog->PictureState(), 1);
        d.focus(D::kFore2);
        EXPECT_EQ(dialog->GetFocusState(), 4);
        EXPECT_EQ(dialog->PictureState(), 4);
        d.close();
    });
    EXPECT_EQ(D::Run(nullptr), 0);
    EXPECT_EQ(ListText().trimmed(), QString()) << "cancel lists nothing";
}

/// The red pixels of the sky part (the sight and its letter) of the picture drawn in a state, at one pixel per unit.
QRect RedSight(int state)
{
    QImage image(KxNivCheckPicture::kUnitsAcross, KxNivCheckPicture::kUnitsDown, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    KxNivCheckPicture::Draw(painter, image.size(), state, 1.0, QStringLiteral("RV"), QStringLiteral(" ca. 25 m "));
    painter.end();
    return kxsketchtest::Classify(image.copy(0, 0, image.width(), 120)).red;
}

TEST(KxNivCheckPicture, TheSightArrowPointsAtTheStaffBeingRead)
{
    // Instrument in the middle: back sight from 171 to 22 at 71 units down, fore sight from 184 to 341.
    const QRect back1 = RedSight(1);
    EXPECT_LE(back1.left(), 23);
    EXPECT_GE(back1.right(), 165);
    EXPECT_LE(back1.right(), 180);
    EXPECT_LE(back1.top(), 71 - 25) << "the letter stands above the line";
    const QRect fore1 = RedSight(2);
    EXPECT_GE(fore1.left(), 175);
    EXPECT_GE(fore1.right(), 340);
    // Instrument at the back staff: the short back sight from 33 to 22 at 87, the long fore sight from 46 to 341.
    const QRect back2 = RedSight(3);
    EXPECT_LE(back2.right(), 45);
    EXPECT_GE(back2.bottom(), 86);
    const QRect fore2 = RedSight(4);
    EXPECT_LE(fore2.left(), 47);
    EXPECT_GE(fore2.right(), 340);
    EXPECT_TRUE(RedSight(5).isEmpty()) << "no sight with the verdict shown";
}
} // namespace kxnivcheckdialogtest
