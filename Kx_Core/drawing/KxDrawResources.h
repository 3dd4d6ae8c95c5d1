#pragma once
// KxDrawResources: the look-ups of line types, symbols and hatch patterns that the drawing state makes
// when it creates elements. Line types come from the line-type table (KxLineTypes) handed in, symbols from
// the symbol table (KxSymbols) handed in, hatch patterns from the application's pattern table
// (KxCoreServices::GetPatterns). Elements store what these functions give.

#include <QString>
#include <cstdint>

class KxLineType;
class KxLineTypes;
class KxPattern;
class KxRect;
class KxSymbol;
class KxSymbols;
class QPoint;
class QRegion;
namespace kxw
{
class DC;
}

class KxDrawResources
{
public:
    /// The line type of the number in the table (a temporary one made for a number it lacks); null for 0
    /// or without a table.
    static KxLineType* GetLineType(KxLineTypes* table, int number);
    /// The line type of the name (LineTypeKey), a temporary one made when the table lacks it; null
    /// without a table.
    static KxLineType* GetLineType(KxLineTypes* table, const QString& name);
    /// The key under which a line type is looked up: the trimmed name, "1" for an empty one.
    static QString LineTypeKey(const QString& name);
    /// The visible symbol of the number (KxSymbols::GetSymbol); null without a table or such a symbol.
    static KxSymbol* GetSymbol(KxSymbols* table, int number);
    /// The visible symbol of the name, a placeholder made when the table lacks it (the built-in "99" for
    /// an empty name); null without a table.
    static KxSymbol* GetSymbol(KxSymbols* table, const QString& name);
    /// The symbol data set of the name in that scope; null when there is none.
    static KxSymbol* GetSymbolDataSet(KxSymbols* table, const QString& name, int scope);
    /// True when the symbol has a centre variant (drawn with a negative number).
    static bool HasCenter(const KxSymbol* symbol);
    /// The box of the symbol's drawing in symbol units (unscaled, unturned, about its base point); no symbol,
    /// or one without extent, measures as its base point.
    static void GetSymbolBox(const KxSymbol* symbol, KxRect* box);
    /// Distance of a point in symbol units (relative to the base point) to the symbol's drawing
    /// (KxSymbol::GetMinDist); without a symbol the distance to the base point.
    static double GetSymbolMinDist(const KxSymbol* symbol, double x, double y);
    /// The hatch pattern of the name in the scope (-1 the visible one) of the application's pattern table,
    /// a solid temporary one made when the table lacks it.
    static KxPattern* GetPattern(const QString& name, int scope);
    /// True when the pattern fills its area uniformly (KxPattern::HasSolidStyle); none answers false.
    static bool HasSolidStyle(const KxPattern* pattern);
    /// The names under which the metafile writes a line type, symbol or pattern; empty for none.
    static QString LineTypeName(const KxLineType* lineType);
    static QString SymbolName(const KxSymbol* symbol);
    static QString PatternName(const KxPattern* pattern);

    /// Draws the symbol at the device centre, `side` pixels wide and high, turned by `angle` degrees (the view
    /// rotation included), simplified or not (KxSymbol::Draw), into dc; its table's drawing context is bound
    /// to dc when it is bound elsewhere. Null symbols and device contexts that draw nowhere draw nothing.
    static void DrawSymbol(const KxSymbol* symbol, kxw::DC* dc, const QPoint& centre, double side, double angle,
                           int simplified = 0);
    /// The pattern covering the plan rectangle (KxPattern::Draw: the caller has set the clip region),
    /// solid patterns in the fill colour (COLORREF), at the pattern factor and angle (degrees), within the
    /// time budget {start, limit in ms} or without one (null). A null pattern draws nothing.
    static void DrawPattern(KxPattern* pattern, kxw::DC* dc, const KxRect& rect, const double view[5],
                            std::int64_t* timeBudget, std::uint32_t fillColour, double factor, double angle);
};
