// KxSampleTerrain: the village's terrain model and the later survey with the pit (see the header).

#include "KxSampleTerrain.h"

#include "app/KxCoreServices.h"
#include "coorbase/KxCoorBase.h"
#include "facade/KxDtmFacade.h"
#include "model/KxDtmBase.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "points/KxPointArray.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxStrings.h"

#include <QDir>

#include <algorithm>

namespace
{
/// The model line kind of a breakline (SetPolylineInfo).
constexpr unsigned kSampleTerrainRidge = 2;
/// The model line kind of a hole's outline.
constexpr unsigned kSampleTerrainHole = 1;
/// The code of the yard's and the pit's points: spot heights.
const QString kSampleTerrainCode = QStringLiteral("HP");
/// The names of the yard's corners and of the pit bottom's corners start here.
constexpr int kSampleTerrainYardName = 6001;
constexpr int kSampleTerrainPitName = 6005;
} // namespace

bool KxSampleTerrain::Build(KxCoorBase& project, const QString& folder, KxFeedback& feedback)
{
    const std::vector<std::int64_t> yard = AddSquare(project, kSampleTerrainYardName, kYardSide, kYardHeight);
    const std::vector<Breakline> village{LineOf(project, QStringLiteral("BORD-N")),
                                         LineOf(project, QStringLiteral("BORD-S")), PolylineOf(project, yard, true)};
    const std::vector<Breakline> holes{LineOf(project, QStringLiteral("GEB-1-1"))};
    if (!BuildModel(project, TerrainPoints(project, {}), village, holes, feedback)) return false;

    KxCoorBase later;
    later.SetNameAlias(QStringLiteral("Musterhausen, Baugrube im Lagerplatz"));
    CopyPoints(project, later);
    std::vector<std::int64_t> rim;
    for (std::int64_t i = 0; i < 4; ++i)
        rim.push_back(later.GetPointIndex(QString::number(kSampleTerrainYardName + i)));
    const std::vector<std::int64_t> bottom =
        AddSquare(later, kSampleTerrainPitName, kPitBottomSide, kYardHeight - kPitDepth);
    // The village's model first, then the pit dug into it: the forcing of a breakline through triangles is not
    // bound to give the triangles a model of all points at once would have, and outside the yard the later model
    // must be the earlier one triangle for triangle.
    if (!BuildModel(later, TerrainPoints(later, bottom), village, holes, feedback)) return false;
    std::vector<Breakline> pit{PolylineOf(later, bottom, true)};
    // The walls' edges from the rim's corners down to the bottom's, so that each wall is one plane.
    for (std::size_t i = 0; i < 4; ++i)
        pit.push_back(PolylineOf(later, {rim[i], bottom[i]}, false));
    if (!AddToModel(later, bottom, pit, feedback)) return false;
    const QString path = QDir(folder).filePath(QStringLiteral("Baugrube.KX"));
    return later.SaveDatabase(path, QString(), 1, 0, feedback) == 1;
}

std::vector<std::int64_t> KxSampleTerrain::TerrainPoints(KxCoorBase& project, const std::vector<std::int64_t>& except)
{
    const KxPointArray& store = *project.GetPointArray();
    std::vector<std::int64_t> points;
    for (std::int64_t i = 0; i < store.GetCount(); ++i) {
        tag_OBJINFO info;
        store.GetInfo(i, &info);
        if (info.pObjType && (store.GetValidity(i) & KxPointArray::kHeight) &&
            std::find(except.begin(), except.end(), i) == except.end())
            points.push_back(i);
    }
    return points;
}

std::int64_t KxSampleTerrain::AddPoint(KxCoorBase& project, const QString& name, double x, double y, double z,
                                       const QString& code)
{
    tag_OBJINFO info;
    info.pObjType = KxCoreServices::Get().GetObjectTypes()->GetObjectType(code, 1, 0);
    return AddPoint(project, name, KxPointArray::kPosition | KxPointArray::kHeight, x, y, z, info);
}

std::int64_t KxSampleTerrain::AddPoint(KxCoorBase& project, const QString& name, std::uint32_t validity, double x,
                                       double y, double z, tag_OBJINFO info)
{
    char16_t text[17] = {};
    StrEntry(text, KxPointArray::kNameLength, name, 0, 0, 1, 0);
    // A point without an object type has none in the project either: no information and empty user slots.
    const bool typed = info.pObjType != nullptr;
    const std::int64_t entry = typed ? project.GetObjTypeIndex(&info) : -1;
    const std::uint64_t userSlots[6] = {std::uint64_t(entry), 0, 0, 0, 0, 0};
    project.LockView(1);
    const std::int64_t index = project.GetPointArray()->AddPoint(text, validity, x, y, z, typed ? &info : nullptr,
                                                                 typed ? userSlots : nullptr, -1, nullptr, 1);
    if (entry >= 0) project.SetObjTypeVisibility(entry, 1);
    project.LockView(0);
    return index;
}

