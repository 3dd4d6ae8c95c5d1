// KxImagePlacement: poses, georeference and world files of raster image elements.

#include "elements/KxImagePlacement.h"

#include "drawing/KxDrawBase.h"
#include "drawing/KxImage.h"
#include "elements/KxPlacementTexts.h"
#include "files/KxFileAPI.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxFeedback.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cmath>
#include <filesystem>
#include <numbers>

namespace kximageplacement
{
// Converts the place of a raster image between its georeference in world coordinates, a pose in
// plan coordinates and the four corners on the sheet. GeoRefPose goes from world to plan and takes
// off the sheet's rotation, while SaveWorldFile goes back and adds it, so a change to one
// conversion needs its counterpart in the other. Corners gives the outline that InsideSheet tests,
// and StretchTopEdge rewrites a pose from a mouse point. No state is held here: results lie in the
// pose, the image or the written file.
constexpr double kDegree = std::numbers::pi / 180.0;
constexpr double kPoseTolerance = 1e-4;

double Direction(const KxPoint& from, const KxPoint& to)
{
    double degrees = std::atan2(to.y - from.y, to.x - from.x) / kDegree;
    if (degrees < 0.0) degrees += 360.0;
    // A tiny negative angle such as -1e-20 rounds to exactly 360 when 360 is added, so this second
    // test brings it back to 0.
    return degrees >= 360.0 ? degrees - 360.0 : degrees;
}

bool SameAngle(double a, double b)
{
    // The remainder lies between -180 and 180, so 359.99999 and 0 differ by 0.00001 in magnitude
    // and count as the same rotation.
    const double d = std::remainder(a - b, 360.0);
    return std::fabs(d) <= kPoseTolerance;
}

/// Replaces `file` by `written` in one step, with the permissions of the file it replaces (else readable by all);
/// the temporary file is removed when that fails.
bool ReplaceFile(const QString& written, const QString& file)
{
    // The permissions are read before the rename, while the old file is still there. A temporary
    // file is normally open to its owner only, and the rename would carry that over to the world
    // file.
    const QFileDevice::Permissions permissions =
        QFile::exists(file)
            ? QFile::permissions(file)
            : QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    QFile::setPermissions(written, permissions);
    std::error_code error;
    // This rename replaces an existing target, which QFile::rename refuses to do; the overload
    // with an error code reports failure without throwing.
    std::filesystem::rename(std::filesystem::path(written.toStdU16String()),
                            std::filesystem::path(file.toStdU16String()), error);
    if (!error) return true;
    QFile::remove(written);
    return false;
}
} // namespace kximageplacement

KxImagePlacement::GeoRef KxImagePlacement::ReadGeoRef(KxImage& image, KxFeedback& feedback)
{
    if (!image.LoadWorld()) return kNoGeoRef;
    if (image.CheckGeoRef(feedback)) return kUsableGeoRef;
    feedback.Ask(kxplacementtexts::Module(), 0, kxplacementtexts::kStopPicture, 0, kxplacementtexts::kUnusableWorldFile,
                 QDir::toNativeSeparators(image.GetWorldFileName()));
    return kUnusableGeoRef;
}

bool KxImagePlacement::HasGeoRef(KxImage& image, KxFeedback& feedback)
{
    if (image.IsGeoRefLoaded() && image.CheckGeoRef(feedback)) return true;
    // Reached also when a loaded georeference fails its check, so the world file gets a second
    // chance.
    return image.LoadWorld() && image.CheckGeoRef(feedback);
}

bool KxImagePlacement::GeoRefPose(KxImage& image, const KxDrawBase& sheet, KxFeedback& feedback, KxImagePose* pose)
{
    if (!HasGeoRef(image, feedback)) return false;
    const KxPoint corner = image.GetGeoRefTiepoint(1);
    const KxPoint plan = sheet.UtmToPlan(corner.x, corner.y);
    const double scale = image.GetGeoRefScale();
    // The plan length of one pixel, taken at the image (at the world origin the plan numbers would be large).
    const KxPoint step = sheet.UtmToPlan(corner.x + scale, corner.y);
    double pixelSize = std::hypot(step.x - plan.x, step.y - plan.y);
    // The length from hypot has no sign, so a negative scale is put back here.
    if (scale < 1e-12) pixelSize = -pixelSize;
    *pose = KxImagePose{plan.x, plan.y, pixelSize, image.GetGeoRefRotation() - sheet.GetDxfAngle(0.0)};
    return true;
}

bool KxImagePlacement::SamePose(const KxImagePose& a, const KxImagePose& b)
{
    using namespace kximageplacement;
    return std::fabs(a.x - b.x) <= kPoseTolerance && std::fabs(a.y - b.y) <= kPoseTolerance &&
           SameAngle(a.angle, b.angle) && std::fabs(a.pixelSize - b.pixelSize) <= kPoseTolerance;
}

