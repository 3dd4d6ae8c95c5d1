// KxDrawLineVertices: rows, cells, the element conversions and the list commands of the vertex list.

#include "elements/KxDrawLineVertices.h"

#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "drawing/KxPolyVertex.h"

#include <algorithm>
#include <cmath>

namespace kxdrawlinevertices
{
/// Radii up to this magnitude are straight segments.
constexpr double kStraight = 1e-6;
/// A click this near the current segment's end repeats it.
constexpr double kRepeatDistance = 0.005;
// A repeated click must also agree in height; a click at the same place with another height is a
// new vertex.
constexpr double kRepeatHeight = 1e-5;
/// Vertices this near close a line.
constexpr double kClosing = 0.001;
// Search limit of FindNearestVertex in plan units.
constexpr double kNearestVertex = 0.2;
/// Chords below this hold no arc.
constexpr double kMinChord = 1e-10;

QString Fixed(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

QStringList EmptyRow()
{
    QStringList row;
    for (int i = 0; i < KxDrawLineVertices::kColumns; ++i)
        row << QString();
    return row;
}

/// The radius text turning the other way (empty stays empty).
QString Negated(const QString& radius)
{
    // Works on the text, so the digits are not rounded again: "2.5" becomes "-2.5" and back.
    if (radius.isEmpty()) return radius;
    return radius.startsWith(u'-') ? radius.mid(1) : u'-' + radius;
}

double Sign(double value)
{
    // Zero counts as positive, so the sign can be used as a factor without losing the magnitude.
    return value < 0.0 ? -1.0 : 1.0;
}
} // namespace kxdrawlinevertices

using namespace kxdrawlinevertices;

// The list starts with one empty row, the place where the next vertex is entered.
KxDrawLineVertices::KxDrawLineVertices(const KxDrawBase* sheet, bool planCoordinates)
    : m_pSheet(sheet), m_bPlan(planCoordinates), m_rows{EmptyRow()}
{}

// ---- Rows ---------------------------------------------------------------------------------------------------------

int KxDrawLineVertices::VertexRowCount() const
{
    const int last = RowCount() - 1;
    if (last < 0) return 0;
    // Only the last row can be left out of the count, and one filled coordinate is enough to make
    // it a vertex. Empty rows further up count as vertices and read as 0, 0.
    const bool filled = !m_rows.back().at(kX).trimmed().isEmpty() || !m_rows.back().at(kY).trimmed().isEmpty();
    return filled ? last + 1 : last;
}

QString KxDrawLineVertices::Cell(int row, int column) const
{
    if (row < 0 || row >= RowCount() || column < 0 || column >= kColumns) return QString();
    return m_rows[static_cast<std::size_t>(row)].at(column);
}

void KxDrawLineVertices::SetCell(int row, int column, const QString& text)
{
    if (row < 0 || row >= RowCount() || column < 0 || column >= kColumns) return;
    QString& cell = m_rows[static_cast<std::size_t>(row)][column];
    // Writing the same text again returns here and so keeps the segment grid.
    if (cell == text) return;
    cell = text;
    if (column != kX && column != kY) return;
    m_bGridKept = false;
    // Only a coordinate moves the plan point, so just this row is parsed again; heights, radii and
    // types leave both caches valid.
    if (m_bPlanKept) m_plan[static_cast<std::size_t>(row)] = ParsePlan(row);
}

void KxDrawLineVertices::InsertRow(int row, const QStringList& cells)
{
    QStringList full = cells.mid(0, kColumns);
    while (full.size() < kColumns)
        full << QString();
    row = std::clamp(row, 0, RowCount());
    // a row before the empty trailing row appends a vertex: the grid takes its segment
    const bool appended = row == VertexRowCount() && row + 1 == RowCount();
    m_rows.insert(m_rows.begin() + row, full);
    if (m_bPlanKept) m_plan.insert(m_plan.begin() + row, ParsePlan(row));
    // Inserting anywhere else shifts the segment numbers or splits a segment, so the grid has to
    // be built anew by KeepSegments.
    if (!appended || !m_bPlanKept) m_bGridKept = false;
    // Segment row - 1 runs from the previous vertex to the new one; the first vertex has no
    // segment yet.
    if (m_bGridKept && row > 0) m_grid.Add(row - 1, m_plan[std::size_t(row - 1)], m_plan[std::size_t(row)]);
}

void KxDrawLineVertices::RemoveRow(int row)
{
    if (row < 0 || row >= RowCount()) return;
    m_rows.erase(m_rows.begin() + row);
    // The segments after the removed row change their numbers, and the two at the vertex become
    // one.
    m_bGridKept = false;
    if (m_bPlanKept) m_plan.erase(m_plan.begin() + row);
    if (!m_rows.empty()) return;
    // The list keeps at least one row, so there is still a place for input after the last removal.
    m_rows.push_back(EmptyRow());
    DropPlan();
}

void KxDrawLineVertices::Clear()
{
    m_rows.assign(1, EmptyRow());
    DropPlan();
}

// The cells stand in column order. Radius and type stay empty, so the segment leaving a new row is
// straight until an arc is written.
QStringList KxDrawLineVertices::MakeRow(const QString& name, const KxPoint& plan, const QString& height) const
{
    return {name.trimmed(), FormatCoords(plan.x, plan.y, 0), FormatCoords(plan.x, plan.y, 1), height, QString(),
            QString()};
}

// ---- Cells and plan values --------------------------------------------------------------------------------------

double KxDrawLineVertices::Scale() const
{
    const double scale = m_pSheet ? m_pSheet->GetXScale() : 0.0;
    // A missing sheet or a scale that is not positive counts as 1, which keeps the divisions by
    // 100 * Scale() defined.
    return scale > 0.0 ? scale : 1.0;
}

// An empty or unreadable cell, or one outside the list, reads as 0.
double KxDrawLineVertices::ReadNumber(int row, int column) const
{
    return Cell(row, column).trimmed().toDouble();
}

KxPoint KxDrawLineVertices::ToPlan(double x, double y) const
{
    if (m_bPlan || !m_pSheet) return KxPoint(x, y);
    double px = x;
    double py = y;
    m_pSheet->UtmToPlan(x, y, &px, &py);
    return KxPoint(px, py);
}

KxPoint KxDrawLineVertices::ToList(double x, double y) const
{
    if (m_bPlan || !m_pSheet) return KxPoint(x, y);
    double e = x;
    double n = y;
    m_pSheet->PlanToUtm(x, y, &e, &n);
    return KxPoint(e, n);
}

// Takes a plan point; which 0 gives the first coordinate, anything else the second. Plan values
// get 5 decimals, world values 4.
QString KxDrawLineVertices::FormatCoords(double x, double y, int which) const
{
    const KxPoint p = ToList(x, y);
    return Fixed(which == 0 ? p.x : p.y, m_bPlan ? 5 : 4);
}

QString KxDrawLineVertices::FormatRadius(double planRadius) const
{
    // Outside plan mode the list shows radii in metres: a plan radius of 500 at scale 2 becomes
    // 500 / 200 = 2.5.
    return Fixed(m_bPlan ? planRadius : planRadius / (100.0 * Scale()), 6);
}

// The radius given here is only scaled; PlanRadius also applies the reduction and is the one to
// use for geometry.
KxPoint KxDrawLineVertices::GetListVertex(int row, double* z, double* planRadius, bool* large) const
{
    if (z) *z = ReadNumber(row, kHeight);
    if (planRadius) {
        const double r = ReadNumber(row, kRadius);
        *planRadius = m_bPlan ? r : r * 100.0 * Scale();
    }
    if (large) *large = Cell(row, kType).trimmed().compare(QLatin1String("x"), Qt::CaseInsensitive) == 0;
    return PlanAt(row);
}

KxPoint KxDrawLineVertices::ParsePlan(int row) const
{
    return ToPlan(ReadNumber(row, kX), ReadNumber(row, kY));
}

KxPoint KxDrawLineVertices::PlanAt(int row) const
{
    // A row outside the list has no place in the cache; its cells read as 0, so the result is the
    // plan point of 0, 0.
    if (row < 0 || row >= RowCount()) return ParsePlan(row);
    // The first request parses all rows. After that SetCell, InsertRow and RemoveRow keep the
    // points in step row by row, so code that writes m_rows directly has to update or drop them
    // itself.
    if (!m_bPlanKept) {
        m_plan.resize(m_rows.size());
        for (int i = 0; i < RowCount(); ++i)
            m_plan[static_cast<std::size_t>(i)] = ParsePlan(i);
        m_bPlanKept = true;
    }
    return m_plan[static_cast<std::size_t>(row)];
}

bool KxDrawLineVertices::HasArc(int row) const
{
    // The row must exist, as it is used as an index unchecked.
    return !m_rows[static_cast<std::size_t>(row)].at(kRadius).isEmpty() &&
           std::abs(ReadNumber(row, kRadius)) > kStraight;
}

int KxDrawLineVertices::FindNearestVertex(double x, double y, const double* z) const
{
    int best = -1;
    // Starting at the limit rather than at infinity makes a farther vertex give -1.
    double bestDist = kNearestVertex;
    for (int i = 0; i < VertexRowCount(); ++i) {
        double h = 0.0;
        const KxPoint p = GetListVertex(i, &h);
        // With a height given the distance is spatial, without one it is measured in plan only.
        const double dz = z ? h - *z : 0.0;
        const double d = std::sqrt((p.x - x) * (p.x - x) + (p.y - y) * (p.y - y) + dz * dz);
        // Of equally near vertices the later one wins, which on a closed line is the closing
        // vertex and not the first.
        if (d <= bestDist) {
            bestDist = d;
            best = i;
        }
    }
    return best;
}

bool KxDrawLineVertices::CanClose() const
{
    const int n = VertexRowCount();
    if (n < 3) return false;
    const KxPoint a = GetListVertex(0);
    const KxPoint b = GetListVertex(n - 1);
    // A line whose ends already meet cannot be closed again.
    return a.DistTo(b.x, b.y) > kClosing;
}

// ---- Element conversion -------------------------------------------------------------------------------------------

QString KxDrawLineVertices::ComposeText(const QString& name, const QString& code, const QString& attributes)
{
    QString text = name.trimmed();
    // The code's bar is written even for an empty code when attributes follow, so that they stay
    // the third part: name A with attributes B gives "A||B".
    if (!code.isEmpty() || !attributes.isEmpty()) text += u'|' + code;
    if (!attributes.isEmpty()) text += u'|' + attributes;
    return text;
}

void KxDrawLineVertices::SplitText(const QString& text, QString* name, QString* code, QString* attributes)
{
    const QStringList parts = text.split(u'|');
    if (name) *name = parts.value(0);
    if (code) *code = parts.value(1);
    // Everything after the second bar belongs to the attributes, so they may contain bars
    // themselves; a bar inside name or code would shift the parts.
    if (attributes) *attributes = parts.size() > 2 ? parts.mid(2).join(u'|') : QString();
}

// No circle smaller than half the chord passes through both ends, so such a radius becomes a half
// circle of the same turning direction: chord 10 and radius -3 give -5.
double KxDrawLineVertices::ClampRadius(double radius, double chord)
{
    if (std::abs(radius) - chord / 2.0 < kStraight) return Sign(radius) * chord / 2.0;
    return radius;
}

// The bulge is the tangent of a quarter of the central angle, positive counter-clockwise, while
// the radius has the opposite sign. Example: chord 6 and radius 5 give a centre distance of 4, so
// the bulge is -(5 - 4) / 3 = -1/3 for the small arc and -(5 + 4) / 3 = -3 for the large one.
bool KxDrawLineVertices::RadiusToBulge(double chord, double radius, bool large, double tolerance, double* bulge)
{
    *bulge = 0.0;
    // Written as a negation so that a chord that is not a number is refused too.
    if (!(chord >= kMinChord)) return false;
    const double half = chord / 2.0;
    const double r = std::abs(radius);
    double h2 = r * r - half * half;
    if (h2 < 0.0) {
        // A radius too short by more than three tolerances is refused; a smaller shortfall, or any
        // with tolerance 0, gives a half circle.
        if (tolerance > 0.0 && half - r > 3.0 * tolerance) return false;
        h2 = 0.0;
    }
    double h = std::sqrt(h2);
    // A radius within about one tolerance of half the chord is taken as an exact half circle,
    // where small and large arc coincide.
    if (2.0 * r * tolerance > h2) h = 0.0;
    // the arc's height over the chord is r - h (r + h for the large arc); tan(theta / 4) = height / half chord
    const double rise = large ? std::max(r, half) + h : std::max(r, half) - h;
    *bulge = -Sign(radius) * rise / half;
    return true;
}

// The inverse of RadiusToBulge: chord 6 and bulge -1/3 give 6 * (10/9) / (4/3) = 5. A result of 0
// means a straight segment.
double KxDrawLineVertices::BulgeToRadius(double chord, double bulge, bool* large)
{
    if (large) *large = false;
    if (bulge == 0.0 || !(chord >= kMinChord)) return 0.0;
    // A bulge of 1 is the half circle, so anything beyond it needs the large-arc mark to be told
    // from the small arc of the same radius.
    if (large) *large = std::abs(bulge) > 1.0;
    const double r = chord * (1.0 + bulge * bulge) / (4.0 * std::abs(bulge));
    return bulge > 0.0 ? -r : r;
}

tagDRAWDESC* KxDrawLineVertices::ToElement(unsigned type, const QString& text, double lineFactor, int* failedRow) const
{
    if (failedRow) *failedRow = -1;
    const int rows = VertexRowCount();
    // At least two entries are made, since a single vertex is stored twice below.
    std::vector<tagPOLYVERTEX> vertices(static_cast<std::size_t>(std::max(rows, 2)));
    for (int i = 0; i < rows; ++i) {
        tagPOLYVERTEX& v = vertices[static_cast<std::size_t>(i)];
        bool large = false;
        const KxPoint p = GetListVertex(i, &v.z, nullptr, &large);
        v.x = p.x;
        v.y = p.y;
        // Radius and type describe the segment to the next row, so those in the last row have no
        // meaning.
        if (i + 1 >= rows || std::abs(ReadNumber(i, kRadius)) <= kStraight) continue;
        const KxPoint q = GetListVertex(i + 1);
        // After clamping the radius reaches across the chord, so a conversion fails in practice
        // when the two vertices coincide. That segment stays straight, and the first such row is
        // reported.
        const double radius = ClampRadius(PlanRadius(i), p.DistTo(q.x, q.y));
        double bulge = 0.0;
        if (RadiusToBulge(p.DistTo(q.x, q.y), radius, large, Scale() * 1e-5, &bulge))
            v.bulge = bulge;
        else if (failedRow && *failedRow < 0)
            *failedRow = i;
    }
    if (rows == 1) vertices[1] = vertices[0];

    tagDRAWDESC* element = MakeElement(vertices, type, text, lineFactor);
    if (!element) return nullptr;
    // When the approximation yields an element it replaces the exact one, which is freed here;
    // otherwise the exact one is returned.
    if (tagDRAWDESC* approximated = KxDrawBase::ApproxItem(element, Scale())) {
        KxDrawBase::FreeElement(element);
        element = approximated;
    }
    return element;
}

tagDRAWDESC* KxDrawLineVertices::MakeElement(const std::vector<tagPOLYVERTEX>& entries, unsigned type,
                                             const QString& text, double lineFactor)
{
    // One slot more than the text is long, for the terminating zero.
    const int textSlots = text.isEmpty() ? 0 : static_cast<int>(text.size()) + 1;
    tagDRAWDESC* element = KxDrawBase::CreateItemFromVertices(entries, type, textSlots);
    if (!element) return nullptr;
    if (textSlots > 0) {
        char16_t* to = KxDrawBase::GetPointersOfElement(element, nullptr);
        std::copy(text.utf16(), text.utf16() + text.size(), to);
        to[text.size()] = 0;
    }
    KxDrawBase::SetLineFactor(element, lineFactor);
    return element;
}

tagDRAWDESC* KxDrawLineVertices::AppendToElement(tagDRAWDESC* element) const
{
    double z = 0.0;
    // The vertex is added without a bulge, so the segment leading to it is straight here even if
    // the list holds an arc.
    const KxPoint p = GetListVertex(VertexRowCount() - 1, &z);
    return KxDrawBase::AppendVertex(element, p.x, p.y, z);
}

void KxDrawLineVertices::Fill(const tagDRAWDESC* element, const NameLookup& lookup)
{
    Clear();
    std::vector<tagPOLYVERTEX> vertices;
    KxDrawBase::GetVerticesOfPolyline(element, vertices, 1);
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const tagPOLYVERTEX& v = vertices[i];
        QStringList row = MakeRow(lookup ? lookup(v) : QString(), KxPoint(v.x, v.y), Fixed(v.z, 5));
        // The bulge of the last vertex is passed over, because there is no next vertex to measure
        // a chord to.
        if (std::abs(v.bulge) > kStraight && i + 1 < vertices.size()) {
            bool large = false;
            const double chord = std::hypot(vertices[i + 1].x - v.x, vertices[i + 1].y - v.y);
            const double radius = BulgeToRadius(chord, v.bulge, &large);
            const tagPOLYVERTEX& w = vertices[i + 1];
            // The reduction needs the heights of both ends, so the radius is first brought to
            // metres and then converted with direction 0, the reverse of what PlanRadius does.
            row[kRadius] = IsReducing() ? Fixed(ReduceBetween(KxPoint(v.x, v.y), v.z, KxPoint(w.x, w.y), w.z,
                                                              radius / (100.0 * Scale()), 0),
                                                6)
                                        : FormatRadius(radius);
            row[kType] = large ? QStringLiteral("x") : QString();
        }
        // Inserting before the empty row left by Clear keeps that row last.
        InsertRow(RowCount() - 1, row);
    }
}

