// The lists of the GNSS traverse and of the traverse connections through the program's standard templates. The
// values are checked by hand:
// - GNSS chain G0 (100, 200, 50) -> two legs of 500 m due north rising 1 m -> G2 given at (100.05, 1200, 52.02):
//   fy = 0.05 m, fh = 0.02 m; the similarity about G0 has a = 1, b = 0.05 * 1000 / 1000^2 = 0.00005, so scale
//   sqrt(1 + 2.5e-9) = 1.00000000125 (1.0000000012 in binary) and rotation atan(b) * rho = 0.003183 gon; G1 moves
//   b * 500 = 25 mm east and gets half of fh (+10 mm): (100.025, 700.000, 51.010); its chord station is
//   500000 / 1000.00000125 = 500.000 m.
// - A connection to R 100 m due north of the station with orientation 0 and reading 0.0010 gon: residual
//   +0.0010 gon (bearing minus oriented reading), lateral 0.0010 / rho * 100 = 0.002 m.

#include "KxObsListFiles.h"
#include "KxPtCalcTaskProject.h"
#include "app/KxCoreServices.h"
#include "traverse/KxGpsTraverse.h"
#include "traverse/KxRightAngleTraverse.h"
#include "traverse/KxTraverseModel.h"

namespace
{
class KxTraverseListsTest : public KxObsListFiles
{
protected:
    /// The GNSS chain of the file head on the model, heights, positions or both as `kind` says.
    void EnterGnss(KxTraverseModel& model, int kind)
    {
        project.points = {{QStringLiteral("G0"), KxPoint3D(100, 200, 50), 7},
                          {QStringLiteral("G2"), KxPoint3D(100.05, 1200, 52.02), 7}};
        model.SetGnss(true);
        model.SetKind(kind);
        model.SetPointCount(3);
        for (int i = 0; i < 3; ++i)
            model.SetPointName(i, QStringLiteral("G%1").arg(i));
        model.SetObservation(0, 0, 500, 1);
        model.SetObservation(1, 0, 500, 1);
    }

    /// A -> 1 -> 2 -> 3 -> E due east over 100 m legs (E given 0.04 m further), both ends oriented to north; the
    /// start station also reads R (100 m north of A) 0.0010 gon off and the unticked Q, the end station F.
    void EnterConnected(KxTraverseModel& model, int kind, bool ring)
    {
        const QStringList names = ring ? QStringList{"A", "1", "2", "3", "A"} : QStringList{"A", "1", "2", "3", "E"};
        project.points = {{QStringLiteral("A"), KxPoint3D(0, 0, 0), 7},
                          {QStringLiteral("E"), KxPoint3D(400.04, 0, 0.4), 7},
                          {QStringLiteral("R"), KxPoint3D(0, 100, 0), 3},
                          {QStringLiteral("Q"), KxPoint3D(0, -100, 0), 3},
                          {QStringLiteral("F"), KxPoint3D(400.04, 100, 0), 3}};
        model.SetKind(kind);
        model.SetPointCount(5);
        for (int i = 0; i < 5; ++i)
            model.SetPointName(i, names[i]);
        for (int end : {1, 2}) {
            model.SetOrientation(end, 0);
            model.SetConnectionReading(end, 100);
        }
        model.SetConnectionTargets(1, {{QStringLiteral("R"), 399.9990, true}, {QStringLiteral("Q"), 200, false}},
                                   0.0007);
        model.SetConnectionTargets(2, {{QStringLiteral("F"), 0, true}}, 0);
        const double angles[5] = {100, 200, 200, 200, 300};
        for (int i = 0; i < 5; ++i)
            model.SetObservation(i, angles[i], i < 4 ? 100 : 0, i < 4 && !ring ? 0.1 : 0);
    }

    KxPtCalcTaskProject project;
    KxRecordingFeedback feedback;
};
} // namespace

