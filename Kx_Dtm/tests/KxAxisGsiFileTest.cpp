// Leica GSI road files: the words of both variants with the unit table, the fixture pair read into the alignment
// whose main points scipy.special.fresnel gives, the addition constant of GSI8, the pair of files found from either
// name, S-shaped transitions split for writing, the overflow and the questions about the files beside the target,
// and save, load, save again byte for byte. Fixtures from tests/data/axisformats/gsi/make_fixtures.py.

#include "axis/formats/KxAxisGsiFile.h"
#include "KxTestEnv.h"
#include "axis/KxAxis.h"
#include "axis/KxHzElement.h"
#include "axis/KxVtElement.h"
#include "axis/formats/KxAxisGsiDecision.h"
#include "axis/formats/KxAxisVerticalLoad.h"
#include "geometry/KxRect.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace kxaxisgsifiletest
{
/// The main points of the fixture chain (station, x, y, bearing in gon), printed by make_fixtures.py from
/// scipy.special.fresnel: straight 100 m, clothoid A 100, arc R 200 (60 m), clothoid A 100, straight 80 m.
struct MainPoint
{
    // Stations and coordinates are in metres. Bearings count clockwise from the y axis: 85.014 gon
    // over the last 80 m moves x by 77.79 and y by 18.66.
    double station, x, y, bearing;
};
// Six points bound five elements, so point i + 1 is the end of element i. A clothoid with A 100
// and R 200 is 100 * 100 / 200 = 50 m long and turns by 50 / 400 = 0.125 rad = 7.958 gon; the arc
// turns by 60 / 200 = 0.3 rad = 19.099 gon.
constexpr MainPoint kMainPoints[] = {
    {1000.000000, 3512345.678000, 5612345.678000, 50.000000000},
    {1100.000000, 3512416.388678, 5612416.388678, 50.000000000},
    {1150.000000, 3512453.160310, 5612450.217319, 57.957747155},
    {1210.000000, 3512505.317211, 5612479.419006, 77.056340326},
    {1260.000000, 3512553.377019, 5612493.085926, 85.014087480},
    {1340.000000, 3512631.170743, 5612511.744341, 85.014087480},
};

QString Fixture(const QString& name)
{
    return kxtest::DataFolder() + QStringLiteral("/axisformats/gsi/") + name;
}

// A file that cannot be opened yields a marker text instead of an empty array, so it cannot be
// mistaken for an existing empty file.
QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// The function returns void because ASSERT_TRUE leaves it with a plain return; a failure here does
// not end the calling test. The file is closed on return, so the code under test sees the complete
// content.
void Put(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

/// Confirms every addition constant as proposed and remembers the decisions.
struct ConstantTaker
{
    // Each decision appends X and then Y, so entries 0 and 1 belong to the first question, 2 and 3
    // to the second.
    std::vector<double> proposals;
    // Handed back as the answer to the decision; false plays the Cancel button.
    bool confirm = true;

    void Install(KxRecordingFeedback& feedback)
    {
        // The lambda keeps a pointer to this object, so the taker must stay alive and in place as
        // long as the feedback may still ask.
        feedback.DecideWith([this](KxDecision& decision) {
            auto* gsi = dynamic_cast<KxAxisGsiDecision*>(&decision);
            // A decision of another kind is declined and leaves no trace in the proposals.
            if (!gsi) return false;
            proposals.push_back(gsi->cx);
            proposals.push_back(gsi->cy);
            return confirm;
        });
    }
};

/// Every element ends within 1 mm of the next main point and starts at its own.
void ExpectMainPoints(const KxAxis& axis)
{
    // The count is asserted before the elements are dereferenced. A failed ASSERT leaves only this
    // function, and the calling test carries on.
    ASSERT_EQ(axis.GetHzElementCount(), 5);
    for (std::int64_t i = 0; i < 5; ++i) {
        const KxHzElement& element = *axis.GetHzElement(i);
        KxPoint start, end;
        element.GetStart(&start);
        // GetEnd fills the point and returns the bearing there, which is compared with the next
        // main point.
        const double bearing = element.GetEnd(&end);
        const MainPoint& a = kMainPoints[i];
        const MainPoint& b = kMainPoints[i + 1];
        EXPECT_NEAR(element.GetStartStation(), a.station, 1e-6) << i;
        EXPECT_NEAR(start.x, a.x, 1e-3) << i;
        EXPECT_NEAR(start.y, a.y, 1e-3) << i;
        EXPECT_NEAR(std::hypot(end.x - b.x, end.y - b.y), 0.0, 1e-3) << i;
        // 0.002 gon is a sideways offset of about 3 mm over 100 m.
        EXPECT_NEAR(bearing, b.bearing, 2e-3) << i;
    }
    // The curvature is signed, and a turn to the right, where the bearing grows, is positive. Both
    // clothoids have to meet the arc with its full 1/200, otherwise the chain would have a jump in
    // curvature.
    EXPECT_NEAR(axis.GetHzElement(1)->GetEndCurvature(), 1.0 / 200.0, 1e-9);
    EXPECT_NEAR(axis.GetHzElement(2)->GetStartCurvature(), 1.0 / 200.0, 1e-9);
    EXPECT_NEAR(axis.GetHzElement(3)->GetStartCurvature(), 1.0 / 200.0, 1e-9);
    EXPECT_NEAR(axis.GetHzElement(3)->GetEndCurvature(), 0.0, 1e-12);
}

/// Straight, clothoid, arc, clothoid (turning left by 0.55 rad) and a last straight due east from (x, y), with a
/// gradient of one rounding: 0/100, 200/104 (radius 5000: tangent points 100/102 and 300/102), 340/101.2.
std::unique_ptr<KxAxis> Road(double x, double y, int circular)
{
    auto axis = std::make_unique<KxAxis>(QStringLiteral("Achse 7"));
    // The curves turn left by 0.125 + 0.3 + 0.125 = 0.55 rad, which is 35.014 gon. Starting at
    // 135.014 gon therefore brings the last straight to 100 gon, due east.
    double direction = 100.0 + 0.55 * 200.0 / M_PI, station = 0.0;
    KxPoint point(x, y);
    // Each row holds length, start curvature and end curvature; negative values turn left.
    const double parts[5][3] = {{100.0, 0.0, 0.0},
                                {50.0, 0.0, -1.0 / 200.0},
                                {60.0, -1.0 / 200.0, -1.0 / 200.0},
                                {50.0, -1.0 / 200.0, 0.0},
                                {80.0, 0.0, 0.0}};
    for (const auto& part : parts) {
        EXPECT_TRUE(axis->AddHzElement(point.x, point.y, direction, station, station + part[0], part[1], part[2], 1));
        const KxHzElement& last = *axis->GetHzElement(axis->GetHzElementCount() - 1);
        // GetEnd overwrites the point and returns the direction, so the next element starts
        // exactly where this one ended. Changing one row moves all later elements along.
        direction = last.GetEnd(&point);
        station += part[0];
    }
    axis->SetGradientArc(circular);
    // The gradients are 4 / 200 = +2 % and -2.8 / 140 = -2 %. The tangent length is 5000 * 0.04 /
    // 2 = 100 m, which puts the tangent points at 100 and 300. Both elements carry 1/5000 at their
    // common vertex.
    axis->AddVtElement(100.0, 104.0, 0.0, 200.0, 0.0, 1.0 / 5000.0);
    axis->AddVtElement(104.0, 101.2, 200.0, 340.0, 1.0 / 5000.0, 0.0);
    return axis;
}

// The vector holds the address and no copy, so the axis must outlive the call it is passed to.
std::vector<const KxAxis*> One(const KxAxis& axis)
{
    return {&axis};
}

TEST(KxAxisGsiFile, WordsReadWithTheUnitTable)
{
    struct Case
    {
        // The number n counts the words of the line from 1. An expected index of 0 means that the
        // word could not be read; value, unit and text of such a row are not compared.
        const char* line;
        int n;
        int index;
        double value;
        int unit;
        const char* text;
    };
    // The sixth character is the unit, and a dot there reads as -1 and leaves the number unscaled.
    // Angles come out in gon: 9030000 with unit 4 is 90 degrees 30 minutes, 90.5 / 0.9 = 100.556.
    // A leading asterisk announces words of sixteen instead of eight digits. The text loses its
    // sign and leading zeros.
    const Case cases[] = {
        {"81..10+12345678 ", 1, 81, 12345.678, 0, "12345678"},
        {"81...1+00010000 ", 1, 81, 10000 * 0.0003048006096, 1, "10000"},
        {"21...2+10000000 ", 1, 21, 100.0, 2, "10000000"},
        {"21...3+09000000 ", 1, 21, 100.0, 3, "9000000"},
        {"21...4+09030000 ", 1, 21, 90.5 / 0.9, 4, "9030000"},
        {"21...5+00001600 ", 1, 21, 100.0, 5, "1600"},
        {"81..16-12345678 ", 1, 81, -1234.5678, 6, "12345678"},
        {"81...7+00010000 ", 1, 81, 10000 * 3.048006096e-5, 7, "10000"},
        {"81...8+12345678 ", 1, 81, 123.45678, 8, "12345678"},
        {"81...9+07874014 ", 1, 81, 100.0, 9, "7874014"},
        {"72....-00200000 ", 1, 72, -200000.0, -1, "200000"},
        {"71....+0SPIROUT ", 1, 71, 0.0, -1, "SPIROUT"},
        // A word is read only with its trailing blank; the scan of a line ends at the first word it cannot read.
        {"81..10+12345678", 1, 0, 0.0, -1, ""},
        {"11....+01000000 71....+STRAIGHT", 2, 0, 0.0, -1, ""},
        {"11....+01000000 71....+STRAIGHT ", 2, 71, 0.0, -1, "STRAIGHT"},
        {"x1..10+12345678 ", 1, 0, 0.0, -1, ""},
        {"*81..16+0000035123456780 ", 1, 81, 3512345.678, 6, "35123456780"},
        {"*11....+0000000010000000 72....-0000000002000000 ", 2, 72, -2000000.0, -1, "2000000"},
    };
    for (const Case& c : cases) {
        double value = 0.0;
        QString text;
        // No row expects -2, so a unit the reader failed to set would show up; -1 would pass for a
        // word without a unit.
        int unit = -2;
        const int index = KxAxisGsiFile::LoadLeicaWord(QString::fromLatin1(c.line), c.n, value, text, unit);
        EXPECT_EQ(index, c.index) << c.line;
        if (index == 0) continue;
        // The tolerance is relative above 1 and absolute below, so that both the large coordinates
        // and the zero of a code word can be compared.
        EXPECT_NEAR(value, c.value, 1e-9 * std::max(1.0, std::fabs(c.value))) << c.line;
        EXPECT_EQ(unit, c.unit) << c.line;
        EXPECT_EQ(text, QString::fromLatin1(c.text)) << c.line;
    }
}

TEST(KxAxisGsiFile, Gsi8PairLoadsRelativeToTheConstantFromEitherName)
{
    for (const char* chosen : {"ALNROAD.GSI", "ROAD.GSI"}) {
        // Feedback and taker are new for each name; otherwise the second pass would find four
        // proposals instead of two.
        KxRecordingFeedback feedback;
        ConstantTaker taker;
        taker.Install(feedback);
        KxAxisGsiFile file(KxAxisGsiFile::kCodeGsi8);
        // The centre of this extent is 3500000 / 5600000. It serves as the reference for the
        // proposal, and a file centre of some 12 km still rounds to 35 and 56 steps of 100 km.
        file.SetProjectExtent(KxRect(3400000.0, 5500000.0, 3600000.0, 5700000.0));
        std::vector<std::unique_ptr<KxAxis>> axes;
        ASSERT_EQ(file.Read(Fixture(QString::fromLatin1(chosen)), nullptr, feedback, axes), 1) << chosen;
        ASSERT_EQ(axes.size(), 1u);
        const KxAxis& axis = *axes.front();
        EXPECT_EQ(axis.GetName(), QStringLiteral("ROAD"));
        // The project's centre lies 3.5 and 5.6 million metres from the file's: the proposal.
        ASSERT_EQ(taker.proposals.size(), 2u);
        EXPECT_EQ(taker.proposals[0], 3500000.0);
        EXPECT_EQ(taker.proposals[1], 5600000.0);
        // The line whose last word lacks its blank (x 99999.999) is skipped; the station word with its own
        // unit digit 6 reads 1100 m.
        ExpectMainPoints(axis);
        // The gradient: 1000/100, vertex 1200/104 with a crest of radius 5000, 1340/100.5.
        ASSERT_EQ(axis.GetVtElementCount(), 2);
        // 0 stands for a parabolic rounding, 1 for a circular one.
        EXPECT_EQ(axis.GetGradientArc(), 0);
        double h = 0.0;
        // The call returns the station and fills the height; null is passed for the values that
        // are not wanted.
        EXPECT_NEAR(axis.GetVtElementStart(0, &h, nullptr, nullptr), 1000.0, 1e-6);
        EXPECT_NEAR(h, 100.0, 1e-6);
        double k = 0.0;
        EXPECT_NEAR(axis.GetVtElementEnd(0, &h, nullptr, &k), 1200.0, 1e-3);
        EXPECT_NEAR(h, 104.0, 1e-3);
        // A crest has positive curvature here: the gradient falls from +2 % to -3.5 / 140 = -2.5
        // %.
        EXPECT_NEAR(k, 1.0 / 5000.0, 1e-12);
        EXPECT_NEAR(axis.GetVtElementEnd(1, &h, nullptr, nullptr), 1340.0, 1e-6);
        EXPECT_NEAR(h, 100.5, 1e-6);
    }
}

TEST(KxAxisGsiFile, Gsi16LoadsWithoutConstantAndEmptyGradientFile)
{
    KxRecordingFeedback feedback;
    ConstantTaker taker;
    // The taker would confirm a constant if asked, so the empty list of decisions below shows that
    // the question was never put for sixteen digits.
    taker.Install(feedback);
    KxAxisGsiFile file(KxAxisGsiFile::kCodeGsi16);
    std::vector<std::unique_ptr<KxAxis>> axes;
    ASSERT_EQ(file.Read(Fixture(QStringLiteral("ALNROAD16.GSI")), nullptr, feedback, axes), 1);
    EXPECT_TRUE(feedback.Decisions().isEmpty());
    ExpectMainPoints(*axes.front());
    // An empty gradient file does not fail the load: the alignment arrives complete, just without
    // vertical elements.
    EXPECT_EQ(axes.front()->GetVtElementCount(), 0);
}

TEST(KxAxisGsiFile, MissingGradientFileLoadsWithoutGradientAndCancelFails)
{
    QTemporaryDir dir;
    // Only the horizontal file is copied, so the gradient file of the pair is missing in this
    // folder.
    Put(dir.filePath(QStringLiteral("ALNROAD.GSI")), Bytes(Fixture(QStringLiteral("ALNROAD.GSI"))));
    {
        KxRecordingFeedback feedback;
        ConstantTaker taker;
        taker.Install(feedback);
        std::vector<std::unique_ptr<KxAxis>> axes;
        // No file called ROAD.GSI exists here; the chosen name only leads to ALNROAD.GSI.
        ASSERT_EQ(KxAxisGsiFile(2008).Read(dir.filePath(QStringLiteral("ROAD.GSI")), nullptr, feedback, axes), 1);
        EXPECT_EQ(axes.front()->GetVtElementCount(), 0);
        // Without a project the alignment's own centre is the reference: no constant.
        EXPECT_EQ(taker.proposals, (std::vector<double>{0.0, 0.0}));
    }
    KxRecordingFeedback feedback;
    ConstantTaker taker;
    taker.confirm = false;
    taker.Install(feedback);
    std::vector<std::unique_ptr<KxAxis>> axes;
    // Cancelling the constant abandons the whole load: the count is 0, no axis is handed out and a
    // single message is put to the user.
    EXPECT_EQ(KxAxisGsiFile(2008).Read(dir.filePath(QStringLiteral("ALNROAD.GSI")), nullptr, feedback, axes), 0);
    EXPECT_TRUE(axes.empty());
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions().first().question.module, QStringLiteral("Axes"));
    EXPECT_EQ(feedback.Questions().first().question.textId, 1004u);
}

TEST(KxAxisGsiFile, PairInLowerCaseLoadsFromEitherName)
{
    QTemporaryDir dir;
    // The names on disk are entirely in lower case, whereas PairPaths builds upper-case prefixes.
    // On a file system that distinguishes case the pair is found only if the lookup ignores it.
    Put(dir.filePath(QStringLiteral("alnroad.gsi")), Bytes(Fixture(QStringLiteral("ALNROAD.GSI"))));
    Put(dir.filePath(QStringLiteral("prfroad.gsi")), Bytes(Fixture(QStringLiteral("PRFROAD.GSI"))));
    for (const char* chosen : {"alnroad.gsi", "road.gsi"}) {
        KxRecordingFeedback feedback;
        ConstantTaker taker;
        taker.Install(feedback);
        std::vector<std::unique_ptr<KxAxis>> axes;
        ASSERT_EQ(KxAxisGsiFile(2008).Read(dir.filePath(QString::fromLatin1(chosen)), nullptr, feedback, axes), 1)
            << chosen;
        EXPECT_EQ(axes.front()->GetHzElementCount(), 5) << chosen;
        EXPECT_EQ(axes.front()->GetVtElementCount(), 2) << chosen;
    }
}

TEST(KxAxisGsiFile, GradientLoadingReadsTheGradientFile)
{
    KxAxis axis(QStringLiteral("ROAD"));
    // The straight covers stations 1000 to 1400 and with them the whole gradient of the fixture,
    // 1000 to 1340.
    axis.AddHzElement(0.0, 0.0, 100.0, 1000.0, 1400.0, 0.0, 0.0, 1);
    KxRecordingFeedback feedback;
    ASSERT_EQ(KxAxisVerticalLoad::Load(axis, Fixture(QStringLiteral("PRFROAD.GSI")), KxAxisVerticalLoad::kLeica,
                                       KxAxisVerticalLoad::kGradientHelp, feedback),
              1);
    EXPECT_EQ(axis.GetVtElementCount(), 2);
    // A horizontal file is no gradient file.
    KxAxis other(QStringLiteral("ROAD"));
    // The refused file returns 0 and leaves the axis without vertical elements.
    EXPECT_EQ(KxAxisVerticalLoad::Load(other, Fixture(QStringLiteral("ALNROAD.GSI")), KxAxisVerticalLoad::kLeica,
                                       KxAxisVerticalLoad::kGradientHelp, feedback),
              0);
    EXPECT_EQ(other.GetVtElementCount(), 0);
}

TEST(KxAxisGsiFile, PairPathsDropTheAlnPrefixInAnyCase)
{
    // Each row is the chosen path, the horizontal path and the gradient path. The prefix is always
    // written in upper case while the rest of the name and the extension keep their spelling, so
    // alnRoad.gsi becomes ALNRoad.gsi.
    const char* cases[][3] = {
        {"/d/ALNROAD.GSI", "/d/ALNROAD.GSI", "/d/PRFROAD.GSI"},
        {"/d/road.gsi", "/d/ALNroad.gsi", "/d/PRFroad.gsi"},
        {"/d/alnRoad.gsi", "/d/ALNRoad.gsi", "/d/PRFRoad.gsi"},
    };
    for (const auto& c : cases) {
        QString horizontal, vertical;
        KxAxisGsiFile::PairPaths(QString::fromLatin1(c[0]), horizontal, vertical);
        EXPECT_EQ(horizontal, QString::fromLatin1(c[1]));
        EXPECT_EQ(vertical, QString::fromLatin1(c[2]));
    }
    EXPECT_EQ(KxAxisGsiFile::GradientPathOf(QStringLiteral("/d/ALNX.GSI")), QStringLiteral("/d/PRFX.GSI"));
}

TEST(KxAxisGsiFile, ConstantProposals)
{
    struct Case
    {
        int mode;
        double centre;
        bool hasReference;
        double reference;
        double constant;
        double third;
    };
    // Loading proposes the rounded (reference - centre) / 100000 and adds it, or 0 without a
    // reference. Saving proposes the rounded (centre - 50000) / 100000 and subtracts it: 30000
    // gives -0.2 and thus 0, 100000 gives 0.5 and thus one step.
    const Case cases[] = {
        {KxAxisGsiDecision::kLoad, 12345.0, true, 3512345.0, 3500000.0, 3512345.0},
        {KxAxisGsiDecision::kLoad, 12345.0, false, 0.0, 0.0, 12345.0},
        {KxAxisGsiDecision::kLoad, 50000.0, true, 0.0, -100000.0, -50000.0}, // -0.5 away from zero
        {KxAxisGsiDecision::kSave, 3456789.0, false, 0.0, 3400000.0, 56789.0},
        {KxAxisGsiDecision::kSave, 100000.0, false, 0.0, 100000.0, 0.0}, // 0.5 away from zero
        {KxAxisGsiDecision::kSave, 30000.0, false, 0.0, 0.0, 30000.0},
    };
    for (const Case& c : cases) {
        KxAxisGsiDecision decision(c.mode, c.centre, c.centre, c.hasReference, c.reference, c.reference);
        // Exact comparison is fine because whole multiples of 100000 have no rounding error in a
        // double.
        EXPECT_EQ(decision.cx, c.constant) << c.centre;
        EXPECT_EQ(decision.cy, c.constant) << c.centre;
        EXPECT_EQ(KxAxisGsiDecision::ThirdRow(c.mode, c.centre, decision.cx), c.third) << c.centre;
    }
    // The bare numbers pin the mode values to their captions: 1 loads and 0 saves.
    EXPECT_EQ(KxAxisGsiDecision(1, 0, 0, false, 0, 0).GetText(), QStringLiteral("Achse von GSI laden"));
    EXPECT_EQ(KxAxisGsiDecision(0, 0, 0, false, 0, 0).GetText(), QStringLiteral("Achse als GSI speichern"));
}

TEST(KxAxisGsiFile, SShapedTransitionIsWrittenAsSpiroutAndSpirin)
{
    KxAxis axis(QStringLiteral("S"));
    // The curvature runs from -1/300 to 1/200 and changes its sign on the way. Each written
    // transition has zero curvature at one end, so this element needs two of them.
    ASSERT_TRUE(axis.AddHzElement(1000.0, 2000.0, 0.0, 0.0, 100.0, -1.0 / 300.0, 1.0 / 200.0, 1));
    KxRecordingFeedback feedback;
    // The split is made on a new axis. The original keeps its single element, against which the
    // split point is checked below.
    const std::unique_ptr<KxAxis> prepared = KxAxisGsiFile::PrepareLeica(axis, feedback);
    ASSERT_TRUE(prepared);
    ASSERT_EQ(prepared->GetHzElementCount(), 2);
    // Zero curvature at 0 + 100 * (1/300) / (1/200 + 1/300) = 40 m.
    EXPECT_NEAR(prepared->GetHzElement(0)->GetEndStation(), 40.0, 1e-9);
    KxPoint split;
    prepared->GetHzElement(0)->GetEnd(&split);
    KxPoint onOriginal, tangent;
    axis.GetHzElement(0)->GetPoint(40.0, onOriginal, tangent);
    EXPECT_NEAR(std::hypot(split.x - onOriginal.x, split.y - onOriginal.y), 0.0, 1e-6);
    QStringList lines;
    ASSERT_TRUE(KxAxisGsiFile::HorizontalLines(*prepared, QStringLiteral("S"), KxAxisGsiFile::kCodeGsi16, 0.0, 0.0,
                                               QStringLiteral("ALNS.GSI"), feedback, lines));
    // A header, one line for each of the two parts and the closing EOP line. The count is asserted
    // because the lines are indexed next.
    ASSERT_EQ(lines.size(), 4);
    // A = sqrt(40 * 300) = sqrt(60 * 200) = 109.5445 m, negative on the left-turning part.
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("*11....+0000000000000000 71....+000000000SPIROUT "
                                                   "72....-0000000001095445 73....+0000000000000000 ")))
        << lines[1].toStdString();
    // Sixteen-digit values are in tenths of a millimetre: station 40 m is written as 400000 and A
    // = 109.5445 m as 1095445.
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("*11....+0000000000400000 71....+0000000000SPIRIN "
                                                   "72....+0000000001095445 ")))
        << lines[2].toStdString();
    EXPECT_TRUE(lines[3].startsWith(QStringLiteral("*11....+0000000001000000 71....+0000000000000EOP ")));
}

