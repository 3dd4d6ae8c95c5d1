// Tests of the slider edit: creation over a placeholder with the slider's range, and the selection
// from the character under the slider's position to the end.

#include "framework/ui/KxSliderCtrl.h"
#include "framework/ui/KxSliderEdit.h"
#include "framework/ui/KxWinApp.h"
#include "KxComboTestParent.h"

#include <QFontMetrics>
#include <gtest/gtest.h>

using namespace kxw;

namespace
{
// Checks an edit field whose selection follows a slider: the slider's position is read as a pixel
// offset into the field, and the text from the character found there to the end gets selected. The
// fixture's tests create the edit over the control SetUp made, set text and position, then trigger
// the update with UpdateScroll or a focus message. The last test drives a slider alone and reads
// the messages its parent recorded.
struct SliderEditFixture : ::testing::Test
{
    // Members are destroyed in reverse order, so the application object and the parent outlive the
    // controls declared after them.
    KxWinApp app;
    kxtest::ComboParent parent;
    Static placeholder;
    KxSliderCtrl slider;
    KxSliderEdit edit;

    void SetUp() override
    {
        ASSERT_TRUE(placeholder.CreateCtrl(ws::Child | ws::Visible, QRect(10, 10, 200, 22), &parent, 3401));
        ASSERT_TRUE(slider.CreateCtrl(ws::Child | ws::Visible, QRect(10, 40, 200, 20), &parent, 3402));
    }
    std::pair<int, int> Selection() const
    {
        // Starting at -1 keeps a GetSel that writes nothing from passing for the empty selection
        // {0, 0}.
        int start = -1, end = -1;
        edit.GetSel(start, end);
        return {start, end};
    }
    int Width(const QString& text) const { return QFontMetrics(edit.GetFont()).horizontalAdvance(text); }
};
} // namespace

TEST_F(SliderEditFixture, ReplacesThePlaceholderAndSetsTheSliderRange)
{
    ASSERT_EQ(edit.Create(3401, &parent, &slider), 1);
    EXPECT_EQ(parent.GetDlgItem(3401), &edit);
    EXPECT_EQ(edit.GetWindowRect().size(), QSize(200, 22));
    EXPECT_EQ(slider.GetRangeMin(), 0);
    EXPECT_EQ(slider.GetRangeMax(), 200) << "the field's width in pixels";
    KxSliderEdit second;
    // No control has the number 3451, so Create has nothing to replace and returns 0.
    EXPECT_EQ(second.Create(3401 + 50, &parent, &slider), 0) << "no placeholder";
}

TEST_F(SliderEditFixture, SelectsFromTheCharacterUnderTheSlider)
{
    ASSERT_EQ(edit.Create(3401, &parent, &slider), 1);
    const QString value = QStringLiteral("5432109.87");
    const struct
    {
        const char* text;
        int pos;
        std::pair<int, int> selection;
    } cases[] = {
        {"", 100, {0, 0}},                 // an empty field selects nothing
        {"7", 0, {0, 1}},                  // one character: always that one
        {"7", 200, {0, 1}},
        {"5432109.87", 0, {0, 10}},        // at 0 the whole text
        {"5432109.87", 200, {9, 10}},      // far right, text narrower than the field: the last character
    };
    for (const auto& c : cases) {
        edit.SetText(QString::fromUtf8(c.text));
        slider.SetPos(c.pos);
        edit.UpdateScroll();
        EXPECT_EQ(Selection(), c.selection) << c.text << " at " << c.pos;
    }

    // Just past the middle of the 4th character the selection starts at it (index 3); just before, at 2.
    edit.SetText(value);
    // The border depends on the font, so it is measured: prefix widths of 24 and 32 would give (24
    // + 32 + 1) / 2 = 28, and the test then tries 29 and 27, never the border itself.
    const int middleOf4th = (Width(value.left(3)) + Width(value.left(4)) + 1) / 2;
    slider.SetPos(middleOf4th + 1);
    edit.UpdateScroll();
    EXPECT_EQ(Selection(), std::make_pair(3, 10));
    slider.SetPos(middleOf4th - 1);
    edit.UpdateScroll();
    EXPECT_EQ(Selection(), std::make_pair(2, 10));
}

TEST_F(SliderEditFixture, WithoutSliderNothingHappens)
{
    ASSERT_EQ(edit.Create(3401, &parent, nullptr), 1);
    edit.SetText(QStringLiteral("12345"));
    edit.SetSel(1, 2);
    edit.UpdateScroll();
    EXPECT_EQ(Selection(), std::make_pair(1, 2));
    edit.SendMessage(kxm::WM_SETFOCUS);
    EXPECT_EQ(Selection(), std::make_pair(1, 2)) << "focusing behaves as in a plain edit";
}

TEST_F(SliderEditFixture, FocusUpdatesTheSelection)
{
    ASSERT_EQ(edit.Create(3401, &parent, &slider), 1);
    edit.SetText(QStringLiteral("12345"));
    slider.SetPos(200);
    // UpdateScroll is not called here; the focus message alone has to move the selection to the
    // last digit.
    edit.SendMessage(kxm::WM_SETFOCUS);
    EXPECT_EQ(Selection(), std::make_pair(4, 5));
}

TEST(KxSliderCtrl, UserMovesNotifyTheParent)
{
    KxWinApp app;
    kxtest::ComboParent parent;
    KxSliderCtrl slider;
    ASSERT_TRUE(slider.CreateCtrl(ws::Child | ws::Visible, QRect(0, 0, 100, 20), &parent, 3403));
    slider.SetRange(0, 50);
    slider.SetPos(10);
    EXPECT_EQ(parent.Count(kxm::WM_HSCROLL), 0) << "code moves notify nothing";
    slider.UserMove(20);
    EXPECT_EQ(slider.GetPos(), 20);
    // This must be an ASSERT, because the next lines index the first two messages.
    ASSERT_EQ(parent.Count(kxm::WM_HSCROLL), 2);
    EXPECT_EQ(parent.received[0].wParam, MakeWParam(kxm::SB_THUMBTRACK, 20));
    EXPECT_EQ(parent.received[1].wParam, MakeWParam(kxm::SB_ENDSCROLL, 0));
}
