// The range dialogs run modally as the project window runs them: the height set on every point, the empty height's
// question, the exchanges with the height blocked while a point lacks one, rounding at the dialog's defaults as one
// undo step, the validity tasks offered, and the replacement table loaded from a file (its invalid rows reported,
// a malformed file refused with line and reason) and applied through recording doubles of the profiles and the
// observations.

#include "KxCoorTestSupport.h"
#include "KxTestEnv.h"

#include "app/KxCoreServices.h"
#include "coorbase/KxCoorUndo.h"
#include "files/KxPersistence.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxIds.h"
#include "ptrange/KxObjTypeParts.h"
#include "ptrange/ui/KxEditValidDialog.h"
#include "ptrange/ui/KxExCoordsDialog.h"
#include "ptrange/ui/KxRepObjTypesDialog.h"
#include "ptrange/ui/KxRoundCoordsDialog.h"
#include "ptrange/ui/KxSetHeightDialog.h"
#include "ptrange/ui/KxSetLayerDialog.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "utilities/KxServices.h"

#include <gtest/gtest.h>

namespace
{
// Each test here builds a RangeDialogProject, queues a lambda on a ModalDriver under the dialog's
// template id, hands the dialog the recording feedback and calls DoModal. The lambda runs while
// the dialog is open, works its controls and checks them; the checks after DoModal look at the
// points, the messages and the undo state. Answers to questions are queued in the feedback before
// DoModal, since the dialog needs them while it is open. An OK stores values through
// KxPersistence, which outlives the test, so tests that leave a changed value behind write the
// first one back at their end.
struct RangeDialogProject
{
    KxCoorBase base;
    KxRecordingFeedback feedback;
    RangeDialogProject()
    {
        // The undo is given the address of a member, so a project has to stay where it was
        // constructed and must not be copied or moved.
        base.GetUndo()->SetProjectFeedback(&feedback);
        kxcoortest::BuildSmallProject(base);
    }
    // The index goes to the getters unchecked, so pass the name of a point that exists.
    std::int64_t Index(const char* name) { return base.GetPointIndex(QString::fromLatin1(name)); }
    double Z(const char* name)
    {
        // GetPoint delivers name and coordinates together; all but the height is dropped. The
        // zeros remain if the call writes nothing, so an expected height of 0 would not prove that
        // a point was read.
        char16_t buffer[17] = {};
        double x = 0, y = 0, z = 0;
        base.GetPoint(Index(name), buffer, &x, &y, &z, nullptr);
        return z;
    }
};

/// Writes back the value a dialog's OK stored, so that the next test opens the dialog as the first did.
template <class T> void RestoreRangeSetting(const char* section, const char* key, T value)
{
    // Without a persistence object nothing is written. The type of the argument decides how the
    // value is saved, so pass what the dialog stores: an int for numbers and ticks, a QString for
    // texts.
    if (KxPersistence* persist = KxServices::Get().GetPersist())
        persist->SaveKey(1, QString::fromLatin1(section), QString::fromLatin1(key), &value);
}

/// Profiles and observations that count one replacement each and record what they were asked.
class CountingParts : public KxObjTypeParts
{
public:
    // One list for both kinds, so that a test can compare the order across them. "profiles 0" is a
    // counting call, "profiles 1" an applying one.
    QStringList calls;
    bool HasProfiles() const override { return true; }
    bool HasObservations() const override { return true; }
    // Counting and applying give the same 1, so the replacement finds as many objects as it
    // counted. The map is ignored; what it does is checked on the points.
    std::int64_t ReplaceInProfiles(const QHash<QString, QString>&, int apply) override
    {
        calls << QStringLiteral("profiles %1").arg(apply);
        return 1;
    }
    std::int64_t ReplaceInObservations(const QHash<QString, QString>&, int apply) override
    {
        calls << QStringLiteral("observations %1").arg(apply);
        return 1;
    }
};
} // namespace

