// The terrain model of a real project: the project makes it with the maker the terrain-model library installs, and the
// facade answers the line tests, the texts and heights of the project view, its modified state, the file round
// trip, the emptying with its questions and the joining and leaving of points.

#include "facade/KxDtmFacade.h"

#include "KxDtmRegisterComputationResources.h"
#include "api/KxDtm.h"
#include "api/KxTaskCall.h"
#include "coorbase/KxCoorBase.h"
#include "model/KxDtmBase.h"
#include "points/KxPointArray.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>
#include <vector>

namespace kxdtmfacadetest
{
// ProjectModified() passes the length 7 as a number of its own, so a kind added or removed here
// needs that 7 changed too.
constexpr int kFacadeTestKinds[] = {18, 19, 20, 21, 22, 23, 24};

/// The ground of the fixtures: a plane, so that every triangulation gives the same heights.
double FacadeGround(double x, double y)
{
    return 10.0 + 0.1 * x + 0.2 * y;
}

// Each test gets a new fixture, hence an empty project and a feedback without earlier questions.
// The tests get the model from the project through Dtm() or Grid(), and points may be added before
// or after that.
class KxDtmFacadeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The registration has to come before the first GetDtm(1), which uses the installed maker.
        // A failed assertion here ends the test before its body runs.
        KxDtmRegisterComputationResources();
        ASSERT_EQ(KxProject::HasFacadeMaker(KxCoorFacadeKind::Dtm), 1);
    }

    std::int64_t Add(const QString& name, double x, double y, bool modelPoint)
    {
        const std::u16string text = name.toStdU16String();
        // A point without kDtmPoint is in the project but not in the model; the tests that join
        // points start from such ones. The returned store index is what ConnectPoint() and
        // Triangulate() take.
        return project.GetPointArray()->AddPoint(text.c_str(), 0x7 | (modelPoint ? KxPointArray::kDtmPoint : 0u), x, y,
                                                 FacadeGround(x, y), nullptr, nullptr, -1, nullptr, 1);
    }

    /// The project's model, made by the installed maker.
    KxDtmFacade& Dtm()
    {
        auto* dtm = dynamic_cast<KxDtmFacade*>(project.GetDtm(1));
        EXPECT_NE(dtm, nullptr);
        return *dtm;
    }

    /// A 3 x 3 grid of 10 m (names "G1" to "G9"), triangulated.
    KxDtmFacade& Grid()
    {
        // Names run along x first: G1 to G3 lie at y = 0, and G5 is the centre at (10, 10), with
        // store index 4 in an empty project. The cells are squares, so either diagonal may be
        // chosen and tests must not rely on one. A second call adds nine more points.
        for (int i = 0; i < 9; ++i)
            Add(QStringLiteral("G%1").arg(i + 1), 10.0 * (i % 3), 10.0 * (i / 3), true);
        KxDtmFacade& dtm = Dtm();
        EXPECT_EQ(dtm.GetDtmBase()->TriangulateAll(0, KxFeedback::Default(), 0.0, 0), 1);
        return dtm;
    }

    int ProjectModified() const { return project.GetModified(kFacadeTestKinds, 7); }

    std::int64_t ModelPoints() { return project.GetPointArray()->DtmSubset().GetCount(); }

    KxCoorBase project;
    KxRecordingFeedback feedback;
};

// Two points give no triangle, and the failed height query leaves z at -7. After the third model
// point the triangulation succeeds, and D, added without the model bit, is not counted: 3 of 4
// points.
TEST_F(KxDtmFacadeTest, TheProjectMakesTheFacadeOverItsPointsEmptyUntilTriangulated)
{
    Add(QStringLiteral("A"), 0.0, 0.0, true);
    Add(QStringLiteral("B"), 10.0, 0.0, true);
    KxDtmFacade& dtm = Dtm();
    EXPECT_EQ(dtm.GetProject(), &project);
    EXPECT_EQ(project.GetDtm(0), &dtm);
    EXPECT_EQ(dtm.IsValid(), 0);
    EXPECT_EQ(dtm.IsEmpty(), 1);
    EXPECT_EQ(dtm.HasBorder(), 0);
    EXPECT_EQ(dtm.GetModified(), 0);
    double z = -7.0;
    EXPECT_EQ(dtm.GetElevation(1.0, 0.0, &z), 0);
    EXPECT_EQ(z, -7.0);
    EXPECT_EQ(dtm.GetNearestItem(5.0, 0.0, 1.0, -1), -1);

    Add(QStringLiteral("C"), 5.0, 8.0, true);
    Add(QStringLiteral("D"), 50.0, 50.0, false);
    ASSERT_EQ(dtm.GetDtmBase()->TriangulateAll(0, KxFeedback::Default(), 0.0, 0), 1);
    EXPECT_EQ(dtm.IsValid(), 1);
    EXPECT_EQ(dtm.IsEmpty(), 0);
    EXPECT_EQ(dtm.GetPointCount(), 3);
}

