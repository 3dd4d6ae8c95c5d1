#pragma once
// KxImagePlacement: where a raster image element stands on a drawing sheet - its pose (upper-left corner in plan
// coordinates, plan units per pixel, rotation in degrees counter-clockwise on the plan), the pose its georeference
// gives, its four corners, whether it lies on the sheet, the pose set by stretching its top edge with the mouse,
// and the world file written for a pose (the name proposed beside the picture, the question before an existing
// file is overwritten, written through a temporary file and a rename so that a failed write leaves the old file).
//
// The image's x axis runs along the rotation, its rows to the right of it (rotation - 90 degrees).
//
// Plain computation, no window; questions go through the feedback handed in.

#include "geometry/KxPoint.h"

#include <QString>
#include <array>

class KxDrawBase;
class KxDrawSheet;
class KxFeedback;
class KxImage;

struct KxImagePose
{
    double x = 0.0;
    double y = 0.0;
    double pixelSize = 1.0;
    double angle = 0.0;
};

class KxImagePlacement
{
public:
    /// What an image's georeference allows.
    enum GeoRef : int
    {
        kNoGeoRef = 0,
        kUsableGeoRef = 1,
        /// A world file exists but is not conformal (sheared, or unequal scales the user declined to even out).
        kUnusableGeoRef = -1,
    };

    /// Loads the georeference of a freshly loaded image and checks it; an unusable world file is reported with
    /// its name (the message of a sheared world file).
    static GeoRef ReadGeoRef(KxImage& image, KxFeedback& feedback);
    /// True when the image holds a checked georeference or one can be loaded and passes the check.
    static bool HasGeoRef(KxImage& image, KxFeedback& feedback);
    /// The pose of the image's georeference on the sheet: the outer corner of its upper-left pixel in plan
    /// coordinates, its rotation less the sheet's, its world pixel size as a plan length. False without a usable
    /// georeference.
    static bool GeoRefPose(KxImage& image, const KxDrawBase& sheet, KxFeedback& feedback, KxImagePose* pose);
    /// True when both poses agree within 1e-4 (rotations modulo 360).
    static bool SamePose(const KxImagePose& a, const KxImagePose& b);
    /// P0 the insertion point, P1 the end of the top edge, P2 the opposite corner, P3 the end of the left edge.
    static std::array<KxPoint, 4> Corners(const KxImagePose& pose, int width, int height);
    /// True when all four corners lie in the sheet's paper rectangle grown by 1 plan unit on every side.
    static bool InsideSheet(KxDrawSheet& sheet, const KxImagePose& pose, int width, int height);
    /// Stretches the top edge from the insertion point to `to`: the rotation becomes the direction (0 .. 360), the
    /// pixel size the distance per pixel of the width (100 for an image narrower than one pixel).
    static void StretchTopEdge(KxImagePose& pose, const KxPoint& to, int width);
    /// The pixel size alone from the distance insertion point -> `to` (100 for an image narrower than one pixel).
    static double PixelSizeTo(const KxImagePose& pose, const KxPoint& to, int width);

    /// The standard world file of the picture ("plan.tif": "plan.tfw").
    static QString StandardWorldFile(const QString& picture);
    /// The name proposed for saving: the standard one, or the one ending in "w1" ("plan.tw1") when the standard
    /// file exists and is not empty.
    static QString ProposedWorldFile(const QString& picture);
    /// Writes the world file `file` of the picture for the pose on the sheet (corner, pixel size and direction in
    /// world terms). When `file` is the existing standard world file, the user is asked first; "Nein" writes
    /// nothing. 1 written, 0 declined or not writable (an existing file stays as it was).
    static int SaveWorldFile(const QString& file, const QString& picture, const KxDrawBase& sheet,
                             const KxImagePose& pose, KxFeedback& feedback);
};