// With nothing selected the range is the whole project. A7 is among the checked points because it
// starts without a height: the dialog has to give it one, not merely change the existing ones.
TEST(KxRangeEditDialogsTest, TheHeightDialogSetsTheHeightOnAllPointsAndLeavesTheProjectUnlocked)
{
    RangeDialogProject project;
    kxw::test::ModalDriver modal;
    // Queued before DoModal, which does not return until the dialog is closed; the lambda
    // therefore ends with a click that closes it.
    modal.onModal(KxSetHeightDialog::kTemplateId, [&](kxw::test::UiProbe& ui) {
        EXPECT_EQ(ui.check(KxEditRangeDialog::kAllRadio), 1) << "no point selected: all points";
        EXPECT_FALSE(ui.enabled(KxEditRangeDialog::kSelectedRadio));
        ui.type(KxSetHeightDialog::kHeightEdit, QStringLiteral("12.5"));
        ui.click(IDOK);
    });
    KxSetHeightDialog dialog(&project.base, nullptr);
    dialog.SetFeedback(project.feedback);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // A lock taken for the edit and not released after OK would show here.
    EXPECT_EQ(project.base.IsLocked(), 0);
    for (const char* name : {"1", "4", "A7"})
        EXPECT_EQ(project.Z(name), 12.5) << name;
}

// OK with an empty height leads to the question whether the heights are to be made invalid. After
// a no the dialog has to be still there for the click on Cancel, so DoModal returns IDCANCEL and
// not IDOK.
TEST(KxRangeEditDialogsTest, AnEmptyHeightAsksAndTheDialogStaysOpenOnNo)
{
    RangeDialogProject project;
    // -2 is the answer no, 1 would be yes. It is queued here because the question comes up inside
    // the click on OK.
    project.feedback.AnswerNext(-2);
    kxw::test::ModalDriver modal;
    modal.onModal(KxSetHeightDialog::kTemplateId, [&](kxw::test::UiProbe& ui) {
        ui.click(IDOK);
        EXPECT_EQ(project.feedback.Questions().size(), 1);
        ui.click(IDCANCEL);
    });
    KxSetHeightDialog dialog(&project.base, nullptr);
    dialog.SetFeedback(project.feedback);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(project.Z("1"), 100.0);
    // Also shows that building the small project leaves no undo step, on which the undo checks of
    // the other tests rely.
    EXPECT_FALSE(project.base.CanUndo());
}

// The range is the whole project, so the single point A7 without a height is enough to block both
// exchanges that involve z, while x and y can still be exchanged.
TEST(KxRangeEditDialogsTest, ExchangesWithTheHeightNeedEveryPointWithAHeightForAllPoints)
{
    RangeDialogProject project;
    kxw::test::ModalDriver modal;
    modal.onModal(KxExCoordsDialog::kTemplateId, [&](kxw::test::UiProbe& ui) {
        EXPECT_TRUE(ui.enabled(KxExCoordsDialog::kExchangeXY));
        EXPECT_FALSE(ui.enabled(KxExCoordsDialog::kExchangeXZ)) << "A7 has no height";
        EXPECT_FALSE(ui.enabled(KxExCoordsDialog::kExchangeYZ));
        // No exchange is chosen first, so OK runs the preset one, x with y: point 1 goes from
        // (1000, 2000) to (2000, 1000).
        ui.click(IDOK);
    });
    KxExCoordsDialog dialog(&project.base, nullptr);
    dialog.SetFeedback(project.feedback);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    char16_t name[17] = {};
    double x = 0, y = 0, z = 0;
    project.base.GetPoint(project.Index("1"), name, &x, &y, &z, nullptr);
    EXPECT_EQ(x, 2000.0);
    EXPECT_EQ(y, 1000.0);
}

