// The distance dimensioning task on a plan view: the first click sets the start point and asks for the end point,
// the second shows the ticked rows, a third moves the end point; OK writes every ticked row's dimension in one undo
// step; unticking every row ticks the distance again; differences carry their sign only with "Mit Vorzeichen".
// The row list keeps each row's representation, pattern, offset (typed or clicked), offset lines and unit name;
// the unit boxes follow the ticked rows; "Umkehren" swaps the points; taken-over text properties, the point snap
// and the stored window size.
//
// Expected values: the test plan is 1 : 500 with plan centimetres, so 10 plan units are 50 m (0.1 m x 500)
// and the points (0, 0), (6, 8) lie 10 plan units = 50 m apart with an easting difference of 6 x 5 = 30 m.

#include "measure/ui/KxDimenDistDialog.h"

#include "KxDrawSheetTestSupport.h"
#include "KxDrawViewTestSupport.h"
#include "KxProjectTestSupport.h"
#include "data/KxDrawData.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "elements/KxTextElement.h"
#include "engine/KxImportedProperties.h"
#include "engine/ui/KxDrawPenDialog.h"
#include "files/KxPersistence.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLayers.h"
#include "platform/KxDialog.h"
#include "platform/KxImageStrip.h"
#include "platform/KxMessages.h"
#include "sheet/KxDrawSheet.h"
#include "sheet/KxDrawUndo.h"
#include "testsupport/KxModalDriver.h"
#include "testsupport/KxRecordingDC.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxStoredSettings.h"
#include "testsupport/KxUiProbe.h"
#include "utilities/KxServices.h"

