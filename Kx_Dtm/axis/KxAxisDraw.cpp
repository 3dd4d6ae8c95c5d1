/*
 * Draws an alignment in plan onto a device context: its elements, circles at the gradient's
 * stations and, on request, labels, or a filled area bounded by its polyline. World coordinates
 * pass through Transform, which flips y, and are rounded to pixels as late as possible so that
 * ticks and texts stay aligned. The stations to mark or label are first gathered into sorted
 * lists, from horizontal elements, gradient and interval, and then placed one by one on the axis.
 * Font, alignment and escapement of the device context are changed for the labels and put back
 * afterwards.
 */
#include "axis/KxAxisDraw.h"

#include "axis/KxAxis.h"
#include "axis/KxAxisTexts.h"
#include "axis/KxHzElement.h"
#include "geometry/KxPoint.h"
#include "geometry/KxRect.h"
#include "platform/KxDC.h"
#include "platform/KxScreenInfo.h"

#include <QFont>
#include <QPolygon>

#include <algorithm>
#include <cmath>

namespace kxaxisdraw
{
/// Stations closer than this are one (m).
constexpr double kSameStation = 0.001;
/// Offsets below these draw the gradient marks, and clip the elements by their extents (m).
constexpr double kMarkOffset = 0.001;
constexpr double kClipOffset = 1e-4;
/// The margin of the element extents of the clip test (m).
constexpr double kExtentTolerance = 0.001;
/// Fonts smaller than this (pixels) write no labels.
constexpr int kSmallestFont = 4;
/// The gap between a label and its tick (pixels).
constexpr double kLabelGap = 3.0;
constexpr double kPi = 3.14159265358979323846;
constexpr double kGonToRad = kPi / 200.0;

// Cuts towards zero, so 3.7 gives 3 and -3.7 gives -3. Callers that want rounding add 0.5 first.
int Trunc(double value)
{
    return static_cast<int>(std::trunc(value));
}

/// The point moved by the distance at the pixel angle (gon; 0 down the screen, 100 to the right).
QPointF Polar(const QPointF& from, double distance, double angle)
{
    // Pixel y grows downwards, so the cosine part moves down. For a bearing phi, the angle 100 -
    // phi therefore points to the right of the line, 300 - phi to its left and -phi backwards
    // along it.
    return QPointF(from.x() + distance * std::sin(angle * kGonToRad),
                   from.y() + distance * std::cos(angle * kGonToRad));
}

/// Inserts the station in ascending order; with dedupe only when no listed one lies within 1 mm. The index it went
/// to, -1 when it was not added.
std::ptrdiff_t AddSorted(std::vector<double>& stations, double station, bool dedupe)
{
    if (dedupe)
        for (double listed : stations)
            if (std::fabs(listed - station) < kSameStation) return -1;
    // The list must already be sorted. upper_bound puts an equal station behind those listed, and
    // the index returned lets AddMark keep its second list in step.
    const auto at = std::upper_bound(stations.begin(), stations.end(), station);
    const std::ptrdiff_t index = at - stations.begin();
    stations.insert(at, station);
    return index;
}

void AddMark(std::vector<double>& stations, std::vector<int>& flags, double station, int flag)
{
    // flags[k] belongs to stations[k], so both lists grow at the same index. A station within 1 mm
    // of a listed one is dropped together with its flag, and the first entry wins.
    const std::ptrdiff_t index = AddSorted(stations, station, true);
    if (index >= 0) flags.insert(flags.begin() + index, flag);
}

/// The point and its direction at the station for a mark or a label: false when the alignment cannot place it.
bool PlacePoint(const KxAxis& axis, double station, double offset, double point[2], double direction[4])
{
    const int code = axis.GetPosition(station, offset, point, direction, 1);
    // Codes down to -2 count as placed, and kKink is admitted by name.
    return code >= -2 || code == KxAxis::kKink;
}

bool HasFrom(const KxAxisDraw::Options& options)
{
    // A from at or below kNoLimit means no lower limit; for to, the negated constant marks the
    // open end in the same way.
    return options.from > KxAxisDraw::kNoLimit;
}

bool HasTo(const KxAxisDraw::Options& options)
{
    return options.to < -KxAxisDraw::kNoLimit;
}

void DrawElements(kxw::DC& dc, const KxAxis& axis, const KxAxisDraw::Transform& t, const KxAxisDraw::Options& o)
{
    const std::int64_t count = axis.GetHzElementCount();
    for (std::int64_t i = 0; i < count; ++i) {
        const KxHzElement& element = *axis.GetHzElement(i);
        double s1 = 0.0;
        double s2 = 0.0;
        element.GetStations(&s1, &s2);
        // Cuts the element to the limits, and stretches the first and last one to them. With from
        // = -20 on an axis starting at 0, the first element is drawn from -20. With from = 60, an
        // element from 0 to 50 gets s1 = 60 and is skipped below.
        if (HasFrom(o) && (s1 < o.from || i == 0)) s1 = o.from;
        if (HasTo(o) && (s2 > o.to || i == count - 1)) s2 = o.to;
        if (s1 >= s2) continue;
        // The extent is asked for the line itself, without o.offset, so it can only rule out
        // elements when the offset is practically zero.
        if (o.clip && std::fabs(o.offset) < kClipOffset) {
            KxRect extent;
            element.GetExtent(extent, kExtentTolerance, 0.0);
            if (!o.clip->IsOverlappedBy(extent)) continue;
        }
        element.Draw(dc, t.scaleX, t.originX, t.scaleY, t.originY, s1, s2, o.markSize, o.tolerance, o.offset);
    }
}

void Circle(kxw::DC& dc, const QPoint& centre, int half)
{
    const QRect square(centre.x() - half, centre.y() - half, 2 * half, 2 * half);
    // Equal start and end points make the arc a full circle.
    const QPoint start(centre.x() + half, centre.y());
    dc.Arc(square, start, start);
}

void DrawGradientMarks(kxw::DC& dc, const KxAxis& axis, const KxAxisDraw::Transform& t, const KxAxisDraw::Options& o)
{
    // Marks belong to the centre line; a pass that draws an offset edge leaves them out, so they
    // are not repeated beside it.
    if (std::fabs(o.offset) >= kMarkOffset) return;
    std::vector<double> stations;
    std::vector<int> flags;
    KxAxisDraw::GradientMarkStations(axis, stations, flags);
    // The mark grows with the scale up to kMaxMark pixels.
    const int size = std::min(Trunc(t.scaleX * o.markSize + 0.5), KxAxisDraw::kMaxMark);
    for (std::size_t k = 0; k < stations.size(); ++k) {
        const double s = stations[k];
        if ((HasFrom(o) && s < o.from) || (HasTo(o) && s > o.to)) continue;
        double point[2] = {0.0, 0.0};
        double direction[4] = {};
        if (!PlacePoint(axis, s, o.offset, point, direction)) continue;
        if (o.clip && !o.clip->PtInRect(point[0], point[1])) continue;
        const QPoint pixel = t.Pixel(point[0], point[1]);
        Circle(dc, pixel, Trunc(size / 2.0));
        // Flag 0, the end of a gradient element, gets a second, inner circle; an apex has the
        // outer one only. With size 12 the radii are 6 and 3.
        if (flags[k] == 0) Circle(dc, pixel, Trunc(size / 4.0));
    }
}

/// Writes the text at the unrounded anchor with the escapement (tenths of a degree) and the alignment.
void Label(kxw::DC& dc, const QPointF& anchor, double escapement, unsigned align, const QString& text)
{
    // Alignment and escapement stay set after the call; DrawLabels restores them once all labels
    // are written.
    dc.SetTextAlign(align);
    dc.SetTextEscapement(static_cast<int>(std::lround(escapement)));
    const QPoint at = KxAxisDraw::Transform::Round(anchor);
    dc.ExtTextOut(at.x(), at.y(), 0, QRect(), text);
}

void DrawNameLabel(kxw::DC& dc, const KxAxis& axis, const KxAxisDraw::Transform& t, double w)
{
    KxPoint start;
    // Reads element 0 without a check, relying on Draw having returned early for an axis with no
    // elements.
    const double phi = axis.GetElementStart(0, &start, nullptr, nullptr);
    const QPointF anchor = Polar(t.Unrounded(start.x, start.y), w / 2.0 + kLabelGap, 300.0 - phi);
    // The name runs along the line. Escapement counts counter-clockwise in tenths of a degree:
    // bearing 100 (east) gives 0, a level text, and bearing 0 (north) gives 900, a text running
    // upwards.
    Label(dc, anchor, -(phi - 100.0) * 180.0 / 200.0 * 10.0, kxw::TA_LEFT | kxw::TA_BOTTOM, axis.GetName().trimmed());
}

void DrawStationLabels(kxw::DC& dc, const KxAxis& axis, const KxAxisViewParams& view, const KxAxisDraw::Transform& t,
                       double height, double w)
{
    for (double s : KxAxisDraw::LabelStations(axis, view)) {
        double point[2] = {0.0, 0.0};
        double direction[4] = {};
        if (!PlacePoint(axis, s, 0.0, point, direction)) continue;
        const double phi = direction[2];
        const QPointF p = t.Unrounded(point[0], point[1]);
        // The anchor goes back along the line by half the text height, which centres the text on
        // its station, and then to the right past the tick and a gap. The text stands across the
        // line: at bearing 0 the escapement is 0 and it reads level.
        const QPointF anchor = Polar(Polar(p, height / 2.0, -phi), w / 2.0 + kLabelGap, 100.0 - phi);
        Label(dc, anchor, -phi * 180.0 / 200.0 * 10.0, kxw::TA_LEFT | kxw::TA_BASELINE,
              KxAxisTexts::FormatStation(s, 3, 0));
        // A tick of two pixels or less is left out, but its label has been written by then.
        if (w / 2.0 <= 2.0) continue;
        dc.MoveTo(KxAxisDraw::Transform::Round(p));
        dc.LineTo(KxAxisDraw::Transform::Round(Polar(p, w / 2.0, 100.0 - phi)));
    }
}

void DrawLabels(kxw::DC& dc, const KxAxis& axis, const KxAxisViewParams& view, const KxAxisDraw::Transform& t,
                const KxAxisDraw::Options& o)
{
    const int height = KxAxisDraw::LabelHeight(o.textSize);
    // Returning here, before anything is selected into the device context, means there is nothing
    // to restore.
    if (height < kSmallestFont) return;
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(height);
    font.setWeight(QFont::Normal);
    font.setStyleHint(QFont::SansSerif);
    const QFont previousFont = dc.SelectFont(font);
    const unsigned previousAlign = dc.GetTextAlign();
    const int previousEscapement = dc.GetTextEscapement();
    // Labels use the same mark size as the circles but with their own limit, kMaxLabelMark.
    const double w = std::min(Trunc(t.scaleX * o.markSize + 0.5), KxAxisDraw::kMaxLabelMark);
    if (view.nameLabel) DrawNameLabel(dc, axis, t, w);
    DrawStationLabels(dc, axis, view, t, height, w);
    dc.SetTextEscapement(previousEscapement);
    dc.SetTextAlign(previousAlign);
    dc.SelectFont(previousFont);
}
} // namespace kxaxisdraw

