#pragma once
// KxGeoidDrawing: a geoid's undulation surface in a view. A terrain model of its own over the geoid's support
// points (the undulation as height) is triangulated at the first drawing and kept while the points stay; the view
// gets its colour gradient and then its contour lines. Without the terrain library (no geoid model maker) or
// without a net nothing is drawn.

#include "api/KxDtm.h"

#include <cstdint>
#include <memory>

class KxPointArray;

class KxGeoidDrawing
{
public:
    /// The drawing of the support points (not owned; they must outlive this object).
    explicit KxGeoidDrawing(KxPointArray& supportPoints);
    ~KxGeoidDrawing();
    KxGeoidDrawing(const KxGeoidDrawing&) = delete;
    KxGeoidDrawing& operator=(const KxGeoidDrawing&) = delete;

    /// Draws the colour gradient of the base colour (0x00BBGGRR) at the automatic step of the density factor and,
    /// unless that was stopped, the contour lines in the same colour. 1 when drawn or when nothing can be drawn, 0
    /// when the view's feedback stopped it.
    int Draw(const KxDtm::View& view, std::uint32_t colour, double density);

private:
    /// Makes and triangulates the model once; false when there is none to draw.
    bool Prepare();

    KxPointArray& m_points;
    std::unique_ptr<KxDtm> m_model;
    bool m_prepared = false;
};
