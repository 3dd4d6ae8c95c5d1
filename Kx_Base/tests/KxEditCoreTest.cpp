// Tests of the editor window core: the 64-bit scroll range, caret placement and line scrolling, the caret
// outside the text area, the vertical scroll codes and bar, the messages to the main frame, the font and
// cell metrics, the user tab stops, the command-state queries, the remembered state and the document
// settings kept for the next opening of a document.
//
// The window runs offscreen at 96 dpi, so a 12-point font is 16 pixels high; geometry is computed from the
// metrics the window took, never from fixed pixel counts.

#include "editor/ui/KxEditCore.h"
#include "KxTestInstallation.h"
#include "editor/KxEditBase.h"
#include "editor/KxEditScrollMap.h"
#include "framework/KxEditParams.h"
#include "platform/KxMessages.h"
#include "platform/KxWnd.h"
#include "testsupport/KxManualClock.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingBeep.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QScrollBar>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
using int64 = std::int64_t;

/// The text of n lines "Zeile i" ended by CR LF; the last line without a line end.
std::u16string EcLines(int n, int width = 0)
{
    // A width pads short lines with x and cuts longer ones, so that indexes can be worked out:
    // with width 8 a line takes 10 characters with its CR LF, and 100 lines make 1000 - 2 = 998.
    // Width 0 leaves the natural length, 7 characters for "Zeile 5" and 9 for "Zeile 199".
    std::u16string text;
    for (int i = 0; i < n; ++i) {
        std::u16string line = QStringLiteral("Zeile %1").arg(i).toStdU16String();
        if (width > 0) line.resize(static_cast<size_t>(width), u'x');
        text += line;
        if (i + 1 < n) text += u"\r\n";
    }
    return text;
}

void EcLoad(KxEditBase& base, const std::u16string& text)
{
    // The line-end type is set before the text goes in. An empty text adds nothing and leaves the
    // buffer's content in place; the reload test relies on this when it calls Open after reading a
    // file.
    base.SetEOLType(13);
    if (!text.empty()) base.AddText(text.data(), static_cast<int64>(text.size()), 1);
}

/// The main frame: records the editor messages it gets.
class EcFrame : public kxw::Wnd
{
public:
    kxw::LRESULT WindowProc(uint message, kxw::WPARAM wParam, kxw::LPARAM lParam) override
    {
        // Two message numbers are kept and other traffic is ignored, so tests can compare the size
        // of the list exactly. The message still goes on to the base class.
        if (message == kxm::EditViewScrolled || message == kxm::EditCaretLine) got.push_back({message, wParam, lParam});
        return Wnd::WindowProc(message, wParam, lParam);
    }
    struct Got
    {
        uint message;
        kxw::WPARAM wParam;
        kxw::LPARAM lParam;
    };
    // In order of arrival. Tests empty it before the step they look at.
    std::vector<Got> got;
};

/// An application with a shown main frame and one editor window on a buffer, sized to the given number of
/// visible lines and columns.
class EditCoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The installation has to exist before the main frame and the editor window use the
        // application. The buffer comes last, after the window is attached to its host, whose
        // handle appears in the messages to the frame.
        kxtest::InstallUnder(app, temp.path() + QLatin1Char('/'));
        frame.Create(new QWidget);
        frame.GetWidget()->show();
        app.SetMainWnd(&frame);
        core = new KxEditCore(&app);
        host.Create(core);
        core->SetEditBase(&base);
    }
    void TearDown() override
    {
        // The host lets go while the widget still exists; the window is deleted here because the
        // fixture holds it by a plain pointer. The main window is reset at the end because the
        // frame member is destroyed before the application.
        host.DestroyWindow();
        delete core;
        app.SetMainWnd(nullptr);
    }

    /// Loads the text and prepares the window with `lines` x `columns` of text area.
    void Open(const std::u16string& text, int lines = 30, int columns = 80)
    {
        EcLoad(base, text);
        // A first size is needed because InitView fails at width 0. The final size follows
        // afterwards, since it is computed from the metrics that InitView takes.
        core->resize(400, 300);
        core->show();
        // A failed ASSERT in a helper leaves the helper, not the test that called it.
        ASSERT_EQ(core->InitView(), 0);
        Resize(lines, columns);
    }
    void Resize(int lines, int columns)
    {
        // Margins plus whole cells leave no partly visible line or column, so the counts come out
        // exactly.
        core->resize(core->m_LeftMargin + columns * core->m_CharWidth, core->m_TopMargin + lines * core->m_LineHeight);
        // Called directly so that the new size counts at once, without waiting for a resize event.
        core->OnSize(0, core->width(), core->height());
        ASSERT_EQ(core->VisibleLines(), lines);
        ASSERT_EQ(core->VisibleColumns(), columns);
    }

    // Declared first and so destroyed last: the directory outlives the application installed in
    // it.
    QTemporaryDir temp;
    kxw::RecordingBeep beep;
    KxWinApp app;
    EcFrame frame;
    kxw::Wnd host;
    KxEditBase base;
    // Created in SetUp and deleted in TearDown.
    KxEditCore* core = nullptr;
};

// ---- the scroll range of long texts ----------------------------------------------------------------

TEST(EditCoreScrollMap, FactorKeepsTheRangeSmall)
{
    struct Case
    {
        int64 lines;
        int64 factor;
    };
    // The factor is lines / 32000 + 1 in whole numbers: 31999 gives 1, 32000 gives 2, and 2000000
    // gives 62 + 1 = 63. For 2^40 lines the quotient is 34359738, so the result is 34359739.
    const Case cases[] = {{0, 1}, {31999, 1}, {32000, 2}, {64000, 3}, {2000000, 63}, {int64(1) << 40, 34359739}};
    for (const Case& c : cases) {
        EXPECT_EQ(KxEditScrollMap::Factor(c.lines), c.factor) << c.lines;
        KxEditScrollMap map;
        // The map takes the last possible top line, which is one less than the line count and
        // therefore -1 for an empty text.
        map.Set(c.lines - 1, KxEditScrollMap::Factor(c.lines));
        EXPECT_LT(map.MaxPos(), 65536) << c.lines;
    }
}

