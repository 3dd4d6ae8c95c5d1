// Tests of the tool bar: image counts, resources and button sizes by screen resolution, transparency
// by mask and by colour, colour squares, commands, and the release of the lists the bar made.

#include "framework/ui/KxToolBar.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "testsupport/KxFakeScreenInfo.h"

#include <QAction>
#include <QToolBar>
#include <gtest/gtest.h>

using namespace kxw;

namespace
{
/// A strip of `count` pictures of width x height, picture i filled with grey level 10 * (i + 1) and a
/// magenta pixel at its top-left corner.
QImage StripToolBar(int count, int width, int height)
{
    // RGB32 has no alpha channel, so a transparent pixel found later must come from a mask or a
    // mask colour. With a width of 16, picture 1 covers x 16 to 31 and is filled with grey 20.
    QImage strip(count * width, height, QImage::Format_RGB32);
    for (int i = 0; i < count; ++i)
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                strip.setPixel(i * width + x, y, x == 0 && y == 0 ? qRgb(255, 0, 255) : qRgb(10 * (i + 1), 10 * (i + 1), 10 * (i + 1)));
    return strip;
}

/// A frame window that records its commands.
class CommandTarget : public Wnd
{
public:
    CommandTarget() { Create(new QWidget); }
    LRESULT WindowProc(uint message, WPARAM wParam, LPARAM lParam) override
    {
        // The command id is the low word of wParam. The message is passed on to Wnd as well, so
        // recording does not swallow it.
        if (message == kxm::WM_COMMAND)
            commands.append(LoWord(qint64(wParam)));
        return Wnd::WindowProc(message, wParam, lParam);
    }
    QList<uint> commands;
};
} // namespace

TEST(KxToolBar, ImageCountOfAStrip)
{
    EXPECT_EQ(KxToolBar::GetImageCount(StripToolBar(10, 16, 15), 16), 10);
    // A null image counts as one picture, not as zero.
    EXPECT_EQ(KxToolBar::GetImageCount(QImage(), 16), 1);
    // The count comes from the strip's width alone: 160 pixels hold ten pictures of 16 or eight of
    // 20.
    EXPECT_EQ(KxToolBar::GetImageCount(StripToolBar(10, 16, 15), 20), 8);
}

TEST(KxToolBar, ResourcesAndSizesFollowTheResolution)
{
    // Three strips of four pictures lie under consecutive ids. The bar is asked for 64100
    // throughout and has to find the strip of its own size. Taking the 64-pixel strip for pictures
    // 24 wide would give two pictures instead of four.
    auto& registry = ResourceRegistry::Instance();
    registry.Add(QStringLiteral("ToolBarTest"), ResourceType::Bitmap, 64100, StripToolBar(4, 16, 15));
    registry.Add(QStringLiteral("ToolBarTest"), ResourceType::Bitmap, 64101, StripToolBar(4, 24, 23));
    registry.Add(QStringLiteral("ToolBarTest"), ResourceType::Bitmap, 64102, StripToolBar(4, 32, 31));
    const struct
    {
        int dpi;
        // A button is 7 pixels wider and 6 higher than its picture, for example 24 + 7 = 31 and 23
        // + 6 = 29. The rows at 144 and 145 dpi pin the step from the middle to the large
        // pictures.
        QSize image, button;
    } cases[] = {{96, {16, 15}, {23, 21}}, {120, {16, 15}, {23, 21}}, {144, {24, 23}, {31, 29}}, {145, {32, 31}, {39, 37}}};
    for (const auto& c : cases) {
        FakeScreenInfo screen;
        screen.SetDpi(c.dpi);
        KxWinApp app;
        KxToolBar bar;
        ASSERT_TRUE(bar.Create(nullptr, 0, 59392));
        // AdaptSize sets the picture size from the screen, and AddBitmaps without an explicit size
        // then works with it, so the order of the two calls matters.
        bar.AdaptSize();
        EXPECT_EQ(bar.GetImageSize(), c.image) << c.dpi;
        EXPECT_EQ(bar.GetButtonSize(), c.button) << c.dpi;
        bar.AddBitmaps(KxToolBar::Normal, 64100, 0, QColor(255, 0, 255));
        ASSERT_NE(bar.GetImageList(KxToolBar::Normal), nullptr);
        EXPECT_EQ(bar.GetImageList(KxToolBar::Normal)->GetImageCount(), 4) << c.dpi;  // the strip of its size
        EXPECT_EQ(bar.GetImageList(KxToolBar::Normal)->GetImage(2).size(), c.image) << c.dpi;
        // An explicit size wins over the one derived from the screen. 20 x 20 is none of the three
        // sizes in the table, so it cannot come from there.
        const QSize given(20, 20);
        bar.AddBitmaps(KxToolBar::Hot, 64100, 0, QColor(255, 0, 255), &given);
        EXPECT_EQ(bar.GetImageList(KxToolBar::Hot)->GetImageSize(), given) << c.dpi;
    }
}

