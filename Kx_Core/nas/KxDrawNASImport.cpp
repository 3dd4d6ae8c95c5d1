// KxDrawNASImport: the four steps of the NAS drawing import. Rows are looked up through hashes built once per
// run (the first row of a key, for line classes the last), so that a file of many features costs one look-up per
// feature and table.
//
// Where the import goes beyond the plain mapping:
//  - a text whose horizontal or vertical alignment is missing or unknown is aligned on the middle or centre of
//    that direction (a code such as 10 would mean the decimal point, a units digit 0 or above 3 means nothing);
//  - a line with chosen criteria is drawn with the suffix of the values it has and the rows found for them, with
//    its class row where none is found; a missing value never drops the line;
//  - a colour of -1 (the suite's "from layer") gives a pen with the layer's colour: as a colour it would switch
//    the pen off and the feature would not be drawn;
//  - an arc whose three points do not all follow in the vertex list is drawn through its points as straight
//    segments, and so is an arc whose chord gives no bulge.
#include "nas/KxDrawNASImport.h"

#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawResources.h"
#include "geometry/KxLine.h"
#include "geometry/KxPoint.h"
#include "nas/KxNASRead.h"
#include "nas/KxNASRecords.h"
#include "objects/KxLayer.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <cmath>
#include <memory>

namespace
{
// This id and the two below must match the table in RegisterStringsNASImport; ReadLooks and
// AddClassTypes load the texts by these numbers.
constexpr unsigned kNASNoPatternId = 6959;
constexpr unsigned kNASPointAttributesId = 7508;
constexpr unsigned kNASLineAttributesId = 7509;
// Has the bit pattern of -1, so a row field "-1" read through NASColour compares equal to it.
constexpr std::uint32_t kNASColourOfLayer = 0xFFFFFFFFu;
constexpr double kNASClosedTolerance = 0.001; ///< first and last vertex of a closed line (m)
// Applied to x and y separately, not to the distance between the points.
constexpr double kNASSamePoint = 1e-5;        ///< repeated vertices collapse (m)
constexpr double kNASMinHalfSegment = 0.001;  ///< shortest half segment of an arc (m)
constexpr double kNASArcTolerance = 0.0001;   ///< radius tolerance of the bulge (m)
constexpr double kNASRightAngleGon = 100.0;
constexpr unsigned kNASGon = 2;

void RegisterStringsNASImport(kxw::ResourceRegistry& registry)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    // The attribute texts are split at "|" into the attributes of a new object type. The
    // information texts built in DrawPoint and DrawLine list their values in the same order after
    // the code, so a change of order here needs the same change there.
    const struct
    {
        int id;
        const char* text;
    } strings[] = {
        {6959, "Keines"},
        {7508, "Art|Genauigkeitsstufe|Vertrauenswuerdigkeit|Herkunft|Lagezuverlaessigkeit|Vermarkungsart"},
        {7509, "Datenerhebung|Funktion"},
    };
    for (const auto& s : strings)
        registry.AddString(module, s.id, QString::fromUtf8(s.text));
}

std::uint32_t NASColour(const QStringList& fields, int index)
{
    // A row too short for the index yields an empty field instead of an error. The cast wraps
    // negative numbers, so "-1" becomes 0xFFFFFFFF, the mark for the layer's colour.
    return static_cast<std::uint32_t>(GetInt(fields.value(index)));
}

int NASInt(const QStringList& fields, int index)
{
    return static_cast<int>(GetInt(fields.value(index)));
}

double NASDouble(const QStringList& fields, int index)
{
    return GetDouble(fields.value(index));
}

/// The field, or the default when it is empty.
QString NASText(const QStringList& fields, int index, const QString& fallback)
{
    const QString field = fields.value(index);
    // A field of blanks counts as empty, but any other field is returned with its surrounding
    // blanks.
    return field.trimmed().isEmpty() ? fallback : field;
}

bool NASIsArc(const QStringList& kinds, std::size_t index)
{
    // The list of kinds may be shorter than the list of vertices; a vertex beyond its end is no
    // arc start.
    return index < static_cast<std::size_t>(kinds.size()) &&
           kinds.at(static_cast<qsizetype>(index)) == QStringLiteral("gml:Arc");
}