TEST(EditCoreScrollMap, ExactAtBothEndsAndMonotonic)
{
    // The counts lie around the places where the arithmetic could slip: one line, the step from
    // factor 1 to 2, the 32-bit limit, and 2^40 with its neighbour.
    const int64 counts[] = {1, 10, 31999, 32000, 1000003, (int64(1) << 31) + 5, (int64(1) << 40) - 1, int64(1) << 40};
    for (const int64 lines : counts) {
        KxEditScrollMap map;
        const int64 lastTop = lines - 1;
        map.Set(lastTop, KxEditScrollMap::Factor(lines));
        EXPECT_EQ(map.ToPos(0), 0);
        EXPECT_EQ(map.ToLine(0), 0);
        // The last top line and the last position must map onto each other without loss. Rounding
        // here would leave the end of a long text out of the thumb's reach.
        EXPECT_EQ(map.ToPos(lastTop), map.MaxPos()) << lines;
        EXPECT_EQ(map.ToLine(map.MaxPos()), lastTop) << lines;
        int64 previousLine = -1;
        // Each thumb position must lead to a later line than the one before and back to itself.
        // Otherwise the thumb would jump after the text had followed it.
        for (int pos = 0; pos <= map.MaxPos(); ++pos) {
            const int64 line = map.ToLine(pos);
            ASSERT_GT(line, previousLine) << lines << " pos " << pos;
            ASSERT_EQ(map.ToPos(line), pos) << lines << " pos " << pos;
            previousLine = line;
        }
        int previousPos = 0;
        for (int64 step = 0; step <= 1000; ++step) {
            // Samples a thousand steps from line to position. The division drops a remainder,
            // which is added at the last step so that it hits the last top line: for 1000003 lines
            // that is 1000 x 1000 + 2 = 1000002.
            const int pos = map.ToPos(lastTop / 1000 * step + (step == 1000 ? lastTop % 1000 : 0));
            ASSERT_GE(pos, previousPos) << lines << " step " << step;
            previousPos = pos;
        }
    }
}

TEST_F(EditCoreTest, ThumbAtBothEndsReachesFirstAndLastTopLine)
{
    Open(EcLines(40000), 30);
    const KxEditScrollMap& map = core->GetScrollMap();
    // 40000 lines give 40000 / 32000 + 1 = 2, so one bar position stands for two lines.
    EXPECT_EQ(core->m_ScrollFactor, 2);
    // Codes 4 and 5 carry a thumb position, which the map turns into a line. The largest position
    // must give the last top line itself, not one a factor step before it.
    core->OnVScroll(4, static_cast<unsigned>(map.MaxPos()));
    EXPECT_EQ(core->m_TopLine, map.GetLastTop());
    EXPECT_EQ(core->GetVScrollInfo().pos, core->m_TopLine / 2);
    core->OnVScroll(5, 0);
    EXPECT_EQ(core->m_TopLine, 0);
}

// ---- caret placement and scrolling -----------------------------------------------------------------

TEST_F(EditCoreTest, GotoLineColScrollsOneLineOrCentres)
{
    Open(EcLines(200), 30);
    struct Case
    {
        int64 top, line, column;
        int64 wantTop, wantLine, wantColumn;
        int result;
    };
    const Case cases[] = {
        {0, 29, 3, 0, 29, 3, 1},     // visible: no scroll
        {0, 30, 3, 1, 30, 3, 1},     // one below: one line
        {0, 31, 3, 16, 31, 3, 1},    // two below: centred
        {50, 49, 0, 49, 49, 0, 1},   // one above: that line on top
        {50, 40, 0, 25, 40, 0, 1},   // further above: centred
        {0, 5, 99, 0, 5, 7, 0},      // column beyond the line: its end
        {0, 5, -4, 0, 5, 0, 0},      // negative column: 0
        {0, 500, 2, 184, 199, 9, 0}, // behind the last line: end of the last line
    };
    for (const Case& c : cases) {
        // LineScroll takes a distance, so the difference to the current top line puts each case at
        // its own start.
        core->LineScroll(c.top - core->m_TopLine, 0, 0, 0);
        ASSERT_EQ(core->m_TopLine, c.top);
        EXPECT_EQ(core->GotoLineCol(c.line, c.column, 1, 1), c.result) << c.line;
        EXPECT_EQ(core->m_TopLine, c.wantTop) << c.line;
        EXPECT_EQ(core->m_Line, c.wantLine) << c.line;
        EXPECT_EQ(core->m_Col, c.wantColumn) << c.line;
    }
}

TEST_F(EditCoreTest, ColumnsRightOrLeftOfTheWindowKeepTheMargin)
{
    Open(EcLines(5, 400), 30, 80);
    const int64 margin = app.GetEditParam(6); // "HSCROLL" 16
    core->GotoLineCol(1, 300, 1, 1);
    // The target column gets the margin to its right: 300 - 80 + 16 = 236. Moving left puts the
    // margin on the other side, 20 - 16 = 4, and 2 - 16 is cut to 0.
    EXPECT_EQ(core->m_LeftCol, 300 - 80 + margin);
    core->GotoLineCol(1, 20, 1, 1);
    EXPECT_EQ(core->m_LeftCol, 4);
    core->GotoLineCol(1, 2, 1, 1);
    EXPECT_EQ(core->m_LeftCol, 0); // never below the first column
}

TEST_F(EditCoreTest, CaretRightOfTheWindowIsHiddenUntilTheViewScrolls)
{
    Open(EcLines(3, 200), 30, 80);
    // The fields are set directly because GotoLineCol would scroll the column into view.
    core->m_Line = 1;
    core->m_Col = 150;
    core->UpdateCaretPos();
    EXPECT_EQ(core->m_bCaretHidden, 1);
    EXPECT_EQ(core->IsCaretVisible(), 0);
    // Columns 100 to 179 are now visible, so column 150 is the 50th cell from the left.
    core->LineScroll(0, 100, 0, 1);
    EXPECT_EQ(core->m_LeftCol, 100);
    EXPECT_EQ(core->m_bCaretHidden, 0);
    EXPECT_EQ(core->IsCaretVisible(), 1);
    EXPECT_EQ(core->m_CaretX, core->m_LeftMargin + 50 * core->m_CharWidth);
    // The caret stands on the bottom of its character cell: the top of the second row plus the
    // cell height, less the caret's own height.
    EXPECT_EQ(core->m_CaretY, core->m_TopMargin + core->m_LineHeight + core->m_CharHeight - core->m_CaretHeight);
}

