// The alignment directory's window: the table, OK applying edits and ticks, the buttons on the ticked rows
// (deletion in one undo step, the clipboard items), and the chooser that closes on exactly one tick only.

#include "axistasks/ui/KxAxisTableDialog.h"

#include "KxDtmRegisterResources.h"
#include "api/KxProject.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxIds.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTaskEndHost.h"
#include "testsupport/KxTestProject.h"
#include "testsupport/KxUiProbe.h"

#include <QCoreApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kxaxistabledialogtest
{
using D = KxAxisTableDialog;
using Items = std::vector<std::pair<int, const void*>>;

// Drives the directory dialog over three alignments added as B, A, C with the indexes 0, 1, 2, and
// reads the outcome back from the collection. The table shows them in another order, so the tests
// find a row through RowOf, which seeks the alignment's index as the row's key. A test opens the
// dialog, edits or ticks rows, clicks a button and then checks the host's end count and the names
// in collection order, with an undo where the collection changed. The chooser is the same class
// run modally, without project or host.
QStringList Names(const KxAxesFacade& axes)
{
    QStringList names;
    for (std::int64_t i = 0; i < axes.GetCount(); ++i)
        names << axes.GetName(i);
    return names;
}

class KxAxisTableDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxDtmRegisterResources();
        view.Create(new QWidget);
        axes = dynamic_cast<KxAxesFacade*>(project->MakeFacade(KxCoorFacadeKind::Axes));
        // Added out of name order: the table sorts by name, the rows keep their alignments.
        for (const char* name : {"B", "A", "C"}) {
            // The letter's code times 10 gives each alignment its own line: B is 66 and lies at y
            // = 660, A at 650. All are 80 long.
            const double y = name[0] * 10.0;
            axes->AddAxis(std::make_unique<KxAxis>(QString::fromLatin1(name),
                                                   std::vector<KxPoint>{KxPoint(0.0, y), KxPoint(80.0, y)}),
                          0);
        }
    }
    void TearDown() override
    {
        // The dialog goes here, not with the fixture's members, so that whatever it has posted is
        // still handled while view, feedback and project are alive.
        dialog.reset();
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    // The fixture keeps ownership: the pointer is valid until the next Open, which replaces the
    // dialog, or until TearDown.
    D* Open()
    {
        dialog = std::make_unique<D>(project.base(), *axes, axes->GetAxis(std::int64_t{0}), &view);
        dialog->SetFeedback(feedback);
        return dialog.get();
    }
    /// The list row of the alignment of the index.
    int RowOf(std::int64_t index) const { return dialog->GetList()->SeekIndexOfKey(static_cast<std::uint64_t>(index)); }

    KxTaskEndHost view;
    kxw::test::ModalDriver modal;
    KxRecordingFeedback feedback;
    KxTestProject project;
    KxAxesFacade* axes = nullptr;
    std::unique_ptr<D> dialog;
};

TEST_F(KxAxisTableDialogTest, TheTableShowsTheAlignmentsSortedByNameAndOkAppliesEditsInOneUndoStep)
{
    D* d = Open();
    kxw::test::UiProbe ui(d);
    EXPECT_EQ(ui.caption(), QStringLiteral("Verzeichnis der Achsen"));
    KxListCtrl* list = d->GetList();
    ASSERT_EQ(list->GetItemCount(), 3);
    EXPECT_EQ(list->GetItemText(0, 0), QStringLiteral("A"));
    // A was added second, so its key is index 1 although it stands in row 0; RowOf depends on this
    // pairing.
    EXPECT_EQ(list->GetKey(0), 1u);
    EXPECT_EQ(list->GetItemText(0, 4), QStringLiteral("0+000.000"));
    // The straight runs from x = 0 to x = 80 and starts at station 0, so end station and length
    // are both 80.
    EXPECT_EQ(list->GetItemText(0, 5), QStringLiteral("0+080.000"));
    EXPECT_EQ(list->GetItemText(0, 6), QStringLiteral("80.000"));
    EXPECT_FALSE(ui.enabled(D::kDelete)) << "nothing ticked";
    EXPECT_FALSE(ui.enabled(D::kClipboard));

    // The row is sought anew for each change, so the test doesn't depend on whether an edit moves
    // rows.
    list->SetItemText(RowOf(1), 1, QStringLiteral("Zufahrt"));
    list->SetItemText(RowOf(2), 0, QStringLiteral("Umgehung"));
    list->SetCheck(RowOf(0), 1);
    ui.click(IDOK);
    EXPECT_EQ(view.ended, 1);
    // The new name takes the place of C at index 2: sorting concerns the table, not the
    // collection.
    EXPECT_EQ(Names(*axes), (QStringList{"B", "A", "Umgehung"}));
    EXPECT_EQ(axes->GetAxis(std::int64_t{1})->GetDescription(), QStringLiteral("Zufahrt"));
    EXPECT_EQ(axes->GetAxis(std::int64_t{0})->IsSelected(), 1) << "the tick is the selection flag";
    EXPECT_EQ(axes->GetSelCount(), 1);
    // A single undo must take back both the new name and the description, so the two edits have to
    // share one undo group.
    project.Undo();
    EXPECT_EQ(Names(*axes), (QStringList{"B", "A", "C"}));
    EXPECT_EQ(axes->GetAxis(std::int64_t{1})->GetDescription(), QString());
}