#include <QCoreApplication>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace kxdimendistdialogtest
{
using D = KxDimenDistDialog;

// Known starting values for every test, under the key section the task loads from. Key numbers run
// from 1 to 6 while list rows run from 0 to 5, so TEXT2, LAYOUT2 and MOVE2 belong to list row 1.
KxStoredSettings DistSettings()
{
    // MUSTER joins the rows' patterns with "|": row 0 starts with "1", the following rows with
    // "3". The row list test expects exactly these names, so a change here has to be repeated
    // there.
    std::vector<KxStoredSettings::Text> texts{
        {"TEXTSIZE", "2.0"}, {"ARROW", "5.0"}, {"MUSTER", "1|3|3|3"}, {"COLMNWDT", "374|76|98|40|54|40|66|"}};
    // METER is the stored choice of the length unit box. At 0 no label carries a unit name, not
    // even that of row 0, whose TEXT1 is 1.
    std::vector<KxStoredSettings::Flag> flags{{"METER", 0},          {"GRADE", 0}, {"COLORBYPARENT", 0},
                                              {"WEIGHTBYPARENT", 0}, {"WIDTH", 0}, {"HEIGHT", 0}};
    // Every row starts without an offset but with its offset lines switched on, and only row 0
    // starts with "Mit Text".
    for (int row = 1; row <= 6; ++row) {
        const QString n = QString::number(row);
        texts.push_back({QStringLiteral("MOVE") + n, QStringLiteral("0.0")});
        flags.push_back({QStringLiteral("LAYOUT") + n, 0});
        flags.push_back({QStringLiteral("TEXT") + n, row == 1 ? 1 : 0});
        flags.push_back({QStringLiteral("SHOWMOVE") + n, 1});
    }
    // CHECK1 alone is set, so a test starts with just the distance ticked. DECIMAL 3 gives labels
    // such as "50.000", and SIGNED 0 drops the sign of the differences.
    flags.insert(flags.end(), {{"DECIMAL", 3},
                               {"GRDECIM", 2},
                               {"CHECK1", 1},
                               {"CHECK2", 0},
                               {"CHECK3", 0},
                               {"CHECK4", 0},
                               {"CHECK5", 0},
                               {"CHECK6", 0},
                               {"SIGNED", 0},
                               {"DIM3D", 0},
                               {"ROTTEXT", 0},
                               {"TRANSPAR", 0},
                               {"HYPHEN", 0},
                               {"HPOS", 2},
                               {"VPOS", 1}});
    return KxStoredSettings(QStringLiteral("DistScaleDialog"), std::move(texts), std::move(flags));
}

// Runs the real task on a plan view with one empty sheet. Tests drive it through clicks, ticks and
// control messages, then look at the elements it builds, the sheet and the stored settings.
class KxDimenDistDialogTest : public kxviewtest::KxPlanViewTest
{
protected:
    void SetUp() override
    {
        KxPlanViewTest::SetUp();
        // The settings have to be in place before Start, because the task takes its rows, ticks
        // and size from them when it opens. A failed assertion further down skips the test body,
        // but TearDown still runs.
        settings.Reset();
        sheet = AddSheet(QStringLiteral("A"));
        OpenView(sheet);
        task = D::Start(&view, sheet, feedback);
        ASSERT_NE(task, nullptr);
        // Start hands out the base class; the tests need the distance task's own methods. The
        // pointer t only borrows what task owns, so it is invalid as soon as task is reset.
        t = dynamic_cast<D*>(task.get());
        ASSERT_NE(t, nullptr);
    }
    void TearDown() override
    {
        // The task goes first, while sheet, view and settings still exist, and the pending events
        // are run so that its closing is finished before the settings are restored. The base class
        // comes last because it provides the view the task works on.
        task.reset();
        QCoreApplication::processEvents();
        settings.Restore();
        KxPlanViewTest::TearDown();
    }
    // Hands a plan position directly to the task, as a click in the view would. x and y are plan
    // units; z is the height that stays with the point.
    void Click(double x, double y, double z = 0.0) { t->CatchCoords(x, y, 0.05, 1, nullptr, z, nullptr); }
    // Ticks through the list control, so the task's own reaction to a changed tick takes part in
    // the test. This works before the first click too, as the list exists while still hidden. A
    // failed assertion leaves only this helper, not the calling test.
    void Tick(int row, bool on)
    {
        ASSERT_NE(t->GetRowList(), nullptr);
        t->GetRowList()->SetCheck(row, on ? 1 : 0);
    }
    // Collects the labels of a chained element list, such as a sheet's, in chain order. Blanks
    // around a label are trimmed, so the expected strings do not depend on them.
    static std::vector<QString> Texts(const tagDRAWDESC* first)
    {
        std::vector<QString> texts;
        for (const tagDRAWDESC* e = first; e; e = e->pNext)
            if (e->nType == kDrawText) texts.push_back(KxTextElement::ValuesOf(e).text.trimmed());
        return texts;
    }
    // The same for freshly built elements, which come as a vector; the order is the one in which
    // the task built them.
    static std::vector<QString> Texts(const std::vector<tagDRAWDESC*>& elements)
    {
        std::vector<QString> texts;
        for (const tagDRAWDESC* e : elements)
            if (e->nType == kDrawText) texts.push_back(KxTextElement::ValuesOf(e).text.trimmed());
        return texts;
    }
    static std::vector<KxPoint> Vertices(const tagDRAWDESC* e)
    {
        // Fetches the vertices through KxDrawBase and keeps only x and y. Call it for polylines
        // only, as Lines does after checking the type.
        std::vector<tagPOLYVERTEX> vertices;
        KxDrawBase::GetVerticesOfPolyline(e, vertices, 1);
        std::vector<KxPoint> points;
        for (const tagPOLYVERTEX& v : vertices)
            points.emplace_back(v.x, v.y);
        return points;
    }
    /// The polylines of the built elements, as their vertices.
    static std::vector<std::vector<KxPoint>> Lines(const std::vector<tagDRAWDESC*>& elements)
    {
        std::vector<std::vector<KxPoint>> lines;
        for (const tagDRAWDESC* e : elements)
            if (e->nType == kDrawPolyline) lines.push_back(Vertices(e));
        return lines;
    }
    // Builds the dimensions as OK would write them, without touching the sheet. The elements
    // returned by BuildDimensions belong to the caller, so each one is freed here; the texts are
    // copied out before that.
    std::vector<QString> BuiltTexts()
    {
        std::vector<tagDRAWDESC*> built = t->BuildDimensions();
        const std::vector<QString> texts = Texts(built);
        for (tagDRAWDESC* e : built)
            KxDrawBase::FreeElement(e);
        return texts;
    }
    // Like BuiltTexts, for the geometry: the vertices are copied before the elements are freed.
    // Lines come row by row, which the offset test relies on when it compares by index.
    std::vector<std::vector<KxPoint>> BuiltLines()
    {
        std::vector<tagDRAWDESC*> built = t->BuildDimensions();
        const std::vector<std::vector<KxPoint>> lines = Lines(built);
        for (tagDRAWDESC* e : built)
            KxDrawBase::FreeElement(e);
        return lines;
    }
    // Sends the task the message the list sends for a left click, with the list's handle as
    // sender. A click on a cell selects its row; in the unit name column it also opens the menu.
    void ClickList(int row, int column)
    {
        t->SendMessage(kxm::ListClick, kxw::ListClick{row, column, kxw::ListClick::Left}.encode(),
                       t->GetRowList()->GetSafeHwnd().toLParam());
    }
    // Reads the key from the store itself and not from the task, so it shows what was really
    // saved. Without a store the result is an empty string.
    static QString StoredText(const QString& key)
    {
        QString value;
        if (KxPersistence* persist = KxServices::Get().GetPersist())
            persist->LoadKey(1, QStringLiteral("DistScaleDialog"), key, &value);
        return value;
    }
    static int Count(const KxDrawSheet* s)
    {
        int n = 0;
        for (const tagDRAWDESC* e = s->GetElements(); e; e = e->pNext)
            ++n;
        return n;
    }

    /// The application's settings store.
    KxProjectTestApp app;
    // Members are destroyed in reverse order, so the settings go before the application whose
    // store they use, and the task goes before the feedback object it was started with. Keep this
    // order when adding members.
    KxStoredSettings settings = DistSettings();
    KxRecordingFeedback feedback;
    KxDrawSheet* sheet = nullptr;
    std::unique_ptr<KxDrawDialog> task;
    D* t = nullptr;
};

TEST_F(KxDimenDistDialogTest, ClicksSetTheStartPointThenTheEndPointAndMoveIt)
{
    EXPECT_EQ(t->GetTaskID(), D::kTaskId);
    EXPECT_EQ(t->GetDlgItemText(D::kPrompt), QStringLiteral("Bitte klicken Sie auf den Anfangspunkt"));
    EXPECT_FALSE(t->GetDlgItem(IDOK)->IsWindowEnabled());
    // Each of the three clicks has a height of its own, 5, 6 and 7. In the end p1.z = 5 and p2.z =
    // 7 prove that the third click replaced the second one's point and left the start point alone.
    Click(1.0, 2.0, 5.0);
    EXPECT_EQ(t->GetClickState(), 1);
    EXPECT_EQ(t->GetDlgItemText(D::kPrompt),
              QStringLiteral("Bitte klicken Sie auf den Endpunkt für die Abstandberechnung"));
    EXPECT_TRUE(t->BuildDimensions().empty()) << "one point: nothing to dimension";
    KxPoint snap;
    // While the end point is awaited, the start point is the reference for orthogonal snapping.
    ASSERT_EQ(t->GetOrthoSnapPt(&snap), 1);
    EXPECT_EQ(snap, KxPoint(1.0, 2.0));
    Click(3.0, 2.0, 6.0);
    Click(7.0, 10.0, 7.0);
    EXPECT_EQ(t->GetClickState(), 2);
    EXPECT_TRUE(t->GetDlgItem(IDOK)->IsWindowEnabled());
    EXPECT_EQ(t->GetPoints().p1.x, 1.0);
    EXPECT_EQ(t->GetPoints().p1.z, 5.0);
    EXPECT_EQ(t->GetPoints().p2.x, 7.0);
    EXPECT_EQ(t->GetPoints().p2.z, 7.0);
}

TEST_F(KxDimenDistDialogTest, TwoClicksWriteTheTickedRowsInOneUndoStep)
{
    // Row 0 is already ticked by the stored settings, so this makes two rows.
    Tick(1, true);
    Click(0.0, 0.0);
    Click(6.0, 8.0);
    // Counted after the clicks, so the difference comes from OK alone.
    const int before = Count(sheet);
    t->OnOK();
    const std::vector<QString> texts = Texts(sheet->GetElements());
    EXPECT_EQ(texts, (std::vector<QString>{QStringLiteral("50.000"), QStringLiteral("30.000")}))
        << "the distance and the easting difference";
    EXPECT_GT(Count(sheet), before + 2) << "lines and labels";
    // A single step has to bring back the old count. If each row were written as a step of its
    // own, the first row's elements would still be there.
    ASSERT_TRUE(kxsheettest::UndoStep(*sheet));
    EXPECT_EQ(Count(sheet), before);
    EXPECT_TRUE(Texts(sheet->GetElements()).empty());
}

TEST_F(KxDimenDistDialogTest, UntickingEveryRowTicksTheDistanceAgain)
{
    // Row 0 is the only ticked row at this point, so clearing it would leave none.
    Tick(0, false);
    EXPECT_EQ(t->GetRowList()->GetCheck(0), 1);
    EXPECT_EQ(t->CurrentOptions().rows[0].enabled, 1);
}

TEST_F(KxDimenDistDialogTest, DifferencesAreSignedOnlyWithTheSignOption)
{
    struct Case
    {
        int signedValues;
        QString easting;
    };
    const Case cases[] = {{0, QStringLiteral("30.000")}, {1, QStringLiteral("-30.000")}};
    // Row 1 is ticked before row 0 is cleared. The other way round no row would be ticked for a
    // moment, and the task would tick row 0 again.
    Tick(1, true);
    Tick(0, false);
    // The points run backwards, from (6, 8) to (0, 0): the easting difference is (0 - 6) x 5 = -30
    // m, shown as 30.000 without the sign option.
    Click(6.0, 8.0);
    Click(0.0, 0.0);
    for (const Case& c : cases) {
        // The box is set from code, so the task is told about the change by calling
        // OnOptionsChanged directly.
        t->CheckDlgButton(D::kSigned, c.signedValues);
        t->OnOptionsChanged();
        std::vector<tagDRAWDESC*> built = t->BuildDimensions();
        EXPECT_EQ(Texts(built), std::vector<QString>{c.easting}) << c.signedValues;
        for (tagDRAWDESC* e : built)
            KxDrawBase::FreeElement(e);
    }
}

TEST_F(KxDimenDistDialogTest, EqualPointsWriteNothingAndAskNothing)
{
    // Both clicks hit the same place, so a dimension would have no length and no direction to be
    // drawn along.
    Click(2.0, 2.0);
    Click(2.0, 2.0);
    const int before = Count(sheet);
    t->OnOK();
    EXPECT_EQ(Count(sheet), before);
    EXPECT_TRUE(feedback.Messages().empty());
}

TEST_F(KxDimenDistDialogTest, TheRowListAppearsWithBothPointsAndShowsEachRowsValues)
{
    KxListCtrl* list = t->GetRowList();
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->IsWindowVisible()) << "no point yet: only the prompt";
    Click(0.0, 0.0);
    EXPECT_FALSE(list->IsWindowVisible());
    // Row 2 first, then row 0, so that there is a ticked row at every moment and the distance
    // stays cleared.
    Tick(2, true);
    Tick(0, false);
    Click(6.0, 8.0);
    EXPECT_TRUE(list->IsWindowVisible());
    EXPECT_FALSE(t->GetDlgItem(D::kPrompt)->IsWindowVisible());
    EXPECT_EQ(t->GetSelectedRow(), 2) << "the first ticked row";
    // Columns: name, representation, pattern, offset, offset lines ("x" when on, a blank when off)
    // and unit name. All six rows are listed, ticked or not. The values follow from DistSettings:
    // "1" and "Mit Text" for row 0, "3" and "Ohne Text" for the rest.
    const QStringList expected[] = {
        {"Abstand", "Linie", "1", "0.0", "x", "Mit Text"},    {"D-Rechts", "Linie", "3", "0.0", "x", "Ohne Text"},
        {"D-Hoch", "Linie", "3", "0.0", "x", "Ohne Text"},    {"D-Höhe", "Linie", "3", "0.0", "x", "Ohne Text"},
        {"Steig. dZ", "Linie", "3", "0.0", "x", "Ohne Text"}, {"Steig. dY", "Linie", "3", "0.0", "x", "Ohne Text"}};
    ASSERT_EQ(list->GetItemCount(), 6);
    for (int row = 0; row < 6; ++row)
        for (int column = 0; column < 6; ++column)
            EXPECT_EQ(list->GetItemText(row, column), expected[row][column]) << row << "," << column;
    EXPECT_EQ(list->GetCheck(0), 0);
    EXPECT_EQ(list->GetCheck(2), 1);
    // Row 2 alone is ticked: 8 plan units x 5 = 40 m.
    EXPECT_EQ(BuiltTexts(), std::vector<QString>{QStringLiteral("40.000")}) << "the northing difference only";
}

