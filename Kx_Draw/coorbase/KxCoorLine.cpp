/*
 * Keeps a polyline as a list of entries: indices of points in a shared store, markers of -2 or
 * less for an arc to the next vertex, and kHole where a point has gone. Radii and arc kinds lie in
 * two parallel arrays in marker order, so code that walks the entries carries a marker ordinal
 * along. A line is built with AddPoint and AddRadius, then closed by EndLine, which tidies and
 * validates it. Drawing positions, arc points included, are computed on demand into a cache by
 * AssignCoords and dropped again by ReleaseCoords. Edits renumber or replace entries, and the
 * copying, vertex output and file output read the same list.
 */
#include "coorbase/KxCoorLine.h"

#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "coorbase/KxClipboardHandles.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxPolyVertex.h"
#include "files/KxFileAPI.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxBeep.h"
#include "platform/KxTrace.h"
#include "points/KxPointArray.h"
#include "stdfile/KxStdFile.h"
#include "utilities/KxFrameworkText.h"
#include "utilities/KxInvalidArgument.h"
#include "utilities/KxNumbers.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace
{
const QString kCoorLineModule = QStringLiteral("CoorLine");

// First of five consecutive text numbers; GetInfo adds its kind less 1, so kind 3 reads 11222.
constexpr unsigned kCoorLineInfoLine = 11220;
constexpr unsigned kCoorLineInvalidName = 11219;
constexpr unsigned kCoorLineNameHelp = 11510;
constexpr unsigned kCoorLineNamePicture = 1095;
constexpr std::uint32_t kCoorLineHeaderFlags = 32;
constexpr std::uint32_t kCoorLineVertexFlags = 4;

/// The polyline's string `id`.
QString CoorLineText(unsigned id)
{
    return kxframework::Text(id);
}

/// The name right-aligned in 16 characters.
QString CoorLineAligned(const QString& name)
{
    return name.rightJustified(KxCoorLine::kNameLength, u' ', true);
}

// Leading blanks stay. A zero character ends the text even when more follows, so "AB", zero, "xyz"
// gives "AB".
QString CoorLineWithoutTrailingBlanks(QString text)
{
    const qsizetype zero = text.indexOf(QChar(0));
    if (zero >= 0) text.truncate(zero);
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    return text;
}

// A null pointer counts as an empty name.
QString CoorLineFromUtf16(const char16_t* text)
{
    return text ? QString::fromUtf16(text) : QString();
}

// Sixteen blanks and the closing zero; the copies of 17 characters into name buffers rely on that
// size.
const char16_t kCoorLineBlankName[17] = u"                ";
} // namespace

// ---- Construction and ending ----------------------------------------------------------------------------

KxCoorLine::KxCoorLine(int presentationIndex, const char16_t* name, KxPointArray* store, const tag_OBJINFO* code,
                       int ownsStore, KxCoreServices& services)
    : KxCoorLine(presentationIndex, CoorLineFromUtf16(name), store, code, ownsStore, services)
{}

// The name is cut to its first 16 characters before the blanks go, then padded on the left.
// Without a code the object info is reset, which later lets EndLine take the object type from the
// first vertex.
KxCoorLine::KxCoorLine(int presentationIndex, const QString& name, KxPointArray* store, const tag_OBJINFO* code,
                       int ownsStore, KxCoreServices& services)
    : m_pPoints(store), m_services(services), m_bOwnsPoints(ownsStore), m_nObjType(presentationIndex)
{
    m_strName = CoorLineAligned(CoorLineWithoutTrailingBlanks(name.left(kNameLength)));
    if (code)
        KxObjectTypes::CopyObjInfo(&m_ObjInfo, *code);
    else
        KxObjectTypes::ResetObjInfo(&m_ObjInfo);
}

// The store is deleted only by the line that was told to own it; copies made by CopyLine share the
// store and do not own it.
KxCoorLine::~KxCoorLine()
{
    KxClipboardHandles::Unregister(this);
    if (m_bOwnsPoints) delete m_pPoints;
}

// Keeps the same point from standing twice in a row. Adding 5 to the entries 3, 5 changes nothing;
// adding 5 to 3, 5, -2 removes the marker as well, because an arc from a point to itself has no
// chord. It returns 1 in those cases too.
int KxCoorLine::AddPoint(std::int64_t pointIndex)
{
    ReleaseCoords();
    const std::int64_t count = m_arrIndex.GetSize();
    if (count > 0) {
        std::int64_t last = m_arrIndex[count - 1];
        const bool marker = last <= -2 && count >= 2;
        if (marker) last = m_arrIndex[count - 2];
        if (last == pointIndex) {
            if (marker) RemoveLastMarker();
            return 1;
        }
    }
    m_arrIndex.Add(pointIndex);
    return 1;
}

// With flag bit 1 or 2 set the coordinates take part in the lookup, otherwise only the name does.
// A point that gives no index is left out without an error, so the result 1 does not prove that a
// vertex was added.
int KxCoorLine::AddPoint(const char16_t* name, double x, double y, double z, unsigned flags)
{
    if (!m_pPoints) return 1;
    const std::int64_t index =
        (flags & 3u) ? m_pPoints->GetIndex(name, x, y, z, flags) : m_pPoints->GetIndex(name, nullptr);
    if (index >= 0) return AddPoint(index);
    return 1;
}

// An arc needs a start, and only one marker may follow it: a marker on an empty line or directly
// after another marker is ignored, still with result 1. The new entry is -2 until UpdateVertices
// replaces it by the negated number of arc points.
int KxCoorLine::AddRadius(double radius, unsigned kind)
{
    const std::int64_t count = m_arrIndex.GetSize();
    if (count == 0 || m_arrIndex[count - 1] <= -2) return 1;
    ReleaseCoords();
    m_arrIndex.Add(-2);
    m_arrArcType.Add(kind);
    m_arrRadius.Add(radius);
    return 1;
}

