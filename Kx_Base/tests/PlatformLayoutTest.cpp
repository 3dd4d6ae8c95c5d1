// kxw::DialogTemplate builder, kxw::DialogUnits (Windows' base units and MapDialogRect) and
// kxw::AutoLayout (relations only, never absolute coordinates).

#include "platform/KxAutoLayout.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxDialogUnits.h"
#include "platform/KxIds.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <gtest/gtest.h>

using namespace kxw;
using namespace kxw::tpl;

// Builder calls append controls in order, and their flags change the default style bits of that
// one control. The test reads back what a resource script would have given without saying so.
TEST(DialogTemplate, BuilderFillsResourceCompilerDefaults)
{
    const DialogTemplate t = Dlg(2470, u"Ausrichten")
                                 .font(u"Microsoft Sans Serif", 8)
                                 .group(-1, u"Ausrichtung")
                                 .radio(2472, u"&Links", Group)
                                 .radio(2473, u"&Mittig")
                                 .end()
                                 .check(2475, u"Zu &kurze Zeilen", Disabled)
                                 .edit(2480, u"", Hidden | NoTab)
                                 .placeholder(2476, Kind::Progress)
                                 .defButton(IDOK, u"OK")
                                 .button(IDCANCEL, u"Abbrechen")
                                 .at(100, 80, 50, 14);
    // The group box, two radio buttons, the check box, the edit, the placeholder and two buttons
    // make eight; font, end and at add no control. It is an ASSERT because the lines below index
    // and dereference.
    ASSERT_EQ(t.controls.size(), 8u);
    EXPECT_EQ(t.id, 2470u);
    EXPECT_EQ(t.fontPoints, 8);

    const ControlSpec& group = t.controls[0];
    EXPECT_EQ(group.kind, Kind::Group);
    // The low bits of a button style hold a type number and not independent flags, so they are
    // masked out and compared as a whole.
    EXPECT_EQ(group.style & ws::BsTypeMask, ws::BsGroupBox);
    // groupBox is an index into controls: -1 means outside any group, and 0 for the radio buttons
    // means the group box that comes first in the list.
    EXPECT_EQ(group.groupBox, -1);

    const ControlSpec& left = *t.find(2472);
    EXPECT_EQ(left.style & ws::BsTypeMask, ws::BsAutoRadioButton);
    EXPECT_TRUE(left.hasStyle(ws::Group | ws::Child | ws::Visible));
    EXPECT_EQ(left.groupBox, 0);
    EXPECT_FALSE(t.find(2473)->hasStyle(ws::Group));
    EXPECT_EQ(t.find(2475)->groupBox, -1);
    EXPECT_TRUE(t.find(2475)->hasStyle(ws::Disabled | ws::TabStop));
    EXPECT_TRUE(t.find(2475)->hasStyle(ws::Group)); // the control after end() starts a new group
    EXPECT_FALSE(t.find(2480)->hasStyle(ws::Group));

    const ControlSpec& edit = *t.find(2480);
    EXPECT_FALSE(edit.isVisible());
    // Edits normally get a tab stop; NoTab takes this default away, just as Hidden takes away the
    // visible bit.
    EXPECT_FALSE(edit.hasStyle(ws::TabStop));

    EXPECT_TRUE(t.find(2476)->placeholder);
    EXPECT_EQ(t.find(2476)->kind, Kind::Progress);
    EXPECT_TRUE(t.find(IDOK)->isDefaultButton());
    EXPECT_FALSE(t.find(IDCANCEL)->isDefaultButton());
    // at applies to the control added last, here Cancel. A control without it has no rectangle at
    // all, which is different from an empty one and tells the layout to place it.
    EXPECT_EQ(t.find(IDCANCEL)->rect, QRect(100, 80, 50, 14));
    EXPECT_FALSE(t.find(IDOK)->rect.has_value());
    // An unknown id gives a null pointer, so the result may be dereferenced without a check only
    // for ids that are known to be in the template.
    EXPECT_EQ(t.find(4711), nullptr);
}

TEST(DialogTemplate, TabOrderFollowsListUnlessGiven)
{
    // tabOrder(0) moves the control just added, edit 11, to the front. The result lists indices
    // into controls and not ids: 11 has index 1, then 10 with 0 and 12 with 2.
    const DialogTemplate t = Dlg(1, u"x").edit(10).edit(11).tabOrder(0).edit(12);
    EXPECT_EQ(t.tabOrder(), (std::vector<int>{1, 0, 2}));
}

TEST(DialogUnits, MulDivRoundsHalfAwayFromZero)
{
    EXPECT_EQ(MulDiv(5, 6, 4), 8);   // 7.5 → 8
    EXPECT_EQ(MulDiv(1, 6, 4), 2);   // 1.5 → 2
    EXPECT_EQ(MulDiv(1, 13, 8), 2);  // 1.625 → 2
    EXPECT_EQ(MulDiv(-5, 6, 4), -8); // -7.5 → -8
    // 768 / 72 = 10.67, rounded to 11. This is the step from 8 points to pixels at 96 dpi.
    EXPECT_EQ(MulDiv(8, 96, 72), 11);
    // Division by zero is reported as -1, which a caller cannot tell from a real result of -1.
    EXPECT_EQ(MulDiv(1, 1, 0), -1);
}

