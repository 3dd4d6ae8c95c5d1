// The dialog that loads points from a second open project: the point choice after the source, the transformation
// controls, the messages of too few control points, the fit worked out in the control-point review, and OK.

#include "ptcalc/ui/KxLoadDbDialog.h"

#include "KxObsListFiles.h"
#include "api/KxProject.h"
#include "ctrltrans/KxCtrlTransform.h"
#include "platform/KxCtrl.h"
#include "platform/KxMessageMap.h"
#include "platform/KxMessages.h"
#include "points/KxPointArray.h"
#include "ptcalc/KxLoadDb.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTestProject.h"

#include <QCoreApplication>
#include <QWidget>
#include <gtest/gtest.h>

namespace kxloaddbdialogtest
{
/// The project view that hosts the task: it counts the ends of the task.
class LoadDbHost : public kxw::Wnd
{
public:
    // The comma operator counts first and then yields 0 as the result of the message.
    kxw::LRESULT CountEnd() { return ++ended, 0; }
    // The tests expect 1 after OnOK: a task that ended twice would be caught as well as one that
    // never ended.
    int ended = 0;
    KXW_DECLARE_MAP();
};
// The dialog gets this host as its parent, so the end of the task arrives here. Without the entry
// `ended` would stay 0.
KXW_MAP(LoadDbHost, kxw::Wnd).on(kxm::TaskEnded, &LoadDbHost::CountEnd);

struct LoadDbPoint
{
    // Latin-1 text, which LoadDbFill converts before it reaches the store.
    const char* name;
    double x, y, z;
    std::uint32_t validity;
};

/// Adds the points with the views locked, as a load does: unlocking counts them.
void LoadDbFill(KxProject& project, const std::vector<LoadDbPoint>& points)
{
    project.LockView(1);
    // One variable serves all the calls, since AddPoint takes it by address and may write to it.
    int mode = 0;
    for (const LoadDbPoint& p : points) {
        // The string needs a variable of its own: utf16() points into its buffer, which has to
        // live until AddPoint returns.
        const QString name = QString::fromLatin1(p.name);
        project.GetPointArray()->AddPoint(reinterpret_cast<const char16_t*>(name.utf16()), p.validity, p.x, p.y, p.z,
                                          nullptr, nullptr, -1, &mode, 1);
    }
    project.LockView(0);
}

/// The review that the control-point dialog would be: it moves the fitted east shift by `eastShift` and accepts.
struct LoadDbReview
{
    // Counts the reviews, so that a test can tell one call of the dialog from none or several.
    int calls = 0;
    unsigned mask = 0;
    // The reviewer found on construction. The destructor puts it back, so the replacement doesn't
    // reach into later tests.
    KxCtrlTransform::Reviewer previous;
    // The installed function captures `this`, so the object must stay where it is while it is the
    // reviewer. A local variable of the test that lives until its end does that.
    explicit LoadDbReview(double eastShift)
    {
        previous = KxCtrlTransform::SetReviewer([this, eastShift](KxCtrlReview& review) {
            ++calls;
            mask = review.mask;
            double params[8];
            review.transformation->GetParams(params, 8);
            // Only the first of the eight values moves; the others go back as they were read. With
            // a fitted shift of 100 and an `eastShift` of 0.5 the transformation then moves points
            // by 100.5.
            params[0] += eastShift;
            review.transformation->SetParams(params, 8);
            // True accepts the review, so the changed transformation is the one the dialog goes on
            // with.
            return true;
        });
    }
    // Runs when an ASSERT leaves the test early, too.
    ~LoadDbReview() { KxCtrlTransform::SetReviewer(previous); }
};

// Runs the dialog on two open projects without a user: the tests set the controls, call the
// handlers themselves and read back states, labels and recorded messages.
class KxLoadDbDialogTest : public KxObsListFiles
{
protected:
    void SetUp() override
    {
        KxObsListFiles::SetUp();
        // Undo and the dialog report to the same recorder, so a comparison with the whole message
        // list covers both.
        m_active.SetUndoFeedback(&m_feedback);
        // The dialog finds its source among the open projects, so this list must stand before
        // Open().
        KxTestProject::SetOpenProjects({&m_active, &m_second});
        m_host.Create(new QWidget);
    }
    void TearDown() override
    {
        // The dialog goes while its host still exists. In a test that never opened one the pointer
        // is null and the delete does nothing.
        delete m_dialog;
        QCoreApplication::processEvents();
        // The list holds pointers to the fixture's projects, so it is emptied before these members
        // are destroyed.
        KxTestProject::SetOpenProjects({});
        KxObsListFiles::TearDown();
    }
    /// The second project: the active project's points C1..C3 shifted by (-100, -200, -10), and N1, N2.
    void FillShifted()
    {
        // The differences are the same at all three shared points, for C2 1100 - 1000, 2000 - 1800
        // and 51 - 41. The fit is therefore a pure shift of (100, 200, 10), and N1 (950, 1900, 45)
        // belongs at (1050, 2100, 55).
        LoadDbFill(*m_active, {{"C1", 1000, 2000, 50, 7}, {"C2", 1100, 2000, 51, 7}, {"C3", 1000, 2150, 52, 7}});
        LoadDbFill(*m_second, {{"C1", 900, 1800, 40, 7},
                               {"C2", 1000, 1800, 41, 7},
                               {"C3", 900, 1950, 42, 7},
                               {"N1", 950, 1900, 45, 7},
                               {"N2", 980, 1850, 46, 7}});
    }
    // Called once in a test, after the projects are filled and their points selected: the checks
    // right after it expect the labels and radios to show that state. TearDown deletes the one
    // dialog kept in `m_dialog`.
    void Open()
    {
        m_dialog = new KxLoadDbDialog(&m_host, m_active.base());
        // Set before a box is ticked, so that the messages of the handlers land in the recorder.
        m_dialog->SetFeedback(m_feedback);
    }
    // Stands in for a click on one of the two transformation boxes. A number other than that of
    // the position box runs the height handler.
    void Tick(unsigned box)
    {
        // The box is ticked before the handler runs, as with a real click. The handler may take
        // the tick away again, which the tests on missing control points check.
        m_dialog->CheckDlgButton(int(box), 1);
        if (box == KxLoadDbDialog::kTransformPosition)
            m_dialog->OnTransformPosition();
        else
            m_dialog->OnTransformHeight();
    }
    // Marks one radio and clears the other two before the handler runs, so the handler sees
    // exactly one choice.
    void Choose(unsigned radio)
    {
        for (unsigned id : {unsigned(KxLoadDbDialog::kActivePoint), unsigned(KxLoadDbDialog::kSelectedPoints),
                            unsigned(KxLoadDbDialog::kAllPoints)})
            m_dialog->CheckDlgButton(int(id), id == radio ? 1 : 0);
        m_dialog->OnSelectionChanged();
    }
    bool Enabled(unsigned id) const { return m_dialog->GetDlgItem(int(id))->IsWindowEnabled(); }
    QString Text(unsigned id) const { return m_dialog->GetDlgItemText(int(id)); }
    KxPoint3D Point(const char* name) const
    {
        const std::int64_t index = m_active->GetPointIndex(QString::fromLatin1(name), nullptr);
        // A missing point gives 1e100 in each coordinate, so a comparison with a real value fails
        // instead of a point being read at a negative index.
        return index >= 0 ? m_active->GetPoint3D(index) : KxPoint3D(1e100, 1e100, 1e100);
    }

