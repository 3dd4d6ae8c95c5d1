// The georeference readers of raster images on any bytes: the same input as a world file, as a corner-point
// file and as a TIFF with GeoTIFF tags. Each source gives all six parameters or none. Then the folder listing over
// the same three files: the picture's header (Qt's reader and the TIFF's strips against the file's size) is read,
// and the one image file ends listed, without georeference or unusable.
#include "KxFuzzHost.h"
#include "app/KxCoreServices.h"
#include "drawing/KxImage.h"
#include "elements/KxGeoImageFolder.h"
#include "objects/KxLayers.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxFeedback.h"

#include <vector>

namespace kxgeoreffuzz
{
/// A 1:1000 site plan at 385000, 5712000 for the footprints of the listing.
struct FolderSheet
{
    FolderSheet()
    {
        sheet.SetLayers(&layers);
        const double params[8] = {385000.0, 5712000.0, 0.1, 0.0, 0.0, 0.1, 42.0, 29.7};
        sheet.Start(params, 0, 1, 1);
    }
    KxLayers layers{1};
    KxDrawSheet sheet{42.0, 29.7, nullptr, kSheetSitePlan, QStringLiteral("Lageplan")};
};
} // namespace kxgeoreffuzz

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
    static kxgeoreffuzz::FolderSheet plan;
    const KxGeoImageFolder::Scan scan =
        KxGeoImageFolder::List(folder, plan.sheet, KxCoreServices::Get(), KxFeedback::Silent());
    const auto counted = static_cast<std::int64_t>(scan.candidates.size()) + scan.withoutGeoRef + scan.unusable;
    kxfuzz::Require(counted == 1, "the folder's one image was not counted exactly once");
    for (const KxGeoImageFolder::Candidate& c : scan.candidates)
        kxfuzz::Require(c.width > 0 && c.height > 0, "an image of no pixels was listed");
    host.ForgetReports();
    return 0;
}
