// The option dialogs of the REB data types offscreen: the save options for 040 and 050 (caption, the number of
// alignments, the name record forced for 050, the gradient box following the gradients of the alignments and the
// decimal box following the gradient box, stored settings) and the load options of 040 (defaults, stored settings).

#include "KxDtmRegisterResources.h"
#include "axis/KxAxis.h"
#include "axis/formats/ui/KxAxisLoadD40Dialog.h"
#include "axis/formats/ui/KxAxisSaveD40Dialog.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxIds.h"
#include "tests/KxTestInstallation.h"
#include "testsupport/KxModalDriverGTest.h"

#include <QDir>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kxaxisrebdialogstest
{
using RebProbe = kxw::test::UiProbe;
using RebSave = KxAxisSaveD40Dialog;
using RebLoad = KxAxisLoadD40Dialog;

// Each test gets its own application, main window and installation below a temporary folder.
// Within one test the dialogs share this installation, which lets a later dialog find the settings
// an earlier one stored.
class KxAxisRebDialogsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxDtmRegisterResources();
        ASSERT_TRUE(temp.isValid());
        // An empty work folder means that the installation failed; the assertion then ends the
        // set-up before a dialog could run without its folders.
        ASSERT_FALSE(kxtest::InstallWithDataFolders(app, temp.path() + u'/').work.isEmpty());
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
        // The two alignments differ in one point that matters to the save dialog: plain has no
        // vertical element, and graded has one.
        plain = std::make_unique<KxAxis>(QStringLiteral("Achse 1"));
        graded = std::make_unique<KxAxis>(QStringLiteral("Achse 2"));
        graded->AddVtElement(10.0, 11.0, 0.0, 100.0, 0.0, 0.0);
    }
    void TearDown() override
    {
        // The window is declared after the application and so is destroyed before it. Taking it
        // out here keeps the application from holding a pointer to a window that is gone.
        app.SetMainWnd(nullptr);
        // Leaves the temporary folder before the QTemporaryDir member removes it, and gives the
        // next test the folder it would have had.
        QDir::setCurrent(previousFolder);
    }

    /// Runs the save dialog for the alignments and the code with the script; its options after OK.
    std::vector<int> Save(const std::vector<const KxAxis*>& axes, int code, std::function<void(RebProbe&)> script)
    {
        // DoModal blocks until the dialog closes, so the script has to be waiting before the
        // dialog is run.
        modal.onModal(RebSave::kTemplateId, std::move(script));
        RebSave dialog(axes, code);
        // A cancelled dialog gives an empty vector, which no accepted one can, as those return
        // three values.
        if (dialog.DoModal() != IDOK) return {};
        // The -1 is neither on nor off, so an option that GetOptions leaves unset would show up in
        // the comparison.
        int options[3] = {-1, -1, -1};
        dialog.GetOptions(options);
        // The order is name record, gradient, decimal point, and the expected vectors in the tests
        // follow it.
        return {options[0], options[1], options[2]};
    }

    // Read when the fixture is constructed, so before SetUp can change the current folder.
    QString previousFolder = QDir::currentPath();
    QTemporaryDir temp;
    KxWinApp app;
    kxw::Wnd mainWindow;
    kxw::test::ModalDriver modal;
    std::unique_ptr<KxAxis> plain;
    std::unique_ptr<KxAxis> graded;
};
} // namespace kxaxisrebdialogstest

using kxaxisrebdialogstest::KxAxisRebDialogsTest;

TEST_F(KxAxisRebDialogsTest, The040SaveOptionsStartFromTheGradientsAndTheDecimalBoxFollowsTheGradientBox)
{
    using namespace kxaxisrebdialogstest;
    // One alignment with a gradient among the two is enough to switch the gradient box on and
    // enable it.
    const std::vector<int> options = Save({plain.get(), graded.get()}, 2002, [](RebProbe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("Achse speichern im Format DA40"));
        EXPECT_EQ(d.text(RebSave::kCount), QStringLiteral("Es werden 2 Achsen gespeichert."));
        EXPECT_EQ(d.check(RebSave::kNameRecord), 0);
        EXPECT_TRUE(d.enabled(RebSave::kNameRecord));
        EXPECT_EQ(d.check(RebSave::kGradient), 1);
        EXPECT_TRUE(d.enabled(RebSave::kGradient));
        EXPECT_TRUE(d.enabled(RebSave::kDecimalPoint));
        // Two clicks take the gradient box off and on again, and the decimal box is disabled and
        // enabled with it. The decimal box itself is clicked once at the end, which accounts for
        // the last 1 in the result.
        d.click(RebSave::kGradient);
        EXPECT_FALSE(d.enabled(RebSave::kDecimalPoint));
        d.click(RebSave::kGradient);
        EXPECT_TRUE(d.enabled(RebSave::kDecimalPoint));
        d.click(RebSave::kDecimalPoint);
        d.click(IDOK);
    });
    EXPECT_EQ(options, (std::vector<int>{0, 1, 1}));

    // Without a gradient the gradient box is off and disabled, and so is the decimal box.
    const std::vector<int> without = Save({plain.get()}, 2002, [](RebProbe& d) {
        EXPECT_EQ(d.text(RebSave::kCount), QStringLiteral("Es werden 1 Achsen gespeichert."));
        EXPECT_EQ(d.check(RebSave::kGradient), 0);
        EXPECT_FALSE(d.enabled(RebSave::kGradient));
        EXPECT_FALSE(d.enabled(RebSave::kDecimalPoint));
        EXPECT_EQ(d.check(RebSave::kDecimalPoint), 1) << "stored by the first save";
        d.click(IDOK);
    });
    // The decimal box still shows its stored check, but a disabled box counts as off, so the
    // option comes back as 0 along with the gradient.
    EXPECT_EQ(without, (std::vector<int>{0, 0, 0}));
}

