#pragma once
// KxSymbolGridCtrl: the drawing area of the symbol and line-type editors - a drawing control with up to three
// guides under the drawing (a grid, a guide circle, a guide band, in plan centimetres of its sheet), without the
// engine's background and with restricted editing (its context menu ends with "Alle skalieren").
//
// UI thread only.

#include "engine/ui/KxDrawCtrl.h"

class KxSymbolGridCtrl : public KxDrawCtrl
{
public:
    /// Colour of the guides (COLORREF, light grey).
    static constexpr std::uint32_t kGuideColour = 0xC0C0C0;

    KxSymbolGridCtrl();

    /// The grid from (x0, y0) over width x height with cells dx x dy (dy not above 0 takes dx).
    void SetGrid(double x0, double y0, double width, double height, double dx, double dy, int bShow);
    void SetCircle(double cx, double cy, double r, int bShow);
    void SetLineBand(double x0, double y0, double length, int bShow);

protected:
    void OnPaint(const QRect& paintRect) override;

private:
    void DrawGuides(kxw::DC* dc);

    double m_dGridW = 0.0;
    double m_dGridH = 0.0;
    int m_bGrid = 0;
    double m_dGridX = 0.0;
    double m_dGridY = 0.0;
    double m_dGridDX = 0.0;
    double m_dGridDY = 0.0;
    int m_bCircle = 0;
    double m_dCircleX = 0.0;
    double m_dCircleY = 0.0;
    double m_dCircleR = 0.0;
    int m_bBand = 0;
    double m_dBandX = 0.0;
    double m_dBandY = 0.0;
    double m_dBandLen = 0.0;
};
