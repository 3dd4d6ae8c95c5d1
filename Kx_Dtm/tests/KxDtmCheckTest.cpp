// KxDtmBase::Check on malformed tables: a 10 m square with its rows written as a native file (the layout of
// the record, so any table can be planted) and loaded; each defect is listed in the suite's text.

#include "model/KxDtmBase.h"

#include "points/KxPointArray.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{
using Rows = std::vector<std::array<std::int64_t, 5>>;

class KxDtmCheckTest : public ::testing::Test
{
protected:
    /// Loads the square A (0,0), B (0,10), C (10,0), D (10,10) with the rows given.
    void Load(const Rows& rows)
    {
        // The order of the points gives the numbers used in the rows: A is 1, B 2, C 3 and D 4.
        KxDtmFileContent content;
        content.points = {{QStringLiteral("A"), 0.0, 0.0, 1.0},
                          {QStringLiteral("B"), 0.0, 10.0, 2.0},
                          {QStringLiteral("C"), 10.0, 0.0, 3.0},
                          {QStringLiteral("D"), 10.0, 10.0, 4.0}};
        content.rows = rows;
        const QString path = folder.filePath(QStringLiteral("planted.G"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(KxDtmNativeFile::Write(content));
        // The file must be closed before the model reads it, so that the buffered bytes are on
        // disk.
        file.close();
        // LoadBinary reports success with 0, unlike TriangulateAll and Check, which give 1. A test
        // may load again: opening for writing empties the old file first.
        ASSERT_EQ(model.LoadBinary(path, feedback), 0) << feedback.Notes().join(u'\n').toStdString();
    }

    // Each call also checks that the result and the list agree: 1 goes with an empty list, 0 with
    // at least one defect.
    QStringList Defects(double tolerance = 0.001)
    {
        QStringList defects;
        const int result = model.Check(0, tolerance, feedback, &defects);
        EXPECT_EQ(result, defects.isEmpty() ? 1 : 0);
        return defects;
    }

    QTemporaryDir folder;
    KxPointArray store{100, 0};
    KxDtmBase model{nullptr, &store};
    KxRecordingFeedback feedback;
};

// A row holds the two ends of a line, the third points of the triangles on its sides (0 for none)
// and its word. {1, 4, 2, 3, 0} is the diagonal A-D between the triangles with B and C; {1, 2, 4,
// 0, 8} is the side A-B with D on one side only, and 8 makes it border.
const Rows kSquare{{1, 2, 4, 0, 8}, {1, 3, 4, 0, 8}, {1, 4, 2, 3, 0}, {2, 4, 1, 0, 8}, {3, 4, 1, 0, 8}};

TEST_F(KxDtmCheckTest, SoundSquarePasses)
{
    Load(kSquare);
    EXPECT_TRUE(Defects().isEmpty());
}

TEST_F(KxDtmCheckTest, CrossingDiagonals)
{
    // Both diagonals are present, A-D and B-C, and meet at (5, 5). Only the first defect is
    // compared, as such a table may have others.
    Load({{1, 2, 4, 3, 8}, {1, 3, 4, 2, 8}, {1, 4, 2, 3, 0}, {2, 3, 1, 4, 0}, {2, 4, 1, 3, 8}, {3, 4, 1, 2, 8}});
    const QStringList defects = Defects();
    ASSERT_FALSE(defects.isEmpty());
    EXPECT_EQ(defects.front(), QStringLiteral("Linie A - D schneidet die Linie B - C."));
}

TEST_F(KxDtmCheckTest, OpenOuterBorder)
{
    // The side C-D has the word 0, so the border runs over the other three sides and does not
    // close. The names in the message are left open, only its start and end are fixed.
    Load({{1, 2, 4, 0, 8}, {1, 3, 4, 0, 8}, {1, 4, 2, 3, 0}, {2, 4, 1, 0, 8}, {3, 4, 1, 0, 0}});
    const QStringList defects = Defects();
    ASSERT_EQ(defects.size(), 1) << defects.join(u'\n').toStdString();
    EXPECT_TRUE(defects.front().startsWith(QStringLiteral("Außengrenze "))) << defects.front().toStdString();
    EXPECT_TRUE(defects.front().endsWith(QStringLiteral(" nicht geschlossen.")));
}

TEST_F(KxDtmCheckTest, SideShorterThanTheTolerance)
{
    Load(kSquare);
    // All four sides are 10 m long and so below 10.5, yet a single defect is expected, the one for
    // the first row. The diagonal of 14.14 m is long enough.
    EXPECT_EQ(Defects(10.5), QStringList{QStringLiteral("Linie A - B ist zu kurz.")});
}

TEST_F(KxDtmCheckTest, LineWithoutTrianglesAndTriangleWithoutSide)
{
    // The row A-B has 0 for both third points, so no triangle lies on it.
    Load({{1, 2, 0, 0, 0}, {1, 3, 4, 0, 0}, {1, 4, 3, 0, 0}, {3, 4, 1, 0, 0}});
    EXPECT_EQ(Defects().front(), QStringLiteral("Linie A - B hat keine anliegenden Dreieckspunkte."));
    // The row A-B names D as its third point, but there is no row B-D, so the triangle lacks a
    // side.
    Load({{1, 2, 4, 0, 0}, {1, 3, 4, 0, 0}, {1, 4, 2, 3, 0}, {3, 4, 1, 0, 0}});
    EXPECT_TRUE(Defects().contains(QStringLiteral("Die Punkte A - B - D bilden kein Dreieck.")));
}

TEST_F(KxDtmCheckTest, ReportWritesTheDefectsAndShowsTheMessage)
{
    Load({{1, 2, 4, 0, 8}, {1, 3, 4, 0, 8}, {1, 4, 2, 3, 0}, {2, 4, 1, 0, 8}, {3, 4, 1, 0, 0}});
    // With report set, the defects go to the feedback instead of a list; the last parameter may be
    // left out.
    EXPECT_EQ(model.Check(1, 0.001, feedback), 0);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_TRUE(feedback.Questions().front().question.Message().startsWith(
        QStringLiteral("Das DGM enthält folgende Mängel:\nAußengrenze ")));
    EXPECT_FALSE(feedback.Notes().isEmpty());

    // A second recorder starts without questions, so the count of 1 below belongs to the sound
    // square alone. Load goes on using the recorder of the fixture.
    KxRecordingFeedback clean;
    Load(kSquare);
    EXPECT_EQ(model.Check(1, 0.001, clean), 1);
    ASSERT_EQ(clean.Questions().size(), 1);
    EXPECT_EQ(clean.Questions().front().question.Message(),
              QStringLiteral("Das DGM erfüllt die vorgesehenen Prüfungskriterien."));
}
} // namespace

namespace kxdtmouterbordertest
{
/// A model triangulated over the points (names "P1", ...), with the hull as its outer border.
class KxDtmOuterBorderTest : public ::testing::Test
{
protected:
    // Names count from 1 and store indices from 0, so the point with index 2 appears as P3 in the
    // messages.
    void Build(const std::vector<std::pair<double, double>>& positions)
    {
        for (const auto& [x, y] : positions) {
            const std::u16string name = QStringLiteral("P%1").arg(store.GetCount() + 1).toStdU16String();
            store.AddPoint(name.c_str(), 0x87, x, y, 1.0, nullptr, nullptr, -1, nullptr, 1);
        }
        ASSERT_EQ(model.TriangulateAll(0, feedback, 0.0, 0), 1);
    }

