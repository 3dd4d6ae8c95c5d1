// KxTopcon: the maker of the kit's projects and the operations on an open project: layer lists, points and lines
// into the point store and out of it.

#include "tp3/KxTopcon.h"

#include "drawing/KxDrawArcs.h"
#include "objects/KxLayer.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxTrace.h"
#include "points/KxPointArray.h"
#include "stdfile/KxStdFile.h"
#include "tp3/KxTopcon3DProject.h"

#include <array>

namespace kxtopconproject
{
/// Vertices within this distance (m) in position and height are one point.
constexpr double kSamePoint = 0.0001;
constexpr double kBulgeTolerance = 0.0001;
constexpr std::uint32_t kTakePoint = 0x01;
constexpr std::uint32_t kCodeNamesType = 0x08;
constexpr std::uint32_t kSkipPoint = 0x20;
// Handed to AddLayer when the object type is missing or has no layer.
constexpr std::uint32_t kNoLayerColour = 0xFFFFFF;

// Holds the one installed maker, shared by SetProjectMaker, NewProject and HasProjects. As a
// static inside the function it is constructed on the first call, so it can be set even while
// globals elsewhere are still being initialised.
KxTopcon::ProjectMaker& Maker()
{
    static KxTopcon::ProjectMaker maker;
    return maker;
}

// Tells a missing height by exact comparison, which works because kNoHeight is passed on unchanged
// as a marker. A height of 0.0 is a real height and is reported as valid.
std::uint32_t Validity(double z)
{
    return z == KxTopcon3DProject::kNoHeight ? KxStdFile::kValidPosition
                                             : KxStdFile::kValidPosition | KxStdFile::kValidHeight;
}

/// The object information of a text (empty without object types).
tag_OBJINFO InfoOf(KxObjectTypes* types, const QString& text)
{
    tag_OBJINFO info;
    // The reset must come first: without object types nothing else fills the structure.
    KxObjectTypes::ResetObjInfo(&info);
    if (types) types->ObjInfoFromString(text, &info, 0, 1);
    return info;
}

/// The 16 characters of a store name: left-aligned, blank-padded, cut.
std::array<char16_t, KxStdFile::kNameLength + 1> Name(const QString& text)
{
    // The extra element is zeroed by the braces and left alone by the loop, so the text stays
    // terminated. "P3-12" gets 11 blanks; a name of 20 characters loses its last 4.
    std::array<char16_t, KxStdFile::kNameLength + 1> name{};
    for (int i = 0; i < KxStdFile::kNameLength; ++i)
        name[static_cast<std::size_t>(i)] = i < text.size() ? text[i].unicode() : u' ';
    return name;
}

/// The layer of the object type of the information, in its colour.
std::uint16_t LayerOf(KxTopcon3DProject& project, const tag_OBJINFO& info)
{
    // Without an object type the layer name is empty, so points and lines of no type share one
    // unnamed layer.
    const KxObjectType* type = info.pObjType;
    const KxLayer* layer = type ? type->GetLayer() : nullptr;
    return KxTopcon::FindLayer(project, type ? type->GetLayerName() : QString(),
                               layer ? layer->GetColor() : kNoLayerColour);
}

// A layer beyond the end of the flags counts as not selected, so an empty vector loads nothing.
bool Selected(const std::vector<std::uint32_t>& flags, std::uint16_t layer)
{
    return layer < flags.size() && flags[layer] != 0;
}

/// The radius of every arc marker from its neighbours and bulge, the long arcs marked -2; a marker without a
/// point after it (the last vertex's bulge of an open line) goes with its value.
void ResolveArcs(const KxPointArray& store, tagTP3LINE& line)
{
    // Index of the current marker's value. Markers (negative entries) and arcs pair up by order
    // alone, so whatever removes one must remove the other.
    std::int64_t arc = 0;
    for (std::int64_t i = 0; i < line.vertices.GetSize(); ++i) {
        if (line.vertices[i] >= 0) continue;
        // A marker needs a point on both sides. For an open line [4, 9, -1] the marker at index 2
        // has nothing after it, which leaves [4, 9] and no arc.
        if (i == 0 || i + 1 >= line.vertices.GetSize() || line.vertices[i + 1] < 0) {
            // Stepping back makes the loop look again at this index, where the next entry has
            // moved in.
            line.vertices.RemoveAt(i--);
            line.arcs.RemoveAt(arc);
            continue;
        }
        // Both neighbours are points here: a marker directly before this one would already have
        // been removed, as its own next entry was negative.
        double x1 = 0, y1 = 0, z1 = 0, x2 = 0, y2 = 0, z2 = 0;
        store.GetPoint(line.vertices[i - 1], &x1, &y1, &z1);
        store.GetPoint(line.vertices[i + 1], &x2, &y2, &z2);
        double radius = 0.0;
        unsigned large = 0;
        KxDrawArcs::BulgeToRadius(x1, y1, x2, y2, line.arcs[arc], &radius, &large);
        // Replaces the bulge by the radius in place; the marker then carries what a radius alone
        // cannot tell, whether the long or the short arc is meant.
        line.arcs[arc++] = radius;
        line.vertices[i] = large ? -2 : -1;
    }
}

/// The vertex of a store point, without height unless it has one.
KxTopconVertex VertexOf(const KxPointArray& store, std::int64_t index)
{
    KxTopconVertex vertex;
    const std::uint32_t validity = store.GetPoint(index, &vertex.x, &vertex.y, &vertex.z);
    // All three low bits are needed for a height; the kit must get its marker instead of whatever
    // z the store returned.
    if ((validity & 7u) != 7u) vertex.z = KxTopcon3DProject::kNoHeight;
    return vertex;
}
} // namespace kxtopconproject