// ---- Commands -------------------------------------------------------------------------------------------------

void KxDrawLineVertices::SetPlanCoordinates(bool plan)
{
    if (plan == m_bPlan) return;
    const int rows = VertexRowCount();
    // The plan points must be read before the mode changes, because the cells are interpreted
    // according to m_bPlan.
    std::vector<KxPoint> points;
    for (int i = 0; i < rows; ++i)
        points.push_back(GetListVertex(i));
    m_bPlan = plan;
    DropPlan();
    const int decimals = plan ? 5 : 4;
    for (int i = 0; i < rows; ++i) {
        const KxPoint p = ToList(points[static_cast<std::size_t>(i)].x, points[static_cast<std::size_t>(i)].y);
        SetCell(i, kX, Fixed(p.x, decimals));
        SetCell(i, kY, Fixed(p.y, decimals));
        // An empty radius stays empty; converting it would write a zero.
        if (Cell(i, kRadius).trimmed().isEmpty()) continue;
        const double r = ReadNumber(i, kRadius);
        SetCell(i, kRadius, Fixed(plan ? r * 100.0 * Scale() : r / (100.0 * Scale()), decimals));
    }
}

void KxDrawLineVertices::ClearArc(int row)
{
    SetCell(row, kRadius, QString());
    SetCell(row, kType, QString());
}

