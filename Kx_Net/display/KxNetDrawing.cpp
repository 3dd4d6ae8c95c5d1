/*
 * Turns a draw request into figures on a device context. Draw builds one Walk over the network,
 * settings and request, then runs the element methods in a fixed order; each picks its colour
 * first, loops over observation, ellipse or reliability records, maps their points to pixels and
 * hands them to KxNetSymbols. Pen and brush stay selected in the context between calls, so the
 * order of Colour, Dotted and Solid matters. A cancel travels as false from the loop through the
 * element method to Draw, which skips the remaining elements and returns 0.
 */
#include "display/KxNetDrawing.h"

#include "display/KxNetSymbols.h"
#include "display/KxNetViewSettings.h"
#include "network/KxNetLists.h"
#include "network/KxNetwork.h"
#include "platform/KxDC.h"
#include "utilities/KxBitmap.h"
#include "utilities/KxNumbers.h"

#include <QPen>

#include <cmath>

namespace kxnetdrawing
{
using Settings = KxNetViewSettings;

/// One drawing: the network, the request and the pens of the element drawn.
class Walk
{
public:
    Walk(kxw::DC& dc, const KxNetwork& network, const Settings& settings, const KxNetDrawRequest& request)
        : m_dc(dc), m_net(network), m_settings(settings), m_request(request)
    {}

    /// Selects a solid pen and brush in the element's colour (the filter's active colour for control points).
    void Colour(int element, std::uint32_t* forced = nullptr)
    {
        const auto stored = static_cast<std::uint32_t>(m_settings.colors[element]);
        const std::uint32_t color = forced ? *forced : stored;
        // The contrast function gets a forced colour as well as a stored one. The result is kept
        // in m_color so that Dotted and Solid can change the line style later without working it
        // out again.
        m_color = KxBitmap::ToQColor(m_request.contrast ? m_request.contrast(color) : color);
        // Resets the line style too: Ellipses, for one, ends with the dotted pen selected.
        Solid();
        m_dc.SelectBrush(QBrush(m_color));
    }
    void Solid() { m_dc.SelectPen(QPen(m_color, 1)); }
    void Dotted() { m_dc.SelectPen(QPen(m_color, 1, Qt::DotLine)); }
    bool GoOn() const { return !m_request.goOn || m_request.goOn(); }

    // Takes a zero-based network index; observation records number their points from 1, hence the
    // o.from - 1 and o.to - 1 in the callers.
    QPoint At(std::int64_t netIndex, bool nearest = false) const
    {
        double x = 0, y = 0, z = 0;
        m_net.GetNetPointCoords(netIndex, &x, &y, &z);
        return KxNetDrawing::Map(m_request, x, y, nearest);
    }
    bool InClip(std::int64_t netIndex) const
    {
        double x = 0, y = 0, z = 0;
        m_net.GetNetPointCoords(netIndex, &x, &y, &z);
        const KxRect& c = m_request.clip;
        return x >= c.left && x <= c.right && y >= c.bottom && y <= c.top;
    }
    QRect PixelClip() const
    {
        const KxRect& c = m_request.clip;
        const QPoint a = KxNetDrawing::Map(m_request, c.left, c.top);
        const QPoint b = KxNetDrawing::Map(m_request, c.right, c.bottom);
        return QRect(a, b).normalized();
    }

    /// Calls draw for every record of the kind (every step-th), with the cancel check; false when cancelled.
    template <class F>
    bool Records(int kind, F draw, std::int64_t step = 1)
    {
        // Records of one kind lie in one block from first on. With step 3 and a count of 9, draw
        // gets the records at first, first + 3 and first + 6. An empty block gives true without
        // asking goOn.
        std::int64_t count = 0;
        const std::int64_t first = m_net.GetObsBlock(kind, &count);
        for (std::int64_t i = first; i < first + count; i += step) {
            draw(m_net.GetObs(i));
            if (!GoOn()) return false;
        }
        return true;
    }

