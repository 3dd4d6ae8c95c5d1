// KxSymbolTextAlignment: the rotations along a reference line, the rotation block and the commit.

#include "elements/KxSymbolTextAlignment.h"

#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "drawing/KxPolyVertex.h"
#include "sheet/KxDrawSheet.h"

#include <cmath>
#include <cstring>
#include <new>
#include <numbers>

namespace kxsymboltextalignment
{
/// A segment whose perpendicular foot lies outside it.
constexpr double kOutside = 1000.0;
/// A segment that is missing (before the first or after the last vertex).
constexpr double kMissing = 1e8;
// Lies just under kOutside, so that one comparison sets aside both markers, kOutside and kMissing,
// and lets measured distances through.
constexpr double kNear = 999.9;
constexpr int kSymbolAngle = 4;

// fmod keeps the sign of its first argument, so a negative remainder is lifted by one turn: -90
// becomes 270, 725 becomes 5.
double Cyclic(double angle)
{
    const double a = std::fmod(angle, 360.0);
    return a < 0.0 ? a + 360.0 : a;
}

// Starts out as a missing segment; DirectionBeside uses it unchanged before the first and after
// the last vertex.
struct RefSegment
{
    double direction = 0.0;
    double distance = kMissing;
};

RefSegment Measure(const tagPOLYVERTEX& from, const tagPOLYVERTEX& to, double px, double py)
{
    RefSegment s;
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    const double length = std::hypot(dx, dy);
    s.direction = Cyclic(std::atan2(dy, dx) * 180.0 / std::numbers::pi);
    // Two coincident vertices have no direction to project on; returning here keeps the length out
    // of the divisions below.
    if (length <= 0.0) {
        s.distance = kOutside;
        return s;
    }
    // The dot product gives the foot's distance along the segment, the cross product the distance
    // from it. From (0,0) to (10,0) with P (4,3) the station is 4 and the distance 3; with P
    // (12,3) the station is 12, past the end, and the distance becomes kOutside.
    const double station = ((px - from.x) * dx + (py - from.y) * dy) / length;
    s.distance =
        station >= 0.0 && station <= length ? std::abs((py - from.y) * dx - (px - from.x) * dy) / length : kOutside;
    return s;
}

/// The weighted circular mean of two directions, weights 1 / d^2 (a distance of 0 wins outright).
double Mean(const RefSegment& a, const RefSegment& b)
{
    if (a.distance <= 0.0) return a.direction;
    if (b.distance <= 0.0) return b.direction;
    const double wa = 1.0 / (a.distance * a.distance);
    const double wb = 1.0 / (b.distance * b.distance);
    // The difference is brought into -180 .. 180 so that the mean turns the short way round: 350
    // and 20 with equal weights give -330, then 30, and the result is 365, that is 5.
    double diff = std::fmod(b.direction - a.direction, 360.0);
    if (diff > 180.0) diff -= 360.0;
    if (diff <= -180.0) diff += 360.0;
    return Cyclic(a.direction + wb * diff / (wa + wb));
}

// Every type but text is read through the symbol slot, so the element must be a text or a symbol;
// BuildRotations and PreviewCopies filter by kind before they get here.
double OwnRotation(const tagDRAWDESC* e)
{
    const double* d = KxDrawDesc::Slots(e);
    return e->nType == kDrawText ? d[KxDrawDesc::kTextAngle] : d[kSymbolAngle];
}
} // namespace kxsymboltextalignment

void KxSymbolTextAlignment::SetReference(std::vector<tagPOLYVERTEX> vertices)
{
    m_reference = std::move(vertices);
}

void KxSymbolTextAlignment::SetReference(const tagDRAWDESC* line)
{
    m_reference.clear();
    if (line) KxDrawBase::GetVerticesOfPolyline(line, m_reference, 0);
}

// Finds the vertex nearest to P, the first one on a tie, and compares only the two segments that
// meet there. The reference must not be empty, which GetRotation checks before the call.
double KxSymbolTextAlignment::DirectionBeside(double px, double py) const
{
    using namespace kxsymboltextalignment;
    const std::size_t n = m_reference.size();
    std::size_t nearest = 0;
    double best = std::hypot(m_reference[0].x - px, m_reference[0].y - py);
    for (std::size_t i = 1; i < n; ++i) {
        const double d = std::hypot(m_reference[i].x - px, m_reference[i].y - py);
        if (d < best) {
            best = d;
            nearest = i;
        }
    }
    const RefSegment previous =
        nearest > 0 ? Measure(m_reference[nearest - 1], m_reference[nearest], px, py) : RefSegment{};
    const RefSegment next =
        nearest + 1 < n ? Measure(m_reference[nearest], m_reference[nearest + 1], px, py) : RefSegment{};
    // A segment that P lies beside wins over one it does not; beside both, the nearer one counts,
    // and the later one when they are equally far.
    if (previous.distance < kNear) {
        if (next.distance < kNear && next.distance <= previous.distance) return next.direction;
        return previous.direction;
    }
    if (next.distance < kNear) return next.direction;
    // P is beside neither segment. At an outer corner both distances are kOutside and the mean is
    // the bisecting direction; at an end of the line the missing segment weighs about 1e-10 of the
    // other and hardly moves the result.
    return Mean(previous, next);
}

