#pragma once
// kxw::AutoLayout: DLU rectangles for the controls of a template that come without coordinates.
//
// The controls are placed top to bottom in the order they are listed, inside a margin of 7 DLU, rows 4 DLU
// apart (the Windows layout guide's numbers):
// - a label (static) directly followed by a field (edit, combo box, date/time, slider, custom control or a
//   placeholder of such a kind) forms one row: the label in a label column on the left, vertically centred
//   on the field, the field filling the rest; an up-down control right after the field sits over its right
//   end (UDS_ALIGNRIGHT then narrows the field by the up-down's width, as Windows does), and a push button right after the field whose text ends with "..." (or is ">", "<<", ...)
//   sits at the row's right end;
// - check boxes, radio buttons and lone labels take a row of their own across the width;
// - a group box encloses the controls that follow it up to its end() (ControlSpec::groupBox), laid out the
//   same way inside it;
// - list boxes, list views, trees, tab controls, progress bars and placeholders of these kinds take a block
//   of the full width and a height fitting the kind;
// - the remaining push buttons of the top level form the button row at the bottom, right-aligned, in the
//   order listed.
// Controls that have a rectangle keep it; the automatic rows start below the lowest of them. The dialog
// size, when not given, follows from the content; a given size is kept unless the content needs more.
//
// Tests of such dialogs assert relations only (below, same band), never coordinates.

#include "platform/KxDialogTemplate.h"

#include <QRect>
#include <QStringList>

namespace kxw
{
/// Layout numbers of AutoLayout, in DLU.
struct AutoLayoutMetrics
{
    int margin = 7;         ///< dialog border to the controls
    int gap = 4;            ///< between rows, between buttons
    int labelGap = 4;       ///< between the label column and the fields
    int fieldHeight = 14;   ///< edits, combo boxes, push buttons
    int checkHeight = 10;   ///< check boxes, radio buttons
    int textHeight = 8;     ///< one line of static text
    int minFieldWidth = 80; ///< narrowest field the width computation allows
    int buttonWidth = 50;   ///< narrowest push button
    int groupTop = 11;      ///< group box top to its first row (the title)
    int groupSide = 6;      ///< group box side to its rows
    int groupBottom = 5;    ///< last row to the group box bottom
};

class AutoLayout
{
public:
    using Metrics = AutoLayoutMetrics;

    /// The template with a rectangle for every control and a size.
    static DialogTemplate Apply(const DialogTemplate& tpl, const Metrics& metrics = Metrics());
    /// The same in place.
    static void ApplyInPlace(DialogTemplate& tpl, const Metrics& metrics = Metrics());

    /// Estimated width of a label text in DLU (4 DLU per character, "&" not counted, plus a little air).
    static int TextWidth(const QString& text);

    // Relations that tests of auto-laid-out dialogs assert.
    /// `lower` starts at or below the bottom of `upper`.
    static bool Below(const QRect& upper, const QRect& lower) { return lower.top() >= upper.top() + upper.height(); }
    /// The vertical ranges overlap: the two sit in one band (a label and its field).
    static bool SameBand(const QRect& a, const QRect& b)
    {
        return a.top() < b.top() + b.height() && b.top() < a.top() + a.height();
    }
    /// `right` starts at or right of the right edge of `left`.
    static bool RightOf(const QRect& left, const QRect& right) { return right.left() >= left.left() + left.width(); }
    /// `inner` lies inside `outer`.
    static bool Inside(const QRect& outer, const QRect& inner) { return outer.contains(inner); }
};
} // namespace kxw
