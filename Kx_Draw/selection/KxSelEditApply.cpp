// KxSelEditApply: the undo groups over the plans, the walk over each plan's selection and the writing of each
// property code into an element.

#include "selection/KxSelEditApply.h"

#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "elements/KxAreaElement.h"
#include "objects/KxLayer.h"
#include "sheet/KxDrawSheet.h"
#include "sheet/KxDrawUndo.h"
#include "utilities/KxNumbers.h"

#include <algorithm>
#include <cmath>

namespace kxseleditapply
{
constexpr double kScale = 10000.0;
constexpr double kSizeScale = 100000.0;
constexpr double kSourceTolerance = 1e-6;
constexpr std::uint32_t kOwnColorBit = 0x40000000u;
// The weight byte goes into the top eight bits of the pen, where an own colour already uses 0x40.
// The weight values here use only 0x20, 0x10 and the low four bits, so colour and weight can be
// joined with a plain or.
constexpr std::uint32_t kLayerWeightByte = 0x20u;
constexpr std::uint32_t kOwnWeightByte = 0x30u;
/// Elements whose copies are made before the first of them is put in place.
constexpr std::int64_t kBatch = 32;

/// Codes whose change moves the box of a text, so that its cached outline must be computed again.
bool MovesTextBox(int code)
{
    return code == 8 || code == 9 || code == 10 || code == 11 || code == 12 || code == 13 || code == 14;
}

// ApplyCode does not look at the element's kind, so this test is what keeps, for example, code 6
// (a symbol's size) from being written into a text.
bool Belongs(int code, std::uint32_t kind)
{
    const std::vector<int>& codes = KxSelEditProperties::Codes(static_cast<int>(kind));
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

/// The pattern angle stored for an angle shown from the longest side: [-360, 0), never 0, which reads as absolute.
double RelativeStored(double shown, double longest)
{
    return KxAreaElement::MarkedAngle(shown, longest);
}

/// The undo groups of the plans, closed again in the order they were opened.
void CloseGroups(std::vector<KxDrawUndo*>& undos, std::size_t from)
{
    // Plans before `from` were closed by Run as soon as they were written and must not be closed a
    // second time.
    for (std::size_t i = from; i < undos.size(); ++i) {
        undos[i]->CloseGroup();
        undos[i]->SetID(0);
    }
}
} // namespace kxseleditapply

// ---- Wanted values -----------------------------------------------------------------------------------------------

KxSelEditApply::Wanted KxSelEditApply::Want(int code) const
{
    if (IsManual()) {
        // Codes that stand for a reference (symbol, pattern, line type) have no integer in the
        // record; Value gives null for them and the wanted number is 0.
        const std::int32_t* held = m_request.manual.Value(code);
        return Wanted{true, held ? *held : 0, 0.0};
    }
    // A code outside the source's value array reads as 0 instead of reaching past its end.
    const double value = code >= 0 && code < KxSelEditSource::kCodes ? m_request.source.values[code] : 0.0;
    return Wanted{false, 0, value};
}

std::int32_t KxSelEditApply::WantedInt(int code) const
{
    const Wanted w = Want(code);
    return w.manual ? w.held : static_cast<std::int32_t>(IntOfDouble(w.value));
}

// The manual page goes through the same scaling and integer conversion that filled it, so a row
// the user left alone compares equal and the element keeps digits finer than the page shows. A
// height of 0.35 with scale 100000 becomes 35000 and is left alone while the page holds 35000.
bool KxSelEditApply::Differs(const Wanted& w, double current, double scale)
{
    if (w.manual) return IntOfDouble(current * scale) != w.held;
    return std::fabs(current - w.value) > kxseleditapply::kSourceTolerance;
}

// The inverse of the scaling: a held 123450 with scale 10000 is written as 12.345. The scale is a
// double, so the division keeps the fraction.
double KxSelEditApply::Target(const Wanted& w, double scale)
{
    return w.manual ? w.held / scale : w.value;
}

KxSymbol* KxSelEditApply::WantedSymbol() const
{
    return IsManual() ? m_request.manual.symbol : m_request.source.symbol;
}

KxPattern* KxSelEditApply::WantedPattern() const
{
    return IsManual() ? m_request.manual.pattern : m_request.source.pattern;
}

// The manual page keeps one line type for each of the three kinds that have one, chosen by code; a
// source element is of one kind and has a single line type, whatever the code.
KxLineType* KxSelEditApply::WantedLineType(int code) const
{
    return IsManual() ? m_request.manual.LineTypeOf(code) : m_request.source.lineType;
}

// ---- Plans -------------------------------------------------------------------------------------------------------

KxSelEditOutcome KxSelEditApply::Run(const std::vector<KxDrawSheet*>& sheets, std::uint64_t undoId, std::int64_t total,
                                     KxFeedback& feedback, const LayerCheck& layerCheck, const Progress& progress) const
{
    KxSelEditOutcome outcome;
    std::vector<KxDrawUndo*> undos;
    // First pass: every plan must open its group before any element is touched. A null sheet, a
    // sheet without undo memory and a declined group all end the call, and `undos` then holds just
    // the groups that did open.
    for (KxDrawSheet* sheet : sheets) {
        KxDrawUndo* undo = sheet ? sheet->GetUndo(1) : nullptr;
        // The feedback is attached only around StartGroup, where the question about the group size
        // may come up, and is detached again whether or not the group opened.
        if (undo) undo->SetFeedback(&feedback);
        const int opened = undo && undo->StartGroup(sheet->GetSelectedCount(nullptr, 0, 0), undoId);
        if (undo) undo->SetFeedback(nullptr);
        if (!opened) {
            kxseleditapply::CloseGroups(undos, 0);
            outcome.refused = true;
            return outcome;
        }
        undos.push_back(undo);
    }
    const bool checksLayer = IsManual() && m_request.manual.layer;
    // Second pass: `undos` runs parallel to `sheets`, because the first pass either added one
    // entry per sheet or returned. For the same reason no sheet is null here.
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        if (checksLayer && layerCheck && !layerCheck(*sheets[i])) {
            // If the third of five plans is refused, indexes 2 to 4 are closed here with nothing
            // written into them, while plans 0 and 1 are closed already.
            kxseleditapply::CloseGroups(undos, i);
            outcome.refused = true;
            return outcome;
        }
        ApplyToSheet(*sheets[i], total, outcome, progress);
        undos[i]->CloseGroup();
        undos[i]->SetID(0);
    }
    return outcome;
}

