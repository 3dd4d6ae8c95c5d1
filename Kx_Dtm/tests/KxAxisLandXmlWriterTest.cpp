// The LandXML alignment writer: points northing first, arcs with their centre, transitions as Spiral with their
// radii and PI (a reversing one cut where its curvature is zero), what LandXML cannot hold named in a note, station
// gaps as station equations, the gradient as ProfAlign, the file through a temporary file; and a document written
// and read again gives the alignment back (lines 1e-6 m, transitions 1e-5 m, arcs 1e-4 m).
//
// Oracles for the document of WrittenDocumentHoldsTheElementsAsLandXmlDoes (kept with
// KX_LANDXML_ALIGNMENTS=/tmp/alignments.xml, then `/usr/bin/python3 check_written.py /tmp/alignments.xml` in
// tests/data/axisformats/landxml/): `xmllint --noout` accepts it; xml.etree reads the points and numpy confirms
// every Curve's Center at its radius from Start and End and every clothoid's End and PI (integrated from Start in
// the direction of PI):
//   xmllint --noout: ok
//   Curve 2: |Center-Start| - r = 0.0e+00, |Center-End| - r = 8.3e-08
//   Spiral 3: |End - integrated| = 1.0e-06, PI off the end tangent 9.1e-07
//   Spiral 5: |End - integrated| = 4.7e-07, PI off the end tangent 1.9e-07
//   Spiral 6: |End - integrated| = 7.5e-07, PI off the end tangent 7.2e-07
//   Curve 10: |Center-Start| - r = 2.5e-07, |Center-End| - r = 4.7e-07
//   worst 9.1e-07
// (check_written.txt beside the script).

#include "axis/formats/KxAxisLandXmlWriter.h"

