// KxGeoidLoader: a coordinate reference system whose geoid text names a geoid gets its undulations from the
// loaded geoid; one that cannot be loaded says so once, naming the geoid and the reason, and the zenith
// reduction's geoid slope does not ask again.

#include "geoid/KxGeoidLoader.h"

#include "KxObsTestPoints.h"
#include "api/KxDatum.h"
#include "geoid/KxGeoid.h"
#include "geoid/KxGeoidBuiltIn.h"
#include "geoid/KxGeoidSource.h"
#include "geoid/KxGeoidSourceMaker.h"
#include "obs/KxObsData.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QStringList>
#include <QTemporaryFile>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>

namespace kxgeoidloadertest
{
// The same corner stands as text in GeoidText, whose area fields must change together with these
// two numbers.
constexpr double kLoaderWest = 500000, kLoaderSouth = 5700000;

QString LoaderUtm32()
{
    return QStringLiteral("ETRS89|14|0.000|0.000|0.000|0.0000|0.0000|0.0000|0.0000|1|0.999600000|9.000000000|"
                          "0.000000000|500000.000|0.000||0.000|0.000|6371000|0.13|");
}

/// A geoid of the kind over the 10 km square at (kLoaderWest, kLoaderSouth), 2000 m.
QString GeoidText(int kind)
{
    // The kind is the first field. The pair "| |" encloses the field for a file name and must
    // occur just once, because the point-file cases replace it with a path.
    return QString::number(kind) + QStringLiteral("|ETRS89|14|0.000|0.000|0.000|0.000|0.0000|0.0000|0.0000| |"
                                                  "500000.0|5700000.0|510000.0|5710000.0|2000.0|");
}

/// 45 m rising 0.03 mm per metre eastwards, in the owner's grid.
double LoaderPlane(double east)
{
    // At east 507000 this gives 45 + 3e-5 * 7000 = 45.21; the northing has no influence.
    return 45 + 3e-5 * (east - kLoaderWest);
}

class LoaderPlaneSource : public KxGeoidSource
{
public:
    explicit LoaderPlaneSource(const KxDatum& owner) : m_owner(owner) {}
    bool GetUndulation(double longitude, double latitude, double* undulation) override
    {
        // The conversion runs from geographic to grid here: geo is the input, and grid receives
        // the position whose first element is the easting.
        double geo[3] = {longitude, latitude, 0}, grid[3] = {};
        // On failure *undulation stays untouched, so a caller must look at the result first.
        if (!m_owner.TerrestrialToGeo(grid, geo, 0, 0, nullptr)) return false;
        *undulation = LoaderPlane(grid[0]);
        return true;
    }

private:
    // Held by value, unlike the maker's reference, so a source that is still in use does not
    // depend on the maker's datum. Positions are converted in this system even when the datum that
    // asks has since changed its own.
    KxDatum m_owner;
};

class LoaderPlaneMaker : public KxGeoidSourceMaker
{
public:
    explicit LoaderPlaneMaker(const KxDatum& owner) : m_owner(owner) {}
    // Ignores kind, corners and distance and never fails, so the count of calls is the number of
    // times a geoid was built.
    std::unique_ptr<KxGeoidSource> Open(int, const KxGeoidCorners*, double, KxFeedback&, QString&) override
    {
        ++opened;
        return std::make_unique<LoaderPlaneSource>(m_owner);
    }
    int opened = 0;

private:
    const KxDatum& m_owner;
};

// Ties the loader's program-wide registration to a scope. The destructor also runs when an ASSERT
// leaves the test early, so the next test does not meet this maker or a dead feedback.
struct InstalledLoader
{
    InstalledLoader(KxFeedback& feedback, std::shared_ptr<KxGeoidSourceMaker> maker)
    {
        // The feedback is captured by reference and must therefore be declared before the
        // InstalledLoader. The maker may be null; the tests of failing geoids install none.
        KxGeoidLoader::Install([&feedback]() -> KxFeedback& { return feedback; }, std::move(maker));
    }
    ~InstalledLoader() { KxGeoidLoader::Uninstall(); }
};
} // namespace kxgeoidloadertest

using kxgeoidloadertest::kLoaderSouth;
using kxgeoidloadertest::kLoaderWest;