void KxTopcon::SetProjectMaker(ProjectMaker maker)
{
    kxtopconproject::Maker() = std::move(maker);
}

// Gives null when no maker is installed, so the caller has to test the result.
std::unique_ptr<KxTopcon3DProject> KxTopcon::NewProject()
{
    const ProjectMaker& maker = kxtopconproject::Maker();
    return maker ? maker() : nullptr;
}

bool KxTopcon::HasProjects()
{
    return static_cast<bool>(kxtopconproject::Maker());
}

// Finds a layer by its exact name, the first one if names repeat, and otherwise adds it and makes
// it visible. The colour counts only for a new layer; an existing one keeps its own.
std::uint16_t KxTopcon::FindLayer(KxTopcon3DProject& project, const QString& name, std::uint32_t colour)
{
    for (std::uint16_t layer = 0; layer < project.NumberOfLayers(); ++layer)
        if (project.LayerName(layer) == name) return layer;
    const std::uint16_t layer = project.AddLayer(name, colour);
    project.SetLayerVisible(layer, true);
    return layer;
}

// Fills the lists for the layer choice with entries such as "Road|12" (name and number of points
// or polylines) and presets each flag from the layer's visibility. Both line lists must be given,
// or neither is filled.
int KxTopcon::PreScan(const KxTopcon3DProject& project, QStringList& pointLayers,
                      std::vector<std::uint32_t>& pointFlags, QStringList* lineLayers,
                      std::vector<std::uint32_t>* lineFlags)
{
    const std::uint16_t layers = project.NumberOfLayers();
    for (std::uint16_t layer = 0; layer < layers; ++layer) {
        const QString name = project.LayerName(layer);
        const std::uint32_t visible = project.LayerVisible(layer) ? 1u : 0u;
        // Layers with nothing in them are listed too: the position in the lists is the layer
        // number, by which Selected later reads the flags.
        pointLayers.append(QStringLiteral("%1|%2").arg(name).arg(project.NumberOfPoints(layer)));
        pointFlags.push_back(visible);
        if (!lineLayers || !lineFlags) continue;
        lineLayers->append(QStringLiteral("%1|%2").arg(name).arg(project.NumberOfPolylines(layer)));
        lineFlags->push_back(visible);
    }
    return layers > 0 ? 1 : 0;
}