TEST_F(KxDimenDistDialogTest, UnitBoxesAreEnabledByTheRowsThatUseThem)
{
    struct Case
    {
        std::vector<int> rows;
        bool lengths;
        bool grades;
    };
    // Rows 0 to 3 are lengths and rows 4 and 5 are grades. The last case mixes both kinds, so both
    // groups of controls must be enabled.
    const Case cases[] = {
        {{0}, true, false}, {{3}, true, false}, {{4}, false, true}, {{5}, false, true}, {{1, 5}, true, true}};
    for (const Case& c : cases) {
        // The case's rows are ticked before the others are cleared. From {0} to {3}, for example,
        // row 3 is ticked first and then row 0 cleared; clearing first would bring row 0 back and
        // spoil the grade cases.
        for (int row : c.rows)
            Tick(row, true);
        for (int row = 0; row < 6; ++row)
            if (std::find(c.rows.begin(), c.rows.end(), row) == c.rows.end()) Tick(row, false);
        SCOPED_TRACE(c.rows.front());
        for (int id : {D::kUnitBox, D::kDecimals, D::kDecimalsSpin})
            EXPECT_EQ(t->GetDlgItem(id)->IsWindowEnabled(), c.lengths) << id;
        for (int id : {D::kGradeUnitBox, D::kGradeDecimals, D::kGradeDecimalsSpin})
            EXPECT_EQ(t->GetDlgItem(id)->IsWindowEnabled(), c.grades) << id;
    }
}

