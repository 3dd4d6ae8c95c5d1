// KxMenuReportActive: the item of a project that a greyed command waits to be active.

#include "KxMenuReportActive.h"

#include "api/KxAxes.h"
#include "api/KxDtm.h"
#include "api/KxNet.h"
#include "api/KxObjects3D.h"
#include "api/KxProfiles.h"
#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorLine.h"

#include <QStringList>

#include <algorithm>
#include <functional>

namespace
{
/// Point validity bit of a point that belongs to the terrain model.
constexpr std::uint32_t kActiveInDtm = 0x80;

/// The first index from `from` on below `count` that `meets` accepts, -1 for none.
std::int64_t ActiveFirst(std::int64_t count, std::int64_t from, const std::function<bool(std::int64_t)>& meets)
{
    // A negative `from` is raised to 0, and a `from` at or beyond `count` skips the loop and gives
    // -1, so callers may pass the index after the last item unchecked. With count 5 and from 5
    // nothing is tested.
    for (std::int64_t i = std::max<std::int64_t>(from, 0); i < count; ++i)
        if (meets(i)) return i;
    return -1;
}

// Hands `meets` the index of the point, not the point itself, so a condition that needs the
// project or the net has to capture it. The capture may be a reference or a plain pointer, because
// `meets` is called only before the search returns.
std::int64_t ActivePoint(KxCoorBase& p, std::int64_t from, const std::function<bool(std::int64_t)>& meets)
{
    return ActiveFirst(p.GetPointCount(), from, meets);
}

// With `withoutHeights` a line counts only if IsFull2D holds for it; otherwise every line that
// GetLine returns counts.
std::int64_t ActiveLine(KxCoorBase& p, std::int64_t from, bool withoutHeights)
{
    return ActiveFirst(p.GetLineCount(0), from, [&p, withoutHeights](std::int64_t i) {
        const KxCoorLine* line = p.GetLine(i);
        // The null test comes first: an index without a line is passed over and the search goes
        // on.
        return line && (!withoutHeights || line->IsFull2D());
    });
}

std::int64_t ActiveAxis(KxCoorBase& p, std::int64_t from, bool withGradient)
{
    const KxAxes* axes = p.GetAxes(0);
    // A project without an axes object is answered like one where no axis matches, so callers test
    // only for a negative index.
    if (!axes) return -1;
    return ActiveFirst(axes->GetCount(), from, [axes, withGradient](std::int64_t i) { return !withGradient || axes->HasGradient(i); });
}

/// The first line of the terrain model that `meets` accepts (all lines of the model counted).
std::int64_t ActiveDtmLine(KxCoorBase& p, std::int64_t from, int (KxDtm::*meets)(std::int64_t) const)
{
    KxDtm* dtm = p.GetDtm(0);
    if (!dtm) return -1;
    const int all[4] = {1, 1, 1, 1};
    // A null `meets` accepts every line, which the plain "eine aktive DGM-Linie" uses. Otherwise
    // the member function is called on the model and any nonzero result is a match.
    return ActiveFirst(dtm->CountLines(all), from, [dtm, meets](std::int64_t i) { return !meets || (dtm->*meets)(i); });
}

// `type` is compared with GetType as it stands; the table below passes 1 to 5, one for each of its
// 3D needs.
std::int64_t ActiveObject3D(KxCoorBase& p, std::int64_t from, int type)
{
    const KxObjects3D* objects = p.GetObjects3D(0);
    if (!objects) return -1;
    return ActiveFirst(objects->GetCount(), from, [objects, type](std::int64_t i) { return objects->GetType(i) == type; });
}

/// One need of the report and where the project finds its item.
struct ActiveNeed
{
    // UTF-8 text, compared whole and case-sensitively with one alternative of the need, so a
    // changed wording here no longer matches.
    const char* name;
    // Copied into the item that For returns; Next uses it to pick the rows that can continue from
    // that item.
    unsigned kind;
    /// The first index from `from` on.
    std::int64_t (*find)(KxCoorBase& project, std::int64_t from);
};

// The kinds are KxCoorSelection::ActiveKind: 0 point, 1 line, 2 terrain-model line, 3 alignment, 4 profile,
// 5 3D object.
// clang-format off
const ActiveNeed kActiveNeeds[] = {
    {"ein aktiver Punkt", 0, [](KxCoorBase& p, std::int64_t from) { return ActivePoint(p, from, [](std::int64_t) { return true; }); }},
    {"ein aktiver Punkt im DGM", 0,
     [](KxCoorBase& p, std::int64_t from) { return ActivePoint(p, from, [&p](std::int64_t i) { return (p.GetPointValidity(i) & kActiveInDtm) != 0; }); }},
    {"ein aktiver Punkt im Netz", 0,
     [](KxCoorBase& p, std::int64_t from) {
         const KxNet* net = p.GetNet(0);
         return net ? ActivePoint(p, from, [net](std::int64_t i) { return net->ContainsPoint(i) != 0; }) : -1;
     }},
    {"eine aktive Linie", 1, [](KxCoorBase& p, std::int64_t from) { return ActiveLine(p, from, false); }},
    {"eine aktive Linie ohne Höhen", 1, [](KxCoorBase& p, std::int64_t from) { return ActiveLine(p, from, true); }},
    {"eine aktive DGM-Linie", 2, [](KxCoorBase& p, std::int64_t from) { return ActiveDtmLine(p, from, nullptr); }},
    {"eine aktive DGM-Grenze", 2, [](KxCoorBase& p, std::int64_t from) { return ActiveDtmLine(p, from, &KxDtm::IsBorderLine); }},
    {"ein aktives DGM-Loch", 2, [](KxCoorBase& p, std::int64_t from) { return ActiveDtmLine(p, from, &KxDtm::IsHoleLine); }},
    {"eine aktive DGM-Bruchkante", 2, [](KxCoorBase& p, std::int64_t from) { return ActiveDtmLine(p, from, &KxDtm::IsRidgeLine); }},
    {"eine aktive Achse", 3, [](KxCoorBase& p, std::int64_t from) { return ActiveAxis(p, from, false); }},
    {"eine aktuelle Achse", 3, [](KxCoorBase& p, std::int64_t from) { return ActiveAxis(p, from, false); }},
    {"eine aktuelle Achse mit Gradiente", 3, [](KxCoorBase& p, std::int64_t from) { return ActiveAxis(p, from, true); }},
    {"ein aktives Profil", 4,
     [](KxCoorBase& p, std::int64_t from) { const KxProfiles* profiles = p.GetProfiles(0); return profiles && profiles->GetCount() > 0 && from <= 0 ? std::int64_t(0) : std::int64_t(-1); }},
    {"eine aktive Raumlinie", 5, [](KxCoorBase& p, std::int64_t from) { return ActiveObject3D(p, from, 1); }},
    {"eine aktive Ebene", 5, [](KxCoorBase& p, std::int64_t from) { return ActiveObject3D(p, from, 2); }},
    {"ein aktiver Kreis", 5, [](KxCoorBase& p, std::int64_t from) { return ActiveObject3D(p, from, 3); }},
    {"ein aktiver Zylinder", 5, [](KxCoorBase& p, std::int64_t from) { return ActiveObject3D(p, from, 4); }},
    {"eine aktive Kugel", 5, [](KxCoorBase& p, std::int64_t from) { return ActiveObject3D(p, from, 5); }},
};
// clang-format on
} // namespace

