// The area element task on a plan view: an outline clicked without closing is closed on OK and goes into the sheet
// as one undo step; with the longest-side flag the pattern angle is stored as the typed angle plus the longest
// side's direction, lowered below zero, and reading the area back shows the typed angle; OK without change leaves
// the sheet and its undo untouched; a locked area, too few points and factors of zero are refused with their
// messages; a solid pattern disables its factor and angle.
//
// Direction of the longest side (0,0)-(400,300) and the stored angle for 30 degrees from numpy
// (/usr/bin/python3, numpy 1.24):
//   np.degrees(np.arctan2(300, 400)) % 360 = 36.86989764584402
//   np.mod(30 + 36.86989764584402, 360) - 360 = -293.13010235415595

#include "KxDrawViewTestSupport.h"
#include "KxProjectTestSupport.h"
#include "data/KxDrawData.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "drawing/KxDrawResources.h"
#include "elements/KxAreaElement.h"
#include "elements/ui/KxEditAreaDialog.h"
#include "engine/KxImportedProperties.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLayer.h"
#include "objects/KxPattern.h"
#include "testsupport/KxManualClock.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxStoredSettings.h"
#include "testsupport/KxUiProbe.h"

#include <QCoreApplication>
#include <memory>
#include <vector>

namespace kxareadialogtest
{
using D = KxEditAreaDialog;
using kxviewtest::KxPlanViewTest;

// The messages are compared as whole texts, so a changed wording in the dialog has to be carried
// over here.
const QString kLocked = QStringLiteral("Gesperrte Zeichenelemente (auf gesperrten Layern oder aus Querprofilen) "
                                       "können nicht verändert werden.");
const QString kTooFewPoints = QStringLiteral("Bitte geben Sie mindestens drei Punkte für die Fläche an.");
// One message serves both factors. The test therefore sets them to zero one after the other to see
// that each is checked.
const QString kBadFactors = QStringLiteral("Die Faktoren für Linien- und Flächenmuster müssen größer als Null sein.");
/// The suite's ArcTan turns radians into degrees with 57.2957795, 2.3e-10 relative below 180/pi,
/// so angles of up to 360 degrees agree with numpy to 1e-7.
constexpr double kAngleTolerance = 1e-7;

/// The presentation of new areas as the dialog presets it.
KxStoredSettings NewAreaSettings(const QString& pattern, const QString& lineFactor)
{
    // Text values and whole numbers are given separately. Only the pattern and the line factor
    // vary between tests; the others are fixed, so that the outcome does not depend on what
    // earlier use of the dialog has stored.
    return KxStoredSettings(
        QStringLiteral("NewAreaDialog"),
        {{"HATCH", pattern}, {"HFACT", "1.0"}, {"ANGLE", "0.0"}, {"LFACT", lineFactor}, {"FACTOR", "1.25"}},
        {{"SHOW", 1}, {"PEN", 0x20000000}, {"PLANCOR", 1}, {"INTERH", 0}});
}

// The base classes are constructed in the order given and destroyed in reverse, so
// KxProjectTestAppFirst is there before the plan view fixture and goes after it. Swapping them
// would break that.
class KxAreaDialogTest : public KxProjectTestAppFirst, public KxPlanViewTest
{
protected:
    void SetUp() override
    {
        KxPlanViewTest::SetUp();
        // The settings are put in place before any test can open a dialog, since a new area takes
        // its presets from them.
        settings.Reset();
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
        sheet = AddSheet(QStringLiteral("Lageplan"));
        OpenView(sheet);
        sheet->GetData()->SetExact(1, 0); // the patterns are shown: no question before the first area
    }
    void TearDown() override
    {
        // The dialog goes first, while the view and the sheet it was created with still exist.
        view.m_pTaskDialog.reset();
        // An event handled in one round may post another, so the queue is run several times while
        // the main window is still set.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        app.SetMainWnd(nullptr);
        // The stored settings are put back at the end of each test, so the values used here do not
        // stay behind.
        settings.Restore();
        KxPlanViewTest::TearDown();
    }