bool NASDiffers(double x1, double y1, double x2, double y2)
{
    return std::fabs(x1 - x2) > kNASSamePoint || std::fabs(y1 - y2) > kNASSamePoint;
}

/// Adds the vertices of one line to the drawing: the first begins a new line carrying name and information.
struct NASLineWalk
{
    // The walk keeps references only, so drawing, name and information must outlive it. One walk
    // serves one polyline; a second pass over the same vertices needs a new walk to begin a new
    // line.
    KxDrawBase& drawing;
    const QString& name;
    const QString& info;
    bool started = false;

    void Add(double x, double y, double bulge)
    {
        // The third argument is 0 for the vertex that begins a line and 1 for those that continue
        // it. A bulge is handed over with the vertex its arc starts from, not with the one it ends
        // at.
        drawing.AddToLine(x, y, started ? 1 : 0, 0.0, 0.0, bulge, started ? nullptr : &name, started ? nullptr : &info);
        started = true;
    }
};

void NASSetPriority(KxLayer* layer, int priority)
{
    // Takes the result of SetLayer directly, so a null layer is passed over.
    if (layer) layer->SetPriority(priority);
}
} // namespace

KXW_REGISTER_RESOURCES(KxDrawNASImport)
{
    RegisterStringsNASImport(r);
}

// The feedback is held by reference like the drawing and the tables and has to live as long as
// they do.
KxDrawNASImport::KxDrawNASImport(KxDrawBase& drawing, const KxNASImportTables& tables, KxFeedback& feedback)
    : m_drawing(drawing)
    , m_tables(tables)
    , m_feedback(feedback)
{
}

int KxDrawNASImport::Run(const QString& fileName, int scope, KxNASFeatureLists& features)
{
    KxObjectTypes* types = m_tables.objectTypes;
    if (!types) return -1;
    m_fileName = fileName;
    // Counts the features of all files in the lists, also those later skipped. With 200 features
    // in the lists and 50 drawn, progress ends at 25 percent; it cannot pass 100, since a feature
    // is counted at most once.
    m_total = static_cast<std::int64_t>(features.points.size() + features.lines.size() + features.texts.size());
    m_drawn = 0;
    m_functionRows = IndexRows(m_tables.lineFunctions, false);
    m_originRows = IndexRows(m_tables.lineOrigins, false);
    m_textRows = IndexRows(m_tables.textClasses, false);
    // Has to come before the drawing steps, which read only the prepared looks and orders, and
    // which rely on the per-run caches being emptied here.
    ReadLooks();
    if (!AddClassTypes(*types, scope)) return -1;
    // A step that returns -1 ends the run, so the steps after it do not start.
    if (DrawEach(features.lines, [&](tagNASLINE& line) { return DrawLine(*types, scope, line); }) < 0) return -1;
    if (DrawEach(features.points, [&](tagNASPOINT& point) { return DrawPoint(*types, scope, point); }) < 0) return -1;
    return DrawEach(features.texts, [this](tagNASTEXT& text) { return DrawText(text); });
}

template <class Record, class Draw>
int KxDrawNASImport::DrawEach(std::vector<std::unique_ptr<Record>>& records, Draw draw)
{
    for (const auto& record : records) {
        // The lists may hold the records of several files read together; those of other files and
        // null entries are passed over.
        if (!record || record->m_FileName != m_fileName) continue;
        // A skipped feature (0) reports no progress, so a stop by the user is noticed only after a
        // feature that was drawn.
        const int drawn = draw(*record);
        if (drawn < 0 || (drawn > 0 && !CountDrawn())) return -1;
    }
    return 0;
}

// ---- Rows -------------------------------------------------------------------------------------------------

KxDrawNASImport::RowIndex KxDrawNASImport::IndexRows(const QStringList& rows, bool lastWins)
{
    RowIndex index;
    for (const QString& row : rows) {
        QStringList fields = row.split(u'|');
        // The key is copied out before the fields are moved into the hash; the other order would
        // read a list already emptied.
        const QString key = fields.value(0);
        // For the rows "A|1" and "A|2" the first is kept when lastWins is false, and the second
        // replaces it when it is true.
        if (lastWins || !index.contains(key)) index.insert(key, std::move(fields));
    }
    return index;
}