TEST_F(KxTraverseListsTest, GnssChainListsTheWalkAndTheClosingSimilarity)
{
    KxTraverseModel model(project, nullptr, KxCoreServices::Get());
    EnterGnss(model, 3);
    ASSERT_EQ(Reports().OpenFiles(), 1);
    ASSERT_EQ(model.CalculateGps(feedback, true), 1);
    ASSERT_EQ(model.StoreGpsTraverse(feedback), 0); // the face adds no points, but the list goes out
    const QString list = ListText();
    const QStringList lines = list.split(u'\n');
    auto line = [&](const QString& word) {
        for (const QString& l : lines)
            if (l.contains(word))
                return l.simplified();
        return QString();
    };
    EXPECT_TRUE(list.contains(QStringLiteral("GNSS-Zug"))) << list.toStdString();
    EXPECT_EQ(line(QStringLiteral("Anfangspunkt")),
              QStringLiteral("Anfangspunkt G0 y 100.000 <==== x 200.000 <==== H 50.000 <===="));
    EXPECT_EQ(line(QStringLiteral(" G1 ")),
              QStringLiteral("0.000 500.000 1.000 500.000 +25 +0 +10 G1 100.025 700.000 51.010"));
    EXPECT_EQ(line(QStringLiteral(" G2 ")),
              QStringLiteral("0.000 500.000 1.000 1000.000 +25 +0 +10 G2 100.050 <==== 1200.000 <==== 52.020 <===="));
    EXPECT_EQ(line(QStringLiteral("Endpunkt")),
              QStringLiteral("Endpunkt aus den Vektoren y 100.0000 x 1200.0000 H 52.0000"));
    EXPECT_EQ(line(QStringLiteral("Abschlussfehler")),
              QStringLiteral("Abschlussfehler fy 0.0500 m fx 0.0000 m fs 0.0500 m fh 0.0200 m"));
    EXPECT_EQ(line(QStringLiteral("Maßstab")), QStringLiteral("Maßstab 1.0000000012 Drehung 0.003183"));
    EXPECT_TRUE(feedback.Messages().isEmpty()) << feedback.Messages().join(u'\n').toStdString();
}

TEST_F(KxTraverseListsTest, GnssHeightsOnlyListsNoPositions)
{
    KxTraverseModel model(project, nullptr, KxCoreServices::Get());
    EnterGnss(model, 1);
    ASSERT_EQ(Reports().OpenFiles(), 1);
    ASSERT_EQ(model.CalculateGps(feedback, true), 1);
    model.StoreGpsTraverse(feedback);
    const QString list = ListText();
    EXPECT_TRUE(list.contains(QStringLiteral("51.010"))) << list.toStdString();
    EXPECT_FALSE(list.contains(QStringLiteral("100.025"))) << list.toStdString();
    EXPECT_FALSE(list.contains(QStringLiteral("+25"))) << list.toStdString();
    EXPECT_FALSE(list.contains(QStringLiteral("Maßstab"))) << list.toStdString();
}

TEST_F(KxTraverseListsTest, ConnectionListsShowTheUsedTargets)
{
    struct Case
    {
        bool ring;
        int kind;
        int connections; ///< "Anschluss auf" lines expected
    };
    // A plane ring lists its start only; a spatial one its end as well.
    for (const Case c : {Case{false, 2, 2}, Case{true, 2, 1}, Case{true, 3, 2}}) {
        SCOPED_TRACE(testing::Message() << "ring " << c.ring << " kind " << c.kind);
        KxTraverseModel model(project, nullptr, KxCoreServices::Get());
        EnterConnected(model, c.kind, c.ring);
        ASSERT_EQ(Reports().OpenFiles(), 1);
        ASSERT_EQ(c.kind == 2 ? model.Calculate2d(false, true) : model.Calculate3d(false, true), 1);
        model.StorePlanTraverse(feedback);
        const QString list = ListText();
        EXPECT_EQ(list.count(QStringLiteral("Anschluss auf")), c.connections) << list.toStdString();
        EXPECT_EQ(list.count(QStringLiteral("Richtungsanschlüsse des Polygonzuges")), 1) << list.toStdString();
        EXPECT_FALSE(list.contains(QStringLiteral(" Q "))) << list.toStdString();
        QString row;
        for (const QString& l : list.split(u'\n'))
            if (l.simplified().startsWith(QStringLiteral("R ")))
                row = l.simplified();
        EXPECT_EQ(row, QStringLiteral("R 0.0000 100.0000 399.99900 399.99900 0.00000 0.00100 100.000 0.002"));
        EXPECT_EQ(list.contains(QStringLiteral("Höhen: Linear (streckenproportional)")), c.kind == 3)
            << list.toStdString();
        Reports().CloseFiles();
        QFile::remove(folders.work + QStringLiteral("ORTELA.LST"));
    }
}

