// KxTopcon: the terrain calls by file name: the TINs of a project file, one TIN into the point store, and a model
// with its localisation and polylines written as a new project.

#include "tp3/KxTopcon.h"

#include "platform/KxTrace.h"
#include "points/KxPointArray.h"
#include "stdfile/KxStdFile.h"
#include "tp3/KxTopcon3DProject.h"
#include "tp3/KxTopconLocalization.h"
#include "tp3/KxTopconTIN.h"
#include "utilities/KxNumbers.h"

#include <array>

namespace kxtopconterrain
{
/// The colour of the layer "TIN", which no object type gives.
constexpr std::uint32_t kTinLayerColour = 0xFFFFFF;
/// Values per control point: east, north, height, longitude, latitude, ellipsoidal height, validity word.
constexpr std::int64_t kControlValues = 7;

/// The project read from the file; null without the kit or when the kit cannot read it.
std::unique_ptr<KxTopcon3DProject> ReadProject(const QString& path)
{
    std::unique_ptr<KxTopcon3DProject> project = KxTopcon::NewProject();
    if (!project || !project->ReadTP3(path)) return nullptr;
    return project;
}

/// "name|layer|count" of every TIN the kit delivers; the layer part is empty for a TIN outside any layer.
void ListTins(const KxTopcon3DProject& project, QStringList& surfaces)
{
    const std::uint16_t count = project.NumberOfTins();
    kxw::Trace(QStringLiteral("KxTopcon::PreScan - Found DTMs: %d"), static_cast<int>(count));
    for (std::uint16_t n = 0; n < count; ++n) {
        KxTopconTIN tin;
        std::uint16_t layer = KxTopcon3DProject::kNoLayer;
        if (!project.GetNthTIN(n, tin, layer)) continue;
        const QString layerName = layer == KxTopcon3DProject::kNoLayer ? QString() : project.LayerName(layer);
        const QString entry = QStringLiteral("%1|%2|%3").arg(tin.Name(), layerName).arg(tin.NumberOfPoints());
        kxw::Trace(QStringLiteral("KxTopcon::PreScan - Found DTM: %d %s"), static_cast<int>(n), entry);
        surfaces.append(entry);
    }
}

/// The 16 characters of the store name "TIN n".
std::array<char16_t, KxStdFile::kNameLength + 1> TinPointName(std::uint32_t number)
{
    const QString text = QStringLiteral("TIN %1").arg(number).leftJustified(KxStdFile::kNameLength, u' ', true);
    std::array<char16_t, KxStdFile::kNameLength + 1> name{};
    for (int i = 0; i < KxStdFile::kNameLength; ++i)
        name[static_cast<std::size_t>(i)] = text[i].unicode();
    return name;
}

/// The TIN's points in order as "TIN n" with position and height; the first the kit does not deliver or the store
/// refuses ends them. Then every point of the store joins the terrain model.
void AddTinPoints(const KxTopconTIN& tin, KxPointArray& store)
{
    const std::uint32_t valid = KxStdFile::kValidPosition | KxStdFile::kValidHeight;
    for (std::uint32_t n = 0; n < tin.NumberOfPoints(); ++n) {
        double x = 0, y = 0, z = 0;
        if (!tin.GetNthPoint(n, x, y, z)) break;
        if (store.AddPoint(TinPointName(n).data(), valid, x, y, z, nullptr, nullptr, -1, nullptr, 0) < 0) break;
    }
    for (std::int64_t k = 0; k < store.GetCount(); ++k)
        store.DtmSubset().SetFlag(k, 1);
}

void AddTinNumbers(const KxTopconTIN& tin, KxUIntArray& triangles, KxUIntArray& lines)
{
    std::array<std::uint32_t, 3> corners{};
    for (std::uint32_t n = 0; tin.GetNthTriangle(n, corners); ++n)
        for (const std::uint32_t corner : corners)
            triangles.Add(corner);
    std::array<std::uint32_t, 2> ends{};
    for (std::uint32_t n = 0; tin.GetNthLine(n, ends); ++n)
        for (const std::uint32_t end : ends)
            lines.Add(end);
}

/// The control points of the names, seven values each; false when the values run out first. A point without the
/// height bit passes both heights as 0.
bool FillLocalization(const KxDoubleArray& values, const KxStringArray& names, KxTopconLocalization& localization)
{
    for (std::int64_t i = 0; i < names.GetSize(); ++i) {
        const std::int64_t at = kControlValues * i;
        if (at + kControlValues > values.GetSize()) return false;
        const std::int64_t validity = IntOfDouble(values[at + 6]);
        KxTopconControlPoint point;
        point.name = names[i];
        point.east = values[at];
        point.north = values[at + 1];
        point.longitude = values[at + 3];
        point.latitude = values[at + 4];
        point.horizontal = (validity & 3) != 0;
        point.vertical = (validity & 4) != 0;
        point.height = point.vertical ? values[at + 2] : 0.0;
        point.ellipsoidalHeight = point.vertical ? values[at + 5] : 0.0;
        localization.AddControlPoint(point);
    }
    return true;
}
} // namespace kxtopconterrain

int KxTopcon::PreScan(const QString& path, QStringList& surfaces)
{
    using namespace kxtopconterrain;
    kxw::Trace(QStringLiteral("KxTopcon::PreScan - Begin collect surfaces"));
    const std::unique_ptr<KxTopcon3DProject> project = ReadProject(path);
    if (project) ListTins(*project, surfaces);
    const int done = project ? 1 : 0;
    kxw::Trace(QStringLiteral("KxTopcon::PreScan - bDone=%d"), done);
    kxw::Trace(QStringLiteral("KxTopcon::PreScan - End collect surfaces"));
    return done;
}

int KxTopcon::LoadDTM(const QString& path, std::uint32_t tin, KxPointArray& store, KxUIntArray& triangles,
                      KxUIntArray& lines)
{
    using namespace kxtopconterrain;
    if (tin > 0xFFFFu) return 0;
    const std::unique_ptr<KxTopcon3DProject> project = ReadProject(path);
    KxTopconTIN surface;
    std::uint16_t layer = KxTopcon3DProject::kNoLayer;
    if (!project || !project->GetNthTIN(static_cast<std::uint16_t>(tin), surface, layer)) return 0;
    AddTinPoints(surface, store);
    AddTinNumbers(surface, triangles, lines);
    return 1;
}

int KxTopcon::SaveDTM(const QString& path, const QString& name, std::uint32_t pointCount, const double* coordinates,
                      std::uint32_t triangleCount, const std::uint32_t* triangles, std::uint32_t lineCount,
                      const std::uint32_t* lines, const KxDoubleArray& controlValues, const KxStringArray& controlNames,
                      const std::vector<tagTP3LINE>* polylines, KxPointArray* store)
{
    using namespace kxtopconterrain;
    KxTopconTIN surface;
    if (!surface.SetTINData(name, pointCount, coordinates, triangleCount, triangles, lineCount, lines)) return 0;
    KxTopconLocalization localization;
    if (!FillLocalization(controlValues, controlNames, localization)) return 0;
    const std::unique_ptr<KxTopcon3DProject> project = NewProject();
    if (!project) return 0;
    project->SetName(name);
    const std::uint16_t layer = FindLayer(*project, QStringLiteral("TIN"), kTinLayerColour);
    if (!project->AddTIN(layer, surface, KxTopcon3DProject::kLayerColour)) return 0;
    if (controlNames.GetSize() > 0) project->SetLocalization(localization);
    if (polylines && store) SaveLines(*project, *store, *polylines, nullptr);
    return project->WriteTP3(path) ? 1 : 0;
}