    KxTestProject m_active;
    KxTestProject m_second;
    KxRecordingFeedback m_feedback;
    LoadDbHost m_host;
    // Null until Open().
    KxLoadDbDialog* m_dialog = nullptr;
};
} // namespace kxloaddbdialogtest

using kxloaddbdialogtest::KxLoadDbDialogTest;
using kxloaddbdialogtest::LoadDbFill;

// With nothing active and nothing selected in the source, all points is the one choice left, and
// it is the choice that allows a transformation.
TEST_F(KxLoadDbDialogTest, ASourceWithoutActiveAndSelectedPointsStartsAtAllPoints)
{
    FillShifted();
    Open();
    // Nobody has picked a project yet: the only other project with points is preset.
    EXPECT_EQ(m_dialog->GetLoadSource(), m_second.get());
    // The name of the active point follows the blank. Here there is none, so the label ends with
    // it.
    EXPECT_EQ(Text(KxLoadDbDialog::kActivePoint), QStringLiteral("Aktiver Punkt "));
    EXPECT_FALSE(Enabled(KxLoadDbDialog::kActivePoint));
    EXPECT_EQ(Text(KxLoadDbDialog::kSelectedPoints), QStringLiteral("&Selektierte Punkte (0)"));
    EXPECT_FALSE(Enabled(KxLoadDbDialog::kSelectedPoints));
    EXPECT_EQ(m_dialog->GetSelection(), KxLoadDb::kAllPoints);
    EXPECT_EQ(m_dialog->IsDlgButtonChecked(KxLoadDbDialog::kAllPoints), 1);
    EXPECT_TRUE(Enabled(KxLoadDbDialog::kTransformPosition));
    EXPECT_TRUE(Enabled(KxLoadDbDialog::kTransformHeight));
    // Without a state the buttons of the control-point dialog stay off.
    EXPECT_FALSE(Enabled(KxLoadDbDialog::kPositionDialog));
}

