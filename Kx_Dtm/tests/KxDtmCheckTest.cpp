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
        file.close();
        ASSERT_EQ(model.LoadBinary(path, feedback), 0) << feedback.Notes().join(u'\n').toStdString();
    }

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

const Rows kSquare{{1, 2, 4, 0, 8}, {1, 3, 4, 0, 8}, {1, 4, 2, 3, 0}, {2, 4, 1, 0, 8}, {3, 4, 1, 0, 8}};

TEST_F(KxDtmCheckTest, SoundSquarePasses)
{
    Load(kSquare);
    EXPECT_TRUE(Defects().isEmpty());
}

TEST_F(KxDtmCheckTest, CrossingDiagonals)
{
    Load({{1, 2, 4, 3, 8}, {1, 3, 4, 2, 8}, {1, 4, 2, 3, 0}, {2, 3, 1, 4, 0}, {2, 4, 1, 3, 8}, {3, 4, 1, 2, 8}});
    const QStringList defects = Defects();
    ASSERT_FALSE(defects.isEmpty());
    EXPECT_EQ(defects.front(), QStringLiteral("Linie A - D schneidet die Linie B - C."));
}

TEST_F(KxDtmCheckTest, OpenOuterBorder)
{
    Load({{1, 2, 4, 0, 8}, {1, 3, 4, 0, 8}, {1, 4, 2, 3, 0}, {2, 4, 1, 0, 8}, {3, 4, 1, 0, 0}});
    const QStringList defects = Defects();
    ASSERT_EQ(defects.size(), 1) << defects.join(u'\n').toStdString();
    EXPECT_TRUE(defects.front().startsWith(QStringLiteral("Außengrenze "))) << defects.front().toStdString();
    EXPECT_TRUE(defects.front().endsWith(QStringLiteral(" nicht geschlossen.")));
}

TEST_F(KxDtmCheckTest, SideShorterThanTheTolerance)
{
    Load(kSquare);
    EXPECT_EQ(Defects(10.5), QStringList{QStringLiteral("Linie A - B ist zu kurz.")});
}

TEST_F(KxDtmCheckTest, LineWithoutTrianglesAndTriangleWithoutSide)
{
    Load({{1, 2, 0, 0, 0}, {1, 3, 4, 0, 0}, {1, 4, 3, 0, 0}, {3, 4, 1, 0, 0}});
    EXPECT_EQ(Defects().front(), QStringLiteral("Linie A - B hat keine anliegenden Dreieckspunkte."));
    Load({{1, 2, 4, 0, 0}, {1, 3, 4, 0, 0}, {1, 4, 2, 3, 0}, {3, 4, 1, 0, 0}});
    EXPECT_TRUE(Defects().contains(QStringLiteral("Die Punkte A - B - D bilden kein Dreieck.")));
}

TEST_F(KxDtmCheckTest, ReportWritesTheDefectsAndShowsTheMessage)
{
    Load({{1, 2, 4, 0, 8}, {1, 3, 4, 0, 8}, {1, 4, 2, 3, 0}, {2, 4, 1, 0, 8}, {3, 4, 1, 0, 0}});
    EXPECT_EQ(model.Check(1, 0.001, feedback), 0);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_TRUE(feedback.Questions().front().question.Message().startsWith(
        QStringLiteral("Das DGM enthält folgende Mängel:\nAußengrenze ")));
    EXPECT_FALSE(feedback.Notes().isEmpty());

    KxRecordingFeedback clean;
    Load(kSquare);
    EXPECT_EQ(model.Check(1, 0.001, clean), 1);
    ASSERT_EQ(clean.Questions().size(), 1);
    EXPECT_EQ(clean.Questions().front().question.Message(),
              QStringLiteral("Das DGM erfüllt die vorgesehenen Prüfungskriterien."));
}
} // namespace
