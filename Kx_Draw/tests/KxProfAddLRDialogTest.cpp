// The add point left or right task: the attach and construction choices of a line, the clicked slope text and the
// default name, the questions that stop before anything changes, and an addition over three stations with its
// undo and redo in all three, all or nothing.

#include "profile/ui/KxProfAddLRDialog.h"

#include "KxDrawSheetTestSupport.h"
#include "KxEditProfTestSupport.h"
#include "KxTestEnv.h"
#include "api/KxAxes.h"
#include "api/KxProfile.h"
#include "api/KxProfileSet.h"
#include "app/KxCoreServices.h"
#include "document/KxDrawDoc.h"
#include "framework/KxUndoMemory.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "project/ui/KxDrawApp.h"
#include "sheet/KxDrawSheet.h"
#include "sheet/KxSheetUndo.h"
#include "tests/KxDataFoldersFixture.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTestSheetList.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace kxprofaddlrdialogtest
{
// Checks the task that adds a point to a profile line, from its plain rules up to the complete
// dialog. The static functions are tested without a window: which choices, kinds and controls
// belong to a line and a construction. The tests that change something create three stations, open
// the dialog on the first, tick the rows, set a construction and then call AddPoint or OnOK. They
// compare the point counts of all three stations at once, so an addition or an undo that reached
// only some of them would show.
constexpr unsigned kTemplate = 4894;

using KxAddProfileSet = kxeditproftest::KxEditProfileSet;
using kxeditproftest::Section;

class KxProfAddLRDialogTest : public kxeditproftest::KxEditProfFixture
{
protected:
    // Registers a small template with the station placeholder, the text of the ticked count and
    // OK. A window made by Open has none of the task's own combos and fields, so those tests hand
    // over the construction through SetConstruction.
    void SetUp() override
    {
        KxEditProfFixture::SetUp();
        kxw::ResourceRegistry::Instance().AddDialog(QStringLiteral(KXW_MODULE_NAME),
                                                    kxw::Dlg(kTemplate, u"Punkt anfügen")
                                                        .size(160, 150)
                                                        .label(int(KxEditProfDialog::kStationPlaceholder), u"")
                                                        .at(5, 5, 150, 100)
                                                        .label(int(KxEditProfDialog::kCheckedCountText), u"")
                                                        .at(5, 110, 150, 10)
                                                        .defButton(IDOK, u"Hinzufügen")
                                                        .at(5, 125, 50, 14));
    }
    void TearDown() override
    {
        // The dialog was built with pointers to a sheet, a profile and the document, so it has to
        // go before the base fixture takes these down.
        dialog.reset();
        KxEditProfFixture::TearDown();
    }
    // Replaces the dialog of an earlier call, so a loop over cases gets a fresh one each time. The
    // new dialog is constructed before the old one is destroyed.
    KxProfAddLRDialog& Open(KxAddProfileSet* set, bool window = true)
    {
        dialog = std::make_unique<KxProfAddLRDialog>(nullptr, set->sheet, set->GetProfile(0), 0, -1, &doc);
        dialog->SetFeedback(&feedback);
        if (window) EXPECT_TRUE(dialog->Create(kTemplate, nullptr));
        return *dialog;
    }
    // This form hides the base method of the same name, so the base call has to be qualified;
    // without that the lookup would stop at this one, which takes no argument.
    void CheckAllRows() { KxEditProfFixture::CheckAllRows(*dialog); }

    std::unique_ptr<KxProfAddLRDialog> dialog;
};
} // namespace kxprofaddlrdialogtest

using namespace kxprofaddlrdialogtest;

