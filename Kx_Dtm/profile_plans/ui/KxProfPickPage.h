#pragma once
// KxProfPickPage: what the first page of a plan wizard does with the clicks of the views on alignments, cross
// sections and plan positions while it is shown, and how it paints the wizard's preview (KxProfPlanWizard hands them
// on). The page owns one, made over itself; a page without a preview paints nothing.

#include <cstdint>
#include <functional>

namespace kxw
{
class DC;
}

class KxProfPickPage
{
public:
    /// The clicks the page wants of the views: alignments and profiles.
    static constexpr unsigned kWanted = 12;

    template <class Page>
    explicit KxProfPickPage(Page& page)
        : m_axis([&page](std::int64_t index) { return page.CatchAxis(index); }),
          m_prof([&page](std::int64_t index) { return page.CatchProf(index); }),
          m_coords([&page](double x, double y, double tolerance) { return page.CatchCoords(x, y, tolerance); })
    {
        if constexpr (requires { page.DrawPreview(nullptr, 0.0, 0.0, 0.0, 0.0); })
            m_preview = [&page](kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY) {
                page.DrawPreview(dc, pixelX, orgX, pixelY, orgY);
            };
    }
    KxProfPickPage(const KxProfPickPage&) = delete;
    KxProfPickPage& operator=(const KxProfPickPage&) = delete;

    /// 1 when the page took the alignment, cross section or plan position (a left press within `tolerance`).
    int CatchAxis(std::int64_t index) const { return m_axis(index); }
    int CatchProf(std::int64_t index) const { return m_prof(index); }
    int CatchCoords(double x, double y, double tolerance) const { return m_coords(x, y, tolerance); }
    /// Paints what the page has chosen over the plan (pixels per metre and the plan position of the top left corner).
    void DrawPreview(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY) const
    {
        if (m_preview) m_preview(dc, pixelX, orgX, pixelY, orgY);
    }

private:
    std::function<int(std::int64_t)> m_axis;
    std::function<int(std::int64_t)> m_prof;
    std::function<int(double, double, double)> m_coords;
    std::function<void(kxw::DC*, double, double, double, double)> m_preview;
};
