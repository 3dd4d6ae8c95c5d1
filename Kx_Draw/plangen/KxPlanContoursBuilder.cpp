/*
 * Draws the contour lines of a terrain model on the plan, category by category, and labels them
 * with their height. Each height is fetched as a set of lines packed into shared coordinate
 * arrays, and each line is then measured, drawn and labelled in turn. Lengths and label positions
 * are worked out in terrain coordinates and converted to the plan just before drawing. A result of
 * 0 from a line or a level ends the whole run, leaving what was already drawn. Two layer name
 * helpers stand apart from this path.
 */
#include "plangen/KxPlanContoursBuilder.h"

#include "api/KxDtm.h"
#include "geometry/KxPoint.h"
#include "app/KxCoreServices.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "plangen/KxPlanBuild.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kxplancontoursbuilder
{
constexpr double kNoLabel = 0.01;      ///< cm: label heights up to this draw no label
constexpr double kNoSpacing = 1e-5;    ///< cm: spacings below this give one label a line
constexpr int kLabelAlign = 22;
constexpr double kDegreesPerRadian = 57.29577951308232;

// The range is half open: end is one past the last point, and a range of fewer than two points has
// length 0.
double Length(const std::vector<double>& x, const std::vector<double>& y, std::size_t first, std::size_t end)
{
    double length = 0.0;
    for (std::size_t i = first + 1; i < end; ++i)
        length += std::hypot(x[i] - x[i - 1], y[i] - y[i - 1]);
    return length;
}

/// The largest distance of the points between m and far from the chord m-far.
double Deviation(const std::vector<double>& x, const std::vector<double>& y, std::size_t m, std::size_t far)
{
    // The cross product divided by the chord length is the perpendicular distance. With a chord of
    // (10, 0) and a point at (4, 3) from m it gives |4 * 0 - 3 * 10| / 10 = 3. The two end points
    // must differ, or the division has no meaning.
    const double dx = x[far] - x[m];
    const double dy = y[far] - y[m];
    const double chord = std::hypot(dx, dy);
    double largest = 0.0;
    for (std::size_t i = m + 1; i < far; ++i)
        largest = std::max(largest, std::fabs((x[i] - x[m]) * dy - (y[i] - y[m]) * dx) / chord);
    return largest;
}
} // namespace kxplancontoursbuilder

namespace kxplanterrain
{
QString ClassLayer(const QString& layer, int klass, bool* derived)
{
    // Class 0 keeps the base name and higher classes count on from it: "X001" with class 2 becomes
    // "X003". The derived flag tells only whether the name has the numbered form, so it is also
    // set for class 0.
    const bool made = layer.size() > 3 && layer.endsWith(QStringLiteral("001")) && klass > 0;
    if (derived) *derived = layer.size() > 3 && layer.endsWith(QStringLiteral("001"));
    if (!made) return layer;
    return layer.left(layer.size() - 3) + QString::asprintf("%03d", klass + 1);
}

QString TableLayerName(const QString& name, KxLayers* layers)
{
    // Without a table, or when the lookup finds nothing, the name comes back as given.
    const KxLayer* layer = layers ? layers->GetLayer(name, 1) : nullptr;
    return layer ? layer->GetName() : name;
}
} // namespace kxplanterrain

KxPlanContoursBuilder::KxPlanContoursBuilder(KxPlanBuild& build, KxDtm& dtm, const KxPlanContourParams& params)
    : m_build(build), m_dtm(dtm), m_params(params)
{}

QString KxPlanContoursBuilder::Label(double height)
{
    return FormatDouble(height, 3, 0, 1);
}

bool KxPlanContoursBuilder::StraightestWindow(const std::vector<double>& x, const std::vector<double>& y,
                                              std::size_t first, std::size_t end, double length, std::size_t* m,
                                              std::size_t* far)
{
    double best = std::numeric_limits<double>::infinity();
    bool found = false;
    // The first point of the line is left out, and at least one point lies between start and
    // reach. Five points, 0 to 4, allow one start, 1, with reach at 3 or 4.
    for (std::size_t start = first + 1; start + 4 <= end; ++start) {
        std::size_t reach = start + 2;
        while (reach + 1 < end && std::hypot(x[reach] - x[start], y[reach] - y[start]) < length)
            ++reach;
        // Near the end of the line the points can run out before the chord is long enough for the
        // label. Passing this test also guarantees a chord above zero for Deviation.
        if (!(std::hypot(x[reach] - x[start], y[reach] - y[start]) > length)) continue;
        const double deviation = kxplancontoursbuilder::Deviation(x, y, start, reach);
        // On a tie the earlier window stays.
        if (deviation >= best) continue;
        best = deviation;
        *m = start;
        *far = reach;
        found = true;
    }
    return found;
}

std::vector<double> KxPlanContoursBuilder::SpacedStations(double length, double spacing)
{
    // Adding 0.3 before truncating rounds up only from a fraction of about 0.7. A length of 100 at
    // spacing 30 gives 3.63, so 3 labels with a step of 33.3, at 16.7, 50 and 83.3. A line shorter
    // than the spacing still gets one label, at its middle.
    const int count = std::clamp(int(length / spacing + 0.3), 1, 9999);
    const double step = length / count;
    std::vector<double> stations;
    for (int k = 0; k < count; ++k)
        stations.push_back(step / 2.0 + k * step);
    return stations;
}