#include "app/KxReports.h"
#include "axis/KxAxis.h"
#include "axis/KxHzElement.h"
#include "axis/KxVtElement.h"
#include "axis/formats/KxAxisLandXmlReader.h"
#include "platform/KxFormat.h"
#include "platform/KxResourceRegistry.h"
#include "testsupport/KxManualClock.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace kxaxislandxmlwritertest
{
/// The next element from the end of the alignment's last one (or the given start), stations from `from`.
void Append(KxAxis& axis, double from, double length, double k1, double k2, int type, double x = 0.0, double y = 0.0,
            double direction = 0.0)
{
    const std::int64_t count = axis.GetHzElementCount();
    if (count > 0) {
        KxPoint end;
        direction = axis.GetHzElement(count - 1)->GetEnd(&end);
        x = end.x;
        y = end.y;
    }
    ASSERT_EQ(axis.AddHzElement(x, y, direction, from, from + length, k1, k2, type), 1);
}

/// Every kind of element: a line from easting 100, northing 200 to easting 130, northing 240, an arc of curvature
/// -0.004, a clothoid to the straight, a station gap, a line, a reversing clothoid from -0.002 to +0.002, an
/// S-shaped transition, a Bloss curve, a cubic parabola and an arc; a gradient of three break points with a
/// parabolic rounding at the middle one.
std::unique_ptr<KxAxis> EveryKind()
{
    auto axis = std::make_unique<KxAxis>(QStringLiteral("W"));
    const double bearing = std::atan2(30.0, 40.0) * 63.66197723;
    Append(*axis, 0.0, 50.0, 0.0, 0.0, kHzLinear, 100.0, 200.0, bearing);
    Append(*axis, 50.0, 60.0, -0.004, -0.004, kHzLinear);
    Append(*axis, 110.0, 40.0, -0.004, 0.0, kHzLinear);
    Append(*axis, 500.0, 30.0, 0.0, 0.0, kHzLinear);
    Append(*axis, 530.0, 80.0, -0.002, 0.002, kHzLinear);
    Append(*axis, 610.0, 50.0, 0.002, 0.005, kHzSShape);
    Append(*axis, 660.0, 40.0, 0.005, 0.001, kHzBloss);
    Append(*axis, 700.0, 30.0, 0.001, 0.003, kHzCubicArc);
    Append(*axis, 730.0, 20.0, 0.003, 0.003, kHzLinear);
    axis->AddVtElement(100.0, 104.0, 0.0, 200.0, 0.0, 1.0 / 5000.0);
    axis->AddVtElement(104.0, 101.0, 200.0, 550.0, 1.0 / 5000.0, 0.0);
    return axis;
}

std::string DocumentOf(const std::vector<const KxAxis*>& axes, KxFeedback& feedback)
{
    KxAxisLandXmlWriter writer;
    return writer.Document(axes, QStringLiteral("Projekt"), QDateTime(QDate(2026, 12, 31), QTime(12, 0)), feedback);
}

bool Holds(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

/// The position of the alignment at the station (offset 0).
KxPoint At(const KxAxis& axis, double station)
{
    double point[2] = {0.0, 0.0};
    double direction[4] = {0.0, 0.0, 0.0, 0.0};
    axis.GetPosition(station, 0.0, point, direction, 0);
    return KxPoint(point[0], point[1]);
}

TEST(KxAxisLandXmlWriterTest, WrittenDocumentHoldsTheElementsAsLandXmlDoes)
{
    const auto axis = EveryKind();
    KxRecordingFeedback feedback;
    const std::string text = DocumentOf({axis.get()}, feedback);
    if (const QByteArray keep = qgetenv("KX_LANDXML_ALIGNMENTS"); !keep.isEmpty()) {
        QFile file(QString::fromLocal8Bit(keep));
        if (file.open(QIODevice::WriteOnly)) file.write(text.data(), static_cast<qint64>(text.size()));
    }
    EXPECT_TRUE(Holds(text, "<Alignment length=\"750.000000\" name=\"W\" staStart=\"0.000000\">"));
    EXPECT_TRUE(Holds(text, "<Start>200.000000 100.000000</Start>")) << "northing, then easting";
    EXPECT_TRUE(Holds(text, "<End>240.000000 130.000000</End>"));
    // The centre 250 m to the left of the start (130, 240) heading (0.6, 0.8): (-70, 390).
    EXPECT_TRUE(Holds(text, "<Curve radius=\"250.000000\" rot=\"ccw\">"));
    EXPECT_TRUE(Holds(text, "<Center>390.000000 -70.000000</Center>"));
    EXPECT_TRUE(Holds(text, "<Spiral length=\"40.000000\" radiusEnd=\"INF\" radiusStart=\"250.000000\" rot=\"ccw\" "
                            "spiType=\"clothoid\">"));
    // The reversing clothoid in two halves meeting at curvature 0.
    EXPECT_TRUE(Holds(text, "<Spiral length=\"40.000000\" radiusEnd=\"INF\" radiusStart=\"500.000000\" rot=\"ccw\" "
                            "spiType=\"clothoid\">"));
    EXPECT_TRUE(Holds(text, "<Spiral length=\"40.000000\" radiusEnd=\"500.000000\" radiusStart=\"INF\" rot=\"cw\" "
                            "spiType=\"clothoid\">"));
    EXPECT_TRUE(Holds(text, "spiType=\"biquadraticParabola\">"));
    EXPECT_TRUE(Holds(text, "spiType=\"bloss\">"));
    EXPECT_TRUE(Holds(text, "spiType=\"cubicParabola\">"));
    // The gap from 150 to 500: chained, the line would start at 150.
    EXPECT_TRUE(Holds(text, "<StaEquation staAhead=\"500.000000\" staBack=\"150.000000\" staInternal=\"150.000000\">"));
    EXPECT_TRUE(Holds(text, "<ProfAlign name=\"W\">"));
    EXPECT_TRUE(Holds(text, "<PVI>0.000000 100.000000</PVI>"));
    EXPECT_TRUE(Holds(text, "<ParaCurve length=\""));
    EXPECT_TRUE(Holds(text, "<PVI>550.000000 101.000000</PVI>"));
    EXPECT_TRUE(feedback.Notes().isEmpty()) << feedback.Notes().join(u'\n').toStdString();
}

TEST(KxAxisLandXmlWriterTest, WhatLandXmlCannotHoldIsNamedAndAlignmentsWithoutGeometryAreLeftOut)
{
    KxAxis parts(QStringLiteral("T"));
    Append(parts, 0.0, 40.0, 0.0, 0.002, kHzSFirstHalf);
    Append(parts, 40.0, 40.0, 0.002, 0.004, kHzSSecondHalf);
    Append(parts, 80.0, 30.0, 0.0, 0.002, kHzCubicAbscissa);
    Append(parts, 110.0, 20.0, 0.0, 0.0, kHzLinear);
    const KxAxis empty(QStringLiteral("Leer"));
    KxRecordingFeedback feedback;
    const std::string text = DocumentOf({&parts, &empty}, feedback);
    EXPECT_FALSE(Holds(text, "\"Leer\""));
    std::size_t spirals = 0;
    for (std::size_t at = text.find("spiType=\"clothoid\""); at != std::string::npos;
         at = text.find("spiType=\"clothoid\"", at + 1))
        ++spirals;
    EXPECT_EQ(spirals, 2u) << "both parts of the S-shaped transition as clothoids";
    EXPECT_FALSE(Holds(text, "length=\"30.000000\" radiusEnd")) << "the cubic parabola over the abscissa is left out";
    // The line after the left-out element keeps its station.
    EXPECT_TRUE(Holds(text, "<StaEquation staAhead=\"110.000000\" staBack=\"80.000000\" staInternal=\"80.000000\">"));
    ASSERT_EQ(feedback.Notes().size(), 3);
    EXPECT_TRUE(feedback.Notes()[0].startsWith(QStringLiteral("Axis: Achse: T, Element: 1\n")));
    EXPECT_TRUE(feedback.Notes()[0].contains(QStringLiteral("als Klothoide gespeichert")));
    EXPECT_TRUE(feedback.Notes()[2].startsWith(QStringLiteral("Axis: Achse: T, Element: 3\n")));
    EXPECT_TRUE(feedback.Notes()[2].contains(QStringLiteral("wurde ausgelassen")));
}

TEST(KxAxisLandXmlWriterTest, TheNotesOfWhatLandXmlCannotHoldHaveNumbersOfTheirOwnBesideTheGndErrors)
{
    // The notes were numbered 18443 and 18444, the numbers of the GND reader's errors about tracks without stations:
    // one number, two texts. Each note now shows the text registered under its own number, and the GND errors keep
    // theirs.
    const kxw::ResourceRegistry& registry = kxw::ResourceRegistry::Instance();
    EXPECT_EQ(registry.FindString(18443).value_or(QString()),
              QStringLiteral("Die Achse der Strecke '%s', Richtung %d, kann nicht eingelesen werden, da den "
                             "Hauptpunkten keine Stationen zugewiesen sind."));
    EXPECT_EQ(registry.FindString(18444).value_or(QString()),
              QStringLiteral("Die Gradiente der Strecke '%s', Richtung %d, kann nicht eingelesen werden, da den "
                             "TS-Punkten keine Stationen zugewiesen sind."));
    KxAxis parts(QStringLiteral("T"));
    Append(parts, 0.0, 40.0, 0.0, 0.002, kHzSFirstHalf);
    Append(parts, 40.0, 30.0, 0.0, 0.002, kHzCubicAbscissa);
    KxRecordingFeedback feedback;
    DocumentOf({&parts}, feedback);
    const struct
    {
        unsigned id;
        qsizetype element;
        const char* words;
    } notes[] = {{18448, 1, "als Klothoide gespeichert"}, {18447, 2, "wurde ausgelassen"}};
    ASSERT_EQ(feedback.Notes().size(), 2);
    for (qsizetype i = 0; i < 2; ++i) {
        const QString text = registry.FindString(static_cast<int>(notes[i].id)).value_or(QString());
        EXPECT_TRUE(text.contains(QString::fromUtf8(notes[i].words))) << notes[i].id;
        EXPECT_EQ(feedback.Notes()[i], QStringLiteral("Axis: ") + kxw::Format(text, QStringLiteral("T"), notes[i].element))
            << notes[i].id;
    }
}

TEST(KxAxisLandXmlWriterTest, NoTextNumberOfTheRegisteredLibrariesCarriesTwoTexts)
{
    // The test main registered Kx_Base, Kx_Core and this library: a text number that one module registers with two
    // texts would let the messages of one show the other's text. (A number of two modules is the registry's warning;
    // tests that register another library's resources may add such pairs.)
    const kxw::ResourceRegistry& registry = kxw::ResourceRegistry::Instance();
    QStringList twice;
    for (const kxw::ResourceRegistry::Collision& c : registry.Collisions())
        if (c.firstModule == c.secondModule) twice << QStringLiteral("%1 %2").arg(c.firstModule).arg(c.id);
    EXPECT_TRUE(twice.isEmpty()) << twice.join(u'\n').toStdString();
}

TEST(KxAxisLandXmlWriterTest, RadiiAndTheSplitOfReversingTransitions)
{
    struct Case
    {
        double curvature;
        const char* text;
    };
    for (const Case& c : {Case{0.0, "INF"}, Case{1e-9, "INF"}, Case{-1e-9, "INF"}, Case{2e-9, "500000000.000000"},
                          Case{0.002, "500.000000"}, Case{-0.004, "250.000000"}})
        EXPECT_EQ(KxAxisLandXmlWriter::RadiusText(c.curvature), c.text) << c.curvature;

    KxAxis axis(QStringLiteral("R"));
    Append(axis, 0.0, 80.0, -0.002, 0.002, kHzLinear);
    Append(axis, 80.0, 90.0, -0.001, 0.002, kHzLinear);
    Append(axis, 170.0, 50.0, 0.001, 0.002, kHzLinear);
    Append(axis, 220.0, 10.0, -1.5e-9, 0.002, kHzLinear);
    double station = 0.0;
    ASSERT_TRUE(KxAxisLandXmlWriter::ZeroCurvatureStation(axis, 0, station));
    EXPECT_NEAR(station, 40.0, 1e-6);
    ASSERT_TRUE(KxAxisLandXmlWriter::ZeroCurvatureStation(axis, 1, station));
    EXPECT_NEAR(station, 110.0, 1e-4) << "a third of the way, where |k| <= 1e-9";
    EXPECT_FALSE(KxAxisLandXmlWriter::ZeroCurvatureStation(axis, 2, station)) << "no change of sign";
    EXPECT_FALSE(KxAxisLandXmlWriter::ZeroCurvatureStation(axis, 3, station)) << "the zero within 1e-5 m of the start";
}

TEST(KxAxisLandXmlWriterTest, WriteThenReadGivesTheAlignmentBack)
{
    const auto axis = EveryKind();
    KxRecordingFeedback feedback;
    const std::string text = DocumentOf({axis.get()}, feedback);
    KxAxisLandXmlReader reader;
    std::vector<std::unique_ptr<KxAxis>> read;
    ASSERT_EQ(reader.LoadLandXMLAxesText(text, {"W|W"}, feedback, read), 1);
    ASSERT_EQ(read.size(), 1u);
    const KxAxis& back = *read[0];
    EXPECT_EQ(back.GetHzElementCount(), axis->GetHzElementCount() + 1) << "the reversing clothoid in two";
    EXPECT_DOUBLE_EQ(back.GetHzElement(3)->GetStartStation(), 500.0) << "the station gap";
    for (std::int64_t i = 0; i < axis->GetHzElementCount(); ++i) {
        const KxHzElement& element = *axis->GetHzElement(i);
        const int kind = element.GetKind();
        const double tolerance = kind == 1 ? 1e-6 : kind == 2 ? 1e-4 : 1e-5;
        for (const double u : {0.0, 0.25, 0.5, 0.75, 1.0}) {
            const double s = element.GetStartStation() + u * element.GetLength();
            const double inside = std::clamp(s, element.GetStartStation() + 1e-7, element.GetEndStation() - 1e-7);
            const KxPoint expected = At(*axis, inside);
            const KxPoint got = At(back, inside);
            EXPECT_NEAR(got.x, expected.x, tolerance) << "element " << i << " at " << inside;
            EXPECT_NEAR(got.y, expected.y, tolerance) << "element " << i << " at " << inside;
            EXPECT_NEAR(back.GetCurvature(inside), axis->GetCurvature(inside), 1e-7) << "element " << i;
        }
    }
    ASSERT_EQ(back.GetVtElementCount(), 2);
    for (std::int64_t i = 0; i < 2; ++i) {
        const KxVtElement& expected = *axis->GetVtElement(i);
        const KxVtElement& got = *back.GetVtElement(i);
        EXPECT_NEAR(got.GetStartElevation(), expected.GetStartElevation(), 1e-6);
        EXPECT_NEAR(got.GetEndElevation(), expected.GetEndElevation(), 1e-6);
        EXPECT_NEAR(got.GetEndCurvature(), expected.GetEndCurvature(), 1e-10);
    }
    EXPECT_TRUE(feedback.Notes().isEmpty()) << feedback.Notes().join(u'\n').toStdString();
}

TEST(KxAxisLandXmlWriterTest, TheFileIsReplacedOnlyWhenWrittenWhole)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const auto axis = EveryKind();
    KxAxisLandXmlWriter writer;
    KxRecordingFeedback feedback;
    const QString target = folder.filePath(QStringLiteral("achsen.xml"));
    {
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("alt");
    }
    ASSERT_EQ(writer.Write(target, {axis.get()}, feedback), 1);
    QFile written(target);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<LandXML ")) << "CR LF line ends";
    EXPECT_TRUE(bytes.contains("<Project name=\"achsen.xml\">"));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"achsen.xml"}) << "no temporary file left";

    const QString nowhere = folder.filePath(QStringLiteral("fehlt/achsen.xml"));
    EXPECT_EQ(writer.Write(nowhere, {axis.get()}, feedback), 0);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_TRUE(feedback.Messages()[0].startsWith(QStringLiteral("Datei kann nicht geöffnet werden")));
    EXPECT_FALSE(QFile::exists(nowhere));
}

