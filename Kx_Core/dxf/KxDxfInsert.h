#pragma once
// KxDxfInsert: what a DXF INSERT gives the drawing: the point name, height and description taken from its
// attributes by the tags the user chose, the symbol scale, whether it lies so far outside the drawing's range that
// it is exploded, and the explosion of a symbol element into placed copies of its symbol's items.
//
// Attribute names: position 0 the point name, 1 the height, 2 and later the description ("|"-separated, trailing
// "|" removed); the name "* Blockname" stands for the block name, "(Leerer Name)" for an attribute without tag.
// The explosion walks nested symbols with an explicit stack: at most 32 levels and 10^6 elements, so blocks that
// insert each other many times per level cannot multiply without end; beyond that it stops and says so.
// Plan coordinates, angles in degrees counter-clockwise. UI thread (symbols and layers of the application).

#include "geometry/KxRect.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

struct tagDRAWDESC;

/// One ATTRIB of an INSERT.
struct KxDxfAttribute
{
    QString tag;
    QString value;
    int flags = 0; ///< 1 invisible
};

/// The values an INSERT's attributes give its symbol.
struct KxDxfInsertValues
{
    QString name;        ///< point name
    double height = 0.0; ///< the insertion point's z unless the height attribute holds a value
    QString description; ///< the further values, "|"-separated
};

class KxDxfInsert
{
public:
    /// The limits of an explosion.
    static constexpr int kMaxDepth = 32;
    static constexpr std::int64_t kMaxElements = 1000000;

    /// Drawing mode: for each position of `names` the block name or the value (trimmed) of the first attribute of
    /// that tag; the height read as a decimal number where the value is not empty (a text that is no number gives
    /// 0), else `z`.
    static KxDxfInsertValues DrawingValues(const QStringList& names, const std::vector<KxDxfAttribute>& attributes,
                                           const QString& block, double z);
    /// Point mode: one value per position of `names`; a later non-empty attribute of a tag overwrites an earlier
    /// one; the first position named "* Blockname" gets the block name when it is not empty.
    static QStringList PointValues(const QStringList& names, const std::vector<KxDxfAttribute>& attributes,
                                   const QString& block);
    /// The symbol scale of the x scale factor: |sx|, at most 100.
    static double SymbolScale(double sx);
    /// True when the point (drawing units) lies outside `clip` grown by 3 on every side (never for an empty clip).
    static bool OutsideRange(const KxRect& clip, double x, double y);
    /// Appends to `out` placed copies (the caller's) of the items of the symbol element `element`: scaled by its
    /// scale, turned by its rotation, moved to its position; a copy on layer "0" (or "LAYER0", where the symbol
    /// import puts DXF layer "0") takes the element's layer, one
    /// with a by-block pen the element's colour; nested symbol elements are exploded in turn. False when the depth
    /// or element limit cut the explosion (what was made stays in `out`).
    static bool ExplodeSymbolElement(const tagDRAWDESC* element, std::vector<tagDRAWDESC*>& out);
};