// Entry, radius and arc kind have to go together, or the later markers would read the radius of
// another arc. The last entry must be a marker, which the callers check.
void KxCoorLine::RemoveLastMarker()
{
    m_arrIndex.RemoveAt(m_arrIndex.GetSize() - 1);
    if (m_arrRadius.GetSize() > 0) m_arrRadius.RemoveAt(m_arrRadius.GetSize() - 1);
    if (m_arrArcType.GetSize() > 0) m_arrArcType.RemoveAt(m_arrArcType.GetSize() - 1);
}

// Finishes the line after the last AddPoint or AddRadius. With a direction it becomes a single
// point plus azimuth and must hold exactly one entry; a null length then keeps the old one.
// Otherwise it needs a vertex, or two different points if needDistinct is set: 5, 7, 5 passes.
// Result 0 means the line is not usable.
int KxCoorLine::EndLine(double* direction, int needDistinct, double* length)
{
    // An arc without an end vertex is dropped first, so that the count below sees the tidied list.
    while (m_arrIndex.GetSize() > 0 && m_arrIndex[m_arrIndex.GetSize() - 1] <= -2)
        RemoveLastMarker();
    const std::int64_t count = m_arrIndex.GetSize();
    if (direction) {
        if (count != 1) return 0;
        if (length) m_dAzimuthLength = *length;
        m_bHasAzimuth = 1;
        m_dAzimuth = *direction;
        ReleaseCoords();
        return 1;
    }
    // A polyline without a vertex is never valid: it could not take an object type and draws nothing.
    const std::int64_t firstVertex = FirstVertexAfter(-1);
    // The search starts at the first vertex, not at entry 0, because the list may begin with
    // holes.
    bool valid = firstVertex >= 0;
    if (valid && needDistinct) {
        // Two different points are needed; a hole is no point.
        valid = false;
        for (std::int64_t i = firstVertex + 1; i < count && !valid; ++i)
            valid = m_arrIndex[i] >= 0 && m_arrIndex[i] != m_arrIndex[firstVertex];
    }
    kxw::Trace(QStringLiteral("CoorLine.EndLine: Count=%Id OK=%d"), count, valid ? 1 : 0);
    if (!valid) return 0;
    ReleaseCoords();
    // A code given to the constructor or set by SetCode wins, as long as it carries an object
    // type.
    if (!m_ObjInfo.pObjType && m_pPoints) {
        // The object type (not the attributes) and the presentation entry come from the first vertex's point.
        tag_OBJINFO pointCode;
        if (m_pPoints->GetInfo(m_arrIndex[firstVertex], &pointCode)) m_ObjInfo.pObjType = pointCode.pObjType;
        m_nObjType = static_cast<int>(m_pPoints->GetUserData(m_arrIndex[firstVertex], 0));
    }
    return 1;
}

// Copies the entries from `from` up to but not including `to`; a `to` of 0 or less, or past the
// end, means the whole rest. The caller owns the result, which is null if EndLine rejects the
// copied part. For a line with an azimuth needDistinct plays no part, since EndLine then only asks
// for a single entry.
KxCoorLine* KxCoorLine::CopyLine(std::int64_t from, std::int64_t to, int needDistinct)
{
    auto* copy = new KxCoorLine(m_nObjType, m_strName, m_pPoints, &m_ObjInfo, 0, m_services);
    const std::int64_t count = m_arrIndex.GetSize();
    const std::int64_t end = (to <= 0 || to > count) ? count : to;
    AppendEntries(copy, std::max<std::int64_t>(from, 0), end, 0);
    double direction = m_dAzimuth;
    double length = m_dAzimuthLength;
    const int valid =
        m_bHasAzimuth ? copy->EndLine(&direction, 1, &length) : copy->EndLine(nullptr, needDistinct, nullptr);
    if (valid) return copy;
    delete copy;
    return nullptr;
}

// Passes the range through AddPoint and AddRadius instead of copying it raw. Holes thereby vanish,
// points that become equal neighbours merge, and a marker without a start vertex in the target is
// dropped. Backward, the entries 5, -2, 7 with radius 10 arrive as 7, -2, 5 with radius -10, as
// the arc then bends to the other side of the travel direction.
void KxCoorLine::AppendEntries(KxCoorLine* target, std::int64_t from, std::int64_t to, int backward) const
{
    // Markers before `from` decide which radius the first copied marker owns.
    std::int64_t ordinal = MarkerOrdinalAt(backward ? to : from);
    for (std::int64_t step = 0; step < to - from; ++step) {
        const std::int64_t i = backward ? to - 1 - step : from + step;
        const std::int64_t value = m_arrIndex[i];
        if (value >= 0) {
            target->AddPoint(value);
        } else if (value <= -2) {
            // Going backward the ordinal starts as the number of markers before `to`, one past the
            // last one in the range, so it steps down before use and not after.
            if (backward) --ordinal;
            const double radius = m_arrRadius[ordinal];
            target->AddRadius(backward ? -radius : radius, static_cast<unsigned>(m_arrArcType[ordinal]));
            if (!backward) ++ordinal;
        }
    }
}

// Name, object info and azimuth stay as they are.
void KxCoorLine::RemoveAll()
{
    ReleaseCoords();
    m_arrIndex.RemoveAll();
    m_arrRadius.RemoveAll();
    m_arrArcType.RemoveAll();
}

// ---- Vertex and entry access ------------------------------------------------------------------------------