// With both an active point and selected points the dialog starts at the selected ones. The
// transformation is locked then, because it is offered for all points only.
TEST_F(KxLoadDbDialogTest, TheActiveAndTheSelectedPointsOfTheSourceNameTheRadiosAndLockTheTransformation)
{
    FillShifted();
    // N1 is both active and selected, so it names the first radio and counts among the two of the
    // second.
    m_second.ActivateItem(0, m_second->GetPointIndex(QStringLiteral("N1"), nullptr));
    m_second->SetPointSel(m_second->GetPointIndex(QStringLiteral("N1"), nullptr), 1);
    m_second->SetPointSel(m_second->GetPointIndex(QStringLiteral("N2"), nullptr), 1);
    Open();
    EXPECT_EQ(Text(KxLoadDbDialog::kActivePoint), QStringLiteral("Aktiver Punkt N1"));
    EXPECT_TRUE(Enabled(KxLoadDbDialog::kActivePoint));
    EXPECT_EQ(Text(KxLoadDbDialog::kSelectedPoints), QStringLiteral("&Selektierte Punkte (2)"));
    EXPECT_EQ(m_dialog->GetSelection(), KxLoadDb::kSelectedPoints);
    EXPECT_FALSE(Enabled(KxLoadDbDialog::kTransformPosition));
    EXPECT_FALSE(Enabled(KxLoadDbDialog::kHeightDialog));
    // No state text is shown beside a locked transformation.
    EXPECT_TRUE(Text(KxLoadDbDialog::kPositionLabel).isEmpty());
}