// Loads the chosen layers' points between InitFastLoad and FinishFastLoad. The result tells
// whether the store holds any point at the end, including those it held before the call.
int KxTopcon::LoadPoints(const KxTopcon3DProject& project, KxPointArray& store,
                         const std::vector<std::uint32_t>& flags, KxObjectTypes* types, KxFeedback& feedback)
{
    using namespace kxtopconproject;
    store.InitFastLoad();
    for (std::uint16_t layer = 0; layer < project.NumberOfLayers(); ++layer) {
        if (!Selected(flags, layer)) continue;
        const QString layerName = project.LayerName(layer);
        for (std::uint32_t n = 0; n < project.NumberOfPoints(layer); ++n) {
            KxTopconKitPoint point;
            if (!project.GetNthPoint(layer, n, point)) continue;
            // The skip bit wins: flags 0x01 load the point, 0x21 do not.
            if (!(point.flags & kTakePoint) || (point.flags & kSkipPoint)) continue;
            // With flags 0x09 the point's own code names the object type, with 0x01 the name of
            // its layer does.
            const tag_OBJINFO info = InfoOf(types, (point.flags & kCodeNamesType) ? point.code : layerName);
            // A nameless point is named by its numbers, so point 5 of layer 2 becomes "Unknown
            // 2-5".
            const QString text = point.name.isEmpty() ? QStringLiteral("Unknown %1-%2").arg(layer).arg(n) : point.name;
            store.AddPoint(Name(text).data(), Validity(point.z), point.x, point.y, point.z, &info, nullptr, -1,
                           nullptr, 0);
        }
    }
    store.FinishFastLoad(feedback);
    return store.GetCount() > 0 ? 1 : 0;
}

int KxTopcon::LoadLines(const KxTopcon3DProject& project, KxPointArray& store,
                        const std::vector<std::uint32_t>& pointFlags, std::vector<tagTP3LINE>& lines,
                        const std::vector<std::uint32_t>& lineFlags, KxObjectTypes* types, KxFeedback& feedback)
{
    using namespace kxtopconproject;
    // Points go in first so that the vertices below can find and share them instead of adding them
    // twice.
    LoadPoints(project, store, pointFlags, types, feedback);
    // Runs on across the layers, so that line names do not repeat within one call: "L-000000",
    // "L-000001" and so on.
    int counter = 0;
    for (std::uint16_t layer = 0; layer < project.NumberOfLayers(); ++layer) {
        if (!Selected(lineFlags, layer)) continue;
        const QString layerName = project.LayerName(layer);
        const tag_OBJINFO info = InfoOf(types, layerName);
        for (std::uint16_t n = 0; n < project.NumberOfPolylines(layer); ++n) {
            std::uint16_t count = 0;
            bool closed = false;
            if (!project.GetNthPolyline(layer, n, count, closed)) continue;
            tagTP3LINE line;
            line.name = QStringLiteral("L-%1").arg(counter++, 6, 10, QLatin1Char('0'));
            line.code = layerName;
            std::int64_t first = -1;
            for (std::uint16_t v = 0; v < count; ++v) {
                KxTopconVertex vertex;
                if (!project.GetNthPolylineVertex(layer, n, v, vertex)) continue;
                // A vertex lying on a stored point takes that point's number. Lines that meet
                // therefore share a point, and points added for earlier vertices are found as
                // well.
                std::int64_t index = store.GetNearestPoint(vertex.x, vertex.y, vertex.z, kSamePoint, kSamePoint, false);
                if (index < 0)
                    index = store.AddPoint(Name(QStringLiteral("P%1-%2").arg(n).arg(v)).data(), Validity(vertex.z),
                                           vertex.x, vertex.y, vertex.z, &info, nullptr, -1, nullptr, 0);
                line.vertices.Add(index);
                if (closed && v == 0) first = index;
                if (vertex.bulge != 0.0) {
                    // The marker follows the point where the arc starts. Its value stays a bulge
                    // for now, since the radius also depends on the next point, which is not known
                    // yet.
                    line.vertices.Add(std::int64_t{-1});
                    line.arcs.Add(vertex.bulge);
                }
            }
            // A closed line repeats its first point; without one (vertex 0 not delivered) it stays open.
            if (closed && first >= 0) line.vertices.Add(first);
            // Has to follow the closing point: in [a, b, c, -1, a] the last arc ends on the
            // repeated a, and without it the marker would be dropped.
            ResolveArcs(store, line);
            lines.push_back(std::move(line));
        }
    }
    return 0;
}

