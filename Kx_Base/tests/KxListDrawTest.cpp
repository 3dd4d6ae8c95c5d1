// KxListCore drawing: row colours by state, check boxes from the strip, item images, colour cells,
// grid lines, alignment and text cut with "...", recorded with kxw::RecordingDC (text cells 6 × 13).

#include "list/ui/KxListCore.h"

#include "platform/KxDialog.h"
#include "platform/KxIds.h"
#include "platform/KxImageStrip.h"
#include "platform/KxMessages.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingDC.h"

#include <QPainter>
#include <gtest/gtest.h>

using namespace kxw;
using namespace kxw::tpl;
using Op = RecordingDC::Op;

namespace listdraw_test
{
// Paints list rows into a recorder instead of onto a screen and checks the recorded fills, lines
// and texts. DrawList::Make builds a list with fixed measures; Draw turns the states of a row into
// a DRAWITEMSTRUCT, calls DrawItem and leaves the operations in dc. FillAt and Texts pick
// operations out, and Replay turns fills back into pixels. Draw clears the recording first, so
// whatever is read from dc belongs to the latest row drawn. DataWindow supplies rows on request
// for the paint test.
class ListDrawOwner : public Dialog
{
public:
    // The template holds only an OK button; the tests create the list as a child themselves.
    ListDrawOwner() : Dialog(Dlg(4720, u"Liste").defButton(IDOK, u"OK")) {}
    bool OnInitDialog() override { return true; }
};

/// A list with fixed geometry for hand-computed coordinates: margin 4, check and image 16 × 15,
/// text height 13, columns 100, 80 and 60 pixels.
class DrawList : public KxListCore
{
public:
    // Must stay void, because ASSERT_TRUE returns without a value. The order matters: Init and
    // SetTitle set measures and widths of their own, which the lines after them overwrite.
    void Make(ListDrawOwner& owner, int mode, Wnd* dataWindow = nullptr)
    {
        ASSERT_TRUE(CreateCtrl(ws::Child | ws::Visible | LVS_REPORT | LVS_SHOWSELALWAYS | LVS_OWNERDRAWFIXED,
                               QRect(0, 0, 400, 300), &owner, 4721));
        m_pOwner = &owner;
        QRect rect;
        Init(rect, &owner, dataWindow);
        SetListMode(mode, 0);
        SetTitle(QStringLiteral("Name|Wert|Farbe|"), 1);
        const int widths[] = {100, 80, 60};
        // Calls the base class directly, so the fixed widths go straight to the control, past the
        // list's own handling.
        for (int i = 0; i < 3; ++i)
            ListViewCtrl::SetColumnWidth(i, widths[i]);
        // Replaces the measures found by Init, so that results do not depend on fonts or system
        // settings.
        m_nMargin = 4;
        m_szCheck = m_szImage = QSize(16, 15);
        m_nTextHeight = 13;
        // Makes check boxes come from the picture strip; the themed test switches this back on
        // after Make.
        m_hTheme = false;
    }
    /// Draws row into a fresh recording at (0, 0, 240, 20) with the control's states.
    RecordingDC& Draw(int row)
    {
        // Without this the operations of the row before would be found first by FillAt and Texts.
        dc.Clear();
        DRAWITEMSTRUCT dis;
        dis.itemID = unsigned(row);
        dis.hDC = &dc;
        // 240 is the sum of the three columns, 100 + 80 + 60.
        dis.rcItem = QRect(0, 0, 240, 20);
        if (GetItemState(row, LVIS_SELECTED))
            dis.itemState |= ODS_SELECTED;
        // A row is only passed as focused if the list has the focus too; the row's own state is
        // not enough.
        if (GetItemState(row, LVIS_FOCUSED) && m_bHasFocus)
            dis.itemState |= ODS_FOCUS;
        DrawItem(&dis);
        return dc;
    }
    QList<Op> Texts() const { return dc.OpsOf(Op::Text); }

