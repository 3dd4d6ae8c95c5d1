// The pavement book read from LandXML (tests/data/surface/landxml, written by make-landxml-books.py): layers, sides,
// thinning, units, the messages of files without the book or its alignment, refused entities, and a book written and
// read again.

#include "surface/KxSurface.h"

#include "KxDtmTargetProject.h"
#include "KxSurfaceExpectPoints.h"
#include "KxTestEnv.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "axis/formats/KxAxisLandXmlReader.h"
#include "surface/KxSurfaceLayerDecision.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kxsurfacelandxmlloadtest
{
// Paths start at the test data folder, so the tests do not depend on the working directory.
QString Book(const char* name)
{
    return kxtest::DataFolder() + QStringLiteral("/surface/landxml/") + QString::fromLatin1(name);
}

// Expected points are listed as station, width, crossfall and validity, whereas AddPoint takes the
// width before the station.
void ExpectPoints(const KxSurface& book, int index, const std::vector<kxsurfacetest::Point>& expected)
{
    kxsurfacetest::ExpectPoints(book.GetLane(index), expected);
}

/// The text written as a file of the folder; its path.
QString WrittenFile(const QTemporaryDir& folder, const char* name, const QString& text)
{
    const QString path = folder.filePath(QString::fromLatin1(name));
    QFile file(path);
    // If the file cannot be opened, nothing is written and the path is returned all the same;
    // callers therefore assert that the file exists. The file is closed when the function returns,
    // so its whole text is on disk before a load opens it.
    if (file.open(QIODevice::WriteOnly)) file.write(text.toUtf8());
    return path;
}

/// A book of alignment S1 that holds one lane of two points, which a load replaces.
std::unique_ptr<KxSurface> OldBook()
{
    // Built without a facade, since a load finds its alignment in the file by the name S1. Lane 5
    // with its width of 9 m serves as a marker: if it is still there after a load, the book was
    // kept.
    auto book = std::make_unique<KxSurface>(nullptr, QStringLiteral("S1"));
    book->AddPoint(5, 9.0, 0.0, 1.0, 7, 0.0, 0.0);
    book->AddPoint(5, 9.0, 10.0, 1.0, 7, 0.0, 0.0);
    return book;
}

TEST(KxSurfaceLandXmlLoad, TheChosenLayerAlone)
{
    auto book = OldBook();
    KxRecordingFeedback feedback;
    QStringList offered;
    // The handler notes the names offered and chooses entry 1. Casting to a reference throws if
    // another kind of decision arrives, which fails the test. It writes to offered, which must
    // therefore live as long as loads with this feedback run.
    feedback.DecideWith([&offered](KxDecision& decision) {
        auto& layer = dynamic_cast<KxSurfaceLayerDecision&>(decision);
        offered = layer.names;
        layer.chosen = 1;
        return true;
    });
    ASSERT_EQ(book->LoadLandXML(Book("two-layers.xml"), feedback), 1);
    EXPECT_EQ(offered, (QStringList{"Decke", "Planum"}));
    EXPECT_EQ(book->GetRlaneCount(), 1) << "the file's lanes replace the book's";
    ExpectPoints(*book, 1, {{0.0, 4.0, -3.0, 7}, {100.0, 4.0, -3.0, 7}});

    auto kept = OldBook();
    // No handler is set, so the question about the layer goes unanswered. The load then returns 0
    // and leaves the book as it was.
    KxRecordingFeedback nobody;
    EXPECT_EQ(kept->LoadLandXML(Book("two-layers.xml"), nobody), 0) << "no layer chosen";
    // The layer must have been asked for once, so the 0 above comes from the open question.
    EXPECT_EQ(nobody.Decisions().size(), 1);
    ExpectPoints(*kept, 5, {{0.0, 9.0, 1.0, 7}, {10.0, 9.0, 1.0, 7}});
}

TEST(KxSurfaceLandXmlLoad, SidesGiveTheLanesOfTheirPlaces)
{
    {
        // The file puts its lanes on the left, numbered outward from -1, and no lane on the right
        // may appear.
        auto book = OldBook();
        KxRecordingFeedback feedback;
        ASSERT_EQ(book->LoadLandXML(Book("left-negative.xml"), feedback), 1);
        EXPECT_EQ(book->GetRlaneCount(), 0);
        ASSERT_EQ(book->GetLlaneCount(), 4) << "the place of the point of another format stays an empty lane";
        ExpectPoints(*book, -1, {{0.0, 3.0, -2.0, 7}, {50.0, 3.0, -2.0, 7}});
        ExpectPoints(*book, -2, {{0.0, 0.5, 4.0, 7}, {50.0, 0.5, 4.0, 7}});
        // The place in the middle exists as a lane without points. Closing the gap would turn lane
        // -4 into lane -3 and shift the numbering.
        ExpectPoints(*book, -3, {});
        ExpectPoints(*book, -4, {{0.0, 1.0, 6.0, 7}, {50.0, 1.0, 6.0, 7}});
    }
    auto book = OldBook();
    KxRecordingFeedback feedback;
    ASSERT_EQ(book->LoadLandXML(Book("both.xml"), feedback), 1);
    // Both counts are asserted before the lanes are fetched, so the comparisons below look at
    // lanes that exist.
    ASSERT_EQ(book->GetLlaneCount(), 2) << "\"both\": each side numbered without gaps";
    ASSERT_EQ(book->GetRlaneCount(), 1) << "the side \"oben\" is skipped";
    ExpectPoints(*book, -1, {{0.0, 3.0, -2.0, 7}, {100.0, 3.0, -2.0, 7}});
    ExpectPoints(*book, 1, {{0.0, 3.5, -2.5, 7}, {100.0, 3.5, -2.5, 7}});
    ExpectPoints(*book, -2, {{0.0, 0.5, 4.0, 7}, {100.0, 0.5, 4.0, 7}});
}

TEST(KxSurfaceLandXmlLoad, RepeatedSectionsAreThinnedAndFeetBecomeMetres)
{
    auto book = OldBook();
    KxRecordingFeedback feedback;
    // A point stays when interpolation between its neighbours would not give its values. At 20 the
    // width between 3.5 at 0 and 4.0 at 30 would come out as 3.833 instead of 3.5, so the width is
    // kept, with validity 3. At 40 the width follows from its neighbours but the crossfall does
    // not, hence validity 6.
    ASSERT_EQ(book->LoadLandXML(Book("thinning.xml"), feedback), 1);
    // 10 repeats 0 and 20; 20 keeps the crossfall of both neighbours (a width point), at 40 only the crossfall changes.
    ExpectPoints(*book, 1,
                 {{0.0, 3.5, -2.5, 7}, {20.0, 3.5, -2.5, 3}, {30.0, 4.0, -2.5, 7}, {40.0, 4.0, -1.0, 6},
                  {50.0, 4.0, -2.5, 7}});
    // Lengths and stations are converted, 10 ft to 3.048 m and 100 ft to 30.48 m. The crossfall is
    // in percent and stays as it is.
    auto feet = OldBook();
    ASSERT_EQ(feet->LoadLandXML(Book("feet.xml"), feedback), 1);
    ExpectPoints(*feet, 1, {{0.0, 3.048, -2.5, 7}, {30.48, 3.048, -2.5, 7}});
}

TEST(KxSurfaceLandXmlLoad, FilesWithoutTheBookOrItsAlignmentOrWithAnEntity)
{
    const struct
    {
        const char* file;
        // A file without the book's alignment returns 1, not 0, though nothing is loaded and a
        // message is given. A result of 1 alone does not show that the lanes were replaced.
        int result;
        unsigned textId; // 0: the reader's refusal (format text)
    } cases[] = {{"other-axis.xml", 1, KxSurface::kAxisNotInFileText},
                 {"no-book.xml", 0, KxSurface::kNoBookText},
                 {"entity-external.xml", 0, 0}};
    for (const auto& c : cases) {
        auto book = OldBook();
        KxRecordingFeedback feedback;
        EXPECT_EQ(book->LoadLandXML(Book(c.file), feedback), c.result) << c.file;
        // Asserted, because front() below needs an entry.
        ASSERT_EQ(feedback.Questions().size(), 1) << c.file;
        EXPECT_EQ(feedback.Questions().front().question.textId, c.textId) << c.file;
        // In all three cases the old lanes survive unchanged.
        ExpectPoints(*book, 5, {{0.0, 9.0, 1.0, 7}, {10.0, 9.0, 1.0, 7}});
    }
    auto book = OldBook();
    KxRecordingFeedback feedback;
    book->LoadLandXML(Book("other-axis.xml"), feedback);
    EXPECT_TRUE(feedback.Messages().front().startsWith(QStringLiteral("Die Achse S1 wurde nicht in der LandXML-Datei")));
    EXPECT_EQ(book->Load(Book("thinning.xml"), 3, feedback), 1) << "another kind does nothing";
    // The kind 3 load also returned 1, so the untouched lane 5 is what shows that no file was
    // read.
    EXPECT_EQ(book->GetLane(5)->GetPointCount(), 2);
    EXPECT_EQ(book->Load(Book("thinning.xml"), 1, feedback), 1) << "kind 1 is LandXML";
    // The marker lane is gone, so this time the lanes were replaced.
    EXPECT_EQ(book->GetLane(5), nullptr);
}

TEST(KxSurfaceLandXmlLoad, APointThatIsNoNumberEndsTheReadKeepingThePointsBeforeIt)
{
    // Builds a section with one point, whose text is the crossfall followed by the width.
    const auto section = [](const char* station, const char* point) {
        return QStringLiteral("<CrossSect sta=\"%1\"><DesignCrossSectSurf name=\"Decke\" side=\"right\">"
                              "<CrossSectPnt dataFormat=\"Slope Distance\">%2</CrossSectPnt>"
                              "</DesignCrossSectSurf></CrossSect>")
            .arg(QString::fromLatin1(station), QString::fromLatin1(point));
    };
    // The word "breit" at station 100 is no number. The section at 150 is sound again, yet it must
    // not be read, because the read ends at the bad one.
    const QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<LandXML version=\"1.2\">"
                                        "<Alignments><Alignment name=\"S1\"><CrossSects>") +
                         section("0", "-2.5 3.5") + section("50", "-2.0 4.0") + section("100", "-2.5 breit") +
                         section("150", "-2.5 3.5") + QStringLiteral("</CrossSects></Alignment></Alignments></LandXML>");
    QTemporaryDir folder;
    const QString path = WrittenFile(folder, "broken.xml", text);
    ASSERT_TRUE(QFile::exists(path));
    auto book = OldBook();
    KxRecordingFeedback feedback;
    ASSERT_EQ(book->LoadLandXML(path, feedback), 1);
    // Ending early at such a point is not reported; the load counts as a success.
    EXPECT_TRUE(feedback.Questions().empty());
    ASSERT_EQ(book->GetRlaneCount(), 1);
    // The text "-2.0 4.0" gives a width of 4 m at -2 %. Neither station 100 nor 150 has left a
    // point.
    ExpectPoints(*book, 1, {{0.0, 3.5, -2.5, 7}, {50.0, 4.0, -2.0, 7}});
}