TEST_F(KxDimenDistDialogTest, ATypedOffsetMovesOnlyItsRowOneCentimetreToTheRight)
{
    // Row 1 runs from (0, 0) to the corner (6, 0); 10 mm are 1 plan centimetre, to the right of east is south.
    Tick(1, true);
    Click(0.0, 0.0);
    Click(6.0, 8.0);
    // With both rows ticked the task selects row 0, the first one. The offset field writes to the
    // selected row, so row 1 has to be selected before typing.
    ClickList(1, 0);
    ASSERT_EQ(t->GetSelectedRow(), 1);
    kxw::test::UiProbe ui(t);
    // The list shows the text just as typed, "10" and not "10.0".
    ui.type(D::kOffset, QStringLiteral("10"));
    EXPECT_EQ(t->GetRowList()->GetItemText(1, D::kOffsetColumn), QStringLiteral("10"));
    EXPECT_EQ(t->GetRowList()->GetItemText(0, D::kOffsetColumn), QStringLiteral("0.0"));
    const std::vector<std::vector<KxPoint>> lines = BuiltLines();
    // Row 0 has its offset lines switched on as well, but with an offset of 0 it gives just its
    // dimension line. Row 1 gives three lines, which makes four in all.
    const std::vector<std::vector<KxPoint>> expected{
        {{0.0, 0.0}, {6.0, 8.0}},  // row 0 unmoved
        {{0.0, 0.0}, {0.0, -1.0}}, // row 1: offset lines, then the dimension line
        {{6.0, 0.0}, {6.0, -1.0}},
        {{0.0, -1.0}, {6.0, -1.0}}};
    // Stops here on a wrong number of lines, since the loop uses the same index for both lists.
    ASSERT_EQ(lines.size(), expected.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        ASSERT_EQ(lines[i].size(), 2u) << i;
        for (std::size_t v = 0; v < 2; ++v) {
            EXPECT_NEAR(lines[i][v].x, expected[i][v].x, 1e-9) << i << "," << v;
            EXPECT_NEAR(lines[i][v].y, expected[i][v].y, 1e-9) << i << "," << v;
        }
    }
    // Without offset lines only the moved dimension line remains; the list says so.
    ui.click(D::kOffsetLines);
    EXPECT_EQ(t->GetRowList()->GetItemText(1, D::kOffsetLinesColumn), QStringLiteral(" "));
    // One line for row 0 and the shifted one for row 1.
    EXPECT_EQ(BuiltLines().size(), 2u);
}

