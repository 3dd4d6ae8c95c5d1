// KxSelEditProperties: the detected kind, the gathering and the comparison of the selection's property set, and
// the values of a source element.

#include "selection/KxSelEditProperties.h"

#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "elements/KxAreaElement.h"
#include "objects/KxLayer.h"
#include "platform/KxTrace.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxNumbers.h"

#include <cstdint>

namespace kxseleditproperties
{
constexpr double kFullTurn = 360.0;
constexpr double kHalfTurn = 180.0;
constexpr double kAngleTolerance = 1e20;
constexpr double kScale = 10000.0;
constexpr double kSizeScale = 100000.0;
/// The "differs" marker of most integer values.
constexpr std::int32_t kDiffers = -1;
// Takes in the own-colour bit along with the 24 colour bits, so an element with an own colour
// never compares equal to one that follows its layer, even if the colour bits match.
constexpr std::uint32_t kOwnColorMask = 0x40FFFFFFu;
constexpr std::uint32_t kOwnColorBit = 0x40000000u;
// When this bit is set in the weight byte, the low four bits hold the number of the element's own
// weight.
constexpr std::uint32_t kOwnWeightBit = 0x10u;

KxLineType* LineTypeOf(const tagDRAWDESC* e)
{
    return static_cast<KxLineType*>(e->pResource);
}

/// A later element keeps an equal value and marks a different one.
void Merge(std::int32_t& held, std::int32_t value, std::int32_t marker)
{
    // The marker sticks: for 5, 7, 5 the held value becomes -1 at the 7, and the last 5 differs
    // from -1 and sets it again. A real value equal to the marker cannot be told from "differs".
    if (held != value) held = marker;
}

// Null stands both for "none" and for "differs", and once reached it stays: a later non-null value
// differs from it and sets null again.
template <class T> void MergeReference(T*& held, T* value)
{
    if (held != value) held = nullptr;
}

// A null line type is a value of its own here, so the difference needs a separate flag. Once the
// flag is set, nothing changes the pair any more; without it, two different types would read like
// a common null.
void MergeLineType(KxLineType*& held, std::int32_t& differs, KxLineType* value)
{
    if (differs || held == value) return;
    held = nullptr;
    differs = 1;
}

/// The text values of an element, gathered into the record or compared with it.
struct TextValues
{
    std::int32_t font, decoration, height, rotation, anchor, stretch, slant, background, assignment, gaps;
    std::uint32_t backColor;
};

// Sizes and angles are brought to the integer form of the record, so that merging compares exactly
// what the page shows. Only the rotation is referred to the plan angle; the slant is taken as
// stored.
TextValues ReadText(const tagDRAWDESC* e, double planAngle)
{
    using namespace KxDrawDesc;
    const double* d = Slots(e);
    int decoration = 0;
    TextValues v{};
    v.font = static_cast<std::int32_t>(KxDrawBase::GetFontOfText(e, &decoration));
    v.decoration = decoration;
    v.height = KxSelEditProperties::SizeValue(d[kTextHeight]);
    v.rotation = KxSelEditProperties::AngleValue(d[kTextAngle] - planAngle);
    v.anchor = static_cast<std::int32_t>(e->nInfo);
    v.stretch = KxSelEditProperties::Scaled(d[kTextWidth]);
    v.slant = KxSelEditProperties::AngleValue(d[kTextSlant]);
    v.background = static_cast<std::int32_t>(IntOfDouble(d[kTextBackMode]));
    v.assignment = static_cast<std::int32_t>(IntOfDouble(d[kTextRefFlag]));
    v.gaps = KxDrawBase::HasGaps(e);
    v.backColor = static_cast<std::uint32_t>(IntOfDouble(d[kTextBackColor]));
    return v;
}

/// Gathers the values of the detected kind, element by element.
class Gatherer
{
public:
    // The record is held by reference and filled in place, so it must outlive the gatherer.
    explicit Gatherer(SELPROPS& props) : p(props) {}

