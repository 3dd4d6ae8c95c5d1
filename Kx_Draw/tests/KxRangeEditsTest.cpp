// The range edits of a project's points: exchanging coordinates (arcs mirrored or removed after the question),
// the validity tasks that apply, setting and removing heights, and the object-type replacement by a map across
// points, polylines, profiles and observations (recording doubles of the last two) as one undo group.
//
// The fixture is the small project of KxCoorTestSupport.h with an arc of radius 8 m on the leg 3 -> 4 of L1.

#include "KxCoorTestSupport.h"

#include "api/KxDtm.h"
#include "api/KxNet.h"
#include "coorbase/KxCoorUndo.h"
#include "ptrange/KxObjTypeParts.h"
#include "ptrange/KxObjTypeReplacement.h"
#include "ptrange/KxObjTypeTable.h"
#include "ptrange/KxRangeEdits.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// The edits and the object-type replacement are called here directly, without a dialog. A test
// builds a RangeProject, queues its answers in the recording feedback (1 is yes, -2 is no), runs
// KxRangeEdits or KxObjTypeReplacement on the database and compares points, polylines, messages
// and undo steps. Doubles take the place of profiles, observations, terrain model and network, so
// that a test can decide what they count, whether they give way and when they fail. Where an edit
// takes a range number, 0 is the active point, 1 the selected points and 2 all points.
struct RangeProject
{
    KxCoorBase base;
    KxRecordingFeedback feedback;

    explicit RangeProject(bool withoutHeights = true)
    {
        base.GetUndo()->SetProjectFeedback(&feedback);
        std::vector<kxcoortest::PointSpec> points = kxcoortest::SmallProjectPoints();
        // The last point is A7, the one without a height. Passing false leaves it out, so that
        // exchanges with the height can run.
        if (!withoutHeights) points.pop_back();
        kxcoortest::AddPoints(base, points);
        // The polylines are added in a fixed order, as the tests address them by number: L1 is 0
        // and L2 is 1. The 8.0 stands at the second point, 4, and so belongs to the leg that ends
        // there.
        kxcoortest::AddLine(base, QStringLiteral("L1"), QStringLiteral("GEB"),
                            {QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6")},
                            {0.0, 8.0});
        kxcoortest::AddLine(base, QStringLiteral("L2"), QStringLiteral("ZAUN"),
                            {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("4")});
    }
    std::int64_t Index(const char* name) { return base.GetPointIndex(QString::fromLatin1(name)); }
    // Returns (0, 0, 0) if nothing is read, so take the name of an existing point; the name that
    // GetPoint delivers is dropped.
    KxPoint3D Point(const char* name)
    {
        char16_t buffer[17] = {};
        double x = 0, y = 0, z = 0;
        base.GetPoint(Index(name), buffer, &x, &y, &z, nullptr);
        return KxPoint3D(x, y, z);
    }
    std::uint32_t Validity(const char* name) { return base.GetPointValidity(Index(name)); }
    // The radius of the first leg of L1, the project's single arc. Its sign tells the side of the
    // bend, so a mirrored arc reads -8 and not 8.
    double Radius()
    {
        unsigned kind = 0;
        return base.GetLine(0)->GetRadius(0, &kind);
    }
    // Goes through the polyline's code to its object type without a check, so it suits lines that
    // have a code, as L1 and L2 do.
    QString LineCode(std::int64_t line) { return base.GetLine(line)->GetCode()->pObjType->GetCode(); }
};

/// The profiles and observations of a project as a test sees them: fixed counts, every call recorded.
class RecordingParts : public KxObjTypeParts
{
public:
    // The two counts differ, so that a sum with one of them missing or taken twice comes out
    // wrong. A count of 0 also makes the project appear to have no such part.
    std::int64_t profiles = 2;
    std::int64_t observations = 3;
    /// What applying the observations answers (their count unless set).
    std::int64_t observationsApplied = -1;
    QStringList calls;
    // The map of the latest call; an earlier one is overwritten.
    QHash<QString, QString> map;

