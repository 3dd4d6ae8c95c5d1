// KxRect3PointsDialog offscreen, built as the geodetic facade's starter builds it, on the measured corners of
// data/linecons/rect3/rect3_oracle.py (numpy and scipy values in rect3_oracle.out): three selected points fill the
// rows and propose the next name, the seven solutions with their fourth corner and their shifts in millimetres,
// picks and typing in the rows, OK with the best-fit rectangle in one undo group with its list, and the refusal when
// two corners become one project point.

#include "linecons/ui/KxRect3PointsDialog.h"

#include "KxObsListFiles.h"
#include "api/KxGeometry.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "objects/KxLineInfosDecision.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxBeep.h"
#include "platform/KxCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxImageStrip.h"
#include "points/KxPointArray.h"
#include "points/KxPointClashDecision.h"
#include "testsupport/KxRecordingBeep.h"
#include "testsupport/KxRecordingDC.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTaskEndHost.h"
#include "testsupport/KxTestProject.h"
#include "testsupport/KxUiProbe.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <QCoreApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace kxrect3pointsdialogtest
{
using D = KxRect3PointsDialog;

/// Per solution of rect3_oracle.out: the adjusted positions of P15, P16, P17 and the fourth corner.
struct Oracle
{
    // The first index is the row, for P15, P16 and P17 in this order; the second is 0 for east and
    // 1 for north, in metres.
    double target[3][2];
    double fourth[2];
};
// The index is the number of the solution in the dialog's list. Solution 0 leaves P15 and P16 as
// measured and moves P17, solution 3 moves P15 alone, solution 5 P16 alone, and solution 6 moves
// all three.
const Oracle kOracle[7] = {
    {{{500120.789000000, 200211.997000000}, {500100.002000000, 200200.001000000}, {500093.751258459, 200210.832457520}},
     {500114.538258459, 200222.828457520}},
    {{{500120.789000000, 200211.997000000}, {500099.999870770, 200199.999771240}, {500093.749129229, 200210.831228760}},
     {500114.538258459, 200222.828457520}},
    {{{500120.789000000, 200211.997000000}, {500099.997741541, 200199.998542480}, {500093.747000000, 200210.830000000}},
     {500114.538258459, 200222.828457520}},
    {{{500120.784280481, 200212.005170691}, {500100.002000000, 200200.001000000}, {500093.747000000, 200210.830000000}},
     {500114.529280481, 200222.834170691}},
    {{{500120.786640241, 200212.001085345}, {500100.004359759, 200199.996914655}, {500093.747000000, 200210.830000000}},
     {500114.529280481, 200222.834170691}},
    {{{500120.789000000, 200211.997000000}, {500100.006719519, 200199.992829309}, {500093.747000000, 200210.830000000}},
     {500114.529280481, 200222.834170691}},
    {{{500120.788496394, 200211.997872543}, {500100.000829049, 200199.999161049}, {500093.748674562, 200210.830966424}},
     {500114.536341907, 200222.829677918}},
};
// The rows have the same order as the targets, so target minus measured is the shift of a corner.
// Solution 0 moves P17 by 4.258 mm east and 2.458 mm north.
const double kMeasured[3][2] = {{500120.789, 200211.997}, {500100.002, 200200.001}, {500093.747, 200210.830}};

class KxRect3PointsDialogTest : public KxObsListFiles
{
protected:
    void SetUp() override
    {
        KxObsListFiles::SetUp();
        // X1 is in the project but never selected, so the rows can fill correctly only from the
        // selection and not from the first points of the project.
        Add("X1", 10, 10);
        // P15 is the one corner with a height, which lets the tests tell a height that is shown
        // and kept from one that is absent.
        p15 = Add("P15", kMeasured[0][0], kMeasured[0][1], 101.25);
        p16 = Add("P16", kMeasured[1][0], kMeasured[1][1]);
        p17 = Add("P17", kMeasured[2][0], kMeasured[2][1]);
        project.SetUndoFeedback(&feedback);
        view.Create(new QWidget);
    }
    void TearDown() override
    {
        // The dialog holds pointers to the view and the project, both members of this fixture, so
        // it has to go before they are destroyed.
        delete dialog;
        // The setting belongs to the shared core services and outlives the test; without the
        // reset, the value 1 set by one test would reach the tests after it.
        KxCoreServices::Get().SetSetting(0, KxCoreServices::kUnique);
        QCoreApplication::processEvents();
        KxObsListFiles::TearDown();
    }
    // The value 1e100 stands for "no height": z is then stored as 0 and the given validity is
    // used, 3 for a position alone or 4 for a height alone. With a real height the validity is 7
    // whatever was passed.
    std::int64_t Add(const char* name, double x, double y, double z = 1e100, std::uint32_t validity = 3)
    {
        int mode = 0;
        const std::int64_t index =
            project->AddTaskPoint(QString::fromLatin1(name), KxPoint3D(x, y, z == 1e100 ? 0.0 : z),
                                  z == 1e100 ? validity : 7, tag_OBJINFO(), &mode, KxFeedback::Silent());
        EXPECT_GE(index, 0);
        return index;
    }
    /// The dialog as the starter makes it.
    void Start()
    {
        // Deleting first allows several starts within one test; on the first start the pointer is
        // null and the delete does nothing.
        delete dialog;
        dialog = new KxRect3PointsDialog(&view, project.base());
        dialog->SetFeedback(feedback);
    }
    void SelectRows()
    {
        // The points are selected before the dialog is made, because it takes the selection over
        // when it starts.
        for (const std::int64_t p : {p15, p16, p17})
            project->SetPointSel(p, 1);
        Start();
    }
    QString Text(int id) const { return dialog->GetDlgItemText(id); }
    // The controls of the three rows repeat with a fixed distance between their ids, so the id in
    // row 0 gives those of rows 1 and 2. Rows count from 0 here, while the dialog's texts speak of
    // points 1 to 3.
    static int Row(int first, int row) { return first + D::kRowStep * row; }
    KxPoint At(std::int64_t index) const
    {
        const KxPoint3D p = project->GetPoint3D(index);
        return KxPoint(p.x, p.y);
    }
    void ChooseSolution(int solution)
    {
        kxw::test::UiProbe ui(dialog);
        ui.select(D::kSolutions, solution);
    }
    /// Coordinates show the coordinate decimals of the precision level.
    static QString Fixed(double value) { return QString::number(value, 'f', KxCoreServices::Get().GetDecimals(0)); }
    bool ReadOnly(int id) const { return (dialog->GetDlgItem(id)->GetStyle() & kxw::ws::EsReadOnly) != 0; }

    KxTestProject project;
    KxRecordingFeedback feedback;
    KxTaskEndHost view;
    // The fixture owns the dialog through this raw pointer: Start replaces it and TearDown deletes
    // it.
    KxRect3PointsDialog* dialog = nullptr;
    std::int64_t p15 = -1, p16 = -1, p17 = -1;
};

TEST_F(KxRect3PointsDialogTest, ThreeSelectedPointsFillTheRowsAndProposeTheNextName)
{
    SelectRows();
    const char* names[3] = {"P15", "P16", "P17"};
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(Text(Row(D::kName, row)), QString::fromLatin1(names[row]));
        EXPECT_EQ(Text(Row(D::kEast, row)), Fixed(kMeasured[row][0]));
        EXPECT_EQ(Text(Row(D::kNorth, row)), Fixed(kMeasured[row][1]));
        EXPECT_EQ(dialog->IsDlgButtonChecked(Row(D::kMoved, row)), 1u) << row;
        EXPECT_EQ(dialog->IsDlgButtonChecked(Row(D::kNew, row)), 0u) << row;
        EXPECT_TRUE(dialog->GetDlgItem(Row(D::kMoved, row))->IsWindowEnabled()) << row;
        EXPECT_TRUE(ReadOnly(Row(D::kName, row))) << row;
    }
    EXPECT_EQ(Text(D::kHeight), Fixed(101.25));
    // A missing height leaves the field empty; a 0 here would pass for a measured height.
    EXPECT_EQ(Text(Row(D::kHeight, 1)), QString());
    EXPECT_EQ(Text(D::kName4), QStringLiteral("P18"));
    EXPECT_EQ(Text(D::kLineName), QStringLiteral("L-000001"));
    EXPECT_EQ(dialog->IsDlgButtonChecked(D::kList), 1u);
    EXPECT_TRUE(dialog->GetDlgItem(IDOK)->IsWindowEnabled());
    kxw::test::UiProbe ui(dialog);
    // The order of the texts matters as much as the words, because the position in the list is the
    // solution number passed to KxGeometry::GetRect3P and used as index into kOracle.
    EXPECT_EQ(ui.comboItems(D::kSolutions), QStringList({QStringLiteral("Lange Seite, kurze Seite durch Punkt 2"),
                                                         QStringLiteral("Lange Seite, kurze Seite gemittelt"),
                                                         QStringLiteral("Lange Seite, kurze Seite durch Punkt 3"),
                                                         QStringLiteral("Kurze Seite, lange Seite durch Punkt 2"),
                                                         QStringLiteral("Kurze Seite, lange Seite gemittelt"),
                                                         QStringLiteral("Kurze Seite, lange Seite durch Punkt 1"),
                                                         QStringLiteral("Ausgleichendes Rechteck")}));
}