    using KxListCore::DrawItem;
    using KxListCore::TruncateText;
    // Holds the latest row drawn. Draw returns a reference to it, so results needed after another
    // Draw must be copied.
    RecordingDC dc;
    // Gives a reference, so tests can set the focus state without a window that really has the
    // keyboard.
    int& HasFocusFlag() { return m_bHasFocus; }
    bool& Theme() { return m_hTheme; }
    int& DisplayStyle() { return m_nDisplayStyle; }
    void SetImages(const QImage* strip, unsigned style) { SetImageList(strip, style, 0xFF00FF); }
    int& ImageStyle() { return m_nImageStyle; }
};

/// A data window that answers 1032 with "<key>-text|<key>|" and logs the keys asked for.
class DataWindow : public Wnd
{
public:
    // Keys in the order they were asked for, repeats included.
    QList<quint64> asked;
    // The answer is given while the message is being handled: lParam leads back to the asking
    // list, which takes the row through SetItemInfo.
    void OnRowRequest(WPARAM key, LPARAM list)
    {
        asked << quint64(key);
        auto* core = dynamic_cast<KxListCore*>(Wnd::FromLParam(list));
        ASSERT_NE(core, nullptr) << "lParam is the asking list";
        // arg replaces both %1, so key 40 gives "40-text|40|". The key goes back along with the
        // text.
        core->SetItemInfo(quint64(key), QStringLiteral("%1-text|%1|").arg(key), -1, 0, 1);
    }
    KXW_DECLARE_MAP();
};

// Routes the row request to the handler; without this entry the list would get no answer.
KXW_MAP(DataWindow, Wnd).on(kxm::ListRowRequest, &DataWindow::OnRowRequest);

/// The fill that starts at x (the first one), or an empty op.
Op FillAt(const QList<Op>& ops, int x)
{
    // Looks in drawing order. Several fills can start at the same x, for example a background with
    // pixels over it, and the first one counts.
    for (const Op& op : ops)
        if (op.kind == Op::Fill && op.rect.left() == x)
            return op;
    // A missing fill thus fails the comparison of colour or rectangle in the test.
    return Op();
}

/// Replays the fills of ops into an image of size, over a background of grey 1.
QImage Replay(const QList<Op>& ops, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    // A colour of its own for pixels no fill has touched, so gaps do not pass for background.
    image.fill(QColor(1, 1, 1));
    QPainter p(&image);
    // Fills are replayed in their order, later ones covering earlier ones; texts and lines are
    // left out.
    for (const Op& op : ops)
        if (op.kind == Op::Fill)
            p.fillRect(op.rect, op.color);
    return image;
}
} // namespace listdraw_test

using listdraw_test::DataWindow;
using listdraw_test::DrawList;
using listdraw_test::FillAt;
using listdraw_test::ListDrawOwner;
using listdraw_test::Replay;

namespace
{
class ListDraw : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(owner.Create()); }
    // Runs after the local lists of a test are destroyed, so the parent window goes last.
    void TearDown() override { owner.DestroyWindow(); }
    ListDrawOwner owner;
};

// One state of a row with the colours it must give; the name appears in the failure text.
struct StateCase
{
    const char* name;
    int mode;               ///< list mode
    bool focused;           ///< the list has the keyboard focus
    bool showSelAlways;
    unsigned state;         ///< states of row 1 (the current row is the one with LVIS_FOCUSED)
    int enabled;
    // Expected colours behind the check area; that area keeps its own background.
    QColor back, text;
};