// The types are 0 border, 1 hole, 2 breakline, 3 plain and -1 for a row not shown. A hidden row
// keeps its kind bits: 0x12 is a breakline (0x02) outside (0x10), so IsRidgeLine() is 1 while
// GetLineType() is -1. 0x24 is a hole row with 0x20 and reports invisible 2.
TEST_F(KxDtmFacadeTest, LineTestsFollowTheInfoWordOfTheZeroBasedRow)
{
    KxDtmFacade& dtm = Grid();
    KxDtmBase& base = *dtm.GetDtmBase();
    const std::int64_t rows = base.GetLineCount();
    ASSERT_GE(rows, 6);
    struct Case
    {
        std::int64_t info;
        int border, hole, ridge, invisible, type;
    } const cases[] = {
        {0x00, 0, 0, 0, 0, 3}, {0x08, 1, 0, 0, 0, 0},  {0x04, 0, 1, 0, 0, 1},
        {0x02, 0, 0, 1, 0, 2}, {0x12, 0, 0, 1, 1, -1}, {0x24, 0, 1, 0, 2, -1},
    };
    for (std::int64_t r = 0; r < 6; ++r)
        base.SetLineInfo(r + 1, cases[r].info);
    for (std::int64_t r = 0; r < 6; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(dtm.IsBorderLine(r), cases[r].border);
        EXPECT_EQ(dtm.IsHoleLine(r), cases[r].hole);
        EXPECT_EQ(dtm.IsRidgeLine(r), cases[r].ridge);
        EXPECT_EQ(dtm.IsInvisibleLine(r), cases[r].invisible);
        EXPECT_EQ(dtm.GetLineType(r), cases[r].type);
    }
    // Both ends of the range are tried: -1, and rows as one past the last. A row that does not
    // exist counts as invisible, so a caller that skips invisible rows skips it too.
    for (const std::int64_t outside : {std::int64_t(-1), rows}) {
        SCOPED_TRACE(outside);
        EXPECT_EQ(dtm.IsBorderLine(outside), 0);
        EXPECT_EQ(dtm.IsRidgeLine(outside), 0);
        EXPECT_EQ(dtm.IsInvisibleLine(outside), 1);
        EXPECT_EQ(dtm.GetLineType(outside), -1);
        EXPECT_EQ(dtm.GetInfo(outside, 0), QString());
    }
}

