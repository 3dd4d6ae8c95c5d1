// The TIFF height raster: rasters written by GDAL from the fixture script (tests/data/tiffdgm/make_tiffdgm_fixtures.py)
// give the cell centres that GDAL computes for them (north-up, 5 m, rotated, non-square tiled cells of 64-bit floats,
// 16-bit integers, a thousand exact halves of a centimetre each in two cells) less the cells of -9999 and NaN; files
// that are no height raster are refused with a message.

#include "tiffdgm/KxTiffDGMFile.h"

#include "KxTestEnv.h"
#include "app/KxCoreServices.h"
#include "objects/KxObjectType.h"
#include "points/KxPointArray.h"
#include "stdfile/KxStdType.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace
{
QString TiffDGMFixture(const QString& name)
{
    return kxtest::DataPath(QStringLiteral("tiffdgm/") + name);
}

/// The points of GDAL's listing of the raster.
std::vector<KxTiffDGMFile::Point> TiffDGMExpected(const QString& name)
{
    // A listing that cannot be opened is reported but still returns an empty list, which the
    // caller's check for an empty list turns into a stop.
    std::vector<KxTiffDGMFile::Point> points;
    QFile file(TiffDGMFixture(name + QStringLiteral(".xyz")));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    QTextStream in(&file);
    while (!in.atEnd()) {
        // Runs of blanks count as one separator, and a line without exactly three fields is
        // skipped.
        const QStringList fields = in.readLine().split(u' ', Qt::SkipEmptyParts);
        if (fields.size() == 3)
            points.push_back({fields[0].toDouble(), fields[1].toDouble(), fields[2].toDouble()});
    }
    return points;
}

TEST(KxTiffDGMFileTest, TheCellsWithHeightsGiveTheCentresGdalComputes)
{
    for (const char* raster : {"north1m", "cells5m", "rotated30", "tiled", "int16", "halves"}) {
        const QString name = QString::fromUtf8(raster);
        const std::vector<KxTiffDGMFile::Point> expected = TiffDGMExpected(name);
        ASSERT_FALSE(expected.empty()) << raster;
        // Declared before the file, so it is destroyed after the file that was given its address.
        KxRecordingFeedback feedback;
        KxTiffDGMFile file;
        file.SetFeedback(&feedback);
        ASSERT_EQ(file.Open(TiffDGMFixture(name + QStringLiteral(".tif")), 1), 1) << raster;
        // The count is known right after opening, before the first record is read.
        EXPECT_EQ(file.GetPointCount(), expected.size()) << raster;
        std::size_t k = 0;
        // Records count from 1 and k from 0, and the loop has no limit of its own: it ends at the
        // first negative result.
        for (std::int64_t record = 1;; ++record) {
            char16_t pointName[KxStdFile::kNameLength];
            std::uint32_t validity = 0;
            double x = 0, y = 0, z = 0;
            tag_OBJINFO info;
            const std::int64_t result = file.Read(pointName, &validity, record, &x, &y, &z, &info, nullptr);
            if (result < 0)
                break;
            // Stops the test before expected[k] is read past its end if the raster hands out too
            // many points.
            ASSERT_LT(k, expected.size()) << raster;
            // A successful read returns the record number itself. Cells without a height use up no
            // number, so the records run on without gaps and match the listing by position.
            EXPECT_EQ(result, record) << raster;
            EXPECT_EQ(validity, 7u) << raster;
            // The name fills the whole array with no terminator, so its length must be passed.
            EXPECT_EQ(QString::fromUtf16(pointName, KxStdFile::kNameLength).trimmed(), QString()) << raster;
            EXPECT_NEAR(x, expected[k].x, 1e-9) << raster << " point " << k;
            EXPECT_NEAR(y, expected[k].y, 1e-9) << raster << " point " << k;
            EXPECT_NEAR(z, expected[k].z, 1e-9) << raster << " point " << k;
            ++k;
        }
        // Catches a reading that ends too early; the check inside the loop catches only surplus
        // points.
        EXPECT_EQ(k, expected.size()) << raster;
        EXPECT_TRUE(feedback.Questions().isEmpty()) << raster;
    }
}

TEST(KxTiffDGMFileTest, ACallerThatChangesNameOrInfoBetweenReadsGetsABlankNameAndAResetInfoAgain)
{
    // Only its address matters, as a type pointer that is not null.
    KxObjectType type;
    const struct
    {
        // Each row changes one thing only, so a check that looks at just part of the name or info
        // fails in the row for the part it misses.
        const char* change;
        void (*apply)(char16_t* name, tag_OBJINFO& info, KxObjectType* type);
    } cases[] = {
        {"first letter", [](char16_t* name, tag_OBJINFO&, KxObjectType*) { name[0] = u'P'; }},
        {"last letter", [](char16_t* name, tag_OBJINFO&, KxObjectType*) { name[KxStdFile::kNameLength - 1] = u'9'; }},
        {"type", [](char16_t*, tag_OBJINFO& info, KxObjectType* t) { info.pObjType = t; }},
        {"attributes", [](char16_t*, tag_OBJINFO& info, KxObjectType*) { info.attributes = QStringLiteral("A|B"); }},
        {"empty attributes",
         [](char16_t*, tag_OBJINFO& info, KxObjectType*) {
             // Cutting off the only letter leaves a string that is empty but not null. The isNull
             // check below tells the two apart, where isEmpty would not.
             info.attributes = QStringLiteral("A");
             info.attributes.chop(1);
         }},
    };
    for (const auto& c : cases) {
        KxRecordingFeedback feedback;
        KxTiffDGMFile file;
        file.SetFeedback(&feedback);
        ASSERT_EQ(file.Open(TiffDGMFixture(QStringLiteral("halves.tif")), 1), 1) << c.change;
        char16_t name[KxStdFile::kNameLength];
        std::uint32_t validity = 0;
        double x = 0, y = 0, z = 0;
        tag_OBJINFO info;
        // The first read fills the record, the next ones must undo what the caller changed in between.
        for (std::int64_t record = 1; record <= 3; ++record) {
            // Before the first read the name is uninitialised and there is nothing to undo.
            // Records 2 and 3 each follow a change to the same buffers.
            if (record > 1)
                c.apply(name, info, &type);
            ASSERT_EQ(file.Read(name, &validity, record, &x, &y, &z, &info, nullptr), record) << c.change;
            // Compares all characters of the name, so a single leftover at either end shows.
            EXPECT_EQ(std::u16string_view(name, KxStdFile::kNameLength), std::u16string(KxStdFile::kNameLength, u' '))
                << c.change;
            EXPECT_EQ(info.pObjType, nullptr) << c.change;
            EXPECT_TRUE(info.attributes.isNull()) << c.change;
        }
    }
}

TEST(KxTiffDGMFileTest, TheProgressGoesOnEveryHundredPointsAndACancelEndsTheReading)
{
    // 2000 points: shown from the 200th on (past 5 %), 10 % then every 5 % to 100 %.
    QList<double> percents;
    for (int percent = 10; percent <= 100; percent += 5)
        percents.push_back(percent);
    const struct
    {
        int stopAt;
        std::int64_t points;
    } cases[] = {{0, 2000}, {3, 299}};
    // Without a stop all 2000 points come. With the stop, 10 % is shown at point 200 and 15 % at
    // point 300, where the reading is cancelled: 299 points have been handed out and two
    // percentages recorded.
    for (const auto& c : cases) {
        KxRecordingFeedback feedback;
        feedback.StopAtProgress(c.stopAt);
        KxTiffDGMFile file;
        file.SetFeedback(&feedback);
        ASSERT_EQ(file.Open(TiffDGMFixture(QStringLiteral("halves.tif")), 1), 1) << c.stopAt;
        std::int64_t points = 0;
        // Read accepts null for every output, so this loop only counts the points.
        while (file.Read(nullptr, nullptr, points + 1, nullptr, nullptr, nullptr, nullptr, nullptr) == points + 1)
            ++points;
        EXPECT_EQ(points, c.points) << c.stopAt;
        // Asking again for the record that ended the reading gives the same end, after a cancel
        // too, and must not add to the progress checked below.
        EXPECT_EQ(file.Read(nullptr, nullptr, points + 1, nullptr, nullptr, nullptr, nullptr, nullptr), -1);
        EXPECT_EQ(feedback.Texts().size(), 1) << c.stopAt;
        const QList<double> expected = c.stopAt ? percents.mid(0, 2) : percents;
        ASSERT_EQ(feedback.Percents().size(), expected.size()) << c.stopAt;
        for (qsizetype i = 0; i < expected.size(); ++i)
            EXPECT_NEAR(feedback.Percents()[i], expected[i], 1e-9) << c.stopAt;
    }
}

TEST(KxTiffDGMFileTest, HeightsHaveTwoDecimalsAndExactHalvesGoToTheEvenDigit)
{
    // 0.125 and 0.375 are exact in binary and so are true halves: 0.125 goes down to 0.12 and
    // 0.375 up to 0.38, both to an even last digit. The sign makes no difference. -9998.99 lies
    // close to the -9999 of cells without height but stays a height.
    const struct
    {
        double sample, height;
    } cases[] = {{123.456, 123.46}, {0.125, 0.12}, {0.375, 0.38}, {-0.125, -0.12}, {-9998.99, -9998.99}, {2.0, 2.0}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(KxTiffDGMFile::RoundHeight(c.sample), c.height) << c.sample;
}

TEST(KxTiffDGMFileTest, FilesThatAreNoPlacedHeightRasterAreRefusedWithAMessage)
{
    QTemporaryDir dir;
    // The same raster opens in the first test. Copied alone into an empty folder under a new name,
    // it has lost what placed it there.
    const QString unplaced = dir.filePath(QStringLiteral("UNPLACED.tif"));
    ASSERT_TRUE(QFile::copy(TiffDGMFixture(QStringLiteral("cells5m.tif")), unplaced));
    const struct
    {
        QString path;
        int mode;
        unsigned textId;
    } cases[] = {
        {TiffDGMFixture(QStringLiteral("rgb.tif")), 1, KxTiffDGMFile::kSampleText},
        {TiffDGMFixture(QStringLiteral("broken.tif")), 1, KxTiffDGMFile::kNoTiffText},
        {unplaced, 1, KxTiffDGMFile::kNoGeoRefText},
        {dir.filePath(QStringLiteral("NEW.tif")), 4, 1003},
    };
    for (const auto& c : cases) {
        KxRecordingFeedback feedback;
        KxTiffDGMFile file;
        file.SetFeedback(&feedback);
        EXPECT_EQ(file.Open(c.path, c.mode), 0) << c.textId;
        // A refused file behaves like an empty one: it has no points, and the first read already
        // reports the end.
        EXPECT_EQ(file.GetPointCount(), 0u) << c.textId;
        // Must stop the test on a mismatch, since the lines below take the first entry of the
        // lists.
        ASSERT_EQ(feedback.Questions().size(), 1) << c.textId;
        EXPECT_EQ(feedback.Questions().front().question.textId, c.textId);
        if (c.mode == 1)
            EXPECT_TRUE(feedback.Messages().front().contains(QFileInfo(c.path).fileName())) << c.textId;
        EXPECT_EQ(file.Read(nullptr, nullptr, 1, nullptr, nullptr, nullptr, nullptr, nullptr), -1);
    }
}

TEST(KxTiffDGMFileTest, TheRegistryMakesTheReadOnlyRaster)
{
    KxRecordingFeedback feedback;
    KxStdType& registry = *KxCoreServices::Get().GetStdType();
    // Declared before the file made with its address, so it outlives that file.
    KxPointArray store(10, 0);
    std::unique_ptr<KxStdFile> file =
        registry.CreateStdFile(TiffDGMFixture(QStringLiteral("north1m.tif")), KxTiffDGMFile::kType, &store, 0, feedback);
    // The cast also gives null when no file was made, so the calls below are reached only with a
    // valid pointer.
    ASSERT_NE(dynamic_cast<KxTiffDGMFile*>(file.get()), nullptr);
    EXPECT_EQ(file->CanBatch(), 0);
    EXPECT_EQ(file->HasLoadDialog(), 1);
    EXPECT_TRUE(feedback.Questions().isEmpty());
}
} // namespace