std::int64_t KxCoorLine::GetValueInArray(std::int64_t i) const
{
    return m_arrIndex.GetAt(i);
}

// Markers and holes do not count: 5, -2, 7 has three entries but two vertices.
std::int64_t KxCoorLine::GetVertexCount() const
{
    const std::int64_t* data = m_arrIndex.GetData();
    return std::count_if(data, data + m_arrIndex.GetSize(), [](std::int64_t v) { return v >= 0; });
}

// Turns a vertex number, counted from 0, into its place in the entry list. In 5, -2, 7 vertex 1 is
// entry 2. The result is -1 for a negative n or one past the last vertex.
std::int64_t KxCoorLine::EntryOfVertex(std::int64_t n) const
{
    if (n < 0) return -1;
    for (std::int64_t i = 0; i < m_arrIndex.GetSize(); ++i) {
        // n is lowered only at vertices, because the && stops before it at markers and holes.
        if (m_arrIndex[i] >= 0 && n-- == 0) return i;
    }
    return -1;
}

// Passing -1 finds the first vertex of the line.
std::int64_t KxCoorLine::FirstVertexAfter(std::int64_t entry) const
{
    for (std::int64_t i = entry + 1; i < m_arrIndex.GetSize(); ++i) {
        if (m_arrIndex[i] >= 0) return i;
    }
    return -1;
}

std::int64_t KxCoorLine::GetIndexOfVertex(std::int64_t n) const
{
    const std::int64_t entry = EntryOfVertex(n);
    return entry < 0 ? -1 : m_arrIndex[entry];
}

// The reverse of GetIndexOfVertex: the vertex number at the first place the point occurs, so the
// start for a closed line, or -1 if the line does not use it.
std::int64_t KxCoorLine::GetVertexOfIndex(std::int64_t pointIndex) const
{
    std::int64_t vertices = 0;
    for (std::int64_t i = 0; i < m_arrIndex.GetSize(); ++i) {
        if (m_arrIndex[i] == pointIndex) return vertices;
        if (m_arrIndex[i] >= 0) ++vertices;
    }
    return -1;
}

// Unlike the readers, which answer -1, this throws for a missing vertex. Neighbours are not
// compared here, while ReplaceVertex refuses to make two of them equal.
void KxCoorLine::SetIndexOfVertex(std::int64_t n, std::int64_t pointIndex)
{
    const std::int64_t entry = EntryOfVertex(n);
    if (entry < 0) throw kx::InvalidArgument("KxCoorLine::SetIndexOfVertex: no such vertex");
    m_arrIndex[entry] = pointIndex;
    ReleaseCoords();
}

int KxCoorLine::HasVertex(std::int64_t value) const
{
    return m_arrIndex.FindIndex(value) >= 0 ? 1 : 0;
}

// The vector must be ascending for the binary search. A point the line passes twice counts twice.
std::int64_t KxCoorLine::CountVertices(const std::vector<std::int64_t>& sorted) const
{
    std::int64_t found = 0;
    for (std::int64_t i = 0; i < m_arrIndex.GetSize(); ++i) {
        const std::int64_t v = m_arrIndex[i];
        if (v >= 0 && std::binary_search(sorted.begin(), sorted.end(), v)) ++found;
    }
    return found;
}

// A point is selected when its user data 1 is not zero. A line without vertices gives 0 even when
// all are asked for, where an empty loop alone would have said yes.
int KxCoorLine::HasSelectedPoints(int all) const
{
    bool any = false;
    bool every = true;
    bool vertices = false;
    for (std::int64_t i = 0; i < m_arrIndex.GetSize(); ++i) {
        const std::int64_t v = m_arrIndex[i];
        if (v < 0) continue;
        vertices = true;
        const bool selected = m_pPoints && m_pPoints->GetUserData(v, 1) != 0;
        any = any || selected;
        every = every && selected;
    }
    if (!vertices) return 0;
    return (all ? every : any) ? 1 : 0;
}

// Returns the validity bits, 0 for failure. The name buffer needs room for 17 characters and is
// blank if there is no store. Asking for z reads the point from the store with its true validity;
// without z the position comes from the cache and the result is 3, for x and y.
unsigned KxCoorLine::GetVertex(std::int64_t n, double* x, double* y, double* z, char16_t* name)
{
    if (!AssignCoords()) return 0;
    const std::int64_t entry = EntryOfVertex(n);
    if (entry < 0) return 0;
    const std::int64_t point = m_arrIndex[entry];
    if (name) {
        std::copy(kCoorLineBlankName, kCoorLineBlankName + 17, name);
        if (m_pPoints) m_pPoints->GetName(point, name);
    }
    if (z) {
        double px = 0.0, py = 0.0;
        const std::uint32_t validity = m_pPoints ? m_pPoints->GetPoint(point, &px, &py, z) : 0u;
        if (x) *x = px;
        if (y) *y = py;
        return validity;
    }
    const KxPoint position = GetCoordPoint(m_entryPos[static_cast<std::size_t>(entry)]);
    if (x) *x = position.x;
    if (y) *y = position.y;
    return 3;
}

// Compares the first and last entries themselves: 5, 7, 5 is closed, while a line that still ends
// with a marker is not.
int KxCoorLine::IsClosed() const
{
    const std::int64_t count = m_arrIndex.GetSize();
    return count >= 3 && m_arrIndex[count - 1] == m_arrIndex[0] ? 1 : 0;
}

// The height readers walk the entry list itself, not the cache: a polyline whose cache is released (freshly
// ended or edited) must not look empty to them.