TEST_F(KxRect3PointsDialogTest, EachSolutionShowsTheFourthCornerAndTheShiftsInMillimetres)
{
    SelectRows();
    const KxPoint p[3] = {At(p15), At(p16), At(p17)};
    for (int solution = 0; solution < 7; ++solution) {
        SCOPED_TRACE(solution);
        ChooseSolution(solution);
        KxPoint c[4];
        KxLine shifts[3];
        // The same geometry function is called here on the project's points, so the dialog is
        // checked twice: against this result as exact text and against the oracle's numbers within
        // half a millimetre.
        ASSERT_EQ(
            KxGeometry::GetRect3P(solution, p[0], p[1], p[2], c[0], c[1], c[2], c[3], shifts, KxFeedback::Silent()), 1);
        // The new corner comes back in c[3] for the best-fit rectangle but in c[2] for the six
        // solutions along a side.
        const KxPoint fourth = solution == 6 ? c[3] : c[2];
        EXPECT_EQ(Text(D::kEast4), Fixed(fourth.x));
        EXPECT_EQ(Text(D::kNorth4), Fixed(fourth.y));
        EXPECT_NEAR(GetDouble(Text(D::kEast4)), kOracle[solution].fourth[0], 0.0005);
        EXPECT_NEAR(GetDouble(Text(D::kNorth4)), kOracle[solution].fourth[1], 0.0005);
        for (int row = 0; row < 3; ++row) {
            // Millimetres with three decimals fewer than coordinates, as the oracle's shift rounded.
            const double east = (kOracle[solution].target[row][0] - kMeasured[row][0]) * 1000.0;
            const double north = (kOracle[solution].target[row][1] - kMeasured[row][1]) * 1000.0;
            // The allowance is half a unit of the last decimal shown. With 3 coordinate decimals
            // the shifts show whole millimetres and half is 0.5; with 4 decimals it is 0.05. The
            // added 1e-9 absorbs rounding in the subtraction of large coordinates.
            const double half = 0.5 * std::pow(10.0, -std::max(0, KxCoreServices::Get().GetDecimals(0) - 3));
            EXPECT_NEAR(GetDouble(Text(Row(D::kShiftEast, row))), east, half + 1e-9) << row;
            EXPECT_NEAR(GetDouble(Text(Row(D::kShiftNorth, row))), north, half + 1e-9) << row;
        }
    }
    const int shown = std::max(0, KxCoreServices::Get().GetDecimals(0) - 3);
    // P16 stands in row 1, and its field lies 8 ids after that of row 0. The value is
    // (500100.000829 - 500100.002) * 1000 = -1.171, rounded to the decimals shown.
    EXPECT_EQ(Text(D::kShiftEast + 8), QString::number(-1.171, 'f', shown)) << "solution 6 moves P16 by -1.171 mm";
}

