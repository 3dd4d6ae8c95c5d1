// The observation editor offscreen: the tree holds the kinds and control marks the network's kind admits and a
// group lists its observations with a "Neu" entry; stores and deletes form one undo group (OK keeps it, one undo
// step takes it back), Cancel leaves the table byte-identical; a levelled height difference from a point to itself
// is refused while the other height difference is taken; a standard error of 0 is stored as the minimum for a
// distance and as 0 for a control coordinate; the facade's task function opens the editor.

#include "facade/ui/KxEditObsDialog.h"
#include "KxNetFacadeFixture.h"
#include "KxNetRegisterResources.h"
#include "api/KxTaskCall.h"
#include "app/KxCoreServices.h"
#include "facade/KxNetObsEditor.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxImageList.h"
#include "platform/KxTreeCtrl.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTaskEndHost.h"
#include "testsupport/KxUiProbe.h"

#include <QCoreApplication>
#include <QImage>
#include <QPixmap>
#include <QSet>
#include <QTreeWidgetItem>
#include <QWidget>

namespace kxeditobstest
{
using Editor = KxNetObsEditor;
using Item = kxw::TreeCtrl::Item;

/// The table as it is stored: the records and the sizes of the direction sets.
struct Table
{
    std::vector<KxNetObs> records;
    std::vector<unsigned> sets;
    // Doubles are compared exactly, so a value or standard error that an undo brings back only
    // approximately counts as a difference.
    bool operator==(const Table&) const = default;
};

// A test builds a network, calls Open, then drives the dialog through its tree, fields and list
// and reads the result from the facade's network. Open dereferences the network, so PlanNetwork,
// LevellingNetwork or MakeNetwork has to run first.
class KxEditObsDialogTest : public KxNetFacadeFixture
{
protected:
    void SetUp() override
    {
        KxNetFacadeFixture::SetUp();
        KxNetRegisterResources();
        host.Create(new QWidget);
    }
    void TearDown() override
    {
        // The dialog belongs to the fixture, including the one the facade's task function returns.
        // It is still null in a test that failed before opening it, which delete accepts.
        delete dialog;
        // Events still queued are handled here, while the host member exists.
        QCoreApplication::processEvents();
    }
    /// A plan network: A and B fixed, distances in groups 0 and 1, one direction set at A, a gyro azimuth.
    void PlanNetwork()
    {
        const std::vector<std::int64_t> p =
            AddPoints({{"A", 0, 0, 0}, {"B", 100, 0, 0}, {"C", 0, 100, 0}, {"D", 100, 100, 0}});
        // A record reads kind, group, from, to, value, standard error. From and to count the
        // points from 1, so 1, 2 is A - B. A control record names its point in the third field and
        // the coordinate in the fourth: 1 easting, 2 northing, 3 height. The values agree with the
        // coordinates, for example 100 gon from A to B, so an untouched observation raises no
        // question.
        MakeNetwork(KxNetwork::kPlan, p,
                    {{kxNetFixed, 0, 1, 1, 0.0, 0.002},
                     {kxNetFixed, 0, 1, 2, 0.0, 0.0},
                     {kxNetDistance, 0, 1, 2, 100.0, 0.003},
                     {kxNetDistance, 0, 1, 3, 100.0, 0.003},
                     {kxNetDistance, 1, 2, 4, 100.0, 0.003},
                     {kxNetDirection, 0, 1, 2, 100.0, 0.0005},
                     {kxNetDirection, 0, 1, 3, 0.0, 0.0005},
                     {kxNetBearing, 0, 3, 4, 100.0, 0.001}});
    }
    /// A levelling network: A fixed, one levelled height difference A - B.
    void LevellingNetwork()
    {
        const std::vector<std::int64_t> p = AddPoints({{"A", 0, 0, 100.0}, {"B", 50, 0, 101.0}});
        MakeNetwork(KxNetwork::kVertical, p, {{kxNetFixed, 0, 1, 3, 0.0, 0.0}, {kxNetLevelled, 0, 1, 2, 1.0, 0.001}});
    }
    // Copies the table out of the network, so that a snapshot taken before an edit stays as it was
    // and can be compared afterwards.
    Table Stored() const
    {
        const KxNetwork& n = *facade.GetNetwork();
        Table t;
        for (std::int64_t i = 0; i < n.GetObsCount(); ++i)
            t.records.push_back(n.GetObs(i));
        t.sets = n.GetSetSizes();
        return t;
    }
    // Messages go to the recording feedback, where a test reads them back and queues the answers.
    // Call it once per test: the pointer is overwritten and TearDown deletes only the last dialog.
    void Open()
    {
        dialog = new KxEditObsDialog(&host, *facade.GetNetwork());
        dialog->SetFeedback(&feedback);
    }
    /// Opens the group entry and selects its child (-1: the last, "New").
    Item SelectChild(std::uint64_t groupData, int child)
    {
        // The entry data hold a number, a group and a kind. Number 0 means the group entry itself,
        // and the group counts from 1, so EntryData(0, 1, kxNetDistance) is group 0 of the
        // distances.
        Item group = dialog->Tree().FindItem(static_cast<std::int64_t>(groupData));
        if (!group) return nullptr;
        group->setExpanded(true);
        // The group is expanded before its children are counted, so this works whether they exist
        // beforehand or are filled in on expansion. The "Neu" entry stands last, hence
        // childCount() - 1.
        Item item = group->child(child < 0 ? group->childCount() - 1 : child);
        // Changing the selection also stores the entry shown so far, and a refusal puts the
        // selection back. The returned item is therefore the one asked for, not necessarily the
        // one selected.
        dialog->Tree().SelectItem(item);
        return item;
    }
    QStringList Children(std::uint64_t groupData)
    {
        QStringList texts;
        Item group = dialog->Tree().FindItem(static_cast<std::int64_t>(groupData));
        // An unknown group gives an empty list, which differs from a group without observations:
        // that one still has its "Neu" entry.
        if (!group) return texts;
        group->setExpanded(true);
        for (int c = 0; c < group->childCount(); ++c)
            texts << group->child(c)->text(0);
        return texts;
    }

