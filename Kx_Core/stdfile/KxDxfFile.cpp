// KxDxfFile: the reading side: the layer scan, the load choice, the points of the import merged and matched
// with the project's points, and the records handed out.

#include "stdfile/KxDxfFile.h"

#include "dxf/KxDXFReader.h"
#include "dxf/KxDXFfile.h"
#include "dxf/KxDxfLayer.h"
#include "dxf/KxDxfPointStore.h"
#include "files/KxFileAPI.h"
#include "objects/KxDataSetTable.h"
#include "objects/KxLayer.h"
#include "objects/KxLineType.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "points/KxPointArray.h"
#include "stdfile/KxDxfLoadDecision.h"
#include "stdfile/KxDxfSaveDecision.h"
#include "utilities/KxFeedback.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <stdexcept>

namespace kxdxfcoordinatefile
{
// The constants further down repeat four of these ids (6000, 6008, 6009 and 6032), so renumbering
// one of those texts means changing its constant as well.
const KxDataSetTableString kStringsDxfCoordinateFile[] = {
    {6000, "Importiere DXF-Datei..."},
    {6001, "DXF-Blöcke als Punkte laden"},
    {6002, "DXF-Polylinien laden"},
    {6003, "Layer-Name           |Ein|Art    |El.|St.| Code |Startnummer"},
    {6004, "|||||Code für Punktart|Starte Punktnummer"},
    {6005, "DXF-Attributname       |ORTELA Punkteigenschaft"},
    {6006, "Punktname|Höhe|Objektart (Code)|Attribut %d"},
    {6007, "Ein DXF-Attribut darf nur einmal verwendet werden."},
    {6008, "Auf DXF-Datei wurde kein Layer mit Inhalt POINT / INSERT / 3DFACE / CIRCLE / ARC bzw. LINE / POLYLINE "
           "gefunden."},
    {6009, "Auf DXF-Datei wurden zwar Layer aber keine Blöcke bzw. Polylinien gefunden."},
    {6010, "Bitte wählen Sie mindestens einen Layer aus."},
    {6011, "Von den %d ausgewählten Layern haben %d keinen Code.|&Weiter|&Zurück"},
    {6023, "Punkte im DXF-Format speichern"},
    {6024, "Punkte (POINT-Elemente)"},
    {6025, "Blöcke mit Attributen"},
    {6026, "Attributname   |Layer               "},
    {6027, "Punktname|Rechtswert|Hochwert|Höhe|Objektart-Code|Objektart-Kurz|Objektart-Lang|Attribut %d"},
    {6028, "(%.2lf mm im Maßstab 1:1000)"},
    {6029, "(Keine Punktnamen ausgeben)"},
    {6030, "(Höhe ungültig)"},
    {6032, "Linien sind (noch) nicht direkt auf DXF-Datei exportierbar.\n\nSie können jedoch Punkte direkt auf "
           "DXF ausgeben, oder Sie können einen Plan mit Linien erstellen und diesen im DXF-Format ausgeben."},
    {6033, "Alle|Nur benutzte"},
    {6035, "Die Anzahl der Dezimalstellen muss zwischen 0 und 6 liegen."},
    {6036, "Leere Codes = Layer|Alle Codes = Layer"},
    {6037, "DXF R12|DXF 2004|DXF 2012"},
};
} // namespace kxdxfcoordinatefile

KXW_REGISTER_RESOURCES(KxDxfFile)
{
    KxRegisterTableStrings(r, kxdxfcoordinatefile::kStringsDxfCoordinateFile);
}

