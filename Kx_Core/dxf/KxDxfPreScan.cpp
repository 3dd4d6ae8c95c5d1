/*
 * Turns one pass over a DXF file into a KxDxfPreScanResult. The parser calls DxfPreScanReceiver
 * object by object; Begin decides whether an entity counts, Accept tests its coordinates and
 * widens the shared range, and CountPoints books it under its layer and kind. Polylines, splines,
 * multilines and hatches get their vertices or edges in later callbacks, so they stay pending in
 * m_type until Flush evaluates them. Finish must follow the reading, as it ends the last entity
 * and derives the extents, the view and the block lists. Run works on a local result and hands it
 * over only on success.
 */
#include "dxf/KxDxfPreScan.h"

#include "dxf/KxDxfConversion.h"
#include "dxf/KxDxfGeometry.h"
#include "dxf/KxDxfHatch.h"
#include "dxf/KxDxfParser.h"
#include "dxf/KxDxfReceiver.h"
#include "dxf/KxDxfStyle.h"
#include "objects/KxDataSetTable.h"
#include "objects/KxLayer.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "utilities/KxCodePages.h"

#include <QSet>

#include <cmath>
#include <set>
#include <unordered_map>

namespace
{
const KxDataSetTableString kStringsDxfPreScan[] = {
    {5300, "Analysiere DXF-Datei..."},
    {5325, "(Leerer Name)"},
};
constexpr unsigned kDxfPreScanEmptyTagId = 5325;
// Marks a corner coordinate as missing. The comparison with == is exact because setVariableVector
// turns values beyond 1e10 into this one, so no real coordinate can equal it.
constexpr double kDxfPreScanNotSet = 1e100;
constexpr double kDxfPreScanSmallCircle = 0.001;

// An empty text gives a null string; addInsert relies on that difference when it asks
// m_currentBlock.isNull().
QString DxfPreScanText(const std::string& text)
{
    if (text.empty()) return {};
    std::u16string units(text.size(), u'\0');
    CodePage2Unicode(text.data(), units.data(), kAnsiCodePage, static_cast<int>(text.size()));
    return QString::fromStdU16String(units);
}

/// A header variable's name as the pre-scan compares it.
QString DxfPreScanVariable(const std::string& key)
{
    return QString::fromStdString(key).trimmed().toUpper();
}

/// Receives the objects of the file and counts what the pre-scan reports; one pending entity at a time, as its
/// vertices, control points and attributes follow it.
class DxfPreScanReceiver : public KxDxfReceiver
{
public:
    explicit DxfPreScanReceiver(KxDxfPreScanResult& result) : m_result(result) {}

    void Finish()
    {
        // The last entity may still be pending, and its points must be in m_range before the
        // extents are copied below.
        Flush();
        CloseReferences();
        m_result.blockNames = QStringList(m_defined.begin(), m_defined.end());
        m_result.extents = m_range.extents;
        // Each fallback applies only when the rectangle before it is empty: a file with limits but
        // no valid $EXTMIN reports the limits, one with neither reports the measured extents.
        m_result.headerExtents = !m_headerExtents.IsRectEmpty() ? m_headerExtents
                                 : !m_limits.IsRectEmpty()      ? m_limits
                                                                : m_range.extents;
        m_result.view = !m_activeView.IsRectEmpty() ? m_activeView
                        : !m_limits.IsRectEmpty()   ? m_limits
                                                    : m_range.extents;
    }