TEST_F(KxProfAddLRDialogTest, TheAttachAndConstructionChoicesFollowTheLine)
{
    struct Case
    {
        const char* what;
        std::vector<KxPoint> points;
        // 0 builds a horizon, a positive number an Elling line at that position.
        int position;
        QStringList attach;
        QStringList constructions;
    };
    const QStringList twoKinds{QStringLiteral("Mit 2 Strecken"), QStringLiteral("Mit Neigung")};
    // Going along the line needs a line to go along, so a horizon of a single point is offered the
    // first two kinds only.
    const QStringList threeKinds = twoKinds + QStringList{QStringLiteral("Entlang der Profillinie (m)")};
    // A line counts as closed when its last point repeats the first, as (0, 100) does here. It
    // then has no start or end to attach to, and only "An Punkt" is left. Closing is offered for
    // an open line of three points but not for one of two.
    const Case cases[] = {
        {"one-point horizon", {{1.0, 100.0}}, 0, {"Links an Punkt", "Rechts an Punkt"}, twoKinds},
        {"horizon of two points",
         {{1.0, 100.0}, {3.0, 100.0}},
         0,
         {"Links an Horizont", "Rechts an Horizont", "Links an Punkt", "Rechts an Punkt"},
         threeKinds},
        {"closed Elling line", {{0.0, 100.0}, {2.0, 101.0}, {4.0, 100.0}, {0.0, 100.0}}, 2, {"An Punkt"}, threeKinds},
        {"open Elling line of three points",
         {{0.0, 100.0}, {2.0, 101.0}, {4.0, 100.0}},
         2,
         {"An Linienstart", "An Linienende", "An Punkt", "Linie schließen"},
         threeKinds},
        {"open Elling line of two points",
         {{0.0, 100.0}, {2.0, 101.0}},
         2,
         {"An Linienstart", "An Linienende", "An Punkt"},
         threeKinds},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<KxProfile> profile = Section(&axes, 100.0, c.points, c.position);
        // The choices depend on the profile alone, so the sheet and the document may be null and
        // no window is created. An Elling line is named by its negated position (2 becomes -2), a
        // horizon by 0.
        KxProfAddLRDialog d(nullptr, nullptr, profile.get(), c.position > 0 ? -c.position : 0, c.position > 0 ? 1 : -1,
                            nullptr);
        // The last argument shifts the choices into the text table: the horizon texts start at 0
        // and the Elling texts at 4. The construction texts below are shared by both, hence their
        // shift of 0.
        EXPECT_EQ(KxProfAddLRDialog::ChoiceTexts(KxProfAddLRDialog::kAttachTexts, d.OfferedAttachChoices(),
                                                 c.position > 0 ? 4 : 0),
                  c.attach);
        EXPECT_EQ(KxProfAddLRDialog::ChoiceTexts(KxProfAddLRDialog::kConstructionTexts, d.OfferedConstructions(), 0),
                  c.constructions);
    }
}

TEST_F(KxProfAddLRDialogTest, AClickedSlopeAndAnEmptyNameAreWrittenAsThePartSays)
{
    // 1 m right of and 0.5 m below the right end.
    EXPECT_EQ(KxProfAddLRDialog::ClickSlopeText(1.0, -0.5), QStringLiteral("- 1 : 2.0000"));
    // The ratio is the horizontal distance over the height: 2.0 / 1.0 gives 1 : 2. Only a falling
    // slope carries a sign.
    EXPECT_EQ(KxProfAddLRDialog::ClickSlopeText(2.0, 1.0), QStringLiteral("1 : 2.0000"));
    // A rise of 0.0005 over 1 m counts as level and gives "0.0000" instead of a ratio of 1 : 2000.
    EXPECT_EQ(KxProfAddLRDialog::ClickSlopeText(1.0, 0.0005), QStringLiteral("0.0000"));
    // A name of blanks alone counts as empty and becomes the default; any other name only loses
    // the blanks around it.
    EXPECT_EQ(KxProfAddLRDialog::PointNameOrDefault(QStringLiteral("   ")), QStringLiteral("0.1"));
    EXPECT_EQ(KxProfAddLRDialog::PointNameOrDefault(QStringLiteral(" B7 ")), QStringLiteral("B7"));
}