    bool HasProfiles() const override { return profiles > 0; }
    bool HasObservations() const override { return observations > 0; }
    std::int64_t ReplaceInProfiles(const QHash<QString, QString>& codes, int apply) override
    {
        calls << QStringLiteral("profiles %1").arg(apply);
        map = codes;
        return profiles;
    }
    std::int64_t ReplaceInObservations(const QHash<QString, QString>& codes, int apply) override
    {
        calls << QStringLiteral("observations %1").arg(apply);
        map = codes;
        // Counting still answers the full number, so setting observationsApplied to 1 makes 3
        // counted and 1 replaced: a replacement that fails part way. 0 is a usable value too,
        // hence the test for a negative one.
        return apply && observationsApplied >= 0 ? observationsApplied : observations;
    }
};

/// A terrain model that is valid while it exists.
class ValidDtm : public KxDtm
{
public:
    // This answer does not change, so the tests ask the project's IsValidDtm to learn whether the
    // model is gone.
    int IsValid() const override { return 1; }
};

/// A valid network of a type that answers its removal as told and counts the requests.
class AnsweringNet : public KxNet
{
public:
    // The counter belongs to the test: the network is handed over to the project, which may delete
    // it, and the number has to be readable afterwards.
    AnsweringNet(int type, int answer, int* asked) : m_type(type), m_answer(answer), m_asked(asked) {}
    int IsValid() const override { return 1; }
    int GetType() const override { return m_type; }
    // A nonzero answer lets the removal go on, 0 refuses it. The request is counted in both cases.
    int DeleteContents(int, KxFeedback&) override
    {
        ++*m_asked;
        return m_answer;
    }

private:
    int m_type;
    int m_answer;
    int* m_asked;
};

// Fits the points 1 and 2 with BAUM and the polyline L2 with ZAUN, three objects in the project
// itself. GEB on L1 and on other points is not in the map and has to stay.
QHash<QString, QString> TreesAndFences()
{
    return {{QStringLiteral("BAUM"), QStringLiteral("LAUBBAUM")}, {QStringLiteral("ZAUN"), QStringLiteral("MAUER")}};
}
} // namespace

// An arc survives the exchange of x and y as its mirror image, so there is nothing to ask. A7
// without a height does not matter either, as z is not involved.
TEST(KxRangeEditsTest, ExchangingXAndYMirrorsEveryArcWithoutAsking)
{
    RangeProject project;
    KxRangeEdits edits(project.base, project.feedback);
    // No point list and a count of 0 mean the whole project.
    ASSERT_EQ(edits.ExchangeCoords(KxRangeEdits::kExchangeXY, nullptr, 0), 1);
    EXPECT_TRUE(project.feedback.Questions().isEmpty());
    EXPECT_EQ(project.Point("1").x, 2000.0);
    EXPECT_EQ(project.Point("1").y, 1000.0);
    EXPECT_EQ(project.Radius(), -8.0) << "mirrored";
    EXPECT_EQ(project.base.GetLine(0)->GetArcCount(), 1);
    // One undo brings back the coordinates and the sign of the radius together.
    project.base.Undo();
    EXPECT_EQ(project.Point("1").x, 1000.0);
    EXPECT_EQ(project.Radius(), 8.0);
}

