// KxDtmSave58Dialog offscreen: opens with horizon "10" and the 049 box off (layout radios disabled, layout 0);
// refuses the horizon "-1" with message 18305 and stays open, takes an empty horizon as 0; with the box on the
// chosen radio gives layout 1 or 2; the values are stored in "DtmSave58Dialog" and come back; the answer function
// hands them to the decision.

#include "KxDtmRegisterResources.h"
#include "framework/ui/KxWinApp.h"
#include "model/KxDtmSave58Decision.h"
#include "model/ui/KxDtmSave58Dialog.h"
#include "platform/KxIds.h"
#include "tests/KxTestInstallation.h"
#include "testsupport/KxModalDriverGTest.h"

#include <QDir>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace kxdtmsave58dialogtest
{
using Probe = kxw::test::UiProbe;
using D = KxDtmSave58Dialog;

// The dialog runs modally inside KxDtmAnswerSave58, so a test first queues its script and box
// answers with the driver and then calls the function. The expectations on the controls run within
// that call.
class KxDtmSave58DialogTest : public ::testing::Test
{
protected:
    // Every test gets an installation in a temporary folder of its own, so values stored by one
    // test cannot change the defaults another expects.
    void SetUp() override
    {
        KxDtmRegisterResources();
        ASSERT_TRUE(temp.isValid());
        ASSERT_FALSE(kxtest::InstallWithDataFolders(app, temp.path() + u'/').work.isEmpty());
        // The message of the dialog is a box over the main window.
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
    }
    void TearDown() override
    {
        // Members are destroyed in reverse order, the main window before the app; the app must not
        // keep a pointer to it.
        app.SetMainWnd(nullptr);
        // Leaves the temporary folder before its destructor deletes it.
        QDir::setCurrent(previousFolder);
    }

    // Initialised when the fixture is built, hence before SetUp installs anything and can change
    // the current folder.
    QString previousFolder = QDir::currentPath();
    QTemporaryDir temp;
    KxWinApp app;
    kxw::Wnd mainWindow;
    kxw::test::ModalDriver modal;
};

TEST_F(KxDtmSave58DialogTest, OpensWithTheDefaultsAndTheLayoutRadiosDisabled)
{
    modal.onModal(D::kTemplateId, [](Probe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("DGM auf Datenart 058 ausgeben"));
        EXPECT_EQ(d.text(D::kHorizon), QStringLiteral("10"));
        EXPECT_EQ(d.check(D::kLines), 0);
        // The connected layout is preselected even while disabled; the decision still gets layout
        // 0 because the box is off.
        EXPECT_EQ(d.check(D::kConnectedLines), 1);
        EXPECT_FALSE(d.enabled(D::kConnectedLines));
        EXPECT_FALSE(d.enabled(D::kSingleLines));
        d.click(IDOK);
    });
    KxDtmSave58Decision decision(QStringLiteral("/tmp/model.058"));
    ASSERT_TRUE(KxDtmAnswerSave58(decision));
    EXPECT_TRUE(decision.accepted);
    EXPECT_EQ(decision.horizon, 10);
    EXPECT_EQ(decision.layout, 0);
}

TEST_F(KxDtmSave58DialogTest, RefusesMinusOneWithTheMessageAndTakesAnEmptyHorizonAsZero)
{
    // The answer to the message box, 1 for OK, has to be queued before the dialog runs, since the
    // box opens in the middle of the script.
    modal.onBoxId(D::kHorizonRange, 1);
    modal.onModal(D::kTemplateId, [this](Probe& d) {
        d.type(D::kHorizon, QStringLiteral("-1"));
        d.click(IDOK);
        ASSERT_EQ(modal.boxes().size(), 1) << "the dialog stays open";
        const kxw::MessageBoxRecord& box = modal.boxes().front();
        EXPECT_EQ(box.text, QStringLiteral("Als Horizont ist eine Nummer zwischen 0 und 99 einzugeben."));
        EXPECT_EQ(box.tag, QStringLiteral("DtmImEx"));
        EXPECT_EQ(box.picture, 1055U);
        EXPECT_EQ(box.helpId, D::kTemplateId);
        EXPECT_EQ(d.focusId(), D::kHorizon);
        d.type(D::kHorizon, QString());
        d.click(IDOK);
    });
    KxDtmSave58Decision decision(QStringLiteral("/tmp/model.058"));
    ASSERT_TRUE(KxDtmAnswerSave58(decision));
    EXPECT_EQ(decision.horizon, 0);
    // Still the one box from "-1": the empty horizon was accepted without a message.
    EXPECT_EQ(modal.boxes().size(), 1);
}

TEST_F(KxDtmSave58DialogTest, TheLineBoxEnablesTheLayoutsAndTheChoiceIsStored)
{
    struct Case
    {
        int radio;
        int layout;
    };
    // Single lines come first because connected lines are the default, so the first turn needs the
    // click to take effect. The second turn then has to replace the stored choice.
    for (const Case c : {Case{D::kSingleLines, 2}, Case{D::kConnectedLines, 1}}) {
        modal.onModal(D::kTemplateId, [c](Probe& d) {
            d.type(D::kHorizon, QStringLiteral("42"));
            // A click toggles the box, so it must be off at this point. It is off by default in
            // the first turn, and the second dialog of a turn stores it as off again for the next
            // one.
            d.click(D::kLines);
            EXPECT_TRUE(d.enabled(D::kConnectedLines));
            EXPECT_TRUE(d.enabled(D::kSingleLines));
            d.click(c.radio);
            d.click(IDOK);
        });
        KxDtmSave58Decision decision(QStringLiteral("/tmp/model.058"));
        ASSERT_TRUE(KxDtmAnswerSave58(decision));
        EXPECT_EQ(decision.horizon, 42);
        EXPECT_EQ(decision.layout, c.layout);

        // A second dialog in the same installation, which can know 42 and the radio only from what
        // the first one stored.
        modal.onModal(D::kTemplateId, [c](Probe& d) {
            EXPECT_EQ(d.text(D::kHorizon), QStringLiteral("42")) << "stored";
            EXPECT_EQ(d.check(D::kLines), 1);
            EXPECT_EQ(d.check(c.radio), 1);
            EXPECT_TRUE(d.enabled(D::kSingleLines));
            d.click(D::kLines);
            EXPECT_FALSE(d.enabled(D::kConnectedLines));
            EXPECT_FALSE(d.enabled(D::kSingleLines));
            d.click(IDOK);
        });
        KxDtmSave58Decision off(QStringLiteral("/tmp/model.058"));
        ASSERT_TRUE(KxDtmAnswerSave58(off));
        EXPECT_EQ(off.layout, 0) << "the box off gives layout 0 whatever radio is set";
    }
}

TEST_F(KxDtmSave58DialogTest, CancelHandsNothingOverAndStoresNothing)
{
    modal.onModal(D::kTemplateId, [](Probe& d) {
        d.type(D::kHorizon, QStringLiteral("55"));
        d.click(IDCANCEL);
    });
    KxDtmSave58Decision decision(QStringLiteral("/tmp/model.058"));
    EXPECT_FALSE(KxDtmAnswerSave58(decision));
    EXPECT_FALSE(decision.accepted);
    // Opens again to look at the stored state: the horizon is back at 10, so the 55 typed before
    // the cancel was not kept.
    modal.onModal(D::kTemplateId, [](Probe& d) {
        EXPECT_EQ(d.text(D::kHorizon), QStringLiteral("10"));
        d.click(IDCANCEL);
    });
    EXPECT_FALSE(KxDtmAnswerSave58(decision));
}
} // namespace kxdtmsave58dialogtest