TEST(DialogUnits, MapDialogRectWithBaseUnits6x13MapsEachEdge)
{
    // Horizontal units count in quarters of the base width and vertical ones in eighths of the
    // base height. In the second check below, top 7 · 13/8 = 11.375 → 11 and bottom 21 · 13/8 =
    // 34.125 → 34, which leaves a height of 23.
    const DialogUnits units(6, 13);
    // QueryBox template 1070: 200 × 150 DLU → 300 × 244 pixels (hand: 200·6/4, 150·13/8 = 243.75 → 244).
    EXPECT_EQ(units.MapSize(QSize(200, 150)), QSize(300, 244));
    // Edges are mapped each on its own: left 7 → 10.5 → 11, right 7+50 = 57 → 85.5 → 86, width 75.
    EXPECT_EQ(units.MapDialogRect(QRect(7, 7, 50, 14)), QRect(11, 11, 75, 23));
    // 3.120 xPixel/yPixel map (0, 0, 200, 200): 300 and 325 pixels.
    EXPECT_EQ(units.MapDialogRect(QRect(0, 0, 200, 200)), QRect(0, 0, 300, 325));
    // The way back: 300 · 4/6 = 200.
    EXPECT_EQ(units.ToDluX(300), 200);
}

TEST(DialogUnits, OverridePinsBaseUnitsForTests)
{
    {
        // While this object lives the base units are fixed, whatever font is asked for. Tests that
        // expect exact pixels then do not depend on the fonts of the machine.
        DialogUnits::Scoped pin(6, 13);
        const DialogUnits units(DialogUnits::DialogFont(QStringLiteral("Microsoft Sans Serif"), 8, 96));
        EXPECT_EQ(units.baseX(), 6);
        EXPECT_EQ(units.baseY(), 13);
        EXPECT_EQ(DialogUnits::ForTemplate(Dlg(1, u"x")).baseY(), 13);
    }
    // The end of the block must remove the override, or later tests would measure with 6 × 13
    // instead of the real font.
    EXPECT_FALSE(DialogUnits::Override().has_value());
}

TEST(DialogUnits, MeasuredOnTheDialogFontAsWindowsDoes)
{
    // The dialog font: 8 points at 96 dpi is an 11-pixel em (LOGFONT height -11), Liberation Sans for
    // "Microsoft Sans Serif". Its base units follow Windows' formula on the 52 letters.
    const QFont font = DialogUnits::DialogFont(QStringLiteral("Microsoft Sans Serif"), 8, 96);
    EXPECT_EQ(font.pixelSize(), 11);
    // QFontInfo names the font that was really found, while QFont would only repeat the name that
    // was asked for. The check therefore needs Liberation Sans to be installed.
    EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("Liberation Sans"));
    const QFontMetrics fm(font);
    const int width = fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    const QSize base = DialogUnits::Measure(font);
    // The mean width of the 52 letters, rounded in whole numbers: a sum of 312 gives 312/26 = 12,
    // then 13/2 = 6; a sum of 338 gives 13, then 14/2 = 7.
    EXPECT_EQ(base.width(), (width / 26 + 1) / 2);
    EXPECT_EQ(base.height(), fm.ascent() + fm.descent());
    // Metric-compatible with MS Sans Serif: 6 pixels wide, 12 to 13 high.
    EXPECT_EQ(base.width(), 6);
    EXPECT_GE(base.height(), 12);
    EXPECT_LE(base.height(), 13);
    // Larger at 144 dpi.
    const QSize big = DialogUnits::Measure(DialogUnits::DialogFont(QStringLiteral("Microsoft Sans Serif"), 8, 144));
    EXPECT_GT(big.width(), base.width());
    EXPECT_GT(big.height(), base.height());
}

namespace
{
// Gives a null rectangle both for an id that does not exist and for a control without a place, so
// the checks below can call it without testing first.
QRect R(const DialogTemplate& t, int id)
{
    const ControlSpec* c = t.find(id);
    return c && c->rect ? *c->rect : QRect();
}
} // namespace