// Returns the lowest row removed, or -1 when none was a vertex row.
int KxDrawLineVertices::DeleteRows(std::vector<int> rows)
{
    const int vertexRows = VertexRowCount();
    std::sort(rows.begin(), rows.end());
    // A row named twice would otherwise take its neighbour with it.
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    int lowest = -1;
    // Going from the bottom up keeps the remaining row numbers valid.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        const int row = *it;
        if (row < 0 || row >= vertexRows) continue;
        // The arc in the row above led to the vertex being removed and does not fit the new chord.
        // The row's own arc goes with the row.
        if (row > 0 && !Cell(row - 1, kRadius).trimmed().isEmpty()) ClearArc(row - 1);
        RemoveRow(row);
        lowest = row;
    }
    // If the last row is a vertex now, an empty row for input is added again.
    if (VertexRowCount() == RowCount()) InsertRow(RowCount(), EmptyRow());
    return lowest;
}

bool KxDrawLineVertices::Reverse(int* currentRow)
{
    const int rows = VertexRowCount();
    if (rows < 2) return false;
    std::vector<QStringList> reversed(m_rows.begin(), m_rows.begin() + rows);
    std::reverse(reversed.begin(), reversed.end());
    for (int i = 0; i < rows; ++i) {
        QStringList& row = reversed[static_cast<std::size_t>(i)];
        // The arc of the segment that now leaves this row is the one that arrived at it; the last row has none.
        if (i + 1 == rows) {
            row[kRadius] = QString();
            row[kType] = QString();
            continue;
        }
        // m_rows still has the old order here. With three rows, new row 0 takes the arc of old row
        // 1 and new row 1 that of old row 0.
        const QStringList& arc = m_rows[static_cast<std::size_t>(rows - 2 - i)];
        // Travelled backwards, the same arc turns the other way, so the radius changes its sign
        // while the large-arc mark stays.
        row[kRadius] = Negated(arc.at(kRadius).trimmed());
        row[kType] = arc.at(kType);
    }
    std::copy(reversed.begin(), reversed.end(), m_rows.begin());
    DropPlan();
    // The current row follows its vertex to the mirrored place; the empty input row keeps its
    // number.
    if (currentRow && *currentRow >= 0 && *currentRow < rows) *currentRow = rows - 1 - *currentRow;
    return true;
}