    void ExpectTree(const QStringList& expectedRoots, const QStringList& expectedMarks)
    {
        kxw::TreeCtrl& tree = dialog->Tree();
        QStringList roots;
        for (int r = 0; r < tree.GetRootCount(); ++r)
            roots << tree.GetRoot(r)->text(0);
        EXPECT_EQ(roots, expectedRoots);
        // The checks below read root 1. ASSERT leaves only this helper, and the calling test goes
        // on.
        ASSERT_GT(tree.GetRootCount(), 1);
        QStringList marks;
        for (int m = 0; m < tree.GetRoot(0)->childCount(); ++m)
            marks << tree.GetRoot(0)->child(m)->text(0);
        EXPECT_EQ(marks, expectedMarks);
        EXPECT_EQ(tree.GetRoot(1)->childCount(), 10) << "ten groups";
        // The captions count from 0: child 3 is "Gruppe 3", although its entry data carry 4 as the
        // group.
        EXPECT_EQ(tree.GetRoot(1)->child(3)->text(0), QStringLiteral("Gruppe 3"));
    }
    /// Changes A - B to 100.010 m and deletes A - C in the open editor.
    void StoreAndDelete()
    {
        // Needs PlanNetwork, whose distances stand in the order A - B, A - C, B - D. The dialog
        // stays open afterwards, so that the test decides between OnOK and OnCancel.
        SelectChild(Editor::EntryData(0, 1, kxNetDistance), 0);
        dialog->List()->SetItemText(0, 0, QStringLiteral("100.010"));
        dialog->OnNext();
        const std::int64_t first = facade.GetNetwork()->GetObsBlock(kxNetDistance, nullptr);
        EXPECT_DOUBLE_EQ(facade.GetNetwork()->GetObs(first).value, 100.010);
        // An entry's number is the record's index plus 1. A - B is record first and A - C is
        // record first + 1, so A - C has the number first + 2. The delete below would hit another
        // observation if the dialog had not moved on.
        ASSERT_EQ(Editor::NumberOf(dialog->ShownEntry()), first + 2) << ">> moved on to A - C";
        dialog->OnDelete();
        std::int64_t count = 0;
        facade.GetNetwork()->GetObsBlock(kxNetDistance, &count);
        // Three distances less A - C.
        EXPECT_EQ(count, 2);
        // The change of 10 mm stays below 20 times the standard error of 3 mm, that is 60 mm, so
        // the plausibility question is not asked.
        EXPECT_TRUE(feedback.Messages().isEmpty()) << feedback.Messages().join(u'\n').toStdString();
    }