TEST_F(KxDtmFacadeTest, InfoTextsNameThePointsAndTheKindOfTheLine)
{
    Add(QStringLiteral("  A1 "), 0.0, 0.0, true);
    Add(QStringLiteral("B2"), 5.0, 10.0, true);
    Add(QStringLiteral("C3"), 10.0, 0.0, true);
    KxDtmFacade& dtm = Dtm();
    ASSERT_EQ(dtm.GetDtmBase()->TriangulateAll(0, KxFeedback::Default(), 0.0, 0), 1);
    ASSERT_EQ(dtm.GetDtmBase()->GetLineCount(), 3);
    // Three points give three hull lines, so the info words are set by hand to get one border row,
    // one plain row and one hidden row. The lines are A1-B2, A1-C3 and B2-C3 in that order.
    dtm.GetDtmBase()->SetLineInfo(1, KxDtmCore::kOuterBorder);
    dtm.GetDtmBase()->SetLineInfo(2, 0);
    dtm.GetDtmBase()->SetLineInfo(3, KxDtmCore::kOutside);
    // what picks the text: 0 both names, 2 and 3 the first and second point, 4 and 6 the kind with
    // and without a label; 5 is empty here. Names come out trimmed, and row 3 is past the end, so
    // its text is empty.
    struct Case
    {
        std::int64_t row;
        int what;
        QString text;
    } const cases[] = {
        {0, 0, QStringLiteral("A1 - B2")},
        {0, 1, QStringLiteral("DGM-Line")},
        {0, 2, QStringLiteral("Von \tA1")},
        {0, 3, QStringLiteral("Nach \tB2")},
        {0, 4, QStringLiteral("Typ \tAußengrenze")},
        {0, 5, QString()},
        {0, 6, QStringLiteral("Außengrenze")},
        {1, 0, QStringLiteral("A1 - C3")},
        {1, 6, QStringLiteral("Sonstige DGM-Linie")},
        {2, 3, QStringLiteral("Nach \tC3")},
        {2, 6, QStringLiteral("Unsichtbar")},
        {3, 0, QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dtm.GetInfo(c.row, c.what).toStdString(), c.text.toStdString()) << c.row << " " << c.what;
}

// The expected tips follow from the plane: at (3, 4) 10 + 0.3 + 0.8 = 11.1, at (12.5, 17.5) 10 +
// 1.25 + 3.5 = 14.75. The corner (20, 20) still belongs to the model and gives 16; x = 25 and x =
// -0.5 lie outside and give an empty tip.
TEST_F(KxDtmFacadeTest, HeightsAndTipTextsComeFromTheTrianglePlanes)
{
    KxDtmFacade& dtm = Grid();
    struct Case
    {
        double x, y;
        int found;
        QString tip;
    } const cases[] = {
        {3.0, 4.0, 1, QStringLiteral("11.100")},
        {20.0, 20.0, 1, QStringLiteral("16.000")},
        {12.5, 17.5, 1, QStringLiteral("14.750")},
        {25.0, 5.0, 0, QString()},
        {-0.5, 10.0, 0, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        double z = -99.0;
        EXPECT_EQ(dtm.GetElevation(c.x, c.y, &z), c.found);
        if (c.found) {
            EXPECT_NEAR(z, FacadeGround(c.x, c.y), 1e-9);
        }
        EXPECT_EQ(dtm.GetTipText(c.x, c.y, 0.5, 3), c.tip);
    }
}

// The first position is 0.2 from G1-G2 and within the reach of 0.5. The second is 3 from that line
// and about 1.41 from the cell's diagonal, whichever way it runs, so nothing is in reach.
TEST_F(KxDtmFacadeTest, NearestItemIsTheRowOfTheNearestLine)
{
    KxDtmFacade& dtm = Grid();
    const std::int64_t row = dtm.GetNearestItem(5.0, 0.2, 0.5, -1);
    ASSERT_GE(row, 0);
    EXPECT_EQ(dtm.GetInfo(row, 0), QStringLiteral("G1 - G2"));
    EXPECT_EQ(dtm.GetNearestItem(5.0, 3.0, 0.5, -1), -1);
}

TEST_F(KxDtmFacadeTest, ContentFlagsAreRenewedAfterAPointLeavesWithItsBreakline)
{
    KxDtmFacade& dtm = Grid();
    KxDtmBase& base = *dtm.GetDtmBase();
    // Points 2 and 5 are joined by a side of the grid, so this line exists for either choice of
    // diagonals. It ends in the centre, model point 4 counted from 0; when that point goes, the
    // sole breakline goes with it and HasRidges() has to be worked out again.
    const std::int64_t line = base.GetLineIndex(2, 5);
    ASSERT_GT(line, 0);
    base.SetLineInfo(line, KxDtmCore::kBreakLine);
    EXPECT_EQ(dtm.HasRidges(), 1);
    EXPECT_EQ(dtm.HasHoles(), 0);
    const std::int64_t centre = base.GetRealIndex(4);
    ASSERT_EQ(dtm.RemovePoint(centre, 1, feedback), 1);
    EXPECT_EQ(dtm.HasRidges(), 0);
    EXPECT_EQ(dtm.GetPointCount(), 8);
    EXPECT_EQ(dtm.RemovePoint(centre, 1, feedback), 0);
}

TEST_F(KxDtmFacadeTest, JoiningAPointMarksTheModelAndTheProjectModified)
{
    KxDtmFacade& dtm = Grid();
    const std::int64_t inside = Add(QStringLiteral("N"), 13.0, 4.0, false);
    EXPECT_EQ(dtm.GetModified(), 0);
    KxDtm& face = *project.GetDtm(0); // as the project's edits of points call it
    EXPECT_EQ(face.ConnectPoint(inside, 1, false, feedback), 1);
    EXPECT_EQ(dtm.GetPointCount(), 10);
    EXPECT_EQ(dtm.GetModified(), 1);
    EXPECT_EQ(ProjectModified(), 1);
    // A point already in the model is refused, and the check afterwards confirms that the
    // triangulation is still sound.
    EXPECT_EQ(dtm.ConnectPoint(inside, 1, false, feedback), 0);
    EXPECT_EQ(dtm.GetDtmBase()->Check(0, 0.001, feedback), 1);
    double z = 0.0;
    EXPECT_EQ(dtm.GetElevation(13.0, 4.0, &z), 1);
    EXPECT_NEAR(z, FacadeGround(13.0, 4.0), 1e-9);
}

TEST_F(KxDtmFacadeTest, TheNativeFileRoundTripsAndSavingMarksTheModelSaved)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("model.G"));
    KxDtmFacade& dtm = Grid();
    dtm.ConnectPoint(Add(QStringLiteral("N"), 13.0, 4.0, false), 1, false, feedback);
    const std::int64_t rows = dtm.GetDtmBase()->GetLineCount();
    const QString firstLine = dtm.GetInfo(0, 0);
    ASSERT_EQ(dtm.SaveFile(path, feedback), 1);
    EXPECT_EQ(dtm.GetModified(), 0);
    EXPECT_EQ(ProjectModified(), 0);

    // The contents are deleted so that the model compared below comes from the file. The count of
    // 10 in the store after the load shows that the file's points are not added a second time.
    ASSERT_EQ(dtm.DeleteContents(-1, feedback), 1);
    EXPECT_EQ(ModelPoints(), 0);
    ASSERT_EQ(dtm.LoadFile(path, KxDtmFacade::kNativeFormat, feedback), 1);
    EXPECT_EQ(dtm.GetDtmBase()->GetLineCount(), rows);
    EXPECT_EQ(dtm.GetInfo(0, 0), firstLine);
    EXPECT_EQ(dtm.GetPointCount(), 10);
    EXPECT_EQ(project.GetPointArray()->GetCount(), 10);
    // Reading a file replaces the model, so it counts as modified again, in the project too.
    EXPECT_EQ(dtm.GetModified(), 1);
    EXPECT_EQ(ProjectModified(), 1);
}