// With z in the place of y an arc in plan cannot be kept, so the exchange has to remove it and
// asks first. On yes point 3 changes y 2010 and z 102 and the arc count drops to 0; on no the call
// returns 0 and both stay.
TEST(KxRangeEditsTest, ExchangingYAndZRemovesTheArcsOnlyAfterTheQuestion)
{
    struct Case
    {
        const char* name;
        std::int64_t answer;
        bool exchanged;
    };
    for (const Case& c : {Case{"yes", 1, true}, Case{"no", -2, false}}) {
        SCOPED_TRACE(c.name);
        // Without A7, whose missing height would have the exchange refused before the question
        // about the arcs.
        RangeProject project(false);
        project.feedback.AnswerNext(c.answer);
        KxRangeEdits edits(project.base, project.feedback);
        EXPECT_EQ(edits.ExchangeCoords(KxRangeEdits::kExchangeYZ, nullptr, 0), c.exchanged ? 1 : 0);
        ASSERT_GE(project.feedback.Questions().size(), 1);
        EXPECT_EQ(project.feedback.Questions()[0].question.Message(),
                  QStringLiteral("Durch den Koordinatentausch müssen insgesamt 1 Bögen in 1 Linien entfernt werden. "
                                 "Die Linienoperationen können nicht mehr rückgängig gemacht werden. Wollen Sie "
                                 "wirklich fortfahren?"));
        EXPECT_EQ(project.base.GetLine(0)->GetArcCount(), c.exchanged ? 0 : 1);
        EXPECT_EQ(project.Point("3").y, c.exchanged ? 102.0 : 2010.0);
        EXPECT_EQ(project.Point("3").z, c.exchanged ? 2010.0 : 102.0);
    }
}

// Every question would get a yes here, so the refusal cannot come from an answer. It also has to
// come first: had the arcs or the terrain model been asked about earlier, the yes would have
// removed them.
TEST(KxRangeEditsTest, AnExchangeWithTheHeightNeedsAHeightOnEveryPointOfTheRange)
{
    RangeProject project;
    project.feedback.SetDefaultAnswer(1);
    KxRangeEdits edits(project.base, project.feedback);
    EXPECT_EQ(edits.ExchangeCoords(KxRangeEdits::kExchangeXZ, nullptr, 0), 0);
    EXPECT_TRUE(project.feedback.Messages().join(u'\n').contains(QStringLiteral("eine Höhe")));
    EXPECT_EQ(project.Point("1").x, 1000.0);
    EXPECT_EQ(project.base.GetLine(0)->GetArcCount(), 1) << "a refused exchange removes no arc";

    // A terrain model is not deleted for an exchange that cannot run.
    RangeProject withDtm;
    withDtm.base.SetFacade(KxCoorFacadeKind::Dtm, std::make_unique<ValidDtm>());
    withDtm.feedback.SetDefaultAnswer(1);
    KxRangeEdits dtmEdits(withDtm.base, withDtm.feedback);
    EXPECT_EQ(dtmEdits.ExchangeCoords(KxRangeEdits::kExchangeYZ, nullptr, 0), 0);
    // Exactly one message, the refusal: the question about deleting the terrain model was not put.
    ASSERT_EQ(withDtm.feedback.Messages().size(), 1);
    EXPECT_TRUE(withDtm.feedback.Messages()[0].contains(QStringLiteral("eine Höhe")));
    EXPECT_TRUE(withDtm.base.IsValidDtm());
}

TEST(KxRangeEditsTest, TheHeightIsSetOnEveryPointOfTheRangeAsOneUndoStep)
{
    RangeProject project;
    KxRangeEdits edits(project.base, project.feedback);
    // Range 2 is all points, and the blanks around the number are ignored. A7 is included, so its
    // height becomes valid along with the value.
    ASSERT_EQ(edits.SetHeight(2, QStringLiteral(" 12.5 ")), 1);
    for (const char* name : {"1", "2", "3", "4", "5", "6", "A7"}) {
        EXPECT_EQ(project.Point(name).z, 12.5) << name;
        EXPECT_TRUE(project.Validity(name) & KxPointArray::kHeight) << name;
    }
    // The undo has to restore the validity as well as the values: A7 is without a height again,
    // not at a valid height of 0.
    project.base.Undo();
    EXPECT_FALSE(project.base.CanUndo());
    EXPECT_EQ(project.Point("1").z, 100.0);
    EXPECT_FALSE(project.Validity("A7") & KxPointArray::kHeight) << "A7 had no height";

    project.base.SetPointSel(project.Index("2"), 1);
    // Range 1 is the selected points, here just point 2. A comma is accepted as the decimal mark,
    // so "7,25" gives 7.25.
    ASSERT_EQ(edits.SetHeight(1, QStringLiteral("7,25")), 1);
    EXPECT_EQ(project.Point("2").z, 7.25);
    EXPECT_EQ(project.Point("3").z, 102.0) << "not selected";
    EXPECT_TRUE(project.feedback.Questions().isEmpty());

    // Text after the digits makes the whole entry invalid; it is not read as 12. The message
    // quotes it and no height changes.
    EXPECT_EQ(edits.SetHeight(2, QStringLiteral("12a")), 0);
    // value(0) gives an empty string if no message came, so the test fails here without reading
    // past the end.
    EXPECT_EQ(project.feedback.Messages().value(0), QStringLiteral("Die Höhe \"12a\" ist keine Zahl."));
    EXPECT_EQ(project.Point("3").z, 102.0);
}

