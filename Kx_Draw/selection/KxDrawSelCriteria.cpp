// KxDrawSelCriteria: the keys of the selection by properties, the element values, the match and its run over a
// sheet.
//
// Both modes walk the sheet's elements in drawing order and test the criteria before the selection: the selection
// is a set ordered by address, so the walk order does not depend on where the elements lie in memory, and an element
// that does not match costs no look-up in the set.

#include "selection/KxDrawSelCriteria.h"

#include "drawing/KxDrawDesc.h"
#include "elements/KxAreaElement.h"
#include "objects/KxLayer.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxNumbers.h"

#include <algorithm>
#include <cmath>

namespace kxdrawselcriteria
{
using Test = KxDrawSelCriteria::Test;

// One row of the key table below. A key without a row gets type 0, test kNone and default 0 from
// the look-ups, so a new key needs a row here as well as a place in KeysOfType.
struct KeyInfo
{
    unsigned key;
    unsigned type;
    Test test;
    // Only the number has a table default; DefaultOf leaves the pointer null.
    double defaultNumber;
};

// Per key: element type, test and default criterion (table entries default to none).
constexpr KeyInfo kKeys[] = {
    {15, kDrawPolyline, Test::kSame, 0.0},
    {17, kDrawPolyline, Test::kTolerance, 1.0},
    {18, kDrawPolyline, Test::kEqual, 0.0},
    {5, kDrawSymbol, Test::kTolerance, 0.0},
    {6, kDrawSymbol, Test::kTolerance, 1.8},
    {7, kDrawSymbol, Test::kSame, 0.0},
    {8, kDrawText, Test::kTolerance, 0.0},
    {9, kDrawText, Test::kTolerance, 1.8},
    {10, kDrawText, Test::kEqual, 11.0},
    {11, kDrawText, Test::kEqual, 0.0},
    {12, kDrawText, Test::kEqual, 0.0},
    {13, kDrawText, Test::kTolerance, 90.0},
    {14, kDrawText, Test::kTolerance, 1.0},
    {31, kDrawText, Test::kEqual, 0.0},
    {35, kDrawText, Test::kEqual, double(0xFFFFFFu)},
    {32, kDrawText, Test::kEqual, 0.0},
    {33, kDrawText, Test::kEqual, 0.0},
    {20, kDrawArea, Test::kSame, 0.0},
    {22, kDrawArea, Test::kTolerance, 1.0},
    {19, kDrawArea, Test::kSame, 0.0},
    {23, kDrawArea, Test::kTolerance, 1.0},
    {24, kDrawArea, Test::kTolerance, 0.0},
    {25, kDrawArea, Test::kEqual, 0.0},
    {26, kDrawArea, Test::kEqual, 0.0},
    {27, kDrawImage, Test::kTolerance, 0.0},
    {28, kDrawImage, Test::kTolerance, 1.0},
    {29, kDrawImage, Test::kEqual, 0.0},
    {30, kDrawImage, Test::kEqual, 0.0},
    {34, kDrawImage, Test::kEqual, 0.0},
    {36, kDrawSlope, Test::kSame, 0.0},
    {37, kDrawSlope, Test::kTolerance, 1.0},
    {38, kDrawSlope, Test::kExact, 0.0},
    {40, kDrawSlope, Test::kTolerance, 0.5},
    {41, kDrawSlope, Test::kTolerance, 1.0},
};

// Scans linearly, because the rows are grouped by element type and not sorted by key. Gaps in the
// numbering, such as 16, 21 and 39, give null, which the callers turn into their neutral values.
const KeyInfo* Find(unsigned key)
{
    for (const KeyInfo& info : kKeys)
        if (info.key == key) return &info;
    return nullptr;
}

/// An angle moved by whole turns into 0 .. 360.
double InTurn(double angle)
{
    // Centring on 180 with a period of 360 gives the wanted range: -30 becomes 330, 400 becomes
    // 40.
    AdaptCyclically(180.0, &angle, 360.0, 1e20);
    return angle;
}

double Flag(bool on)
{
    return on ? 1.0 : 0.0;
}

/// The image colour: 0 own colours (a colour slot negative), 1 gradient (own pen colour), 2 from the layer.
double ImageColour(const tagDRAWDESC* e, const double* d)
{
    // One negative slot is enough for own colours, and this comes before the pen: an image with
    // such a slot reports 0 even when its pen carries an RGB colour.
    if (d[4] < 0.0 || d[5] < 0.0) return 0.0;
    return KxLayer::HasRgbColor(e->dwPen) ? 1.0 : 2.0;
}

/// 1 when the image is drawn translucent: its opacity (slot 8; none read as opaque, limited to 0 .. 1) below 100 %,
/// as the image drawing tells it.
bool IsTranslucent(const double* d)
{
    // NaN stands for a slot that was never filled. Values outside the range are limited first, so
    // 1.5 counts as opaque and -0.2 as fully transparent.
    const double opacity = std::isnan(d[8]) ? 1.0 : std::clamp(d[8], 0.0, 1.0);
    return opacity < 0.99999;
}

/// The bit of a value of a two- or three-valued key; 0 when the value is none of them.
unsigned UsageBit(unsigned key, const tagDRAWDESC* e)
{
    // Reads the element directly instead of through ValueAt, so no sheet, plan angle or scale is
    // needed. The caller must pass an element of the key's own type, because the same slot means
    // different things per type.
    const double* d = KxDrawDesc::Slots(e);
    std::int64_t value = 0;
    switch (key) {
    case 18:
    case 33:
        value = KxDrawBase::HasGaps(e) ? 1 : 0;
        break;
    case 25:
        value = KxAreaElement::Read(e).patternAngle < 0.0 ? 1 : 0;
        break;
    case 26:
        value = KxAreaElement::Read(e).visible ? 1 : 0;
        break;
    case 29:
        value = KxDrawBase::IsImageFixed(e) ? 1 : 0;
        break;
    case 30:
        value = static_cast<std::int64_t>(ImageColour(e, d));
        break;
    case 34:
        value = IsTranslucent(d) ? 1 : 0;
        break;
    case 31:
        value = IntOfDouble(d[KxDrawDesc::kTextBackMode]);
        break;
    case 32:
        value = IntOfDouble(d[KxDrawDesc::kTextRefFlag]) ? 1 : 0;
        break;
    case 38:
        value = d[3] != 0.0 ? 1 : 0;
        break;
    default:
        return 0;
    }
    // Values 0, 1 and 2 become bits 1, 2 and 4. The range check comes before the shift, since
    // shifting by a negative or too large stored number would be undefined.
    return value >= 0 && value <= 2 ? 1u << value : 0u;
}

/// Every bit a key's values can set; 0 for a key that is no two- or three-valued one.
unsigned AllUsageBits(unsigned key)
{
    // Must cover the same keys as UsageBit: Usage returns at once on 0 and ends its walk when the
    // seen bits equal this mask, so a mask with a bit that UsageBit cannot set would force a walk
    // over every element.
    switch (key) {
    case 30:
    case 31:
        return 7u;
    case 18:
    case 25:
    case 26:
    case 29:
    case 32:
    case 33:
    case 34:
    case 38:
        return 3u;
    default:
        return 0u;
    }
}
} // namespace kxdrawselcriteria