TEST_F(EditCoreTest, PageUpAtTheTopMovesTheCaretInstead)
{
    Open(EcLines(100), 30);
    core->GotoLineCol(25, 0, 1, 1);
    ASSERT_EQ(core->m_TopLine, 0);
    core->LineScroll(-10, 0, 1, 1);
    EXPECT_EQ(core->m_TopLine, 0);
    EXPECT_EQ(core->m_Line, 15);
    core->LineScroll(-30, 0, 1, 1);
    EXPECT_EQ(core->m_Line, 0);
}

TEST_F(EditCoreTest, NothingScrollsWhileAMacroIsReplayed)
{
    Open(EcLines(100), 30);
    core->SetReplaying(1);
    EXPECT_EQ(core->GotoLineCol(80, 2, 1, 1), 1);
    EXPECT_EQ(core->m_TopLine, 0);
    EXPECT_EQ(core->m_Line, 80);
    core->LineScroll(10, 0, 1, 1);
    EXPECT_EQ(core->m_TopLine, 0);
    core->SetReplaying(0);
}

TEST_F(EditCoreTest, FoundLineStaysClearOfTheFindDialog)
{
    Open(EcLines(300), 30);
    struct Case
    {
        int firstRow, rows; // rows of the window the dialog covers
        int64 wantRow;      // row of the found line
    };
    // Free runs: below the dialog the first tops (line low in the window), above it the later ones; the
    // longer run wins (the second on a tie), the line half its length into it.
    const Case cases[] = {{10, 10, 4}, {5, 10, 22}, {20, 5, 9}};
    for (const Case& c : cases) {
        core->LineScroll(-core->m_TopLine, 0, 0, 0);
        // As a child of the editor window the dialog has its geometry in the same coordinates as
        // the text rows.
        QWidget dialog(core);
        dialog.setGeometry(0, core->m_TopMargin + c.firstRow * core->m_LineHeight, 100, c.rows * core->m_LineHeight);
        core->SetAvoidWindow(&dialog, 0);
        core->GotoLineCol(200, 0, 1, 1);
        EXPECT_EQ(core->m_Line - core->m_TopLine, c.wantRow) << c.firstRow;
        // The area to avoid holds for one jump; a rectangle left behind would shift later caret
        // moves too.
        EXPECT_TRUE(core->m_AvoidRect.isEmpty());
    }
}

TEST_F(EditCoreTest, FoundTextWidthStaysVisible)
{
    Open(EcLines(3, 300), 30, 80);
    // Column 70 alone would fit into the 80 visible columns without scrolling. The 30 columns of
    // the found text need a left column of 21, which shows columns 21 to 100. The width is used up
    // by this one jump.
    core->m_AvoidCols = 30;
    core->GotoLineCol(1, 70, 1, 1);
    EXPECT_EQ(core->m_LeftCol, 70 + 30 - 80 + 1);
    EXPECT_EQ(core->m_AvoidCols, 0);
}

TEST_F(EditCoreTest, InitViewNeedsABufferAndAWidth)
{
    KxEditCore lone(&app);
    // Without a buffer there is nothing to show; with a buffer but width 0 the call still fails.
    // Both conditions must hold before a result of 0.
    EXPECT_EQ(lone.InitView(), -1);
    lone.SetEditBase(&base);
    lone.resize(0, 100);
    EXPECT_EQ(lone.InitView(), -1);
    lone.resize(300, 100);
    EXPECT_EQ(lone.InitView(), 0);
}

/// The colour of one pixel of the window's picture.
QRgb EcPixel(KxEditCore& core, QPoint point)
{
    // Grabbing draws the window at once, so the pixel shows the current state without running the
    // event loop.
    return core.grab().toImage().pixel(point);
}

TEST_F(EditCoreTest, PaintedCaretAppearsOnlyWhenScrolledIntoView)
{
    std::u16string text = u"abc\r\n";
    text += std::u16string(200, u' ');
    Open(text, 30, 80);
    core->m_Line = 1;
    core->m_Col = 150;
    core->UpdateCaretPos();
    // The point is where column 150 will be after scrolling by 100 columns: the left edge of the
    // 50th cell, just above its bottom, inside the caret.
    const QPoint probe(core->m_LeftMargin + 50 * core->m_CharWidth,
                       core->m_TopMargin + core->m_LineHeight + core->m_CharHeight - 2);
    EXPECT_EQ(EcPixel(*core, probe), qRgb(255, 255, 255));
    core->LineScroll(0, 100, 0, 1);
    ASSERT_EQ(core->m_CaretX, probe.x());
    EXPECT_EQ(EcPixel(*core, probe), qRgb(0, 0, 0)); // the caret inverts the white cell
    core->HideCaret();
    EXPECT_EQ(EcPixel(*core, probe), qRgb(255, 255, 255));
    core->ShowCaret();
    EXPECT_EQ(EcPixel(*core, probe), qRgb(0, 0, 0));
}

// ---- scroll bar and scroll codes ---------------------------------------------------------------------

TEST_F(EditCoreTest, ScrollCodesMoveTheTextButNotTheCaret)
{
    Open(EcLines(200), 30);
    // The page step rests on this value: 80 percent of 30 lines are 24.
    ASSERT_EQ(app.GetEditParam(5), 80u);
    core->GotoLineCol(3, 2, 1, 1);
    struct Case
    {
        unsigned code;
        int64 wantTop;
    };
    // Code 3 goes a page down, 2 a page up, 1 a line down and 0 a line up. The top line runs 24,
    // 48, 49, 48, 24, 0; another line up stays at 0, and the unknown code 9 changes nothing.
    const Case cases[] = {{3, 24}, {3, 48}, {1, 49}, {0, 48}, {2, 24}, {2, 0}, {0, 0}, {9, 0}};
    for (const Case& c : cases) {
        core->OnVScroll(c.code, 0);
        EXPECT_EQ(core->m_TopLine, c.wantTop) << c.code;
        EXPECT_EQ(core->m_Line, 3);
    }
}

