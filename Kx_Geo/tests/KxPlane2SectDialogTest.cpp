// KxPlane2SectDialog offscreen, opened as the menu opens it: two shifted planes give the line, its ends, length and
// direction and the angle between the planes as numpy computes them (data/objects3d/plane2sect_reference.py), the
// line spanning the wider plane; the list writes both planes and "LENGHT"; "&Zum Projekt" stores the named line as
// one undo step; parallel planes give 24810 only after "&Berechnen"; typed ends and lengths move the line or beep.

#include "objects3d/ui/KxPlane2SectDialog.h"

#include "api/KxGeoO3Dline.h"
#include "api/KxProject.h"
#include "api/KxTaskCall.h"
#include "facade/KxObjects3DFacade.h"
#include "objects3d/KxO3Dplane.h"
#include "objects3d/ui/KxO3Ddialog.h"
#include "tests/KxRecordingReports.h"
#include "testsupport/KxRecordingBeep.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTaskEndHost.h"
#include "testsupport/KxTestProject.h"
#include "utilities/KxNumbers.h"

#include <QCoreApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

namespace kxplane2sectdialogtest
{
// plane2sect_reference.py: Dach with 0.5, Wand with -0.25.
const double kStart[3] = {4567066.2542688632, 5432109.0672101956, 135.17864547975435};
const double kEnd[3] = {4567143.6434147498, 5432086.2867895616, 103.19035325227419};
// Bearing and zenith are in gon, the bearing clockwise from north. A zenith above 100 means that
// the line falls from start to end: 86.783 m * cos(124.033 gon) is -31.988 m, the step from height
// 135.179 to 103.190.
const double kLength = 86.782937867630068, kBearing = 118.22491450040359, kZenith = 124.03263721802095,
             kAngle = 103.16763892277049;
// Coordinates near 4.5e6 m carry about 1e-9 m of rounding in each step; the two solutions agree far below a micron.
constexpr double kPlace = 1e-7;

// After the kind and the name come the position, the bearing and zenith of the normal in gon, and
// further on four corners in the plane's own coordinates. Dach measures 10 by 5 m and Wand 80 by 6
// m, so a line about 87 m long can only come from spanning Wand.
const char* const kDach = "2|Dach|4567100|5432100|120.5|75|30|0|-5|-2.5|5|-2.5|5|2.5|-5|2.5|0|0|";
const char* const kWand = "2|Wand|4567105|5432098|121|210|80|0|-40|-3|40|-3|40|3|-40|3|0|0|";

class Dialog : public KxPlane2SectDialog
{
public:
    using KxPlane2SectDialog::KxPlane2SectDialog;
    // Moves the focus and lets the pending events run, so that the dialog knows the current field
    // before the next step. CatchCoords, for one, depends on which offset has the focus.
    void Focus(unsigned id)
    {
        GetDlgItem(int(id))->SetFocus();
        QCoreApplication::processEvents();
    }
};

class KxPlane2SectDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_host.Create(new QWidget);
        m_objects = KxO3Ddialog::GetObjects3D(m_project.get());
        ASSERT_NE(m_objects, nullptr);
    }
    // The dialog goes first, while the project, the host and the recorders it was given still
    // exist; events still waiting are then delivered before the members are destroyed.
    void TearDown() override
    {
        m_dialog.reset();
        QCoreApplication::processEvents();
    }
    // Index -1 adds the plane instead of replacing one, and the container takes over its
    // ownership. The order of the calls decides the index that the tests pass on to Open and
    // Started.
    void Add(const char* record)
    {
        m_objects->ReplaceObject3D(-1, std::make_unique<KxO3Dplane>(QString::fromLatin1(record), nullptr), -1, 0);
    }
    /// The dialog that the menu's starter makes for the plane at the index; null when it makes none.
    std::unique_ptr<KxTaskDialog> Started(std::int64_t index)
    {
        KxTaskCall call;
        call.function = QStringLiteral("RunIntersectPlane2Dialog");
        call.project = m_project.base();
        call.view = &m_host;
        call.index = index;
        // RunTask hands back a raw pointer that the caller owns, so it is wrapped at once. That
        // the function name was recognised is reported separately in call.available.
        std::unique_ptr<KxTaskDialog> started(m_objects->RunTask(call));
        EXPECT_TRUE(call.available);
        return started;
    }
    /// The dialog for the plane at the index, as the starter makes it, with the focus helper of the test.
    void Open(std::int64_t index)
    {
        // Constructed directly and not through RunTask, because the starter would make the plain
        // dialog class without Focus. Feedback and reports are connected before a test calls a
        // command, so that its messages and lists are recorded.
        m_dialog = std::make_unique<Dialog>(*m_objects, &m_host, m_project.base(), index);
        m_dialog->SetFeedback(m_feedback);
        m_dialog->SetReports(&m_reports);
        // The active window, as on the screen, so that the focus moves between its fields.
        m_dialog->GetWidget()->activateWindow();
        QCoreApplication::processEvents();
    }
    // Setting the text also triggers the dialog's handling of a changed field, as typing would: a
    // new offset clears the computed line and a new coordinate moves its end.
    void Type(unsigned id, const QString& text) { m_dialog->SetDlgItemText(int(id), text); }
    QString Text(unsigned id) const { return m_dialog->GetDlgItemText(int(id)); }
    /// The number after the last "NAME=" in the list's log (the line's row comes after the planes' rows).
    double Listed(const QString& name) const
    {
        for (auto it = m_reports.log.crbegin(); it != m_reports.log.crend(); ++it)
            if (it->startsWith(name + u'=')) return GetDouble(it->mid(name.size() + 1), 0, 0, 1);
        // A missing name is recorded as a failure, and the 0.0 merely lets the test run on to its
        // other checks.
        ADD_FAILURE() << qPrintable(name) << " not listed";
        return 0.0;
    }
    // Compares a line with the reference for the offsets 0.5 and -0.25, so it holds only after
    // ComputeShifted. It serves both the dialog's result and the line read back from the project.
    // Of the base parameters, index 3 is the bearing and index 4 the zenith.
    void ExpectLine(const KxO3Dline& line) const
    {
        double start[3], end[3], base[5];
        line.GetStartingPoint(start);
        line.GetEndPoint(end);
        line.GetBaseParameters(base);
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(start[k], kStart[k], kPlace) << k;
            EXPECT_NEAR(end[k], kEnd[k], kPlace) << k;
        }
        EXPECT_NEAR(line.GetLength(), kLength, kPlace);
        EXPECT_NEAR(base[3], kBearing, 1e-9);
        EXPECT_NEAR(base[4], kZenith, 1e-9);
    }
    // The dialog already holds a line for unshifted planes when it opens. The check between typing
    // and computing proves that this old line is gone, so the result found afterwards belongs to
    // the new offsets.
    void ComputeShifted()
    {
        Type(KxPlane2SectDialog::kOffset1, QStringLiteral("0.5"));
        Type(KxPlane2SectDialog::kOffset2, QStringLiteral("-0.25"));
        ASSERT_EQ(m_dialog->GetResult(), nullptr) << "a changed offset clears the line";
        m_dialog->OnCompute();
        ASSERT_NE(m_dialog->GetResult(), nullptr);
    }

    KxTestProject m_project;
    KxTaskEndHost m_host;
    KxRecordingFeedback m_feedback;
    KxRecordingReports m_reports;
    // Fetched from m_project in SetUp and not owned here.
    KxObjects3DFacade* m_objects = nullptr;
    std::unique_ptr<Dialog> m_dialog;
};