namespace
{
const QString kDxfFileModule = QStringLiteral("DxfFile");
constexpr unsigned kDxfFileProgressText = 6000;
constexpr unsigned kDxfFileNoLayerText = 6008;
constexpr unsigned kDxfFileNoPointsText = 6009;
constexpr unsigned kDxfFileNoLinesText = 6032;
constexpr unsigned kDxfFileScanHelp = 6860;
constexpr unsigned kDxfFileLinesHelp = 6001;
// Validity of a stored arc record. It is compared as a whole value, not tested as a bit. The x of
// such a record is a bulge, not a coordinate, so the merge and the project match must leave these
// records out.
constexpr std::uint32_t kDxfFileArc = 1;
// Validity of the record that opens a polyline: it carries the line's name and code, and its
// coordinates are zero.
constexpr std::uint32_t kDxfFileHeader = 0x20;
constexpr std::int64_t kDxfFileFirstStart = 100000;
/// Merge links may chain; more steps than this mean a cycle, which a sound merge never makes.
constexpr int kDxfFileMaxLinkSteps = 64;

/// The entity kind of a pre-scan statistics record; 0 for entities the coordinate format does not read.
int DxfFileKindOfEntity(const QString& entity)
{
    // Built once, on the first call. An entity type missing here gives 0, and ScanLayers then
    // makes no row for it.
    static const std::map<QString, int> kinds = {
        {QStringLiteral("CIRCLE"), KxDxfLayer::kCircle},   {QStringLiteral("ARC"), KxDxfLayer::kArc},
        {QStringLiteral("LINE"), KxDxfLayer::kLine},       {QStringLiteral("POLYLINE"), KxDxfLayer::kPoly},
        {QStringLiteral("POINT"), KxDxfLayer::kPoint},     {QStringLiteral("INSERT"), KxDxfLayer::kInsert},
        {QStringLiteral("3DFACE"), KxDxfLayer::kFace},     {QStringLiteral("SPLINE"), KxDxfLayer::kSpline},
        {QStringLiteral("ELLIPSE"), KxDxfLayer::kEllipse}, {QStringLiteral("MLINE"), KxDxfLayer::kMLine},
    };
    const auto found = kinds.find(entity);
    return found == kinds.end() ? 0 : found->second;
}

// Lets a caller of Read pass null for each value it does not want.
template <class T>
void DxfFilePut(T* out, T value)
{
    if (out)
        *out = value;
}

void DxfFileName(const QString& text, char16_t* name)
{
    if (!name)
        return;
    // Fills exactly kNameLength characters and adds no terminator. A longer text keeps its last
    // characters, a shorter one gets blanks in front, and an empty one becomes all blanks.
    const QString field = text.right(KxStdFile::kNameLength).rightJustified(KxStdFile::kNameLength, u' ');
    std::copy_n(reinterpret_cast<const char16_t*>(field.utf16()), KxStdFile::kNameLength, name);
}

int DxfFileDigits(std::int64_t value)
{
    // Starts at 1 so that 0 counts as one digit; 999 gives 3 and 1000 gives 4.
    int digits = 1;
    while (value >= 10) {
        value /= 10;
        ++digits;
    }
    return digits;
}
} // namespace

KxDxfFile::KxDxfFile(KxPointArray* projectPoints, int type, KxObjectTypes* types, int attributeCount)
    : m_type(type), m_types(types), m_attributeCount(attributeCount < 0 ? 0 : attributeCount),
      m_projectPoints(projectPoints)
{
    SetType(type);
    m_nBatch = 0;
    m_bLoadDialog = 1;
    m_bSaveDialog = 1;
}

KxDxfFile::~KxDxfFile() = default;

KxDxfLayer* KxDxfFile::GetLayer(int index) const
{
    if (index < 0 || index >= GetLayerCount())
        throw std::out_of_range("KxDxfFile::GetLayer: no such layer row");
    // Rows are held by pointer, so the result stays valid while FindOrAddLayer appends further
    // rows, but not beyond FreeLayers.
    return m_layers[static_cast<std::size_t>(index)].get();
}

