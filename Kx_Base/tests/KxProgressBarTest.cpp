// KxProgressBar: taking a placeholder's place, clamping, the percentage text, the bar part per
// direction, the repaint threshold and the remaining-time estimate on a ManualClock. Painting is
// checked through a kxw::RecordingDC (text cells 6 × 13).

#include "framework/ui/KxProgressBar.h"
#include "platform/KxDC.h"
#include "platform/KxDialog.h"
#include "platform/KxDialogUnits.h"
#include "testsupport/KxManualClock.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingDC.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace
{
// Lets a progress bar take over a placeholder in a small dialog and compares what it draws. A test
// sets a position, calls DrawItem on a RecordingDC and then reads the recorded fills, texts and
// lines, so rectangles, colours and strings can be compared exactly. The bar has to be created
// before it is positioned or drawn, because its rectangles come from the client area it took over.
// Time passes for the estimate only when a test advances the manual clock.
constexpr int kPlaceholder = 1362;

// Builds a new template on each call. A bar replaces the placeholder, so tests that create bars in
// a loop give each one a dialog of its own.
kxw::DialogTemplate Template()
{
    using namespace kxw;
    return Dlg(9100, u"Fortschritt...")
        .size(187, 54)
        .label(1361, u"")
        .at(7, 7, 173, 8)
        .placeholder(kPlaceholder, Kind::Progress)
        .at(7, 18, 173, 14)
        .get();
}

/// A bar that counts its paintings.
class CountingBar : public KxProgressBar
{
public:
    void DrawItem(kxw::DC& dc) override
    {
        ++paints;
        KxProgressBar::DrawItem(dc);
    }
    int paints = 0;
};

class ProgressBarTest : public ::testing::Test
{
protected:
    // The members are complete before this body runs, so the dialog is created with the fixed
    // dialog units already in force.
    ProgressBarTest() { dialog.Create(); }

    /// The texts the bar draws now, in order.
    QStringList Texts(KxProgressBar& bar)
    {
        kxw::RecordingDC dc;
        // Draws directly, without waiting for a repaint. The bar writes each text twice, once over
        // the filled part and once over the rest, so the list holds two entries for the percentage
        // and four with an estimate.
        bar.DrawItem(dc);
        QStringList texts;
        for (const kxw::RecordingDC::Op& op : dc.OpsOf(kxw::RecordingDC::Op::Text))
            texts.append(op.text);
        return texts;
    }

    kxw::ManualClock clock;
    // Declared before the dialog, and so built before it and destroyed after it: the pixel sizes
    // stay the same for the dialog's whole life.
    kxw::DialogUnits::Scoped units{6, 13};
    kxw::Dialog dialog{Template()};
};

/// GDI rectangle (left, top, right, bottom).
QRect Ltrb(int left, int top, int right, int bottom)
{
    // Right and bottom lie just outside the rectangle: (3, 3, 10, 8) is 7 wide and 5 high, and
    // QRect::right() then gives 9.
    return QRect(left, top, right - left, bottom - top);
}
} // namespace

TEST_F(ProgressBarTest, TakesThePlaceOfThePlaceholder)
{
    // Read before Create, because afterwards the same id leads to the bar.
    const QRect place = dialog.GetDlgItem(kPlaceholder)->GetWidget()->geometry();
    KxProgressBar bar;
    ASSERT_EQ(bar.Create(kPlaceholder, &dialog, 0), 1);
    EXPECT_EQ(dialog.GetDlgItem(kPlaceholder), &bar);
    EXPECT_EQ(bar.GetDlgCtrlID(), kPlaceholder);
    EXPECT_EQ(bar.GetWidget()->geometry(), place);
    EXPECT_TRUE(bar.IsWindowVisible());

    KxProgressBar missing;
    EXPECT_EQ(missing.Create(4711, &dialog, 0), 0);
    EXPECT_FALSE(missing.IsWindow());
}

