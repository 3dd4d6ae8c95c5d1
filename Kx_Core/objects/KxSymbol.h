#pragma once
// KxSymbol: one point symbol of the symbol table (KxSymbols). A symbol is either built in - numbers 1 to 99
// named "1" to "99", and -n (named "-n") for the shapes with a centre dot drawn without the dot; their
// shapes are drawn from code - or user-defined: number -100, a named chain of drawing elements (draw
// items) in symbol units that may refer to other symbols (symbol items).
//
// Symbol units: a symbol is designed in a square of side 1 around its insertion point, x to the right, y
// up. Drawn at size s and rotation a (degrees, counter-clockwise) a symbol point (x, y) lies at the
// insertion point plus s * (x cos a - y sin a, x sin a + y cos a).
//
// Until the table expands the geometry (KxSymbols::ExpandGeometry) a file symbol holds its lines of the
// drawing text metafile as read (kept lines); afterwards its draw items. The draw items are owned (one C
// heap block each, linked through pNext); the drawing context (the table's) is not.
//
// Nesting: every walk through nested symbols (self-reference check, nested list) keeps a set of the
// symbols it has entered, so that a cycle that got in anyway (hand-made chains, imports) ends the walk
// instead of recursing without end; AddDrawItem with the check refuses chains that would close a cycle.
//
// Where the members live: beside the drawing store, whose element records they handle and which draws with
// the symbols, drawing/KxSymbol.cpp (data, draw items, nesting, copy, comparison), drawing/KxSymbolGeometry.cpp
// (box, distance, base point, fitting) and drawing/KxSymbolDraw.cpp (Draw); KxSymbolBuiltin.cpp (DrawPoint,
// DrawBaseSymbol) and KxSymbolBuiltInTables.cpp (HasCenter, the built-in boxes) here; dxf/KxSymbolDxf.cpp (WriteToDxf,
// WriteToDxfCustom) beside the DXF writer, the DXF blocks of the built-in shapes (WriteToDxfInternal) in
// dxf/KxSymbolBuiltinDxf.cpp.
//
// UI thread only.

#include "geometry/KxRect.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

class KxDXFWriter;
class KxFeedback;
class KxPoint;
class KxSymbolDC;
class QPoint;
class QRegion;
class QSize;
struct tagDRAWDESC;

class KxSymbol
{
public:
    /// The number of every user-defined symbol.
    static constexpr int kUserNumber = -100;
    /// The built-in point symbol (drawn as one pixel); also the shape of placeholders.
    static constexpr int kPointNumber = 99;
    /// Largest magnitude of a built-in number.
    static constexpr int kBuiltInCount = 99;

    /// Empty name, number -100, no draw items, no kept lines, no drawing context, empty box, base point 0.
    KxSymbol();
    explicit KxSymbol(const QString& name);
    /// Frees the draw items.
    virtual ~KxSymbol();
    KxSymbol(const KxSymbol&) = delete;
    KxSymbol& operator=(const KxSymbol&) = delete;

    // ---- Attributes ---------------------------------------------------------------------------------

    const QString& GetName() const { return m_name; }
    void SetName(const QString& name) { m_name = name; }
    int GetNumber() const { return m_number; }
    /// Stores the number and names the symbol by it ("-5" for -5); for magnitudes 1 to 99 the symbol takes
    /// that built-in symbol's box.
    void SetNumber(int number);
    /// 1 for built-in symbols (number -99 or more).
    int IsInternal() const { return m_number >= -kBuiltInCount ? 1 : 0; }
    /// A built-in symbol is a point when its magnitude is 99; a user-defined one when every draw item is a
    /// symbol item of a point symbol (also without draw items).
    int IsPoint() const;
    /// 1 for the built-in shapes with a centre dot (1, 5, 9, 13, 22, 23, 24, 25, 28, 29, 38, 46, 47); the
    /// sign is ignored; 0 for magnitudes of 100 and more.
    static int HasCenter(int number);
    /// The box of the built-in shape of the magnitude 1 to 99 in symbol units; the empty box otherwise.
    static KxRect GetBuiltInBox(int number);

    /// Kinds of walks through nested symbols (measuring, hit-testing, drawing). A symbol that is in a walk
    /// of a kind is not entered again by that kind, so that a cycle of nested symbols ends the walk.
    enum WalkKind : unsigned
    {
        kWalkBox = 1,
        kWalkDistance = 2,
        kWalkDraw = 4,
    };
    /// Marks the symbol as walked by the kind and answers 1; 0 (nothing marked) when it is walked already.
    int EnterWalk(unsigned kind) const;
    void LeaveWalk(unsigned kind) const { m_walking &= ~kind; }
    KxSymbolDC* GetSymbolDC() const { return m_pSymbolDC; }
    void SetSymbolDC(KxSymbolDC* dc) { m_pSymbolDC = dc; }

    // ---- Draw items and kept lines ------------------------------------------------------------------

    /// Appends the chain (owned from now on) behind the last draw item. With check, a chain whose symbol
    /// items would make this symbol refer to itself (directly or through other symbols) is refused with
    /// message 5353 through the feedback (null: the program's) and stays the caller's. 0 for a null chain
    /// or a refusal, else 1.
    int AddDrawItem(tagDRAWDESC* chain, int check, KxFeedback* feedback = nullptr);
    tagDRAWDESC* GetDrawItems() const { return m_pItems; }
    /// Unlinks and frees that item; 1 when it was found.
    int DeleteDrawItem(tagDRAWDESC* item);
    /// Frees all draw items.
    void DeleteDrawItems();
    void AddMetaString(const QString& line) { m_kept.append(line); }
    QStringList* GetMetaString() { return &m_kept; }
    const QStringList& GetKeptLines() const { return m_kept; }