TEST_F(EditCoreTest, HostScrollBarMovesTheTextOfALongText)
{
    Open(EcLines(100000), 30);
    QScrollBar bar(Qt::Vertical);
    core->SetScrollBars(nullptr, &bar);
    // Gives the new bar its range; until then it does not know the length of the text.
    core->UpdateVScroll(0, 0);
    EXPECT_EQ(bar.maximum(), core->GetScrollMap().MaxPos());
    bar.triggerAction(QAbstractSlider::SliderPageStepAdd);
    // 100000 lines give a factor of 4, so one bar position stands for several lines. The page step
    // is still 24 text lines, and the bar is then set to the matching position.
    EXPECT_EQ(core->m_TopLine, 24);
    EXPECT_EQ(bar.value(), core->GetScrollMap().ToPos(24));
    // Sets the slider first and then reports the move, as a drag with the mouse does.
    bar.setSliderPosition(bar.maximum());
    bar.triggerAction(QAbstractSlider::SliderMove);
    EXPECT_EQ(core->m_TopLine, core->GetScrollMap().GetLastTop());
    EXPECT_EQ(bar.value(), bar.maximum());
    bar.triggerAction(QAbstractSlider::SliderSingleStepSub);
    // A single step moves one line, which is finer than one bar position; the core must not derive
    // the new top line from the bar here.
    EXPECT_EQ(core->m_TopLine, core->GetScrollMap().GetLastTop() - 1);
    // The bar is a local object and is gone at the end of the test, while the window lives on
    // until TearDown.
    core->SetScrollBars(nullptr, nullptr);
}

TEST_F(EditCoreTest, DragTimerRunsOnlyWhileADragScrolls)
{
    Open(EcLines(10));
    core->PrepareDrag();
    EXPECT_EQ(core->m_bDragTimer, 1);
    // Ending the drag must stop the timer, but a tick may already be on its way; the direct call
    // below stands for it.
    core->ReleaseDrag();
    EXPECT_EQ(core->m_bDragTimer, 0);
    core->OnTimer(KxEditCore::kDragTimer); // a late tick changes nothing
    EXPECT_EQ(core->m_TopLine, 0);
}

TEST_F(EditCoreTest, ShortTextScrolledDownKeepsAScrollBar)
{
    Open(EcLines(11), 40);
    core->LineScroll(3, 0, 0, 0);
    ASSERT_EQ(core->m_TopLine, 3);
    core->UpdateVScroll(0, 0);
    EXPECT_EQ(core->GetVScrollInfo().page, 40);
    EXPECT_EQ(core->GetVScrollInfo().max, 41);
    EXPECT_FALSE(core->GetVScrollInfo().disabled);
}

TEST_F(EditCoreTest, ScrollBarUpdatesAndCaretLinesReachTheMainFrame)
{
    Open(EcLines(200), 30);
    // Opening the text may have left messages in the queue. They are delivered and dropped first,
    // so that the one counted below comes from the scroll step.
    QCoreApplication::sendPostedEvents();
    frame.got.clear();
    core->OnVScroll(1, 0);
    EXPECT_TRUE(frame.got.empty()); // 1050 is posted
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(frame.got.size(), 1u);
    EXPECT_EQ(frame.got[0].message, 1050u);
    EXPECT_EQ(frame.got[0].lParam, host.GetSafeHwnd().toLParam());

    frame.got.clear();
    core->GotoLineCol(7, 0, 1, 1);
    EXPECT_TRUE(frame.got.empty()); // no 1052 without the line-mark colour mode
    core->SetLineMarkColor(0x0000FF, 1);
    // The caret-line message arrives without running the queue: it is sent, not posted. It carries
    // the line in wParam and the host's window handle in lParam.
    core->GotoLineCol(9, 0, 1, 1);
    ASSERT_EQ(frame.got.size(), 1u);
    EXPECT_EQ(frame.got[0].message, 1052u);
    EXPECT_EQ(frame.got[0].wParam, 9);
    EXPECT_EQ(frame.got[0].lParam, host.GetSafeHwnd().toLParam());
}

TEST_F(EditCoreTest, OnScrollAnswersWhetherALineStepIsPossible)
{
    Open(EcLines(100, 200), 30, 80);
    // The high byte is the vertical code and the low byte the horizontal one, with 0 for a step
    // back and 1 for a step forward. FF in the high byte leaves out the vertical direction. The
    // last argument decides whether the step is made or just asked about.
    EXPECT_EQ(core->OnScroll(0x0000, 0, 0), 0); // vertical up at the top
    EXPECT_EQ(core->OnScroll(0x0100, 0, 1), 1); // vertical down, and scrolls
    EXPECT_EQ(core->m_TopLine, 1);
    EXPECT_EQ(core->OnScroll(0x0000, 0, 0), 1);
    EXPECT_EQ(core->OnScroll(0xFF00, 0, 0), 0); // horizontal left at column 0
    EXPECT_EQ(core->OnScroll(0xFF01, 0, 1), 1);
    EXPECT_EQ(core->m_LeftCol, 1);
}

// ---- font, metrics and switches ----------------------------------------------------------------------

TEST_F(EditCoreTest, TwelvePointsAt96DpiMakeASixteenPixelFont)
{
    Open(EcLines(3));
    // 12 points x 96 dpi / 72 points per inch = 16 pixels.
    EXPECT_EQ(core->m_Font.pixelSize(), 16);
    // The metrics are taken for this window so that they use its resolution.
    const QFontMetrics metrics(core->m_Font, core);
    EXPECT_EQ(core->m_CharHeight, metrics.height());
    EXPECT_EQ(core->m_CharWidth, metrics.averageCharWidth());
    EXPECT_EQ(core->m_LineHeight, metrics.height() + metrics.leading());
    EXPECT_EQ(core->m_TopMargin, metrics.height());
    // The ruler height is counted in text lines, so two ruler lines double the top margin.
    // InitFont has to run again before the changed fields and parameters count.
    core->m_RulerLines = 2;
    app.SetEditParam(41u, 1u); // "MAXWIDTH"
    // With parameter 41 on, a cell is as wide as the widest character instead of the average one.
    core->InitFont(nullptr, 0, 0);
    EXPECT_EQ(core->m_TopMargin, 2 * metrics.height());
    EXPECT_EQ(core->m_CharWidth, metrics.maxWidth());
    app.SetEditParam(41u, 0u);
}

