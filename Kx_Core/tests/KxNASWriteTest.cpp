// The delivery file of a building survey (KxNASWrite): a fixture survey written and read back by our pre-scan to
// the geometry the survey defines (the expected positions follow from the records by hand: the outline turned
// counter-clockwise, the courtyard clockwise, the arc's middle 2 m left of its 12 m chord for radius 10).
// The written file equals nas/GB_4711-2021.xml byte for byte, which nas/make_nas_delivery.py writes from the
// writer's element tables; xmllint accepts it, and GDAL's NAS driver reads it (nas/nas_delivery_oracle.py, with
// numpy's signed areas of the rings and the arc middle's distance from its chord; nas/GB_4711-2021.oracle holds
// the driver's coordinates, nas_oracle.py). The plausibility messages, the application number and the arc middle
// are checked on their own.

#include "nas/KxNASWrite.h"

#include "KxNASDeliveryCheck.h"
#include "KxPythonOracle.h"
#include "KxTestEnv.h"
#include "KxXMLFileCheck.h"
#include "nas/KxNASRead.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <map>

namespace
{
// Builds small surveys of lines and points in memory, has KxNASWrite turn them into a delivery
// file in a temporary folder and reads it back through KxNASRead::PreScan, so that writer and
// reader are held against each other. The fixture keeps the folder, the survey, the recorded notes
// and the parsed features; a test writes first and scans afterwards, because Feature searches only
// what PreScan filled in. Other tests call the checks and geometry helpers directly. An arc is
// stored as an extra vertex between its two ends, holding radius and marker instead of
// coordinates.
tagNASLINEX NASLine(const char* cls, std::vector<KxNASVertexX> vertices, int group = 0)
{
    tagNASLINEX line;
    line.m_Class = QString::fromLatin1(cls);
    // Class, dash and group make the name that expected messages quote: AX_Bauteil in group 2
    // becomes AX_Bauteil-2, and a line without a group ends in -0.
    line.m_Name = line.m_Class + QStringLiteral("-") + QString::number(group);
    line.m_Group = group;
    line.m_Vertices = std::move(vertices);
    return line;
}

// Sets only class, name and position; height, kind and accuracy level stay as the record's
// constructor leaves them until the caller fills them in.
tagNASPOINTX NASPoint(const char* cls, const char* name, double x, double y)
{
    tagNASPOINTX p;
    p.m_Class = QString::fromLatin1(cls);
    p.m_Name = QString::fromLatin1(name);
    p.m_X = x;
    p.m_Y = y;
    return p;
}

/// The fixture survey.
struct NASSurvey
{
    // The order of the records decides the ids the tests expect. Each of the two building points
    // yields a point feature and a position feature, ids 1 to 4; then come the building with 5,
    // the part with 6, the building line with 7 and the wall with 8. The courtyard takes no id of
    // its own, since it becomes the second ring of feature 5.
    NASSurvey()
    {
        // a building drawn clockwise, with a courtyard of its group drawn counter-clockwise
        lines.push_back(NASLine("AX_Gebaeude",
                                {{512000, 5700000}, {512000, 5700020}, {512020, 5700020}, {512020, 5700000},
                                 {512000, 5700000}},
                                1));
        // back() means the record pushed last, so attributes have to be set before the next
        // push_back. The courtyard that follows gets none and is tied to this outline by sharing
        // group 1.
        lines.back().m_BuildingFunction = 2000;
        lines.back().m_Storeys = 2;
        lines.push_back(NASLine("AX_Gebaeude",
                                {{512005, 5700005}, {512010, 5700005}, {512010, 5700010}, {512005, 5700010},
                                 {512005, 5700005}},
                                1));
        // a building part of construction 1000 outside the building
        lines.push_back(NASLine("AX_Bauteil",
                                {{512100, 5700100}, {512105, 5700100}, {512105, 5700105}, {512100, 5700100}}, 2));
        lines.back().m_Construction = 1000;
        // a special building line of three positions
        lines.push_back(NASLine("AX_BesondereGebaeudelinie", {{512000, 5700030}, {512010, 5700030}, {512020, 5700031}}));
        lines.back().m_Condition = 1000;
        // an arc of radius 10 over a chord of 12
        lines.push_back(NASLine("AX_SonstigesBauwerkOderSonstigeEinrichtung",
                                {{512030, 5700000}, {10.0, -1.0}, {512042, 5700000}}, 3));
        lines.back().m_Function = 1610;
        // Replaces the name made of class and group, so the note about arcs says Mauer.
        lines.back().m_Name = QStringLiteral("Mauer");
        points.push_back(NASPoint("AX_BesondererGebaeudepunkt", "1", 512020, 5700020));
        points.back().m_Height = 0.04;
        // 2e-6 beside the outline's corner: on no line
        points.push_back(NASPoint("AX_BesondererGebaeudepunkt", "2", 512020.000002, 5700000));
        points.back().m_Kind = 1000;
        points.back().m_AccuracyLevel = 1100;
        points.back().m_Height = -0.06;
        // two coordinates with a zone prefix, of a class that is not written
        points.push_back(NASPoint("AX_Grenzpunkt", "3", 32512345.67, 5700000));
        // A second prefixed coordinate that must not add a second message: the expected findings
        // hold the note about the prefix once.
        points.push_back(NASPoint("AX_Grenzpunkt", "4", 32512346.0, 5700001));
    }

