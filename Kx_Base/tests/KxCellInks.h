#pragma once
// The colours painted in one character cell of an editor window (line and column counted from its first
// visible ones), from a fresh grab of the window; as 0xRRGGBB values.

#include "editor/ui/KxEditCore.h"

#include <QImage>
#include <set>

namespace kxtest
{
inline std::set<QRgb> CellInks(KxEditCore& core, int line, int column)
{
    const QImage picture = core.grab().toImage().convertToFormat(QImage::Format_RGB32);
    std::set<QRgb> colours;
    const QRect cell(core.m_LeftMargin + column * core.m_CharWidth, core.m_TopMargin + line * core.m_LineHeight,
                     core.m_CharWidth, core.m_LineHeight);
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x)
            colours.insert(picture.pixel(x, y) & 0xFFFFFF);
    return colours;
}
} // namespace kxtest