// Alternatives are tried in the order of the text, not of the table. On false `item` keeps its old
// value.
bool KxMenuReportActive::For(KxCoorBase& project, const QString& need, Item& item)
{
    // A need with alternatives ("ein aktiver Punkt oder eine aktive Linie") is met by the first one there.
    for (const QString& alternative : need.split(QStringLiteral(" oder ")))
        for (const ActiveNeed& known : kActiveNeeds) {
            if (alternative != QString::fromUtf8(known.name)) continue;
            const std::int64_t index = known.find(project, 0);
            // Nothing of this sort in the project: the search moves on to the remaining
            // alternatives instead of failing.
            if (index < 0) continue;
            item = Item{known.kind, index};
            return true;
        }
    return false;
}

// Continues from the index in `item`, which For or an earlier Next filled in. A profile has no
// successor, since its finder answers only for a start of 0 or less.
bool KxMenuReportActive::Next(KxCoorBase& project, const QString& need, Item& item)
{
    for (const QString& alternative : need.split(QStringLiteral(" oder ")))
        for (const ActiveNeed& known : kActiveNeeds) {
            // The kind has to match because an index means nothing in another kind's list. For
            // "ein aktiver Punkt oder eine aktive Linie" and an item of kind 1 with index 4, the
            // point row is skipped and the lines are searched from 5.
            if (alternative != QString::fromUtf8(known.name) || known.kind != item.kind) continue;
            const std::int64_t index = known.find(project, item.index + 1);
            if (index < 0) return false;
            // Only the index moves; the kind already equals that of the row.
            item.index = index;
            return true;
        }
    return false;
}
