// The plane Helmert task on real projects: the project's points (source) fitted onto the points of equal names of
// a second project-> Started through the geodetic part, it fits at once; OK moves every point of the project by the
// fit in one undo group, and one undo gives them back. A pair switched off in the list leaves the fit until
// "&Berechnen", and the questions before OK come through the feedback.

#include "KxGeoRegisterResources.h"
#include "KxPointDialogTestSupport.h"
#include "api/KxTaskCall.h"
#include "app/KxReports.h"
#include "app/ui/KxCoreApp.h"
#include "coorbase/KxCoorBase.h"
#include "ctrltrans/KxCtrlTransform.h"
#include "ctrltrans/ui/KxTrans1dDialog.h"
#include "ctrltrans/ui/KxTrans2DhDialog.h"
#include "ctrltrans/ui/KxTrans2dDialog.h"
#include "facade/KxGeoFacade.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxIds.h"
#include "platform/KxKeyState.h"
#include "platform/KxMessages.h"
#include "points/KxPointArray.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingDC.h"
#include "testsupport/KxRecordingFeedback.h"
#include "utilities/KxArrays.h"

#include <QImage>
#include <QWidget>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>

namespace kxtrans2ddialogtest
{
// Fits one in-memory project onto another and compares the outcome with a known similarity. Fill
// writes control points to the project and their true images to the target, with an error planted
// on one if wanted; Start opens the task, and the tests then send it clicks and list messages.
// Answers to questions have to be queued before the click that raises them. Tests that loop end
// the running task before they exchange the projects. The review tests at the end call the fit
// directly and script the modal dialog beforehand, because the call returns only after the dialog
// has closed.
struct Named
{
    const char* name;
    double x, y;
};

/// The true plane similarity: scale 1.0002, rotation 0.3 rad, shift (1000, 2000), in the fit's convention
/// east' = X + a east + b north, north' = Y - b east + a north.
KxPoint3D TrueImage(double x, double y, double z)
{
    // a is about 0.955528 and b about 0.295579. The point (400, 0) therefore goes to about
    // (1382.211, 1881.768): a positive angle turns east towards south. The height passes through
    // unchanged.
    const double a = 1.0002 * std::cos(0.3), b = 1.0002 * std::sin(0.3);
    return KxPoint3D(1000 + a * x + b * y, 2000 - b * x + a * y, z);
}

// Used at both ends, in the message map of the host and in the call that starts the task, so the
// two always agree.
constexpr unsigned kReplaceMessage = 34256;

/// The host that also takes the offer to set nominal coordinates: the index block and the point store posted.
class ReplaceHost : public kxpointdialogtest::TaskHost
{
public:
    kxw::LRESULT OnReplace(kxw::WPARAM indices, kxw::LPARAM points)
    {
        // The first parameter carries a pointer to an index block that the host now owns; a block
        // received earlier is deleted here.
        block.reset(reinterpret_cast<KxIntArray*>(indices));
        store = reinterpret_cast<const KxPointArray*>(points);
        return 0;
    }
    std::unique_ptr<KxIntArray> block;
    // Borrowed, not owned: the tests compare only its address with the point array of the target
    // project.
    const KxPointArray* store = nullptr;
    KXW_DECLARE_MAP();
};
KXW_MAP(ReplaceHost, kxpointdialogtest::TaskHost).on(kReplaceMessage, &ReplaceHost::OnReplace);

/// The report writer of the tests: every template loads; templates and fields ("name=value") are recorded.
class Trans2dReports : public KxReports
{
public:
    int LoadTemplate(const QString& name, int) override
    {
        log << name;
        return 1;
    }
    void SetListValue(const QString& name, const QString& text) override { log << name + u'=' + text; }
    void SetListValue(const QString& name, double value) override
    {
        // Twelve significant digits drop the rounding noise of the fit, so a scale of 1.0002 is
        // logged as "1.0002" and a scale of 1 as "1". The exact text comparisons of the report
        // test depend on this.
        log << name + u'=' + QString::number(value, 'g', 12);
    }
    void SetListValue(const QString& name, std::int64_t value) override { log << name + u'=' + QString::number(value); }
    int OutputList(int) override { return 1; }
    QStringList log;
};

class Trans2dTestApp : public KxCoreApp
{
public:
    // The cast holds because CreateReports below makes exactly this type; the two have to change
    // together.
    Trans2dReports& Reports() { return *static_cast<Trans2dReports*>(GetReports(1)); }

protected:
    std::unique_ptr<KxReports> CreateReports() override { return std::make_unique<Trans2dReports>(); }
};

class KxTrans2dDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxGeoRegisterResources();
        // The result is not used; the call asks for the report writer before any task starts.
        app.Reports();
        host.Create(new QWidget);
    }
    // Ends the task while both projects still exist, since the fixture's members are destroyed
    // only after TearDown.
    void TearDown() override { kxpointdialogtest::EndDialog(host); }

    /// The control points in the project and, moved by the true transformation (plus a planted error on the
    /// one named `wrong`), in the target; `extra` are project points without a partner.
    void Fill(std::initializer_list<Named> control, std::initializer_list<Named> extra, const char* wrong = "",
              double planted = 0.05)
    {
        for (const Named& p : control) {
            kxpointdialogtest::AddPoint(*project, p.name, p.x, p.y, 100, 7);
            const KxPoint3D t = TrueImage(p.x, p.y, 100);
            // QByteArray compares the characters and not the pointers. The error goes into the
            // east coordinate only: "5" at (200, 150) has its true image at about 1235.442 east
            // and is stored at 1235.492 with the default 0.05.
            const double error = QByteArray(p.name) == wrong ? planted : 0.0;
            kxpointdialogtest::AddPoint(*target, p.name, t.x + error, t.y, 100, 7);
        }
        for (const Named& p : extra)
            kxpointdialogtest::AddPoint(*project, p.name, p.x, p.y, 50, 7);
    }
    void Start()
    {
        // The cast gives null if the started task is of another kind, which the assertion then
        // reports.
        dialog = dynamic_cast<KxTrans2dDialog*>(
            kxpointdialogtest::StartTransTask(*project, *target, host, 2, kReplaceMessage));
        ASSERT_NE(dialog, nullptr);
        // The feedback is attached once the dialog exists, so it records what happens from here on
        // and not what the start itself did.
        dialog->SetFeedback(feedback);
    }
    std::vector<KxPoint3D> Points() const
    {
        // Copies the positions in index order, so the snapshot stays as it was when the task moves
        // the points. Two snapshots can be compared index by index as long as no point is added or
        // removed.
        std::vector<KxPoint3D> points;
        for (std::int64_t i = 0; i < project->GetPointCount(); ++i)
            points.push_back(project->GetPoint3D(i));
        return points;
    }
    std::int64_t Index(const char* name) const { return project->GetPointIndex(QString::fromLatin1(name), nullptr); }
    /// One undo step gives every point its position from before the task again.
    void ExpectOneUndoRestores(const std::vector<KxPoint3D>& before)
    {
        // One step before Undo and none after it: filling the project leaves no step of its own,
        // so the single one belongs to the task.
        ASSERT_EQ(project->CanUndo(), 1);
        project->Undo();
        const std::vector<KxPoint3D> undone = Points();
        ASSERT_EQ(undone.size(), before.size());
        for (std::size_t i = 0; i < before.size(); ++i) {
            EXPECT_NEAR(undone[i].x, before[i].x, 1e-9) << i;
            EXPECT_NEAR(undone[i].y, before[i].y, 1e-9) << i;
        }
        EXPECT_EQ(project->CanUndo(), 0) << "the whole task was one undo step";
    }

    Trans2dTestApp app;
    ReplaceHost host;
    // Held by pointer so that a test can put fresh, empty projects in place between two rounds.
    std::unique_ptr<KxCoorBase> project = std::make_unique<KxCoorBase>();
    std::unique_ptr<KxCoorBase> target = std::make_unique<KxCoorBase>();
    KxRecordingFeedback feedback;
    // Not owned. It refers to the dialog of the latest Start, so after a task has ended Start must
    // run again before it is used.
    KxTrans2dDialog* dialog = nullptr;
};

