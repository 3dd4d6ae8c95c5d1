// The georeference readers of raster images on any bytes: the same input as a world file, as a corner-point
// file and as a TIFF with GeoTIFF tags. Each source gives all six parameters or none.
#include "KxFuzzHost.h"
#include "drawing/KxImage.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host& host = kxfuzz::Host::Get();
    const QString folder = host.EmptyFolder(QStringLiteral("georef"));
    const QString picture = folder + QStringLiteral("/input.tif");
    host.WriteInput(data, size, QStringLiteral("georef/input.tif"));
    host.WriteInput(data, size, QStringLiteral("georef/input.tfw"));
    host.WriteInput(data, size, QStringLiteral("georef/input.eck"));
    for (auto* source : {&KxImage::GetWorldEck, &KxImage::GetWorldFile, &KxImage::GetWorldGeoTiff}) {
        std::vector<double> params;
        const int found = source(picture, params);
        kxfuzz::Require(params.size() == (found ? 6u : 0u), "a georeference source gave a partial parameter set");
    }
    host.ForgetReports();
    return 0;
}
