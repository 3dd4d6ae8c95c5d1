// KxCoorPointAccess: reading points and lines, the gate for new points (name check, automatic names, coordinate
// range), the nearest visible point, and the clip test of the output iteration.

#include "coorbase/KxCoorPointAccess.h"

#include "coorbase/KxCoorObjTypes.h"
#include "coorbase/KxCoorProjectUndo.h"
#include "geometry/KxRect.h"

#include "app/KxCoreServices.h"
#include "coorbase/KxCoorBaseTexts.h"
#include "coorbase/KxCoorLine.h"
#include "coorbase/KxCoorUndo.h"
#include "objects/KxLayers.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "points/KxPointArray.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxInvalidArgument.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxStrings.h"

#include <algorithm>
#include <cmath>
#include <utility>

// The three structs hold references into the project's store and to sibling parts, and copying
// them copies the references, so whatever they name must outlive this object. The calls are owned
// here and moved in.
KxCoorPointAccess::KxCoorPointAccess(State state, Reads reads, Parts parts, Calls calls)
    : m_state(state), m_reads(reads), m_parts(parts), m_calls(std::move(calls))
{}

std::int64_t KxCoorPointAccess::GetMultiPointCount() const
{
    // Passing no output asks the store for the number alone; a missing store counts as none.
    return m_reads.points ? m_reads.points->GetMultipleNames(nullptr) : 0;
}

// ---- One point ------------------------------------------------------------------------------------------

std::uint32_t KxCoorPointAccess::GetPoint(std::int64_t index, char16_t* name, double* x, double* y, double* z,
                                          tag_OBJINFO* info) const
{
    // The upper bound is checked here as well, so an index just past the last point gives 0 before
    // the store is asked.
    if (!m_reads.points || index < 0 || index >= m_reads.points->GetCount()) return 0;
    std::uint32_t validity = 0;
    // A 0 result has two causes: no such point, or a point whose validity word is itself 0. A
    // caller that must tell them apart has to check the index first.
    if (!m_reads.points->GetPoint(index, name, &validity, x, y, z, info)) return 0;
    return validity;
}

KxPoint KxCoorPointAccess::GetPoint(std::int64_t index) const
{
    // Without a point the default KxPoint comes back, so callers have to test for the unset
    // position and not for 0/0.
    if (!m_reads.points || index < 0 || index >= m_reads.points->GetCount()) return KxPoint();
    KxPoint position;
    double z = 0.0;
    // The store's call delivers a height too; it goes into a local and is dropped.
    m_reads.points->GetPoint(index, &position, &z);
    return position;
}

void KxCoorPointAccess::GetPointInfo(std::int64_t index, tag_OBJINFO* info) const
{
    // Without a store or with a negative index the output is left exactly as the caller passed it,
    // so the callers below hand in a freshly constructed record.
    if (m_reads.points && index >= 0) m_reads.points->GetInfo(index, info);
}

QString KxCoorPointAccess::GetPointInfo(std::int64_t index) const
{
    tag_OBJINFO info;
    GetPointInfo(index, &info);
    return info.attributes;
}

QString KxCoorPointAccess::GetPointCode(std::int64_t index) const
{
    tag_OBJINFO info;
    GetPointInfo(index, &info);
    // The object type pointer may be null, both for a point without a type and when nothing was
    // read; both give an empty code.
    return info.pObjType ? info.pObjType->GetCode() : QString();
}

QString KxCoorPointAccess::GetPointAttribute(std::int64_t index, int n) const
{
    tag_OBJINFO info;
    GetPointInfo(index, &info);
    // Attributes count from 1 here and from 0 in KxObjectTypes: n = 1 asks for entry 0.
    return KxObjectTypes::GetValueOfAtt(info, n - 1);
}

void KxCoorPointAccess::SetPointAttribute(std::int64_t index, int n, const QString& value)
{
    if (!m_reads.points || index < 0 || index >= m_reads.points->GetCount()) return;
    tag_OBJINFO info;
    // The whole record is read, one attribute is changed in it and the whole record is written
    // back. Leaving out the read would overwrite the object type and the other attributes with
    // blank ones.
    m_reads.points->GetInfo(index, &info);
    KxObjectTypes::SetValueOfAtt(&info, n - 1, value);
    m_reads.points->SetPointCode(index, &info);
}

void KxCoorPointAccess::ExchangeAttribute(std::int64_t index, int n, QString& text)
{
    // The old value has to be fetched before the write replaces it. Calling twice with the same
    // text variable restores both sides, which is what undo and redo depend on.
    const QString held = GetPointAttribute(index, n);
    SetPointAttribute(index, n, text);
    text = held;
}