    /// One counted element of a plan with the plan angle (degrees); its kind's values are gathered by its own
    /// type, which is the detected kind whenever there is one.
    void Add(const tagDRAWDESC* e, double planAngle)
    {
        // Layer, colour and weight are merged over elements of all kinds, so they remain usable
        // when the selection turns out to be mixed.
        AddCommon(e);
        // A type beyond the table is sent to entry 0, which keeps the index below within its eight
        // entries.
        const std::uint32_t type = e->nType < kKinds ? e->nType : 0;
        // Each kind has its own first element, which fills that kind's fields instead of being
        // merged with their start values. `first` passes this on to the Add method called below
        // and must be set before the switch.
        first = firstOfKind[type];
        firstOfKind[type] = false;
        switch (type) {
        case kDrawPolyline:
            AddPolyline(e);
            break;
        case kDrawSymbol:
            AddSymbol(e, planAngle);
            break;
        case kDrawText:
            AddText(e, planAngle);
            break;
        case kDrawArea:
            AddArea(e);
            break;
        case kDrawImage:
            AddImage(e, planAngle);
            break;
        case kDrawSlope:
            AddSlope(e);
            break;
        default:
            break;
        }
    }

private:
    void AddCommon(const tagDRAWDESC* e)
    {
        const std::uint32_t colour = e->dwPen & kOwnColorMask;
        const std::uint32_t weight = KxLayer::ExtractWeightByte(e->dwPen);
        // The first element's values are kept apart from the record, because the record turns to
        // its "differs" values while later elements must still be compared with real ones. For
        // layers A, B, A the record becomes null at B and is not set again.
        if (commonFirst) {
            commonFirst = false;
            p.layer = e->pLayer;
            firstLayer = e->pLayer;
            firstColour = colour;
            firstWeight = weight;
            p.colorMode = (colour & kOwnColorBit) ? 2 : 1;
            // An element that follows its layer leaves the record's colour at its start value;
            // only an own colour is stored, without its marking bit.
            if (colour & kOwnColorBit) p.color = colour & 0xFFFFFFu;
            p.weightIndex = KxSelEditProperties::WeightIndex(e->dwPen);
            return;
        }
        if (e->pLayer != firstLayer) p.layer = nullptr;
        // Mode 0 and weight index 0 mean "differs". Both lie outside what a single element yields,
        // which is 1 or 2 for the mode and at least 1 for the index.
        if (colour != firstColour) p.colorMode = 0;
        if (weight != firstWeight) p.weightIndex = 0;
    }

    void AddPolyline(const tagDRAWDESC* e)
    {
        const std::int32_t factor = KxSelEditProperties::Scaled(KxDrawBase::GetLineFactor(e));
        const std::int32_t gaps = KxDrawBase::HasGaps(e);
        // As in the other Add methods, the kind's first element is copied as it is; every later
        // one is merged field by field.
        if (first) {
            p.lineType = LineTypeOf(e);
            p.lineFactor = factor;
            p.lineGaps = gaps;
            return;
        }
        MergeLineType(p.lineType, p.lineTypeDiffers, LineTypeOf(e));
        Merge(p.lineFactor, factor, kDiffers);
        Merge(p.lineGaps, gaps, kDiffers);
    }

    void AddSymbol(const tagDRAWDESC* e, double planAngle)
    {
        const double* d = KxDrawDesc::Slots(e);
        auto* symbol = static_cast<KxSymbol*>(e->pResource);
        const std::int32_t size = KxSelEditProperties::SizeValue(d[KxSelEditProperties::kSymbolSize]);
        // A symbol stored at 10 in a plan turned by 30 gives -20, which becomes 340 and is held as
        // 3400000.
        const std::int32_t rotation = KxSelEditProperties::AngleValue(d[KxSelEditProperties::kSymbolAngle] - planAngle);
        if (first) {
            p.symbol = symbol;
            p.symbolSize = size;
            p.symbolRotation = rotation;
            return;
        }
        MergeReference(p.symbol, symbol);
        Merge(p.symbolSize, size, kDiffers);
        Merge(p.symbolRotation, rotation, kDiffers);
    }