QHash<QString, QList<QStringList>> KxDrawNASImport::IndexAllRows(const QStringList& rows)
{
    QHash<QString, QList<QStringList>> index;
    for (const QString& row : rows) {
        QStringList fields = row.split(u'|');
        const QString key = fields.value(0);
        // Rows of one key stay in table order, which PointCriteria depends on: a later row
        // overrides what an earlier one set.
        index[key].append(std::move(fields));
    }
    return index;
}

void KxDrawNASImport::ReadLooks()
{
    // The caches are emptied first so that a second Run on the same object does not see the looks
    // of the first.
    m_lineLooks.clear();
    const RowIndex lineRows = IndexRows(m_tables.lineClasses, true);
    for (auto row = lineRows.constBegin(); row != lineRows.constEnd(); ++row)
        m_lineLooks.insert(row.key(), ReadLineLook(row.value()));
    m_pointLooks.clear();
    const RowIndex pointRows = IndexRows(m_tables.pointClasses, false);
    // The size field is in tenths: 25 gives a symbol size of 2.5.
    for (auto row = pointRows.constBegin(); row != pointRows.constEnd(); ++row)
        m_pointLooks.insert(row.key(), PointLook{NASColour(row.value(), 1), row.value().value(2),
                                                 NASDouble(row.value(), 3) * 0.1, NASDouble(row.value(), 4)});
    m_accuracyLooks.clear();
    const QHash<QString, QList<QStringList>> accuracyRows = IndexAllRows(m_tables.accuracyRows);
    for (auto rows = accuracyRows.constBegin(); rows != accuracyRows.constEnd(); ++rows) {
        QList<AccuracyLook>& looks = m_accuracyLooks[rows.key()];
        // Any number other than 0 turns a switch on; an empty field reads as 0 and leaves it off.
        for (const QStringList& row : rows.value())
            looks.append(AccuracyLook{NASInt(row, 1) != 0, row.value(2), NASInt(row, 3) != 0, NASColour(row, 4)});
    }
    m_lineOrder = OrderLetters(m_tables.lineOrder);
    m_pointOrder = OrderLetters(m_tables.pointOrder);
    m_noPattern = kxw::StringTable::Load(kNASNoPatternId);
    // Both caches hold for one run only, because types and symbols may change between runs.
    m_typesMade.clear();
    m_symbolsFound.clear();
}

QStringList KxDrawNASImport::OrderLetters(const QString& order)
{
    // An empty order gives a single empty letter, which matches no criterion: features then get no
    // suffix, and their criteria rows are not applied.
    QStringList letters;
    for (const QString& part : order.split(u'|'))
        letters.append(part.trimmed());
    return letters;
}

KxDrawNASImport::LineLook KxDrawNASImport::ReadLineLook(const QStringList& fields)
{
    // Short rows are allowed. A line origin row ends after the weight, so its area fields come out
    // as defaults here, and LineCriteria must not take those over.
    LineLook look;
    look.lineColour = NASColour(fields, 1);
    look.lineType = NASText(fields, 2, QStringLiteral("1"));
    // Only a blank weight becomes 1; a written "0" stays 0.
    look.weight = static_cast<int>(GetInt(NASText(fields, 3, QStringLiteral("1"))));
    look.areaColour = NASColour(fields, 4);
    look.pattern = NASText(fields, 5, QStringLiteral("SOLID"));
    const double factor = NASDouble(fields, 6);
    // A missing, zero or negative factor becomes 1.0, and so does a tiny one such as 0.0005.
    look.patternFactor = factor < 0.001 ? 1.0 : factor;
    look.patternAngle = NASDouble(fields, 7);
    return look;
}

std::uint32_t KxDrawNASImport::NASPen(std::uint32_t colour, int colourByLayer, int weight, int weightByLayer)
{
    // The mark for the layer's colour overrides colourByLayer: the colour part is set to 0 with
    // its by-layer switch on, while the weight arguments pass through unchanged.
    if (colour == kNASColourOfLayer) return KxLayer::ComposeWeightColor(0, 1, weight, weightByLayer, 1);
    return KxLayer::ComposeWeightColor(colour, colourByLayer, weight, weightByLayer, 1);
}