TEST_F(KxDimenDistDialogTest, AClickWithTheFocusInTheOffsetFieldSetsTheSelectedRowsOffset)
{
    Click(0.0, 0.0);
    Click(6.0, 8.0);
    kxw::test::UiProbe ui(t);
    // Qt gives a widget the keyboard focus only in an active window, so the dialog is shown and
    // activated and the events are run before the field is focused. OnFocusChanged then lets the
    // task note which field has the focus.
    t->ShowWindow(kxm::SW_SHOW);
    t->GetWidget()->activateWindow();
    QCoreApplication::processEvents();
    ui.focus(D::kOffset);
    t->GetDlgItem(D::kOffset)->GetWidget()->setFocus();
    t->OnFocusChanged();
    // 2.5 plan units right of the middle of (0, 0) -> (6, 8): (3, 4) + 2.5 x (0.8, -0.6).
    Click(5.0, 2.5);
    EXPECT_EQ(t->GetClickState(), 2);
    EXPECT_EQ(t->GetPoints().p2.x, 6.0) << "the end point stays";
    // 2.5 plan centimetres are 25 mm, and the right side counts as positive. The clicked value is
    // written with three decimals, unlike a typed one.
    EXPECT_EQ(t->GetDlgItemText(D::kOffset), QStringLiteral("25.000"));
    EXPECT_EQ(t->GetRowList()->GetItemText(0, D::kOffsetColumn), QStringLiteral("25.000"));
    // On the left the offset is negative.
    Click(3.0 - 0.8, 4.0 + 0.6);
    // The click at (2.2, 4.6) is the middle (3, 4) plus 1 x (-0.8, 0.6), one plan centimetre to
    // the left, hence -10 mm.
    EXPECT_EQ(t->GetDlgItemText(D::kOffset), QStringLiteral("-10.000"));
    // Once the pen button took the focus, a click moves the end point again.
    kxw::test::ModalDriver modal;
    // The answer has to be registered before the button is clicked, because the pen dialog is
    // modal and the click returns only after it has ended.
    modal.onModal(KxDrawPenDialog::kTemplateId, [](kxw::test::UiProbe& pen) { pen.dialog()->EndDialog(IDCANCEL); });
    ui.click(KxDrawDialog::kPenButton);
    EXPECT_EQ(modal.dialogs(), QList<unsigned>{KxDrawPenDialog::kTemplateId});
    // (9, 12) lies on the line through both points, so its distance from that line is 0. Had the
    // click still been taken as an offset, the field would no longer show -10.000.
    Click(9.0, 12.0);
    EXPECT_EQ(t->GetPoints().p2.x, 9.0);
    EXPECT_EQ(t->GetDlgItemText(D::kOffset), QStringLiteral("-10.000"));
}