TEST_F(KxDtmFacadeTest, LoadFailuresLeaveTheModelAsItWas)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString good = dir.filePath(QStringLiteral("good.G"));
    KxDtmFacade& dtm = Grid();
    ASSERT_EQ(dtm.SaveFile(good, feedback), 1);
    const QString broken = dir.filePath(QStringLiteral("broken.G"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("DTM+ not a model");
    file.close();
    const std::int64_t rows = dtm.GetDtmBase()->GetLineCount();
    // Three ways to fail: content that is no model, a file that does not exist, and a readable
    // file under another format's code. The save before cleared the modified flag, so 0 afterwards
    // shows that a failed load does not set it.
    struct Case
    {
        QString path;
        int format;
    } const cases[] = {{broken, KxDtmFacade::kNativeFormat},
                       {dir.filePath(QStringLiteral("missing.G")), KxDtmFacade::kNativeFormat},
                       {good, 1003}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_EQ(dtm.LoadFile(c.path, c.format, feedback), 0);
        EXPECT_EQ(dtm.GetDtmBase()->GetLineCount(), rows);
        EXPECT_EQ(dtm.GetModified(), 0);
    }
    EXPECT_EQ(dtm.SaveFile(dir.filePath(QStringLiteral("missing/x.G")), feedback), 0);
}

TEST_F(KxDtmFacadeTest, ALoadedModelWhoseBorderFailsTheCheckMayTurnItIntoBreaklines)
{
    const QString question = QStringLiteral("Die Außengrenzen des geladenen DGMs erfüllen nicht die geforderten "
                                            "Prüfungskriterien.\n\nSollen die Außengrenzen entfernt und dann als "
                                            "Bruchkanten importiert werden?");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    KxDtmFacade& dtm = Grid();
    const QString sound = dir.filePath(QStringLiteral("sound.G"));
    ASSERT_EQ(dtm.SaveFile(sound, feedback), 1);
    std::int64_t hull = 0;
    // Clearing the info of one border row opens the closed outline, which is what the check
    // rejects on loading. The search relies on the grid having a border row; it has no other end.
    while (!dtm.IsBorderLine(hull))
        ++hull;
    ASSERT_EQ(dtm.SetLineInfo(hull, 0, 0), 1);
    const QString open = dir.filePath(QStringLiteral("open.G"));
    ASSERT_EQ(dtm.SaveFile(open, feedback), 1);
    // A sound outline brings no question. For the open one, answer 2 keeps the border as it is,
    // and answer 1 turns it into breaklines: border 0, ridges 1.
    struct Case
    {
        const QString& path;
        std::int64_t answer;
        int questions;
        int border;
        int ridges;
    } const cases[] = {{sound, 1, 0, 1, 0}, {open, 2, 1, 1, 0}, {open, 1, 1, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.path.toStdString() << " " << c.answer);
        KxRecordingFeedback answers;
        answers.SetDefaultAnswer(c.answer);
        ASSERT_EQ(dtm.DeleteContents(-1, answers), 1);
        ASSERT_EQ(dtm.LoadFile(c.path, KxDtmFacade::kNativeFormat, answers), 1);
        ASSERT_EQ(answers.Questions().size(), c.questions);
        if (c.questions) {
            EXPECT_EQ(answers.Messages().value(0), question);
        }
        EXPECT_EQ(dtm.HasBorder(), c.border);
        EXPECT_EQ(dtm.HasRidges(), c.ridges);
    }
}

// Mode -1 asks nothing, mode 0 asks about saving when the model is modified, and mode 1 shows the
// notice either way, with the save question joined to it when modified. The answer -2 goes on
// without saving; 2 and -3 stop and leave the model with its 4 points.
TEST_F(KxDtmFacadeTest, DeleteContentsAsksAsTheModeAndTheModifiedStateSay)
{
    const QString notice = QStringLiteral("Die DGM-Vermaschung muss entfernt werden. Diese Operation kann nicht mehr "
                                          "rückgängig gemacht werden.");
    const QString save = QStringLiteral("Möchten Sie das aktuelle DGM speichern?"); // the buttons follow
    struct Case
    {
        int mode;
        bool modified;
        std::int64_t answer;
        QString question; ///< empty: none asked
        int result;
    } const cases[] = {
        {-1, true, 1, QString(), 1}, {0, false, 1, QString(), 1},
        {0, true, -3, save, 0},      {0, true, 2, save, 0},
        {0, true, -2, save, 1},      {1, false, 2, notice, 0},
        {1, false, 1, notice, 1},    {1, true, -2, notice + QStringLiteral("\n\n") + save, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << " " << c.modified << " " << c.answer);
        KxCoorBase own;
        KxRecordingFeedback answers;
        answers.SetDefaultAnswer(c.answer);
        for (int i = 0; i < 4; ++i)
            own.GetPointArray()->AddPoint(QStringLiteral("%1").arg(i + 1).toStdU16String().c_str(), 0x87,
                                          10.0 * (i % 2), 10.0 * (i / 2), 5.0, nullptr, nullptr, -1, nullptr, 1);
        auto* dtm = dynamic_cast<KxDtmFacade*>(own.GetDtm(1));
        ASSERT_NE(dtm, nullptr);
        ASSERT_EQ(dtm->GetDtmBase()->TriangulateAll(0, KxFeedback::Default(), 0.0, 0), 1);
        if (c.modified) dtm->SetModified(1);
        EXPECT_EQ(dtm->DeleteContents(c.mode, answers), c.result);
        ASSERT_EQ(answers.Questions().size(), c.question.isEmpty() ? 0 : 1);
        if (!c.question.isEmpty()) {
            EXPECT_EQ(answers.Messages().value(0).toStdString(), c.question.toStdString());
        }
        EXPECT_EQ(dtm->IsValid(), c.result ? 0 : 1);
        EXPECT_EQ(own.GetPointArray()->DtmSubset().GetCount(), c.result ? 0 : 4);
    }
}

TEST_F(KxDtmFacadeTest, DeleteContentsSavesAModifiedModelToItsFileOnYes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    KxDtmFacade& dtm = Grid();
    dtm.GetDtmBase()->SetFileName(dir.filePath(QStringLiteral("kept.G")));
    dtm.SetModified(1);
    feedback.AnswerNext(1);
    ASSERT_EQ(dtm.DeleteContents(0, feedback), 1);
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("kept.G"))));
    EXPECT_EQ(dtm.IsValid(), 0);

    // The points of the first grid are no longer model points, so the second grid at the same
    // places forms a model of its own. Its folder does not exist: the save fails, and the contents
    // must then stay, or the unsaved model would be lost.
    KxDtmFacade& again = Grid();
    again.GetDtmBase()->SetFileName(dir.filePath(QStringLiteral("no/such/folder.G")));
    again.SetModified(1);
    feedback.AnswerNext(1);
    EXPECT_EQ(again.DeleteContents(0, feedback), 0);
    EXPECT_EQ(again.IsValid(), 1);
}