TEST(KxAxisGsiFile, SaveLoadSaveIsByteIdentical)
{
    struct Case
    {
        int format;
        int circular;
    };
    for (const Case c : {Case{2008, 0}, Case{2008, 1}, Case{2009, 0}, Case{2009, 1}}) {
        QTemporaryDir dir;
        // The second save goes into a subfolder under the same file names, so a difference in
        // content cannot come from the name.
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("2")));
        const std::unique_ptr<KxAxis> road = Road(3512345.678, 5612345.678, c.circular);
        KxRecordingFeedback feedback;
        ConstantTaker taker;
        taker.Install(feedback);
        KxAxisGsiFile file(c.format);
        // The centre 3510000 / 5610000 makes the load propose the same 3500000 / 5600000 that the
        // save subtracted. With another reference the axis would come back shifted by whole steps.
        file.SetProjectExtent(KxRect(3500000.0, 5600000.0, 3520000.0, 5620000.0));
        const QString first = dir.filePath(QStringLiteral("ALNR.GSI"));
        ASSERT_EQ(file.Write(first, One(*road), feedback), 1);
        std::vector<std::unique_ptr<KxAxis>> axes;
        ASSERT_EQ(file.Read(first, nullptr, feedback, axes), 1);
        ASSERT_EQ(axes.size(), 1u);
        const KxAxis& read = *axes.front();
        ASSERT_EQ(read.GetHzElementCount(), 5);
        ASSERT_EQ(read.GetVtElementCount(), 2);
        EXPECT_EQ(read.GetGradientArc(), c.circular);
        double h = 0.0, k = 0.0;
        // Two millimetres are allowed because the vertex is rebuilt from tangent points that were
        // rounded when written.
        EXPECT_NEAR(read.GetVtElementEnd(0, &h, nullptr, &k), 200.0, 2e-3);
        EXPECT_NEAR(h, 104.0, 2e-3);
        EXPECT_NEAR(k, 1.0 / 5000.0, 1e-9);
        for (std::int64_t i = 0; i < 5; ++i) {
            KxPoint a, b;
            read.GetHzElement(i)->GetEnd(&a);
            road->GetHzElement(i)->GetEnd(&b);
            EXPECT_NEAR(std::hypot(a.x - b.x, a.y - b.y), 0.0, 1e-3) << i;
        }
        const QString second = dir.filePath(QStringLiteral("2/ALNR.GSI"));
        // The axis just read is written, not the original road, so equal bytes show that a round
        // trip loses nothing more.
        ASSERT_EQ(file.Write(second, One(*axes.front()), feedback), 1);
        EXPECT_EQ(Bytes(first), Bytes(second)) << c.format << " " << c.circular;
        // Parabolic roundings come back exactly from tangent points on the grid of the file; a circle's tangent
        // points are not on it, and the vertex made from rounded ones moves them by millimetres.
        if (!c.circular) {
            EXPECT_EQ(Bytes(dir.filePath(QStringLiteral("PRFR.GSI"))),
                      Bytes(dir.filePath(QStringLiteral("2/PRFR.GSI"))))
                << c.format;
        }
        EXPECT_TRUE(feedback.Notes().isEmpty());
        // The sixteen-digit format asks for no constant, so the list of proposals is empty there
        // and must not be indexed.
        if (c.format == 2008) {
            // The save proposes round((project centre - 50000) / 100000) * 100000.
            EXPECT_EQ(taker.proposals[0], 3500000.0);
            EXPECT_EQ(taker.proposals[1], 5600000.0);
        }
    }
}

