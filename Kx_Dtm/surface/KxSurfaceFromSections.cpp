/*
 * Turns the horizon points of cross sections into the width and crossfall points of a book's
 * lanes. OuterMasks and LaneCount tell how many lanes a section offers on either side, and Build
 * feeds each mask and section to AddLanePoint. No state is kept here: AddLanePoint reads offsets
 * and rises back from the book it is filling, so a lane depends on the ones inward of it.
 */
#include "surface/KxSurfaceFromSections.h"

#include "api/KxProfile.h"
#include "axis/KxAxis.h"
#include "surface/KxSurface.h"
#include "utilities/KxArrays.h"
#include "utilities/KxNumbers.h"

#include <cmath>
#include <cstdlib>

bool KxSurfaceFromSections::OuterMasks(KxProfile& section, int horizon, QString& left, QString& right)
{
    left.clear();
    right.clear();
    const std::int64_t count = section.GetPointCount();
    std::int64_t first = -1, last = -1;
    for (std::int64_t i = 0; i < count && first < 0; ++i)
        if (section.GetPointHorizon(i) == horizon) first = i;
    for (std::int64_t i = count; i-- > 0 && last < 0;)
        if (section.GetPointHorizon(i) == horizon) last = i;
    // One hit serves both scans, so a valid first implies a valid last.
    if (first < 0) return false;
    section.GetPointMasks(first, nullptr, nullptr, &left, nullptr, nullptr);
    section.GetPointMasks(last, nullptr, nullptr, &right, nullptr, nullptr);
    if (left.size() == 1 || left.startsWith(u'A'))
        left.clear();
    else if (right.size() == 1 || right.endsWith(u'A'))
        right.clear();
    return true;
}

int KxSurfaceFromSections::LaneCount(const QString& mask)
{
    return mask.isEmpty() ? 0 : int(GetInt(mask));
}

int KxSurfaceFromSections::AddLanePoint(KxSurface& book, int lane, const QString& mask, KxProfile& section,
                                        int horizon)
{
    KxIntArray indices;
    section.GetPointsFromMask(mask, horizon, 0, indices, nullptr);
    const KxAxis* axis = book.GetAxis();
    if (indices.IsEmpty() || !axis || lane == 0) return 0;
    double offset = 0.0, station = 0.0, height = 0.0, gradient = 0.0;
    section.GetPoint(indices.GetAt(0), &offset, &station, &height, nullptr, nullptr, 0);
    if (axis->GetElevation(station, &gradient) != 1) return 0;
    // The lane is requested only after the checks above, so a failed call creates none.
    KxLane* made = book.GetLane(lane, 1);
    // One step towards the axis: lane 3 gives 2, lane -3 gives -2, and 1 or -1 give 0, the axis
    // itself with offset 0.
    const int inner = lane > 0 ? lane - 1 : lane + 1;
    const double edge = inner == 0 ? 0.0 : book.GetOffset(station, inner, 0);
    double rise = 0.0;
    book.GetRise(station, edge, rise, 0.0, 1, 0);
    const double width = std::fabs(offset - edge);
    // Too narrow to divide by; without the crossfall flag the 0.0 is not marked as a crossfall.
    if (width < kNoWidth) return made->AddPoint(width, station, 0.0, KxLane::kWidth | KxLane::kStation, 0.0, 0.0) >= 0;
    // With gradient 100.00, rise 0.03, height 99.91 and width 3.00 this gives -0.12 / 3.00 * 100 =
    // -4 percent.
    const double crossfall = (height - (gradient + rise)) / width * 100.0;
    return made->AddPoint(width, station, crossfall, KxLane::kWidth | KxLane::kStation | KxLane::kCrossfall, 0.0,
                          0.0) >= 0;
}

void KxSurfaceFromSections::Build(KxSurface& book, const QStringList& leftMasks, const QStringList& rightMasks,
                                  const std::vector<KxProfile*>& sections, int horizon)
{
    for (int side : {-1, 1}) {
        const QStringList& masks = side < 0 ? leftMasks : rightMasks;
        // Lanes outside, sections inside: lane 1 has its points from all sections before lane 2
        // asks for its inner edge. Sections where a mask finds nothing are passed over.
        for (int k = 0; k < masks.size(); ++k)
            for (KxProfile* section : sections)
                AddLanePoint(book, side * (k + 1), masks[k], *section, horizon);
    }
}