// A height shift follows from one pair, here 50 - 40 = 10, while a fit in position needs at least
// two.
TEST_F(KxLoadDbDialogTest, OneCommonPointCarriesTheHeightShiftButNotThePosition)
{
    // X exists only in the active project and N1 only in the source, which leaves C1 as the single
    // pair.
    LoadDbFill(*m_active, {{"C1", 1000, 2000, 50, 7}, {"X", 5, 5, 5, 7}});
    LoadDbFill(*m_second, {{"C1", 900, 1800, 40, 7}, {"N1", 950, 1900, 45, 7}});
    Open();
    Tick(KxLoadDbDialog::kTransformHeight);
    EXPECT_EQ(m_dialog->GetHeightState(), KxLoadDbDialog::kAutomatic);
    EXPECT_EQ(Text(KxLoadDbDialog::kHeightLabel), QStringLiteral("Automatisch"));
    // Checked before the position is ticked, so the message that follows can come from the
    // position alone.
    EXPECT_TRUE(m_feedback.Messages().isEmpty());
    Tick(KxLoadDbDialog::kTransformPosition);
    EXPECT_EQ(m_feedback.Messages(),
              QStringList{QStringLiteral(
                  "Zu wenig oder ungenügende Passpunkte zur Durchführung der gewünschten Transformation.")});
    // The refused handler clears the box again, so the control agrees with the state.
    EXPECT_EQ(m_dialog->IsDlgButtonChecked(KxLoadDbDialog::kTransformPosition), 0);
    EXPECT_EQ(m_dialog->GetPositionState(), KxLoadDbDialog::kNoTransformation);
    EXPECT_TRUE(Text(KxLoadDbDialog::kPositionLabel).isEmpty());
    m_dialog->OnOK();
    EXPECT_EQ(m_host.ended, 1);
    // The refused position leaves the height fit standing: x stays at 950 and z becomes 45 + 10 =
    // 55.
    EXPECT_DOUBLE_EQ(Point("N1").x, 950.0);
    EXPECT_DOUBLE_EQ(Point("N1").z, 55.0);
}

// No pair at all has a message of its own, different from the one for too few pairs.
TEST_F(KxLoadDbDialogTest, NoCommonPointIsTold)
{
    LoadDbFill(*m_active, {{"A", 1000, 2000, 50, 7}});
    LoadDbFill(*m_second, {{"B", 900, 1800, 40, 7}});
    Open();
    Tick(KxLoadDbDialog::kTransformPosition);
    EXPECT_EQ(m_feedback.Messages(),
              QStringList{QStringLiteral("Es wurde kein Passpunkt (gleichnamiges Punktepaar) gefunden.")});
    EXPECT_EQ(m_dialog->IsDlgButtonChecked(KxLoadDbDialog::kTransformPosition), 0);
}

TEST_F(KxLoadDbDialogTest, TheReviewedPositionFitIsLoadedInOneUndoStep)
{
    FillShifted();
    Open();
    // Both parts are fitted, so the test can show that the review of the position leaves the
    // height alone.
    Tick(KxLoadDbDialog::kTransformPosition);
    Tick(KxLoadDbDialog::kTransformHeight);
    ASSERT_EQ(m_dialog->GetPositionState(), KxLoadDbDialog::kAutomatic);
    EXPECT_EQ(Text(KxLoadDbDialog::kPositionLabel), QStringLiteral("Automatisch"));
    ASSERT_TRUE(Enabled(KxLoadDbDialog::kPositionDialog));
    // Must be installed before OnPositionDialog(), which runs the review.
    kxloaddbdialogtest::LoadDbReview review(0.5);
    m_dialog->OnPositionDialog();
    EXPECT_EQ(review.calls, 1);
    // The height is ticked too, but the review opened from the position button gets the mask 3,
    // without the height.
    EXPECT_EQ(review.mask, 3u);
    EXPECT_EQ(m_dialog->GetPositionState(), KxLoadDbDialog::kFromDialog);
    // An accepted review puts the name of the transformation in place of the automatic state. The
    // height wasn't reviewed and keeps its text.
    EXPECT_EQ(Text(KxLoadDbDialog::kPositionLabel), QStringLiteral("Helmert 2D"));
    EXPECT_EQ(Text(KxLoadDbDialog::kHeightLabel), QStringLiteral("Automatisch"));
    const std::int64_t before = m_active->GetPointCount();
    m_dialog->OnOK();
    EXPECT_EQ(m_host.ended, 1);
    // C1 to C3 exist in the active project already and serve as control points, so only N1 and N2
    // are added.
    EXPECT_EQ(m_active->GetPointCount(), before + 2);
    // 950 + 100 from the fit + 0.5 from the review. In the same way y is 1900 + 200, and z of N2
    // is 46 + 10.
    EXPECT_NEAR(Point("N1").x, 1050.5, 1e-6);
    EXPECT_NEAR(Point("N1").y, 2100.0, 1e-6);
    EXPECT_NEAR(Point("N2").z, 56.0, 1e-6);
    // A single call has to remove both points, which shows that they share one undo group.
    m_active.Undo();
    EXPECT_EQ(m_active->GetPointCount(), before);
}