TEST_F(KxRect3PointsDialogTest, TypedExactRightAngleShowsZeroShiftsInEverySolution)
{
    Start();
    kxw::test::UiProbe ui(dialog);
    // The right angle lies at the second point, with sides of 30 m and 20 m. The fourth corner is
    // first plus third minus second: 1000 + 1030 - 1030 = 1000 east and 2000 + 2020 - 2000 = 2020
    // north.
    const char* corners[3][2] = {{"1000", "2000"}, {"1030", "2000"}, {"1030", "2020"}};
    for (int row = 0; row < 3; ++row) {
        ui.type(Row(D::kEast, row), QString::fromLatin1(corners[row][0]));
        // OK has to stay disabled while one coordinate is missing, also in the last row, where
        // only the north value is still to come.
        EXPECT_FALSE(dialog->GetDlgItem(IDOK)->IsWindowEnabled()) << "north of row " << row + 1 << " still empty";
        ui.type(Row(D::kNorth, row), QString::fromLatin1(corners[row][1]));
    }
    const int shown = std::max(0, KxCoreServices::Get().GetDecimals(0) - 3);
    for (int solution = 0; solution < 7; ++solution) {
        SCOPED_TRACE(solution);
        ChooseSolution(solution);
        EXPECT_TRUE(dialog->GetDlgItem(IDOK)->IsWindowEnabled());
        EXPECT_EQ(Text(D::kEast4), Fixed(1000.0));
        EXPECT_EQ(Text(D::kNorth4), Fixed(2020.0));
        for (int row = 0; row < 3; ++row) {
            const QString zero = Text(Row(D::kShiftEast, row));
            // Zero may appear as "0.0" or with the decimals of the shifts, but not as "-0", which
            // a tiny negative remainder would give.
            EXPECT_TRUE(zero == QStringLiteral("0.0") || zero == QString::number(0.0, 'f', shown))
                << zero.toStdString();
            EXPECT_EQ(Text(Row(D::kShiftNorth, row)), zero);
        }
    }
    // Two equal corners have no rectangle.
    ui.type(Row(D::kEast, 2), QStringLiteral("1030"));
    // The third corner now equals the second, 1030 / 2000, so one side has no length. The results
    // of the previous solution must disappear with it and not stay beside a disabled OK.
    ui.type(Row(D::kNorth, 2), QStringLiteral("2000"));
    EXPECT_FALSE(dialog->GetDlgItem(IDOK)->IsWindowEnabled());
    EXPECT_EQ(Text(D::kEast4), QString());
    EXPECT_EQ(Text(D::kShiftEast), QString());
}

