// KxObsViewOptions: the defaults, the user's settings of the view dialog read once (colours 2 to 4 follow colour
// 1, the sheet kinds start as the view kinds), the drawing bits, the description of a sheet drawing and the sheet
// drawing's layers and sizes; the facade's description over its store; the dialog "Ansicht der Messwerte" over the
// settings and the facade's command that takes its answer.

#include "obsanalysis/KxObsViewOptions.h"
#include "facade/KxGeoFacade.h"
#include "files/KxPersistence.h"
#include "framework/ui/KxWinApp.h"
#include "obsanalysis/KxObsViewDecision.h"
#include "obsmodel/ui/KxViewObsDialog.h"
#include "platform/KxIds.h"
#include "tests/KxTestInstallation.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"

#include "KxPtCalcTaskProject.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{
// Each test gets its own installation in a temporary folder, so stored settings do not pass from
// one test to the next. The members are built in the order written: previousFolder notes the
// working folder before SetUp installs anything, and app is destroyed before the temp folder it
// works in.
class KxObsViewOptionsTest : public ::testing::Test
{
protected:
    // A failed assert here is fatal, and the test body is then not run.
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        ASSERT_FALSE(kxtest::InstallWithDataFolders(app, temp.path() + u'/').work.isEmpty());
    }
    // Runs before the members are destroyed, so the process has left the temporary folder by the
    // time QTemporaryDir removes it.
    void TearDown() override { QDir::setCurrent(previousFolder); }
    // The type of the argument is the type stored: the tests pass unsigned for colours, int for
    // switches and QString for sizes and layers. A failed assert leaves only this helper, and the
    // calling test goes on.
    template <typename T> void Store(const char* section, const char* key, T value)
    {
        ASSERT_EQ(app.GetPersist()->SaveKey(1, QString::fromLatin1(section), QString::fromLatin1(key), &value), 1);
    }

    QString previousFolder = QDir::currentPath();
    QTemporaryDir temp;
    KxWinApp app;
};
} // namespace

TEST_F(KxObsViewOptionsTest, DefaultsWithoutSettings)
{
    KxObsViewOptions options;
    options.Read(nullptr);
    // Colours are 0x00BBGGRR, so this default is blue, and the 0x00FF00 of kind 5 is green.
    EXPECT_EQ(options.GetColor(1), 0xFF0000u);
    EXPECT_EQ(options.GetColor(4), 0xFF0000u);
    EXPECT_EQ(options.GetColor(5), 0x00FF00u);
    // Kind k of the first four has bit k - 1: kinds 1 and 2 on give 1 + 2 = 3. Kind 5, GNSS, has
    // no bit and is asked for through ViewShowsGnss.
    EXPECT_EQ(options.ViewBits(true), 3u) << "distances and directions";
    EXPECT_EQ(options.ViewBits(false), 0u) << "no observations, no bits";
    EXPECT_TRUE(options.ViewShowsGnss());
    EXPECT_EQ(options.GetShowObs(), 1);
    EXPECT_EQ(options.GetShowPolar(), 1);
    const KxObsViewOptions::SheetSettings sheet = KxObsViewOptions::ReadSheetSettings(nullptr);
    EXPECT_EQ(sheet.layer1, QStringLiteral("MESSUNGEN"));
    EXPECT_EQ(sheet.layer2, QStringLiteral("MESSUNGEN"));
    EXPECT_DOUBLE_EQ(sheet.arrowLength, 0.4);
    EXPECT_DOUBLE_EQ(sheet.textSize, 0.18);
}