TEST_F(ListDraw, RowColoursFollowTheState)
{
    // Taken from the same system colours the list uses, so the test holds under other colour
    // settings.
    const QColor window = GetSysColor(COLOR_WINDOW), windowText = GetSysColor(COLOR_WINDOWTEXT);
    const QColor highlight = GetSysColor(COLOR_HIGHLIGHT), highlightText = GetSysColor(COLOR_HIGHLIGHTTEXT);
    const QColor grey(192, 192, 192), black(Qt::black);
    const StateCase cases[] = {
        {"normal row", 0, true, true, 0, 1, window, windowText},
        {"current row, list focused", 0, true, true, LVIS_FOCUSED, 1, highlight, highlightText},
        {"current row, list not focused, selection always shown", 0, false, true, LVIS_FOCUSED, 1, grey, black},
        {"current row, list not focused, selection hidden", 0, false, false, LVIS_FOCUSED, 1, window, windowText},
        {"single selection: a selected row that is not current", 0, true, true, LVIS_SELECTED, 1, window, windowText},
        {"multiple selection: the selected row", 2, true, true, LVIS_SELECTED, 1, highlight, highlightText},
        {"multiple selection: the current row unselected", 2, true, true, LVIS_FOCUSED, 1, window, windowText},
        {"disabled row", 1, true, true, 0, 0, GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_GRAYTEXT)},
        {"disabled current row takes the highlight", 1, true, true, LVIS_FOCUSED, 0, highlight, highlightText},
    };
    for (const StateCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh list for each case, so no selection or style is carried over.
        DrawList list;
        list.Make(owner, c.mode);
        if (!c.showSelAlways)
            list.ModifyStyle(LVS_SHOWSELALWAYS, 0);
        // Row 0 is only filler: the row under test is then not the first, which could be current
        // for other reasons.
        list.InsertItem(0, QStringLiteral("a|b|c|"), 1, 0, -1, 1);
        list.InsertItem(1, QStringLiteral("Punkt|12.5|x|"), 2, 0, -1, c.enabled);
        // Both bits are in the mask, so bits absent from the case are cleared as well, not just
        // left alone.
        list.SetItemState(1, c.state, LVIS_SELECTED | LVIS_FOCUSED);
        list.HasFocusFlag() = c.focused;
        const QList<Op> ops = list.Draw(1).Ops();
        // With check boxes the row colour begins behind the check area, at margin 4 + width 16 =
        // 20; otherwise at 0.
        const int rowLeft = c.mode == 1 ? 4 + 16 : 0;
        EXPECT_EQ(FillAt(ops, rowLeft).color, c.back);
        // first() on an empty list is not allowed, so the test stops here if nothing was written.
        ASSERT_FALSE(list.Texts().isEmpty());
        EXPECT_EQ(list.Texts().first().text, QStringLiteral("Punkt"));
        EXPECT_EQ(list.Texts().first().color, c.text);
        if (c.mode == 1) {
            EXPECT_EQ(FillAt(ops, 0).color, c.enabled ? window : GetSysColor(COLOR_BTNFACE))
                << "the check area keeps the row's normal background";
        }
    }
}

struct CheckCase
{
    const char* name;
    int check;
    int enabled;
    // Index of the picture in the strip; picture n starts at x = n x 16.
    int picture; ///< of the check strip
};

TEST_F(ListDraw, CheckBoxesComeFromTheStripWithMagentaTransparent)
{
    // The disabled row is checked as well and still expects picture 3, so being disabled takes
    // precedence over the check.
    const CheckCase cases[] = {{"unchecked", 0, 1, 0}, {"checked", 1, 1, 1}, {"disabled", 1, 0, 3}};
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.name);
        DrawList list;
        list.Make(owner, 1);
        list.InsertItem(0, QStringLiteral("a|b|c|"), 1, c.check, -1, c.enabled);
        // 20 x 20 pixels are just the check area: 4 + 16 wide and as high as the row.
        const QImage drawn = Replay(list.Draw(0).Ops(), QSize(20, 20));
        ImageStrip checks;
        // Loads the strip the list names by its id, so the expected pixels come from the picture
        // itself.
        ASSERT_TRUE(checks.Load(KxListCore::kCheckStripId));
        const QColor areaBack = c.enabled ? GetSysColor(COLOR_WINDOW) : GetSysColor(COLOR_BTNFACE);
        // The picture stands at x = 1, vertically centred in the 20-pixel row: y = 2.
        for (int y = 0; y < 15; ++y)
            for (int x = 0; x < 16; ++x) {
                const QColor pixel = checks.Image().pixelColor(c.picture * 16 + x, y);
                // Magenta must let the area's background through, which differs for a disabled
                // row.
                const QColor expected = pixel == QColor(255, 0, 255) ? areaBack : pixel;
                // ASSERT stops at the first wrong pixel; a shifted picture would otherwise report
                // up to 240 of them.
                ASSERT_EQ(drawn.pixelColor(1 + x, 2 + y), expected) << "picture pixel " << x << "," << y;
            }
    }
}