TEST_F(KxDimenDistDialogTest, PatternsOfTheFirstThreeRowsAreStoredTheOthersOnlyShown)
{
    Tick(1, true);
    Tick(4, true);
    Click(0.0, 0.0);
    Click(6.0, 8.0);
    auto* box = t->GetDlgItemAs<kxw::ComboBox>(D::kPatternBox);
    ASSERT_NE(box, nullptr);
    // More than two entries are needed so that the last one, chosen below for row 4, differs from
    // "Von Layer" at index 0.
    ASSERT_GT(box->GetCount(), 2);
    EXPECT_EQ(box->GetLBText(0), QStringLiteral("Von Layer"));
    EXPECT_EQ(box->GetLBText(box->GetCurSel()), QStringLiteral("1")) << "row 0 selected";
    kxw::test::UiProbe ui(t);
    ClickList(1, 0);
    ui.select(D::kPatternBox, 0);
    ClickList(4, 0);
    const int other = box->GetCount() - 1;
    const QString otherName = box->GetLBText(other);
    ui.select(D::kPatternBox, other);
    EXPECT_EQ(t->GetRowList()->GetItemText(1, D::kPatternColumn), QStringLiteral("Von Layer"));
    EXPECT_EQ(t->GetRowList()->GetItemText(4, D::kPatternColumn), otherName);
    // A pattern by layer is held as a null line type, so code that reads the options must expect
    // null here.
    EXPECT_EQ(t->CurrentOptions().rows[1].lineType, nullptr) << "by layer";
    EXPECT_NE(t->CurrentOptions().rows[4].lineType, nullptr);
    ClickList(1, 0);
    EXPECT_EQ(box->GetCurSel(), 0) << "selecting a row shows its pattern";
    t->OnOK();
    // Three fields for rows 0 to 2: row 0 unchanged, row 1 by layer, row 2 still "3". The pattern
    // chosen for row 4 leaves no trace in the store.
    EXPECT_EQ(StoredText(QStringLiteral("MUSTER")), QStringLiteral("1|Von Layer|3"));
}

TEST_F(KxDimenDistDialogTest, TheUnitNameMenuSwitchesTheRowsUnitName)
{
    Tick(1, true);
    Click(0.0, 0.0);
    Click(6.0, 8.0);
    kxw::test::UiProbe ui(t);
    // Choosing this unit is not enough for a label to show it: the row's own setting must be "Mit
    // Text" too. Row 0 has it from the start and gets " m" at once, row 1 does not.
    ui.select(D::kUnitBox, 1);
    EXPECT_EQ(BuiltTexts(), (std::vector<QString>{QStringLiteral("50.000 m"), QStringLiteral("30.000")}));
    kxw::test::ModalDriver modal;
    // Registered before the click, since the popup menu waits for a choice. The handler returns
    // the command for "Mit Text".
    modal.onMenu([](const kxw::PopupMenuRecord&) { return int(D::kWithUnitCommand); });
    ClickList(1, D::kUnitNameColumn);
    ASSERT_EQ(modal.menus().size(), 1);
    EXPECT_EQ(modal.menus().front().texts, (QStringList{QStringLiteral("Ohne Text"), QStringLiteral("Mit Text")}));
    EXPECT_EQ(t->GetRowList()->GetItemText(1, D::kUnitNameColumn), QStringLiteral("Mit Text"));
    EXPECT_EQ(BuiltTexts(), (std::vector<QString>{QStringLiteral("50.000 m"), QStringLiteral("30.000 m")}));
    t->OnOK();
    // List row 1 is stored under number 2.
    EXPECT_EQ(settings.StoredFlag(QStringLiteral("TEXT2")), 1);
    EXPECT_EQ(settings.StoredFlag(QStringLiteral("METER")), 1);
}

TEST_F(KxDimenDistDialogTest, RepresentationAndReverseApplyToTheSelectedRow)
{
    Tick(1, true);
    Tick(0, false);
    t->CheckDlgButton(D::kSigned, 1);
    t->OnOptionsChanged();
    // Different heights show below that "Umkehren" swaps whole points, heights included.
    Click(0.0, 0.0, 1.0);
    Click(6.0, 8.0, 3.0);
    EXPECT_EQ(BuiltTexts(), std::vector<QString>{QStringLiteral("30.000")});
    kxw::test::UiProbe ui(t);
    // No list click is needed: row 1 is the only ticked row and was therefore selected when the
    // second point was set.
    ui.select(D::kLayoutBox, 1);
    EXPECT_EQ(t->GetRowList()->GetItemText(1, D::kLayoutColumn), QStringLiteral("mit Schrägstrichen"));
    EXPECT_EQ(BuiltLines().size(), 3u) << "the line and two oblique ticks";
    ui.click(D::kReverse);
    EXPECT_EQ(t->GetPoints().p1.x, 6.0);
    EXPECT_EQ(t->GetPoints().p1.z, 3.0);
    EXPECT_EQ(t->GetPoints().p2.x, 0.0);
    EXPECT_EQ(t->GetPoints().p2.z, 1.0);
    // From (6, 8) back to (0, 0) the easting changes by -6 x 5 = -30 m, and the sign is visible
    // because the option is on.
    EXPECT_EQ(BuiltTexts(), std::vector<QString>{QStringLiteral("-30.000")}) << "now westwards";
    t->OnOK();
    EXPECT_EQ(settings.StoredFlag(QStringLiteral("LAYOUT2")), 1);
    // The representation belongs to one row; row 0 keeps its own.
    EXPECT_EQ(settings.StoredFlag(QStringLiteral("LAYOUT1")), 0);
}