bool KxDrawNASImport::CountDrawn()
{
    ++m_drawn;
    // The division needs m_total above 0. That holds because this is called only after a feature
    // from the counted lists has been drawn.
    return m_feedback.Progress(100.0 * static_cast<double>(m_drawn) / static_cast<double>(m_total));
}

// ---- Step 1: object types of the classes ------------------------------------------------------------------

bool KxDrawNASImport::AddClassTypes(KxObjectTypes& types, int scope)
{
    // Point classes go first, so a class that stands in both tables keeps the type with the point
    // attributes; the second pass finds it and leaves it alone.
    return AddClassTypesOf(types, m_tables.pointClasses, kNASPointAttributesId, scope) &&
           AddClassTypesOf(types, m_tables.lineClasses, kNASLineAttributesId, scope);
}

bool KxDrawNASImport::AddClassTypesOf(KxObjectTypes& types, const QStringList& rows, unsigned attributesId, int scope)
{
    const QStringList attributes = kxw::StringTable::Load(attributesId).split(u'|');
    for (const QString& row : rows) {
        const QString objectClass = row.section(u'|', 0, 0);
        // An empty code is the table's default type, which a class row must not replace.
        if (objectClass.trimmed().isEmpty() || types.GetObjectType(objectClass, 0, 1)) continue;
        auto type = std::make_unique<KxObjectType>();
        type->SetCode(objectClass, 0, 1);
        type->SetShortDesc(objectClass);
        type->SetDescription(objectClass);
        type->SetLayer(objectClass);
        // The position check keeps an attribute the type already has from being added a second
        // time.
        for (const QString& attribute : attributes)
            if (type->GetAttributePos(attribute) == -1) type->AddAttribute(attribute, 0);
        if (!types.AddObjectType(std::move(type), scope)) return false;
    }
    return true;
}

template <class Prepare>
bool KxDrawNASImport::AddSuffixType(KxObjectTypes& types, const QString& objectClass, const QString& suffix, int scope,
                                    Prepare prepare)
{
    const QString code = objectClass + suffix;
    // Saves the table look-ups for the many features that share a code.
    if (m_typesMade.contains(code)) return true;
    KxObjectType* classType = types.GetObjectType(objectClass, 1, 1);
    if (!classType) return false;
    // A type that already exists is left as it is and `prepare` is not run on it. An empty suffix
    // ends here too, because the code is then that of the class type just fetched.
    if (types.GetObjectType(code, 0, 1)) {
        m_typesMade.insert(code);
        return true;
    }
    // The copy is finished completely, with code, descriptions and `prepare`, before the table
    // takes ownership of it.
    std::unique_ptr<KxObjectType> copy(KxObjectType::Copy(classType));
    copy->SetCode(code, 0, 1);
    copy->SetShortDesc(code);
    copy->SetDescription(code);
    prepare(*copy);
    if (!types.AddObjectType(std::move(copy), scope)) return false;
    m_typesMade.insert(code);
    return true;
}

// ---- Step 2: lines and areas ------------------------------------------------------------------------------