// The result says whether the caller may go on, not whether a file was written: an unmodified
// model and the answer -2 give 1 without a file. A failed save and the answers -3 and 2 give 0. A
// modified model stays modified unless it was saved.
TEST_F(KxDtmFacadeTest, SaveModifiedAsksOnlyForAModifiedModel)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Case
    {
        bool modified;
        bool writable;
        std::int64_t answer;
        int questions, result;
        bool saved;
    } const cases[] = {
        {false, true, 1, 0, 1, false}, {true, true, 1, 1, 1, true},   {true, false, 1, 1, 0, false},
        {true, true, -2, 1, 1, false}, {true, true, -3, 1, 0, false}, {true, true, 2, 1, 0, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n);
        KxCoorBase own;
        for (int i = 0; i < 3; ++i)
            own.GetPointArray()->AddPoint(QStringLiteral("%1").arg(i + 1).toStdU16String().c_str(), 0x87, 10.0 * i,
                                          9.0 * (i % 2), 5.0, nullptr, nullptr, -1, nullptr, 1);
        auto* dtm = dynamic_cast<KxDtmFacade*>(own.GetDtm(1));
        ASSERT_NE(dtm, nullptr);
        ASSERT_EQ(dtm->GetDtmBase()->TriangulateAll(0, KxFeedback::Default(), 0.0, 0), 1);
        // n grows with each writable case, so each has its own file name and a file saved by an
        // earlier case cannot be taken for the current one.
        const QString path = dir.filePath(c.writable ? QStringLiteral("m%1.G").arg(++n) : QStringLiteral("no/m.G"));
        dtm->GetDtmBase()->SetFileName(path);
        if (c.modified) dtm->SetModified(1);
        KxRecordingFeedback answers;
        answers.SetDefaultAnswer(c.answer);
        EXPECT_EQ(dtm->SaveModified(answers), c.result);
        EXPECT_EQ(answers.Questions().size(), c.questions);
        EXPECT_EQ(QFileInfo::exists(path), c.saved);
        EXPECT_EQ(dtm->GetModified(), c.modified && !c.saved ? 1 : 0);
    }
}

TEST_F(KxDtmFacadeTest, ARemovalOfManyPointsIsConfirmedFirstAndMarksTheModelModified)
{
    KxDtmFacade& dtm = Grid();
    KxDtmBase& base = *dtm.GetDtmBase();
    // The points are G5 in the middle and G2 on the hull, taken as store indices before the model
    // changes. The refused attempt asks once; the confirmed one asks again and adds the border
    // notice because of G2, which makes 3 questions, and 9 - 2 = 7 points remain.
    const std::vector<std::int64_t> points{base.GetRealIndex(4), base.GetRealIndex(1)};
    feedback.AnswerNext(2);
    EXPECT_EQ(dtm.RemoveSelPoints(points.data(), 2, feedback), 0);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_TRUE(feedback.Messages().value(0).contains(QStringLiteral("nicht mehr rückgängig")));
    EXPECT_EQ(dtm.GetPointCount(), 9);
    EXPECT_EQ(dtm.GetModified(), 0);

    feedback.AnswerNext(1);
    EXPECT_EQ(project.GetDtm(0)->RemoveSelPoints(points.data(), 2, feedback), 1);
    // The confirmation again, then the notice that the border through the hull point goes.
    ASSERT_EQ(feedback.Questions().size(), 3);
    EXPECT_EQ(feedback.Messages().value(1), feedback.Messages().value(0));
    EXPECT_TRUE(feedback.Messages().value(2).contains(QStringLiteral("Außengrenze")));
    EXPECT_EQ(dtm.GetPointCount(), 7);
    EXPECT_EQ(dtm.GetModified(), 1);
    EXPECT_EQ(ProjectModified(), 1);
    EXPECT_EQ(base.Check(0, 0.001, feedback), 1);
    EXPECT_EQ(dtm.RemoveSelPoints(points.data(), 0, feedback), 0);
}