TEST_F(ListDraw, ThemedCheckBoxStaysInTheCheckAreaAndShowsTheState)
{
    DrawList list;
    list.Make(owner, 1);
    // Set after Make, which switches the theme off.
    list.Theme() = true;
    list.InsertItem(0, QStringLiteral("a|b|c|"), 1, 0, -1, 1);
    list.InsertItem(1, QStringLiteral("a|b|c|"), 2, 1, -1, 1);
    const QImage unchecked = Replay(list.Draw(0).Ops(), QSize(20, 20)).copy(0, 0, 20, 20);
    // The recording still holds row 0 here; the next Draw replaces it.
    for (const Op& op : list.dc.OpsOf(Op::Fill)) {
        // Fills at x = 0 are the background and those from 20 on belong to the row, so what is
        // left is the box. It may cover x = 1 to 16.
        if (op.rect.left() < 20 && op.rect.left() != 0) {
            EXPECT_LE(op.rect.right(), 16) << "inside left + 1 over the check width";
        }
    }
    const QImage checked = Replay(list.Draw(1).Ops(), QSize(20, 20)).copy(0, 0, 20, 20);
    // Asks only for a visible difference, not for a certain look.
    EXPECT_NE(unchecked, checked);
}

struct ColorCase
{
    const char* name;
    unsigned char mode;
    QString cell;
    // An invalid colour selects the branch that counts hatch lines instead of looking for a fill.
    QColor fill;      ///< invalid: hatched
    QString text;     ///< written on the cell, empty: nothing
    // On red (255, 0, 0) the complement (0, 255, 255) is expected. For grey 128 the complement
    // would be 127 and hardly readable, so black is expected there.
    QColor textColor;
};

TEST_F(ListDraw, ColourCellsFillHatchOrNameTheLayer)
{
    // Colours are COLORREFs: 255 is red; bit 30 (1073741824) marks an individual colour.
    const ColorCase cases[] = {
        {"mode 1: the colour", 1, QStringLiteral("255"), QColor(255, 0, 0), QString(), QColor()},
        {"mode 1: -1 is hatched", 1, QStringLiteral("-1"), QColor(), QString(), QColor()},
        {"mode 2: layer colour", 2, QStringLiteral("255"), QColor(255, 0, 0), QStringLiteral("von Layer"), QColor(0, 255, 255)},
        {"mode 2: individual colour", 2, QStringLiteral("1073742079"), QColor(255, 0, 0), QString(), QColor()},
        {"mode 3: grey layer colour writes black", 3, QStringLiteral("8421504"), QColor(128, 128, 128), QStringLiteral("von Layer"),
         QColor(0, 0, 0)},
    };
    for (const ColorCase& c : cases) {
        SCOPED_TRACE(c.name);
        DrawList list;
        list.Make(owner, 0);
        list.SetColorMode(2, c.mode);
        // The cell text is a decimal number: 1073742079 is 1073741824 + 255, an individual red,
        // and 8421504 is 128 in each of the three parts.
        list.InsertItem(0, QStringLiteral("a|b|") + c.cell + QStringLiteral("|"), 1, 0, -1, 1);
        const QList<Op> ops = list.Draw(0).Ops();
        const QRect cell(180, 0, 60, 20); // columns 100 and 80 before it
        if (c.fill.isValid()) {
            EXPECT_EQ(FillAt(ops, 180).rect, cell);
            EXPECT_EQ(FillAt(ops, 180).color, c.fill);
        } else {
            const QList<Op> lines = list.dc.OpsOf(Op::Line);
            int hatch = 0;
            // The hatch has a colour of its own, which keeps the grid lines out of the count.
            for (const Op& op : lines)
                if (op.color == QColor(100, 100, 200)) {
                    ++hatch;
                    // The end point may lie one pixel outside, because a line does not paint its
                    // last point.
                    EXPECT_TRUE(cell.contains(op.from) && cell.adjusted(-1, -1, 1, 1).contains(op.to)) << "hatch inside the cell";
                }
            // 2 x 60 / 8 = 15 lines at least.
            EXPECT_GE(hatch, 2 * 60 / 8) << "both diagonals every 8 pixels";
        }
        QStringList written;
        for (const Op& op : list.Texts())
            written << op.text;
        EXPECT_EQ(written.contains(c.cell), false) << "a colour cell never shows its number";
        if (c.text.isEmpty()) {
            // Only the texts of the two ordinary columns remain.
            EXPECT_EQ(written, QStringList({QStringLiteral("a"), QStringLiteral("b")}));
            continue;
        }
        // The third text is the layer name; its presence must be certain before last() is used.
        ASSERT_EQ(written.size(), 3);
        const Op layer = list.Texts().last();
        EXPECT_EQ(layer.text, c.text);
        EXPECT_EQ(layer.color, c.textColor);
        // Height (20 - 13) / 2 = 3, whole pixels. Unlike ordinary cells, the text starts without
        // the margin of 4.
        EXPECT_EQ(layer.from, QPoint(180, 3)) << "at the cell's left, centred in the row";
    }
}