    // WriteXMLFile may change these records in place: a ring running the wrong way is turned, and
    // the radii of its arcs are negated with it.
    std::vector<tagNASLINEX> lines;
    std::vector<tagNASPOINTX> points;
};

// GoogleTest builds a new fixture object for each test, so turned lines, recorded notes and
// written files do not carry over from one test to the next.
class KxNASWriteTest : public ::testing::Test
{
protected:
    // Checks with EXPECT because GoogleTest's ASSERT macros work only in functions returning void.
    // The path is therefore returned even when the write failed, and the notes of the write stay
    // in feedback.
    QString Write(const QString& name)
    {
        const QString path = dir.filePath(name);
        EXPECT_EQ(KxNASWrite::WriteXMLFile(path, survey.lines, survey.points, kxtest::NASDeliveryStamp(), feedback),
                  1);
        return path;
    }

    // Finds the nth feature of a class in file order, counting from 0, and returns null when the
    // class has too few. The pointer is borrowed from features and is valid only as long as the
    // entry there.
    const tagFEATUREMEMBER* Feature(const QString& cls, int nth = 0) const
    {
        // The class is compared before nth is counted down, so other classes do not use it up:
        // with nth = 1 the first match lowers it to 0 and the second match is returned.
        for (const auto& f : features)
            if (f->m_Class == cls && nth-- == 0) return f.get();
        return nullptr;
    }