TEST_F(KxTrans2dDialogTest, OkMovesEveryPointByTheFitInOneUndoGroupAndUndoGivesThemBack)
{
    // The control points are the corners of a rectangle that encloses P and Q, so their spread
    // gives no reason for a question. The extra points lie at a height of 50 and the control
    // points at 100, which makes a changed height visible in either group.
    Fill({{"1", 0, 0}, {"2", 400, 0}, {"3", 400, 300}, {"4", 0, 300}}, {{"P", 150, 120}, {"Q", 380, 20}});
    Start();
    ASSERT_TRUE(dialog->IsComputed());
    EXPECT_TRUE(kxpointdialogtest::Enabled(*dialog, IDOK));
    EXPECT_NEAR(dialog->GetTransformation().GetScale(3), 1.0002, 1e-9);
    const std::vector<KxPoint3D> before = Points();
    kxpointdialogtest::Click(*dialog, IDOK);
    EXPECT_TRUE(feedback.Questions().isEmpty());
    const std::vector<KxPoint3D> after = Points();
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        const KxPoint3D expected = TrueImage(before[i].x, before[i].y, before[i].z);
        EXPECT_NEAR(after[i].x, expected.x, 1e-6) << i;
        EXPECT_NEAR(after[i].y, expected.y, 1e-6) << i;
        EXPECT_NEAR(after[i].z, before[i].z, 1e-9) << "the heights stay " << i;
    }
    ExpectOneUndoRestores(before);
}

TEST_F(KxTrans2dDialogTest, APairSwitchedOffLeavesTheFitAfterCompute)
{
    Fill({{"1", 0, 0}, {"2", 400, 0}, {"3", 400, 300}, {"4", 0, 300}, {"5", 200, 150}}, {{"P", 150, 120}}, "5");
    Start();
    ASSERT_TRUE(dialog->IsComputed());
    // "5" lies at the centroid of the other four, so with equal weights its error changes only the
    // shift, by 0.05 / 5 = 0.01 m. That leaves 0.01 m at the corners and 0.04 m at "5", well above
    // the bound here.
    EXPECT_GT(dialog->GetRecord().residuals[0], 0.005) << "the 0.05 m error stays under the elimination limit";
    const std::int64_t wrong = 4; // pairs and rows in name order: "5" is the last
    // Stands in for the user taking the tick off the row; the dialog learns of it through this
    // message.
    dialog->SendMessage(kxm::ListCheck, kxw::ListCheck{int(wrong), 0, 1, false}.encode(), 0);
    EXPECT_FALSE(dialog->IsComputed());
    EXPECT_FALSE(kxpointdialogtest::Enabled(*dialog, IDOK));
    EXPECT_TRUE(kxpointdialogtest::Enabled(*dialog, KxTrans2dDialog::kCompute));
    // The sign tells whether a pair takes part and the magnitude is its weight, so 1 becomes -1
    // and can be restored later.
    EXPECT_LT(dialog->GetWeights()[wrong], -1e-6) << "switched off, magnitude kept";
    kxpointdialogtest::Click(*dialog, IDOK);
    EXPECT_EQ(project->CanUndo(), 0) << "no stale result is applied";
    kxpointdialogtest::Click(*dialog, KxTrans2dDialog::kCompute);
    ASSERT_TRUE(dialog->IsComputed());
    // The four pairs left are exact images of each other, so only rounding remains.
    EXPECT_LT(dialog->GetRecord().residuals[0], 1e-6);
    // Read before OK, because OK overwrites the position the expected image is computed from.
    const KxPoint3D p = project->GetPoint3D(Index("P"));
    kxpointdialogtest::Click(*dialog, IDOK);
    const KxPoint3D expected = TrueImage(p.x, p.y, p.z), moved = project->GetPoint3D(Index("P"));
    EXPECT_NEAR(moved.x, expected.x, 1e-6);
    EXPECT_NEAR(moved.y, expected.y, 1e-6);
}

