// The colour-ramp dialogs "Farbverlauf" offscreen: the elevation form opens on the model's range, refuses bad ramps
// on OK with the German message of the check (handed to the dialog's feedback) and stays open, keeps
// what it stored, and puts its ramp into a class list; the slope form writes its texts in the notation of its
// start text.

#include "KxDtmRegisterResources.h"
#include "display/ui/KxEditGradientGDialog.h"
#include "display/ui/KxEditGradientSDialog.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxMsg.h"
#include "tests/KxTestInstallation.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kxeditgradientdialogtest
{
using Probe = kxw::test::UiProbe;
using D = KxEditGradientDialog;

// Each test gets a fresh application whose data folders lie in a temporary directory. The handlers
// for its dialogs are queued on the modal driver before DoModal, because that call does not return
// until the handler has closed the form.
class KxEditGradientDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxDtmRegisterResources();
        // A fatal failure here makes gtest skip the test body, so no dialog opens on a
        // half-installed application; TearDown still runs.
        ASSERT_TRUE(temp.isValid());
        ASSERT_FALSE(kxtest::InstallWithDataFolders(app, temp.path() + u'/').work.isEmpty());
        // The elevation test needs this clean start: its first form must open on the model's
        // range, while a later one opens on the stored ramp.
        app.GetPersist()->ResetChain();
    }
    // Runs before the members are destroyed, so the process has left the temporary folder by the
    // time it is deleted.
    void TearDown() override { QDir::setCurrent(previousFolder); }

    // Taken when the fixture is constructed, ahead of SetUp, and therefore the folder the test
    // started in.
    QString previousFolder = QDir::currentPath();
    // Declared before the application, so it is destroyed after it and the data folders outlast
    // their user.
    QTemporaryDir temp;
    KxWinApp app;
    kxw::test::ModalDriver modal;
};

TEST_F(KxEditGradientDialogTest, ElevationFormRefusesBadRampsAndStoresTheGoodOne)
{
    modal.onModal(KxEditGradientDialog::kElevationTemplateId, [](Probe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("Farbverlauf"));
        // The range is shown rounded to four decimals: 100.12349 becomes 100.1235 and 109.98766
        // becomes 109.9877.
        EXPECT_EQ(d.text(D::kFrom), QStringLiteral("100.1235"));
        EXPECT_EQ(d.text(D::kTo), QStringLiteral("109.9877"));
        d.type(D::kFrom, QStringLiteral("100"));
        d.type(D::kTo, QStringLiteral("110"));
        // (110 - 100) / 0.005 gives 2000 steps, above the limit of 1000.
        d.type(D::kStep, QStringLiteral("0.005"));
        d.click(IDOK);
        EXPECT_TRUE(d.window()->IsWindowVisible()) << "2000 steps";
        d.type(D::kFrom, QStringLiteral("110"));
        d.type(D::kTo, QStringLiteral("100"));
        // A step of 1 stays in the field for the third attempt, which then has ten steps and is
        // accepted.
        d.type(D::kStep, QStringLiteral("1"));
        d.click(IDOK);
        EXPECT_TRUE(d.window()->IsWindowVisible()) << "start above end";
        d.type(D::kFrom, QStringLiteral("100"));
        d.type(D::kTo, QStringLiteral("110"));
        d.click(IDOK);
    });
    KxRecordingFeedback feedback;
    KxEditGradientGDialog dialog(100.12349, 109.98766, nullptr, &feedback);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // Exactly two messages, in the order of the refused attempts; the accepted OK adds none.
    EXPECT_EQ(feedback.Messages(),
              (QStringList{QStringLiteral("Aus den eingegebenen Werten ergeben sich keine oder mehr als 1000 Abstufungen!"),
                           QStringLiteral("Der Anfangswert 110.000000 muss kleiner als der Endwert 100.000000 sein.")}));
    std::vector<double> levels = {1.0};
    std::vector<std::int32_t> colors = {5};
    dialog.ApplyToClasses(levels, colors);
    ASSERT_EQ(levels.size(), 12u);
    // The ten steps from 100 to 110 take the colours at index 1 to 10, from the ramp's start
    // colour to its end colour.
    EXPECT_EQ(colors[1], 0xFF0000);
    EXPECT_EQ(colors[10], 0x00FF00);

    // The next dialog opens on what this one stored, whatever the model; "<" and ">" take the model's range.
    modal.onModal(KxEditGradientDialog::kElevationTemplateId, [](Probe& d) {
        // The stored start of 100 wins although this form was given the range 0 to 50.
        EXPECT_EQ(d.text(D::kFrom), QStringLiteral("100.0000"));
        EXPECT_EQ(d.text(D::kStep), QStringLiteral("1.0000"));
        d.click(D::kToMinimum);
        d.click(D::kToMaximum);
        EXPECT_EQ(d.text(D::kFrom), QStringLiteral("0.0000"));
        EXPECT_EQ(d.text(D::kTo), QStringLiteral("50.0000"));
        d.click(IDOK);
    });
    KxEditGradientGDialog next(0.0, 50.0, nullptr, &feedback);
    ASSERT_EQ(next.DoModal(), IDOK);
    EXPECT_EQ(next.Ramp().from, 0.0);
    EXPECT_EQ(next.Ramp().to, 50.0);
}