// Blanks count as no height. A yes clears the height bit and returns 1, a no returns 0 and leaves
// the bit set.
TEST(KxRangeEditsTest, NoHeightAsksAndRemovesTheHeightsOnlyOnYes)
{
    for (const std::int64_t answer : {std::int64_t{-2}, std::int64_t{1}}) {
        RangeProject project;
        project.feedback.AnswerNext(answer);
        KxRangeEdits edits(project.base, project.feedback);
        EXPECT_EQ(edits.SetHeight(2, QStringLiteral("  ")), answer == 1 ? 1 : 0);
        EXPECT_EQ(project.feedback.Messages(),
                  QStringList{QStringLiteral("Sie haben keine Höhe angegeben.\n\nMöchten Sie die Höhen der Punkte "
                                             "ungültig setzen?")});
        EXPECT_EQ((project.Validity("1") & KxPointArray::kHeight) != 0, answer != 1) << answer;
    }
}

TEST(KxRangeEditsTest, TheValidityTasksApplyWhereAPointQualifies)
{
    RangeProject project;
    // The height is not exactly 0 but small enough to count as zero, which shows that the task
    // compares with a tolerance.
    kxcoortest::AddPoints(project.base, {{QStringLiteral("Z0"), 1040.0, 2040.0, 0.0000004, 7, QString(), {}}});
    // The active point and the selection have to be set before ValidTaskApplies, which answers for
    // the state it finds.
    project.base.ActivatePoint(project.Index("A7"));
    project.base.SetPointSel(project.Index("1"), 1);
    KxRangeEdits edits(project.base, project.feedback);
    const auto applies = edits.ValidTaskApplies();
    struct Expected
    {
        bool active, selected, any;
    };
    // One row per task in the order of the task numbers, which the loop uses as the index. The
    // columns stand for A7, for point 1 and for the whole project: in the second row A7 has no
    // height to remove, point 1 has one, and so the project has one too.
    const Expected expected[KxRangeEdits::kValidTaskCount] = {
        {true, true, true},    // positions: every point has one
        {false, true, true},   // heights: A7 has none
        {false, false, true},  // zero heights: Z0 below a tenth of the height tolerance
        {false, false, false}, // no point lacks a position
        {true, false, true},   // A7 lacks a height
    };
    for (int task = 0; task < KxRangeEdits::kValidTaskCount; ++task) {
        SCOPED_TRACE(task);
        EXPECT_EQ(applies[task].active, expected[task].active);
        EXPECT_EQ(applies[task].selected, expected[task].selected);
        EXPECT_EQ(applies[task].any, expected[task].any);
    }
    // Range 0 is the active point A7. Its height becomes valid with the value 0, as none was ever
    // given.
    ASSERT_EQ(edits.RunValidTask(KxRangeEdits::kValidateHeights, 0), 1);
    EXPECT_TRUE(project.Validity("A7") & KxPointArray::kHeight);
    EXPECT_EQ(project.Point("A7").z, 0.0);
}