struct TruncateCase
{
    QString text;
    // Width of the cell, not of the text; the distances to keep are taken off it.
    int width;
    QString expected;
};

TEST_F(ListDraw, TruncateTextCutsWithDots)
{
    // RecordingDC: 6 pixels a character. A text must be 3 pixels narrower than the cell; a cut one
    // with "..." 5 pixels.
    const TruncateCase cases[] = {
        {QStringLiteral("abcdef"), 40, QStringLiteral("abcdef")},  // 36 + 3 < 40
        {QStringLiteral("abcdef"), 39, QStringLiteral("ab...")},   // exactly cell - 3: cut; "ab..." 30 + 5 < 39
        {QStringLiteral("abcdef"), 42, QStringLiteral("abcdef")},
        {QStringLiteral("abcdefgh"), 41, QStringLiteral("ab...")},  // "abc..." 36 + 5 is not < 41
        {QStringLiteral("abcdefgh"), 42, QStringLiteral("abc...")},
        {QStringLiteral("abcdef"), 29, QString()},                  // "a..." 24 + 5 is not < 29
        {QStringLiteral("abcdef"), 30, QStringLiteral("a...")},
        {QStringLiteral("   "), 2, QStringLiteral("   ")},          // blank texts stay
        {QString(), 0, QString()},
    };
    DrawList list;
    list.Make(owner, 0);
    // A recorder of its own, used only to measure text; nothing is drawn.
    RecordingDC dc;
    for (const TruncateCase& c : cases)
        EXPECT_EQ(list.TruncateText(&dc, c.text, c.width), c.expected) << c.text.toStdString() << " in " << c.width;
}

TEST_F(ListDraw, CellTextsAlignAndAreCutToTheirColumn)
{
    DrawList list;
    list.Make(owner, 0);
    // Column 0 gets no alignment and so shows the default, left.
    list.SetTextAlign(1, TA_RIGHT);
    list.SetTextAlign(2, TA_CENTER);
    // The third text has 14 characters, 84 pixels, and must be cut for its 60-pixel column.
    list.InsertItem(0, QStringLiteral("Name|12.5|abcdefghijklmn|"), 1, 0, -1, 1);
    const QList<Op> texts = list.Draw(0).OpsOf(Op::Text);
    ASSERT_EQ(texts.size(), 3);
    // Column 0 starts at 1 (no check box), plus the margin 4; centred vertically: (20 - 13) / 2.
    EXPECT_EQ(texts[0].from, QPoint(5, 3));
    // Right aligned: the text ends at 100 + 4 + 80 - 2 * 4 = 176.
    EXPECT_EQ(texts[1].text, QStringLiteral("12.5"));
    // Four characters of 6 pixels: the text begins at 152.
    EXPECT_EQ(texts[1].from.x() + 4 * 6, 176);
    // Centred in the 60-pixel column, cut to 60 pixels: "abcdefg..." is 60 wide, "abcdef..." 54 + 5 < 60.
    EXPECT_EQ(texts[2].text, QStringLiteral("abcdef..."));
    // The centre is 206. The cut text has nine characters, 54 pixels, so it begins 27 pixels
    // before that, at 179.
    EXPECT_EQ(texts[2].from.x() + 9 * 6 / 2, 180 + 4 + 60 / 2 - 2 * 4);
}

