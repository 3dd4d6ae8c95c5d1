#pragma once
// KxDrawSelCriteria: the criteria of the selection by properties and the matching of drawing elements against them -
// layers, colour, line weight, element type and, per element type, a set of ticked properties (rotation, size, line
// type, symbol, font, pattern, ...) each with its criterion value. The criteria are built by hand or taken from one
// element (TakeFrom); Apply adds the matching elements of a sheet to its selection or removes them from it.
//
// Property keys (the numbers of the dialog's rows) and their element values:
//   polyline   15 line type, 17 line-type factor, 18 gaps
//   symbol      5 rotation (degrees), 6 size (mm on paper), 7 symbol
//   text        8 rotation (degrees), 9 height (mm), 10 anchor, 11 decoration, 12 font, 13 slant (degrees),
//              14 stretch, 31 background (0 colour, 1 transparent, 2 background), 35 background colour (RGB),
//              32 assignment line, 33 gaps
//   area       20 line type, 22 line-type factor, 19 pattern, 23 pattern factor, 24 pattern rotation (degrees),
//              25 rotation referred to the longest side, 26 boundary visible
//   image      27 rotation (degrees), 28 scale (world units in world mode), 29 fixed position, 30 colour
//              (0 own colours, 1 gradient, 2 from layer), 34 translucent (drawn with an opacity
//              below 100 %)
//   slope      36 line type, 37 line-type factor, 38 edges visible, 40 ratio short / long, 41 hatch spacing
// Map-service images have none. Rotations are the element's angle minus the plan angle (0 in plan coordinates, else
// the plan direction of bearing 100 gon), moved by whole turns into 0 .. 360. Numbers match within 1e-6; flags,
// anchors, fonts and colours must be equal; line types, symbols and patterns must be the same table entry; the edge
// flag of slopes must equal the stored value exactly.
//
// Sizes are millimetres on paper (sheet centimetres x 10); the image scale is a plan length in plan coordinates and
// the world length of it otherwise (rounded to 4 decimals when taken from an element).
//
// No window; UI thread only (the sheets' selections are changed).

#include <array>
#include <cstdint>
#include <functional>
#include <set>
#include <vector>

class KxDrawSheet;
class KxLayer;
struct tagDRAWDESC;

/// One criterion value: a number or a table entry (line type, symbol, pattern), by the key's kind.
struct KxSelCriterion
{
    double number = 0.0;
    void* pointer = nullptr;
};

/// What the ticked plans hold: the element types present and the element counts.
struct KxSelPlanCounts
{
    /// Bit t - 1 set when element type t occurs (on a visible layer).
    unsigned types = 0;
    /// Elements on visible layers, selected elements.
    std::int64_t elements = 0;
    std::int64_t selected = 0;
};

class KxDrawSelCriteria
{
public:
    /// How the element value of a key is compared with the criterion.
    enum class Test
    {
        kNone,      ///< listed only
        kTolerance, ///< |criterion - value| <= 1e-6
        kEqual,     ///< equal integers
        kSame,      ///< the same table entry
        kExact      ///< the stored number equals the criterion exactly
    };
    /// Colour and weight criteria: all, from the layer, own (colour) or own weight k - 2 (weight index k >= 2).
    enum Source : int
    {
        kAll = 0,
        kFromLayer = 1,
        kOwn = 2,
    };
    static constexpr double kTolerance = 1e-6;
    /// The highest property key.
    static constexpr unsigned kMaxKey = 41;

    KxDrawSelCriteria();

    // ---- Keys ---------------------------------------------------------------------------------------------------

    /// The element type the key belongs to (0 for an unknown key).
    static unsigned TypeOfKey(unsigned key);
    static Test TestOfKey(unsigned key);
    /// The keys of an element type in the order of its property rows (none for 0, 6 and unknown types).
    static const std::vector<unsigned>& KeysOfType(unsigned type);
    /// The default criterion of the key (before anything was taken or chosen).
    static KxSelCriterion DefaultOf(unsigned key);

    // ---- Element values ------------------------------------------------------------------------------------------

