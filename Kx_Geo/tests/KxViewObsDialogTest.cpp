// The dialog of the observation view offscreen: the defaults without stored choices, one stored colour for every
// terrestrial kind, the samples painted in the contrast colour over the view's background (nothing where a kind is
// not shown), and OK storing the colours of distances and GNSS and the flags only.

#include "obsmodel/ui/KxViewObsDialog.h"

#include "KxObsListFiles.h"
#include "files/KxPersistence.h"
#include "platform/KxIds.h"
#include "testsupport/KxModalDriverGTest.h"

#include <QImage>

namespace viewobsdialogtest
{
using Dialog = KxViewObsDialog;

// The settings file lies in the test's temporary folder. Handlers are registered with the modal
// driver before DoModal, which returns only after the handler has closed the dialog.
class KxViewObsDialogTest : public KxObsListFiles
{
protected:
    // Reads the file from disk, so the tests see what OK has written and not what the dialog holds
    // in memory.
    QString UserSettings() const { return QString::fromUtf8(Read(temp.path() + QStringLiteral("/usr/KxUser.INI"))); }
    kxw::test::ModalDriver modal;
};

/// Whether any pixel of the rectangle differs from the colour.
bool Painted(const QImage& image, const QRect& box, QRgb colour)
{
    // bottom() and right() of a QRect are the last row and column inside it, hence the comparison
    // with <=.
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            if (image.pixel(x, y) != colour) return true;
        }
    }
    return false;
}
} // namespace viewobsdialogtest

using viewobsdialogtest::Dialog;
using viewobsdialogtest::KxViewObsDialogTest;

TEST_F(KxViewObsDialogTest, DefaultsWithoutStoredChoices)
{
    Dialog dialog(0xFFFFFF, nullptr);
    // Loading works without showing the dialog, so the defaults can be checked without a modal
    // run.
    dialog.LoadSettings();
    EXPECT_EQ(dialog.GetColor(Dialog::kDistances), 0xFF0000u);
    EXPECT_EQ(dialog.GetColor(Dialog::kZenith), 0xFF0000u);
    EXPECT_EQ(dialog.GetColor(Dialog::kGnss), 0x00FF00u);
    const bool shown[Dialog::kKinds] = {true, true, false, false, true};
    for (int k = 0; k < Dialog::kKinds; ++k)
        EXPECT_EQ(dialog.IsShown(k), shown[k]) << k;
    EXPECT_TRUE(dialog.AsObserved());
    EXPECT_TRUE(dialog.PolarPoints());
}