KxDrawSelCriteria::KxDrawSelCriteria()
{
    Reset();
}

// ---- Keys ------------------------------------------------------------------------------------------------------

unsigned KxDrawSelCriteria::TypeOfKey(unsigned key)
{
    const auto* info = kxdrawselcriteria::Find(key);
    return info ? info->type : 0;
}

KxDrawSelCriteria::Test KxDrawSelCriteria::TestOfKey(unsigned key)
{
    const auto* info = kxdrawselcriteria::Find(key);
    return info ? info->test : Test::kNone;
}

const std::vector<unsigned>& KxDrawSelCriteria::KeysOfType(unsigned type)
{
    // The index is the element type. The order inside a row is also the order in which Prepare
    // lists the ticked keys and Match tests them. Types 0 and 6 have empty rows, and row 0 doubles
    // as the answer for types past the end, so the returned reference stays valid for the whole
    // run.
    static const std::array<std::vector<unsigned>, 8> rows{{
        {},
        {15, 17, 18},
        {5, 6, 7},
        {8, 9, 10, 11, 12, 13, 14, 31, 35, 32, 33},
        {20, 22, 19, 23, 24, 25, 26},
        {27, 28, 29, 30, 34},
        {},
        {36, 37, 38, 40, 41},
    }};
    return type < rows.size() ? rows[type] : rows[0];
}