bool KxDrawLineVertices::GetSegment(int row, Point3* start, Point3* end) const
{
    const int vertices = VertexRowCount();
    if (RowCount() < 2 || vertices < 1) return false;
    // Rows 0 and 1 both mean the first segment, and a row past the end means the last one. A
    // single vertex gives start and end at the same point.
    const int last = std::min(std::max(row, 1), vertices - 1);
    const int first = std::max(last - 1, 0);
    double z = 0.0;
    KxPoint p = GetListVertex(first, &z);
    if (start) *start = {p.x, p.y, z};
    p = GetListVertex(last, &z);
    if (end) *end = {p.x, p.y, z};
    return true;
}

int KxDrawLineVertices::FindClosingVertex() const
{
    const int vertices = VertexRowCount();
    if (vertices < 2) return -1;
    const KxPoint first = GetListVertex(0);
    // Searching from the end finds the last vertex lying on the first one, which need not be the
    // last of the list.
    for (int i = vertices - 1; i > 0; --i) {
        const KxPoint p = GetListVertex(i);
        if (first.DistTo(p.x, p.y) < kClosing) return i;
    }
    return -1;
}

// Returns the row that becomes current, or -1 when the click is ignored. An insertion moves on by
// one row, a moved vertex keeps its row.
int KxDrawLineVertices::AddClick(double x, double y, const QString& name, const QString& heightText, int current,
                                 bool move, const ArcCells* arc)
{
    const int vertices = VertexRowCount();
    current = std::clamp(current, 0, vertices);
    Point3 end;
    if (GetSegment(current, nullptr, &end)) {
        const double dz = std::abs(end.z - heightText.trimmed().toDouble());
        const bool repeated = std::hypot(end.x - x, end.y - y) < kRepeatDistance && dz < kRepeatHeight;
        // The arc is compared as cell text, so a repeated click with a different arc still passes
        // and changes the segment.
        const bool sameArc = arc && arc->found && current > 0 && Cell(current - 1, kRadius) == arc->radius &&
                             Cell(current - 1, kType) == arc->type;
        // a repeated click on the end vertex gives no arc at all: ignored as well
        if (repeated && (!arc || !arc->found || sameArc)) return -1;
    }
    const QStringList row = MakeRow(name, KxPoint(x, y), heightText);
    if (vertices == 0) {
        InsertRow(0, row);
        return 1;
    }
    int next = current;
    if (move && current < vertices) {
        // The closing vertex has to be found before the row is overwritten, since the two ends no
        // longer coincide afterwards.
        const int closing = FindClosingVertex();
        m_rows[static_cast<std::size_t>(current)] = row;
        m_bGridKept = false;
        // The row was written past SetCell, so the plan point is renewed by hand.
        if (m_bPlanKept) m_plan[static_cast<std::size_t>(current)] = ParsePlan(current);
        if (closing > 0 && (current == 0 || current == closing)) {
            // On a closed line both ends move together, whichever was picked, so the line stays
            // closed.
            const int other = current == 0 ? closing : 0;
            m_rows[static_cast<std::size_t>(other)] = row;
            DropPlan();
            // The segment arriving at the other end has a new chord as well, so its old arc is
            // dropped.
            if (other > 0) ClearArc(other - 1);
        }
    } else {
        InsertRow(current, row);
        next = current + 1;
    }
    // The segment arriving at this vertex is described in the row above. Its old arc goes first,
    // so a click without an arc leaves it straight.
    if (current > 0) ClearArc(current - 1);
    if (current > 0 && arc && arc->found) {
        SetCell(current - 1, kRadius, arc->radius);
        SetCell(current - 1, kType, arc->type);
    }
    return next;
}