TEST(KxSurfaceLandXmlLoad, AFaultInAPartTheReadPassesOverRefusesTheFileAsTheCheckDoes)
{
    // The book's points are read on one walk over the file; a fault where that walk reads no value must still
    // refuse the file, with the reason the alignments' well-formedness check gives.
    const struct
    {
        // Each row puts one fragment into an otherwise sound file. The first row inserts nothing
        // and proves that the frame itself loads, so a refusal in another row comes from its
        // fragment.
        const char* where;
        const char* units;
        // The entity w is declared in the document type of every row, including the sound one. It
        // is the reference to it that gets the file refused, not the declaration.
        const char* geometry;
        const char* feature;
        const char* otherPoint;
        const char* point;
    } cases[] = {
        {"sound", "", "", "", "", ""},
        {"units", "<x>", "", "", "", ""},
        {"geometry", "", "&w;", "", "", ""},
        {"feature", "", "", "</Propertx>", "", ""},
        {"other alignment", "", "", "", "</CrossSect>", ""},
        {"behind a point's values", "", "", "", "", "<b>"},
    };
    for (const auto& c : cases) {
        // Arguments replace the markers by number, not by their place in the text: %5, the point
        // of X1, stands before %2. The order of the arguments is not that of the struct either, as
        // point comes before otherPoint.
        const QString text =
            QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE LandXML [<!ENTITY w \"7\">]>\n"
                           "<LandXML version=\"1.2\"><Units><Metric linearUnit=\"meter\">%1</Metric></Units>"
                           "<Alignments><Alignment name=\"X1\"><CrossSects><CrossSect sta=\"0\">"
                           "<DesignCrossSectSurf name=\"Decke\" side=\"right\"><CrossSectPnt dataFormat=\"Slope "
                           "Distance\">-2.5 3.5%5</CrossSectPnt></DesignCrossSectSurf></CrossSect></CrossSects>"
                           "</Alignment><Alignment name=\"S1\"><CoordGeom><Line>%2</Line></CoordGeom><CrossSects>"
                           "<CrossSect sta=\"0\"><Feature><Property>1%3</Property></Feature>"
                           "<DesignCrossSectSurf name=\"Decke\" side=\"right\"><CrossSectPnt dataFormat=\"Slope "
                           "Distance\">-2.5 3.5%4</CrossSectPnt></DesignCrossSectSurf></CrossSect>"
                           "<CrossSect sta=\"50\"><DesignCrossSectSurf name=\"Decke\" side=\"right\"><CrossSectPnt "
                           "dataFormat=\"Slope Distance\">-2.0 4.0</CrossSectPnt></DesignCrossSectSurf></CrossSect>"
                           "</CrossSects></Alignment></Alignments></LandXML>")
                .arg(QString::fromLatin1(c.units), QString::fromLatin1(c.geometry), QString::fromLatin1(c.feature),
                     QString::fromLatin1(c.point), QString::fromLatin1(c.otherPoint));
        QTemporaryDir folder;
        const QString path = WrittenFile(folder, "fault.xml", text);
        ASSERT_TRUE(QFile::exists(path));
        auto book = OldBook();
        KxRecordingFeedback feedback;
        QString reason;
        // The check of the alignments' reader supplies both the verdict and the reason that the
        // load has to agree with.
        const bool sound = KxAxisLandXmlReader::CheckFile(path, reason);
        EXPECT_EQ(sound, c.where == std::string("sound")) << c.where;
        EXPECT_EQ(book->LoadLandXML(path, feedback), sound ? 1 : 0) << c.where;
        if (sound) {
            EXPECT_TRUE(feedback.Questions().empty()) << c.where;
            ExpectPoints(*book, 1, {{0.0, 3.5, -2.5, 7}, {50.0, 4.0, -2.0, 7}});
            continue;
        }
        ASSERT_EQ(feedback.Questions().size(), 1) << c.where;
        EXPECT_EQ(feedback.Questions().front().question.textId, 0u) << c.where;
        // The reason is part of a longer message, so it is searched for and not compared as a
        // whole.
        EXPECT_TRUE(feedback.Messages().front().contains(reason)) << c.where << ": " << feedback.Messages().front().toStdString();
        // Not even points read before the fault are taken over. In the last row the values of the
        // first section of S1 stand before the fault, yet the old book stays; a value that is no
        // number, in contrast, keeps the points before it.
        ExpectPoints(*book, 5, {{0.0, 9.0, 1.0, 7}, {10.0, 9.0, 1.0, 7}});
    }
}