    void addLayer(const DL_LayerData& d) override
    {
        Flush();
        // Bit 16 marks a layer that depends on an external reference. It can still enter the list
        // through LayerOfEntity when an entity names it.
        if (d.flags & 0x10) return;
        if (sectionName == "BLOCKS" || sectionName == "ENTITIES") return;
        const QString name = DxfPreScanText(d.name).trimmed();
        // The first entry of a name wins; a repeated one changes neither colour nor visibility.
        if (name.isEmpty() || m_layerNames.contains(name)) return;
        auto layer = std::make_unique<KxLayer>(name, 0u);
        layer->SetColor(KxDxfStyle::TakeEntityStyle(getAttributes(), sectionName, 1.0, 0.0, 1).colour);
        // Visible means switched on and not frozen (bit 1): a layer that is on but has flags 1
        // gets 0.
        layer->SetVisible(extras.layerOn && !(d.flags & 1) ? 1 : 0);
        AddLayer(std::move(layer));
        m_result.layerTable = true;
    }
    void addBlock(const DL_BlockData& d) override
    {
        Flush();
        const QString name = DxfPreScanText(d.name);
        // Creates the entry even for a block that inserts nothing, and drops the references of an
        // earlier definition of the same name.
        m_blockReferences[name].clear();
        m_currentBlock = name;
        // Bit 1 is anonymous, bit 2 has attribute definitions, and 4, 8 and 16 concern external
        // references. Flags 2 therefore leave a block usable, while 1 or 4 do not; the name is
        // tested as well because flags alone do not settle it.
        if ((d.flags & 3) == 1 || (d.flags & 0x1C) || IsLayoutOrAnonymous(name))
            m_unusable.insert(name);
        else
            m_defined.insert(name);
    }
    void endBlock() override
    {
        Flush();
    }
    void addViewport(const KxDxfViewportData& d) override
    {
        if (QString::fromStdString(d.name).compare(QStringLiteral("*ACTIVE"), Qt::CaseInsensitive) != 0) return;
        // Half the width: height 100 and aspect ratio 1.5 give 75, so the view reaches 75 to each
        // side of the centre and 50 up and down. If several entries are named *ACTIVE, the last
        // one stays.
        const double w = d.height * d.aspectRatio / 2.0;
        m_activeView.SetRect(d.centerX - w, d.centerY - d.height / 2.0, d.centerX + w, d.centerY + d.height / 2.0);
    }
    void setVariableVector(const std::string& key, double x, double y, double, int) override
    {
        // Empty drawings carry corners such as 1e20 and -1e20; these count as missing, so that the
        // fallbacks in Finish apply.
        const auto set = [](double v) { return std::fabs(v) > 1e10 || !std::isfinite(v) ? kDxfPreScanNotSet : v; };
        const QString name = DxfPreScanVariable(key);
        if (name == QStringLiteral("$EXTMIN")) m_extMin = {set(x), set(y)};
        if (name == QStringLiteral("$EXTMAX")) m_extMax = {set(x), set(y)};
        if (name == QStringLiteral("$LIMMIN")) m_limMin = {set(x), set(y)};
        if (name == QStringLiteral("$LIMMAX")) m_limMax = {set(x), set(y)};
        // Recomputed at each call because the corners arrive one at a time; a rectangle stays
        // empty until both of its corners are known.
        Corners(m_extMin, m_extMax, m_headerExtents);
        Corners(m_limMin, m_limMax, m_limits);
    }

    // Has to accept the same names that setVariableVector evaluates: a variable refused here may
    // never be reported.
    bool TakesVariable(const std::string& key) const override
    {
        const QString name = DxfPreScanVariable(key);
        return name == QStringLiteral("$EXTMIN") || name == QStringLiteral("$EXTMAX") ||
               name == QStringLiteral("$LIMMIN") || name == QStringLiteral("$LIMMAX");
    }