int KxPlanContoursBuilder::Draw(const std::vector<double>& heights, const std::vector<std::uint32_t>& categories,
                                double start, double share)
{
    if (heights.empty()) return 1;
    const double each = share / double(heights.size());
    KxDrawSheet& sheet = m_build.sheet;
    // One pass per category sets layer, pen and line style once for all its heights. A height
    // without a category entry counts as category 0.
    for (std::uint32_t category = 0; category < 3; ++category) {
        sheet.SetLayer(m_params.layers[category], 0);
        sheet.SetPen(KxLayer::GetPenOfLayer());
        sheet.SetLineStyle(0, 1.0);
        for (std::size_t i = 0; i < heights.size(); ++i) {
            if ((i < categories.size() ? categories[i] : 0) != category) continue;
            if (!DrawLevel(heights[i], m_params.sizes[category], m_params.spacings[category], start, each)) return 0;
            start += each;
        }
    }
    return 1;
}

int KxPlanContoursBuilder::DrawLevel(double height, double size, double spacing, double start, double share)
{
    KxDtm::PlanContours lines;
    const std::int64_t count = m_dtm.GetContourLines(m_params.form.data(), height, lines, m_build.feedback, start, share);
    if (count < 0) return 0;
    std::size_t first = 0;
    // Each entry of ends is one past the last point of its line and so the start of the next.
    // Lines of fewer than two points are passed over.
    for (std::int64_t k = 0; k < count && std::size_t(k) < lines.ends.size(); ++k) {
        const std::size_t end = std::min<std::size_t>(lines.ends[std::size_t(k)], lines.x.size());
        if (end > first + 1 && !DrawLine(lines.x, lines.y, first, end, height, size, spacing)) return 0;
        first = end;
    }
    return 1;
}

int KxPlanContoursBuilder::DrawLine(const std::vector<double>& x, const std::vector<double>& y, std::size_t first,
                                    std::size_t end, double height, double size, double spacing)
{
    using namespace kxplancontoursbuilder;
    KxDrawSheet& sheet = m_build.sheet;
    const double length = Length(x, y, first, end);
    if (m_params.form[7] > 0.0 && length < m_params.form[7]) return 1;
    // Zero here means one label for the whole line instead of spaced ones.
    const double every = spacing >= kNoSpacing ? sheet.PlanToUtmLength(spacing) : 0.0;
    const bool labelled = size > kNoLabel;
    const QString text = labelled ? Label(height) : QString();
    // Each character is reckoned as wide as the text is high: 3 characters at 0.2 cm take 0.6 cm
    // on paper, converted to terrain units for comparison with the line.
    const double labelLength = labelled ? sheet.PlanToUtmLength(double(text.size()) * size) : 0.0;

    std::size_t m = 0;
    std::size_t far = 0;
    // StraightestWindow needs five points to have a start at all, and it runs last because it is
    // the costly test. m and far are meaningful only when single is true.
    const bool single = labelled && every == 0.0 && end - first >= 5 && length > 4.0 * labelLength &&
                        StraightestWindow(x, y, first, end, labelLength, &m, &far);
    for (std::size_t i = first; i < end; ++i) {
        const KxPoint plan = sheet.UtmToPlan(x[i], y[i]);
        if (!sheet.AddToLine(plan.x, plan.y, i == first ? 0 : 1, height)) return 0;
    }
    // A line too short or too curved for its single label is still drawn, just without text.
    if (!labelled || (!single && every == 0.0)) return 1;
    sheet.AddNewPolyLine();
    sheet.SetTextAlign(kLabelAlign);
    const int transparent = m_build.settings.transparent;
    if (single) {
        const double chord = std::hypot(x[far] - x[m], y[far] - y[m]);
        // The label point lies half a label length from m along the chord. With a label of 8 and a
        // chord of 10, t is 0.4. The window's chord exceeds the label length, so t stays below one
        // half.
        const double t = labelLength / 2.0 / chord;
        const KxPoint at = sheet.UtmToPlan(x[m] + t * (x[far] - x[m]), y[m] + t * (y[far] - y[m]));
        const KxPoint a = sheet.UtmToPlan(x[m], y[m]);
        const KxPoint b = sheet.UtmToPlan(x[far], y[far]);
        // The angle is taken between converted points because the text is turned in plan axes.
        const double angle = std::atan2(b.y - a.y, b.x - a.x) * kDegreesPerRadian;
        return sheet.AddText(at.x, at.y, size, text, angle, int(text.size()), height, transparent) ? 1 : 0;
    }
    // The stations ascend, so segment and reached carry over from one label to the next and the
    // line is walked only once.
    std::size_t segment = first + 1;
    double reached = 0.0;
    for (const double station : SpacedStations(length, every)) {
        double piece = std::hypot(x[segment] - x[segment - 1], y[segment] - y[segment - 1]);
        // Stopping at the last segment keeps the index in range when rounding leaves the summed
        // length just short of the station.
        while (segment + 1 < end && reached + piece < station) {
            reached += piece;
            ++segment;
            piece = std::hypot(x[segment] - x[segment - 1], y[segment] - y[segment - 1]);
        }
        // Repeated points give a piece of length zero; the label then sits on the segment's start.
        const double t = piece > 0.0 ? (station - reached) / piece : 0.0;
        const double px = x[segment - 1] + t * (x[segment] - x[segment - 1]);
        const double py = y[segment - 1] + t * (y[segment] - y[segment - 1]);
        const KxPoint at = sheet.UtmToPlan(px, py);
        const KxPoint from = sheet.UtmToPlan(x[segment - 1], y[segment - 1]);
        const KxPoint to = sheet.UtmToPlan(x[segment], y[segment]);
        const double angle = std::atan2(to.y - from.y, to.x - from.x) * kDegreesPerRadian;
        sheet.AddText(at.x, at.y, size, text, angle, int(text.size()), height, transparent);
    }
    return 1;
}