TEST(KxSurfaceLandXmlLoad, AReadStoppedBeforeTheBooksAlignmentDoesNotCallItMissing)
{
    // The alignments are noted while the sections are read; a stop before the book's alignment has met only the
    // ones before it, yet the file holds the book's alignment.
    const QString surface = QStringLiteral("<CrossSects><CrossSect sta=\"0\"><DesignCrossSectSurf name=\"Decke\" "
                                           "side=\"right\"><CrossSectPnt dataFormat=\"Slope Distance\">-2.5 3.5"
                                           "</CrossSectPnt></DesignCrossSectSurf></CrossSect></CrossSects>");
    // X1 comes first and holds a full section, so there is something to read before S1 is reached.
    const QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<LandXML version=\"1.2\">"
                                        "<Alignments><Alignment name=\"X1\">") +
                         surface + QStringLiteral("</Alignment><Alignment name=\"S1\">") + surface +
                         QStringLiteral("</Alignment></Alignments></LandXML>");
    QTemporaryDir folder;
    const QString path = WrittenFile(folder, "stopped.xml", text);
    ASSERT_TRUE(QFile::exists(path));
    auto book = OldBook();
    KxRecordingFeedback feedback;
    feedback.StopAtProgress(2); // the first progress after the loading text: behind the sections of X1
    // A stopped read still returns 1.
    EXPECT_EQ(book->LoadLandXML(path, feedback), 1);
    EXPECT_TRUE(feedback.Questions().empty()) << "S1 is in the file";
    EXPECT_EQ(book->GetLane(5), nullptr) << "the lanes read before the stop (none of S1) replace the old ones";
}

