// ProVI pairs: the file names from an "A" or a "T" name, the fixture chain in the column and in the keyword layout
// onto the main points scipy.special.fresnel gives (with the station gap and the superelevation stretches of
// "UDAT"), the fit of a code without element type within 1 mm of the fresnel clothoid, the code 7 radii cases, a
// "UB" record of method 7, the gradient roundings of type 0 and 3, the gradient code 2108, and save, load and save
// again byte for byte. Fixtures from tests/data/axisformats/provi/make_fixtures.py.

#include "axis/formats/KxAxisProviFile.h"

#include "KxAxisLoadingFormats.h"
#include "KxDtmRegisterComputationResources.h"
#include "KxTestEnv.h"
#include "api/KxProject.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "axis/KxAxisFormats.h"
#include "axis/KxHzElement.h"
#include "axis/KxVtElement.h"
#include "axis/formats/KxAxisFileFormats.h"
#include "axis/formats/KxAxisVerticalLoad.h"
#include "files/KxFile.h"
#include "profile/KxProfilesFacade.h"
#include "testsupport/KxTestProject.h"
#include "tests/KxRecordingReports.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace kxaxisprovifiletest
{
/// The main points of the fixture chain (station, x, y, bearing in gon) from scipy.special.fresnel.
struct MainPoint
{
    double station, x, y, bearing;
};
// Element i of the chain runs from entry i to entry i + 1, so six points bound five elements:
// straight, clothoid, arc, clothoid, straight. The bearings fit an arc of radius 200: over its 60
// m the bearing turns by 60 / 200 = 0.3 rad = 19.0986 gon, from 57.9577 to 77.0563, and each 50 m
// clothoid turns by 50 / (2 * 200) = 0.125 rad = 7.9577 gon.
constexpr MainPoint kMainPoints[] = {
    {1000.000000, 3512345.678000, 5612345.678000, 50.000000000},
    {1100.000000, 3512416.388678, 5612416.388678, 50.000000000},
    {1150.000000, 3512453.160310, 5612450.217319, 57.957747155},
    {1210.000000, 3512505.317211, 5612479.419006, 77.056340326},
    {1260.000000, 3512553.377019, 5612493.085926, 85.014087480},
    {1340.000000, 3512631.170743, 5612511.744341, 85.014087480},
};
/// The clothoid's point at station 1125 (printed by make_fixtures.py from scipy.special.fresnel).
constexpr double kMiddleX = 3512434.248751;
// A point halfway along the 50 m clothoid from 1100 to 1150. Checking it as well as the end
// catches a curve that meets both main points but bends differently in between.
constexpr double kMiddleY = 5612433.880492;

QString Fixture(const QString& name)
{
    return kxtest::DataFolder() + QStringLiteral("/axisformats/provi/") + name;
}

// A file that cannot be opened gives a marker text and not an empty array, so a comparison can
// tell a missing file from an empty one. Two missing files compare as equal.
QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// An existing file of that name is replaced. The bytes are on disk when the function returns,
// because the QFile closes in its destructor, so a reader can open the path straight afterwards. A
// failed ASSERT here leaves only this helper; the calling test goes on.
void Put(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

/// Every element starts at its main point and ends within 1 mm of the next.
void ExpectChain(const KxAxis& axis)
{
    // The count is a fatal check because the loop dereferences five elements.
    ASSERT_EQ(axis.GetHzElementCount(), 5);
    for (std::int64_t i = 0; i < 5; ++i) {
        const KxHzElement& element = *axis.GetHzElement(i);
        KxPoint start, end;
        element.GetStart(&start);
        // GetEnd hands back two results: it fills the point and returns the bearing there in gon.
        const double bearing = element.GetEnd(&end);
        // Stations keep running through the station gap, so the third element must start at 1150
        // here; the gap itself comes back separately in the load additions.
        EXPECT_NEAR(element.GetStartStation(), kMainPoints[i].station, 1e-6) << i;
        EXPECT_NEAR(std::hypot(start.x - kMainPoints[i].x, start.y - kMainPoints[i].y), 0.0, 1e-3) << i;
        EXPECT_NEAR(std::hypot(end.x - kMainPoints[i + 1].x, end.y - kMainPoints[i + 1].y), 0.0, 1e-3) << i;
        EXPECT_NEAR(bearing, kMainPoints[i + 1].bearing, 1e-4) << i;
    }
    // The arc is the element at index 2. Its curvature is the inverse of the radius, 1 / 200 =
    // 0.005, and it is positive because the arc bends to the right, the way bearings grow.
    EXPECT_NEAR(axis.GetHzElement(2)->GetStartCurvature(), 1.0 / 200.0, 1e-12);
}

// Holds everything one read produces together with the recorders the reader talks to. It owns the
// alignments, so references taken from Axis() are valid only as long as this object lives.
struct Loaded
{
    int result = 0;
    std::vector<std::unique_ptr<KxAxis>> axes;
    std::vector<KxAxisLoadAddition> additions;
    KxRecordingReports reports;
    KxRecordingFeedback feedback;

    // Needs at least one loaded alignment, since front() of an empty vector is undefined. The
    // tests therefore assert a result of 1 before they call it.
    const KxAxis& Axis() const { return *axes.front(); }
    QString Log() const { return reports.log.join(u'\n'); }
};

// The reader itself is local, but the reports and the feedback belong to the caller's object, so
// both outlive the read and can be examined afterwards.
void Read(const QString& path, Loaded& loaded)
{
    KxAxisProviFile file;
    file.SetReports(&loaded.reports);
    loaded.result = file.Read(path, nullptr, loaded.feedback, loaded.axes, loaded.additions);
}

class KxAxisProviFileTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { KxDtmRegisterComputationResources(); }

    // Only joins the name to the folder. A subfolder in the name, as in "again/AN1.PRV", has to be
    // created by the test before anything is written there.
    QString Path(const char* name) const { return QDir(folder.path()).filePath(QString::fromLatin1(name)); }

    /// Reads a column or keyword text as the horizontal file of a pair without gradient.
    void ReadText(const QByteArray& text, Loaded& loaded)
    {
        // The fixed name matters: the tests expect "AX1.ABC" inside the reported messages. A
        // second call in the same test overwrites the first text.
        Put(Path("AX1.ABC"), text);
        Read(Path("AX1.ABC"), loaded);
    }

    // GoogleTest builds a new fixture object for each test, so every test starts with an empty
    // folder, which is removed along with its files when the fixture is destroyed.
    QTemporaryDir folder;
};

TEST_F(KxAxisProviFileTest, TheNamesOfThePairComeFromAnAOrATName)
{
    // Three situations are covered. A leading A or T is exchanged for the other letter, a
    // lower-case one comes back as a capital while the rest keeps its case ("a12.abc" gives
    // "A12.abc"), and a name with neither letter gets both put in front ("X12" gives "AX12" and
    // "TX12"). The alignment's name is what is left without the added or exchanged letter.
    struct Case
    {
        const char* chosen;
        const char* horizontal;
        const char* vertical;
        const char* name;
    };
    const Case cases[] = {{"T12.ABC", "A12.ABC", "T12.ABC", "12"},
                          {"A12.ABC", "A12.ABC", "T12.ABC", "12"},
                          {"a12.abc", "A12.abc", "T12.abc", "12"},
                          {"X12.ABC", "AX12.ABC", "TX12.ABC", "X12"}};
    for (const Case& c : cases) {
        QString horizontal, vertical, name;
        // The folder does not have to exist, since the pair is derived from the text of the path.
        KxAxisProviFile::PairPaths(QStringLiteral("/nowhere/") + QString::fromLatin1(c.chosen), horizontal, vertical,
                                   name);
        EXPECT_EQ(horizontal, QStringLiteral("/nowhere/") + QString::fromLatin1(c.horizontal)) << c.chosen;
        EXPECT_EQ(vertical, QStringLiteral("/nowhere/") + QString::fromLatin1(c.vertical)) << c.chosen;
        EXPECT_EQ(name, QString::fromLatin1(c.name)) << c.chosen;
    }
}

TEST_F(KxAxisProviFileTest, TheColumnLayoutGivesTheChainItsGapAndItsGradient)
{
    Loaded loaded;
    // The gradient file is the one chosen here, yet the horizontal chain is expected too, so the
    // reader has to find A12.ABC beside it by itself.
    Read(Fixture(QStringLiteral("T12.ABC")), loaded);
    ASSERT_EQ(loaded.result, 1) << loaded.Log().toStdString();
    const KxAxis& axis = loaded.Axis();
    EXPECT_EQ(axis.GetName(), QStringLiteral("12"));
    ExpectChain(axis);
    ASSERT_EQ(loaded.additions.size(), 1u);
    // A gap is a flat run of three numbers: x and y of the main point at station 1150, then
    // 3000.0. The comparison is exact, so the coordinates must come through as the file writes
    // them, without being recomputed from the element.
    EXPECT_EQ(loaded.additions.front().gaps,
              (std::vector<double>{kMainPoints[2].x, kMainPoints[2].y, 3000.0}));
    EXPECT_TRUE(loaded.additions.front().superStations.empty()) << "the column layout carries no superelevations";
    // The superelevation of the first straight is not taken over: a warning of its line.
    EXPECT_TRUE(loaded.reports.log.contains(
        QStringLiteral("Error 1 Axis: Die Überhöhung Achselementes in Zeile 3 der Datei A12.ABC wird nicht "
                       "berücksichtigt.")))
        << loaded.Log().toStdString();
    // Three gradient points give two vertical elements. The rounding at the middle point is shared
    // by both, which is why the end curvature of the first and the start curvature of the second
    // are the same 1 / 5000.
    ASSERT_EQ(axis.GetVtElementCount(), 2);
    EXPECT_EQ(axis.GetGradientArc(), 1);
    EXPECT_DOUBLE_EQ(axis.GetVtElement(std::int64_t{0})->GetEndCurvature(), 1.0 / 5000.0);
    EXPECT_DOUBLE_EQ(axis.GetVtElement(std::int64_t{1})->GetStartCurvature(), 1.0 / 5000.0);
}

TEST_F(KxAxisProviFileTest, ACodeWithoutTypeIsFittedOntoTheFresnelClothoid)
{
    Loaded loaded;
    Read(Fixture(QStringLiteral("AFIT.ABC")), loaded);
    // The read succeeds although an error is logged for the same line: the code is reported as not
    // loadable, and an element is still fitted between the two main points.
    ASSERT_EQ(loaded.result, 1);
    const KxAxis& axis = loaded.Axis();
    ASSERT_EQ(axis.GetHzElementCount(), 1);
    const KxHzElement& element = *axis.GetHzElement(std::int64_t{0});
    KxPoint end, middle, tangent;
    const double bearing = element.GetEnd(&end);
    EXPECT_NEAR(std::hypot(end.x - kMainPoints[2].x, end.y - kMainPoints[2].y), 0.0, 1e-3);
    EXPECT_NEAR(bearing, kMainPoints[2].bearing, 1e-3);
    // The element starts at 1100, so 25 m further on is station 1125, the point held in kMiddleX
    // and kMiddleY.
    ASSERT_EQ(element.GetPoint(element.GetStartStation() + 25.0, middle, tangent), kHzOnElement);
    EXPECT_NEAR(std::hypot(middle.x - kMiddleX, middle.y - kMiddleY), 0.0, 1e-3);
    EXPECT_TRUE(loaded.reports.log.contains(QStringLiteral(
        "Error 2 Axis: Das Achselement mit Kennzeichen 1 in Zeile 1 der Datei AFIT.ABC kann nicht geladen werden.")))
        << loaded.Log().toStdString();
}

TEST_F(KxAxisProviFileTest, Code7TakesTheHalfOrTheWholeSShapedTransitionByItsRadii)
{
    const struct
    {
        // A radius of 0 stands for a straight. From 0 to 500 the curve is only the first half of
        // the S-shaped transition; with a radius at both ends, or at neither, it is the whole one.
        double r0, r1;
        int type;
    } cases[] = {{0.0, 500.0, kHzSFirstHalf}, {300.0, 500.0, kHzSShape}, {0.0, 0.0, kHzSShape}};
    for (const auto& c : cases) {
        // Builds one fixed-column record: the code at column 2, the station at 3, the radius at
        // 28, the bearing at 59, x at 73 and y at 89. Each replacement is exactly as wide as the
        // blanks it takes out, so the columns behind it stay in place.
        auto line = [](int code, double station, double radius, double x) {
            QString text(110, u' ');
            text[0] = u'X';
            // Works for a single digit only, because the code is added to the character '0'.
            text[2] = QChar(u'0' + code);
            // rightJustified pads a short number but does not cut a long one. A number of more
            // than 16 characters would push all later columns to the right.
            text.replace(3, 16, QString::number(station, 'f', 6).rightJustified(16));
            text.replace(28, 16, QString::number(radius, 'f', 6).rightJustified(16));
            // These are exactly 14 characters, the width of the field. A bearing of 100 gon points
            // along x, which is why the two records differ in x and share the same y.
            text.replace(59, 14, QStringLiteral("100.0000000000"));
            text.replace(73, 16, QString::number(x, 'f', 6).rightJustified(16));
            text.replace(89, 16, QStringLiteral("5000.000000").rightJustified(16));
            return text.toLatin1() + "\r\n";
        };
        Loaded loaded;
        // A record carries the radius at its own main point, so the transition's end radius comes
        // from the second line. That line has code 0 and closes the element at station 40.
        ReadText(line(7, 0.0, c.r0, 1000.0) + line(0, 40.0, c.r1, 1040.0), loaded);
        ASSERT_EQ(loaded.result, 1) << c.r0 << " " << c.r1;
        EXPECT_EQ(loaded.Axis().GetHzElement(std::int64_t{0})->GetType(), c.type) << c.r0 << " " << c.r1;
    }
}

TEST_F(KxAxisProviFileTest, TheKeywordLayoutGivesTheChainItsGapAndItsSuperelevationStretches)
{
    Loaded loaded;
    Read(Fixture(QStringLiteral("AKW.ABC")), loaded);
    ASSERT_EQ(loaded.result, 1) << loaded.Log().toStdString();
    ExpectChain(loaded.Axis());
    // The whole log has to be free of errors. The column layout warns about a superelevation it
    // cannot take over, whereas this layout carries it into the addition.
    EXPECT_FALSE(loaded.Log().contains(QStringLiteral("Error"))) << loaded.Log().toStdString();
    const KxAxisLoadAddition& addition = loaded.additions.front();
    EXPECT_EQ(addition.gaps, (std::vector<double>{kMainPoints[2].x, kMainPoints[2].y, 3000.0}));
    // The four vectors run in parallel, and index i in each of them describes stretch i: 1000 to
    // 1100 rises from 2 to 4, and 1100 to 1200 goes on from 4 to 6.
    EXPECT_EQ(addition.superStations, (std::vector<double>{1000.0, 1100.0}));
    EXPECT_EQ(addition.superEndStations, (std::vector<double>{1100.0, 1200.0}));
    EXPECT_EQ(addition.superStartValues, (std::vector<double>{2.0, 4.0}));
    EXPECT_EQ(addition.superEndValues, (std::vector<double>{4.0, 6.0}));
    // The second stretch ends in the right-hand arc.
    ASSERT_EQ(addition.superSides.size(), 2u);
    // The stretch ends at station 1200, which lies between 1150 and 1210 and so within the arc of
    // positive curvature.
    EXPECT_EQ(addition.superSides[1], 1);
    EXPECT_DOUBLE_EQ(addition.superWidth, 0.75);
}


TEST_F(KxAxisProviFileTest, TheLoadCommandMakesThePavementBookAndSplitsAtTheGap)
{
    KxTestProject project;
    auto* axes = dynamic_cast<KxAxesFacade*>(project->MakeFacade(KxCoorFacadeKind::Axes));
    auto* profiles = dynamic_cast<KxProfilesFacade*>(project->MakeFacade(KxCoorFacadeKind::Profiles));
    ASSERT_TRUE(axes && profiles);
    KxAxisLoadingFormats formats;
    // Load takes no path of its own; the file and its format code are handed over through this
    // object, which has to be filled before the call.
    formats.load = {QStringList{Fixture(QStringLiteral("AKW.ABC"))}, KxAxisProviFile::kCode};
    KxRecordingFeedback feedback;
    // The returned 1 counts the alignment that was read. The project holds two afterwards, because
    // the split at the gap comes after the reading.
    ASSERT_EQ(axes->Load(feedback), 1);
    ASSERT_EQ(axes->GetCount(), 2) << "split at the station gap";
    // The file name AKW.ABC gives the name KW, and the second part of the split gets "_1"
    // appended.
    EXPECT_EQ(axes->GetAxis(std::int64_t{1})->GetName(), QStringLiteral("KW_1"));
    ASSERT_GE(profiles->GetSurfaceCount(), 1);
    // The surface is looked up by alignment, so this shows that the pavement data hangs on the
    // first part of the split alignment.
    EXPECT_NE(profiles->GetSurface(axes->GetAxis(std::int64_t{0})), nullptr);
}

TEST_F(KxAxisProviFileTest, KeywordRecordsOfTheirOwnCases)
{
    {
        // "UB" of method 7: a first half of 50 m from 1/300 to 0 and a second half of 40 m from 0 to -1/400.
        Loaded loaded;
        // One record yields both halves. Each radius becomes a curvature with its sign kept: 300
        // gives 1 / 300 and -400 gives -1 / 400, a bend to the left.
        ReadText("HP#STAT=0#RW=1000#HW=2000\r\nUB#METH=7#WIN=100#L1=50#L2=40#RAD1=300#RAD2=-400\r\n", loaded);
        ASSERT_EQ(loaded.result, 1);
        const KxAxis& axis = loaded.Axis();
        ASSERT_EQ(axis.GetHzElementCount(), 2);
        const KxHzElement& first = *axis.GetHzElement(std::int64_t{0});
        const KxHzElement& second = *axis.GetHzElement(std::int64_t{1});
        EXPECT_EQ(first.GetType(), kHzSFirstHalf);
        EXPECT_DOUBLE_EQ(first.GetLength(), 50.0);
        EXPECT_DOUBLE_EQ(first.GetStartCurvature(), 1.0 / 300.0);
        EXPECT_DOUBLE_EQ(first.GetEndCurvature(), 0.0);
        EXPECT_EQ(second.GetType(), kHzSSecondHalf);
        EXPECT_DOUBLE_EQ(second.GetLength(), 40.0);
        EXPECT_DOUBLE_EQ(second.GetEndCurvature(), -1.0 / 400.0);
        KxPoint end, start;
        first.GetEnd(&end);
        second.GetStart(&start);
        // The file gives no coordinates for the point between the halves, so the second one must
        // start exactly where the first was computed to end.
        EXPECT_NEAR(std::hypot(end.x - start.x, end.y - start.y), 0.0, 1e-9);
    }
    {
        // An element without its "HP": 16061, and built all the same from the end of the one before; an "FE" of
        // no length builds nothing; a "3T" radius of 0 is a straight.
        Loaded loaded;
        // The first "FE" covers stations 0 to 10. The one of no length adds neither an element nor
        // any station, so the "3T" starts at 10. Its LVOR part begins with curvature 0 because
        // RADVOR is 0, its main part begins with 1 / 100 = 0.01, and LNACH=0 adds nothing, which
        // makes three elements in all.
        ReadText("HP#STAT=0#RW=0#HW=0\r\nFE#WIN=0#L=10\r\nFE#WIN=0#L1=0#L2=0\r\n3T#WIN=0#LVOR=5#RADVOR=0#L=5#RAD=100"
                 "#LNACH=0\r\n",
                 loaded);
        ASSERT_EQ(loaded.result, 1);
        ASSERT_EQ(loaded.Axis().GetHzElementCount(), 3);
        EXPECT_DOUBLE_EQ(loaded.Axis().GetHzElement(std::int64_t{1})->GetStartStation(), 10.0);
        EXPECT_DOUBLE_EQ(loaded.Axis().GetHzElement(std::int64_t{1})->GetStartCurvature(), 0.0);
        EXPECT_DOUBLE_EQ(loaded.Axis().GetHzElement(std::int64_t{2})->GetStartCurvature(), 0.01);
        EXPECT_TRUE(loaded.reports.log.contains(QStringLiteral(
            "Error 2 Axis: Das Achselement in Zeile 3 der Datei AX1.ABC ist ohne Anfangsposition (HP fehlt in "
            "Vorzeile).")))
            << loaded.Log().toStdString();
    }
    {
        // A single "UDAT" gives no pavement book; a file without element builds no alignment.
        Loaded loaded;
        // The "HP" only sets a position and the "UDAT" only a superelevation, so no element comes
        // about. The result is 0, and the user gets a single message.
        ReadText("HP#STAT=0#RW=0#HW=0\r\nUDAT#STAT=0#UH=2\r\n", loaded);
        EXPECT_EQ(loaded.result, 0);
        EXPECT_TRUE(loaded.axes.empty());
        ASSERT_EQ(loaded.feedback.Questions().size(), 1);
        EXPECT_EQ(loaded.feedback.Questions().front().question.textId, 1004u);
    }
}

TEST_F(KxAxisProviFileTest, AKeywordValueThatIsNoNumberIsReportedAndItsRecordIsNotBuilt)
{
    // "L1=5=5612416.38HW=5612416.3886" read every digit as one length of 5.6e16 m.
    Loaded loaded;
    // Values are separated by "#", so the third line has one value for L1 with further "=" signs
    // inside it. That is not a number, and the record must drop out as a whole instead of being
    // built from part of it.
    ReadText("HP#STAT=0#RW=0#HW=0\r\nFE#WIN=0#L=10\r\nFE#WIN=0#L1=5=5612416.38HW=5612416.3886\r\n"
             "FE#WIN=0#L=20\r\n",
             loaded);
    ASSERT_EQ(loaded.result, 1);
    const KxAxis& axis = loaded.Axis();
    ASSERT_EQ(axis.GetHzElementCount(), 2);
    EXPECT_DOUBLE_EQ(axis.GetHzElement(std::int64_t{1})->GetStartStation(), 10.0);
    EXPECT_DOUBLE_EQ(axis.GetHzElement(std::int64_t{1})->GetLength(), 20.0);
    EXPECT_TRUE(loaded.reports.log.contains(QStringLiteral(
        "Error 2 Axis: Das Achselement mit Kennzeichen 2 in Zeile 3 der Datei AX1.ABC kann nicht geladen werden.")))
        << loaded.Log().toStdString();
}

TEST_F(KxAxisProviFileTest, GradientRoundingsOfRadiusAndOfLength)
{
    auto axis = std::make_unique<KxAxis>(QStringLiteral("G"));
    // The gradient is loaded onto an existing alignment, so there has to be a horizontal element
    // first. It spans stations 0 to 1000 and covers the gradient points at 0, 400 and 800.
    ASSERT_TRUE(axis->AddHzElement(0.0, 0.0, 100.0, 0.0, 1000.0, 0.0, 0.0, 1));
    const QString path = Path("T3.ABC");
    // Columns after the "X": 16 for the station, 12 for the height, 16 for the rounding value, 27
    // blanks, then the type digit. The type decides whether the rounding value is read as a radius
    // (0) or as a length (3).
    auto record = [](double s, double h, double r, int type) {
        return QStringLiteral("X%1%2%3%4%5\r\n")
            .arg(s, 16, 'f', 6)
            .arg(h, 12, 'f', 6)
            .arg(r, 16, 'f', 6)
            .arg(QString(27, u' '))
            .arg(type)
            .toLatin1();
    };
    // The grade changes from 8 / 400 = +2 % to -2 % at station 400. Read as a length, 120 gives a
    // rounding of 120 m; read as a radius it would give only about 120 * 0.04 = 4.8 m, so the
    // check below tells the two apart.
    Put(path, record(0, 100, 0, 0) + record(400, 108, 120, 3) + record(800, 100, 0, 0));
    KxRecordingFeedback feedback;
    ASSERT_EQ(KxAxisVerticalLoad::Load(*axis, path, KxAxisProviFile::kGradientCode, 0, feedback), 1);
    ASSERT_EQ(axis->GetVtElementCount(), 2);
    EXPECT_NEAR(axis->GetVtElement(std::int64_t{1})->GetRoundingLength(1), 120.0, 1e-3);
    EXPECT_EQ(axis->GetGradientArc(), 1);
}

/// Straight, clothoid, arc R 250 to the right, Bloss curve out, straight, on the written decimals, with a gradient.
std::unique_ptr<KxAxis> Road()
{
    auto axis = std::make_unique<KxAxis>(QStringLiteral("N1.Tangente"));
    double direction = 120.0, station = 500.0;
    KxPoint point(4500000.0, 5500000.0);
    // Each row holds the length, the start curvature, the end curvature and the element type. The
    // type is kept as a double with the other values and cast back in the call.
    const double parts[5][4] = {{120.0, 0.0, 0.0, 1},
                                {40.0, 0.0, 1.0 / 250.0, 1},
                                {75.0, 1.0 / 250.0, 1.0 / 250.0, 1},
                                {60.0, 1.0 / 250.0, 0.0, kHzBloss},
                                {90.0, 0.0, 0.0, 1}};
    for (const auto& part : parts) {
        // A non-fatal check is needed here, because the ASSERT macros return without a value and
        // this function returns a pointer.
        EXPECT_TRUE(axis->AddHzElement(point.x, point.y, direction, station, station + part[0], part[1], part[2],
                                       static_cast<int>(part[3])));
        const KxHzElement& last = *axis->GetHzElement(axis->GetHzElementCount() - 1);
        // Bearings are rounded to 10 decimals and coordinates to 6, as they stand in the file.
        // Each element then starts on numbers that survive being written and read, which the byte
        // comparison of the two saves relies on.
        direction = std::round(last.GetEnd(&point) * 1e10) / 1e10;
        point = KxPoint(std::round(point.x * 1e6) / 1e6, std::round(point.y * 1e6) / 1e6);
        station += part[0];
    }
    axis->SetGradientArc(1);
    // The rounding peaks at station 600 with 1 / 4000 on both sides, the same split over two
    // elements that the reader produces.
    axis->AddVtElement(50.0, 53.0, 500.0, 600.0, 0.0, 1.0 / 4000.0);
    axis->AddVtElement(53.0, 51.0, 600.0, 720.0, 1.0 / 4000.0, 0.0);
    return axis;
}

TEST_F(KxAxisProviFileTest, SaveLoadSaveGivesTheSameFilesAndTheSavedElements)
{
    const std::unique_ptr<KxAxis> road = Road();
    KxRecordingFeedback feedback;
    const QString first = Path("AN1.PRV");
    ASSERT_EQ(KxAxisProviFile().Write(first, {road.get()}, feedback), 1);
    // Neither file of the pair exists yet, so nothing has to be asked.
    EXPECT_TRUE(feedback.Questions().isEmpty());
    const QList<QByteArray> lines = Bytes(first).split('\n');
    // Guards the fixed indices below. The pieces keep their "\r", since the text is split at "\n"
    // only.
    ASSERT_GE(lines.size(), 8);
    EXPECT_EQ(lines[0], QByteArray("EB:\r"));
    // The arc is the third element and stands in lines[4], so the elements begin at lines[2].
    // Column 2 holds the code, 0 for the arc.
    EXPECT_EQ(lines[4].mid(0, 3), QByteArray("X 0")) << "the arc";
    // The curvature 1 / 250 is written back as the radius 250, right-justified in its 16 columns.
    EXPECT_EQ(lines[4].mid(28, 16), QByteArray("      250.000000"));
    EXPECT_EQ(lines[4].mid(44, 14), QByteArray("      0.000000"));
    // The name field takes four characters, so "N1.Tangente" is cut to "N1.T".
    EXPECT_EQ(lines[4].mid(106, 4), QByteArray("N1.T"));
    EXPECT_EQ(lines[5].mid(0, 3), QByteArray("X 8")) << "the Bloss curve";
    EXPECT_TRUE(QFile::exists(Path("TN1.PRV")));

    Loaded loaded;
    Read(first, loaded);
    ASSERT_EQ(loaded.result, 1) << loaded.Log().toStdString();
    const KxAxis& axis = loaded.Axis();
    ASSERT_EQ(axis.GetHzElementCount(), road->GetHzElementCount());
    for (std::int64_t i = 0; i < road->GetHzElementCount(); ++i) {
        const KxHzElement& a = *road->GetHzElement(i);
        const KxHzElement& b = *axis.GetHzElement(i);
        KxPoint pa, pb;
        EXPECT_NEAR(a.GetEnd(&pa), b.GetEnd(&pb), 5e-4) << i;
        EXPECT_NEAR(std::hypot(pa.x - pb.x, pa.y - pb.y), 0.0, 1e-4) << i;
        // 5e-6 is about one part in 800 of the arc's curvature 1 / 250 = 0.004, tight enough to
        // tell a curved end from a straight one.
        EXPECT_NEAR(a.GetStartCurvature(), b.GetStartCurvature(), 5e-6) << i;
        EXPECT_NEAR(a.GetEndCurvature(), b.GetEndCurvature(), 5e-6) << i;
        EXPECT_EQ(a.GetType(), b.GetType()) << i;
    }
    ASSERT_EQ(axis.GetVtElementCount(), 2);
    EXPECT_NEAR(axis.GetVtElement(std::int64_t{1})->GetStartCurvature(), 1.0 / 4000.0, 1e-12);

    // The file names the loaded alignment "N1"; its four characters in the file are the first save's.
    EXPECT_EQ(axis.GetName(), QStringLiteral("N1"));
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("again")));
    // A folder of its own lets the second save use the same file names, and so the same pair,
    // without meeting the files of the first.
    const QString second = Path("again/AN1.PRV");
    // Renames the very object that the const reference axis points to, so the Write below sees the
    // new name. Without it the name field would hold "N1" and the byte comparison would fail.
    loaded.axes.front()->SetName(road->GetName());
    ASSERT_EQ(KxAxisProviFile().Write(second, {&axis}, feedback), 1);
    EXPECT_EQ(QString::fromLatin1(Bytes(second)).toStdString(), QString::fromLatin1(Bytes(first)).toStdString());
    EXPECT_EQ(Bytes(Path("again/TN1.PRV")), Bytes(Path("TN1.PRV")));
}