int KxDxfFile::FindOrAddLayer(const QString& name, int kind, int create)
{
    // Repeated look-ups of the same row skip the search. The kind is part of the key because one
    // layer has a separate row for each kind of entity on it.
    if (m_cacheIndex >= 0 && m_cacheKind == kind && m_cacheName == name)
        return m_cacheIndex;
    int index = -1;
    KxDxfPointStore::FindDxfLayer(m_layers, name, kind, &index);
    if (index < 0 && create) {
        m_layers.push_back(std::make_unique<KxDxfLayer>(name, kind));
        index = GetLayerCount() - 1;
    }
    // A miss is not cached, so a call with create 0 that finds nothing can be followed by one with
    // create 1 that appends the row.
    if (index >= 0) {
        m_cacheName = name;
        m_cacheKind = kind;
        m_cacheIndex = index;
    }
    return index;
}

void KxDxfFile::ResetLayerNames()
{
    for (const auto& layer : m_layers)
        layer->ResetNextName();
    m_cacheName.clear();
    m_cacheIndex = -1;
}

void KxDxfFile::FreeLayers()
{
    m_layers.clear();
    m_cacheName.clear();
    // The index -1 alone switches the cache off. Without this the next look-up could return the
    // position of a row that is gone.
    m_cacheIndex = -1;
}

// ---- Open and close ----------------------------------------------------------------------------------------------

int KxDxfFile::Open(const QString& path, int mode)
{
    m_openMode = mode;
    m_path = path;
    SetFileName(path);
    // Drops the points and the save choice of an earlier open. The read position is left alone;
    // Read resets it when it is asked for record 1.
    m_store.reset();
    m_save.reset();
    return mode == 4 || mode == 5 ? OpenWrite(path) : OpenRead(path);
}

int KxDxfFile::OpenRead(const QString& path)
{
    char16_t lineEnd = 13;
    m_nLines = KxFileAPI::LinesInFile(path, &lineEnd, 1, 0);
    m_dxfFile = std::make_unique<KxDXFfile>(&GetFeedback());
    if (m_nLines < 0 || !m_dxfFile->Open(path, 0, lineEnd, 26)) {
        m_dxfFile.reset();
        return 0;
    }
    // The scan has to come before the choice, which works on the rows and attribute tags found
    // here.
    if (!ScanLayers(path)) {
        m_dxfFile.reset();
        return 0;
    }
    KxDxfLoadDecision decision(*this, m_type, path, m_attributeTags, GetShowDialog());
    // A declined choice stops the opening only when dialogs are shown. Without dialogs the reading
    // goes on with the values the decision object holds.
    if (!GetFeedback().Decide(decision) && GetShowDialog()) {
        m_dxfFile.reset();
        return 0;
    }
    m_matchPosition = decision.matchPosition;
    m_positionTolerance = decision.positionTolerance;
    m_matchHeight = decision.matchHeight;
    m_heightTolerance = decision.heightTolerance;
    m_matchCode = decision.matchCode;
    // Runs after the choice, which settles the selected rows and their codes, and before the
    // import, which is given the same object types.
    if (!AddMissingObjectTypes()) {
        m_dxfFile.reset();
        return 0;
    }
    return LoadPoints(decision.assignments, decision.factor);
}

int KxDxfFile::AddMissingObjectTypes()
{
    if (!m_types)
        return 1;
    // A code the object types lack gets a type of its own on the layer of the row's name, so that the points
    // of the row keep the code without a question per point.
    for (const auto& row : m_layers) {
        const QString code = row->GetCode(m_types).trimmed();
        // Two rows with the same new code add one type only: the second row finds the type the
        // first one added, which keeps the first row's name and layer.
        if (!row->IsSelected() || code.isEmpty() || m_types->GetObjectType(code, 0, 0))
            continue;
        std::unique_ptr<KxObjectType> type = m_types->CreateNewObjectType(code);
        if (!type)
            return 0;
        type->SetDescriptions(row->GetName(), row->GetName());
        type->SetLayer(row->GetName());
        // Looks the code up again after adding, so that the import does not start while the code
        // still cannot be found.
        if (!m_types->AddObjectType(std::move(type), -1) || !m_types->GetObjectType(code, 0, 0))
            return 0;
    }
    return 1;
}