    bool Control()
    {
        std::uint32_t active = m_request.activeColor;
        Colour(Settings::kControlPoints, m_request.pointFilter >= 0 ? &active : nullptr);
        return Records(1, [this](const KxNetObs& o) {
            const std::int64_t point = o.from - 1;
            if (m_request.pointFilter >= 0 && point != m_request.pointFilter) return;
            if (!InClip(point)) return;
            // In records of kind 1, to holds the component of the symbol, not a second point.
            KxNetSymbols::DrawNetControlSymbol(m_dc, At(point), static_cast<int>(o.to), m_request.size);
        });
    }
    bool Distances()
    {
        Colour(Settings::kDistances);
        const auto tick = [this](const KxNetObs& o) {
            KxNetSymbols::DrawNetDistanceTick(m_dc, At(o.from - 1), At(o.to - 1), m_request.size);
        };
        return Records(2, tick) && Records(3, tick);
    }
    bool Directions()
    {
        Colour(Settings::kDirections);
        Dotted();
        // The dotted halves of both kinds come before the solid ones, so no dots cross an
        // arrowhead already drawn and the pen changes once per pass.
        if (!Halves(2)) return false;
        Solid();
        return Halves(1);
    }
    bool Halves(int mode)
    {
        const double s = m_request.size;
        return Records(4, [&](const KxNetObs& o) { KxNetSymbols::DrawNetDirection(m_dc, At(o.from - 1), At(o.to - 1), s, mode); }) &&
               Records(5, [&](const KxNetObs& o) { KxNetSymbols::DrawNetAzimuth(m_dc, At(o.from - 1), At(o.to - 1), s, mode); });
    }
    bool Levelled()
    {
        if (!m_net.HasObsType(6)) return true;
        Colour(Settings::kLevelled);
        Dotted();
        // Both passes map with nearest set, so each triangle sits at the midpoint of the very line
        // drawn before it.
        if (!Records(6, [this](const KxNetObs& o) {
                KxNetSymbols::DrawNetLine(m_dc, At(o.from - 1, true), At(o.to - 1, true));
            }))
            return false;
        Solid();
        return Records(6, [this](const KxNetObs& o) {
            KxNetSymbols::DrawNetLevelling(m_dc, At(o.from - 1, true), At(o.to - 1, true), m_request.size);
        });
    }
    bool OtherHeights()
    {
        if (!m_net.HasObsType(7)) return true;
        Colour(Settings::kOtherHeights);
        // In a network of type 1 the figure brings its own line; otherwise the stroke gets a hook
        // instead.
        const bool line = m_net.GetType() == 1;
        return Records(7, [&](const KxNetObs& o) {
            KxNetSymbols::DrawNetHeightDiff(m_dc, At(o.from - 1), At(o.to - 1), m_request.size, line);
        });
    }
    bool Zenith()
    {
        Colour(Settings::kZenithAngles);
        Dotted();
        const auto half = [this](int mode) {
            return Records(8, [&](const KxNetObs& o) { KxNetSymbols::DrawNetZenith(m_dc, At(o.from - 1), At(o.to - 1), mode); });
        };
        if (!half(2)) return false;
        Solid();
        return half(1);
    }
    bool Baselines()
    {
        Colour(Settings::kBaselines);
        return Records(
            9, [this](const KxNetObs& o) { KxNetSymbols::DrawNetBaseline(m_dc, At(o.from - 1), At(o.to - 1), m_request.size); },
            3);
    }
    bool Ellipses()
    {
        Colour(Settings::kEllipses);
        const QRect clip = PixelClip();
        // The first pass takes ellipses of one point (second < 0) with the solid pen, the second
        // pass those between two points with the dotted one.
        for (int relative = 0; relative < 2; ++relative) {
            if (relative) Dotted();
            for (std::int64_t n = 0; n < m_net.GetEllipseCount(); ++n) {
                double bearing = 0, major = 0, minor = 0, height = 0;
                std::uint32_t flags = 0;
                std::int64_t second = -1;
                const std::int64_t point = m_net.GetEllipse(n, &bearing, &major, &minor, &height, &flags, &second);
                if (!(flags & 3) || (second >= 0) != (relative == 1)) continue;
                QPoint centre = At(point);
                // Division of a QPoint rounds: x of 10 and 13 gives 12, where the integer halves
                // of the line figures give 11.
                if (relative) centre = (centre + At(second)) / 2;
                // The factor 100 brings the axes to the centimetres that the figure takes: 0.012
                // becomes 1.2.
                KxNetSymbols::DrawNetEllipse(m_dc, centre, major * 100, minor * 100, m_request.size, bearing, &clip,
                                             m_request.pixelsPerCm);
                if (!GoOn()) return false;
            }
        }
        return true;
    }
    bool HeightErrors()
    {
        Colour(Settings::kHeightErrors);
        // The bar shrinks to its left half when vertical reliability is shown too, leaving the
        // right half to Reliability, which makes the mirrored test. The choice holds for the whole
        // network, even at points without a reliability bar.
        const bool half = m_settings.show[Settings::kVerticalReliability] && m_net.GetReliabilityCount() > 0;
        for (std::int64_t n = 0; n < m_net.GetEllipseCount(); ++n) {
            double bearing = 0, major = 0, minor = 0, height = 0;
            std::uint32_t flags = 0;
            std::int64_t second = -1;
            const std::int64_t point = m_net.GetEllipse(n, &bearing, &major, &minor, &height, &flags, &second);
            if (!(flags & 4)) continue;
            KxNetSymbols::DrawNetHeightError(m_dc, At(point), height * 100, m_request.size, half, m_request.pixelsPerCm);
            if (!GoOn()) return false;
        }
        return true;
    }
    bool Reliability(bool vertical)
    {
        Colour(vertical ? Settings::kVerticalReliability : Settings::kHorizontalReliability);
        const bool half = m_settings.show[Settings::kHeightErrors] && m_net.GetEllipseCount() > 0;
        const QRect clip = PixelClip();
        // Record n belongs to network point n, so the loop ends with the shorter of the two lists.
        for (std::int64_t n = 0; n < m_net.GetReliabilityCount() && n < m_net.GetNetPointCount(); ++n) {
            const NETRELIABILITY& r = m_net.GetReliabilityRecord(n);
            // Values of zero or less draw nothing. The second branch tests !vertical again so that
            // a vertical pass doesn't fall through to the plan figure.
            if (vertical && r.vertical > 0)
                KxNetSymbols::DrawNetHeightReliability(m_dc, At(n), r.vertical * 100, m_request.size, half,
                                                       m_request.pixelsPerCm);
            else if (!vertical && r.plan > 0)
                KxNetSymbols::DrawNetReliability(m_dc, At(n), r.plan * 100, r.across * 100, m_request.size, r.bearing,
                                                 &clip, m_request.pixelsPerCm);
            else
                continue;
            if (!GoOn()) return false;
        }
        return true;
    }

private:
    kxw::DC& m_dc;
    const KxNetwork& m_net;
    const Settings& m_settings;
    const KxNetDrawRequest& m_request;
    QColor m_color;
};
} // namespace kxnetdrawing