int KxCoorLine::IsFull2D() const
{
    for (std::int64_t i = 0; i < m_arrIndex.GetSize(); ++i) {
        const std::int64_t v = m_arrIndex[i];
        // Validity bits 1 and 2 together stand for the plane position; bit 4, tested in the height
        // methods, stands for the height.
        if (v >= 0 && (!m_pPoints || (m_pPoints->GetValidity(v) & 3u) != 3u)) return 0;
    }
    return 1;
}

int KxCoorLine::IsFull3D() const
{
    for (std::int64_t i = 0; i < m_arrIndex.GetSize(); ++i) {
        const std::int64_t v = m_arrIndex[i];
        if (v >= 0 && (!m_pPoints || !(m_pPoints->GetValidity(v) & 4u))) return 0;
    }
    return 1;
}

int KxCoorLine::GetMinMaxElevation(double* minimum, double* maximum) const
{
    // This check also guarantees a store as soon as there is a vertex, so the loop can use
    // m_pPoints without testing it.
    if (!IsFull3D()) return 0;
    double low = 1e20, high = -1e20;
    for (std::int64_t i = 0; i < m_arrIndex.GetSize(); ++i) {
        const std::int64_t v = m_arrIndex[i];
        if (v < 0) continue;
        double x = 0.0, y = 0.0, z = 0.0;
        m_pPoints->GetPoint(v, &x, &y, &z);
        low = std::min(low, z);
        high = std::max(high, z);
    }
    if (minimum) *minimum = low;
    if (maximum) *maximum = high;
    return 1;
}

// Vertices without a height are left out of the mean, and kNoHeight is returned if none has one.
// The end point of a closed line enters twice.
double KxCoorLine::GetMeanElevation() const
{
    double sum = 0.0;
    std::int64_t heights = 0;
    for (std::int64_t i = 0; i < m_arrIndex.GetSize() && m_pPoints; ++i) {
        const std::int64_t v = m_arrIndex[i];
        double x = 0.0, y = 0.0, z = 0.0;
        if (v < 0 || !(m_pPoints->GetPoint(v, &x, &y, &z) & 4u)) continue;
        sum += z;
        ++heights;
    }
    return heights ? sum / static_cast<double>(heights) : kNoHeight;
}

// Needs two vertices with a height to interpolate between and at least one without a height to
// fill.
int KxCoorLine::CanInterpolate() const
{
    if (m_bHasAzimuth || !m_pPoints) return 0;
    std::int64_t with = 0, without = 0;
    for (std::int64_t i = 0; i < m_arrIndex.GetSize(); ++i) {
        const std::int64_t v = m_arrIndex[i];
        if (v < 0) continue;
        if (m_pPoints->GetValidity(v) & 4u)
            ++with;
        else
            ++without;
    }
    return with >= 2 && without >= 1 ? 1 : 0;
}

// A negative length changes the direction only. The cache must go because the end position
// computed from the azimuth is part of it.
void KxCoorLine::SetAzimuth(double direction, double length)
{
    m_dAzimuth = direction;
    if (length >= 0.0) m_dAzimuthLength = length;
    m_bHasAzimuth = 1;
    ReleaseCoords();
}

// The direction is written even if the line has no azimuth, so the return value has to be checked.
int KxCoorLine::GetAzimuth(double* direction) const
{
    if (direction) *direction = m_dAzimuth;
    return m_bHasAzimuth;
}

// ---- Arc access ----------------------------------------------------------------------------------------------

std::int64_t KxCoorLine::MarkerOrdinalAt(std::int64_t entry) const
{
    const std::int64_t end = std::min(entry, m_arrIndex.GetSize());
    std::int64_t markers = 0;
    for (std::int64_t i = 0; i < end; ++i) {
        if (m_arrIndex[i] <= -2) ++markers;
    }
    return markers;
}

// Takes an entry index that should be a marker's; GetRadiusOfVertex takes a vertex number instead.
double KxCoorLine::GetRadius(std::int64_t i, unsigned* kind) const
{
    const std::int64_t ordinal = MarkerOrdinalAt(i);
    const double radius = m_arrRadius.GetAt(ordinal);
    if (kind) *kind = static_cast<unsigned>(m_arrArcType.GetAt(ordinal));
    return radius;
}

unsigned KxCoorLine::GetArcType(std::int64_t i) const
{
    return static_cast<unsigned>(m_arrArcType.GetAt(MarkerOrdinalAt(i)));
}

// The arc belongs to the vertex it starts from, and the marker must be the very next entry.
int KxCoorLine::HasRadius(std::int64_t n) const
{
    const std::int64_t entry = EntryOfVertex(n);
    return entry >= 0 && entry + 1 < m_arrIndex.GetSize() && m_arrIndex[entry + 1] <= -2 ? 1 : 0;
}

double KxCoorLine::GetRadiusOfVertex(std::int64_t n) const
{
    // The + 1 moves from the vertex to its marker. A result of 0.0 means a straight side.
    return HasRadius(n) ? m_arrRadius.GetAt(MarkerOrdinalAt(EntryOfVertex(n) + 1)) : 0.0;
}

unsigned KxCoorLine::GetArcTypeOfVertex(std::int64_t n) const
{
    return HasRadius(n) ? static_cast<unsigned>(m_arrArcType.GetAt(MarkerOrdinalAt(EntryOfVertex(n) + 1))) : 0u;
}

void KxCoorLine::SetArcTypeOfVertex(std::int64_t n, unsigned kind)
{
    if (HasRadius(n)) m_arrArcType.SetAt(MarkerOrdinalAt(EntryOfVertex(n) + 1), kind);
}

// ---- Name, code and information --------------------------------------------------------------------------------