TEST_F(KxTrans2dDialogTest, QuestionsBeforeOkDecideWhetherThePointsMove)
{
    // Two pairs give four equations for the four unknowns of a plane similarity, so nothing is
    // left over to check them. In the clustered cases the control points span 40 m by 30 m while P
    // lies at (5000, 4000), so they cover under one percent of the extent.
    struct Case
    {
        const char* what;
        bool twoPairs;
        std::int64_t answer; // 1 "&Weiter", -2 "&Abbrechen"
        const char* message;
        bool moved;
    } const cases[] = {
        {"two pairs, cancelled", true, -2, "Nur 2 Passpunkte", false},
        {"two pairs, go on", true, 1, "Nur 2 Passpunkte", true},
        {"clustered in a corner, cancelled", false, -2, "Die Verteilung der Passpunkte ist ung", false},
        {"clustered in a corner, go on", false, 1, "Die Verteilung der Passpunkte ist ung", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The running task works on the old projects, so it has to end before they are replaced.
        kxpointdialogtest::EndDialog(host);
        project = std::make_unique<KxCoorBase>();
        target = std::make_unique<KxCoorBase>();
        if (c.twoPairs)
            Fill({{"1", 0, 0}, {"2", 400, 300}}, {{"P", 150, 120}});
        else
            Fill({{"1", 0, 0}, {"2", 40, 0}, {"3", 40, 30}}, {{"P", 5000, 4000}});
        Start();
        ASSERT_TRUE(dialog->IsComputed());
        const KxPoint3D p = project->GetPoint3D(Index("P"));
        feedback.AnswerNext(c.answer);
        // The feedback is kept over all the cases, so the number of new questions is counted from
        // here.
        const qsizetype asked = feedback.Questions().size();
        kxpointdialogtest::Click(*dialog, IDOK);
        ASSERT_EQ(feedback.Questions().size(), asked + 1);
        EXPECT_TRUE(feedback.Messages().last().startsWith(QString::fromUtf8(c.message)))
            << feedback.Messages().last().toStdString();
        const KxPoint3D now = project->GetPoint3D(Index("P"));
        // The true transformation takes P of the first two cases from (150, 120) to about
        // (1178.80, 2070.33), over 2 km away. A bound of 1 m therefore separates moved from
        // unmoved without depending on the accuracy of the fit.
        EXPECT_EQ(std::hypot(now.x - p.x, now.y - p.y) > 1.0, c.moved);
    }
}
// The planted error leaves "5" about 0.04 m off its nominal place after the transformation, which
// raises the question. The answer decides whether the host receives an index block.
TEST_F(KxTrans2dDialogTest, ControlPointsOffTheirNominalCoordinatesAreOfferedForReplacement)
{
    for (const std::int64_t answer : {std::int64_t(1), std::int64_t(-2)}) { // "&Ja", "&Nein"
        SCOPED_TRACE(answer);
        kxpointdialogtest::EndDialog(host);
        // A block from the round answered with yes must not be left over, or the check for null in
        // the next round would see it.
        host.block.reset();
        project = std::make_unique<KxCoorBase>();
        target = std::make_unique<KxCoorBase>();
        Fill({{"1", 0, 0}, {"2", 400, 0}, {"3", 400, 300}, {"4", 0, 300}, {"5", 200, 150}}, {}, "5");
        Start();
        feedback.AnswerNext(answer);
        const qsizetype asked = feedback.Questions().size();
        kxpointdialogtest::Click(*dialog, IDOK);
        // The offer is posted and not sent, so it reaches the host only when the event loop runs.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        ASSERT_EQ(feedback.Questions().size(), asked + 1);
        EXPECT_TRUE(feedback.Messages().last().startsWith(QStringLiteral("Die Passpunkte haben transformierte")));
        if (answer != 1) {
            EXPECT_EQ(host.block, nullptr);
            continue;
        }
        ASSERT_NE(host.block, nullptr);
        // Comparing addresses shows that the host gets the target's own point array.
        EXPECT_EQ(host.store, target->GetPointArray());
        // Five plan pairs, no height pair, then the target indices of the plan pairs.
        ASSERT_EQ(host.block->GetSize(), 7);
        // Two counts and then five indices make the seven entries: 5, 0 and the target points. The
        // loop below looks for each point and leaves their order open.
        EXPECT_EQ((*host.block)[0], 5);
        EXPECT_EQ((*host.block)[1], 0);
        for (const char* name : {"1", "2", "3", "4", "5"})
            EXPECT_NE(host.block->FindIndex(target->GetPointIndex(QString::fromLatin1(name), nullptr)), -1) << name;
    }
}
TEST_F(KxTrans2dDialogTest, TheReportFollowsEveryFitAndTheGivenScaleIsKept)
{
    Fill({{"1", 0, 0}, {"2", 400, 0}, {"3", 400, 300}, {"4", 0, 300}}, {{"P", 150, 120}});
    Start();
    // A reference and not a copy: it still shows the log after the clear below and sees the
    // entries of the second fit.
    const QStringList& log = app.Reports().log;
    for (const char* name : {"Trans.Helmert2D", "Trans.Helmert1", "Trans.Helmert2", "Trans.Helmert3",
                             "Trans.TransPosition", "$METHOD=Unbekannt", "FACTOR=1.0002"})
        EXPECT_TRUE(log.contains(QString::fromLatin1(name))) << name;
    app.Reports().log.clear();
    kxpointdialogtest::Click(*dialog, KxTrans2dDialog::kGivenScale);
    EXPECT_FALSE(kxpointdialogtest::Enabled(*dialog, IDOK)) << "a new scale mode needs a new fit";
    kxpointdialogtest::Type(*dialog, KxTrans2dDialog::kScaleEntered, QStringLiteral("1"));
    kxpointdialogtest::Click(*dialog, KxTrans2dDialog::kCompute);
    ASSERT_TRUE(dialog->IsComputed());
    EXPECT_NEAR(dialog->GetTransformation().GetScale(3), 1.0, 1e-12);
    // The true scale is off by 0.0002, and the corners lie 250 m from the centroid, so forcing the
    // scale to 1 leaves about 0.05 m at each of them.
    EXPECT_GT(dialog->GetRecord().residuals[0], 1e-3) << "the true scale is not 1";
    EXPECT_TRUE(log.contains(QStringLiteral("$METHOD=Gegeben")));
    EXPECT_TRUE(log.contains(QStringLiteral("FACTOR=1")));
}
TEST_F(KxTrans2dDialogTest, LettersInTheGivenScaleAreRefusedAndNothingIsFitted)
{
    Fill({{"1", 0, 0}, {"2", 400, 0}, {"3", 400, 300}, {"4", 0, 300}}, {{"P", 150, 120}});
    Start();
    kxpointdialogtest::Click(*dialog, KxTrans2dDialog::kGivenScale);
    // The third digit is the letter O, so the text begins like a number but is none as a whole.
    kxpointdialogtest::Type(*dialog, KxTrans2dDialog::kScaleEntered, QStringLiteral("1,0O2"));
    kxpointdialogtest::Click(*dialog, KxTrans2dDialog::kCompute);
    EXPECT_FALSE(dialog->IsComputed()) << "no fit with a scale of 0";
    EXPECT_EQ(feedback.Messages(), QStringList{kxw::DataExchange::MsgNumber()});
    // A number typed afterwards is fitted, so the refusal leaves the task usable.
    kxpointdialogtest::Type(*dialog, KxTrans2dDialog::kScaleEntered, QStringLiteral("1"));
    kxpointdialogtest::Click(*dialog, KxTrans2dDialog::kCompute);
    EXPECT_TRUE(dialog->IsComputed());
}

TEST_F(KxTrans2dDialogTest, TypedWeightsAreTakenButAQuestionMarkIsNot)
{
    Fill({{"1", 0, 0}, {"2", 400, 0}, {"3", 400, 300}, {"4", 0, 300}}, {});
    Start();
    KxListCtrl* list = dialog->GetList();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetItemCount(), 4);
    // The cases run one after the other on the same row and build on each other: the question mark
    // keeps 2.5 only because the case before has set it. A negative number switches the pair off
    // and is shown as a question mark, while a zero leaves the cell blank and the row unticked.
    struct Case
    {
        const char* typed;
        double weight; // the pair's weight afterwards
        const char* shown;
        int checked;
    } const cases[] = {
        {"2.5", 2.5, "2.50", 1},
        {"?", 2.5, "?", 1}, // not a weight: the cell is left as typed, the weight stays
        {"-2.5", -2.5, "?", 0},
        {"0", 0.0, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // The typed weight applies to the selected row; the last check of this test shows that
        // another row keeps its own.
        list->SetCurSel(1);
        list->SetItemText(1, 3, QString::fromLatin1(c.typed));
        // SetItemText changes only the cell; the dialog reads it when this message arrives.
        dialog->SendMessage(kxm::ListChanged, kxw::ListChange{}.encode(), 0);
        // The weights are indexed by the key of the row and not by its position in the list.
        const std::uint64_t pair = list->GetKey(1);
        EXPECT_NEAR(dialog->GetWeights()[pair], c.weight, 1e-12);
        EXPECT_EQ(list->GetItemText(1, 3).trimmed(), QString::fromLatin1(c.shown));
        EXPECT_EQ(list->GetCheck(1), c.checked);
        EXPECT_FALSE(dialog->IsComputed());
    }
    EXPECT_NEAR(dialog->GetWeights()[list->GetKey(0)], 1.0, 1e-12) << "rows not selected keep their weights";
}
/// The painted pixels at a distance from `centre` between `inner` and `outer` pixels.
int PaintedAround(const QImage& image, QPoint centre, int inner, int outer)
{
    // Counts in a ring, both radii included, so that an inner radius can leave out the symbol
    // drawn on the point itself. The centre has to lie at least the outer radius inside the image,
    // because pixels are read without a range check: (200, 250) with 30 reads 170 to 230 and 220
    // to 280. Anything not pure white counts, blended edges too.
    int painted = 0;
    for (int y = centre.y() - outer; y <= centre.y() + outer; ++y)
        for (int x = centre.x() - outer; x <= centre.x() + outer; ++x) {
            const double d = std::hypot(x - centre.x(), y - centre.y());
            if (d >= inner && d <= outer && QColor(image.pixel(x, y)) != QColor(Qt::white)) ++painted;
        }
    return painted;
}

TEST_F(KxTrans2dDialogTest, ThePreviewDrawsResidualArrowsOnlyForAComputedResult)
{
    // One pixel per metre, the plan's top left corner at (0, 400): "5" (200, 150) is at pixel (200, 250).
    Fill({{"1", 0, 0}, {"2", 400, 0}, {"3", 400, 300}, {"4", 0, 300}, {"5", 200, 150}}, {}, "5");
    Start();
    // Paints anew at each call, so the same expression shows the state before and after the pair
    // is switched off.
    const auto paint = [this] { return kxpointdialogtest::PaintTask(*dialog, 500, 500, 400.0); };
    // Control point "1" is drawn at pixel (0, 400). The spot tested lies 20 pixels away from it in
    // both directions, so a ring of up to 10 pixels does not reach it.
    const QPoint five(200, 250), one(0 + 20, 400 - 20);
    // The 0.05 m error leaves about 4 cm at "5": an arrow of about 40 pixels with its head.
    EXPECT_GT(PaintedAround(paint(), five, 12, 30), 10);
    EXPECT_EQ(PaintedAround(paint(), one, 0, 10), 0) << "nothing away from the control points";
    dialog->SendMessage(kxm::ListCheck, kxw::ListCheck{4, 0, 1, false}.encode(), 0);
    ASSERT_FALSE(dialog->IsComputed());
    EXPECT_EQ(PaintedAround(paint(), five, 12, 30), 0) << "a stale result draws no arrows";
}
TEST_F(KxTrans2dDialogTest, AClickSelectsTheRowAndACtrlClickSwitchesThePair)
{
    Fill({{"1", 0, 0}, {"2", 400, 0}, {"3", 400, 300}, {"4", 0, 300}}, {{"P", 150, 120}});
    Start();
    KxListCtrl* list = dialog->GetList();
    ASSERT_NE(list, nullptr);
    // Looks the row up by name, so the test does not rely on the order of the list; -1 means the
    // name is not listed.
    const auto rowOf = [list](const char* name) {
        for (int row = 0; row < list->GetItemCount(); ++row)
            if (list->GetItemText(row, 0).trimmed() == QLatin1String(name)) return row;
        return -1;
    };
    const int row = rowOf("3");
    ASSERT_GE(row, 0);
    const std::uint64_t pair = list->GetKey(row);
    // CatchPoint takes the index of a point in the project; the dialog finds the pair that belongs
    // to it.
    dialog->CatchPoint(Index("3"));
    EXPECT_EQ(list->GetCurSel(), row);
    EXPECT_GT(dialog->GetWeights()[pair], 1e-6) << "a plain click only selects";
    EXPECT_TRUE(dialog->IsComputed());
    // The key state is one shared instance and stays set, so the three catches that follow all
    // count as clicks with Ctrl held.
    kxw::KeyState::Instance().SetDown(kxm::VK_CONTROL, true);
    dialog->CatchPoint(Index("3"));
    EXPECT_LT(dialog->GetWeights()[pair], -1e-6);
    EXPECT_EQ(list->GetCheck(row), 0);
    EXPECT_FALSE(dialog->IsComputed());
    dialog->CatchPoint(Index("3"));
    EXPECT_NEAR(dialog->GetWeights()[pair], 1.0, 1e-12) << "switched on again with its weight";
    dialog->CatchPoint(Index("P"));
    EXPECT_EQ(list->GetCurSel(), row) << "a point without a pair changes nothing";
    // Without the reset, Ctrl would still be down for the tests that run later in the same
    // process.
    kxw::KeyState::Instance().Reset();
}
} // namespace kxtrans2ddialogtest