// Walks the selection in batches: TakeBatch makes the copies, WriteStep fills them and puts them
// in place, and the slopes are computed again once at the end. The undo memory is there, since Run
// opened a group on it.
void KxSelEditApply::ApplyToSheet(KxDrawSheet& sheet, std::int64_t total, KxSelEditOutcome& outcome,
                                  const Progress& progress) const
{
    const bool copyMode = sheet.GetUndo(1)->GetException() == 0;
    const double planAngle = KxSelEditProperties::PlanAngle(sheet, m_request.planCoordinates);
    // Later batches index the selection after earlier ones were replaced, so the walk relies on
    // EditReplace leaving the selection's length and order as they are.
    const std::int64_t n = sheet.GetSelectedCount(nullptr, 0, 0);
    const std::int64_t changedBefore = outcome.changed;
    // Whether the selection holds a slope, whose hatching is computed again below; without one that walk over the
    // whole sheet finds nothing to do.
    bool slopes = false;
    bool shortOfMemory = false;
    // Starting at -1 makes the first element of every plan report its percentage, even if the plan
    // before ended on the same number.
    int shown = -1;
    std::vector<Step> steps;
    steps.reserve(kxseleditapply::kBatch);
    // With 70 selected elements the batches are 0 to 31, 32 to 63 and 64 to 69.
    for (std::int64_t first = 0; first < n && !shortOfMemory; first += kxseleditapply::kBatch) {
        // When a copy fails, the steps taken before it are still written below; only then does the
        // loop end.
        shortOfMemory = !TakeBatch(sheet, first, std::min(n, first + kxseleditapply::kBatch), copyMode, steps);
        for (const Step& step : steps) {
            // The type is read before WriteStep, which may take this element out of the sheet.
            slopes = slopes || step.element->nType == kDrawSlope;
            WriteStep(sheet, step, planAngle, outcome);
            ++outcome.visited;
            // `visited` runs on over all plans, as does the total. 5 of 32 is 15.625, which the
            // added half rounds to 16; a total of 0 reports 100 and avoids the division.
            const int percent = total > 0 ? static_cast<int>(outcome.visited * 100.0 / total + 0.5) : 100;
            if (progress && percent != shown) progress(percent);
            shown = percent;
        }
    }
    // The walk stopped early, so `slopes` says nothing about the elements not reached; they are
    // taken to include a slope.
    if (shortOfMemory) slopes = true;
    // The outcome adds up over all plans, so only the comparison with the count at entry tells
    // whether this plan changed.
    if (outcome.changed == changedBefore || !slopes) return;
    // LockEdit hands back the former state, which is restored after the work; WriteStep does the
    // same around its replacement.
    const int locked = sheet.LockEdit(0);
    sheet.ReCalcSlopes(1, 1);
    sheet.LockEdit(locked);
}

