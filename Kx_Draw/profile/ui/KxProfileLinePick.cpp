// KxProfileLinePick: identifying the profile line under a click on a profile plan sheet.

#include "profile/ui/KxProfileLinePick.h"

#include "api/KxProfile.h"
#include "api/KxProfilePool.h"
#include "api/KxProfileSet.h"
#include "profile/ui/KxEditProfDialog.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxArrays.h"

namespace kxprofilelinepick
{
using Hit = KxProfileLinePick::Hit;

/// The profile point or line the element draws, with the element selected alone.
Hit IdentifyElement(KxDrawSheet& sheet, tagDRAWDESC* element)
{
    // The identify calls below take no element; they work on the selection of the sheet. The
    // previous selection is therefore lost, and the element stays selected after the call.
    sheet.ClearSelection();
    sheet.SelectElement(element);
    Hit hit;
    KxUIntArray points;
    int code = -100;
    int extra = -1;
    // The point is tried first because it tells more: its line follows from PointLine. Only when
    // no profile is found this way is the element tried as a whole line.
    hit.profile = sheet.IdentifyProfPt(&points, &code, &extra, 0);
    if (hit.profile) {
        int number = -1;
        if (points.GetSize() > 0) {
            hit.point = static_cast<std::int64_t>(points[0]);
            hit.line = KxProfilePool::PointLine(*hit.profile, hit.point, &number);
        } else {
            hit.line = code;
        }
        // The sub-number counts for negative lines only. Horizons get -1, so that two hits on the
        // same horizon compare equal.
        hit.sub = hit.line < 0 ? number : -1;
        return hit;
    }
    hit.profile = sheet.IdentifyProfileLine(&code, &extra, 1);
    hit.line = code;
    hit.sub = code < 0 ? extra : -1;
    return hit;
}

bool IsWanted(const Hit& hit, const KxProfileLinePick::Wanted* wanted)
{
    return !wanted ||
           KxProfileSet::IsEqualProfileLine(hit.profile, hit.line, hit.sub, wanted->profile, wanted->line, wanted->sub);
}
} // namespace kxprofilelinepick

KxProfileLinePick::Hit KxProfileLinePick::Identify(KxDrawSheet& sheet, double x, double y, double tolerance,
                                                   tagDRAWDESC* element, const Wanted* wanted)
{
    using namespace kxprofilelinepick;
    Hit hit;
    if (element) {
        hit = IdentifyElement(sheet, element);
    } else {
        // Each pass resumes the search behind the element found last; without that the same
        // element would come back forever.
        const tagDRAWDESC* after = nullptr;
        while (tagDRAWDESC* e = sheet.IdentifyElement(x, y, tolerance, nullptr, 0, 1.0, after, 0, 0)) {
            after = e;
            hit = IdentifyElement(sheet, e);
            if (hit.profile && IsWanted(hit, wanted)) break;
        }
    }
    // The walk may end with the last element that did not fit still in hit, so the test is
    // repeated here. It also covers the directly clicked element, which was not compared before.
    if (!hit.profile || !IsWanted(hit, wanted)) return {};
    return hit;
}

std::int64_t KxProfileLinePick::NearestPoint(const KxDrawSheet& sheet, const Hit& hit, double x, double y)
{
    if (!hit.profile) return -1;
    const KxPoint click = sheet.PlanToUtm(x, y);
    double nearest = 1e20;
    std::int64_t index = -1;
    for (std::int64_t i = 0; i < hit.profile->GetPointCount(); ++i) {
        int number = -1;
        const int pointLine = KxProfilePool::PointLine(*hit.profile, i, &number);
        // For a hit on line -2 with sub-number 3, a point on line -2 with number 4 is skipped; on
        // a horizon the number is ignored.
        if (pointLine != hit.line || (hit.line < 0 && number != hit.sub)) continue;
        const double distance = hit.profile->GetPoint(i, nullptr).DistTo(click);
        // The strict comparison keeps the first of several points at equal distance.
        if (distance < nearest) {
            nearest = distance;
            index = i;
        }
    }
    return index;
}

QString KxProfileLinePick::ShortestMask(const Hit& hit)
{
    // A hit on a line alone has point -1 and gives an empty mask.
    if (!hit.profile || hit.point < 0) return {};
    QString left, right, axis, start, end;
    hit.profile->GetPointMasks(hit.point, &left, &right, &axis, &start, &end);
    return KxEditProfDialog::PickMask(hit.line < 0, left, right, axis, start, end);
}
