// Sinning alignment files: the fixture pair read into the chain whose main points scipy.special.fresnel gives, the
// marker rule (2.105 accepted, 2.2 refused with 18030, lines before the marker not read), "B" lines taking only R1,
// a "K" line curving left, the gradient vertices with the crest sign of the writer, an empty gradient file, the
// name decision, the paired save (the sibling asked about, the old gradient offered for deletion) and save, load,
// save again byte for byte. Fixtures and main points from tests/data/axisformats/rail/make_fixtures.py.

#include "axis/formats/KxAxisSinningFile.h"
#include "KxTestEnv.h"
#include "axis/KxAxis.h"
#include "axis/KxHzElement.h"
#include "axis/KxVtElement.h"
#include "axis/formats/KxAxisFileFormats.h"
#include "axis/formats/KxAxisNameDecision.h"
#include "axis/formats/KxAxisVerticalLoad.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>

namespace kxaxissinningfiletest
{
// Row i holds the start of element i and the end of element i - 1, so the six rows bound five
// elements. Bearings are in gon, clockwise from the y axis: the first 100 m at 50 gon move x and y
// by 70.710678 each, and the last 80 m at 85.014 gon move x by 77.79 but y by 18.66.
struct MainPoint
{
    double station, x, y, bearing;
};
// Printed by make_fixtures.py (scipy.special.fresnel).
constexpr MainPoint kMainPoints[] = {
    {1000.000000, 512345.678000, 712345.678000, 50.000000000}, {1100.000000, 512416.388678, 712416.388678, 50.000000000},
    {1150.000000, 512453.160310, 712450.217319, 57.957747155}, {1210.000000, 512505.317211, 712479.419006, 77.056340326},
    {1260.000000, 512553.377019, 712493.085926, 85.014087480}, {1340.000000, 512631.170743, 712511.744341, 85.014087480},
};

QString Fixture(const QString& name)
{
    return kxtest::DataFolder() + QStringLiteral("/axisformats/rail/sinning/") + name;
}

// Gives "(missing)" for a file that does not open, so that an absent file differs from an empty
// one in a comparison.
QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// Has to return void, because ASSERT_TRUE leaves the function with a plain return. A failed open
// therefore ends Put but not the calling test. The QFile closes at the end of the scope, so the
// bytes are on disk before the reader opens the path.
void Put(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

/// Confirms the name dialog with the name.
void NameWith(KxRecordingFeedback& feedback, const QString& name)
{
    // The name is captured by value: the handler runs during a later Read, when the caller's
    // temporary string is gone.
    feedback.DecideWith([name](KxDecision& decision) {
        auto* naming = dynamic_cast<KxAxisNameDecision*>(&decision);
        // A decision of another kind gives a null pointer here and is left unanswered instead of
        // being edited as a name.
        if (!naming) return false;
        naming->name = name;
        return true;
    });
}

TEST(KxAxisSinningFile, FixtureGivesTheChainOfFresnelMainPointsAndItsGradient)
{
    KxRecordingFeedback feedback;
    NameWith(feedback, QStringLiteral("Gleis 1"));
    std::vector<std::unique_ptr<KxAxis>> axes;
    ASSERT_EQ(KxAxisSinningFile().Read(Fixture(QStringLiteral("ROAD.TRA")), nullptr, feedback, axes), 1);
    // Must stop the test on a wrong count, since front() of an empty vector is undefined.
    ASSERT_EQ(axes.size(), 1u);
    const KxAxis& axis = *axes.front();
    EXPECT_EQ(axis.GetName(), QStringLiteral("Gleis 1"));
    ASSERT_EQ(axis.GetHzElementCount(), 5);
    // Straight, transition, arc, transition, straight: 1 is the straight, 2 the arc and 3 the
    // transition.
    const int kinds[] = {1, 3, 2, 3, 1};
    for (std::int64_t i = 0; i < 5; ++i) {
        const KxHzElement& element = *axis.GetHzElement(i);
        KxPoint end;
        // One call gives both results: the bearing is returned and the end point filled in. The
        // end of element i is compared with row i + 1, its start station with row i.
        const double bearing = element.GetEnd(&end);
        EXPECT_EQ(element.GetKind(), kinds[i]) << i;
        EXPECT_NEAR(element.GetStartStation(), kMainPoints[i].station, 1e-6) << i;
        EXPECT_NEAR(std::hypot(end.x - kMainPoints[i + 1].x, end.y - kMainPoints[i + 1].y), 0.0, 1e-4) << i;
        EXPECT_NEAR(bearing, kMainPoints[i + 1].bearing, 5e-5) << i;
    }
    // Read was given just the .TRA path, so these two elements show that the gradient beside it
    // was found and read as well.
    ASSERT_EQ(axis.GetVtElementCount(), 2);
    // The rounding at the shared vertex is kept twice, as the end curvature of the first grade and
    // the start curvature of the second. Both must hold 1/3000.
    EXPECT_NEAR(axis.GetVtElement(std::int64_t{0})->GetEndCurvature(), 1.0 / 3000.0, 1e-12);
    EXPECT_NEAR(axis.GetVtElement(std::int64_t{1})->GetStartCurvature(), 1.0 / 3000.0, 1e-12);
    // The whole list is compared, so a second dialog during the load would fail here too.
    EXPECT_EQ(feedback.Decisions(), QStringList{QStringLiteral("18030: Achse im Sinning-Format laden")});
}

// Measured from 2.11, the marker the save writes, 2.105 is 0.005 away and passes, while 2.2 is
// 0.09 away and is refused.
TEST(KxAxisSinningFile, MarkerWithinOneHundredthAcceptedAndLinesBeforeItPassedOver)
{
    KxAxis axis;
    ASSERT_EQ(KxAxisSinningFile::LoadZeiss(axis, Fixture(QStringLiteral("V2105.TRA")), QString()), 1);
    ASSERT_EQ(axis.GetHzElementCount(), 2);
    // "B" with R1 = 300 and R2 = 0 is an arc of radius 300.
    EXPECT_EQ(axis.GetHzElement(std::int64_t{0})->GetKind(), 2);
    EXPECT_NEAR(axis.GetHzElement(std::int64_t{0})->GetEndCurvature(), 1.0 / 300.0, 1e-12);
    // "K" with R1 = 0 and R2 = -500 curves to the left.
    EXPECT_EQ(axis.GetHzElement(std::int64_t{1})->GetStartCurvature(), 0.0);
    EXPECT_NEAR(axis.GetHzElement(std::int64_t{1})->GetEndCurvature(), -1.0 / 500.0, 1e-12);

    KxRecordingFeedback feedback;
    EXPECT_TRUE(KxAxisSinningFile::CheckMarker(Fixture(QStringLiteral("V2105.TRA")), true, feedback));
    EXPECT_FALSE(KxAxisSinningFile::CheckMarker(Fixture(QStringLiteral("V22.TRA")), true, feedback));
    // A count of one covers both calls above: the accepted marker asked nothing and the refused
    // one asked once. It is checked before Read, which gets the same recorder.
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions().front().question.module, QStringLiteral("AxisFile"));
    EXPECT_EQ(feedback.Questions().front().question.textId, 18030u);
    std::vector<std::unique_ptr<KxAxis>> axes;
    EXPECT_EQ(KxAxisSinningFile().Read(Fixture(QStringLiteral("V22.TRA")), nullptr, feedback, axes), 0);
    EXPECT_TRUE(axes.empty());
}

TEST(KxAxisSinningFile, WithoutConfirmedNameOrElementsNothingIsAdded)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("A.TRA"));
    // The marker is a valid one, so the refusal comes from the lack of elements and not from the
    // marker check.
    Put(path, "Formatversion = 2.11\r\n# no element\r\n");
    Put(dir.filePath(QStringLiteral("A.LGS")), QByteArray());
    KxRecordingFeedback feedback;
    NameWith(feedback, QStringLiteral("X"));
    std::vector<std::unique_ptr<KxAxis>> axes;
    EXPECT_EQ(KxAxisSinningFile().Read(path, nullptr, feedback, axes), 0);
    EXPECT_TRUE(axes.empty());
    EXPECT_EQ(feedback.Questions().back().question.textId, 1004u);
    // A cancelled name and a name the check refuses add nothing either.
    KxRecordingFeedback cancelled;
    // No handler is set on this recorder, so the name decision stays unconfirmed. The fixture
    // itself loads with a good name, as the first test shows, which leaves the name as the reason
    // for 0.
    EXPECT_EQ(KxAxisSinningFile().Read(Fixture(QStringLiteral("ROAD.TRA")), nullptr, cancelled, axes), 0);
    KxRecordingFeedback refused;
    NameWith(refused, QStringLiteral("A,B"));
    EXPECT_EQ(KxAxisSinningFile().Read(Fixture(QStringLiteral("ROAD.TRA")), nullptr, refused, axes), 0);
    // The same vector went through all three reads, so this one check covers each of them.
    EXPECT_TRUE(axes.empty());
    EXPECT_TRUE(refused.Messages().join(u'\n').contains(QStringLiteral("'A,B' ist ungültig")));
}

