// KxRefLineDialog offscreen: tie points A (0, 0) and B (50, 0), 50.000 m apart: picking them gives abscissa 2 = 50 at
// scale 1.000000; typing abscissa 2 = 49.990 makes the scale 50 / 49.990, typing the scale 1.000200 makes abscissa 2
// 50 / 1.0002; swapping negates and exchanges the ordinates (no minus zero); an ordinate at point 1 puts F1 to the
// left with a dotted line to point 1; OK with a length deviation asks question 23101, "&Ja" keeps the dialog open
// and "&Nein" accepts; Esc accepts nothing; the rubber line follows the cursor from point 1 and goes when another
// window takes the activation.

#include "linecons/ui/KxRefLineDialog.h"

#include "KxObsListFiles.h"
#include "api/KxProject.h"
#include "linecons/KxLineDefReduction.h"
#include "objects/KxObjectType.h"
#include "platform/KxMessages.h"
#include "platform/KxMsg.h"
#include "points/KxPointArray.h"
#include "testsupport/KxRecordingDC.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTaskEndHost.h"
#include "testsupport/KxTestProject.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <QApplication>
#include <QCoreApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace kxreflinedialogtest
{
/// A device context that also records the pen style of each line.
class StyleDC : public kxw::RecordingDC
{
public:
    struct Line
    {
        QPoint from, to;
        Qt::PenStyle style;
    };
    std::vector<Line> lines;
    // The ends may be given in either order, since the direction in which a line is drawn does not
    // matter to the tests; the pen style has to match.
    bool Has(QPoint from, QPoint to, Qt::PenStyle style) const
    {
        return std::any_of(lines.begin(), lines.end(), [&](const Line& l) {
            return ((l.from == from && l.to == to) || (l.from == to && l.to == from)) && l.style == style;
        });
    }

protected:
    void DrawLine(QPoint from, QPoint to) override
    {
        // The style is read at the moment of drawing, because the selected pen may change between
        // two lines. The call is then passed on so that the base class keeps its own record.
        lines.push_back({from, to, SelectedPen().style()});
        kxw::RecordingDC::DrawLine(from, to);
    }
};

// Holds a project with the tie points, two host windows that count redraws and endings, and the
// dialog under test. Tests drive the dialog through its edit texts, picks and cursor positions,
// then read its values or its drawing.
class KxRefLineDialogTest : public KxObsListFiles
{
protected:
    void SetUp() override
    {
        KxObsListFiles::SetUp();
        Add("A", 0, 0, 100.0);
        Add("B", 50, 0, 101.0);
        Add("C", 0, 30, 0.0);
        view.Create(new QWidget);
        owner.Create(new QWidget);
    }
    void TearDown() override
    {
        // The dialog was given pointers to the view, the owner and the project, so it goes first.
        // The event loop then runs once, letting pending window events finish before the base
        // class tears down.
        dialog.reset();
        QCoreApplication::processEvents();
        KxObsListFiles::TearDown();
    }
    void Add(const char* name, double x, double y, double z)
    {
        int mode = 0;
        // The ASSERT ends Add but not the test that called it; a point that is missing would then
        // show up in the later checks.
        ASSERT_GE(project->AddTaskPoint(QString::fromLatin1(name), KxPoint3D(x, y, z), 7, tag_OBJINFO(), &mode,
                                        KxFeedback::Silent()),
                  0);
    }
    std::int64_t Index(const char* name) const { return project->GetPointIndex(QString::fromLatin1(name), nullptr); }
    void Open(const KxRefLine::Values& values)
    {
        // The new dialog is built before the assignment destroys the previous one, so in tests
        // that open several in a loop both exist for a moment.
        dialog = std::make_unique<KxRefLineDialog>(&view, &owner, QPoint(10, 10), project.base(), values, false);
        dialog->SetFeedback(feedback);
    }
    void OpenEmpty() { Open(KxRefLine::Values()); }
    /// Picks A and B in the view as the user does: point 1 while its name edit has the focus, then point 2.
    void PickAB()
    {
        // The focus decides which point a pick goes to, and the events must be processed for it to
        // take effect. After the first pick the dialog has to move on to point 2 by itself, as the
        // second pick sets no focus.
        dialog->GetDlgItem(KxRefLineDialog::kName1)->SetFocus();
        QCoreApplication::processEvents();
        ASSERT_EQ(dialog->CatchPoint(Index("A")), 1);
        ASSERT_EQ(dialog->CatchPoint(Index("B")), 1);
    }
    QString Text(unsigned id) const { return dialog->GetDlgItemText(int(id)); }

    KxTestProject project;
    KxTaskEndHost view;
    KxTaskEndHost owner;
    KxRecordingFeedback feedback;
    std::unique_ptr<KxRefLineDialog> dialog;
};
/// A reduction with a fixed scale, as a reference system that can reduce gives it.
class FixedReduction : public KxLineDefReduction
{
public:
    explicit FixedReduction(double scale) : KxLineDefReduction(nullptr), m_scale(scale) {}
    // Ignores the position and the other arguments, so the result depends on the distance alone:
    // with 0.9996 a distance of 50 becomes 49.98.
    double ReduceDist(const double*, double distance, double, int) override { return distance * m_scale; }

private:
    double m_scale;
};
} // namespace kxreflinedialogtest