    void AddText(const tagDRAWDESC* e, double planAngle)
    {
        const TextValues v = ReadText(e, planAngle);
        if (first) {
            p.font = v.font;
            p.decoration = v.decoration;
            p.textHeight = v.height;
            p.textRotation = v.rotation;
            p.anchor = v.anchor;
            p.stretch = v.stretch;
            p.slant = v.slant;
            p.textBackground = v.background;
            p.assignmentLine = v.assignment;
            p.textGaps = v.gaps;
            p.textBackColor = v.backColor;
            return;
        }
        Merge(p.font, v.font, kDiffers);
        Merge(p.decoration, v.decoration, kDiffers);
        Merge(p.textHeight, v.height, kDiffers);
        Merge(p.textRotation, v.rotation, kDiffers);
        Merge(p.anchor, v.anchor, kDiffers);
        Merge(p.stretch, v.stretch, kDiffers);
        Merge(p.slant, v.slant, kDiffers);
        Merge(p.textBackground, v.background, kDiffers);
        Merge(p.assignmentLine, v.assignment, kDiffers);
        Merge(p.textGaps, v.gaps, kDiffers);
        // The colour is unsigned, so the marker becomes 0xFFFFFFFF, which lies above every 24-bit
        // colour.
        if (p.textBackColor != v.backColor) p.textBackColor = static_cast<std::uint32_t>(kDiffers);
    }

    void AddArea(const tagDRAWDESC* e)
    {
        const KxAreaRecord area = KxAreaElement::Read(e);
        bool relative = false;
        // The angle is merged as shown, and the mode as a value of its own: an absolute 45 and a
        // relative 45 keep a common rotation and differ only in the relative flag.
        const double shown = KxSelEditProperties::ShownPatternAngle(e, &relative);
        const std::int32_t rotation = KxSelEditProperties::AngleValue(shown);
        const std::int32_t factor = KxSelEditProperties::Scaled(area.lineFactor);
        const std::int32_t patternFactor = KxSelEditProperties::Scaled(area.patternFactor);
        if (first) {
            p.areaLineType = LineTypeOf(e);
            p.pattern = area.pattern;
            p.areaLineFactor = factor;
            p.patternFactor = patternFactor;
            p.patternRotation = rotation;
            p.patternRelative = relative ? 1 : 0;
            p.boundaryVisible = area.visible;
            return;
        }
        MergeLineType(p.areaLineType, p.areaLineTypeDiffers, LineTypeOf(e));
        MergeReference(p.pattern, area.pattern);
        Merge(p.areaLineFactor, factor, kDiffers);
        Merge(p.patternFactor, patternFactor, kDiffers);
        Merge(p.patternRotation, rotation, kDiffers);
        Merge(p.patternRelative, relative ? 1 : 0, kDiffers);
        Merge(p.boundaryVisible, area.visible, kDiffers);
    }

    void AddImage(const tagDRAWDESC* e, double planAngle)
    {
        const double* d = KxDrawDesc::Slots(e);
        const std::int32_t scale = KxSelEditProperties::Scaled(d[KxSelEditProperties::kImageScale]);
        const std::int32_t rotation = KxSelEditProperties::AngleValue(d[KxSelEditProperties::kImageAngle] - planAngle);
        const std::int32_t fixed = KxDrawBase::IsImageFixed(e);
        const std::int32_t colour = KxSelEditProperties::ImageColorMode(e);
        if (first) {
            p.imageScale = scale;
            p.imageRotation = rotation;
            p.imageFixed = fixed;
            p.imageColor = colour;
            return;
        }
        Merge(p.imageScale, scale, kDiffers);
        Merge(p.imageRotation, rotation, kDiffers);
        Merge(p.imageFixed, fixed, kDiffers);
        Merge(p.imageColor, colour, kDiffers);
    }

