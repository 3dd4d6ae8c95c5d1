// Aligning selected symbols and texts: the turn of one element for each mode (the segment beside it, the corner
// mean, 359 and 1 degrees averaging to 0), the refusals of the dialog, the clicked reference line, locked texts
// left alone and one undo step for the whole turn.

#include "elements/ui/KxRotateSelDialog.h"

#include "KxDrawSheetTestSupport.h"
#include "KxDrawViewTestSupport.h"
#include "app/KxCoreServices.h"
#include "drawing/KxDrawDesc.h"
#include "drawing/KxPolyVertex.h"
#include "elements/KxSymbolTextAlignment.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "objects/KxLineTypes.h"
#include "platform/KxCtrl.h"
#include "sheet/KxDrawUndo.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxStoredSettings.h"

#include <QCoreApplication>
#include <cmath>
#include <memory>
#include <numbers>

namespace kxrotateseldialogtest
{
using D = KxRotateSelDialog;
using A = KxSymbolTextAlignment;

// Slot 4 is the rotation of a symbol; for texts the tests read slot kTextAngle instead.
double Rotation(const tagDRAWDESC* e)
{
    return KxDrawDesc::Slots(e)[4];
}

/// The difference of two directions brought into -180 .. 180.
double TurnBetween(double a, double b)
{
    // fmod keeps the sign of the first operand and stays within -360 to 360, so one correction is
    // enough: 350 against 10 gives 340 and then -20.
    double d = std::fmod(a - b, 360.0);
    if (d > 180.0) d -= 360.0;
    if (d < -180.0) d += 360.0;
    return d;
}

std::vector<tagPOLYVERTEX> Vertices(std::initializer_list<std::pair<double, double>> points)
{
    std::vector<tagPOLYVERTEX> list;
    for (const auto& [x, y] : points) {
        tagPOLYVERTEX v;
        v.x = x;
        v.y = y;
        list.push_back(v);
    }
    return list;
}

// The caller owns the element until a sheet takes it through AddElement; otherwise it has to be
// released with FreeElement.
tagDRAWDESC* TurnedSymbol(double x, double y, double rotation)
{
    tagDRAWDESC* e = kxsheettest::Symbol(x, y);
    KxDrawDesc::Slots(e)[4] = rotation;
    return e;
}

TEST(KxSymbolTextAlignmentTest, TheTurnOfOneElementFollowsTheMode)
{
    // These place the vertices of the last case so that its two segments run at exactly 1 and 359
    // degrees.
    const double sin1 = std::sin(std::numbers::pi / 180.0);
    const double cos1 = std::cos(std::numbers::pi / 180.0);
    // The field own is the rotation the element already has, angle the value typed in, and
    // expected the turn to be added, not the rotation reached.
    struct Case
    {
        const char* what;
        std::vector<tagPOLYVERTEX> line;
        double x, y, own, angle;
        int mode;
        double expected;
    };
    // Absolute turns are target minus own rotation: 90 - 200 = -110, which is 250. Along a line
    // the target is the line's direction minus 90 plus the added angle: beside the upward segment
    // 90 - 90 + 20 - 10 = 10. At the corner the targets 270 and 0 average to 315. For 359 and 1 a
    // plain mean would be 180 and lead to 90, while the right mean 0 leads to 270.
    const Case cases[] = {
        {"absolute 0 whatever the rotation", {}, 0.0, 0.0, 30.0, 0.0, A::kAbsolute, 330.0},
        {"absolute 90", {}, 0.0, 0.0, 200.0, 90.0, A::kAbsolute, 250.0},
        {"relative", {}, 0.0, 0.0, 30.0, 15.0, A::kRelative, 15.0},
        {"beside the middle of a segment", Vertices({{0, 0}, {10, 0}, {10, 10}}), 5.0, -1.0, 0.0, 0.0, A::kAlongLine,
         270.0},
        {"beside the second segment, with an added angle", Vertices({{0, 0}, {10, 0}, {10, 10}}), 11.0, 5.0, 10.0, 20.0,
         A::kAlongLine, 10.0},
        {"outside both feet at a corner: the mean", Vertices({{0, 0}, {10, 0}, {10, 10}}), 11.0, -1.0, 0.0, 0.0,
         A::kAlongLine, 315.0},
        {"near the first vertex, outside the first segment", Vertices({{0, 0}, {0, 10}, {10, 10}}), 0.5, -1.0, 0.0, 0.0,
         A::kAlongLine, 0.0},
        {"359 and 1 degrees average to 0",
         Vertices({{-10.0 * cos1, -10.0 * sin1}, {0.0, 0.0}, {10.0 * cos1, -10.0 * sin1}}), 0.0, 1.0, 0.0, 0.0,
         A::kAlongSpline, 270.0},
    };
    for (const Case& c : cases) {
        // Each case gets a new object, so no reference line is left over from the case before.
        A alignment(true);
        alignment.SetReference(c.line);
        tagDRAWDESC* e = TurnedSymbol(c.x, c.y, c.own);
        const double turn = alignment.GetRotation(e, c.angle, c.mode);
        // Comparing through TurnBetween lets -30 and 330 count as the same turn.
        EXPECT_NEAR(TurnBetween(turn, c.expected), 0.0, 1e-6) << c.what << ": " << turn;
        // This element never joined a sheet, so the test releases it itself.
        KxDrawBase::FreeElement(e);
    }
}

// Here the fixture, not the view, owns the dialog: a test closes it with task.reset(), and
// references returned by Open end with it.
class KxRotateSelDialogTest : public kxviewtest::KxPlanViewTest
{
protected:
    void SetUp() override
    {
        KxPlanViewTest::SetUp();
        // Both groups are reset before a dialog can read them, so values stored by an earlier run
        // do not decide a test.
        symbolSettings.Reset();
        textSettings.Reset();
        sheet = AddSheet(QStringLiteral("A"));
        // Both symbols lie just below the x axis, so that the polyline drawn later has one of them
        // beside each of its segments.
        first = AddSelected(TurnedSymbol(5.0, -1.0, 30.0));
        second = AddSelected(TurnedSymbol(15.0, -1.0, 200.0));
        OpenView(sheet);
    }
    void TearDown() override
    {
        // The dialog goes first, while its view and sheet still exist; the settings are restored
        // after it, so anything it stores on closing is overwritten.
        task.reset();
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        sheet->ClearSelection();
        textSettings.Restore();
        symbolSettings.Restore();
        KxPlanViewTest::TearDown();
    }
    // Without a layer the element goes to the view's layer. The sheet holds the element
    // afterwards, so tests use the returned pointer but do not free it.
    tagDRAWDESC* AddSelected(tagDRAWDESC* e, KxLayer* layer = nullptr)
    {
        e->pLayer = layer ? layer : kxviewtest::ViewLayer(sheet);
        sheet->AddElement(e, 0);
        sheet->SelectElement(e);
        return e;
    }
    // The layer is moved into the sheet's collection; the index returned by AddLayer then leads to
    // the plain pointer that elements refer to.
    KxLayer* LockedLayer()
    {
        auto layer = std::make_unique<KxLayer>(QStringLiteral("GESPERRT"), 0);
        layer->SetVisible(1);
        layer->SetLock(1);
        KxLayers* layers = sheet->GetLayers();
        return layers->GetLayer(layers->AddLayer(std::move(layer), -1), 0);
    }
    // The order matters: the mode is selected, its handler is called by hand, and the angle is
    // written last so that the mode change cannot replace it.
    D& Open(bool symbols, int mode, const QString& angle)
    {
        task = D::Start(&view, sheet, symbols, feedback);
        EXPECT_NE(task, nullptr);
        if (auto* box = task->GetDlgItemAs<kxw::ComboBox>(D::kModeBox)) box->SetCurSel(mode);
        task->OnModeChanged();
        task->SetDlgItemText(D::kAngleEdit, angle);
        return *task;
    }
    // A control that does not exist counts as not shown.
    bool IsShown(int id) const
    {
        const kxw::Wnd* control = task->GetDlgItem(id);
        return control && control->IsWindowVisible();
    }