using namespace kxreflinedialogtest;

TEST_F(KxRefLineDialogTest, PickingThePointsGivesTheirDistanceAtScaleOne)
{
    OpenEmpty();
    PickAB();
    EXPECT_EQ(Text(KxRefLineDialog::kName1), QStringLiteral("A"));
    EXPECT_EQ(Text(KxRefLineDialog::kName2), QStringLiteral("B"));
    EXPECT_NEAR(GetDouble(Text(KxRefLineDialog::kAbscissa2)), 50.0, 1e-9);
    EXPECT_EQ(Text(KxRefLineDialog::kScale), QStringLiteral("1.000000"));
    // Swapping needs two points; the test with the emptied name checks that the button is disabled
    // again.
    EXPECT_TRUE(dialog->GetDlgItem(KxRefLineDialog::kSwap)->IsWindowEnabled());
    EXPECT_EQ(dialog->GetPoint2(), Index("B"));
}

TEST_F(KxRefLineDialogTest, AbscissaTwoAndTheScaleFollowEachOther)
{
    OpenEmpty();
    dialog->SetDlgItemText(KxRefLineDialog::kName1, QStringLiteral("A"));
    dialog->SetDlgItemText(KxRefLineDialog::kName2, QStringLiteral("B"));
    ASSERT_NEAR(GetDouble(Text(KxRefLineDialog::kAbscissa2)), 50.0, 1e-9);
    dialog->SetDlgItemText(KxRefLineDialog::kAbscissa2, QStringLiteral("49.990"));
    // 50 / 49.990 is 1.00020004, which the edit shows as 1.000200. GetScale is compared at 1e-12
    // and must return the unrounded value, not the one read back from the text.
    EXPECT_EQ(Text(KxRefLineDialog::kScale), FormatDouble(50.0 / 49.990, 6));
    EXPECT_NEAR(dialog->GetScale(), 50.0 / 49.990, 1e-12);
    // The edit already shows this text, but the scale behind it is 1.00020004. Entering it must
    // count as typed: the scale becomes exactly 1.0002 and abscissa 2 becomes 50 / 1.0002 =
    // 49.990002.
    dialog->SetDlgItemText(KxRefLineDialog::kScale, QStringLiteral("1.000200"));
    KxRefLine::Values values;
    ASSERT_EQ(dialog->GetLineValues(&values), 1);
    EXPECT_NEAR(values.abscissa2, 50.0 / 1.0002, 1e-9);
    EXPECT_NEAR(values.scale, 1.0002, 1e-12);
    // The edit shows rounded digits, so half a millimetre is allowed here, while the value from
    // GetLineValues is held to 1e-9.
    EXPECT_NEAR(GetDouble(Text(KxRefLineDialog::kAbscissa2)), 50.0 / 1.0002, 0.0005);
}

