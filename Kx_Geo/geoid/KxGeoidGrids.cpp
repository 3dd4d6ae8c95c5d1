/*
 * Finds the grid file of a geoid kind, tests it against the area and its own header, and opens it
 * as a source. CheckKind and Open both run GridsCheck, which picks the finder and the check by
 * kind and hands back the last message as the reason. GCG and CHGEO04 files are tested for
 * presence, fixed bounds and header, in that order; for EGG97 a catalogue is walked until a listed
 * file's extent holds the corners. No state is kept between calls, and Open builds its own grid
 * after the check.
 */
#include "geoid/KxGeoidGrids.h"

#include "app/KxDataFiles.h"
#include "geoid/KxGeoidGrid.h"
#include "geoid/KxGeoidTexts.h"
#include "platform/KxFormat.h"
#include "utilities/KxFeedback.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <limits>

namespace
{
/// Bounds (degrees) that the four corners of an area must keep, in the order of KxGeoidCorners: for each corner
/// the least longitude, the greatest longitude, the least latitude, the greatest latitude (NaN: no bound).
struct GridsAreaBounds
{
    double minLon[4], maxLon[4], minLat[4], maxLat[4];
};

// NaN compares false with everything, so GridsBelow and GridsAbove must ask for it explicitly
// before they compare.
constexpr double kGridsFree = std::numeric_limits<double>::quiet_NaN();

// The rows are minLon, maxLon, minLat and maxLat; the columns are the corners. The first row thus
// holds the two western corners to 5.4 or more and leaves the eastern ones free on that side.
const GridsAreaBounds kGcgBounds = {
    {5.4, kGridsFree, 5.4, kGridsFree},
    {kGridsFree, 15.5, kGridsFree, 15.5},
    {47.0, 47.0, kGridsFree, kGridsFree},
    {kGridsFree, kGridsFree, 55.5, 55.5},
};

const GridsAreaBounds kChgeoBounds = {
    {5.8, kGridsFree, 5.8, kGridsFree},
    {kGridsFree, 10.7, kGridsFree, 10.7},
    {45.55, kGridsFree, 45.7, kGridsFree},
    {kGridsFree, 47.9, kGridsFree, 47.9},
};

bool GridsBelow(double value, double bound)
{
    // The bound itself is still inside. The negated comparison also makes a NaN coordinate count
    // as below, so such a corner is refused; `value < bound` would let it through.
    return !std::isnan(bound) && !(value >= bound);
}

bool GridsAbove(double value, double bound)
{
    // Negated for the same reason as in GridsBelow.
    return !std::isnan(bound) && !(value <= bound);
}

bool GridsInBounds(const KxGeoidCorners& area, const GridsAreaBounds& b)
{
    for (int i = 0; i < 4; ++i) {
        if (GridsBelow(area.longitude[i], b.minLon[i]) || GridsAbove(area.longitude[i], b.maxLon[i]) ||
            GridsBelow(area.latitude[i], b.minLat[i]) || GridsAbove(area.latitude[i], b.maxLat[i]))
            return false;
    }
    return true;
}

/// Shows the geoid message with its text and arguments; answers the formatted text.
template <class... A>
QString GridsMessage(KxFeedback& feedback, unsigned textId, const A&... args)
{
    // The answer is dropped, as the message merely informs. The arguments fill the placeholders of
    // the text, so they have to fit `textId`.
    feedback.Ask(kxgeoid::Module(), kxgeoid::kHelpId, kxgeoid::kPicture, 0u, textId, args...);
    return kxw::Format(kxgeoid::Text(textId), args...);
}

/// The area test of a kind: silently false without converted corners, message 23762 outside the bounds.
bool GridsCheckArea(const KxGeoidCorners& area, const GridsAreaBounds& bounds, KxFeedback& feedback)
{
    if (!area.converted)
        return false;
    if (GridsInBounds(area, bounds))
        return true;
    GridsMessage(feedback, 23762);
    return false;
}

bool GridsFileHasBytes(const QString& path, qint64 least)
{
    const QFileInfo info(path);
    // isFile is false for a missing path and for a folder, so both are refused like a file that is
    // too short.
    return !path.isEmpty() && info.isFile() && info.size() >= least;
}

/// Index of GetFileNameOf for the GCG kinds 2, 3 and 7; 0 for any other kind.
unsigned GridsGcgIndex(int kind)
{
    // The result 0 doubles as the test for "not a GCG kind" in IsGridKind, GetGcgFile and
    // GridsCheck, so no GCG kind may be given index 0.
    switch (kind) {
    case 2:
        return 17;
    case 3:
        return 18;
    case 7:
        return 19;
    default:
        return 0;
    }
}

bool GridsCornerInside(const KxGeoidCorners& area, int i, double south, double north, double west, double east)
{
    const double centre = (west + east) / 2.0;
    // Shifts the longitude by whole turns to the value nearest the centre of the extent. For an
    // extent of 350 to 370 the centre is 360, and a corner at 5 becomes 365 and lies inside;
    // compared directly it would be outside.
    const double lon = centre + std::remainder(area.longitude[i] - centre, 360.0);
    const double lat = area.latitude[i];
    return lon >= west && lon <= east && lat >= south && lat <= north;
}

/// Whether the grid file at `path` (more than one byte) covers all four corners by its header's extent (without an
/// area: any such file).
bool GridsEggCovers(const QString& path, const KxGeoidCorners* area)
{
    if (!GridsFileHasBytes(path, 2))
        return false;
    if (!area)
        return true;
    if (!area->converted)
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    double south = 0.0, north = 0.0, west = 0.0, east = 0.0;
    // The first 48 bytes suffice for the extent, so passing over listed files does not read their
    // grids.
    if (!KxGeoidGrid::ReadEggExtent(file.read(48), &south, &north, &west, &east))
        return false;
    for (int i = 0; i < 4; ++i) {
        if (!GridsCornerInside(*area, i, south, north, west, east))
            return false;
    }
    return true;
}

/// The message of a file refused by its header, or 0 when the header passes.
unsigned GridsHeaderMessage(KxGeoidGrid::Format format, const QString& path, KxFeedback& feedback)
{
    // This grid serves the check alone and is gone on return; KxGeoidGrids::Open makes another one
    // with the caller's radius.
    KxGeoidGrid grid(format, path, 6378137.0, feedback);
    switch (grid.Open()) {
    case KxGeoidGrid::Problem::None:
    case KxGeoidGrid::Problem::CannotOpen:
        return 0;
    case KxGeoidGrid::Problem::NotDegrees:
        return 23771;
    case KxGeoidGrid::Problem::NoRange:
    case KxGeoidGrid::Problem::Truncated:
        break;
    }
    return format == KxGeoidGrid::Format::Chgeo ? 23770 : 23768;
}

/// The kind's check with `reason` receiving the text of its message; the file to read into `path`.
int GridsCheck(int kind, const KxGeoidCorners* area, KxFeedback& feedback, QString& path, QString& reason);
} // namespace