    // ---- Nesting ------------------------------------------------------------------------------------

    /// 1 when one of this symbol's own draw items is a symbol item of `other`; built-in symbols answer 0.
    int HasNested(const KxSymbol* other) const;
    /// Appends the symbols this one uses, directly or indirectly, in walk order (a symbol used twice is
    /// listed twice); the count appended. Built-in symbols list the shapes they are drawn from, taken
    /// from the application's symbol table. A symbol met again inside its own walk is not entered again.
    std::int64_t GetNestedSymbols(std::vector<KxSymbol*>* list) const;
    /// 1 when `symbol` leads to `target` through its symbol items (null target: `symbol` itself, which
    /// then must be reached through its items); also 1 when `symbol` is the target. Built-in symbols are
    /// not entered. Cycles among the symbols walked end the walk.
    static int CheckSelfReference(const KxSymbol* symbol, const KxSymbol* target);

    // ---- Geometry -----------------------------------------------------------------------------------

    /// The symbol's box into `box`: built-in symbols their fixed box; user-defined ones the union of the
    /// extents of the draw items (empty without), cached until the items change. A nested symbol that is
    /// already being measured further up (a cycle) adds nothing.
    void GetBoundingBox(KxRect* box) const;
    /// Distance of the point (symbol units): built-in symbols the smaller of the distances to the origin
    /// and to the box centre; user-defined ones the smallest distance to a draw item (1e20 without).
    double GetMinDist(double x, double y) const;
    void SetBasePoint(double x, double y, double z);
    void GetBasePoint(double* x, double* y, double* z) const;
    /// Moves every draw item by minus the base point (plane only) and sets its x and y to 0.
    void ShiftToBase();
    /// Fits the draw items into the square -0.5 to 0.5: a symbol whose box holds the origin is only
    /// scaled, others are centred too.
    void Adjust();

    // ---- Copies, comparison, names ------------------------------------------------------------------

    /// A new symbol (the caller's) with name, number, drawing context, box and a copy of every draw item;
    /// kept lines and base point are not copied. Null when an item cannot be copied.
    static KxSymbol* CopySymbol(const KxSymbol* symbol);
    /// Names as the table orders them (case ignored, numbers first); with equal names 0 when the draw
    /// items are equal within 1e-4 (symbol items by the names of their symbols), else -1.
    int CompareTo(const KxSymbol& other) const;
    /// The DXF-safe form of a symbol name ("SYMBOL" for an empty one).
    static QString MakeDxfName(const QString& name);

    // ---- Drawing (the symbol drawing) ---------------------------------------------------------------

    /// Draws the symbol at the plan position, size (plan units) and rotation (degrees) with the view
    /// transform (origin x, y, pixels per unit x, y, view rotation) into the drawing context's device
    /// context. 1 when something was drawn or walked, 0 for a user-defined symbol without draw items.
    int Draw(const KxPoint& position, double size, const double view[5], const QPoint& offset, double rotation,
             int simplified, const QRegion* clip, int* deviceFont);
    /// The point marker at the device point: one pixel, or a 3-pixel cross with cross points on.
    static void DrawPoint(KxSymbolDC* dc, const QPoint& point);
    /// Draws the built-in shape of the magnitude of `number` at the centre, size (pixels) and rotation
    /// (degrees, view rotation included) with the current pen and brush.
    static void DrawBaseSymbol(KxSymbolDC* dc, int number, const QPoint& centre, const QSize& size,
                               const double& rotation);

    // ---- DXF ----------------------------------------------------------------------------------------

    /// The block of the symbol (name: the given one or the symbol's): the built-in shape or the draw
    /// items. 1.
    int WriteToDxf(KxDXFWriter* writer, const QString* blockName, const QString* attDefs);
    /// The block of a built-in shape.
    int WriteToDxfInternal(KxDXFWriter* writer, const QString* blockName, const QString* attDefs);
    /// The block of a user-defined symbol: its draw items on layer "0", colour by block; images are left
    /// out, a hatch that cannot be written is left out with warning 5357 in the error file. 1.
    std::int64_t WriteToDxfCustom(KxDXFWriter* writer, const QString* blockName, const QString* attDefs);

    // ---- Built-in shapes in the simplified mode -----------------------------------------------------

    /// The built-in number drawn instead of one of magnitude 0 to 99 in the simplified (overview) mode, a
    /// plainer shape - a negative one drawn without centre dot; other numbers are given back unchanged.
    static int GetSimplifiedNumber(int number);

private:
    std::int64_t CollectNested(std::vector<KxSymbol*>* list, std::vector<const KxSymbol*>& path) const;
    static int ReachesTarget(const KxSymbol* symbol, const KxSymbol* target, std::vector<const KxSymbol*>& visited);

    QString m_name;
    int m_number = kUserNumber;
    tagDRAWDESC* m_pItems = nullptr;
    QStringList m_kept;
    KxSymbolDC* m_pSymbolDC = nullptr;
    mutable int m_boxDirty = 0;
    mutable KxRect m_box;
    mutable unsigned m_walking = 0;
    double m_baseX = 0.0;
    double m_baseY = 0.0;
    double m_baseZ = 0.0;
};