QPointF KxAxisDraw::Transform::Unrounded(double x, double y) const
{
    // originX and originY are the world coordinates of pixel (0, 0), and y is subtracted the other
    // way round because pixels count downwards. With origin (100, 200) and scale 2, the point
    // (110, 190) falls on pixel (20, 20).
    return QPointF((x - originX) * scaleX, (originY - y) * scaleY);
}

QPoint KxAxisDraw::Transform::Pixel(double x, double y) const
{
    return Round(Unrounded(x, y));
}

QPoint KxAxisDraw::Transform::Round(const QPointF& point)
{
    return QPoint(kxaxisdraw::Trunc(point.x() + 0.5), kxaxisdraw::Trunc(point.y() + 0.5));
}

int KxAxisDraw::LabelHeight(double textSize)
{
    const double perCm = kxw::ScreenInfo::Current().PixelsPerCmX();
    // Dividing by 1000 and multiplying by 100 together make a tenth, which is then scaled by the
    // pixels per centimetre. At 40 pixels per cm a textSize of 2.4 gives 2.4 * 1.25 / 10 * 40 = 12
    // pixels.
    return kxaxisdraw::Trunc(textSize * 1.25 / 1000.0 * perCm * 100.0 + 0.5);
}

void KxAxisDraw::Draw(kxw::DC& dc, const KxAxis& axis, const KxAxisViewParams& view, const Transform& transform,
                      const Options& options)
{
    // This test also protects the label code, which reads the first element directly.
    if (axis.GetHzElementCount() == 0) return;
    kxaxisdraw::DrawElements(dc, axis, transform, options);
    kxaxisdraw::DrawGradientMarks(dc, axis, transform, options);
    if (options.labels) kxaxisdraw::DrawLabels(dc, axis, view, transform, options);
}