    void addPoint(const DL_PointData& d) override { Simple(kDxfPoint, "POINT", {d.x}, {d.y}, 1); }
    void addLine(const DL_LineData& d) override { Simple(kDxfLine, "LINE", {d.x1, d.x2}, {d.y1, d.y2}, 2); }
    void addSolid(const DL_SolidData& d) override
    {
        Begin(kDxfSolid, "SOLID");
        if (m_type == 0) return;
        // The outline is tested with all its corners, yet the solid counts as one point, which is
        // why Simple does not fit here.
        const KxDxfPath outline = KxDxfGeometry::SolidOutline(d.x, d.y, d.z, Extrusion());
        CountPoints(Accept(outline.xs, outline.ys) ? 1 : 0);
        m_type = 0;
    }
    void add3dFace(const DL_3dFaceData& d) override
    {
        Simple(kDxf3dFace, "3DFACE", {d.x[0], d.x[1], d.x[2], d.x[3]}, {d.y[0], d.y[1], d.y[2], d.y[3]}, 4);
    }
    void addText(const DL_TextData& d) override
    {
        bool alignment = false;
        KxDxfConversion::TextAlignment(d.hJustification, d.vJustification, &alignment);
        // Only the point that positions the text is tested and widens the extents; the space its
        // letters take up does not enter.
        Simple(kDxfText, "TEXT", {alignment ? d.apx : d.ipx}, {alignment ? d.apy : d.ipy}, 1);
    }
    void addMText(const DL_MTextData& d) override { Simple(kDxfMText, "MTEXT", {d.ipx}, {d.ipy}, 1); }
    void addHatch(const DL_HatchData&) override
    {
        Begin(kDxfHatch, "HATCH");
        // Saved now because Flush may run from the Begin of the next entity, when the adapter can
        // already hold that entity's values.
        m_extrusion = Extrusion();
        m_elevation = getExtrusion()->getElevation();
        m_hatchEdgeCounts.clear();
        m_hatchEdges.clear();
    }
    void addHatchLoop(const DL_HatchLoopData& d) override
    {
        // One count per loop and one flat list of edges for all loops: a loop of 4 edges and one
        // of 1 give the counts 4 and 1 and five edges. Loops of a hatch that Begin turned down
        // find m_type 0 and are ignored.
        if (m_type == kDxfHatch) m_hatchEdgeCounts.push_back(d.numEdges);
    }
    void addHatchEdge(const DL_HatchEdgeData& d) override
    {
        if (m_type == kDxfHatch) m_hatchEdges.push_back(KxDxfHatch::EdgeOfRecord(d));
    }
    void addImage(const DL_ImageData& d) override { Simple(kDxfImage, "IMAGE", {d.ipx}, {d.ipy}, 1); }
    void addArc(const DL_ArcData& d) override
    {
        // Leaves before Begin, so a degenerate arc is not counted at all, not even with 0 points.
        // An arc from 0 to 360 degrees differs by 360 and passes.
        if (std::fabs(d.angle1 - d.angle2) < 1e-6 || std::fabs(d.radius) < 1e-6) return;
        Begin(kDxfArc, "ARC");
        Count(KxDxfGeometry::Arc(d.cx, d.cy, d.cz, d.radius, d.angle1, d.angle2, Extrusion(), false), 0);
    }
    void addCircle(const DL_CircleData& d) override
    {
        Begin(kDxfCircle, "CIRCLE");
        if (m_type == 0) return;
        // A radius of 0.0005 books 0 points but its centre widens the extents; a radius of 5 books
        // the points of the path plus 3; a radius of 0 books 0 points and leaves the extents
        // alone.
        if (d.radius > 0.0 && d.radius < kDxfPreScanSmallCircle) {
            Accept({d.cx}, {d.cy}); // drawn as a point symbol
            CountPoints(0);
        } else if (d.radius > 0.0) {
            Count(KxDxfGeometry::Circle(d.cx, d.cy, d.cz, d.radius, Extrusion()), 3);
        } else {
            CountPoints(0);
        }
        m_type = 0;
    }
    void addEllipse(const DL_EllipseData& d) override
    {
        Begin(kDxfEllipse, "ELLIPSE");
        Count(KxDxfGeometry::Ellipse(d.cx, d.cy, d.cz, d.mx, d.my, d.mz, d.ratio, d.angle1, d.angle2, Extrusion()), 0);
    }
    void addInsert(const DL_InsertData& d) override
    {
        const QString block = DxfPreScanText(d.name);
        // An insert inside a block definition is not counted; it becomes a link from the current
        // block to the inserted one, which CloseReferences follows.
        if (sectionName == "BLOCKS") {
            Flush();
            if (!m_currentBlock.isNull()) m_blockReferences[m_currentBlock].insert(block);
            return;
        }
        Begin(kDxfInsert, "INSERT");
        if (m_type == 0) return;
        // Noted before the test for unusable blocks: if model space inserts "*U1" and that inserts
        // "DOOR", DOOR must still be found as referenced.
        m_referenced.insert(block);
        // m_type stays kDxfInsert on this path and after counting, so the attributes that follow
        // are still collected by addAttribute.
        if (m_unusable.count(block) || IsLayoutOrAnonymous(block)) return;
        Accept({d.ipx}, {d.ipy});
        CountPoints(1);
    }
    void addAttribute(const DL_AttributeData& d) override
    {
        if (m_type != kDxfInsert) return;
        QString tag = DxfPreScanText(d.tag);
        // Empty tags all get the same substitute text and so share one entry in the list.
        if (tag.isEmpty()) tag = kxw::StringTable::Load(kDxfPreScanEmptyTagId);
        if (!m_result.attributeTags.contains(tag)) m_result.attributeTags << tag;
    }
    void addPolyline(const DL_PolylineData& d) override
    {
        Begin(kDxfPolyline, "POLYLINE");
        m_polylineFlags = d.flags;
        m_extrusion = Extrusion();
        m_vertices.clear();
    }
    void addVertex(const DL_VertexData& d) override
    {
        if (m_type == kDxfPolyline) m_vertices.push_back(VertexOf(d));
    }
    void addSpline(const DL_SplineData& d) override
    {
        Begin(kDxfSpline, "SPLINE");
        // The flags are kept in the field the polyline uses, but with the spline's meaning: bit 1
        // is closed.
        m_polylineFlags = d.flags;
        m_vertices.clear();
    }
    void addControlPoint(const DL_ControlPointData& d) override
    {
        if (m_type == kDxfSpline) m_vertices.push_back(KxDxfVertex::At(d.x, d.y, d.z));
    }
    void addMLine(const KxDxfMLineData& d) override
    {
        Begin(kDxfMLine, "MLINE");
        m_polylineFlags = d.flags;
        m_vertices.clear();
    }
    void addMLineVertex(const KxDxfMLineVertexData& d) override
    {
        if (m_type != kDxfMLine) return;
        if (!m_vertices.empty()) {
            const KxDxfVertex& last = m_vertices.back();
            // Compared with the last vertex kept, not the last one reported: at x = 0, 0.000006
            // and 0.000012 the second is dropped and the third kept.
            if (std::hypot(std::hypot(last.x - d.x, last.y - d.y), last.z - d.z) < 1e-5) return;
        }
        m_vertices.push_back(KxDxfVertex::At(d.x, d.y, d.z));
    }
    void endEntity() override { Flush(); }

private:
    /// Names of anonymous and layout blocks ("*U1", "*Model_Space", R12's "$MODEL_SPACE"), also where the
    /// writer left their flags 0: no symbol is ever made of them.
    static bool IsLayoutOrAnonymous(const QString& name)
    {
        // "$PAPER_SPACE" is tested as a prefix, so "$PAPER_SPACE0" matches too; "$MODEL_SPACE" has
        // to match in full.
        return name.startsWith(u'*') || name.compare(QStringLiteral("$MODEL_SPACE"), Qt::CaseInsensitive) == 0 ||
               name.startsWith(QStringLiteral("$PAPER_SPACE"), Qt::CaseInsensitive);
    }