bool KxGeoidGrids::IsGridKind(int kind)
{
    return GridsGcgIndex(kind) != 0 || kind == 4 || kind == 5;
}

QString KxGeoidGrids::GetGcgFile(int kind, KxFeedback& feedback)
{
    // Any other kind gets an empty path, which fails the next test and is told as a missing file
    // with an empty name.
    const QString path = GridsGcgIndex(kind) != 0 ? GetFileNameOf(GridsGcgIndex(kind)) : QString();
    if (!GridsFileHasBytes(path, 1)) {
        GridsMessage(feedback, 23767, path);
        return QString();
    }
    return path;
}

QString KxGeoidGrids::GetChgeoFile(KxFeedback& feedback)
{
    const QString path = GetFileNameOf(20);
    if (!GridsFileHasBytes(path, 1)) {
        GridsMessage(feedback, 23769, path);
        return QString();
    }
    return path;
}

QString KxGeoidGrids::GetEggCatalogue()
{
    return GetFileNameOf(21);
}

int KxGeoidGrids::CheckGcgFile(const QString& path, const KxGeoidCorners* area, KxFeedback& feedback)
{
    // Repeats the test of GetGcgFile because this method can also be called directly with any
    // path.
    if (!GridsFileHasBytes(path, 1)) {
        GridsMessage(feedback, 23767, path);
        return 0;
    }
    // Corners that were not converted end the check here with 0 and no message.
    if (area && !GridsCheckArea(*area, kGcgBounds, feedback))
        return 0;
    const unsigned message = GridsHeaderMessage(KxGeoidGrid::Format::Gcg, path, feedback);
    if (message != 0) {
        GridsMessage(feedback, message, path);
        return 0;
    }
    return 1;
}

int KxGeoidGrids::CheckChgeoFile(const QString& path, const KxGeoidCorners* area, KxFeedback& feedback)
{
    if (!GridsFileHasBytes(path, 1)) {
        GridsMessage(feedback, 23769, path);
        return 0;
    }
    if (area && !GridsCheckArea(*area, kChgeoBounds, feedback))
        return 0;
    // Unlike for GCG, the header can also be refused with 23771, when its positions are not in
    // degrees.
    const unsigned message = GridsHeaderMessage(KxGeoidGrid::Format::Chgeo, path, feedback);
    if (message != 0) {
        GridsMessage(feedback, message, path);
        return 0;
    }
    return 1;
}