    // Symbols and texts keep their settings in separate groups, so both are set aside and
    // restored.
    KxStoredSettings symbolSettings{QStringLiteral("RotateSelDialog-Symb"), {{"ANGLE", "0.0"}}, {{"MODE", 1}}};
    KxStoredSettings textSettings{QStringLiteral("RotateSelDialog-Text"),
                                  {{"ANGLE", "0.0"}},
                                  {{"MODE", 1}, {"ALIGN", 0}, {"VTALIGN", 1}, {"HZALIGN", 1}}};
    KxRecordingFeedback feedback;
    KxDrawSheet* sheet = nullptr;
    tagDRAWDESC* first = nullptr;
    tagDRAWDESC* second = nullptr;
    std::unique_ptr<D> task;
};

TEST_F(KxRotateSelDialogTest, AbsoluteZeroTurnsEverySymbolToZeroInOneUndoStep)
{
    KxDrawUndo* undo = sheet->GetUndo(1);
    ASSERT_NE(undo, nullptr);
    // The count is taken after SetUp has added the symbols, so only the records made by the dialog
    // make a difference.
    const std::int64_t records = undo->GetCount();
    D& t = Open(true, A::kAbsolute, QStringLiteral("0"));
    EXPECT_EQ(t.GetTaskID(), D::kSymbolTaskId);
    EXPECT_EQ(t.GetDlgItemText(D::kInfoLine), QStringLiteral("2 ausgewählte Symbole im Plan"));
    t.OnOK();
    EXPECT_NEAR(TurnBetween(Rotation(first), 0.0), 0.0, 1e-9);
    EXPECT_NEAR(TurnBetween(Rotation(second), 0.0), 0.0, 1e-9);
    EXPECT_EQ(undo->GetCount(), records + 1) << "one undo step";
    task.reset();
    QCoreApplication::processEvents();
    ASSERT_TRUE(kxsheettest::UndoStep(*sheet));
    // The elements are looked up in the sheet again instead of through first and second, since
    // undo may put other objects in their place. The sum 30 + 200 = 230 does not depend on their
    // order in the list.
    double rotations[2] = {0.0, 0.0};
    int n = 0;
    for (const tagDRAWDESC* e = sheet->GetElements(); e; e = e->pNext)
        if (e->nType == kDrawSymbol && n < 2) rotations[n++] = Rotation(e);
    ASSERT_EQ(n, 2);
    EXPECT_NEAR(rotations[0] + rotations[1], 230.0, 1e-9) << "one undo gives both rotations back";
}

TEST_F(KxRotateSelDialogTest, ARelativeTurnOfZeroIsRefused)
{
    struct Case
    {
        const char* angle;
        bool refused;
    };
    // The limit lies between 0.00009 and 0.0001 regardless of sign: the smaller amount counts as
    // zero, the larger one turns the symbol.
    for (const Case& c : {Case{"0.0", true}, Case{"-0.00009", true}, Case{"0.0001", false}}) {
        const double before = Rotation(first);
        D& t = Open(true, A::kRelative, QString::fromLatin1(c.angle));
        // The feedback object collects over all cases, so a refusal shows as growth of the list,
        // not as a list that is not empty.
        const auto questions = feedback.Questions().size();
        t.OnOK();
        EXPECT_EQ(feedback.Questions().size() > questions, c.refused) << c.angle;
        if (c.refused) {
            EXPECT_EQ(feedback.Messages().back(), QStringLiteral("Eine relative Drehung von 0.0 ist wirkungslos."));
            EXPECT_DOUBLE_EQ(Rotation(first), before);
        } else
            EXPECT_NEAR(Rotation(first), before + 0.0001, 1e-12);
        // The dialog is closed before the next round opens another one on the same selection.
        task.reset();
        QCoreApplication::processEvents();
    }
}

TEST_F(KxRotateSelDialogTest, AlongALineWaitsForTheClickedPolyline)
{
    // The first segment runs at 0 degrees and the second at 45. The line is not selected, so it
    // serves as reference only.
    tagDRAWDESC* line = kxviewtest::RedLine(sheet, {{0.0, 0.0}, {10.0, 0.0}, {20.0, 10.0}});
    D& t = Open(true, A::kAlongLine, QStringLiteral("0"));
    EXPECT_TRUE(IsShown(D::kHint));
    EXPECT_FALSE(IsShown(D::kAngleEdit));
    t.CatchCoords(50.0, 50.0, 0.1, 1, nullptr, 0.0, nullptr);
    EXPECT_TRUE(IsShown(D::kHint)) << "no polyline near the click";
    // OK without a reference must report this, leave the symbols alone and keep the dialog usable,
    // as the same dialog goes on to receive the click on the line.
    t.OnOK();
    ASSERT_FALSE(feedback.Messages().isEmpty());
    EXPECT_EQ(feedback.Messages().back(),
              QStringLiteral("Die Bezugslinie wurde noch nicht ausgewählt (Polylinie anklicken)."));
    EXPECT_DOUBLE_EQ(Rotation(first), 30.0);

    t.CatchCoords(5.0, 0.0, 0.1, 1, nullptr, 0.0, line);
    EXPECT_EQ(t.GetReferenceLine(), line);
    ASSERT_NE(t.GetShownReference(), nullptr);
    EXPECT_EQ(t.GetShownReference()->pResource, KxCoreServices::Get().GetLineTypes()->GetLineType(4, 0))
        << "the preview draws the reference in line type 4";
    // The preview is an element of its own; if it shared the clicked one, setting line type 4
    // would alter the plan.
    EXPECT_NE(line->pResource, t.GetShownReference()->pResource) << "the clicked line keeps its own";
    EXPECT_FALSE(IsShown(D::kHint));
    EXPECT_TRUE(IsShown(D::kAngleEdit));
    t.OnOK();
    // The first symbol lies beside the first segment (0 degrees), the second beside the second (45 degrees).
    EXPECT_NEAR(TurnBetween(Rotation(first), 270.0), 0.0, 1e-9);
    // From (15, -1) the perpendicular meets the second segment but misses the first, which ends at
    // x = 10, so only 45 degrees counts: 45 - 90 = -45, which is 315.
    EXPECT_NEAR(TurnBetween(Rotation(second), 315.0), 0.0, 1e-9);
}

TEST_F(KxRotateSelDialogTest, LockedTextsStayAndAllLockedIsReported)
{
    sheet->ClearSelection();
    KxLayer* locked = LockedLayer();
    // One free and one locked text are selected together: the turn goes ahead for the free one and
    // leaves the other at 0.
    tagDRAWDESC* free = AddSelected(kxsheettest::Text(u"AB", 0.0, 0.0, 11));
    tagDRAWDESC* fixed = AddSelected(kxsheettest::Text(u"CD", 10.0, 0.0, 11), locked);
    D& t = Open(false, A::kRelative, QStringLiteral("45"));
    EXPECT_EQ(t.GetTaskID(), D::kTextTaskId);
    t.OnOK();
    EXPECT_NEAR(KxDrawDesc::Slots(free)[KxDrawDesc::kTextAngle], 45.0, 1e-9);
    EXPECT_DOUBLE_EQ(KxDrawDesc::Slots(fixed)[KxDrawDesc::kTextAngle], 0.0);
    task.reset();
    QCoreApplication::processEvents();

    sheet->ClearSelection();
    // With only the locked text selected there is nothing to turn, so the dialog reports it and
    // stays open instead of closing without effect.
    sheet->SelectElement(fixed);
    D& again = Open(false, A::kRelative, QStringLiteral("45"));
    again.OnOK();
    ASSERT_FALSE(feedback.Messages().isEmpty());
    EXPECT_TRUE(feedback.Messages().back().startsWith(QStringLiteral("Gesperrte Zeichenelemente")));
    EXPECT_TRUE(again.GetSafeHwnd() != kxw::Handle()) << "the dialog stays";
}

TEST_F(KxRotateSelDialogTest, TextsTurnAboutTheChosenPointOfTheirBox)
{
    sheet->ClearSelection();
    tagDRAWDESC* e = AddSelected(kxsheettest::Text(u"ABCD", 20.0, 20.0, 11));
    D& t = Open(false, A::kRelative, QStringLiteral("90"));
    // Texts can turn about their own anchor or about a chosen point of the box; the second radio
    // button makes the two fields below count.
    t.CheckRadioButton(D::kOwnAnchorRadio, D::kChosenAnchorRadio, D::kChosenAnchorRadio);
    t.SetDlgItemText(D::kVerticalEdit, QStringLiteral("2"));
    t.SetDlgItemText(D::kHorizontalEdit, QStringLiteral("2"));
    // Marking the outline as not computed forces a new box, so the anchor is not read from an
    // outdated one. The same is needed after the turn, when the old box no longer fits.
    KxDrawDesc::Slots(e)[KxDrawDesc::kTextOutline] = KxDrawDesc::kNotComputed;
    // Code 22 stands for the same point as the two fields set to 2 and 2, so this is the point
    // that must not move.
    const KxPoint centre = kxsheettest::TextAnchor(e, 22);
    t.OnOK();
    EXPECT_NEAR(KxDrawDesc::Slots(e)[KxDrawDesc::kTextAngle], 90.0, 1e-9);
    // The text keeps its own anchor 11 although it turned about another point, so its insertion
    // point has to move to hold the chosen point in place.
    EXPECT_EQ(e->nInfo, 11u);
    KxDrawDesc::Slots(e)[KxDrawDesc::kTextOutline] = KxDrawDesc::kNotComputed;
    const KxPoint after = kxsheettest::TextAnchor(e, 22);
    EXPECT_NEAR(after.x, centre.x, 1e-9);
    EXPECT_NEAR(after.y, centre.y, 1e-9);
}
} // namespace kxrotateseldialogtest