KxSelCriterion KxDrawSelCriteria::DefaultOf(unsigned key)
{
    const auto* info = kxdrawselcriteria::Find(key);
    return KxSelCriterion{info ? info->defaultNumber : 0.0, nullptr};
}

// ---- Element values --------------------------------------------------------------------------------------------

double KxDrawSelCriteria::PlanAngle(const KxDrawSheet& sheet) const
{
    return m_bPlanCoordinates ? 0.0 : sheet.GetPlanAngle(100.0);
}

double KxDrawSelCriteria::WorldPerPlan(const KxDrawSheet& sheet) const
{
    if (m_bPlanCoordinates) return 1.0;
    const double length = sheet.PlanToUtmLength(1.0);
    // A zero, negative or non-finite length falls back to 1. Prepare divides by this result, so it
    // must never be zero.
    return length > 0.0 && std::isfinite(length) ? length : 1.0;
}

KxSelCriterion KxDrawSelCriteria::ValueOf(unsigned key, const tagDRAWDESC* e, const KxDrawSheet& sheet) const
{
    return ValueAt(key, e, PlanAngle(sheet), WorldPerPlan(sheet));
}

// The one place where an element's stored data becomes a criterion value, used both for taking
// criteria and for matching them. Angle and scale are passed in so that a loop over keys or
// elements asks the sheet for them only once.
KxSelCriterion KxDrawSelCriteria::ValueAt(unsigned key, const tagDRAWDESC* e, double planAngle, double worldPerPlan)
{
    using namespace kxdrawselcriteria;
    using KxDrawDesc::Slots;
    KxSelCriterion value;
    // The type check guards the slot reads below. A null element or a key of another type yields
    // number 0 and a null pointer, which cannot be told apart from a real value of 0.
    if (!e || TypeOfKey(key) != e->nType) return value;
    const double* d = Slots(e);
    double& n = value.number;
    int decoration = 0;
    switch (key) {
    case 15:
    case 20:
    case 36:
    case 7:
        value.pointer = e->pResource;
        break;
    case 17:
    case 22:
        n = KxDrawBase::GetLineFactor(e);
        break;
    case 18:
    case 33:
        n = Flag(KxDrawBase::HasGaps(e) != 0);
        break;
    case 5:
    case 8:
        n = InTurn(d[4] - planAngle);
        break;
    case 6:
    case 9:
        // Sheet centimetres to millimetres: a stored 0.18 gives 1.8, the default criterion of both
        // size keys.
        n = d[3] * 10.0;
        break;
    case 10:
        n = double(e->nInfo);
        break;
    case 11:
        // The decoration comes back through the out parameter and the returned font is dropped;
        // key 12 does the reverse.
        KxDrawBase::GetFontOfText(e, &decoration);
        n = decoration;
        break;
    case 12:
        n = double(KxDrawBase::GetFontOfText(e, nullptr));
        break;
    case 13:
        n = InTurn(d[KxDrawDesc::kTextSlant]);
        break;
    case 14:
        n = d[KxDrawDesc::kTextWidth];
        break;
    case 31:
        n = double(IntOfDouble(d[KxDrawDesc::kTextBackMode]));
        break;
    case 35:
        n = double(IntOfDouble(d[KxDrawDesc::kTextBackColor]));
        break;
    case 32:
        n = double(IntOfDouble(d[KxDrawDesc::kTextRefFlag]));
        break;
    case 19:
        value.pointer = KxDrawBase::GetAreaPattern(e);
        break;
    case 23:
        n = KxDrawBase::GetPatternFactor(e);
        break;
    case 24: {
        bool fromLongest = false;
        const double stored = KxAreaElement::Read(e).patternAngle;
        // A negative stored angle marks a rotation referred to the longest side, so that side is
        // worked out only then. The mark itself is the value of key 25, which is why fromLongest
        // is not used further.
        const double longest = stored < 0.0 ? KxAreaElement::LongestSideAngle(e) : 0.0;
        n = InTurn(KxAreaElement::TypedAngle(stored, longest, &fromLongest));
        break;
    }
    case 25:
        n = Flag(KxAreaElement::Read(e).patternAngle < 0.0);
        break;
    case 26:
        n = double(KxAreaElement::Read(e).visible);
        break;
    case 27:
        n = InTurn(d[3] - planAngle);
        break;
    case 28:
        // With a world length of 500 per plan unit, a stored 2 is taken as 1000. The rounding is
        // for the taken value; MatchKey compares this key without it.
        n = Round(d[2] * worldPerPlan, 4);
        break;
    case 29:
        n = Flag(KxDrawBase::IsImageFixed(e) != 0);
        break;
    case 30:
        n = ImageColour(e, d);
        break;
    case 34:
        n = Flag(IsTranslucent(d));
        break;
    case 37:
        n = d[0];
        break;
    case 38:
        n = double(IntOfDouble(d[3]));
        break;
    case 40:
        n = d[2];
        break;
    case 41:
        n = d[1];
        break;
    default:
        break;
    }
    return value;
}