// Flips y, as pixels count downward. With left 100 and xScale 2.5, x = 105 gives 12.5 and so pixel
// 13; floor sends halves up on the negative side too, -12.5 to -12, so the rounding doesn't change
// direction at zero.
QPoint KxNetDrawing::Map(const KxNetDrawRequest& r, double x, double y, bool nearest)
{
    const double px = (x - r.left) * r.xScale;
    const double py = (r.top - y) * r.yScale;
    if (nearest) return {static_cast<int>(IntOfDouble(px)), static_cast<int>(IntOfDouble(py))};
    return {static_cast<int>(std::floor(px + 0.5)), static_cast<int>(std::floor(py + 0.5))};
}

int KxNetDrawing::Draw(kxw::DC& dc, const KxNetwork& network, const KxNetViewSettings& settings,
                       const KxNetDrawRequest& request)
{
    using S = KxNetViewSettings;
    // Comes before the point filter, so a filtered request also draws nothing when no element is
    // shown.
    if (!settings.AnyShown()) return 1;
    kxnetdrawing::Walk walk(dc, network, settings, request);
    bool ok = true;
    // A point filter draws control points even with their flag off, and nothing after them.
    if (settings.show[S::kControlPoints] || request.pointFilter >= 0) {
        ok = walk.Control();
        if (request.pointFilter >= 0) return ok ? 1 : 0;
    }
    // Once ok is false, the later steps do nothing.
    const auto step = [&](int element, auto draw) {
        if (ok && settings.show[element]) ok = (walk.*draw)();
    };
    step(S::kDistances, &kxnetdrawing::Walk::Distances);
    step(S::kDirections, &kxnetdrawing::Walk::Directions);
    step(S::kLevelled, &kxnetdrawing::Walk::Levelled);
    step(S::kOtherHeights, &kxnetdrawing::Walk::OtherHeights);
    step(S::kZenithAngles, &kxnetdrawing::Walk::Zenith);
    step(S::kBaselines, &kxnetdrawing::Walk::Baselines);
    if (network.GetEllipseCount() > 0) {
        step(S::kEllipses, &kxnetdrawing::Walk::Ellipses);
        step(S::kHeightErrors, &kxnetdrawing::Walk::HeightErrors);
    }
    if (ok && network.GetReliabilityCount() > 0) {
        if (settings.show[S::kHorizontalReliability]) ok = walk.Reliability(false);
        if (ok && settings.show[S::kVerticalReliability]) ok = walk.Reliability(true);
    }
    return ok ? 1 : 0;
}