    /// The task on the view in plan coordinates, its opening guard passed.
    D* Start(tagDRAWDESC* element = nullptr)
    {
        // Without an element the dialog starts a new area; with one it edits that element.
        auto dialog = std::make_unique<D>(&view, sheet, 0.0, 0.0, element);
        D* raw = dialog.get();
        raw->SetFeedback(&feedback);
        // The view owns the dialog from here on. The returned pointer is good only while the task
        // runs, so it must not be used after an OK that succeeds.
        view.m_pTaskDialog = std::move(dialog);
        // The click toggles, so it is made only when the dialog has opened in world coordinates.
        // Either way the coordinates typed or clicked afterwards are plan coordinates.
        if (!raw->GetVertices().IsPlanCoordinates()) kxw::test::UiProbe(raw).click(KxDrawDialog::kPlanCorCheck);
        // The time of the test clock is moved on by hand. Without this step the clicks that follow
        // would still fall into the guard period after opening.
        clock.Advance(D::kOpeningGuard);
        return raw;
    }
    // One vertex takes two calls at the same place, with 1 and then 2 as the fourth argument.
    // Tests add vertices through this helper, so the pair is kept together.
    static void Click(D* dialog, double x, double y)
    {
        dialog->CatchCoords(x, y, 0.5, 1, nullptr, 0.0, nullptr);
        dialog->CatchCoords(x, y, 0.5, 2, nullptr, 0.0, nullptr);
    }
    // The sides are 500, 400 and 300 long, so the first one, from (0,0) to (400,300), is clearly
    // the longest. The first point is not repeated: the outline stays open.
    static void ClickTriangle(D* dialog)
    {
        for (const auto& [x, y] : std::vector<std::pair<double, double>>{{0, 0}, {400, 300}, {0, 300}})
            Click(dialog, x, y);
    }
    static void SelectPattern(D* dialog, const QString& name)
    {
        kxw::test::UiProbe probe(dialog);
        // The entry is looked up by its name, so the order of patterns in the box does not matter.
        // A name that is not there gives the index -1.
        probe.select(D::kPatternBox, int(probe.comboItems(D::kPatternBox).indexOf(name)));
    }
    // Walks the sheet's linked list and picks the areas in list order. The pointers still belong
    // to the sheet and are good only as long as the elements are in it.
    std::vector<tagDRAWDESC*> Areas() const
    {
        std::vector<tagDRAWDESC*> found;
        for (tagDRAWDESC* e = sheet->GetElements(); e; e = e->pNext)
            if (e->nType == kDrawArea) found.push_back(e);
        return found;
    }
    static std::vector<KxPoint> Corners(const tagDRAWDESC* e)
    {
        std::vector<KxPoint> corners;
        // Each vertex takes four numbers in the slots, beginning with x and y. Vertex 2, for
        // example, starts at index 8.
        const double* d = KxDrawDesc::Slots(e);
        for (std::int64_t i = 0; i < KxDrawDesc::VertexCount(e); ++i)
            corners.emplace_back(d[4 * i], d[4 * i + 1]);
        return corners;
    }
    /// The triangle committed with the STANDARD hatch at 30 degrees from its longest side.
    tagDRAWDESC* CommitTriangle()
    {
        D* dialog = Start();
        ClickTriangle(dialog);
        // The pattern is chosen before the angle, because the angle and the longest-side box are
        // disabled while the preset SOLID is selected.
        SelectPattern(dialog, QStringLiteral("STANDARD"));
        kxw::test::UiProbe probe(dialog);
        probe.type(D::kAngleEdit, QStringLiteral("30"));
        probe.click(D::kLongestSideCheck);
        dialog->SetDlgItemText(D::kNameEdit, QStringLiteral("Beet"));
        dialog->OnOK();
        // Null means that the OK was refused, so callers assert on the result before they use it.
        return Areas().empty() ? nullptr : Areas().front();
    }