TEST(KxSurfaceLandXmlLoad, ABookWrittenAndReadAgainGivesItsValuesAtTheStations)
{
    KxDtmTargetProject project;
    KxAxesFacade axes(&project);
    auto axis = std::make_unique<KxAxis>(QStringLiteral("S1"));
    // Saving needs the alignment, which is refused when missing, so a straight with a gradient up
    // to station 110 covers all points of the book.
    axis->AddHzElement(1000.0, 2000.0, 100.0, 0.0, 110.0, 0.0, 0.0, 1);
    axis->AddVtElement(100.0, 111.0, 0.0, 110.0, 0.0, 0.0);
    axes.AddAxis(std::move(axis), 0);
    KxSurface book(&axes, QStringLiteral("S1"));
    book.AddPoint(1, 3.5, 0.0, -2.5, 7, 0.0, 0.0);
    // Validity 6 marks a point that gives a crossfall and no width. The width at station 30 is
    // interpolated between 3.5 at 0 and 4.0 at 60, which is 3.75, and the 0.0 is not used.
    book.AddPoint(1, 0.0, 30.0, 1.0, 6, 0.0, 0.0);
    book.AddPoint(1, 4.0, 60.0, -2.5, 7, 0.0, 0.0);
    book.AddPoint(1, 4.0, 100.0, -2.5, 7, 0.0, 0.0);
    for (const double station : {0.0, 100.0}) {
        book.AddPoint(2, 0.5, station, 4.0, 7, 0.0, 0.0);
        book.AddPoint(-1, 3.0, station, -2.0, 7, 0.0, 0.0);
    }
    // Entered after the points at 0 and 100, so the points of this lane do not arrive in the order
    // of their stations.
    book.AddPoint(-1, 3.0, 50.0, 3.0, 7, 0.0, 0.0);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("book.xml"));
    KxRecordingFeedback feedback;
    ASSERT_EQ(book.SaveLandXML(path, feedback), 1);
    KxSurface again(&axes, QStringLiteral("S1"));
    ASSERT_EQ(again.LoadLandXML(path, feedback), 1);
    // Asserted so that the lanes fetched in the loop exist in the book read back.
    ASSERT_EQ(again.GetRlaneCount(), 2);
    ASSERT_EQ(again.GetLlaneCount(), 1);
    // The books are compared by the values they give at the stations, not point by point: a load
    // thins repeated sections, so the two may hold different points.
    for (const double station : book.GetStations(1, 0, 1, 0))
        for (const int index : {-1, 1, 2}) {
            // The values went through decimal text, hence a bound of 1e-6 and no exact comparison.
            EXPECT_NEAR(again.GetLane(index)->GetWidth(station, 0, 0), book.GetLane(index)->GetWidth(station, 0, 0),
                        1e-6)
                << index << " " << station;
            EXPECT_NEAR(again.GetLane(index)->GetCrossfall(station, 1, 0),
                        book.GetLane(index)->GetCrossfall(station, 1, 0), 1e-6)
                << index << " " << station;
        }
}
} // namespace kxsurfacelandxmlloadtest