// The rectangle S -> 10.02 m north -> 20 m west -> 10 m south -> 20.04 m east back onto S, oriented by B due south
// of S (main direction north): fy = -0.04 m, fx = -0.02 m, so fL = -0.02 m along north and fQ = +0.04 m to its left.
// The legs along north share fL by length (-0.020 * 10.02 / 20.02 = -10.01 mm on the first; the southward leg's
// -9.99 mm along north moves its end north: +9.99 mm), the legs across share fQ (19.98 mm and 20.02 mm, both west).
// The program's four distance decimals show the split corrections in mm too; a ring lists no fL and fQ.
TEST_F(KxTraverseListsTest, RightAngleRectangleListsTheSplitCorrections)
{
    project.points = {{QStringLiteral("S"), KxPoint3D(0, 0, 0), 3}, {QStringLiteral("B"), KxPoint3D(0, -10, 0), 3}};
    KxTraverseModel model(project, nullptr, KxCoreServices::Get());
    const QList<KxTraverseModel::RightAngleLeg> legs = {{QStringLiteral("1"), 10.02, 0},
                                                        {QStringLiteral("2"), 20, -100},
                                                        {QStringLiteral("3"), 10, -100},
                                                        {QStringLiteral("S"), 20.04, -100}};
    ASSERT_EQ(Reports().OpenFiles(), 1);
    ASSERT_EQ(model.CalculateRightAngle(QStringLiteral("S"), QStringLiteral("B"), legs, false, feedback, true), 1);
    model.StoreRightAngleTraverse(feedback);
    const QString list = ListText();
    QStringList rows;
    for (const QString& line : list.split(u'\n'))
        rows.append(line.simplified());
    auto row = [&](const QString& start) {
        for (const QString& r : rows)
            if (r.startsWith(start))
                return r;
        return QString();
    };
    EXPECT_TRUE(list.contains(QStringLiteral("ohne Reduktion"))) << list.toStdString();
    EXPECT_EQ(row(QStringLiteral("B ")), QStringLiteral("B 0.0000 -10.0000 0.00000 200.00000 200.00000 10.000"));
    EXPECT_EQ(row(QStringLiteral("S Geradeaus")), QStringLiteral("S Geradeaus 0.0000 0.0000 0.0000"));
    EXPECT_EQ(row(QStringLiteral("0.0000 10.020")),
              QStringLiteral("0.0000 10.020 0.0000 -0.0100 +0 -10 0.0000 10.0200 0.0000 -0.0100 +0 -10"));
    EXPECT_EQ(row(QStringLiteral("300.0000 20.000")),
              QStringLiteral("300.0000 20.000 0.0200 0.0000 +20 +0 -20.0000 0.0000 -0.0200 0.0000 -20 +0"));
    EXPECT_EQ(row(QStringLiteral("200.0000 10.000")),
              QStringLiteral("200.0000 10.000 0.0000 0.0100 +0 +10 0.0000 -10.0000 0.0000 -0.0100 +0 -10"));
    EXPECT_EQ(row(QStringLiteral("1 Links")), QStringLiteral("1 Links 0.0000 10.0100"));
    EXPECT_EQ(row(QStringLiteral("S 0.0000")), QStringLiteral("S 0.0000 0.0000 <=== <==="));
    EXPECT_EQ(row(QStringLiteral("Abschlussfehler")),
              QStringLiteral("Abschlussfehler fy -0.0400 m fx -0.0200 m fs 0.0447 m"));
    EXPECT_EQ(row(QStringLiteral("Längsfehler")), QStringLiteral("Längsfehler Querfehler"));
    double m[7] = {};
    model.GetMisclosures(m);
    EXPECT_NEAR(m[kRatLongitudinal], -0.02, 1e-7); // the truncated ρ turns the main direction by 1e-7 gon
    EXPECT_NEAR(m[kRatLateral], 0.04, 1e-7);
}
