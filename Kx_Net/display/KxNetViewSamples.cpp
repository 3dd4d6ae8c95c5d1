#include "display/KxNetViewSamples.h"

#include "display/KxNetSymbols.h"
#include "platform/KxDC.h"
#include "utilities/KxBitmap.h"

#include <QPen>

namespace kxnetviewsamples
{

/// Which of two elements sharing a field a click chooses: the inner one when only it is shown, or when both are
/// and the click falls inside the field less a third of its width and a fifth of its height on each side.
int SharedChoice(int outer, int inner, QPoint point, const QRect& rect, const int show[KxNetViewSettings::kElements])
{
    if (show[inner] && !show[outer]) return inner;
    if (!show[inner]) return outer;
    const int dx = rect.width() / 3;
    const int dy = rect.height() / 5;
    return rect.adjusted(dx, dy, -dx, -dy).contains(point) ? inner : outer;
}
} // namespace kxnetviewsamples

int KxNetViewSamples::FieldOfElement(int element)
{
    if (element <= KxNetViewSettings::kEllipses) return element;
    if (element == KxNetViewSettings::kHeightErrors) return 7;
    return 8;
}

void KxNetViewSamples::Paint(kxw::DC& dc, const QRect fields[kFields], const KxNetViewSettings& settings,
                             std::uint32_t background, const QColor& face, double pixelsPerCm)
{
    for (int f = 0; f < kFields; ++f)
        dc.FillSolidRect(fields[f], KxBitmap::ToQColor(background));
    for (int element = KxNetViewSettings::kDistances; element <= KxNetViewSettings::kBaselines; ++element)
        dc.FillSolidRect(fields[FieldOfElement(element)], face);
    for (int element = 0; element < KxNetViewSettings::kElements; ++element) {
        if (!settings.show[element]) continue;
        const QColor color = KxBitmap::ToQColor(
            KxBitmap::GetContrast(static_cast<std::uint32_t>(settings.colors[element]), background));
        dc.SelectPen(QPen(color, 1));
        dc.SelectBrush(QBrush(color));
        PaintElement(dc, element, fields[FieldOfElement(element)], settings, pixelsPerCm);
    }
}

void KxNetViewSamples::PaintElement(kxw::DC& dc, int element, const QRect& rect, const KxNetViewSettings& settings,
                                    double pixelsPerCm)
{
    const double s = kSampleSize;
    const QPoint centre((rect.left() + rect.left() + rect.width()) / 2, (rect.top() + rect.top() + rect.height()) / 2);
    const QPoint p1(rect.left() + 3, centre.y());
    const QPoint p2(rect.left() + rect.width() - 2, centre.y());
    const QPen solid = dc.GetPen();
    const QPen dotted(solid.color(), 1, Qt::DotLine);
    switch (element) {
    case KxNetViewSettings::kControlPoints: {
        // Fixed in position, in height, and in both.
        const QPoint below = centre + QPoint(0, 1);
        KxNetSymbols::DrawNetControlSymbol(dc, below - QPoint(20, 0), 1, s);
        KxNetSymbols::DrawNetControlSymbol(dc, below - QPoint(20, 0), 2, s);
        KxNetSymbols::DrawNetControlSymbol(dc, below, 3, s);
        for (int component = 1; component <= 3; ++component)
            KxNetSymbols::DrawNetControlSymbol(dc, below + QPoint(20, 0), component, s);
        break;
    }
    case KxNetViewSettings::kDistances:
        KxNetSymbols::DrawNetDistanceTick(dc, p1, p2, s);
        break;
    case KxNetViewSettings::kDirections:
        KxNetSymbols::DrawNetDirection(dc, p1, p2, s, 1);
        dc.SelectPen(dotted);
        KxNetSymbols::DrawNetDirection(dc, p1, p2, s, 2);
        break;
    case KxNetViewSettings::kLevelled:
        KxNetSymbols::DrawNetLevelling(dc, p1, p2, s);
        dc.SelectPen(dotted);
        KxNetSymbols::DrawNetLine(dc, p1, p2);
        break;
    case KxNetViewSettings::kOtherHeights:
        KxNetSymbols::DrawNetHeightDiff(dc, p1, p2, s, true);
        break;
    case KxNetViewSettings::kZenithAngles:
        KxNetSymbols::DrawNetZenith(dc, p1, p2, 1);
        dc.SelectPen(dotted);
        KxNetSymbols::DrawNetZenith(dc, p1, p2, 2);
        break;
    case KxNetViewSettings::kBaselines:
        KxNetSymbols::DrawNetBaseline(dc, p1, p2, s);
        break;
    case KxNetViewSettings::kEllipses:
        KxNetSymbols::DrawNetEllipse(dc, centre, 0.8, 0.32, s, 100, nullptr, pixelsPerCm);
        break;
    case KxNetViewSettings::kHeightErrors:
        KxNetSymbols::DrawNetHeightError(dc, centre, 0.22, s, settings.show[KxNetViewSettings::kVerticalReliability] != 0,
                                         pixelsPerCm);
        break;
    case KxNetViewSettings::kHorizontalReliability:
        KxNetSymbols::DrawNetReliability(dc, centre, 0.7, 0.28, s, 100, nullptr, pixelsPerCm);
        break;
    default:
        KxNetSymbols::DrawNetHeightReliability(dc, centre, 0.22, s, settings.show[KxNetViewSettings::kHeightErrors] != 0,
                                               pixelsPerCm);
        break;
    }
}

int KxNetViewSamples::ElementAt(int field, QPoint point, const QRect& rect, const int show[KxNetViewSettings::kElements])
{
    if (field < 0 || field >= kFields) return -1;
    if (field == 7)
        return kxnetviewsamples::SharedChoice(KxNetViewSettings::kEllipses, KxNetViewSettings::kHeightErrors, point, rect, show);
    if (field == 8)
        return kxnetviewsamples::SharedChoice(KxNetViewSettings::kHorizontalReliability, KxNetViewSettings::kVerticalReliability, point,
                                              rect, show);
    return field;
}