namespace kxtrans2ddialogtest
{
// Compares with the target points as stored, planted error included: "5" has to arrive at about
// 1235.492 east and not at its true image. Without compensation it would stay about 0.04 m away.
TEST_F(KxTrans2dDialogTest, DistributedResidualsPutTheControlPointsOnTheirNominalCoordinates)
{
    Fill({{"1", 0, 0}, {"2", 400, 0}, {"3", 400, 300}, {"4", 0, 300}, {"5", 200, 150}}, {{"P", 150, 120}}, "5");
    Start();
    ASSERT_TRUE(dialog->IsComputed());
    EXPECT_TRUE(dialog->GetCorrections().Empty()) << "no compensation before it is asked for";
    // Sets only the tick; the click that follows makes the dialog act on it. The order matters,
    // because the dialog reads the tick when it handles the click.
    dialog->CheckDlgButton(KxTransDialog::kCompensate, 1);
    kxpointdialogtest::Click(*dialog, KxTransDialog::kCompensate);
    ASSERT_FALSE(dialog->GetCorrections().Empty());
    const std::vector<KxPoint3D> before = Points();
    kxpointdialogtest::Click(*dialog, IDOK);
    // The weighted means interpolate: every active control point gets its nominal coordinates.
    for (const char* name : {"1", "2", "3", "4", "5"}) {
        const KxPoint3D nominal = target->GetPoint3D(target->GetPointIndex(QString::fromLatin1(name), nullptr));
        const KxPoint3D moved = project->GetPoint3D(Index(name));
        EXPECT_NEAR(moved.x, nominal.x, 1e-6) << name;
        EXPECT_NEAR(moved.y, nominal.y, 1e-6) << name;
    }
    // The same planted error raises this question when no compensation is chosen, so its absence
    // is the effect of the corrections.
    EXPECT_TRUE(feedback.Messages().filter(QStringLiteral("Die Passpunkte haben transformierte")).isEmpty())
        << "no offer of nominal coordinates the points already have";
    ExpectOneUndoRestores(before);
}
} // namespace kxtrans2ddialogtest

