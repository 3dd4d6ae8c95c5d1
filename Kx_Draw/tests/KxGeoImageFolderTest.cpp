// The georeferenced images of a folder: exactly the image files (any case, no subfolders, no other files), their
// footprints where gdalinfo puts the same files (tests/data/rasterfolder/make_fixtures.sh, its output beside it),
// the sheet test on the paper grown by 1 unit, the list row, the files without georeference or that cannot be read
// (a truncated TIFF among them) in the error report and the summary, cancelling, and loading the chosen ones as
// fixed images in one undo step.

#include "elements/KxGeoImageFolder.h"

#include "KxProjectTestSupport.h"
#include "KxTestEnv.h"
#include "app/KxCoreServices.h"
#include "drawing/KxDrawDesc.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "sheet/KxDrawSheet.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kxgeoimagefoldertest
{

/// Upper-left corners and pixel sizes gdalinfo reads for the fixtures (gdalinfo.out).
struct GdalCorner
{
    // The listing is compared with the table by index, so the rows stand in the order in which
    // List returns its candidates.
    const char* file;
    // World coordinates in metres of the outer corner of the upper-left pixel, not of its centre;
    // pixel is the edge length on the ground.
    double east, north, pixel;
    bool inside;
};
// photo.JPEG has no row because it never becomes a candidate. tile3.png lies 500 m east of the
// sheet's origin while the paper covers 420 m, hence its false.
constexpr GdalCorner kGdal[] = {
    {"PHOTO.tif", 385001.0, 5712012.0, 0.25, true},
    {"tile1.png", 385000.0, 5712010.0, 0.5, true},
    {"tile2.png", 385002.0, 5712009.0, 0.5, true},
    {"tile3.png", 385500.0, 5712300.0, 0.5, false},
};

// Replaces the reports with a recording kind, so that a test can read the error texts that List
// hands to the services.
class KxFolderServices : public KxCoreServices
{
public:
    // The downcast holds because CreateReports below makes exactly this type; change both
    // together.
    KxProjectTestReports& Reports() { return *static_cast<KxProjectTestReports*>(GetReports(1)); }

protected:
    std::unique_ptr<KxReports> CreateReports() override { return std::make_unique<KxProjectTestReports>(); }
};

// Each test gets its own copy of the fixture files, its own sheet and its own services, so it may
// delete or add files freely.
class KxGeoImageFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The services that were active are kept for TearDown, which puts them back before the
        // members, and with them the installed object, are destroyed.
        previous = KxCoreServices::Install(&services);
        ASSERT_TRUE(folder.isValid());
        for (const char* name : {"PHOTO.tif", "photo.JPEG", "notes.txt", "tile1.png", "tile1.pgw", "tile2.png",
                                 "tile2.pgw", "tile3.png", "tile3.pgw"}) {
            ASSERT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("rasterfolder/") + QString::fromLatin1(name)),
                                    folder.filePath(QString::fromLatin1(name))));
        }
        // A folder with the name of an image: a search that looks at names alone would list it.
        ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("x.jpg")));
        sheet.SetLayers(&layers);
        // 1:1000 from 385000, 5712000; the paper of 42 x 29.7 cm covers 420 x 297 m.
        const double params[8] = {385000.0, 5712000.0, 0.1, 0.0, 0.0, 0.1, 42.0, 29.7};
        // The factor 0.1 turns metres into plan cm: world east 385002 lies 2 m from the origin and
        // so at plan x 0.2.
        sheet.Start(params, 0, 1, 1);
        layer = layers.GetLayer(layers.GetLayerIndex(QStringLiteral("BILDER"), 1), 0);
    }
    void TearDown() override { KxCoreServices::Install(previous); }

    // File names without their folder, sorted so that the comparison does not depend on the order
    // of the search. The sort is case-sensitive, which puts PHOTO.tif before photo.JPEG.
    QString Names(const QStringList& paths) const
    {
        QStringList names;
        for (const QString& path : paths)
            names << QFileInfo(path).fileName();
        names.sort();
        return names.join(u',');
    }

    KxFolderServices services;
    KxCoreServices* previous = nullptr;
    QTemporaryDir folder;
    // Declared before the sheet, which is given a pointer to it: members are destroyed in reverse
    // order, so the layers outlive the sheet.
    KxLayers layers{1};
    KxLayer* layer = nullptr;
    KxDrawSheet sheet{42.0, 29.7, nullptr, kSheetSitePlan, QStringLiteral("Lageplan")};
    KxRecordingFeedback feedback;
};