int KxDxfFile::ScanLayers(const QString& path)
{
    KxFeedback& feedback = GetFeedback();
    std::vector<std::unique_ptr<KxLayer>> layers;
    std::map<int, QString> entityNames;
    int layerTable = 0;
    QStringList blockNames;
    QStringList referenced;
    std::vector<KxDxfEntityCount> statistics;
    m_attributeTags.clear();
    if (!KxDXFfile::PreScan(path, feedback, nullptr, nullptr, nullptr, layers, entityNames, m_attributeTags,
                            layerTable, &blockNames, &referenced, &statistics))
        return 0;
    // The old rows go only after the scan has succeeded; a failed scan leaves them as they were.
    FreeLayers();
    for (const KxDxfEntityCount& record : statistics) {
        const int kind = DxfFileKindOfEntity(record.entity);
        if (kind == 0)
            continue;
        // Asks without creating first, to tell a new row from a known one: colour, line type and
        // visibility are copied from the layer table only when the row is made.
        int index = FindOrAddLayer(record.layer, kind, 0);
        if (index < 0) {
            index = FindOrAddLayer(record.layer, kind, 1);
            const auto table = std::find_if(layers.begin(), layers.end(), [&](const std::unique_ptr<KxLayer>& l) {
                return l->GetName().compare(record.layer, Qt::CaseInsensitive) == 0;
            });
            if (table != layers.end()) {
                KxDxfLayer& row = *GetLayer(index);
                row.SetColour((*table)->GetColor());
                if (const KxLineType* style = (*table)->GetStyle())
                    row.SetLineTypeName(style->GetName());
                row.SetVisible((*table)->GetVisible() != 0);
            }
        }
        KxDxfLayer& row = *GetLayer(index);
        // The scan counts in 64 bits and the row in an int, so a larger count is capped instead of
        // wrapping to a negative number.
        row.SetPointCount(static_cast<int>(std::min<std::int64_t>(record.points, INT32_MAX)));
        row.SetEntityCount(record.count);
    }
    if (m_layers.empty()) {
        feedback.Ask(kDxfFileModule, kDxfFileScanHelp, 1090, 0, kDxfFileNoLayerText);
        return 0;
    }
    std::int64_t points = 0;
    for (const auto& row : m_layers)
        points += row->GetPointCount();
    // Rows can exist although their entities give no points. That case gets its own message, and
    // the load choice is never shown.
    if (points == 0) {
        feedback.Ask(kDxfFileModule, kDxfFileScanHelp, 1090, 0, kDxfFileNoPointsText);
        return 0;
    }
    NumberLayers();
    return 1;
}

void KxDxfFile::NumberLayers()
{
    // Each row starts a thousand beyond the thousands the row before fills, so that the names of two rows never
    // meet.
    std::int64_t start = kDxfFileFirstStart;
    for (std::size_t i = 0; i < m_layers.size(); ++i) {
        // Example: the first row starts at 100000. With 2500 points it fills two whole thousands
        // and part of a third, so the next row starts at 100000 + 2000 + 1000 = 103000. A row of
        // exactly 1000 points moves the start by 2000.
        if (i > 0)
            start += (m_layers[i - 1]->GetPointCount() / 1000) * 1000 + 1000;
        m_layers[i]->FormatStartNumber(start);
    }
}