namespace kxtrans2ddialogtest
{
TEST_F(KxTrans2dDialogTest, TheCompensationMethodIsKeptForTheNextTask)
{
    // Fetches the box at each use, because every Start brings a new dialog with a box of its own.
    const auto method = [this] { return dialog->GetDlgItemAs<kxw::ComboBox>(int(KxTransDialog::kMethod)); };
    // With two different choices, at least one round has to change what was stored before, so a
    // fixed starting value could not pass both.
    for (const int chosen : {3, 1}) {
        SCOPED_TRACE(chosen);
        kxpointdialogtest::EndDialog(host);
        project = std::make_unique<KxCoorBase>();
        target = std::make_unique<KxCoorBase>();
        Fill({{"1", 0, 0}, {"2", 400, 0}, {"3", 400, 300}}, {});
        Start();
        dialog->CheckDlgButton(KxTransDialog::kCompensate, 1);
        kxpointdialogtest::Click(*dialog, KxTransDialog::kCompensate);
        method()->UserSelect(chosen);
        // The task is cancelled and not accepted, so the choice has to be kept in that case too.
        kxpointdialogtest::Click(*dialog, IDCANCEL);
        // Lets the closing of the first dialog finish before the next task starts on the same
        // projects.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        Start();
        EXPECT_EQ(method()->GetCurSel(), chosen);
    }
}
} // namespace kxtrans2ddialogtest

namespace kxtrans2ddialogtest
{
TEST_F(KxTrans2dDialogTest, ThePreviewShowsTheCorrectionsOfTheOtherPointsWhenAskedTo)
{
    Fill({{"1", 0, 0}, {"2", 400, 0}, {"3", 400, 300}, {"4", 0, 300}, {"5", 200, 150}}, {{"P", 150, 120}}, "5");
    Start();
    dialog->CheckDlgButton(KxTransDialog::kCompensate, 1);
    kxpointdialogtest::Click(*dialog, KxTransDialog::kCompensate);
    // Red pixels within 15 pixels of P, at one pixel per metre with the plan's top at 350 m.
    const auto redNearP = [this] {
        // P at (150, 120) is painted at pixel (150, 350 - 120 = 230), the centre of the square of
        // 31 by 31 pixels searched below. Only pure red counts, so symbols and lines in other
        // colours do not disturb the result.
        const QImage image = kxpointdialogtest::PaintTask(*dialog, 500, 400, 350);
        int red = 0;
        for (int x = 135; x <= 165; ++x)
            for (int y = 215; y <= 245; ++y)
                red += image.pixelColor(x, y) == QColor(255, 0, 0) ? 1 : 0;
        return red;
    };
    EXPECT_EQ(redNearP(), 0) << "the corrections are not shown unless asked to";
    dialog->CheckDlgButton(KxTransDialog::kShowCorrections, 1);
    kxpointdialogtest::Click(*dialog, KxTransDialog::kShowCorrections);
    EXPECT_GT(redNearP(), 3);
}
} // namespace kxtrans2ddialogtest

namespace kxtrans2ddialogtest
{
// Gives "5" a factor of 0 through the list cell, the way a user types it. The change makes the
// result stale, so a new fit is needed before OK takes it over.
TEST_F(KxTrans2dDialogTest, ATypedFactorOfZeroLeavesItsPairsResidual)
{
    Fill({{"1", 0, 0}, {"2", 400, 0}, {"3", 400, 300}, {"4", 0, 300}, {"5", 200, 150}}, {}, "5");
    Start();
    dialog->CheckDlgButton(KxTransDialog::kCompensate, 1);
    kxpointdialogtest::Click(*dialog, KxTransDialog::kCompensate);
    KxListCtrl* list = dialog->GetList();
    ASSERT_EQ(list->GetColumnCount(), 5) << "the factor column comes with the compensation";
    // The rows are in name order and the name is the last of five, so row and pair number are both
    // 4 and the number also serves as the index into the factors.
    const int row = 4; // "5"
    EXPECT_EQ(list->GetItemText(row, 4).trimmed(), QStringLiteral("1.00"));
    list->SetCurSel(row);
    list->SetItemText(row, 4, QStringLiteral("0"));
    dialog->SendMessage(kxm::ListChanged, kxw::ListChange{kxw::ListChange::Changed}.encode(),
                        list->GetSafeHwnd().toLParam());
    EXPECT_EQ(dialog->GetFactors()[row], 0.0);
    EXPECT_FALSE(dialog->IsComputed());
    kxpointdialogtest::Click(*dialog, KxTransDialog::kCompute);
    kxpointdialogtest::Click(*dialog, IDOK);
    // The distance in plan between the moved point and its nominal position. It stays near 0.04 m
    // for "5", whose factor is 0, and vanishes for "1", whose factor is still 1.
    const auto offNominal = [this](const char* name) {
        const KxPoint3D nominal = target->GetPoint3D(target->GetPointIndex(QString::fromLatin1(name), nullptr));
        const KxPoint3D moved = project->GetPoint3D(Index(name));
        return std::hypot(moved.x - nominal.x, moved.y - nominal.y);
    };
    EXPECT_GT(offNominal("5"), 0.01) << "its residual is not distributed";
    EXPECT_LT(offNominal("1"), 1e-6);
}
} // namespace kxtrans2ddialogtest