    /// The row between the store points (0-based), from 1; 0 when they are not joined.
    std::int64_t Line(std::int64_t a, std::int64_t b)
    {
        KxPointDtmSubset& subset = store.DtmSubset();
        return model.GetLineIndex(subset.GetIndex(a) + 1, subset.GetIndex(b) + 1);
    }

    /// Gives the rows along the ring of store points (closed) the border bit.
    void SetBorder(const std::vector<std::int64_t>& ring)
    {
        // The loop joins neighbours only and does not add a closing side, so the ring has to
        // repeat its first point at the end. Each pair must already be a line of the model.
        for (std::size_t k = 1; k < ring.size(); ++k) {
            const std::int64_t line = Line(ring[k - 1], ring[k]);
            ASSERT_GT(line, 0);
            model.SetLineInfo(line, model.GetLineInfo(line) | KxDtmCore::kOuterBorder);
        }
    }

    KxPointArray store{100, 0};
    KxDtmBase model{nullptr, &store};
    KxRecordingFeedback feedback;
};

TEST_F(KxDtmOuterBorderTest, VisibleRowsOutsideTheBorderFailOnlyTheVisibilityTest)
{
    // A square and a point east of it; the border runs round the square only.
    Build({{0, 0}, {0, 10}, {10, 0}, {10, 10}, {20, 5}});
    // The hull runs round the eastern point as well, so its border must go before the square gets
    // its own.
    ASSERT_EQ(model.RemoveAllBorders(nullptr, 0), 1);
    SetBorder({0, 1, 3, 2, 0});
    QString text;
    EXPECT_EQ(model.CheckOuterBorder(text, false, feedback, 0.0, 100.0), 1);
    EXPECT_EQ(text, QString());
    // The border itself is sound, as the call before showed. What fails are the two lines from the
    // square to P5, which lie outside and are still visible.
    EXPECT_EQ(model.CheckOuterBorder(text, true, feedback, 0.0, 100.0), 0);
    EXPECT_EQ(text, QStringLiteral("\nLinie P3 - P5 ist fälschlicherweise sichtbar (außerhalb der Außengrenze)."
                                   "\nLinie P4 - P5 ist fälschlicherweise sichtbar (außerhalb der Außengrenze)."));

    // The whole word is replaced, which hides both lines outside; after that the same test passes.
    for (const std::int64_t line : {Line(2, 4), Line(3, 4)})
        model.SetLineInfo(line, KxDtmCore::kOutside);
    text.clear();
    EXPECT_EQ(model.CheckOuterBorder(text, true, feedback, 0.0, 100.0), 1) << text.toStdString();
}

TEST_F(KxDtmOuterBorderTest, ARingInsideAnotherOverlapsIt)
{
    // The build has already made the 30 m hull a border. The small triangle lies wholly inside it
    // and crosses none of its sides, yet the two rings count as overlapping.
    Build({{0, 0}, {0, 30}, {30, 0}, {30, 30}, {10, 10}, {12, 20}, {20, 11}});
    SetBorder({4, 5, 6, 4});
    QString text;
    EXPECT_EQ(model.CheckOuterBorder(text, false, feedback, 0.0, 100.0), 0);
    EXPECT_TRUE(text.endsWith(QStringLiteral(" schneiden sich."))) << text.toStdString();
    EXPECT_TRUE(text.startsWith(QStringLiteral("\nAußengrenzen P1, "))) << text.toStdString();
}

TEST_F(KxDtmOuterBorderTest, ABorderRowHiddenOutsideFailsTheCheck)
{
    Build({{0, 0}, {0, 10}, {10, 0}, {10, 10}});
    const std::int64_t line = Line(2, 3);
    // The two bits contradict each other: a border line has to be visible, and this one is hidden
    // outside.
    model.SetLineInfo(line, KxDtmCore::kOuterBorder | KxDtmCore::kOutside);
    QString text;
    EXPECT_EQ(model.CheckOuterBorder(text, true, feedback, 0.0, 100.0), 0);
    EXPECT_TRUE(text.endsWith(QStringLiteral("\nLinie P3 - P4 ist unsichtbar mit Bedeutung Außengrenze.")))
        << text.toStdString();
}

TEST_F(KxDtmOuterBorderTest, AStoppedVisibilityTestFails)
{
    Build({{0, 0}, {0, 10}, {10, 0}, {10, 10}});
    // A stopped visibility test counts as failed, not as passed. The second call leaves that test
    // out and succeeds with the same recorder, so the failure comes from the stop and not from the
    // border.
    feedback.StopAtProgress(1);
    QString text;
    EXPECT_EQ(model.CheckOuterBorder(text, true, feedback, 0.0, 100.0), 0);
    EXPECT_EQ(model.CheckOuterBorder(text, false, feedback, 0.0, 100.0), 1);
}
} // namespace kxdtmouterbordertest
