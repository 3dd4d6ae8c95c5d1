// KxGeoImageFolder: listing and loading the georeferenced images of a folder.

#include "elements/KxGeoImageFolder.h"

#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "drawing/KxImage.h"
#include "elements/KxPlacementTexts.h"
#include "geometry/KxRect.h"
#include "platform/KxFormat.h"
#include "platform/KxStringTable.h"
#include "sheet/KxDrawSheet.h"
#include "sheet/KxDrawUndo.h"
#include "utilities/KxFeedback.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRect>
#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <tiffio.h>

namespace kxgeoimagefolder
{
// The entries must be lower case, because ImageFiles lowers a file's suffix before looking it up
// here.
const QStringList& Extensions()
{
    static const QStringList extensions = {QStringLiteral("bmp"),  QStringLiteral("gif"), QStringLiteral("jpg"),
                                           QStringLiteral("jpeg"), QStringLiteral("png"), QStringLiteral("tif"),
                                           QStringLiteral("tiff")};
    return extensions;
}

/// The plan rectangle of the sheet's paper grown by 1 plan unit.
KxRect SheetArea(KxDrawSheet& sheet)
{
    double t[6];
    sheet.GetTransParams(t);
    // The first two transformation parameters are taken as a world position and converted to plan;
    // the paper's width and height are laid off from there along the plan axes.
    const KxPoint origin = sheet.UtmToPlan(t[0], t[1]);
    double w = 0.0;
    double h = 0.0;
    sheet.GetSize(&w, &h);
    KxRect area;
    area.SetRect(origin.x - 1.0, origin.y - 1.0, origin.x + w + 1.0, origin.y + h + 1.0);
    return area;
}

/// One image element of the candidate with its registered picture; null when the picture cannot be loaded.
tagDRAWDESC* ImageElement(const KxGeoImageFolder::Candidate& c, const KxGeoImageFolder::LoadOptions& o,
                          KxFeedback& feedback)
{
    const QRect pixels(0, 0, c.width, c.height);
    std::unique_ptr<KxImage> image = KxImage::Create(c.path, 0, &pixels, &feedback);
    if (!image || !image->HasBitmap()) return nullptr;
    // One colour alone does not make a gradient; both slots of the element then hold -1.
    const bool gradient = o.colour1 >= 0 && o.colour2 >= 0;
    if (gradient)
        image->SetColorGradient(static_cast<std::uint32_t>(o.colour1), static_cast<std::uint32_t>(o.colour2),
                                &feedback);
    image->SetOpacity(static_cast<float>(o.opacity) * 0.01f);
    // The element is allocated while the unique_ptr still owns the picture, so a failed allocation
    // frees the picture on return.
    tagDRAWDESC* e = KxDrawBase::AllocElement(kDrawImage, c.path.size());
    if (!e) return nullptr;
    // From here on the picture is no longer owned by this function, and the element refers to it
    // by key only. A key below 1 counts as failure, and the element, which nobody else holds yet,
    // is freed.
    const int key = o.services->AddImage(image.release());
    if (key < 1) {
        o.services->DelImage(key);
        KxDrawBase::FreeElement(e);
        return nullptr;
    }
    KxDrawDesc::SetImageKey(e, key);
    e->nInfo = kImageFixed | (o.transparent ? kImageTransparent : 0u);
    e->pLayer = o.layer;
    e->dwPen = o.pen;
    // The slots are positional: upper left corner in plan, plan units per pixel, angle in degrees,
    // the two gradient colours, width and height in pixels, and the opacity as a fraction (75
    // percent is 0.75). The path is stored as text behind them, so a changed slot count moves it
    // as well.
    const double values[KxDrawDesc::kImageSlots] = {c.plan[0].x,
                                                    c.plan[0].y,
                                                    c.pixelSize,
                                                    c.angle,
                                                    gradient ? double(o.colour1) : -1.0,
                                                    gradient ? double(o.colour2) : -1.0,
                                                    double(c.width),
                                                    double(c.height),
                                                    o.opacity * 0.01};
    std::copy(values, values + KxDrawDesc::kImageSlots, KxDrawDesc::Slots(e));
    std::copy(c.path.utf16(), c.path.utf16() + c.path.size(), KxDrawDesc::TextAt(e, KxDrawDesc::kImageSlots));
    return e;
}
/// libtiff's complaints about a folder's file are not the user's concern: the file is simply not listed.
int QuietTiff(TIFF*, void*, const char*, const char*, va_list)
{
    // A nonzero return tells libtiff that the message is dealt with, so its global handler is not
    // called as well.
    return 1;
}

// Lets a unique_ptr close the TIFF on every return path. A unique_ptr does not call its deleter
// for null, so a failed open needs no special case.
struct TiffCloser
{
    void operator()(TIFF* tif) const { TIFFClose(tif); }
};

/// Whether every strip or tile a TIFF's header names lies inside the file: a truncated file or a header that
/// promises more pixels than the file holds is refused before anything is decoded. Other formats pass (their
/// readers stop at the end of the file).
bool TiffDataInFile(const QString& path)
{
    const QFileInfo info(path);
    const QString suffix = info.suffix().toLower();
    if (suffix != QStringLiteral("tif") && suffix != QStringLiteral("tiff")) return true;
    const auto size = static_cast<std::uint64_t>(info.size());
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    TIFFOpenOptionsSetErrorHandlerExtR(options, QuietTiff, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(options, QuietTiff, nullptr);
    const std::unique_ptr<TIFF, TiffCloser> tif(TIFFOpenExt(QFile::encodeName(path).constData(), "r", options));
    // The options are needed only during the open call and can be freed whether or not it
    // succeeded.
    TIFFOpenOptionsFree(options);
    if (!tif) return false;
    const std::uint32_t n = TIFFNumberOfStrips(tif.get());
    // Without this test a file with no strips would skip the loop and pass.
    if (n == 0) return false;
    for (std::uint32_t s = 0; s < n; ++s) {
        int error = 0;
        const std::uint64_t offset = TIFFGetStrileOffsetWithErr(tif.get(), s, &error);
        const std::uint64_t bytes = TIFFGetStrileByteCountWithErr(tif.get(), s, &error);
        // The offset is compared first so that size - offset cannot wrap below zero, and the
        // subtraction avoids the sum offset + bytes, which could overflow with values from a
        // damaged header. In a file of 1000 bytes, 200 bytes at offset 900 are refused because
        // only 100 remain.
        if (error || offset > size || bytes > size - offset) return false;
    }
    return true;
}
} // namespace kxgeoimagefolder

// Hidden files are included. A folder that does not exist gives an empty list, which List then
// treats like a folder without images.
QStringList KxGeoImageFolder::ImageFiles(const QString& folder)
{
    QStringList files;
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QFileInfo& info : entries)
        if (kxgeoimagefolder::Extensions().contains(info.suffix().toLower())) files << info.absoluteFilePath();
    return files;
}

