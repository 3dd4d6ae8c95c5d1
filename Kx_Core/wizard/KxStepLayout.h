#pragma once
// KxStepLayout: the run-time layout of a step wizard (KxStepDialog in step mode), computed from the
// pages without any window: a left pane with one push button per step, optionally arrow markers before
// the buttons and numbered circles or icons beside them, the embedded sheet on the right and an
// optional status line at the bottom.
//
// Measures are points converted at the screen's resolution: n pt across = MulDiv(n, dpiX, 72) pixels,
// n pt down = MulDiv(n, dpiY, 72) pixels. All rectangles are pixels in the dialog's client area.

#include <QPoint>
#include <QRect>
#include <QSize>
#include <vector>

class KxStepLayout
{
public:
    struct Input
    {
        int dpiX = 96;
        int dpiY = 96;
        QSize sheet;            ///< the sheet's natural size with the reduction added (pixels)
        int count = 0;          ///< pages (at most 8)
        int longestTitle = 0;   ///< characters of the longest step title
        int charWidth = 0;      ///< half the width of "Aa" in the dialog's font (pixels)
        int buttonHeight = 0;   ///< height of a step button: the template's Cancel button (pixels)
        bool leftPane = true;
        bool tabs = false;
        bool statusBar = false;
        unsigned arrowStyle = 0; ///< 0 none, 1 connector, 2 green, 3 red triangle with check icons
        unsigned iconStyle = 0;  ///< 0 none, 1 numbered circles, 2 the pages' icons
    };

    explicit KxStepLayout(const Input& input);

    QSize clientSize;           ///< the dialog's client area
    QRect leftFrame;            ///< control 5471; empty when hidden
    QRect rightFrame;           ///< control 5472; empty when hidden
    QRect markerArea;           ///< control 5473; empty without arrow and icon style
    QRect sheetRect;            ///< where the sheet goes, with its natural size
    QRect statusRect;           ///< the status line; empty without one
    std::vector<QRect> buttons; ///< step buttons 5474 + i
    std::vector<QRect> arrows;  ///< arrow markers 5482 + i; empty without arrow style
    std::vector<QRect> icons;   ///< icon markers 5490 + i; empty without icon style
    int gap = 0;                ///< space between two step buttons
    int paneWidth = 0;
    int paneHeight = 0;
    int sheetWidth = 0;         ///< width of the right pane frame
    int statusHeight = 0;       ///< added to the height for the status line
};