TEST_F(KxPlane2SectDialogTest, TheStarterOpensTheDialogForTheActivePlane)
{
    Add(kDach);
    Add(kWand);
    // Index 1 is Wand, the second plane added. Starting from it shows that the dialog takes the
    // index it was given and not simply the first plane.
    const std::unique_ptr<KxTaskDialog> started = Started(1);
    const auto* dialog = dynamic_cast<const KxPlane2SectDialog*>(started.get());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetDlgItemText(int(KxPlane2SectDialog::kPlane1)), QStringLiteral("Wand"));
    EXPECT_NE(dialog->GetResult(), nullptr) << "computed at opening with Dach, the only other plane";
}

TEST_F(KxPlane2SectDialogTest, TwoShiftedPlanesGiveTheLineAndAngleNumpyComputesSpanningTheWiderPlane)
{
    Add(kDach);
    Add(kWand);
    Open(0);
    EXPECT_EQ(Text(KxPlane2SectDialog::kPlane1), QStringLiteral("Dach"));
    ASSERT_NE(m_dialog->GetResult(), nullptr) << "computed at opening";
    ComputeShifted();
    ExpectLine(*m_dialog->GetResult());
    EXPECT_NEAR(m_dialog->GetAngle(), kAngle, 1e-9);
    // The field shows a rounded length, so the tolerance is half a unit of the second decimal and
    // a little more: 86.78 would be 0.0029 m off 86.7829.
    EXPECT_NEAR(GetDouble(Text(KxPlane2SectDialog::kLength), 0, 0, 1), kLength, 0.0051);
    EXPECT_TRUE(m_feedback.Questions().isEmpty());
}