TEST_F(KxRect3PointsDialogTest, PicksGoToTheFocusedRowOnlyAndNeedAPosition)
{
    // Validity 4 gives the point a height but no position, so the dialog refuses it with 0 and a
    // warning sound.
    const std::int64_t heightOnly = Add("H1", 0, 0, 1e100, 4);
    Start();
    kxw::RecordingBeep beep;
    EXPECT_EQ(dialog->CatchPoint(heightOnly), 0);
    EXPECT_EQ(beep.Types(), QList<unsigned>{kxw::MB_ICONWARNING});
    dialog->GetDlgItem(D::kLineName)->SetFocus();
    // The events are processed so that the change of focus has reached the dialog before the pick
    // asks for the row.
    QCoreApplication::processEvents();
    // The pick is accepted with 1 although no row takes it, since the focus is on the line name.
    // The return value therefore does not tell whether a row was filled.
    EXPECT_EQ(dialog->CatchPoint(p15), 1);
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(Text(Row(D::kName, row)), QString()) << row;
    EXPECT_FALSE(dialog->GetDlgItem(IDOK)->IsWindowEnabled());
    EXPECT_FALSE(dialog->GetDlgItem(D::kSolutions)->IsWindowEnabled());

    // Any field of a row can receive the pick: the focus is on the north value, yet the name of
    // the point appears in that row.
    dialog->GetDlgItem(Row(D::kNorth, 1))->SetFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(dialog->CatchPoint(p17), 1);
    EXPECT_EQ(Text(Row(D::kName, 1)), QStringLiteral("P17"));
    EXPECT_EQ(Text(D::kName), QString());
    EXPECT_EQ(Text(D::kName4), QString()) << "only the pick into row 3 proposes the fourth name";
}