TEST_F(KxObsViewOptionsTest, UserSettingsAreReadOnceAndTheSheetKindsStartAsTheView)
{
    // The keys must be stored before Read. Those left out keep their defaults, so SHOW1 and SHOW2
    // stay on and with SHOW3 give 1 + 2 + 4 = 7.
    Store("ObsColors", "COLOR1", 0x0000FFu);
    Store("ObsColors", "SHOW3", 1);
    Store("ObsColors", "SHOW5", 0);
    Store("ObsColors", "SHOWPOLAR", 0);
    KxObsViewOptions options;
    options.Read(app.GetPersist());
    for (int kind = 1; kind <= 4; ++kind)
        EXPECT_EQ(options.GetColor(kind), 0x0000FFu) << kind;
    EXPECT_EQ(options.GetColor(5), 0x00FF00u);
    EXPECT_EQ(options.ViewBits(true), 7u);
    EXPECT_FALSE(options.ViewShowsGnss());
    EXPECT_EQ(options.GetShowPolar(), 0);
    EXPECT_EQ(options.SheetBits(true), 7u);
    EXPECT_FALSE(options.SheetShowsGnss());

    // Changed settings are not read again; the sheet kinds change apart from the view's.
    Store("ObsColors", "SHOW1", 0);
    // A second real read would find SHOW1 off and give 6 instead of 7.
    options.Read(app.GetPersist());
    EXPECT_EQ(options.ViewBits(true), 7u);
    // Only kind 4 counts in the bits, 8; the fifth flag switches GNSS and adds nothing to them.
    options.SetSheetShow({0, 0, 0, 1, 1});
    EXPECT_EQ(options.SheetBits(true), 8u);
    EXPECT_EQ(options.ViewBits(true), 7u);
    // ReadColors is static and goes to the store itself, past the read-once rule. Index 2 is the
    // third colour, which has no key of its own here and so follows COLOR1.
    EXPECT_EQ(KxObsViewOptions::ReadColors(app.GetPersist())[2], 0x0000FFu) << "the colours as stored now";

    // Options set before the first read are kept.
    KxObsViewOptions given;
    // Setting counts as having read: the Read below would otherwise bring SHOW2 and SHOW3 from the
    // store, bits 6 instead of 2. The second argument is what GetViewShow returns; at 0 it leaves
    // ViewBits(true) as it is.
    given.SetViewShow({0, 1, 0, 0, 0}, 0);
    given.Read(app.GetPersist());
    KxObsViewOptions::Flags flags{};
    EXPECT_EQ(given.GetViewShow(flags), 0);
    EXPECT_EQ(flags, (KxObsViewOptions::Flags{0, 1, 0, 0, 0}));
    EXPECT_EQ(given.ViewBits(true), 2u);
}

TEST_F(KxObsViewOptionsTest, SheetSettingsFromTheDrawingDialog)
{
    // The size is stored as text and comes back as a tenth of its number, 5.5 as 0.55. Each key
    // falls back on its own: the text size and layer 1 keep their defaults.
    Store("DrawObs", "SIZE1", QStringLiteral("5.5"));
    Store("DrawObs", "LAYER2", QStringLiteral("GNSS"));
    const KxObsViewOptions::SheetSettings sheet = KxObsViewOptions::ReadSheetSettings(app.GetPersist());
    EXPECT_DOUBLE_EQ(sheet.arrowLength, 0.55);
    EXPECT_DOUBLE_EQ(sheet.textSize, 0.18);
    EXPECT_EQ(sheet.layer1, QStringLiteral("MESSUNGEN"));
    EXPECT_EQ(sheet.layer2, QStringLiteral("GNSS"));
}

TEST_F(KxObsViewOptionsTest, DrawInfoNamesWhatTheSheetKindsDraw)
{
    struct Case
    {
        KxObsViewOptions::Flags sheet;
        std::int64_t stations;
        std::int64_t gnss;
        const char* info;
    };
    // A part of the text appears when its kinds are on and its count is above 0. Kind 3 alone is
    // enough to name the stations, the fifth flag names GNSS, and the comma stands only between
    // two parts.
    const Case cases[] = {
        {{1, 1, 1, 1, 1}, 3, 2, "3 Standpunkte, 2 GNSS-Stationen"},
        {{0, 0, 1, 0, 0}, 3, 2, "3 Standpunkte"},
        {{0, 0, 0, 0, 1}, 3, 2, "2 GNSS-Stationen"},
        {{1, 1, 1, 1, 1}, 0, 0, ""},
        {{0, 0, 0, 0, 0}, 3, 2, ""},
    };
    for (const Case& c : cases) {
        KxObsViewOptions options;
        options.Read(nullptr);
        // Set after Read, since the sheet kinds start as a copy of the view kinds.
        options.SetSheetShow(c.sheet);
        EXPECT_EQ(options.GetDrawInfo(c.stations, c.gnss).toStdString(), c.info);
    }
}