QString KxDrawNASImport::LineCriteria(const tagNASLINE& line, LineLook& look) const
{
    const bool byFunction = m_tables.useFunctions && !line.m_Functions.isEmpty();
    const bool byOrigin = m_tables.useOrigins && !line.m_Acquisition.isEmpty();
    // A criterion opens the way only if its switch is on, the line has the value and its table has
    // rows. Once one of them does, the loop also puts the other's value into the suffix, even if
    // that other table is empty.
    if (!(byFunction && !m_tables.lineFunctions.isEmpty()) && !(byOrigin && !m_tables.lineOrigins.isEmpty()))
        return QString();
    QString suffix;
    // The order decides both the suffix and which row wins. With "F|D", function 1000 and origin
    // 2000, the suffix grows from "_F1000" to "_D2000_F1000". The origin row then sets line
    // colour, type and weight over those of the function row; with "D|F" a function row found
    // replaces everything the origin row set.
    for (const QString& letter : m_lineOrder) {
        QString value;
        if (letter == QStringLiteral("F") && byFunction) {
            value = u'F' + line.m_Functions;
            const auto row = m_functionRows.constFind(line.m_Class + u'_' + line.m_Functions);
            if (row != m_functionRows.constEnd()) look = ReadLineLook(*row);
        } else if (letter == QStringLiteral("D") && byOrigin) {
            value = u'D' + line.m_Acquisition;
            const auto row = m_originRows.constFind(line.m_Acquisition);
            if (row != m_originRows.constEnd()) {
                // Only the three line fields are taken over, so that the area colour and pattern
                // of the class or function row survive.
                const LineLook origin = ReadLineLook(*row);
                look.lineColour = origin.lineColour;
                look.lineType = origin.lineType;
                look.weight = origin.weight;
            }
        }
        if (!value.isEmpty()) suffix = u'_' + value + suffix;
    }
    return suffix;
}

int KxDrawNASImport::DrawLine(KxObjectTypes& types, int scope, const tagNASLINE& line)
{
    const auto row = m_lineLooks.constFind(line.m_Class);
    // A class without a row is skipped and not counted as drawn.
    if (row == m_lineLooks.constEnd()) return 0;
    // Works on a copy, because the criteria rows change the look for this line only.
    LineLook look = *row;
    const QString suffix = LineCriteria(line, look);
    const QString code = line.m_Class + suffix;
    // The type is made sure of before the extents are checked, so a line outside the area of
    // interest can still add its object type.
    if (!AddSuffixType(types, line.m_Class, suffix, scope, [&code](KxObjectType& type) { type.SetLayer(code); }))
        return -1;

    std::vector<double>& xs = m_xs;
    std::vector<double>& ys = m_ys;
    xs.clear();
    ys.clear();
    for (const tagNASPOINT* vertex : line.m_Vertices) {
        // A null vertex still takes its place in the lists, with a coordinate far outside any
        // plan, so that the indices of xs and ys keep matching those of m_VertexKinds.
        xs.push_back(vertex ? vertex->m_X : 1e100);
        ys.push_back(vertex ? vertex->m_Y : 1e100);
    }
    const auto count = static_cast<std::int64_t>(xs.size());
    if (!KxNASRead::CheckExtents(xs.data(), ys.data(), count, &m_tables.area)) return 0;
    // Both axes must agree: ends 0.0004 m apart in x and y close the line, while a gap of 0.002 m
    // in either axis leaves it open.
    const bool closed = std::fabs(xs.front() - xs.back()) < kNASClosedTolerance &&
                        std::fabs(ys.front() - ys.back()) < kNASClosedTolerance;
    // An open line is never filled, whatever its pattern.
    const bool isArea = closed && look.pattern != m_noPattern;

    KxPattern* pattern = nullptr;
    std::uint32_t pen = 0;
    if (isArea) {
        // The fill goes on a layer of its own, "A_" and the code, with priority 1; the outline
        // goes on the layer of the code with priority 3.
        KxLayer* layer = m_drawing.SetLayer(QStringLiteral("A_") + code, KxDrawBase::kLayerDefault);
        if (layer) {
            layer->SetPriority(1);
            // With the colour mark of -1 the layer keeps the colour it has, and the pen below
            // refers to it.
            if (look.areaColour != kNASColourOfLayer) layer->SetColor(look.areaColour);
        }
        // When the layer exists it carries the area colour and the pen refers to it; without a
        // layer the pen must carry the colour itself.
        pen = NASPen(look.areaColour, layer ? 1 : 0, look.weight, 0);
        pattern = KxDrawResources::GetPattern(look.pattern.trimmed(), -1);
    } else {
        NASSetPriority(m_drawing.SetLayer(code, KxDrawBase::kLayerDefault), 3);
        pen = NASPen(look.lineColour, 0, look.weight, 0);
    }
    const QString info = code + u'|' + line.m_Acquisition + u'|' + line.m_Functions;
    m_drawing.SetLineStyle(look.lineType, 1.0);
    m_drawing.SetPattern(pattern, look.patternFactor, look.patternAngle, 0);
    m_drawing.SetPen(pen);
    // The geometry takes the drawing state as it stands, so layer, line style, pattern and pen
    // have to be set before this call.
    DrawLineGeometry(xs, ys, line.m_VertexKinds, line.m_Name, info);
    // An area is drawn twice: the first pass gave the fill, this one gives the outline without a
    // pattern, in the line colour. Both polylines carry the same name and information, and the
    // feature still counts once. The line style of the first pass stays in force.
    if (isArea) {
        NASSetPriority(m_drawing.SetLayer(code, KxDrawBase::kLayerDefault), 3);
        m_drawing.SetPen(NASPen(look.lineColour, 0, look.weight, 0));
        m_drawing.SetPattern(nullptr, 1.0, 0.0, 1);
        DrawLineGeometry(xs, ys, line.m_VertexKinds, line.m_Name, info);
    }
    return 1;
}

