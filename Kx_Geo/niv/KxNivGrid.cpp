// KxNivGrid: plan positions of a grid levelling from the row and position numbers in the point names.
//
// Mended: the design adds corrections (grid position minus the stored position) to the eastings and northings. The
// points offered are those that lack a plan coordinate, whose stored position is unset, so a correction would land on
// no value and the point would still count as unpositioned. The points are given their grid coordinates directly,
// with both plan bits set and the height kept.

#include "niv/KxNivGrid.h"

#include "api/KxProject.h"
#include "geometry/KxRect.h"
#include "platform/KxResourceRegistry.h"
#include "points/KxPointArray.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxStrings.h"

#include <algorithm>
#include <cmath>

namespace kxnivgrid
{
/// The design's conversion of gon into radians.
constexpr double kGonPerRadian = 63.66197723;
// Has to equal kNameLength, because ParseRange admits characters up to this one and NumberOf cuts
// them out of a field of that length.
constexpr int kLastCharacter = 16;

struct GridString
{
    unsigned id;
    const char* text;
};

// The numbers 22272 to 22274 are the values of KxNivGrid::Message, so a refusal from Prepare is
// also the number of its text. The texts are read as UTF-8 on registration.
const GridString kStrings[] = {
    {22271, "Punktname    |Höhe       |Punktart   "},
    {22272, "Die Grenzen 'Von-Bis' sind auf 1-16 beschränkt und beziehen sich auf die rechtsbündige Punktnummer. Die "
            "Namensbereiche für 'Reihe' und 'Position' dürfen sich nicht überlappen."},
    {22273, "Es sind zu wenig Punkte in der Liste ausgewählt."},
    {22274, "Die Abstände zwischen den Rasterpunkten sind zu klein."},
};
} // namespace kxnivgrid

KXW_REGISTER_RESOURCES(KxNivGrid)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    for (const kxnivgrid::GridString& s : kxnivgrid::kStrings)
        r.AddString(module, static_cast<int>(s.id), QString::fromUtf8(s.text));
}

bool KxNivGrid::ParseRange(const QString& text, Range* range)
{
    const char16_t separators[] = u"-,";
    const int from = int(GetInt(StrPart(text, 0, separators, 1)));
    const int to = int(GetInt(StrPart(text, 1, separators, 1)));
    // Both ends are checked before the order, and the range of the caller stays untouched on a
    // refusal: "14-16" passes, "16-14" and "0-3" do not.
    if (from < 1 || from > kxnivgrid::kLastCharacter || to < 1 || to > kxnivgrid::kLastCharacter || to < from)
        return false;
    if (range) *range = Range{from, to};
    return true;
}

bool KxNivGrid::Overlap(const Range& a, const Range& b)
{
    // Both ends belong to a range: 11-13 and 13-16 overlap in character 13, 11-13 and 14-16 do
    // not.
    return !(b.to < a.from || a.to < b.from);
}

std::int64_t KxNivGrid::NumberOf(const QString& name, const Range& range)
{
    // A longer name keeps its last 16 characters, a shorter one is filled with blanks on the left.
    // "P012005" thus ends at character 16: the range 14-16 reads "005" as 5 and 11-13 reads "012"
    // as 12.
    const QString field = name.right(kNameLength).rightJustified(kNameLength, u' ');
    return GetInt(field.mid(range.from - 1, range.to - range.from + 1));
}

bool KxNivGrid::FindNumbers(const std::vector<QString>& names, const Range& range, Numbers* numbers)
{
    if (names.empty()) return false;
    Numbers found;
    for (const QString& name : names) {
        // A name without a digit in the range counts as 0 and pulls the minimum down to 0. As the
        // minimum lies at the origin, one such ticked point shifts the places of all the others.
        const std::int64_t n = NumberOf(name, range);
        found.min = std::min(found.min, n);
        found.max = std::max(found.max, n);
    }
    if (numbers) *numbers = found;
    return true;
}