TEST_F(KxRefLineDialogTest, SwappingExchangesThePointsAndNegatesTheOrdinates)
{
    struct Case
    {
        const char* o1;
        const char* o2;
        double swapped1, swapped2;
    };
    // Reversing the line exchanges left and right, so each ordinate changes its sign as well as
    // its point: 1.5 and -2 become 2.0 and -1.5. The zero case is there because negating 0.0 gives
    // -0.0.
    for (const Case& c : {Case{"0", "0", 0.0, 0.0}, Case{"1.5", "-2", 2.0, -1.5}}) {
        SCOPED_TRACE(c.o1);
        OpenEmpty();
        dialog->SetDlgItemText(KxRefLineDialog::kName1, QStringLiteral("A"));
        dialog->SetDlgItemText(KxRefLineDialog::kName2, QStringLiteral("B"));
        dialog->SetDlgItemText(KxRefLineDialog::kOrdinate1, QString::fromLatin1(c.o1));
        dialog->SetDlgItemText(KxRefLineDialog::kOrdinate2, QString::fromLatin1(c.o2));
        const QString a1 = Text(KxRefLineDialog::kAbscissa1), a2 = Text(KxRefLineDialog::kAbscissa2);
        dialog->SwapPoints();
        EXPECT_EQ(dialog->GetPoint1(), Index("B"));
        EXPECT_EQ(Text(KxRefLineDialog::kName1), QStringLiteral("B"));
        EXPECT_EQ(Text(KxRefLineDialog::kName2), QStringLiteral("A"));
        EXPECT_DOUBLE_EQ(GetDouble(Text(KxRefLineDialog::kOrdinate1)), c.swapped1);
        EXPECT_DOUBLE_EQ(GetDouble(Text(KxRefLineDialog::kOrdinate2)), c.swapped2);
        // -0.0 compares equal to 0.0, so the numeric checks above cannot notice a minus sign; the
        // text has to be looked at.
        EXPECT_FALSE(Text(KxRefLineDialog::kOrdinate1).startsWith(u'-') && c.swapped1 == 0.0) << "no minus zero";
        EXPECT_FALSE(Text(KxRefLineDialog::kOrdinate2).startsWith(u'-') && c.swapped2 == 0.0);
        // The abscissas belong to the line's start and end, not to the points, and stay where they
        // are.
        EXPECT_EQ(Text(KxRefLineDialog::kAbscissa1), a1);
        EXPECT_EQ(Text(KxRefLineDialog::kAbscissa2), a2);
    }
}

TEST_F(KxRefLineDialogTest, AnOrdinateAtPointOnePutsTheLineStartLeftWithADottedTie)
{
    KxRefLine::Values values;
    values.point1 = Index("A");
    values.point2 = Index("B");
    values.ordinate1 = values.ordinate2 = 2.0;
    values.abscissa2 = 50.0;
    Open(values);
    KxPoint f1, f2;
    double z1 = 0, z2 = 0, a1 = -1, scale = 0;
    int reduction = -1;
    ASSERT_EQ(dialog->GetLineGeometry(&f1, &f2, &z1, &z2, &a1, &scale, &reduction), 1);
    // Looking from A to B (east), left is north.
    EXPECT_NEAR(f1.x, 0.0, 1e-12);
    EXPECT_NEAR(f1.y, 2.0, 1e-12);
    EXPECT_NEAR(f2.x, 50.0, 1e-12);
    // The heights come from the tie points A and B, although the line itself runs 2 m beside them.
    EXPECT_DOUBLE_EQ(z1, 100.0);
    EXPECT_DOUBLE_EQ(z2, 101.0);
    EXPECT_DOUBLE_EQ(scale, 1.0);
    EXPECT_EQ(reduction, 0);
    StyleDC dc;
    // 1 pixel per metre, the plan's top left corner at (-10, 10).
    dialog->Draw(&dc, 1.0, -10.0, 1.0, 10.0, 0x0000FF, 1.0);
    // Pixels are x + 10 and 10 - y. F1 (0, 2) becomes (10, 8), F2 (50, 2) becomes (60, 8) and
    // point 1 (0, 0) becomes (10, 10).
    EXPECT_TRUE(dc.Has(QPoint(10, 8), QPoint(60, 8), Qt::SolidLine)) << "the line F1-F2";
    EXPECT_TRUE(dc.Has(QPoint(10, 8), QPoint(10, 10), Qt::DotLine)) << "F1 to point 1";
}