TEST_F(KxGeoImageFolderTest, OnlyTheImageFilesOfTheFolderItselfAreFound)
{
    // photo.JPEG belongs here although it has no georeference; that is sorted out later, by List.
    EXPECT_EQ(Names(KxGeoImageFolder::ImageFiles(folder.path())),
              QStringLiteral("PHOTO.tif,photo.JPEG,tile1.png,tile2.png,tile3.png"));
}

TEST_F(KxGeoImageFolderTest, FootprintsStandWhereGdalPutsTheImages)
{
    const KxGeoImageFolder::Scan scan = KxGeoImageFolder::List(folder.path(), sheet, KxCoreServices::Get(), feedback);
    // Must stop the test on a mismatch, as the loop uses the same index for kGdal.
    ASSERT_EQ(scan.candidates.size(), std::size(kGdal));
    for (std::size_t i = 0; i < scan.candidates.size(); ++i) {
        const KxGeoImageFolder::Candidate& c = scan.candidates[i];
        const GdalCorner& g = kGdal[i];
        SCOPED_TRACE(g.file);
        EXPECT_EQ(QFileInfo(c.path).fileName(), QString::fromLatin1(g.file));
        EXPECT_NEAR(c.world[0].x, g.east, 1e-6);
        EXPECT_NEAR(c.world[0].y, g.north, 1e-6);
        // Corner 2 is diagonally opposite corner 0. All images are 8 x 4 pixels and north falls
        // downwards: tile1.png runs from 385000, 5712010 to 385004, 5712008.
        EXPECT_NEAR(c.world[2].x, g.east + 8 * g.pixel, 1e-6);
        EXPECT_NEAR(c.world[2].y, g.north - 4 * g.pixel, 1e-6);
        // The pixel size is held in plan cm, not in metres: 0.25 m on the ground become 0.025 cm.
        EXPECT_NEAR(c.pixelSize, 0.1 * g.pixel, 1e-13);
        EXPECT_NEAR(c.angle, 0.0, 1e-12);
        EXPECT_EQ(c.width, 8);
        EXPECT_EQ(c.height, 4);
        EXPECT_EQ(c.inside, g.inside);
        // The footprint has to agree with the sheet's own transformation, otherwise an image would
        // be drawn beside its place.
        const KxPoint plan = sheet.UtmToPlan(g.east, g.north);
        EXPECT_NEAR(c.plan[0].x, plan.x, 1e-9);
        EXPECT_NEAR(c.plan[0].y, plan.y, 1e-9);
    }
    // photo.JPEG has no georeference.
    EXPECT_EQ(scan.withoutGeoRef, 1);
    EXPECT_EQ(scan.unusable, 0);
    ASSERT_EQ(services.Reports().errors.size(), 1);
    EXPECT_TRUE(services.Reports().errors[0].contains(QStringLiteral("gibt es keine passende Georeferenzierung")));
    EXPECT_TRUE(services.Reports().errors[0].contains(QStringLiteral("photo.JPEG")));
    EXPECT_TRUE(KxGeoImageFolder::SummaryText(scan).startsWith(
        QStringLiteral("Es gibt 1 Datei(en), für die keine gültige Georeferenzierung geladen werden konnte und 0 ")));
}

TEST_F(KxGeoImageFolderTest, AFootprintCountsAsInsideWithinOneUnitOfThePaper)
{
    // World files with B = D = 0: axis-parallel tiles of 2 x 1 m (8 x 4 pixels of 0.25 m); the paper ends at plan
    // x 42, that is world east 385420.
    const struct
    {
        // One plan unit is 10 m here, so the limits are 384990 and 385430. The tile from 385429
        // still begins within them, the one from 385431 does not; the tile from 384988.5 ends at
        // 384990.5 and reaches in, the one from 384987 ends at 384989.
        double west;
        bool inside;
    } cases[] = {{385419.0, true}, {385429.0, true}, {385431.0, false}, {384988.5, true}, {384987.0, false}};
    for (const auto& c : cases) {
        // World file order: the last two values are the centre of the upper-left pixel, hence the
        // half pixel of 0.125 m. Footprint takes it off again, so world[0].x is the plain west
        // value.
        const double params[6] = {0.25, 0.0, 0.0, -0.25, c.west + 0.125, 5712100.0 - 0.125};
        const KxGeoImageFolder::Candidate candidate = KxGeoImageFolder::Footprint(params, 8, 4, sheet);
        EXPECT_NEAR(candidate.world[0].x, c.west, 1e-9);
        EXPECT_EQ(candidate.inside, c.inside) << c.west;
    }
}

