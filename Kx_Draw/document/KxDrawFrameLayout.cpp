// KxDrawFrameLayout: the pane size rules of the plan window.

#include "document/KxDrawFrameLayout.h"

#include <algorithm>

KxDrawFrameLayout::Panes KxDrawFrameLayout::Defaults(int width, int height)
{
    Panes panes;
    panes.paneHeight = height;
    // Integer division rounds down: a width of 1003 gives 200 and 802.
    panes.leftWidth = 20 * width / 100;
    panes.leftBottom = panes.leftWidth;
    panes.rightWidth = 80 * width / 100;
    return panes;
}

KxDrawFrameLayout::Split KxDrawFrameLayout::FitColumns(int total, int leftWidth, int rightWidth)
{
    if (leftWidth < 0 || rightWidth < 0 || leftWidth + rightWidth <= 0) {
        leftWidth = 20;
        rightWidth = 80;
    }
    const long long sum = static_cast<long long>(leftWidth) + rightWidth;
    Split split;
    split.first = int(static_cast<long long>(leftWidth) * total / sum);
    split.second = int(static_cast<long long>(rightWidth) * total / sum);
    // Saved widths 100 and 900 at total 1000 raise the left column from 100 to 150.
    split.first = std::max(split.first, split.second / 6);
    return split;
}

KxDrawFrameLayout::Split KxDrawFrameLayout::OverviewRows(int total, int bottom, int leftWidth)
{
    // Total 600, bottom 450 and left width 200 leave the list 150, less than 225, so the overview
    // becomes 200.
    if (total - bottom < bottom / 2 || bottom < 2 * leftWidth / 3)
        bottom = leftWidth;
    // The square may exceed the total; the inner max keeps the bounds ordered, as std::clamp
    // requires.
    bottom = std::clamp(bottom, 0, std::max(total, 0));
    return Split{total - bottom, bottom};
}