TEST_F(KxViewObsDialogTest, PaintsTheShownSamplesAndStoresOnlyTwoColours)
{
    // COLOR1 and COLOR2 differ on purpose: directions still have to come out as 255, the one
    // colour of the terrestrial kinds. SHOW4 switches on zenith angles, which are off by default,
    // so that there is a sample to look at.
    kxtest::WriteFile(temp.path() + QStringLiteral("/usr/KxUser.INI"),
                      "[ObsColors]\r\nCOLOR1=255\r\nCOLOR2=65280\r\nSHOW4=1\r\nSHOWPOLAR=0\r\n");
    // The file was written past the persistence object, so its chain is reset before the dialog
    // reads its settings.
    app.GetPersist()->ResetChain();
    modal.onModal(Dialog::kTemplate, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("Ansicht der Messwerte"));
        EXPECT_EQ(d.check(Dialog::kFirstShow + Dialog::kZenith), 1);
        EXPECT_EQ(d.check(Dialog::kPolarPoints), 0);
        const QImage face = d.dialog()->GetWidget()->grab().toImage();
        const QRgb white = qRgb(255, 255, 255);
        // One pixel is taken off on each side so that the border of the sample does not count as
        // painted.
        const QRect heights = d.rect(Dialog::kFirstSample + Dialog::kHeights).adjusted(1, 1, -1, -1);
        const QRect zenith = d.rect(Dialog::kFirstSample + Dialog::kZenith).adjusted(1, 1, -1, -1);
        // In an empty rectangle Painted finds no pixel and returns false, which would look like a
        // sample that is not shown.
        ASSERT_FALSE(zenith.isEmpty());
        EXPECT_EQ(face.pixel(heights.left() + 1, heights.top() + 1), white) << "the view's background";
        EXPECT_FALSE(viewobsdialogtest::Painted(face, heights, white)) << "height differences are not shown";
        EXPECT_TRUE(viewobsdialogtest::Painted(face, zenith, white));
        // Distances are shown by default, so this click switches them off; SHOW1=0 is looked for
        // in the stored file.
        d.click(Dialog::kFirstShow + Dialog::kDistances);
        d.click(IDOK);
    });
    Dialog dialog(0xFFFFFF, nullptr);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetColor(Dialog::kDirections), 255u) << "every terrestrial kind takes the stored colour";
    EXPECT_FALSE(dialog.IsShown(Dialog::kDistances));
    const QString stored = UserSettings();
    EXPECT_TRUE(stored.contains(QStringLiteral("COLOR1=255"))) << stored.toStdString();
    EXPECT_TRUE(stored.contains(QStringLiteral("SHOW1=0"))) << stored.toStdString();
    EXPECT_TRUE(stored.contains(QStringLiteral("COLOR5="))) << stored.toStdString();
    // COLOR3 was not in the file before, so its absence shows that OK writes no colour for the
    // kinds that share COLOR1.
    EXPECT_FALSE(stored.contains(QStringLiteral("COLOR3"))) << stored.toStdString();
}

TEST_F(KxViewObsDialogTest, AClickIntoASampleChoosesTheColourOfItsGroup)
{
    // The two handlers are used in the order of the clicks below: the first accepts a new colour
    // for directions, the second returns false and so cancels the choice for GNSS.
    modal.onFileDialog([](kxw::FileDialogRecord& r) {
        EXPECT_EQ(r.kind, kxw::FileDialogRecord::Kind::Colour);
        EXPECT_EQ(r.colour, 0xFF0000u) << "the colour of directions";
        r.colour = 0x00FFFF;
        return true;
    });
    modal.onFileDialog([](kxw::FileDialogRecord& r) {
        EXPECT_EQ(r.colour, 0x00FF00u) << "the colour of GNSS vectors";
        return false;
    });
    modal.onModal(Dialog::kTemplate, [](kxw::test::UiProbe& d) {
        auto* dialog = dynamic_cast<Dialog*>(d.dialog());
        ASSERT_NE(dialog, nullptr);
        // The mouse handler of the dialog is called directly, with the centre of the sample packed
        // into the message parameter, since a sample has no button to click.
        const auto clickInto = [&](int id) {
            const QPoint at = d.rect(id).center();
            dialog->OnLButtonDown(0, kxw::MakeLParam(at.x(), at.y()));
        };
        clickInto(Dialog::kFirstSample + Dialog::kDirections);
        EXPECT_EQ(dialog->GetColor(Dialog::kDistances), 0x00FFFFu) << "one colour for every terrestrial kind";
        EXPECT_EQ(dialog->GetColor(Dialog::kZenith), 0x00FFFFu);
        EXPECT_EQ(dialog->GetColor(Dialog::kGnss), 0x00FF00u);
        clickInto(Dialog::kFirstSample + Dialog::kGnss);
        EXPECT_EQ(dialog->GetColor(Dialog::kGnss), 0x00FF00u) << "cancelled";
        d.click(IDOK);
    });
    Dialog dialog(0xFFFFFF, nullptr);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // The file holds decimal numbers: 0x00FFFF is written as 65535.
    EXPECT_TRUE(UserSettings().contains(QStringLiteral("COLOR1=65535"))) << UserSettings().toStdString();
}