TEST(AutoLayout, PlacesDesignPatternDialogByRelations)
{
    const DialogTemplate t = AutoLayout::Apply(Dlg(2470, u"Ausrichten")
                                                   .group(-1, u"Ausrichtung")
                                                   .radio(2472, u"&Links", Group)
                                                   .radio(2473, u"&Mittig")
                                                   .radio(2474, u"&Rechts")
                                                   .end()
                                                   .check(2475, u"Zu &kurze Zeilen automatisch verlängern")
                                                   .check(2471, u"&Beschränkung auf markierte Zeilen")
                                                   .placeholder(2476, Kind::Progress)
                                                   .defButton(IDOK, u"OK")
                                                   .button(IDCANCEL, u"Abbrechen"));
    // An ASSERT, because the loop at the end dereferences the rectangle of each control.
    ASSERT_TRUE(t.isFullyPlaced());
    // The template was given no size, so this is the size that the layout worked out from its
    // contents.
    const QRect client(QPoint(0, 0), t.size);
    const QRect group = R(t, -1);
    EXPECT_TRUE(AutoLayout::Inside(group, R(t, 2472)));
    EXPECT_TRUE(AutoLayout::Inside(group, R(t, 2474)));
    // The second argument is the one that lies below the first. RightOf reads the same way: its
    // second rectangle is to the right of its first.
    EXPECT_TRUE(AutoLayout::Below(R(t, 2472), R(t, 2473)));
    EXPECT_TRUE(AutoLayout::Below(R(t, 2473), R(t, 2474)));
    EXPECT_TRUE(AutoLayout::Below(group, R(t, 2475)));
    EXPECT_TRUE(AutoLayout::Below(R(t, 2475), R(t, 2471)));
    EXPECT_TRUE(AutoLayout::Below(R(t, 2471), R(t, 2476)));
    EXPECT_TRUE(AutoLayout::Below(R(t, 2476), R(t, IDOK)));
    // The buttons share the bottom row, OK left of Cancel.
    EXPECT_TRUE(AutoLayout::SameBand(R(t, IDOK), R(t, IDCANCEL)));
    EXPECT_TRUE(AutoLayout::RightOf(R(t, IDOK), R(t, IDCANCEL)));
    // Nothing leaves the dialog, and the long check box text fits.
    for (const ControlSpec& c : t.controls)
        EXPECT_TRUE(client.contains(*c.rect)) << c.id;
    // The width is measured on the text with its "&" mark, the same string that the control has.
    // At least is enough, since the box itself needs room too.
    EXPECT_GE(R(t, 2475).width(), AutoLayout::TextWidth(QStringLiteral("Zu &kurze Zeilen automatisch verlängern")));
}

TEST(AutoLayout, LabelAndFieldShareABandAndFieldsAlign)
{
    const DialogTemplate t = AutoLayout::Apply(Dlg(100, u"Eingabe")
                                                   .label(-1, u"&Name:")
                                                   .edit(101)
                                                   .label(-1, u"Längerer &Wert:")
                                                   .edit(102)
                                                   .spin(103)
                                                   .label(-1, u"&Art:")
                                                   .dropList(104)
                                                   .edit(105)
                                                   .button(106, u"...")
                                                   .defButton(IDOK, u"OK"));
    // The labels all have the id -1, so R cannot tell them apart and they are taken by index: 0 is
    // the label of edit 101 and 2 that of edit 102.
    const QRect name = *t.controls[0].rect;
    const QRect value = *t.controls[2].rect;
    EXPECT_TRUE(AutoLayout::SameBand(name, R(t, 101)));
    EXPECT_TRUE(AutoLayout::RightOf(name, R(t, 101)));
    EXPECT_TRUE(AutoLayout::SameBand(value, R(t, 102)));
    EXPECT_TRUE(AutoLayout::Below(R(t, 101), R(t, 102)));
    // The fields start in one column.
    EXPECT_EQ(R(t, 101).left(), R(t, 102).left());
    EXPECT_EQ(R(t, 101).left(), R(t, 104).left());
    // The spin sits over the right end of its edit, in the same band (UDS_ALIGNRIGHT narrows the edit later).
    EXPECT_TRUE(AutoLayout::SameBand(R(t, 102), R(t, 103)));
    EXPECT_EQ(R(t, 103).right(), R(t, 102).right());
    // An edit without a label and its "..." button.
    EXPECT_TRUE(AutoLayout::Below(R(t, 104), R(t, 105)));
    EXPECT_TRUE(AutoLayout::SameBand(R(t, 105), R(t, 106)));
    EXPECT_TRUE(AutoLayout::RightOf(R(t, 105), R(t, 106)));
    EXPECT_TRUE(AutoLayout::Below(R(t, 105), R(t, IDOK)));
}

TEST(AutoLayout, KeepsExactRectanglesAndFlowsBelowThem)
{
    // Only the label has a rectangle; the check box must be placed around it. The size is given
    // too, so the layout has to keep it and not fit it to the contents.
    DialogTemplate t = Dlg(200, u"Gemischt").size(180, 100).label(201, u"fest").at(7, 7, 100, 30).check(202, u"frei");
    AutoLayout::ApplyInPlace(t);
    EXPECT_EQ(R(t, 201), QRect(7, 7, 100, 30));
    EXPECT_TRUE(AutoLayout::Below(R(t, 201), R(t, 202)));
    EXPECT_EQ(t.size, QSize(180, 100));
}

TEST(AutoLayout, FullyPlacedTemplateIsUnchanged)
{
    // Both the size and the only control are fixed, so there is nothing left to place and the
    // output must equal the input.
    const DialogTemplate in = Dlg(1070, u"QB").size(200, 150).button(1072, u" OK ").at(75, 120, 50, 14);
    const DialogTemplate out = AutoLayout::Apply(in);
    EXPECT_EQ(out.size, QSize(200, 150));
    EXPECT_EQ(R(out, 1072), QRect(75, 120, 50, 14));
}