bool KxSelEditApply::TakeBatch(KxDrawSheet& sheet, std::int64_t first, std::int64_t last, bool copyMode,
                               std::vector<Step>& steps)
{
    // The copies of a batch are made one after the other before any is put in place, so that reading their
    // sources from memory overlaps instead of waiting behind each replacement.
    steps.clear();
    for (std::int64_t i = first; i < last; ++i) {
        tagDRAWDESC* e = sheet.GetSelectedElement(i);
        // Skipped elements get no step and so count neither as visited nor as locked.
        if (!e || e->nType == kDrawWMS) continue;
        // A locked element still becomes a step, without a copy, so that WriteStep can count it.
        Step step{e, nullptr, sheet.IsLockedItem(e) != 0};
        if (copyMode && !step.locked) {
            step.copy = KxDrawBase::CopyElement(e, 1);
            // The steps already in the list hold their copies and stay there for the caller to
            // write, so an early return loses none of them.
            if (!step.copy) return false;
        }
        steps.push_back(step);
    }
    // The next batch's records are on their way while this one is written.
    for (std::int64_t i = last; i < last + kxseleditapply::kBatch; ++i) {
        // The indexes may run past the end of the selection; the loop relies on a null answer
        // there to stop.
        const tagDRAWDESC* e = sheet.GetSelectedElement(i);
        if (!e) break;
        // A prefetch is only a hint to the processor and changes no data. The second one fetches
        // the following 64 bytes, the next cache line on common processors.
        __builtin_prefetch(e);
        __builtin_prefetch(reinterpret_cast<const char*>(e) + 64);
    }
    return true;
}

void KxSelEditApply::WriteStep(KxDrawSheet& sheet, const Step& step, double planAngle,
                               KxSelEditOutcome& outcome) const
{
    if (step.locked) {
        ++outcome.locked;
        return;
    }
    // No copy on an unlocked element means writing in place: in copy mode TakeBatch never adds an
    // unlocked step whose copy failed.
    if (!step.copy) {
        if (ApplyToElement(step.element, sheet, planAngle)) ++outcome.changed;
        return;
    }
    // The element already has all the wanted values. The copy is thrown away, so the sheet keeps
    // its element and no replacement is made for it.
    if (!ApplyToElement(step.copy, sheet, planAngle)) {
        KxDrawBase::DeleteDrawItems(step.copy, 1);
        return;
    }
    const int locked = sheet.LockEdit(0);
    // The replacement needs the predecessor in the sheet, which is asked for while the old element
    // is still in its place. From here on the copy belongs to the sheet.
    sheet.EditReplace(sheet.GetPrevOfElement(step.element), step.element, step.copy, 1);
    sheet.LockEdit(locked);
    ++outcome.changed;
}

// ---- One element -------------------------------------------------------------------------------------------------

bool KxSelEditApply::ApplyToElement(tagDRAWDESC* e, KxDrawSheet& sheet, double planAngle) const
{
    // Layer and pen do not depend on the rows and are tried for elements of every kind, even one
    // that none of the rows fits.
    bool written = ApplyCommon(e);
    bool textBox = false;
    for (int code : m_request.rows) {
        if (!kxseleditapply::Belongs(code, e->nType)) continue;
        if (!ApplyCode(e, code, sheet, planAngle)) continue;
        written = true;
        textBox = textBox || kxseleditapply::MovesTextBox(code);
    }
    // Marked once after all rows, so that the next computation of the outline sees the final
    // angle, height, font and anchor together.
    if (textBox) KxDrawDesc::Slots(e)[KxDrawDesc::kTextOutline] = KxDrawDesc::kNotComputed;
    return written;
}

bool KxSelEditApply::ApplyCommon(tagDRAWDESC* e) const
{
    return IsManual() ? ApplyManualCommon(e) : ApplySourceCommon(e);
}

