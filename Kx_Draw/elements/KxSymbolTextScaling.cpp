// KxSymbolTextScaling: the anchor code, the preview and the commit of sizing selected symbols and texts.

#include "elements/KxSymbolTextScaling.h"

#include "app/KxCoreServices.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "sheet/KxDrawSheet.h"
#include "sheet/KxDrawSheetTexts.h"
#include "utilities/KxFeedback.h"

#include <QString>
#include <utility>

namespace kxsymboltextscaling
{
bool InRange(int value)
{
    return value >= 1 && value <= 3;
}

/// The symbol size slot of a symbol record.
constexpr int kSymbolSize = 3;
} // namespace kxsymboltextscaling

// Vertical 2 and horizontal 3 give 23. With both out of range only the horizontal field is
// reported.
int KxSymbolTextScaling::AnchorCode(int chosen, int vertical, int horizontal, WrongField* wrong)
{
    using kxsymboltextscaling::InRange;
    // Cleared before the first return, so that a value from an earlier call does not survive a
    // valid one.
    if (wrong) *wrong = kNoWrongField;
    if (!chosen) return 0;
    if (!InRange(horizontal)) {
        if (wrong) *wrong = kHorizontalField;
        return -1;
    }
    if (!InRange(vertical)) {
        if (wrong) *wrong = kVerticalField;
        return -1;
    }
    return 10 * vertical + horizontal;
}

const char16_t* KxSymbolTextScaling::RegenText()
{
    return u"Regeneriere Freistellung";
}

// Makes a copy that carries the symbol size of its object type, or null when the symbol has no
// such type or cannot be copied. The caller owns the copy; the symbol itself is not touched.
tagDRAWDESC* KxSymbolTextScaling::ResetCopy(const tagDRAWDESC* symbol) const
{
    if (!KxDrawBase::IsNamedSymbol(symbol)) return nullptr;
    KxObjectTypes* types = m_services.GetObjectTypes();
    if (!types) return nullptr;
    const QString text = QString::fromUtf16(KxDrawDesc::TextAt(symbol, KxDrawDesc::kSymbolSlots));
    // The type's code is the second field of the symbol text: "12|TREE|x" gives "TREE".
    const KxObjectType* type = types->GetObjectType(text.section(u'|', 1, 1), 1, 1);
    if (!type) return nullptr;
    double size = 0.0;
    type->GetSymbol(&size, nullptr);
    tagDRAWDESC* copy = KxDrawBase::CopyElement(symbol, 0);
    if (copy) KxDrawDesc::Slots(copy)[kxsymboltextscaling::kSymbolSize] = size;
    return copy;
}

std::vector<tagDRAWDESC*> KxSymbolTextScaling::PreviewCopies(KxDrawSheet& sheet, double factor, int anchor) const
{
    std::vector<tagDRAWDESC*> copies;
    // The exact comparison works because callers pass the constant -1 itself. For texts -1 is no
    // reset and fails the smallest factor test below.
    const bool reset = m_symbols && factor == kResetFactor;
    if ((!reset && factor < kSmallestFactor) || anchor < 0) return copies;
    const unsigned kind = m_symbols ? kDrawSymbol : kDrawText;
    const std::int64_t n = sheet.GetSelectedCount(nullptr, 0, 0);
    for (std::int64_t i = 0; i < n; ++i) {
        const tagDRAWDESC* e = sheet.GetSelectedElement(i);
        if (!e || e->nType != kind || sheet.IsLockedItem(e)) continue;
        // ResetCopy returns null for a symbol without an object type, so the preview leaves it
        // out.
        tagDRAWDESC* copy = reset ? ResetCopy(e) : KxDrawBase::CopyElement(e, 0);
        if (!copy) continue;
        if (!reset && m_symbols) KxDrawBase::ScaleSymbol(copy, factor);
        // Needs no reset test, since a reset occurs only with symbols.
        if (!m_symbols) KxDrawBase::ScaleText(copy, anchor, factor);
        copies.push_back(copy);
    }
    return copies;
}

// Counts by kind alone; a reset may replace fewer, as symbols without an object type are passed
// over.
std::int64_t KxSymbolTextScaling::GroupSize(KxDrawSheet& sheet) const
{
    return sheet.GetSelectedCount(m_symbols ? kDrawSymbol : kDrawText);
}

// Works in two passes: the first collects each editable symbol with its resized copy, the second
// swaps them in.
int KxSymbolTextScaling::ResetSizes(KxDrawSheet& sheet, KxFeedback& feedback) const
{
    // Gathered first: a replacement changes the selection being walked.
    std::vector<std::pair<tagDRAWDESC*, tagDRAWDESC*>> resets;
    const std::int64_t n = sheet.GetSelectedCount(nullptr, 0, 0);
    for (std::int64_t i = 0; i < n; ++i) {
        tagDRAWDESC* e = sheet.GetSelectedElement(i);
        // The lock test comes before CanEdit, which gets the feedback, so locked symbols are
        // passed over without asking it.
        if (!e || e->nType != kDrawSymbol || sheet.IsLockedItem(e) || !sheet.CanEdit(e, 0, feedback)) continue;
        if (tagDRAWDESC* copy = ResetCopy(e)) resets.emplace_back(e, copy);
    }
    // The predecessor is looked up at each replacement, because an earlier one may have just put a
    // new element in that place.
    for (const auto& [e, copy] : resets)
        sheet.EditReplace(sheet.GetPrevOfElement(e), e, copy, 1);
    if (!resets.empty()) return 1;
    feedback.Ask(kxsheet::kModule, kxsheet::kEditHelp, kxsheet::kLockedElementsPicture, 0, QStringLiteral("%s"),
                 kxsheet::Text(kxsheet::kLockedElementsNote));
    return 0;
}

// Sets the edit lock to 0 for the whole change, gap renewal included, and puts the former state
// back on the single way out.
int KxSymbolTextScaling::Apply(KxDrawSheet& sheet, double factor, int anchor, bool regenGaps,
                               KxFeedback& feedback) const
{
    const int locked = sheet.IsLocked();
    sheet.LockEdit(0);
    const bool reset = m_symbols && factor == kResetFactor;
    // Symbols pass -1 in place of an anchor, which has a meaning only for texts.
    const int done = reset ? ResetSizes(sheet, feedback)
                           : sheet.ScaleSelElements(factor, m_symbols ? -1 : anchor, m_services, feedback);
    // Gaps are renewed only after a successful change of symbols; texts skip this even when
    // regenGaps is set.
    if (done && m_symbols && regenGaps) {
        feedback.Progress(QString::fromUtf16(RegenText()));
        // The renewal reports its progress and ends it.
        KxDrawBase::RegenGaps(&sheet, &feedback);
    }
    sheet.LockEdit(locked);
    return done;
}