TEST_F(KxGeoImageFolderTest, TheRowNamesSizeAndCorners)
{
    // Again a pixel centre: half a pixel of 0.25 m to the west and north gives the corner
    // 385000.000, 5712010.000 of the row.
    const double params[6] = {0.5, 0.0, 0.0, -0.5, 385000.25, 5712009.75};
    KxGeoImageFolder::Candidate c = KxGeoImageFolder::Footprint(params, 8, 4, sheet);
    // Footprint is given no path, and the row needs one for the name and the type.
    c.path = folder.filePath(QStringLiteral("tile1.png"));
    EXPECT_EQ(KxGeoImageFolder::RowText(c), QStringLiteral("tile1.png|png|8|4|0.00|385000.000|5712010.000|x"));
}

TEST_F(KxGeoImageFolderTest, TruncatedOrUnreadableFilesAreCountedNotListed)
{
    // Clears away the files copied by SetUp; the folder is made again under the same path, so
    // folder.filePath stays usable.
    QDir(folder.path()).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(folder.path()));
    QFile whole(kxtest::DataPath(QStringLiteral("rasterfolder/PHOTO.tif")));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    for (const auto& [name, content] : {std::pair{"cut.tif", bytes.left(40)}, std::pair{"half.tif", bytes.left(200)},
                                        std::pair{"noise.png", QByteArray(64, 'x')}}) {
        QFile file(folder.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    // A readable world file beside the noise: its picture cannot be opened.
    QFile::copy(kxtest::DataPath(QStringLiteral("rasterfolder/tile1.pgw")),
                folder.filePath(QStringLiteral("noise.pgw")));
    const KxGeoImageFolder::Scan scan = KxGeoImageFolder::List(folder.path(), sheet, KxCoreServices::Get(), feedback);
    EXPECT_TRUE(scan.candidates.empty());
    // Which of the two counters takes a truncated file is left open; only the sum is fixed, so
    // that no file drops out silently.
    EXPECT_EQ(scan.withoutGeoRef + scan.unusable, 3);
    EXPECT_GE(scan.unusable, 1);
    EXPECT_FALSE(KxGeoImageFolder::SummaryText(scan).isEmpty());
}

/// A little-endian grey TIFF of one uncompressed strip whose header claims side x side pixels over 64 bytes.
QByteArray LyingTiff(std::uint32_t side)
{
    // Each entry is tag, type (3 is 16 bits, 4 is 32 bits), count and value. The pixel data start
    // at 8 + 2 + 9 * 12 + 4 = 122, behind header, entry count, nine entries and the closing
    // offset. The strip length side * side must fit 32 bits: 20000 gives 400000000.
    const std::uint32_t entries[][4] = {{256, 4, 1, side}, {257, 4, 1, side}, {258, 3, 1, 8},
                                        {259, 3, 1, 1},    {262, 3, 1, 1},    {273, 4, 1, 8 + 2 + 9 * 12 + 4},
                                        {277, 3, 1, 1},    {278, 4, 1, side}, {279, 4, 1, side * side}};
    // The length is passed explicitly because the header contains zero bytes, at which a plain C
    // string would end.
    QByteArray bytes("II*\0\x08\0\0\0", 8);
    QDataStream out(&bytes, QIODevice::Append);
    // QDataStream writes big-endian by default, which would contradict the II of the header.
    out.setByteOrder(QDataStream::LittleEndian);
    out << quint16(9);
    for (const auto& e : entries) {
        // A 16-bit value fills the first half of the four-byte value field and is padded behind,
        // so every entry stays 12 bytes long.
        out << quint16(e[0]) << quint16(e[1]) << quint32(e[2]);
        if (e[1] == 3)
            out << quint16(e[3]) << quint16(0);
        else
            out << quint32(e[3]);
    }
    out << quint32(0);
    bytes.append(64, '\0');
    return bytes;
}

TEST_F(KxGeoImageFolderTest, ATiffHeaderPromisingMorePixelsThanTheFileHoldsIsRefused)
{
    QDir(folder.path()).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(folder.path()));
    // The small file is the counter-check: 8 x 8 pixels need exactly the 64 bytes present, so only
    // the claimed size separates it from the refused one.
    for (const auto& [name, side] : {std::pair{"small.tif", 8u}, std::pair{"lying.tif", 20000u}}) {
        QFile file(folder.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(LyingTiff(side));
        // Closing writes the buffered bytes to disk before the listing reads them.
        file.close();
        // Both files get a valid world file, so a missing georeference cannot be the reason for
        // the refusal.
        QFile::copy(kxtest::DataPath(QStringLiteral("rasterfolder/tile1.pgw")),
                    folder.filePath(QFileInfo(QString::fromLatin1(name)).completeBaseName() + QStringLiteral(".tfw")));
    }
    const KxGeoImageFolder::Scan scan = KxGeoImageFolder::List(folder.path(), sheet, KxCoreServices::Get(), feedback);
    ASSERT_EQ(scan.candidates.size(), 1u);
    EXPECT_EQ(QFileInfo(scan.candidates[0].path).fileName(), QStringLiteral("small.tif"));
    EXPECT_EQ(scan.unusable, 1);
    ASSERT_EQ(services.Reports().errors.size(), 1);
    EXPECT_TRUE(services.Reports().errors[0].contains(QStringLiteral("lying.tif konnte nicht geladen werden")));
}

TEST_F(KxGeoImageFolderTest, ACancelStopsTheListingWithWhatWasListed)
{
    for (int i = 0; i < 12; ++i)
        QFile::copy(folder.filePath(QStringLiteral("tile1.png")), folder.filePath(QStringLiteral("more%1.png").arg(i)));
    for (int i = 0; i < 12; ++i)
        QFile::copy(folder.filePath(QStringLiteral("tile1.pgw")), folder.filePath(QStringLiteral("more%1.pgw").arg(i)));
    // 17 images: progress 10 first, then every 17 / 9 = 1 file; the third call stops at the third file.
    feedback.StopAtProgress(3);
    const KxGeoImageFolder::Scan scan = KxGeoImageFolder::List(folder.path(), sheet, KxCoreServices::Get(), feedback);
    EXPECT_TRUE(scan.cancelled);
    // The two files handled before the stop are counted wherever they ended up, so the order of
    // the files does not matter.
    EXPECT_EQ(scan.candidates.size() + std::size_t(scan.withoutGeoRef + scan.unusable), 2u);
}

TEST_F(KxGeoImageFolderTest, TheChosenImagesAreLoadedAsFixedImagesInOneUndoStep)
{
    const KxGeoImageFolder::Scan scan = KxGeoImageFolder::List(folder.path(), sheet, KxCoreServices::Get(), feedback);
    std::vector<KxGeoImageFolder::Candidate> chosen;
    for (const KxGeoImageFolder::Candidate& c : scan.candidates)
        if (c.inside) chosen.push_back(c);
    // PHOTO.tif, tile1.png and tile2.png; tile3.png lies off the paper.
    ASSERT_EQ(chosen.size(), 3u);
    const std::int64_t before = sheet.GetElementCount(nullptr, 1);
    KxGeoImageFolder::LoadOptions options{KxCoreServices::Get()};
    options.layer = layer;
    options.opacity = 60;
    options.transparent = 1;
    // Loading has to work on a locked sheet and leave the lock as it found it, which the check
    // after Load confirms.
    sheet.LockEdit(1);
    EXPECT_EQ(KxGeoImageFolder::Load(sheet, chosen, options, feedback), 3);
    EXPECT_EQ(sheet.IsLocked(), 1);
    EXPECT_EQ(sheet.GetElementCount(nullptr, 1), before + 3);
    int n = 0;
    // The images are expected in the order in which they were chosen; n counts image elements only
    // and picks the matching candidate.
    for (tagDRAWDESC* e = sheet.GetElements(); e; e = e->pNext) {
        if (e->nType != kDrawImage) continue;
        const double* d = KxDrawDesc::Slots(e);
        EXPECT_NEAR(d[0], chosen[n].plan[0].x, 1e-12);
        EXPECT_NEAR(d[1], chosen[n].plan[0].y, 1e-12);
        EXPECT_NEAR(d[2], chosen[n].pixelSize, 1e-12);
        EXPECT_EQ(d[4], -1.0);
        // The option is a percentage, the element stores a fraction: 60 becomes 0.6.
        EXPECT_NEAR(d[8], 0.6, 1e-12);
        EXPECT_TRUE(e->nInfo & kImageFixed);
        EXPECT_TRUE(e->nInfo & kImageTransparent);
        EXPECT_EQ(e->pLayer, layer);
        EXPECT_TRUE(KxCoreServices::Get().GetImage(KxDrawDesc::ImageKey(e)));
        // The path of the file stands as text behind the numeric slots of the element.
        EXPECT_EQ(QString::fromUtf16(KxDrawDesc::TextAt(e, KxDrawDesc::kImageSlots)), chosen[n].path);
        ++n;
    }
    EXPECT_EQ(n, 3);
    sheet.LockEdit(0);
    double x = 0.0;
    double y = 0.0;
    ASSERT_TRUE(sheet.CanUndo());
    sheet.EditUndo(&x, &y);
    EXPECT_EQ(sheet.GetElementCount(nullptr, 1), before);
    // With nothing left to undo, all three images went in as a single step; one step per image
    // would leave two.
    EXPECT_FALSE(sheet.CanUndo());
}
} // namespace kxgeoimagefoldertest