TEST_F(KxRect3PointsDialogTest, TypingInAPickedRowMakesANewPointAndVerschRestoresIt)
{
    SelectRows();
    kxw::test::UiProbe ui(dialog);
    // The typed value no longer belongs to P16, so the row turns into a new point with an empty,
    // editable name. The picked point is remembered all the same: its button stays enabled and
    // brings back both the name and 500100.002.
    ui.type(Row(D::kEast, 1), QStringLiteral("500100.010"));
    EXPECT_EQ(Text(Row(D::kName, 1)), QString());
    EXPECT_EQ(dialog->IsDlgButtonChecked(Row(D::kNew, 1)), 1u);
    EXPECT_EQ(dialog->IsDlgButtonChecked(Row(D::kMoved, 1)), 0u);
    EXPECT_TRUE(dialog->GetDlgItem(Row(D::kMoved, 1))->IsWindowEnabled());
    EXPECT_FALSE(ReadOnly(Row(D::kName, 1)));
    ui.click(Row(D::kMoved, 1));
    EXPECT_EQ(Text(Row(D::kName, 1)), QStringLiteral("P16"));
    EXPECT_EQ(Text(Row(D::kEast, 1)), Fixed(500100.002));
    EXPECT_EQ(dialog->IsDlgButtonChecked(Row(D::kMoved, 1)), 1u);
    EXPECT_TRUE(ReadOnly(Row(D::kName, 1)));
    // Switching to a new point by the button clears the name only; the coordinates remain as the
    // starting values.
    ui.click(Row(D::kNew, 2));
    EXPECT_EQ(Text(Row(D::kName, 2)), QString());
    EXPECT_FALSE(ReadOnly(Row(D::kName, 2)));
    EXPECT_EQ(Text(Row(D::kEast, 2)), Fixed(500093.747));
}