// Pixel size and rotation come from A and D alone, so the footprint is a rectangle of square
// pixels; B and E enter only into the position of the corner. The path of the candidate stays
// empty here and is filled in by List.
KxGeoImageFolder::Candidate KxGeoImageFolder::Footprint(const double p[6], int width, int height, KxDrawSheet& sheet)
{
    const double a = p[0], d = p[1], b = p[2], e = p[3], c = p[4], f = p[5];
    Candidate candidate;
    candidate.width = width;
    candidate.height = height;
    const double theta = std::atan2(d, a);
    const double size = std::hypot(a, d);
    const KxPoint u(std::cos(theta), std::sin(theta));
    // The row direction is the column direction turned 90 degrees clockwise, since image rows run
    // downwards: for theta 0 it is (0, -1).
    const KxPoint down(std::sin(theta), -std::cos(theta));
    // C and F give the centre of the upper left pixel, so half a pixel is taken off both ways to
    // reach the outer corner. With A = 0.5, E = -0.5, B = D = 0 and the centre at (100.25,
    // 199.75), P0 is (100, 200); 2000 x 200 pixels then put P1 at (1100, 200) and P2 at (1100,
    // 100).
    const KxPoint p0(c - a / 2.0 - b / 2.0, f - d / 2.0 - e / 2.0);
    const KxPoint p1(p0.x + width * size * u.x, p0.y + width * size * u.y);
    const KxPoint p2(p1.x + height * size * down.x, p1.y + height * size * down.y);
    const KxPoint p3(p0.x + height * size * down.x, p0.y + height * size * down.y);
    candidate.world = {p0, p1, p2, p3};
    for (std::size_t i = 0; i < 4; ++i)
        candidate.plan[i] = sheet.UtmToPlan(candidate.world[i].x, candidate.world[i].y);
    // The plan length of one pixel, taken at the image (at the world origin the plan numbers would be large).
    const KxPoint s = sheet.UtmToPlan(p0.x + size, p0.y);
    candidate.pixelSize = std::hypot(s.x - candidate.plan[0].x, s.y - candidate.plan[0].y);
    // The world rotation is converted to degrees and the sheet's own angle is taken off, so an
    // image turned exactly like the sheet gets 0.
    candidate.angle = theta * 180.0 / std::numbers::pi - sheet.GetDxfAngle(0.0);
    KxRect footprint;
    footprint.SetRect(candidate.plan[0], candidate.plan[2]);
    candidate.inside = kxgeoimagefolder::SheetArea(sheet).IsOverlappedBy(footprint) != 0;
    return candidate;
}