    KxStoredSettings settings = NewAreaSettings(QStringLiteral("SOLID"), QStringLiteral("1.0"));
    kxw::ManualClock clock;
    kxw::Wnd mainWindow;
    kxw::test::ModalDriver modal;
    KxRecordingFeedback feedback;
    KxDrawSheet* sheet = nullptr;
};

TEST_F(KxAreaDialogTest, AnOpenOutlineIsClosedOnOkWithTheAngleFromTheLongestSideStoredNegative)
{
    const std::int64_t undoBefore = sheet->GetUndoEventCount();
    tagDRAWDESC* area = CommitTriangle();
    ASSERT_NE(area, nullptr);
    EXPECT_TRUE(feedback.Messages().isEmpty()) << feedback.Messages().join(u'\n').toStdString();
    EXPECT_EQ(Areas().size(), 1u);
    // Outline, pattern and name together make one undo step, so a single undo takes the whole area
    // back.
    EXPECT_EQ(sheet->GetUndoEventCount(), undoBefore + 1);
    EXPECT_EQ(view.IsTaskRunning(), 0);

    const std::vector<KxPoint> corners = Corners(area);
    // Three points were clicked and four are stored. The last one is compared exactly, since it is
    // a copy of the first and not a computed value.
    ASSERT_EQ(corners.size(), 4u) << "the first vertex repeated";
    EXPECT_EQ(corners[3].x, corners[0].x);
    EXPECT_EQ(corners[3].y, corners[0].y);
    EXPECT_EQ(corners[1].x, 400.0);

    const KxAreaRecord record = KxAreaElement::Read(area);
    // 30 typed plus 36.8699 for the direction gives 66.8699, and less 360 it is -293.1301. The
    // stored value thus lies below zero, which an ordinary typed angle does not.
    EXPECT_NEAR(record.patternAngle, -293.13010235415595, kAngleTolerance);
    EXPECT_EQ(KxDrawResources::PatternName(record.pattern), QStringLiteral("STANDARD"));
    EXPECT_EQ(record.visible, 1);
    EXPECT_EQ(record.lineFactor, 1.0);
    EXPECT_EQ(record.patternFactor, 1.0);
    EXPECT_EQ(QString::fromUtf16(KxDrawBase::GetPointersOfElement(area, nullptr)), QStringLiteral("Beet"));
}

TEST_F(KxAreaDialogTest, TheAreaReadsBackAsTypedAndOkWithoutChangeLeavesSheetAndUndo)
{
    tagDRAWDESC* area = CommitTriangle();
    ASSERT_NE(area, nullptr);
    // The exact number is kept for the comparison at the end. Working the angle out again from the
    // displayed "30.000" could change its last digits, and that would show.
    const double stored = KxAreaElement::Read(area).patternAngle;
    const std::int64_t undoBefore = sheet->GetUndoEventCount();

    D* dialog = Start(area);
    kxw::test::UiProbe probe(dialog);
    // The way back: -293.1301 less the direction 36.8699 is -330, and a full turn added gives 30.
    // The box for the longest side is ticked again from the stored angle alone.
    EXPECT_EQ(probe.text(D::kAngleEdit), QStringLiteral("30.000"));
    EXPECT_EQ(probe.check(D::kLongestSideCheck), 1);
    EXPECT_EQ(dialog->IsLongestSide(), 1);
    EXPECT_EQ(dialog->GetPatternName(), QStringLiteral("STANDARD"));
    EXPECT_EQ(probe.text(D::kNameEdit), QStringLiteral("Beet"));
    EXPECT_TRUE(probe.enabled(D::kAngleEdit)) << "a hatch can be turned";
    dialog->OnOK();

    ASSERT_EQ(Areas().size(), 1u);
    // The same pointer shows that the element was left in place and not exchanged for an equal
    // copy.
    EXPECT_EQ(Areas().front(), area);
    EXPECT_EQ(sheet->GetUndoEventCount(), undoBefore);
    EXPECT_EQ(KxAreaElement::Read(area).patternAngle, stored);
    EXPECT_EQ(view.IsTaskRunning(), 0);
    EXPECT_TRUE(feedback.Messages().isEmpty());
}

TEST_F(KxAreaDialogTest, ALockedAreaIsRefusedAndTheDialogStays)
{
    tagDRAWDESC* area = CommitTriangle();
    ASSERT_NE(area, nullptr);
    area->pLayer->SetLock(1);
    D* dialog = Start(area);
    // The angle is changed so that OK has something to write; an area left as it was closes
    // without a message.
    kxw::test::UiProbe(dialog).type(D::kAngleEdit, QStringLiteral("45"));
    const std::int64_t undoBefore = sheet->GetUndoEventCount();
    dialog->OnOK();
    // The layer is unlocked again before the checks, so the lock does not outlast the one step it
    // is meant for.
    area->pLayer->SetLock(0);
    EXPECT_EQ(feedback.Messages(), QStringList{kLocked});
    ASSERT_EQ(Areas().size(), 1u);
    EXPECT_EQ(Areas().front(), area);
    // The area keeps the angle for 30 degrees. Had the 45 been written, the value would be about
    // -278.13.
    EXPECT_NEAR(KxAreaElement::Read(area).patternAngle, -293.13010235415595, kAngleTolerance);
    EXPECT_EQ(sheet->GetUndoEventCount(), undoBefore);
    // After a refusal the task goes on, so the user keeps the input and can correct it.
    EXPECT_NE(view.IsTaskRunning(), 0);
}

TEST_F(KxAreaDialogTest, TooFewPointsAndFactorsOfZeroKeepTheDialogOpen)
{
    D* dialog = Start();
    Click(dialog, 0.0, 0.0);
    Click(dialog, 100.0, 0.0);
    dialog->OnOK();
    EXPECT_EQ(feedback.Messages(), QStringList{kTooFewPoints});

    // The third point makes the outline valid, so from here on a refusal can only come from the
    // factors.
    Click(dialog, 100.0, 100.0);
    SelectPattern(dialog, QStringLiteral("STANDARD")); // the factor of a hatch can be typed
    kxw::test::UiProbe probe(dialog);
    for (const unsigned factor : {D::kFactorEdit, D::kPatternFactorEdit}) {
        // The recorder still holds the earlier messages. Only those added after this count are
        // compared, which also shows that each OK brings exactly one message.
        const qsizetype before = feedback.Messages().size();
        probe.type(factor, QStringLiteral("0"));
        dialog->OnOK();
        EXPECT_EQ(feedback.Messages().mid(before), QStringList{kBadFactors}) << factor;
        EXPECT_TRUE(Areas().empty()) << factor;
        EXPECT_NE(view.IsTaskRunning(), 0) << factor;
        // The factor is made valid again before the next one is tested. Otherwise the second
        // refusal could still be caused by the first factor.
        probe.type(factor, QStringLiteral("1.0"));
    }
    // With both factors valid the same dialog commits without a message, so the earlier refusals
    // have not spoiled its outline.
    const qsizetype before = feedback.Messages().size();
    dialog->OnOK();
    EXPECT_EQ(feedback.Messages().size(), before);
    EXPECT_EQ(Areas().size(), 1u);
}

TEST_F(KxAreaDialogTest, CloseAreaRepeatsTheFirstVertexWithoutCommitting)
{
    D* dialog = Start();
    ClickTriangle(dialog);
    kxw::test::UiProbe(dialog).focus(D::kNameEdit);
    dialog->OnCloseArea();
    EXPECT_EQ(dialog->GetVertices().VertexRowCount(), 4);
    // The first cell of each row is left out of the comparison; the two cells after it must agree
    // between the first and the closing row.
    EXPECT_EQ(dialog->GetVertices().Row(3).mid(1, 2), dialog->GetVertices().Row(0).mid(1, 2));
    // Rows count from zero, so row 4 is the one after the four vertices.
    EXPECT_EQ(dialog->GetCurrentRow(), 4);
    EXPECT_EQ(KxDrawDesc::VertexCount(dialog->GetWorkingElement()), 4);
    EXPECT_TRUE(Areas().empty());
    EXPECT_NE(view.IsTaskRunning(), 0);
    // A second call finds the last vertex equal to the first and adds nothing. Calling it
    // repeatedly does not pile up points.
    dialog->OnCloseArea();
    EXPECT_EQ(dialog->GetVertices().VertexRowCount(), 4) << "a closed outline is not closed again";
}

TEST_F(KxAreaDialogTest, AnUnknownPatternAndAZeroFactorFromTheSettingsFallBack)
{
    // Laid over the settings from SetUp for this test only: a pattern name that does not exist and
    // a factor that OK would refuse.
    KxStoredSettings stale = NewAreaSettings(QStringLiteral("GIBTSNICHT"), QStringLiteral("0"));
    stale.Reset();
    D* dialog = Start();
    kxw::test::UiProbe probe(dialog);
    // The values are copied out before the dialog is dropped and the settings are put back. The
    // expectations come last, so a failing one cannot leave the stale settings in place.
    const QString pattern = dialog->GetPatternName();
    const QString lineFactor = probe.text(D::kFactorEdit);
    view.m_pTaskDialog.reset();
    stale.Restore();
    EXPECT_EQ(pattern, QStringLiteral("SOLID"));
    EXPECT_EQ(lineFactor, QStringLiteral("1.0"));
}

/// True when a pixel that is not white lies within one pixel of the point.
bool InkNear(const QImage& image, QPoint at)
{
    // The three by three pixels allow for rounding when plan coordinates become pixels. The bounds
    // check keeps pixel() from being called outside the image.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const QPoint p = at + QPoint(dx, dy);
            if (image.rect().contains(p) && image.pixel(p) != qRgb(255, 255, 255)) return true;
        }
    return false;
}