TEST_F(ListDraw, GridLinesOnlyWithDisplayStyle)
{
    DrawList list;
    // Mode 1 adds the check area, so the line in front of column 0 can be seen as well.
    list.Make(owner, 1);
    list.InsertItem(0, QStringLiteral("a|b|c|"), 1, 0, -1, 1);
    QList<Op> lines = list.Draw(0).OpsOf(Op::Line);
    QList<QPair<QPoint, QPoint>> ends;
    for (const Op& op : lines) {
        EXPECT_EQ(op.color, GetSysColor(COLOR_BTNFACE));
        // Collected in drawing order, so the comparison below also fixes the sequence and allows
        // no extra line.
        ends.append({op.from, op.to});
    }
    // Check area 4 + 16: column 0 at 20, column 1 at 100, column 2 at 180, the end at 240, the bottom.
    const QList<QPair<QPoint, QPoint>> expected = {{QPoint(20, 0), QPoint(20, 20)},   {QPoint(100, 0), QPoint(100, 20)},
                                                   {QPoint(180, 0), QPoint(180, 20)}, {QPoint(240, 0), QPoint(240, 20)},
                                                   {QPoint(0, 19), QPoint(240, 19)}};
    // The vertical lines end at y = 20, one past the row, while the bottom line runs along its
    // last pixel row, 19.
    EXPECT_EQ(ends, expected);

    // Switching the style off removes all lines, those of the check area included.
    list.DisplayStyle() = 0;
    EXPECT_TRUE(list.Draw(0).OpsOf(Op::Line).isEmpty());
}

TEST_F(ListDraw, ItemImagesMoveTheTextOnlyWhenDrawn)
{
    // Two pictures of 16 pixels side by side.
    QImage strip(32, 15, QImage::Format_RGB32);
    // All transparent at first, so the single coloured pixel is the only trace of the picture in
    // the recording.
    strip.fill(QColor(255, 0, 255));
    strip.setPixelColor(16 + 3, 4, Qt::blue); // picture 1 has one blue pixel
    DrawList list;
    list.Make(owner, 0);
    list.SetImages(&strip, 2);
    list.InsertItem(0, QStringLiteral("mit|b|c|"), 1, 0, 1, 1);
    list.InsertItem(1, QStringLiteral("ohne|b|c|"), 2, 0, -1, 1);
    const QList<Op> ops = list.Draw(0).Ops();
    // The picture at 1, centred: y = (20 - 15) / 2 = 2; its blue pixel at (1 + 3, 2 + 4).
    EXPECT_EQ(FillAt(ops, 4).rect, QRect(4, 6, 1, 1));
    EXPECT_EQ(FillAt(ops, 4).color, QColor(Qt::blue));
    // Start 1, margin 4, picture 16 and margin 4 again: 25.
    EXPECT_EQ(list.Texts().first().from.x(), 1 + 4 + 16 + 4);
    list.Draw(1);
    EXPECT_EQ(list.Texts().first().from.x(), 1 + 4) << "no image: the text starts as without images";
}
TEST_F(ListDraw, DataWindowRowsAreAskedForWhenTheControlPaints)
{
    DataWindow data;
    ASSERT_TRUE(data.Create(new QWidget));
    DrawList list;
    list.Make(owner, 0, &data);
    for (int i = 0; i < 3; ++i)
        list.InsertItem(i, QString(), std::uint64_t(40 + i), 0, -1, 1);
    // Forgets requests made while the rows were set up, so only those of the painting are counted.
    data.asked.clear();
    RecordingDC dc;
    // Takes the way of the control's own painting instead of calling DrawItem through Draw.
    list.PaintRows(dc);
    QStringList firstColumn;
    // First-column texts start at 1 + margin 4 = 5; this leaves out the other columns.
    for (const Op& op : dc.OpsOf(Op::Text))
        if (op.from.x() == 5)
            firstColumn << op.text;
    EXPECT_EQ(firstColumn, QStringList({"40-text", "41-text", "42-text"})) << "each row drawn from the data window's answer";
    // More than three requests are allowed. The lower bound also makes first() valid.
    ASSERT_GE(data.asked.size(), 3);
    EXPECT_EQ(data.asked.first(), 40u);
    // Qualified to read from the control itself; the list's own GetItemText would ask the data
    // window.
    EXPECT_EQ(list.ListViewCtrl::GetItemText(2, 1), QString()) << "in data-window mode the control gets no text";
    data.DestroyWindow();
}

