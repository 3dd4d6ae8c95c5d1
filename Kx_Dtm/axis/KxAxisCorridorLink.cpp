// KxAxisCorridorLink: the project's alignments as lines of the corridor selection (KxCorridorAxisLink): the foot
// search and gradient of each alignment, its station range, description and selection, the station format.

#include "api/KxCorridorAxisLink.h"
#include "api/KxCorridorPath.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "axis/KxAxisTexts.h"
#include "geometry/KxRect.h"
#include "platform/KxResourceRegistry.h"

#include <array>
#include <memory>

namespace kxaxiscorridorlink
{
// Presents one alignment as a corridor path. It only refers to the axis, which must outlive it.
class AxisPath : public KxCorridorPath
{
public:
    explicit AxisPath(const KxAxis& axis) : m_axis(axis) {}
    // Must run before GetBox and FindFoot: it stores the window that the foot search uses and
    // builds the box from scratch, so it can be called again with other limits.
    bool Prepare(double sMin, double sMax, double dMin, double dMax) override
    {
        m_window = {sMin, sMax, dMin, dMax};
        m_box = KxCorridorBox();
        // The band between the two edges lies in the extents of the edges and the centre line (extrapolated ends
        // included).
        for (const double offset : {dMin, 0.0, dMax}) {
            KxRect rect;
            // The stations are widened by 1 mm at each end, and the finished box by another 2 mm,
            // so that points right on the edge stay inside. Offsets with an empty rectangle add
            // nothing, and if all are empty the result is false.
            m_axis.GetMinMaxBox(rect, 0.0, offset, sMin - 0.001, sMax + 0.001);
            if (rect.IsRectEmpty()) continue;
            m_box.Add(rect.left, rect.bottom);
            m_box.Add(rect.right, rect.top);
        }
        m_box.Inflate(0.002);
        return !m_box.IsEmpty();
    }
    KxCorridorBox GetBox() const override { return m_box; }
    int FindFoot(double x, double y, double result[2]) const override
    {
        // The stored window limits the search to stations sMin to sMax and offsets dMin to dMax.
        return m_axis.GetStation(x, y, m_window[0], m_window[1], m_window[2], m_window[3], result, nullptr);
    }
    int HasGradient() const override { return m_axis.GetVtElementCount() > 0 ? 1 : 0; }
    int GetElevation(double station, double* height) const override { return m_axis.GetElevation(station, height); }
    int GetStationRange(double* first, double* last) const override { return m_axis.GetMinMaxStation(first, last, 1); }

private:
    const KxAxis& m_axis;
    std::array<double, 4> m_window{};
    KxCorridorBox m_box;
};

class Link : public KxCorridorAxisLink
{
public:
    std::unique_ptr<KxCorridorPath> MakePath(KxAxes& axes, std::int64_t index) override
    {
        const KxAxis* axis = Facade(axes) ? Facade(axes)->GetAxis(index) : nullptr;
        double first = 0.0, last = 0.0;
        // An unknown index or an axis without a station range gives no path, so callers must
        // expect null.
        if (!axis || !axis->GetMinMaxStation(&first, &last, 1)) return nullptr;
        return std::make_unique<AxisPath>(*axis);
    }
    int GetStationRange(KxAxes& axes, std::int64_t index, double* first, double* last) override
    {
        const KxAxis* axis = Facade(axes) ? Facade(axes)->GetAxis(index) : nullptr;
        return axis ? axis->GetMinMaxStation(first, last, 1) : 0;
    }
    QString GetDescription(KxAxes& axes, std::int64_t index) override
    {
        const KxAxis* axis = Facade(axes) ? Facade(axes)->GetAxis(index) : nullptr;
        return axis ? axis->GetDescription() : QString();
    }
    int IsSelected(KxAxes& axes, std::int64_t index) override
    {
        return Facade(axes) ? Facade(axes)->IsSelected(index) : 0;
    }
    QString FormatStation(double station, int decimals) override
    {
        return KxAxisTexts::FormatStation(station, decimals, 0);
    }
    double ReadStation(const QString& text) override { return KxAxisTexts::ReadStation(text); }

private:
    // The pointer form of dynamic_cast gives null when the axes object is not a KxAxesFacade. Each
    // caller tests for this and answers with null, 0 or an empty text.
    static KxAxesFacade* Facade(KxAxes& axes) { return dynamic_cast<KxAxesFacade*>(&axes); }
};
} // namespace kxaxiscorridorlink

KXW_REGISTER_RESOURCES(KxAxisCorridorLink)
{
    (void)r;
    // Install receives a bare pointer, so the link is static and stays alive after this function
    // returns.
    static kxaxiscorridorlink::Link link;
    KxCorridorAxisLink::Install(&link);
}