TEST_F(KxDimenDistDialogTest, TakenOverTextPropertiesReachTheLabels)
{
    Click(0.0, 0.0);
    Click(6.0, 8.0);
    KxImportedProperties source;
    source.m_dSrcTextHeight = 3.5;
    source.m_nSrcDecimals = 1;
    source.m_bSrcTransparent = 1;
    // One source carries all the values, and each call takes over a single property selected by
    // its number. The three calls together bring height, decimals and transparency.
    t->TakeImportedValue(100, source);
    t->TakeImportedValue(105, source);
    t->TakeImportedValue(104, source);
    EXPECT_EQ(t->GetDlgItemText(D::kTextHeight), QStringLiteral("3.500"));
    EXPECT_EQ(t->GetDlgItemText(D::kDecimals), QStringLiteral("1"));
    EXPECT_EQ(t->IsDlgButtonChecked(D::kTransparent), 1);
    std::vector<tagDRAWDESC*> built = t->BuildDimensions();
    const std::vector<QString> texts = Texts(built);
    double height = 0.0;
    // The height is read before the elements are freed below. Only row 0 is ticked, so there is
    // one label to read it from.
    for (const tagDRAWDESC* e : built)
        if (e->nType == kDrawText) height = KxTextElement::ValuesOf(e).heightMm;
    for (tagDRAWDESC* e : built)
        KxDrawBase::FreeElement(e);
    EXPECT_EQ(texts, std::vector<QString>{QStringLiteral("50.0")});
    EXPECT_NEAR(height, 3.5, 1e-9);
}

TEST_F(KxDimenDistDialogTest, PointSnapIsOnDuringTheTaskAndRestoredAfterIt)
{
    KxDrawData* data = sheet->GetData();
    ASSERT_NE(data, nullptr);
    // The task started by SetUp has already switched the snap on. It must be closed completely
    // before the sheet's own mode can be read.
    task.reset();
    QCoreApplication::processEvents();
    const int original = data->GetSnapMode();
    // Both starting modes are needed: with 0 alone, a task that simply switches the snap off at
    // its end would pass as well.
    for (int before : {0, 1}) {
        data->SetSnapMode(before);
        std::unique_ptr<KxDrawDialog> running = D::Start(&view, sheet, feedback);
        ASSERT_NE(running, nullptr);
        EXPECT_EQ(data->GetSnapMode(), 1) << before;
        running.reset();
        QCoreApplication::processEvents();
        EXPECT_EQ(data->GetSnapMode(), before);
    }
    data->SetSnapMode(original);
}

TEST_F(KxDimenDistDialogTest, ARefusedUndoGroupWritesNothingAndKeepsTheTaskOpen)
{
    KxDrawUndo* undo = sheet->GetUndo(1);
    ASSERT_NE(undo, nullptr);
    // A limit of one element makes the two ticked rows too large for a silent undo step, so OK has
    // to ask.
    undo->SetGroupSize(1);
    Tick(1, true);
    Click(0.0, 0.0);
    Click(6.0, 8.0);
    const int before = Count(sheet);
    feedback.AnswerNext(2); // the question about the large undo step is cancelled
    t->OnOK();
    // Changed before the second OK, for which no answer is prepared and which has to go through.
    undo->SetGroupSize(0);
    ASSERT_EQ(feedback.Questions().size(), 1) << "the undo question reached the user";
    EXPECT_EQ(Count(sheet), before);
    EXPECT_EQ(t->GetClickState(), 2) << "the points stay for another try";
    t->OnOK();
    EXPECT_GT(Count(sheet), before);
}

TEST_F(KxDimenDistDialogTest, AnOffsetTypedForAnUntickedRowIsKeptWhenTheRowIsSelectedAgain)
{
    Click(0.0, 0.0);
    Click(6.0, 8.0);
    kxw::test::UiProbe ui(t);
    // The click selects row 3 without ticking it; being selected and being ticked are independent.
    ClickList(3, 0);
    ui.type(D::kOffset, QStringLiteral("5"));
    ClickList(0, 0);
    EXPECT_EQ(t->GetDlgItemText(D::kOffset), QStringLiteral("0.0"));
    ClickList(3, 0);
    EXPECT_EQ(t->GetDlgItemText(D::kOffset), QStringLiteral("5"));
    EXPECT_EQ(t->GetRowList()->GetItemText(3, D::kOffsetColumn), QStringLiteral("5"));
    t->OnOK();
    // OK stores the offsets of unticked rows too: row 3 is saved as MOVE4 although no dimension
    // was written for it.
    EXPECT_EQ(StoredText(QStringLiteral("MOVE4")), QStringLiteral("5"));
    EXPECT_EQ(StoredText(QStringLiteral("MOVE1")), QStringLiteral("0.0"));
}