TEST_F(KxRect3PointsDialogTest, BestFitOkMovesAllThreePointsInOneUndoGroupAndWritesTheList)
{
    SelectRows();
    ChooseSolution(6);
    const int lines = int(project->GetLineCount(0));
    dialog->OnOK();
    EXPECT_EQ(view.ended, 1);
    EXPECT_TRUE(feedback.Messages().isEmpty()) << feedback.Messages().join(u'\n').toStdString();
    const std::int64_t p18 = project->GetPointIndex(QStringLiteral("P18"), nullptr);
    // The index is used for reading the point further down, so a missing P18 has to end the test
    // here.
    ASSERT_GE(p18, 0);
    const std::int64_t points[3] = {p15, p16, p17};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(At(points[i]).x, kOracle[6].target[i][0], 1e-6) << i;
        EXPECT_NEAR(At(points[i]).y, kOracle[6].target[i][1], 1e-6) << i;
        // This catches an OK that leaves a point where it was. The smallest of the three shifts is
        // that of P15, about 1.007 mm, so 0.9 mm lies below each of them.
        EXPECT_GT(At(points[i]).DistTo(KxPoint(kMeasured[i][0], kMeasured[i][1])), 0.0009) << i;
    }
    // The rectangle changes the position only; the height of the moved point stays.
    EXPECT_DOUBLE_EQ(project->GetPoint3D(p15).z, 101.25);
    EXPECT_NEAR(At(p18).x, kOracle[6].fourth[0], 0.0005);
    EXPECT_NEAR(At(p18).y, kOracle[6].fourth[1], 0.0005);
    ASSERT_EQ(project->GetLineCount(0), lines + 1);
    const std::int64_t line = project->GetLineCount(0) - 1;
    EXPECT_EQ(project->GetLineName(line), QStringLiteral("L-000001"));
    // Four corners make five vertices, because the line is closed by repeating its first point at
    // the end.
    ASSERT_EQ(project->GetLineVertexCount(line), 5);
    EXPECT_EQ(project->GetLineVertex(line, 0), project->GetLineVertex(line, 4));
    EXPECT_EQ(project->GetActiveLineIndex(), line);
    const QString list = ListText();
    EXPECT_TRUE(list.startsWith(QStringLiteral("  Rechteck durch 3 Punkte\n"))) << list.toStdString();
    // The list gives measured position, new position and their difference in metres. For P16 the
    // shifts of -1.171 mm and -1.839 mm appear as -0.0012 and -0.0018.
    EXPECT_TRUE(list.contains(QStringLiteral("  P16                   500100.002      200200.001      500100.001      "
                                             "200199.999    -0.0012     -0.0018\n")))
        << list.toStdString();

    // One single step has to take back the new point, the line and the three moves together. The
    // positions are then compared exactly, as the old values are restored and not computed back.
    project.Undo();
    EXPECT_EQ(project->GetPointIndex(QStringLiteral("P18"), nullptr), -1);
    EXPECT_EQ(project->GetLineCount(0), lines);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(At(points[i]) == KxPoint(kMeasured[i][0], kMeasured[i][1])) << i;

    // The next start proposes the next line name and keeps the solution.
    Start();
    // The undo removed the line L-000001, yet the proposal goes on to 2, so the name follows the
    // last one used and not the lines present.
    EXPECT_EQ(Text(D::kLineName), QStringLiteral("L-000002"));
    EXPECT_EQ(kxw::test::UiProbe(dialog).comboSel(D::kSolutions), 6);
}

TEST_F(KxRect3PointsDialogTest, TwoCornersAsOneProjectPointShowTheMessageAndChangeNothing)
{
    SelectRows();
    // Solution 3 moves P15, so the later check of its position can tell whether a change already
    // made was taken back.
    ChooseSolution(3);
    KxCoreServices::Get().SetSetting(1, KxCoreServices::kUnique);
    // This object is local while the reports object outlasts the test, hence the switch back to
    // templateFeedback at the end. The checks in between are of the kind that does not leave the
    // test early, so that line is reached.
    KxRecordingFeedback storeReport;
    Reports().SetFeedback(&storeReport);
    // Answering the name clash with "keep old" makes the fourth corner resolve to the existing
    // P16, which is already the second corner. Other decisions are left unanswered.
    feedback.DecideWith([](KxDecision& decision) {
        auto* clash = dynamic_cast<KxPointClashDecision*>(&decision);
        if (!clash) return false;
        clash->choice = KxPointClashDecision::kKeepOld;
        return true;
    });
    // The name is typed over the proposed P18 only now, after the selection and the solution have
    // set up the dialog.
    dialog->SetDlgItemText(D::kName4, QStringLiteral("P16"));
    const std::int64_t count = project->GetPointCount();
    dialog->OnOK();
    EXPECT_EQ(feedback.Messages(), QStringList(QStringLiteral("Mindestens ein Punktname wird im neuen Rechteck doppelt "
                                                              "verwendet. Der Vorgang wird daher abgebrochen.")));
    EXPECT_EQ(view.ended, 0) << "the dialog stays open";
    EXPECT_EQ(project->GetPointCount(), count);
    EXPECT_EQ(project->GetLineCount(0), 0);
    EXPECT_TRUE(At(p15) == KxPoint(kMeasured[0][0], kMeasured[0][1])) << "solution 3 had moved P15";
    EXPECT_TRUE(dialog->GetDlgItem(IDOK)->IsWindowEnabled());
    Reports().SetFeedback(&templateFeedback);
}