    void AddSlope(const tagDRAWDESC* e)
    {
        const double* d = KxDrawDesc::Slots(e);
        const std::int32_t factor = KxSelEditProperties::Scaled(d[KxSelEditProperties::kSlopeFactor]);
        // The edge flag is a plain whole number and is not scaled by 10000 like its neighbours.
        const auto edges = static_cast<std::int32_t>(d[KxSelEditProperties::kSlopeEdges]);
        const std::int32_t ratio = KxSelEditProperties::Scaled(d[KxSelEditProperties::kSlopeRatio]);
        const std::int32_t spacing = KxSelEditProperties::Scaled(d[KxSelEditProperties::kSlopeSpacing]);
        if (first) {
            p.slopeLineType = LineTypeOf(e);
            p.slopeLineFactor = factor;
            p.slopeEdges = edges;
            p.slopeRatio = ratio;
            p.slopeSpacing = spacing;
            return;
        }
        MergeLineType(p.slopeLineType, p.slopeLineTypeDiffers, LineTypeOf(e));
        Merge(p.slopeLineFactor, factor, kDiffers);
        Merge(p.slopeEdges, edges, kDiffers);
        Merge(p.slopeRatio, ratio, kDiffers);
        // The spacing is marked as differing by 0, not by -1 as the other slope values are;
        // whoever reads the record has to test for that value.
        Merge(p.slopeSpacing, spacing, 0);
    }

    // The initialiser of `firstOfKind` has to list as many entries as this says. With a larger
    // number the entries left out would start as false, and the first element of such a kind would
    // be merged with start values instead of taken.
    static constexpr std::uint32_t kKinds = 8;

    SELPROPS& p;
    bool commonFirst = true;
    bool firstOfKind[kKinds] = {true, true, true, true, true, true, true, true};
    /// The first element of the kind being added.
    bool first = true;
    KxLayer* firstLayer = nullptr;
    std::uint32_t firstColour = 0;
    std::uint32_t firstWeight = 0;
};

/// One element of the kind scan (map-service images are skipped before): traced, then the kind taken or found
/// mixed; false when the scan stops.
bool ScanKind(const tagDRAWDESC* e, std::int32_t& kind)
{
    // The trace is written for each scanned element before the decision, so the element that makes
    // the selection mixed is traced too, as the last one.
    kxw::Trace(QStringLiteral("SelEditDialog.DetectElType(): pItem Type=%d Style=%Id"), int(e->nType),
               static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(e->pResource)));
    const auto type = static_cast<std::int32_t>(e->nType);
    // The first element sets the kind and the following ones must match it. For text, text, symbol
    // the third call sets kMixed and returns false, after which the callers stop scanning.
    if (kind == KxSelEditProperties::kNoKind) kind = type;
    if (type == kind) return true;
    kind = KxSelEditProperties::kMixed;
    return false;
}

/// The record of a mixed or empty selection: the common values, every kind value at its start.
SELPROPS CommonOnly(const SELPROPS& gathered)
{
    // Starting from a fresh record drops whatever the gatherer put into the fields of single kinds
    // before the mixture was noticed.
    SELPROPS p;
    p.layer = gathered.layer;
    p.colorMode = gathered.colorMode;
    p.color = gathered.color;
    p.weightIndex = gathered.weightIndex;
    p.kind = gathered.kind;
    return p;
}

// KxSelEditApply uses these lists to decide whether a row fits an element. A code missing here is
// skipped there, even if ApplyCode has a case for it.
const std::vector<int> kNoCodes;
const std::vector<int> kPolylineCodes{15, 17, 18};
const std::vector<int> kSymbolCodes{5, 6, 7};
const std::vector<int> kTextCodes{8, 9, 10, 11, 12, 13, 14, 31, 39, 32, 33};
const std::vector<int> kAreaCodes{20, 22, 19, 23, 24, 25, 26};
const std::vector<int> kImageCodes{27, 28, 29, 30};
const std::vector<int> kSlopeCodes{35, 37, 38, 40, 41};
} // namespace kxseleditproperties

// ---- SELPROPS ----------------------------------------------------------------------------------------------------

std::int32_t* SELPROPS::Value(int code)
{
    // The cast only takes back the const added in the same line: this overload runs on a non-const
    // record, so writing through the pointer is allowed.
    return const_cast<std::int32_t*>(static_cast<const SELPROPS*>(this)->Value(code));
}

