// The pavement book from a REB pair (tests/data/surface/reb, written by make-reb-pairs.py from the column layout):
// the pair of the chosen file, the lanes made from the numbers found, crossfall and width points merged by station,
// the kerbs behind their lanes, and what leaves the book alone.

#include "surface/KxSurface.h"

#include "KxSurfaceExpectPoints.h"
#include "KxTestEnv.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <vector>

namespace kxsurfacerebtest
{
// Only the path is built; a file that isn't there shows as LoadREB returning 0.
QString Pair(const char* name)
{
    return kxtest::DataFolder() + QStringLiteral("/surface/reb/") + QString::fromLatin1(name);
}

using kxsurfacetest::ExpectPoints;

TEST(KxSurfaceReb, EitherFileOfThePairReadsBoth)
{
    for (const char* chosen : {"deck.B22", "deck.B23"}) {
        // Each pass has a new book, so the lanes counted cannot come from the pass before.
        KxSurface book(nullptr, QStringLiteral("A1"));
        KxRecordingFeedback feedback;
        ASSERT_EQ(book.LoadREB(Pair(chosen), feedback), 1) << chosen;
        EXPECT_EQ(book.GetRlaneCount(), 4) << chosen;
        EXPECT_EQ(book.GetLlaneCount(), 4) << chosen;
        // The third point is station 25, which has a width but no crossfall, so it can come only
        // from the 23 file.
        EXPECT_EQ(book.GetRlane(0)->GetPointCount(), 3) << "widths from the 23 file, crossfalls from the 22 file";
    }
}

TEST(KxSurfaceReb, LanesPointsAndKerbsOfThePair)
{
    KxSurface book(nullptr, QStringLiteral("A1"));
    // The pair ends at lane 4 on the right, so a lane 5 entered beforehand would show up in the
    // count if loading added to the book instead of replacing its lanes.
    book.AddPoint(5, 9.0, 0.0, 1.0, 7, 0.0, 0.0);
    KxRecordingFeedback feedback;
    ASSERT_EQ(book.LoadREB(Pair("deck.B22"), feedback), 1);
    ASSERT_EQ(book.GetRlaneCount(), 4) << "the old lanes are gone; lanes 1 to 3 and one kerb";
    ASSERT_EQ(book.GetLlaneCount(), 4) << "lanes -1 and -2, each with its kerb";
    // A station in both files is one point with flags 7; a width alone has flags 3 and crossfall 0.
    ExpectPoints(book.GetRlane(0), {{0.0, 3.5, -2.5, 7}, {25.0, 3.75, 0.0, 3}, {50.0, 3.5, -2.0, 7}});
    // Interpolated between -2.5 at 0 and -2.0 at 50, halfway: -2.25. The 0 stored at 25 doesn't
    // count, since flags 3 lack the 4 that marks a crossfall.
    EXPECT_NEAR(book.GetRlane(0)->GetCrossfall(25.0, 1, 1), -2.25, 1e-12) << "the width-only point is no crossfall";
    ExpectPoints(book.GetRlane(1), {{0.0, 3.0, -2.5, 7}, {50.0, 3.0, -2.0, 7}});
    // The kerb of block 2 stands as lane 3, directly behind lane 2; the former lane 3 moves to 4.
    const KxLane& kerb = *book.GetRlane(2);
    // Positions count from 0 and lane numbers from 1, so position 2 holds lane 3.
    EXPECT_EQ(kerb.GetIndex(), 3);
    EXPECT_EQ(kerb.GetType(), KxLane::kKerb);
    EXPECT_EQ(kerb.GetCrossfallUnit(), 0);
    ExpectPoints(&kerb, {{0.0, 0.001, 0.12, 7}, {50.0, 0.001, 0.15, 7}});
    EXPECT_EQ(book.GetRlane(3)->GetIndex(), 4);
    EXPECT_EQ(book.GetRlane(3)->GetType(), KxLane::kNormal);
    // The lane that moved keeps its own points; only its number changes from 3 to 4. At 50 it has
    // just a width.
    ExpectPoints(book.GetRlane(3), {{0.0, 0.5, 4.0, 7}, {50.0, 0.5, 0.0, 3}});

    // Left: each kerb directly behind its own lane (-1, kerb, -2 now -3, kerb).
    const int types[] = {KxLane::kNormal, KxLane::kKerb, KxLane::kNormal, KxLane::kKerb};
    for (int p = 0; p < 4; ++p) {
        // Left lanes are numbered outward with negative numbers: position 0 is lane -1, position 3
        // is lane -4.
        EXPECT_EQ(book.GetLlane(p)->GetIndex(), -(p + 1));
        EXPECT_EQ(book.GetLlane(p)->GetType(), types[p]) << p;
    }
    ExpectPoints(book.GetLlane(0), {{0.0, 3.5, -2.5, 7}, {50.0, 3.5, -2.5, 7}});
    ExpectPoints(book.GetLlane(1), {{0.0, 0.001, 0.10, 7}, {50.0, 0.001, 0.10, 7}});
    ExpectPoints(book.GetLlane(2), {{0.0, 3.0, -3.0, 7}, {50.0, 3.0, -3.0, 7}});
    ExpectPoints(book.GetLlane(3), {{0.0, 0.001, 0.08, 7}, {50.0, 0.001, 0.08, 7}});

    // The record is left out and reported, but it doesn't fail the load, which returned 1 above.
    ASSERT_EQ(feedback.Notes().size(), 1) << "the record of side factor +2";
    EXPECT_TRUE(feedback.Notes().front().contains(QStringLiteral("1 Datensätze mit einem Seitenfaktor")));
}

TEST(KxSurfaceReb, LaneNumbersEndAtTheFirstGap)
{
    KxSurface book(nullptr, QStringLiteral("A1"));
    KxRecordingFeedback feedback;
    ASSERT_EQ(book.LoadREB(Pair("gap.C23"), feedback), 1);
    // Lane 4 is dropped, not moved up to 3, and unlike the side factor this leaves no note.
    ASSERT_EQ(book.GetRlaneCount(), 2) << "lanes 1, 2 and 4 make lanes 1 and 2";
    EXPECT_EQ(book.GetLlaneCount(), 0);
    ExpectPoints(book.GetRlane(1), {{0.0, 3.0, -2.5, 7}, {10.0, 3.0, -2.5, 7}});
    EXPECT_TRUE(feedback.Notes().isEmpty());
}

TEST(KxSurfaceReb, APairWithoutPavementRecordsOrWithoutItsPartnerLeavesTheBook)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString lonely = folder.filePath(QStringLiteral("lonely.E22"));
    // The copy is a good 22 file without its 23 partner in the new folder, so the missing partner
    // alone can make the load fail.
    ASSERT_TRUE(QFile::copy(Pair("deck.B22"), lonely));
    for (const QString& chosen : {Pair("none.D22"), lonely, folder.filePath(QStringLiteral("missing.F23"))}) {
        KxSurface book(nullptr, QStringLiteral("A1"));
        // Two points entered before the load show that a failed one neither clears the lanes nor
        // adds to them.
        book.AddPoint(1, 3.0, 0.0, -2.5, 7, 0.0, 0.0);
        book.AddPoint(1, 3.0, 10.0, -2.5, 7, 0.0, 0.0);
        KxRecordingFeedback feedback;
        EXPECT_EQ(book.LoadREB(chosen, feedback), 0) << chosen.toStdString();
        ASSERT_EQ(book.GetRlaneCount(), 1) << chosen.toStdString();
        EXPECT_EQ(book.GetRlane(0)->GetPointCount(), 2) << chosen.toStdString();
        EXPECT_TRUE(feedback.Questions().isEmpty()) << "the caller tells the user";
    }
    KxSurface book(nullptr, QStringLiteral("A1"));
    KxRecordingFeedback feedback;
    // SaveREB returns 1 although no file is written; its one visible effect is the message 1003.
    EXPECT_EQ(book.SaveREB(folder.filePath(QStringLiteral("out.B22")), feedback), 1);
    ASSERT_EQ(feedback.Questions().size(), 1) << "not offered: the message only";
    EXPECT_EQ(feedback.Questions().front().question.textId, 1003u);
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("out.B22"))));
}
} // namespace kxsurfacerebtest
