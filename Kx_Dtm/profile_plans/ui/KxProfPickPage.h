#pragma once
// KxProfPickPage: the first page of a plan wizard, which takes the clicks of the views on alignments, cross sections
// and plan positions while it is shown and paints the wizard's preview (KxProfPlanWizard hands them on).

#include <cstdint>

namespace kxw
{
class DC;
}

class KxProfPickPage
{
public:
    /// The clicks the page wants of the views: alignments and profiles.
    static constexpr unsigned kWanted = 12;

    virtual ~KxProfPickPage() = default;

    /// 1 when the page took the alignment, cross section or plan position (a left press within `tolerance`).
    virtual int CatchAxis(std::int64_t index) = 0;
    virtual int CatchProf(std::int64_t index) = 0;
    virtual int CatchCoords(double x, double y, double tolerance) = 0;
    /// Paints what the page has chosen over the plan (pixels per metre and the plan position of the top left corner);
    /// a page without a preview paints nothing.
    virtual void DrawPreview(kxw::DC* /*dc*/, double /*pixelX*/, double /*orgX*/, double /*pixelY*/, double /*orgY*/) {}
};