TEST_F(KxRect3PointsDialogTest, BadNamesStopOkWithTheFocusOnTheirEdit)
{
    SelectRows();
    dialog->SetDlgItemText(D::kName4, QStringLiteral("P*1"));
    dialog->OnOK();
    EXPECT_EQ(view.ended, 0);
    EXPECT_EQ(project->GetPointIndex(QStringLiteral("P*1"), nullptr), -1);
    // The refusal has to be told to the user as well; the test does not fix the wording, only that
    // a message came.
    EXPECT_FALSE(feedback.Messages().isEmpty());
    EXPECT_EQ(kxw::test::UiProbe(dialog).focusId(), D::kName4);
}

TEST_F(KxRect3PointsDialogTest, PreviewDrawsTheOutlineTheLengthenedShiftsAndNumbersTheCorners)
{
    SelectRows();
    ChooseSolution(0);
    using Op = kxw::RecordingDC::Op;
    // 10 pixels per metre: the 4.9 mm shift of P17 is 49 pixels long at the size factor 1000, 4.9 at 100.
    for (const double size : {1000.0, 100.0}) {
        SCOPED_TRACE(size);
        kxw::RecordingDC dc;
        // East grows to the right from 500090 and north grows upwards from 200230 at the top edge,
        // so a pixel is ((x - 500090) * 10, (200230 - y) * 10). The size factor lengthens the
        // shifts alone.
        dialog->Draw(&dc, 10.0, 500090.0, 10.0, 200230.0, 0x0000ff, size);
        QStringList texts;
        for (const Op& t : dc.OpsOf(Op::Text))
            texts << t.text;
        EXPECT_EQ(texts,
                  QStringList({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}));
        EXPECT_EQ(dc.OpsOf(Op::Ellipse).size(), 4);
        // The outline c1 -> c2 -> c3 -> c4 -> c1, then the one dotted shift line of solution 0 from P17.
        const QList<Op> lines = dc.OpsOf(Op::Line);
        // Four lines are the outline and the fifth is the shift of P17; P15 and P16 do not move in
        // solution 0 and so draw none.
        ASSERT_EQ(lines.size(), 5);
        EXPECT_EQ(lines[0].from, lines[3].to);
        // The half added before the cut to int rounds to the nearest pixel: 37.47 gives 37 and
        // 191.7 gives 192.
        const QPoint start(int((500093.747 - 500090.0) * 10.0 + 0.5), int((200230.0 - 200210.830) * 10.0 + 0.5));
        EXPECT_EQ(lines[4].from, start);
        // Both ends are whole pixels, so the length can be off by more than one; 1.5 covers this
        // for the expected 49 and 4.9 pixels.
        EXPECT_NEAR(std::hypot(lines[4].to.x() - start.x(), lines[4].to.y() - start.y()), size * 0.0049 * 10.0, 1.5);
        const QList<Op> heads = dc.OpsOf(Op::Polygon);
        if (size < 1000.0) {
            EXPECT_TRUE(heads.isEmpty()) << "no arrowhead on a line shorter than 20 pixels";
            continue;
        }
        ASSERT_EQ(heads.size(), 1);
        EXPECT_EQ(heads[0].points.size(), 3);
        EXPECT_EQ(heads[0].points[0], lines[4].to) << "the tip at the end of the shift line";
        EXPECT_EQ(heads[0].brushColor, kxw::ColorFromRef(0x0000ff));
    }
}