TEST_F(KxAreaDialogTest, WithoutTheFillThePreviewShowsTheOutlineAndTheAreaKeepsItsPattern)
{
    D* dialog = Start();
    for (const auto& [x, y] : std::vector<std::pair<double, double>>{{10, 10}, {80, 10}, {10, 60}})
        Click(dialog, x, y);
    // The first point is the middle of the lower side. The second lies inside the slanted side
    // (15/70 + 10/50 = 0.41, below 1), the third beyond it (50/70 + 40/50 = 1.51).
    const QPoint onEdge = ClientOf(45.0, 10.0);
    const QPoint inside = ClientOf(25.0, 20.0);
    const QPoint away = ClientOf(60.0, 50.0);
    const QImage filled = Picture();
    // InkNear gives false for points outside the picture. Without this check the expectations of
    // no ink could hold for the wrong reason.
    ASSERT_TRUE(filled.rect().contains(onEdge) && filled.rect().contains(inside) && filled.rect().contains(away));
    EXPECT_TRUE(InkNear(filled, inside)) << "the solid fill";
    EXPECT_TRUE(InkNear(filled, onEdge));
    EXPECT_FALSE(InkNear(filled, away)) << "nothing outside the outline";

    kxw::test::UiProbe(dialog).click(D::kFillCheck);
    const QImage outline = Picture();
    EXPECT_TRUE(InkNear(outline, onEdge)) << "the outline";
    EXPECT_FALSE(InkNear(outline, inside));
    EXPECT_FALSE(InkNear(outline, away));
    // Drawing without the fill must leave the working element's type as an area, since OK
    // afterwards commits it as one.
    EXPECT_EQ(dialog->GetWorkingElement()->nType, std::uint32_t(kDrawArea)) << "an area again after drawing";

    // The fill box affects the preview only: the committed area still has the pattern SOLID and a
    // closed outline of four corners.
    dialog->OnOK();
    ASSERT_EQ(Areas().size(), 1u);
    EXPECT_EQ(KxDrawResources::PatternName(KxAreaElement::Read(Areas().front()).pattern), QStringLiteral("SOLID"));
    EXPECT_EQ(Corners(Areas().front()).size(), 4u);
}