// ---- Tangential arcs and reduction ---------------------------------------------------------------------------

KxPoint KxDrawLineVertices::EndTangent(const KxPoint& start, const KxPoint& end, double planRadius, bool large) const
{
    const double length = start.DistTo(end.x, end.y);
    // The zero vector tells the caller that coinciding points have no direction.
    if (length < kMinChord) return KxPoint(0.0, 0.0);
    const KxPoint chord((end.x - start.x) / length, (end.y - start.y) / length);
    double bulge = 0.0;
    if (std::abs(planRadius) <= kStraight ||
        !RadiusToBulge(length, ClampRadius(planRadius, length), large, Scale() * 1e-5, &bulge))
        return chord;
    // the tangent at the end turns from the chord by half the central angle (counter-clockwise positive)
    const double half = 2.0 * std::atan(bulge);
    // Example: a counter-clockwise half circle from (0, 0) to (2, 0) has radius -1 and bulge 1, so
    // the chord direction (1, 0) turns by 90 degrees to (0, 1).
    return KxPoint(chord.x * std::cos(half) - chord.y * std::sin(half),
                   chord.x * std::sin(half) + chord.y * std::cos(half));
}

// Expects a tangent of length 1. Example: from (0, 0) with tangent (1, 0) to (1, 1), across is 1
// and s = 2 / 2 = 1, so the centre is (0, 1) and the radius -1, a counter-clockwise arc.
double KxDrawLineVertices::TangentArcRadius(const KxPoint& start, const KxPoint& tangent, const KxPoint& end,
                                            bool* large)
{
    const double dx = end.x - start.x;
    const double dy = end.y - start.y;
    const double squared = dx * dx + dy * dy;
    // the centre lies on the normal to the left of the tangent at the signed distance s
    const double across = -tangent.y * dx + tangent.x * dy;
    // An end point lying behind the start, seen along the tangent, is reached by more than half a
    // circle.
    if (large) *large = tangent.x * dx + tangent.y * dy < 0.0;
    // An end on the tangent's own line would need an infinite radius; 0 says that there is no arc.
    if (squared < kMinChord * kMinChord || std::abs(across) <= 1e-12 * std::sqrt(squared)) return 0.0;
    const double s = squared / (2.0 * across);
    return -s;
}

