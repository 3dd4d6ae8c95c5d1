// KxEditCellText: characters into fixed-width cells through one glyph run.

#include "editor/ui/KxEditCellText.h"

#include <QColor>
#include <QGlyphRun>
#include <QPainter>
#include <QPen>

void KxEditCellText::SetFont(const QFont& font, int cellWidth)
{
    if (cellWidth == m_CellWidth && font == m_Font && m_RawFont.isValid()) return;
    m_Font = font;
    m_CellWidth = cellWidth;
    m_RawFont = QRawFont::fromFont(font);
    m_Ascent = m_RawFont.isValid() ? m_RawFont.ascent() : 0.0;
}

bool KxEditCellText::FitsCell(char16_t character)
{
    if (!m_RawFont.isValid()) return false;
    const QChar c(character);
    quint32 glyph = 0;
    int count = 1;
    if (!m_RawFont.glyphIndexesForChars(&c, 1, &glyph, &count) || count != 1 || glyph == 0) return false;
    QPointF advance;
    m_RawFont.advancesForGlyphIndexes(&glyph, &advance, 1);
    return advance.x() <= m_CellWidth;
}

void KxEditCellText::Draw(QPainter& painter, int x, int top, const char16_t* text, int count, const QColor& color)
{
    if (!m_RawFont.isValid() || count <= 0) return;
    m_Chars.clear();
    m_Positions.clear();
    for (int i = 0; i < count; ++i) {
        // A surrogate half is no character of its own: its cell stays blank, so that glyphs and cells pair up.
        if (text[i] == u' ' || QChar::isSurrogate(text[i])) continue;
        m_Chars.push_back(text[i]);
        m_Positions.emplace_back(double(i) * m_CellWidth, m_Ascent);
    }
    if (m_Chars.empty()) return;
    const int chars = static_cast<int>(m_Chars.size());
    m_Glyphs.resize(m_Chars.size());
    int glyphs = chars;
    m_RawFont.glyphIndexesForChars(reinterpret_cast<const QChar*>(m_Chars.data()), chars, m_Glyphs.data(), &glyphs);
    m_Glyphs.resize(static_cast<size_t>(glyphs));
    QGlyphRun run;
    run.setRawFont(m_RawFont);
    run.setGlyphIndexes(QList<quint32>(m_Glyphs.begin(), m_Glyphs.end()));
    run.setPositions(QList<QPointF>(m_Positions.begin(), m_Positions.begin() + glyphs));
    painter.setPen(QPen(color));
    painter.drawGlyphRun(QPointF(x, top), run);
}
