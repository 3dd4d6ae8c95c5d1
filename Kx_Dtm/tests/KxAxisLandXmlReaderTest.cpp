// The LandXML alignment reader: the geometry elements (northing before easting, a Curve's length from its angle, a
// Spiral's law and direction from its PI), units, station equations, incomplete and unknown elements with their
// warnings, the gradients with their roundings and warnings, duplicates, the choice entries, and files with entities.
// Fixtures: tests/data/axisformats/landxml/ (make_fixtures.py; the clothoid ends there come from
// scipy.special.fresnel).

#include "axis/formats/KxAxisLandXmlReader.h"

#include "KxTestEnv.h"
#include "axis/KxAxis.h"
#include "axis/KxHzElement.h"
#include "axis/KxVtElement.h"
#include "axis/formats/KxAxisLandXmlDecision.h"
#include "axis/formats/KxAxisVerticalLoad.h"
#include "files/KxNewNameDecision.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QFile>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kxaxislandxmlreadertest
{
QString Fixture(const char* name)
{
    return kxtest::DataFolder() + QStringLiteral("/axisformats/landxml/") + QString::fromLatin1(name);
}

// Feeds the loaders that take the document as text instead of a path. A file that cannot be opened
// gives an empty string, so the calling test sees it as an empty document and not as an error
// here.
std::string FixtureText(const char* name)
{
    QFile file(Fixture(name));
    if (!file.open(QIODevice::ReadOnly)) return std::string();
    return file.readAll().toStdString();
}

/// The notes whose text begins with the start.
QStringList NotesStarting(const KxRecordingFeedback& feedback, const QString& start)
{
    // The prefix "Axis: " is added to the start here, so callers pass the text that follows it.
    // Matches keep the order in which the notes were recorded.
    QStringList found;
    for (const QString& note : feedback.Notes())
        if (note.startsWith(QStringLiteral("Axis: ") + start)) found.append(note);
    return found;
}

// Gives the first alignment of that name, or nullptr. The vector keeps ownership, so the pointer
// is valid only until its entry is removed, for example by axes.clear().
const KxAxis* Named(const std::vector<std::unique_ptr<KxAxis>>& axes, const QString& name)
{
    for (const auto& axis : axes)
        if (axis->GetName() == name) return axis.get();
    return nullptr;
}

// GoogleTest builds a new object of this class for each TEST_F, so no alignment or note passes
// from one test to the next. Within a test the members are shared: tests that load repeatedly
// clear axes or expect it to be empty, and use a feedback of their own where they count messages.
class KxAxisLandXmlReaderTest : public ::testing::Test
{
protected:
    /// Reads the fixture with the selection; the reader's result.
    int Load(const char* name, const QStringList& selection)
    {
        return reader.LoadLandXMLAxes(Fixture(name), selection, feedback, axes);
    }

    KxAxisLandXmlReader reader;
    KxRecordingFeedback feedback;
    std::vector<std::unique_ptr<KxAxis>> axes;
};

TEST_F(KxAxisLandXmlReaderTest, GeometryElementsAreReadNorthingFirstAndChainedFromStaStart)
{
    // A selection entry is the alignment's name, a bar and the gradient's name; nothing after the
    // bar stands for no gradient or an unnamed one.
    ASSERT_EQ(Load("geometry.xml", {QStringLiteral("A|")}), 1);
    ASSERT_EQ(axes.size(), 1u) << "only the selected alignment";
    const KxAxis& axis = *axes[0];
    EXPECT_EQ(axis.GetName(), QStringLiteral("A"));
    EXPECT_EQ(axis.GetDescription(), QStringLiteral("Hauptachse"));
    // Line, Curve, (Curve without Center left out), Spiral, IrregularLine of two segments.
    ASSERT_EQ(axis.GetHzElementCount(), 5);

    KxPoint start;
    const KxHzElement& line = *axis.GetHzElement(0);
    // GetStart returns the direction and writes the point through its argument, which may be
    // nullptr. Directions are in gon clockwise from north: 0 is north, 100 is east.
    EXPECT_NEAR(line.GetStart(&start), 100.0, 1e-7) << "eastward";
    EXPECT_DOUBLE_EQ(start.x, 3000.0) << "the second number is the easting";
    EXPECT_DOUBLE_EQ(start.y, 5000.0);
    EXPECT_DOUBLE_EQ(line.GetStartStation(), 1000.0);
    EXPECT_DOUBLE_EQ(line.GetEndStation(), 1100.0);

    // No length: 100 gon round 50 m, 78.5398 m (4 decimals); ccw turns left.
    const KxHzElement& arc = *axis.GetHzElement(1);
    EXPECT_EQ(arc.GetKind(), 2);
    // A quarter circle of radius 50 is 50 * pi / 2 = 78.53982 m. The reader rounds it to 78.5398,
    // and the stations of all following elements build on the rounded value.
    EXPECT_DOUBLE_EQ(arc.GetLength(), 78.5398);
    // Curvature is 1 / radius with the turn in its sign: 1 / 50 = 0.02, negative to the left and
    // positive to the right.
    EXPECT_DOUBLE_EQ(arc.GetStartCurvature(), -0.02);
    EXPECT_NEAR(arc.GetStart(nullptr), 100.0, 1e-7);
    KxPoint end;
    // From (3100, 5000) heading east, a quarter turn to the left round (3100, 5050) ends at (3150,
    // 5050) heading north. The rounded length is about 0.00002 m short, hence the wider tolerance
    // of 1e-4.
    EXPECT_NEAR(arc.GetEnd(&end), 0.0, 1e-4);
    EXPECT_NEAR(end.x, 3150.0, 1e-4);
    EXPECT_NEAR(end.y, 5050.0, 1e-4);

    // "sinusoid" is read as a clothoid starting where the arc ended (the dropped Curve takes no station), north
    // towards its PI; its end from scipy.special.fresnel: east 3151.332381, north 5089.960019.
    const KxHzElement& spiral = *axis.GetHzElement(2);
    EXPECT_EQ(spiral.GetType(), kHzLinear);
    // 1100 + 78.5398. Had the dropped Curve taken up a length, the spiral would start later.
    EXPECT_DOUBLE_EQ(spiral.GetStartStation(), 1178.5398);
    EXPECT_DOUBLE_EQ(spiral.GetStartCurvature(), 0.0) << "radiusStart INF";
    EXPECT_DOUBLE_EQ(spiral.GetEndCurvature(), 1.0 / 200.0);
    EXPECT_NEAR(spiral.GetStart(nullptr), 0.0, 1e-9);
    spiral.GetEnd(&end);
    EXPECT_NEAR(end.x, 3151.332381, 1e-5);
    EXPECT_NEAR(end.y, 5089.960019, 1e-5);

    // The point list holds Start and End already: one straight per segment, 20 m and 30 m.
    EXPECT_NEAR(axis.GetHzElement(3)->GetLength(), 20.0, 1e-5);
    EXPECT_NEAR(axis.GetHzElement(4)->GetLength(), 30.0, 1e-5);
    // The spiral is 40 m long: 1178.5398 + 40 = 1218.5398.
    EXPECT_NEAR(axis.GetHzElement(3)->GetStartStation(), 1218.5398, 1e-9);

    // Notes number the elements from 1 as they stand in the file, dropped ones included, while
    // GetHzElement counts from 0 over those that were kept. So the spiral is element 4 in its note
    // and index 2 in the alignment.
    const QStringList incomplete = NotesStarting(feedback, QStringLiteral("Achse: A, Element: 3\n"));
    ASSERT_EQ(incomplete.size(), 1) << feedback.Notes().join(u'\n').toStdString();
    EXPECT_TRUE(incomplete[0].contains(QStringLiteral("vom Typ Curve ist unvollständig")));
    const QStringList unknown = NotesStarting(feedback, QStringLiteral("Achse: A, Element: 4\n"));
    ASSERT_EQ(unknown.size(), 1);
    EXPECT_TRUE(unknown[0].contains(QStringLiteral("vom Typ sinusoid wurde nicht erkannt")));
    // Incomplete and unknown elements are reported as notes, so loading goes on without an answer
    // from the user.
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

TEST_F(KxAxisLandXmlReaderTest, LongNamesKeepTheNameInTheDescriptionAndEmptyAlignmentsAreLeftOut)
{
    // The result is 1 although one of the two selected alignments yields nothing.
    ASSERT_EQ(Load("geometry.xml", {QStringLiteral("Zweite Achse 1234|"), QStringLiteral("Leer|")}), 1);
    ASSERT_EQ(axes.size(), 1u) << "Leer has no complete element";
    EXPECT_EQ(axes[0]->GetName(), QStringLiteral("Zweite Achse 1234"));
    // The entry selects by the shortened name; the description is where the full one survives.
    EXPECT_EQ(axes[0]->GetDescription(), QStringLiteral("Zweite Achse 1234_lang"));
    EXPECT_EQ(NotesStarting(feedback, QStringLiteral("Achse: Leer, Element: 1\n")).size(), 1);
}

TEST_F(KxAxisLandXmlReaderTest, FeetAreTurnedIntoMetresAndAStationEquationMakesTheStationJump)
{
    // An entry without the bar selects the alignment as well.
    ASSERT_EQ(Load("feet.xml", {QStringLiteral("F")}), 1);
    ASSERT_EQ(axes.size(), 1u);
    const KxAxis& axis = *axes[0];
    ASSERT_EQ(axis.GetHzElementCount(), 3);
    KxPoint end;
    const KxHzElement& line = *axis.GetHzElement(0);
    line.GetEnd(&end);
    // 100 ft * 0.3048 = 30.48 m. Coordinates, stations, lengths and radii all have to be
    // converted, and each is checked below.
    EXPECT_NEAR(end.x, 30.48, 1e-9);
    EXPECT_NEAR(line.GetStartStation(), 30.48, 1e-9);
    EXPECT_NEAR(line.GetEndStation(), 60.96, 1e-9) << "before the equation";
    const KxHzElement& arc = *axis.GetHzElement(1);
    EXPECT_NEAR(arc.GetStartStation(), 304.8, 1e-9) << "1000 ft ahead";
    // The rounding comes after the conversion: 78.539816 ft is 23.938936 m, so 23.9389. Rounding
    // in feet first would give 78.5398 * 0.3048 = 23.938931, outside the tolerance.
    EXPECT_NEAR(arc.GetLength(), 23.9389, 1e-9) << "78.539816 ft, 4 decimals";
    EXPECT_NEAR(arc.GetStartCurvature(), 1.0 / 15.24, 1e-9) << "radius 50 ft to the right";
    const KxHzElement& spiral = *axis.GetHzElement(2);
    EXPECT_NEAR(spiral.GetEndCurvature(), 1.0 / 152.4, 1e-12) << "radiusEnd 500 ft";
    EXPECT_NEAR(spiral.GetLength(), 18.288, 1e-9);
    // scipy.special.fresnel: east 45.354334, north -33.521417 (m).
    spiral.GetEnd(&end);
    EXPECT_NEAR(end.x, 45.354334, 1e-5);
    EXPECT_NEAR(end.y, -33.521417, 1e-5);
}

TEST_F(KxAxisLandXmlReaderTest, AStationEquationBeyondTheDoublesInMetresIsLeftOut)
{
    // 1e308 miles is finite in the file and infinite in metres: the line took stations of infinity.
    ASSERT_EQ(Load("miles.xml", {QStringLiteral("A")}), 1);
    ASSERT_EQ(axes.size(), 1u);
    const KxAxis& axis = *axes[0];
    ASSERT_GE(axis.GetHzElementCount(), 1);
    // The stations run on from 0 as if the equation were not there. The check has to come after
    // the conversion, because 1e308 * 1609.344 exceeds the largest double (about 1.8e308) while
    // 1e308 itself does not.
    EXPECT_EQ(axis.GetHzElement(0)->GetStartStation(), 0.0);
    EXPECT_NEAR(axis.GetHzElement(axis.GetHzElementCount() - 1)->GetEndStation(), 1609.344, 1e-9) << "one mile";
}

TEST_F(KxAxisLandXmlReaderTest, GradientRoundingsAndTheirWarnings)
{
    // The result is a success flag and not a count: six alignments are read and it is still 1.
    ASSERT_EQ(Load("gradients.xml", {"G|G1", "H|", "C|C", "U|U", "K|K", "S|S"}), 1);
    ASSERT_EQ(axes.size(), 6u);

    // PVI, ParaCurve, CircCurve, PVI: 16076 with 1 and 1, the roundings stay parabolic.
    const KxAxis& mixed = *Named(axes, QStringLiteral("G"));
    // Each vertical element spans two neighbouring break points, so four points give three
    // elements.
    ASSERT_EQ(mixed.GetVtElementCount(), 3);
    // 0 stands for parabolic roundings, 1 for circular ones. The flag holds for the whole
    // gradient, so a mixed one has to settle for one kind.
    EXPECT_EQ(mixed.GetGradientArc(), 0);
    EXPECT_NEAR(mixed.GetVtElement(std::int64_t{0})->GetEndCurvature(), 1.0 / 300.0, 1e-12) << "|60 * 0.5 / 0.1|";
    // A rounding belongs to the break point, so the element ending there and the one starting
    // there carry the same curvature.
    EXPECT_NEAR(mixed.GetVtElement(std::int64_t{1})->GetStartCurvature(), 1.0 / 300.0, 1e-12);
    EXPECT_NEAR(mixed.GetVtElement(std::int64_t{1})->GetEndCurvature(), 1.0 / 3000.0, 1e-12);
    EXPECT_DOUBLE_EQ(mixed.GetVtElement(std::int64_t{2})->GetEndElevation(), 105.0);
    const QStringList mixedNotes = NotesStarting(feedback, QStringLiteral("Gradiente: G\n"));
    ASSERT_EQ(mixedNotes.size(), 1);
    EXPECT_TRUE(mixedNotes[0].contains(QStringLiteral("Es wurden 1 parabelförmige und 1 kreisförmige")));

    // Two unnamed gradients: the first is read, the second named in 16073.
    const KxAxis& twice = *Named(axes, QStringLiteral("H"));
    ASSERT_EQ(twice.GetVtElementCount(), 1);
    // The start elevation tells which of the two gradients was read, as neither has a name.
    EXPECT_DOUBLE_EQ(twice.GetVtElement(std::int64_t{0})->GetStartElevation(), 50.0);
    EXPECT_EQ(NotesStarting(feedback, QStringLiteral("Zur Achse: H gibt es mehrere Gradienten.\nDie weitere "
                                                     "Gradiente '' wird nicht eingelesen!"))
                  .size(),
              1);

    const KxAxis& circular = *Named(axes, QStringLiteral("C"));
    EXPECT_EQ(circular.GetGradientArc(), 1) << "circular roundings alone";
    ASSERT_EQ(circular.GetVtElementCount(), 2);
    EXPECT_NEAR(circular.GetVtElement(std::int64_t{1})->GetStartCurvature(), 1.0 / 2000.0, 1e-12);

    const KxAxis& unsymmetric = *Named(axes, QStringLiteral("U"));
    ASSERT_EQ(unsymmetric.GetVtElementCount(), 2);
    // The two unequal lengths are added and treated as one rounding of 80 m. With the formula used
    // for G, 80 * 0.5 / 0.015 = 2666.67.
    EXPECT_NEAR(unsymmetric.GetVtElement(std::int64_t{0})->GetEndCurvature(), 1.0 / 2666.666667, 1e-10)
        << "30 m + 50 m";
    EXPECT_EQ(NotesStarting(feedback, QStringLiteral("Gradiente: U, Element: 2\n")).size(), 1);

    // 50 after 100: the elements ending at 100 and at 50 are not made.
    const KxAxis& back = *Named(axes, QStringLiteral("K"));
    // After the step back the gradient resumes at the lower station, so the first element kept
    // runs from 50 to 200.
    ASSERT_EQ(back.GetVtElementCount(), 2);
    double s1 = 0.0;
    double s2 = 0.0;
    back.GetVtElement(std::int64_t{0})->GetStations(&s1, &s2);
    EXPECT_DOUBLE_EQ(s1, 50.0);
    EXPECT_DOUBLE_EQ(s2, 200.0);
    // Gradient notes also count from 1, here over the points: the third one, at station 50, is the
    // one that steps back.
    const QStringList backNotes = NotesStarting(feedback, QStringLiteral("Gradiente: K, Element: 3\n"));
    ASSERT_EQ(backNotes.size(), 1);
    EXPECT_TRUE(backNotes[0].contains(QStringLiteral("Station 0+050.000 ist kleiner als die vorhergehende Station "
                                                     "0+100.000")))
        << backNotes[0].toStdString();

    // One point spans no element, yet the alignment itself is still delivered with its geometry
    // and no gradient.
    EXPECT_EQ(Named(axes, QStringLiteral("S"))->GetVtElementCount(), 0) << "a single PVI";
}

TEST_F(KxAxisLandXmlReaderTest, TheEntryChoosesTheGradientByName)
{
    // The file holds G1 before G2, so naming G2 first shows that the order of the selection
    // decides and not that of the file.
    ASSERT_EQ(Load("gradients.xml", {"G|G2", "G|G1"}), 1);
    ASSERT_EQ(axes.size(), 1u);
    ASSERT_EQ(axes[0]->GetVtElementCount(), 1) << "the first entry of the alignment decides";
    EXPECT_DOUBLE_EQ(axes[0]->GetVtElement(std::int64_t{0})->GetStartElevation(), 200.0);
}

TEST_F(KxAxisLandXmlReaderTest, DuplicatesEqualAreDroppedAndDifferentOnesAsked)
{
    struct Case
    {
        // Reply to the question about the second E: 1 overwrites, -2 renames, -3 keeps the first.
        std::int64_t answer;
        // The name given to the rename decision. With nullptr or an empty text the callback below
        // declines; the empty one marks the case where a rename is asked for and then cancelled.
        const char* newName;
        int result;
        std::size_t count;
        // Easting of the end of whichever alignment is called E afterwards: 0 for the first one in
        // the file, 100 for the second.
        double eEndX;
    };
    // Überschreiben takes the second E; Umbenennen keeps both; Abbrechen keeps the first; a rename cancelled stops.
    const Case cases[] = {
        {1, nullptr, 1, 2, 100.0}, {-2, "E2", 1, 3, 0.0}, {-3, nullptr, 1, 2, 0.0}, {-2, "", 0, 2, 0.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // The vector belongs to the fixture and outlives the loop pass; without this, alignments
        // of the previous case would add to the counts.
        axes.clear();
        KxRecordingFeedback asked;
        asked.AnswerNext(c.answer);
        asked.DecideWith([&](KxDecision& decision) {
            // The pointer form of dynamic_cast gives nullptr for any other kind of decision, which
            // is then declined.
            auto* rename = dynamic_cast<KxNewNameDecision*>(&decision);
            if (!rename || !c.newName || !*c.newName) return false;
            rename->name = QString::fromLatin1(c.newName);
            return true;
        });
        // A result of 0 does not empty axes: after the cancelled rename, D and the first E are
        // still there.
        EXPECT_EQ(reader.LoadLandXMLAxes(Fixture("duplicates.xml"), {"D|", "E|"}, asked, axes), c.result);
        ASSERT_EQ(axes.size(), c.count) << "the second D equals the first and is dropped";
        // One question for two pairs of duplicates: the equal D is dropped without asking.
        ASSERT_EQ(asked.Questions().size(), 1);
        EXPECT_TRUE(asked.Messages()[0].startsWith(QStringLiteral("Eine Achse mit dem Namen E gibt es schon")));
        KxPoint end;
        Named(axes, QStringLiteral("E"))->GetHzElement(0)->GetEnd(&end);
        EXPECT_NEAR(end.x, c.eEndX, 1e-9);
        if (c.count == 3) EXPECT_NE(Named(axes, QStringLiteral("E2")), nullptr);
    }
}

TEST_F(KxAxisLandXmlReaderTest, FilesWithEntitiesOrNoLandXmlAreRefusedWhole)
{
    // Two files with entities, a script that is not XML, and a file that does not exist: each has
    // to end in the same message.
    for (const char* name : {"entity-external.xml", "entity-internal.xml", "make_fixtures.py", "missing.xml"}) {
        SCOPED_TRACE(name);
        KxRecordingFeedback refused;
        EXPECT_EQ(reader.LoadLandXMLAxes(Fixture(name), {"X|"}, refused, axes), 0);
        EXPECT_TRUE(axes.empty());
        ASSERT_EQ(refused.Questions().size(), 1);
        EXPECT_TRUE(refused.Messages()[0].contains(QStringLiteral("kann nicht als LandXML-Datei gelesen werden")));
        // The pre-scan takes no feedback; it reports failure through its result and the reason,
        // and leaves the scan empty.
        KxAxisLandXmlScan scan;
        QString reason;
        EXPECT_FALSE(KxAxisLandXmlReader::PreScan(Fixture(name), scan, reason));
        EXPECT_TRUE(scan.axes.isEmpty());
        // The load command refuses the file before anything is offered.
        KxRecordingFeedback offered;
        const int none[3] = {0, 0, 0};
        EXPECT_EQ(reader.Read(Fixture(name), none, offered, axes), 0);
        EXPECT_TRUE(offered.Decisions().isEmpty());
        EXPECT_EQ(offered.Questions().size(), 1);
        EXPECT_TRUE(axes.empty());
    }
}

TEST_F(KxAxisLandXmlReaderTest, ThePreScanListsTheEntriesOfTheChoice)
{
    KxAxisLandXmlScan scan;
    QString reason;
    ASSERT_TRUE(KxAxisLandXmlReader::PreScan(Fixture("gradients.xml"), scan, reason)) << reason.toStdString();
    EXPECT_EQ(scan.axes, (QStringList{"G", "H", "C", "U", "K", "S"}));
    // The scan lists every gradient, so the two unnamed ones of H appear as two equal entries. The
    // choice offers H once, as the dispatch test below shows.
    EXPECT_EQ(scan.gradients, (QStringList{"G|G1", "G|G2", "H|", "H|", "C|C", "U|U", "K|K", "S|S"}));
    // The same scan object is used again: its earlier contents are replaced, or the entries below
    // would still include those of the gradients file.
    ASSERT_TRUE(KxAxisLandXmlReader::PreScan(Fixture("geometry.xml"), scan, reason));
    const QStringList entries = KxAxisLandXmlReader::Entries(scan);
    // Leer is offered although loading it yields no alignment, since the pre-scan does not leave
    // out alignments without complete elements.
    EXPECT_EQ(entries, (QStringList{"A|", "Zweite Achse 1234|", "Leer|"}));
    EXPECT_EQ(KxAxisLandXmlDecision::FirstPerAxis({"G|G1", "G|G2", "H|"}), (QStringList{"G|G1", "H|"}));
    EXPECT_EQ(KxAxisLandXmlDecision::GradientOf(QStringLiteral("A|B|C")), QString()) << "two separators";
    // The name is compared without its surrounding blanks, and the row counts from 0.
    EXPECT_EQ(KxAxisLandXmlDecision::PreselectedRow({"G|G1", "H|"}, QStringLiteral(" H ")), 1);
}

TEST_F(KxAxisLandXmlReaderTest, TheDispatchEntryReadsWhatTheChoiceGives)
{
    QStringList offered;
    // The callback runs inside Read. On entry, chosen holds the preselection; what it holds on
    // return is what gets read, provided the callback returns true.
    feedback.DecideWith([&](KxDecision& decision) {
        // The reference form of dynamic_cast throws std::bad_cast on another kind of decision, so
        // an unexpected one fails the test.
        auto& choice = dynamic_cast<KxAxisLandXmlDecision&>(decision);
        offered = choice.chosen;
        EXPECT_EQ(choice.GetEntries(), (QStringList{"G|G1", "G|G2", "H|", "C|C", "U|U", "K|K", "S|S"}));
        choice.chosen = QStringList{"G|G2"};
        return true;
    });
    const int none[3] = {0, 0, 0};
    ASSERT_EQ(reader.Read(Fixture("gradients.xml"), none, feedback, axes), 1);
    EXPECT_EQ(offered, (QStringList{"G|G1", "H|", "C|C", "U|U", "K|K", "S|S"})) << "one gradient per alignment";
    ASSERT_EQ(axes.size(), 1u);
    EXPECT_DOUBLE_EQ(axes[0]->GetVtElement(std::int64_t{0})->GetStartElevation(), 200.0);

    // Nobody deciding: nothing is read.
    KxRecordingFeedback silent;
    axes.clear();
    EXPECT_EQ(reader.Read(Fixture("gradients.xml"), none, silent, axes), 0);
    EXPECT_TRUE(axes.empty());
}

TEST_F(KxAxisLandXmlReaderTest, TheGradientOfOneAlignmentIsAddedToIt)
{
    KxAxis axis(QStringLiteral("G"));
    axis.AddHzElement(0.0, 0.0, 0.0, 0.0, 300.0, 0.0, 0.0, kHzLinear);
    feedback.DecideWith([&](KxDecision& decision) {
        auto& choice = dynamic_cast<KxAxisLandXmlDecision&>(decision);
        EXPECT_EQ(choice.GetMode(), KxAxisLandXmlDecision::kChooseGradient);
        EXPECT_EQ(choice.chosen, QStringList{"G|G1"}) << "the alignment's first gradient preselected";
        // A gradient of another alignment may be chosen: the axis is called G and takes the
        // gradient of C, together with its circular flag.
        choice.chosen = QStringList{"C|C"};
        return true;
    });
    ASSERT_EQ(reader.LoadLandXMLVt(Fixture("gradients.xml"), axis, feedback), 1);
    // The geometry the alignment already had stays as it was; only the gradient is added.
    EXPECT_EQ(axis.GetHzElementCount(), 1);
    ASSERT_EQ(axis.GetVtElementCount(), 2);
    EXPECT_EQ(axis.GetGradientArc(), 1);

    // An alignment that has a gradient keeps it (16073).
    KxRecordingFeedback again;
    // Keeping the existing gradient counts as success: the result is 1, and the note is what tells
    // the caller that nothing was added.
    EXPECT_EQ(reader.LoadLandXMLVtText(FixtureText("gradients.xml"), QStringLiteral("G|G1"), axis, again), 1);
    EXPECT_EQ(axis.GetVtElementCount(), 2);
    EXPECT_EQ(NotesStarting(again, QStringLiteral("Zur Achse: G gibt es mehrere Gradienten.")).size(), 1);

    // A refused file leaves the alignment as it was.
    KxAxis empty(QStringLiteral("X"));
    KxRecordingFeedback refused;
    EXPECT_EQ(reader.LoadLandXMLVtText(FixtureText("entity-internal.xml"), QStringLiteral("X|"), empty, refused), 0);
    EXPECT_EQ(empty.GetVtElementCount(), 0);
}

TEST_F(KxAxisLandXmlReaderTest, TheGradientLoadingReadsLandXmlThroughThisReader)
{
    ASSERT_TRUE(KxAxisVerticalLoad::HasReader(KxAxisVerticalLoad::kLandXml));
    KxAxis axis(QStringLiteral("U"));
    axis.AddHzElement(0.0, 0.0, 0.0, 0.0, 300.0, 0.0, 0.0, kHzLinear);
    // Accepts the choice without touching chosen, so the gradient preselected by the alignment's
    // name, U, is the one loaded.
    feedback.DecideWith(
        [](KxDecision& decision) { return dynamic_cast<KxAxisLandXmlDecision*>(&decision) != nullptr; });
    ASSERT_EQ(KxAxisVerticalLoad::Load(axis, Fixture("gradients.xml"), KxAxisVerticalLoad::kLandXml,
                                       KxAxisVerticalLoad::kGradientHelp, feedback),
              1);
    ASSERT_EQ(axis.GetVtElementCount(), 2) << "the preselected gradient of U";
    EXPECT_DOUBLE_EQ(axis.GetVtElement(std::int64_t{0})->GetEndElevation(), 12.0);
}

TEST_F(KxAxisLandXmlReaderTest, AStopEndsTheWalkAfterTheCurrentAlignmentKeepingWhatWasRead)
{
    // Progress step 1 is the reading of the text and step 2 the alignment G. The stop at step 2
    // lets G be finished and leaves H and C unread, and the result is still 1.
    feedback.StopAtProgress(2);
    EXPECT_EQ(Load("gradients.xml", {"G|G1", "H|", "C|C"}), 1);
    ASSERT_EQ(axes.size(), 1u) << "the text, then G";
    EXPECT_EQ(axes[0]->GetName(), QStringLiteral("G"));
    EXPECT_EQ(feedback.Texts(), QStringList{QStringLiteral("Achsen laden")});
}
} // namespace kxaxislandxmlreadertest