TEST_F(KxObsViewOptionsTest, FacadeDescribesItsStations)
{
    KxPtCalcTaskProject project;
    KxGeoFacade geo(project);
    EXPECT_EQ(geo.GetDrawInfo(), QString()) << "no store";
    KxRecordingFeedback feedback;
    KxObsTarget target;
    target.name = QStringLiteral("B");
    target.flags = kxObsDistance;
    target.e = 10;
    target.sigmaE = 0.003;
    // GetObsData(1) provides the store that was absent for the first GetDrawInfo; the three
    // stations in it are the count in the text.
    for (const char* name : {"A", "C", "D"})
        ASSERT_EQ(geo.GetObsData(1)->AddStation({QString::fromLatin1(name), QString(), {target}}, true, feedback), 1);
    EXPECT_EQ(geo.GetDrawInfo(), QStringLiteral("3 Standpunkte"));
    // The plan dialog's measurements summary asks through the drawing library's face.
    const KxGeo& face = geo;
    EXPECT_EQ(face.GetDrawInfo(), QStringLiteral("3 Standpunkte"));
    geo.GetViewOptions().SetSheetShow({0, 0, 0, 0, 1});
    EXPECT_EQ(geo.GetDrawInfo(), QString()) << "only GNSS, which has no stations";
}

// The view dialog shows the options stored, and OK stores what was checked: the options read afresh give it back.
TEST_F(KxObsViewOptionsTest, TheViewDialogShowsAndStoresTheUsersOptions)
{
    Store("ObsColors", "SHOW4", 1);
    Store("ObsColors", "SHOWOBS", 0);
    kxw::test::ModalDriver modal;
    // The handler is registered before DoModal, which returns only once the dialog is closed; the
    // checks and clicks run inside that call.
    modal.onModal(KxViewObsDialog::kTemplate, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("Ansicht der Messwerte"));
        EXPECT_EQ(d.check(KxViewObsDialog::kFirstShow), 1);
        EXPECT_EQ(d.check(KxViewObsDialog::kFirstShow + 2), 0);
        EXPECT_EQ(d.check(KxViewObsDialog::kFirstShow + 3), 1);
        EXPECT_EQ(d.check(KxViewObsDialog::kAsObserved), 0);
        // A click toggles: the third kind goes from off to on and the polar points from their
        // default on to off. OK comes last because it closes the dialog.
        d.click(KxViewObsDialog::kFirstShow + 2);
        d.click(KxViewObsDialog::kPolarPoints);
        d.click(IDOK);
    });
    KxViewObsDialog dialog(0xFFFFFF, nullptr);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(dialog.IsShown(KxViewObsDialog::kHeights));
    // A fresh object is needed, as options already read would not see what OK stored. Kinds 1 and
    // 2 by default, 3 by the click and 4 from the store give 1 + 2 + 4 + 8 = 15.
    KxObsViewOptions options;
    options.Read(app.GetPersist());
    EXPECT_EQ(options.ViewBits(true), 15u);
    EXPECT_EQ(options.GetShowObs(), 0);
    EXPECT_EQ(options.GetShowPolar(), 0);
}

// The facade's command takes the confirmed answer and leaves the options as they were without one.
TEST_F(KxObsViewOptionsTest, FacadeTakesTheConfirmedViewOptions)
{
    KxPtCalcTaskProject project;
    KxGeoFacade geo(project);
    KxRecordingFeedback unanswered;
    // No answer is set up, so the command returns 0, yet the decision has been put to the feedback
    // and is recorded there.
    EXPECT_EQ(geo.SetViewColors(0xFFFFFF, unanswered), 0);
    EXPECT_EQ(unanswered.Decisions(), QStringList{QStringLiteral("21080: Ansicht der Messwerte")});
    EXPECT_EQ(geo.GetViewOptions().ViewBits(true), 3u);

    KxRecordingFeedback confirmed;
    confirmed.DecideWith([](KxDecision& decision) {
        // The cast to a reference throws std::bad_cast if the command asks with another kind of
        // decision, so a wrong type cannot pass unnoticed.
        auto& view = dynamic_cast<KxObsViewDecision&>(decision);
        EXPECT_EQ(view.background, 0xFFFFFFu);
        view.colors = {0x0000FF, 0x0000FF, 0x0000FF, 0x0000FF, 0x00FFFF};
        view.show = {0, 0, 1, 0, 0};
        view.showObs = 0;
        view.showPolar = 0;
        view.accepted = true;
        return true;
    });
    EXPECT_EQ(geo.SetViewColors(0xFFFFFF, confirmed), 1);
    const KxObsViewOptions& options = geo.GetViewOptions();
    // Only the third kind was answered as shown, which is bit 4; the default 3 is replaced, not
    // added to.
    EXPECT_EQ(options.ViewBits(true), 4u);
    EXPECT_EQ(options.GetColor(5), 0x00FFFFu);
    EXPECT_EQ(options.GetShowObs(), 0);
    EXPECT_EQ(options.GetShowPolar(), 0);
}