TEST_F(KxAreaDialogTest, ATakeOverChangesTheTickedPropertyAlone)
{
    KxImportedProperties source;
    // Every value in the source differs from the preset of a new area, so taking over one property
    // too many would show in the comparison.
    source.m_pSrcPattern = KxDrawResources::GetPattern(QStringLiteral("STANDARD"), -1);
    source.m_dSrcAreaLineFactor = 3.0;
    source.m_dSrcPatternFactor = 2.5;
    source.m_dSrcPatternAngle = 77.0;
    source.m_bSrcLongestSide = 1;
    source.m_bSrcBorder = 0;
    // pattern, line factor, pattern factor, angle, longest side, boundary visible
    const QStringList initial{"SOLID", "1.0", "1.0", "0.0", "0", "1"};
    struct Case
    {
        // `key` names the property to take over, `field` its place in the lists compared below,
        // and `taken` the text the control shows afterwards.
        int key;
        int field;
        QString taken;
    };
    for (const Case& c : {Case{D::kPatternKey, 0, "STANDARD"}, Case{D::kLineFactorKey, 1, "3.000"},
                          Case{D::kPatternFactorKey, 2, "2.500"}, Case{D::kPatternAngleKey, 3, "77.000"},
                          Case{D::kLongestSideKey, 4, "1"}, Case{D::kVisibleKey, 5, "0"}}) {
        // A new dialog for each case starts from the presets again, so the properties taken over
        // do not add up.
        D* dialog = Start();
        dialog->TakeImportedValue(c.key, source);
        kxw::test::UiProbe probe(dialog);
        const QStringList shown{dialog->GetPatternName(),
                                probe.text(D::kFactorEdit),
                                probe.text(D::kPatternFactorEdit),
                                probe.text(D::kAngleEdit),
                                QString::number(probe.check(D::kLongestSideCheck)),
                                QString::number(probe.check(D::kVisibleCheck))};
        // A single entry is exchanged. For the angle key that is field 3, which becomes "77.000",
        // while the other five must still show the presets.
        QStringList expected = initial;
        expected[c.field] = c.taken;
        EXPECT_EQ(shown, expected) << c.key;
        view.m_pTaskDialog.reset();
    }
}