TEST(KxRangeEditDialogsTest, RoundingAtTheDefaultsRoundsPositionsGeodeticallyAsOneUndoStep)
{
    RangeDialogProject project;
    // With two decimals x becomes 1000.12 and y 2000.99. Neither lies halfway between two results,
    // so the expected numbers do not depend on how ties are rounded. The height has as many
    // decimals, so that rounding it by mistake would be noticed.
    kxcoortest::AddPoints(project.base, {{QStringLiteral("R"), 1000.12345, 2000.98765, 50.12345, 7, QString(), {}}});
    kxw::test::ModalDriver modal;
    modal.onModal(KxRoundCoordsDialog::kTemplateId, [&](kxw::test::UiProbe& ui) {
        EXPECT_EQ(ui.check(KxRoundCoordsDialog::kGeodeticRadio), 1);
        EXPECT_EQ(ui.check(KxRoundCoordsDialog::kPositionsCheck), 1);
        EXPECT_EQ(ui.check(KxRoundCoordsDialog::kHeightsCheck), 0);
        EXPECT_EQ(ui.text(KxRoundCoordsDialog::kPositionDecimals), QStringLiteral("3"));
        EXPECT_FALSE(ui.enabled(KxRoundCoordsDialog::kHeightDecimals));
        // The field corrects itself while typing: 9 turns into 4 at once, without OK. The 2 typed
        // afterwards is within the limit and is what the rounding uses.
        ui.type(KxRoundCoordsDialog::kPositionDecimals, QStringLiteral("9"));
        EXPECT_EQ(ui.text(KxRoundCoordsDialog::kPositionDecimals), QStringLiteral("4")) << "the precision's limit";
        ui.type(KxRoundCoordsDialog::kPositionDecimals, QStringLiteral("2"));
        ui.click(IDOK);
    });
    KxRoundCoordsDialog dialog(&project.base, nullptr);
    dialog.SetFeedback(project.feedback);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    char16_t name[17] = {};
    double x = 0, y = 0, z = 0;
    project.base.GetPoint(project.Index("R"), name, &x, &y, &z, nullptr);
    // Compared with a tolerance because 1000.12 and 2000.99 have no exact binary form; the
    // untouched height below can be compared exactly.
    EXPECT_NEAR(x, 1000.12, 1e-9);
    EXPECT_NEAR(y, 2000.99, 1e-9);
    EXPECT_EQ(z, 50.12345) << "heights stay at the defaults";
    // OK stored the 2. Unless 3 is put back, the next opening would not show the default that this
    // test expects at its start.
    RestoreRangeSetting("RoundCoorDlg", "DECIXY", 3);
    // A single undo has to use up the whole stack, so neither adding R nor the rounding of several
    // coordinates may leave a further step.
    project.base.Undo();
    EXPECT_FALSE(project.base.CanUndo());
    project.base.GetPoint(project.Index("R"), name, &x, &y, &z, nullptr);
    EXPECT_NEAR(x, 1000.12345, 1e-9);
}

// Of the tasks 0 to 4 the small project leaves out 2, as no height is practically zero, and 3, as
// no point lacks a position. Task 4 stays because of A7.
TEST(KxRangeEditDialogsTest, TheValidityDialogOffersOnlyTheTasksThatApply)
{
    RangeDialogProject project;
    kxw::test::ModalDriver modal;
    modal.onModal(KxEditValidDialog::kTemplateId, [&](kxw::test::UiProbe& ui) {
        EXPECT_EQ(ui.comboItems(KxEditValidDialog::kTaskList),
                  QStringList({KxEditValidDialog::TaskName(0), KxEditValidDialog::TaskName(1),
                               KxEditValidDialog::TaskName(4)}));
        // The selection counts places in the list, not task numbers: the list holds the tasks 0, 1
        // and 4, so place 2 is task 4. The explanation below proves that the dialog maps one to
        // the other.
        ui.select(KxEditValidDialog::kTaskList, 2);
        EXPECT_EQ(ui.text(KxEditValidDialog::kExplanation), KxEditValidDialog::TaskExplanation(4));
        ui.click(IDOK);
    });
    KxEditValidDialog dialog(&project.base, nullptr);
    dialog.SetFeedback(project.feedback);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // Task 4 makes missing heights valid, so the height bit of A7, unset before, has to be set
    // now. The bit is tested by itself since the validity holds other bits too.
    EXPECT_TRUE(project.base.GetPointValidity(project.Index("A7")) & KxPointArray::kHeight);
    RestoreRangeSetting("EditValidDialog", "TASK", 0);
}