TEST_F(KxPlane2SectDialogTest, TheListHoldsBothPlanesAndTheLineWithItsLenghtField)
{
    Add(kDach);
    Add(kWand);
    Open(0);
    ComputeShifted();
    // Emptied so that the check after OnResult sees just what that call writes.
    m_reports.log.clear();
    m_dialog->OnResult();
    EXPECT_TRUE(m_reports.log.isEmpty()) << "no name: refused before any list";
    ASSERT_EQ(m_feedback.Questions().size(), 1);

    Type(KxPlane2SectDialog::kLineName, QStringLiteral("S1"));
    m_dialog->OnResult();
    const QStringList& log = m_reports.log;
    ASSERT_FALSE(log.isEmpty());
    EXPECT_EQ(log.first(), QStringLiteral("Load O3D.IntersectPlanePlane1 1"));
    EXPECT_EQ(log.count(QStringLiteral("Load O3D.ListPlane3 0")), 2) << "both planes";
    // The last plane row must come before the line's row. Listed relies on this order too: it
    // searches from the end and so finds the line's values first.
    EXPECT_LT(log.lastIndexOf(QStringLiteral("Load O3D.ListPlane3 0")),
              log.indexOf(QStringLiteral("Load O3D.IntersectPlanePlane2 0")));
    EXPECT_TRUE(log.contains(QStringLiteral("$LNAME=S1")));
    EXPECT_EQ(log.last(), QStringLiteral("Output 1"));
    EXPECT_NEAR(Listed(QStringLiteral("PARAL1")), 0.5, 1e-12);
    EXPECT_NEAR(Listed(QStringLiteral("PARAL2")), -0.25, 1e-12);
    EXPECT_NEAR(Listed(QStringLiteral("EAST1")), kStart[0], kPlace);
    EXPECT_NEAR(Listed(QStringLiteral("HEIGHT2")), kEnd[2], kPlace);
    // Listed compares the key letter by letter with the log, so the name here has to keep the
    // list's spelling.
    EXPECT_NEAR(Listed(QStringLiteral("LENGHT")), kLength, kPlace);
    EXPECT_NEAR(Listed(QStringLiteral("ANGLE")), kAngle, 1e-9);
    EXPECT_NEAR(Listed(QStringLiteral("BEARING")), kBearing, 1e-9);
}

TEST_F(KxPlane2SectDialogTest, ToProjectStoresTheNamedLineAsOneUndoStep)
{
    Add(kDach);
    Add(kWand);
    Open(0);
    ComputeShifted();
    Type(KxPlane2SectDialog::kLineName, QStringLiteral("First"));
    // The list is written before the line is stored. With its second template failing, OnToProject
    // must stop in between, leaving the project at two objects and the task open.
    m_reports.failingTemplates.insert(QStringLiteral("O3D.IntersectPlanePlane2"));
    m_dialog->OnToProject();
    EXPECT_EQ(m_objects->GetCount(), 2) << "a list that cannot be written stores nothing";
    EXPECT_EQ(m_host.ended, 0);

    // The same dialog is used again without a new OnCompute: the refused attempt has kept the
    // line, and changing its name does not clear it.
    m_reports.failingTemplates.clear();
    Type(KxPlane2SectDialog::kLineName, QStringLiteral("Schnitt"));
    m_dialog->OnToProject();
    EXPECT_EQ(m_host.ended, 1);
    ASSERT_EQ(m_objects->GetCount(), 3);
    // The stored line is found by its name, because the container need not keep it behind the
    // planes added earlier.
    const auto* stored = dynamic_cast<const KxO3Dline*>(
        m_objects->GetObject3D(m_objects->GetObject3DIndex(QStringLiteral("Schnitt"))));
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->GetName(), QStringLiteral("Schnitt"));
    ExpectLine(*stored);
    // A single Undo has to take the line away again while both planes stay.
    m_project.Undo();
    EXPECT_EQ(m_objects->GetCount(), 2);
}