TEST_F(KxAxisRebDialogsTest, The050SaveOptionsAlwaysWriteTheNameRecordAndKeepTheStoredChoiceOf040)
{
    using namespace kxaxisrebdialogstest;
    // For this code the name record is checked and locked, so the first option is 1 without any
    // click.
    const std::vector<int> band = Save({graded.get()}, 2003, [](RebProbe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("Achse speichern im Format DA50"));
        EXPECT_EQ(d.check(RebSave::kNameRecord), 1);
        EXPECT_FALSE(d.enabled(RebSave::kNameRecord));
        d.click(IDOK);
    });
    EXPECT_EQ(band, (std::vector<int>{1, 1, 0}));
    // The click before the cancel is deliberate: it changes the box, so the next dialog can show
    // that the change was dropped.
    const std::vector<int> cancelled = Save({graded.get()}, 2002, [](RebProbe& d) {
        EXPECT_EQ(d.check(RebSave::kNameRecord), 0) << "the forced box of 050 is not stored";
        d.click(RebSave::kNameRecord);
        d.click(IDCANCEL);
    });
    EXPECT_TRUE(cancelled.empty());
    // The same click now ends in OK, which stores it. The dialog opened after this one has to
    // start with the box checked.
    const std::vector<int> stored = Save({graded.get()}, 2002, [](RebProbe& d) {
        EXPECT_EQ(d.check(RebSave::kNameRecord), 0) << "a cancel stores nothing";
        d.click(RebSave::kNameRecord);
        d.click(IDOK);
    });
    EXPECT_EQ(stored, (std::vector<int>{1, 1, 0}));
    Save({graded.get()}, 2002, [](RebProbe& d) {
        EXPECT_EQ(d.check(RebSave::kNameRecord), 1);
        d.click(IDOK);
    });
}

TEST_F(KxAxisRebDialogsTest, The040LoadOptionsStartFromTheirDefaultsAndComeBackAsStored)
{
    using namespace kxaxisrebdialogstest;
    // The script clicks all three boxes away from their defaults of off, on, off, so each stored
    // value differs from what a fresh dialog would show.
    modal.onModal(RebLoad::kTemplateId, [](RebProbe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("Achse von Datenart DA40 laden"));
        EXPECT_EQ(d.check(RebLoad::kNameFromFile), 0);
        EXPECT_EQ(d.check(RebLoad::kGradientFile), 1);
        EXPECT_EQ(d.check(RebLoad::kCircular), 0);
        d.click(RebLoad::kNameFromFile);
        d.click(RebLoad::kGradientFile);
        d.click(RebLoad::kCircular);
        d.click(IDOK);
    });
    int options[3] = {-1, -1, -1};
    {
        RebLoad dialog;
        ASSERT_EQ(dialog.DoModal(), IDOK);
        dialog.GetOptions(options);
    }
    // The order is name from file, gradient file, circular: the defaults 0, 1, 0 have become 1, 0,
    // 1.
    EXPECT_EQ(std::vector<int>(options, options + 3), (std::vector<int>{1, 0, 1}));
    modal.onModal(RebLoad::kTemplateId, [](RebProbe& d) {
        EXPECT_EQ(d.check(RebLoad::kNameFromFile), 1);
        EXPECT_EQ(d.check(RebLoad::kGradientFile), 0);
        EXPECT_EQ(d.check(RebLoad::kCircular), 1);
        d.click(IDCANCEL);
    });
    // A new dialog object has no memory of the first, which is already destroyed, so the checks it
    // shows must come from the stored settings.
    RebLoad again;
    EXPECT_EQ(again.DoModal(), IDCANCEL);
}