TEST_F(KxAxisTableDialogTest, DeleteRemovesTheTickedAlignmentsInOneUndoStep)
{
    D* d = Open();
    kxw::test::UiProbe ui(d);
    d->GetList()->SetCheck(RowOf(0), 1);
    d->GetList()->SetCheck(RowOf(2), 1);
    // Posted messages are handled first, so that the button state read next reflects both ticks.
    ui.pumpPosted();
    ASSERT_TRUE(ui.enabled(D::kDelete));
    ui.click(D::kDelete);
    EXPECT_EQ(view.ended, 1);
    EXPECT_EQ(Names(*axes), (QStringList{"A"}));
    // A remains in the collection, yet it doesn't become current by itself; -1 stands for none.
    EXPECT_EQ(project->GetActiveAxis(), -1) << "the current alignment was deleted";
    project.Undo();
    EXPECT_EQ(Names(*axes), (QStringList{"B", "A", "C"}));
}

TEST_F(KxAxisTableDialogTest, TheClipboardTakesTheTickedAlignmentsAsKindThree)
{
    D* d = Open();
    kxw::test::UiProbe ui(d);
    d->GetList()->SetCheck(RowOf(1), 1);
    d->GetList()->SetCheck(RowOf(2), 1);
    ui.click(D::kClipboard);
    EXPECT_EQ(view.ended, 0) << "no clipboard: the dialog stays open";
    EXPECT_TRUE(feedback.Messages().isEmpty());

    Items written;
    d->SetClipboardWriter([&](const Items& items) {
        written = items;
        // A result of 1 counts as written: the dialog then reports the number of items and ends.
        return 1;
    });
    ui.click(D::kClipboard);
    EXPECT_EQ(view.ended, 1);
    // The items hold pointers to the collection's own alignments, A and C, not to copies.
    EXPECT_EQ(written, (Items{{3, axes->GetAxis(std::int64_t{1})}, {3, axes->GetAxis(std::int64_t{2})}}));
    EXPECT_EQ(feedback.Messages(), QStringList{QStringLiteral("2 Achse(n) wurde(n) in die Zwischenablage kopiert.")});
    EXPECT_EQ(axes->GetSelCount(), 0) << "ticks become selection flags on OK only";
    EXPECT_EQ(axes->GetCount(), 3);
}

TEST_F(KxAxisTableDialogTest, TheChooserClosesOnExactlyOneTick)
{
    D chooser(*axes, nullptr);
    chooser.SetFeedback(feedback);
    const QString message = QString::fromUtf8("Wählen Sie bitte genau 1 Achse (durch Häkchen) aus.");
    QStringList afterZero, afterTwo;
    // The handler must be in place before DoModal, which returns when the last click closes the
    // window. The messages are copied after each refused OK, since later clicks add to the same
    // list.
    modal.onModal(D::kTemplateId, [&](kxw::test::UiProbe& ui) {
        EXPECT_EQ(ui.caption(), QStringLiteral("Auswahl einer Achse"));
        EXPECT_FALSE(ui.visible(D::kDelete));
        KxListCtrl* list = chooser.GetList();
        ui.click(IDOK);
        afterZero = feedback.Messages();
        list->SetCheck(0, 1);
        list->SetCheck(1, 1);
        ui.click(IDOK);
        afterTwo = feedback.Messages();
        // Without the tick on A in row 0, B in row 1 is the single one left, and the next OK is
        // accepted.
        list->SetCheck(0, 0);
        ui.click(IDOK);
    });
    EXPECT_EQ(chooser.DoModal(), IDOK);
    EXPECT_EQ(afterZero, QStringList{message});
    EXPECT_EQ(afterTwo, (QStringList{message, message}));
    // The third OK adds no message to the two refusals.
    EXPECT_EQ(feedback.Messages().size(), 2);
    EXPECT_EQ(axes->GetSelCount(), 1);
    EXPECT_EQ(axes->GetAxis(std::int64_t{0})->IsSelected(), 1) << "row 1 of the sorted table is B";
}
} // namespace kxaxistabledialogtest
