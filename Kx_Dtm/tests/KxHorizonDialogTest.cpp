// The horizon choice: the tree shows the open projects that have profiles (all of them in new mode) with the numbers
// each uses and those nobody uses, the answer is coded project × 1000 + number + 1, a root names no number, typed
// digits select a number, a number of two projects is warned about, and a project that lacks the alignment gets a
// copy of it.

#include "tasks/ui/KxHorizonDialog.h"

#include "KxProfilePlanFixture.h"
#include "app/KxCoreServices.h"
#include "axis/KxAxesFacade.h"
#include "api/KxProject.h"
#include "axis/KxAxis.h"
#include "framework/ui/KxWinApp.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxIds.h"
#include "profile_plans/KxHorizonChoice.h"
#include "tasks/ui/KxHorizonTree.h"
#include "tests/KxTestInstallation.h"
#include "testsupport/KxManualClock.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxTestProject.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTreeWidgetItem>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kxhorizondialogtest
{
using kxprofileplantest::Point;
using kxw::test::UiProbe;

// Shared set-up for the dialog tests. Each test opens its projects with Open, builds a
// KxHorizonDialog on project 1's alignment and registers a callback with a ModalDriver. DoModal
// then runs that callback while the dialog is up. The callback reads the tree and fields, acts as
// the user would and ends the dialog by OK or close, since otherwise DoModal would not return.
// Results that outlive the dialog are copied into locals and checked afterwards.
class KxHorizonDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A failed ASSERT in SetUp makes gtest skip the test body, so no test runs on a program
        // without its data folders. TearDown still runs then, which is why it must cope with
        // m_projects being null.
        ASSERT_FALSE(kxtest::InstallWithDataFolders(m_app, m_temp.path() + u'/').work.isEmpty());
        m_app.GetPersist()->ResetChain();
        // The messages are boxes over the main window.
        m_mainWindow.Create(new QWidget);
        m_app.SetMainWnd(&m_mainWindow);
    }
    void TearDown() override
    {
        // The projects go first, while the application and its main window still stand. The window
        // pointer is then taken back because m_mainWindow, declared after m_app, is destroyed
        // before it and would leave the application pointing at a dead window.
        m_projects.reset();
        m_app.SetMainWnd(nullptr);
    }
    /// Project 0 without profiles; projects 1 and 2 both with HZ07, project 1 with HZ12, project 2 with HZ30.
    void Open(int count)
    {
        // The count must be at least 2, because project 1 gets its profile in every case. Project
        // 2 gets one only from a count of 3 on.
        m_projects = std::make_unique<kxprofileplantest::Projects>(count);
        Profile(1, {{"1", -5.0, 10.0, 100.0, "HZ07"}, {"2", 5.0, 10.0, 100.0, "HZ12"}});
        if (count > 2) Profile(2, {{"3", -5.0, 10.0, 100.0, "HZ07"}, {"4", 5.0, 10.0, 100.0, "HZ30"}});
        // Gives a meaning to the numbers the tests look at, so HZ07 reads "Schicht 7" in the
        // dialog. Numbers 5, 20 and 50 occur in no profile and stand for those nobody uses.
        for (const int n : {5, 7, 12, 20, 30, 50})
            Describe(KxObjectTypes::GetHorizonCode(n, 0), QStringLiteral("Schicht %1").arg(n));
    }
    void Profile(int project, const std::vector<Point>& points)
    {
        m_projects->AddProfile(project, KxProfile::kCrossSection, 10.0, points);
    }
    static void Describe(const QString& code, const QString& description)
    {
        KxObjectTypes* types = KxCoreServices::Get().GetObjectTypes();
        types->EditNewObjectTypes(0);
        types->GetObjectType(code, 1, 1)->SetDescription(description);
    }
    // Project 1 is the first with profiles and is there in every test, so its alignment A serves
    // as the one the dialogs are opened for.
    KxAxis* Axis() const { return m_projects->Axes(1).GetAxis(QStringLiteral("A")); }
    // The tests call this only inside the modal callback, while the dialog and its controls exist.
    static KxHorizonTree* Tree(const KxHorizonDialog& dialog)
    {
        return dialog.GetDlgItemAs<KxHorizonTree>(KxHorizonDialog::kTree);
    }
    // Gives the roots' data in tree order. A root carries project × 1000, so projects 0 and 1 give
    // {0, 1000}.
    static std::vector<std::int64_t> Roots(const KxHorizonTree& tree)
    {
        std::vector<std::int64_t> roots;
        for (int r = 0; r < tree.GetRootCount(); ++r)
            roots.push_back(kxw::TreeCtrl::GetItemData(tree.GetRoot(r)));
        return roots;
    }
    // Gives the data of one root's children in tree order, or an empty list where there is no such
    // root item. HZ00 of project 1 is 1 × 1000 + 0 + 1 = 1001.
    static std::vector<std::int64_t> Children(const KxHorizonTree& tree, int root)
    {
        std::vector<std::int64_t> children;
        QTreeWidgetItem* item = tree.GetRoot(root);
        for (int c = 0; item && c < item->childCount(); ++c)
            children.push_back(kxw::TreeCtrl::GetItemData(item->child(c)));
        return children;
    }
    // Sends the key press straight to the tree's widget, so no keyboard focus is needed. sendEvent
    // returns only after the event is handled, so the new selection can be read on the next line.
    // The digit must be '0' to '9', whose Qt key codes follow one another from Key_0.
    static void TypeInto(KxHorizonTree& tree, char digit)
    {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_0 + (digit - '0'), Qt::NoModifier, QString(QLatin1Char(digit)));
        QCoreApplication::sendEvent(tree.GetWidget(), &press);
    }

    /// The horizon dialog that keeps the commands it gets from its tree.
    class CommandRecorder : public KxHorizonDialog
    {
    public:
        using KxHorizonDialog::KxHorizonDialog;
        bool OnCommand(kxw::WPARAM wParam, kxw::LPARAM lParam) override
        {
            // The low word names the control and the high word holds the notification code.
            // Commands of the other controls are not kept.
            if (kxw::LoWord(wParam) == KxHorizonDialog::kTree) codes.push_back(kxw::HiWord(wParam));
            // Passing the command on keeps the dialog working as usual, so recording changes
            // nothing in what is tested.
            return KxHorizonDialog::OnCommand(wParam, lParam);
        }
        // Codes pile up over the dialog's whole life and are never cleared, so a test copies the
        // list at each step and compares the copies.
        std::vector<unsigned> codes;
    };

    // Declared first and so destroyed last: the folder with the program's data is deleted only
    // after the application is gone.
    QTemporaryDir m_temp;
    KxWinApp m_app;
    kxw::Wnd m_mainWindow;
    std::unique_ptr<kxprofileplantest::Projects> m_projects;
};
} // namespace kxhorizondialogtest