namespace kxtrans2ddialogtest
{
TEST_F(KxTrans2dDialogTest, TheListTakesTheChangeOfSizeAndTheSizeIsKeptForTheNextTask)
{
    Fill({{"1", 0, 0}, {"2", 400, 0}, {"3", 400, 300}}, {});
    Start();
    QWidget* window = dialog->GetWidget();
    // Kept for the end of the test, where the stored size is set back.
    const QSize initial = window->size();
    const QRect list = dialog->GetDlgItem(int(KxTransDialog::kList))->GetWidget()->geometry();
    const QRect ok = dialog->GetDlgItem(IDOK)->GetWidget()->geometry();
    window->resize(initial + QSize(200, 100));
    // The controls are placed while events are processed, so their geometry is read only after
    // this.
    QCoreApplication::processEvents();
    const QRect wider = dialog->GetDlgItem(int(KxTransDialog::kList))->GetWidget()->geometry();
    EXPECT_NEAR(wider.width() - list.width(), 200, 2);
    EXPECT_NEAR(wider.height() - list.height(), 100, 2);
    const QRect movedOk = dialog->GetDlgItem(IDOK)->GetWidget()->geometry();
    EXPECT_EQ(movedOk.top() - ok.top(), 100) << "the rows below the list move down";
    // The window grew by 200 pixels; 150 leaves some room and still shows that the button follows
    // the right edge.
    EXPECT_GT(movedOk.right(), ok.right() + 150) << "the buttons keep to the right edge";
    const QSize enlarged = window->size();
    // Closing the dialog stores its size, also on Cancel; the next Start opens with it.
    kxpointdialogtest::Click(*dialog, IDCANCEL);
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    Start();
    EXPECT_EQ(dialog->GetWidget()->size(), enlarged) << "kept without growing by the frame";
    const QRect restoredList = dialog->GetDlgItem(int(KxTransDialog::kList))->GetWidget()->geometry();
    EXPECT_EQ(restoredList.size(), wider.size()) << "the list of a task opened large is large";
    // The next tests find the template's size again.
    dialog->GetWidget()->resize(initial);
    QCoreApplication::processEvents();
    // The size is written on closing, so the dialog is closed once more after the resize;
    // otherwise the enlarged size would stay stored for later tests.
    kxpointdialogtest::Click(*dialog, IDCANCEL);
}

TEST_F(KxTrans2dDialogTest, AClickedRowMakesItsProjectPointTheHotPoint)
{
    Fill({{"1", 0, 0}, {"2", 400, 0}, {"3", 400, 300}}, {{"P", 150, 120}});
    Start();
    KxListCtrl* list = dialog->GetList();
    ASSERT_NE(list, nullptr);
    const auto click = [&](int row, int kind) {
        dialog->SendMessage(kxm::ListClick, kxw::ListClick{row, 0, kind}.encode(), list->GetSafeHwnd().toLParam());
    };
    // Moving the focus sends the same message with another kind, and the dialog has to tell the
    // two apart.
    click(2, kxw::ListClick::FocusMove);
    EXPECT_LT(dialog->GetHotPoint(), 0) << "only a click selects the hot point";
    click(2, kxw::ListClick::Left);
    const std::uint64_t pair = list->GetKey(2);
    // The point index is looked up by the name in the row, because a row number or pair key is not
    // an index into the project.
    const std::int64_t expected = Index(list->GetItemText(2, 0).trimmed().toLatin1().constData());
    EXPECT_EQ(dialog->GetHotPoint(), expected) << pair;
    unsigned kind = 9;
    EXPECT_EQ(project->GetActiveItem(&kind), expected) << "and the project's active point";
    // The list has three rows, so 7 is beyond its end, and the message has to be ignored without
    // reading a row.
    click(7, kxw::ListClick::Left);
    EXPECT_EQ(dialog->GetHotPoint(), expected) << "a row that is not there changes nothing";
}

// Checks what the task hands to a caller: the parameters only after OK, the corrections already
// before it and once per coordinate. As the test takes the corrections before OK, the project is
// moved by the plain transformation, and P has to match the image computed from the parameters
// alone.
TEST_F(KxTrans2dDialogTest, TheParametersAfterOkAndTheCorrectionsHandedOutOnce)
{
    Fill({{"1", 0, 0}, {"2", 400, 0}, {"3", 400, 300}, {"4", 0, 300}, {"5", 200, 150}}, {{"P", 150, 120}}, "5");
    Start();
    double params[8] = {};
    KxTransformation taken;
    EXPECT_FALSE(dialog->GetParams(params)) << "not before the task ended accepted";
    EXPECT_FALSE(dialog->TakeParams(taken, 3));
    EXPECT_TRUE(dialog->DetachEastCorrections().empty()) << "no compensation, no corrections";
    dialog->CheckDlgButton(KxTransDialog::kCompensate, 1);
    kxpointdialogtest::Click(*dialog, KxTransDialog::kCompensate);
    // A copy made before the arrays are detached, because detaching empties what the dialog holds.
    const KxCtrlCorrections corrections = dialog->GetCorrections();
    const std::size_t n = std::size_t(project->GetPointCount());
    ASSERT_EQ(corrections.east.size(), n);
    for (const bool north : {false, true}) {
        const std::vector<double> cells = north ? dialog->DetachNorthCorrections() : dialog->DetachEastCorrections();
        // The first half holds the point indices and the second half the corrections. With the
        // five control points and P, n is 6: cells 0 to 5 are indices, cells 6 to 11 values, and
        // the correction of P is in cell 11.
        ASSERT_EQ(cells.size(), 2 * n) << north;
        for (std::size_t j = 0; j < n; ++j) {
            std::int64_t index = -1;
            // The index is stored as the bits of a 64-bit integer inside a double, so it has to be
            // copied out bytewise; a numeric conversion would give another value.
            std::memcpy(&index, &cells[j], sizeof index);
            EXPECT_EQ(index, std::int64_t(j)) << north;
            EXPECT_EQ(cells[n + j], north ? corrections.north[j] : corrections.east[j]) << north << j;
        }
        EXPECT_TRUE((north ? dialog->DetachNorthCorrections() : dialog->DetachEastCorrections()).empty())
            << "handed out once " << north;
    }
    const KxPoint3D p = project->GetPoint3D(Index("P"));
    kxpointdialogtest::Click(*dialog, IDOK);
    ASSERT_TRUE(dialog->GetParams(params));
    ASSERT_TRUE(dialog->TakeParams(taken, 3));
    const KxPoint3D moved = project->GetPoint3D(Index("P"));
    const KxPoint image = taken.TransPoint(p.x, p.y);
    EXPECT_NEAR(moved.x, image.x, 1e-6) << "the taker applies the corrections it took; the project got none";
    EXPECT_NEAR(moved.y, image.y, 1e-6);
    // Element 0 is the east shift, and elements 3 and 4 are the factors of east and north, as in
    // the formula of TrueImage. The shift comes out near 1000.01, because the planted 0.05 m is
    // shared by five pairs.
    EXPECT_NEAR(params[0] + params[3] * p.x + params[4] * p.y, image.x, 1e-6);
}

TEST_F(KxTrans2dDialogTest, WithTheGridTheNamesTurnWithTheRotation)
{
    Fill({{"1", 0, 0}, {"2", 400, 0}, {"3", 400, 300}}, {});
    Start();
    const auto escapements = [this] {
        // A recording device keeps the direction of each text, which could not be read from
        // painted pixels. The angle is in tenths of a degree, so 17.19 degrees become 172.
        kxw::RecordingDC dc;
        dialog->Draw(&dc, 1.0, 0.0, 1.0, 400.0, 0, 1.0);
        EXPECT_EQ(dc.GetTextEscapement(), 0) << "the drawing gives the direction back";
        QList<int> turns;
        for (const kxw::RecordingDC::Op& op : dc.OpsOf(kxw::RecordingDC::Op::Text))
            turns << op.escapement;
        return turns;
    };
    // Three control points give three names, and without the grid they are written horizontally.
    EXPECT_EQ(escapements(), QList<int>(3, 0));
    dialog->CheckDlgButton(KxTransDialog::kGrid, 1);
    kxpointdialogtest::Click(*dialog, KxTransDialog::kGrid);
    // 0.3 rad = 19.0986 gon = 17.19 degrees.
    EXPECT_EQ(escapements(), QList<int>(3, 172));
}

TEST_F(KxTrans2dDialogTest, TheRotationIsShownInTheUsersAngleUnit)
{
    // Has to exist before Start, because the text checked below is already filled in by the first
    // fit.
    const kxpointdialogtest::DegreesScope degrees(app, 3);
    Fill({{"1", 0, 0}, {"2", 400, 0}, {"3", 400, 300}}, {});
    Start();
    // 0.3 rad = 17°11'19"
    EXPECT_TRUE(kxpointdialogtest::Text(*dialog, KxTrans2dDialog::kRotation).startsWith(QString::fromUtf8("17°11'")))
        << kxpointdialogtest::Text(*dialog, KxTrans2dDialog::kRotation).toStdString();
}
} // namespace kxtrans2ddialogtest