// Both gradients are given the same positive curvature of 1/3000. The sign in the file must
// therefore come from the shape of the gradient: 100, 104, 100 is a crest and 100, 96, 100 a sag.
TEST(KxAxisSinningFile, CrestVertexWrittenNegativeSagPositive)
{
    for (const double middle : {104.0, 96.0}) {
        KxAxis axis(QStringLiteral("V"));
        ASSERT_TRUE(axis.AddHzElement(0.0, 0.0, 100.0, 0.0, 200.0, 0.0, 0.0, 1));
        axis.AddVtElement(100.0, middle, 0.0, 100.0, 0.0, 1.0 / 3000.0);
        axis.AddVtElement(middle, 100.0, 100.0, 200.0, 1.0 / 3000.0, 0.0);
        KxRecordingFeedback feedback;
        QStringList lines;
        ASSERT_TRUE(KxAxisSinningFile::SaveZeissVt(axis, feedback, lines));
        ASSERT_EQ(lines.size(), 8);
        // Three vertices bound the two grades and stand in the last three lines, so index 6 is the
        // middle one at station 100.
        const QStringList words = KxAxisSinningFile::Words(lines[6]);
        ASSERT_EQ(words.size(), 4);
        EXPECT_EQ(words[3], middle > 100.0 ? QStringLiteral("-3000.0000") : QStringLiteral("3000.0000"));
        // The grade that leaves the vertex, in per mille: (100 - 104) / 100 is -0.04, written as
        // -40.
        EXPECT_EQ(words[2], middle > 100.0 ? QStringLiteral("-40.000000") : QStringLiteral("40.000000"));
    }
}