QString KxCoorLine::GetName(int aligned) const
{
    // The setting shortens only the name handed out, keeping its last 8 characters; m_strName
    // stays whole. Padding comes after the cut, so an aligned name has 16 characters either way.
    QString name = m_strName.trimmed();
    if (name.size() > 8 && m_services.GetSetting(KxCoreServices::kMax8)) name = name.right(8);
    return aligned ? CoorLineAligned(name) : name;
}

void KxCoorLine::SetName(const char16_t* name)
{
    SetName(CoorLineFromUtf16(name));
}

// An overlong name keeps its last 16 characters here, where the constructor keeps the first 16.
void KxCoorLine::SetName(const QString& name)
{
    m_strName = CoorLineAligned(CoorLineWithoutTrailingBlanks(name).right(kNameLength));
}

int KxCoorLine::CheckName(const QString& name, int report, KxFeedback& feedback, KxCoreServices& services)
{
    static const QString forbidden = QStringLiteral(",;?*");
    // An empty name counts as blank too, since all_of is true for an empty range.
    const bool blank = std::all_of(name.begin(), name.end(), [](QChar c) { return c.unicode() <= u' '; });
    const bool special = std::any_of(name.begin(), name.end(), [](QChar c) { return forbidden.contains(c); });
    if (!blank && !special) return 1;
    if (!report) return 0;
    const QString shown = name.left(kNameLength).trimmed();
    // While a sum report runs the error goes into the report, and the user is asked only
    // otherwise.
    KxReports* reports = services.GetReports(1);
    if (reports && reports->IsRunningSumReport())
        reports->WriteError(2, kCoorLineModule, kxw::Format(CoorLineText(kCoorLineInvalidName), shown));
    else
        feedback.Ask(kCoorLineModule, kCoorLineNameHelp, kCoorLineNamePicture, 1, CoorLineText(kCoorLineInvalidName),
                     shown);
    return 0;
}

void KxCoorLine::GetCode(tag_OBJINFO* code) const
{
    if (code) KxObjectTypes::CopyObjInfo(code, m_ObjInfo);
}

void KxCoorLine::SetCode(const tag_OBJINFO* code)
{
    if (code) KxObjectTypes::CopyObjInfo(&m_ObjInfo, *code);
}

// Kinds 1 to 5 give name, first point's name, length, vertex count and layer; another kind gives
// an empty text.
QString KxCoorLine::GetInfo(unsigned kind)
{
    const QString format = CoorLineText(kCoorLineInfoLine + kind - 1);
    switch (kind) {
    case 1:
        return kxw::Format(format, GetName(0));
    case 2: {
        const std::int64_t first = GetIndexOfVertex(0);
        const QString name = m_pPoints && first >= 0 ? m_pPoints->GetName(first) : QString();
        return kxw::Format(format, QString(name).remove(u' '));
    }
    case 3:
        return kxw::Format(format, GetLength());
    case 4:
        return kxw::Format(format, GetVertexCount());
    case 5:
        return kxw::Format(format, m_ObjInfo.pObjType ? m_ObjInfo.pObjType->GetLayerName() : QString());
    default:
        return QString();
    }
}

// Name and length come first. With the hyperlink setting on, the first attributes, up to the
// configured number, are split at '|' and then at '>', and the parts that are hyperlinks follow on
// lines of their own.
QString KxCoorLine::GetTipText(int decimals)
{
    QString tip = GetName(0) + QStringLiteral("\r\n") + FormatDouble(GetLength(), decimals);
    if (!m_services.GetSetting(KxCoreServices::kListHyperlinks)) return tip;
    const int attributeSlots = m_services.GetSetting(KxCoreServices::kMaxAtt);
    const QStringList parts = m_ObjInfo.attributes.split(u'|');
    for (int i = 0; i < std::min<int>(attributeSlots, static_cast<int>(parts.size())); ++i) {
        for (const QString& sub : parts[i].split(u'>')) {
            if (KxFileAPI::IsHyperlink(sub)) tip += QStringLiteral("\r\n") + sub;
        }
    }
    return tip;
}

// ---- Coordinate cache -------------------------------------------------------------------------------------------

int KxCoorLine::ReserveCache()
{
    const std::int64_t count = m_arrIndex.GetSize();
    try {
        // One element more than there are entries, so that the end of the last entry can be read
        // like the start of a next one.
        m_entryPos.assign(static_cast<std::size_t>(count + 1), 0);
    } catch (const std::bad_alloc&) {
        ReleaseCoords();
        return 0;
    }
    // Room for the vertices and the most points of every arc, in one allocation: the open builds 10^5 caches.
    if (!GrowCache(std::max<std::int64_t>(count, 2) + kMaxArcPoints * m_arrRadius.GetSize())) return 0;
    m_nCachedCount = count;
    m_nCachedArcs = m_arrRadius.GetSize();
    return 1;
}

// Does not carry old positions over when it allocates. The x values fill the first half and the y
// values the second, so the capacity is also the offset of the y values and must match the array.
bool KxCoorLine::GrowCache(std::int64_t needed)
{
    if (needed <= m_nCacheCapacity) return true;
    try {
        // Left unwritten: only the positions placed are ever read.
        m_cacheXY = std::make_unique_for_overwrite<double[]>(static_cast<std::size_t>(2 * needed));
    } catch (const std::bad_alloc&) {
        ReleaseCoords();
        return false;
    }
    m_nCacheCapacity = needed;
    return true;
}

// To be called before cached positions are read. A cache that still fits is used unchanged.
int KxCoorLine::AssignCoords()
{
    if (IsCacheFitting()) return 1;
    if (!ReserveCache()) return 0;
    UpdateVertices();
    return 1;
}

