/*
 * Converts between a frame's placement array, its rectangles and its corner points, and checks the
 * outcome against the parameter set. `rect` is a copy of the array: SetFromCorners refreshes it,
 * but after TakeFixedSize or a direct write to a slot UpdateRect has to run. AdaptRect starts from
 * `rect`, so it comes next, and its result is the rectangle Check expects. Check reads the insets
 * from R46 to R49, not from the array, so InsetsToParams must have run for changed insets to
 * count.
 */
#include "plangen/KxFramePlacement.h"

#include "sheet/KxFrameGeometry.h"
#include "sheet/KxFrameValues.h"
#include "sheet/KxParams.h"

#include <cmath>
#include <numbers>

namespace kxframeplacement
{
using kxframevalues::Integer;
using kxframevalues::R;

constexpr double kDegPerRad = 180.0 / std::numbers::pi;
constexpr double kMinSize = 0.1;
constexpr double kMinStamp = 0.001;
constexpr double kMinBase = 0.001;
/// Index of R46, the first inset parameter (LU, LO, RU, RO).
constexpr int kFirstInset = 45;

double Rotation(const double place[10])
{
    return place[KxFramePlacement::kRotation] / kDegPerRad;
}
} // namespace kxframeplacement

void KxFramePlacement::UpdateRect()
{
    rect.SetRect(place[kX], place[kY], place[kX] + place[kWidth], place[kY] + place[kHeight]);
}

double KxFramePlacement::FoldedWidth(double d, double firstFold, double foldLength)
{
    // The negated comparison also sends a NaN fold length back with the width unchanged.
    if (!(foldLength > kMinFoldLength)) return d;
    double e = firstFold;
    // With d = 59.5, R11 = 21 and R8 = 19, 37.5 / 19 rounds up to 2 folds and gives 59, slightly
    // less than d. A first fold already at d - 1 or more stays as it is.
    if (e < d - 1.0) e += std::ceil((d - 1.0 - e) / foldLength) * foldLength;
    return e;
}

void KxFramePlacement::AdaptRect(const KxParams& params, int adaptToFolds)
{
    using namespace kxframeplacement;
    adapted = rect;
    if (!adaptToFolds) return;
    double d = rect.Width() + R(params, 1) + R(params, 2);
    if (KxFrameGeometry::HasGridMargin(params)) d += R(params, 28) + R(params, 29);
    // Negative when the folded width falls below d, which narrows the rectangle. The margins are
    // fixed, so the net width takes the whole difference, half on each side to keep the centre.
    const double half = (FoldedWidth(d, R(params, 11), R(params, 8)) - d) / 2.0;
    adapted.SetRect(rect.left - half, rect.bottom, rect.right + half, rect.top);
}

void KxFramePlacement::InsetsToParams(KxParams& params) const
{
    using namespace kxframeplacement;
    // SetValue counts from 0 while R counts from 1. The slots run LO, LU, RO, RU and the
    // parameters LU, LO, RU, RO, so a plain index loop would swap each pair.
    params.SetValue(kFirstInset, place[kLU]);
    params.SetValue(kFirstInset + 1, place[kLO]);
    params.SetValue(kFirstInset + 2, place[kRU]);
    params.SetValue(kFirstInset + 3, place[kRO]);
}

void KxFramePlacement::InsetsFromParams(const KxParams& params)
{
    using kxframevalues::R;
    place[kLU] = R(params, 46);
    place[kLO] = R(params, 47);
    place[kRU] = R(params, 48);
    place[kRO] = R(params, 49);
}

bool KxFramePlacement::HasInsets() const
{
    return place[kLO] != 0.0 || place[kLU] != 0.0 || place[kRO] != 0.0 || place[kRU] != 0.0;
}

void KxFramePlacement::ClearInsets()
{
    place[kLO] = place[kLU] = place[kRO] = place[kRU] = 0.0;
}

void KxFramePlacement::TakeFixedSize(const KxParams& params)
{
    using kxframevalues::R;
    // The sign is flipped here, whereas NetWidth and NetHeight take the absolute value; both agree
    // for a negative parameter. A size that is not fixed keeps its slot.
    if (KxFrameGeometry::IsFixedWidth(params)) place[kWidth] = -R(params, 21);
    if (KxFrameGeometry::IsFixedHeight(params)) place[kHeight] = -R(params, 22);
}