using namespace kxhorizondialogtest;

// Runs the same two projects in both modes. Project 0 has no profiles, so only new mode may show
// it.
TEST_F(KxHorizonDialogTest, OnlyProjectsWithProfilesAreRootsOutsideNewMode)
{
    Open(2);
    for (const int newMode : {0, 1}) {
        SCOPED_TRACE(newMode);
        kxw::test::ModalDriver modal;
        std::vector<std::int64_t> roots;
        std::vector<std::int64_t> second;
        bool newProjectShown = false;
        // After the alignment and profile type come the mode (0 horizons, 1 Elling positions), the
        // preset number, the preset project and the new-mode flag. The last two arguments are null
        // in all these tests.
        KxHorizonDialog dialog(Axis(), KxProfile::kCrossSection, 0, 0, nullptr, newMode, nullptr, nullptr);
        modal.onModal(KxHorizonDialog::kTemplateId, [&](UiProbe& d) {
            roots = Roots(*Tree(dialog));
            // Project 1 is the last root in both modes, at index 0 normally and at index 1 in new
            // mode, where project 0 stands before it.
            second = Children(*Tree(dialog), static_cast<int>(roots.size()) - 1);
            newProjectShown = d.visible(KxHorizonDialog::kNewProject);
            EXPECT_EQ(d.visible(KxHorizonDialog::kProjectLabel), !newMode);
            EXPECT_EQ(d.caption(),
                      newMode ? QStringLiteral("Neuer Horizont") : QString::fromUtf8("Horizont auswählen"));
            d.close();
        });
        dialog.DoModal();
        EXPECT_EQ(roots, newMode ? (std::vector<std::int64_t>{0, 1000}) : (std::vector<std::int64_t>{1000}));
        EXPECT_EQ(newProjectShown, newMode == 1);
        // The size must be asserted before front and back are read, as both are undefined on an
        // empty vector. The range is 1000 + 0 + 1 = 1001 to 1000 + 99 + 1 = 1100.
        ASSERT_EQ(second.size(), 100u) << "0 to 99: the project's own 7 and 12 and every number nobody uses";
        EXPECT_EQ(second.front(), 1001);
        EXPECT_EQ(second.back(), 1100);
    }
}

