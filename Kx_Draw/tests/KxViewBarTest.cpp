// Tests of the view bar of a project window: the item box against the project (ticks and enabled kinds), the
// rules between kinds when the box closes, Escape, and the colour button of message 1046.

#include "project/ui/KxViewBar.h"
#include "KxProjectWindowTestSupport.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxKeyState.h"
#include "platform/KxMessages.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <initializer_list>
#include <vector>

using kxprojecttest::OpenProject;
using kxprojecttest::ProjectWindows;

namespace
{
class KxViewBarTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(bar.Create(&project.frame)); }
    void TearDown() override
    {
        kxw::KeyState::Instance().Reset();
        // Deliver the focus and paint events of the main view while it lives.
        QCoreApplication::processEvents();
    }

    /// Sets the project's show flags of all 22 kinds (listed kinds on) and brings the box in line.
    void ShowOnly(std::initializer_list<int> shown)
    {
        for (unsigned item = 0; item < 22; ++item)
            project.base.SetShowOfItem(item, 0);
        for (int item : shown)
            project.base.SetShowOfItem(unsigned(item), 1);
        bar.UpdateVisible();
    }
    std::vector<int> Shown()
    {
        std::vector<int> shown;
        for (unsigned item = 0; item < 21; ++item)
            if (project.base.GetShowOfItem(item)) shown.push_back(int(item));
        return shown;
    }

    ProjectWindows windows;
    OpenProject& project = windows.Open(QStringLiteral("a"));
    KxViewBar bar;
};
} // namespace

TEST_F(KxViewBarTest, ItemBoxListsTheKindsAndFollowsTheProject)
{
    KxCheckComboBox& box = bar.GetItemBox();
    ASSERT_EQ(box.GetCount(), 22);
    EXPECT_EQ(box.GetLBText(1), QStringLiteral("Punkt-Namen"));
    EXPECT_EQ(box.GetLBText(21), QStringLiteral("Vorschau"));
    ShowOnly({0, 7});
    for (int item = 0; item < 22; ++item) {
        EXPECT_EQ(box.GetCheck(item), item == 0 || item == 7 || item == 21 ? 1 : 0)
            << item; // the preview is always shown
        EXPECT_EQ(box.GetEnable(item), project.base.CanViewItem(unsigned(item)) ? 1 : 0) << item;
    }
    EXPECT_EQ(box.GetEnable(1), 1) << "the project has points";
    EXPECT_EQ(box.GetEnable(9), 0) << "the project has no terrain model";
}

TEST_F(KxViewBarTest, ClosingTheBoxWritesTheTicksWithTheRulesBetweenKinds)
{
    struct Case
    {
        std::initializer_list<int> before;
        std::initializer_list<int> ticked;
        std::vector<int> after;
    };
    const Case cases[] = {
        {{6}, {1}, {1}},                // a point kind switches the RGB colour off
        {{0, 1, 2, 3, 4, 5}, {6}, {6}}, // the RGB colour switches the point kinds off
        {{7}, {10, 11}, {7, 10}},       // of both terrain shadings, the steps win
        {{11}, {10}, {10}},             // steps newly ticked drop the shading
        {{10}, {11}, {11}},             // and the other way round
        {{0, 7}, {}, {0, 7}},           // nothing changed
    };
    KxCheckComboBox& box = bar.GetItemBox();
    for (const Case& c : cases) {
        ShowOnly(c.before);
        // The box as for a project with a terrain model: its four kinds enabled.
        for (int item = 8; item <= 11; ++item)
            box.SetCheck(item, box.GetCheck(item), 1);
        for (int item : c.ticked)
            box.SetCheck(item, 1);
        bar.OnItemSelect();
        EXPECT_EQ(Shown(), c.after) << "ticked first " << (c.ticked.size() ? *c.ticked.begin() : -1);
    }
}

TEST_F(KxViewBarTest, EscapeRestoresTheTicksAndChangesNothing)
{
    ShowOnly({0, 7});
    KxCheckComboBox& box = bar.GetItemBox();
    box.OnDropdown();
    box.SetCheck(7, 0);
    box.SetCheck(12, 1);
    kxw::KeyState::Instance().SetDown(kxm::VK_ESCAPE, true);
    bar.OnItemSelect();
    EXPECT_EQ(Shown(), (std::vector<int>{0, 7}));
    EXPECT_EQ(box.GetCheck(7), 1);
    EXPECT_EQ(box.GetCheck(12), 0);
}

TEST_F(KxViewBarTest, ColourButtonFollowsMessage1046)
{
    struct Case
    {
        int item;
        std::uint32_t colour;
        int image;
        std::uint32_t lastColour;
        bool shown;
    };
    const Case cases[] = {
        {9, 0x00FF00, 14, 0, true},         // an own image leaves the swatch alone
        {14, 0x0000FF, 18, 0x0000FF, true}, // profile points: the swatch in their colour
        {14, 0x00FFFF, 18, 0x00FFFF, true}, // a later colour repaints the swatch
        {6, 0x123456, 18, 0x00FFFF, false}, // RGB colour hides the button
        {20, 0, 17, 0x00FFFF, true},        {99, 0x111111, 18, 0x111111, true}, // outside the table: the swatch
    };
    for (const Case& c : cases) {
        EXPECT_EQ(bar.SendMessage(kxm::WM_USER + 22, c.item, c.colour), 0) << c.item;
        EXPECT_EQ(bar.GetLastIcon(), c.item);
        if (c.item != 6) {
            EXPECT_EQ(bar.GetColorImage(), c.image) << c.item;
        }
        EXPECT_EQ(bar.GetLastColor(), c.lastColour) << c.item;
        EXPECT_EQ(bar.IsColorButtonShown(), c.shown) << c.item;
    }
}

TEST_F(KxViewBarTest, TheItemBoxKeepsItsWidthAndTheHeightOfItsClosedFieldWhenTheBarTakesItsButtonSize)
{
    bar.AdaptSize();
    QWidget* box = bar.GetItemBox().GetWidget();
    KxWinApp* app = KxWinApp::GetApp();
    const int dpiX = app ? app->GetScreenResolution(1) : 96;
    EXPECT_EQ(box->width(), 170 * dpiX / 72) << "170 points wide";
    EXPECT_LE(box->height(), box->sizeHint().height()) << "the open list's height is not the field's";
}

TEST_F(KxViewBarTest, TheIdleUpdateBringsTheBoxInLineWithTheProjectSoThatClosingItKeepsWhatIsShown)
{
    for (unsigned item = 0; item < 22; ++item)
        project.base.SetShowOfItem(item, 0);
    for (unsigned item : {0u, 1u, 7u})
        project.base.SetShowOfItem(item, 1);
    bar.SendMessage(kxm::WM_IDLEUPDATECMDUI, 1, 0);
    KxCheckComboBox& box = bar.GetItemBox();
    EXPECT_EQ(box.GetCheck(0), 1);
    EXPECT_EQ(box.GetCheck(1), 1);
    EXPECT_EQ(box.GetCheck(7), 1);
    EXPECT_EQ(box.GetCheck(3), 0);
    bar.OnItemSelect();
    EXPECT_EQ(Shown(), std::vector<int>({0, 1, 7})) << "closing the box hides nothing the project shows";
}