void KxAxisDraw::DrawFill(kxw::DC& dc, const KxAxis& axis, const Transform& transform, const QColor& colour,
                          double offset, double tolerance)
{
    if (axis.GetHzElementCount() == 0) return;
    std::vector<KxPoint> points;
    // All elements write to the same points list, so the whole alignment forms one outline.
    for (std::int64_t i = 0; i < axis.GetHzElementCount(); ++i)
        axis.GetHzElement(i)->GetPolyline(points, transform.scaleX, tolerance, offset);
    QPolygon polygon;
    for (const KxPoint& point : points)
        polygon.append(transform.Pixel(point.x, point.y));
    // Closes the outline from the last pixel to the first. With the odd-even rule, an area the
    // outline encloses twice stays unfilled.
    if (!polygon.isEmpty() && polygon.front() != polygon.back()) polygon.append(polygon.front());
    dc.FillPolygon(polygon, colour, Qt::OddEvenFill);
}

void KxAxisDraw::GradientMarkStations(const KxAxis& axis, std::vector<double>& stations, std::vector<int>& flags)
{
    stations.clear();
    flags.clear();
    const KxAxisGradient& gradient = axis.Gradient();
    for (std::int64_t i = 0; i < gradient.GetVtElementCount(); ++i) {
        double s1 = 0.0;
        double s2 = 0.0;
        gradient.GetVtElementMinMaxStation(i, &s1, &s2);
        // Neighbouring elements share a station, which is listed once. Elements 0 to 100 and 100
        // to 250 with an apex at 180 give stations 0, 100, 180, 250 and flags 0, 0, 1, 0. Ends go
        // in before the element's apex, so an apex within 1 mm of one of them is dropped and the
        // mark keeps flag 0.
        kxaxisdraw::AddMark(stations, flags, s1, 0);
        kxaxisdraw::AddMark(stations, flags, s2, 0);
        double apex = 0.0;
        if (i > 0 && gradient.GetApex(i, &apex, nullptr) != 0) kxaxisdraw::AddMark(stations, flags, apex, 1);
    }
}