// With three projects, HZ07 is shared by 1 and 2, HZ12 belongs to 1 alone, HZ30 to 2 alone, and 0
// and 50 to nobody. That covers each case for deciding whether a number is listed under a project.
TEST_F(KxHorizonDialogTest, AProjectListsItsOwnNumbersAndThoseNobodyUses)
{
    Open(3);
    kxw::test::ModalDriver modal;
    std::vector<std::int64_t> first;
    std::vector<std::int64_t> second;
    QString mixed;
    QString seven;
    KxHorizonDialog dialog(Axis(), KxProfile::kCrossSection, 0, 0, nullptr, 0, nullptr, nullptr);
    modal.onModal(KxHorizonDialog::kTemplateId, [&](UiProbe& d) {
        KxHorizonTree& tree = *Tree(dialog);
        EXPECT_EQ(Roots(tree), (std::vector<std::int64_t>{1000, 2000}));
        first = Children(tree, 0);
        second = Children(tree, 1);
        // Number 0 shows its word alone, without the two digits that number 7 has before its
        // meaning.
        mixed = kxw::TreeCtrl::GetItemText(tree.FindItem(1001));
        seven = kxw::TreeCtrl::GetItemText(tree.FindItem(1008));
        d.close();
    });
    dialog.DoModal();
    auto has = [](const std::vector<std::int64_t>& items, std::int64_t data) {
        return std::find(items.begin(), items.end(), data) != items.end();
    };
    // Under project 1 these are its own 7 and 12 (1008, 1013) and the unused 0 and 50 (1001,
    // 1051).
    EXPECT_TRUE(has(first, 1008) && has(first, 1013) && has(first, 1001) && has(first, 1051));
    EXPECT_FALSE(has(first, 1031)) << "HZ30 is project 2's";
    // 2031 is project 2's own 30. 2008 shows that 7 is listed under both projects that use it,
    // each with its own data.
    EXPECT_TRUE(has(second, 2031) && has(second, 2008));
    EXPECT_FALSE(has(second, 2013)) << "HZ12 is project 1's";
    EXPECT_EQ(mixed, QStringLiteral("Gemischt"));
    EXPECT_EQ(seven, QStringLiteral("07 - Schicht 7"));
}