int KxDxfFile::LoadPoints(const QStringList& assignments, double factor)
{
    KxFeedback& feedback = GetFeedback();
    std::int64_t expected = 0;
    for (const auto& row : m_layers)
        expected += row->GetPointCount();
    const int digits = DxfFileDigits(expected);
    // The block size grows with the expected number of points and is at least 1000: 250 points (3
    // digits) give 10^3, 5000000 points (7 digits) give 10^5.
    const auto blockSize = static_cast<std::int64_t>(std::pow(10.0, std::max(3, digits - 2)));
    m_store = std::make_unique<KxPointArray>(blockSize, 0);
    m_store->SetFeedback(&feedback);
    feedback.Progress(kxw::StringTable::Load(kDxfFileProgressText));
    // The scan has already set the start numbers; this makes the names given during the import
    // begin there.
    ResetLayerNames();
    m_store->InitFastLoad();
    m_lineFlags.clear();
    // The import fills m_store and m_lineFlags through this object. CloseLine later reads the flag
    // of line n at position n - 1.
    KxDxfPointStore points(*m_store, m_layers, m_lineFlags, m_types, assignments, factor, true);
    KxDXFReader reader(m_path, &points, m_type == kPointType ? 1 : 0, m_pReports);
    reader.SetAttributeNames(assignments);
    if (!reader.Execute(feedback)) {
        feedback.EndProgress();
        m_store.reset();
        return 0;
    }
    // Ends the fast load begun above; the count, the merge and the match below work on the
    // finished store.
    m_store->FinishFastLoad(feedback);
    if (m_store->GetCount() == 0) {
        feedback.EndProgress();
        return 0;
    }
    // The merge comes before the project match because both write the same link slot (user data 2)
    // and a project point is to win.
    if (m_store->GetCount() >= 2)
        MergeDuplicates();
    MatchProjectPoints();
    feedback.EndProgress();
    return 1;
}

// Finds points lying on each other by sweeping them in x order, and links each one given up to its
// survivor. No record is removed, so indices and line membership stay as stored.
void KxDxfFile::MergeDuplicates()
{
    const std::int64_t count = m_store->GetCount();
    const auto n = static_cast<std::size_t>(count);
    std::vector<double> xs(n), ys(n), zs(n);
    std::vector<std::uint32_t> validity(n);
    std::vector<const KxObjectType*> codes(n);
    std::vector<std::uint64_t> weights(n), links(n);
    for (std::size_t i = 0; i < n; ++i) {
        const auto index = static_cast<std::int64_t>(i);
        validity[i] = m_store->GetPoint(index, &xs[i], &ys[i], &zs[i]);
        tag_OBJINFO info;
        m_store->GetInfo(index, &info);
        codes[i] = info.pObjType;
        // Slots of the user data as used in this class: 0 holds the layer row, 1 the line number
        // (0 for none), 2 the link to another point, 3 the weight.
        weights[i] = m_store->GetUserData(index, 3);
        links[i] = m_store->GetUserData(index, 2);
    }
    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), std::size_t(0));
    // Sorting indices leaves the arrays in store order, and the stable sort keeps points of equal
    // x in the order they were stored.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return xs[a] < xs[b]; });

    // Without the position match, points are merged only within 1 mm in plan and height, whatever
    // their codes. With it the chosen tolerances apply, and height and code count only if asked
    // for.
    const double h = m_matchPosition ? m_positionTolerance : 0.001;
    const double v = m_matchPosition ? m_heightTolerance : 0.001;
    const bool heights = !m_matchPosition || m_matchHeight;
    const bool sameCode = m_matchPosition && m_matchCode;
    // A point that already has a link is neither compared again nor chosen as survivor, so a point
    // given up cannot take over its own survivor.
    const auto skipped = [&](std::size_t i) { return links[i] != 0 || validity[i] == kDxfFileArc; };
    std::vector<std::size_t> losers;
    KxFeedback& feedback = GetFeedback();
    for (std::size_t m = 0; m + 1 < n; ++m) {
        if (m % 100 == 0)
            feedback.Progress(static_cast<double>(m) * 100.0 / static_cast<double>(n));
        const std::size_t p = order[m];
        if (skipped(p))
            continue;
        std::size_t survivor = p;
        losers.clear();
        for (std::size_t j = m + 1; j < n; ++j) {
            const std::size_t c = order[j];
            if (skipped(c))
                continue;
            // The x order allows the sweep to stop here: every later point is at least as far away
            // in x. Without the stop, each point would be compared with all that follow.
            if (xs[c] - xs[p] > h)
                break;
            // A cheap test on y alone that spares most distant pairs the distance computation
            // below.
            if (std::fabs(ys[c] - ys[p]) > h || (sameCode && codes[c] != codes[p]))
                continue;
            if (!(std::hypot(xs[c] - xs[p], ys[c] - ys[p]) < h))
                continue;
            // Heights are compared only when both points have one; a point without a height merges
            // on its position alone.
            const bool bothHeights = (validity[p] & kValidHeight) && (validity[c] & kValidHeight);
            if (heights && bothHeights && !(std::fabs(zs[c] - zs[p]) < v))
                continue;
            if (validity[p] < validity[c] || weights[survivor] < weights[c]) {
                losers.push_back(survivor);
                survivor = c;
            } else {
                losers.push_back(c);
            }
        }
        for (const std::size_t loser : losers) {
            // Written after the sweep, when the final survivor is known. The survivor may itself
            // be given up on its own later turn, which makes links chain; ResolvePoint follows
            // them. The index is stored plus 1 because 0 means no link: survivor 4 is stored as 5.
            links[loser] = survivor + 1;
            m_store->SetUserData(static_cast<std::int64_t>(loser), survivor + 1, 2);
        }
    }
}