std::vector<std::int64_t> KxSampleTerrain::AddSquare(KxCoorBase& project, int firstName, double side, double z)
{
    const double east = kYardWest + 0.5 * (kYardSide - side);
    const double north = kYardSouth + 0.5 * (kYardSide - side);
    const double corners[4][2] = {{0.0, 0.0}, {side, 0.0}, {side, side}, {0.0, side}};
    for (int i = 0; i < 4; ++i)
        AddPoint(project, QString::number(firstName + i), east + corners[i][0], north + corners[i][1], z,
                 kSampleTerrainCode);
    // Indices move as points are added in name order: look them up when all are in.
    std::vector<std::int64_t> indices;
    for (int i = 0; i < 4; ++i)
        indices.push_back(project.GetPointIndex(QString::number(firstName + i)));
    return indices;
}

KxSampleTerrain::Breakline KxSampleTerrain::LineOf(const KxCoorBase& project, const QString& name)
{
    const std::int64_t line = project.GetLineIndex(name);
    std::vector<std::int64_t> points;
    for (std::int64_t n = 0; line >= 0 && n < project.GetLineVertexCount(line); ++n)
        points.push_back(project.GetLineVertex(line, n));
    return PolylineOf(project, points, false);
}

KxSampleTerrain::Breakline KxSampleTerrain::PolylineOf(const KxCoorBase& project,
                                                       const std::vector<std::int64_t>& points, bool closed)
{
    Breakline line;
    for (const std::int64_t index : points) {
        const KxPoint3D p = project.GetPoint3D(index);
        line.emplace_back(p.x, p.y);
    }
    if (closed && !line.empty()) line.push_back(line.front());
    return line;
}

bool KxSampleTerrain::BuildModel(KxCoorBase& project, const std::vector<std::int64_t>& points,
                                 const std::vector<Breakline>& breaklines, const std::vector<Breakline>& holes,
                                 KxFeedback& feedback)
{
    auto* dtm = dynamic_cast<KxDtmFacade*>(project.GetDtm(1));
    return dtm && dtm->Triangulate(points.data(), std::int64_t(points.size()), 0, feedback) == 1 &&
           ForceBreaklines(*dtm, breaklines, kSampleTerrainRidge, feedback) &&
           ForceBreaklines(*dtm, holes, kSampleTerrainHole, feedback);
}

bool KxSampleTerrain::AddToModel(KxCoorBase& project, const std::vector<std::int64_t>& points,
                                 const std::vector<Breakline>& breaklines, KxFeedback& feedback)
{
    auto* dtm = dynamic_cast<KxDtmFacade*>(project.GetDtm(0));
    if (!dtm) return false;
    for (const std::int64_t index : points)
        if (dtm->ConnectPoint(index, 0, false, feedback) != 1) return false;
    return ForceBreaklines(*dtm, breaklines, kSampleTerrainRidge, feedback);
}

bool KxSampleTerrain::ForceBreaklines(KxDtmFacade& dtm, const std::vector<Breakline>& breaklines, unsigned kind,
                                      KxFeedback& feedback)
{
    for (const Breakline& line : breaklines) {
        std::vector<std::int64_t> numbers;
        for (const auto& [x, y] : line)
            numbers.push_back(dtm.GetDtmBase()->GetNearestPoint(x, y, 0.001) + 1);
        const std::int64_t count = std::int64_t(numbers.size());
        if (dtm.TriangulatePolyline(numbers.data(), count, feedback, 0.0, 100.0, 0) != 1 ||
            dtm.SetPolylineInfo(numbers.data(), count, kind, feedback, 0) != 1)
            return false;
        // A hole's lines inside its outline are hidden, as the hole dialog leaves them.
        if (kind == kSampleTerrainHole && dtm.HideAreaOfPolyline(numbers.data(), count, 1, 0, feedback, 0) != 1)
            return false;
    }
    return true;
}

void KxSampleTerrain::CopyPoints(KxCoorBase& from, KxCoorBase& to)
{
    const KxPointArray& points = *from.GetPointArray();
    for (std::int64_t i = 0; i < points.GetCount(); ++i) {
        char16_t name[17] = {};
        std::uint32_t validity = 0;
        double x = 0.0, y = 0.0, z = 0.0;
        tag_OBJINFO info;
        points.GetPoint(i, name, &validity, &x, &y, &z, &info);
        AddPoint(to, QString::fromUtf16(name).trimmed(), validity, x, y, z, info);
    }
}