// Follows one choice all the way: the preset number 7 and project 1 select 1 × 1000 + 7 + 1 =
// 1008, the fields show it, OK accepts it, and the answer splits back into project and number.
TEST_F(KxHorizonDialogTest, HorizonSevenOfProjectOneIsAnsweredAs1008)
{
    Open(2);
    kxw::test::ModalDriver modal;
    KxHorizonDialog dialog(Axis(), KxProfile::kCrossSection, 0, 7, &*m_projects->Project(1), 0, nullptr, nullptr);
    modal.onModal(KxHorizonDialog::kTemplateId, [&](UiProbe& d) {
        EXPECT_EQ(Tree(dialog)->GetSelectedData(), 1008) << "preset to the number of the given project";
        EXPECT_EQ(d.text(KxHorizonDialog::kProject), m_projects->Project(1)->GetNameAlias());
        EXPECT_EQ(d.text(KxHorizonDialog::kCode), QStringLiteral("HZ07"));
        EXPECT_EQ(d.text(KxHorizonDialog::kMeaning), QStringLiteral("Schicht 7"));
        EXPECT_TRUE(d.enabled(IDOK));
        d.click(IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // The answer is read after DoModal has returned, so the dialog object must keep the selection
    // beyond the life of its window.
    EXPECT_EQ(dialog.GetSelectionCode(), 1008);
    // Starts at -1, which is no horizon number, so a call that leaves it unwritten cannot pass for
    // an answer.
    int number = -1;
    EXPECT_EQ(dialog.GetSelection(&number), m_projects->Project(1).get());
    EXPECT_EQ(number, 7);
    EXPECT_TRUE(modal.boxes().isEmpty()) << "HZ07 comes from one project only";
}

TEST_F(KxHorizonDialogTest, ARootNamesNoNumberAndDisablesOk)
{
    Open(2);
    kxw::test::ModalDriver modal;
    modal.onBox(QString::fromUtf8("Bitte wählen Sie einen Horizont mit Code HZ.."), 1);
    KxHorizonDialog dialog(Axis(), KxProfile::kCrossSection, 0, 7, &*m_projects->Project(1), 0, nullptr, nullptr);
    modal.onModal(KxHorizonDialog::kTemplateId, [&](UiProbe& d) {
        // Selecting the root must clear the code and meaning left from the preset HZ07 while the
        // project's name stays.
        Tree(dialog)->SelectItem(std::int64_t{1000});
        EXPECT_EQ(d.text(KxHorizonDialog::kProject), m_projects->Project(1)->GetNameAlias());
        EXPECT_EQ(d.text(KxHorizonDialog::kCode), QString());
        EXPECT_EQ(d.text(KxHorizonDialog::kMeaning), QString());
        EXPECT_FALSE(d.enabled(IDOK));
        // OK is disabled here, so OnOK is called directly. This reaches the dialog's own check,
        // which must hold even when the button's state does not prevent the call.
        dialog.OnOK();
        // The refused OK leaves the dialog open, so the callback has to close it for DoModal to
        // return.
        d.close();
    });
    dialog.DoModal();
    EXPECT_EQ(modal.boxes().size(), 1) << "OK on a root asks for a number and the dialog stays";
    // Null is allowed for the number when only the project is wanted. With a root selected there
    // is no answer, so the project is null too.
    EXPECT_EQ(dialog.GetSelection(nullptr), nullptr);
}

// Checks how typed digits are joined. A digit typed within three seconds extends the number begun
// before it, and a later one starts a new number.
TEST_F(KxHorizonDialogTest, TypedDigitsWithinThreeSecondsSelectTheirNumber)
{
    Open(2);
    // Time moves only through Advance, so the test can stand on either side of the three-second
    // limit without waiting.
    kxw::ManualClock clock;
    kxw::test::ModalDriver modal;
    std::vector<std::int64_t> chosen;
    KxHorizonDialog dialog(Axis(), KxProfile::kCrossSection, 0, 5, &*m_projects->Project(1), 0, nullptr, nullptr);
    modal.onModal(KxHorizonDialog::kTemplateId, [&](UiProbe& d) {
        KxHorizonTree& tree = *Tree(dialog);
        // A typed digit is matched against the start of the two-digit number. From the preset 5, a
        // 1 therefore finds 10 and not 01.
        TypeInto(tree, '1');
        chosen.push_back(tree.GetSelectedData());
        // 2000 ms is still inside the limit, so the 2 joins the 1 and the search is for 12.
        clock.Advance(2000);
        TypeInto(tree, '2');
        chosen.push_back(tree.GetSelectedData());
        EXPECT_EQ(d.text(KxHorizonDialog::kCode), QStringLiteral("HZ12")) << "the fields follow the selection";
        // Moves the selection away from 12, so that the last result can come only from the last
        // key. At 3001 ms the earlier digits are dropped and the 2 is searched alone.
        tree.SelectItem(std::int64_t{1001});
        clock.Advance(3001);
        TypeInto(tree, '2');
        chosen.push_back(tree.GetSelectedData());
        d.close();
    });
    dialog.DoModal();
    // Taking off the project and the 1 gives the numbers: 1011 is 10, 1013 is 12 and 1021 is 20.
    EXPECT_EQ(chosen, (std::vector<std::int64_t>{1011, 1013, 1021})) << "10, then 12, then 20 (02 does not match)";
}

// Separates selections made by code from those made by typing: only the latter may reach the
// dialog's OnCommand from the tree.
TEST_F(KxHorizonDialogTest, ATypedChoiceReachesTheDialogAsACommandOfTheTree)
{
    Open(2);
    kxw::test::ModalDriver modal;
    std::vector<unsigned> afterClick, afterTyping, afterMiss;
    CommandRecorder dialog(Axis(), KxProfile::kCrossSection, 0, 5, &*m_projects->Project(1), 0, nullptr, nullptr);
    modal.onModal(KxHorizonDialog::kTemplateId, [&](UiProbe& d) {
        KxHorizonTree& tree = *Tree(dialog);
        tree.SelectItem(std::int64_t{1001});
        // The list is copied after each step because the recorder goes on adding to it.
        afterClick = dialog.codes;
        TypeInto(tree, '1');
        afterTyping = dialog.codes;
        // This selection is made by code as well and adds no command, so the list can grow after
        // it only if the following key chooses something.
        tree.SelectItem(std::int64_t{1000});
        TypeInto(tree, '1');
        afterMiss = dialog.codes;
        d.close();
    });
    dialog.DoModal();
    // The recorded code is the 16-bit high word of the command, so the constant is cut to 16 bits
    // too. Without the mask a negative constant would never compare equal.
    const unsigned selChanged = unsigned(kxw::TreeCtrl::kSelChanged) & 0xFFFFu;
    EXPECT_TRUE(afterClick.empty()) << "a selection made by code is no command";
    EXPECT_EQ(afterTyping, std::vector<unsigned>{selChanged}) << "the typed 1 chose 10";
    EXPECT_EQ(afterMiss, afterTyping) << "below a selected root nothing is searched: nothing chosen, no command";
}

// Collects the image list and the images of three items while the dialog is open and checks them
// afterwards, once for horizons and once for Elling positions.
TEST_F(KxHorizonDialogTest, TheItemsShowTheImagesOfTheirKindInTheProgramsSize)
{
    Open(2);
    for (const int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        kxw::test::ModalDriver modal;
        QSize size;
        int count = 0;
        std::vector<QImage> images;
        std::vector<std::pair<int, int>> shown;
        KxHorizonDialog dialog(Axis(), KxProfile::kCrossSection, mode, 0, nullptr, 0, nullptr, nullptr);
        modal.onModal(KxHorizonDialog::kTemplateId, [&](UiProbe& d) {
            KxHorizonTree& tree = *Tree(dialog);
            // Without an image list the count stays 0, and the ASSERT on the count below then ends
            // the test before an image is used.
            if (const kxw::ImageList* list = tree.GetImageList()) {
                size = list->GetImageSize();
                count = list->GetImageCount();
                for (int i = 0; i < count; ++i)
                    images.push_back(list->GetImage(i).toImage());
            }
            // Horizons start at number 0 (1001) and Elling positions at 1 (1002), so the first
            // item below the root differs by mode.
            const std::int64_t lowest = mode == 0 ? 1001 : 1002;
            for (const std::int64_t data : {std::int64_t{1000}, lowest, std::int64_t{1008}}) {
                kxw::TreeCtrl::Item item = tree.FindItem(data);
                // -9 marks an item that was not found. It equals none of the expected image
                // indexes 0 to 7, so a missing item shows up as a failure of the comparison.
                shown.emplace_back(item ? kxw::TreeCtrl::GetItemImage(item, false) : -9,
                                   item ? kxw::TreeCtrl::GetItemImage(item, true) : -9);
            }
            d.close();
        });
        dialog.DoModal();
        long width = 0, height = 0;
        m_app.GetImageSize(&width, &height);
        EXPECT_EQ(size, QSize(int(width), int(height))) << "the size of the program's images";
        // Must be an ASSERT, because the loop below indexes the images by this count.
        ASSERT_EQ(count, KxHorizonTree::kImageCount);
        for (int i = 0; i < count; ++i) {
            // Counts the pixels that are not fully transparent. A count of zero means an empty
            // picture, and a count of all pixels means that the background was not made
            // transparent.
            int opaque = 0;
            for (int y = 0; y < images[i].height(); ++y)
                for (int x = 0; x < images[i].width(); ++x)
                    opaque += qAlpha(images[i].pixel(x, y)) > 0 ? 1 : 0;
            EXPECT_GT(opaque, 0) << "image " << i << " shows something";
            EXPECT_LT(opaque, images[i].width() * images[i].height()) << "image " << i << " leaves its white out";
            // Compares each image with those before it, so every pair is checked once and two
            // kinds cannot share one picture.
            for (int k = 0; k < i; ++k) EXPECT_NE(images[i], images[k]) << "images " << k << " and " << i;
        }
        // Each pair is the image of an unselected and of a selected item. Horizons have an image
        // of their own for number 0 (2, 3) beside the other numbers (4, 5). Elling positions use 6
        // and 7 for the first position as for the others.
        const std::pair<int, int> number = mode == 0 ? std::pair{4, 5} : std::pair{6, 7};
        const std::pair<int, int> first = mode == 0 ? std::pair{2, 3} : number;
        EXPECT_EQ(shown, (std::vector<std::pair<int, int>>{{0, 1}, first, number}))
            << "the project, horizon 0 (Gemischt) or the first position, a further number";
    }
}

TEST_F(KxHorizonDialogTest, ANumberOfTwoProjectsIsWarnedAboutAndKept)
{
    Open(3);
    struct Case
    {
        std::int64_t preset;
        int boxes;
    };
    // HZ07 is used by projects 1 and 2 and must bring one box. HZ30 is used by project 2 alone and
    // must bring none.
    for (const Case c : {Case{1008, 1}, Case{2031, 0}}) {
        SCOPED_TRACE(c.preset);
        kxw::test::ModalDriver modal;
        modal.onBoxContaining(QStringLiteral("kommt in 2 Projekten vor"), 1);
        // Undoes the coding: 2031 / 1000 gives project 2, and 2031 % 1000 - 1 gives number 30.
        const int project = static_cast<int>(c.preset / 1000);
        const int number = static_cast<int>(c.preset % 1000) - 1;
        KxHorizonDialog dialog(Axis(), KxProfile::kCrossSection, 0, number, &*m_projects->Project(project), 0, nullptr,
                               nullptr);
        modal.onModal(KxHorizonDialog::kTemplateId, [](UiProbe& d) { d.click(IDOK); });
        ASSERT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(modal.boxes().size(), c.boxes);
        if (c.boxes) {
            EXPECT_TRUE(modal.boxes().front().text.startsWith(QString::fromUtf8("Der gewählte Horizont HZ07")));
        }
        // The warning does not change the answer. 1008 stays project 1's HZ07 although project 2
        // has the number as well.
        EXPECT_EQ(dialog.GetSelectionCode(), c.preset) << "the choice stands";
    }
}

TEST_F(KxHorizonDialogTest, ANumberInAProjectWithoutTheAlignmentCopiesItThere)
{
    Open(3);
    KxAxesFacade& third = m_projects->Axes(2);
    // Takes alignment A out of project 2 so that there is something to copy. Both ASSERTs must
    // hold, or the check for the copy further down would prove nothing.
    ASSERT_EQ(third.DeleteAxis(0, 0, 0), 1);
    ASSERT_EQ(third.GetAxis(QStringLiteral("A")), nullptr);
    kxw::test::ModalDriver modal;
    KxHorizonDialog dialog(Axis(), KxProfile::kCrossSection, 0, 0, nullptr, 1, nullptr, nullptr);
    modal.onModal(KxHorizonDialog::kTemplateId, [&](UiProbe& d) {
        // 2051 is number 50 of project 2, which no project uses. In new mode the project is
        // offered although it lacks the alignment.
        Tree(dialog)->SelectItem(std::int64_t{2051});
        d.click(IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    int number = -1;
    EXPECT_EQ(dialog.GetSelection(&number), m_projects->Project(2).get());
    EXPECT_EQ(number, 50);
    // The alignment is looked up again by name, since it exists only from the confirmed choice on.
    const KxAxis* copy = third.GetAxis(QStringLiteral("A"));
    ASSERT_NE(copy, nullptr);
    // The copy must be an object of project 2's own, equal in content to project 1's alignment but
    // not the same pointer.
    EXPECT_NE(copy, Axis());
    EXPECT_EQ(copy->IsEqual(*Axis(), 1, 1e-9, 1e-9, 1e-9), 1);
    EXPECT_EQ(m_projects->Axes(1).GetCount(), 1) << "a project that has the alignment gets no second one";
}

// Enters the name of an open project for a new one and expects the refusal, with the tree left as
// it was.
TEST_F(KxHorizonDialogTest, ANewProjectNeedsANameThatNoOpenProjectHas)
{
    Open(2);
    kxw::test::ModalDriver modal;
    // Registered before the horizon dialog runs, because this second modal opens from inside its
    // callback when the new-project button is clicked.
    modal.onModal(2030, [&](UiProbe& d) {
        d.type(2031, m_projects->Project(1)->GetNameAlias());
        d.pressKey(Qt::Key_Return);
    });
    modal.onBox(QStringLiteral("Der Name ist leer oder es gibt bereits ein Projekt mit diesem Namen."), 1);
    KxHorizonDialog dialog(Axis(), KxProfile::kCrossSection, 0, 0, nullptr, 1, nullptr, nullptr);
    modal.onModal(KxHorizonDialog::kTemplateId, [&](UiProbe& d) {
        d.click(KxHorizonDialog::kNewProject);
        // The click returns after the name prompt and its message are done, so the roots can be
        // counted at once. They are still projects 0 and 1.
        EXPECT_EQ(Roots(*Tree(dialog)).size(), 2u) << "nothing was created";
        d.close();
    });
    dialog.DoModal();
    EXPECT_EQ(modal.boxes().size(), 1);
}

// Goes in through KxHorizonChoice::Select and creates no dialog itself. That the callback for the
// dialog's template sees HZ12 shows that the request's number and project reach the real dialog.
TEST_F(KxHorizonDialogTest, ThePlansChooseThroughTheDialogThatTheResourcesInstall)
{
    Open(2);
    kxw::test::ModalDriver modal;
    KxHorizonChoice::Request request;
    request.axis = Axis();
    request.profileType = KxProfile::kCrossSection;
    request.number = 12;
    request.project = &*m_projects->Project(1);
    for (const bool confirm : {true, false}) {
        SCOPED_TRACE(confirm);
        // Takes confirm by value and is registered anew before each Select, so each pass answers
        // in its own way.
        modal.onModal(KxHorizonDialog::kTemplateId, [confirm](UiProbe& d) {
            EXPECT_EQ(d.text(KxHorizonDialog::kCode), QStringLiteral("HZ12"));
            if (confirm)
                d.click(IDOK);
            else
                d.close();
        });
        int number = -1;
        // Closing without OK gives a null project and leaves the number as the caller set it, here
        // -1.
        EXPECT_EQ(KxHorizonChoice::Select(request, &number), confirm ? m_projects->Project(1).get() : nullptr);
        EXPECT_EQ(number, confirm ? 12 : -1);
    }
}

// Confirms HZ07 once and reads the user's INI file to see in which section each value lands.
TEST_F(KxHorizonDialogTest, OkKeepsTheNumberPerModeAndTheSizeForBothModes)
{
    Open(2);
    kxw::test::ModalDriver modal;
    modal.onModal(KxHorizonDialog::kTemplateId, [](UiProbe& d) { d.click(IDOK); });
    KxHorizonDialog dialog(Axis(), KxProfile::kCrossSection, 0, 7, &*m_projects->Project(1), 0, nullptr, nullptr);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    QFile file(m_temp.path() + QStringLiteral("/usr/KxUser.INI"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString stored = QString::fromLatin1(file.readAll());
    const qsizetype numbers = stored.indexOf(QStringLiteral("[HorizonDialog-HZ]"));
    // The closing bracket keeps this search from finding "[HorizonDialog-HZ]", which begins with
    // the same word.
    const qsizetype size = stored.indexOf(QStringLiteral("[HorizonDialog]"));
    ASSERT_GE(numbers, 0) << stored.toStdString();
    ASSERT_GE(size, 0) << stored.toStdString();
    // Cuts a section from its header to the other header if that comes later, or else to the end
    // of the text, which is what -1 means to mid. The test therefore does not depend on the order
    // of the two sections.
    const QString numberSection = stored.mid(numbers, size > numbers ? size - numbers : -1);
    const QString sizeSection = stored.mid(size, numbers > size ? numbers - size : -1);
    EXPECT_TRUE(numberSection.contains(QStringLiteral("KZ=7"))) << stored.toStdString();
    EXPECT_TRUE(numberSection.contains(QStringLiteral("DATABASE="))) << stored.toStdString();
    EXPECT_TRUE(sizeSection.contains(QStringLiteral("WIDTH="))) << stored.toStdString();
    // The number belongs to the horizons' section alone, so that choosing an Elling position does
    // not overwrite it, while the size is shared.
    EXPECT_FALSE(sizeSection.contains(QStringLiteral("KZ="))) << stored.toStdString();
}

// Opens the dialog in mode 1 with position 3 preset. Project 1 is a root although its points have
// only horizon codes, since having profiles is enough.
TEST_F(KxHorizonDialogTest, EllingPositionsRunFromOneWithTheirOwnWords)
{
    Open(2);
    kxw::test::ModalDriver modal;
    std::vector<std::int64_t> children;
    KxHorizonDialog dialog(Axis(), KxProfile::kCrossSection, 1, 3, &*m_projects->Project(1), 0, nullptr, nullptr);
    modal.onModal(KxHorizonDialog::kTemplateId, [&](UiProbe& d) {
        children = Children(*Tree(dialog), 0);
        EXPECT_EQ(d.caption(), QString::fromUtf8("Elling-Position auswählen"));
        EXPECT_EQ(d.text(KxHorizonDialog::kMeaningLabel), QStringLiteral("Elling-Position"));
        EXPECT_EQ(d.text(KxHorizonDialog::kCode), QStringLiteral("EP03"));
        d.close();
    });
    dialog.DoModal();
    // Positions 1 to 99 make 99 items, one fewer than the horizons. The first is 1000 + 1 + 1 =
    // 1002.
    ASSERT_EQ(children.size(), 99u);
    EXPECT_EQ(children.front(), 1002) << "no position 0";
}

namespace kxhorizondialogtest
{
/// The program's new empty project: the test's project joins the open projects.
struct NewProjectMaker
{
    // The maker below captures nothing and so can reach only static members. They hold the open
    // projects and the project to hand out.
    static inline std::vector<const KxTestProject*> open;
    static inline KxTestProject* made = nullptr;
    NewProjectMaker(std::vector<const KxTestProject*> projects, KxTestProject& project)
    {
        open = std::move(projects);
        made = &project;
        // Puts the test's project into the list of open projects before returning it, so the
        // caller finds it open already. Each call would add it again, so one object serves one new
        // project.
        KxProject::SetEmptyProjectMaker([]() -> KxProject* {
            open.push_back(made);
            KxTestProject::SetOpenProjects(open);
            return made->get();
        });
    }
    // Takes the maker away again. Otherwise a later test could be handed a pointer to a project
    // that no longer exists.
    ~NewProjectMaker() { KxProject::SetEmptyProjectMaker(nullptr); }
};
} // namespace kxhorizondialogtest

TEST_F(KxHorizonDialogTest, ANewProjectBecomesARootOfItsOwnAndIsSelected)
{
    Open(2);
    // Must be declared before the maker, which keeps its address. Locals are destroyed in reverse
    // order, so the maker is removed first.
    KxTestProject fresh;
    NewProjectMaker maker({&m_projects->Project(0), &m_projects->Project(1)}, fresh);
    kxw::test::ModalDriver modal;
    modal.onModal(2030, [](UiProbe& d) {
        d.type(2031, QStringLiteral("Neubau"));
        d.pressKey(Qt::Key_Return);
    });
    KxHorizonDialog dialog(Axis(), KxProfile::kCrossSection, 0, 0, nullptr, 1, nullptr, nullptr);
    modal.onModal(KxHorizonDialog::kTemplateId, [&](UiProbe& d) {
        d.click(KxHorizonDialog::kNewProject);
        // The new project comes third in the open list, so its index is 2 and its root carries 2 ×
        // 1000 = 2000.
        EXPECT_EQ(Roots(*Tree(dialog)), (std::vector<std::int64_t>{0, 1000, 2000}));
        EXPECT_EQ(Tree(dialog)->GetSelectedData(), 2000);
        EXPECT_FALSE(d.enabled(IDOK)) << "the new project's root names no number yet";
        d.close();
    });
    dialog.DoModal();
    EXPECT_TRUE(modal.boxes().isEmpty());
    // Puts back the list with the fixture's two projects, since fresh is destroyed at the end of
    // this test and must not stay in the list of open projects.
    KxTestProject::SetOpenProjects({&m_projects->Project(0), &m_projects->Project(1)});
}