TEST(KxAxisSinningFile, SaveLoadSaveGivesTheSameFilesAndAsksAboutTheSibling)
{
    KxRecordingFeedback feedback;
    // The handler answers both loads with the same name. The name stands in the first line of the
    // file, so another name for the second load would break the byte comparison below.
    NameWith(feedback, QStringLiteral("ROAD"));
    std::vector<std::unique_ptr<KxAxis>> axes;
    ASSERT_EQ(KxAxisSinningFile().Read(Fixture(QStringLiteral("ROAD.TRA")), nullptr, feedback, axes), 1);
    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("ONE.TRA"));
    ASSERT_EQ(KxAxisSinningFile().Write(first, {axes.front().get()}, feedback), 1);
    std::vector<std::unique_ptr<KxAxis>> again;
    ASSERT_EQ(KxAxisSinningFile().Read(first, nullptr, feedback, again), 1);
    EXPECT_TRUE(again.front()->IsEqual(*axes.front(), 1, 1e-4, 5e-4, 1e-6));
    const QString second = dir.filePath(QStringLiteral("TWO.TRA"));
    ASSERT_EQ(KxAxisSinningFile().Write(second, {again.front().get()}, feedback), 1);
    // The second file is compared with the first and not with the fixture: values rounded by one
    // save must come through the next load and save unchanged.
    EXPECT_EQ(Bytes(second), Bytes(first));
    EXPECT_EQ(Bytes(dir.filePath(QStringLiteral("TWO.LGS"))), Bytes(dir.filePath(QStringLiteral("ONE.LGS"))));
    EXPECT_TRUE(Bytes(first).startsWith("# Trasse von ROAD\r\nFormatversion = 2.11\r\n"));

    // An existing gradient file is asked about; refusing keeps both old files.
    const QByteArray before = Bytes(second);
    // A recorder of its own, so that the question count starts at zero.
    KxRecordingFeedback refusing;
    refusing.AnswerNext(0);
    EXPECT_EQ(KxAxisSinningFile().Write(second, {again.front().get()}, refusing), 0);
    ASSERT_EQ(refusing.Questions().size(), 1);
    EXPECT_TRUE(refusing.Questions().front().question.Formatted().contains(QStringLiteral("TWO.LGS gibt es schon")));
    EXPECT_EQ(Bytes(second), before);

    // Without gradient the old gradient file is offered for deletion.
    KxAxis plain(QStringLiteral("ROAD"));
    // An alignment with no vertical element, saved over the pair from above, whose .LGS file still
    // exists.
    plain.AddHzElement(0.0, 0.0, 100.0, 0.0, 50.0, 0.0, 0.0, 1);
    KxRecordingFeedback deleting;
    deleting.AnswerNext(1);
    EXPECT_EQ(KxAxisSinningFile().Write(second, {&plain}, deleting), 1);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("TWO.LGS"))));
}

