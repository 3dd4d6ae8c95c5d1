// Orthophoto folders and turning the selection on a site plan.
//
// BM_ListTiles: KxGeoImageFolder::List over a folder of 10 deflate-compressed, tiled GeoTIFFs of 100 x 100 and of
// 20 000 x 20 000 pixels (written by gdal_create into a temporary folder before the runs, side by side, each 10 km
// wide, ETRS89 / UTM 32). The listing reads only the georeference and the header, so the large tiles may cost at
// most twice the small ones (the small folder is the peer).
//
// BM_RotateSelection: KxSelectionRotation::Apply turning 10^5 and 10^6 selected elements (symbols and polylines of
// five vertices, half each) by 30 degrees about the plan's middle, the undo record included; the turn is undone
// outside the timing so that the undo records do not pile up. The growth from 10^5 to 10^6 must stay linear (at
// most 12).
//
// Before the runs the listing of each folder is checked: ten candidates whose upper-left corners stand where
// gdalinfo puts the origins of the same files (the corners gdal_create was given), within 1e-6 m.

#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "elements/KxGeoImageFolder.h"
#include "elements/KxSelectionRotation.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxFeedback.h"

#include "KxBenchReporter.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <random>

namespace
{
constexpr int kGeoTiles = 10;
constexpr double kGeoTileWidth = 10000.0; ///< metres
constexpr double kGeoEast = 385000.0;
constexpr double kGeoNorth = 5722000.0;
constexpr int kGeoRotateVertices = 5;

/// Core services with a report writer, which the listing needs.
class GeoImagesServices : public KxCoreServices
{
protected:
    std::unique_ptr<KxReports> CreateReports() override { return std::make_unique<KxReports>(); }
};

GeoImagesServices& GeoServices()
{
    static GeoImagesServices services;
    static const bool installed = (KxCoreServices::Install(&services), true);
    (void)installed;
    return services;
}

/// A 1:1000 site plan whose paper (42 x 29.7 cm) stands at the first tile's lower left corner.
struct GeoSheet
{
    GeoSheet()
    {
        sheet.SetLayers(&layers);
        const double params[8] = {kGeoEast, kGeoNorth - kGeoTileWidth, 0.1, 0.0, 0.0, 0.1, 42.0, 29.7};
        sheet.Start(params, 0, 1, 1);
    }
    KxLayers layers{1};
    KxDrawSheet sheet{42.0, 29.7, nullptr, kSheetSitePlan, QStringLiteral("Lageplan")};
};

/// The folder of ten tiles of side x side pixels; empty path when gdal_create failed.
struct GeoTileFolder
{
    explicit GeoTileFolder(int side)
    {
        for (int i = 0; i < kGeoTiles; ++i) {
            const double west = kGeoEast + i * kGeoTileWidth;
            const QStringList args = {QStringLiteral("-q"),
                                      QStringLiteral("-of"),
                                      QStringLiteral("GTiff"),
                                      QStringLiteral("-outsize"),
                                      QString::number(side),
                                      QString::number(side),
                                      QStringLiteral("-bands"),
                                      QStringLiteral("1"),
                                      QStringLiteral("-ot"),
                                      QStringLiteral("Byte"),
                                      QStringLiteral("-co"),
                                      QStringLiteral("COMPRESS=DEFLATE"),
                                      QStringLiteral("-co"),
                                      QStringLiteral("TILED=YES"),
                                      QStringLiteral("-a_srs"),
                                      QStringLiteral("EPSG:25832"),
                                      QStringLiteral("-a_ullr"),
                                      QString::number(west, 'f', 3),
                                      QString::number(kGeoNorth, 'f', 3),
                                      QString::number(west + kGeoTileWidth, 'f', 3),
                                      QString::number(kGeoNorth - kGeoTileWidth, 'f', 3),
                                      folder.filePath(QStringLiteral("tile%1.tif").arg(i))};
            if (QProcess::execute(QStringLiteral("gdal_create"), args) != 0) {
                std::printf("gdal_create failed for a tile of %d pixels\n", side);
                return;
            }
        }
        path = folder.path();
    }
    QTemporaryDir folder;
    QString path;
};

GeoTileFolder& GeoTiles(int side)
{
    static std::map<int, std::unique_ptr<GeoTileFolder>> folders;
    auto& entry = folders[side];
    if (!entry) entry = std::make_unique<GeoTileFolder>(side);
    return *entry;
}

KxGeoImageFolder::Scan GeoList(int side)
{
    GeoImagesServices& services = GeoServices();
    static GeoSheet plan;
    return KxGeoImageFolder::List(GeoTiles(side).path, plan.sheet, services, KxFeedback::Silent());
}

void BM_ListTiles(benchmark::State& state)
{
    const int side = static_cast<int>(state.range(0));
    GeoTiles(side);
    std::size_t listed = 0;
    for (auto _ : state) {
        listed = GeoList(side).candidates.size();
        benchmark::DoNotOptimize(listed);
    }
    state.counters["tiles"] = static_cast<double>(listed);
}

/// A site plan of n selected elements: symbols and polylines of five vertices over 2000 x 2000 plan units.
struct RotateSheet
{
    explicit RotateSheet(int n)
    {
        sheet.SetLayers(&layers);
        const double params[8] = {0.0, 0.0, 0.1, 0.0, 0.0, 0.1, 2000.0, 2000.0};
        sheet.Start(params, 0, 1, 1);
        KxLayer* layer = layers.GetLayer(0, 0);
        std::mt19937_64 random(2027);
        std::uniform_real_distribution<double> place(0.0, 2000.0);
        std::uniform_real_distribution<double> step(-5.0, 5.0);
        for (int i = 0; i < n; ++i) {
            tagDRAWDESC* e = i % 2 ? Polyline(random, place, step) : KxDrawBase::AllocElement(kDrawSymbol, 0);
            if (i % 2 == 0) {
                KxDrawDesc::Slots(e)[0] = place(random);
                KxDrawDesc::Slots(e)[1] = place(random);
                KxDrawDesc::Slots(e)[3] = 0.2;
            }
            e->pLayer = layer;
            sheet.AddElement(e, 0);
            elements.push_back(e);
        }
        SelectAll();
    }