void KxDxfFile::MatchProjectPoints()
{
    if (!m_matchPosition || !m_projectPoints || m_projectPoints->GetCount() == 0)
        return;
    for (std::int64_t i = 0; i < m_store->GetCount(); ++i) {
        double x = 0.0, y = 0.0, z = 0.0;
        const std::uint32_t validity = m_store->GetPoint(i, &x, &y, &z);
        if (validity == kDxfFileArc)
            continue;
        // The height takes part in the search only if it was asked for and this point has one;
        // otherwise the nearest point in plan is taken.
        const std::int64_t nearest =
            m_matchHeight && (validity & kValidHeight)
                ? m_projectPoints->GetNearestPoint(x, y, z, m_positionTolerance, m_heightTolerance, false)
                : m_projectPoints->GetNearestPoint(x, y, m_positionTolerance, false);
        // The complement makes the link negative even for project point 0 (stored as -1), which
        // sets it apart from a merge link; project point 7 is stored as -8. A point merged before
        // is looked up by its own position too, and a hit replaces its merge link.
        if (nearest >= 0)
            m_store->SetUserData(i, ~static_cast<std::uint64_t>(nearest), 2);
    }
}

int KxDxfFile::Close(int /*mode*/)
{
    if (!m_dxfFile)
        return 0;
    // After a read nothing is released, so GetPoints still returns the points.
    if (m_openMode != 4 && m_openMode != 5)
        return 1;
    const int written = WriteExport();
    // Dropping the object makes a second Close return 0 instead of writing the export again.
    m_dxfFile.reset();
    return written;
}

// ---- Records -----------------------------------------------------------------------------------------------------

void KxDxfFile::ResolvePoint(std::int64_t index, const KxPointArray** store, std::int64_t* resolved) const
{
    *store = m_store.get();
    *resolved = index;
    // Follows the links to the point that stands for this one. With 9 linked to 4 (stored 5) and 4
    // linked to project point 7 (stored -8), record 9 resolves to index 7 of the project's points.
    // A negative link ends the walk because it leaves this store.
    for (int step = 0; step < kDxfFileMaxLinkSteps; ++step) {
        const auto link = static_cast<std::int64_t>(m_store->GetUserData(*resolved, 2));
        if (link == 0)
            return;
        if (link < 0) {
            *store = m_projectPoints;
            *resolved = ~link;
            return;
        }
        *resolved = link - 1;
    }
}

void KxDxfFile::Deliver(std::int64_t index, char16_t* name, std::uint32_t* validity, double* x, double* y, double* z,
                        tag_OBJINFO* info) const
{
    const KxPointArray* store = nullptr;
    std::int64_t resolved = 0;
    ResolvePoint(index, &store, &resolved);
    tagPTITEM item;
    // The record comes entirely from the resolved point, so the name, validity and object
    // information are the survivor's as well as the coordinates.
    store->GetPoint(resolved, &item);
    if (name)
        std::copy_n(item.name, kNameLength, name);
    DxfFilePut(validity, item.validity);
    DxfFilePut(x, item.x);
    DxfFilePut(y, item.y);
    DxfFilePut(z, item.z);
    if (info)
        KxObjectTypes::CopyObjInfo(info, item.info);
}