TEST_F(KxAreaDialogTest, MissingHeightsAreInterpolatedByLengthOnOk)
{
    D* dialog = Start();
    // The second point lies 100 along a straight run of 400 between the first and the third, which
    // makes its share of the height difference a quarter.
    for (const auto& [x, y] : std::vector<std::pair<double, double>>{{0, 0}, {100, 0}, {400, 0}, {400, 300}})
        Click(dialog, x, y);
    KxListCtrl* list = dialog->GetList();
    // Row 1 is left without a height on purpose. The expected value is 10 + (20 - 10) * 100 / 400
    // = 12.5.
    for (const auto& [row, height] : std::vector<std::pair<int, QString>>{{0, "10"}, {2, "20"}, {3, "20"}})
        list->SetItemText(row, KxDrawLineVertices::kHeight, height);
    // The cells were set directly in the list control, so the dialog is told of the change here
    // before it uses the heights.
    dialog->OnListItemChanged();
    kxw::test::UiProbe(dialog).click(D::kInterpolateHeightsCheck);
    dialog->OnOK();
    ASSERT_EQ(Areas().size(), 1u);
    // np.interp(100, [0, 400], [10, 20]) = 12.5
    EXPECT_NEAR(KxDrawDesc::Slots(Areas().front())[4 * 1 + 2], 12.5, 1e-9);
    // Four clicked points plus the repeated first one.
    EXPECT_EQ(KxDrawDesc::VertexCount(Areas().front()), 5);
}