TEST_F(EditCoreTest, FontStepsStopAtTheLimits)
{
    Open(EcLines(3));
    const int width = core->m_CharWidth;
    ASSERT_EQ(core->SetFontBigger(), 1);
    EXPECT_GT(core->m_FontSize, 12);
    // The new size is also written to the parameters, so it outlasts this window.
    EXPECT_EQ(app.GetEditParam(30), static_cast<unsigned>(core->m_FontSize));
    EXPECT_GT(core->m_CharWidth + core->m_LineHeight, width + 0);
    // Puts the font at the upper limit of this kind directly. The earlier beeps are cleared so
    // that the list shows just the refused step.
    core->m_FontKind = 2;
    core->m_FontSize = 36;
    beep.Clear();
    EXPECT_EQ(core->SetFontBigger(), 0);
    EXPECT_EQ(beep.Types(), QList<unsigned>{kxw::MB_ICONWARNING});
    // The lower limit: the step is refused with result 0.
    core->m_FontSize = 5;
    EXPECT_EQ(core->SetFontSmaller(), 0);
    app.SetEditParam(30u, 12u);
}

TEST_F(EditCoreTest, ColoursByParameterNumber)
{
    Open(EcLines(3));
    core->SetColor(0x123456, 17);
    core->SetColor(0x654321, 23);
    // An unused number must be ignored; the checks below show that the neighbouring colours keep
    // their values.
    core->SetColor(0xABCDEF, 22); // the caret colour is no window colour
    EXPECT_EQ(core->m_ColorBkText, 0x123456u);
    EXPECT_EQ(core->m_ColorInvert, 0x654321u);
    EXPECT_EQ(core->m_ColorText, 0u);
    EXPECT_EQ(core->m_ColorBkRuler, 0xC0C0C0u);
    EXPECT_EQ(core->m_ColorRuler, 0x808000u);
    EXPECT_EQ(core->m_ColorSpace, 0xC0C0C0u);
}

TEST_F(EditCoreTest, LineNumberColumnGrowsAtLine99)
{
    Open(EcLines(99), 30);
    core->m_LineDisplay = 1;
    // Two points in pixels, rounded: (192 + 36) / 72 = 3 in whole numbers, where 2 x 96 / 72 would
    // be 2.67.
    const int twoPoints = (2 * 96 + 36) / 72;
    EXPECT_EQ(core->GetLineNumberWidth(), twoPoints + 2 * core->m_CharWidth);
    core->m_LineDisplay = 0;
    EXPECT_EQ(core->GetLineNumberWidth(), 0);
    core->m_LineDisplay = 1;
    // The request goes beyond the text. The width follows the number of the lowest line shown,
    // which is at most the line count of the text.
    core->LineScroll(100, 0, 0, 0);
    EXPECT_EQ(core->GetLineNumberWidth(), twoPoints + 2 * core->m_CharWidth); // line number 99 at the bottom
    const std::u16string more = u"\r\nZeile 99";
    // AddText appends, so there is now a line with number 100 and the column needs room for a
    // third digit.
    base.AddText(more.data(), static_cast<int64>(more.size()), 1);
    EXPECT_EQ(core->GetLineNumberWidth(), twoPoints + 3 * core->m_CharWidth);
}

TEST_F(EditCoreTest, CaretShapeFollowsTheInsertMode)
{
    Open(EcLines(3));
    // Parameter 12 is the insert mode: 1 gives a thin caret of two pixels, 0 a block as wide as a
    // cell. CreateCaret must be called again after a change.
    ASSERT_EQ(app.GetEditParam(12), 1u);
    core->CreateCaret();
    EXPECT_EQ(core->m_CaretWidth, 2);
    EXPECT_EQ(core->m_CaretHeight, core->m_CharHeight);
    app.SetEditParam(12u, 0u);
    core->CreateCaret();
    EXPECT_EQ(core->m_CaretWidth, core->m_CharWidth);
    EXPECT_EQ(core->m_CaretHeight, core->m_CharHeight);
    app.SetEditParam(12u, 1u);
    // A read-only text has no caret: its width becomes 0, whatever the insert mode.
    base.SetReadOnly(1);
    core->CreateCaret();
    EXPECT_EQ(core->m_CaretWidth, 0);
    EXPECT_EQ(core->IsCaretVisible(), 0);
}

TEST_F(EditCoreTest, CaretPutBackOnTheText)
{
    Open(EcLines(10));
    core->m_Line = 50;
    core->CreateCaret();
    EXPECT_EQ(core->m_Line, 9);
    EXPECT_EQ(core->m_Col, 7);
    core->m_Line = 3;
    // The line is valid here, so it is kept and just the column is raised to 0.
    core->m_Col = -2;
    core->CreateCaret();
    EXPECT_EQ(core->m_Line, 3);
    EXPECT_EQ(core->m_Col, 0);
}

// ---- tab stops -------------------------------------------------------------------------------------

TEST_F(EditCoreTest, TabStopsAreUniqueAndAtMostAHundred)
{
    Open(EcLines(3));
    core->AddTabStop(12);
    core->AddTabStop(12);
    EXPECT_EQ(core->m_TabStopCount, 1);
    EXPECT_EQ(core->m_ColTrace, 12);
    // Offers a hundred more stops when one place is already taken by column 12. Columns 100 to 198
    // fill the other 99, and column 199 is dropped.
    for (int64 c = 100; c < 200; ++c)
        core->AddTabStop(c);
    EXPECT_EQ(core->m_TabStopCount, 100);
    EXPECT_EQ(core->m_TabStops[99], 198);
    core->RemoveTabStop(12);
    EXPECT_EQ(core->m_TabStopCount, 99);
    // The stops behind the removed one move up, so the array has no gap.
    EXPECT_EQ(core->m_TabStops[0], 100);
    core->OnTabStopsRemove();
    EXPECT_EQ(core->m_TabStopCount, 0);
}