const std::int32_t* SELPROPS::Value(int code) const
{
    // Maps the integer codes to their fields. The codes 7, 15, 19, 20 and 35 stand for symbol,
    // line types and pattern, which are held as pointers, so they end in the null of the default
    // branch and callers have to test for it.
    switch (code) {
    case 5:
        return &symbolRotation;
    case 6:
        return &symbolSize;
    case 8:
        return &textRotation;
    case 9:
        return &textHeight;
    case 10:
        return &anchor;
    case 11:
        return &decoration;
    case 12:
        return &font;
    case 13:
        return &slant;
    case 14:
        return &stretch;
    case 17:
        return &lineFactor;
    case 18:
        return &lineGaps;
    case 22:
        return &areaLineFactor;
    case 23:
        return &patternFactor;
    case 24:
        return &patternRotation;
    case 25:
        return &patternRelative;
    case 26:
        return &boundaryVisible;
    case 27:
        return &imageRotation;
    case 28:
        return &imageScale;
    case 29:
        return &imageFixed;
    case 30:
        return &imageColor;
    case 31:
        return &textBackground;
    case 32:
        return &assignmentLine;
    case 33:
        return &textGaps;
    case 37:
        return &slopeLineFactor;
    case 38:
        return &slopeEdges;
    case 39:
        // The colour is the one unsigned field; the language allows reading an unsigned integer
        // through the signed type of the same size.
        return reinterpret_cast<const std::int32_t*>(&textBackColor);
    case 40:
        return &slopeRatio;
    case 41:
        return &slopeSpacing;
    default:
        return nullptr;
    }
}

KxLineType* SELPROPS::LineTypeOf(int code) const
{
    // Only areas (20) and slopes (35) are told apart; every other code gets the polyline's line
    // type. The flag and the setter below follow the same rule and must be kept in step with it.
    if (code == 20) return areaLineType;
    if (code == 35) return slopeLineType;
    return lineType;
}

std::int32_t SELPROPS::LineTypeDiffersOf(int code) const
{
    if (code == 20) return areaLineTypeDiffers;
    if (code == 35) return slopeLineTypeDiffers;
    return lineTypeDiffers;
}

void SELPROPS::SetLineTypeOf(int code, KxLineType* type, std::int32_t differs)
{
    // Type and flag are chosen by the same code and written together, so that a null type is never
    // left with the flag of an earlier value.
    KxLineType** held = code == 20 ? &areaLineType : (code == 35 ? &slopeLineType : &lineType);
    std::int32_t* flag = code == 20 ? &areaLineTypeDiffers : (code == 35 ? &slopeLineTypeDiffers : &lineTypeDiffers);
    *held = type;
    *flag = differs;
}

// ---- Conversions -----------------------------------------------------------------------------------------------

double KxSelEditProperties::Normalised(double degrees)
{
    using namespace kxseleditproperties;
    // Moves the angle by whole turns into the turn centred on 180, so that -20 becomes 340 and 370
    // becomes 10.
    AdaptCyclically(kHalfTurn, &degrees, kFullTurn, kAngleTolerance);
    return degrees;
}

std::int32_t KxSelEditProperties::AngleValue(double degrees)
{
    // Normalising comes before scaling, so angles a whole turn apart give the same integer: both
    // -20 and 340 give 3400000.
    return static_cast<std::int32_t>(IntOfDouble(Normalised(degrees) * kxseleditproperties::kScale));
}

std::int32_t KxSelEditProperties::Scaled(double value)
{
    // The result has 32 bits, so with the factor 10000 values up to about 214748 fit.
    return static_cast<std::int32_t>(IntOfDouble(value * kxseleditproperties::kScale));
}

std::int32_t KxSelEditProperties::SizeValue(double centimetres)
{
    // Sizes keep one more decimal than other values: 0.35 becomes 35000. The larger factor lowers
    // the greatest value that fits to about 21474.
    return static_cast<std::int32_t>(IntOfDouble(centimetres * kxseleditproperties::kSizeScale));
}

int KxSelEditProperties::ImageColorMode(const tagDRAWDESC* image)
{
    using namespace kxseleditproperties;
    const double* d = KxDrawDesc::Slots(image);
    // One negative slot is enough for mode 0. Only when both are zero or more does the own-colour
    // bit of the pen decide between mode 1 and mode 2.
    if (d[KxSelEditProperties::kImageColor1] < 0.0 || d[KxSelEditProperties::kImageColor2] < 0.0) return 0;
    return (image->dwPen & kOwnColorBit) ? 1 : 2;
}