    // The folder and what was written into it are deleted when the fixture is destroyed.
    QTemporaryDir dir;
    NASSurvey survey;
    KxRecordingFeedback feedback;
    KxNASFeatures features;
};

TEST_F(KxNASWriteTest, WritesTheSurveyOurPreScanReadsBack)
{
    const QString path = Write(QStringLiteral("GB_4711-2021.xml"));
    // A recorder of its own: writing this survey raises notes on purpose, while reading the result
    // back must raise none.
    KxRecordingFeedback reading;
    EXPECT_EQ(KxNASRead::CheckIntegrity(path, 1, QStringLiteral("NAS"), reading), 1);
    QStringList crsList;
    QString defaultCrs;
    // ASSERT instead of EXPECT, because the lines below index features and dereference what
    // Feature finds, which needs a completed scan.
    ASSERT_EQ(KxNASRead::PreScan(path, &crsList, defaultCrs, features, 1, dir.path() + u'/', reading), 1);
    EXPECT_TRUE(reading.Notes().isEmpty()) << reading.Notes().join(u'\n').toStdString();
    EXPECT_EQ(crsList, QStringList({QStringLiteral("ETRS89_UTM32")}));
    EXPECT_EQ(defaultCrs, QStringLiteral("ETRS89_UTM32"));

    std::map<QString, int> classes;
    for (const auto& f : features)
        ++classes[f->m_Class];
    // The map must match exactly. Neither AX_Grenzpunkt record may appear, the two AX_Gebaeude
    // lines of group 1 count as one building, and each building point brings one AX_PunktortAG
    // with it.
    const std::map<QString, int> expected{{QStringLiteral("AX_BesondererGebaeudepunkt"), 2},
                                          {QStringLiteral("AX_PunktortAG"), 2},
                                          {QStringLiteral("AX_Gebaeude"), 1},
                                          {QStringLiteral("AX_Bauteil"), 1},
                                          {QStringLiteral("AX_BesondereGebaeudelinie"), 1},
                                          {QStringLiteral("AX_SonstigesBauwerkOderSonstigeEinrichtung"), 1}};
    EXPECT_EQ(classes, expected);
    // Ids run without gaps in file order. The argument fills only the last digit of a fixed run of
    // zeros, so this pattern holds up to 9 features.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(features[static_cast<std::size_t>(i)]->m_Id, QStringLiteral("DE_000000000000%1").arg(i + 1));
    // Ids 2 and 4 are the position features; each refers back to the point written just before it,
    // 1 and 3.
    EXPECT_EQ(Feature(QStringLiteral("AX_PunktortAG"))->m_PartOfId, QStringLiteral("DE_0000000000001"));
    EXPECT_EQ(Feature(QStringLiteral("AX_PunktortAG"), 1)->m_PartOfId, QStringLiteral("DE_0000000000003"));
    EXPECT_EQ(Feature(QStringLiteral("AX_PunktortAG"))->GetQuality().m_AccuracyLevel, QStringLiteral("2100"));
    // The survey's 512020.000002 is written as 512020.00, so the double read back is exactly
    // 512020 and can be compared without a tolerance.
    EXPECT_EQ(Feature(QStringLiteral("AX_PunktortAG"), 1)->m_X, (std::vector<double>{512020.0})) << "two decimals";
    EXPECT_EQ(Feature(QStringLiteral("AX_Gebaeude"))->m_Functions, QStringLiteral("2000"));

    // The outline counter-clockwise, a part break, the courtyard clockwise; a straight curve per segment repeats
    // each junction.
    const tagFEATUREMEMBER* building = Feature(QStringLiteral("AX_Gebaeude"));
    // Four edges of two positions give 8 entries for the outline, one 1e100 marks the break, and 8
    // more follow for the courtyard: 17 in all. The same index must hold the break in both lists.
    const std::vector<double> xs{512000, 512020, 512020, 512020, 512020, 512000, 512000, 512000, 1e100,
                                 512005, 512005, 512005, 512010, 512010, 512010, 512010, 512005};
    const std::vector<double> ys{5700000, 5700000, 5700000, 5700020, 5700020, 5700020, 5700020, 5700000, 1e100,
                                 5700005, 5700010, 5700010, 5700010, 5700010, 5700005, 5700005, 5700005};
    EXPECT_EQ(building->m_X, xs);
    EXPECT_EQ(building->m_Y, ys);
    const tagFEATUREMEMBER* wall = Feature(QStringLiteral("AX_SonstigesBauwerkOderSonstigeEinrichtung"));
    EXPECT_EQ(wall->m_VertexKinds, QStringList(3, QStringLiteral("gml:Arc")));
    EXPECT_EQ(wall->m_X, (std::vector<double>{512030, 512036, 512042}));
    // A positive radius bulges to the left of the direction of travel. The chord runs east, so the
    // middle lies north of it, at 5700000 + 2, and halfway along at 512036.
    EXPECT_EQ(wall->m_Y, (std::vector<double>{5700000, 5700002, 5700000}));
    EXPECT_EQ(Feature(QStringLiteral("AX_BesondereGebaeudelinie"))->m_X.size(), 4u) << "two curves of two positions";
}

TEST_F(KxNASWriteTest, WritesTheSurveyAsTheExpectedFileByteForByte)
{
    kxtest::ExpectNASDeliveryFile(Write(QStringLiteral("GB_4711-2021.xml")));
}

TEST_F(KxNASWriteTest, CommentTakesTheClocksOwnZoneNotTheMachines)
{
    const QByteArray written = kxtest::NASDeliveryBytes(Write(QStringLiteral("GB_4711-2021.xml")));
    EXPECT_TRUE(written.contains("Erstellt am 2021-03-04 um 06:06:07  -->"));
    EXPECT_TRUE(written.contains("timeStamp=\"2021-03-04T05:06:07Z\""));
    EXPECT_TRUE(written.contains("<beginnt>2021-03-04T05:06:07Z</beginnt>"));
    // The stamp's own zone is one hour ahead of UTC. The comment shows its local 06:06:07, while
    // values ending in Z must be converted to 05:06:07; this check catches a local time that was
    // merely labelled Z.
    EXPECT_FALSE(written.contains("T06:06:07Z"));
}

TEST_F(KxNASWriteTest, XmllintAcceptsTheFileAndGdalReadsItsPointsHoleAndArc)
{
    const QString path = Write(QStringLiteral("GB_4711-2021.xml"));
    // A fatal failure inside the helper ends only the helper. The wrapper passes it on, so the
    // test stops here and does not go on to the oracle with a rejected file.
    ASSERT_NO_FATAL_FAILURE(kxtest::ExpectXmllintAccepts(path));
    QString missing, error;
    const QStringList rows = kxtest::RunPythonOracle(kxtest::DataPath(QStringLiteral("nas/nas_delivery_oracle.py")),
                                                     {path}, missing, error);
    ASSERT_TRUE(missing.isEmpty()) << missing.toStdString();
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    // True values of the survey: the 20 m square outline counter-clockwise (+400 m²), its 5 m courtyard clockwise
    // (-25 m²), the building part's half of a 5 m square, the sagitta 10 - sqrt(10² - 6²) = 2 m to the left; the
    // position features point at their building points.
    const QStringList expected{
        QStringLiteral("count AX_BesondererGebaeudepunkt 2"),
        QStringLiteral("count AX_PunktortAG 2"),
        QStringLiteral("point DE_0000000000002 512020.000 5700020.000"),
        QStringLiteral("point DE_0000000000004 512020.000 5700000.000"),
        QStringLiteral("count AX_Gebaeude 1"),
        QStringLiteral("ring DE_0000000000005 0 400.000000"),
        QStringLiteral("ring DE_0000000000005 1 -25.000000"),
        QStringLiteral("count AX_Bauteil 1"),
        QStringLiteral("ring DE_0000000000006 0 12.500000"),
        QStringLiteral("count AX_BesondereGebaeudelinie 1"),
        QStringLiteral("count AX_SonstigesBauwerkOderSonstigeEinrichtung 1"),
        QStringLiteral("arc DE_0000000000008 2.000000000"),
        QStringLiteral("relation DE_0000000000002 istTeilVon DE_0000000000001"),
        QStringLiteral("relation DE_0000000000004 istTeilVon DE_0000000000003"),
    };
    // The lists are compared as a whole, so the order counts as well: classes in file order with
    // their geometries beneath them, the relations last.
    EXPECT_EQ(rows, expected);
}

TEST_F(KxNASWriteTest, WritesWhatGdalsNasDriverRead)
{
    const QString path = Write(QStringLiteral("GB_4711-2021.xml"));
    QStringList crsList;
    QString defaultCrs;
    ASSERT_EQ(KxNASRead::PreScan(path, &crsList, defaultCrs, features, 1, dir.path() + u'/', feedback), 1);
    QFile file(kxtest::DataPath(QStringLiteral("nas/GB_4711-2021.oracle")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    std::map<QString, int> gdalCounts, ourCounts;
    for (const auto& f : features)
        ++ourCounts[f->m_Class];
    int geometries = 0;
    QTextStream in(&file);
    while (!in.atEnd()) {
        // Two kinds of row are used. A "count" row has four fields, with the class in the third
        // and the number in the fourth; a "geom" row has the feature id in the third and its
        // coordinates from the fourth on. Other rows are passed over.
        const QStringList row = in.readLine().split(u' ', Qt::SkipEmptyParts);
        if (row.size() == 4 && row.at(0) == QStringLiteral("count")) gdalCounts[row.at(2)] = row.at(3).toInt();
        if (row.size() < 3 || row.at(0) != QStringLiteral("geom")) continue;
        // Matched by id and not by position, so the order of the geometries in the oracle does not
        // matter.
        const tagFEATUREMEMBER* f = nullptr;
        for (const auto& candidate : features)
            if (candidate->m_Id == row.at(2)) f = candidate.get();
        ASSERT_NE(f, nullptr) << row.at(2).toStdString();
        // GDAL joins the curves of a ring; ours repeat each junction
        QStringList ours;
        for (std::size_t i = 0; i < f->m_X.size(); ++i) {
            // Only a direct repeat is dropped, so the closing position of a ring stays although it
            // equals the first one. For the building the 17 entries shrink to 5 outline positions,
            // the separator and 5 courtyard positions.
            if (i > 0 && f->m_X[i] == f->m_X[i - 1] && f->m_Y[i] == f->m_Y[i - 1]) continue;
            if (f->m_X[i] == 1e100) {
                ours << QStringLiteral("|");
                continue;
            }
            // Twelve significant digits leave five decimals behind a seven-digit north value, more
            // than the two that are written, and this format drops trailing zeros.
            ours << QString::number(f->m_X[i], 'g', 12) << QString::number(f->m_Y[i], 'g', 12);
        }
        EXPECT_EQ(ours, row.mid(3)) << row.at(2).toStdString();
        ++geometries;
    }
    // Two position features and four line features carry geometry; the two building points
    // themselves have none. Without this count, an oracle without geometry rows would pass the
    // loop unnoticed.
    EXPECT_EQ(geometries, 6);
    EXPECT_EQ(ourCounts, gdalCounts);
}

TEST_F(KxNASWriteTest, KeepsTheArcSideWhenARingIsTurned)
{
    // Clockwise, its last edge running west with an arc bulging south (to the left of the edge).
    std::vector<tagNASLINEX> lines{NASLine("AX_Gebaeude",
                                           {{512000, 5700000}, {512000, 5700012}, {512012, 5700012},
                                            {512012, 5700000}, {10.0, -1.0}, {512000, 5700000}},
                                           1)};
    lines[0].m_BuildingFunction = 2000;
    const QString path = dir.filePath(QStringLiteral("GB_1.xml"));
    KxNASWriteStamp stamp{QDateTime(QDate(2021, 3, 4), QTime(5, 6, 7), Qt::UTC), QString(), QDate()};
    ASSERT_EQ(KxNASWrite::WriteXMLFile(path, lines, {}, stamp, feedback), 1);
    QStringList crsList;
    QString defaultCrs;
    ASSERT_EQ(KxNASRead::PreScan(path, &crsList, defaultCrs, features, 1, dir.path() + u'/', feedback), 1);
    ASSERT_EQ(features.size(), 1u);
    const tagFEATUREMEMBER& ring = *features[0];
    // The first gml:Arc entry must be at index 0, which makes entries 0 to 2 the start, middle and
    // end of the arc; the next checks rely on that when they read index 1.
    const qsizetype arc = ring.m_VertexKinds.indexOf(QStringLiteral("gml:Arc"));
    ASSERT_EQ(arc, 0) << "the turned ring starts with the arc";
    EXPECT_EQ(ring.m_X[1], 512006.0);
    EXPECT_EQ(ring.m_Y[1], 5699998.0) << "the middle stays south of the edge";
    // The last edge ran west from 512012 to 512000, where left is south. After the turn it is the
    // first edge and runs east, so left would be north; only radius -10 keeps the middle at
    // 5700000 - 2 = 5699998.
    EXPECT_EQ(lines[0].m_Vertices[1].x, -10.0) << "the caller's record is turned, its radius negated";
}

TEST_F(KxNASWriteTest, ReportsTheFindingsOfTheSurvey)
{
    Write(QStringLiteral("GB_4711-2021.xml"));
    // The order belongs to the expectation: findings on points come before those on lines, and the
    // summary closes the list. Point 1 is absent because it lies on the outline's corner (512020,
    // 5700020).
    const QStringList expected{
        QStringLiteral("NASWrite: Der Punkt 2 muss Teil einer Polylinie sein, ist er aber nicht. Bitte korrigieren Sie "
                       "dies."),
        QStringLiteral("NASWrite: Die Koordinaten dürfen nur ohne Kennziffer abgegeben werden. Bitte korrigieren Sie "
                       "dies."),
        QStringLiteral("NASWrite: Das Bauteil AX_Bauteil-2 liegt außerhalb des Gebäudeumrings. Das dürfen aber nur "
                       "Bauteile vom Typ Tiefgarage oder Keller. Bitte korrigieren Sie dies."),
        QStringLiteral("NASWrite: Die besondere Gebäudelinie AX_BesondereGebaeudelinie-0 besitzt mehr als 2 "
                       "Stützpunkte. Eine besondere Gebäudelinie darf aber nur aus genau 2 Stützpunkten bestehen. "
                       "Bitte korrigieren Sie dies."),
        QStringLiteral("NASWrite: Die Line Mauer enthält Bögen. Falls Sie die Daten in Bayern abgeben wollen, müssen "
                       "Sie die Bögen erst annähern, da diese in Bayern aufgelöst wurden."),
        QStringLiteral("NASWrite: Während des Exports der NAS XML-Daten wurden Warnungen aufgezeichnet."),
    };
    EXPECT_EQ(feedback.Notes(), expected);
}

TEST_F(KxNASWriteTest, TakesTheApplicationNumberFromTheFileName)
{
    // A number and a note do not exclude each other: X_12_3.xml yields 12 and is still noted,
    // because it does not start with GB_. A missing year alone, as in GB_4711.xml, raises no note.
    const struct
    {
        const char* name;
        const char* number;
        bool noted;
    } cases[] = {
        {"GB_4711-2021.xml", "4711", false},
        {"GB_4711.xml", "4711", false},
        {"Aufmass.xml", "", true},
        {"X_12_3.xml", "12", true},
    };
    for (const auto& c : cases) {
        // The folder in front makes sure that the number is taken from the last part of the path.
        EXPECT_EQ(KxNASWrite::ApplicationNumber(QStringLiteral("/some/folder/") + QString::fromLatin1(c.name)),
                  QString::fromLatin1(c.number))
            << c.name;
        survey.lines.clear();
        survey.points.clear();
        KxRecordingFeedback noted;
        // With no lines and no points, the file name is the only thing left that can cause a
        // finding. The list needs a variable because the writer may change the lines it is given.
        std::vector<tagNASLINEX> none;
        KxNASWriteStamp stamp{QDateTime(QDate(2021, 3, 4), QTime(5, 6, 7), Qt::UTC), QString(), QDate()};
        KxNASWrite::WriteXMLFile(dir.filePath(QString::fromLatin1(c.name)), none, {}, stamp, noted);
        // the finding and the summary of findings
        EXPECT_EQ(noted.Notes().size(), c.noted ? 2 : 0) << c.name;
        if (c.noted && !noted.Notes().isEmpty()) {
            EXPECT_TRUE(noted.Notes().at(0).contains(QStringLiteral("GB_<Antragsnummer>-<Jahr>")));
        }
    }
}

TEST_F(KxNASWriteTest, PutsTheArcMiddleOnTheSagitta)
{
    // Half the chord is 6, so for radius 10 the centre lies sqrt(100 - 36) = 8 from the chord.
    // Marker -1 takes the short arc, 10 - 8 = 2, and marker -2 the long one, 10 + 8 = 18. A
    // negative radius puts the middle to the right of the chord. Radius -6 is a half circle: the
    // centre lies on the chord and the middle is 6 away.
    const struct
    {
        double r;
        double marker;
        double my; ///< the middle's north for a chord from (0, 0) to (12, 0)
    } cases[] = {
        {10.0, -1.0, 2.0},
        {-10.0, -1.0, -2.0},
        {10.0, -2.0, 18.0},
        {-6.0, -1.0, -6.0},
    };
    for (const auto& c : cases) {
        double mx = 0.0, my = 0.0;
        ASSERT_TRUE(KxNASWrite::ArcMiddle(0, 0, 12, 0, c.r, c.marker, mx, my)) << c.r;
        EXPECT_NEAR(mx, 6.0, 1e-12) << c.r;
        EXPECT_NEAR(my, c.my, 1e-12) << c.r << " " << c.marker;
    }
    double mx = 0.0, my = 0.0;
    // For radius 5 the root would be taken of 25 - 36, so no circle fits both ends. A radius of
    // exactly half the chord, as in the last row above, is the limit that still succeeds.
    EXPECT_FALSE(KxNASWrite::ArcMiddle(0, 0, 12, 0, 5.0, -1.0, mx, my)) << "a chord longer than the diameter";
}

TEST_F(KxNASWriteTest, WritesAnArcOverAChordLongerThanItsDiameterStraightWithAWarning)
{
    std::vector<tagNASLINEX> lines{NASLine("AX_SonstigesBauwerkOderSonstigeEinrichtung",
                                           {{512030, 5700000}, {5.0, -1.0}, {512042, 5700000}}, 3)};
    lines[0].m_Function = 1610;
    lines[0].m_Name = QStringLiteral("Mauer");
    const QString path = dir.filePath(QStringLiteral("GB_2-2021.xml"));
    ASSERT_EQ(KxNASWrite::WriteXMLFile(path, lines, {}, kxtest::NASDeliveryStamp(), feedback), 1);
    // value(0) yields an empty string if no note was recorded, so the comparison fails cleanly
    // where at(0) would be out of range. Only the first note is compared, since others may follow
    // it.
    EXPECT_EQ(feedback.Notes().value(0), QStringLiteral("NASWrite: Der Bogen der Linie Mauer ist l\u00e4nger als sein "
                                                        "Durchmesser erlaubt und wird als Gerade geschrieben."));
    QStringList crsList;
    QString defaultCrs;
    ASSERT_EQ(KxNASRead::PreScan(path, &crsList, defaultCrs, features, 1, dir.path() + u'/', feedback), 1);
    ASSERT_EQ(features.size(), 1u);
    // The extra arc vertex is gone from the file: what remains is one straight segment with its
    // two ends, 12 m apart.
    EXPECT_EQ(features[0]->m_VertexKinds, QStringList(2, QStringLiteral("gml:LineStringSegment")));
    EXPECT_EQ(features[0]->m_X, (std::vector<double>{512030, 512042}));
}

TEST_F(KxNASWriteTest, ChecksPointsAndCrossings)
{
    const std::vector<tagNASLINEX> lines{
        NASLine("AX_Gebaeude", {{0, 1}, {10, 1}, {10, 11}, {0, 11}, {0, 1}}, 1),
        NASLine("AX_Gebaeude", {{10, 11}, {20, 11}, {20, 21}, {10, 11}}, 2),     // touches at a shared vertex
        NASLine("AX_Firstlinie", {{5, 5}, {15, 5.5}}),                           // crosses the first outline
    };
    KxRecordingFeedback checked;
    KxNASWrite::CheckLines(lines, checked);
    // The ridge line starts inside the first outline and leaves it through the edge at x = 10,
    // halfway between (5, 5) and (15, 5.5), which gives 5.25. The corner (10, 11) shared by the
    // two buildings must not be reported.
    EXPECT_EQ(checked.Notes(), QStringList({QStringLiteral("NASWrite: Es gibt an der Koordinate R = 10.00 H = 5.25 "
                                                           "einen unerlaubten Schnittpunkt. Bitte korrigieren Sie dies.")}));
    // A stands on the outline's corner (10, 1). B is 2e-6 beside it, twice the tolerance, and is
    // the only one noted. The blanks around the name must be gone in the message.
    const std::vector<tagNASPOINTX> points{NASPoint("AX_BesondererGebaeudepunkt", " A ", 10, 1),
                                           NASPoint("AX_BesondererGebaeudepunkt", " B ", 10.000002, 1)};
    KxRecordingFeedback pointChecks;
    KxNASWrite::CheckPoints(lines, points, pointChecks);
    ASSERT_EQ(pointChecks.Notes().size(), 1);
    EXPECT_TRUE(pointChecks.Notes().at(0).startsWith(QStringLiteral("NASWrite: Der Punkt B muss")));
}

// A building point lies on a line when a position of some line is within 1e-6 in both coordinates: across the
// cells of the lookup, beside another point of its place, and never on an arc's marker; other classes are not
// checked. The notes follow the order of the points.
TEST_F(KxNASWriteTest, BuildingPointsOffEveryPositionAreNotedInTheirOrder)
{
    // In the first line, {3, -1} is an arc of radius 3 from (5, 5) to (6, 5). Point E has these
    // same numbers as its coordinates and must still count as lying on no line.
    const std::vector<tagNASLINEX> lines{NASLine("AX_Gebaeude", {{1.00001, 1}, {5, 5}, {3, -1}, {6, 5}}, 1),
                                         NASLine("AX_BesondereGebaeudelinie", {{7, 7}, {8, 8}}, 2)};
    const struct
    {
        const char* cls;
        const char* name;
        double x, y;
        bool noted;
    } cases[] = {
        {"AX_BesondererGebaeudepunkt", "A", 5, 5, false},                 // on a vertex
        {"AX_BesondererGebaeudepunkt", "B", 1.0000095, 1, false},         // 5e-7 off, across a cell's edge
        {"AX_BesondererGebaeudepunkt", "C", 7.0000008, 6.9999993, false}, // within the tolerance in x and y
        {"AX_BesondererGebaeudepunkt", "D", 7.000002, 7, true},           // 2e-6 off in x
        {"AX_BesondererGebaeudepunkt", "E", 3, -1, true},                 // where the arc's marker stands
        {"AX_Grenzpunkt", "F", 100, 100, false},                          // not a building point
        {"AX_BesondererGebaeudepunkt", "G", 8, 8.0000011, true},          // 1.1e-6 off in y
        {"AX_BesondererGebaeudepunkt", "H", 5, 5, false},                 // the place of A once more
    };
    std::vector<tagNASPOINTX> points;
    QStringList expected;
    for (const auto& c : cases) {
        points.push_back(NASPoint(c.cls, c.name, c.x, c.y));
        // The expected notes come from the same table in the same pass, so they follow the order
        // of the points. F is far from every line but is not expected, as its class is left out of
        // the check.
        if (c.noted) expected << QStringLiteral("NASWrite: Der Punkt %1 muss").arg(QLatin1String(c.name));
    }
    KxRecordingFeedback checked;
    KxNASWrite::CheckPoints(lines, points, checked);
    // The loop below indexes the recorded notes by the expected ones, so the sizes must agree
    // before it starts.
    ASSERT_EQ(checked.Notes().size(), expected.size());
    for (qsizetype k = 0; k < expected.size(); ++k)
        EXPECT_TRUE(checked.Notes().at(k).startsWith(expected.at(k))) << checked.Notes().at(k).toStdString();
}

TEST_F(KxNASWriteTest, OnlyUndergroundPartsMayLieOutsideTheBuildings)
{
    // The part is 4 wide. From 20 it lies wholly outside, from 2 it covers 2..6 and lies inside,
    // and from 8 it reaches 12 and sticks out by 2, which already counts as outside. Constructions
    // 2000 and 2100 are exempt, 1000 is not.
    const struct
    {
        int construction;
        double x0; ///< the part's west edge; the building covers 0..10
        bool noted;
    } cases[] = {{1000, 20, true}, {2000, 20, false}, {2100, 20, false}, {1000, 2, false}, {1000, 8, true}};
    for (const auto& c : cases) {
        std::vector<tagNASLINEX> lines{
            NASLine("AX_Gebaeude", {{0, 1}, {10, 1}, {10, 11}, {0, 11}, {0, 1}}, 1),
            NASLine("AX_Bauteil", {{c.x0, 2}, {c.x0 + 4, 2}, {c.x0 + 4, 4}, {c.x0, 2}}, 2)};
        lines[1].m_Construction = c.construction;
        KxRecordingFeedback checked;
        KxNASWrite::CheckLines(lines, checked);
        // Searches all notes for this one: a part starting at 8 also cuts the building's edge at x
        // = 10, so other findings may stand beside it.
        const bool noted = std::any_of(checked.Notes().begin(), checked.Notes().end(), [](const QString& note) {
            return note.startsWith(QStringLiteral("NASWrite: Das Bauteil AX_Bauteil-2 liegt au\u00dferhalb"));
        });
        EXPECT_EQ(noted, c.noted) << c.construction << " at " << c.x0;
    }
}

TEST_F(KxNASWriteTest, WritesAnEmptyCollectionWithoutEnvelopeWhenNothingIsWritten)
{
    survey.lines.clear();
    // A point of a class that is not written, in place of an empty list: the count of 0 and the
    // absent envelope must follow from what is written, not from the records handed in.
    survey.points = {NASPoint("AX_Grenzpunkt", "3", 512000, 5700000)};
    const QString path = Write(QStringLiteral("GB_1-2021.xml"));
    const QByteArray written = kxtest::NASDeliveryBytes(path);
    EXPECT_TRUE(written.contains("<wfs:FeatureCollection numberMatched=\"0\""));
    EXPECT_TRUE(written.contains("</wfs:FeatureCollection>"));
    EXPECT_FALSE(written.contains("wfs:boundedBy"));
    EXPECT_FALSE(written.contains("wfs:member"));
    ASSERT_NO_FATAL_FAILURE(kxtest::ExpectXmllintAccepts(path));
}

TEST_F(KxNASWriteTest, TellsInsideFromOutside)
{
    const tagNASLINEX square = NASLine("AX_Gebaeude", {{0, 1}, {10, 1}, {10, 11}, {0, 11}, {0, 1}});
    // Three answers: 1 inside, 0 outside, -1 on a corner of the line. The corner has a tolerance,
    // so 5e-7 beside (10, 1) in both directions still gives -1. As -1 also converts to true, a
    // caller has to compare with 1 to mean inside.
    const struct
    {
        double x, y;
        int expected;
    } cases[] = {{5, 5, 1}, {15, 5, 0}, {10, 1, -1}, {10.0000005, 1.0000005, -1}, {5, 12, 0}, {-1, 5, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(KxNASWrite::PosToLine(c.x, c.y, square), c.expected) << c.x << " " << c.y;
}

TEST_F(KxNASWriteTest, CountsIdsUp)
{
    // The id is changed in place. Leading zeros keep the width when a digit carries, 0009 to 0010,
    // and the number grows by a digit when there is no room left, 99 to 100.
    const struct
    {
        const char* from;
        const char* to;
    } cases[] = {{"DE_0000000000001", "DE_0000000000002"}, {"_LINES_0009", "_LINES_0010"}, {"_P_99", "_P_100"}};
    for (const auto& c : cases) {
        QString id = QString::fromLatin1(c.from);
        KxNASWrite::IncreName(id);
        EXPECT_EQ(id, QString::fromLatin1(c.to));
    }
}

TEST_F(KxNASWriteTest, RefusesAFileThatCannotBeCreated)
{
    // The folder "missing" is not created in the temporary directory, so the file cannot be opened
    // for writing. Failure to create it arrives as a thrown int and not as a return value; the
    // test checks the type only.
    KxNASWriteStamp stamp{QDateTime(QDate(2021, 3, 4), QTime(5, 6, 7), Qt::UTC), QString(), QDate()};
    EXPECT_THROW(KxNASWrite::WriteXMLFile(dir.filePath(QStringLiteral("missing/GB_1.xml")), survey.lines,
                                          survey.points, stamp, feedback),
                 int);
}
} // namespace