TEST(KxAxisLandXmlWriterTest, ALargeFileHoldsTheWholeDocumentWithEveryLineEndAsCrLf)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QDateTime stamp(QDate(2026, 12, 31), QTime(12, 0));
    kxw::ManualClock clock(1'000'000, stamp);
    // Enough alignments for a file of many times 64 KiB: the line ends fall everywhere, also at the end of a piece.
    std::vector<std::unique_ptr<KxAxis>> owned;
    std::vector<const KxAxis*> axes;
    for (int a = 0; a < 300; ++a) {
        owned.push_back(EveryKind());
        owned.back()->SetName(QStringLiteral("W%1").arg(a));
        axes.push_back(owned.back().get());
    }
    KxAxisLandXmlWriter writer;
    KxRecordingFeedback feedback;
    const QString target = folder.filePath(QStringLiteral("achsen.xml"));
    ASSERT_EQ(writer.Write(target, axes, feedback), 1);

    KxRecordingFeedback again;
    QByteArray expected = QByteArray::fromStdString(writer.Document(axes, QStringLiteral("achsen.xml"), stamp, again));
    ASSERT_GT(expected.size(), 8 << 16);
    expected.replace("\n", "\r\n");
    QFile written(target);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    EXPECT_EQ(bytes.size(), expected.size());
    EXPECT_TRUE(bytes == expected) << "the file is the document byte for byte";
}
} // namespace kxaxislandxmlwritertest