std::vector<double> KxAxisDraw::LabelStations(const KxAxis& axis, const KxAxisViewParams& view)
{
    std::vector<double> stations;
    if (view.elementLabels) {
        for (std::int64_t i = 0; i < axis.GetHzElementCount(); ++i) {
            double s1 = 0.0;
            double s2 = 0.0;
            axis.GetElementMinMaxStation(i, &s1, &s2);
            // Only the first element adds its start; each later start is taken to be the end
            // already listed before it.
            if (i == 0) kxaxisdraw::AddSorted(stations, s1, false);
            kxaxisdraw::AddSorted(stations, s2, false);
        }
        const KxAxisGradient& gradient = axis.Gradient();
        for (std::int64_t i = 0; i < gradient.GetVtElementCount(); ++i) {
            double s1 = 0.0;
            double s2 = 0.0;
            gradient.GetVtElementMinMaxStation(i, &s1, &s2);
            // From here on stations are added with dedupe, so a gradient point within 1 mm of an
            // element end does not get a second label on top of the first.
            if (i == 0) kxaxisdraw::AddSorted(stations, s1, true);
            kxaxisdraw::AddSorted(stations, s2, true);
            double apex = 0.0;
            if (i > 0 && gradient.GetApex(i, &apex, nullptr) != 0) kxaxisdraw::AddSorted(stations, apex, true);
        }
    }
    double first = 0.0;
    double last = 0.0;
    const double v = view.interval;
    // The test for v > 0 also guards the division and the loop below, which would not advance with
    // an interval of 0.
    if (view.intervalLabels && v > 0.0 && axis.GetMinMaxStation(&first, &last, 1)) {
        kxaxisdraw::AddSorted(stations, first, true);
        // Finds the first multiple of the interval after the start: first = 130 and v = 50 give (2
        // + 1) * 50 = 150. If the start lies within 0.1 mm of that multiple, as 149.99999 does,
        // the next line moves on to 200, because the start already has its label.
        double k = (std::trunc(first / v) + 1.0) * v;
        if (std::fabs(first - k) < 1e-4) k += v;
        for (; k < last; k += v)
            kxaxisdraw::AddSorted(stations, k, true);
        kxaxisdraw::AddSorted(stations, last, true);
    }
    return stations;
}

int KxAxisDraw::GetDrawGradiParams(const KxAxis& axis, std::int64_t vertex, double out[7])
{
    const KxAxisGradient& gradient = axis.Gradient();
    const std::int64_t count = gradient.GetVtElementCount();
    // Vertices run from 0 to count, one more than there are elements. On failure 0 is returned and
    // out is left untouched.
    if (vertex < 0 || vertex > count || count == 0) return 0;
    const bool last = vertex == count;
    // The last vertex has no element starting at it, so the end of the element before is read:
    // with three elements, vertex 3 is the end of element 2.
    const std::int64_t e = last ? vertex - 1 : vertex;
    double elevation = 0.0;
    double tangent = 0.0;
    double curvature = 0.0;
    const double station = last ? gradient.GetVtElementEnd(e, &elevation, &tangent, &curvature)
                                : gradient.GetVtElementStart(e, &elevation, &tangent, &curvature);
    double s1 = 0.0;
    double s2 = 0.0;
    gradient.GetVtElementMinMaxStation(e, &s1, &s2);
    out[0] = station;
    out[1] = elevation;
    // The signed radius, with 0 standing for no curvature: 0.0005 gives 2000, and a value of at
    // most 1e-12 is not inverted.
    out[2] = std::fabs(curvature) <= 1e-12 ? 0.0 : 1.0 / curvature;
    out[3] = tangent;
    // The difference between the elevation that GetElevation returns at this station and the
    // element's own elevation there.
    out[4] = gradient.GetElevation(e, station, 1) - elevation;
    out[5] = gradient.GetVtElementGradient(e);
    out[6] = s2 - s1;
    return 1;
}