    struct Corner
    {
        double x = kDxfPreScanNotSet;
        double y = kDxfPreScanNotSet;
    };
    static void Corners(const Corner& a, const Corner& b, KxRect& rect)
    {
        // One missing coordinate out of the four makes the whole rectangle empty, which Finish
        // reads as not declared.
        if (a.x == kDxfPreScanNotSet || a.y == kDxfPreScanNotSet || b.x == kDxfPreScanNotSet ||
            b.y == kDxfPreScanNotSet)
            rect.SetRectEmpty();
        else
            rect.SetRect(a.x, a.y, b.x, b.y);
    }

    KxDxfExtrusion Extrusion()
    {
        const double* n = getExtrusion()->getDirection();
        return {n[0], n[1], n[2]};
    }

    /// Ends the pending entity (its points, for the kinds whose points follow it) and starts the entity `type`
    /// when it counts: visible, in model space of the ENTITIES section.
    void Begin(int type, const char* name)
    {
        // Must come first: CountPoints books the pending entity with m_layer, m_kind and m_name,
        // which are overwritten below.
        Flush();
        // The adapter's attribute set is read in place: copying it per entity would cost as much as the reading.
        const bool counts = sectionName == "ENTITIES" && !attributes.isInPaperSpace() && extras.visibility <= 0;
        // With 0 here, later vertices, edges and attributes of an entity that does not count are
        // ignored, and Flush books nothing for it.
        m_type = counts ? type : 0;
        if (!counts) return;
        m_name = name;
        // Kept apart from m_type because Flush sets that to 0 before it counts.
        m_kind = type;
        m_layer = LayerOfEntity(attributes.getLayer());
        m_result.entityNames[type] = QString::fromLatin1(name);
    }
    /// The index of the entity's layer name (trimmed, "LAYER0" for an empty one) among those met; a name the
    /// layers lack is added to them (an empty one is not).
    std::size_t LayerOfEntity(const std::string& layer)
    {
        // Looked up by the text as the file has it, which spares converting and trimming the name
        // for each entity.
        const auto found = m_layerIndex.find(layer);
        if (found != m_layerIndex.end()) return found->second;
        const QString own = DxfPreScanText(layer).trimmed();
        if (!own.isEmpty() && !m_layerNames.contains(own)) AddLayer(std::make_unique<KxLayer>(own, 0u));
        // The size before push_back is the index of the name added next, so these two steps must
        // keep their order.
        m_layerIndex.emplace(layer, m_entityLayers.size());
        m_entityLayers.push_back(own.isEmpty() ? QStringLiteral("LAYER0") : own);
        return m_entityLayers.size() - 1;
    }
    void Simple(int type, const char* name, const std::vector<double>& xs, const std::vector<double>& ys,
                int points)
    {
        // The whole life of an entity without followers: begun, tested, booked and closed within
        // one callback.
        Begin(type, name);
        if (m_type == 0) return;
        CountPoints(Accept(xs, ys) ? points : 0);
        m_type = 0;
    }
    bool Accept(const std::vector<double>& xs, const std::vector<double>& ys)
    {
        return KxDxfConversion::AcceptCoordinates(xs, ys, m_range);
    }
    void Count(const KxDxfPath& path, int extra)
    {
        // addArc and addEllipse do not test m_type themselves; an entity that Begin turned down
        // ends here.
        if (m_type == 0) return;
        CountPoints(Accept(path.xs, path.ys) ? static_cast<int>(path.Size()) + extra : 0);
        m_type = 0;
    }
    void Flush()
    {
        const int type = m_type;
        // Cleared at the start, so that a second Flush, for instance from endEntity and then the
        // next Begin, cannot book the entity twice.
        m_type = 0;
        if (type == kDxfHatch) {
            // Counted once; the points of its drawable loops widen the extents.
            bool accepted = false;
            for (const KxDxfHatchBoundary& loop :
                 KxDxfHatch::Boundaries(m_hatchEdgeCounts, m_hatchEdges, m_elevation, m_extrusion))
                if (loop.message == 0 && Accept(loop.path.xs, loop.path.ys)) accepted = true;
            CountPoints(accepted ? 1 : 0);
        } else if (type == kDxfPolyline) {
            m_type = type;
            FlushPolyline();
        } else if (type == kDxfSpline) {
            const KxDxfPath path = KxDxfGeometry::SplinePoints(m_vertices, (m_polylineFlags & 1) != 0);
            // An empty path is booked with 0 points without asking Accept.
            CountPoints(path.Size() > 0 && Accept(path.xs, path.ys) ? static_cast<std::int64_t>(path.Size()) : 0);
        } else if (type == kDxfMLine) {
            std::vector<double> xs, ys;
            for (const KxDxfVertex& v : m_vertices) {
                xs.push_back(v.x);
                ys.push_back(v.y);
            }
            // Bit 2 closes the multiline. The first vertex is repeated at the end, so 4 vertices
            // count as 5 points.
            if ((m_polylineFlags & 2) && !xs.empty()) {
                xs.push_back(xs.front());
                ys.push_back(ys.front());
            }
            CountPoints(!xs.empty() && Accept(xs, ys) ? static_cast<int>(xs.size()) : 0);
        }
        m_type = 0;
        m_vertices.clear();
    }
    void FlushPolyline()
    {
        // Bit 16 is a polygon mesh; it is booked as an entity with 0 points, like a polyline
        // without vertices.
        if (m_vertices.empty() || (m_polylineFlags & 16)) {
            CountPoints(0);
            return;
        }
        // Bit 64 is a polyface mesh: faces of 4 and 3 points give 7, but a single rejected face
        // sets the whole mesh to 0.
        if (m_polylineFlags & 64) {
            std::vector<KxDxfPath> faces;
            KxDxfGeometry::PolyfaceFaces(m_vertices, faces);
            std::int64_t total = 0;
            for (const KxDxfPath& face : faces) {
                if (!Accept(face.xs, face.ys)) {
                    total = 0;
                    break;
                }
                total += static_cast<std::int64_t>(face.Size());
            }
            CountPoints(total);
            return;
        }
        const KxDxfPath path = KxDxfGeometry::Polyline(m_polylineFlags, m_vertices, m_extrusion);
        // Each arc vertex counts once more: a path of 5 points with 2 arc vertices gives 7.
        CountPoints(Accept(path.xs, path.ys) ? static_cast<std::int64_t>(path.Size()) + path.arcVertices : 0);
    }
    void CountPoints(std::int64_t points)
    {
        // Keyed by layer and kind: names equal as the file writes them share one record.
        const std::pair<std::size_t, int> key(m_layer, m_kind);
        const auto found = m_statistics.find(key);
        if (found != m_statistics.end()) {
            KxDxfEntityCount& record = m_result.statistics[found->second];
            ++record.count;
            record.points += points;
            return;
        }
        // Stores an index, not a pointer, since the vector may move its records as it grows; the
        // index is taken before the push_back that fills it.
        m_statistics.emplace(key, m_result.statistics.size());
        m_result.statistics.push_back({m_entityLayers[m_layer], QString::fromLatin1(m_name), 1, points});
    }
    void AddLayer(std::unique_ptr<KxLayer> layer)
    {
        // The name has to be read before the pointer is moved away.
        m_layerNames.insert(layer->GetName());
        m_result.layers.push_back(std::move(layer));
    }
    /// The blocks that model space inserts, with those they insert, each once (an explicit stack: cycles end).
    void CloseReferences()
    {
        std::set<QString> closed;
        std::vector<QString> stack(m_referenced.rbegin(), m_referenced.rend());
        while (!stack.empty()) {
            const QString name = stack.back();
            stack.pop_back();
            // This test ends cycles: if A inserts B and B inserts A, A is closed first, then B,
            // and A is not pushed again.
            if (!closed.insert(name).second) continue;
            const auto inner = m_blockReferences.find(name);
            if (inner == m_blockReferences.end()) continue;
            for (auto it = inner->second.rbegin(); it != inner->second.rend(); ++it)
                if (!closed.count(*it)) stack.push_back(*it);
        }
        m_result.referencedBlocks.clear();
        // Drops names without a usable definition, which were needed only as stepping stones to
        // the blocks they insert.
        for (const QString& name : closed)
            if (m_defined.count(name)) m_result.referencedBlocks << name;
    }