KxDrawLineVertices::ArcCells KxDrawLineVertices::TangentialArc(int current, double x, double y, KxPoint* centre,
                                                               double* planRadius) const
{
    ArcCells cells;
    const int vertices = VertexRowCount();
    // The tangent comes from the segment that ends at row current - 1, so two vertices must
    // precede the new one.
    if (current < 2 || current > vertices) return cells;
    const KxPoint a = PlanAt(current - 2);
    const KxPoint b = PlanAt(current - 1);
    bool previousLarge = false;
    GetListVertex(current - 2, nullptr, nullptr, &previousLarge);
    const double previous = HasArc(current - 2) ? PlanRadius(current - 2) : 0.0;
    const KxPoint tangent = EndTangent(a, b, previous, previousLarge);
    if (tangent.x == 0.0 && tangent.y == 0.0) return cells;
    bool large = false;
    const double radius = TangentArcRadius(b, tangent, KxPoint(x, y), &large);
    if (radius == 0.0) return cells;
    cells.found = true;
    if (m_bPlan) {
        cells.radius = Fixed(radius, 5);
    } else {
        double metres = radius / (100.0 * Scale());
        // The new point has no height yet and enters the reduction with 0.
        if (IsReducing()) metres = ReduceBetween(b, ReadNumber(current - 1, kHeight), KxPoint(x, y), 0.0, metres, 0);
        cells.radius = Fixed(metres, 5);
    }
    cells.type = large ? QStringLiteral("x") : QString();
    // The left normal times -radius, which is the signed distance s of TangentArcRadius.
    if (centre) *centre = KxPoint(b.x + tangent.y * radius, b.y - tangent.x * radius);
    // The plan radius is handed out unrounded and without reduction; the cell text has both
    // applied.
    if (planRadius) *planRadius = radius;
    return cells;
}