namespace kxtrans2ddialogtest
{
/// The plane fit of the point computations between the project's points and the target, shown for review as asked.
class KxTrans2dReviewTest : public KxTrans2dDialogTest
{
protected:
    std::unique_ptr<KxTransformation> Fit(int review, double limit)
    {
        KxCtrlTransformRequest request;
        request.kind = 3;
        request.review = review;
        request.limit = limit;
        request.title = QStringLiteral("Station S");
        // Set back before each call, so a true left by an earlier fit cannot be taken for the
        // result of this one.
        cancelled = false;
        return KxCtrlTransform::Transform(project->GetPointArray(), target->GetPointArray(), request, nullptr,
                                          &cancelled);
    }
    /// The fit carries the true transformation's images within 1e-6 m.
    static bool IsTrue(const KxTransformation& fit)
    {
        // Two points would already determine a plane similarity. The third lies outside the
        // control points, where an error in rotation or scale shows more strongly.
        for (const KxPoint p : {KxPoint(0, 0), KxPoint(400, 300), KxPoint(-250, 800)}) {
            const KxPoint moved = fit.TransPoint(p.x, p.y);
            const KxPoint3D expected = TrueImage(p.x, p.y, 0);
            if (std::hypot(moved.x - expected.x, moved.y - expected.y) > 1e-6) return false;
        }
        return true;
    }