// T1 carries the model bit but is not given, and T6 is given without the bit. Triangulate()
// therefore has to take the bit from the one and set it for the other, leaving T2 to T6 as the 5
// model points.
TEST_F(KxDtmFacadeTest, TriangulateMakesTheGivenPointsAloneTheModel)
{
    std::vector<std::int64_t> given;
    for (int i = 0; i < 6; ++i) {
        const std::int64_t index = Add(QStringLiteral("T%1").arg(i + 1), 7.0 * i, 3.0 * (i % 3), i != 5);
        if (i != 0) given.push_back(index);
    }
    KxDtmFacade& dtm = Dtm();
    ASSERT_EQ(dtm.Triangulate(given.data(), 5, 0, feedback), 1);
    EXPECT_EQ(dtm.GetPointCount(), 5);
    const KxPointArray& points = *project.GetPointArray();
    EXPECT_EQ(points.GetValidity(std::int64_t(0)) & KxPointArray::kDtmPoint, 0u);
    EXPECT_NE(points.GetValidity(std::int64_t(5)) & KxPointArray::kDtmPoint, 0u);
    EXPECT_EQ(dtm.HasBorder(), 1);
    EXPECT_EQ(dtm.GetModified(), 1);
    // Two points are too few, and the refusal does not keep the earlier model: it is no longer
    // valid afterwards.
    EXPECT_EQ(dtm.Triangulate(given.data(), 2, 0, feedback), 0);
    EXPECT_EQ(dtm.IsValid(), 0);
}

TEST_F(KxDtmFacadeTest, PolylineKindsAreSetAlongModelLinesOnlyAndRemovedAgain)
{
    KxDtmFacade& dtm = Grid();
    KxPointDtmSubset& subset = project.GetPointArray()->DtmSubset();
    // Turns the number in a grid name into the point number used by the polyline calls: the subset
    // counts from 0, the point numbers from 1.
    const auto number = [&](int grid) { return subset.GetIndex(grid - 1) + 1; };
    const std::vector<std::int64_t> column{number(2), number(5), number(8)};
    const std::vector<std::int64_t> gap{number(1), number(3)};
    // G1 and G3 have G2 between them and no line of their own, so the call marks nothing. A
    // polyline has to run along existing lines here, while TriangulatePolyline() can force a
    // missing one in.
    EXPECT_EQ(dtm.SetPolylineInfo(gap.data(), 2, 2, feedback, 0), 0);
    EXPECT_EQ(dtm.HasRidges(), 0);
    ASSERT_EQ(dtm.SetPolylineInfo(column.data(), 3, 2, feedback, 0), 1);
    EXPECT_EQ(dtm.HasRidges(), 1);
    KxDtmBase& base = *dtm.GetDtmBase();
    EXPECT_EQ(dtm.IsRidgeLine(base.GetLineIndex(column[0], column[1]) - 1), 1);
    EXPECT_EQ(dtm.IsRidgeLine(base.GetLineIndex(column[1], column[2]) - 1), 1);
    EXPECT_EQ(dtm.RemoveAllRidges(0), 1);
    EXPECT_EQ(dtm.HasRidges(), 0);
    EXPECT_EQ(dtm.RemoveAllRidges(0), 0);
    feedback.StopAtProgress(1);
    EXPECT_EQ(dtm.SetPolylineInfo(column.data(), 3, 2, feedback, 0), 0);
    EXPECT_EQ(dtm.HasRidges(), 0);
}

TEST_F(KxDtmFacadeTest, RemovingTheHolesShowsTheirHiddenRowsAgain)
{
    KxDtmFacade& dtm = Grid();
    EXPECT_EQ(dtm.RemoveAllHoles(0), 0);
    // Removing the holes clears the hole bit 0x04 and the hidden bit 0x20, and together with 0x20
    // also 0x10: 0x30 becomes 0. A row with 0x10 alone is hidden for another reason and stays so.
    // Other kinds survive: 0x06 keeps its breakline as 0x02.
    struct Case
    {
        std::int64_t before, after;
    } const cases[] = {{0x04, 0x00}, {0x24, 0x00}, {0x30, 0x00}, {0x10, 0x10}, {0x06, 0x02}, {0x08, 0x08}};
    for (std::int64_t r = 0; r < 6; ++r)
        ASSERT_EQ(dtm.SetLineInfo(r, cases[r].before, 0), 1);
    EXPECT_EQ(dtm.SetLineInfo(-1, 0, 0), 0);
    EXPECT_EQ(dtm.HasHoles(), 1);
    ASSERT_EQ(dtm.RemoveAllHoles(0), 1);
    for (std::int64_t r = 0; r < 6; ++r)
        EXPECT_EQ(dtm.GetDtmBase()->GetLineInfo(r + 1), cases[r].after) << r;
    EXPECT_EQ(dtm.HasHoles(), 0);
}

