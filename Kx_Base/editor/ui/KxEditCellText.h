#pragma once
// KxEditCellText: writes the characters of an editor line into consecutive character cells of one fixed
// width, whatever the font's own advances, as the editor window and its printout lay text out.
//
// The characters are drawn as one glyph run per call, each glyph at the left edge of its cell and on the
// baseline of the cell's top (the font's ascent below it); blanks and surrogate halves are left out of the run. The
// glyphs come from the font's own face (no fallback to other faces: an editor font is one fixed-pitch face). UI thread
// only.

#include <QFont>
#include <QPointF>
#include <QRawFont>
#include <cstdint>
#include <vector>

class QColor;
class QPainter;

class KxEditCellText
{
public:
    /// The font and the cell width in pixels; the glyphs are looked up anew only when either changes.
    void SetFont(const QFont& font, int cellWidth);
    /// Whether the face has the character and its advance fits into the cell.
    bool FitsCell(char16_t character);
    /// Writes count characters into the cells from (x, top) on, in the colour.
    void Draw(QPainter& painter, int x, int top, const char16_t* text, int count, const QColor& color);

private:
    QFont m_Font;
    QRawFont m_RawFont;
    int m_CellWidth = 0;
    double m_Ascent = 0.0;
    std::vector<char16_t> m_Chars;
    std::vector<quint32> m_Glyphs;
    std::vector<QPointF> m_Positions;
};