TEST_F(ListDraw, DisplayInfoGivesTheColumnTextCutToTheBuffer)
{
    DrawList list;
    list.Make(owner, 0);
    list.InsertItem(0, QStringLiteral("Punkt 1|") + QString(300, u'x') + QStringLiteral("|7|"), 1, 0, -1, 1);
    // The base class call gets its text from the list on demand, field by field, as the control
    // does when it needs one.
    EXPECT_EQ(list.ListViewCtrl::GetItemText(0, 0), QStringLiteral("Punkt 1"));
    EXPECT_EQ(list.ListViewCtrl::GetItemText(0, 2), QStringLiteral("7"));
    // One of the 260 places is taken by the closing zero, so 259 of the 300 characters arrive.
    EXPECT_EQ(list.ListViewCtrl::GetItemText(0, 1), QString(259, u'x')) << "the control's buffer of 260 characters";
}
TEST_F(ListDraw, OnlyListViewRequestsForRowsInRangeAreDrawn)
{
    DrawList list;
    list.Make(owner, 0);
    list.InsertItem(0, QStringLiteral("a|b|c|"), 1, 0, -1, 1);
    RecordingDC dc;
    DRAWITEMSTRUCT dis;
    dis.hDC = &dc;
    dis.rcItem = QRect(0, 0, 240, 20);
    dis.CtlType = 4; // a list box
    list.DrawItem(&dis);
    dis.CtlType = ODT_LISTVIEW;
    // One past the only row.
    dis.itemID = 1;
    list.DrawItem(&dis);
    // As an unsigned number -1 is huge, so it must be refused as out of range and not used as an
    // index.
    dis.itemID = unsigned(-1);
    list.DrawItem(&dis);
    EXPECT_TRUE(dc.Ops().isEmpty());
    // The same structure now names an existing row and is drawn, so the empty recording before
    // came from the refusals.
    dis.itemID = 0;
    list.DrawItem(&dis);
    EXPECT_FALSE(dc.Ops().isEmpty());
}

// Pairs an image style with the state of row and list, as style 3 depends on both.
struct ImageStyleCase
{
    const char* name;
    int style;        ///< of the list
    bool current;     ///< the row is the current row
    bool focused;     ///< the list has the focus
    bool silhouette;  ///< drawn in the text and background colours
};

TEST_F(ListDraw, ImageStyleOfTheRow)
{
    QImage strip(16, 15, QImage::Format_RGB32);
    // With one blue pixel on magenta, one fill shows the picture's colour and another what becomes
    // of the transparent part.
    strip.fill(QColor(255, 0, 255));
    strip.setPixelColor(3, 4, Qt::blue);
    const ImageStyleCase cases[] = {
        {"style 1: silhouette in every row", 1, false, false, true},
        {"style 2: transparent", 2, true, true, false},
        {"style 3, current row of an unfocused list: silhouette", 3, true, false, true},
        {"style 3, other rows: transparent", 3, false, false, false},
    };
    for (const ImageStyleCase& c : cases) {
        SCOPED_TRACE(c.name);
        DrawList list;
        list.Make(owner, 0);
        list.SetImages(&strip, unsigned(c.style));
        list.InsertItem(0, QStringLiteral("a|b|c|"), 1, 0, 0, 1);
        if (c.current)
            list.SetItemState(0, LVIS_FOCUSED, LVIS_FOCUSED);
        // Set after the row state and just before drawing, so nothing in between can change it.
        list.HasFocusFlag() = c.focused;
        const QList<Op> ops = list.Draw(0).Ops();
        // Pixel 3 of a picture that starts at x = 1; its height is 2 + 4 = 6.
        const Op pixel = FillAt(ops, 4);
        EXPECT_EQ(pixel.rect.top(), 6);
        // A silhouette takes over the text colour of the row, whatever the state makes it, so it
        // is compared with the text drawn.
        EXPECT_EQ(pixel.color, c.silhouette ? list.Texts().first().color : QColor(Qt::blue));
        // A height of 1 tells a picture pixel from a background fill that covers the full height
        // of the row.
        EXPECT_EQ(FillAt(ops, 1).kind == Op::Fill && FillAt(ops, 1).rect.height() == 1, c.silhouette)
            << "a silhouette paints its transparent pixels in the background colour";
    }
}
} // namespace