TEST_F(EditCoreTest, RulerClickTogglesTheNearestColumnBoundary)
{
    Open(EcLines(3));
    const int w = core->m_CharWidth;
    // The left edge of cell 10 in pixels. A click in the ruler is rounded to the nearest such
    // edge.
    const int boundary = core->m_LeftMargin + 10 * w; // between columns 9 and 10
    struct Case
    {
        int x;
        int y;
        int result;
        int64 column;
    };
    const Case cases[] = {
        {boundary - (w - 1) / 2, 1, 1, 10},
        {boundary + (w - 1) / 2, 2, 1, 10},
        {boundary - (6 * w + 9) / 10, 1, 1, 9},
        {boundary, core->m_TopMargin, 0, -1}, // below the ruler
    };
    for (const Case& c : cases) {
        // The command is a toggle, so a stop left from the case before would turn setting into
        // removing.
        core->OnTabStopsRemove();
        EXPECT_EQ(core->ToggleTabLine(QPoint(c.x, c.y)), c.result) << c.x;
        // Column -1 marks the case where no stop may be set; the checks after this would read an
        // empty list.
        if (c.column < 0) {
            EXPECT_EQ(core->m_TabStopCount, 0);
            continue;
        }
        ASSERT_EQ(core->m_TabStopCount, 1) << c.x;
        EXPECT_EQ(core->m_TabStops[0], c.column) << c.x;
        EXPECT_EQ(core->ToggleTabLine(QPoint(c.x, c.y)), 1);
        EXPECT_EQ(core->m_TabStopCount, 0); // the second click removes it
    }
}

// ---- command states and tool dialogs -------------------------------------------------------------------

TEST_F(EditCoreTest, CopyWithoutSelectionOnlyFromColumnZero)
{
    Open(EcLines(3));
    core->GotoLineCol(1, 0, 1, 1);
    // Without a selection, copying depends on the caret column: allowed at column 0, refused one
    // column further.
    EXPECT_EQ(core->CanCopy(), 1);
    core->GotoLineCol(1, 1, 1, 1);
    EXPECT_EQ(core->CanCopy(), 0);
    EXPECT_EQ(core->CanCut(), 0);
    EXPECT_EQ(core->CheckSelection(2), 1); // outside replay nothing is checked
}

TEST_F(EditCoreTest, ToolsCheckTheirSelectionOnlyDuringReplay)
{
    Open(EcLines(10));
    core->SetSel(2, 1, 4, 3, 1, 1);
    // The shown selection is a stream, yet the test for a column selection succeeds, because a
    // user at the keyboard can still change it.
    EXPECT_EQ(core->CheckSelection(2), 1);
    core->SetReplaying(1);
    EXPECT_EQ(core->CheckSelection(2), 0); // a column selection is asked for, a stream selection is shown
    EXPECT_EQ(core->CheckSelection(1), 1);
    // Flags 1 and 2 together accept either kind. Flag 0 asks for the whole text and needs no
    // selection.
    EXPECT_EQ(core->CheckSelection(3), 1);
    EXPECT_EQ(core->CheckSelection(16), 0); // no marked lines
    EXPECT_EQ(core->CheckSelection(0), 1);
    core->SetReplaying(0);
    // A stream selection allows cutting, but not the copy command asked for next.
    EXPECT_EQ(core->CanCut(), 1);
    EXPECT_EQ(core->CanCopy4Xls(), 0);
}

TEST_F(EditCoreTest, ClearRemembersTheSelectionItRemoves)
{
    Open(EcLines(10));
    core->GotoLineCol(5, 2, 1, 1);
    // Starting sets the kind and the anchor but selects nothing yet. Clear leaves this state alone
    // and does not overwrite the previous selection with an empty one.
    core->StartSelection(1);
    core->Clear(); // never extended: nothing changes
    EXPECT_EQ(core->m_SelType, 1);
    EXPECT_EQ(core->m_PrevSelType, 0);
    // Given from the later to the earlier position; the previous selection keeps the sorted order
    // {2, 1, 4, 3}.
    core->SetSel(4, 3, 2, 1, 1, 1);
    core->Clear();
    EXPECT_EQ(core->m_bSelection, 0);
    EXPECT_EQ(core->m_PrevSelType, 1);
    EXPECT_EQ(core->m_PrevSel, (std::array<int64, 4>{2, 1, 4, 3}));
}

TEST_F(EditCoreTest, EmptyRangeIsReportedUnlessAMacroReplays)
{
    kxw::test::ModalDriver modal;
    Open(u"");
    int64 first = -1, last = -1;
    modal.onBoxContaining(QStringLiteral("offenbar leer"), 1);
    // The last argument asks for the message. The same call during a replay returns 0 as well but
    // must not stop the macro with a box, so the count stays at 1.
    EXPECT_EQ(core->GetLineRange(0, &first, &last, 1), 0);
    EXPECT_EQ(modal.boxes().size(), 1);
    core->SetReplaying(1);
    EXPECT_EQ(core->GetLineRange(0, &first, &last, 1), 0);
    EXPECT_EQ(modal.boxes().size(), 1);
    core->SetReplaying(0);
}

TEST_F(EditCoreTest, ClearTaskAsksOnlyWithAnOpenDialog)
{
    kxw::test::ModalDriver modal;
    Open(EcLines(3));
    EXPECT_EQ(core->ClearTask(), 1);
    EXPECT_TRUE(modal.boxes().isEmpty());
    kxw::Wnd* find = new kxw::Wnd;
    // An entry in this field is what counts as an open task; with it empty ClearTask answers 1
    // without a question.
    core->m_pFindDlg = find;
    // The answer -2 keeps the task: the result is 0 and the dialog pointer stays. The answer 1
    // below gives up the task and empties the pointer.
    modal.onBoxContaining(QStringLiteral("Aufgabe wurde noch nicht abgeschlossen"), -2);
    EXPECT_EQ(core->ClearTask(), 0);
    EXPECT_EQ(core->m_pFindDlg, find);
    modal.onBoxContaining(QStringLiteral("Aufgabe wurde noch nicht abgeschlossen"), 1);
    EXPECT_EQ(core->ClearTask(), 1);
    EXPECT_EQ(core->m_pFindDlg, nullptr);
    EXPECT_EQ(modal.boxes().size(), 2);
}