std::array<KxPoint, 4> KxImagePlacement::Corners(const KxImagePose& pose, int width, int height)
{
    const double c = std::cos(pose.angle * kximageplacement::kDegree);
    const double s = std::sin(pose.angle * kximageplacement::kDegree);
    const double w = width * pose.pixelSize;
    const double h = height * pose.pixelSize;
    const KxPoint p0(pose.x, pose.y);
    const KxPoint p1(p0.x + w * c, p0.y + w * s);
    // Rows run at the angle minus 90 degrees, which is the direction (s, -c). A pose at (10, 20)
    // with angle 0, pixel size 0.5 and 200 x 100 pixels gives (10, 20), (110, 20), (110, -30) and
    // (10, -30).
    return {p0, p1, KxPoint(p1.x + h * s, p1.y - h * c), KxPoint(p0.x + h * s, p0.y - h * c)};
}

bool KxImagePlacement::InsideSheet(KxDrawSheet& sheet, const KxImagePose& pose, int width, int height)
{
    double params[6];
    sheet.GetTransParams(params);
    // The first two parameters are used as a world point, and its plan position becomes the
    // lower-left corner of the rectangle tested below.
    const KxPoint origin = sheet.UtmToPlan(params[0], params[1]);
    double w = 0.0;
    double h = 0.0;
    sheet.GetSize(&w, &h);
    for (const KxPoint& p : Corners(pose, width, height)) {
        if (p.x < origin.x - 1.0 || p.x > origin.x + w + 1.0) return false;
        if (p.y < origin.y - 1.0 || p.y > origin.y + h + 1.0) return false;
    }
    return true;
}

double KxImagePlacement::PixelSizeTo(const KxImagePose& pose, const KxPoint& to, int width)
{
    if (width < 1) return 100.0;
    // From (0, 0) to (300, 400) with a width of 1000 pixels the result is 500 / 1000 = 0.5.
    return std::hypot(to.x - pose.x, to.y - pose.y) / width;
}

void KxImagePlacement::StretchTopEdge(KxImagePose& pose, const KxPoint& to, int width)
{
    // A target on the insertion point itself gives angle 0 and pixel size 0.
    pose.angle = kximageplacement::Direction(KxPoint(pose.x, pose.y), to);
    pose.pixelSize = PixelSizeTo(pose, to, width);
}

QString KxImagePlacement::StandardWorldFile(const QString& picture)
{
    return KxImage::GetWorldFileName(picture);
}

QString KxImagePlacement::ProposedWorldFile(const QString& picture)
{
    const QString standard = StandardWorldFile(picture);
    // The limit of half a byte separates an empty file from one with content, so an empty standard
    // file leaves its name available.
    if (KxFileAPI::SizeOf(standard) <= 0.5) return standard;
    QString proposed = standard;
    // Dropping two characters keeps the first letter of the extension: "plan.tfw" becomes "plan.t"
    // and then "plan.tw1".
    proposed.chop(2);
    return proposed + QStringLiteral("w1");
}

int KxImagePlacement::SaveWorldFile(const QString& file, const QString& picture, const KxDrawBase& sheet,
                                    const KxImagePose& pose, KxFeedback& feedback)
{
    const QString standard = StandardWorldFile(picture);
    // Absolute paths are compared so that a relative and a full spelling of the same file still
    // lead to the question.
    const bool sameFile = QFileInfo(file).absoluteFilePath() == QFileInfo(standard).absoluteFilePath();
    if (sameFile && KxFileAPI::SizeOf(standard) > 0.5 &&
        feedback.Ask(kxplacementtexts::Module(), 0, kxplacementtexts::kStopPicture, 0,
                     kxplacementtexts::kWorldFileExists) != 1)
        return 0;
    const KxPoint corner = sheet.PlanToUtm(pose.x, pose.y);
    const double pixelSize = sheet.PlanToUtmLength(pose.pixelSize);
    // Inverse of the step in GeoRefPose: with a sheet angle of 5, a pose at 30 is written as 35
    // and read back as 30.
    const double angle = pose.angle + sheet.GetDxfAngle(0.0);
    // The temporary file lies in the target's own folder because a rename cannot replace a file
    // across file systems.
    QTemporaryFile temporary(QFileInfo(file).absolutePath() + QStringLiteral("/.world-XXXXXX"));
    if (!temporary.open()) return 0;
    // From here on the file is removed by hand: below when SaveWorld fails, in ReplaceFile when
    // the rename fails.
    temporary.setAutoRemove(false);
    const QString written = temporary.fileName();
    temporary.close();
    if (!KxImage::SaveWorld(written, corner.x, corner.y, pixelSize, angle)) {
        QFile::remove(written);
        return 0;
    }
    return kximageplacement::ReplaceFile(written, file) ? 1 : 0;
}