TEST(KxGeoidLoader, TheDatumsUndulationsComeFromTheLoadedGeoid)
{
    // Declared before the maker, which keeps a reference to it, so that it is destroyed after it.
    KxDatum plain;
    ASSERT_EQ(plain.SetDefinition(kxgeoidloadertest::LoaderUtm32(), QString()), 1);
    auto maker = std::make_shared<kxgeoidloadertest::LoaderPlaneMaker>(plain);
    KxRecordingFeedback feedback;
    const kxgeoidloadertest::InstalledLoader installed(feedback, maker);
    KxDatum datum;
    ASSERT_EQ(datum.SetDefinition(kxgeoidloadertest::LoaderUtm32(), kxgeoidloadertest::GeoidText(2)), 1);
    ASSERT_TRUE(datum.HasGeoidModel());
    // None of these positions falls on a multiple of the 2000 m spacing, so the heights are taken
    // between nodes. The expected values are 45.003, 45.166665 and 45.2997.
    for (const double east : {kLoaderWest + 100.0, kLoaderWest + 5555.5, kLoaderWest + 9990.0})
        EXPECT_NEAR(datum.GetGeoidHeight(east, kLoaderSouth + 4321), kxgeoidloadertest::LoaderPlane(east), 1e-4);
    const std::unique_ptr<KxDatum> copy = datum.Copy();
    EXPECT_NEAR(copy->GetGeoidHeight(kLoaderWest + 7000, kLoaderSouth + 10),
                kxgeoidloadertest::LoaderPlane(kLoaderWest + 7000), 1e-4);
    EXPECT_EQ(maker->opened, 1) << "built on first use, and shared by the copy of the same definition";
    // The source still converts in zone 32. The central meridian of zone 33 lies six degrees
    // further east, so the same easting lands some 400 km along the plane, which adds about 400000
    // * 3e-5 = 12 m, far above the limit of 1.
    datum.SetUtmZone(33, 0);
    EXPECT_GT(std::fabs(datum.GetGeoidHeight(kLoaderWest + 100, kLoaderSouth) -
                        kxgeoidloadertest::LoaderPlane(kLoaderWest + 100)),
              1.0)
        << "the same grid position of zone 33 lies 400 km east on the plane";
    // Checked after the lookup above, since changing the zone alone need not open a source.
    EXPECT_EQ(maker->opened, 2) << "a changed system builds its geoid again";
    EXPECT_TRUE(feedback.Questions().isEmpty()) << feedback.Messages().join(u'\n').toStdString();
}

TEST(KxGeoidLoader, AMissingGridFileIsToldOnceAndNoSlopeIsPassedOn)
{
    KxRecordingFeedback feedback;
    const kxgeoidloadertest::InstalledLoader installed(feedback, nullptr);
    KxDatum datum;
    ASSERT_EQ(datum.SetDefinition(kxgeoidloadertest::LoaderUtm32(), kxgeoidloadertest::GeoidText(7)), 1);
    // The text is a readable definition, which makes the geoid valid; whether a model could be
    // loaded from it is the separate question of the next line.
    ASSERT_TRUE(datum.IsValidGeoid());
    EXPECT_FALSE(datum.HasGeoidModel());
    ASSERT_EQ(feedback.Questions().size(), 1);
    const QString message = feedback.Messages().front();
    // Only the start and the end of the message are compared; the text between them is left open.
    EXPECT_TRUE(message.startsWith(QStringLiteral("Das Geoid 'Quasigeoid GCG2016 (Deutschland 2016).' kann nicht "
                                                  "geladen werden:\nDie Datei zum Geoid GCG05/GCG2011 '")))
        << message.toStdString();
    EXPECT_TRUE(message.endsWith(QStringLiteral("Ohne Geoid werden keine Geoidhöhen angebracht.")));

    KxObsTestPoints points({});
    points.datum = &datum;
    const KxObsData data(&points);
    // The nines make sure that a zero in corr[3] was written by the reduction and was not there
    // before.
    double corr[4] = {9, 9, 9, 9};
    data.ReduceZenith(kLoaderWest + 100, kLoaderSouth + 100, kLoaderWest + 400, kLoaderSouth + 100, 0, 98.5, 0.13,
                      corr);
    EXPECT_EQ(corr[3], 0);
    EXPECT_EQ(datum.GetGeoidHeight(kLoaderWest, kLoaderSouth), 0);
    // The reduction and the height lookup both needed the geoid after the first failure, yet the
    // count has not moved.
    EXPECT_EQ(feedback.Questions().size(), 1) << "told once, not at every lookup";
}

