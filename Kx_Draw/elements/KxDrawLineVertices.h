#pragma once
// KxDrawLineVertices: the vertex list of the polyline and area element dialogs, the master copy of the line's
// geometry while it is edited. One row per vertex in line order, then always one empty trailing row; a row holds
// six cells: name, X (east), Y (north), height, radius and type. Row i's radius and type describe the segment
// from vertex i to vertex i + 1 (the radius of the last vertex row is never used).
//
// Units: in plan coordinates X and Y are plan centimetres (5 decimals) and radii plan centimetres; in world
// coordinates X and Y are metres through the sheet's plan transformation (4 decimals) and radii metres (plan
// radius / (100 x the sheet's x scale factor)). Heights are metres; an empty height cell reads as 0. Radii are
// signed: positive for a clockwise arc, negative for a counter-clockwise one; type "x" (any case) marks the arc
// that spans more than a half circle.
//
// The list turns into a polyline or area element (ToElement) and is filled from one (Fill); it switches between
// plan and world coordinates, deletes vertex rows (the segment that then joins the neighbours becomes straight),
// reverses the line, and takes clicks as new or moved vertices (optionally joined by an arc tangential to the segment
// before). With a reduction bound and switched on, radii in world coordinates are shown in the measuring horizon:
// every conversion between a radius cell and a plan radius then passes the reduction.
//
// Qt Core only; no state beyond the rows (with their plan positions kept for the clicks), the mode and the sheet it
// reads its transformation from.

#include "elements/KxSegmentGrid.h"
#include "geometry/KxPoint.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class KxDrawBase;
struct tagDRAWDESC;
struct tagPOLYVERTEX;

class KxDrawLineVertices
{
public:
    enum Column
    {
        kName = 0,
        kX = 1,
        kY = 2,
        kHeight = 3,
        kRadius = 4,
        kType = 5,
        kColumns = 6,
    };

    /// A plan position with its height.
    struct Point3
    {
        double x = 0.0;
        double y = 0.0;
        double z = 0.0;
    };

    /// The name shown for a vertex (the sheet's symbol at it), empty when none.
    using NameLookup = std::function<QString(const tagPOLYVERTEX& vertex)>;
    /// The distance reduction between two world points with their heights (0: none): direction 1 turns a length
    /// of the list (measuring horizon) into a grid length, direction 0 the other way; the sign is kept.
    using Reduction = std::function<double(const KxPoint& worldA, double zA, const KxPoint& worldB, double zB,
                                           double length, int direction)>;
    /// The cells of the arc a tangential click gives the row before the new vertex.
    struct ArcCells
    {
        bool found = false;
        QString radius;
        QString type;
    };

    /// A list with its trailing row only, converting through `sheet` (which must outlive the list).
    explicit KxDrawLineVertices(const KxDrawBase* sheet, bool planCoordinates = true);

    // ---- Rows ---------------------------------------------------------------------------------------------------

    bool IsPlanCoordinates() const { return m_bPlan; }
    /// Binds another sheet and takes the mode as the cells are written now (nothing is converted).
    void Bind(const KxDrawBase* sheet, bool planCoordinates)
    {
        m_pSheet = sheet;
        m_bPlan = planCoordinates;
        DropPlan();
    }
    /// Rows including the trailing row.
    int RowCount() const { return static_cast<int>(m_rows.size()); }
    /// The vertex rows: all but the trailing row, and that one too when its X or Y cell is not empty.
    int VertexRowCount() const;
    QStringList Row(int row) const { return m_rows.at(static_cast<std::size_t>(row)); }
    QString Cell(int row, int column) const;
    void SetCell(int row, int column, const QString& text);
    /// Inserts a row of six cells (missing cells empty) before `row`.
    void InsertRow(int row, const QStringList& cells);
    void RemoveRow(int row);
    /// Only the trailing row remains.
    void Clear();
    /// A row of the vertex: the name, X, Y, the height text, empty radius and type.
    QStringList MakeRow(const QString& name, const KxPoint& plan, const QString& height) const;

    /// The reduction used for radii in world coordinates while `on` (the callable may be empty).
    void SetReduction(Reduction reduction, bool on)
    {
        m_reduction = std::move(reduction);
        m_bReduce = on;
    }
    /// Radii of the list are in the measuring horizon: world coordinates with the reduction on.
    bool IsReducing() const { return m_bReduce && m_reduction && !m_bPlan; }
    /// The reduction was switched on (`on`) or off: every radius cell of a segment is converted into the other
    /// horizon (direction 0 when switched on, 1 when off) with 6 decimals, the radius of the last vertex row
    /// emptied. Nothing in plan coordinates or without a reduction.
    void ReduceRadii(bool on);