TEST(KxToolBar, TransparencyByColourOrMaskAndSixteenColoursWhenDisabled)
{
    FakeScreenInfo screen;
    KxWinApp app;
    KxToolBar bar;
    ASSERT_TRUE(bar.Create(nullptr, 0, 59392));
    bar.AddBitmap(KxToolBar::Normal, StripToolBar(3, 16, 15), nullptr, QColor(255, 0, 255));
    const QImage first = bar.GetImageList(KxToolBar::Normal)->GetImage(0).toImage();
    EXPECT_EQ(qAlpha(first.pixel(0, 0)), 0);
    EXPECT_EQ(first.pixel(5, 5), qRgb(10, 10, 10));

    // The mask spans all three pictures, 3 * 16 = 48 pixels. White hides a pixel and black shows
    // it.
    QImage mask(48, 15, QImage::Format_RGB32);
    mask.fill(Qt::black);
    mask.setPixel(16 + 3, 4, qRgb(255, 255, 255));  // one hidden pixel in the second picture
    // With a mask given, the invalid QColor means that no colour is treated as transparent.
    bar.AddBitmap(KxToolBar::Disabled, StripToolBar(3, 16, 15), &mask, QColor());
    const ImageList* disabled = bar.GetImageList(KxToolBar::Disabled);
    EXPECT_EQ(disabled->GetDepth(), 4);
    const QImage second = disabled->GetImage(1).toImage();
    EXPECT_EQ(qAlpha(second.pixel(3, 4)), 0);
    EXPECT_EQ(qAlpha(second.pixel(0, 0)), 255);           // magenta is no mask colour here
    EXPECT_EQ(second.pixel(5, 5), qRgb(0, 0, 0));         // grey 20 reduced to the nearest of 16 colours
    // The value is a bit set with one bit per list kind: 1 for Normal and 2 for Disabled make 3.
    // The hot list has bit 4, as the 5 in the last test shows.
    EXPECT_EQ(bar.GetOwnedLists(), 3u);
}

TEST(KxToolBar, ColourSquareAndCommands)
{
    FakeScreenInfo screen;
    KxWinApp app;
    CommandTarget frame;
    KxToolBar bar;
    ASSERT_TRUE(bar.Create(&frame, 0, 59392));
    bar.AddBitmap(KxToolBar::Normal, StripToolBar(3, 16, 15), nullptr, QColor(255, 0, 255));
    // Id 0 makes a separator, so the four entries give three buttons, which matches the three
    // pictures of the strip.
    bar.SetButtons({32770, 0, 32771, 32772});
    bar.SetColorButton(1, QColor(0, 128, 255));
    const QImage square = bar.GetImageList(KxToolBar::Normal)->GetImage(1).toImage();
    // Opposite corners are checked because the square has to replace the whole picture, including
    // the corner pixel that the magenta mask had made transparent.
    EXPECT_EQ(square.pixel(0, 0), qRgb(0, 128, 255));
    EXPECT_EQ(square.pixel(15, 14), qRgb(0, 128, 255));

    auto* widget = qobject_cast<QToolBar*>(bar.GetWidget());
    QList<QAction*> buttons;
    // Separators are actions of the QToolBar too. Leaving them out makes the indexes below count
    // the command buttons.
    for (QAction* action : widget->actions())
        if (!action->isSeparator())
            buttons.append(action);
    ASSERT_EQ(buttons.size(), 3);
    EXPECT_FALSE(buttons.at(1)->icon().isNull());
    // Triggering the last button before the first shows that the recorded ids follow the clicks
    // and not the layout.
    buttons.at(2)->trigger();
    buttons.at(0)->trigger();
    EXPECT_EQ(frame.commands, (QList<uint>{32772, 32770}));
}

TEST(KxToolBar, DestroyReleasesOnlyItsOwnLists)
{
    FakeScreenInfo screen;
    KxWinApp app;
    // Declared before the bar and so destroyed after it, because the bar still holds a plain
    // pointer to this list at the end of the test.
    ImageList foreign(QSize(16, 15), 24, 1);
    foreign.Add(StripToolBar(2, 16, 15), nullptr, QColor());
    KxToolBar bar;
    EXPECT_FALSE(bar.DestroyWindow());  // no window yet
    ASSERT_TRUE(bar.Create(nullptr, 0, 59392));
    bar.AddBitmap(KxToolBar::Normal, StripToolBar(3, 16, 15), nullptr, QColor());
    bar.AddBitmap(KxToolBar::Hot, StripToolBar(3, 16, 15), nullptr, QColor());
    // A list handed in from outside sets no ownership bit: the value stays 1 + 4 = 5 for Normal
    // and Hot.
    bar.SetImageList(KxToolBar::Disabled, &foreign);
    EXPECT_EQ(bar.GetOwnedLists(), 5u);
    bar.SetImageList(KxToolBar::Hot, &foreign);  // the bar's own hot list goes
    EXPECT_EQ(bar.GetOwnedLists(), 1u);
    EXPECT_TRUE(bar.DestroyWindow());
    EXPECT_EQ(bar.GetOwnedLists(), 0u);
    // Releasing an own list also clears its pointer, while the pointer to the foreign list is left
    // in place.
    EXPECT_EQ(bar.GetImageList(KxToolBar::Normal), nullptr);
    EXPECT_EQ(bar.GetImageList(KxToolBar::Disabled), &foreign);
    EXPECT_EQ(foreign.GetImageCount(), 2);  // still alive and whole
}