TEST_F(KxRefLineDialogTest, ALengthDeviationAsksAndOnlyNoAccepts)
{
    OpenEmpty();
    dialog->SetDlgItemText(KxRefLineDialog::kName1, QStringLiteral("A"));
    dialog->SetDlgItemText(KxRefLineDialog::kName2, QStringLiteral("B"));
    dialog->SetDlgItemText(KxRefLineDialog::kScale, QStringLiteral("1.01"));
    // The scale makes abscissa 2 50 / 1.01 = 49.505, which is 0.495 short of the plan distance;
    // this is the deviation named in the question.
    ASSERT_NEAR(GetDouble(Text(KxRefLineDialog::kAbscissa2)), 50.0 / 1.01, 0.0005);
    feedback.AnswerNext(1);
    dialog->OnOK();
    ASSERT_EQ(feedback.Questions().size(), 1);
    const KxQuestion& q = feedback.Questions()[0].question;
    EXPECT_EQ(q.module, QStringLiteral("RefLine"));
    EXPECT_EQ(q.picture, 1095u);
    EXPECT_EQ(q.textId, KxRefLineDialog::kDeviationQuestion);
    EXPECT_TRUE(q.Message().startsWith(QStringLiteral("Die Längenabweichung der Messungslinie beträgt 0.495 m")))
        << q.Message().toStdString();
    EXPECT_TRUE(q.Message().contains(QStringLiteral("Maßstab = 1.010000")));
    EXPECT_EQ(owner.ended, 0) << "\"&Ja\": a new entry";
    EXPECT_EQ(dialog->IsAccepted(), 0);
    // The same dialog is confirmed a second time with the other answer. This also shows that the
    // first answer left it usable.
    feedback.AnswerNext(-2);
    dialog->OnOK();
    EXPECT_EQ(owner.ended, 1);
    EXPECT_EQ(dialog->IsAccepted(), 1);
}

TEST_F(KxRefLineDialogTest, NoDeviationClosesWithoutAQuestionAndEscAcceptsNothing)
{
    OpenEmpty();
    PickAB();
    dialog->OnOK();
    EXPECT_TRUE(feedback.Questions().isEmpty());
    EXPECT_EQ(owner.ended, 1);
    EXPECT_EQ(dialog->IsAccepted(), 1);
    // The output variables start with values other than the expected ones, so a call that leaves
    // p1, p2 or a2 untouched is noticed.
    std::int64_t p1 = -1, p2 = -1;
    double o1 = 1, a1 = 1, o2 = 1, a2 = 0;
    ASSERT_EQ(dialog->GetLineValues(&p1, &p2, &o1, &a1, &o2, &a2), 1);
    EXPECT_EQ(p1, Index("A"));
    EXPECT_EQ(p2, Index("B"));
    EXPECT_DOUBLE_EQ(a2, 50.0);

    // The counter belongs to the owner window and not to the dialog, so it has to be cleared
    // before the next dialog is tried.
    owner.ended = 0;
    OpenEmpty();
    PickAB();
    dialog->OnCancel();
    EXPECT_EQ(owner.ended, 1);
    EXPECT_EQ(dialog->IsAccepted(), 0);
}

TEST_F(KxRefLineDialogTest, AnEmptyNameClearsThePointAndTheLine)
{
    OpenEmpty();
    PickAB();
    ASSERT_EQ(dialog->GetLinePoints(nullptr, nullptr), 1);
    dialog->SetDlgItemText(KxRefLineDialog::kName2, QString());
    EXPECT_EQ(dialog->GetPoint2(), -1);
    EXPECT_EQ(dialog->GetLinePoints(nullptr, nullptr), 0);
    EXPECT_FALSE(dialog->GetDlgItem(KxRefLineDialog::kSwap)->IsWindowEnabled());
    // A name without a point in the project counts like an empty one: point 2 stays at -1.
    dialog->SetDlgItemText(KxRefLineDialog::kName2, QStringLiteral("nowhere"));
    EXPECT_EQ(dialog->GetPoint2(), -1);
}