TEST_F(KxEditGradientDialogTest, ClicksIntoThePreviewsFifthsChooseTheColours)
{
    // The two handlers serve the colour dialogs in order: the start colour first, then the end
    // colour.
    modal.onFileDialog([](kxw::FileDialogRecord& colour) {
        EXPECT_EQ(colour.colour, 0xFF0000u);
        colour.colour = 0x0000FF;
        colour.accepted = true;
        return true;
    });
    modal.onFileDialog([](kxw::FileDialogRecord& colour) {
        EXPECT_EQ(colour.colour, 0x00FF00u);
        colour.colour = 0x00FFFF;
        colour.accepted = true;
        return true;
    });
    modal.onModal(KxEditGradientDialog::kElevationTemplateId, [](Probe& d) {
        const QRect preview = d.rect(D::kPreview);
        // Three clicks meet only two handlers, as the middle one is to open no colour dialog.
        // SendMessage returns after the click is handled, so the choices cannot overlap.
        for (const int x : {preview.left() + 2, preview.center().x(), preview.right() - 2})
            d.window()->SendMessage(kxm::WM_LBUTTONDOWN, 0, kxw::MakeLParam(x, preview.center().y()));
        d.click(IDOK);
    });
    KxEditGradientGDialog dialog(0.0, 10.0, nullptr);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.Ramp().colorFrom, 0x0000FFu);
    EXPECT_EQ(dialog.Ramp().colorTo, 0x00FFFFu);
}

/// The slope form from `from` to `to`: its step text when it opens and the first class text of its ramp.
void CheckSlopeNotation(kxw::test::ModalDriver& modal, const QString& from, const QString& to, const QString& step,
                        const QString& firstText)
{
    // Capturing by reference works because the handler runs inside DoModal below, while the
    // arguments still exist.
    modal.onModal(KxEditGradientDialog::kSlopeTemplateId, [&](Probe& d) {
        EXPECT_EQ(d.text(D::kFrom), from);
        EXPECT_EQ(d.text(D::kStep), step);
        d.click(IDOK);
    });
    KxEditGradientSDialog dialog(from, to, nullptr);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    std::vector<KxDtmSlopeClass> classes;
    dialog.ApplyToClasses(classes);
    // The offered step is a tenth of the range, hence ten classes: (50 % - 10 %) / 10 = 4 %.
    ASSERT_EQ(classes.size(), 10u);
    // A class is named by the upper end of its step, so the first one after 10 % reads 14 %.
    EXPECT_EQ(classes.front().text, firstText);
    EXPECT_EQ(classes.back().text, KxColorRamp::FormatInclination(classes.back().inclination, to));
}

TEST_F(KxEditGradientDialogTest, SlopeFormFromPercentWritesPercent)
{
    CheckSlopeNotation(modal, QStringLiteral("10 %"), QStringLiteral("50 %"), QStringLiteral("4.0000 %"),
                       QStringLiteral("14.0000 %"));
}

TEST_F(KxEditGradientDialogTest, SlopeFormFromRatioWritesRatios)
{
    // Steps are equal in inclination, not in the ratio's second number: 1 : 2 to 1 : 1 is 0.5 to
    // 1.0, a tenth is 0.05 or 1 : 20, and the first class ends at 0.55, or 1 : 1.8182.
    CheckSlopeNotation(modal, QStringLiteral("1 : 2"), QStringLiteral("1 : 1"), QStringLiteral("1 : 20.0000"),
                       QStringLiteral("1 : 1.8182"));
}
} // namespace kxeditgradientdialogtest
