/*
 * Gives rectangles to the controls of a dialog template that lack one. rowsOf groups a container's
 * controls into rows, neededWidth measures those rows when the template has no size, and place
 * then writes the rectangles from top to bottom. Group boxes make measuring and placing recurse,
 * building the inner rows afresh each time. Since rowsOf skips controls that have a rectangle, a
 * container's rows have to be built before its members are placed.
 */
#include "platform/KxAutoLayout.h"

#include <algorithm>
#include <vector>

namespace kxw
{
namespace
{
// Decides which controls can share a row with a label. A multi-line edit is refused here and
// accepted by IsBlock, so a label before one gets a row of its own above it.
bool IsField(const ControlSpec& c)
{
    switch (c.kind) {
    case Kind::Edit:
    case Kind::Combo:
    case Kind::DateTime:
    case Kind::Slider:
    case Kind::Custom:
    case Kind::Link: return !(c.kind == Kind::Edit && (c.style & ws::EsMultiLine));
    default: return false;
    }
}

bool IsBlock(const ControlSpec& c)
{
    switch (c.kind) {
    case Kind::ListBox:
    case Kind::ListView:
    case Kind::Tree:
    case Kind::Tab:
    case Kind::Progress: return true;
    case Kind::Edit: return c.style & ws::EsMultiLine;
    default: return false;
    }
}

// Every kind that IsBlock accepts has its own case here, so the default is only a fallback; a new
// block kind needs an entry in both.
int BlockHeight(const ControlSpec& c)
{
    switch (c.kind) {
    case Kind::ListBox: return 60;
    case Kind::ListView:
    case Kind::Tree: return 100;
    case Kind::Tab: return 100;
    case Kind::Progress: return 10;
    case Kind::Edit: return 50;
    default: return 14;
    }
}

int BlockWidth(const ControlSpec& c)
{
    switch (c.kind) {
    case Kind::ListView: return 240;
    case Kind::Tab: return 200;
    case Kind::Progress: return 160;
    default: return 120;
    }
}

/// A push button that belongs at the end of a field's row: "...", "…", "Durchsuchen...", ">", "<<".
bool IsFieldButton(const ControlSpec& c)
{
    if (c.kind != Kind::Button || c.isDefaultButton())
        return false;
    // The mnemonic mark goes first, so "&Browse..." matches. The arrows must be the whole text:
    // "Next >" is no field button.
    const QString t = QString(c.text).remove(u'&').trimmed();
    return t.endsWith(QStringLiteral("...")) || t.endsWith(QChar(0x2026)) || t == u">" || t == u"<" ||
           t == u">>" || t == u"<<";
}

int Lines(const QString& text)
{
    return int(text.count(u'\n')) + 1;
}

/// One laid-out row of a container, in list order.
struct Row
{
    enum Type { Field, Single, Block, Group, Picture, ButtonRow } type = Single;
    int label = -1;     ///< Field: index of the label, -1 none
    int main = -1;      ///< the control
    int spin = -1;      ///< Field: attached up-down
    int button = -1;    ///< Field: push button at the right end
    std::vector<int> buttons; ///< ButtonRow
};

class Layouter
{
public:
    // Keeps references only, so template and metrics must outlive the object. Controls are
    // addressed by their index in t.controls, whose length does not change during layout.
    Layouter(DialogTemplate& t, const AutoLayout::Metrics& m) : t(t), m(m) {}

    void run()
    {
        // The automatic rows start below every control that has a rectangle.
        int top = m.margin;
        for (const ControlSpec& c : t.controls)
            if (c.rect)
                top = std::max(top, c.rect->y() + c.rect->height() + m.gap);

        std::vector<int> topButtons;
        const std::vector<Row> rows = rowsOf(-1, &topButtons);
        int width = t.size.isEmpty() ? 0 : t.size.width() - 2 * m.margin;
        // The width here excludes both margins. For a control that has a rectangle only the left
        // margin is subtracted: one ending at 100 asks for 93, and the 14 added at the end leave 7
        // DLU to its right.
        if (t.size.isEmpty()) {
            width = neededWidth(rows);
            width = std::max(width, buttonRowWidth(topButtons));
            for (const ControlSpec& c : t.controls)
                if (c.rect)
                    width = std::max(width, c.rect->x() + c.rect->width() - m.margin);
        }
        int y = place(rows, m.margin, width, top);
        if (rows.empty())
            y = top;
        int height = y - m.gap + m.margin;
        if (rows.empty())
            height = top - m.gap + m.margin;
        if (!topButtons.empty()) {
            // With a given size the buttons go to the bottom edge unless the rows reach further: a
            // height of 200 gives 200 - 7 - 14 = 179, but rows ending at 190 push the buttons to
            // 190.
            int buttonTop = y;
            if (!t.size.isEmpty())
                buttonTop = std::max(buttonTop, t.size.height() - m.margin - m.fieldHeight);
            placeButtonRow(topButtons, m.margin, width, buttonTop, true);
            height = buttonTop + m.fieldHeight + m.margin;
        }
        // The size is written last because the tests above take an empty size to mean that none
        // was given. The lower limit covers a template without controls, where height is 7 - 4 + 7
        // = 10 and the result is 14.
        if (t.size.isEmpty())
            t.size = QSize(width + 2 * m.margin, std::max(height, 2 * m.margin));
        else
            t.size.setHeight(std::max(t.size.height(), height));
    }

private:
    const ControlSpec& c(int i) const { return t.controls[size_t(i)]; }
    void setRect(int i, int x, int y, int w, int h) { t.controls[size_t(i)].rect = QRect(x, y, w, h); }