    /// The value of the key that the element has on `sheet` (its plan angle and length scale), as a click takes it.
    KxSelCriterion ValueOf(unsigned key, const tagDRAWDESC* e, const KxDrawSheet& sheet) const;
    /// The plan angle in degrees: 0 in plan coordinates, else the sheet's direction of bearing 100 gon.
    double PlanAngle(const KxDrawSheet& sheet) const;

    // ---- Criteria ------------------------------------------------------------------------------------------------

    /// Every criterion back to its default (criterion type all, no layers, no keys, colour and weight all).
    void Reset();
    /// Takes the criteria of one element on `sheet`: its layer alone, colour from layer or own (with the colour),
    /// weight from layer or own, its type, every key of the type ticked with the element's value.
    void TakeFrom(const tagDRAWDESC* e, const KxDrawSheet& sheet);

    const KxSelCriterion& Get(unsigned key) const;
    void Set(unsigned key, const KxSelCriterion& value);
    double GetNumber(unsigned key) const { return Get(key).number; }
    void SetNumber(unsigned key, double value);
    void* GetPointer(unsigned key) const { return Get(key).pointer; }
    void SetPointer(unsigned key, void* value);

    std::set<KxLayer*> m_setLayers;    ///< ticked layers (an element must lie on one)
    std::set<std::uint64_t> m_setKeys; ///< ticked properties (keys of other types are passed over)
    int m_nColorIndex = kAll;
    std::uint32_t m_nColor = 0; ///< RGB of the own colour (index 2)
    int m_nWeightIndex = kAll;  ///< 0 all, 1 from layer, k >= 2 own weight k - 2
    unsigned m_nType = 0;       ///< 0 all, else an element type 1 .. 7
    int m_bPlanCoordinates = 0; ///< plan coordinates: no plan angle, image scales in plan units

    // ---- Matching ------------------------------------------------------------------------------------------------

    /// The element matches on `sheet`: layer, colour (not for images), weight, type, then every ticked key of the
    /// type. Call Prepare for the sheet first.
    bool Match(const tagDRAWDESC* e) const;
    /// Fixes the plan angle and length scale of the sheet and the ticked keys of the type for Match.
    void Prepare(const KxDrawSheet& sheet);

    /// Progress in percent, handed on only when the rounded percent changes.
    using Progress = std::function<void(int percent)>;
    /// Adds (add) the unselected matching elements on visible layers to the sheet's selection, or removes (not
    /// add) the matching selected ones whatever their layer's visibility; the elements are walked in drawing order.
    /// `visited` counts the elements looked at on from its value, for the progress against `total`. The number of
    /// elements whose selection changed.
    std::int64_t Apply(KxDrawSheet& sheet, bool add, std::int64_t& visited, std::int64_t total,
                       const Progress& progress);

    // ---- Over plans ----------------------------------------------------------------------------------------------

    /// The element types present and the counts over the plans.
    static KxSelPlanCounts CountPlans(const std::vector<KxDrawSheet*>& sheets);
    /// The values of a two- or three-valued key that occur on elements of its type: bit 1 value 0, bit 2 value 1,
    /// bit 4 value 2 (flags count any stored nonzero value as 1; a text background outside 0 .. 2 sets none). The
    /// walk stops once every value was seen. 0 for keys of other kinds.
    static unsigned Usage(const std::vector<KxDrawSheet*>& sheets, unsigned key);

private:
    bool MatchPen(const tagDRAWDESC* e) const;
    bool MatchKey(unsigned key, const tagDRAWDESC* e) const;
    /// The value under a plan angle (degrees) and a length scale (world length of a plan length of 1).
    static KxSelCriterion ValueAt(unsigned key, const tagDRAWDESC* e, double planAngle, double worldPerPlan);
    /// The world length of a plan length of 1 on the sheet (1 in plan coordinates).
    double WorldPerPlan(const KxDrawSheet& sheet) const;

    std::array<KxSelCriterion, kMaxKey + 1> m_values{};
    std::vector<unsigned> m_arrTicked; ///< prepared: ticked keys of the type that have a test
    double m_dPlanAngle = 0.0;         ///< prepared: degrees
    double m_dWorldPerPlan = 1.0;      ///< prepared: world length of a plan length of 1
    double m_dPlanPerWorld = 1.0;      ///< prepared: plan length of a world length of 1
};