// Two files go through the same open dialog: one is refused as a whole, the other is accepted
// although some of its rows are not. The first failure must not hinder the second load.
TEST(KxRangeEditDialogsTest, ATableFileIsLoadedWithItsErrorsToldAndAppliedEverywhere)
{
    RangeDialogProject project;
    CountingParts parts;
    // Answers yes to any question for which no answer was queued, so that the replacement runs
    // through.
    project.feedback.SetDefaultAnswer(1);
    kxw::test::ModalDriver modal;
    // Created before the lambda, which calls LoadTable and Table on it. Feedback and parts may
    // follow further down, as the lambda does not run before DoModal.
    KxRepObjTypesDialog dialog(&project.base, nullptr);
    modal.onModal(KxRepObjTypesDialog::kTemplateId, [&](kxw::test::UiProbe& ui) {
        EXPECT_FALSE(dialog.LoadTable(kxtest::DataPath(QStringLiteral("ptrange/no-separator.TAB"))));
        // An ASSERT, because the first message is read by its index right after it.
        ASSERT_EQ(project.feedback.Questions().size(), 1);
        EXPECT_TRUE(project.feedback.Messages()[0].endsWith(
            QStringLiteral("Zeile 2: Der Zeile fehlt der senkrechte Strich zwischen alter und neuer Objektart.")));
        EXPECT_TRUE(project.feedback.Messages()[0].contains(QStringLiteral("no-separator.TAB")));

        // Invalid rows do not fail the load: it returns true, reports their number in one message
        // and keeps the others.
        ASSERT_TRUE(dialog.LoadTable(kxtest::DataPath(QStringLiteral("ptrange/codes.TAB"))));
        EXPECT_EQ(project.feedback.Messages()[1],
                  QStringLiteral("In der Tabelle wurden 2 Fehler entdeckt. Geprüft wurde, ob beide Objektarten leer "
                                 "oder auch identisch sind."));
        EXPECT_EQ(dialog.Table().Rows().size(), 5u) << "four valid rows and the empty row";
        EXPECT_EQ(ui.text(KxRepObjTypesDialog::kOldCode), QString());
        // A click toggles, so these three turn the parts on only if the stored ticks are off at
        // the opening. The end of the test saves 0 for them again.
        ui.click(KxRepObjTypesDialog::kLinesCheck);
        ui.click(KxRepObjTypesDialog::kProfilesCheck);
        ui.click(KxRepObjTypesDialog::kObservationsCheck);
        ui.click(IDOK);
    });
    dialog.SetFeedback(project.feedback);
    dialog.SetParts(&parts);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // Both parts are counted before either is changed, so the total is known before the first
    // replacement.
    EXPECT_EQ(parts.calls, QStringList({QStringLiteral("profiles 0"), QStringLiteral("observations 0"),
                                        QStringLiteral("profiles 1"), QStringLiteral("observations 1")}));
    // 7 points, 1 polyline and 1 from each double make 10. The last message is taken because
    // loading the tables has already left some.
    EXPECT_EQ(project.feedback.Messages().last(), QStringLiteral("Bei 10 Objekten wurden die Objektarten ersetzt."))
        << "2 BAUM, 4 GEB and the empty code of A7, the polyline L1, one profile and one observation";
    EXPECT_EQ(project.base.GetPointCode(project.Index("1")), QStringLiteral("LAUBBAUM"));
    EXPECT_EQ(project.base.GetPointCode(project.Index("3")), QStringLiteral("GEBAEUDE"));
    EXPECT_EQ(project.base.GetPointCode(project.Index("A7")), QStringLiteral("NEU")) << "the empty code -> NEU";
    // OK keeps the ticks and the file name. The next test expects an empty table at the opening,
    // so the name must not stay behind.
    for (const char* key : {"LINES", "PROFS", "OBS"})
        RestoreRangeSetting("RepObjTypesDialog", key, 0);
    RestoreRangeSetting("RepObjTypesDialog", "FILENAME", QString());
}

// The refusal comes before the counting: the doubles receive no call at all, and the dialog
// remains open for another try.
TEST(KxRangeEditDialogsTest, AnEmptyTableIsRefusedAndTheDialogStaysOpen)
{
    RangeDialogProject project;
    CountingParts parts;
    kxw::test::ModalDriver modal;
    modal.onModal(KxRepObjTypesDialog::kTemplateId, [&](kxw::test::UiProbe& ui) {
        ui.click(IDOK);
        // Comparing the whole list also shows that no other message came along.
        EXPECT_EQ(project.feedback.Messages(),
                  QStringList{QStringLiteral("Die Tabelle ist leer. Es können keine Objektarten ersetzt werden.")});
        // Old and new code are equal, which makes the row invalid. It is dropped, the table counts
        // as empty and the second OK is refused like the first.
        ui.type(KxRepObjTypesDialog::kOldCode, QStringLiteral("BAUM"));
        ui.type(KxRepObjTypesDialog::kNewCode, QStringLiteral("BAUM"));
        ui.click(IDOK);
        EXPECT_EQ(project.feedback.Messages().size(), 2) << "an invalid single row is an empty table";
        ui.click(IDCANCEL);
    });
    KxRepObjTypesDialog dialog(&project.base, nullptr);
    dialog.SetFeedback(project.feedback);
    dialog.SetParts(&parts);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(parts.calls.isEmpty());
    EXPECT_EQ(project.base.GetPointCode(project.Index("1")), QStringLiteral("BAUM"));
}