// The first failing check decides the message: ranges, then spacings, then the ticked names. The
// layout is written only on kNone, so a refusal leaves the caller's earlier one as it was.
KxNivGrid::Message KxNivGrid::Prepare(const Input& input, const std::vector<QString>& ticked, bool forOK,
                                      Layout* layout)
{
    Layout grid;
    if (!ParseRange(input.rowRange, &grid.row) || !ParseRange(input.posRange, &grid.pos)) return kBadRanges;
    if (forOK && Overlap(grid.row, grid.pos)) return kBadRanges;
    grid.rowSpacing = GetDouble(input.rowSpacing);
    grid.posSpacing = GetDouble(input.posSpacing);
    // Written so that a spacing that is not a number is refused as well.
    if (!(grid.rowSpacing >= kMinSpacing) || !(grid.posSpacing >= kMinSpacing)) return kTooClose;
    if (!FindNumbers(ticked, grid.row, &grid.rows) || !FindNumbers(ticked, grid.pos, &grid.positions)) return kTooFew;
    // Refused only when rows and positions both have a single number; one row with several
    // positions is a valid grid.
    if (forOK && grid.rows.min == grid.rows.max && grid.positions.min == grid.positions.max) return kTooFew;
    grid.origin = input.origin;
    grid.bearing = input.bearing;
    if (layout) *layout = grid;
    return kNone;
}

KxPoint KxNivGrid::Position(const Layout& layout, std::int64_t row, std::int64_t pos)
{
    // The offsets are turned clockwise by the bearing. With i = 2 and j = 1, a bearing of 0 gon
    // moves the point 2 east and 1 north of the origin, and 100 gon moves it 1 east and 2 south.
    const double i = double(pos - layout.positions.min) * layout.posSpacing;
    const double j = double(row - layout.rows.min) * layout.rowSpacing;
    const double alpha = layout.bearing / kxnivgrid::kGonPerRadian;
    const double c = std::cos(alpha);
    const double s = std::sin(alpha);
    return KxPoint(layout.origin.x + i * c + j * s, layout.origin.y - i * s + j * c);
}

KxPoint KxNivGrid::PositionOf(const Layout& layout, const QString& name)
{
    return Position(layout, NumberOf(name, layout.row), NumberOf(name, layout.pos));
}

double KxNivGrid::RowDistance(const Layout& layout, const QString& name)
{
    // The same offset as j in Position, before the turn by the bearing: row 7 with the smallest
    // row 5 and a spacing of 2.5 lies 5 m away.
    return double(NumberOf(name, layout.row) - layout.rows.min) * layout.rowSpacing;
}

double KxNivGrid::PosDistance(const Layout& layout, const QString& name)
{
    return double(NumberOf(name, layout.pos) - layout.positions.min) * layout.posSpacing;
}

std::vector<std::int64_t> KxNivGrid::Candidates(const KxProject& project)
{
    const std::int64_t count = project.GetPointCount();
    std::int64_t selected = 0;
    // Stops at the second selected point, since only "fewer than two" matters below. A single
    // selected point therefore does not limit the offer.
    for (std::int64_t k = 0; k < count && selected < 2; ++k)
        selected += project.IsSelPoint(k) ? 1 : 0;
    std::vector<std::int64_t> points;
    for (std::int64_t k = 0; k < count; ++k) {
        const std::uint32_t validity = project.GetPointValidity(k);
        if (!(validity & KxPointArray::kHeight)) continue;
        // A point with only one of its two plan coordinates is offered as well, because both bits
        // have to be set to count as positioned. Selected points are offered even when they
        // already have a position.
        const bool offered =
            selected < 2 ? (validity & KxPointArray::kPosition) != KxPointArray::kPosition : project.IsSelPoint(k) != 0;
        if (offered) points.push_back(k);
    }
    return points;
}

KxPoint KxNivGrid::ProjectCentre(KxProject& project)
{
    KxPointArray* points = project.GetPointArray();
    KxRect box;
    if (!points || !points->GetMinMaxBox(&box, 1)) return KxPoint(0.0, 0.0);
    return box.Center();
}

std::int64_t KxNivGrid::Apply(KxProject& project, const std::vector<Target>& targets, KxFeedback& feedback)
{
    // Without targets no undo group is opened. From here on the loop has no early exit, so the
    // group is closed even when some points are not moved.
    if (targets.empty() || !project.StartUndoGroup(std::int64_t(targets.size()), 0)) return 0;
    std::int64_t moved = 0;
    for (const Target& t : targets) {
        // The plan bits are added to the existing ones, so a valid height stays valid and a
        // missing one stays missing; in that case 0.0 is passed as the height.
        const std::uint32_t validity = project.GetPointValidity(t.index) | KxPointArray::kPosition;
        const double z = project.GetPoint3D(t.index).z;
        const double height = (validity & KxPointArray::kHeight) ? z : 0.0;
        moved +=
            project.SetTaskPointCoordinates(t.index, KxPoint3D(t.position.x, t.position.y, height), validity, feedback);
    }
    project.CloseUndoGroup();
    return moved;
}
