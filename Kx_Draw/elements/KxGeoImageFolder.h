#pragma once
// KxGeoImageFolder: the georeferenced images of a folder as candidates for a sheet - the image files of the folder
// (BMP, GIF, JPG, JPEG, PNG, TIF, TIFF in any case; no subfolders), for each the footprint its georeference (corner
// file, world file or GeoTIFF tags) and pixel size give, in world and plan coordinates, whether it touches the sheet
// (the paper grown by 1 plan unit), its list row; and the loading of the chosen ones as fixed image elements of the
// sheet in one undo group.
//
// Listing reads only the georeference and the picture's header (its pixel size), never its pixels. Files without a
// georeference or that cannot be opened are written to the error report and counted, as are TIFFs whose header
// names strips or tiles outside the file (truncated, or lying about their size).
//
// Plain computation, no window; progress and cancel through the feedback handed in.

#include "geometry/KxPoint.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

class KxCoreServices;
class KxDrawSheet;
class KxFeedback;
class KxLayer;

class KxGeoImageFolder
{
public:
    struct Candidate
    {
        QString path;
        /// P0 upper left, P1 upper right, P2 lower right, P3 lower left.
        std::array<KxPoint, 4> world;
        std::array<KxPoint, 4> plan;
        double pixelSize = 0.0; ///< plan units per pixel
        double angle = 0.0;     ///< degrees, against the sheet
        int width = 0;
        int height = 0;
        bool inside = false;
    };

    struct Scan
    {
        std::vector<Candidate> candidates;
        std::int64_t withoutGeoRef = 0;
        std::int64_t unusable = 0;
        bool cancelled = false;
    };

    struct LoadOptions
    {
        explicit LoadOptions(KxCoreServices& services) : services(&services) {}

        /// The image table the pictures are registered in and the report writer of the pictures that fail.
        KxCoreServices* services;
        int transparent = 0;
        unsigned opacity = 100; ///< percent
        /// Both 0 or above: the gradient the images get; else their own colours.
        std::int64_t colour1 = -1;
        std::int64_t colour2 = -1;
        KxLayer* layer = nullptr;
        std::uint32_t pen = 0;
    };

    /// The image files of the folder, sorted by name.
    static QStringList ImageFiles(const QString& folder);
    /// The footprint of an image of w x h pixels with the world parameters A, D, B, E, C, F on the sheet.
    static Candidate Footprint(const double params[6], int width, int height, KxDrawSheet& sheet);
    /// Lists the folder's georeferenced images for the sheet, reporting progress 10 .. 100 and the unusable files
    /// to the report writer of `services`; a cancel stops the listing (what was listed stays).
    static Scan List(const QString& folder, KxDrawSheet& sheet, KxCoreServices& services, KxFeedback& feedback);
    /// "name|ext|w|h|MB|east of P0|north of P1|x or empty".
    static QString RowText(const Candidate& candidate);
    /// The closing text of a listing: the two counts, when there were files that could not be used.
    static QString SummaryText(const Scan& scan);

    /// Appends each candidate as a fixed image element behind the sheet's last element, all in one undo group;
    /// a picture that cannot be loaded is reported and skipped. The number loaded; -1 when no undo group could be
    /// opened (nothing loaded).
    static std::int64_t Load(KxDrawSheet& sheet, const std::vector<Candidate>& chosen, const LoadOptions& options,
                             KxFeedback& feedback);
};