TEST(KxAxisGsiFile, OverflowFailsTheSaveAndKeepsBothFiles)
{
    for (const int format : {2008, 2009}) {
        QTemporaryDir dir;
        const QString aln = dir.filePath(QStringLiteral("ALNR.GSI"));
        const QString prf = dir.filePath(QStringLiteral("PRFR.GSI"));
        // The old contents are recognisable texts, so the check at the end can tell an untouched
        // file from a rewritten or truncated one.
        Put(aln, "old aln\r\n");
        Put(prf, "old prf\r\n");
        // GSI8: a point 100000.5 m from the constant 0; GSI16: one of 2e12 m, beyond its sixteen digits.
        std::unique_ptr<KxAxis> road = Road(format == 2008 ? 100000.5 : 2e12, 0.0, 0);
        KxRecordingFeedback feedback;
        feedback.DecideWith([](KxDecision& decision) {
            auto* gsi = dynamic_cast<KxAxisGsiDecision*>(&decision);
            // The proposal is overruled on purpose. It would be 100000 for the first road and
            // would leave small coordinates that fit; with 0 the value 100000.500 needs nine
            // digits in millimetres.
            gsi->cx = gsi->cy = 0.0;
            return true;
        });
        // Answer 1 agrees to overwriting, so the save fails because of the overflow and not
        // because of a refusal.
        feedback.SetDefaultAnswer(1);
        EXPECT_EQ(KxAxisGsiFile(format).Write(aln, One(*road), feedback), 0);
        ASSERT_FALSE(feedback.Notes().isEmpty()) << format;
        // Only the beginning of the note is compared; the station that follows depends on the
        // road.
        EXPECT_TRUE(feedback.Notes().first().startsWith(
            QStringLiteral("Axis: Beim Speichern der Achse Achse 7 auf GSI-Datei ALNR.GSI trat in Station ")))
            << feedback.Notes().first().toStdString();
        // Neither file may change, even though the overflow shows up only while the lines are
        // being made: a half-replaced pair would no longer fit together.
        EXPECT_EQ(Bytes(aln), QByteArray("old aln\r\n"));
        EXPECT_EQ(Bytes(prf), QByteArray("old prf\r\n"));
    }
}