int KxSelEditProperties::WeightIndex(std::uint32_t pen)
{
    const std::uint32_t byte = KxLayer::ExtractWeightByte(pen);
    // The byte 0x33 has the own-weight bit and the number 3, which gives index 5; 0x20 lacks the
    // bit and gives 1, the layer's weight. The result is never 0, so that value is free to mean
    // "differs" in the record.
    return (byte & kxseleditproperties::kOwnWeightBit) ? static_cast<int>(byte & 0xFu) + 2 : 1;
}

double KxSelEditProperties::ShownPatternAngle(const tagDRAWDESC* area, bool* relative)
{
    // The sign of the stored angle carries the mode: zero or more is absolute and shown as it is,
    // a negative one is measured from the longest side. With that side at 30, a stored -285 gives
    // -315 and is shown as 45. `relative` may be null.
    const double stored = KxAreaElement::Read(area).patternAngle;
    if (stored >= 0.0) {
        if (relative) *relative = false;
        return stored;
    }
    if (relative) *relative = true;
    return Normalised(stored - KxAreaElement::LongestSideAngle(area));
}

double KxSelEditProperties::PlanAngle(const KxDrawSheet& sheet, bool planCoordinates)
{
    // In plan coordinates the angle is 0, so taking it off on reading and adding it on writing
    // leaves the stored angles as they are.
    return planCoordinates ? 0.0 : sheet.GetPlanAngle(100.0);
}

// A kind without a list, which includes the mixed and the empty selection, gets the empty one, so
// callers can walk the result without a test. The lists live as long as the program, so the
// reference may be kept.
const std::vector<int>& KxSelEditProperties::Codes(int kind)
{
    using namespace kxseleditproperties;
    switch (kind) {
    case kDrawPolyline:
        return kPolylineCodes;
    case kDrawSymbol:
        return kSymbolCodes;
    case kDrawText:
        return kTextCodes;
    case kDrawArea:
        return kAreaCodes;
    case kDrawImage:
        return kImageCodes;
    case kDrawSlope:
        return kSlopeCodes;
    default:
        return kNoCodes;
    }
}

// ---- Kind, gathering, comparison ---------------------------------------------------------------------------------

int KxSelEditProperties::DetectElType(const std::vector<KxDrawSheet*>& sheets)
{
    std::int32_t kind = kNoKind;
    // A missing first sheet ends the detection without a kind, even if later sheets hold a
    // selection; a missing later sheet is merely passed over.
    if (sheets.empty() || !sheets.front()) return kind;
    for (KxDrawSheet* sheet : sheets) {
        const std::int64_t n = sheet ? sheet->GetSelectedCount(nullptr, 0, 0) : 0;
        for (std::int64_t i = 0; i < n; ++i) {
            const tagDRAWDESC* e = sheet->GetSelectedElement(i);
            if (!e || e->nType == kDrawWMS) continue;
            // The mixture is final, so the remaining elements and sheets need not be looked at.
            if (!kxseleditproperties::ScanKind(e, kind)) return kind;
        }
    }
    return kind;
}

SELPROPS KxSelEditProperties::CollectProperties(const std::vector<KxDrawSheet*>& sheets, bool planCoordinates,
                                                std::int64_t* count)
{
    // One pass over the selections detects the kind (as DetectElType, with its trace) and gathers the values.
    SELPROPS p;
    if (count) *count = 0;
    kxseleditproperties::Gatherer gatherer(p);
    // The same condition on the first sheet as in DetectElType. It switches off only the kind
    // scan; the values and the count are still gathered from the sheets that exist.
    bool scanning = !sheets.empty() && sheets.front();
    for (KxDrawSheet* sheet : sheets) {
        if (!sheet) continue;
        const std::int64_t n = sheet->GetSelectedCount(nullptr, 0, 0);
        // The count takes in the whole selection, locked elements and map-service images included.
        if (count) *count += n;
        const double planAngle = PlanAngle(*sheet, planCoordinates);
        for (std::int64_t i = 0; i < n; ++i) {
            const tagDRAWDESC* e = sheet->GetSelectedElement(i);
            if (!e || e->nType == kDrawWMS) continue;
            // After a mixture the scan stays off, but the walk goes on, because the common values
            // must cover all the elements.
            if (scanning) scanning = kxseleditproperties::ScanKind(e, p.kind);
            // Locked elements help to decide the kind but not the values: KxSelEditApply leaves
            // them alone, so their values should not make a row read as differing.
            if (!sheet->IsLockedItem(e)) gatherer.Add(e, planAngle);
        }
    }
    // Takes in kMixed and everything below it. The fields of single kinds may then hold values of
    // some elements only and are put back to their start.
    if (p.kind <= kMixed) p = kxseleditproperties::CommonOnly(p);
    // Here the weight is switched off for a selection of texts or images only; in a mixed
    // selection it stays on offer, and ApplyManualCommon passes over the texts and images one by
    // one.
    if (p.kind == kDrawText || p.kind == kDrawImage) p.weightsOffered = 0;
    return p;
}