void KxDxfFile::DeliverArc(std::int64_t index, char16_t* name, std::uint32_t* validity, double* x, double* y,
                           double* z, tag_OBJINFO* info) const
{
    double bulge = 0.0, unused = 0.0;
    // An arc record lies between the two vertices it joins, so the records before and after it
    // give the ends of the chord.
    m_store->GetPoint(index, &bulge, &unused, &unused);
    double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0, z1 = 0.0;
    m_store->GetPoint(index - 1, &x0, &y0, &unused);
    m_store->GetPoint(index + 1, &x1, &y1, &z1);
    // The radius of the arc whose bulge (the tangent of a quarter of its angle) the record holds; positive for
    // a clockwise arc, and y = 1 for an arc of a half circle or more.
    const double chord = std::hypot(x1 - x0, y1 - y0);
    // Half the arc's angle is 2 * atan(bulge). Example: a bulge of 0.5 has the sine 0.8, so a
    // chord of 8 m gives 4 / 0.8 = 5 m, delivered as -5 because the bulge is positive.
    double radius = 0.5 * chord / std::sin(0.5 * std::fabs(4.0 * std::atan(bulge)));
    if (bulge > 0.0)
        radius = -radius;
    DxfFileName(QString(), name);
    DxfFilePut(validity, kDxfFileArc);
    DxfFilePut(x, radius);
    DxfFilePut(y, std::fabs(bulge) >= 1.0 ? 1.0 : 0.0);
    DxfFilePut(z, z1);
    // Height and object information are those of the vertex at which the arc ends.
    if (info)
        m_store->GetInfo(index + 1, info);
}

std::int64_t KxDxfFile::Read(char16_t* name, std::uint32_t* validity, std::int64_t record, double* x, double* y,
                             double* z, tag_OBJINFO* info, QString* /*text*/)
{
    if (record == 1) {
        m_readIndex = 0;
        m_currentLine = 0;
    }
    // An export also keeps its points in m_store, so the open mode has to be checked as well as
    // the store.
    if (!m_store || m_openMode == 4 || m_openMode == 5)
        return -1;
    const std::int64_t count = m_store->GetCount();
    if (m_type == kPointType) {
        if (m_readIndex >= count)
            return -1;
        Deliver(m_readIndex++, name, validity, x, y, z, info);
        return 1;
    }
    // Type 61 goes through the store twice. While m_currentLine is 0, the points of no line are
    // delivered; then the index goes back to the start for the lines.
    if (m_currentLine == 0) {
        while (m_readIndex < count) {
            const std::int64_t index = m_readIndex++;
            if (m_store->GetUserData(index, 1) == 0) {
                Deliver(index, name, validity, x, y, z, info);
                return 1;
            }
        }
        m_readIndex = 0;
        // Not 0, so the first pass is not entered again, and not a line number, so the first line
        // found gets its header.
        m_currentLine = -1;
    }
    return ReadLines(name, validity, x, y, z, info);
}