    // A review blocks the call to Fit until it is closed, so what happens in the dialog has to be
    // registered here beforehand.
    kxw::test::ModalDriver modal;
    bool cancelled = false;
};

// Runs the fit with a limit of 0.1 m. The blunder of 0.5 m leaves about 0.4 m at "5" and goes over
// the limit, while 0.05 m leaves about 0.04 m and stays below it, so in the second case there is
// nothing to review.
TEST_F(KxTrans2dReviewTest, AFitWithAnEliminatedPairIsShownAndAcceptedAsReviewed)
{
    // A blunder of 0.5 m at "5" is eliminated (limit 0.1 m); 0.05 m stays.
    struct Case
    {
        const char* what;
        int review;
        double planted;
        bool shown;
    } const cases[] = {
        {"never", 0, 0.5, false},
        {"when eliminated, nothing was", 1, 0.05, false},
        {"when eliminated", 1, 0.5, true},
    };
    for (const Case& c : cases) {
        project = std::make_unique<KxCoorBase>();
        target = std::make_unique<KxCoorBase>();
        Fill({{"1", 0, 0}, {"2", 400, 0}, {"3", 400, 300}, {"4", 0, 300}, {"5", 200, 150}}, {}, "5", c.planted);
        // Written by the script through references; that is valid because the dialog opens and
        // closes during the call to Fit in the same round.
        QString heading;
        QStringList weights;
        if (c.shown)
            modal.onModal(KxTrans2dDialog::kTemplate, [&](kxw::test::UiProbe& probe) {
                heading = probe.text(KxTransDialog::kHeading);
                auto* review = dynamic_cast<KxTrans2dDialog*>(probe.dialog());
                ASSERT_NE(review, nullptr);
                for (int row = 0; row < review->GetList()->GetItemCount(); ++row)
                    weights << review->GetList()->GetItemText(row, 3).trimmed();
                EXPECT_FALSE(probe.enabled(KxTransDialog::kCompensate)) << "the project's controls are off";
                EXPECT_EQ(review->GetList()->GetColumnCount(), 6) << "with bearing and distance";
                probe.click(IDOK);
            });
        // The list of dialogs grows over all cases, so each case counts only what has been added.
        const qsizetype before = modal.dialogs().size();
        const std::unique_ptr<KxTransformation> fit = Fit(c.review, 0.1);
        ASSERT_NE(fit, nullptr) << c.what;
        EXPECT_EQ(modal.dialogs().size() - before, c.shown ? 1 : 0) << c.what;
        EXPECT_FALSE(cancelled) << c.what;
        if (!c.shown) continue;
        EXPECT_EQ(heading, QStringLiteral("Station S"));
        EXPECT_EQ(weights, (QStringList{"1.00", "1.00", "1.00", "1.00", "?"})) << "the eliminated pair is off";
        EXPECT_TRUE(IsTrue(*fit)) << "the fit without the eliminated pair";
    }
}

TEST_F(KxTrans2dReviewTest, APairSwitchedOffInTheReviewLeavesTheReturnedFit)
{
    Fill({{"1", 0, 0}, {"2", 400, 0}, {"3", 400, 300}, {"4", 0, 300}, {"5", 200, 150}}, {}, "5");
    // The counterpart without a review: the 0.05 m shifts the fit by 0.01 m, far beyond the 1e-6 m
    // that IsTrue allows. The reviewed fit can therefore be true only because the pair was
    // switched off in the dialog.
    const std::unique_ptr<KxTransformation> unreviewed = Fit(0, 0.1);
    ASSERT_NE(unreviewed, nullptr);
    ASSERT_FALSE(IsTrue(*unreviewed)) << "the 0.05 m at 5 is in the fit";
    modal.onModal(KxTrans2dDialog::kTemplate, [](kxw::test::UiProbe& probe) {
        auto* review = dynamic_cast<KxTrans2dDialog*>(probe.dialog());
        ASSERT_NE(review, nullptr);
        review->SendMessage(kxm::ListCheck, kxw::ListCheck{4, 0, 1, false}.encode(), 0);
        EXPECT_FALSE(probe.enabled(IDOK)) << "stale until computed again";
        // Switching the pair off disables OK, so the new fit has to come first.
        probe.click(KxTrans2dDialog::kCompute);
        probe.click(IDOK);
    });
    const std::unique_ptr<KxTransformation> reviewed = Fit(2, 0.1);
    ASSERT_NE(reviewed, nullptr);
    EXPECT_TRUE(IsTrue(*reviewed));
    // A script left unused would mean that the review never appeared.
    EXPECT_TRUE(modal.unusedScripts().isEmpty());
}

TEST_F(KxTrans2dReviewTest, AHeightFitIsReviewedInTheHeightTask)
{
    // The target heights 0.25 m above the project's, "C" 0.4 m more: it is eliminated and the review shown.
    const Named points[] = {{"A", 0, 0}, {"B", 100, 0}, {"C", 50, 80}, {"D", 0, 90}};
    // The project heights are 100, 110, 105 and 100. The target has "C" at 105.65 instead of
    // 105.25, and the other three agree on a shift of 0.25 m, so 123 goes to 123.25 once "C" is
    // out.
    for (const Named& p : points) {
        const double z = 100 + p.x / 10;
        kxpointdialogtest::AddPoint(*project, p.name, p.x, p.y, z, 7);
        kxpointdialogtest::AddPoint(*target, p.name, p.x, p.y, z + 0.25 + (QByteArray(p.name) == "C" ? 0.4 : 0.0), 7);
    }
    QString heading;
    QStringList weights;
    // Starts as true so that the expected false can come only from the script; the flag for
    // cancelling below starts as true for the same reason.
    bool freeScale = true;
    modal.onModal(KxTrans1dDialog::kTemplate, [&](kxw::test::UiProbe& probe) {
        heading = probe.text(KxTransDialog::kHeading);
        freeScale = probe.enabled(KxTransDialog::kFreeScale);
        auto* review = dynamic_cast<KxTrans1dDialog*>(probe.dialog());
        ASSERT_NE(review, nullptr);
        // The weight is in column 2 of the height list, while the plan list has it in column 3.
        for (int row = 0; row < review->GetList()->GetItemCount(); ++row)
            weights << review->GetList()->GetItemText(row, 2).trimmed();
        probe.click(IDOK);
    });
    KxCtrlTransformRequest request;
    request.kind = 4;
    request.review = 1;
    request.title = QStringLiteral("Höhen");
    bool heightCancelled = true;
    const std::unique_ptr<KxTransformation> fit =
        KxCtrlTransform::Transform(project->GetPointArray(), target->GetPointArray(), request, nullptr, &heightCancelled);
    ASSERT_NE(fit, nullptr);
    EXPECT_FALSE(heightCancelled);
    EXPECT_EQ(modal.dialogs(), QList<unsigned>{KxTrans1dDialog::kTemplate});
    EXPECT_EQ(heading, QStringLiteral("Höhen"));
    EXPECT_FALSE(freeScale) << "the scale stays given";
    EXPECT_EQ(weights, (QStringList{"1.00", "1.00", "?", "1.00"}));
    EXPECT_NEAR(fit->TransHeight(123.0), 123.25, 1e-9);
}

TEST_F(KxTrans2dReviewTest, AFitInPlanAndHeightIsReviewedInThePlanAndHeightTask)
{
    // The plane moved by the true transformation, the heights 0.25 m up; "Q" has a height only.
    Fill({{"1", 0, 0}, {"2", 400, 0}, {"3", 400, 300}, {"4", 0, 300}}, {});
    // Fill gives both projects a height of 100; raising the target to 100.25 makes these pairs
    // agree with "Q", which goes from 80 to 80.25.
    for (const char* name : {"1", "2", "3", "4"}) {
        const std::int64_t t = target->GetPointIndex(QString::fromLatin1(name), nullptr);
        ASSERT_TRUE(target->SetTaskPointHeight(t, 100.25, feedback));
    }
    kxpointdialogtest::AddPoint(*project, "Q", 0, 0, 80, 4);
    kxpointdialogtest::AddPoint(*target, "Q", 0, 0, 80.25, 4);
    int planRows = 0, heightRows = 0;
    QString heading;
    modal.onModal(KxTrans2DhDialog::kTemplate, [&](kxw::test::UiProbe& probe) {
        heading = probe.text(KxTransDialog::kHeading);
        auto* review = dynamic_cast<KxTrans2DhDialog*>(probe.dialog());
        ASSERT_NE(review, nullptr);
        planRows = review->GetList()->GetItemCount();
        heightRows = review->GetHeightList()->GetItemCount();
        probe.click(IDOK);
    });
    KxCtrlTransformRequest request;
    request.kind = 7;
    request.review = 2;
    request.title = QStringLiteral("Lage und Höhe");
    const std::unique_ptr<KxTransformation> fit =
        KxCtrlTransform::Transform(project->GetPointArray(), target->GetPointArray(), request, nullptr, &cancelled);
    ASSERT_NE(fit, nullptr);
    EXPECT_EQ(modal.dialogs(), QList<unsigned>{KxTrans2DhDialog::kTemplate});
    EXPECT_EQ(heading, QStringLiteral("Lage und Höhe"));
    EXPECT_EQ(planRows, 4);
    // The four control points have plan and height, so "Q" makes the fifth height pair without
    // entering the plan fit.
    EXPECT_EQ(heightRows, 5) << "Q takes part in the heights only";
    EXPECT_TRUE(IsTrue(*fit));
    EXPECT_NEAR(fit->TransHeight(80.0), 80.25, 1e-9);
}

// Closes the review by the window and not by OK. The flag is checked along with the null result,
// because null alone would not tell that the user had ended it.
TEST_F(KxTrans2dReviewTest, AReviewClosedWithoutOkGivesNoFit)
{
    Fill({{"1", 0, 0}, {"2", 400, 0}, {"3", 400, 300}}, {});
    modal.onModal(KxTrans2dDialog::kTemplate, [](kxw::test::UiProbe& probe) { probe.close(); });
    EXPECT_EQ(Fit(2, 0.1), nullptr);
    EXPECT_TRUE(cancelled);
}
} // namespace kxtrans2ddialogtest