    int buttonWidth(int i) const { return std::max(m.buttonWidth, AutoLayout::TextWidth(c(i).text) + 8); }

    int buttonRowWidth(const std::vector<int>& buttons) const
    {
        int w = 0;
        for (int b : buttons)
            w += buttonWidth(b) + (w ? m.gap : 0);
        return w;
    }

    /// The rows of the container `group` (-1 = the dialog), in list order. Top-level push buttons that
    /// belong to no field row go to `buttons`.
    std::vector<Row> rowsOf(int group, std::vector<int>* buttons) const
    {
        std::vector<int> members;
        for (int i = 0; i < int(t.controls.size()); ++i)
            if (c(i).groupBox == group && !c(i).rect)
                members.push_back(i);
        std::vector<Row> rows;
        for (size_t k = 0; k < members.size(); ++k) {
            const int i = members[k];
            const ControlSpec& ci = c(i);
            // Captures k by reference, so once a control is taken into the row and k advances,
            // next(1) means the one after it; -1 marks the end of the members. A label, an edit,
            // an up-down and a "..." button in sequence thus end up in one row.
            auto next = [&](size_t off) { return k + off < members.size() ? members[k + off] : -1; };
            Row row;
            row.main = i;
            if (ci.kind == Kind::Static && next(1) >= 0 && IsField(c(next(1)))) {
                row.type = Row::Field;
                row.label = i;
                row.main = next(1);
                k += 1;
            } else if (IsField(ci)) {
                row.type = Row::Field;
            } else if (ci.kind == Kind::Group) {
                row.type = Row::Group;
            } else if (IsBlock(ci)) {
                row.type = Row::Block;
            } else if (ci.kind == Kind::Picture || ci.kind == Kind::Spin) {
                row.type = Row::Picture;
            } else if (ci.kind == Kind::Button) {
                if (group < 0 && buttons) {
                    buttons->push_back(i);
                    continue;
                }
                // Buttons inside a group: consecutive ones share a row.
                row.type = Row::ButtonRow;
                row.buttons.push_back(i);
                while (next(1) >= 0 && c(next(1)).kind == Kind::Button) {
                    row.buttons.push_back(next(1));
                    ++k;
                }
                rows.push_back(row);
                continue;
            } else {
                row.type = Row::Single;
            }
            // The up-down is looked for before the button. If the button is listed first, it is
            // taken and the up-down gets a row of its own.
            if (row.type == Row::Field) {
                if (next(1) >= 0 && c(next(1)).kind == Kind::Spin) {
                    row.spin = next(1);
                    ++k;
                }
                if (next(1) >= 0 && IsFieldButton(c(next(1)))) {
                    row.button = next(1);
                    ++k;
                }
            }
            rows.push_back(row);
        }
        return rows;
    }

    // Widest label of this container's field rows, or 0 without any, which callers read as no
    // label column. Each group box has its own column.
    int labelColumn(const std::vector<Row>& rows) const
    {
        int w = 0;
        for (const Row& r : rows)
            if (r.type == Row::Field && r.label >= 0)
                w = std::max(w, AutoLayout::TextWidth(c(r.label).text));
        return w;
    }

    // Width without margins that the widest row asks for. With "Name:" as the widest label a field
    // needs 24 + 4 + 80 = 108, and a "..." button adds 4 + 24 for 136. The button formula has to
    // match the one in place.
    int neededWidth(const std::vector<Row>& rows) const
    {
        const int lc = labelColumn(rows);
        int w = 0;
        for (const Row& r : rows) {
            switch (r.type) {
            case Row::Field: {
                int fw = (lc ? lc + m.labelGap : 0) + m.minFieldWidth;
                if (r.button >= 0)
                    fw += m.gap + std::max(14, AutoLayout::TextWidth(c(r.button).text) + 8);
                w = std::max(w, fw);
                break;
            }
            case Row::Single: w = std::max(w, AutoLayout::TextWidth(c(r.main).text) + 12); break;
            case Row::Block: w = std::max(w, BlockWidth(c(r.main))); break;
            case Row::Picture: w = std::max(w, c(r.main).kind == Kind::Spin ? 10 : 20); break;
            case Row::ButtonRow: w = std::max(w, buttonRowWidth(r.buttons)); break;
            case Row::Group: {
                const std::vector<Row> inner = rowsOf(r.main, nullptr);
                w = std::max({w, neededWidth(inner) + 2 * m.groupSide, AutoLayout::TextWidth(c(r.main).text) + 16});
                break;
            }
            }
        }
        return w;
    }

