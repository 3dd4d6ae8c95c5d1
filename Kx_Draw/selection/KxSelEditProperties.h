#pragma once
// KxSelEditProperties: the display properties common to the selected elements of several plans - which element kind
// the selection has, the record SELPROPS of the values that all counted elements share, how two records compare, and
// the values of one picked source element under the same property codes. The selection property editor
// (KxSelEditDialog) shows and edits them; KxSelEditApply writes them back.
//
// Kinds are the element types 1 polyline, 2 symbol, 3 text, 4 area, 5 image, 7 slope; map-service images (6) never
// count. The detected kind is -1 when no element counts, 0 for a mixed selection, else the common kind.
//
// Property codes (the keys of the editor's rows) and how SELPROPS holds them (32-bit integers):
//   5, 8, 27  rotation of symbol, text, image: degrees x 10000 in [0, 360], relative to the plan angle
//   13        text slant: degrees x 10000 in [0, 360]
//   24        pattern rotation: degrees x 10000, counted from the longest side when code 25 is 1
//   6, 9      symbol size, text height: millimetres x 10000 (the element holds centimetres: cm x 100000)
//   14, 17, 22, 23, 28, 37, 40, 41   stretch, line-type factors, pattern factor, image scale (plan units), slope
//             ratio short/long, hachure spacing: value x 10000
//   10 anchor, 11 decoration 0-4, 12 font 0-9, 30 image colour (0 original, 1 gradient, 2 layer colour), 31 text
//   background (0 fill colour, 1 transparent, 2 background colour), 39 background colour (RGB word),
//   18, 25, 26, 29, 32, 33, 38 switches 0/1; references: 7 symbol, 19 pattern, 15, 20, 35 line type (none: the
//   layer's).
// Values rounded half away from zero; angles brought into [0, 360] first. The "differs" marker is -1, except colour
// mode and weight index (0) and hachure spacing (0); a reference that differs is none, and the line types carry a
// separate differs flag because none also means "from the layer".
//
// The plan angle (degrees) is 0 when the editor works in plan coordinates, else the sheet's GetPlanAngle(100).
//
// No window; UI thread (the sheets' selection snapshots).

#include <array>
#include <cstdint>
#include <vector>

class KxDrawSheet;
class KxLayer;
class KxLineType;
class KxPattern;
class KxSymbol;
struct tagDRAWDESC;

/// The property set of a selection, in the editor's order of fields; a number after a field is its property code.
struct SELPROPS
{
    KxLayer* layer = nullptr;        ///< none: the elements lie on different layers
    std::int32_t colorMode = -1;     ///< 0 differs, 1 layer colour, 2 individual colour
    std::uint32_t color = 0xFF0000;  ///< individual colour (COLORREF); blue when the first element has none
    std::int32_t weightIndex = -1;   ///< 0 differs, 1 the layer's, n >= 2 own weight n - 2
    std::int32_t weightsOffered = 1; ///< 0 for texts and images
    KxSymbol* symbol = nullptr;      ///< 7
    std::int32_t symbolRotation = 0; ///< 5
    std::int32_t symbolSize = 0;     ///< 6
    std::int32_t textRotation = 0;   ///< 8
    std::int32_t textHeight = 0;     ///< 9
    std::int32_t anchor = 0;         ///< 10
    std::int32_t decoration = 0;     ///< 11
    std::int32_t font = -2;          ///< 12 (-2: not gathered)
    std::int32_t slant = 0;          ///< 13
    std::int32_t stretch = 0;        ///< 14
    KxLineType* lineType = nullptr;  ///< 15
    std::int32_t lineTypeDiffers = 0;
    std::int32_t lineFactor = 0;        ///< 17
    std::int32_t lineGaps = 0;          ///< 18
    KxPattern* pattern = nullptr;       ///< 19
    KxLineType* areaLineType = nullptr; ///< 20
    std::int32_t areaLineTypeDiffers = 0;
    std::int32_t areaLineFactor = 0;  ///< 22
    std::int32_t patternFactor = 0;   ///< 23
    std::int32_t patternRotation = 0; ///< 24
    std::int32_t patternRelative = 0; ///< 25
    std::int32_t boundaryVisible = 0; ///< 26
    std::int32_t imageRotation = 0;   ///< 27
    std::int32_t imageScale = 0;      ///< 28
    std::int32_t imageFixed = 0;      ///< 29
    std::int32_t imageColor = 0;      ///< 30
    std::int32_t textBackground = 0;  ///< 31
    std::int32_t assignmentLine = 0;  ///< 32
    std::int32_t textGaps = 0;        ///< 33
    std::int32_t reserved = 0;
    KxLineType* slopeLineType = nullptr; ///< 35
    std::int32_t slopeLineTypeDiffers = 0;
    std::int32_t slopeLineFactor = 0;       ///< 37
    std::int32_t slopeEdges = 0;            ///< 38
    std::uint32_t textBackColor = 0xFFFFFF; ///< 39
    std::int32_t slopeRatio = 0;            ///< 40
    std::int32_t slopeSpacing = 0;          ///< 41
    std::int32_t kind = -1;                 ///< detected kind