    static tagDRAWDESC* Polyline(std::mt19937_64& random, std::uniform_real_distribution<double>& place,
                                 std::uniform_real_distribution<double>& step)
    {
        tagDRAWDESC* e = KxDrawBase::AllocElement(kDrawPolyline, kGeoRotateVertices);
        KxDrawBase::SetVertexCount(e, kGeoRotateVertices);
        KxDrawBase::SetLineFactor(e, 1.0);
        double* d = KxDrawDesc::Slots(e);
        d[0] = place(random);
        d[1] = place(random);
        for (int k = 1; k < kGeoRotateVertices; ++k) {
            d[4 * k] = d[4 * k - 4] + step(random);
            d[4 * k + 1] = d[4 * k - 3] + step(random);
        }
        return e;
    }

    void SelectAll()
    {
        sheet.ClearSelection();
        for (tagDRAWDESC* e : elements)
            sheet.SelectElement(e);
    }

    KxLayers layers{1};
    KxDrawSheet sheet{2000.0, 2000.0, nullptr, kSheetSitePlan, QStringLiteral("Lageplan")};
    std::vector<tagDRAWDESC*> elements;
};

void BM_RotateSelection(benchmark::State& state)
{
    const auto n = static_cast<std::int64_t>(state.range(0));
    RotateSheet data(static_cast<int>(n));
    int turned = 0;
    for (auto _ : state) {
        turned = KxSelectionRotation::Apply(data.sheet, {1000.0, 1000.0}, 30.0, 1, 0, KxFeedback::Silent());
        benchmark::DoNotOptimize(turned);
        state.PauseTiming();
        double x = 0.0;
        double y = 0.0;
        if (data.sheet.CanUndo()) data.sheet.EditUndo(&x, &y);
        if (data.sheet.GetSelectedCount(nullptr, 0, 0) != n) data.SelectAll();
        state.ResumeTiming();
    }
    state.counters["elements"] = static_cast<double>(n);
}

bool GeoListAgrees(int side)
{
    const KxGeoImageFolder::Scan scan = GeoList(side);
    bool agree = scan.candidates.size() == static_cast<std::size_t>(kGeoTiles);
    for (std::size_t i = 0; agree && i < scan.candidates.size(); ++i) {
        const KxPoint corner = scan.candidates[i].world[0];
        const double west = kGeoEast + static_cast<double>(i) * kGeoTileWidth;
        agree = std::fabs(corner.x - west) <= 1e-6 && std::fabs(corner.y - kGeoNorth) <= 1e-6 &&
                scan.candidates[i].width == side && scan.candidates[i].height == side;
    }
    if (!agree)
        std::printf("tiles of %d pixels: %zu of %d listed (%lld without georeference, %lld unusable), or their "
                    "corners differ from gdal's\n",
                    side, scan.candidates.size(), kGeoTiles, static_cast<long long>(scan.withoutGeoRef),
                    static_cast<long long>(scan.unusable));
    return agree;
}

bool GeoImagesAgree()
{
    return GeoListAgrees(100) && GeoListAgrees(20000);
}

class GeoImagesReporter : public KxBenchReporter
{
    void Summary() override
    {
        PrintRatio("listing tiles of 20000^2 over 100^2 pixels (goal <= 2)", "BM_ListTiles/20000", "BM_ListTiles/100");
        PrintRatio("growth of the turn from 10^5 to 10^6 elements (goal <= 12)",
                   "BM_RotateSelection/1000000/iterations:10", "BM_RotateSelection/100000/iterations:10");
    }
};
} // namespace

BENCHMARK(BM_ListTiles)->Arg(100)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RotateSelection)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(10);

int main(int argc, char** argv)
{
    // Qt's TIFF reader is a plugin, which only an application loads.
    QCoreApplication application(argc, argv);
    GeoImagesReporter reporter;
    return KxBenchMain(argc, argv, GeoImagesAgree, reporter);
}