    // A right-aligned row starts where its last button will end at x + width: with x 7, width 200
    // and two buttons of 50, they begin at 103 and 157.
    void placeButtonRow(const std::vector<int>& buttons, int x, int width, int y, bool rightAligned)
    {
        int bx = rightAligned ? x + width - buttonRowWidth(buttons) : x;
        for (int b : buttons) {
            const int bw = buttonWidth(b);
            setRect(b, bx, y, bw, m.fieldHeight);
            bx += bw + m.gap;
        }
    }

    /// Places the rows from y on; returns the y below the last row plus one gap.
    int place(const std::vector<Row>& rows, int x, int width, int y)
    {
        const int lc = labelColumn(rows);
        // Fields without a label line up with the labelled ones once the container has a label
        // column.
        const int fieldX = lc ? x + lc + m.labelGap : x;
        for (const Row& r : rows) {
            switch (r.type) {
            case Row::Field: {
                int right = x + width;
                if (r.button >= 0) {
                    const int bw = std::max(14, AutoLayout::TextWidth(c(r.button).text) + 8);
                    setRect(r.button, right - bw, y, bw, m.fieldHeight);
                    right -= bw + m.gap;
                }
                if (r.label >= 0)
                    setRect(r.label, x, y + (m.fieldHeight - m.textHeight) / 2, lc, m.textHeight);
                // In a dialog too narrow for its rows the field still gets 10 DLU instead of a
                // zero or negative width.
                const int fw = std::max(10, right - fieldX);
                if (r.spin >= 0) {
                    // Over the field's right end: an up-down with UDS_ALIGNRIGHT moves there and narrows
                    // its buddy by its own width when the dialog is made, as Windows does.
                    setRect(r.spin, fieldX + fw - 10, y, 10, m.fieldHeight);
                }
                setRect(r.main, fieldX, y, fw, m.fieldHeight);
                y += m.fieldHeight + m.gap;
                break;
            }
            case Row::Single: {
                const bool box = c(r.main).kind == Kind::Check || c(r.main).kind == Kind::Radio;
                const int h = box ? m.checkHeight * Lines(c(r.main).text) : m.textHeight * Lines(c(r.main).text);
                setRect(r.main, x, y, width, h);
                y += h + m.gap;
                break;
            }
            case Row::Block: {
                const int h = BlockHeight(c(r.main));
                setRect(r.main, x, y, width, h);
                y += h + m.gap;
                break;
            }
            case Row::Picture: {
                const int s = c(r.main).kind == Kind::Spin ? 10 : 20;
                setRect(r.main, x, y, s, c(r.main).kind == Kind::Spin ? m.fieldHeight : s);
                y += (c(r.main).kind == Kind::Spin ? m.fieldHeight : s) + m.gap;
                break;
            }
            case Row::ButtonRow:
                placeButtonRow(r.buttons, x, width, y, false);
                y += m.fieldHeight + m.gap;
                break;
            case Row::Group: {
                const std::vector<Row> inner = rowsOf(r.main, nullptr);
                // A box at y 7 starts its rows at 18. One field row returns 18 + 14 + 4 = 36, so
                // the bottom is 36 - 4 + 5 = 37 and the next row starts at 41.
                int innerEnd = place(inner, x + m.groupSide, width - 2 * m.groupSide, y + m.groupTop);
                // For an empty group place adds no trailing gap, so one is added here for the
                // subtraction below to remove, leaving a box 11 + 5 = 16 high.
                if (inner.empty())
                    innerEnd = y + m.groupTop + m.gap;
                const int bottom = innerEnd - m.gap + m.groupBottom;
                setRect(r.main, x, y, width, bottom - y);
                y = bottom + m.gap;
                break;
            }
            }
        }
        return y;
    }

    DialogTemplate& t;
    const AutoLayout::Metrics& m;
};
} // namespace

// Measures the longest line. In "&&" before another character the first mark counts and the second
// does not, so "A && B" counts as 5 characters and gives 24 DLU. A mark at the end of a line is
// counted.
int AutoLayout::TextWidth(const QString& text)
{
    int longest = 0;
    for (const QString& line : text.split(u'\n')) {
        int n = 0;
        for (qsizetype i = 0; i < line.size(); ++i) {
            if (line[i] == u'&' && i + 1 < line.size() && line[i + 1] != u'&')
                continue;
            ++n;
        }
        longest = std::max(longest, n);
    }
    return 4 * longest + 4;
}

DialogTemplate AutoLayout::Apply(const DialogTemplate& tpl, const Metrics& metrics)
{
    DialogTemplate t = tpl;
    ApplyInPlace(t, metrics);
    return t;
}

void AutoLayout::ApplyInPlace(DialogTemplate& tpl, const Metrics& metrics)
{
    // A fully placed template is left untouched, its size included.
    if (tpl.isFullyPlaced())
        return;
    Layouter(tpl, metrics).run();
}
} // namespace kxw