TEST_F(KxDimenDistDialogTest, TheStartPointIsACircleTheDimensionsFollowTheSecondClick)
{
    const double transform[5] = {0.0, 0.0, 10.0, 10.0, 0.0};
    const QPoint origin(0, 0);
    kxw::RecordingDC dc;
    t->Draw(&dc, transform, origin, 0x0000FFu, nullptr);
    EXPECT_TRUE(dc.OpsOf(kxw::RecordingDC::Op::Ellipse).isEmpty()) << "nothing before the first click";
    Click(2.0, 3.0);
    dc.Clear();
    t->Draw(&dc, transform, origin, 0x0000FFu, nullptr);
    const QList<kxw::RecordingDC::Op> circles = dc.OpsOf(kxw::RecordingDC::Op::Ellipse);
    ASSERT_EQ(circles.size(), 1);
    // The expected place comes from the dialogs' own conversion, so the test checks the circle
    // around the point and not the transform.
    const QPoint at = KxDrawDialog::GetDrawPoint(2.0, 3.0, transform);
    // QRect built from two points includes both corners, so -3 to +4 makes a square of 8 pixels.
    EXPECT_EQ(circles[0].rect, QRect(QPoint(at.x() - 3, at.y() - 3), QPoint(at.x() + 4, at.y() + 4)));
    EXPECT_EQ(circles[0].brushColor, kxw::ColorFromRef(sheet->GetLayers()->GetBkColor()))
        << "filled with the background";
    Click(8.0, 3.0);
    dc.Clear();
    t->Draw(&dc, transform, origin, 0x0000FFu, nullptr);
    EXPECT_TRUE(dc.OpsOf(kxw::RecordingDC::Op::Ellipse).isEmpty());
    EXPECT_FALSE(dc.Ops().isEmpty()) << "the distance's dimension";
    // The selected row stands out in the active colour, the others keep the view's pen.
    Tick(1, true);
    ClickList(1, 0);
    const QColor active = kxw::ColorFromRef(sheet->GetLayers()->GetActiveColor());
    const QPen viewPen(QColor(10, 20, 30), 0);
    // A pen colour unlike the active one tells the two kinds of lines apart. The recording is
    // cleared afterwards so that it holds just the next Draw.
    dc.SelectPen(viewPen);
    dc.Clear();
    t->Draw(&dc, transform, origin, 0x0000FFu, nullptr);
    int inActive = 0;
    int inView = 0;
    for (const kxw::RecordingDC::Op& op : dc.Ops()) {
        // Only the strokes are compared; labels and other output do not count.
        if (op.kind != kxw::RecordingDC::Op::Line && op.kind != kxw::RecordingDC::Op::Polyline) continue;
        inActive += op.color == active ? 1 : 0;
        inView += op.color == viewPen.color() ? 1 : 0;
    }
    EXPECT_GT(inActive, 0) << "row 1, selected";
    EXPECT_GT(inView, 0) << "row 0";
    EXPECT_EQ(dc.GetPen().color(), viewPen.color()) << "the view's pen is given back";
}

TEST_F(KxDimenDistDialogTest, TheStoredSizeComesBackWithTheRowListTakingTheExtraHeight)
{
    const QRect client = t->GetClientRect();
    const QRect list = t->GetRowList()->GetWindowRect();
    // Taken in client coordinates, so the comparison holds even if the dialog opens at another
    // place on the screen.
    const QRect ok = t->ScreenToClient(t->GetDlgItem(IDOK)->GetWindowRect());
    // Closing stores the client size. The list and button positions above had to be read before
    // that.
    t->OnCancel();
    task.reset();
    QCoreApplication::processEvents();
    EXPECT_EQ(settings.StoredFlag(QStringLiteral("WIDTH")), client.width());
    ASSERT_EQ(settings.StoredFlag(QStringLiteral("HEIGHT")), client.height());
    int taller = client.height() + 100;
    KxServices::Get().GetPersist()->SaveKey(1, QStringLiteral("DistScaleDialog"), QStringLiteral("HEIGHT"), &taller);
    task = D::Start(&view, sheet, feedback);
    ASSERT_NE(task, nullptr);
    // The old t pointed to the task destroyed above, so it must be set again before use.
    t = dynamic_cast<D*>(task.get());
    EXPECT_EQ(t->GetClientRect().height(), taller);
    // The whole 100 pixels go to the list, and the OK button below it moves down by the same
    // amount.
    EXPECT_EQ(t->GetRowList()->GetWindowRect().height(), list.height() + 100);
    EXPECT_EQ(t->ScreenToClient(t->GetDlgItem(IDOK)->GetWindowRect()).top(), ok.top() + 100);
}
} // namespace kxdimendistdialogtest