    /// The integer field of a property code; null for the reference codes and unknown codes.
    std::int32_t* Value(int code);
    const std::int32_t* Value(int code) const;
    /// The line type of code 15, 20 or 35 (any other: the polylines'), and its differs flag.
    KxLineType* LineTypeOf(int code) const;
    void SetLineTypeOf(int code, KxLineType* type, std::int32_t differs);
    std::int32_t LineTypeDiffersOf(int code) const;
};

/// The values of one picked element, each in the element's own unit: rotations in degrees relative to the plan
/// angle in [0, 360] (slant without plan angle), symbol size and text height in centimetres, factors, ratio,
/// spacing and image scale as stored, the pattern rotation as the angle from the longest side when stored so
/// (code 25 then 1); integers and switches as whole numbers.
struct KxSelEditSource
{
    static constexpr int kCodes = 42;

    const tagDRAWDESC* element = nullptr;
    std::int32_t kind = -1; ///< -1 while nothing is picked
    KxLayer* layer = nullptr;
    std::int32_t colorMode = -1; ///< 1 layer colour, 2 own colour
    std::uint32_t color = 0;     ///< the own colour, or the layer's for mode 1
    std::int32_t weightIndex = -1;
    std::int32_t weightsOffered = 1;
    std::array<double, kCodes> values{};
    KxSymbol* symbol = nullptr;
    KxPattern* pattern = nullptr;
    KxLineType* lineType = nullptr;
    /// Gradient colours of an image of colour mode 1.
    std::uint32_t gradient1 = 0;
    std::uint32_t gradient2 = 0xFFFFFF;

    KxSelEditSource() { values[12] = -2.0; }
};

class KxSelEditProperties
{
public:
    /// Slots of the records that the editor reads and writes (the layouts of KxDrawDesc).
    enum RecordSlot : int
    {
        kSymbolSize = 3,
        kSymbolAngle = 4,
        kImageScale = 2,
        kImageAngle = 3,
        kImageColor1 = 4,
        kImageColor2 = 5,
        kSlopeFactor = 0,
        kSlopeSpacing = 1,
        kSlopeRatio = 2,
        kSlopeEdges = 3,
    };
    /// The kinds of the property lists, with the map-service image kept out.
    static constexpr int kNoKind = -1;
    static constexpr int kMixed = 0;
    static constexpr int kWMS = 6;

    /// The property codes of a kind in list order (empty for no, mixed or unknown kind).
    static const std::vector<int>& Codes(int kind);
    /// The plan angle of a sheet (degrees): 0 with plan coordinates.
    static double PlanAngle(const KxDrawSheet& sheet, bool planCoordinates);

    /// The detected kind over the selections of the sheets, locked elements included (traced per element).
    static int DetectElType(const std::vector<KxDrawSheet*>& sheets);
    /// The record over the unlocked selected elements of the sheets; `count` (may be null) gets the number of all
    /// selected elements of the sheets.
    static SELPROPS CollectProperties(const std::vector<KxDrawSheet*>& sheets, bool planCoordinates,
                                      std::int64_t* count);
    /// 1 when the records are equal in the common values and in those of their kind, else 0.
    static int SameProperties(const SELPROPS& a, const SELPROPS& b);
    /// The values of a picked element (none for null and map-service images: kind -1).
    static KxSelEditSource ReadSource(const tagDRAWDESC* element, double planAngle);

    // ---- Conversions shared with the editor and the apply step ------------------------------------------------

    /// `AdaptCyclically` about 180 with period 360: [0, 360].
    static double Normalised(double degrees);
    /// Degrees x 10000 of the normalised angle, rounded.
    static std::int32_t AngleValue(double degrees);
    /// Value x 10000 (or x 100000 for centimetre sizes shown in millimetres), rounded.
    static std::int32_t Scaled(double value);
    static std::int32_t SizeValue(double centimetres);
    /// The colour mode of an image: 0 when either gradient colour is negative, else 1 with an own colour, else 2.
    static int ImageColorMode(const tagDRAWDESC* image);
    /// The weight index of a pen word: (byte & 0xF) + 2 for an own weight, else 1.
    static int WeightIndex(std::uint32_t pen);
    /// The shown pattern rotation of an area (degrees) and whether it counts from the longest side.
    static double ShownPatternAngle(const tagDRAWDESC* area, bool* relative);
};