TEST_F(KxRect3PointsDialogTest, TheChosenLineTypeIsPreviewedOnThePreviewText)
{
    KxObjectType* wall = app.GetObjectTypes()->GetObjectType(QStringLiteral("MAUER"), 1, 0);
    KxObjectType* fence = app.GetObjectTypes()->GetObjectType(QStringLiteral("ZAUN"), 1, 0);
    ASSERT_TRUE(wall && fence);
    wall->SetDescriptions(QStringLiteral("Mauer aus Stein"), QStringLiteral("Mr"));
    fence->SetDescriptions(QStringLiteral("Zaun"), QString());
    Start();
    EXPECT_EQ(dialog->GetDlgItemText(KxRect3PointsDialog::kTypeText), QString())
        << "the default type has no description";
    // The handler captures this variable by reference, so each case below changes the answer
    // without installing a new handler. A null pointer makes it return false, which is the
    // cancelled dialog.
    KxObjectType* answer = nullptr;
    feedback.DecideWith([&answer](KxDecision& decision) {
        auto* choice = dynamic_cast<KxLineInfosDecision*>(&decision);
        if (!choice || !answer) return false;
        choice->type = answer;
        return true;
    });
    const struct
    {
        KxObjectType* type;
        const char* shown;
    } cases[] = {{wall, "Mauer aus Stein"}, {nullptr, "Mauer aus Stein"}, {fence, "Zaun"}, {wall, "Mauer aus Stein"}};
    for (const auto& c : cases) {
        answer = c.type;
        // The click is sent as a command message with the button's id and the notification code,
        // so the handler has run when the call returns and the text can be read at once.
        dialog->SendMessage(kxm::WM_COMMAND, kxw::MakeWParam(KxRect3PointsDialog::kObjectType, kxm::BN_CLICKED), 0);
        EXPECT_EQ(dialog->GetDlgItemText(KxRect3PointsDialog::kTypeText), QString::fromUtf8(c.shown))
            << (c.type ? c.type->GetCode().toStdString() : "cancelled: the preview stays");
    }
}

TEST_F(KxRect3PointsDialogTest, TheChosenLineTypeIsDrawnInThePicturePreview)
{
    KxObjectType* wall = app.GetObjectTypes()->GetObjectType(QStringLiteral("MAUER"), 1, 0);
    ASSERT_NE(wall, nullptr);
    wall->SetDescriptions(QStringLiteral("Mauer aus Stein"), QStringLiteral("Mr"));
    Start();
    QWidget* face = dialog->GetWidget();
    // The rectangle is turned from screen to client coordinates, as these are used directly as
    // pixel positions in the grabbed image of the dialog.
    const QRect picture =
        dialog->ScreenToClient(dialog->GetDlgItem(KxRect3PointsDialog::kTypePicture)->GetWindowRect());
    // The pixels of the picture's rectangle that differ from the dialog's face.
    const auto drawn = [face, &picture] {
        const QImage image = face->grab().toImage();
        // The reference colour is taken one pixel inside the upper left corner, so the count holds
        // only while the sample leaves that corner free.
        const QRgb background = image.pixel(picture.topLeft() + QPoint(1, 1));
        int n = 0;
        for (int y = picture.top(); y <= picture.bottom(); ++y)
            for (int x = picture.left(); x <= picture.right(); ++x)
                n += image.pixel(x, y) != background ? 1 : 0;
        return n;
    };
    // Counting before the choice shows that a frame or other decoration of the control does not
    // add to the later number.
    EXPECT_EQ(drawn(), 0) << "no type, no picture";
    feedback.DecideWith([wall](KxDecision& decision) {
        auto* choice = dynamic_cast<KxLineInfosDecision*>(&decision);
        if (!choice) return false;
        choice->type = wall;
        return true;
    });
    dialog->SendMessage(kxm::WM_COMMAND, kxw::MakeWParam(KxRect3PointsDialog::kObjectType, kxm::BN_CLICKED), 0);
    // The two bounds enclose a thin line: with a picture 100 pixels wide the count has to lie
    // between 51 and 299, while a filled box would give the width times the height.
    const int line = drawn();
    EXPECT_GT(line, picture.width() / 2) << "the line sample across the picture";
    EXPECT_LT(line, picture.width() * 3) << "one line, not a filled box";
}
} // namespace kxrect3pointsdialogtest