TEST_F(ProgressBarTest, ClampsAndWritesThePercentage)
{
    KxProgressBar bar;
    ASSERT_EQ(bar.Create(kPlaceholder, &dialog, 0), 1);
    bar.SetPos(150);
    EXPECT_EQ(bar.GetPos(), 100);
    // Both texts are drawn even at 100, where nothing is left beside the bar.
    EXPECT_EQ(Texts(bar), QStringList({QStringLiteral("100 %"), QStringLiteral("100 %")}));
    bar.SetPos(-5);
    EXPECT_EQ(bar.GetPos(), 0);
    // The number is padded to three places here and to five with one decimal, as in " 37.5 %", so
    // the text keeps its length while the value grows.
    EXPECT_EQ(Texts(bar).value(0), QStringLiteral("  0 %"));

    bar.SetPrecision(1);
    bar.SetPos(37.5);
    EXPECT_EQ(Texts(bar).value(0), QStringLiteral(" 37.5 %"));
    // A negative precision switches the text off altogether; both copies disappear.
    bar.SetPrecision(-1);
    EXPECT_TRUE(Texts(bar).isEmpty());
}

TEST_F(ProgressBarTest, TextOverTheBarIsInverted)
{
    KxProgressBar bar;
    ASSERT_EQ(bar.Create(kPlaceholder, &dialog, 0), 1);
    bar.SetBarColor(QColor(0, 128, 0));
    bar.SetPos(37.5);
    const int w = bar.GetClientRect().width();
    const int h = bar.GetClientRect().height();
    // The edge between bar and rest is taken from the full client width, frame included, and
    // rounded: a width of 260 gives 97.5 + 0.5 = 98.
    const int x = static_cast<int>(w * 37.5 / 100 + 0.5);

    kxw::RecordingDC dc;
    bar.DrawItem(dc);
    const QList<kxw::RecordingDC::Op> fills = dc.OpsOf(kxw::RecordingDC::Op::Fill);
    ASSERT_EQ(fills.size(), 2);
    EXPECT_EQ(fills[0].rect, Ltrb(3, 3, x, h - 2));
    EXPECT_EQ(fills[0].color, QColor(0, 128, 0));
    EXPECT_EQ(fills[1].rect, Ltrb(x, 3, w - 2, h - 2));
    EXPECT_EQ(fills[1].color, kxw::GetSysColor(kxw::COLOR_BTNFACE));

    const QList<kxw::RecordingDC::Op> texts = dc.OpsOf(kxw::RecordingDC::Op::Text);
    ASSERT_EQ(texts.size(), 2);
    // Each copy of the text is clipped to its own part. Together they look like one text that
    // changes colour at x, even in the middle of a character.
    EXPECT_EQ(texts[0].rect, fills[0].rect);
    EXPECT_EQ(texts[0].color, kxw::GetSysColor(kxw::COLOR_HIGHLIGHTTEXT));
    EXPECT_EQ(texts[0].bkColor, QColor(0, 128, 0));
    EXPECT_EQ(texts[1].rect, fills[1].rect);
    EXPECT_EQ(texts[1].color, kxw::GetSysColor(kxw::COLOR_WINDOWTEXT));
    EXPECT_EQ(texts[0].options & kxw::ETO_CLIPPED, kxw::ETO_CLIPPED);
    // Five characters of 6 pixels take 30, so such a text starts 15 pixels left of the middle.
    EXPECT_EQ(texts[0].from.x(), w / 2 - 6 * static_cast<int>(texts[0].text.size()) / 2); // centred
    EXPECT_EQ(dc.OpsOf(kxw::RecordingDC::Op::Line).size(), 8);  // the sunken frame
}

TEST_F(ProgressBarTest, EachDirectionFillsFromItsSide)
{
    struct Case
    {
        int direction;
        const char* what;
    };
    for (const Case c : {Case{0, "left to right"}, Case{1, "bottom up"}, Case{2, "top down"}}) {
        kxw::Dialog parent{Template()};
        parent.Create();
        KxProgressBar bar;
        ASSERT_EQ(bar.Create(kPlaceholder, &parent, c.direction), 1);
        bar.SetPos(25);
        const int w = bar.GetClientRect().width();
        const int h = bar.GetClientRect().height();
        QRect expected;
        // With a height of 40, a quarter filled bottom up starts at 75 × 40 / 100 = 30 and runs
        // down to the frame; filled top down it ends at 10.
        if (c.direction == 0)
            expected = Ltrb(3, 3, static_cast<int>(w * 0.25 + 0.5), h - 2);
        else if (c.direction == 1)
            expected = Ltrb(3, static_cast<int>(75.0 * h / 100 + 0.5), w - 2, h - 2); // the lowest quarter
        else
            expected = Ltrb(3, 3, w - 2, static_cast<int>(h * 0.25 + 0.5));
        kxw::RecordingDC dc;
        bar.DrawItem(dc);
        // value(0) gives an empty entry if nothing was filled, so the comparison fails instead of
        // reading past the list.
        EXPECT_EQ(dc.OpsOf(kxw::RecordingDC::Op::Fill).value(0).rect, expected) << c.what;
    }
}