// Run counts first and then replaces. The doubles show the order, the single message shows the
// sum, and one undo takes back points and polylines together.
TEST(KxRangeEditsTest, AReplacementCountsFirstThenReplacesEverywhereAsOneUndoGroup)
{
    RangeProject project;
    RecordingParts parts;
    project.feedback.SetDefaultAnswer(1);
    KxObjTypeReplacement replacement(project.base, parts, project.feedback);
    KxObjTypeReplacement::Scope scope;
    scope.lines = scope.profiles = scope.observations = true;
    ASSERT_EQ(replacement.Run(TreesAndFences(), scope), 1);

    // The count of both parts is complete before the first of them is changed.
    EXPECT_EQ(parts.calls, QStringList({QStringLiteral("profiles 0"), QStringLiteral("observations 0"),
                                        QStringLiteral("profiles 1"), QStringLiteral("observations 1")}));
    EXPECT_EQ(parts.map, TreesAndFences());
    EXPECT_EQ(project.feedback.Messages(),
              QStringList{QStringLiteral("Bei 8 Objekten wurden die Objektarten ersetzt.")})
        << "2 points, 1 polyline, 2 in profiles, 3 in observations";
    EXPECT_EQ(project.base.GetPointCode(project.Index("1")), QStringLiteral("LAUBBAUM"));
    EXPECT_EQ(project.base.GetPointInfo(project.Index("1")), QStringLiteral("Eiche|0.4|")) << "attributes stay";
    EXPECT_EQ(project.base.GetPointCode(project.Index("3")), QStringLiteral("GEB"));
    EXPECT_EQ(project.LineCode(1), QStringLiteral("MAUER"));

    project.base.Undo();
    EXPECT_FALSE(project.base.CanUndo()) << "one undo group";
    EXPECT_EQ(project.base.GetPointCode(project.Index("1")), QStringLiteral("BAUM"));
    EXPECT_EQ(project.base.GetPointCode(project.Index("2")), QStringLiteral("BAUM"));
    EXPECT_EQ(project.LineCode(1), QStringLiteral("ZAUN"));
}

// With a point list the replacement looks at the listed points and not at the whole project: point
// 1 has the same code as point 2 but is neither counted nor changed.
TEST(KxRangeEditsTest, AReplacementOnTheActivePointExaminesThatPointOnly)
{
    RangeProject project;
    RecordingParts parts;
    project.feedback.SetDefaultAnswer(1);
    KxObjTypeReplacement replacement(project.base, parts, project.feedback);
    // The scope is given this array and its length, so the array has to live as long as the scope
    // is in use.
    const std::int64_t one[1] = {project.Index("2")};
    KxObjTypeReplacement::Scope scope;
    scope.pointList = one;
    scope.pointCount = 1;
    EXPECT_EQ(replacement.Count(TreesAndFences(), scope), 1);
    EXPECT_TRUE(parts.calls.isEmpty()) << "profiles and observations are not ticked";
    // Apply takes no arguments: it carries out what Count has found, so Count has to come first.
    ASSERT_TRUE(replacement.Apply());
    EXPECT_EQ(project.base.GetPointCode(project.Index("2")), QStringLiteral("LAUBBAUM"));
    EXPECT_EQ(project.base.GetPointCode(project.Index("1")), QStringLiteral("BAUM"));
    EXPECT_EQ(project.LineCode(1), QStringLiteral("ZAUN"));
}

// The observations count 3 but replace 1, so Run returns 0 and takes back the codes already
// replaced. The height set before is a step of its own, and the rollback must not go so far as to
// undo it.
TEST(KxRangeEditsTest, AReplacementThatFailsPartWayIsUndoneAndKeepsTheStepBefore)
{
    RangeProject project;
    RecordingParts parts;
    parts.observationsApplied = 1;
    project.feedback.SetDefaultAnswer(1);
    KxRangeEdits edits(project.base, project.feedback);
    ASSERT_EQ(edits.SetHeight(2, QStringLiteral("3")), 1);
    KxObjTypeReplacement replacement(project.base, parts, project.feedback);
    KxObjTypeReplacement::Scope scope;
    scope.lines = scope.observations = true;
    EXPECT_EQ(replacement.Run(TreesAndFences(), scope), 0);
    EXPECT_EQ(project.base.GetPointCode(project.Index("1")), QStringLiteral("BAUM"));
    EXPECT_EQ(project.LineCode(1), QStringLiteral("ZAUN"));
    EXPECT_EQ(project.Point("1").z, 3.0) << "the step before the replacement stays";
    // Checked before the undo, so that the height going from 3 back to 100 proves the earlier step
    // was still on the stack.
    ASSERT_TRUE(project.base.CanUndo());
    project.base.Undo();
    EXPECT_EQ(project.Point("1").z, 100.0);
}