    // ---- Cells and plan values -----------------------------------------------------------------------------------

    /// X (which 0) or Y (which 1) of a plan position: plan with 5 decimals, world with 4.
    QString FormatCoords(double x, double y, int which) const;
    /// A plan radius for the radius cell (world: divided by 100 x scale factor), 6 decimals.
    QString FormatRadius(double planRadius) const;
    /// The plan position of a row; its height, plan radius and large-arc flag through the outputs.
    KxPoint GetListVertex(int row, double* z = nullptr, double* planRadius = nullptr, bool* large = nullptr) const;
    /// The row nearest to (x, y) (3D with a height), -1 when none lies within 0.2 plan units.
    int FindNearestVertex(double x, double y, const double* z = nullptr) const;
    /// At least three vertex rows, the first and the last vertex more than 0.001 apart.
    bool CanClose() const;

    // ---- Element conversion -------------------------------------------------------------------------------------

    /// The element text: the name, then "|" and the object code when the code or the attributes are not empty,
    /// then "|" and the attributes when they are not empty.
    static QString ComposeText(const QString& name, const QString& code, const QString& attributes);
    /// The parts of an element text: part 0 the name, part 1 the code, the rest joined by "|" the attributes.
    static void SplitText(const QString& text, QString* name, QString* code, QString* attributes);
    /// A radius whose magnitude is not more than half the chord (within 1e-6) becomes half the chord with its sign.
    static double ClampRadius(double radius, double chord);

    /// The bulge (tan of a quarter of the central angle, positive counter-clockwise) of the arc of the signed
    /// radius over the chord, from the arc's height over the chord, without angles. False, with bulge 0, for a
    /// chord below 1e-10 or a radius shorter than half the chord by more than 3 tolerances; a radius shorter by
    /// less, or whose centre lies nearer the chord than sqrt(2 |radius| tolerance), gives a half circle.
    static bool RadiusToBulge(double chord, double radius, bool large, double tolerance, double* bulge);
    /// The signed radius of the bulge over the chord and whether it is the large arc (more than a half circle);
    /// 0 without an arc.
    static double BulgeToRadius(double chord, double bulge, bool* large);

    /// A new element (the caller's) of type 1 or 4 from the rows: at least two vertices (two zero vertices
    /// without vertex rows, one vertex twice), one arc per vertex row that has a next vertex row and a radius
    /// above 1e-6, the text and the line factor; its arcs approximated for the sheet. The first row whose radius
    /// is rejected goes to `failedRow` (-1 when none; that segment stays straight). Null when out of memory.
    tagDRAWDESC* ToElement(unsigned type, const QString& text, double lineFactor, int* failedRow) const;
    /// What ToElement gives once a vertex row was appended after the last one (its segment straight), without
    /// reading the other rows again: the element the rows gave before takes the new vertex, in its own block
    /// while that has room (else the element answered replaces it). Null when out of memory (the element is
    /// then unchanged).
    tagDRAWDESC* AppendToElement(tagDRAWDESC* element) const;
    /// The rows of the element's real vertices (names from `lookup` when given), replacing all vertex rows.
    void Fill(const tagDRAWDESC* element, const NameLookup& lookup = {});

    // ---- Commands --------------------------------------------------------------------------------------------