double KxDrawLineVertices::ReduceBetween(const KxPoint& planA, double zA, const KxPoint& planB, double zB,
                                         double length, int direction) const
{
    // The reduction works on list coordinates and metres, so in plan mode the length passes
    // unchanged.
    if (!m_reduction || m_bPlan) return length;
    return m_reduction(ToList(planA.x, planA.y), zA, ToList(planB.x, planB.y), zB, length, direction);
}

// The counterpart of PlanRadius: plan radius to cell text with direction 0, where PlanRadius reads
// the cell with direction 1. Both must use the same end points and heights to cancel out.
QString KxDrawLineVertices::ListRadius(int row, double planRadius, int decimals) const
{
    if (m_bPlan) return Fixed(planRadius, decimals);
    double metres = planRadius / (100.0 * Scale());
    if (IsReducing() && row + 1 < VertexRowCount())
        metres = ReduceBetween(PlanAt(row), ReadNumber(row, kHeight), PlanAt(row + 1), ReadNumber(row + 1, kHeight),
                               metres, 0);
    return Fixed(metres, decimals);
}

double KxDrawLineVertices::PlanRadius(int row) const
{
    double radius = ReadNumber(row, kRadius);
    if (m_bPlan) return radius;
    // The last vertex has no segment to reduce over; its radius is only scaled.
    if (IsReducing() && row + 1 < VertexRowCount())
        radius = ReduceBetween(PlanAt(row), ReadNumber(row, kHeight), PlanAt(row + 1), ReadNumber(row + 1, kHeight),
                               radius, 1);
    return radius * 100.0 * Scale();
}