int KxCoorPointAccess::ExchangeAttribute(KxAttrExchangeRows& rows, int attributeType, KxFeedback& feedback)
{
    if (!m_reads.points) return 0;
    KxAttrExchangeChanges changes;
    // The object types do the exchange and list every changed point with its attribute position
    // and former text; this method only turns that list into undo records.
    const int result = KxObjectTypes::ExchangeAttribute(*m_reads.points, rows, attributeType, &changes, feedback);
    // Only result 2 means that points changed; a cancelled or list-only exchange needs no undo
    // group.
    if (result != 2 || changes.points.empty()) return result;
    KxCoorUndo* memory = m_parts.undo.GetUndo();
    // The points already hold their new values here, so the result is returned unchanged even when
    // there is no undo memory or the group is not opened.
    if (!memory || !memory->StartGroup(static_cast<std::int64_t>(changes.points.size()), 0)) return result;
    // The records go in while editing is open; the lock is given back as it was.
    const int locked = m_calls.lockEdit(0);
    for (std::size_t i = 0; i < changes.points.size(); ++i)
        memory->SaveRecord(static_cast<std::uint64_t>(changes.points[i]), changes.positions[i], 0,
                           new QString(changes.oldValues.at(static_cast<qsizetype>(i))), kCoorUndoAttribute);
    m_calls.lockEdit(locked);
    memory->CloseGroup();
    return result;
}

// ---- Lookup ---------------------------------------------------------------------------------------------

std::int64_t KxCoorPointAccess::GetRealPointIndex(std::int64_t position, int order) const
{
    // A negative position must stop here: the cast to unsigned below would turn -1 into a huge
    // position.
    if (!m_reads.points || position < 0) return -1;
    return m_reads.points->GetRealIndex(static_cast<std::uint64_t>(position), order);
}

std::int64_t KxCoorPointAccess::GetSortPointIndex(std::int64_t index, int order) const
{
    // The same guard as above, since this index is cast to unsigned too.
    if (!m_reads.points || index < 0) return -1;
    return m_reads.points->GetSortIndex(static_cast<std::uint64_t>(index), order);
}

// ---- Object type and visibility -------------------------------------------------------------------------

KxObjectTypePro* KxCoorPointAccess::GetPointObjType(std::int64_t index, int* entry)
{
    const int own = m_parts.objTypes.GetObjTypeIndex(index);
    // The entry is handed out before the range check, so the caller has it even when the exception
    // follows.
    if (entry)
        *entry = own;
    if (own < 0 || static_cast<std::size_t>(own) >= m_reads.objTypes.size())
        throw KxInvalidArgument("KxCoorBase::GetPointObjType: presentation entry out of range");
    return m_reads.objTypes[static_cast<std::size_t>(own)];
}

int KxCoorPointAccess::IsVisiblePoint(std::int64_t index)
{
    // While item kind 6 is shown, the presentation table is not consulted and every point counts
    // as visible.
    if (m_calls.showOfItem(6)) return 1;
    return IsVisibleEntry(static_cast<int>(m_parts.objTypes.GetObjTypeIndex(index)));
}

int KxCoorPointAccess::IsVisibleEntry(int entry)
{
    // A negative entry means the point has no presentation entry; it has nothing that could hide
    // it.
    if (entry < 0)
        return 1;
    return m_parts.objTypes.GetObjTypeVisibility(entry);
}

int KxCoorPointAccess::HasInvisiblePoints()
{
    // Agrees with IsVisiblePoint: with kind 6 shown no point can be hidden, so the walk is not
    // needed.
    if (m_calls.showOfItem(6)) return 0;
    // The visibility of each presentation entry is read once; the points then only look up their entry.
    std::vector<signed char> visible(static_cast<std::size_t>(m_parts.objTypes.GetObjTypeCount()));
    bool anyHidden = false;
    for (std::size_t e = 0; e < visible.size(); ++e) {
        visible[e] = m_parts.objTypes.GetObjTypeVisibility(static_cast<std::int64_t>(e)) ? 1 : 0;
        anyHidden = anyHidden || !visible[e];
    }
    const std::int64_t count = m_calls.pointCount();
    // The entries as GetObjTypeIndex reads them, from the store the walk does not change.
    const KxPointArray* store = m_reads.points.get();
    for (std::int64_t i = 0; i < count; ++i) {
        // User slot 0 holds the presentation entry, written as an unsigned value. Casting it back
        // to signed turns the stored form of "none" into -1 again, which the next test skips.
        const std::int64_t entry = store ? static_cast<std::int64_t>(store->GetUserData(i, 0)) : -1;
        if (entry < 0)
            continue;
        // The range is checked for every point reached, even when no entry is hidden. That is why
        // the walk is not left out when anyHidden is false: a bad entry is still reported.
        if (static_cast<std::size_t>(entry) >= visible.size())
            throw KxInvalidArgument("KxCoorBase::HasInvisiblePoints: presentation entry out of range");
        if (anyHidden && !visible[static_cast<std::size_t>(entry)])
            return 1;
    }
    return 0;
}