void KxDrawNASImport::DrawLineGeometry(const std::vector<double>& xs, const std::vector<double>& ys,
                                       const QStringList& kinds, const QString& name, const QString& info)
{
    // A straight vertex is held back as the pending point and added only when the next one differs
    // from it. For the vertices A, A, B the second A replaces the first, A is added when B
    // arrives, and B is added after the loop.
    NASLineWalk walk{m_drawing, name, info};
    const std::size_t n = xs.size();
    double px = 0.0, py = 0.0; // the pending point, set from the first vertex on
    std::size_t k = 0;
    while (k < n) {
        const bool differs = k > 0 && NASDiffers(xs[k], ys[k], px, py);
        // An arc is marked at its first vertex and needs that vertex and the next two. With fewer
        // left, the vertex is treated as a straight one.
        if (!NASIsArc(kinds, k) || k + 2 >= n) {
            if (differs) walk.Add(px, py, 0.0);
            px = xs[k];
            py = ys[k];
            ++k;
            continue;
        }
        double bulge = 0.0;
        const bool arc = ArcBulge(xs[k], ys[k], xs[k + 1], ys[k + 1], xs[k + 2], ys[k + 2], &bulge);
        // When the arc starts at the pending point, that point is not added here, since the arc
        // adds its start itself together with the bulge.
        if (differs) walk.Add(px, py, 0.0);
        if (arc) {
            // The middle vertex is not added, as the bulge describes the curve completely.
            walk.Add(xs[k], ys[k], bulge);
        } else {
            // Without a bulge the middle vertex is kept, so that the line still passes through all
            // three points.
            walk.Add(xs[k], ys[k], 0.0);
            walk.Add(xs[k + 1], ys[k + 1], 0.0);
        }
        px = xs[k + 2];
        py = ys[k + 2];
        // All three vertices are used up, so an arc that follows is expected to list its own start
        // vertex, even where it repeats this end point.
        k += 3;
        // An arc that follows at once starts from this end point and carries its own bulge there.
        if (!(k < n && NASIsArc(kinds, k))) walk.Add(px, py, 0.0);
    }
    if (n > 0) walk.Add(px, py, 0.0);
}