TEST_F(KxAxisProviFileTest, AnArcBeforeAStraightOrAtTheEndIsSavedAndReadBackAsThatArc)
{
    // A main point's radius is the radius its element starts with: the arc's end took the radius of the straight
    // after it, or of the end line, and became a transition whose end moved 4.2 m.
    const QByteArray texts[] = {
        "HP#STAT=0#RW=3512345.678#HW=5612345.678\r\nFE#WIN=50#L=100#RAD=-400\r\nHP#STAT=100\r\n",
        "HP#STAT=0#RW=3512345.678#HW=5612345.678\r\nFE#WIN=50#L=100#RAD=-400\r\nFE#L=80#RAD=0\r\n",
    };
    // In the first text the arc ends at a bare "HP" that closes the chain, in the second at a
    // straight of 80 m. In both, the next main point has no radius to offer for the arc's end.
    for (const QByteArray& text : texts) {
        Loaded loaded;
        ReadText(text, loaded);
        ASSERT_EQ(loaded.result, 1) << text.toStdString();
        const KxAxis& read = loaded.Axis();
        KxRecordingFeedback feedback;
        const QString saved = Path("AARC.PRV");
        ASSERT_EQ(KxAxisProviFile().Write(saved, {&read}, feedback), 1);
        Loaded again;
        Read(saved, again);
        ASSERT_EQ(again.result, 1);
        ASSERT_EQ(again.Axis().GetHzElementCount(), read.GetHzElementCount());
        for (std::int64_t i = 0; i < read.GetHzElementCount(); ++i) {
            const KxHzElement& a = *read.GetHzElement(i);
            const KxHzElement& b = *again.Axis().GetHzElement(i);
            // Both ends must keep -1 / 400 = -0.0025. Comparing the start alone would not notice
            // an arc that had turned into a transition, as only its end curvature would drop to 0.
            EXPECT_NEAR(a.GetStartCurvature(), b.GetStartCurvature(), 1e-12) << i;
            EXPECT_NEAR(a.GetEndCurvature(), b.GetEndCurvature(), 1e-12) << i;
            KxPoint pa, pb;
            a.GetEnd(&pa);
            b.GetEnd(&pb);
            // Over 100 m an arc of radius 400 swings out by about 100² / 800 = 12.5 m, while a
            // transition running out to a straight reaches about 8.3 m. That difference is the 4.2
            // m named above.
            EXPECT_NEAR(std::hypot(pa.x - pb.x, pa.y - pb.y), 0.0, 1e-5) << i;
        }
    }
}

TEST_F(KxAxisProviFileTest, AnExistingGradientFileIsAskedAboutAndRefusalKeepsBothFiles)
{
    Put(Path("A5.PRV"), "old\r\n");
    Put(Path("T5.PRV"), "old gradient\r\n");
    KxRecordingFeedback feedback;
    // The answer has to be queued before Write asks. Answer 2 is the refusal here, and Write then
    // returns 0.
    feedback.AnswerNext(2);
    // The temporary alignment lives until the end of the full expression, so the raw pointer is
    // valid throughout the call.
    EXPECT_EQ(KxAxisProviFile().Write(Path("A5.PRV"), {Road().get()}, feedback), 0);
    ASSERT_EQ(feedback.Questions().size(), 1);
    // The horizontal file has to be untouched as well, so the question must come before either
    // file of the pair is opened for writing.
    EXPECT_EQ(Bytes(Path("A5.PRV")), QByteArray("old\r\n"));
    EXPECT_EQ(Bytes(Path("T5.PRV")), QByteArray("old gradient\r\n"));
}
} // namespace kxaxisprovifiletest