// Keeps the entries in step with the store after a point was removed (mode -1) or inserted (mode
// 1); other modes only recompute the positions. Removing 5 turns 3, 5, 7 into 3, kHole, 6, and
// inserting 5 again turns that back into 3, 5, 7. Markers are negative and so escape the shift.
int KxCoorLine::UpdatePoints(std::int64_t pointIndex, int mode)
{
    // UpdateVertices runs over the cached entry count and writes into the cache, so both have to
    // fit before it is called.
    if (!IsCacheFitting() && !ReserveCache()) return 0;
    if (pointIndex >= 0 && (mode == -1 || mode == 1)) {
        for (std::int64_t i = 0; i < m_arrIndex.GetSize(); ++i) {
            std::int64_t& v = m_arrIndex[i];
            if (mode == -1 && v == pointIndex)
                v = kHole;
            else if (mode == -1 && v > pointIndex)
                --v;
            else if (mode == 1 && v >= pointIndex)
                ++v;
            else if (mode == 1 && v == kHole)
                v = pointIndex;
        }
    }
    UpdateVertices();
    return 1;
}

void KxCoorLine::ReleaseCoords()
{
    m_cacheXY.reset();
    // Swapping with an empty vector frees the memory, which clear() would keep.
    std::vector<std::int64_t>().swap(m_entryPos);
    m_nCacheCapacity = 0;
    m_nCachedCount = 0;
    m_nCachedArcs = 0;
}

// Has no range check: the room ReserveCache computed must cover the vertices, the arc points and
// the azimuth end.
void KxCoorLine::PutCachePoint(double x, double y)
{
    m_cacheXY[static_cast<std::size_t>(m_Coord)] = x;
    m_cacheXY[static_cast<std::size_t>(m_nCacheCapacity + m_Coord)] = y;
    ++m_Coord;
}

// Spans the placed positions, so an arc that bulges beyond its end vertices widens the box.
void KxCoorLine::UpdateExtent()
{
    m_rcExtent.SetRectEmpty();
    if (m_Coord == 0) return;
    const double* xs = m_cacheXY.get();
    const double* ys = xs + m_nCacheCapacity;
    const auto [left, right] = std::minmax_element(xs, xs + m_Coord);
    const auto [bottom, top] = std::minmax_element(ys, ys + m_Coord);
    m_rcExtent.SetRect(*left, *bottom, *right, *top);
}

// Takes a cache position, not an entry or vertex number; m_entryPos translates an entry. Outside
// the placed range both coordinates are kUnset.
KxPoint KxCoorLine::GetCoordPoint(std::int64_t i) const
{
    if (!IsCacheBuilt() || i < 0 || i >= m_Coord) return KxPoint(kUnset, kUnset);
    return KxPoint(m_cacheXY[static_cast<std::size_t>(i)], m_cacheXY[static_cast<std::size_t>(m_nCacheCapacity + i)]);
}

