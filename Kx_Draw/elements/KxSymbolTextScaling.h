#pragma once
// KxSymbolTextScaling: sizes the selected symbols or texts of a drawing sheet. Symbols grow by a factor or get back
// the symbol size of their object type (factor -1; only symbols bound to an object type change); texts grow by a
// factor about their own anchor point (anchor code 0) or about the point of their box that the anchor code 11..33
// names, while each keeps its own anchor code. Locked elements stay. The caller opens one undo group per sheet (with
// several sheets all of them under one id before any is written) and closes it after Apply.
//
// UI thread only.

#include <cstdint>
#include <vector>

class KxCoreServices;
class KxDrawSheet;
class KxFeedback;
struct tagDRAWDESC;

class KxSymbolTextScaling
{
public:
    /// The factor that sets symbols back to their object type's size.
    static constexpr double kResetFactor = -1.0;
    /// Factors below this are refused.
    static constexpr double kSmallestFactor = 1e-4;
    /// Which anchor field was out of range.
    enum WrongField
    {
        kNoWrongField = 0,
        kHorizontalField = 1,
        kVerticalField = 2,
    };

    /// The anchor code: 0 with the own anchor point (`chosen` 0); else 10 x vertical + horizontal, each 1..3. -1
    /// when a value is out of range; `wrong` (may be null) then names the field, the horizontal one examined first.
    static int AnchorCode(int chosen, int vertical, int horizontal, WrongField* wrong);

    /// Works on symbols (true) or texts; a reset takes the symbol sizes from the object types of `services`.
    KxSymbolTextScaling(bool symbols, KxCoreServices& services) : m_services(services), m_symbols(symbols) {}

    /// The changed copies of the sheet's selected unlocked elements of the kind, as Apply would leave them (the
    /// caller frees them with KxDrawBase::FreeElement). Nothing for a factor below kSmallestFactor (but the reset)
    /// or an anchor of -1.
    std::vector<tagDRAWDESC*> PreviewCopies(KxDrawSheet& sheet, double factor, int anchor) const;
    /// Scales the selection of the sheet inside the undo group the caller holds open on it and, for symbols with
    /// `regenGaps`, renews the gaps of the sheet's lines and texts with progress. 1 when something changed; 0 with
    /// the sheet's own message when nothing could.
    int Apply(KxDrawSheet& sheet, double factor, int anchor, bool regenGaps, KxFeedback& feedback) const;
    /// The size of the sheet's undo group for Apply: its selected elements of the kind.
    std::int64_t GroupSize(KxDrawSheet& sheet) const;

    /// "Regeneriere Freistellung".
    static const char16_t* RegenText();

private:
    tagDRAWDESC* ResetCopy(const tagDRAWDESC* symbol) const;
    /// The selected unlocked symbols bound to an object type get its symbol size, each replaced with undo in the
    /// caller's group (the sheet's own reset would open a group of its own without the caller's undo id).
    int ResetSizes(KxDrawSheet& sheet, KxFeedback& feedback) const;

    KxCoreServices& m_services;
    bool m_symbols;
};