    /// Switches X, Y and radii into the other system (to plan with 5 decimals, to world with 4); radii are only
    /// scaled.
    void SetPlanCoordinates(bool plan);
    /// Deletes the given vertex rows, from the last one upwards; the row before each deleted one loses its
    /// radius and type. The lowest deleted row, -1 when none was a vertex row.
    int DeleteRows(std::vector<int> rows);
    /// Reverses the line: the vertex rows in the other order, every arc on the row of its new start with the
    /// other sign and the same type. The current row is mirrored (vertex i of n becomes n - 1 - i; the trailing
    /// row stays current). False with fewer than two vertex rows.
    bool Reverse(int* currentRow);
    /// A click at (x, y) with the current row `current`: appended or inserted at `current`, or in move mode
    /// replacing the current row (and the closing vertex of a closed line with it). The row before the new or
    /// moved vertex becomes straight. The new current row; -1 when the click repeats the current segment's end
    /// point (within 0.005 and 1e-5 in height) and nothing was added.
    /// In tangential mode (`arc` given) a repeated click is ignored when no arc was found or the arc found equals
    /// the cells the row before already holds, and the row before the new vertex takes the arc's cells.
    int AddClick(double x, double y, const QString& name, const QString& heightText, int current, bool move,
                 const ArcCells* arc = nullptr);
    /// The arc from the vertex before the current row to (x, y) whose tangent continues the segment that ends
    /// there (its radius and type from the row before it), its radius formatted for the list with 5 decimals and
    /// its type ("x" when the point lies behind the tangent); not found with a current row below 2 or beyond the
    /// vertex rows, or for a point straight ahead or behind on the tangent. The plan centre and signed plan
    /// radius through the outputs.
    ArcCells TangentialArc(int current, double x, double y, KxPoint* centre = nullptr,
                           double* planRadius = nullptr) const;
    /// The plan radius of the arc from `start` to `end` whose tangent at `start` is the unit vector `tangent`
    /// (positive clockwise), 0 when `end` lies on the tangent's line; `large` set when `end` lies behind `start`.
    static double TangentArcRadius(const KxPoint& start, const KxPoint& tangent, const KxPoint& end, bool* large);
    /// The unit tangent at the end of the segment from `start` to `end` with the signed plan radius (0 straight)
    /// and large-arc flag; the zero vector for coinciding points.
    KxPoint EndTangent(const KxPoint& start, const KxPoint& end, double planRadius, bool large) const;
    /// A later row lying within 0.001 of the first vertex, -1 when the line is open.
    int FindClosingVertex() const;

    /// The segment drag: the signed radius that bends the chord (half length `halfChord`) through a point at the
    /// signed offset `offset` (positive to the right), straight (0) within a tenth of the tolerance, at least
    /// half the chord plus 5e-6 x scale factor; `large` is set from the offset reaching half the chord.
    static double BendRadius(double offset, double halfChord, double tolerance, double scale, bool* large);

    /// Makes the plan positions and the grid over the segments now (HitSegment makes them when they are missing),
    /// so that the first press on a long line finds them ready.
    void KeepSegments() const;
    /// The start row of the straight segment whose middle half lies within `tolerance` of (x, y) (the foot of the
    /// point on the segment); -1 when none does.
    int HitSegment(double x, double y, double tolerance) const;
    /// Bends the segment from vertex `row` to the next one through (x, y) (BendRadius) and writes its radius and
    /// type cells; false when the row starts no segment.
    bool BendSegment(int row, double x, double y, double tolerance);

    /// The segment that ends at the row's vertex (a row below 1 counts as 1, the trailing row as the last
    /// vertex) as start and end with heights; false with fewer than two rows.
    bool GetSegment(int row, Point3* start, Point3* end) const;

private:
    double Scale() const;
    /// The list radius (metres in the list's horizon) of a plan radius between two plan points, and back.
    double ReduceBetween(const KxPoint& planA, double zA, const KxPoint& planB, double zB, double length,
                         int direction) const;
    /// A plan radius of the segment from row to row + 1 as the radius cell shows it (reduced when reducing).
    QString ListRadius(int row, double planRadius, int decimals) const;
    /// The plan radius of the row's radius cell for the segment to the next row (reduced when reducing).
    double PlanRadius(int row) const;
    double ReadNumber(int row, int column) const;
    KxPoint ToPlan(double x, double y) const;
    KxPoint ToList(double x, double y) const;
    void ClearArc(int row);
    /// The kept plan positions and the segment grid are given up (they are made again when next needed).
    void DropPlan() const
    {
        m_bPlanKept = false;
        m_bGridKept = false;
    }
    /// The plan position the row's X and Y cells give.
    KxPoint ParsePlan(int row) const;
    /// The row's plan position from the kept positions (read again for all rows when they were dropped).
    KxPoint PlanAt(int row) const;
    /// A radius cell above the straight limit.
    bool HasArc(int row) const;
    /// A new element of the entries with the text and the line factor; null when out of memory.
    static tagDRAWDESC* MakeElement(const std::vector<tagPOLYVERTEX>& entries, unsigned type, const QString& text,
                                    double lineFactor);

    const KxDrawBase* m_pSheet;
    bool m_bPlan;
    Reduction m_reduction;
    bool m_bReduce = false;
    std::vector<QStringList> m_rows;
    /// The plan positions of the rows, kept in step with the X and Y cells while `m_bPlanKept` is set (inserting,
    /// removing and editing single rows update them, other changes drop them).
    mutable std::vector<KxPoint> m_plan;
    mutable bool m_bPlanKept = false;
    /// The grid over the segments of the kept plan positions for HitSegment, valid while `m_bGridKept` is set
    /// (appending a vertex row adds its segment; other changes of the positions drop it).
    mutable KxSegmentGrid m_grid;
    mutable bool m_bGridKept = false;
};