// Fills the cache in entry order: a vertex places one position, a hole none, and an arc its inner
// points between the neighbouring vertices. It needs ReserveCache or a fitting cache beforehand,
// and it rewrites the markers in m_arrIndex.
void KxCoorLine::UpdateVertices()
{
    const double tolerance = m_services.GetTolerance(0, 0) * 0.0001;
    const double k = tolerance * 8.0 / 0.00003;
    m_Coord = 0;
    std::int64_t ordinal = 0;
    for (std::int64_t i = 0; i < m_nCachedCount; ++i) {
        m_entryPos[static_cast<std::size_t>(i)] = m_Coord;
        std::int64_t& value = m_arrIndex[i];
        if (value >= 0) {
            double x = 0.0, y = 0.0, z = 0.0;
            if (m_pPoints) m_pPoints->GetPoint(value, &x, &y, &z);
            PutCachePoint(x, y);
            continue;
        }
        if (value == kHole) continue;
        const double radius = m_arrRadius[ordinal];
        const unsigned kind = static_cast<unsigned>(m_arrArcType[ordinal]);
        // Counted on before the early exits below, or an arc that places nothing would shift the
        // radii of those after it.
        ++ordinal;
        const std::int64_t next = FirstVertexAfter(i);
        if (m_Coord == 0 || next < 0 || next >= m_nCachedCount || !m_pPoints) continue;
        const KxPoint start = GetCoordPoint(m_Coord - 1);
        double qx = 0.0, qy = 0.0, qz = 0.0;
        m_pPoints->GetPoint(m_arrIndex[next], &qx, &qy, &qz);
        double r = radius;
        double dx = qx - start.x, dy = qy - start.y;
        double chord = std::hypot(dx, dy);
        // An arc on a vanishing chord has no defined centre; it places no points.
        if (!(chord > 1e-12) || r == 0.0) continue;
        const double fullChord = chord;
        // With a positive radius, a chord within tolerance of the diameter is taken as the
        // diameter, which makes the arc a clean half circle.
        if (r * tolerance > std::fabs(chord / 2.0 - std::fabs(r))) chord = 2.0 * r;
        // The ratio is the sine of half the central angle and has the sign of the radius. A chord
        // of 10 with radius 10 gives 0.5, so h is about 0.5236 and the shorter arc spans 1.0472.
        const double ratio = chord / (2.0 * r);
        double h = 0.0;
        if (std::fabs(ratio) <= 1.0) {
            h = std::asin(ratio);
        } else {
            // The radius is too small to reach both ends, so half the chord replaces it and the
            // arc becomes a half circle. The beep sounds only when the ratio is off by more than
            // one percent.
            r = std::copysign(chord / 2.0, ratio);
            h = std::copysign(1.5707963265, ratio);
            if (std::fabs(ratio) > 1.01) kxw::Beep::Current().MessageBeep(kxw::MB_ICONEXCLAMATION);
        }
        // Distance from the middle of the chord to the centre. The max keeps rounding from putting
        // a negative number under the root.
        const double m = std::sqrt(std::max(0.0, r * r - chord * chord / 4.0));
        const double mx = start.x + dx / 2.0, my = start.y + dy / 2.0;
        // Unit normal pointing right of the travel direction, with x to the right and y up. It
        // divides by fullChord because chord may have been set to the diameter above.
        const double nx = dy / fullChord, ny = -dx / fullChord;
        // Kind 0 takes the shorter way and kind 1 the longer way round the circle, so the same
        // radius sign puts the centre on opposite sides.
        const bool right = (kind == 0 && h >= 0.0) || (kind == 1 && h < 0.0);
        const double cx = right ? mx + m * nx : mx - m * nx;
        const double cy = right ? my + m * ny : my - m * ny;
        // The spacing grows with the root of the radius, which keeps the gap between side and arc
        // about equal for small and large circles. The lower limit of 2 also matters for the
        // marker: -n must stay at -2 or below, or it would read as a hole.
        const std::int64_t n =
            std::clamp<std::int64_t>(IntOfDouble(chord / std::sqrt(std::fabs(r) * k)), 2, kMaxArcPoints);
        // n inner points divide the arc into n + 1 steps; both ends are vertices and are not
        // placed here.
        double w = kind == 0 ? 2.0 * h / static_cast<double>(n + 1)
                             : 2.0 * (3.141592653 - std::fabs(h)) / static_cast<double>(n + 1);
        if (kind != 0 && h < 0.0) w = -w;
        // Angles run from the y axis towards x, hence atan2 with x first and sin for x below.
        double b = std::atan2(start.x - cx, start.y - cy);
        // The inner points lie slightly outside the circle, to make up for the straight sides
        // cutting inside it. At a step of 0.2 this is 0.04 / 12, about 0.33 percent of the radius.
        const double outer = (w * w / 12.0 + 1.0) * std::fabs(r);
        for (std::int64_t j = 0; j < n; ++j) {
            b += w;
            PutCachePoint(cx + outer * std::sin(b), cy + outer * std::cos(b));
        }
        const std::int64_t previous = value;
        // From now on the marker tells how many points its arc placed. Arcs skipped above keep
        // their old value, so readers take the count from m_entryPos.
        value = -n;
        if (kxw::IsTraceOn())
            kxw::Trace(QStringLiteral("KxCoorLine::UpdateVertices - name=%s index=%Id narc=%Id"), GetName(0), previous,
                       n);
    }
    // Set before the azimuth end is added, so that this extra position belongs to no entry.
    m_entryPos[static_cast<std::size_t>(m_nCachedCount)] = m_Coord;
    if (m_bHasAzimuth && m_Coord >= 1) {
        const KxPoint start = GetCoordPoint(0);
        // The divisor turns the direction into radians: 100 becomes about 1.5708 and points along
        // x, 0 points along y.
        const double d = m_dAzimuth / 63.66197723;
        PutCachePoint(start.x + m_dAzimuthLength * std::sin(d), start.y + m_dAzimuthLength * std::cos(d));
    }
    UpdateExtent();
}

int KxCoorLine::GetMinMaxBox(KxRect* rect)
{
    if (!AssignCoords()) return 0;
    if (rect) rect->SetRect(m_rcExtent);
    return 1;
}

// Appends to the vector without clearing it. The list version allocates its vertices, so they are
// copied by value and then freed here, also when it reports failure.
int KxCoorLine::GetPolyVertices(std::vector<tagPOLYVERTEX>& vertices, KxStringArray* names, int noArcPoints)
{
    KxPolyVertexArray list;
    const int done = GetPolyVertices(&list, names, noArcPoints);
    for (std::int64_t i = 0; i < list.GetSize(); ++i)
        vertices.push_back(*list[i]);
    KxDrawBase::FreePolyVertices(list);
    return done;
}