// ---- Criteria --------------------------------------------------------------------------------------------------

void KxDrawSelCriteria::Reset()
{
    // Fills every slot up to kMaxKey, including numbers that belong to no property. The plan
    // coordinate switch and the prepared members are left as they are, so Prepare must run again
    // before the next Match.
    for (unsigned key = 0; key <= kMaxKey; ++key)
        m_values[key] = DefaultOf(key);
    m_setLayers.clear();
    m_setKeys.clear();
    m_nColorIndex = kAll;
    m_nColor = 0;
    m_nWeightIndex = kAll;
    m_nType = 0;
}

const KxSelCriterion& KxDrawSelCriteria::Get(unsigned key) const
{
    // A static object, so that the returned reference outlives the call for a key out of range.
    // The setters ignore such keys.
    static const KxSelCriterion none;
    return key <= kMaxKey ? m_values[key] : none;
}

void KxDrawSelCriteria::Set(unsigned key, const KxSelCriterion& value)
{
    if (key <= kMaxKey) m_values[key] = value;
}

void KxDrawSelCriteria::SetNumber(unsigned key, double value)
{
    if (key <= kMaxKey) m_values[key].number = value;
}

void KxDrawSelCriteria::SetPointer(unsigned key, void* value)
{
    if (key <= kMaxKey) m_values[key].pointer = value;
}

void KxDrawSelCriteria::TakeFrom(const tagDRAWDESC* e, const KxDrawSheet& sheet)
{
    // Without an element the criteria stay unchanged rather than being reset.
    if (!e) return;
    m_setLayers = {e->pLayer};
    m_nColorIndex = kFromLayer;
    // The layer's colour is stored for the caller's use only: MatchPen does not read m_nColor
    // while the index is kFromLayer.
    m_nColor = e->pLayer ? e->pLayer->GetColor() : 0;
    if (KxLayer::HasRgbColor(e->dwPen)) {
        m_nColorIndex = kOwn;
        m_nColor = KxLayer::GetRgbColor(e->dwPen, 0);
    }
    m_nWeightIndex = kFromLayer;
    // Bit 0x10 of the weight byte marks an own weight. The shift by 2 keeps indexes 0 and 1 free
    // for all and from layer, so weight 3 becomes index 5.
    if (KxLayer::ExtractWeightByte(e->dwPen) & 0x10u) m_nWeightIndex = KxLayer::ExtractWeightInfo(e->dwPen) + 2;
    m_nType = e->nType;
    const double planAngle = PlanAngle(sheet);
    const double worldPerPlan = WorldPerPlan(sheet);
    m_setKeys.clear();
    // Only the keys of this type are overwritten; criteria set for other types keep their values.
    for (unsigned key : KeysOfType(m_nType)) {
        m_setKeys.insert(key);
        if (TestOfKey(key) != Test::kNone) m_values[key] = ValueAt(key, e, planAngle, worldPerPlan);
    }
}

// ---- Matching --------------------------------------------------------------------------------------------------