TEST_F(KxPlane2SectDialogTest, ParallelPlanesOpenWithoutLineAndSay24810OnlyWhenComputed)
{
    Add(kDach);
    // The same normal as Dach, elsewhere; and a normal within 0.005 gon of it: both count as parallel.
    Add("2|Parallel|4567200|5432200|130|75|30|0|-5|-2.5|5|-2.5|5|2.5|-5|2.5|0|0|");
    // Opening tries the computation as well, but finding no line is silent there; the message
    // belongs to the explicit OnCompute below.
    Open(0);
    EXPECT_EQ(m_dialog->GetResult(), nullptr);
    EXPECT_TRUE(m_feedback.Questions().isEmpty()) << "no message at opening";
    m_dialog->OnCompute();
    EXPECT_EQ(m_dialog->GetResult(), nullptr);
    ASSERT_EQ(m_feedback.Questions().size(), 1);
    EXPECT_EQ(m_feedback.Questions()[0].question.textId, KxPlane2SectDialog::kParallel);
    EXPECT_EQ(m_feedback.Questions()[0].question.module, QStringLiteral("O3Ddlgs"));

    // The near-parallel case is put to the plane class directly, without a dialog. The two normals
    // differ in bearing alone, 75 against 75.005 gon, and IntersectPlane must already return null.
    const KxO3Dplane dach(QString::fromLatin1(kDach), nullptr);
    const KxO3Dplane nearly(QStringLiteral("2|N|4567200|5432200|130|75.005|30|0|-5|-2.5|5|-2.5|5|2.5|-5|2.5|0|0|"),
                            nullptr);
    double angle = 0.0;
    EXPECT_EQ(dach.IntersectPlane(nearly, 0.0, 0.0, &angle), nullptr);
}

