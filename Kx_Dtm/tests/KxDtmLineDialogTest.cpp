// The terrain line tasks offscreen on a project with a model of a 6 x 6 grid 10 m apart on the plane
// z = 100 + 0.01 x + 0.02 y (points G1 to G36, G1 at (0, 0), G36 at (50, 50)): the closure and point sequence checks,
// the twins, the conversion into the model point list with inserted and left-out points, and the border, hole and
// breakline tasks with their refusals, Cancel and undo.

#include "KxDtmRegisterResources.h"
#include "KxDtmTaskHost.h"
#include "api/KxProject.h"
#include "dtm/KxDtmCore.h"
#include "facade/KxDtmFacade.h"
#include "framework/ui/KxWinApp.h"
#include "linetasks/ui/KxDtmBorderDialog.h"
#include "linetasks/ui/KxDtmHoleDialog.h"
#include "linetasks/ui/KxDtmRidgeDialog.h"
#include "list/ui/KxListCtrl.h"
#include "model/KxDtmBase.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "points/KxPointArray.h"
#include "testsupport/KxRecordingFeedback.h"
#include "tests/KxTestInstallation.h"
#include "testsupport/KxTestProject.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>
#include <vector>

namespace kxdtmlinedialogtest
{
/// The breakline task with the base's operations open to the tests.
class LineProbe : public KxDtmRidgeDialog
{
public:
    using KxDtmRidgeDialog::KxDtmRidgeDialog;
    using KxDtmLineDialog::CheckClosure;
    using KxDtmLineDialog::CheckLineClosure;
    using KxDtmLineDialog::CheckPointSequence;
    using KxDtmLineDialog::FindModelTwin;
    using KxDtmLineDialog::GetDtmLine;
    using KxDtmLineDialog::GetRingOrientation;
    using KxDtmLineDialog::HasNewModelEdges;
    using KxDtmLineDialog::SnapToModel;
    // Hands out the list by reference, so a test can fill it with 1-based model numbers directly
    // and check the list operations without catching points, converting them or touching the rows.
    std::vector<std::int64_t>& List() { return m_DtmLine; }
    KxListCtrl* Rows() { return m_pPointList.get(); }
};

// A test starts dialogs with Start, feeds them points through CatchPoint or Click and ends them
// with an IDOK or IDCANCEL command. The results are then read from the model, from host.ended and
// from the questions and notes kept in feedback.
class KxDtmLineDialogTest : public ::testing::Test
{
public:
    // A failed ASSERT in here leaves SetUp at once. GoogleTest then skips the test body but still
    // runs TearDown.
    void SetUp() override
    {
        KxDtmRegisterResources();
        ASSERT_TRUE(temp.isValid());
        ASSERT_FALSE(kxtest::InstallWithDataFolders(app, temp.path() + u'/').work.isEmpty());
        app.GetPersist()->ResetChain();
        host.Create(new QWidget);
        app.SetMainWnd(&host);
        // The remainder k % 6 gives the column and the integer division k / 6 the row. k = 14
        // gives column 2 and row 2, so G15 stands at (20, 20) with the height 100.6.
        for (int k = 0; k < 36; ++k) {
            const double x = 10.0 * (k % 6), y = 10.0 * (k / 6);
            Add(QStringLiteral("G%1").arg(k + 1), x, y, Plane(x, y));
        }
        dtm = dynamic_cast<KxDtmFacade*>(project->MakeFacade(KxCoorFacadeKind::Dtm));
        ASSERT_NE(dtm, nullptr);
        // Triangulate gets 0-based project indices. The values 0 to 35 mean G1 to G36 only as long
        // as the grid points are the first ones in the project, so no point may be added before
        // the loop above.
        std::vector<std::int64_t> all(36);
        for (std::int64_t k = 0; k < 36; ++k) all[std::size_t(k)] = k;
        // The triangulation reports to a feedback of its own, because the tests count the notes
        // and questions in the fixture's feedback from zero.
        KxRecordingFeedback silent;
        ASSERT_EQ(dtm->Triangulate(all.data(), 36, 0, silent), 1);
    }
    void TearDown() override
    {
        // The dialog holds pointers to feedback, dtm and the host. It must go here, before the
        // members are destroyed, because feedback and project are declared after the host and so
        // die before it.
        delete host.task;
        host.task = nullptr;
        app.SetMainWnd(nullptr);
        // Several passes also deliver events that were posted while earlier ones were handled, at
        // a time when the host and the project still exist.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        // The working folder belongs to the whole process, so it is put back for the tests that
        // follow.
        QDir::setCurrent(previousFolder);
    }
    // The height of the grid's plane at a place. At (35, 15) it is 100 + 0.35 + 0.30 = 100.65, so
    // a point added 0.5 higher has the height 101.150 that a question text shows.
    static double Plane(double x, double y) { return 100.0 + 0.01 * x + 0.02 * y; }
    // The default validity 7 has all three low bits set, and such points can be caught anywhere in
    // the model. OnlyPointsTheModelCanUseAreCaught shows the effect of fewer bits: a point with 3
    // is caught in the visible part only, one with 4 is refused.
    std::int64_t Add(const QString& name, double x, double y, double z, std::uint32_t validity = 7)
    {
        // Names are padded with blanks on the left to 16 characters, so "G8" gets 14 of them.
        // Longer names are not cut. The string has to be a variable, since AddPoint receives a
        // pointer into it.
        const std::u16string text = name.rightJustified(16, u' ').toStdU16String();
        return project->GetPointArray()->AddPoint(text.c_str(), validity, x, y, z, nullptr, nullptr, -1, nullptr, 1);
    }
    // Gives the 0-based project index, which CatchPoint, SnapToModel and GetDtmLine work with. The
    // dialog's model list holds the numbers of N instead, and the two must not be mixed.
    std::int64_t P(const QString& name) const { return project->GetPointIndex(name, nullptr); }
    /// The 1-based model number of a project point.
    std::int64_t N(const QString& name) { return project->GetPointArray()->DtmSubset().GetIndex(P(name)) + 1; }
    // Replaces the running task by a new dialog of type D, passing args on after the three common
    // constructor arguments. The host keeps the pointer and the next Start or TearDown deletes the
    // dialog, so a pointer from an earlier Start must not be used after that.
    template <class D, class... A>
    D* Start(A... args)
    {
        delete host.task;
        host.task = nullptr;
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        // Cleared only after the old dialog is gone and its posted events are delivered, so an end
        // reported by the old task is not taken for the end of the new one.
        host.ended = false;
        auto* dialog = new D(&host, project.base(), *dtm, args...);
        host.task = dialog;
        // The feedback is set after construction, so feedback records only what the dialog reports
        // from here on, not what its constructor does, such as taking an edited border out of the
        // model.
        dialog->SetFeedback(&feedback);
        return dialog;
    }
    // Catches the points in the given order and expects each to be accepted. The ASSERT leaves
    // only this helper: after a refusal the remaining names are not caught, the failure is
    // recorded and the calling test goes on.
    void Click(KxDtmLineDialog* dialog, std::initializer_list<const char*> names)
    {
        for (const char* name : names)
            ASSERT_EQ(dialog->CatchPoint(P(QString::fromLatin1(name))), 1) << name;
    }
    /// The line table's rows as (first, second, info) triples, for comparisons of the whole model.
    std::vector<std::array<std::int64_t, 3>> Lines()
    {
        std::int64_t count = 0;
        const std::int64_t* table = dtm->GetDtmBase()->GetLineTable(&count);
        std::vector<std::array<std::int64_t, 3>> rows;
        // The table holds five entries per line. Row 2 is read from entries 10, 11 and 14, and the
        // third and fourth entry of a row are left out. The values are copied, so a result can be
        // compared with the model after later changes.
        for (std::int64_t r = 0; r < count; ++r) rows.push_back({table[5 * r], table[5 * r + 1], table[5 * r + 4]});
        return rows;
    }
    std::int64_t InfoOf(const QString& a, const QString& b)
    {
        KxDtmBase* base = dtm->GetDtmBase();
        // Line numbers are 1-based here and in GetLineInfo. ActivateItem and IsBorderLine count
        // from 0, which is why the tests subtract 1 before they activate a line. Without a line
        // between the two points the result is -1.
        const std::int64_t line = base->GetLineIndex(N(a), N(b));
        return line > 0 ? base->GetLineInfo(line) : -1;
    }
    /// The plan area of the triangles none of whose sides is hidden.
    double VisiblePlanArea()
    {
        KxDtmBase* base = dtm->GetDtmBase();
        double area = 0.0;
        std::int64_t t[3] = {0, 0, 0};
        // The first call passes restart = 1 to begin with the first triangle, the following ones
        // pass 0 to go on to the next until GetTriangle returns false.
        for (int restart = 1; dtm->GetTriangle(&t[0], &t[1], &t[2], restart); restart = 0) {
            bool hidden = false;
            // The step (k + 1) % 3 closes the triangle: the sides are 0-1, 1-2 and 2-0. One hidden
            // side is enough to leave the triangle out.
            for (int k = 0; k < 3; ++k)
                hidden = hidden || (base->GetLineInfo(base->GetLineIndex(t[k], t[(k + 1) % 3])) & KxDtmCore::kHidden);
            if (hidden) continue;
            // GetTriangle delivers 1-based numbers while GetPoint takes 0-based ones.
            const KxPoint a = base->GetPoint(t[0] - 1), b = base->GetPoint(t[1] - 1), c = base->GetPoint(t[2] - 1);
            // Half the cross product of two sides; fabs makes the turning direction irrelevant.
            // For (10, 10), (20, 10), (20, 20) this is 0.5 * |10 * 10 - 10 * 0| = 50, so a grid
            // cell gives 100.
            area += 0.5 * std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
        }
        return area;
    }
    // The full texts of the questions so far, in the order asked. The button captions follow the
    // text, separated by '|', so an exact comparison has to include them while startsWith can
    // ignore them.
    QStringList Asked() const
    {
        QStringList texts;
        for (const auto& q : feedback.Questions()) texts << q.question.Formatted();
        return texts;
    }

