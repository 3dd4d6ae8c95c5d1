// Finding and checking the geoid grid files: the fixed bounds of the kinds, the header messages, the EGG97 catalogue
// and the reason handed on when a kind cannot be opened.

#include "geoid/KxGeoidGrids.h"

#include "KxTestEnv.h"
#include "geoid/KxGeoidSource.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kxgeoidgridstest
{
QString GeoidGridsFixture(const char* file)
{
    return kxtest::DataPath(QStringLiteral("geoid/") + QString::fromLatin1(file));
}

/// The corners of a rectangle west..east, south..north (degrees).
KxGeoidCorners GeoidGridsArea(double west, double south, double east, double north)
{
    KxGeoidCorners area;
    // The corners run south-west, south-east, north-west, north-east: longitude changes fastest.
    const double lon[4] = {west, east, west, east};
    const double lat[4] = {south, south, north, north};
    for (int i = 0; i < 4; ++i) {
        area.longitude[i] = lon[i];
        area.latitude[i] = lat[i];
    }
    return area;
}

// One call of a header check: which of the two checks, on which file and area, and the return
// value and message expected. A result of 1 means usable, 0 refused.
struct GeoidGridsCheckCase
{
    const char* name;
    bool chgeo;
    const char* file;
    KxGeoidCorners area;
    int result;
    unsigned textId; ///< 0: no message
};

class KxGeoidGridsCheckTest : public ::testing::TestWithParam<GeoidGridsCheckCase>
{
};

TEST_P(KxGeoidGridsCheckTest, ChecksGiveTheirMessages)
{
    const GeoidGridsCheckCase c = GetParam();
    KxRecordingFeedback feedback;
    const QString path = GeoidGridsFixture(c.file);
    const int result = c.chgeo ? KxGeoidGrids::CheckChgeoFile(path, &c.area, feedback)
                               : KxGeoidGrids::CheckGcgFile(path, &c.area, feedback);
    EXPECT_EQ(result, c.result);
    // No message does not mean success: an area with an unconverted corner is refused silently,
    // with result 0. That is why the result is compared before this branch.
    if (c.textId == 0) {
        EXPECT_TRUE(feedback.Questions().isEmpty());
        return;
    }
    // Exactly one message, also so that the first entry may be read below.
    ASSERT_EQ(feedback.Questions().size(), 1);
    const KxQuestion& q = feedback.Questions()[0].question;
    EXPECT_EQ(q.textId, c.textId);
    EXPECT_EQ(q.module, QStringLiteral("Geoid"));
    EXPECT_EQ(q.helpId, 23820u);
    EXPECT_EQ(q.picture, 1090u);
    // 23762 is the message about the area, so it is not expected to name the file. The others here
    // must contain the full path.
    if (c.textId != 23762) {
        EXPECT_TRUE(feedback.Messages()[0].contains(path)) << feedback.Messages()[0].toStdString();
    }
}

KxGeoidCorners GeoidGridsUnconverted()
{
    // The rectangle itself lies within the bounds, so only the cleared flag can be the cause of
    // the refusal.
    KxGeoidCorners area = GeoidGridsArea(8.0, 50.0, 8.2, 50.1);
    area.converted = false;
    return area;
}

// Kept 0.01 degrees inside the fixture's 8.0 to 8.2 and 50.0 to 50.1, because the GCG reader
// counts the southern edge as outside.
const KxGeoidCorners kGeoidGridsHesse = GeoidGridsArea(8.01, 50.01, 8.19, 50.09);
const KxGeoidCorners kGeoidGridsBern = GeoidGridsArea(7.0, 46.5, 7.2, 46.6);

// Each bounds case breaks one side only, such as 5.3 in the west or 55.6 in the north, so a
// failure points to that side. For GCG a bad range and a truncated file share message 23768, while
// the CHGEO checks tell wrong units (23771) from truncation (23770).
INSTANTIATE_TEST_SUITE_P(
    Files, KxGeoidGridsCheckTest,
    ::testing::Values(
        GeoidGridsCheckCase{"GcgUsable", false, "gcg_small.gcg", kGeoidGridsHesse, 1, 0},
        GeoidGridsCheckCase{"GcgMissing", false, "GCG2016", kGeoidGridsHesse, 0, 23767},
        GeoidGridsCheckCase{"GcgWestOfBounds", false, "gcg_small.gcg", GeoidGridsArea(5.3, 50.0, 8.2, 50.1), 0, 23762},
        GeoidGridsCheckCase{"GcgNorthOfBounds", false, "gcg_small.gcg", GeoidGridsArea(8.0, 50.0, 8.2, 55.6), 0,
                            23762},
        GeoidGridsCheckCase{"GcgUnconvertedCorner", false, "gcg_small.gcg", GeoidGridsUnconverted(), 0, 0},
        GeoidGridsCheckCase{"GcgNoRange", false, "gcg_norange.gcg", kGeoidGridsHesse, 0, 23768},
        GeoidGridsCheckCase{"GcgTruncated", false, "gcg_truncated.gcg", kGeoidGridsHesse, 0, 23768},
        GeoidGridsCheckCase{"ChgeoUsable", true, "chgeo_small.grd", kGeoidGridsBern, 1, 0},
        GeoidGridsCheckCase{"ChgeoMissing", true, "CHGEO04_ETRF_B.GRD", kGeoidGridsBern, 0, 23769},
        GeoidGridsCheckCase{"ChgeoSouthOfBounds", true, "chgeo_small.grd", GeoidGridsArea(7.0, 45.5, 7.2, 46.6), 0,
                            23762},
        GeoidGridsCheckCase{"ChgeoNotDegrees", true, "chgeo_metres.grd", kGeoidGridsBern, 0, 23771},
        GeoidGridsCheckCase{"ChgeoTruncated", true, "chgeo_truncated.grd", kGeoidGridsBern, 0, 23770}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KxGeoidGrids, CatalogueTakesTheFirstListedFileCoveringTheWholeArea)
{
    KxRecordingFeedback feedback;
    const QString catalogue = GeoidGridsFixture("FILELST.PRI");
    // 50°00' to 50°02': the first listed file covers it.
    const KxGeoidCorners narrow = GeoidGridsArea(8.01, 50.01, 8.19, 50.03);
    EXPECT_TRUE(KxGeoidGrids::FindEggFile(catalogue, &narrow, feedback).endsWith(QStringLiteral("/egg_part.egg")));
    // Up to 50°05': the first covers only part of it, the second all.
    const KxGeoidCorners wider = GeoidGridsArea(8.01, 50.01, 8.19, 50.08);
    EXPECT_TRUE(KxGeoidGrids::FindEggFile(catalogue, &wider, feedback).endsWith(QStringLiteral("/egg_full.egg")));
    // A longitude a turn away is the same place.
    const KxGeoidCorners turned = GeoidGridsArea(368.01, 50.01, 368.19, 50.08);
    EXPECT_TRUE(KxGeoidGrids::FindEggFile(catalogue, &turned, feedback).endsWith(QStringLiteral("/egg_full.egg")));
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

TEST(KxGeoidGrids, CatalogueWithoutCoveringFileOrMissingSaysSo)
{
    KxRecordingFeedback feedback;
    // The northern edge at 50.2 lies beyond every listed file, so the catalogue is read but gives
    // no match.
    const KxGeoidCorners north = GeoidGridsArea(8.0, 50.0, 8.2, 50.2);
    EXPECT_TRUE(KxGeoidGrids::FindEggFile(GeoidGridsFixture("FILELST.PRI"), &north, feedback).isEmpty());
    const QString missing = GeoidGridsFixture("missing/FILELST.PRI");
    EXPECT_TRUE(KxGeoidGrids::FindEggFile(missing, &north, feedback).isEmpty());
    // One recorder serves both searches, so the entries follow the order of the calls: first no
    // covering file, then the missing catalogue.
    ASSERT_EQ(feedback.Questions().size(), 2);
    EXPECT_EQ(feedback.Questions()[0].question.textId, 23762u);
    EXPECT_EQ(feedback.Questions()[1].question.textId, 23766u);
    EXPECT_TRUE(feedback.Messages()[1].startsWith(QStringLiteral("Die Datei zum Geoid EGG97 '") + missing + u'\''));
}

TEST(KxGeoidGrids, CatalogueSkipsListedFilesThatAreMissingOrEmpty)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(QFile::copy(GeoidGridsFixture("egg_full.egg"), folder.filePath(QStringLiteral("full.egg"))));
    QFile empty(folder.filePath(QStringLiteral("empty.egg")));
    // Opening for writing creates the file with no bytes in it: it exists, but has no header to
    // read.
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    QFile catalogue(folder.filePath(QStringLiteral("FILELST.PRI")));
    ASSERT_TRUE(catalogue.open(QIODevice::WriteOnly));
    // The two unusable names come first, so the search must go on past them. The blank line and
    // the closing 0x1A, the old DOS end-of-file mark, must not be taken for file names. The names
    // are relative to the catalogue's own folder, as the expected path shows.
    catalogue.write("gone.egg\r\nempty.egg\r\n\r\nfull.egg\r\n\x1a");
    catalogue.close();
    KxRecordingFeedback feedback;
    EXPECT_EQ(KxGeoidGrids::FindEggFile(catalogue.fileName(), &kGeoidGridsHesse, feedback),
              folder.filePath(QStringLiteral("full.egg")));
}

TEST(KxGeoidGrids, OpenHandsOnTheReasonOfAKindThatCannotBeRead)
{
    KxRecordingFeedback feedback;
    QString reason;
    // The test program's folders hold no GCG2016 file.
    EXPECT_EQ(KxGeoidGrids::Open(7, &kGeoidGridsHesse, 6378137.0, feedback, reason), nullptr);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions()[0].question.textId, 23767u);
    // The caller gets the same text that was shown to the user, so it can repeat the reason
    // without composing one of its own.
    EXPECT_EQ(reason, feedback.Messages()[0]);
    EXPECT_TRUE(reason.startsWith(QStringLiteral("Die Datei zum Geoid GCG05/GCG2011 '"))) << reason.toStdString();
    // An unknown kind is refused through the reason as well, here even without an area. The new
    // text replaces the one left by the first call.
    EXPECT_EQ(KxGeoidGrids::Open(6, nullptr, 6378137.0, feedback, reason), nullptr);
    EXPECT_EQ(reason, QStringLiteral("Die Geoidart 6 ist unbekannt."));
}
} // namespace kxgeoidgridstest
