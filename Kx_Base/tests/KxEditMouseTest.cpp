// Tests of the editor window's mouse: clicks that place the caret by the nearer cell boundary, drags in the text
// and in the margin, the Alt drag that makes a column block, Shift clicks, double clicks on words, right clicks and
// sweeps in the mark area, the context menus chosen by what lies under the mouse, and the wheel.
//
// Real mouse events go to the offscreen window; the window is sized in whole lines and columns.

#include "editor/ui/KxEditMouse.h"
#include "editor/KxBkColorMethod.h"
#include "editor/ui/KxBkLayerDialog.h"
#include "editor/ui/KxBkTempDialog.h"
#include "testsupport/KxUiProbe.h"
#include "KxEditCoreWindowTest.h"
#include "testsupport/KxModalDriverGTest.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMimeData>
#include <QMouseEvent>
#include <QWheelEvent>
#include <array>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace
{
using kxtest::EditSel;
using int64 = std::int64_t;

// Mouse input here is synchronous: each helper returns only after the window has handled the
// event, so a test can check the caret, the selection and the marks on its next line. A menu or
// dialog opened by an event therefore runs inside the helper's call, and its handler must be
// installed before the press.
class EditMouseTest : public kxtest::EditCoreWindowTest
{
protected:
    // Runs even when an ASSERT has ended the test early. The recording flag is cleared first, so
    // the base class tears the window down in its normal state.
    void TearDown() override
    {
        core->m_bRecording = 0;
        kxtest::EditCoreWindowTest::TearDown();
    }
    // The event lives on the stack, because sendEvent delivers at once and takes no ownership. It
    // goes straight to the window without hit testing, so press, move and release all reach the
    // same receiver wherever the point lies.
    void Send(QEvent::Type type, QPoint point, Qt::MouseButton button, Qt::MouseButtons buttons,
              Qt::KeyboardModifiers modifiers)
    {
        QMouseEvent event(type, QPointF(point), QPointF(core->mapToGlobal(point)), button, buttons, modifiers);
        QCoreApplication::sendEvent(core, &event);
    }
    // Qt reports the state after the event in its buttons argument, so a press already contains
    // the pressed button.
    void Press(QPoint point, Qt::KeyboardModifiers modifiers = {}, Qt::MouseButton button = Qt::LeftButton)
    {
        Send(QEvent::MouseButtonPress, point, button, button, modifiers);
    }
    // A move is caused by no button, but it carries the held one. Without that held button it
    // would be a plain hover instead of a drag.
    void Move(QPoint point, Qt::KeyboardModifiers modifiers = {}, Qt::MouseButton button = Qt::LeftButton)
    {
        Send(QEvent::MouseMove, point, Qt::NoButton, button, modifiers);
    }
    // By the same convention the released button is named as the cause and is no longer among
    // those held.
    void Release(QPoint point, Qt::KeyboardModifiers modifiers = {}, Qt::MouseButton button = Qt::LeftButton)
    {
        Send(QEvent::MouseButtonRelease, point, button, Qt::NoButton, modifiers);
    }
    void Click(QPoint point, Qt::KeyboardModifiers modifiers = {})
    {
        Press(point, modifiers);
        Release(point, modifiers);
    }
    // Follows the order in which Qt delivers a double click: press, release, double click in place
    // of the second press, release. A test that counts reactions must therefore allow for the
    // ordinary click that comes first.
    void DoubleClick(QPoint point)
    {
        Click(point);
        Send(QEvent::MouseButtonDblClick, point, Qt::LeftButton, Qt::LeftButton, {});
        Release(point);
    }
    // The delta is in eighths of a degree, so 120 is one notch of a common wheel, and positive
    // values turn it away from the user. The pixel delta stays empty, which leaves the angle as
    // the only measure of the movement.
    void Wheel(int delta, Qt::KeyboardModifiers modifiers)
    {
        const QPoint point = CellCentre(0, 0);
        QWheelEvent event(QPointF(point), QPointF(core->mapToGlobal(point)), QPoint(), QPoint(0, delta), Qt::NoButton,
                          modifiers, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(core, &event);
    }
    /// A point in the cell of line and column, at a fraction of the cell's width from its left edge.
    QPoint InCell(int64 line, int64 column, double fraction) const
    {
        const QPoint centre = CellCentre(line, column);
        // Works back from the centre to the left edge. With a cell 8 pixels wide, fraction 0.25
        // lies 2 pixels inside the edge and 0.75 lies 6 pixels inside, one on each side of the
        // middle where the caret changes cell boundary.
        const int left = centre.x() - core->m_CharWidth / 2;
        return QPoint(left + static_cast<int>(fraction * core->m_CharWidth), centre.y());
    }
    /// A point beside the line in the mark area of the margin.
    QPoint MarkArea(int64 line) const { return QPoint(1, CellCentre(line, 0).y()); }
    // Returns the lines in ascending order, so a test compares the complete set of marks and also
    // notices one set on a wrong line.
    std::vector<int64> MarkedLines()
    {
        std::vector<int64> lines;
        for (int64 line = 0; line <= base.LinesInDoc(); ++line)
            if (base.Marks().GetLineMark(line)) lines.push_back(line);
        return lines;
    }
};

// ---- clicks and drags in the text ---------------------------------------------------------------------------

TEST_F(EditMouseTest, aClickPutsTheCaretAtTheNearerCellBoundary)
{
    Open(u"abcdef\r\nxy\r\n");
    struct Case
    {
        int64 line, column;
        double fraction;
        int64 caretColumn;
    };
    // Column 3 gives caret column 3 at a quarter of the cell and 4 at three quarters. The right
    // part of the last cell, column 5, gives 6, the end of "abcdef". The click in column 7 of "xy"
    // falls beyond the text and is brought back to that line's end, column 2.
    const Case cases[] = {{0, 3, 0.25, 3}, {0, 3, 0.75, 4}, {0, 0, 0.1, 0}, {0, 5, 0.9, 6}, {1, 7, 0.25, 2}};
    for (const Case& c : cases) {
        Click(InCell(c.line, c.column, c.fraction));
        EXPECT_EQ(core->m_Line, c.line) << c.column << " at " << c.fraction;
        EXPECT_EQ(core->m_Col, c.caretColumn) << c.column << " at " << c.fraction;
        EXPECT_EQ(Shown().kind, 0);
    }
    // The timer flag belongs to a drag in progress, so it has to be down again once the button is
    // released.
    EXPECT_EQ(core->m_bDragTimer, 0);
}

TEST_F(EditMouseTest, dragAndShiftClickMakeAStreamSelectionFromTheFirstPoint)
{
    Open(kxtest::EsLines(6));
    // The fraction 0.25 makes the caret column equal the cell's column, so the numbers given here
    // reappear unchanged in the selection: kind, first line and column, second line and column.
    Press(InCell(1, 2, 0.25));
    Move(InCell(3, 4, 0.25));
    Release(InCell(3, 4, 0.25));
    EXPECT_EQ(Shown(), (EditSel{1, 1, 2, 3, 4}));
    EXPECT_EQ(core->m_bDragTimer, 0);

    Click(InCell(0, 1, 0.25));
    EXPECT_EQ(Shown().kind, 0);
    Click(InCell(2, 5, 0.25), Qt::ShiftModifier);
    EXPECT_EQ(Shown(), (EditSel{1, 0, 1, 2, 5}));
    EXPECT_EQ(core->m_Line, 2);
    EXPECT_EQ(core->m_Col, 5);
}

TEST_F(EditMouseTest, altDragMakesAColumnBlockPastShortLinesWithTheCaretInTheLine)
{
    Open(u"long line here\r\nab\r\nlonger line\r\n");
    Press(InCell(0, 2, 0.25), Qt::AltModifier);
    Move(InCell(2, 8, 0.25), Qt::AltModifier);
    EXPECT_EQ(Shown(), (EditSel{2, 0, 2, 2, 8}));
    // The block keeps the mouse's column 9 although "ab" has only two characters. The caret cannot
    // stand there, so it stays at column 2, the end of that line. Block corner and caret column
    // may thus differ.
    Move(InCell(1, 9, 0.25), Qt::AltModifier);
    Release(InCell(1, 9, 0.25), Qt::AltModifier);
    EXPECT_EQ(Shown(), (EditSel{2, 0, 2, 1, 9}));
    EXPECT_EQ(core->m_Line, 1);
    EXPECT_EQ(core->m_Col, 2);
}

TEST_F(EditMouseTest, whileRecordingAClickSoundsAndLeavesCaretAndSelection)
{
    Open(kxtest::EsLines(4));
    Caret(1, 1);
    // Left set on purpose: TearDown clears it.
    core->m_bRecording = 1;
    beep.Clear();
    Click(InCell(2, 3, 0.25));
    DoubleClick(InCell(2, 3, 0.25));
    // One sound for the single click and two for the double click, whose first press and double
    // click event are each refused. The releases add none.
    EXPECT_EQ(beep.Count(), 3);
    EXPECT_EQ(core->m_Line, 1);
    EXPECT_EQ(core->m_Col, 1);
    EXPECT_EQ(Shown().kind, 0);
    EXPECT_EQ(core->m_bDragTimer, 0);
}

// ---- margin --------------------------------------------------------------------------------------------------

TEST_F(EditMouseTest, marginDragSelectsWholeLinesInBothDirectionsKeepingTheFirstLine)
{
    Open(kxtest::EsLines(12));
    // Only x is used from this point: the last pixel before the text. The height comes from the
    // line in question.
    const QPoint margin(core->m_LeftMargin - 1, 0);
    const auto beside = [&](int64 line) { return QPoint(margin.x(), CellCentre(line, 0).y()); };
    Press(beside(7));
    // A whole line runs from its own column 0 to column 0 of the next line, so its line break is
    // included.
    EXPECT_EQ(Shown(), (EditSel{1, 7, 0, 8, 0}));
    Move(beside(4));
    EXPECT_EQ(Shown(), (EditSel{1, 4, 0, 8, 0}));
    Move(beside(9));
    EXPECT_EQ(Shown(), (EditSel{1, 7, 0, 10, 0}));
    Release(beside(9));
    EXPECT_EQ(Shown(), (EditSel{1, 7, 0, 10, 0}));
    // After a downward drag the caret stands at the end of the selection, which is the line after
    // the last one selected.
    EXPECT_EQ(core->m_Line, 10);
}

TEST_F(EditMouseTest, marginClickBesideTheLastLineSelectsItToItsEnd)
{
    Open(u"first\r\nmid\r\nlast");
    const auto beside = [&](int64 line) { return QPoint(core->m_LeftMargin - 1, CellCentre(line, 0).y()); };
    Click(beside(2));
    // No line follows "last", so the selection cannot end at the next line's start and stops after
    // its four characters instead.
    EXPECT_EQ(Shown(), (EditSel{1, 2, 0, 2, 4}));
    Click(beside(0));
    EXPECT_EQ(Shown(), (EditSel{1, 0, 0, 1, 0}));
    Click(beside(2), Qt::ShiftModifier);
    EXPECT_EQ(Shown(), (EditSel{1, 0, 0, 2, 4}));
}

TEST_F(EditMouseTest, rightClickAndSweepInTheMarkAreaInvertLineMarks)
{
    Open(kxtest::EsLines(12));
    Press(MarkArea(5), {}, Qt::RightButton);
    // The mark is already inverted by the press, before any move or release.
    EXPECT_EQ(MarkedLines(), (std::vector<int64>{5}));
    Move(MarkArea(8), {}, Qt::RightButton);
    Release(MarkArea(8), {}, Qt::RightButton);
    EXPECT_EQ(MarkedLines(), (std::vector<int64>{5, 6, 7, 8}));
    // -1 means that no sweep is running; the release has to restore it together with the timer
    // flag.
    EXPECT_EQ(core->m_MarkDragLine, -1);
    EXPECT_EQ(core->m_bDragTimer, 0);

    Press(MarkArea(5), {}, Qt::RightButton);
    Release(MarkArea(5), {}, Qt::RightButton);
    EXPECT_EQ(MarkedLines(), (std::vector<int64>{6, 7, 8}));
}

TEST_F(EditMouseTest, sweepUpwardsMarksFromTheClickedLineAndSweepingBackRestores)
{
    Open(kxtest::EsLines(12));
    Press(MarkArea(5), {}, Qt::RightButton);
    Move(MarkArea(3), {}, Qt::RightButton);
    EXPECT_EQ(MarkedLines(), (std::vector<int64>{3, 4, 5}));
    Move(MarkArea(4), {}, Qt::RightButton);
    EXPECT_EQ(MarkedLines(), (std::vector<int64>{4, 5}));
    Move(MarkArea(7), {}, Qt::RightButton);
    Release(MarkArea(7), {}, Qt::RightButton);
    EXPECT_EQ(MarkedLines(), (std::vector<int64>{5, 6, 7}));
}

TEST_F(EditMouseTest, rightClickInTheMarginIsRefusedWhileChangesAreMarked)
{
    Open(kxtest::EsLines(4));
    core->m_ChangeMode = 1;
    beep.Clear();
    Press(MarkArea(1), {}, Qt::RightButton);
    Release(MarkArea(1), {}, Qt::RightButton);
    // One sound for press and release together, so just one of the two events reports the refusal.
    EXPECT_EQ(beep.Count(), 1);
    EXPECT_TRUE(MarkedLines().empty());
    core->m_ChangeMode = 0;
}

// ---- double click --------------------------------------------------------------------------------------------

TEST_F(EditMouseTest, doubleClickSelectsTheWordUnderTheMouse)
{
    Open(u"a-1.5 P12.3-4  x\r\n\r\nend");
    struct Case
    {
        int64 line, column;
        EditSel shown;
    };
    const Case cases[] = {
        {0, 9, {1, 0, 6, 0, 13}},
        {0, 2, {1, 0, 0, 0, 5}},
        {0, 14, {0, 0, 0, 0, 0}},
        {1, 0, {0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        // Removes what the previous case selected; otherwise a case expecting no selection could
        // see the old one.
        core->Clear();
        DoubleClick(InCell(c.line, c.column, 0.25));
        EditSel shown = Shown();
        // Without a selection only the kind matters, so the positions are set to zero before the
        // comparison.
        if (c.shown.kind == 0) shown = EditSel{shown.kind, 0, 0, 0, 0};
        EXPECT_EQ(shown, c.shown) << "line " << c.line << " column " << c.column;
    }
}

// ---- context menus -------------------------------------------------------------------------------------------

struct EmMenuCase
{
    // Also becomes the name of the generated test, so it must be unique within the suite and made
    // of letters, digits and underscores.
    const char* name;
    int selKind; ///< 0 none, 1 stream, 2 block, 16 the line marked
    int readOnly;
    int clipboard;
    unsigned menuId;
    // Expected commands in menu order; 0 stands for a divider between groups.
    std::vector<int> commands;
};

// GoogleTest finds this through the argument's namespace and prints the case's name in a failure
// message instead of the bytes of the struct.
void PrintTo(const EmMenuCase& c, std::ostream* os)
{
    *os << c.name;
}

// The fixture is not parameterised itself, so WithParamInterface adds GetParam() to it.
class EditMouseMenuTest : public EditMouseTest, public ::testing::WithParamInterface<EmMenuCase>
{
};

TEST_P(EditMouseMenuTest, rightClickShowsTheMenuOfWhatLiesUnderTheMouse)
{
    const EmMenuCase& c = GetParam();
    Open(kxtest::EsLines(6));
    if (c.selKind == 1 || c.selKind == 2) core->SetSel(1, 1, 3, 4, c.selKind, 1);
    if (c.selKind == 16) {
        ASSERT_EQ(base.Marks().SetLineMark(2, 1), 1);
    }
    base.SetReadOnly(static_cast<unsigned>(c.readOnly));
    core->m_bClipboard = c.clipboard;

    kxw::test::ModalDriver modal;
    // Answering 0 chooses nothing, so the menu is recorded but no command changes the buffer.
    modal.onMenu([](const kxw::PopupMenuRecord&) { return 0; });
    Press(InCell(2, 2, 0.25), {}, Qt::RightButton);
    Release(InCell(2, 2, 0.25), {}, Qt::RightButton);
    // Put back before the ASSERT below, which would leave the test at once and skip anything after
    // it.
    base.SetReadOnly(0);
    core->m_bClipboard = 1;

    ASSERT_EQ(modal.menus().size(), 1);
    const kxw::PopupMenuRecord& menu = modal.menus().front();
    EXPECT_EQ(menu.menuId, c.menuId);
    EXPECT_EQ(std::vector<int>(menu.commands.begin(), menu.commands.end()), c.commands);
    // Holds in every case: the right click moves the caret to the mouse even when it lands inside
    // a selection.
    EXPECT_EQ(core->m_Line, 2);
    EXPECT_EQ(core->m_Col, 2);
}

// Each kind of target has its own menu number, while the read-only state and the clipboard flag
// only take commands out of that menu. A divider goes when one of its sides becomes empty: the
// block menu shrinks to {1852} without any 0 left before it.
INSTANTIATE_TEST_SUITE_P(
    Menus, EditMouseMenuTest,
    ::testing::Values(EmMenuCase{"streamSelection", 1, 0, 1, 1891, {1817, 1814, 1818, 1816, 1845, 0, 1852}},
                      EmMenuCase{"streamSelectionReadOnly", 1, 1, 1, 1891, {1814, 1816, 0, 1852}},
                      EmMenuCase{"columnSelection",
                                 2,
                                 0,
                                 1,
                                 1892,
                                 {1817, 1814, 1815, 1818, 1816, 1845, 0, 1813, 1800, 1825, 1811, 0, 1862, 0, 1852}},
                      EmMenuCase{"columnSelectionReadOnly", 2, 1, 1, 1892, {1814, 1815, 1816, 0, 1852}},
                      EmMenuCase{"columnSelectionReadOnlyWithoutClipboard", 2, 1, 0, 1892, {1852}},
                      EmMenuCase{"markedLine", 16, 0, 1, 1893, {1836, 1835, 1833, 1832, 0, 1878, 1820}},
                      EmMenuCase{"markedLineReadOnlyWithoutClipboard", 16, 1, 0, 1893, {1878}},
                      EmMenuCase{"plainText", 0, 0, 1, 1890, {1845, 0, 1852, 0, 1867, 1857}},
                      EmMenuCase{"plainTextReadOnly", 0, 1, 1, 1890, {1852}}),
    [](const ::testing::TestParamInfo<EmMenuCase>& info) { return std::string(info.param.name); });

TEST_F(EditMouseTest, textMenuGreysUndoRedoAndPasteByWhatTheyCanDo)
{
    Open(kxtest::EsLines(3));
    // The clipboard is shared by the whole process, so text left by another test would enable the
    // paste command.
    QGuiApplication::clipboard()->clear();
    kxw::test::ModalDriver modal;
    // The handler has to serve both right clicks of this test, hence the 2.
    modal.onMenu([](const kxw::PopupMenuRecord&) { return 0; }, 2);
    Press(InCell(1, 1, 0.25), {}, Qt::RightButton);
    Release(InCell(1, 1, 0.25), {}, Qt::RightButton);
    // Inserting "x" gives the second menu something to undo. Nothing has been undone by then, so
    // the last command, redo, stays grey in both menus.
    ASSERT_EQ(base.SelReplace(0, 0, 0, 0, u"x", 1, 1), 1);
    QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
    Press(InCell(1, 1, 0.25), {}, Qt::RightButton);
    Release(InCell(1, 1, 0.25), {}, Qt::RightButton);
    QGuiApplication::clipboard()->clear();

    ASSERT_EQ(modal.menus().size(), 2);
    EXPECT_EQ(modal.menus()[0].commands, (QList<int>{1845, 0, 1852, 0, 1867, 1857}));
    // Dividers are reported as enabled, so the entries for the two zeros are true.
    EXPECT_EQ(modal.menus()[0].enabled, (QList<bool>{false, true, true, true, false, false}));
    EXPECT_EQ(modal.menus()[1].enabled, (QList<bool>{true, true, true, true, true, false}));
    EXPECT_EQ(modal.menus()[0].texts[0], QString::fromUtf8("&Einfügen\tStrg+V"));
}

TEST_F(EditMouseTest, theChosenMenuCommandRunsOnTheWindow)
{
    Open(kxtest::EsLines(4));
    core->SetSel(1, 0, 1, 4, 1, 1);
    QGuiApplication::clipboard()->clear();
    kxw::test::ModalDriver modal;
    // The command returned here is carried out by the window as if the user had picked it; the
    // clipboard then shows that the four selected characters were copied.
    modal.onMenu([](const kxw::PopupMenuRecord&) { return 1814; });
    Press(InCell(1, 2, 0.25), {}, Qt::RightButton);
    Release(InCell(1, 2, 0.25), {}, Qt::RightButton);
    ASSERT_EQ(modal.menus().size(), 1);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("line"));
    QGuiApplication::clipboard()->clear();
}

// ---- ruler, tool dialog and horizontal scrolling -------------------------------------------------------------

TEST_F(EditMouseTest, aClickInTheRulerTogglesATabStopAndSelectsNothing)
{
    Open(kxtest::EsLines(3));
    Caret(1, 2);
    // Only the height makes this a click in the ruler; the column is computed as for the text.
    const QPoint ruler(InCell(0, 10, 0.25).x(), core->m_TopMargin / 2);
    Click(ruler);
    ASSERT_EQ(core->m_TabStopCount, 1);
    EXPECT_EQ(core->m_TabStops[0], 10);
    EXPECT_EQ(core->m_Line, 1);
    EXPECT_EQ(core->m_Col, 2);
    EXPECT_EQ(core->m_bDragTimer, 0);
    // A second click at the same column removes the stop again.
    Click(ruler);
    EXPECT_EQ(core->m_TabStopCount, 0);
}

// ---- temporary background stripes from the ruler and the band strip -------------------------------------------

namespace
{
/// The user's temporary stripes of a list as (start, end, colour).
std::vector<std::array<int64, 3>> EmStripes(const std::vector<KxBkHighlight>& list)
{
    // Keeps the order of the list, so comparisons also check where a stripe was inserted. The
    // stripe that marks the current line does not pass the filter.
    std::vector<std::array<int64, 3>> stripes;
    for (const KxBkHighlight& stripe : list)
        if (stripe.free == 0 && stripe.coloured == -1) stripes.push_back({stripe.start, stripe.end, int64(stripe.colour)});
    return stripes;
}
} // namespace

TEST_F(EditMouseTest, aRulerClickWithoutStripesOpensTheStripeDialogAtOnceAndKeepsItsPreviewOnOk)
{
    Open(kxtest::EsLines(3));
    const QPoint ruler(InCell(0, 4, 0.25).x(), core->m_TopMargin / 2);
    kxw::test::ModalDriver modal;
    std::vector<std::array<int64, 3>> preview;
    modal.onModal(KxBkTempDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
        // The dialog counts columns from 1, so the click in column 4 fills both fields with 5.
        EXPECT_EQ(d.text(KxBkStripeDialog::kStart), QStringLiteral("5"));
        EXPECT_EQ(d.text(KxBkStripeDialog::kEnd), QStringLiteral("5"));
        d.type(KxBkStripeDialog::kEnd, QStringLiteral("12"));
        // Read while the dialog is still open, which proves that typing an end already changes the
        // stripes in the buffer and that OK is not what applies them.
        preview = EmStripes(base.GetBkColorMethod()->ColumnStripes());
        d.type(KxBkStripeDialog::kEnd, QStringLiteral("3")); // before the start: the preview stays
        d.click(IDOK);
    });
    Press(ruler, {}, Qt::RightButton);
    Release(ruler, {}, Qt::RightButton);
    EXPECT_TRUE(modal.menus().isEmpty());
    const std::vector<std::array<int64, 3>> expected{{5, 12, int64(KxBkStripeDialog::kNewColor)}};
    EXPECT_EQ(preview, expected);
    ASSERT_NE(base.GetBkColorMethod(), nullptr);
    EXPECT_EQ(EmStripes(base.GetBkColorMethod()->ColumnStripes()), expected);
    EXPECT_EQ(core->m_TabStopCount, 0); // a right click sets no tab stop
}

struct EmStripeMenuCase
{
    const char* name;
    // Stripes count from 1. Column 4 is therefore 5 for them and lies within 3 to 6, while column
    // 7 is 8 and falls in the gap before 10.
    int64 column;           ///< 0-based hit column of the ruler click
    int command;            ///< chosen in menu 3111
    QList<int> commands;    ///< the menu's items
    // Stripes left afterwards, in list order.
    std::vector<std::array<int64, 3>> after;
};

void PrintTo(const EmStripeMenuCase& c, std::ostream* os)
{
    *os << c.name;
}

class EditMouseStripeMenuTest : public EditMouseTest, public ::testing::WithParamInterface<EmStripeMenuCase>
{
};

TEST_P(EditMouseStripeMenuTest, aRulerClickOverStripesOffersMenu3111ByWhatCoversTheColumn)
{
    const EmStripeMenuCase& c = GetParam();
    Open(kxtest::EsLines(3));
    ASSERT_EQ(base.AddTempBkColor(3, 6, 255), 1);
    ASSERT_EQ(base.AddTempBkColor(10, 20, 65280), 1);
    const QPoint ruler(InCell(0, c.column, 0.25).x(), core->m_TopMargin / 2);
    kxw::test::ModalDriver modal;
    modal.onMenu([&c](const kxw::PopupMenuRecord&) { return c.command; });
    // The new stripe is accepted unchanged, so it covers just the clicked column: hit column 7
    // gives 8 to 8.
    if (c.command == 3112)
        modal.onModal(KxBkTempDialog::kTemplateId, [](kxw::test::UiProbe& d) { d.click(IDOK); });
    if (c.command == 3113)
        modal.onModal(KxBkTempDialog::kTemplateId, [](kxw::test::UiProbe& d) {
            EXPECT_EQ(d.text(KxBkStripeDialog::kStart), QStringLiteral("3"));
            EXPECT_EQ(d.text(KxBkStripeDialog::kEnd), QStringLiteral("6"));
            // The preview changes the stripe's start before the cancel, so the expected 3 to 6
            // shows that cancelling really restores it.
            d.type(KxBkStripeDialog::kStart, QStringLiteral("2"));
            d.click(IDCANCEL);
        });
    Press(ruler, {}, Qt::RightButton);
    Release(ruler, {}, Qt::RightButton);
    ASSERT_EQ(modal.menus().size(), 1);
    EXPECT_EQ(modal.menus().front().menuId, 3111u);
    EXPECT_EQ(modal.menus().front().commands, c.commands);
    const KxBkColorMethod* method = base.GetBkColorMethod();
    // The method is a null pointer once all stripes are removed; that case counts as an empty
    // list.
    const std::vector<std::array<int64, 3>> after = method ? EmStripes(method->ColumnStripes()) : decltype(after)();
    EXPECT_EQ(after, c.after);
}

INSTANTIATE_TEST_SUITE_P(
    StripeMenus, EditMouseStripeMenuTest,
    ::testing::Values(
        EmStripeMenuCase{"coveredColumnRemovesItsStripe", 4, 3114, {3112, 3113, 0, 3114, 3115}, {{10, 20, 65280}}},
        EmStripeMenuCase{"freeColumnOffersNewAndAllOnly", 7, 0, {3112, 0, 3115}, {{3, 6, 255}, {10, 20, 65280}}},
        EmStripeMenuCase{"newStripeOverTheFreeColumn",
                         7,
                         3112,
                         {3112, 0, 3115},
                         {{3, 6, 255}, {10, 20, 65280}, {8, 8, int64(KxBkStripeDialog::kNewColor)}}},
        // A cancelled edit puts the stripe back as it was, at the end of the list.
        EmStripeMenuCase{"cancelledEditKeepsTheStripeLast",
                         4,
                         3113,
                         {3112, 3113, 0, 3114, 3115},
                         {{10, 20, 65280}, {3, 6, 255}}},
        // Without rules for the file the buffer has no background method left.
        EmStripeMenuCase{"removingAllDropsTheMethod", 4, 3115, {3112, 3113, 0, 3114, 3115}, {}}),
    [](const ::testing::TestParamInfo<EmStripeMenuCase>& info) { return std::string(info.param.name); });

TEST_F(EditMouseTest, aClickInTheBandStripEditsLineStripesBesideTheMouseAndRemovesOnlyTheUsersOnes)
{
    Open(kxtest::EsLines(8));
    const QPoint strip(core->m_LeftMargin - 1, CellCentre(3, 0).y());
    kxw::test::ModalDriver modal;
    QPoint opened;
    modal.onModal(KxBkLayerDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.text(KxBkStripeDialog::kStart), QStringLiteral("4"));
        base.SetTempBkLine(1); // a paint marking the current line puts its stripe behind the preview
        d.type(KxBkStripeDialog::kEnd, QStringLiteral("6"));
        // Has to be read inside the handler, while the dialog is still on the screen.
        opened = d.window()->GetWindowRect().topLeft();
        d.click(IDOK);
    });
    // Serves the second right click only. The first finds no user stripe and opens the dialog
    // directly, without a menu.
    modal.onMenu([](const kxw::PopupMenuRecord& menu) {
        EXPECT_EQ(menu.commands, (QList<int>{3112, 3113, 0, 3114, 3115}));
        return 3114;
    });
    Press(strip, {}, Qt::RightButton);
    Release(strip, {}, Qt::RightButton);
    ASSERT_NE(base.GetBkColorMethod(), nullptr);
    EXPECT_EQ(EmStripes(base.GetBkColorMethod()->LineStripes()),
              (std::vector<std::array<int64, 3>>{{4, 6, int64(KxBkStripeDialog::kNewColor)}}));
    // The dialog must begin at least 30 points to the right of the mouse, so that it leaves the
    // strip visible; one pixel is allowed for rounding.
    EXPECT_GE(opened.x(), core->mapToGlobal(strip).x() + core->PointsToPixels(30, 1) - 1);
    EXPECT_TRUE(MarkedLines().empty()); // the band strip is not the mark area

    base.SetTempBkLine(1); // the current line's stripe stays when the user's stripe goes
    Press(strip, {}, Qt::RightButton);
    Release(strip, {}, Qt::RightButton);
    ASSERT_NE(base.GetBkColorMethod(), nullptr);
    EXPECT_TRUE(EmStripes(base.GetBkColorMethod()->LineStripes()).empty());
    // The one stripe left is that of the current line, which EmStripes leaves out.
    EXPECT_EQ(base.GetBkColorMethod()->LineStripes().size(), 1u);
}