void KxDrawLineVertices::ReduceRadii(bool on)
{
    if (m_bPlan || !m_reduction) return;
    const int vertices = VertexRowCount();
    for (int i = 0; i + 1 < vertices; ++i) {
        if (Cell(i, kRadius).trimmed().isEmpty()) continue;
        // Switching on converts as ListRadius writes a cell, switching off as PlanRadius reads
        // one.
        const double reduced = ReduceBetween(PlanAt(i), ReadNumber(i, kHeight), PlanAt(i + 1),
                                             ReadNumber(i + 1, kHeight), ReadNumber(i, kRadius), on ? 0 : 1);
        SetCell(i, kRadius, Fixed(reduced, 6));
    }
    // No segment leaves the last vertex, so a radius left there is removed.
    if (vertices > 0) SetCell(vertices - 1, kRadius, QString());
}

// The offset is the arc's height over the chord, positive to the right. Half chord 3 and offset 1
// give -(9 + 1) / 2 = -5, a counter-clockwise arc.
double KxDrawLineVertices::BendRadius(double offset, double halfChord, double tolerance, double scale, bool* large)
{
    if (large) *large = false;
    // A bend this small counts as straight, which also keeps the division away from zero.
    if (std::abs(offset) <= 0.1 * tolerance) return 0.0;
    double radius = -(halfChord * halfChord + offset * offset) / (2.0 * offset);
    if (large) *large = std::abs(offset) >= halfChord;
    const double least = halfChord + 5e-6 * scale;
    // The radius is smallest, equal to half the chord, when the offset equals half the chord; it
    // is kept slightly above that so that it still spans the chord.
    if (std::abs(radius) < least) radius = Sign(radius) * least;
    return radius;
}

void KxDrawLineVertices::KeepSegments() const
{
    const int vertices = VertexRowCount();
    if (vertices < 2) return;
    // Fills m_plan, which the grid is built from.
    PlanAt(0);
    // The count is compared as well as the flag, because the number of vertices can differ from
    // the one the grid was built for.
    if (m_bGridKept && m_grid.Count() == vertices - 1) return;
    // The empty input row is left out; as a point it would add a false segment.
    m_grid.Build(std::vector<KxPoint>(m_plan.begin(), m_plan.begin() + vertices));
    m_bGridKept = true;
}

int KxDrawLineVertices::HitSegment(double x, double y, double tolerance) const
{
    int best = -1;
    double bestDistance = tolerance;
    const int vertices = VertexRowCount();
    if (vertices < 2) return -1;
    KeepSegments();
    // the candidates in line order, so that of equally near segments the last one wins as along the whole line
    for (int i : m_grid.Candidates(x, y, tolerance)) {
        // Segments that are already arcs are passed over, since the distance below is measured to
        // a straight chord.
        if (i + 1 >= vertices || HasArc(i)) continue;
        const KxPoint a = PlanAt(i);
        const KxPoint b = PlanAt(i + 1);
        const double length = a.DistTo(b.x, b.y);
        if (length < kStraight) continue;
        const double along = ((x - a.x) * (b.x - a.x) + (y - a.y) * (b.y - a.y)) / length;
        // Only the middle half can be hit: on a segment of length 8, from 2 to 6. The quarters
        // near the vertices are left free.
        if (along < length / 4.0 || along > 3.0 * length / 4.0) continue;
        const double distance = std::abs(((x - a.x) * (b.y - a.y) - (y - a.y) * (b.x - a.x)) / length);
        if (distance <= bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

bool KxDrawLineVertices::BendSegment(int row, double x, double y, double tolerance)
{
    if (row < 0 || row + 1 >= VertexRowCount()) return false;
    const KxPoint a = GetListVertex(row);
    const KxPoint b = GetListVertex(row + 1);
    const double length = a.DistTo(b.x, b.y);
    if (length < kStraight) return false;
    // positive to the right of the direction from a to b
    const double offset = ((x - a.x) * (b.y - a.y) - (y - a.y) * (b.x - a.x)) / length;
    bool large = false;
    const double radius = BendRadius(offset, length / 2.0, tolerance, Scale(), &large);
    // A result of 0 empties the cell, so dragging the point back onto the chord makes the segment
    // straight again.
    SetCell(row, kRadius, std::abs(radius) > kStraight ? ListRadius(row, radius, 6) : QString());
    SetCell(row, kType, large ? QStringLiteral("x") : QString());
    return true;
}
