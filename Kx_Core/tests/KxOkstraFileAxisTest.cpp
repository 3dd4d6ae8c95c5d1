// KxOkstraFile's alignments over the class library's double: alignments added to a data set of 1.014 and of 2.017
// and read back - curvatures from radii (straight, arc of 250, a tiny radius), clothoid parameters, two main points
// per element, gradients with their vertical curves in both layouts (a sag curve's sign kept), a gradient of one
// point, none without points, and an alignment with an element that cannot be written refused with 8025.

#include "okstra/KxOkstraFile.h"

#include "KxRecordingReports.h"
#include "okstra/KxOkstra.h"
#include "okstra/OklabiEnumerator.h"
#include "testsupport/KxOklabiDouble.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace
{
/// The file with the error file of the test.
class KxOkstraAxisReportingFile : public KxOkstraFile
{
public:
    // The reports are set after the base constructor has run, so a report made during construction
    // does not reach them. Both pointers are only borrowed, and the objects behind them must
    // outlive the file.
    KxOkstraAxisReportingFile(KxFeedback* feedback, KxReports* reports) : KxOkstraFile(false, false, false, false, feedback)
    {
        m_pReports = reports;
    }
};

// The values are marks to be recognised after reading, not exact geometry: the length is the
// difference in x alone, although the end lies half a metre higher in y, and the direction is
// fixed. The length enters the clothoid parameter, so x1 has to be greater than x0.
OK_AXIS_HZELEMENT OkstraAxisElement(std::int32_t type, double x0, double x1, double k0, double k1, double station)
{
    OK_AXIS_HZELEMENT element;
    element.type = type;
    element.startX = x0;
    element.startY = 5600000.0;
    element.endX = x1;
    element.endY = 5600000.0 + 0.5;
    element.startCurvature = k0;
    element.endCurvature = k1;
    element.station = station;
    element.length = x1 - x0;
    element.direction = 1.25;
    return element;
}

std::vector<Oklabi::Fachobjekt*> OkstraAxisAll(Oklabi::Datenbestand* data, const char* type)
{
    // The enumerator is released through its own Vernichte, hence the deleter. The objects are
    // collected as plain pointers and are not released here.
    std::unique_ptr<Oklabi::Enumerator, void (*)(Oklabi::Enumerator*)> walk(
        KxOkstra::GetEnumerator(data, QString::fromLatin1(type)), [](Oklabi::Enumerator* e) { e->Vernichte(); });
    std::vector<Oklabi::Fachobjekt*> objects;
    // The end is tested before the first object is fetched, so a type without objects gives an
    // empty vector.
    for (walk->Erstes(); !walk->IstAmEnde(); walk->Naechstes()) objects.push_back(walk->GibObjekt());
    return objects;
}

class KxOkstraFileAxisTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(library.UseFolders(folder.path(), {"1014", "2017"}));
        // The environment is shared by all KxOkstraFile objects and outlives a test, so it is put
        // back to its defaults here.
        KxOkstraFile::SetEnvironment({});
    }

    /// Writes A1 (straight, clothoid 0 -> 1/400, arc 1/250; gradient radii 0, 3000, 0), BAD (an element of type
    /// 0), A2 (clothoid 1/200 -> 1/400; a gradient of one point), A3 (no gradient), A4 (a sag curve of -3000).
    void WriteAxes(const QString& path, const QString& version)
    {
        KxOkstraAxisReportingFile file(&feedback, &reports);
        // Mode 4 opens for writing and mode 1 for reading. The version follows before the first
        // alignment, because the layout of the gradients depends on it.
        ASSERT_EQ(file.OpenFile(path, 4), 1);
        file.SetSchemaVersion(version);
        const double x = 3500000.0;
        // The slope rises by 3 over 150 and then falls by 2 over 150, a crest, which carries a
        // positive radius. The curve of A4 falls by 1 over 50 and rises again, a sag, and carries
        // a negative one.
        const std::vector<OK_AXIS_VTELEMENT> crest{{0, 100, 0}, {150, 103, 3000}, {300, 101, 0}};
        // The clothoid ends at 1/400 while the arc after it has 1/250. The jump shows on reading
        // that each element keeps its own curvatures and takes none from its neighbour.
        EXPECT_EQ(file.AxisSave(OK_AXIS{QStringLiteral("A1"), QStringLiteral("Hauptachse"), {}, {}, {}, false, {}},
                                {OkstraAxisElement(1, x, x + 100, 0, 0, 0),
                                 OkstraAxisElement(12, x + 100, x + 200, 0, 1.0 / 400, 100),
                                 OkstraAxisElement(2, x + 200, x + 250, 1.0 / 250, 1.0 / 250, 200)},
                                crest),
                  1);
        // The first element is valid and only the second is not, so refusing the alignment also
        // has to remove what was already made for the first. The object counts after reading would
        // show any remains.
        EXPECT_EQ(file.AxisSave(OK_AXIS{QStringLiteral("BAD"), {}, {}, {}, {}, false, {}},
                                {OkstraAxisElement(1, x, x + 10, 0, 0, 0), OkstraAxisElement(0, x + 10, x + 20, 0, 0, 10)},
                                crest),
                  0);
        // Both ends are curved and the curvature decreases, the opposite case to the clothoid of
        // A1.
        EXPECT_EQ(file.AxisSave(OK_AXIS{QStringLiteral("A2"), {}, {}, {}, {}, false, {}},
                                {OkstraAxisElement(12, x, x + 100, 1.0 / 200, 1.0 / 400, 0)}, {{10, 50, 0}}),
                  1);
        EXPECT_EQ(file.AxisSave(OK_AXIS{QStringLiteral("A3"), {}, {}, {}, {}, false, {}},
                                {OkstraAxisElement(1, x, x + 5, 0, 0, 0)}, {}),
                  1);
        EXPECT_EQ(file.AxisSave(OK_AXIS{QStringLiteral("A4"), {}, {}, {}, {}, false, {}},
                                {OkstraAxisElement(1, x, x + 5, 0, 0, 0)}, {{0, 10, 0}, {50, 9, -3000}, {90, 10, 0}}),
                  1);
        // The alignments have to be written out before the file object goes at the end of this
        // function, since the test reads them back from the path.
        file.SaveToXML();
    }

    QTemporaryDir folder;
    KxOklabiDouble library;
    KxRecordingFeedback feedback;
    KxRecordingReports reports;
};
} // namespace