TEST_F(EditCoreTest, FontWarningOnlyForNonTrueTypeFonts)
{
    kxw::test::ModalDriver modal;
    Open(EcLines(3));
    // Kind 3 is a TrueType font and gives no box. Kind 2 and kind 1 each have their own text, so
    // the second answer has to be prepared separately.
    core->CommentFontType(3);
    EXPECT_TRUE(modal.boxes().isEmpty());
    modal.onBoxContaining(QStringLiteral("OEM-Schrift"), 1);
    core->CommentFontType(2);
    modal.onBoxContaining(QStringLiteral("keine True-Type-Schrift"), 1);
    core->CommentFontType(1);
    EXPECT_EQ(modal.boxes().size(), 2);
}

TEST_F(EditCoreTest, CursorShapesByRegion)
{
    Open(EcLines(3));
    const int left = core->m_LeftMargin;
    const int top = core->m_TopMargin;
    const int right = core->width();
    struct Case
    {
        QPoint point;
        int kind;
    };
    // The ruler cursor also appears in the narrow strip just left of the text. At the right end of
    // the ruler row the text cursor is used, and the corner where ruler and margin meet has none.
    const Case cases[] = {
        {{left + 5, top + 5}, KxEditCore::kTextCursor},
        {{left + 5, 2}, KxEditCore::kRulerCursor},
        {{right - 5, 2}, KxEditCore::kTextCursor},
        {{left - 2, top + 5}, KxEditCore::kRulerCursor},
        {{2, 2}, KxEditCore::kNoCursor},
        {{2, top + 5}, KxEditCore::kMarginCursor},
    };
    for (const Case& c : cases)
        EXPECT_EQ(core->OnSetCursor(c.point), c.kind) << c.point.x() << "," << c.point.y();
    // The last case was the margin, so its cursor is still set, and it is a picture of its own and
    // not a standard shape.
    EXPECT_EQ(core->cursor().shape(), Qt::BitmapCursor);
}

TEST_F(EditCoreTest, EnableWindowAnswersWhetherItWasDisabled)
{
    Open(EcLines(3));
    // The result tells the state before the call: 0 because the window was enabled. The second
    // call finds it disabled and gives 1.
    EXPECT_EQ(core->EnableWindow(0), 0);
    EXPECT_EQ(core->m_bEnabled, 0);
    EXPECT_FALSE(core->isEnabled());
    EXPECT_EQ(core->EnableWindow(1), 1);
    EXPECT_EQ(core->m_bEnabled, 1);
}

TEST_F(EditCoreTest, AltDigitsMakeACharacterCode)
{
    Open(EcLines(3));
    // Each digit is added after multiplying the code so far by ten: 6, then 6 x 10 + 5 = 65.
    core->OnSysChar('6');
    core->OnSysChar('5');
    EXPECT_EQ(core->m_CodeInput, 65);
}

TEST_F(EditCoreTest, InsertMarkMakesThePendingIndentReal)
{
    Open(u"abc\r\n\r\ndef");
    core->GotoLineCol(1, 0, 1, 1);
    // The caret is shown at column 8 of an empty line whose indent is not yet in the text.
    // Inserting needs real characters, so the buffer gets eight of them and the pending column
    // goes back to 0.
    core->m_VirtualCol = 8;
    core->ShowInsertMark(1);
    EXPECT_EQ(base.LineLength(1, 0), 8);
    EXPECT_EQ(core->m_Col, 8);
    EXPECT_EQ(core->m_VirtualCol, 0);
}

// ---- remembered state ------------------------------------------------------------------------------

TEST_F(EditCoreTest, StateByLineAndColumnComesBack)
{
    // Lines of 120 characters are wider than the window, so column 100 also scrolls sideways and
    // the left column is worth restoring.
    Open(EcLines(300, 120), 30, 80);
    core->GotoLineCol(150, 100, 1, 1);
    int64 state[5] = {};
    // Mode 1 stores line and column for a return to the same text; mode 0 stores index and length
    // for a text that may have changed.
    core->RememberState(state, 1);
    const int64 top = core->m_TopLine;
    const int64 left = core->m_LeftCol;
    core->GotoLineCol(0, 0, 1, 1);
    core->RestoreState(state);
    EXPECT_EQ(core->m_Line, 150);
    EXPECT_EQ(core->m_Col, 100);
    EXPECT_EQ(core->m_TopLine, top);
    EXPECT_EQ(core->m_LeftCol, left);
}

TEST_F(EditCoreTest, StateByIndexKeepsTheRelativePlaceInANewText)
{
    Open(EcLines(100, 8), 30); // 100 lines of 10 characters: 998 characters
    core->GotoLineCol(50, 0, 1, 1);
    int64 state[5] = {};
    core->RememberState(state, 0);
    // The caret's index, 50 lines x 10 characters, and the length of the text it belongs to.
    // Together they give the relative place.
    EXPECT_EQ(state[3], 500);
    EXPECT_EQ(state[4], 998);
    KxEditBase bigger;
    EcLoad(bigger, EcLines(200, 8));
    core->SetEditBase(&bigger);
    core->RestoreState(state);
    ASSERT_EQ(bigger.CharsInDoc(), 1998);
    EXPECT_EQ(core->m_Line, 100); // index 1998 x 500 / 998 = 1001
    EXPECT_EQ(core->m_Col, 1);
    // The second buffer is a local object, so the window must leave it before it is destroyed.
    core->SetEditBase(&base);
}