// The table grows from one row to two and shrinks again: EICHE to BAUM is entered, GEB to HAUS is
// added and deleted, and swapping turns the first into BAUM to EICHE, which the replacement then
// uses.
TEST(KxRangeEditDialogsTest, RowsAreEditedAddedDeletedAndSwappedBeforeTheReplacement)
{
    RangeDialogProject project;
    CountingParts parts;
    // The first question is whether to save the changed table; it gets a no, and what follows gets
    // the default yes. Declining to save must not stop the replacement.
    project.feedback.AnswerNext(-2);
    project.feedback.SetDefaultAnswer(1);
    kxw::test::ModalDriver modal;
    KxRepObjTypesDialog dialog(&project.base, nullptr);
    using Row = KxObjTypeTable::Row;
    modal.onModal(KxRepObjTypesDialog::kTemplateId, [&](kxw::test::UiProbe& ui) {
        ui.type(KxRepObjTypesDialog::kOldCode, QStringLiteral("EICHE"));
        ui.type(KxRepObjTypesDialog::kNewCode, QStringLiteral("BAUM"));
        ui.click(KxRepObjTypesDialog::kNextButton);
        EXPECT_EQ(dialog.CurrentRow(), 1);
        EXPECT_EQ(ui.text(KxRepObjTypesDialog::kOldCode), QString()) << "the new row starts empty";
        // Row 1 is still empty, hence invalid, so the button neither moves on nor adds a third
        // row.
        ui.click(KxRepObjTypesDialog::kNextButton);
        EXPECT_EQ(dialog.CurrentRow(), 1) << "an invalid row is not left";
        ui.type(KxRepObjTypesDialog::kOldCode, QStringLiteral("GEB"));
        ui.type(KxRepObjTypesDialog::kNewCode, QStringLiteral("HAUS"));
        // Deletes the current row 1 although it has become valid, and leaves row 0 as it was
        // typed.
        ui.click(KxRepObjTypesDialog::kDeleteButton);
        EXPECT_EQ(dialog.Table().Rows(), (std::vector<Row>{{QStringLiteral("EICHE"), QStringLiteral("BAUM")}}));
        ui.click(KxRepObjTypesDialog::kSwapButton);
        EXPECT_EQ(dialog.Table().Rows(), (std::vector<Row>{{QStringLiteral("BAUM"), QStringLiteral("EICHE")}}));
        EXPECT_EQ(ui.text(KxRepObjTypesDialog::kOldCode), QStringLiteral("BAUM"));
        EXPECT_TRUE(dialog.IsModified());
        ui.click(IDOK);
    });
    dialog.SetFeedback(project.feedback);
    dialog.SetParts(&parts);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // At least the question about saving and one message after it; a replacement given up at the
    // no would fall short.
    ASSERT_GE(project.feedback.Messages().size(), 2);
    EXPECT_EQ(project.feedback.Messages()[0],
              QStringLiteral("Die Tabelle wurde verändert. Möchten Sie die Änderungen speichern?"));
    EXPECT_EQ(project.base.GetPointCode(project.Index("2")), QStringLiteral("EICHE"));
    // GEB to HAUS was deleted before OK, so point 3 keeps its code.
    EXPECT_EQ(project.base.GetPointCode(project.Index("3")), QStringLiteral("GEB"));
}