TEST_F(KxOkstraFileAxisTest, AlignmentsWrittenInBothLayoutsReadBackWithTheirElementsAndGradients)
{
    for (const char* version : {"1.014", "2.017"}) {
        // The log is shared by both versions; without clearing it, the second round would count
        // two refusals of BAD.
        reports.log.clear();
        const QString path = folder.filePath(QStringLiteral("achsen%1.xml").arg(QString::fromLatin1(version)));
        WriteAxes(path, QString::fromLatin1(version));
        EXPECT_EQ(reports.log.filter(QStringLiteral("Okstra: Die Achse 'BAD' enthält Elemente")).size(), 1)
            << version << reports.log.join(u'|').toStdString();

        KxOkstraFile in(false, false, false, false, &feedback);
        ASSERT_EQ(in.OpenFile(path, 1), 1) << version << feedback.Messages().join(u'|').toStdString();
        // A1 has three elements and A2, A3 and A4 one each, so six elements give 12 points.
        // Neighbouring elements do not share a point; otherwise A1 alone would have 4 instead of
        // 6.
        EXPECT_EQ(OkstraAxisAll(in.GetOkData(), "Achshauptpunkt").size(), 12u) << "two main points per element";
        std::vector<double> parameters;
        // The elements come in the order of saving: 0 to 2 belong to A1, 3 to A2, 4 to A3 and 5 to
        // A4. Only the clothoids have a parameter, the root of the length over the difference of
        // the curvatures, taken as positive.
        for (Oklabi::Fachobjekt* element : OkstraAxisAll(in.GetOkData(), "Achselement"))
            parameters.push_back(KxOkstra::GetDouble(element, QStringLiteral("Parameter"), false));
        // numpy: sqrt(100 / (1/400 - 0)) = 200, sqrt(100 / (1/200 - 1/400)) = 200.
        ASSERT_EQ(parameters.size(), 6u);
        EXPECT_NEAR(parameters[1], 200.0, 1e-9);
        EXPECT_NEAR(parameters[3], 200.0, 1e-9);
        EXPECT_EQ(parameters[0], 0.0);
        EXPECT_EQ(parameters[2], 0.0);
        // Only a point with a radius gets a vertical curve: the middle ones of A1 and A4. Points
        // of radius 0 and the single point of A2 give none.
        EXPECT_EQ(OkstraAxisAll(in.GetOkData(), "Ausrundung").size(), 2u) << version;

        std::vector<OK_AXIS> axes;
        ASSERT_EQ(in.AxisGetList(axes), 4) << version;
        EXPECT_EQ(axes[0].name, QStringLiteral("A1"));
        EXPECT_EQ(axes[0].description, QStringLiteral("Hauptachse"));
        // No kind was passed on saving, so 99 is what stands for an unset one. The gradient below
        // gets the same key and takes the name of its alignment.
        EXPECT_EQ(axes[0].kindKey, QStringLiteral("99"));
        EXPECT_EQ(axes[1].name, QStringLiteral("A2")) << "the refused alignment left no trace";
        ASSERT_EQ(axes[0].gradients.size(), 1u);
        EXPECT_EQ(axes[0].gradients[0].name, QStringLiteral("A1"));
        EXPECT_EQ(axes[0].gradients[0].kindKey, QStringLiteral("99"));
        EXPECT_EQ(axes[1].gradients.size(), 1u);
        EXPECT_TRUE(axes[2].gradients.empty()) << "no points, no gradient";

        std::vector<OK_AXIS_HZELEMENT> horizontal;
        std::vector<OK_AXIS_VTELEMENT> vertical;
        // The return value is the number of horizontal elements, whatever the number of vertical
        // points. The second argument is the index of the gradient.
        ASSERT_EQ(in.AxisLoad(axes[0], 0, horizontal, vertical), 3) << version;
        EXPECT_EQ(horizontal[0].startCurvature, 0.0);
        EXPECT_EQ(horizontal[0].endCurvature, 0.0);
        EXPECT_EQ(horizontal[1].startCurvature, 0.0);
        // The curvature passes through a radius, 1/400 to 400 to 0.0025, so it is compared with a
        // tolerance. A straight end must come back as exactly 0.
        EXPECT_NEAR(horizontal[1].endCurvature, 0.0025, 1e-15);
        EXPECT_NEAR(horizontal[2].startCurvature, 0.004, 1e-15);
        EXPECT_NEAR(horizontal[2].endCurvature, 0.004, 1e-15);
        EXPECT_EQ(horizontal[1].type, 12);
        EXPECT_NEAR(horizontal[2].startX, 3500200.0, 1e-9);
        EXPECT_NEAR(horizontal[2].endY, 5600000.5, 1e-9);
        EXPECT_EQ(horizontal[2].station, 200.0);
        EXPECT_EQ(horizontal[2].direction, 1.25);
        ASSERT_EQ(vertical.size(), 3u) << version;
        EXPECT_EQ(vertical[0].radius, 0.0);
        EXPECT_EQ(vertical[1].radius, 3000.0) << version;
        EXPECT_EQ(vertical[2].radius, 0.0);
        EXPECT_EQ(vertical[1].elevation, 103.0);

        ASSERT_EQ(in.AxisLoad(axes[3], 0, horizontal, vertical), 1);
        ASSERT_EQ(vertical.size(), 3u);
        EXPECT_EQ(vertical[1].radius, -3000.0) << version << ": the sag curve keeps its sign";
        // The vectors are reused from the load before; vertical drops from three points to one, so
        // a load replaces their content and does not append.
        ASSERT_EQ(in.AxisLoad(axes[1], 0, horizontal, vertical), 1);
        EXPECT_EQ(vertical.size(), 1u);
        EXPECT_EQ(in.AxisLoad(axes[0], -1, horizontal, vertical), 3);
        EXPECT_TRUE(vertical.empty()) << "index -1 loads no vertical points";
        EXPECT_EQ(in.AxisCloseFile(0), 1);
    }
    // The refusal of BAD goes to the reports alone and puts no question to the user.
    EXPECT_TRUE(feedback.Questions().isEmpty()) << feedback.Messages().join(u'|').toStdString();
}