void KxDrawSelCriteria::Prepare(const KxDrawSheet& sheet)
{
    // Match relies on these members, so call this again after a change of sheet, type, ticked keys
    // or coordinate mode. Criterion values, layers, colour and weight are read live and need no
    // new call.
    m_dPlanAngle = PlanAngle(sheet);
    m_dWorldPerPlan = WorldPerPlan(sheet);
    m_dPlanPerWorld = 1.0 / m_dWorldPerPlan;
    m_arrTicked.clear();
    // Walks the type's row rather than the ticked set, which drops ticked keys of other types and
    // saves Match a set look-up per key.
    for (unsigned key : KeysOfType(m_nType))
        if (m_setKeys.count(key) && TestOfKey(key) != Test::kNone) m_arrTicked.push_back(key);
}

bool KxDrawSelCriteria::MatchPen(const tagDRAWDESC* e) const
{
    const std::uint32_t pen = e->dwPen;
    // Looks at the criterion type, not the element's: with type 0 the colour is tested on images
    // too.
    if (m_nColorIndex > kAll && !KxDrawDesc::IsImage(m_nType)) {
        const int own = KxLayer::HasRgbColor(pen);
        if (m_nColorIndex == kFromLayer && own) return false;
        if (m_nColorIndex == kOwn && (!own || KxLayer::GetRgbColor(pen, 0) != (m_nColor & 0x00FFFFFFu))) return false;
    }
    if (m_nWeightIndex > kAll) {
        const bool own = (KxLayer::ExtractWeightByte(pen) & 0x10u) != 0;
        if (m_nWeightIndex == kFromLayer) return !own;
        // Index 5 accepts own weight 3 alone, and index 2 own weight 0. A weight from the layer
        // fails even if the layer has that same weight.
        return own && KxLayer::ExtractWeightInfo(pen) + 2 == m_nWeightIndex;
    }
    return true;
}

bool KxDrawSelCriteria::MatchKey(unsigned key, const tagDRAWDESC* e) const
{
    const KxSelCriterion& criterion = m_values[key];
    // The criterion is brought back to plan length, so the tolerance applies to the stored slot.
    // With 500 world units per plan unit, a criterion of 1000 becomes 2 and is compared with the
    // slot directly.
    if (key == 28) return std::fabs(criterion.number * m_dPlanPerWorld - KxDrawDesc::Slots(e)[2]) <= kTolerance;
    // Compares the raw slot, because ValueAt would turn it into an integer first.
    if (key == 38) return KxDrawDesc::Slots(e)[3] == criterion.number;
    const KxSelCriterion value = ValueAt(key, e, m_dPlanAngle, m_dWorldPerPlan);
    switch (TestOfKey(key)) {
    case Test::kTolerance:
        return std::fabs(criterion.number - value.number) <= kTolerance;
    case Test::kEqual:
        return IntOfDouble(criterion.number) == IntOfDouble(value.number);
    case Test::kSame:
        return criterion.pointer == value.pointer;
    default:
        return true;
    }
}

bool KxDrawSelCriteria::Match(const tagDRAWDESC* e) const
{
    // An empty layer set matches nothing. A null layer can be in the set, after TakeFrom from an
    // element without one.
    if (!e || !m_setLayers.count(e->pLayer)) return false;
    if (!MatchPen(e)) return false;
    if (m_nType == 0) return true;
    if (e->nType != m_nType) return false;
    for (unsigned key : m_arrTicked)
        if (!MatchKey(key, e)) return false;
    return true;
}

namespace kxdrawselcriteria
{
/// Records the walk loads ahead of the one it matches.
constexpr std::ptrdiff_t kRecordsAhead = 16;

/// Starts loading the header and the first slots of the record that lies a few records ahead, where the list runs
/// through memory in steps of the distance from this record to the next (as records of a pool mostly do): the
/// walk waits on one record after the other otherwise. A hint only; an address off the list loads nothing of use.
void PrefetchAhead(const tagDRAWDESC* e)
{
    if (!e->pNext) return;
    const auto at = reinterpret_cast<std::uintptr_t>(e->pNext);
    // Unsigned arithmetic lets the step be negative for lists that run down through memory. With
    // records 256 bytes apart the target lies 16 * 256 = 4096 bytes past the next record.
    const auto ahead = at + static_cast<std::uintptr_t>(kRecordsAhead * (static_cast<std::ptrdiff_t>(at) -
                                                                         reinterpret_cast<std::intptr_t>(e)));
    __builtin_prefetch(reinterpret_cast<const void*>(ahead));
    __builtin_prefetch(reinterpret_cast<const void*>(ahead + 64));
}
} // namespace kxdrawselcriteria