bool KxSelEditApply::ApplyManualCommon(tagDRAWDESC* e) const
{
    using namespace kxseleditapply;
    const SELPROPS& m = m_request.manual;
    bool written = false;
    if (m.layer && e->pLayer != m.layer) {
        e->pLayer = m.layer;
        written = true;
    }
    // An image's pen is left alone here, because its own-colour bit tells image colour modes 1 and
    // 2 apart; ApplyImageColor writes it.
    if (e->nType == kDrawImage) return written;
    // The element's own colour is the starting point, and mode 0 keeps it. Mode 1 clears it so
    // that the layer's colour counts, and mode 2 sets the 24 colour bits and the own-colour bit:
    // 0x0000FF becomes 0x400000FF.
    std::uint32_t colour = KxLayer::ExtractColorInfo(e->dwPen);
    if (m.colorMode == 1) colour = 0;
    if (m.colorMode == 2) colour = (m.color & 0xFFFFFFu) | kOwnColorBit;
    std::uint32_t weight = KxLayer::ExtractWeightByte(e->dwPen);
    const int n = m.weightIndex;
    // Index 1 means the layer's weight, and from 2 on the low four bits hold index - 2. Index 5
    // gives 0x33, which KxSelEditProperties::WeightIndex reads back as 3 + 2 = 5.
    if (m.weightsOffered && n >= 1 && e->nType != kDrawText)
        weight = n == 1 ? kLayerWeightByte : kOwnWeightByte | static_cast<std::uint32_t>(n - 2);
    // Colour 0x400000FF with weight 0x33 makes the pen 0x730000FF. If that equals the old pen, a
    // layer change made above still counts as written.
    const std::uint32_t pen = colour | (weight << 24);
    if (pen == e->dwPen) return written;
    e->dwPen = pen;
    return true;
}

bool KxSelEditApply::ApplySourceCommon(tagDRAWDESC* e) const
{
    using namespace kxseleditapply;
    const KxSelEditSource& s = m_request.source;
    // Without a picked element the record holds only start values, which must not reach the
    // element.
    if (s.kind < 0) return false;
    bool written = false;
    if (m_request.takeLayer && s.layer != e->pLayer) {
        e->pLayer = s.layer;
        written = true;
    }
    if (e->nType == kDrawImage) return written;
    std::uint32_t colour = KxLayer::ExtractColorInfo(e->dwPen);
    // Each part needs its own take flag as well as a valid mode; otherwise the element's present
    // colour or weight goes back into the pen as it was.
    if (m_request.takeColor && s.colorMode == 1) colour = 0;
    if (m_request.takeColor && s.colorMode == 2) colour = (s.color & 0xFFFFFFu) | kOwnColorBit;
    std::uint32_t weight = KxLayer::ExtractWeightByte(e->dwPen);
    const int n = s.weightIndex;
    if (m_request.takeWeight && s.weightsOffered && n >= 1 && e->nType != kDrawText)
        weight = n == 1 ? kLayerWeightByte : kOwnWeightByte | static_cast<std::uint32_t>(n - 2);
    const std::uint32_t pen = colour | (weight << 24);
    if (pen == e->dwPen) return written;
    e->dwPen = pen;
    return true;
}

// The wanted angle is as seen in the plan, the stored one is not. With plan angle 20 a stored 350
// is compared as 330, and a wanted 350 is stored as 370 brought back to 10.
bool KxSelEditApply::ApplyAngle(double& stored, int code, double planAngle) const
{
    const Wanted w = Want(code);
    const double current = KxSelEditProperties::Normalised(stored - planAngle);
    if (!Differs(w, current, kxseleditapply::kScale)) return false;
    stored = KxSelEditProperties::Normalised(Target(w, kxseleditapply::kScale) + planAngle);
    return true;
}

bool KxSelEditApply::ApplyNumber(double& stored, int code, double scale) const
{
    const Wanted w = Want(code);
    if (!Differs(w, stored, scale)) return false;
    stored = Target(w, scale);
    return true;
}

bool KxSelEditApply::ApplyInt(double& stored, int code) const
{
    const std::int32_t wanted = WantedInt(code);
    if (IntOfDouble(stored) == wanted) return false;
    stored = wanted;
    return true;
}

