// KxCoorFrameLayout: the arithmetic of the project window's panes.

#include "project/KxCoorFrameLayout.h"

#include <algorithm>
#include <cstdlib>

KxCoorFrameLayout::Panes KxCoorFrameLayout::Initial(int width, int height, int defaultLeftWidth)
{
    Panes panes;
    panes.paneHeight = height;
    panes.leftWidth = std::min(defaultLeftWidth, width / 3);
    panes.leftBottom = panes.leftWidth;
    panes.rightWidth = width - panes.leftWidth;
    return panes;
}

KxCoorFrameLayout::Split KxCoorFrameLayout::Columns(int c0, int c1, int defaultLeftWidth)
{
    const int total = c0 + c1;
    const int left = std::min(defaultLeftWidth, total / 2);
    return {left, total - left};
}

KxCoorFrameLayout::Split KxCoorFrameLayout::OverviewRows(int row0, int row1, int bottom, int leftWidth)
{
    const int total = row0 + row1;
    int top = total - bottom;
    if (top < bottom / 2 || bottom < (2 * leftWidth) / 3) {
        bottom = leftWidth;
        top = total - leftWidth;
    }
    return {std::abs(top), std::abs(bottom)};
}

int KxCoorFrameLayout::DefaultLeftWidth(int dpi)
{
    return int((130LL * dpi + 36) / 72);
}