TEST_F(KxRefLineDialogTest, TheRubberLineFollowsTheCursorFromPointOne)
{
    OpenEmpty();
    dialog->GetDlgItem(KxRefLineDialog::kName1)->SetFocus();
    QCoreApplication::processEvents();
    ASSERT_EQ(dialog->CatchPoint(Index("A")), 1);
    // Picking may have redrawn the view already; from here on just the redraws caused by the
    // cursor move are counted.
    view.draws = 0;
    dialog->CatchCoords(20.0, -5.0, 1.0, 0);
    ASSERT_TRUE(dialog->GetRubberEnd());
    EXPECT_GE(view.draws, 1);
    StyleDC dc;
    dialog->Draw(&dc, 1.0, -10.0, 1.0, 10.0, 0x0000FF, 1.0);
    // The line runs from point 1 at pixel (10, 10) to the cursor (20, -5), which is pixel (20 +
    // 10, 10 + 5) = (30, 15).
    EXPECT_TRUE(dc.Has(QPoint(10, 10), QPoint(30, 15), Qt::DotLine));
    dialog->SendMessage(kxm::WM_MOVE, 0, 0);
    EXPECT_FALSE(dialog->GetRubberEnd()) << "moving the dialog takes the rubber line away";
    dialog->CatchCoords(20.0, -5.0, 1.0, 0);
    ASSERT_TRUE(dialog->GetRubberEnd()) << "and the next move brings it back";
    // With the focus back in the first name edit the start of the line is open again, so a cursor
    // move must not draw from the old point 1.
    dialog->GetDlgItem(KxRefLineDialog::kName1)->SetFocus();
    QCoreApplication::processEvents();
    dialog->CatchCoords(25.0, -5.0, 1.0, 0);
    EXPECT_FALSE(dialog->GetRubberEnd()) << "not while point 1 is being picked";
}

TEST_F(KxRefLineDialogTest, LosingTheActivationToAnotherWindowErasesTheRubberLineAndSkipsOneMove)
{
    // The values index the array of windows in the loop, so both must keep the same order.
    enum Other
    {
        kOwner,
        kNone,
        kMain,
        kItself
    };
    const struct
    {
        const char* to;
        Other other;
        bool erased;
    } cases[] = {{"another window", kOwner, true},
                 {"another program", kNone, true},
                 {"the main window", kMain, false},
                 {"the dialog itself", kItself, false}};
    for (const auto& c : cases) {
        OpenEmpty();
        PickAB();
        dialog->CatchCoords(20.0, -5.0, 1.0, 0);
        ASSERT_TRUE(dialog->GetRubberEnd()) << c.to;
        // Built anew in each pass because Open replaces the dialog. The null entry stands for a
        // window outside this program taking the activation.
        const kxw::Wnd* others[] = {&owner, nullptr, &mainWindow, dialog.get()};
        const kxw::Wnd* other = others[c.other];
        view.draws = 0;
        // 0 is the state for losing the activation, as in the Windows message; the second argument
        // is the window that gains it.
        dialog->OnActivate(0, other);
        EXPECT_EQ(!dialog->GetRubberEnd(), c.erased) << c.to;
        EXPECT_EQ(view.draws > 0, c.erased) << c.to << ": the view is redrawn without the line";
        // Where the line was erased, this first move is swallowed. In the other two cases it is
        // drawn, ending at pixel (35, 16).
        dialog->CatchCoords(25.0, -6.0, 1.0, 0);
        EXPECT_EQ(!dialog->GetRubberEnd(), c.erased) << c.to << ": the next move draws nothing";
        StyleDC dc;
        dialog->Draw(&dc, 1.0, -10.0, 1.0, 10.0, 0x0000FF, 1.0);
        EXPECT_EQ(dc.Has(QPoint(10, 10), QPoint(35, 16), Qt::DotLine), !c.erased) << c.to;
        // The suppression lasts for one move, so the line must be back now in all four cases.
        dialog->CatchCoords(30.0, -7.0, 1.0, 0);
        ASSERT_TRUE(dialog->GetRubberEnd()) << c.to << ": the move after it draws again";
        EXPECT_DOUBLE_EQ(dialog->GetRubberEnd()->x, 30.0);
    }
}