bool KxDrawNASImport::ArcBulge(double x1, double y1, double x2, double y2, double x3, double y3, double* bulge)
{
    *bulge = 0.0;
    // Each helper line runs from the middle of a chord to the chord's end, so that a turn by a
    // right angle makes it the perpendicular bisector.
    KxLine first((x1 + x2) / 2.0, (y1 + y2) / 2.0, x2, y2);
    KxLine second((x2 + x3) / 2.0, (y2 + y3) / 2.0, x3, y3);
    // The lengths are half chords: two neighbouring points less than 0.002 m apart give no arc, as
    // the direction of the bisector would be too uncertain.
    if (first.Length() < kNASMinHalfSegment || second.Length() < kNASMinHalfSegment) return false;
    // The centre is where the perpendicular bisectors of the two chords meet.
    first.Rotate(kNASRightAngleGon, kNASGon);
    second.Rotate(kNASRightAngleGon, kNASGon);
    const KxPoint centre = first.Intersect(second, 1, 0.0);
    // Points on one straight line have parallel bisectors and thus no centre.
    if (!centre.Valid()) return false;
    // The mean of the three distances evens out rounding in the computed centre.
    double radius = (centre.DistTo(x1, y1) + centre.DistTo(x2, y2) + centre.DistTo(x3, y3)) / 3.0;
    // A left turn is a counter-clockwise arc: negative radius, positive bulge.
    if ((y3 - y2) * (x2 - x1) - (x3 - x2) * (y2 - y1) > 0.0) radius = -radius;
    const KxLine chord(x1, y1, x3, y3);
    const KxPoint centreSide = chord.OffsetPoint(centre, 1);
    const KxPoint middleSide = chord.OffsetPoint(x2, y2, 1);
    // The arc is longer than a half circle when the centre and the middle point lie on the same
    // side of the chord. From (0.6,-0.8) over (0,1) to (-0.6,-0.8) the centre (0,0) and the middle
    // are both above the chord, so this gives 1; over (0,-1) they lie on opposite sides and it
    // gives 0.
    const unsigned largeArc = centreSide.Valid() && middleSide.Valid() && centreSide.x * middleSide.x > 0.0 ? 1 : 0;
    if (KxDrawArcs::RadiusToBulge(x1, y1, x3, y3, radius, largeArc, bulge, kNASArcTolerance)) return true;
    *bulge = 0.0;
    return false;
}

// ---- Step 3: points ---------------------------------------------------------------------------------------

QString KxDrawNASImport::PointCriteria(const tagNASPOINT& point, QString& symbol, std::uint32_t& colour) const
{
    // Without accuracy rows a point gets no suffix at all, even if it has criteria values.
    if (m_tables.accuracyRows.isEmpty()) return QString();
    if (point.m_Origin.isEmpty() && point.m_AccuracyLevel.isEmpty() && point.m_Marking.isEmpty()) return QString();
    QString suffix;
    for (const QString& letter : m_pointOrder) {
        QString value;
        if (letter == QStringLiteral("H") && !point.m_Origin.isEmpty()) value = u'H' + point.m_Origin;
        if (letter == QStringLiteral("G") && !point.m_AccuracyLevel.isEmpty()) value = u'G' + point.m_AccuracyLevel;
        if (letter == QStringLiteral("V") && !point.m_Marking.isEmpty()) value = u'V' + point.m_Marking;
        if (value.isEmpty()) continue;
        // With the order "V|G|H", marking 1000, level 2100 and origin 3, the suffix ends as
        // "_H3_G2100_V1000".
        suffix = u'_' + value + suffix;
        const auto looks = m_accuracyLooks.constFind(value);
        if (looks == m_accuracyLooks.constEnd()) continue;
        // All rows of the value are applied in table order, so the last one with a switch on wins,
        // and a letter later in the order overrides an earlier one.
        for (const AccuracyLook& look : *looks) {
            if (look.setsSymbol) symbol = look.symbol;
            if (look.setsColour) colour = look.colour;
        }
    }
    return suffix;
}

int KxDrawNASImport::DrawPoint(KxObjectTypes& types, int scope, const tagNASPOINT& point)
{
    const auto row = m_pointLooks.constFind(point.m_Class);
    if (row == m_pointLooks.constEnd()) return 0;
    // Colour and symbol are copies because PointCriteria may replace them; size and rotation
    // always stay those of the class row.
    std::uint32_t colour = row->colour;
    QString symbol = row->symbol;
    const double size = row->size;
    const double rotation = row->rotation;
    // Checked before the type is made, so unlike a line, a point outside the area adds no object
    // type.
    if (!KxNASRead::CheckExtents(point.m_X, point.m_Y, &m_tables.area)) return 0;
    const QString suffix = PointCriteria(point, symbol, colour);
    // Runs only when AddSuffixType makes a new type, so a type already in the table keeps its pen
    // and symbol. The symbol is captured by reference, which holds because the call happens while
    // this function is still running.
    const auto prepare = [colour, &symbol, size](KxObjectType& type) {
        if (colour != kNASColourOfLayer) type.SetPen(KxLayer::ComposeWeightColor(colour, 0, 0, 1, 1));
        // The type gets rotation 0; the rotation of the row goes only to the element drawn below.
        if (!symbol.isEmpty()) type.SetSymbol(symbol, size, 0.0);
    };
    if (!AddSuffixType(types, point.m_Class, suffix, scope, prepare)) return -1;
    const QString code = point.m_Class + suffix;
    NASSetPriority(m_drawing.SetLayer(code, KxDrawBase::kLayerDefault), 3);
    m_drawing.SetPen(NASPen(colour, 0, 0, 1));
    // The values after the code follow the order of the point attributes in string 7508.
    const QString info = code + u'|' + point.m_Kind + u'|' + point.m_AccuracyLevel + u'|' + point.m_Trust + u'|' +
                         point.m_Origin + u'|' + point.m_Reliability + u'|' + point.m_Marking;
    m_drawing.AddSymbol(FoundSymbol(symbol), point.m_X, point.m_Y, size, rotation, 0.0, &point.m_Name, &info);
    return 1;
}