QString KxGeoidGrids::FindEggFile(const QString& catalogue, const KxGeoidCorners* area, KxFeedback& feedback)
{
    if (!GridsFileHasBytes(catalogue, 1)) {
        GridsMessage(feedback, 23766, catalogue);
        return QString();
    }
    QFile file(catalogue);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    // Listed names are taken relative to the catalogue's own folder, not to the working directory.
    const QDir folder = QFileInfo(catalogue).absoluteDir();
    while (!file.atEnd()) {
        // Character 26 is removed before trimming, so that a line holding nothing else becomes
        // empty and is skipped.
        const QString name = QString::fromLocal8Bit(file.readLine()).remove(QChar(26)).trimmed();
        if (name.isEmpty())
            continue;
        const QString path = folder.filePath(name);
        // The first match wins, so the order of the lines decides between files that overlap.
        if (GridsEggCovers(path, area))
            return path;
    }
    GridsMessage(feedback, 23762);
    return QString();
}

int KxGeoidGrids::CheckKind(int kind, const KxGeoidCorners* area, KxFeedback& feedback, QString* path)
{
    QString file;
    QString reason;
    const int result = GridsCheck(kind, area, feedback, file, reason);
    // Handed over even when the check failed: a file refused for its area or header is still
    // named, one not found leaves the path empty.
    if (path)
        *path = file;
    return result;
}

std::unique_ptr<KxGeoidSource> KxGeoidGrids::Open(int kind, const KxGeoidCorners* area, double earthRadius,
                                                  KxFeedback& feedback, QString& reason)
{
    if (!IsGridKind(kind)) {
        // This refusal is returned as text and not shown through the feedback, unlike those of
        // GridsCheck.
        reason = kxw::Format(kxgeoid::Text(23777), kind);
        return nullptr;
    }
    QString path;
    if (!GridsCheck(kind, area, feedback, path, reason))
        return nullptr;
    // IsGridKind has let through 2, 3, 4, 5 and 7, so what remains for the last branch is a GCG
    // kind.
    const KxGeoidGrid::Format format = kind == 4   ? KxGeoidGrid::Format::Chgeo
                                       : kind == 5 ? KxGeoidGrid::Format::Egg
                                                   : KxGeoidGrid::Format::Gcg;
    // Takes the caller's feedback, which must outlive the source; the recorder used in GridsCheck
    // no longer exists here.
    auto grid = std::make_unique<KxGeoidGrid>(format, path, earthRadius, feedback);
    // For EGG97 this is the first full opening, as its check read just the extent. A GCG or
    // CHGEO04 file that could not be opened passed its check and is refused here.
    if (grid->Open() != KxGeoidGrid::Problem::None) {
        reason = kxw::Format(kxgeoid::Text(23761), path);
        return nullptr;
    }
    return grid;
}

namespace
{
/// Runs a check with a feedback that keeps the text of the last message besides showing it.
class GridsReasonFeedback : public KxFeedback
{
public:
    explicit GridsReasonFeedback(KxFeedback& shown) : m_shown(shown) {}
    bool Progress(double percent) override { return m_shown.Progress(percent); }
    bool Progress(const QString& text) override { return m_shown.Progress(text); }
    std::int64_t Ask(const KxQuestion& question) override
    {
        // Kept before the question is passed on; a later message replaces it.
        m_last = question.Message();
        return m_shown.Ask(question);
    }
    void Note(const QString& module, const QString& text) override { m_shown.Note(module, text); }
    using KxFeedback::Ask;
    const QString& Last() const { return m_last; }

private:
    KxFeedback& m_shown;
    QString m_last;
};

int GridsCheck(int kind, const KxGeoidCorners* area, KxFeedback& feedback, QString& path, QString& reason)
{
    GridsReasonFeedback recording(feedback);
    int result = 0;
    if (GridsGcgIndex(kind) != 0) {
        path = KxGeoidGrids::GetGcgFile(kind, recording);
        // The path test comes first so that a missing file, already told by the finder, is not
        // told a second time.
        result = !path.isEmpty() && KxGeoidGrids::CheckGcgFile(path, area, recording);
    } else if (kind == 4) {
        path = KxGeoidGrids::GetChgeoFile(recording);
        result = !path.isEmpty() && KxGeoidGrids::CheckChgeoFile(path, area, recording);
    } else if (kind == 5) {
        path = KxGeoidGrids::FindEggFile(KxGeoidGrids::GetEggCatalogue(), area, recording);
        // FindEggFile has covered presence and area, so a path found is the whole result.
        result = !path.isEmpty();
    }
    // Empty when no message was asked, as after success or for a kind that no branch takes.
    reason = recording.Last();
    return result;
}
} // namespace