// An element of type 3 has no letter in this format. Its line is still written, with blanks in the
// letter's place, so the one element gives one line after the five header lines.
TEST(KxAxisSinningFile, ElementsWithoutLetterAreWrittenBlankAndSkipped)
{
    KxAxis axis(QStringLiteral("S"));
    ASSERT_TRUE(axis.AddHzElement(0.0, 0.0, 100.0, 0.0, 50.0, 0.0, 1.0 / 300.0, 3));
    KxRecordingFeedback feedback;
    QStringList lines;
    ASSERT_TRUE(KxAxisSinningFile::SaveZeissHz(axis, feedback, lines));
    ASSERT_EQ(lines.size(), 6);
    EXPECT_TRUE(lines.back().startsWith(QStringLiteral("  ")));
}

// One alignment sets off both warnings: its first element is of type 2, and the second starts at
// 60 while the first ends at 50. The number in each text counts alignments, hence 1.
TEST(KxAxisSinningFile, SaveWarnsOfSpecialTransitionsAndGaps)
{
    KxAxis axis(QStringLiteral("S"));
    ASSERT_TRUE(axis.AddHzElement(0.0, 0.0, 100.0, 0.0, 50.0, 0.0, 1.0 / 300.0, 2));
    ASSERT_TRUE(axis.AddHzElement(100.0, 100.0, 100.0, 60.0, 80.0, 0.0, 0.0, 1));
    const QString warning = KxAxisFileFormats::SaveWarning(KxAxisSinningFile::kCode, {&axis});
    EXPECT_TRUE(warning.startsWith(QStringLiteral("Die Achse kann nicht korrekt im Sinning-Format gespeichert")));
    EXPECT_TRUE(warning.contains(QString::fromUtf8("Keine speziellen Übergangsbögen speicherbar (bei 1 Achsen)")));
    EXPECT_TRUE(warning.contains(QString::fromUtf8("Stationssprünge nicht speicherbar (bei 1 Achsen)")));
}

TEST(KxAxisSinningFile, GradientLoadingReadsTheLgsFile)
{
    KxAxis axis(QStringLiteral("ROAD"));
    // A single straight over stations 1000 to 1340, the range of the fixture's chain. The gradient
    // goes by station, so the bends of the real plan are not needed.
    ASSERT_TRUE(axis.AddHzElement(512345.678, 712345.678, 50.0, 1000.0, 1340.0, 0.0, 0.0, 1));
    KxRecordingFeedback feedback;
    EXPECT_EQ(axis.LoadVertical(Fixture(QStringLiteral("ROAD.LGS")), KxAxisVerticalLoad::kSinning, 16740, feedback),
              1);
    EXPECT_EQ(axis.GetVtElementCount(), 2);
}
} // namespace kxaxissinningfiletest
