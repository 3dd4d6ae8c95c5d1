#pragma once
// KxLineType: one line type - a dash pattern that repeats along a polyline with a fixed period. One period
// is a small drawing: a chain of drawing elements (polylines for dashes, symbols, texts, areas) in plan
// centimetres, x along the line from the period's start, y across it (to the left of the direction).
//
// The built-in types are numbered 1 to 6 and named by their number; every type read from a file or made
// for a name has number -100. A type is internal when its number is -99 or more.
//
// Until the table expands the geometry (KxLineTypes::ExpandGeometry) a type read from a file holds its
// definition lines as read; afterwards its draw items. The draw items are owned; the drawing context
// (the table's) is not.
//
// Drawing works in device pixels: Draw walks along a device polyline and draws the period's items again
// and again, continuing the pattern from one segment (and, without restart, one call) to the next.
// UI thread only.
//
// The members that work on the drawing elements of the period (KxLineType.cpp, KxLineTypeDraw.cpp) sit
// beside the drawing store in drawing/, which draws with the line types.

#include <QString>
#include <QStringList>

class KxDXFWriter;
class KxFeedback;
class KxLineTypeDC;
class QPoint;
class QRegion;
struct tagDRAWDESC;

class KxLineType
{
public:
    /// The number of every type that is not built in.
    static constexpr int kFileNumber = -100;

    /// Empty name, number -100, period 1.0, no items, no drawing context.
    KxLineType();
    KxLineType(const QString& name, double period);
    virtual ~KxLineType();
    KxLineType(const KxLineType&) = delete;
    KxLineType& operator=(const KxLineType&) = delete;

    const QString& GetName() const { return m_name; }
    void SetName(const QString& name) { m_name = name; }
    int GetNumber() const { return m_number; }
    /// Sets the number and names the type by it ("%d").
    void SetNumber(int number);
    double GetPeriod() const { return m_period; }
    void SetPeriod(double period) { m_period = period; }
    KxLineTypeDC* GetLineTypeDC() const { return m_pLineTypeDC; }
    void SetLineTypeDC(KxLineTypeDC* dc) { m_pLineTypeDC = dc; }
    /// 1 for the built-in types (number -99 or more).
    int IsInternal() const { return m_number >= -99 ? 1 : 0; }
    /// Writes the LTYPE record of the line type through the writer (dxf/KxLineTypeDxf.cpp): its name converted
    /// for the writer's version, flags 64; a built-in type with its dash pattern (KxLineTypes::GetDxfPattern)
    /// described "ORTELA internal linetype", any other continuous as "ORTELA custom linetype". A type numbered
    /// as built in beyond 1 to 6 writes nothing.
    void WriteToDxf(KxDXFWriter* writer) const;

    tagDRAWDESC* GetDrawItems() const { return m_pItems; }
    /// Frees the draw items and empties the chain.
    void DeleteDrawItems();
    /// Appends the chain (owned from now on) after the last draw item; refuses (question 5372, the chain
    /// stays the caller's) a chain whose polylines refer to this type, directly or through further line
    /// types. 0 for a null chain or a refusal. The question goes to the feedback (null: the program's).
    int AddDrawItem(tagDRAWDESC* chain, KxFeedback* feedback = nullptr);
    /// 1 when a polyline or area item of `type` refers to `target` (null: `type` itself), directly or
    /// through the items of the line types it refers to; also 1 when `type` is the target.
    static int CheckSelfReference(const KxLineType* type, const KxLineType* target);

    void AddMetaString(const QString& line) { m_definition.append(line); }
    QStringList* GetMetaString() { return &m_definition; }
    const QStringList& GetDefinitionLines() const { return m_definition; }

    /// Names (case ignored) first; then a period differing by more than 1e-4 gives -1; then 0 when the
    /// item chains are equal within 1e-4, else -1.
    int CompareTo(const KxLineType& other) const;
    /// A new type (the caller's) with name, number, period, drawing context and a copy of every draw item;
    /// definition lines are not copied. Null when an item cannot be copied.
    static KxLineType* CopyLineType(const KxLineType* type);
    /// The DXF-safe form of a line-type name (default "LINE").
    static QString MakeDxfName(const QString& name);

    /// Draws the polyline of `count` device points into the drawing context's device context with the
    /// selected pen. Type 1 is one polyline; any other type draws its period's polyline items, scaled by
    /// the context's centimetre-to-pixel factor times `factor`, from the running length on (0 with
    /// restart). Symbol, text and area items are not drawn yet (there is no element rendering to draw
    /// them with); `origin` and `clip` are theirs.
    void Draw(const QPoint* points, int count, const QPoint& origin, double factor, const QRegion* clip, int restart);
    /// Pixel length of the polyline drawn so far in the current drawing pass.
    double GetRunningLength() const { return m_runningLength; }

private:
    QString m_name;
    int m_number = kFileNumber;
    double m_period = 1.0;
    tagDRAWDESC* m_pItems = nullptr;
    double m_runningLength = 0.0;
    KxLineTypeDC* m_pLineTypeDC = nullptr;
    QStringList m_definition;
};