    // The initializer runs when the fixture is constructed, so it holds the folder from before
    // SetUp.
    QString previousFolder = QDir::currentPath();
    QTemporaryDir temp;
    // Members are destroyed in reverse order, so app outlives the host, the project and the
    // feedback declared below it.
    KxWinApp app;
    KxDtmTaskHost host;
    KxTestProject project;
    // Obtained from the project in SetUp and not deleted by the fixture.
    KxDtmFacade* dtm = nullptr;
    KxRecordingFeedback feedback;
};

class KxDtmLineDialogIslands : public KxDtmLineDialogTest
{
public:
    // Builds two separate islands, then confirms a smaller ring inside the first one and gives
    // answer to the question that follows. otherIsland is the border flag expected on the second
    // island afterwards: kOuterBorder if it stays, 0 if it goes.
    void Run(std::int64_t answer, std::int64_t otherIsland)
    {
        dtm->RemoveAllBorders(0, 0);
        // An active model line that lies on no border: the task starts with a new line.
        const std::int64_t free = dtm->GetDtmBase()->GetLineIndex(N("G32"), N("G33")) - 1;
        // Two squares of 20 m, from (0, 0) to (20, 20) and from (30, 0) to (50, 20). The 10 m
        // strip between them keeps them separate islands.
        for (const auto& ring : {std::vector<const char*>{"G1", "G3", "G15", "G13", "G1"},
                                 std::vector<const char*>{"G4", "G6", "G18", "G16", "G4"}}) {
            project.ActivateItem(2, free);
            KxDtmBorderDialog* dialog = Start<KxDtmBorderDialog>();
            for (const char* name : ring) ASSERT_EQ(dialog->CatchPoint(P(QString::fromLatin1(name))), 1) << name;
            dialog->SendMessage(kxm::WM_COMMAND, kxw::WPARAM(IDOK), 0);
            ASSERT_TRUE(host.ended) << Asked().join(u'\n').toStdString();
        }
        // The second ring lay in the hidden part: its inside is visible again, the first island stays.
        EXPECT_EQ(InfoOf("G4", "G5") & KxDtmCore::kOuterBorder, KxDtmCore::kOuterBorder);
        EXPECT_EQ(InfoOf("G1", "G2") & KxDtmCore::kOuterBorder, KxDtmCore::kOuterBorder);
        // G11 - G17 runs from (40, 10) to (40, 20) inside the second square, which the first
        // border had hidden.
        EXPECT_EQ(InfoOf("G11", "G17") & KxDtmCore::kHidden, 0);
        // Drops the questions and answers of the two setup rings. The answer must be queued after
        // this, since the assignment replaces the whole object.
        feedback = KxRecordingFeedback();
        feedback.AnswerNext(answer);
        project.ActivateItem(2, free);
        KxDtmBorderDialog* dialog = Start<KxDtmBorderDialog>();
        // The square from (0, 0) to (10, 10), a quarter of the first island that shares its corner
        // G1.
        for (const char* name : {"G1", "G2", "G8", "G7", "G1"})
            ASSERT_EQ(dialog->CatchPoint(P(QString::fromLatin1(name))), 1) << name;
        dialog->SendMessage(kxm::WM_COMMAND, kxw::WPARAM(IDOK), 0);
        ASSERT_TRUE(host.ended) << Asked().join(u'\n').toStdString();
        EXPECT_TRUE(Asked().contains(QString::fromUtf8(
            "Die Punktfolge liegt vollständig innerhalb einer DGM Insel. Wollen Sie nur diese Außengrenze durch die "
            "Punktfolge ersetzen oder sollen alle Außengrenzen gelöscht werden und durch die Punktfolge ersetzt "
            "werden?|Nur &diese|&Alle|&Abbrechen")));
        // G1 - G2 lies on the old island and on the new ring, so it stays a border either way. G2
        // - G3 lay only on the old island, and its cleared flag is what proves the replacement.
        EXPECT_EQ(InfoOf("G1", "G2") & KxDtmCore::kOuterBorder, KxDtmCore::kOuterBorder);
        EXPECT_EQ(InfoOf("G2", "G3") & KxDtmCore::kOuterBorder, 0);
        EXPECT_EQ(InfoOf("G4", "G5") & KxDtmCore::kOuterBorder, otherIsland);
    }
};

TEST_F(KxDtmLineDialogTest, TheClosureNeedsThreeDistinctPointsAndClosesAnOpenRingOnlyAfterYes)
{
    struct Case
    {
        std::vector<const char*> names;
        std::int64_t answer; ///< the answer to 16273; 0: no question may come
        int pass;
        // Length of the list after the check; it grows by one only when the ring is closed by
        // repeating its first point.
        std::size_t entries;
    };
    // In order: a closed ring passes without a question; two points are refused without one; an
    // open ring of three points is asked about and grows to four entries after 1; after -2 it is
    // refused and stays as it was.
    const Case cases[] = {
        {{"G8", "G9", "G15", "G8"}, 0, 1, 4},
        {{"G8", "G9"}, 0, 0, 2},
        {{"G8", "G9", "G15"}, 1, 1, 4},
        {{"G8", "G9", "G15"}, -2, 0, 3},
    };
    for (const Case& c : cases) {
        feedback = KxRecordingFeedback();
        feedback.SetDefaultAnswer(c.answer);
        LineProbe* dialog = Start<LineProbe>(1);
        dialog->List().clear();
        for (const char* name : c.names) dialog->List().push_back(N(QString::fromLatin1(name)));
        EXPECT_EQ(dialog->CheckClosure(), c.pass) << c.names.size();
        EXPECT_EQ(dialog->List().size(), c.entries);
        EXPECT_EQ(feedback.Questions().size(), c.answer ? 1u : 0u);
        if (c.answer) {
            EXPECT_TRUE(Asked().front().startsWith(QString::fromUtf8("Die Begrenzungslinie ist nicht")));
        }
    }
}

TEST_F(KxDtmLineDialogTest, APointFiveMillimetresOffIsSnappedOnACatchButInsertedByTheConversion)
{
    // 5 mm east of G15 and with G15's height, so only the distance in plan decides.
    const std::int64_t near = Add(QStringLiteral("N"), 20.005, 20.0, Plane(20.0, 20.0));
    LineProbe* dialog = Start<LineProbe>(1);
    std::int64_t twin = -1;
    // The catch and the conversion use different distances. At 5 mm FindModelTwin finds nothing
    // while SnapToModel still returns G15; at 2 mm below there is a twin as well.
    EXPECT_EQ(dialog->FindModelTwin(near, &twin, 1000.0), 0);
    EXPECT_EQ(dialog->SnapToModel(near), P(QStringLiteral("G15")));
    ASSERT_EQ(dialog->CatchPoint(near), 1);
    EXPECT_EQ(dialog->Rows()->GetItemText(0, 0), QStringLiteral("G15"));
    const std::int64_t close = Add(QStringLiteral("C"), 20.002, 20.0, Plane(20.0, 20.0) + 0.5);
    EXPECT_EQ(dialog->FindModelTwin(close, &twin, 1000.0), 1);
    EXPECT_EQ(twin, P(QStringLiteral("G15")));
    // The last argument limits the height difference. The point lies 0.5 above G15, which passes
    // with 1000.0 and fails with 0.2.
    EXPECT_EQ(dialog->FindModelTwin(close, &twin, 0.2), 0);

    feedback.SetDefaultAnswer(1);
    // GetDtmLine takes project indices and leaves 1-based model numbers in the dialog's list. N
    // gets a model number only by this call, which inserts it, so N("N") is meaningful only
    // afterwards.
    std::vector<std::int64_t> line{P(QStringLiteral("G8")), near, P(QStringLiteral("G16"))};
    ASSERT_NE(dialog->GetDtmLine(line, 1, 1000.0), nullptr);
    EXPECT_EQ(dialog->List(), (std::vector<std::int64_t>{N("G8"), N("N"), N("G16")}));
    EXPECT_TRUE(project->GetPointArray()->GetValidity(near) & KxPointArray::kDtmPoint);
    EXPECT_EQ(dialog->GetModelChanged(), 1);
    // The 36 grid points and the inserted N make 37, plus one entry for a closing point.
    EXPECT_EQ(dialog->GetModelPointCapacity(), 37 + 1);
}

TEST_F(KxDtmLineDialogTest, ThePointsOfManyLinesSnapTogetherAsEachAlone)
{
    // Out of x order: points within 0.01 m of a model point, one beyond it, model and unusable indices.
    const std::vector<std::int64_t> points{Add(QStringLiteral("A"), 40.004, 10.0, 100.0),
                                           Add(QStringLiteral("B"), 0.0, 49.993, 100.0),
                                           P(QStringLiteral("G15")),
                                           Add(QStringLiteral("C"), 20.02, 30.0, 100.0),
                                           -1,
                                           Add(QStringLiteral("D"), 10.0, 0.006, 100.0),
                                           1000000,
                                           Add(QStringLiteral("E"), 39.995, 10.003, 100.0)};
    LineProbe* dialog = Start<LineProbe>(1);
    const std::vector<std::int64_t> snapped = dialog->SnapToModel(points);
    ASSERT_EQ(snapped.size(), points.size());
    for (std::size_t k = 0; k < points.size(); ++k)
        EXPECT_EQ(snapped[k], dialog->SnapToModel(points[k])) << k;
    // Pins the results themselves, which the loop above only compares with each other. A lies 4 mm
    // from G11 and E about 5.8 mm, so both become G11 although their heights differ from it by
    // 0.6. C is 20 mm from G21 and stays itself, and the unusable indices -1 and 1000000 come back
    // unchanged.
    EXPECT_EQ(snapped, (std::vector<std::int64_t>{P(QStringLiteral("G11")), P(QStringLiteral("G31")),
                                                  P(QStringLiteral("G15")), points[3], -1, P(QStringLiteral("G2")),
                                                  1000000, P(QStringLiteral("G11"))}));
}

TEST_F(KxDtmLineDialogTest, NewPointsAreAskedForOncePerTaskAndAVertexOutsideTheModelLeavesTheList)
{
    Add(QStringLiteral("A"), 12.0, 13.0, Plane(12.0, 13.0));
    Add(QStringLiteral("B"), 33.0, 27.0, Plane(33.0, 27.0));
    Add(QStringLiteral("OUT"), 80.0, 80.0, 100.0);
    LineProbe* dialog = Start<LineProbe>(1);
    feedback.SetDefaultAnswer(1);
    // OUT at (80, 80) lies beyond the grid, which ends at 50. The conversion goes on without it
    // and leaves a note instead of failing.
    std::vector<std::int64_t> first{P("G1"), P("A"), P("OUT"), P("G36")};
    ASSERT_NE(dialog->GetDtmLine(first, 1, 1000.0), nullptr);
    EXPECT_EQ(dialog->List(), (std::vector<std::int64_t>{N("G1"), N("A"), N("G36")}));
    ASSERT_EQ(feedback.Notes().size(), 1);
    EXPECT_EQ(feedback.Notes().front(),
              QStringLiteral("LineDlg: Linie Bruchkante: Der Punkt OUT liegt ausserhalb des DGMs und somit kann keine Höhe "
                             "interpoliert werden. Er wurde deshalb aus der Linie entfernt."));
    std::vector<std::int64_t> second{P("G6"), P("B"), P("G31")};
    ASSERT_NE(dialog->GetDtmLine(second, 1, 1000.0), nullptr);
    int newPointQuestions = 0;
    // Each comparison adds 0 or 1. The second line brings the new point B into the model too, but
    // the consent given for the first one still holds in this dialog.
    for (const QString& text : Asked()) newPointQuestions += text.startsWith(QStringLiteral("Zum Einbau der Linie"));
    EXPECT_EQ(newPointQuestions, 1);
    // The list holds every model point at most once plus the closing one, 1-based and without repeats.
    EXPECT_EQ(dialog->GetModelPointCapacity(), dtm->GetDtmBase()->GetPointCount(0) + 1);
}

TEST_F(KxDtmLineDialogTest, AVertexAboveTheModelKeepsItsHeightInABreaklineAndIsAskedForInABorder)
{
    const std::int64_t high = Add(QStringLiteral("H"), 25.0, 25.0, Plane(25.0, 25.0) + 0.5);
    LineProbe* dialog = Start<LineProbe>(1);
    feedback.SetDefaultAnswer(1);
    // With the height limit 1000.0 the 0.5 m of H above the plane are no reason to ask, and the
    // point keeps its own height.
    std::vector<std::int64_t> ridge{P("G8"), high, P("G29")};
    ASSERT_NE(dialog->GetDtmLine(ridge, 1, 1000.0), nullptr);
    for (const QString& text : Asked()) EXPECT_FALSE(text.startsWith(QStringLiteral("Punkt H ist nicht")));
    double x = 0, y = 0, z = 0;
    project->GetPointArray()->GetPoint(high, &x, &y, &z);
    EXPECT_DOUBLE_EQ(z, Plane(25.0, 25.0) + 0.5);

    const std::int64_t other = Add(QStringLiteral("K"), 35.0, 15.0, Plane(35.0, 15.0) + 0.5);
    feedback = KxRecordingFeedback();
    // With the limit 0.2 the same 0.5 m lead to the question about the point. The answer -3 gives
    // up the conversion, which then returns nullptr.
    feedback.SetDefaultAnswer(-3);
    std::vector<std::int64_t> border{P("G8"), other, P("G29"), P("G8")};
    EXPECT_EQ(dialog->GetDtmLine(border, 1, 0.2), nullptr);
    ASSERT_FALSE(feedback.Questions().isEmpty());
    EXPECT_TRUE(Asked().back().startsWith(
        QStringLiteral("Punkt K ist nicht im DGM enthalten. Wie soll verfahren werden?\n\n1. Punkt mit originaler Höhe "
                       "101.150"))) << Asked().join(u'\n').toStdString();
}

TEST_F(KxDtmLineDialogTest, OnlyPointsTheModelCanUseAreCaught)
{
    dtm->RemoveAllBorders(0, 0);
    {
        KxDtmBorderDialog* dialog = Start<KxDtmBorderDialog>();
        Click(dialog, {"G8", "G11", "G29", "G26", "G8"});
        dialog->SendMessage(kxm::WM_COMMAND, kxw::WPARAM(IDOK), 0);
        ASSERT_TRUE(host.ended);
    }
    // The border spans 10 to 40 in both directions. IN at (25, 25) lies in the visible part, HID
    // at (5, 25) in the hidden one; apart from name and place they are added alike.
    const std::int64_t inside = Add(QStringLiteral("IN"), 25.0, 25.0, 0.0, 3);
    const std::int64_t hidden = Add(QStringLiteral("HID"), 5.0, 25.0, 0.0, 3);
    const std::int64_t noPosition = Add(QStringLiteral("NOP"), 25.0, 25.0, 100.0, 4);
    LineProbe* dialog = Start<LineProbe>(1);
    EXPECT_EQ(dialog->CatchPoint(inside), 1);
    EXPECT_EQ(dialog->CatchPoint(hidden), 0);
    EXPECT_EQ(dialog->CatchPoint(noPosition), 0);
    // A point with a height is usable in the hidden part too.
    EXPECT_EQ(dialog->CatchPoint(P("G1")), 1);
    // The two caught points and the empty entry row; refused points leave no row.
    EXPECT_EQ(dialog->Rows()->GetItemCount(), 2 + 1);
}

TEST_F(KxDtmLineDialogTest, TheInsertionToleranceFollowsInsertAndTol)
{
    // With insertion off the result is -1.0 whatever the text says. With it on, zero and negative
    // values fall back to 0.0001.
    EXPECT_EQ(KxDtmLineDialog::ToleranceOf(0, QStringLiteral("0.002")), -1.0);
    EXPECT_EQ(KxDtmLineDialog::ToleranceOf(1, QStringLiteral("0")), 0.0001);
    EXPECT_EQ(KxDtmLineDialog::ToleranceOf(1, QStringLiteral("-1")), 0.0001);
    EXPECT_EQ(KxDtmLineDialog::ToleranceOf(1, QStringLiteral("0.002")), 0.002);
}

TEST_F(KxDtmLineDialogTest, ThePointSequenceCheckReportsTurnedBackDoubledAndCrossingLegsAndMarksTheirRows)
{
    LineProbe* dialog = Start<LineProbe>(1);
    // The catches create the rows that can be marked. The cases below replace only the model list,
    // so a point without a row, such as G14, can occur in a finding but cannot turn red.
    Click(dialog, {"G8", "G9", "G10", "G16", "G15"});
    struct Case
    {
        std::vector<const char*> names;
        const char* heading;
    };
    // In order: G8 - G9 is run back at once; G8 - G9 is run twice in the same direction; a plain
    // rectangle gives no finding; the last ring is a bow tie whose legs G8 - G16 and G10 - G14
    // cross at (20, 15).
    const Case cases[] = {
        {{"G8", "G9", "G8", "G15"}, "Die Punktfolge führt in 1 Segmenten"},
        {{"G8", "G9", "G15", "G8", "G9", "G16"}, "In dieser Punktfolge sind 1 Segmente mehrfach definiert"},
        {{"G8", "G10", "G16", "G14", "G8"}, nullptr},
        {{"G8", "G16", "G10", "G14", "G8"}, "Die Punktfolge schneidet sich 1 mal selbst"},
    };
    for (const Case& c : cases) {
        feedback = KxRecordingFeedback();
        dialog->List().clear();
        for (const char* name : c.names) dialog->List().push_back(N(QString::fromLatin1(name)));
        EXPECT_EQ(dialog->CheckPointSequence(), c.heading ? 0 : 1) << c.names.size();
        if (!c.heading) continue;
        ASSERT_EQ(feedback.Questions().size(), 1);
        EXPECT_TRUE(Asked().front().startsWith(QString::fromUtf8(c.heading))) << Asked().front().toStdString();
    }
    // The last finding marked the rows of G8, G16, G10 and G14 red.
    std::set<QString> red;
    // The last row is the empty entry row and is skipped. G9 and G15 must be missing from the set,
    // since they take part only in the earlier cases and not in the last finding.
    for (int row = 0; row + 1 < dialog->Rows()->GetItemCount(); ++row)
        if (dialog->Rows()->GetImageNo(row) == KxDtmLineDialog::kRedMark) red.insert(dialog->Rows()->GetItemText(row, 0));
    EXPECT_EQ(red, (std::set<QString>{"G8", "G10", "G16"}));
}

TEST_F(KxDtmLineDialogTest, TwentyFiveCrossingsAreCountedWithTwentyListed)
{
    // Diagonals and near-diagonals across the grid; a python test of proper segment intersections over all leg
    // pairs (cross products of the grid coordinates) counts 25.
    LineProbe* dialog = Start<LineProbe>(1);
    for (const char* name : {"G1", "G36", "G6", "G31", "G2", "G35", "G5", "G32", "G3", "G34", "G4", "G33"})
        dialog->List().push_back(N(QString::fromLatin1(name)));
    EXPECT_EQ(dialog->CheckPointSequence(), 0);
    ASSERT_EQ(feedback.Questions().size(), 1);
    const QString text = Asked().front();
    EXPECT_TRUE(text.startsWith(
        QStringLiteral("Die Punktfolge schneidet sich 25 mal selbst (bis zu 20 Schnitte sind angegeben).\n")))
        << text.toStdString();
    // Each listed crossing contains " mit " once, so this counts the entries in the text, while
    // the heading carries the full number 25.
    EXPECT_EQ(text.count(QStringLiteral(" mit ")), 20);
}

TEST_F(KxDtmLineDialogTest, TheRingOrientationIsPositiveClockwise)
{
    LineProbe* dialog = Start<LineProbe>(1);
    Click(dialog, {"G8", "G14", "G15", "G9", "G8"});
    // Clockwise with x east and y north: (10,10) (10,20) (20,20) (20,10); area 100 m².
    EXPECT_DOUBLE_EQ(dialog->GetRingOrientation(), 100.0);
}

TEST_F(KxDtmLineDialogTest, WithoutActiveModelLineTheBorderTaskEditsTheBorderOfLineZero)
{
    ASSERT_TRUE(dtm->IsBorderLine(0));
    KxDtmBorderDialog* dialog = Start<KxDtmBorderDialog>();
    // The hull of the grid: 20 points and the closing one, then the entry row; the border is out of the model.
    EXPECT_EQ(dialog->GetPointList()->GetItemCount(), 20 + 1 + 1);
    // The constructor alone takes the border out of the model; leaving the task by Cancel has to
    // put it back.
    EXPECT_EQ(dtm->HasBorder(), 0);
    dialog->SendMessage(kxm::WM_COMMAND, kxw::WPARAM(IDCANCEL), 0);
    EXPECT_EQ(dtm->HasBorder(), 1);
    EXPECT_TRUE(dtm->IsBorderLine(0));
}

TEST_F(KxDtmLineDialogTest, ABorderGoesInWithItsLegsAsBorderLinesAndTheOutsideHidden)
{
    // The triangulation leaves the hull as a border. Without removing it the task would start with
    // the hull in its list instead of an empty one.
    dtm->RemoveAllBorders(0, 0);
    KxDtmBorderDialog* dialog = Start<KxDtmBorderDialog>();
    // Only the corners are caught. The points between them, such as G9 and G10 on G8 - G11, are
    // found by the task, and the shorter legs are checked below.
    Click(dialog, {"G8", "G11", "G29", "G26", "G8"});
    dialog->SendMessage(kxm::WM_COMMAND, kxw::WPARAM(IDOK), 0);
    EXPECT_TRUE(host.ended) << dtm->HasBorder() << Asked().join(u'\n').toStdString();
    for (const auto& [a, b] : {std::pair{"G8", "G9"}, {"G10", "G11"}, {"G11", "G17"}, {"G23", "G29"}, {"G26", "G20"}})
        EXPECT_EQ(InfoOf(a, b) & KxDtmCore::kOuterBorder, KxDtmCore::kOuterBorder) << a << b;
    EXPECT_EQ(InfoOf("G1", "G2") & KxDtmCore::kOutside, KxDtmCore::kOutside);
    EXPECT_EQ(InfoOf("G15", "G16") & KxDtmCore::kHidden, 0);
    // The visible triangles cover exactly the ring: 30 m x 30 m.
    EXPECT_NEAR(VisiblePlanArea(), 900.0, 900.0 * 1e-9);
}

// Two islands (the second collected in the hidden part), then a ring wholly inside the first one.
TEST_F(KxDtmLineDialogIslands, ARingInTheHiddenPartShowsItsInsideAndOnlyThisKeepsTheOtherIsland)
{
    // The answer 1 picks the first button, "Nur diese", and the second island keeps its flag.
    Run(1, KxDtmCore::kOuterBorder);
}

TEST_F(KxDtmLineDialogIslands, AllReplacesEveryIslandByTheNewBorder)
{
    // The answer -2 picks the second button, "Alle", and the second island loses its flag.
    Run(-2, 0);
}

TEST_F(KxDtmLineDialogTest, CancelAfterEditingABorderRestoresTheModelAndOneUndoTakesBackAnOk)
{
    dtm->RemoveAllBorders(0, 0);
    const auto plain = Lines();
    {
        KxDtmBorderDialog* dialog = Start<KxDtmBorderDialog>();
        Click(dialog, {"G8", "G11", "G29", "G26", "G8"});
        dialog->SendMessage(kxm::WM_COMMAND, kxw::WPARAM(IDOK), 0);
        ASSERT_TRUE(host.ended);
    }
    const auto bordered = Lines();
    ASSERT_NE(bordered, plain);
    const QString before = temp.path() + QStringLiteral("/before.G"), after = temp.path() + QStringLiteral("/after.G");
    ASSERT_EQ(dtm->SaveFile(before, feedback), 1);
    {
        // An active line on the border makes the task load the ring it belongs to.
        project.ActivateItem(2, dtm->GetDtmBase()->GetLineIndex(N("G8"), N("G9")) - 1);
        KxDtmBorderDialog* dialog = Start<KxDtmBorderDialog>();
        // The edited border is out of the model and its ring in the list.
        EXPECT_EQ(dialog->GetModelChanged(), 1);
        EXPECT_EQ(InfoOf("G8", "G9") & KxDtmCore::kOuterBorder, 0);
        ASSERT_NE(dialog->GetPointList(), nullptr);
        // Each side of 30 m has three legs of 10 m, so the ring has 12 points; with the closing
        // one 13, and the entry row comes last.
        EXPECT_EQ(dialog->GetPointList()->GetItemCount(), 13 + 1);
        dialog->SendMessage(kxm::WM_COMMAND, kxw::WPARAM(IDCANCEL), 0);
    }
    EXPECT_EQ(Lines(), bordered);
    ASSERT_EQ(dtm->SaveFile(after, feedback), 1);
    QFile a(before), b(after);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    // The files are compared byte by byte in addition to the line table, because Lines leaves out
    // two entries of each row and knows nothing of the points.
    EXPECT_EQ(a.readAll(), b.readAll());
    // A single step must lead from the bordered model back to the plain one, so the cancelled task
    // in between may not leave an undo step of its own.
    project.Undo();
    EXPECT_EQ(Lines(), plain);
}

TEST_F(KxDtmLineDialogTest, AHoleIsRefusedWithoutBorderAndWhenItTouchesTheBorder)
{
    if (dtm->HasBorder()) dtm->RemoveAllBorders(0, 0);
    ASSERT_EQ(dtm->HasBorder(), 0);
    {
        KxDtmHoleDialog* dialog = Start<KxDtmHoleDialog>(1);
        // A 10 m square from (20, 20) to (30, 30). Its shape is fine, as the third attempt shows;
        // here it is refused for the lack of a border, and the message names its first leg.
        Click(dialog, {"G15", "G16", "G22", "G21", "G15"});
        dialog->SendMessage(kxm::WM_COMMAND, kxw::WPARAM(IDOK), 0);
        EXPECT_FALSE(host.ended);
        EXPECT_TRUE(Asked().contains(QString::fromUtf8(
            "Der Abschnitt G15 - G16 der Aussparungsfläche liegt zum Teil auf oder außerhalb der Außengrenze. Daher "
            "kann die Aussparungsfläche nicht eingebaut werden.\n\nBitte überprüfen Sie die Punktfolge.")));
        dialog->SendMessage(kxm::WM_COMMAND, kxw::WPARAM(IDCANCEL), 0);
    }
    {
        KxDtmBorderDialog* dialog = Start<KxDtmBorderDialog>();
        Click(dialog, {"G8", "G11", "G29", "G26", "G8"});
        dialog->SendMessage(kxm::WM_COMMAND, kxw::WPARAM(IDOK), 0);
        ASSERT_TRUE(host.ended);
    }
    feedback = KxRecordingFeedback();
    {
        KxDtmHoleDialog* dialog = Start<KxDtmHoleDialog>(1);
        // G17 - G23 lies on the border's right side.
        Click(dialog, {"G15", "G16", "G17", "G23", "G22", "G21", "G15"});
        dialog->SendMessage(kxm::WM_COMMAND, kxw::WPARAM(IDOK), 0);
        EXPECT_FALSE(host.ended);
        EXPECT_TRUE(Asked().contains(QString::fromUtf8(
            "Der Abschnitt G17 - G23 der Aussparungsfläche liegt zum Teil auf oder außerhalb der Außengrenze. Daher "
            "kann die Aussparungsfläche nicht eingebaut werden.\n\nBitte überprüfen Sie die Punktfolge.")))
            << Asked().join(u'\n').toStdString();
        dialog->SendMessage(kxm::WM_COMMAND, kxw::WPARAM(IDCANCEL), 0);
    }
    feedback = KxRecordingFeedback();
    {
        KxDtmHoleDialog* dialog = Start<KxDtmHoleDialog>(1);
        Click(dialog, {"G15", "G16", "G22", "G21", "G15"});
        dialog->SendMessage(kxm::WM_COMMAND, kxw::WPARAM(IDOK), 0);
        EXPECT_TRUE(host.ended) << Asked().join(u'\n').toStdString();
    }
    EXPECT_EQ(InfoOf("G15", "G16") & KxDtmCore::kHoleBorder, KxDtmCore::kHoleBorder);
    EXPECT_EQ(InfoOf("G15", "G22") & KxDtmCore::kInHole, KxDtmCore::kInHole);
    // Editing takes the hole through the active model line out of the model; without one the task starts empty.
    const std::int64_t holeLine = dtm->GetDtmBase()->GetLineIndex(N("G15"), N("G16")) - 1;
    // The argument 0 makes the dialog edit the hole found through the active line, while 1 above
    // collects a new one.
    project.ActivateItem(2, holeLine);
    {
        KxDtmHoleDialog* dialog = Start<KxDtmHoleDialog>(0);
        EXPECT_EQ(dialog->GetPointList()->GetItemCount(), 5 + 1);
        EXPECT_EQ(dtm->HasHoles(), 0);
        dialog->SendMessage(kxm::WM_COMMAND, kxw::WPARAM(IDCANCEL), 0);
    }
    EXPECT_EQ(dtm->HasHoles(), 1);
    // Makes a project point the active item, so no model line is active and the existing hole has
    // to stay in the model.
    project.ActivateItem(0, P("G15"));
    KxDtmHoleDialog* dialog = Start<KxDtmHoleDialog>(0);
    EXPECT_EQ(dialog->GetPointList()->GetItemCount(), 1);
    EXPECT_EQ(dtm->HasHoles(), 1);
}

TEST_F(KxDtmLineDialogTest, AnOpenBorderIsClosedAfterYesAndDecliningKeepsTheTaskOpen)
{
    dtm->RemoveAllBorders(0, 0);
    // The refusal comes first, as it leaves the model without a border; the second round then
    // starts from the same state and succeeds.
    for (const std::int64_t answer : {std::int64_t(-2), std::int64_t(1)}) {
        feedback = KxRecordingFeedback();
        feedback.AnswerNext(answer);
        KxDtmBorderDialog* dialog = Start<KxDtmBorderDialog>();
        Click(dialog, {"G8", "G11", "G29", "G26"});
        dialog->SendMessage(kxm::WM_COMMAND, kxw::WPARAM(IDOK), 0);
        ASSERT_EQ(feedback.Questions().size(), 1);
        EXPECT_TRUE(Asked().front().startsWith(QStringLiteral("Die Begrenzungslinie ist nicht geschlossen.")));
        EXPECT_EQ(host.ended, answer == 1);
        if (!host.ended) dialog->SendMessage(kxm::WM_COMMAND, kxw::WPARAM(IDCANCEL), 0);
    }
    // G26 - G20 belongs to the closing side from G26 to G8, which was never caught, so its flag
    // shows that the ring was closed by the answer.
    EXPECT_EQ(InfoOf("G26", "G20") & KxDtmCore::kOuterBorder, KxDtmCore::kOuterBorder);
}

TEST_F(KxDtmLineDialogTest, InsertOffTakesNoTouchingPointAndATolOfZeroUsesATenthOfAMillimetre)
{
    struct Case
    {
        int insert;
        const char* tolerance;
        std::vector<const char*> list;
    };
    // G9 lies on the leg G8 - G10, which is no model line.
    const Case cases[] = {{0, "0.002", {"G8", "G10"}}, {1, "0", {"G8", "G9", "G10"}}};
    for (const Case& c : cases) {
        KxDtmRidgeDialog* dialog = Start<KxDtmRidgeDialog>(1);
        dialog->CheckDlgButton(KxDtmLineDialog::kInsertCheck, c.insert);
        dialog->SetDlgItemText(KxDtmLineDialog::kToleranceEdit, QString::fromLatin1(c.tolerance));
        Click(dialog, {"G8", "G10"});
        dialog->SendMessage(kxm::WM_COMMAND, kxw::WPARAM(IDOK), 0);
        std::vector<std::int64_t> expected;
        for (const char* name : c.list) expected.push_back(N(QString::fromLatin1(name)));
        EXPECT_EQ(dialog->GetModelPointList(), expected) << c.insert;
        EXPECT_EQ(dialog->GetInsertTolerance(), c.insert ? 0.0001 : -1.0);
    }
}

TEST_F(KxDtmLineDialogTest, ABreaklineNeedsNoClosureAndMarksItsLegs)
{
    KxDtmRidgeDialog* dialog = Start<KxDtmRidgeDialog>(1);
    // The points (0, 10), (20, 20) and (40, 30) lie on one slanting line that follows no grid
    // side. The list stays open, and OK has to end the task all the same.
    Click(dialog, {"G7", "G15", "G23"});
    dialog->SendMessage(kxm::WM_COMMAND, kxw::WPARAM(IDOK), 0);
    EXPECT_TRUE(host.ended) << Asked().join(u'\n').toStdString();
    EXPECT_EQ(InfoOf("G7", "G15") & KxDtmCore::kBreakLine, KxDtmCore::kBreakLine);
    EXPECT_EQ(InfoOf("G15", "G23") & KxDtmCore::kBreakLine, KxDtmCore::kBreakLine);
}
} // namespace kxdtmlinedialogtest