TEST_F(KxAreaDialogTest, TheFirstAreaOnASheetWithoutExactDrawingAsksFirst)
{
    // Takes back what SetUp switched on, since with exact drawing on the question would not come
    // up.
    sheet->GetData()->SetExact(0, 0);
    D* dialog = Start();
    ClickTriangle(dialog);
    // The answer 0 stops the commit, but the outline stays in the dialog. The second OK below uses
    // the same three points without new clicks.
    feedback.AnswerNext(0); // cancelled
    dialog->OnOK();
    ASSERT_EQ(feedback.Messages().size(), 1);
    EXPECT_TRUE(feedback.Messages()[0].contains(QStringLiteral("Exakt darstellen")));
    EXPECT_TRUE(Areas().empty());
    EXPECT_NE(view.IsTaskRunning(), 0);

    feedback.AnswerNext(1); // yes: exact drawing on
    dialog->OnOK();
    EXPECT_EQ(feedback.Messages().size(), 2);
    EXPECT_EQ(Areas().size(), 1u);
    // Agreeing does two things in one OK: the sheet is switched to exact drawing and the area is
    // committed.
    EXPECT_EQ(sheet->GetData()->GetExact(0), 1);
}

TEST_F(KxAreaDialogTest, ASolidPatternDisablesItsFactorAndAngle)
{
    D* dialog = Start();
    kxw::test::UiProbe probe(dialog);
    EXPECT_EQ(dialog->GetPatternName(), QStringLiteral("SOLID")) << "the preset of a new area";
    // The dialog opens with SOLID, so choosing STANDARD first and SOLID second tests the change in
    // both directions: the controls are enabled and then disabled again.
    for (const auto& [pattern, hatched] :
         std::vector<std::pair<QString, bool>>{{QStringLiteral("STANDARD"), true}, {QStringLiteral("SOLID"), false}}) {
        SelectPattern(dialog, pattern);
        EXPECT_EQ(dialog->GetPatternName(), pattern);
        for (unsigned id : {D::kPatternFactorEdit, D::kAngleEdit, D::kLongestSideCheck})
            EXPECT_EQ(probe.enabled(id), hatched) << pattern.toStdString() << " " << id;
    }
}

TEST_F(KxAreaDialogTest, TheReductionIsOfferedInWorldCoordinatesOnlyWhenTheSheetCanReduce)
{
    // A sheet that cannot reduce would make the disabled controls below mean nothing, so this is
    // settled first.
    ASSERT_EQ(sheet->CanReduce(), 1);
    D* dialog = Start();
    kxw::test::UiProbe probe(dialog);
    // plan coordinates: neither the reduction nor its definition
    EXPECT_FALSE(probe.enabled(KxDrawDialog::kReduceEditCheck));
    EXPECT_FALSE(probe.enabled(KxDrawDialog::kDatumEditButton));
    probe.click(KxDrawDialog::kPlanCorCheck);
    // world coordinates without a reference system that reduces: only the definition
    EXPECT_FALSE(probe.enabled(KxDrawDialog::kReduceEditCheck));
    EXPECT_TRUE(probe.enabled(KxDrawDialog::kDatumEditButton));
    // The box is disabled at this point, so the click must have no effect and the dialog stays
    // unreduced.
    probe.click(KxDrawDialog::kReduceEditCheck);
    EXPECT_EQ(dialog->IsReduced(), 0);
    probe.click(KxDrawDialog::kPlanCorCheck);
}
} // namespace kxareadialogtest