// Returns a turn to add to the element's present angle, not the new angle itself. For a target of
// 10 and an own angle of 350 the turn is 20. Both reference modes share the last formula; they
// differ only in the vertices set beforehand.
double KxSymbolTextAlignment::GetRotation(const tagDRAWDESC* e, double angle, int mode) const
{
    using kxsymboltextalignment::Cyclic;
    const double own = kxsymboltextalignment::OwnRotation(e);
    // A relative angle goes out as entered, with its sign and without reduction to one turn.
    if (mode == kRelative) return angle;
    if (mode == kAbsolute || m_reference.empty()) return Cyclic(angle - own);
    const double* d = KxDrawDesc::Slots(e);
    return Cyclic(DirectionBeside(d[0], d[1]) - 90.0 + angle - own);
}

KxSymbolTextAlignment::Rotations KxSymbolTextAlignment::BuildRotations(KxDrawSheet& sheet, double angle, int mode) const
{
    const unsigned kind = m_symbols ? kDrawSymbol : kDrawText;
    std::vector<tagDRAWDESC*> elements;
    std::vector<double> angles;
    const std::int64_t selected = sheet.GetSelectedCount(nullptr, 0, 0);
    for (std::int64_t i = 0; i < selected; ++i) {
        tagDRAWDESC* e = sheet.GetSelectedElement(i);
        if (!e || e->nType != kind || sheet.IsLockedItem(e)) continue;
        // Both vectors grow together, so that index i names an element and its own turn in the
        // block below.
        elements.push_back(e);
        angles.push_back(GetRotation(e, angle, mode));
    }
    Rotations rotations;
    if (elements.empty()) return rotations;
    const std::size_t n = elements.size();
    // The layout counts on 8-byte pointers: for two elements, bytes 0 to 15 hold the angles and
    // bytes 16 to 31 the pointers. When the allocation fails the result stays empty and Apply does
    // nothing.
    void* block = ::operator new(16 * n, std::nothrow);
    if (!block) return rotations;
    auto* bytes = static_cast<unsigned char*>(block);
    std::memcpy(bytes, angles.data(), 8 * n);
    std::memcpy(bytes + 8 * n, elements.data(), 8 * n);
    rotations.block = block;
    rotations.count = static_cast<std::int64_t>(n);
    return rotations;
}

// Uses up the block on either path, so the caller must neither free it nor pass it again.
void KxSymbolTextAlignment::Apply(KxDrawSheet& sheet, Rotations rotations, int selector)
{
    if (!rotations.block) return;
    const int locked = sheet.IsLocked();
    sheet.LockEdit(0);
    const bool record = sheet.GetUndo(1) != nullptr;
    sheet.RotateElements(rotations.block, rotations.count, selector, 1, record ? 1 : 0);
    // Freed only after the turn, which works from the block, and only without undo memory;
    // otherwise it would be released twice.
    if (!record) ::operator delete(rotations.block);
    sheet.LockEdit(locked);
}

std::vector<tagDRAWDESC*> KxSymbolTextAlignment::PreviewCopies(KxDrawSheet& sheet, double angle, int mode,
                                                               int anchor) const
{
    std::vector<tagDRAWDESC*> copies;
    // Without this test GetRotation would fall back to the absolute direction and the preview
    // would show a turn unrelated to any line.
    if (anchor < 0 || (mode >= kAlongLine && m_reference.empty())) return copies;
    const unsigned kind = m_symbols ? kDrawSymbol : kDrawText;
    const std::int64_t selected = sheet.GetSelectedCount(nullptr, 0, 0);
    for (std::int64_t i = 0; i < selected; ++i) {
        const tagDRAWDESC* e = sheet.GetSelectedElement(i);
        if (!e || e->nType != kind || sheet.IsLockedItem(e)) continue;
        tagDRAWDESC* copy = KxDrawBase::CopyElement(e, 0);
        if (!copy) continue;
        // The turn is computed from the sheet's element and applied to the copy, so the sheet
        // stays unchanged.
        const double turn = GetRotation(e, angle, mode);
        if (m_symbols)
            KxDrawSheet::RotateSymbol(copy, turn);
        else
            KxDrawSheet::RotateText(copy, anchor, turn);
        copies.push_back(copy);
    }
    return copies;
}