TEST_F(KxOkstraFileAxisTest, ARadiusBelowHalfAMillimetreReadsAsStraight)
{
    const QString path = folder.filePath(QStringLiteral("klein.xml"));
    {
        KxOkstraFile file(false, false, false, false, &feedback);
        ASSERT_EQ(file.OpenFile(path, 4), 1);
        file.SetSchemaVersion(QStringLiteral("2.017"));
        // Curvature 2500 is a radius of 0.0004 m.
        ASSERT_EQ(file.AxisSave(OK_AXIS{QStringLiteral("K"), {}, {}, {}, {}, false, {}},
                                {OkstraAxisElement(2, 0, 1, 2500.0, 1.0 / 250, 0)}, {}),
                  1);
        // The inner block ends the writing file before the same path is opened for reading.
        file.SaveToXML();
    }
    KxOkstraFile in(false, false, false, false, &feedback);
    ASSERT_EQ(in.OpenFile(path, 1), 1);
    std::vector<OK_AXIS> axes;
    ASSERT_EQ(in.AxisGetList(axes), 1);
    std::vector<OK_AXIS_HZELEMENT> horizontal;
    std::vector<OK_AXIS_VTELEMENT> vertical;
    // The alignment was saved without points and has no gradient, so the index is -1.
    ASSERT_EQ(in.AxisLoad(axes[0], -1, horizontal, vertical), 1);
    // The limit applies to each end by itself: the start with its radius of 0.4 mm becomes 0,
    // while the end keeps 1/250.
    EXPECT_EQ(horizontal[0].startCurvature, 0.0);
    EXPECT_NEAR(horizontal[0].endCurvature, 0.004, 1e-15);
}