int KxSelEditProperties::SameProperties(const SELPROPS& a, const SELPROPS& b)
{
    // The kinds are compared first, so the switch below can go by the kind of `a` alone.
    if (a.kind != b.kind || a.layer != b.layer || a.colorMode != b.colorMode || a.color != b.color ||
        a.weightIndex != b.weightIndex || a.weightsOffered != b.weightsOffered)
        return 0;
    bool same = true;
    // Only the fields of the common kind are compared. A mixed or empty selection has none, so
    // there the common values above decide alone.
    switch (a.kind) {
    case kDrawPolyline:
        same = a.lineType == b.lineType && a.lineTypeDiffers == b.lineTypeDiffers && a.lineFactor == b.lineFactor &&
               a.lineGaps == b.lineGaps;
        break;
    case kDrawSymbol:
        same = a.symbol == b.symbol && a.symbolRotation == b.symbolRotation && a.symbolSize == b.symbolSize;
        break;
    case kDrawText:
        same = a.textRotation == b.textRotation && a.textHeight == b.textHeight && a.anchor == b.anchor &&
               a.decoration == b.decoration && a.font == b.font && a.slant == b.slant && a.stretch == b.stretch &&
               a.textBackground == b.textBackground && a.assignmentLine == b.assignmentLine &&
               a.textGaps == b.textGaps && a.textBackColor == b.textBackColor;
        break;
    case kDrawArea:
        same = a.pattern == b.pattern && a.areaLineType == b.areaLineType &&
               a.areaLineTypeDiffers == b.areaLineTypeDiffers && a.areaLineFactor == b.areaLineFactor &&
               a.patternFactor == b.patternFactor && a.patternRotation == b.patternRotation &&
               a.patternRelative == b.patternRelative && a.boundaryVisible == b.boundaryVisible;
        break;
    case kDrawImage:
        same = a.imageRotation == b.imageRotation && a.imageScale == b.imageScale && a.imageFixed == b.imageFixed &&
               a.imageColor == b.imageColor;
        break;
    case kDrawSlope:
        same = a.slopeLineType == b.slopeLineType && a.slopeLineTypeDiffers == b.slopeLineTypeDiffers &&
               a.slopeLineFactor == b.slopeLineFactor && a.slopeEdges == b.slopeEdges && a.slopeRatio == b.slopeRatio &&
               a.slopeSpacing == b.slopeSpacing;
        break;
    default:
        break;
    }
    return same ? 1 : 0;
}

// ---- Source element ----------------------------------------------------------------------------------------------