// Counts the selection messages a tool dialog receives; changes of the caret line are ignored.
class EmSelectionWatcher : public KxEditCore::ToolDialog
{
public:
    int changes = 0;
    void SelectionChanged() override { ++changes; }
    void CaretLineChanged(std::int64_t) override {}
};

TEST_F(EditMouseTest, releaseHandsTheToolDialogTheSelectionInOrder)
{
    Open(kxtest::EsLines(6));
    EmSelectionWatcher watcher;
    // The window keeps a plain pointer to this local object, so it has to be reset before the test
    // returns. No ASSERT may stand in between, since it would leave the pointer dangling.
    core->m_pToolDialog = &watcher;
    Press(InCell(4, 3, 0.25));
    Move(InCell(2, 1, 0.25));
    // The press and the move may already have sent messages, so only the increase caused by the
    // release is checked.
    const int before = watcher.changes;
    Release(InCell(2, 1, 0.25));
    core->m_pToolDialog = nullptr;
    EXPECT_GT(watcher.changes, before);
    EXPECT_EQ(core->m_SelLine1, 2);
    EXPECT_EQ(core->m_SelCol1, 1);
    EXPECT_EQ(core->m_SelLine2, 4);
    EXPECT_EQ(core->m_SelCol2, 3);
}

TEST_F(EditMouseTest, horizontalScrollCodesMoveTheFirstColumn)
{
    Open(std::u16string(300, u'x') + u"\r\n");
    // The expected columns below depend on this setting, the step of codes 2 and 3.
    ASSERT_EQ(app.GetEditParam(6), 16u);
    struct Case
    {
        unsigned code;
        std::int64_t position;
        std::int64_t leftCol;
    };
    // The cases build on each other, so their order matters. From 0, code 3 adds 16, code 1 adds
    // 1, code 0 takes 1 away and code 2 takes 16 away, back to 0. Codes 5 and 4 go to the given
    // position, and code 6 ignores its 90 and leaves column 7.
    const Case cases[] = {{3, 0, 16}, {1, 0, 17}, {0, 0, 16}, {2, 0, 0}, {5, 40, 40}, {4, 7, 7}, {6, 90, 7}};
    for (const Case& c : cases) {
        core->Mouse().OnHScroll(c.code, c.position);
        EXPECT_EQ(core->m_LeftCol, c.leftCol) << "code " << c.code;
    }
}