TEST_F(KxProfAddLRDialogTest, EachQuestionAnsweredWithCorrectStopsBeforeAnythingChanges)
{
    struct Case
    {
        const char* what;
        unsigned textId;
        KxProfAddLRDialog::Construction construction;
        // Copied into the first station before each case; 0 makes it find no point.
        int calculates;
    };
    KxProfAddLRDialog::Construction slopes;
    slopes.mode = 1;
    slopes.gradi2 = 4;
    // Both values are positive. Two slopes of the same sign are what raises the question in the
    // first case.
    slopes.val[0] = 0.5;
    slopes.val[3] = 0.2;
    KxProfAddLRDialog::Construction list;
    list.mask = QStringLiteral("L1,R1");
    KxProfAddLRDialog::Construction missing;
    missing.mask = QStringLiteral("L9");
    // Each case trips one question only. The last one uses an untouched construction, so nothing
    // but calculates = 0 can stop it.
    const Case cases[] = {
        {"slopes of one sign", KxProfAddLRDialog::kSlopeSignsText, slopes, 1},
        {"a mask of several points", KxProfAddLRDialog::kManyPointsText, list, 1},
        {"no attach point", KxProfAddLRDialog::kNoAttachPointText, missing, 1},
        {"no point calculated", KxProfAddLRDialog::kNoPointText, KxProfAddLRDialog::Construction{}, 0},
    };
    std::vector<KxAddProfileSet*> sets = ThreeStations();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sets[0]->calculates = c.calculates;
        KxProfAddLRDialog& d = Open(sets[0]);
        CheckAllRows();
        d.SetConstruction(c.construction);
        // The feedback belongs to the fixture and keeps the questions of earlier cases, so the
        // check is for exactly one more than before.
        const qsizetype asked = feedback.Questions().size();
        // The answer has to be queued before AddPoint, because the question is asked and answered
        // inside that call.
        feedback.AnswerNext(-2);
        EXPECT_EQ(d.AddPoint(), 0);
        ASSERT_EQ(feedback.Questions().size(), asked + 1);
        EXPECT_EQ(feedback.Questions().back().question.textId, c.textId);
        // The stations are shared by all cases and not reset, so these zeros also show that no
        // earlier case left a point behind.
        EXPECT_EQ(Points(sets), (std::vector<int>{0, 0, 0}));
        EXPECT_EQ(d.GetEditCount(), 0);
    }
}