TEST_F(ProgressBarTest, SmallChangesDoNotRepaint)
{
    CountingBar bar;
    ASSERT_EQ(bar.Create(kPlaceholder, &dialog, 0), 1);
    QCoreApplication::processEvents();  // the window is exposed: painting happens at once from now on
    const int before = bar.paints;
    bar.SetPos(10.0);
    EXPECT_EQ(bar.paints, before + 1);
    bar.SetPos(10.1);
    EXPECT_EQ(bar.paints, before + 1);
    // The skipped change is not stored either. The next one is therefore measured from 10.0, and
    // 10.3 counts as a step of 0.3 and not of 0.2; otherwise slow progress in tiny steps would
    // never be painted.
    EXPECT_EQ(bar.GetPos(), 10.0);
    bar.SetPos(10.3);
    EXPECT_EQ(bar.paints, before + 2);
}

TEST_F(ProgressBarTest, EstimatesTheRemainingTime)
{
    struct Case
    {
        int secondsTo25;
        const char* text;
    };
    // remaining = elapsed × 100 / 25 − elapsed: 15 s → 45 s; 40 s → 120 s, shown in minutes.
    for (const Case c : {Case{15, "... 45 Sek "}, Case{40, "... 2 Min "}}) {
        KxProgressBar bar;
        kxw::Dialog parent{Template()};
        parent.Create();
        ASSERT_EQ(bar.Create(kPlaceholder, &parent, 0), 1);
        bar.ShowTimeEstimation(1);
        bar.SetPos(1);  // leaves 0: the measurement starts with the next change
        bar.SetPos(2);
        // Falls between the change that started the measurement and the one to 25, so it is the
        // whole elapsed time.
        clock.AdvanceSeconds(c.secondsTo25);
        bar.SetPos(25);
        const QStringList texts = Texts(bar);
        // The percentage comes first, as entries 0 and 1, and the estimate follows as 2 and 3.
        ASSERT_EQ(texts.size(), 4);
        EXPECT_EQ(texts[2], QString::fromLatin1(c.text));
        EXPECT_EQ(texts[3], QString::fromLatin1(c.text));
    }
}

TEST_F(ProgressBarTest, EstimateStartsAgainOnlyAfterTheBarLeftZero)
{
    KxProgressBar bar;
    ASSERT_EQ(bar.Create(kPlaceholder, &dialog, 0), 1);
    bar.ShowTimeEstimation(1);
    bar.SetPos(5);
    bar.SetPos(10);
    bar.SetPos(0);  // stops the measurement
    clock.AdvanceSeconds(30);
    // This change only leaves 0, so there is no running measurement and the 30 seconds before it
    // count for nothing.
    bar.SetPos(25);
    EXPECT_EQ(Texts(bar).size(), 2);  // the percentage only
    bar.SetPos(50);                   // starts it again
    clock.AdvanceSeconds(10);
    bar.SetPos(75);                   // 10 × 100 / 75 − 10 = 3.3 s
    // The 3.3 seconds are shown without their fraction.
    EXPECT_EQ(Texts(bar).value(2), QStringLiteral("... 3 Sek "));
}

TEST_F(ProgressBarTest, VerticalBarsShowNoEstimate)
{
    KxProgressBar bar;
    ASSERT_EQ(bar.Create(kPlaceholder, &dialog, 1), 1);
    bar.ShowTimeEstimation(1);
    bar.SetPos(5);
    bar.SetPos(10);
    clock.AdvanceSeconds(20);
    bar.SetPos(50);
    // The same steps on a horizontal bar would estimate 20 × 100 / 50 − 20 = 20 seconds; here only
    // the two percentage texts remain.
    EXPECT_EQ(Texts(bar).size(), 2);
}