    // Stands in for the view the dialog belongs to; its counter ended tells how often a task has
    // finished.
    KxTaskEndHost host;
    KxEditObsDialog* dialog = nullptr;
};

TEST_F(KxEditObsDialogTest, APlanNetworkShowsControlEastingsNorthingsDistancesDirectionsAndGyroAzimuths)
{
    PlanNetwork();
    Open();
    ExpectTree({"Anschlusspunkte", "Horizontalstrecken", "Richtungen", "Kreiselazimute"}, {"Ostwerte", "Nordwerte"});
}

TEST_F(KxEditObsDialogTest, ALevellingNetworkShowsElevationsAndTheTwoHeightDifferenceKinds)
{
    LevellingNetwork();
    Open();
    // The table holds no record of the second height difference kind, yet its root appears: the
    // roots follow the kind of network, not the kinds in use.
    ExpectTree({"Anschlusspunkte", "DH (nivelliert)", "DH (sonstige)"}, {"Höhen"});
}

TEST_F(KxEditObsDialogTest, AGroupListsItsObservationsInTableOrderAndANewEntry)
{
    PlanNetwork();
    Open();
    EXPECT_EQ(Children(Editor::EntryData(0, 1, kxNetDistance)), QStringList({"A - B", "A - C", "Neu"}));
    EXPECT_EQ(Children(Editor::EntryData(0, 2, kxNetDistance)), QStringList({"B - D", "Neu"}));
    // A direction set is one entry under its station, so the two direction records of A give a
    // single child.
    EXPECT_EQ(Children(Editor::EntryData(0, 1, kxNetDirection)), QStringList({"Standpunkt A", "Neu"}));
    // For control points the group part of the entry data is the coordinate mark, here 1 for the
    // eastings.
    EXPECT_EQ(Children(Editor::EntryData(0, 1, kxNetFixed)), QStringList({"Punkt A", "Neu"}));
    // The shown direction set lists its targets with their values.
    SelectChild(Editor::EntryData(0, 1, kxNetDirection), 0);
    ASSERT_NE(dialog->List(), nullptr);
    ASSERT_EQ(dialog->List()->GetItemCount(), 2);
    EXPECT_EQ(dialog->List()->GetItemText(0, 0).trimmed(), QStringLiteral("B"));
    EXPECT_EQ(dialog->List()->GetItemText(1, 0).trimmed(), QStringLiteral("C"));
}

// Every entry shows the picture of its observation kind, the current one its own: the strip holds a normal and a
// current picture per kind, drawn for the program's resolution.
TEST_F(KxEditObsDialogTest, EveryEntryShowsThePictureOfItsKind)
{
    PlanNetwork();
    Open();
    kxw::TreeCtrl& tree = dialog->Tree();
    ASSERT_NE(tree.GetImageList(), nullptr);
    EXPECT_EQ(tree.GetImageList()->GetImageCount(), 18);
    const struct
    {
        std::uint64_t group;
        int kind;
    } cases[] = {{Editor::EntryData(0, 1, kxNetDistance), kxNetDistance},
                 {Editor::EntryData(0, 1, kxNetDirection), kxNetDirection},
                 {Editor::EntryData(0, 1, kxNetFixed), kxNetFixed}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        Item entry = SelectChild(c.group, 0);
        ASSERT_NE(entry, nullptr);
        // The strip holds nine normal pictures followed by nine current ones. Kind k has its
        // normal picture at k - 1 and its current one at k - 1 + 9 = k + 8, so kind 1 uses 0 and
        // 9.
        EXPECT_EQ(kxw::TreeCtrl::GetItemImage(entry, false), c.kind - 1);
        EXPECT_EQ(kxw::TreeCtrl::GetItemImage(entry, true), c.kind + 8);
        EXPECT_EQ(kxw::TreeCtrl::GetItemImage(kxw::TreeCtrl::RootOf(entry), false), c.kind - 1);
        EXPECT_EQ(kxw::TreeCtrl::GetItemImage(entry->parent(), false), c.kind - 1) << "its group too";
    }
    // The pictures of the kinds differ from one another, and each kind's current picture from its normal one.
    const kxw::ImageList& images = *tree.GetImageList();
    QSet<QByteArray> seen;
    for (int i = 0; i < images.GetImageCount(); ++i) {
        const QImage picture = images.GetImage(i).toImage();
        // The byte array copies the pixels, which is needed because the image is gone at the end
        // of the pass. Equal pictures fall together in the set, so a size of 18 proves that no two
        // are alike.
        seen.insert(QByteArray(reinterpret_cast<const char*>(picture.constBits()), int(picture.sizeInBytes())));
    }
    EXPECT_EQ(seen.size(), 18);
}

TEST_F(KxEditObsDialogTest, OkKeepsTheStoresAndDeletesAsOneUndoStep)
{
    PlanNetwork();
    const Table before = Stored();
    Open();
    StoreAndDelete();
    dialog->OnOK();
    EXPECT_EQ(host.ended, 1);
    // Without this check the comparison after the undo would also pass if the dialog had stored
    // nothing.
    EXPECT_NE(Stored(), before);
    EXPECT_GE(project.undo.Undo(), 0);
    EXPECT_EQ(Stored(), before);
    EXPECT_EQ(project.undo.CanUndo(), 0) << "one step took everything back";
}

TEST_F(KxEditObsDialogTest, CancelLeavesTheTableByteIdentical)
{
    PlanNetwork();
    const Table before = Stored();
    Open();
    StoreAndDelete();
    dialog->OnCancel();
    EXPECT_EQ(host.ended, 1);
    EXPECT_EQ(Stored(), before);
    // Besides restoring the records, Cancel must leave no undo step behind that the user could
    // still take back.
    EXPECT_EQ(project.undo.CanUndo(), 0);
}

TEST_F(KxEditObsDialogTest, ALevelledHeightDifferenceFromAPointToItselfIsRefusedTheOtherIsTaken)
{
    LevellingNetwork();
    Open();
    const struct
    {
        int kind;
        bool stored;
    } cases[] = {{kxNetLevelled, false}, {kxNetHeight, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        SelectChild(Editor::EntryData(0, 1, c.kind), -1);
        // The kind is the last decimal digit of the entry data. If the change of selection had
        // been refused, the texts below would go into the wrong form, so the test stops here.
        ASSERT_EQ(dialog->ShownEntry() % 10, static_cast<std::uint64_t>(c.kind));
        dialog->SetDlgItemText(KxEditObsDialog::kFirstName, QStringLiteral("A"));
        dialog->SetDlgItemText(KxEditObsDialog::kSecondName, QStringLiteral("A"));
        dialog->List()->SetItemText(0, 0, QStringLiteral("0.000"));
        dialog->List()->SetItemText(0, 1, QStringLiteral("0.002"));
        const std::int64_t before = facade.GetNetwork()->GetObsCount();
        // The feedback collects messages over both cases; the count taken here lets the check
        // below look at the new ones alone.
        const qsizetype asked = feedback.Messages().size();
        dialog->OnNext();
        EXPECT_EQ(facade.GetNetwork()->GetObsCount(), before + (c.stored ? 1 : 0));
        EXPECT_EQ(feedback.Messages().mid(asked),
                  c.stored ? QStringList() : QStringList{"Ziel- und Standpunkt haben denselben Namen"});
        // A "New" entry left without a name is no error: the next selection goes through.
        dialog->SetDlgItemText(KxEditObsDialog::kFirstName, QString());
    }
}

TEST_F(KxEditObsDialogTest, AStandardErrorOfZeroIsTheMinimumForADistanceAndZeroForAControlCoordinate)
{
    PlanNetwork();
    Open();
    const double minimum = KxCoreServices::Get().GetTolerance(2, 1);
    // With a minimum of 0 the two cases would expect the same result and the test could not tell
    // them apart.
    ASSERT_GT(minimum, 0.0);
    const struct
    {
        int kind;
        int group;
        int column;
        // The column of the standard error differs by form: a distance has its value in column 0
        // and the error in column 1, while a control coordinate has the error in column 0.
        double expected;
    } cases[] = {{kxNetDistance, 1, 1, minimum}, {kxNetFixed, 1, 0, 0.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        SelectChild(Editor::EntryData(0, c.group, c.kind), 0);
        // Read before OnNext, which moves on to another entry and so changes the number shown.
        const std::int64_t record = Editor::NumberOf(dialog->ShownEntry()) - 1;
        dialog->List()->SetItemText(0, c.column, QStringLiteral("0"));
        dialog->OnNext();
        EXPECT_DOUBLE_EQ(facade.GetNetwork()->GetObs(record).sigma, c.expected);
    }
    // The minimum replaces the 0 silently, without a message to the user.
    EXPECT_TRUE(feedback.Messages().isEmpty()) << feedback.Messages().join(u'\n').toStdString();
}

TEST_F(KxEditObsDialogTest, AResortedDirectionSetStoresNothingADeletedRowShortensTheSet)
{
    const std::vector<std::int64_t> p =
        AddPoints({{"A", 0, 0, 0}, {"B", 100, 0, 0}, {"C", 0, 100, 0}, {"D", 100, 100, 0}});
    MakeNetwork(KxNetwork::kPlan, p,
                {{kxNetFixed, 0, 1, 1, 0.0, 0.0},
                 {kxNetFixed, 0, 1, 2, 0.0, 0.0},
                 {kxNetDirection, 0, 1, 2, 100.0, 0.0005},
                 {kxNetDirection, 0, 1, 3, 0.0, 0.0005},
                 {kxNetDirection, 0, 1, 4, 50.0, 0.0005}});
    const Table before = Stored();
    Open();
    SelectChild(Editor::EntryData(0, 1, kxNetDirection), 0);
    KxListCtrl& list = *dialog->List();
    ASSERT_EQ(list.GetItemCount(), 3);
    // Column 1 holds the directions. Table order is B 100, C 0, D 50; sorted it becomes C, D, B.
    list.Sort(1);
    EXPECT_EQ(list.GetItemText(0, 0).trimmed(), QStringLiteral("C")) << "sorted by direction";
    // The undo count is compared as well as the table, because storing identical records would
    // leave the table equal but add to the undo list.
    const std::int64_t records = project.undo.GetCount();
    dialog->OnNext();
    EXPECT_EQ(Stored(), before);
    EXPECT_EQ(project.undo.GetCount(), records) << "nothing stored";
    // Back to the set: without the row of C it keeps B and D in their order.
    SelectChild(Editor::EntryData(0, 1, kxNetDirection), 0);
    ASSERT_EQ(dialog->List()->GetItemCount(), 3);
    // The form has been filled again in table order, so row 1 is C. Had the sorting survived, row
    // 1 would be D and the targets checked below would differ.
    dialog->List()->DeleteItem(1);
    dialog->OnNext();
    ASSERT_EQ(facade.GetNetwork()->GetSetCount(), 1);
    std::int64_t size = 0;
    const std::int64_t start = facade.GetNetwork()->GetSetStart(0, &size);
    ASSERT_EQ(size, 2);
    EXPECT_EQ(facade.GetNetwork()->GetObs(start).to, 2);
    // Targets are point numbers: 2 is B and 4 is D.
    EXPECT_EQ(facade.GetNetwork()->GetObs(start + 1).to, 4);
    EXPECT_TRUE(feedback.Messages().isEmpty()) << feedback.Messages().join(u'\n').toStdString();
    // Cancel has to bring back the dropped record and the set size of 3, both of which the
    // snapshot compares.
    dialog->OnCancel();
    EXPECT_EQ(Stored(), before);
}

TEST_F(KxEditObsDialogTest, AMisorientedTargetIsAskedAboutAndRetrySelectsItsRow)
{
    // Bearings from A: B 100, C 0, D 50 gon. D read as 60 gon misses the mean orientation by 6.667 gon, B and C
    // by 3.333 gon: D is named.
    const std::vector<std::int64_t> p =
        AddPoints({{"A", 0, 0, 0}, {"B", 100, 0, 0}, {"C", 0, 100, 0}, {"D", 100, 100, 0}});
    MakeNetwork(KxNetwork::kPlan, p,
                {{kxNetFixed, 0, 1, 1, 0.0, 0.0},
                 {kxNetFixed, 0, 1, 2, 0.0, 0.0},
                 {kxNetDirection, 0, 1, 2, 100.0, 0.0005},
                 {kxNetDirection, 0, 1, 3, 0.0, 0.0005},
                 {kxNetDirection, 0, 1, 4, 50.0, 0.0005}});
    const Table before = Stored();
    Open();
    SelectChild(Editor::EntryData(0, 1, kxNetDirection), 0);
    ASSERT_EQ(dialog->List()->GetItemText(2, 0).trimmed(), QStringLiteral("D"));
    // Editing the text the list shows keeps its own number format.
    dialog->List()->SetItemText(2, 1, dialog->List()->GetItemText(2, 1).replace(QStringLiteral("50"), "60"));
    // The selection starts on another row, so that finding row 2 selected afterwards can only come
    // from the dialog.
    dialog->List()->SetCurSel(0);
    // The answer -2 is Retry and 1 is Continue. It has to be queued before OnNext, because the
    // question is put and answered within that call.
    feedback.AnswerNext(-2);
    dialog->OnNext();
    ASSERT_EQ(feedback.Messages().size(), 1);
    EXPECT_TRUE(
        feedback.Messages()[0].startsWith(QStringLiteral("Die Orientierung des Zielpunkts D weicht um etwa 6.6667")))
        << feedback.Messages()[0].toStdString();
    EXPECT_EQ(dialog->List()->GetCurSel(), 2);
    EXPECT_EQ(Stored(), before);
    feedback.AnswerNext(1);
    // Retry left the 60 gon in the list, so the same edit is checked again and this time stored. D
    // is the third record of the set, hence the offset 2.
    dialog->OnNext();
    EXPECT_NEAR(facade.GetNetwork()->GetObs(facade.GetNetwork()->GetSetStart(0, nullptr) + 2).value, 60.0, 1e-9);
}

TEST_F(KxEditObsDialogTest, ANameOutsideTheNetworkIsRefusedAndKeepsTheEntry)
{
    PlanNetwork();
    // Q exists in the project but is not among the network's points, so the name is known and
    // still has to be refused.
    project.Add(QStringLiteral("Q"), 5, 5, 0);
    Open();
    Item shown = SelectChild(Editor::EntryData(0, 1, kxNetDistance), 0);
    const Table before = Stored();
    dialog->SetDlgItemText(KxEditObsDialog::kSecondName, QStringLiteral("Q"));
    // Choosing another entry makes the dialog store the edited one first, and that is where the
    // name is checked.
    SelectChild(Editor::EntryData(0, 2, kxNetDistance), 0);
    EXPECT_EQ(feedback.Messages(), QStringList{"Der Punkt Q gehört nicht zum Netz"});
    EXPECT_EQ(dialog->Tree().GetSelectedItem(), shown) << "the change of selection is taken back";
    EXPECT_EQ(Stored(), before);
}

TEST_F(KxEditObsDialogTest, AnImplausibleValueIsStoredOnContinueAndKeptBackOnRetry)
{
    PlanNetwork();
    Open();
    // 100.500 m against 100 m from the coordinates: 0.5 m beyond 20 x 3 mm.
    const struct
    {
        std::int64_t answer;
        double stored;
    } cases[] = {{-2, 100.0}, {1, 100.5}};
    // Retry has to come first: it expects the original 100.0, which would be gone once Continue
    // had stored 100.5.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        SelectChild(Editor::EntryData(0, 1, kxNetDistance), 0);
        // Taken before OnNext, since the shown entry may have changed by the time the record is
        // checked.
        const std::int64_t record = Editor::NumberOf(dialog->ShownEntry()) - 1;
        dialog->List()->SetItemText(0, 0, QStringLiteral("100.500"));
        const qsizetype asked = feedback.Messages().size();
        feedback.AnswerNext(c.answer);
        dialog->OnNext();
        ASSERT_EQ(feedback.Messages().size(), asked + 1);
        EXPECT_TRUE(feedback.Messages().back().startsWith(QStringLiteral("Der Beobachtungswert weicht um etwa 0.5")))
            << feedback.Messages().back().toStdString();
        EXPECT_DOUBLE_EQ(facade.GetNetwork()->GetObs(record).value, c.stored);
    }
}

TEST_F(KxEditObsDialogTest, AnObservationMovedToAnotherGroupLeavesTheOldGroupAndShowsItsForm)
{
    PlanNetwork();
    Open();
    SelectChild(Editor::EntryData(0, 1, kxNetDistance), 0);
    const std::int64_t record = Editor::NumberOf(dialog->ShownEntry()) - 1;
    dialog->SetDlgItemText(KxEditObsDialog::kGroupField, QStringLiteral("4"));
    dialog->OnNext();
    EXPECT_EQ(facade.GetNetwork()->GetObs(record).group, 4);
    // Number 0 marks a group entry: the moved observation is no longer in the group being worked
    // on, so the dialog falls back to that group's form.
    EXPECT_EQ(Editor::NumberOf(dialog->ShownEntry()), 0) << "the group entry's form";
    EXPECT_EQ(Children(Editor::EntryData(0, 1, kxNetDistance)), QStringList({"A - C", "Neu"}));
    // The group typed as 4 is 5 in the entry data, which count groups from 1.
    EXPECT_EQ(Children(Editor::EntryData(0, 5, kxNetDistance)), QStringList({"A - B", "Neu"}));
}

TEST_F(KxEditObsDialogTest, AnEmptyTableGivesAnEmptyTreeAndOkStillAppliesThePlannedChoice)
{
    const std::vector<std::int64_t> p = AddPoints({{"A", 0, 0, 0}, {"B", 100, 0, 0}});
    MakeNetwork(KxNetwork::kPlan, p, {}, 1);
    Open();
    // With no record in the table not even the roots appear, so there is no entry to select in
    // this test.
    EXPECT_EQ(dialog->Tree().GetCount(), 0);
    kxw::test::UiProbe ui(dialog);
    EXPECT_EQ(ui.check(KxEditObsDialog::kMeasured), 1);
    ui.click(KxEditObsDialog::kPlanned);
    // No observation was touched, so OK must apply the planned choice without depending on a
    // stored entry.
    dialog->OnOK();
    EXPECT_EQ(facade.GetNetwork()->IsMeasured(), 0);
    EXPECT_EQ(host.ended, 1);
}

TEST_F(KxEditObsDialogTest, ANewDistanceIsStoredWhenTheUserChoosesAnotherEntryWhichIsThenShown)
{
    PlanNetwork();
    Open();
    SelectChild(Editor::EntryData(0, 1, kxNetDistance), -1);
    dialog->SetDlgItemText(KxEditObsDialog::kFirstName, QStringLiteral("B"));
    dialog->SetDlgItemText(KxEditObsDialog::kSecondName, QStringLiteral("C"));
    dialog->List()->SetItemText(0, 0, QStringLiteral("141.421"));
    dialog->List()->SetItemText(0, 1, QStringLiteral("0.003"));
    Item group1 = dialog->Tree().FindItem(static_cast<std::int64_t>(Editor::EntryData(0, 2, kxNetDistance)));
    ASSERT_NE(group1, nullptr);
    group1->setExpanded(true);
    // No OnNext here: the change of selection alone has to store the new distance before B - D is
    // shown.
    dialog->Tree().SelectItem(group1->child(0));
    std::int64_t count = 0;
    const std::int64_t first = facade.GetNetwork()->GetObsBlock(kxNetDistance, &count);
    ASSERT_EQ(count, 4);
    // The new record goes to the end of the distance block, behind the three existing ones. Points
    // 2 and 3 are B and C, and 141.421 m matches their coordinates (100 times the root of 2), so
    // no question interrupts the store.
    EXPECT_EQ(facade.GetNetwork()->GetObs(first + 3), (KxNetObs{kxNetDistance, 0, 2, 3, 141.421, 0.003}));
    EXPECT_EQ(dialog->Tree().GetSelectedItem()->text(0), QStringLiteral("B - D"));
    // B - D is record first + 2 and so has the number first + 3; its group 1 appears as 2.
    EXPECT_EQ(dialog->ShownEntry(), Editor::EntryData(first + 3, 2, kxNetDistance));
    EXPECT_EQ(Children(Editor::EntryData(0, 1, kxNetDistance)), QStringList({"A - B", "A - C", "B - C", "Neu"}));
}

TEST_F(KxEditObsDialogTest, TheFacadesTaskFunctionOpensTheEditor)
{
    PlanNetwork();
    KxTaskCall call;
    call.function = QStringLiteral("RunEditObsDialog");
    call.view = &host;
    KxTaskDialog* task = facade.RunTask(call);
    EXPECT_TRUE(call.available);
    // Kept in the fixture's member so that TearDown deletes the dialog the facade created.
    dialog = dynamic_cast<KxEditObsDialog*>(task);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->Tree().GetRoot(0)->text(0), QStringLiteral("Anschlusspunkte"));
}
} // namespace kxeditobstest