TEST_F(KxDtmFacadeTest, BordersAndHolesAreRemovedThroughTheirRows)
{
    KxDtmFacade& dtm = Grid();
    KxPointDtmSubset& subset = project.GetPointArray()->DtmSubset();
    const auto number = [&](int grid) { return subset.GetIndex(grid - 1) + 1; };
    KxDtmBase& base = *dtm.GetDtmBase();
    ASSERT_EQ(dtm.HasBorder(), 1);
    const std::int64_t borderRow = base.GetLineIndex(number(1), number(2)) - 1;
    ASSERT_EQ(dtm.IsBorderLine(borderRow), 1);
    EXPECT_EQ(dtm.RemoveBorder(base.GetLineCount(), 0, 0), 0);
    // One row is enough to name the border: the whole outline goes. With the last argument 0 the
    // rows do not become breaklines; RemoveAllBorders(0, 1) near the end turns the border row into
    // one.
    ASSERT_EQ(dtm.RemoveBorder(borderRow, 0, 0), 1);
    EXPECT_EQ(dtm.HasBorder(), 0);
    EXPECT_EQ(dtm.HasRidges(), 0);
    EXPECT_EQ(dtm.RemoveAllBorders(0, 0), 0);

    const std::vector<std::int64_t> outline{number(1), number(3), number(9), number(7), number(1)};
    const std::vector<std::int64_t> ring{number(1), number(2), number(5), number(4), number(1)};
    ASSERT_EQ(dtm.SetPolylineInfo(ring.data(), 5, 1, feedback, 0), 1);
    EXPECT_EQ(dtm.HasHoles(), 1);
    EXPECT_EQ(dtm.RemoveHole(-1, 0), 0);
    // The row G2-G5 is one side of the ring G1-G2-G5-G4, and naming it removes the hole as a
    // whole.
    ASSERT_EQ(dtm.RemoveHole(base.GetLineIndex(number(2), number(5)) - 1, 0), 1);
    EXPECT_EQ(dtm.HasHoles(), 0);

    EXPECT_EQ(dtm.SetPolylineInfo(outline.data(), 5, 0, feedback, 0), 0); // no lines join the corners
    // The border was removed above, so one row is marked again by hand to give RemoveAllBorders()
    // something to turn into a breakline.
    ASSERT_EQ(dtm.SetLineInfo(borderRow, KxDtmCore::kOuterBorder, 0), 1);
    ASSERT_EQ(dtm.RemoveAllBorders(0, 1), 1);
    EXPECT_EQ(dtm.HasBorder(), 0);
    EXPECT_EQ(dtm.IsRidgeLine(borderRow), 1);
}

TEST_F(KxDtmFacadeTest, ASegmentForcedIntoTheTriangulationBecomesAModelLine)
{
    KxDtmFacade& dtm = Grid();
    KxPointDtmSubset& subset = project.GetPointArray()->DtmSubset();
    const auto number = [&](int grid) { return subset.GetIndex(grid - 1) + 1; };
    KxDtmBase& base = *dtm.GetDtmBase();
    // The first cell has one of its diagonals, G1-G5 or G2-G4, and the test picks the other, so
    // the segment is missing whichever way the triangulation went. GetLineIndex() answers 0 for
    // two points without a line.
    const bool falling = base.GetLineIndex(number(1), number(5)) > 0;
    const std::vector<std::int64_t> other =
        falling ? std::vector<std::int64_t>{number(2), number(4)} : std::vector<std::int64_t>{number(1), number(5)};
    ASSERT_EQ(base.GetLineIndex(other[0], other[1]), 0);
    feedback.StopAtProgress(1);
    EXPECT_EQ(dtm.TriangulatePolyline(other.data(), 2, feedback, 0.0, 100.0, 0), 0);
    KxRecordingFeedback going;
    ASSERT_EQ(dtm.TriangulatePolyline(other.data(), 2, going, 0.0, 100.0, 0), 1);
    EXPECT_GT(base.GetLineIndex(other[0], other[1]), 0);
    EXPECT_EQ(base.Check(0, 0.001, going), 1);
    EXPECT_EQ(dtm.GetModified(), 1);
}

TEST_F(KxDtmFacadeTest, ABreaklineGoesWholeUpToWhereItForks)
{
    // A 5 x 1 row of squares: the bottom edge G1..G5 is one breakline, G3-G8 goes up from its middle.
    for (int i = 0; i < 10; ++i)
        Add(QStringLiteral("G%1").arg(i + 1), 10.0 * (i % 5), 10.0 * (i / 5), true);
    KxDtmFacade& dtm = Dtm();
    ASSERT_EQ(dtm.GetDtmBase()->TriangulateAll(0, KxFeedback::Default(), 0.0, 0), 1);
    // The bottom edge belongs to the hull, so the border is taken away first and the rows along it
    // carry the breakline alone.
    ASSERT_EQ(dtm.RemoveAllBorders(0, 0), 1);
    KxPointDtmSubset& subset = project.GetPointArray()->DtmSubset();
    const auto number = [&](int grid) { return subset.GetIndex(grid - 1) + 1; };
    const std::vector<std::int64_t> bottom{number(1), number(2), number(3), number(4), number(5)};
    const std::vector<std::int64_t> up{number(3), number(8)};
    ASSERT_EQ(dtm.SetPolylineInfo(bottom.data(), 5, 2, feedback, 0), 1);
    ASSERT_EQ(dtm.SetPolylineInfo(up.data(), 2, 2, feedback, 0), 1);
    KxDtmBase& base = *dtm.GetDtmBase();
    const auto row = [&](int p, int q) { return base.GetLineIndex(number(p), number(q)) - 1; };

    EXPECT_EQ(dtm.RemoveRidge(row(6, 7), 0, nullptr), 0);
    // The list receives store indices, so G3 to G5 appear as 2, 3, 4. After the second removal it
    // holds that chain alone: a call replaces what was in the list.
    std::vector<std::int64_t> points;
    ASSERT_EQ(dtm.RemoveRidge(row(4, 5), 0, &points), 1);
    // From G4-G5 on to G3, where the line forks: G3-G2 and G3-G8 stay.
    EXPECT_EQ(points, (std::vector<std::int64_t>{2, 3, 4}));
    EXPECT_EQ(dtm.IsRidgeLine(row(3, 4)), 0);
    EXPECT_EQ(dtm.IsRidgeLine(row(2, 3)), 1);
    EXPECT_EQ(dtm.IsRidgeLine(row(3, 8)), 1);

    ASSERT_EQ(dtm.RemoveRidge(row(1, 2), 0, &points), 1);
    // G3 is no fork any more: the chain runs on up to G8.
    EXPECT_EQ(points, (std::vector<std::int64_t>{0, 1, 2, 7}));
    EXPECT_EQ(dtm.HasRidges(), 0);
    // The row carries the breakline bit but is hidden by kOutside, and a hidden row is not
    // accepted as the start of a breakline.
    ASSERT_EQ(dtm.SetLineInfo(row(6, 7), KxDtmCore::kBreakLine | KxDtmCore::kOutside, 0), 1);
    EXPECT_EQ(dtm.RemoveRidge(row(6, 7), 0, &points), 0);
}