std::array<KxPoint, 4> KxFramePlacement::Corners() const
{
    const double r = kxframeplacement::Rotation(place);
    const KxPoint u(std::cos(r), std::sin(r));
    // v is u turned by +90 degrees. At rotation 90 with width 10 and height 5 from (0, 0), the
    // corners are (0, 0), (0, 10), (-5, 10) and (-5, 0).
    const KxPoint v(-u.y, u.x);
    const KxPoint c0(place[kX], place[kY]);
    const double w = place[kWidth], h = place[kHeight];
    return {c0, KxPoint(c0.x + w * u.x, c0.y + w * u.y), KxPoint(c0.x + w * u.x + h * v.x, c0.y + w * u.y + h * v.y),
            KxPoint(c0.x + h * v.x, c0.y + h * v.y)};
}

bool KxFramePlacement::SetFromCorners(const std::vector<KxPoint>& corners)
{
    using namespace kxframeplacement;
    if (corners.size() < 2 || corners.size() > 4) return false;
    double rotation = 0.0;
    if (corners.size() > 2) {
        const double dx = corners[1].x - corners[0].x, dy = corners[1].y - corners[0].y;
        if (std::hypot(dx, dy) < kMinBase) return false;
        rotation = std::atan2(dy, dx);
    }
    // The box in the frame turned by -rotation about corner 1, its lower-left corner turned back.
    const double c = std::cos(rotation), s = std::sin(rotation);
    KxRect box;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const double dx = corners[i].x - corners[0].x, dy = corners[i].y - corners[0].y;
        box.AddPoint(dx * c + dy * s, -dx * s + dy * c, i == 0 ? 1 : 0);
    }
    // Corner 1 need not be the lower-left one: (0, 0), (10, 0), (10, -5), (0, -5) give a box with
    // bottom -5, so the placement starts at (0, -5).
    place[kX] = corners[0].x + box.left * c - box.bottom * s;
    place[kY] = corners[0].y + box.left * s + box.bottom * c;
    place[kRotation] = rotation * kDegPerRad;
    if (place[kRotation] < 0.0) place[kRotation] += 360.0;
    place[kWidth] = box.Width();
    place[kHeight] = box.Height();
    ClearInsets();
    UpdateRect();
    return true;
}

double KxFramePlacement::NetWidth(const KxParams& params, const KxRect& adapted)
{
    using kxframevalues::R;
    return KxFrameGeometry::IsFixedWidth(params) ? std::fabs(R(params, 21)) : adapted.Width();
}

double KxFramePlacement::NetHeight(const KxParams& params, const KxRect& adapted)
{
    using kxframevalues::R;
    return KxFrameGeometry::IsFixedHeight(params) ? std::fabs(R(params, 22)) : adapted.Height();
}

bool KxFramePlacement::IsFrameLayer(const QString& layer)
{
    const QString key = layer.trimmed();
    return key.compare(QStringLiteral("RAHMEN"), Qt::CaseInsensitive) == 0 ||
           key.compare(QStringLiteral("GITTER"), Qt::CaseInsensitive) == 0;
}

KxFramePlacement::Fault KxFramePlacement::Check(const KxParams& params, const QString& layer, const KxRect& adapted)
{
    using namespace kxframeplacement;
    if (IsFrameLayer(layer)) return kFrameLayer;
    const double width = NetWidth(params, adapted), height = NetHeight(params, adapted);
    if (width < kMinSize || height < kMinSize) return kTooSmall;
    const int stamp = Integer(params, 53);
    const bool positioned = stamp >= 1 && stamp <= 4;
    if (positioned && (std::fabs(R(params, 54)) < kMinStamp || std::fabs(R(params, 55)) < kMinStamp)) return kStampSize;
    // One margin of sufficient size is enough to pass; the fault needs both to be near zero.
    if (stamp == 5 && std::fabs(R(params, 5)) < kMinStamp && std::fabs(R(params, 6)) < kMinStamp) return kCellMargins;
    const bool leftInsets = R(params, 46) > 0.0 || R(params, 47) > 0.0;
    const bool rightInsets = R(params, 48) > 0.0 || R(params, 49) > 0.0;
    if (((stamp == 1 || stamp == 2) && leftInsets) || ((stamp == 3 || stamp == 4) && rightInsets))
        return kStampOnInsets;
    // An exact fit passes: 1 + 18 + 1 = 20 on a width of 20.
    if (stamp > 0 && (R(params, 28) + R(params, 54) + R(params, 29) > width ||
                      R(params, 26) + R(params, 55) + R(params, 27) > height))
        return kStampTooLarge;
    return kPasses;
}