// ---- wheel ---------------------------------------------------------------------------------------------------

TEST_F(EditMouseTest, ctrlWheelStepsTheFontAndSoundsAtTheLargestSize)
{
    // Kept so that the font size setting can be put back at the end.
    const unsigned size = app.GetEditParam(30);
    Open(kxtest::EsLines(3));
    const int width = core->m_CharWidth;
    beep.Clear();
    Wheel(120, Qt::ControlModifier);
    EXPECT_GT(core->m_FontSize, static_cast<int>(size));
    // Not strictly greater, because two neighbouring sizes can round to the same cell width.
    EXPECT_GE(core->m_CharWidth, width);
    EXPECT_EQ(beep.Count(), 0);

    app.SetEditParam(30u, 36u);
    // Builds the font anew from the changed setting, so the window really stands at the limit
    // before the wheel turns.
    core->InitFont(nullptr, 0, 0);
    ASSERT_EQ(core->m_FontSize, 36);
    const int height = core->m_LineHeight;
    Wheel(120, Qt::ControlModifier);
    // At 36 a further step is refused with a sound, and size and line height stay as they were.
    EXPECT_EQ(beep.Count(), 1);
    EXPECT_EQ(core->m_FontSize, 36);
    EXPECT_EQ(core->m_LineHeight, height);

    app.SetEditParam(30u, 5u);
    core->InitFont(nullptr, 0, 0);
    Wheel(-120, Qt::ControlModifier);
    // The count goes on from the first refusal: this is the second sound, now at the lower limit
    // of 5.
    EXPECT_EQ(beep.Count(), 2);
    EXPECT_EQ(core->m_FontSize, 5);
    EXPECT_EQ(app.GetEditParam(30), 5u);
    app.SetEditParam(30u, size);
}

TEST_F(EditMouseTest, wheelScrollsByTheLinesOfTheWheelSetting)
{
    Open(kxtest::EsLines(40), 10);
    // One notch moves three lines, and a delta of 240 counts as two notches: 0 to 3, then 9, then
    // back to 6.
    Wheel(-120, {});
    EXPECT_EQ(core->m_TopLine, 3);
    Wheel(-240, {});
    EXPECT_EQ(core->m_TopLine, 9);
    Wheel(120, {});
    EXPECT_EQ(core->m_TopLine, 6);
}
} // namespace