// No object has the code KEINER. The call returns 0 with one message and must not leave an empty
// undo group.
TEST(KxRangeEditsTest, NothingToReplaceIsToldAndChangesNothing)
{
    RangeProject project;
    RecordingParts parts;
    parts.profiles = parts.observations = 0;
    KxObjTypeReplacement replacement(project.base, parts, project.feedback);
    KxObjTypeReplacement::Scope scope;
    scope.lines = scope.profiles = scope.observations = true;
    EXPECT_EQ(replacement.Run({{QStringLiteral("KEINER"), QStringLiteral("X")}}, scope), 0);
    EXPECT_EQ(project.feedback.Messages(),
              QStringList{QStringLiteral(
                  "Es wurden keine Objekte gefunden, bei denen die gewünschten Objektarten zu ersetzen waren.")});
    // The scope asks for profiles and observations, but the doubles say that there are none, so
    // they are not even counted.
    EXPECT_TRUE(parts.calls.isEmpty());
    EXPECT_FALSE(project.base.CanUndo());
}

// BAUM stands in the first and third row. The message names it once, and the first row wins: the
// points get B1 and not B2.
TEST(KxRangeEditsTest, ARepeatedOldCodeIsAskedAndItsFirstRowCounts)
{
    KxObjTypeTable table;
    table.SetRows({{QStringLiteral("BAUM"), QStringLiteral("B1")},
                   {QStringLiteral("ZAUN"), QStringLiteral("Z1")},
                   {QStringLiteral("BAUM"), QStringLiteral("B2")}});
    for (const std::int64_t answer : {std::int64_t{-2}, std::int64_t{1}}) {
        KxRecordingFeedback feedback;
        feedback.AnswerNext(answer);
        // The question needs a table and a feedback but no project; its result tells the caller
        // whether to go on.
        EXPECT_EQ(KxObjTypeReplacement::ConfirmRepeatedCodes(table, feedback), answer == 1);
        EXPECT_EQ(feedback.Messages(),
                  QStringList{QStringLiteral("In der ersten Spalte wiederholen sich folgende Codes:\n\n BAUM\n\nNur "
                                             "der jeweils erste Eintrag wird berücksichtigt. Wollen Sie "
                                             "weitermachen?")});
    }
    RangeProject project;
    RecordingParts parts;
    parts.profiles = parts.observations = 0;
    project.feedback.SetDefaultAnswer(1);
    KxObjTypeReplacement replacement(project.base, parts, project.feedback);
    // A default scope covers the points of the whole project and leaves out polylines, profiles
    // and observations. The map has to keep the first of two equal keys, where plain insertion
    // into a QHash would keep the last.
    ASSERT_EQ(replacement.Run(table.Map(), KxObjTypeReplacement::Scope{}), 1);
    EXPECT_EQ(project.base.GetPointCode(project.Index("1")), QStringLiteral("B1"));
}