// Every case compares before it writes and returns false on equal values; the caller relies on
// this to drop copies that would change nothing.
bool KxSelEditApply::ApplyCode(tagDRAWDESC* e, int code, KxDrawSheet& sheet, double planAngle) const
{
    using namespace kxseleditapply;
    double* d = KxDrawDesc::Slots(e);
    switch (code) {
    case 5:
        return ApplyAngle(d[KxSelEditProperties::kSymbolAngle], code, planAngle);
    case 8:
        return ApplyAngle(d[KxDrawDesc::kTextAngle], code, planAngle);
    case 27:
        return ApplyAngle(d[KxSelEditProperties::kImageAngle], code, planAngle);
    case 13:
        // The slant belongs to the letters and not to the plan, so no plan angle is taken off.
        return ApplyAngle(d[KxDrawDesc::kTextSlant], code, 0.0);
    case 6:
        return ApplyNumber(d[KxSelEditProperties::kSymbolSize], code, kSizeScale);
    case 9:
        return ApplyNumber(d[KxDrawDesc::kTextHeight], code, kSizeScale);
    case 14:
        return ApplyNumber(d[KxDrawDesc::kTextWidth], code, kScale);
    case 28:
        return ApplyNumber(d[KxSelEditProperties::kImageScale], code, kScale);
    case 37:
        return ApplyNumber(d[KxSelEditProperties::kSlopeFactor], code, kScale);
    case 40:
        return ApplyNumber(d[KxSelEditProperties::kSlopeRatio], code, kScale);
    case 41:
        return ApplyNumber(d[KxSelEditProperties::kSlopeSpacing], code, kScale);
    case 31:
        return ApplyInt(d[KxDrawDesc::kTextBackMode], code);
    case 32:
        return ApplyInt(d[KxDrawDesc::kTextRefFlag], code);
    case 39:
        // A text whose stored background colour is negative keeps it; the new colour is written
        // only over a value of zero or more.
        return d[KxDrawDesc::kTextBackColor] >= 0.0 && ApplyInt(d[KxDrawDesc::kTextBackColor], code);
    case 7:
        if (e->pResource == WantedSymbol()) return false;
        e->pResource = WantedSymbol();
        return true;
    case 15:
    case 20:
    case 35:
        // Polyline, area and slope all keep their line type in the same resource pointer, so one
        // comparison by address serves the three codes.
        if (e->pResource == WantedLineType(code)) return false;
        e->pResource = WantedLineType(code);
        return true;
    case 10: {
        const std::int32_t anchor = WantedInt(code);
        if (static_cast<std::int32_t>(e->nInfo) == anchor) return false;
        e->nInfo = static_cast<std::uint32_t>(anchor);
        return true;
    }
    case 11:
    case 12: {
        int decoration = 0;
        // Font and decoration are stored together as font + 10 * decoration, so changing one must
        // carry the other along. With font 3 and decoration 2, decoration 1 gives 13 and font 5
        // gives 25.
        const int font = static_cast<int>(KxDrawBase::GetFontOfText(e, &decoration));
        const int wanted = WantedInt(code);
        if ((code == 11 ? decoration : font) == wanted) return false;
        KxDrawDesc::SetFontCode(e, code == 11 ? font + 10 * wanted : wanted + 10 * decoration);
        return true;
    }
    case 17:
    case 22: {
        const Wanted w = Want(code);
        if (!Differs(w, KxDrawBase::GetLineFactor(e), kScale)) return false;
        KxDrawBase::SetLineFactor(e, Target(w, kScale));
        return true;
    }
    case 18:
    case 33:
        return ApplyGaps(e, code, sheet);
    case 19:
        if (KxDrawBase::GetAreaPattern(e) == WantedPattern()) return false;
        KxDrawBase::SetAreaPattern(e, WantedPattern(), -1);
        return true;
    case 23: {
        const Wanted w = Want(code);
        if (!Differs(w, KxDrawBase::GetPatternFactor(e), kScale)) return false;
        KxDrawBase::SetPatternFactor(e, Target(w, kScale));
        return true;
    }
    case 24:
        return ApplyPatternRotation(e);
    case 25:
        return ApplyRelativeRotation(e);
    case 26: {
        // The area record is read whole, changed in one field and written back whole, so the other
        // area values survive.
        KxAreaRecord area = KxAreaElement::Read(e);
        const int visible = WantedInt(code) ? 1 : 0;
        if (area.visible == visible) return false;
        area.visible = visible;
        KxAreaElement::Write(e, area);
        return true;
    }
    case 29: {
        const int fixed = WantedInt(code) ? 1 : 0;
        if (KxDrawBase::IsImageFixed(e) == fixed) return false;
        KxDrawBase::SetImageFixed(e, fixed);
        return true;
    }
    case 30:
        return ApplyImageColor(e);
    case 38: {
        const int edges = WantedInt(code) ? 1 : 0;
        if (static_cast<int>(d[KxSelEditProperties::kSlopeEdges]) == edges) return false;
        d[KxSelEditProperties::kSlopeEdges] = edges ? 1.0 : 0.0;
        return true;
    }
    default:
        return false;
    }
}