// Each file passes three tests in turn, georeference, pixel size and TIFF extent, and the first
// failure decides which counter it goes to, so no file is counted twice. Without a report writer
// nothing is examined and the scan comes back empty.
KxGeoImageFolder::Scan KxGeoImageFolder::List(const QString& folder, KxDrawSheet& sheet, KxCoreServices& services,
                                              KxFeedback& feedback)
{
    Scan scan;
    KxReports* reports = services.GetReports(1);
    if (!reports) return scan;
    const QStringList files = ImageFiles(folder);
    feedback.Progress(10.0);
    const qsizetype n = files.size();
    // The step is never 0, so the modulo below is valid. With fewer than nine files it equals the
    // file count, and the loop then runs without a progress call or a chance to cancel. With 45
    // files it is 5, and progress reads 20 at index 5.
    const qsizetype step = n / 9 > 0 ? n / 9 : std::max<qsizetype>(n, 1);
    for (qsizetype j = 0; j < n; ++j) {
        if (j > 0 && j % step == 0 && !feedback.Progress(std::floor(10.0 * double(j) / double(step) + 10.0))) {
            scan.cancelled = true;
            break;
        }
        std::vector<double> params;
        if (!KxImage::GetWorldParams(files[j], params) || params.size() < 6) {
            reports->WriteError(1, kxplacementtexts::Module(),
                                kxw::Format(kxw::LoadString(kxplacementtexts::kNoGeoRef), files[j]));
            ++scan.withoutGeoRef;
            continue;
        }
        std::vector<int> size;
        if (!KxImage::Test(files[j], size) || size.size() < 2) {
            ++scan.unusable;
            continue;
        }
        // This comes last because it opens the file once more, and it keeps such a file from
        // becoming a candidate that Load would later decode.
        if (!kxgeoimagefolder::TiffDataInFile(files[j])) {
            reports->WriteError(1, kxplacementtexts::Module(),
                                kxw::Format(kxw::LoadString(kxplacementtexts::kNotLoaded), files[j]));
            ++scan.unusable;
            continue;
        }
        // Test delivers the height first and the width second, so the two are swapped for
        // Footprint.
        Candidate candidate = Footprint(params.data(), size[1], size[0], sheet);
        candidate.path = files[j];
        scan.candidates.push_back(candidate);
    }
    return scan;
}

QString KxGeoImageFolder::RowText(const Candidate& c)
{
    const QFileInfo info(c.path);
    // The size is read from disk when the row is built and is not kept in the candidate; 5242880
    // bytes show as 5.00.
    const double megabytes = double(info.size()) / 1024.0 / 1024.0;
    return QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8")
        .arg(info.fileName(), info.suffix())
        .arg(c.width)
        .arg(c.height)
        .arg(megabytes, 0, 'f', 2)
        .arg(c.world[0].x, 0, 'f', 3)
        .arg(c.world[1].y, 0, 'f', 3)
        .arg(c.inside ? QStringLiteral("x") : QString());
}

QString KxGeoImageFolder::SummaryText(const Scan& scan)
{
    // One count above zero is enough for the text, so the other may appear in it as 0.
    if (scan.withoutGeoRef + scan.unusable == 0) return QString();
    return QStringLiteral("Es gibt %1 Datei(en), für die keine gültige Georeferenzierung geladen werden konnte und %2 "
                          "Datei(en), die aus anderen Gründen, nicht in ORTELA verwendet werden können. Für nähere "
                          "Informationen schauen Sie in die Error-Datei")
        .arg(scan.withoutGeoRef)
        .arg(scan.unusable);
}

std::int64_t KxGeoImageFolder::Load(KxDrawSheet& sheet, const std::vector<Candidate>& chosen,
                                    const LoadOptions& options, KxFeedback& feedback)
{
    KxDrawUndo* undo = sheet.GetUndo(1);
    // This must come before any change to the sheet: on failure the lock and the selection are
    // still as the caller left them.
    if (!undo || !undo->StartGroup(0, 0)) return -1;
    // The lock state is remembered because editing is unlocked for the insertions and must be put
    // back at the end.
    const int locked = sheet.IsLocked();
    sheet.LockEdit(0);
    sheet.ClearSelection();
    KxReports* reports = options.services->GetReports(1);
    const auto k = static_cast<std::int64_t>(chosen.size());
    // Ten or more pictures are reported in steps of a tenth of their number: 50 give a step of 5,
    // and progress reads 10 after the fifth. Fewer than ten are reported once, when all have
    // loaded. The count covers loaded pictures only, so a failed one does not advance it.
    const std::int64_t d = k / 10 > 0 ? k / 10 : std::max<std::int64_t>(k, 1);
    std::int64_t loaded = 0;
    for (const Candidate& c : chosen) {
        tagDRAWDESC* e = kxgeoimagefolder::ImageElement(c, options, feedback);
        if (!e) {
            if (reports)
                reports->WriteError(1, kxplacementtexts::Module(),
                                    kxw::Format(kxw::LoadString(kxplacementtexts::kNotLoaded), c.path));
            continue;
        }
        // The last element is fetched anew each time, so the images follow one another in the
        // order of the chosen list. The null second argument means that nothing is replaced.
        sheet.EditReplace(sheet.GetLastElement(), nullptr, e, 1);
        ++loaded;
        // A cancel leaves the loop and not the function, because the undo group must still be
        // closed and the lock restored. The images loaded so far stay in the sheet and are counted
        // in the result.
        if (loaded % d == 0 && !feedback.Progress(std::floor(10.0 * double(loaded) / double(d)))) break;
    }
    undo->CloseGroup();
    sheet.LockEdit(locked);
    return loaded;
}