// Three ways through the same OK: an unknown code whose editor is refused gives the points the
// default type's code, a confirmed one gives them the new code, and a known one raises no
// decision.
TEST(KxRangeEditDialogsTest, AnUnknownCodeGetsItsNewTypeOnlyWhenItsEditorIsConfirmed)
{
    struct Case
    {
        const char* code;
        bool confirm;
        QString expected;
    };
    const KxObjectTypes* types = KxCoreServices::Get().GetObjectTypes();
    ASSERT_NE(types, nullptr);
    const QString defaultCode = const_cast<KxObjectTypes*>(types)->GetDefObjectType(1)->GetCode();
    // The object types belong to the application and outlive a case, so a code added by one would
    // be known to the next. Each unknown code is therefore used once.
    for (const Case& c : {Case{"SETZART1", false, defaultCode}, Case{"SETZART2", true, QStringLiteral("SETZART2")},
                          Case{"GEB", false, QStringLiteral("GEB")}}) {
        SCOPED_TRACE(c.code);
        RangeDialogProject project;
        // Selected before the dialog is created, so that it opens on the selected points and not
        // on the whole project.
        project.base.SetPointSel(project.Index("1"), 1);
        project.base.SetPointSel(project.Index("2"), 1);
        int decisions = 0;
        // Takes the place of the editor: it counts the decisions put to the user and confirms or
        // refuses as the case says.
        project.feedback.DecideWith([&](KxDecision&) {
            ++decisions;
            return c.confirm;
        });
        kxw::test::ModalDriver modal;
        modal.onModal(KxSetLayerDialog::kTemplateId, [&](kxw::test::UiProbe& ui) {
            EXPECT_EQ(ui.check(KxEditRangeDialog::kSelectedRadio), 1);
            EXPECT_EQ(ui.comboItems(KxSetLayerDialog::kTypeList).value(0), QStringLiteral("?"));
            ui.type(KxSetLayerDialog::kCodeEdit, QString::fromLatin1(c.code));
            ui.click(IDOK);
        });
        KxSetLayerDialog dialog(&project.base, nullptr);
        dialog.SetFeedback(project.feedback);
        ASSERT_EQ(dialog.DoModal(), IDOK);
        // Two points are selected, yet one decision is expected: the code is settled once for the
        // whole range, not per point.
        EXPECT_EQ(decisions, QString::fromLatin1(c.code) == QStringLiteral("GEB") ? 0 : 1)
            << "a known code asks nothing";
        EXPECT_EQ(project.base.GetPointCode(project.Index("1")), c.expected);
        EXPECT_EQ(project.base.GetPointInfo(project.Index("1")), QStringLiteral("Eiche|0.4|")) << "attributes stay";
        EXPECT_EQ(project.base.GetPointCode(project.Index("3")), QStringLiteral("GEB")) << "not selected";
        project.base.Undo();
        EXPECT_EQ(project.base.GetPointCode(project.Index("1")), QStringLiteral("BAUM")) << "one undo step";
    }
    // Each OK stored its code. One reset after the loop is enough, because every case types its
    // own code over the field.
    RestoreRangeSetting("SetLayerDialog", "CODE", QString());
}

TEST(KxRangeEditDialogsTest, TheTableEditorRefillsTheObjectTypesAndIsOfferedOnlyWhenInstalled)
{
    // Static because the editor is a plain function pointer: its lambda can capture nothing and
    // reaches just variables like this one. The assignment below resets it when the test is
    // repeated in one process.
    static int edits = 0;
    edits = 0;
    for (const bool installed : {false, true}) {
        SCOPED_TRACE(installed);
        // The plus sign turns the lambda into a function pointer, which gives both branches of the
        // conditional a common type with nullptr.
        KxSetLayerDialog::SetTableEditor(installed ? +[] {
            ++edits;
            KxCoreServices::Get().GetObjectTypes()->GetObjectType(QStringLiteral("TABART"), 1, 1);
            return 1;
        }
                                                   : nullptr);
        RangeDialogProject project;
        kxw::test::ModalDriver modal;
        modal.onModal(KxSetLayerDialog::kTemplateId, [&](kxw::test::UiProbe& ui) {
            EXPECT_EQ(ui.enabled(KxSetLayerDialog::kTableButton), installed);
            // Measured in the open dialog, not written as a constant: the object types are shared,
            // and other tests may have added some.
            const qsizetype before = ui.comboItems(KxSetLayerDialog::kTypeList).size();
            if (installed) {
                ui.click(KxSetLayerDialog::kTableButton);
                EXPECT_EQ(ui.comboItems(KxSetLayerDialog::kTypeList).size(), before + 1) << "the new type is offered";
            }
            // Cancelled, so no code is stored and there is no setting to put back.
            ui.click(IDCANCEL);
        });
        KxSetLayerDialog dialog(&project.base, nullptr);
        dialog.SetFeedback(project.feedback);
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    }
    EXPECT_EQ(edits, 1);
    // The editor is set for the class, not for one dialog; left in place it would enable the
    // button in later tests.
    KxSetLayerDialog::SetTableEditor(nullptr);
}