TEST_F(EditCoreTest, ReopenedDocumentGetsCaretAndSelectionBack)
{
    Open(EcLines(300), 30);
    base.SetDocName(QStringLiteral("/tmp/KxEditCoreTest-a.txt"));
    core->SetSel(120, 2, 122, 4, 1, 1);
    core->SaveDocSettings();
    // The name is found in another case, and position 0 means that it is the most recent entry.
    ASSERT_EQ(app.SeekDocSet(QStringLiteral("/TMP/KxEditCoreTest-A.TXT")), 0);
    const int64 line = core->m_Line;
    const int64 top = core->m_TopLine;

    KxEditCore again(&app);
    again.SetEditBase(&base);
    // The same size gives the same number of visible lines, so the stored top line can be compared
    // directly.
    again.resize(core->size());
    again.show();
    // InitView looks up the settings by document name, so the buffer must be set before it runs.
    ASSERT_EQ(again.InitView(), 0);
    EXPECT_EQ(again.m_Line, line);
    EXPECT_EQ(again.m_TopLine, top);
    int64 l1 = 0, c1 = 0, l2 = 0, c2 = 0;
    // With four outputs GetSel gives lines and columns and returns the kind, here a stream.
    EXPECT_EQ(again.GetSel(&l1, &c1, &l2, &c2), 1);
    EXPECT_EQ(std::vector<int64>({l1, c1, l2, c2}), std::vector<int64>({120, 2, 122, 4}));
}

TEST_F(EditCoreTest, SettingsSheetCanKeepCaretAndSelectionFromComingBack)
{
    Open(EcLines(300), 30);
    base.SetDocName(QStringLiteral("/tmp/KxEditCoreTest-c.txt"));
    core->SetSel(120, 2, 122, 4, 1, 1);
    core->SaveDocSettings();
    // Both switches are stored before the second window is set up, because its InitView is what
    // reads them.
    int off = 0;
    ASSERT_EQ(app.GetPersist()->SaveKey(1, QStringLiteral("TaveroSettings"), QStringLiteral("SAVECARET"), &off), 1);
    ASSERT_EQ(app.GetPersist()->SaveKey(1, QStringLiteral("TaveroSettings"), QStringLiteral("SAVEMARK"), &off), 1);

    KxEditCore again(&app);
    again.SetEditBase(&base);
    again.resize(core->size());
    again.show();
    ASSERT_EQ(again.InitView(), 0);
    int64 l1 = 0, c1 = 0, l2 = 0, c2 = 0;
    EXPECT_EQ(again.GetSel(&l1, &c1, &l2, &c2), 0);
    EXPECT_EQ(again.m_Line, 0); // only the scroll position came back
    EXPECT_GT(again.m_TopLine, 0);
}

TEST_F(EditCoreTest, ChangedLengthGivesTheCaretButNoSelection)
{
    Open(EcLines(300), 30);
    base.SetDocName(QStringLiteral("/tmp/KxEditCoreTest-b.txt"));
    core->SetSel(120, 2, 122, 4, 1, 1);
    core->SaveDocSettings();
    const int64 line = core->m_Line;

    KxEditBase changed;
    // One line more under the same name. The stored length no longer fits, so the old selection
    // could cover other text; the caret line still exists and is used.
    EcLoad(changed, EcLines(301));
    changed.SetDocName(base.GetDocName());
    KxEditCore again(&app);
    again.SetEditBase(&changed);
    again.resize(core->size());
    again.show();
    ASSERT_EQ(again.InitView(), 0);
    EXPECT_EQ(again.m_Line, line);
    int64 l1 = 0, c1 = 0, l2 = 0, c2 = 0;
    EXPECT_EQ(again.GetSel(&l1, &c1, &l2, &c2), 0);
}

TEST_F(EditCoreTest, ReloadAfterAnOutsideChangeKeepsTheCaretsRelativePlace)
{
    kxw::test::ModalDriver modal;
    kxw::ManualClock clock;
    const QString path = temp.path() + QStringLiteral("/changed.txt");
    // File times and the clock are both fixed relative to this moment, so the test does not have
    // to wait for a file to become newer.
    const QDateTime read = QDateTime::currentDateTime().addSecs(-100);
    const auto write = [&](int lines, const QDateTime& time) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QString::fromStdU16String(EcLines(lines, 8)).toLatin1());
        // Written out before the time is set, since bytes still in the buffer would give the file
        // a new time when it is closed.
        file.flush();
        ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
    };
    write(100, read);
    clock.SetWallTime(read);
    ASSERT_EQ(base.ReadFile(path, 0, 0, 100), 0);
    // Adds no text: the buffer already holds the 100 lines read from the file.
    Open(u"");
    core->GotoLineCol(50, 0, 1, 1);
    clock.SetWallTime(read.addSecs(30));
    // The second version is dated 20 seconds after the first reading, and the clock stands at 30,
    // so the change lies in the past.
    write(200, read.addSecs(20));
    modal.onBoxContaining(QStringLiteral("wurde außen geändert"), 1);
    core->ReloadChangedDoc();
    ASSERT_EQ(modal.boxes().size(), 1);
    EXPECT_EQ(base.LinesInDoc(), 199);
    EXPECT_EQ(core->m_Line, 100);
    // The reloaded text equals the file, so it does not count as modified.
    EXPECT_EQ(base.GetModified(), 0);
    core->ReloadChangedDoc(); // the change was answered: no second question
    EXPECT_EQ(modal.boxes().size(), 1);
}

TEST_F(EditCoreTest, TwelveDocumentsAreKeptMostRecentFirst)
{
    Open(EcLines(50), 30);
    // One document more than is kept, each with its own caret line, so that an entry can be told
    // by its number.
    for (int i = 0; i < 13; ++i) {
        base.SetDocName(QStringLiteral("/tmp/KxEditCoreTest-%1.txt").arg(i));
        core->GotoLineCol(i, 0, 1, 1);
        core->SaveDocSettings();
    }
    QString newest;
    app.GetEditParam(2u, &newest);
    EXPECT_EQ(
        newest,
        QStringLiteral("/tmp/KxEditCoreTest-12.txt,0,12,0,0,%1,%1,%2").arg(base.LineStart(12)).arg(base.CharsInDoc()));
    // Document 0 was the oldest and fell out. Document 1 now holds the last of the twelve places,
    // number 11.
    EXPECT_EQ(app.SeekDocSet(QStringLiteral("/tmp/KxEditCoreTest-0.txt")), -1);
    EXPECT_EQ(app.SeekDocSet(QStringLiteral("/tmp/KxEditCoreTest-1.txt")), 11);
}

} // namespace
