// The view dialog of the profiles, reached through the collection's question: it opens with the collection's view
// values, a click into the swatch chooses the profile colour, OK hands colour, stations and colour mode back; with
// "Von Achse" the swatch is hidden and a click opens no colour chooser; Cancel leaves the values alone.

#include "profile/ui/KxProfViewDialog.h"
#include "KxDtmRegisterResources.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxIds.h"
#include "platform/KxMsg.h"
#include "profile/KxProfilesFacade.h"
#include "testsupport/KxModalDriverGTest.h"

#include <gtest/gtest.h>

namespace kxprofviewdialogtest
{
using Probe = kxw::test::UiProbe;
using D = KxProfViewDialog;

// The press goes to the dialog window with the swatch's centre packed into the long parameter, not
// to the swatch control itself. That way the same click can also be sent while the swatch is
// hidden.
void ClickSwatch(Probe& d)
{
    const QPoint swatch = d.rect(D::kSwatch).center();
    d.window()->SendMessage(kxm::WM_LBUTTONDOWN, 0, kxw::MakeLParam(swatch.x(), swatch.y()));
}

class KxProfViewDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxDtmRegisterResources();
        // Known start for the tests: colour 0x0000FF, stations off, mode 0. The checks after the
        // dialog measure against these values.
        profiles.SetViewParameters(0x0000FF, 0, 0);
    }

    KxWinApp app;
    kxw::test::ModalDriver modal;
    KxProfilesFacade profiles{nullptr};
};

TEST_F(KxProfViewDialogTest, TheSwatchChoosesTheColourAndOkHandsTheValuesBack)
{
    // The handler has to be registered before AskProfileColors, because the dialog is modal and
    // the lambda runs inside that call.
    modal.onModal(D::kTemplateId, [](Probe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("Ansicht der Profile"));
        EXPECT_EQ(d.comboItems(D::kColourMode), (QStringList{"Einheitlich", "Von Achse"}));
        EXPECT_EQ(d.comboSel(D::kColourMode), 0);
        EXPECT_TRUE(d.visible(D::kSwatch));
        kxprofviewdialogtest::ClickSwatch(d);
        // One click flips the check from 0 to 1, which is the value read back below.
        d.click(D::kShowStations);
        d.click(IDOK);
    });
    // The colour chooser arrives through the file dialog hook. The record works both ways: it
    // brings the initial colour in, and the handler writes the chosen colour and the acceptance
    // into it.
    modal.onFileDialog([](kxw::FileDialogRecord& colour) {
        EXPECT_EQ(colour.kind, kxw::FileDialogRecord::Kind::Colour);
        EXPECT_EQ(colour.colour, 0x0000FFu) << "the chooser opens on the profile colour";
        colour.colour = 0x123456;
        colour.accepted = true;
        return true;
    });
    ASSERT_EQ(profiles.AskProfileColors(), 1);
    std::uint32_t colour = 0;
    int stations = 0;
    // Starts at -1 so that the expected mode 0 proves the value was really written.
    int mode = -1;
    profiles.GetViewParameters(&colour, &stations, &mode);
    EXPECT_EQ(colour, 0x123456u);
    EXPECT_EQ(stations, 1);
    EXPECT_EQ(mode, 0);
}

TEST_F(KxProfViewDialogTest, FromTheAlignmentHidesTheSwatchAndClicksOpenNoChooser)
{
    modal.onModal(D::kTemplateId, [](Probe& d) {
        d.select(D::kColourMode, 1);
        EXPECT_FALSE(d.visible(D::kSwatch));
        kxprofviewdialogtest::ClickSwatch(d);
        d.click(IDOK);
    });
    ASSERT_EQ(profiles.AskProfileColors(), 1);
    // An empty record list shows that the click on the hidden swatch's place opened no chooser.
    EXPECT_TRUE(modal.fileDialogs().isEmpty());
    std::uint32_t colour = 0;
    int stations = 0;
    int mode = -1;
    profiles.GetViewParameters(&colour, &stations, &mode);
    EXPECT_EQ(colour, 0x0000FFu);
    EXPECT_EQ(mode, 1);
}

TEST_F(KxProfViewDialogTest, CancelLeavesTheValuesAlone)
{
    // All three values differ from those of SetUp, so a dialog opening with defaults would be
    // noticed.
    profiles.SetViewParameters(0x00FF00, 1, 1);
    modal.onModal(D::kTemplateId, [](Probe& d) {
        EXPECT_EQ(d.comboSel(D::kColourMode), 1) << "it opens with the collection's mode";
        EXPECT_EQ(d.check(D::kShowStations), 1);
        // Flips the stations to 0 before closing. The 1 read back below shows that the change was
        // dropped.
        d.click(D::kShowStations);
        d.close();
    });
    EXPECT_EQ(profiles.AskProfileColors(), 0);
    std::uint32_t colour = 0;
    int stations = 0;
    int mode = -1;
    profiles.GetViewParameters(&colour, &stations, &mode);
    EXPECT_EQ(stations, 1);
    EXPECT_EQ(mode, 1);
}
} // namespace kxprofviewdialogtest