// The corners come in ascending order, so a triangle given twice would have the same key and
// insert() would report it. 4 squares of 2 triangles make 8, and together they cover 20 x 20 =
// 400; abs() keeps the sum independent of the sign of an area.
TEST_F(KxDtmFacadeTest, TheTriangleCursorGivesEveryTriangleOnceWithAscendingPoints)
{
    KxDtmFacade& dtm = Grid();
    std::int64_t a = 0, b = 0, c = 0;
    std::set<std::array<std::int64_t, 3>> seen;
    double area = 0.0;
    std::array<std::int64_t, 3> first{};
    for (int restart = 1; dtm.GetTriangle(&a, &b, &c, restart); restart = 0) {
        if (restart) first = {a, b, c};
        EXPECT_TRUE(a < b && b < c) << a << " " << b << " " << c;
        EXPECT_TRUE(seen.insert({a, b, c}).second);
        area += std::abs(dtm.GetDtmBase()->GetTriangleArea(a, b, c));
    }
    EXPECT_EQ(seen.size(), 8u);
    EXPECT_NEAR(area, 400.0, 1e-9);
    // After the last triangle the cursor answers 0 until it is restarted, and then begins with the
    // same triangle as before.
    EXPECT_EQ(dtm.GetTriangle(&a, &b, &c, 0), 0);
    ASSERT_EQ(dtm.GetTriangle(&a, &b, &c, 1), 1);
    EXPECT_EQ(first, (std::array<std::int64_t, 3>{a, b, c}));
    ASSERT_EQ(dtm.DeleteContents(-1, feedback), 1);
    EXPECT_EQ(dtm.GetTriangle(&a, &b, &c, 1), 0);
}

TEST_F(KxDtmFacadeTest, TaskCallsJoinAPointAndRefuseUnknownFunctions)
{
    KxDtmFacade& dtm = Grid();
    // This call is given no feedback, and joining the point works without one. Success is read
    // from available and result, since RunTask() returns null for the known and the unknown
    // function alike.
    KxTaskCall join;
    join.function = QStringLiteral("ConnectPoint");
    join.index = Add(QStringLiteral("N"), 4.0, 13.0, false);
    EXPECT_EQ(dtm.RunTask(join), nullptr);
    EXPECT_TRUE(join.available);
    EXPECT_EQ(join.result, 1);
    EXPECT_EQ(dtm.GetPointCount(), 10);
    KxTaskCall unknown;
    unknown.function = QStringLiteral("RunUnknownDialog");
    EXPECT_EQ(dtm.RunTask(unknown), nullptr);
    EXPECT_FALSE(unknown.available);
}

TEST_F(KxDtmFacadeTest, ATaskCallAsksThroughTheFeedbackItCarries)
{
    KxDtmFacade& dtm = Grid();
    KxTaskCall check;
    check.function = QStringLiteral("Check");
    check.feedback = &feedback;
    EXPECT_EQ(dtm.RunTask(check), nullptr);
    EXPECT_EQ(check.result, 1) << "a regular grid has no defect";
    ASSERT_EQ(feedback.Questions().size(), 1u) << "the all-clear of the check goes to the host's feedback";
    EXPECT_EQ(feedback.Questions()[0].question.module, QStringLiteral("DtmBase"));
}

TEST_F(KxDtmFacadeTest, AModelWithoutProjectHasNoModifiedState)
{
    KxPointArray points{100, 0};
    for (int i = 0; i < 3; ++i)
        points.AddPoint(QStringLiteral("%1").arg(i + 1).toStdU16String().c_str(), 0x87, 10.0 * i, 7.0 * (i % 2), 1.0,
                        nullptr, nullptr, -1, nullptr, 1);
    // The facade gets the address of the array, so points is declared first and outlives it.
    // Without a project SetModified(1) has no effect and GetModified() stays 0, while
    // triangulation and heights work as usual.
    KxDtmFacade geoid(&points);
    ASSERT_EQ(geoid.GetDtmBase()->TriangulateAll(0, KxFeedback::Default(), 0.0, 0), 1);
    EXPECT_EQ(geoid.GetProject(), nullptr);
    EXPECT_EQ(geoid.IsValid(), 1);
    geoid.SetModified(1);
    EXPECT_EQ(geoid.GetModified(), 0);
    double z = 0.0;
    EXPECT_EQ(geoid.GetElevation(10.0, 3.0, &z), 1);
    EXPECT_NEAR(z, 1.0, 1e-12);
}
} // namespace kxdtmfacadetest
