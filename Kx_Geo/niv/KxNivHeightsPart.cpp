// The heights of one levelling section: its end heights with their levels and the heights of its named points,
// with the misclosure share of each point in proportion to the levelled distance up to it.

#include "niv/KxNivHeightsPart.h"

#include "niv/KxNivEvaluateReport.h"
#include "niv/KxNivPart.h"
#include "objects/KxObjectTypes.h"
#include "points/KxPointArray.h"
#include "rawfile/KxNivFile.h"

// Without `types` or with an empty text the info stays as its default construction leaves it.
tag_OBJINFO KxNivHeightsPart::InfoOf(const NIVSIGHT& sight, KxObjectTypes* types)
{
    tag_OBJINFO info;
    if (types && !sight.info.isEmpty()) types->ObjInfoFromString(sight.info, &info, 0, 0);
    return info;
}

namespace kxnivheightspart
{
/// The 16-character field of a point name.
QString NameField(const QString& name)
{
    // The name goes to the right end of the field with blanks before it; a longer one keeps its
    // first characters, so names that differ only after those meet in one field. Adding and
    // looking up both use this form and would miss each other if only one changed.
    return name.trimmed().rightJustified(KxPointArray::kNameLength).left(KxPointArray::kNameLength);
}
} // namespace kxnivheightspart

bool KxNivHeightsPart::AddHeight(KxPointArray& list, const NIVSIGHT& sight, double height, KxObjectTypes* types)
{
    const QString name = kxnivheightspart::NameField(sight.name);
    const tag_OBJINFO info = InfoOf(sight, types);
    int mode = 0;
    // The plan position is only a filler, as the validity names the height alone. `name` has to
    // stay alive over the call because utf16() points into it.
    return list.AddPoint(reinterpret_cast<const char16_t*>(name.utf16()), KxPointArray::kHeight, 0.0, 0.0, height,
                         &info, nullptr, -1, &mode, 1) >= 0;
}

bool KxNivHeightsPart::ListHeight(KxPointArray& list, const QString& name, double& height)
{
    const QString field = kxnivheightspart::NameField(name);
    std::int64_t range[2] = {-1, -1};
    if (list.GetIndex(reinterpret_cast<const char16_t*>(field.utf16()), range) < 0) return false;
    // The range is inclusive and counts in the list's name order, hence GetRealIndex before the
    // point is read. Going backwards lets the later entry win when a name has several heights.
    for (std::int64_t k = range[1]; k >= range[0]; --k) {
        double x = 0, y = 0, z = 0;
        if (list.GetPoint(list.GetRealIndex(std::uint64_t(k), 0), &x, &y, &z) & KxPointArray::kHeight) {
            height = z;
            return true;
        }
    }
    return false;
}

// Stores the ends, then walks the sights in their order and puts the named points into the list.
// The stored ends are set even when the list part is skipped, and the result is 1 in both cases.
int KxNivPart::SetHeights(double startHeight, int startLevel, double endHeight, int endLevel, double shift,
                          bool firstOfLine, KxPointArray* list)
{
    m_startHeight = startHeight;
    m_startLevel = startLevel;
    m_endHeight = endHeight;
    m_endLevel = endLevel;
    m_shift = shift;
    m_firstOfLine = firstOfLine;
    if (!list || startLevel <= 0 || endLevel <= 0 || m_sights.isEmpty()) return 1;
    // The correction per unit of distance is recovered from the two ends; as the line has already
    // put its share into them, this gives the same rate as for the whole line.
    const double k = (endHeight - startHeight - GetHeightDifference()) / GetDistanceSum();
    double g = 0, backSum = 0, foreSum = 0;
    KxObjectTypes* types = m_services.objectTypes;
    for (const NIVSIGHT& s : m_sights) {
        // Change points are not listed, but their readings and distances still count in the sums.
        const bool named = KxNivFile::IsChangePoint(s.name) == 0;
        const double r = ReducedReading(s);
        const double d = KxNivEvaluateReport::Levelled(s.distance);
        if (s.kind == kBack) {
            // A back point's height is taken before its own reading is added, a fore point's
            // after. From 100, a back reading of 1.5 lists 100, and a fore reading of 1.2 then
            // lists 100.3, both before correction.
            if (named) KxNivHeightsPart::AddHeight(*list, s, startHeight + backSum - foreSum + k * g, types);
            backSum += r;
            g += d;
        } else if (s.kind == kFore) {
            foreSum += r;
            g += d;
            if (named) KxNivHeightsPart::AddHeight(*list, s, startHeight + backSum - foreSum + k * g, types);
        } else if (named) {
            // A side point hangs off the current sums and changes none of them, so the sights
            // after it are unaffected: after the back reading of 1.5 at 100, a reading of 0.7
            // gives 100.8.
            KxNivHeightsPart::AddHeight(*list, s, startHeight + backSum - foreSum - r + k * g, types);
        }
    }
    return 1;
}