// The caller owns the vertices added and frees them, as the version above does. If names are
// wanted, one is added per vertex, blank for arc points and the azimuth end, so both lists run in
// parallel. With noArcPoints the arcs remain only as the bulge of their start vertex.
int KxCoorLine::GetPolyVertices(KxPolyVertexArray* vertices, KxStringArray* names, int noArcPoints)
{
    if (!vertices || !AssignCoords() || !m_pPoints) return 0;
    const std::int64_t count = m_nCachedCount;
    const auto record = [&](std::int64_t point, double* x, double* y) {
        auto* vertex = new tagPOLYVERTEX;
        double z = 0.0;
        const std::uint32_t validity = m_pPoints->GetPoint(point, &vertex->x, &vertex->y, &z);
        vertex->z = (validity & 4u) ? z : kUnset;
        if (x) *x = vertex->x;
        if (y) *y = vertex->y;
        vertices->Add(vertex);
        return vertex;
    };
    if (m_bHasAzimuth) {
        if (count < 1 || m_arrIndex[0] < 0) return 0;
        double x = 0.0, y = 0.0;
        const tagPOLYVERTEX* start = record(m_arrIndex[0], &x, &y);
        // Copied from the start vertex, so the end keeps its height and differs only in position.
        auto* end = new tagPOLYVERTEX(*start);
        const double d = m_dAzimuth / 63.66197723;
        end->x = x + m_dAzimuthLength * std::sin(d);
        end->y = y + m_dAzimuthLength * std::cos(d);
        vertices->Add(end);
        if (names) {
            names->Add(m_pPoints->GetName(m_arrIndex[0]));
            names->Add(QString::fromUtf16(kCoorLineBlankName));
        }
        return 1;
    }
    std::int64_t ordinal = 0;
    for (std::int64_t i = 0; i < count; ++i) {
        const std::int64_t value = m_arrIndex[i];
        if (value >= 0) {
            double x = 0.0, y = 0.0;
            tagPOLYVERTEX* vertex = record(value, &x, &y);
            if (names) names->Add(m_pPoints->GetName(value));
            // After the last entry the look ahead wraps round to entry 0.
            const std::int64_t after = i + 1 < count ? i + 1 : 0;
            if (m_arrIndex[after] <= -2) {
                std::int64_t target = FirstVertexAfter(after);
                if (target < 0 || target >= count) target = FirstVertexAfter(-1);
                double qx = 0.0, qy = 0.0, qz = 0.0;
                m_pPoints->GetPoint(m_arrIndex[target], &qx, &qy, &qz);
                // The marker after a vertex is the next one in marker order.
                if (!KxDrawBase::RadiusToBulge(x, y, qx, qy, m_arrRadius[ordinal],
                                               static_cast<unsigned>(m_arrArcType[ordinal]), &vertex->bulge, 0.0001))
                    vertex->bulge = 0.0;
            }
        } else if (value <= -2) {
            // Raised at the marker itself, after the vertex before it has used this ordinal for
            // its bulge.
            ++ordinal;
            if (noArcPoints) continue;
            const std::int64_t first = m_entryPos[static_cast<std::size_t>(i)];
            const std::int64_t placed = m_entryPos[static_cast<std::size_t>(i + 1)] - first;
            for (std::int64_t j = 0; j < placed; ++j) {
                const KxPoint p = GetCoordPoint(first + j);
                auto* arcPoint = new tagPOLYVERTEX;
                arcPoint->x = p.x;
                arcPoint->y = p.y;
                arcPoint->z = kUnset;
                arcPoint->arcPoint = 1;
                vertices->Add(arcPoint);
                if (names) names->Add(QString::fromUtf16(kCoorLineBlankName));
            }
        }
    }
    return 1;
}

// ---- Vertex edits -----------------------------------------------------------------------------------------------

int KxCoorLine::ReplaceVertex(std::int64_t oldIndex, std::int64_t newIndex)
{
    if (oldIndex == newIndex) return 0;
    std::vector<std::int64_t> found;
    std::int64_t previous = kHole;
    for (std::int64_t i = 0; i < m_arrIndex.GetSize(); ++i) {
        const std::int64_t v = m_arrIndex[i];
        if (v < 0) continue;
        if (v == oldIndex) {
            if (previous == newIndex) return 0;
            found.push_back(i);
        } else if (v == newIndex && previous == oldIndex) {
            return 0;
        }
        previous = v;
    }
    for (std::int64_t i : found)
        m_arrIndex[i] = newIndex;
    return found.empty() ? 0 : 1;
}

// Takes removed point indices, ascending and without duplicates, and returns a new line without
// them that the caller owns. Null means that the cache failed or that too few vertices were left
// for EndLine. This line itself stays, with holes and lowered indices.
KxCoorLine* KxCoorLine::DeleteVertices(const std::vector<std::int64_t>& deleted)
{
    if (!AssignCoords()) return nullptr;
    // Highest first, so the lower indices still match. With 2 and 5 removed, 2, 5, 8 becomes 2,
    // kHole, 7 and then kHole, kHole, 6; starting with 2 would turn 5 into 4 and miss it.
    for (auto it = deleted.rbegin(); it != deleted.rend(); ++it) {
        for (std::int64_t i = 0; i < m_arrIndex.GetSize(); ++i) {
            std::int64_t& v = m_arrIndex[i];
            if (v == *it)
                v = kHole;
            else if (v > *it)
                --v;
        }
    }
    // Reads the store with the lowered indices, so the store has to use the new numbering by now.
    UpdateVertices();
    return CopyLine(0, 0, 1);
}

// ---- Files --------------------------------------------------------------------------------------------------------

int KxCoorLine::SaveInVfile(KxStdFile* file, int onlySelected)
{
    // Walks the entry list (not the cached entry count), so a polyline with a released cache is written too.
    if (!file || (onlySelected && !m_bSelected) || m_arrIndex.GetSize() < 2) return 1;
    const QString header = GetName(1);
    if (!file->Write(reinterpret_cast<const char16_t*>(header.utf16()), 0.0, 0.0, 0.0, kCoorLineHeaderFlags, &m_ObjInfo,
                     nullptr))
        return 0;
    const tag_OBJINFO empty;
    std::int64_t ordinal = 0;
    for (std::int64_t i = 0; i < m_arrIndex.GetSize(); ++i) {
        const std::int64_t v = m_arrIndex[i];
        int written = 1;
        if (v >= 0) {
            char16_t name[kNameLength + 1];
            std::copy(kCoorLineBlankName, kCoorLineBlankName + 17, name);
            if (m_pPoints) m_pPoints->GetName(v, name);
            // Only the name is written, with zero coordinates, so the points themselves must be
            // stored elsewhere for the line to be rebuilt.
            written = file->Write(name, 0.0, 0.0, 0.0, kCoorLineVertexFlags, &empty, nullptr);
        } else if (v <= -2) {
            // An arc is told by its blank name; the radius takes the place of the first coordinate
            // and the kind that of the second. Holes write nothing.
            written = file->Write(kCoorLineBlankName, m_arrRadius[ordinal], static_cast<double>(m_arrArcType[ordinal]),
                                  0.0, kCoorLineVertexFlags, &empty, nullptr);
            ++ordinal;
        }
        if (!written) return 0;
    }
    return 1;
}