// A fit made for all points must not leak into a load of selected points.
TEST_F(KxLoadDbDialogTest, TheSelectedPointsArriveUntransformedAfterAFitForAllPoints)
{
    FillShifted();
    m_second->SetPointSel(m_second->GetPointIndex(QStringLiteral("N2"), nullptr), 1);
    Open();
    // The selected N2 makes the dialog start at the selected points, where the transformation is
    // locked. All points has to be chosen before the box can be used.
    Choose(KxLoadDbDialog::kAllPoints);
    Tick(KxLoadDbDialog::kTransformPosition);
    ASSERT_EQ(m_dialog->GetPositionState(), KxLoadDbDialog::kAutomatic);
    Choose(KxLoadDbDialog::kSelectedPoints);
    // Changing the choice drops the tick and the label together with the fit.
    EXPECT_EQ(m_dialog->IsDlgButtonChecked(KxLoadDbDialog::kTransformPosition), 0);
    EXPECT_TRUE(Text(KxLoadDbDialog::kPositionLabel).isEmpty());
    m_dialog->OnOK();
    EXPECT_EQ(m_host.ended, 1);
    // With the dropped fit still in use x would be 1080.
    EXPECT_DOUBLE_EQ(Point("N2").x, 980.0);
    // A negative index means that the name isn't there: N1 wasn't selected.
    EXPECT_LT(m_active->GetPointIndex(QStringLiteral("N1"), nullptr), 0);
}

TEST_F(KxLoadDbDialogTest, AnotherSourceTakesItsOwnPointsAndDropsTheFit)
{
    FillShifted();
    KxTestProject third;
    LoadDbFill(*third, {{"T1", 1, 2, 3, 7}, {"T2", 4, 5, 6, 7}});
    // Index 0 is T1, the first point added, so T2 stays unselected.
    third->SetPointSel(0, 1);
    KxTestProject empty;
    // Replaces the list from SetUp and must come before Open(). Of the four projects the active
    // one and the empty one are left out, which gives the count of two below.
    KxTestProject::SetOpenProjects({&m_active, &empty, &m_second, &third});
    Open();
    Tick(KxLoadDbDialog::kTransformPosition);
    // Proves that there is a fit to lose; otherwise the check after the change of project would
    // pass without meaning.
    ASSERT_TRUE(m_dialog->GetTransformation().HasEffect(3));
    auto* list = dynamic_cast<kxw::ComboBox*>(m_dialog->GetDlgItem(KxLoadDbDialog::kProject));
    ASSERT_NE(list, nullptr);
    // The project without points is not offered.
    ASSERT_EQ(list->GetCount(), 2);
    list->SetCurSel(1);
    // The handler is called directly after the entry has been set, in place of the user's choice
    // in the list.
    m_dialog->OnProjectChanged();
    EXPECT_EQ(m_dialog->GetLoadSource(), third.get());
    EXPECT_EQ(Text(KxLoadDbDialog::kSelectedPoints), QStringLiteral("&Selektierte Punkte (1)"));
    EXPECT_EQ(m_dialog->GetSelection(), KxLoadDb::kSelectedPoints);
    EXPECT_EQ(m_dialog->GetPositionState(), KxLoadDbDialog::kNoTransformation);
    EXPECT_EQ(m_dialog->IsDlgButtonChecked(KxLoadDbDialog::kTransformPosition), 0);
    // The mask 7 takes in the height as well, so nothing of the fit to the former source is left.
    EXPECT_FALSE(m_dialog->GetTransformation().HasEffect(7));
    m_dialog->OnOK();
    // Only the selected T1 arrives, which confirms that OK loads from the new source with the new
    // choice.
    EXPECT_GE(m_active->GetPointIndex(QStringLiteral("T1"), nullptr), 0);
    EXPECT_LT(m_active->GetPointIndex(QStringLiteral("T2"), nullptr), 0);
}