TEST_F(KxRefLineDialogTest, ActivatingAnotherTopLevelWindowTakesTheRubberLineAway)
{
    OpenEmpty();
    PickAB();
    QWidget* self = dialog->GetWidget()->window();
    self->show();
    self->activateWindow();
    QCoreApplication::processEvents();
    // The test needs real activation events, which some platforms do not deliver. It is skipped
    // there; the test above calls OnActivate directly and covers the logic without them.
    if (QApplication::activeWindow() != self) GTEST_SKIP() << "the platform gives no window the activation";
    dialog->CatchCoords(20.0, -5.0, 1.0, 0);
    ASSERT_TRUE(dialog->GetRubberEnd());
    QWidget* other = owner.GetWidget()->window();
    other->show();
    other->activateWindow();
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), other);
    EXPECT_FALSE(dialog->GetRubberEnd());
    dialog->CatchCoords(25.0, -6.0, 1.0, 0);
    EXPECT_FALSE(dialog->GetRubberEnd()) << "the first move after the deactivation";
    other->hide();
}

TEST_F(KxRefLineDialogTest, ThePresetReductionTakesTheReferenceSystemsScale)
{
    KxRefLine::Values values;
    values.point1 = Index("A");
    values.point2 = Index("B");
    values.abscissa2 = 50.0;
    // The last argument asks for the reduction from the start. The project offers none, so the
    // dialog has to ignore the wish, disable the check box and keep scale 1.
    dialog = std::make_unique<KxRefLineDialog>(&view, &owner, QPoint(10, 10), project.base(), values, true);
    EXPECT_EQ(dialog->GetReduction(), 0) << "a project that cannot reduce keeps the reduction off";
    EXPECT_FALSE(dialog->GetDlgItem(KxRefLineDialog::kReduction)->IsWindowEnabled());
    EXPECT_DOUBLE_EQ(dialog->GetScale(), 1.0);
}

TEST_F(KxRefLineDialogTest, ALineHandedInKeepsItsCoordinatesAndItsScaleFollowsThem)
{
    KxRefLine::Values values;
    values.point1 = Index("A");
    values.point2 = Index("B");
    // Differs on purpose from the plan distance of 50, so the dialog must choose which one to
    // keep. It keeps the abscissa and derives the scale 50 / 49.990.
    values.abscissa2 = 49.990;
    Open(values);
    KxRefLine::Values now;
    ASSERT_EQ(dialog->GetLineValues(&now), 1);
    EXPECT_DOUBLE_EQ(now.abscissa2, 49.990) << "reopening does not move abscissa 2 to the plan distance";
    EXPECT_NEAR(now.scale, 50.0 / 49.990, 1e-12);
    EXPECT_EQ(Text(KxRefLineDialog::kScale), FormatDouble(50.0 / 49.990, 6));
}

TEST_F(KxRefLineDialogTest, TheReductionTakesTheReferenceScaleAndDerivesAbscissaTwo)
{
    FixedReduction reduction(0.9996);
    dialog = std::make_unique<KxRefLineDialog>(&view, &owner, QPoint(10, 10), project.base(), KxRefLine::Values(),
                                               false, &reduction);
    dialog->SetFeedback(feedback);
    PickAB();
    // The factor is known as soon as both points are picked, before the reduction is switched on.
    EXPECT_DOUBLE_EQ(dialog->GetReductionScale(), 0.9996);
    // As in Win32, setting the check mark is not taken as a click, so the click message is sent
    // separately to make the dialog react.
    dialog->CheckDlgButton(KxRefLineDialog::kReduction, 1);
    dialog->SendMessage(kxm::WM_COMMAND, kxw::MakeWParam(KxRefLineDialog::kReduction, kxm::BN_CLICKED), 0);
    EXPECT_EQ(dialog->GetReduction(), 1);
    EXPECT_EQ(Text(KxRefLineDialog::kScale), QStringLiteral("0.999600"));
    // With the reduction on, the scale comes from the reference system and can no longer be typed.
    // Abscissa 2 follows from it: 50 / 0.9996 = 50.020008.
    EXPECT_FALSE(dialog->GetDlgItem(KxRefLineDialog::kScale)->IsWindowEnabled());
    KxRefLine::Values values;
    ASSERT_EQ(dialog->GetLineValues(&values), 1);
    EXPECT_NEAR(values.abscissa2, 50.0 / 0.9996, 1e-9);
    EXPECT_TRUE(values.reduction);
}