TEST_F(KxProfAddLRDialogTest, TwoAdditionsInThreeStationsGoBackInAllThreeWithOneUndoEach)
{
    std::vector<KxAddProfileSet*> sets = ThreeStations();
    // An older step of the first sheet that the dialog's undo must leave alone.
    sets[0]->memory.SaveRecord(0, 0, 0, nullptr, 1);
    // The older step consists of the record in the station's memory and this event on the sheet.
    sets[0]->sheet->AddUndoEvent(kUndoEventProfile);
    KxProfAddLRDialog& d = Open(sets[0]);
    CheckAllRows();
    KxProfAddLRDialog::Construction c;
    // Blanks only, so the points must arrive under the default name "0.1".
    c.pointName = QStringLiteral("  ");
    d.SetConstruction(c);
    ASSERT_EQ(d.AddPoint(), 1);
    ASSERT_EQ(d.AddPoint(), 1);
    EXPECT_EQ(Points(sets), (std::vector<int>{2, 2, 2}));
    // Read from the third station, since the dialog was opened on the first: the name has to
    // travel with the addition to the others.
    EXPECT_EQ(sets[2]->names, (QStringList{QStringLiteral("0.1"), QStringLiteral("0.1")}));
    EXPECT_TRUE(feedback.Questions().isEmpty());

    ASSERT_EQ(d.CanUndoAddition(), 1);
    // 1 takes an addition back and 0 brings it forward again. One call covers all three stations,
    // so two additions need two calls: 2, then 1, then 0.
    d.UndoRedo(1);
    EXPECT_EQ(Points(sets), (std::vector<int>{1, 1, 1}));
    d.UndoRedo(1);
    EXPECT_EQ(Points(sets), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(d.CanUndoAddition(), 0);
    // The dialog has nothing left to take back, but the sheet still has the older step. An undo
    // that simply emptied the sheet's list would give 0 here.
    EXPECT_EQ(sets[0]->sheet->CanUndo(), 1);

    ASSERT_EQ(d.CanRedoAddition(), 1);
    d.UndoRedo(0);
    EXPECT_EQ(Points(sets), (std::vector<int>{1, 1, 1}));
    d.UndoRedo(0);
    EXPECT_EQ(Points(sets), (std::vector<int>{2, 2, 2}));
}

TEST_F(KxProfAddLRDialogTest, AnAdditionThatOneStationRefusesChangesNoStation)
{
    std::vector<KxAddProfileSet*> sets = ThreeStations();
    // The refusing station is the last of the three. An addition written station by station and
    // not taken back would leave 1, 1, 0.
    sets[2]->refuses = 1;
    KxProfAddLRDialog& d = Open(sets[0]);
    CheckAllRows();
    EXPECT_EQ(d.AddPoint(), 0);
    EXPECT_EQ(Points(sets), (std::vector<int>{0, 0, 0}));
    // A refused addition must not count as an edit and must not leave an empty step behind for
    // undo.
    EXPECT_EQ(d.GetEditCount(), 0);
    EXPECT_EQ(d.CanUndoAddition(), 0);
}

TEST_F(KxProfAddLRDialogTest, TheKindsOfAConstructionFollowTheLineAndTheAxis)
{
    struct Case
    {
        const char* what;
        int mode, elling, points, dist1Type, typedSlope, axisElevation;
        // Compared in order, because the position in this list matters as well: kind 8 stands
        // between 1 and 2.
        std::vector<int> kinds;
    };
    // For distances (mode 0), kind 3 needs an axis elevation, and kind 4 needs a horizon of more
    // than one point together with dist1Type 1. For slopes (mode 1), kind 8 appears only for a
    // typed slope on a horizon. Mode 2 has no second kind at all.
    const Case cases[] = {
        {"distances on a horizon, horizontal distance, axis elevation", 0, 0, 3, 1, 1, 1, {0, 1, 2, 3, 4}},
        {"distances on a horizon, slope distance", 0, 0, 3, 0, 1, 1, {0, 1, 2, 3}},
        {"distances without an axis elevation", 0, 0, 3, 1, 1, 0, {0, 1, 2, 4}},
        {"distances on a one-point horizon", 0, 0, 1, 1, 1, 1, {0, 1, 2, 3}},
        {"distances on an Elling line", 0, 1, 3, 1, 1, 1, {0, 1, 2, 3}},
        {"typed slope on a horizon: the bench third", 1, 0, 3, 0, 1, 0, {0, 1, 8, 2, 3, 4, 5, 6, 7}},
        {"extension on a horizon", 1, 0, 3, 0, 0, 0, {0, 1, 2, 3, 4, 5, 6, 7}},
        {"typed slope on an Elling line", 1, 1, 3, 0, 1, 0, {0, 1, 2, 3, 4, 5, 6, 7}},
        {"along the line", 2, 0, 3, 0, 1, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(
            KxProfAddLRDialog::SecondKinds(c.mode, c.elling, c.points, c.dist1Type, c.typedSlope, c.axisElevation),
            c.kinds);
    }
    // Distances have four first kinds. In the slope mode the second argument decides whether kind
    // 1, the extension of the line, is added to kind 0.
    EXPECT_EQ(KxProfAddLRDialog::FirstKinds(0, 0), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(KxProfAddLRDialog::FirstKinds(1, 0), (std::vector<int>{0}));
    EXPECT_EQ(KxProfAddLRDialog::FirstKinds(1, 1), (std::vector<int>{0, 1}));
}

TEST_F(KxProfAddLRDialogTest, TheSideOfAnEllingPointIsFoundAsTheConstructionSays)
{
    struct Case
    {
        int mode, gradi1, gradi2, dist1Type, dirMode;
    };
    // For a slope, the second kinds 0 and 1 give 1, the kinds 3, 4, 5 and 7 give 2, and 2 and 6
    // give 3. With gradi1 = 1 the result is 3 although second kind 0 alone would give 1. For
    // distances dist1Type decides: 0 and 1 give 1, 2 and 3 give 3. Mode 2 gives 5, which is also
    // the last argument passed.
    const Case cases[] = {
        {1, 0, 0, 1, 1}, {1, 0, 1, 1, 1}, {1, 0, 3, 1, 2}, {1, 0, 4, 1, 2}, {1, 0, 5, 1, 2},
        {1, 0, 7, 1, 2}, {1, 0, 2, 1, 3}, {1, 0, 6, 1, 3}, {1, 1, 0, 1, 3}, {0, 0, 0, 0, 1},
        {0, 0, 0, 1, 1}, {0, 0, 0, 2, 3}, {0, 0, 0, 3, 3}, {2, 0, 0, 1, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " gradi " << c.gradi1 << '/' << c.gradi2 << " dist1 "
                                        << c.dist1Type);
        EXPECT_EQ(KxProfAddLRDialog::DirMode(1, c.mode, c.gradi1, c.gradi2, c.dist1Type, 5), c.dirMode);
    }
    // Horizons take the side from the attach choice.
    EXPECT_EQ(KxProfAddLRDialog::DirMode(0, 1, 0, 3, 1, 5), 0);
}

TEST_F(KxProfAddLRDialogTest, EachConstructionShowsExactlyTheControlsItNeeds)
{
    using D = KxProfAddLRDialog;
    struct Case
    {
        const char* what;
        D::ControlState state;
        std::vector<unsigned> shown;
    };
    // The states below are partly copies: toPoint starts from this one, bench and extension from
    // crossing. Changing a base state therefore changes its copies too.
    D::ControlState twoDistances;
    twoDistances.mode = 0;
    twoDistances.dist1Type = 1;
    // 0 asks for an elevation difference (kDeltaElevEdit); toPoint sets 1 and gets the absolute
    // elevation field instead.
    twoDistances.dist2Type = 0;
    twoDistances.dirMode = 0;
    D::ControlState toPoint = twoDistances;
    // Measuring to a point swaps kDist1Edit for kDDist1Edit and brings up the reference group and
    // the position check.
    toPoint.dist1Type = 2;
    toPoint.dist2Type = 1;
    toPoint.useRefPoint = 1;
    D::ControlState crossing;
    crossing.mode = 1;
    crossing.gradi2 = 5;
    crossing.dirMode = 0;
    D::ControlState bench = crossing;
    // The bench keeps both slope fields but trades the fields of the crossed line for kDist2Edit,
    // and the down and up labels for low and high.
    bench.gradi2 = 8;
    D::ControlState extension = crossing;
    // The slope is taken from the line itself, so no slope field is shown and only a distance is
    // left to type.
    extension.gradi1 = 1;
    extension.gradi2 = 0;
    D::ControlState ellingSlope;
    ellingSlope.elling = 1;
    ellingSlope.mode = 1;
    ellingSlope.gradi2 = 3;
    ellingSlope.dirMode = 2;
    D::ControlState closing;
    closing.elling = 1;
    // Closing needs no geometry from the user: even the construction combo goes, and only the
    // order remains.
    closing.ref = 3;
    closing.mode = 3;
    D::ControlState along;
    along.mode = 2;
    along.dirMode = 0;
    const Case cases[] = {
        {"two distances",
         twoDistances,
         {D::kConstructionCombo, D::kFirstKindCombo, D::kSecondKindCombo, D::kDist1Edit, D::kDeltaElevEdit}},
        {"distance to a point, absolute elevation",
         toPoint,
         {D::kConstructionCombo, D::kFirstKindCombo, D::kSecondKindCombo, D::kDDist1Edit, D::kAbsElevEdit, D::kRefGroup,
          D::kRefLineLabel, D::kRefLineEdit, D::kRefPointLabel, D::kRefPointCombo, D::kCheckPosCheck}},
        {"slope crossing a line",
         crossing,
         {D::kConstructionCombo, D::kFirstKindCombo, D::kSecondKindCombo, D::kDownLabel, D::kUpLabel, D::kSlopeEdit,
          D::kSlope2Edit, D::kCutLineEdit, D::kParallelCombo, D::kParallelEdit}},
        {"slope with a bench",
         bench,
         {D::kConstructionCombo, D::kFirstKindCombo, D::kSecondKindCombo, D::kLowLabel, D::kHighLabel, D::kSlopeEdit,
          D::kSlope2Edit, D::kDist2Edit}},
        {"extension of the line",
         extension,
         {D::kConstructionCombo, D::kFirstKindCombo, D::kSecondKindCombo, D::kDist2Edit}},
        {"Elling slope with an elevation difference",
         ellingSlope,
         {D::kConstructionCombo, D::kFirstKindCombo, D::kSecondKindCombo, D::kSlopeEdit, D::kDeltaElevEdit,
          D::kSideCombo, D::kOrderCombo}},
        {"closing an Elling line", closing, {D::kOrderCombo}},
        {"along the line", along, {D::kConstructionCombo, D::kDistAEdit}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<unsigned> shown;
        // Only the ids listed by SwitchedControls are checked. A control missing from that list
        // would escape this test unless a case expects it.
        for (unsigned id : D::SwitchedControls())
            if (D::IsShown(id, c.state)) shown.push_back(id);
        std::vector<unsigned> expected = c.shown;
        // Both lists are sorted because only the set of controls matters, not the order in which
        // the table or the dialog names them.
        std::sort(expected.begin(), expected.end());
        std::sort(shown.begin(), shown.end());
        EXPECT_EQ(shown, expected);
    }
}

TEST_F(KxProfAddLRDialogTest, TheTaskOnItsTemplateAddsInTheTickedStationsAndTakesTheAdditionBack)
{
    std::vector<KxAddProfileSet*> sets = ThreeStations();
    dialog = std::make_unique<KxProfAddLRDialog>(nullptr, sets[0]->sheet, sets[0]->GetProfile(0), 0, -1, &doc);
    dialog->SetFeedback(&feedback);
    // Uses the dialog's own template and not the reduced one of Open, so that the combos, the
    // fields and their handlers take part.
    ASSERT_TRUE(dialog->Create(KxProfAddLRDialog::kDialogId, nullptr));
    KxProfAddLRDialog& d = *dialog;
    auto* attach = d.GetDlgItemAs<kxw::ComboBox>(KxProfAddLRDialog::kAttachCombo);
    auto* construction = d.GetDlgItemAs<kxw::ComboBox>(KxProfAddLRDialog::kConstructionCombo);
    ASSERT_NE(attach, nullptr);
    ASSERT_NE(construction, nullptr);
    // Four attach choices, as for a horizon of at least two points.
    ASSERT_EQ(attach->GetCount(), 4);
    EXPECT_EQ(attach->GetLBText(1), QStringLiteral("Rechts an Horizont"));
    ASSERT_EQ(construction->GetCount(), 3);
    EXPECT_EQ(construction->GetLBText(construction->GetCurSel()), QStringLiteral("Mit 2 Strecken"));
    EXPECT_TRUE(d.GetDlgItem(int(KxProfAddLRDialog::kDist1Edit))->IsWindowVisible());
    EXPECT_FALSE(d.GetDlgItem(int(KxProfAddLRDialog::kSlopeEdit))->IsWindowVisible());

    // Selects as a user does, so the dialog reacts: the fields change places, the slope gets its
    // default text and the construction is read from the controls.
    construction->UserSelect(1);
    EXPECT_TRUE(d.GetDlgItem(int(KxProfAddLRDialog::kSlopeEdit))->IsWindowVisible());
    EXPECT_FALSE(d.GetDlgItem(int(KxProfAddLRDialog::kDist1Edit))->IsWindowVisible());
    EXPECT_EQ(d.GetDlgItemText(int(KxProfAddLRDialog::kSlopeEdit)), QStringLiteral("- (2 : 3)"));
    EXPECT_EQ(d.GetConstruction().mode, 1);
    // The preview: the attach point, the new point of the plan and its place on the line.
    EXPECT_NE(d.GetPreview(0), nullptr);
    EXPECT_NE(d.GetPreview(3), nullptr);

    CheckAllRows();
    d.OnOK();
    EXPECT_EQ(Points(sets), (std::vector<int>{1, 1, 1}));
    // OK adds the point but leaves the window open, so further points can follow.
    EXPECT_TRUE(d.GetSafeHwnd());
    EXPECT_EQ(d.IsUndoEnabled(), 1);
    d.OnUndo();
    EXPECT_EQ(Points(sets), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(d.IsUndoEnabled(), 0);
    EXPECT_EQ(d.IsRedoEnabled(), 1);

    // From here the first station finds no point, so OK has to ask. The stations must keep the
    // state the undo left them in.
    sets[0]->calculates = 0;
    feedback.AnswerNext(-2);
    d.OnOK();
    // Has to be an assertion that ends the test, since back() on an empty list is undefined.
    ASSERT_FALSE(feedback.Questions().isEmpty());
    EXPECT_EQ(feedback.Questions().back().question.textId, KxProfAddLRDialog::kNoPointText);
    EXPECT_EQ(Points(sets), (std::vector<int>{0, 0, 0}));
}