// ---- Checking a new point -------------------------------------------------------------------------------

int KxCoorPointAccess::CheckPoint(char16_t* name, double* x, double* y, double* z, std::uint32_t validity, int ask,
                                  KxFeedback& feedback)
{
    // The automatic name is written into the caller's buffer and the counter moves on, even if the
    // point is refused further down. The buffer must hold the full 16 characters.
    if (StrLen(name, KxPointArray::kNameLength) == 0 && !NextAutoName(name))
        return 0;
    if (!KxPointArray::CheckName(name, ask, feedback))
        return 0;
    // An earlier acceptance counts for all later points, so the user is asked about the range at
    // most once after agreeing.
    if (IsInRange(*x, *y, *z, validity) || m_state.acceptRange) return 1;
    if (!ask)
        return 0;
    const QString shown = QString::fromUtf16(name, KxPointArray::kNameLength).trimmed();
    const std::int64_t answer =
        feedback.Ask(kxcoorbase::kModule, 0, kxcoorbase::kRangePicture, 1, kxcoorbase::Text(kxcoorbase::kRangeQuestion),
                     shown, kMinPosition, kMaxPosition, kMinPosition,
                     kMaxPosition, kMinHeight, kMaxHeight);
    // Only the answer -2 sets the flag. With any other answer it is still 0 at this place, so
    // returning it refuses the point.
    if (answer == -2) m_state.acceptRange = 1;
    return m_state.acceptRange;
}

int KxCoorPointAccess::IsInRange(double x, double y, double z, std::uint32_t validity) const
{
    const auto inside = [](double value, double low, double high) { return value >= low && value <= high; };
    // Only the parts the validity word declares are tested: a point without height passes with any
    // z. The bounds themselves are allowed, so x = 90000000 is in range and 90000000.001 is not.
    if ((validity & KxPointArray::kPosition) && !(inside(x, kMinPosition, kMaxPosition) &&
                                                  inside(y, kMinPosition, kMaxPosition)))
        return 0;
    if ((validity & KxPointArray::kHeight) && !inside(z, kMinHeight, kMaxHeight)) return 0;
    return 1;
}

std::int64_t KxCoorPointAccess::AutoNameStart() const
{
    // With an empty store the start is 0 and NextAutoName raises it first, so the first automatic
    // name is 1.
    if (!m_reads.points || m_reads.points->GetCount() == 0) return 0;
    qsizetype length = 0;
    // The walk runs from the newest index back and stops at the first name made of digits only. If
    // that is "1234", the length is 4, the start 10000, and the next name 10001, one digit longer
    // than that name. Without such a name the length left over is that of point 0.
    for (std::int64_t i = m_reads.points->GetCount() - 1; i >= 0; --i) {
        const QString name = m_reads.points->GetName(i).trimmed();
        length = name.size();
        if (!name.isEmpty() && std::all_of(name.cbegin(), name.cend(), [](QChar c) { return c.isDigit(); }))
            break;
    }
    std::int64_t start = 1;
    for (qsizetype i = 0; i < length; ++i)
        start *= 10;
    return start;
}

bool KxCoorPointAccess::AutoNameFits(std::int64_t number)
{
    // The limit is 10 to the power of the name length: with 8 characters it is 100000000, so
    // 99999999 is the last number that fits.
    std::int64_t limit = 1;
    for (int i = 0; i < KxPointArray::GetNameMaxLen(); ++i)
        limit *= 10;
    return number > 0 && number < limit;
}

bool KxCoorPointAccess::NextAutoName(char16_t* name)
{
    // 0 means that the counter has not been set up yet; the start is derived from the stored names
    // once and then counted on from there.
    if (m_state.autoName == 0) m_state.autoName = AutoNameStart();
    ++m_state.autoName;
    if (!AutoNameFits(m_state.autoName)) {
        // The counter ran past the longest number a name can hold: from now on the numbers from 1 on are
        // given, each only when no point carries it yet.
        m_state.autoNameWrapped = 1;
        m_state.autoName = 1;
    }
    // Before the wrap the numbers are not compared with the store. After it the low numbers may be
    // in use, so each candidate is looked up.
    if (m_state.autoNameWrapped && !SkipTakenAutoNames()) return false;
    // The buffer is filled with the pattern character first, because SetInt writes the number into
    // that pattern.
    StrSet(name, KxPointArray::kNameLength, u'#');
    SetInt(m_state.autoName, name, 0, KxPointArray::kNameLength);
    return true;
}