TEST_F(KxPlane2SectDialogTest, TypedEndsSlideAlongTheLineAndACoordinateItDoesNotVaryAlongBeeps)
{
    // A level floor and a wall facing east meet in a line running north at height 2.
    Add("2|Boden|100|200|2|0|0|0|-10|-10|10|-10|10|10|-10|10|0|0|");
    Add("2|Ost|105|200|0|100|100|0|-30|-5|30|-5|30|5|-30|5|0|0|");
    // Boden lies level at height 2 and reaches 10 m to each side of its centre. Ost stands at east
    // 105 and reaches 30 m to each side of north 200, so the common line runs between north 170
    // and 230.
    Open(0);
    ASSERT_NE(m_dialog->GetResult(), nullptr);
    double start[3], end[3];
    m_dialog->GetResult()->GetStartingPoint(start);
    m_dialog->GetResult()->GetEndPoint(end);
    // The suite's ten-digit gon per radian leaves the wall's normal 1e-10 off east: 5e-9 m over 30 m.
    EXPECT_NEAR(start[0], 105.0, 1e-8);
    EXPECT_NEAR(end[0], 105.0, 1e-8);
    EXPECT_NEAR(start[2], 2.0, 1e-9);
    // The absolute value leaves open whether the line runs north or south; the steps below handle
    // both directions.
    EXPECT_NEAR(std::fabs(end[1] - start[1]), 60.0, 1e-9) << "the wall's 60 m, not the floor's 20 m";
    const QString east = Text(KxPlane2SectDialog::kStartEast);

    // Counts the beeps from here on, so the counts below do not include anything from opening the
    // dialog.
    kxw::RecordingBeep beeps;
    m_dialog->Focus(KxPlane2SectDialog::kStartEast);
    Type(KxPlane2SectDialog::kStartEast, QStringLiteral("107"));
    EXPECT_EQ(beeps.Count(), 1) << "east does not vary along a north-south line";
    EXPECT_EQ(Text(KxPlane2SectDialog::kStartEast), east) << "the line's value written back";

    // Kept because the array end is filled again after the edit.
    const double northEnd = end[1];
    m_dialog->Focus(KxPlane2SectDialog::kStartNorth);
    // Moves the start 10 m towards the other end whichever way the line runs. For a line from 170
    // to 230 the new start is 180, which leaves 50 m of the 60.
    const double newNorth = start[1] + (end[1] > start[1] ? 10.0 : -10.0);
    Type(KxPlane2SectDialog::kStartNorth, QString::number(newNorth, 'f', 3));
    // Still the one beep from the refused east value: a coordinate that the line can follow is
    // accepted silently.
    EXPECT_EQ(beeps.Count(), 1);
    m_dialog->GetResult()->GetStartingPoint(start);
    m_dialog->GetResult()->GetEndPoint(end);
    EXPECT_NEAR(start[1], newNorth, 1e-9);
    EXPECT_NEAR(end[1], northEnd, 1e-9) << "the end stays";
    EXPECT_NEAR(m_dialog->GetResult()->GetLength(), 50.0, 1e-9);

    m_dialog->Focus(KxPlane2SectDialog::kLength);
    Type(KxPlane2SectDialog::kLength, QStringLiteral("0"));
    EXPECT_NEAR(m_dialog->GetResult()->GetLength(), 50.0, 1e-9) << "0 changes nothing";
    Type(KxPlane2SectDialog::kLength, QStringLiteral("-3"));
    EXPECT_NEAR(m_dialog->GetResult()->GetLength(), 50.0, 1e-9) << "nor does a negative length";
    // A positive length is measured from the start, so with the start at north 180 and a line
    // running north the end moves to 200.
    Type(KxPlane2SectDialog::kLength, QStringLiteral("20"));
    EXPECT_NEAR(m_dialog->GetResult()->GetLength(), 20.0, 1e-9);
    m_dialog->GetResult()->GetStartingPoint(start);
    EXPECT_NEAR(start[1], newNorth, 1e-9) << "the start stays, the end moves";

    // Reversing swaps the ends, so the end now lies where the start was.
    m_dialog->OnReverse();
    double reversed[3];
    m_dialog->GetResult()->GetEndPoint(reversed);
    EXPECT_NEAR(reversed[1], newNorth, 1e-9);
}
TEST_F(KxPlane2SectDialogTest, AClickWithTheFocusOnAnOffsetTakesItsDistanceFromAVerticalPlaneOnly)
{
    Add("2|Boden|100|200|2|0|0|0|-10|-10|10|-10|10|10|-10|10|0|0|");
    Add("2|Ost|105|200|0|100|100|0|-30|-5|30|-5|30|5|-30|5|0|0|");
    Open(0);
    ASSERT_NE(m_dialog->GetResult(), nullptr);
    m_dialog->Focus(KxPlane2SectDialog::kOffset2);
    // The focus on the second offset decides that the click is measured from Ost. The wall stands
    // at east 105 and its normal points east, so a click at 108.25 gives 3.25; the north value has
    // no influence.
    EXPECT_EQ(m_dialog->CatchCoords(108.25, 231.0, 0.5, 1), 1);
    EXPECT_NEAR(GetDouble(Text(KxPlane2SectDialog::kOffset2), 0, 0, 1), 3.25, 1e-9) << "3.25 m east of the wall";
    EXPECT_EQ(m_dialog->GetResult(), nullptr) << "a new offset clears the line";

    m_dialog->Focus(KxPlane2SectDialog::kOffset1);
    // A click gives a position in plan, and the normal of Boden points straight up, so no distance
    // follows from it. The dialog still answers 1, and the offset keeps its text.
    EXPECT_EQ(m_dialog->CatchCoords(108.25, 231.0, 0.5, 1), 1) << "the click is used up";
    EXPECT_EQ(Text(KxPlane2SectDialog::kOffset1), QStringLiteral("0.000")) << "the floor is not vertical";
}
} // namespace kxplane2sectdialogtest