bool KxSelEditApply::ApplyGaps(tagDRAWDESC* e, int code, KxDrawSheet& sheet) const
{
    // The state before the change is kept because regenerating may cut nothing; the final
    // comparison with it decides the result.
    const int had = KxDrawBase::HasGaps(e);
    const int wanted = WantedInt(code) ? 1 : 0;
    if (had == wanted) return false;
    if (wanted)
        KxDrawBase::RegenGapsOfElement(e, &sheet, 1);
    else
        KxDrawBase::RemoveGapsOfElement(e);
    // Without a symbol near the line or text no gap is cut: the element stays as it was.
    return KxDrawBase::HasGaps(e) != had;
}

// The wanted angle is taken in the area's present mode. With the longest side at 30, a wanted
// relative 45 needs the stored value -285, since -285 - 30 = -315 shows as 45. An absolute angle
// is stored without a sign.
bool KxSelEditApply::ApplyPatternRotation(tagDRAWDESC* e) const
{
    bool relative = false;
    const double shown = KxSelEditProperties::ShownPatternAngle(e, &relative);
    const Wanted w = Want(24);
    if (!Differs(w, shown, kxseleditapply::kScale)) return false;
    const double wanted = Target(w, kxseleditapply::kScale);
    KxAreaRecord area = KxAreaElement::Read(e);
    area.patternAngle = relative ? kxseleditapply::RelativeStored(wanted, KxAreaElement::LongestSideAngle(e))
                                 : KxSelEditProperties::Normalised(wanted);
    KxAreaElement::Write(e, area);
    return true;
}

// The shown number stays and its reference changes: an absolute 45 becomes 45 from the longest
// side, so with that side at 30 the pattern turns to 75. Going back stores the shown number
// without its negative mark. Rows 24 and 25 therefore do not disturb each other.
bool KxSelEditApply::ApplyRelativeRotation(tagDRAWDESC* e) const
{
    KxAreaRecord area = KxAreaElement::Read(e);
    const bool relative = area.patternAngle < 0.0;
    const bool wanted = WantedInt(25) != 0;
    if (relative == wanted) return false;
    const double longest = KxAreaElement::LongestSideAngle(e);
    area.patternAngle = wanted ? kxseleditapply::RelativeStored(area.patternAngle, longest)
                               : KxSelEditProperties::Normalised(area.patternAngle - longest);
    KxAreaElement::Write(e, area);
    return true;
}

bool KxSelEditApply::ApplyImageColor(tagDRAWDESC* e) const
{
    using namespace kxseleditapply;
    double* d = KxDrawDesc::Slots(e);
    const int current = KxSelEditProperties::ImageColorMode(e);
    const int wanted = WantedInt(30);
    const double first = IsManual() ? m_request.gradient1 : m_request.source.gradient1;
    const double second = IsManual() ? m_request.gradient2 : m_request.source.gradient2;
    // With equal modes only the two gradient colours can still differ, and they are compared just
    // for mode 1 of the manual page.
    if (wanted == current) {
        if (wanted != 1 || !IsManual() ||
            (d[KxSelEditProperties::kImageColor1] == first && d[KxSelEditProperties::kImageColor2] == second))
            return false;
        d[KxSelEditProperties::kImageColor1] = first;
        d[KxSelEditProperties::kImageColor2] = second;
        return true;
    }
    // Modes outside 0 to 2, among them the -1 of a mixed selection, leave the image as it is.
    if (wanted < 0 || wanted > 2) return false;
    // The two slots and the pen must change together: a negative slot means mode 0, but modes 1
    // and 2 both hold values of zero or more and are told apart only by the own-colour bit of the
    // pen.
    d[KxSelEditProperties::kImageColor1] = wanted == 0 ? -1.0 : (wanted == 1 ? first : 0.0);
    d[KxSelEditProperties::kImageColor2] = wanted == 0 ? -1.0 : (wanted == 1 ? second : 0.0);
    e->dwPen = wanted == 2 ? KxLayer::ComposeWeightColor(0, 1, 0, 1, 1) : KxLayer::ComposeWeightColor(0, 0, 0, 1, 1);
    return true;
}