    KxDxfPreScanResult& m_result;
    KxDxfRange m_range;
    KxRect m_headerExtents;
    KxRect m_limits;
    KxRect m_activeView;
    Corner m_extMin, m_extMax, m_limMin, m_limMax;
    QSet<QString> m_layerNames;
    // From layer index and entity kind to the position in m_result.statistics, which itself stays
    // in the order first met.
    std::map<std::pair<std::size_t, int>, std::size_t> m_statistics;
    std::unordered_map<std::string, std::size_t> m_layerIndex;
    std::vector<QString> m_entityLayers;
    std::set<QString> m_defined;
    std::set<QString> m_unusable;
    std::set<QString> m_referenced;
    std::map<QString, std::set<QString>> m_blockReferences;
    QString m_currentBlock;
    // The kind of the pending entity; 0 when none is pending or the current one does not count.
    int m_type = 0;
    const char* m_name = "";
    int m_kind = 0;
    std::size_t m_layer = 0;
    // Flags of the pending polyline, spline or multiline; the meaning of the bits depends on
    // m_type.
    int m_polylineFlags = 0;
    KxDxfExtrusion m_extrusion;
    std::vector<KxDxfVertex> m_vertices;
    double m_elevation = 0.0;
    std::vector<int> m_hatchEdgeCounts;
    std::vector<KxDxfHatchEdge> m_hatchEdges;
};
} // namespace

KXW_REGISTER_RESOURCES(KxDxfPreScan)
{
    KxRegisterTableStrings(r, kStringsDxfPreScan);
}

// Defined here, where KxLayer is complete: the header only declares it, and destroying the
// unique_ptr members needs the full type.
KxDxfPreScanResult::KxDxfPreScanResult() = default;
KxDxfPreScanResult::~KxDxfPreScanResult() = default;
KxDxfPreScanResult::KxDxfPreScanResult(KxDxfPreScanResult&&) noexcept = default;
KxDxfPreScanResult& KxDxfPreScanResult::operator=(KxDxfPreScanResult&&) noexcept = default;

bool KxDxfPreScan::Run(const QString& path, KxFeedback* feedback, KxDxfPreScanResult& result)
{
    KxDxfPreScanResult scanned;
    DxfPreScanReceiver receiver(scanned);
    KxDxfParser parser;
    if (!parser.Read(path, receiver, feedback, std::string())) return false;
    // Has to run before the move, because the receiver writes into `scanned` by reference.
    receiver.Finish();
    result = std::move(scanned);
    return true;
}