std::int64_t KxDxfFile::ReadLines(char16_t* name, std::uint32_t* validity, double* x, double* y, double* z,
                                  tag_OBJINFO* info)
{
    const std::int64_t count = m_store->GetCount();
    while (m_readIndex < count) {
        const std::int64_t index = m_readIndex;
        const auto line = static_cast<std::int64_t>(m_store->GetUserData(index, 1));
        if (line == 0) {
            ++m_readIndex;
            continue;
        }
        // A change of line takes up to two calls without moving the read position: the first
        // delivers the closing point of the old line if it has one, the next the header of the new
        // line. Only then do the vertices follow.
        if (line != m_currentLine) {
            if (CloseLine(name, validity, x, y, z, info))
                return 1;
            DxfFileName(KxDXFfile::MakeLineName(line), name);
            DxfFilePut(validity, kDxfFileHeader);
            DxfFilePut(x, 0.0);
            DxfFilePut(y, 0.0);
            DxfFilePut(z, 0.0);
            if (info) {
                KxObjectTypes::ResetObjInfo(info);
                // The header takes its code from the layer row of the line's first stored record.
                const auto row = static_cast<int>(m_store->GetUserData(index, 0));
                if (m_types && row >= 0 && row < GetLayerCount())
                    m_types->ObjInfoFromString(GetLayer(row)->GetCode(m_types), info, 0, 1);
            }
            m_currentLine = line;
            return 1;
        }
        ++m_readIndex;
        double bulge = 0.0, unused = 0.0;
        // An arc needs the vertex after it, so one that is the last record in the store does not
        // go through DeliverArc.
        if (m_store->GetPoint(index, &bulge, &unused, &unused) == kDxfFileArc && index + 1 < count)
            DeliverArc(index, name, validity, x, y, z, info);
        else
            Deliver(index, name, validity, x, y, z, info);
        return 1;
    }
    // The last line has no following line to trigger its closing point, so it is delivered here;
    // the call after that returns -1.
    return CloseLine(name, validity, x, y, z, info) ? 1 : -1;
}

bool KxDxfFile::CloseLine(char16_t* name, std::uint32_t* validity, double* x, double* y, double* z,
                          tag_OBJINFO* info)
{
    // Zero or a negative number means that no line is open or that its closing point is already
    // out. Line numbers count from 1, the flags from 0.
    if (m_currentLine <= 0 || static_cast<std::size_t>(m_currentLine) > m_lineFlags.size() ||
        m_lineFlags[static_cast<std::size_t>(m_currentLine - 1)] == 0)
        return false;
    // The first stored point of the line stands before the read position: the line's points are stored together.
    std::int64_t first = std::min(m_readIndex, m_store->GetCount() - 1);
    while (first > 0 && static_cast<std::int64_t>(m_store->GetUserData(first - 1, 1)) == m_currentLine)
        --first;
    while (static_cast<std::int64_t>(m_store->GetUserData(first, 1)) != m_currentLine)
        ++first;
    Deliver(first, name, validity, x, y, z, info);
    // The negative number marks the line as closed, so the next call does not deliver the closing
    // point a second time.
    m_currentLine = -m_currentLine;
    return true;
}

int KxDxfFile::Write(const char16_t* name, double x, double y, double z, std::uint32_t validity,
                     const tag_OBJINFO* info, const QString* /*text*/)
{
    if (!m_store)
        m_store = std::make_unique<KxPointArray>(1000, 0);
    // Points are only collected here; the export is written by Close.
    m_store->AddPoint(name, validity, x, y, z, info, nullptr, -1, nullptr, 1);
    return 1;
}

int KxDxfFile::OpenWrite(const QString& path)
{
    KxFeedback& feedback = GetFeedback();
    // Refused before the save choice is made, so the user is not asked for settings of an export
    // that cannot take place.
    if (m_type == kLineType) {
        feedback.Ask(kDxfFileModule, kDxfFileLinesHelp, 1055, 0, kDxfFileNoLinesText);
        return 0;
    }
    m_save = std::make_unique<KxDxfSaveDecision>(path, m_attributeCount, GetShowDialog());
    if (!feedback.Decide(*m_save) && GetShowDialog()) {
        m_save.reset();
        return 0;
    }
    // With this export mode and split layers, the first two masks are set to these fixed patterns,
    // whatever the choice held. The size test keeps the access to both entries within the list.
    if (m_save->exportMode == 0 && m_save->splitLayers == 1 && m_save->layerMasks.size() >= 2) {
        m_save->layerMasks[0] = QStringLiteral("S_*");
        m_save->layerMasks[1] = QStringLiteral("P_*");
    }
    m_dxfFile = std::make_unique<KxDXFfile>(&feedback);
    // Starts each export with an empty store, which Write then fills.
    m_store = std::make_unique<KxPointArray>(1000, 0);
    return 1;
}
