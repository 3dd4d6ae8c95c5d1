// The geoid grid readers on any bytes, as a GCG, an EGG97 and a CHGEO04 grid: a header that opens must describe
// values that lie in the file, and cells at the corners, the edges, the middle and just outside are read without
// going past the data; the bytes are also found through an EGG97 catalogue that lists them.
#include "KxFuzzHost.h"
#include "geoid/KxGeoidGrid.h"
#include "geoid/KxGeoidGrids.h"
#include "utilities/KxFeedback.h"

#include <QDir>
#include <QFile>
#include <cmath>

namespace kxgeoidgridfuzz
{
/// Takes the readers' messages and notes without showing or tracing them (one input may give several).
class QuietFeedback : public KxFeedback
{
public:
    bool Progress(double) override { return true; }
    bool Progress(const QString&) override { return true; }
    std::int64_t Ask(const KxQuestion&) override { return 2; }
    void Note(const QString&, const QString&) override {}
    using KxFeedback::Ask;
};
} // namespace kxgeoidgridfuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host& host = kxfuzz::Host::Get();
    const QString path = host.WriteInput(data, size, QStringLiteral("input.grd"));
    kxgeoidgridfuzz::QuietFeedback feedback;
    for (KxGeoidGrid::Format format : {KxGeoidGrid::Format::Gcg, KxGeoidGrid::Format::Egg, KxGeoidGrid::Format::Chgeo}) {
        KxGeoidGrid grid(format, path, 6378137.0, feedback);
        if (grid.Open() != KxGeoidGrid::Problem::None)
            continue;
        const KxGeoidGrid::Header& h = grid.GetHeader();
        kxfuzz::Require(h.rows >= 1 && h.columns >= 1, "an open grid has rows and columns");
        const double unit = format == KxGeoidGrid::Format::Chgeo ? 1.0 : 3600.0;
        for (double fx : {-0.01, 0.0, 0.001, 0.5, 0.999, 1.0, 1.01}) {
            for (double fy : {-0.01, 0.0, 0.5, 1.0, 1.01}) {
                const double lon = (h.west + fx * (h.east - h.west)) / unit;
                const double lat = (h.south + fy * (h.north - h.south)) / unit;
                double n = 0.0;
                if (grid.GetUndulation(lon, lat, &n))
                    kxfuzz::Require(std::isfinite(n), "an undulation read is a finite number");
            }
        }
    }
    const QString folder = host.EmptyFolder(QStringLiteral("catalogue"));
    QFile::copy(path, QDir(folder).filePath(QStringLiteral("grid.egg")));
    QFile catalogue(QDir(folder).filePath(QStringLiteral("FILELST.PRI")));
    if (catalogue.open(QIODevice::WriteOnly)) {
        catalogue.write("grid.egg\r\n");
        catalogue.close();
        KxGeoidCorners area;
        const double lon[4] = {8.0, 8.2, 8.0, 8.2};
        const double lat[4] = {50.0, 50.0, 50.1, 50.1};
        for (int i = 0; i < 4; ++i) {
            area.longitude[i] = lon[i];
            area.latitude[i] = lat[i];
        }
        KxGeoidGrids::FindEggFile(catalogue.fileName(), &area, feedback);
    }
    host.ForgetReports();
    return 0;
}