KxSelEditSource KxSelEditProperties::ReadSource(const tagDRAWDESC* e, double planAngle)
{
    using namespace kxseleditproperties;
    KxSelEditSource s;
    // The untouched record has kind -1, by which KxSelEditApply sees that there is no source and
    // writes neither layer nor pen.
    if (!e || e->nType == kDrawWMS) return s;
    s.element = e;
    s.kind = static_cast<std::int32_t>(e->nType);
    s.layer = e->pLayer;
    const bool own = (e->dwPen & kOwnColorBit) != 0;
    s.colorMode = own ? 2 : 1;
    // For an element that follows its layer this is the layer's colour, or 0 without a layer.
    // KxSelEditApply uses the colour only with mode 2, so this one is not written into other
    // elements as their own.
    s.color = own ? (e->dwPen & 0xFFFFFFu) : (e->pLayer ? e->pLayer->GetColor() : 0u);
    s.weightsOffered = e->nType == kDrawText ? 0 : 1;
    s.weightIndex = WeightIndex(e->dwPen);
    const double* d = KxDrawDesc::Slots(e);
    // The values are indexed by property code and stay in element units, unlike the scaled
    // integers of SELPROPS; KxSelEditApply compares them with a small tolerance. Codes of other
    // kinds keep their start value.
    auto& v = s.values;
    switch (e->nType) {
    case kDrawPolyline:
        s.lineType = LineTypeOf(e);
        v[17] = KxDrawBase::GetLineFactor(e);
        v[18] = KxDrawBase::HasGaps(e);
        break;
    case kDrawSymbol:
        s.symbol = static_cast<KxSymbol*>(e->pResource);
        v[6] = d[KxSelEditProperties::kSymbolSize];
        // Referred to the source's own plan angle; ApplyAngle adds that of the target plan, so the
        // symbol looks equally turned in both plans.
        v[5] = Normalised(d[KxSelEditProperties::kSymbolAngle] - planAngle);
        break;
    case kDrawText: {
        int decoration = 0;
        v[12] = KxDrawBase::GetFontOfText(e, &decoration);
        v[11] = decoration;
        v[9] = d[KxDrawDesc::kTextHeight];
        v[8] = Normalised(d[KxDrawDesc::kTextAngle] - planAngle);
        v[14] = d[KxDrawDesc::kTextWidth];
        v[13] = Normalised(d[KxDrawDesc::kTextSlant]);
        v[10] = e->nInfo;
        // Mode, colour and flag are reduced to whole numbers here, since they are compared as
        // integers when written.
        v[31] = static_cast<double>(IntOfDouble(d[KxDrawDesc::kTextBackMode]));
        v[39] = static_cast<double>(IntOfDouble(d[KxDrawDesc::kTextBackColor]));
        v[32] = static_cast<double>(IntOfDouble(d[KxDrawDesc::kTextRefFlag]));
        v[33] = KxDrawBase::HasGaps(e);
        break;
    }
    case kDrawArea: {
        const KxAreaRecord area = KxAreaElement::Read(e);
        s.lineType = LineTypeOf(e);
        s.pattern = area.pattern;
        v[22] = area.lineFactor;
        v[23] = area.patternFactor;
        bool relative = false;
        // The angle is taken as shown, with its mode in value 25. If only row 24 is applied, the
        // target area reads the same number in its own mode.
        v[24] = ShownPatternAngle(e, &relative);
        v[25] = relative ? 1.0 : 0.0;
        v[26] = area.visible;
        break;
    }
    case kDrawImage:
        v[28] = d[KxSelEditProperties::kImageScale];
        v[27] = Normalised(d[KxSelEditProperties::kImageAngle] - planAngle);
        v[29] = KxDrawBase::IsImageFixed(e);
        v[30] = ImageColorMode(e);
        // Only in mode 1 are the slots read as colours. That mode also guarantees that neither is
        // negative, and converting a negative double to an unsigned integer would be undefined.
        if (v[30] == 1.0) {
            s.gradient1 = static_cast<std::uint32_t>(d[KxSelEditProperties::kImageColor1]);
            s.gradient2 = static_cast<std::uint32_t>(d[KxSelEditProperties::kImageColor2]);
        }
        break;
    case kDrawSlope:
        s.lineType = LineTypeOf(e);
        v[37] = d[KxSelEditProperties::kSlopeFactor];
        // Only a stored value of exactly 1 counts as edges on; everything else is read as off.
        v[38] = d[KxSelEditProperties::kSlopeEdges] == 1.0 ? 1.0 : 0.0;
        v[40] = d[KxSelEditProperties::kSlopeRatio];
        v[41] = d[KxSelEditProperties::kSlopeSpacing];
        break;
    // Other kinds supply only layer, colour and weight.
    default:
        break;
    }
    return s;
}