TEST(KxGeoidLoader, TextsThatLoadNoGeoid)
{
    QTemporaryFile pointFile;
    ASSERT_TRUE(pointFile.open());
    // The flush brings the buffered line to disk before the loader opens the file by its name. The
    // file object has to live until the last case, because its destruction removes the file.
    pointFile.write("1 11.0 51.0 47.0\n");
    pointFile.flush();
    const QString readable = pointFile.fileName();
    KxRecordingFeedback feedback;
    const kxgeoidloadertest::InstalledLoader installed(feedback, nullptr);
    // One row per text: questions is the number of messages it adds, and named is how the last of
    // them must begin, unused when there are none. For the unknown kind the message quotes the
    // definition itself, with a broken bar in place of each separator.
    const struct
    {
        const char* name;
        QString text;
        int questions;
        const char* named;
    } cases[] = {
        {"kind 0", kxgeoidloadertest::GeoidText(0), 0, ""},
        {"an unknown kind", kxgeoidloadertest::GeoidText(12), 1, "Das Geoid '12\u00a6ETRS89\u00a6"},
        {"a missing point file",
         kxgeoidloadertest::GeoidText(6).replace(QStringLiteral("| |"), QStringLiteral("|/nonexistent/geoid.dat|")), 1,
         "Das Geoid 'Von Datei /nonexistent/geoid.dat.' kann nicht geladen werden:\nDie Geoiddatei "
         "/nonexistent/geoid.dat konnte nicht geladen werden."},
        {"a point file without a point that can be read",
         kxgeoidloadertest::GeoidText(6).replace(QStringLiteral("| |"), u'|' + readable + u'|'), 1,
         "Das Geoid 'Von Datei "},
        {"an unreadable text", QStringLiteral("GCG2016"), 1,
         "Das Geoid 'GCG2016' kann nicht geladen werden:\nDie "
         "Geoid-Definition 'GCG2016' ist nicht lesbar."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The feedback is shared by all cases, so each one counts only what it adds.
        const int before = feedback.Questions().size();
        // A fresh datum for each case, so no earlier failure is remembered.
        KxDatum datum;
        ASSERT_EQ(datum.SetDefinition(kxgeoidloadertest::LoaderUtm32(), c.text), 1);
        EXPECT_FALSE(datum.HasGeoidModel());
        EXPECT_EQ(datum.GetGeoidHeight(kLoaderWest, kLoaderSouth), 0);
        // Both lookups above have asked for the geoid by now, so one message for the two again
        // shows that a failure is told once. The ASSERT also keeps the comparison below from
        // reading an earlier case's message.
        ASSERT_EQ(feedback.Questions().size(), before + c.questions);
        if (c.questions)
            EXPECT_TRUE(feedback.Messages().back().startsWith(QString::fromUtf8(c.named)))
                << feedback.Messages().back().toStdString();
    }
}

TEST(KxGeoidLoader, TheBuiltInModelIsRefusedWhileItsCoefficientTableIsIncomplete)
{
    ASSERT_FALSE(KxGeoidBuiltIn::kCoefficientsComplete) << "with the whole table the model answers instead";
    KxRecordingFeedback feedback;
    const kxgeoidloadertest::InstalledLoader installed(feedback, nullptr);
    KxDatum datum;
    // The definition is accepted although the model is refused; the refusal shows only when the
    // geoid is used.
    ASSERT_EQ(datum.SetDefinition(kxgeoidloadertest::LoaderUtm32(), kxgeoidloadertest::GeoidText(1)), 1);
    EXPECT_FALSE(datum.HasGeoidModel());
    EXPECT_EQ(datum.GetGeoidHeight(kLoaderWest, kLoaderSouth), 0);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_TRUE(feedback.Messages().back().contains(QStringLiteral("kann nicht geladen werden:\nDas eingebaute "
                                                                   "Geoidmodell ist in dieser Programmversion nicht "
                                                                   "vollständig.")))
        << feedback.Messages().back().toStdString();
}