// Writes the store's points to the layers of their object types, adding layers as needed. Points
// without a full position are left out and do not fail the save.
int KxTopcon::SavePoints(KxTopcon3DProject& project, const KxPointArray& store, KxObjectTypes*)
{
    using namespace kxtopconproject;
    for (std::int64_t i = 0; i < store.GetCount(); ++i) {
        char16_t name[KxStdFile::kNameLength + 1] = {};
        std::uint32_t validity = 0;
        double x = 0, y = 0, z = 0;
        tag_OBJINFO info;
        store.GetPoint(i, name, &validity, &x, &y, &z, &info);
        if ((validity & 3u) != 3u) continue;
        const std::uint16_t layer = LayerOf(project, info);
        if ((validity & 7u) != 7u) z = KxTopcon3DProject::kNoHeight;
        // Trimming takes off the blanks that pad a store name to its fixed length.
        const QString text = QString::fromUtf16(name, KxStdFile::kNameLength).trimmed();
        const QString code = info.pObjType ? info.pObjType->GetCode() : QString();
        // A refused point fails the save: the project would lack it and every point after it.
        if (!project.AddPoint(layer, x, y, z, text, code, KxTopcon3DProject::kLayerColour)) return 0;
    }
    return 1;
}

// Turns each line's entries back into kit vertices. The kit keeps an arc's bulge on the vertex
// where the arc starts, but the marker comes after that point, so each vertex is held in pending
// until the next entry is known.
int KxTopcon::SaveLines(KxTopcon3DProject& project, const KxPointArray& store, const std::vector<tagTP3LINE>& lines,
                        KxObjectTypes* types)
{
    using namespace kxtopconproject;
    for (std::size_t record = 0; record < lines.size(); ++record) {
        const tagTP3LINE& line = lines[record];
        const std::int64_t size = line.vertices.GetSize();
        // A line without vertices has nothing to write.
        if (size == 0) continue;
        const std::uint16_t layer = LayerOf(project, InfoOf(types, line.code));
        const std::uint16_t polyline = project.CreatePolyline(layer, KxTopcon3DProject::kLayerColour);
        // Closed means that the first and last entries are the same point number, not merely equal
        // coordinates. The repeated entry is left out of the loop because ClosePolyline stands for
        // it.
        const bool closed = size > 1 && line.vertices[0] == line.vertices[size - 1];
        const std::int64_t last = closed ? size - 1 : size;
        KxTopconVertex pending;
        bool started = false;
        // The entry the pending vertex comes from: a closed line's arc back to its start ends on its last entry,
        // which the closing stands for.
        std::int64_t from = -1;
        std::int64_t arc = 0;
        for (std::int64_t i = 0; i < last; ++i) {
            const std::int64_t entry = line.vertices[i];
            if (entry >= 0) {
                // Another point follows directly, so the held vertex starts a straight and goes
                // out with bulge 0.
                if (started) project.AddVertexToPolyline(layer, polyline, pending);
                pending = VertexOf(store, entry);
                from = i;
                started = true;
                continue;
            }
            // A marker can be used only with a start point, an entry after it and a radius left in
            // arcs; otherwise it is passed over and the line runs straight there.
            if (i + 1 >= size || !started || arc >= line.arcs.GetSize()) continue;
            // May read the last entry that the loop itself leaves out. For the closed line [5, -1,
            // 7, -1, 5] the second arc, at index 3, takes its end from index 4.
            const KxTopconVertex end = VertexOf(store, line.vertices[i + 1]);
            double bulge = 0.0;
            KxDrawArcs::RadiusToBulge(pending.x, pending.y, end.x, end.y, line.arcs[arc++], entry == -2 ? 1u : 0u,
                                      &bulge, kBulgeTolerance);
            pending.bulge = bulge;
            project.AddVertexToPolyline(layer, polyline, pending);
            pending = end;
            // The arc's end is already held in pending, so the loop must skip its entry or the
            // vertex would be written twice.
            from = ++i;
        }
        // Writes the vertex still held. In [5, -1, 7, -1, 5] that is the repeated start (from is
        // 4, size 5) and is left out; in [5, 7, 8, 5] it is point 8 and is written.
        if (started && !(closed && from == size - 1)) project.AddVertexToPolyline(layer, polyline, pending);
        if (closed) project.ClosePolyline(layer, polyline);
        kxw::Trace(QStringLiteral("KxTopcon::SaveLines - Saved line Index=%Id"), static_cast<std::int64_t>(record));
    }
    return 1;
}