namespace kxaxislandxmlwritersumtest
{
/// Reports that keep what the writer does with their sum report.
class SumReports : public KxReports
{
public:
    void StartSumReport() override
    {
        ++started;
        running = true;
    }
    int EndSumReport(const QString& text) override
    {
        ended << text;
        running = false;
        return 1;
    }
    int IsRunningSumReport() const override { return running ? 1 : 0; }

    int started = 0;
    bool running = false;
    QStringList ended;
};
} // namespace kxaxislandxmlwritersumtest

TEST(KxAxisLandXmlWriterTest, TheReportsHandedInGetASumReportClosedWithTheWarningsOnlyWhenSomethingWasLeftOut)
{
    using kxaxislandxmlwritertest::Append;
    const QString warnings = kxw::ResourceRegistry::Instance().FindString(7403).value_or(QString());
    ASSERT_FALSE(warnings.isEmpty());
    struct Case
    {
        const char* name;
        int lastType;        ///< of the second element: a cubic parabola over the abscissa is left out
        bool alreadyRunning; ///< a sum report the caller started: the writer leaves it to its caller
        int started;
        QStringList ended;
    };
    const Case cases[] = {
        {"all written", kHzLinear, false, 1, {QString()}},
        {"one left out", kHzCubicAbscissa, false, 1, {warnings}},
        {"the caller's sum report", kHzCubicAbscissa, true, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        KxAxis axis(QStringLiteral("T"));
        Append(axis, 0.0, 40.0, 0.0, 0.0, kHzLinear, 100.0, 200.0, 50.0);
        Append(axis, 40.0, 30.0, 0.0, 0.002, c.lastType);
        kxaxislandxmlwritersumtest::SumReports reports;
        reports.running = c.alreadyRunning;
        KxAxisLandXmlWriter writer;
        writer.SetReports(&reports);
        KxRecordingFeedback feedback;
        ASSERT_EQ(writer.Write(folder.filePath(QStringLiteral("achse.xml")), {&axis}, feedback), 1);
        EXPECT_EQ(reports.started, c.started);
        EXPECT_EQ(reports.ended, c.ended);
    }
}