TEST(KxRangeEditsTest, RemovalsOfTerrainModelAndNetworkPointsNeedTheirModelsToGiveWay)
{
    // A netType of 0 means no network, a netAnswer of 0 a network that refuses. dtmAnswer is the
    // reply queued for the question about the terrain model, and netAsked is how often the network
    // was asked to go.
    struct Case
    {
        const char* name;
        int task;
        std::uint32_t pointBits;
        bool dtm;
        int netType;
        std::int64_t dtmAnswer;
        int netAnswer;
        bool removed;
        int netAsked;
    };
    using E = KxRangeEdits;
    // The last case fixes an order: the terrain model may go, but the network refuses, and the
    // model must still be there. It may therefore be deleted only once the network has agreed. The
    // fourth shows that a height network is not asked when positions are removed.
    const std::vector<Case> cases = {
        {"terrain model refuses", E::kRemoveHeights, KxPointArray::kDtmPoint, true, 0, -2, 1, false, 0},
        {"terrain model gives way", E::kRemoveHeights, KxPointArray::kDtmPoint, true, 0, 1, 1, true, 0},
        {"height network refuses", E::kRemoveHeights, KxPointArray::kNetPoint, false, 1, 1, 0, false, 1},
        {"a height network ignores positions", E::kRemovePositions, KxPointArray::kNetPoint, false, 1, 1, 0, true, 0},
        {"plan network gives way", E::kRemovePositions, KxPointArray::kNetPoint, false, 2, 1, 1, true, 1},
        {"network refuses, terrain model kept", E::kRemoveHeights, KxPointArray::kDtmPoint | KxPointArray::kNetPoint,
         true, 3, 1, 0, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RangeProject project;
        // The additional bits mark M as a point of the terrain model or the network; without them
        // its removal would not concern either.
        kxcoortest::AddPoints(project.base,
                              {{QStringLiteral("M"), 1040.0, 2040.0, 120.0, 7 | c.pointBits, QString(), {}}});
        if (c.dtm) project.base.SetFacade(KxCoorFacadeKind::Dtm, std::make_unique<ValidDtm>());
        int netAsked = 0;
        if (c.netType)
            project.base.SetFacade(KxCoorFacadeKind::Net,
                                   std::make_unique<AnsweringNet>(c.netType, c.netAnswer, &netAsked));
        project.feedback.AnswerNext(c.dtmAnswer);
        // RunValidTask below is called with range 0, so it works on the active point M and the
        // other points stay out of the test.
        project.base.ActivatePoint(project.Index("M"));
        KxRangeEdits edits(project.base, project.feedback);
        EXPECT_EQ(edits.RunValidTask(c.task, 0), c.removed ? 1 : 0);
        // The task decides which bit has to go: the height bit, or bit 2 for the position.
        const std::uint32_t bits = c.task == E::kRemoveHeights ? KxPointArray::kHeight : 2u;
        EXPECT_EQ((project.Validity("M") & bits) == 0, c.removed);
        EXPECT_EQ(netAsked, c.netAsked);
        // The model is gone only where it existed, the answer was yes and the removal took place.
        // In the last case the answer is yes but nothing was removed, so it is still expected.
        EXPECT_EQ(project.base.IsValidDtm() != 0, c.dtm && !(c.removed && c.dtmAnswer == 1));
    }
}

// A terrain model cannot follow the exchange of x and y. A yes deletes it and exchanges, so point
// 1 gets x 2000; a no keeps both the model and x 1000.
TEST(KxRangeEditsTest, PartsThatCannotFollowAnExchangeAreDeletedOnlyAfterYes)
{
    for (const std::int64_t answer : {std::int64_t{-2}, std::int64_t{1}}) {
        SCOPED_TRACE(answer);
        RangeProject project;
        project.base.SetFacade(KxCoorFacadeKind::Dtm, std::make_unique<ValidDtm>());
        project.feedback.AnswerNext(answer);
        KxRangeEdits edits(project.base, project.feedback);
        // The same list goes into the question further down, one line per part.
        EXPECT_EQ(edits.ExchangeBlockers(), QStringLiteral("- DGM\n"));
        EXPECT_EQ(edits.ExchangeCoords(KxRangeEdits::kExchangeXY, nullptr, 0), answer == 1 ? 1 : 0);
        // One message in both runs: the arc of L1 raises no question, as the exchange of x and y
        // mirrors it.
        ASSERT_EQ(project.feedback.Messages().size(), 1);
        EXPECT_TRUE(project.feedback.Messages()[0].contains(QStringLiteral("\n\n- DGM\n")));
        EXPECT_EQ(project.base.IsValidDtm() != 0, answer != 1);
        EXPECT_EQ(project.Point("1").x, answer == 1 ? 2000.0 : 1000.0);
    }
}