std::int64_t KxDrawSelCriteria::Apply(KxDrawSheet& sheet, bool add, std::int64_t& visited, std::int64_t total,
                                      const Progress& progress)
{
    using kxdrawselcriteria::PrefetchAhead;
    Prepare(sheet);
    // No percent equals -1, so the first element reports even 0 %. It starts afresh in each call,
    // so a run over several sheets can report the same percent twice.
    int shown = -1;
    const auto step = [&]() {
        // Counted before any filter, so skipped elements advance the progress as well.
        ++visited;
        if (!progress || total <= 0) return;
        const int percent =
            static_cast<int>(std::min<std::int64_t>(100, IntOfDouble(100.0 * double(visited) / double(total))));
        if (percent == shown) return;
        shown = percent;
        progress(percent);
    };
    std::int64_t changed = 0;
    // A match is applied a few matches after it is found, in the order found, while the selection's entry for it
    // is fetched: the selection of a large plan lies far from the elements the walk streams through.
    constexpr std::size_t kPending = 32;
    tagDRAWDESC* pending[kPending] = {};
    std::size_t found = 0;
    const auto apply = [&](tagDRAWDESC* e) {
        changed += add ? sheet.AddToSelection(e) : sheet.RemoveFromSelection(e);
    };
    for (tagDRAWDESC* e = sheet.GetNextOf(nullptr); e; e = e->pNext) {
        step();
        PrefetchAhead(e);
        // Only adding asks for visibility, so elements on a layer hidden since can still be
        // removed from the selection.
        if (add && (!e->pLayer || e->pLayer->GetVisible() != 1)) continue;
        if (!Match(e)) continue;
        sheet.PrefetchSelected(e);
        // The pending matches form a ring. From the 33rd match on, the slot holds the match found
        // 32 earlier, which is applied before it is overwritten.
        tagDRAWDESC*& place = pending[found++ % kPending];
        if (found > kPending) apply(place);
        place = e;
    }
    // Applies what is left, oldest first: after 40 matches the loop has applied 0 to 7 and this
    // handles 8 to 39. Without it the last matches would be lost.
    for (std::size_t k = found > kPending ? found - kPending : 0; k < found; ++k)
        apply(pending[k % kPending]);
    return changed;
}

// ---- Over plans ------------------------------------------------------------------------------------------------

KxSelPlanCounts KxDrawSelCriteria::CountPlans(const std::vector<KxDrawSheet*>& sheets)
{
    KxSelPlanCounts result;
    for (KxDrawSheet* sheet : sheets) {
        if (!sheet) continue;
        std::int64_t counts[7] = {};
        result.elements += sheet->GetElementCount(counts, 0);
        result.selected += sheet->GetSelectedCount(nullptr, 0, 0);
        // Each array place sets the bit of the same number, so a count in place 2 sets bit value
        // 4. Types are merged over the sheets while the counts add up.
        for (unsigned t = 0; t < 7; ++t)
            if (counts[t] > 0) result.types |= 1u << t;
    }
    return result;
}

unsigned KxDrawSelCriteria::Usage(const std::vector<KxDrawSheet*>& sheets, unsigned key)
{
    const unsigned type = TypeOfKey(key);
    const unsigned all = kxdrawselcriteria::AllUsageBits(key);
    unsigned seen = 0;
    if (all == 0) return seen;
    for (KxDrawSheet* sheet : sheets) {
        if (!sheet) continue;
        // Once all values are seen, the condition also ends the walks of the remaining sheets at
        // their first element.
        for (const tagDRAWDESC* e = sheet->GetNextOf(nullptr); e && seen != all; e = e->pNext)
            if (e->nType == type) seen |= kxdrawselcriteria::UsageBit(key, e);
    }
    return seen;
}