TEST(KxAxisGsiFile, FilesBesideTheTargetAreAskedAbout)
{
    // The bars separate the question from its buttons, which are answered by number from 1. The
    // recorded text still contains the placeholder for the file name.
    const QString overwrite = QStringLiteral("Ausgabedatei %s gibt es schon.|&Überschreiben|&Neuer Name...");
    const std::unique_ptr<KxAxis> road = Road(10000.0, 20000.0, 0);
    auto decide = [](KxDecision& decision) {
        // With constant 0 the road around 10000 / 20000 fits into eight digits, so no overflow
        // disturbs these cases.
        if (auto* gsi = dynamic_cast<KxAxisGsiDecision*>(&decision)) gsi->cx = gsi->cy = 0.0;
        return true;
    };
    {
        // An existing gradient file: refused, both old files stay.
        QTemporaryDir dir;
        const QString aln = dir.filePath(QStringLiteral("ALNR.GSI"));
        const QString prf = dir.filePath(QStringLiteral("PRFR.GSI"));
        Put(aln, "old aln\r\n");
        Put(prf, "old prf\r\n");
        KxRecordingFeedback feedback;
        feedback.DecideWith(decide);
        // Answer 2 is the second button, a new name, and ends this save with 0.
        feedback.AnswerNext(2);
        EXPECT_EQ(KxAxisGsiFile(2008).Write(aln, One(*road), feedback), 0);
        // Both files exist, yet there is one question: the target itself is asked about only after
        // a renaming, the gradient file beside it in any case.
        ASSERT_EQ(feedback.Questions().size(), 1);
        EXPECT_EQ(feedback.Questions().first().question.text, overwrite);
        EXPECT_EQ(Bytes(aln), QByteArray("old aln\r\n"));
        EXPECT_EQ(Bytes(prf), QByteArray("old prf\r\n"));
        // Overwritten when confirmed; a renamed target is asked about too.
        KxRecordingFeedback again;
        again.DecideWith(decide);
        again.SetDefaultAnswer(1);
        KxAxisGsiFile renamed(2008);
        renamed.SetTargetRenamed(true);
        EXPECT_EQ(renamed.Write(aln, One(*road), again), 1);
        // One question for the renamed target and one for the gradient file.
        EXPECT_EQ(again.Questions().size(), 2);
        EXPECT_TRUE(Bytes(aln).startsWith("41....+0Achse 7 42....+HZALIGNM"));
        EXPECT_TRUE(Bytes(prf).startsWith("41....+0Achse 7 42....+0VALIGNM"));
    }
    {
        // The gradient file cannot be written (a folder of its name): the horizontal file is not replaced.
        QTemporaryDir dir;
        const QString aln = dir.filePath(QStringLiteral("ALNR.GSI"));
        Put(aln, "old aln\r\n");
        // A folder of that name cannot be opened for writing, whatever rights the test runs with.
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("PRFR.GSI")));
        KxRecordingFeedback feedback;
        feedback.DecideWith(decide);
        feedback.SetDefaultAnswer(1);
        EXPECT_EQ(KxAxisGsiFile(2008).Write(aln, One(*road), feedback), 0);
        EXPECT_EQ(Bytes(aln), QByteArray("old aln\r\n"));
    }
    {
        // Without gradient an existing gradient file of the name is offered for deletion.
        QTemporaryDir dir;
        const QString aln = dir.filePath(QStringLiteral("ALNR.GSI"));
        const QString prf = dir.filePath(QStringLiteral("PRFR.GSI"));
        Put(prf, "old prf\r\n");
        KxAxis plain(QStringLiteral("P"));
        plain.AddHzElement(0.0, 0.0, 0.0, 0.0, 10.0, 0.0, 0.0, 1);
        // The order matters: -2 is neither button and keeps the file, so it is still there for the
        // second pass, in which 1 deletes it.
        for (const std::int64_t answer : {-2, 1}) {
            KxRecordingFeedback feedback;
            feedback.DecideWith(decide);
            feedback.AnswerNext(answer);
            // The save succeeds with either answer. In the second pass the horizontal file already
            // exists, but without a renaming it raises no further question.
            EXPECT_EQ(KxAxisGsiFile(2009).Write(aln, One(plain), feedback), 1);
            ASSERT_EQ(feedback.Questions().size(), 1);
            EXPECT_TRUE(feedback.Questions().first().question.text.endsWith(QStringLiteral("|&Löschen|&Behalten")));
            EXPECT_EQ(QFile::exists(prf), answer != 1);
        }
    }
}

TEST(KxAxisGsiFile, AlignmentWithoutElementsWritesNothing)
{
    QTemporaryDir dir;
    KxAxis empty(QStringLiteral("E"));
    KxRecordingFeedback feedback;
    // An axis without elements still counts as written, although no file appears, and it is passed
    // over before the constant is asked for.
    EXPECT_EQ(KxAxisGsiFile(2008).Write(dir.filePath(QStringLiteral("ALNE.GSI")), One(empty), feedback), 1);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("ALNE.GSI"))));
    EXPECT_TRUE(feedback.Decisions().isEmpty());
}
} // namespace kxaxisgsifiletest