bool KxCoorPointAccess::SkipTakenAutoNames()
{
    char16_t candidate[17] = {};
    for (; AutoNameFits(m_state.autoName); ++m_state.autoName) {
        // The candidate is built exactly as NextAutoName builds the final name; a different
        // alignment would make the look-up miss a taken number.
        StrSet(candidate, KxPointArray::kNameLength, u'#');
        SetInt(m_state.autoName, candidate, 0, KxPointArray::kNameLength);
        // The counter stays on the free number; the next NextAutoName call raises it before
        // searching again.
        if (!m_reads.points || m_reads.points->GetIndex(candidate) < 0) return true;
    }
    return false;
}

// ---- Nearest point --------------------------------------------------------------------------------------

bool KxCoorPointAccess::ShowsAnyPointItem()
{
    for (int kind = 0; kind <= 6; ++kind) {
        if (m_calls.showOfItem(kind)) return true;
    }
    return false;
}

std::int64_t KxCoorPointAccess::GetNearestPoint(double x, double y, double* distance, std::int64_t start,
                                                double maxDistance)
{
    if (distance)
        *distance = 1e20;
    if (!m_reads.points) return -1;
    // With no point kind shown the search still runs if the layers show hyperlinks; otherwise
    // there is nothing to find.
    if (!ShowsAnyPointItem()) {
        KxLayers* layers = m_reads.app->FindLayers();
        if (!layers || !layers->GetViewHyperlink())
            return -1;
    }
    // The walk reads the store and the presentation table of the database it does not change.
    KxPointArray& store = *m_reads.points;
    const KxCoorObjTypes& table = m_parts.objTypes;
    // GetNextPoint steps first and reads then, so the position is set one before the start: start
    // 5 sets 4 and the first point read is 5.
    store.SetCurrentPos(start < 0 ? -1 : start - 1);
    std::int64_t found = -1;
    double best = 1e20;
    double px = 0.0;
    double py = 0.0;
    while (store.GetNextPoint(&px, &py, nullptr, nullptr, nullptr) != 0) {
        const std::int64_t current = store.GetCurrentPos();
        if (table.GetObjTypeVisibility(table.GetObjTypeIndex(current)) != 1) continue;
        const double d = std::hypot(px - x, py - y);
        // With a start given, the first hit ends the walk, so a caller can go on from the found
        // index + 1. The limit is strict: a point 3 m east and 4 m north lies at 5 and is not
        // found with maxDistance 5. With a negative start maxDistance is not used.
        if (start >= 0) {
            if (d < maxDistance) {
                found = current;
                best = d;
                break;
            }
        } else if (d < best) {
            found = current;
            best = d;
        }
    }
    if (distance)
        *distance = found < 0 ? 1e20 : best;
    return found;
}

std::int64_t KxCoorPointAccess::GetNearestPoint(double x, double y, double tolerance)
{
    if (!m_reads.points || !ShowsAnyPointItem()) return -1;
    const std::int64_t found = m_reads.points->GetNearestPoint(x, y, tolerance, false);
    if (found < 0)
        return -1;
    // Only the store's one nearest point is tested. When it is hidden the result is -1; there is
    // no second search for a visible point further away.
    return m_parts.objTypes.GetObjTypeVisibility(m_parts.objTypes.GetObjTypeIndex(found)) ? found : -1;
}

int KxCoorPointAccess::DrawIt(double x, double y) const
{
    if (!m_reads.clip) return 1;
    if (m_reads.clipRect.PtInRect(x, y)) return 1;
    // The second rectangle is optional; a point inside either one is drawn.
    return m_reads.clipRect2 && m_reads.clipRect2->PtInRect(x, y) ? 1 : 0;
}

// ---- Lines ----------------------------------------------------------------------------------------------

KxCoorLine* KxCoorPointAccess::GetLine(std::int64_t index) const
{
    // The sign is tested before the cast to size_t, which would otherwise turn a negative index
    // into a large one.
    if (index < 0 || static_cast<std::size_t>(index) >= m_reads.lines.size())
        throw KxInvalidArgument("KxCoorBase::GetLine: index out of range");
    return m_reads.lines[static_cast<std::size_t>(index)];
}

int KxCoorPointAccess::IsVisibleLine(std::int64_t index)
{
    const int entry = GetLine(index)->GetObjType();
    // A line without presentation entry is visible, as a point without one is; unlike for points,
    // item kind 6 plays no part.
    return entry < 0 ? 1 : m_parts.objTypes.GetObjTypeVisibility(entry);
}

int KxCoorPointAccess::HasInvisibleLines()
{
    // Ends at the first hidden line; an empty line table gives 0.
    for (std::int64_t i = 0; i < m_calls.lineCount(); ++i) {
        if (!IsVisibleLine(i))
            return 1;
    }
    return 0;
}