KxSymbol* KxDrawNASImport::FoundSymbol(const QString& name)
{
    const auto known = m_symbolsFound.constFind(name);
    if (known != m_symbolsFound.constEnd()) return *known;
    KxSymbol* symbol = KxDrawResources::GetSymbol(m_drawing.GetSymbols(), name.trimmed());
    // A null result is not remembered, so the next point with that name looks it up again.
    if (symbol) m_symbolsFound.insert(name, symbol);
    return symbol;
}

// ---- Step 4: texts ----------------------------------------------------------------------------------------

int KxDrawNASImport::TextAlignCode(const QString& horizontal, const QString& vertical)
{
    // The vertical value must match as a whole, the horizontal one only by its beginning. "Basis"
    // with a value starting with "links" gives 11, "oben" with "rechts" gives 33, and two empty
    // values give 22.
    const auto is = [](QStringView value, const char* word) {
        return value.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    };
    int tens = 2;
    if (is(vertical, "Basis")) tens = 1;
    if (is(vertical, "oben")) tens = 3;
    int units = 2;
    if (is(QStringView(horizontal).left(5), "links")) units = 1;
    if (is(QStringView(horizontal).left(6), "rechts")) units = 3;
    return 10 * tens + units;
}

int KxDrawNASImport::DrawText(tagNASTEXT& text)
{
    // A text that names no model is drawn for every chosen model. Otherwise one entry must match
    // exactly: "M1|M2" passes for "M2" but not for "M".
    if (!text.m_Models.isEmpty() && !text.m_Models.split(u'|').contains(m_tables.advModel)) return 0;
    const auto row = m_textRows.constFind(text.m_Class);
    if (row == m_textRows.constEnd()) return 0;
    if (!KxNASRead::CheckExtents(text.m_X, text.m_Y, &m_tables.area)) return 0;
    NASSetPriority(m_drawing.SetLayer(text.m_Class, KxDrawBase::kLayerDefault), 3);
    m_drawing.SetPen(NASPen(NASColour(*row, 1), 0, 0, 1));
    // The row holds the slant in field 3 and the width factor in field 4, while the call takes
    // them the other way round.
    m_drawing.SetFont(NASInt(*row, 2), NASDouble(*row, 4), NASDouble(*row, 3));
    m_drawing.SetTextAlign(TextAlignCode(text.m_HorzAlign, text.m_VertAlign));
    // Parcel numbers are shown with a slash, "12-3" as "12/3". The replacement changes the record
    // itself, which is why the text is not const; repeating it on the same record changes nothing
    // more.
    if (text.m_Class == QStringLiteral("AX_Flurstueck") || text.m_Class == QStringLiteral("adv:AX_Flurstueck"))
        text.m_Text.replace(u'-', u'/');
    QString shown = text.m_Text;
    if (m_tables.appendSecondText && !text.m_Area.isEmpty()) shown += u'\n' + text.m_Area;
    // The height field is in tenths: 18 gives a text height of 1.8.
    m_drawing.AddText(text.m_X, text.m_Y, NASDouble(*row, 5) * 0.1, shown, text.m_Angle, 0, 0.0,
                      m_tables.backgroundMode);
    return 1;
}
