#pragma once
// KxProjectViewState: the view state and display settings of a project, the part of the project's store that the
// display part (KxCoorDisplay) works on: the item kinds' sizes (signed size factors, negative: hidden), shown flags
// and colours, the attribute display, the zoom state of the main view and the flags of the view. Data only.

#include <QColor>
#include <QPoint>
#include <array>
#include <vector>

struct KxProjectViewState
{
    std::array<double, 6> m_dItemSize{1.0, 1.0, -1.0, -1.0, -1.0, -1.0};
    std::vector<bool> m_AttrShow;
    int m_nAttrForm = 0;
    int m_bAttrCloseGaps = 1;
    std::array<double, 13> m_dItemSizeEx{1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0};
    int m_bShowLL = 0;
    int m_bTransparent = 0;
    std::array<int, 14> m_bShowItem{1, 1, 0, 0, 0, 1, 1, 0, 1, 0, 1, 1, 0, 0};
    int m_bPreview = 1;
    int m_bShowRGB = 0;
    int m_nColorState = 0;
    std::array<QColor, 7> m_crItemColor{};
    int m_bZoomSet = 0;
    std::array<double, 4> m_dZoom{};
    QPoint m_ptScroll{0, 0};
    int m_bFixedOverview = 0;
    int m_bExact = 0;
    int m_bElementsSel = 0;
    unsigned m_nTaskDialog = 0;
};
