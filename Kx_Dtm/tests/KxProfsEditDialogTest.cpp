// The profiles editing task as the profile menu starts it: opening removes the empty profiles and cancelling brings
// them back; copying a cross section to a station that is taken asks again; the two count buttons follow the
// checks and the deletion; a "Neu" entry offers "&Eingabe..." and opens the point editing dialog for a new profile;
// a click in the view picks the nearest alignment and profile; each "&Übernehmen" leaves one undo group of the
// project, whose undo gives back the collection as it was.

#include "profile/ui/KxProfsEditDialog.h"
#include "KxDtmRegisterResources.h"
#include "KxDtmTaskHost.h"
#include "KxTestEnv.h"
#include "api/KxProfile.h"
#include "api/KxProject.h"
#include "api/KxTaskCall.h"
#include "app/KxReports.h"
#include "app/ui/KxCoreApp.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "framework/KxUndoMemory.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxIds.h"
#include "platform/KxKeyState.h"
#include "platform/KxMessages.h"
#include "profile/KxProfilesFacade.h"
#include "profile/KxProfsEditStarter.h"
#include "profile/ui/KxProfilesTree.h"
#include "tests/KxListFileSettings.h"
#include "tests/KxTestInstallation.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxTestProject.h"
#include "testsupport/KxUiProbe.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidgetItem>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kxprofseditdialogtest
{
using D = KxProfsEditDialog;

/// One profile as the tests compare collections: alignment, type, station or distance and the points.
struct Shape
{
    // The name of the alignment only, so two profiles on different alignments with otherwise equal
    // data still compare as different.
    QString axis;
    unsigned type;
    // Filled from GetAxisDist() for each type: for a cross section this is its station, as the
    // expected 32.5 of the copied profile shows, for a longitudinal section its distance from the
    // alignment.
    double value;
    // Pairs of offset and station in the order the profile keeps its points, so a changed order
    // counts as a difference too.
    std::vector<std::pair<double, double>> points;
    // Compares the doubles exactly, without a tolerance: a collection brought back by cancel or
    // undo must hold the very same values, not recomputed ones.
    bool operator==(const Shape&) const = default;
};

// GoogleTest finds this operator because it stands in the namespace of Shape. Without it a failed
// comparison would print raw bytes instead of readable profiles such as "A1/3@10: (-1,10)".
std::ostream& operator<<(std::ostream& out, const Shape& shape)
{
    out << shape.axis.toStdString() << "/" << shape.type << "@" << shape.value << ":";
    for (const auto& [offset, station] : shape.points)
        out << " (" << offset << "," << station << ")";
    return out;
}

class KxProfsEditDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxDtmRegisterResources();
        host.Create(new QWidget);
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
    }
    void TearDown() override
    {
        // The key state is one instance shared by the tests of the process. A test that ends early
        // with Ctrl held down would otherwise hand that state to the next one.
        kxw::KeyState::Instance().Reset();
        app.SetMainWnd(nullptr);
        // The dialog works on the project and the host, so it has to go before these members are
        // destroyed. The pointer is cleared because the host lives on for a moment.
        delete host.task;
        host.task = nullptr;
        Pump();
    }

    // Handling one event can post another, which may be delivered only in a later round. Three
    // rounds let such short chains run out before a test looks at the result.
    static void Pump()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    // Looks the facade up at each call, so no test holds a pointer to it across an opening, a
    // cancel or an undo. The cast gives null if the facade is of another class.
    KxProfilesFacade* Profiles() const
    {
        return dynamic_cast<KxProfilesFacade*>(project->MakeFacade(KxCoorFacadeKind::Profiles));
    }

    /// A profile of the type; a cross section's points at the offsets, another's at the stations.
    void Add(const QString& axis, unsigned type, double value, const std::vector<double>& values)
    {
        auto profile = std::make_unique<KxProfile>(nullptr, axis, type, value, nullptr);
        for (double v : values) {
            const bool cross = type == KxProfile::kCrossSection;
            // Swaps the roles of value and v by type. A cross section at 32.5 with -2 gets the
            // point (-2, 32.5); a longitudinal section at 2.5 with 40 gets (2.5, 40).
            profile->AddPoint(QString(), cross ? v : value, cross ? value : v, 100.0 + v, nullptr, 7);
        }
        // The index -1 adds the profile instead of replacing one. Adding must leave no undo group
        // behind, since the tests later count the groups of the dialog alone.
        Profiles()->ReplaceProfile(-1, std::move(profile), -1, 0);
    }

    // A straight alignment from x = 0 to x = 100 at constant y, so the station of a place beside
    // it is simply its x and the distance is the difference in y.
    void AddAxis(const QString& name, double y)
    {
        auto* axes = dynamic_cast<KxAxesFacade*>(project->MakeFacade(KxCoorFacadeKind::Axes));
        axes->AddAxis(std::make_unique<KxAxis>(name, std::vector<KxPoint>{KxPoint(0.0, y), KxPoint(100.0, y)}), 0);
    }

    // Returns copies, not pointers into the collection, so a result taken before the dialog opens
    // can still be compared after profiles were removed, added or brought back.
    std::vector<Shape> Shapes() const
    {
        std::vector<Shape> shapes;
        for (std::int64_t i = 0; i < Profiles()->GetCount(); ++i) {
            const KxProfile* profile = Profiles()->GetProfile(i);
            Shape shape{profile->GetAxisName(), profile->GetType(), profile->GetAxisDist(), {}};
            for (std::int64_t p = 0; p < profile->GetPointCount(); ++p)
                shape.points.emplace_back(profile->GetPoint(p).offset, profile->GetPoint(p).station);
            shapes.push_back(shape);
        }
        return shapes;
    }

    /// The task as the profile menu starts it, on the profile of the index.
    D* Start(std::int64_t index)
    {
        KxTaskCall call;
        call.function = QStringLiteral("RunEditDialog");
        call.project = project.base();
        call.view = &host;
        call.index = index;
        // An EXPECT and not an ASSERT, because the fatal macros work only in functions returning
        // void. Callers therefore check the returned dialog themselves.
        EXPECT_NE(KxProfsEditStarter::GetStarter(), nullptr);
        auto* dialog = dynamic_cast<D*>(KxProfsEditStarter::GetStarter()(call));
        // Handing the dialog to the host lets TearDown delete it, also when an assertion ends the
        // test early.
        host.task = dialog;
        return dialog;
    }

    // Goes from the root of the alignment to its group for the type: 1 for detail points, 2 for
    // longitudinal sections, 3 for cross sections.
    QTreeWidgetItem* Group(D* dialog, const char* axis, unsigned type) const
    {
        KxProfilesTree* tree = dialog->GetTree();
        return KxProfilesTree::GroupOf(tree->FindAxisRoot(QString::fromLatin1(axis)), type);
    }

    // Members are destroyed in reverse order, so the application outlives the main window and the
    // host. That is why TearDown takes the main window away from it first.
    KxWinApp app;
    kxw::Wnd mainWindow;
    KxDtmTaskHost host;
    kxw::test::ModalDriver modal;
    KxTestProject project;
};

TEST_F(KxProfsEditDialogTest, OpeningRemovesEmptyProfilesAndCancelBringsThemBack)
{
    Add(QStringLiteral("A1"), KxProfile::kCrossSection, 0.0, {-2.0, 3.0});
    Add(QStringLiteral("A1"), KxProfile::kCrossSection, 10.0, {});
    Add(QStringLiteral("A1"), KxProfile::kCrossSection, 20.0, {-1.0});
    Add(QStringLiteral("B2"), KxProfile::kDetailPoints, 0.0, {});
    const std::vector<Shape> before = Shapes();
    // Index 2 is the profile at station 20. Opening removes the empty ones at indexes 1 and 3, so
    // the selection has to move down to index 1 to stay on the same profile.
    D* dialog = Start(2);
    ASSERT_NE(dialog, nullptr);
    kxw::test::UiProbe d(dialog);
    EXPECT_EQ(d.caption(), QStringLiteral("Profile bearbeiten"));
    ASSERT_EQ(Profiles()->GetCount(), 2);
    EXPECT_EQ(dialog->GetSelectedIndex(), 1) << "the profile at 20 is still the one selected";
    EXPECT_EQ(d.text(D::kInfo), QStringLiteral("Querprofil\nStation 0+020\n1 Punkte"));
    EXPECT_EQ(d.text(D::kAxisBox), QStringLiteral("A1"));
    EXPECT_EQ(dialog->GetTree()->GetRootCount(), 1) << "B2 had only its empty profile";

    d.close();
    Pump();
    EXPECT_TRUE(host.ended);
    // Compares order as well as content: the two empty profiles must return to their old indexes 1
    // and 3, not to the end.
    EXPECT_EQ(Shapes(), before);
    EXPECT_EQ(project->GetUndoMemory()->CanUndo(), 0) << "the cancelled group is taken back whole";
}

TEST_F(KxProfsEditDialogTest, ATakenStationIsAskedAgainAndOneUndoAfterOkGivesBackTheCollectionExactly)
{
    Add(QStringLiteral("A1"), KxProfile::kCrossSection, 0.0, {-2.0, 3.0});
    Add(QStringLiteral("A1"), KxProfile::kCrossSection, 10.0, {-1.0});
    Add(QStringLiteral("A1"), KxProfile::kCrossSection, 15.0, {});
    const std::vector<Shape> before = Shapes();
    D* dialog = Start(0);
    ASSERT_NE(dialog, nullptr);
    kxw::test::UiProbe d(dialog);
    ASSERT_TRUE(d.enabled(D::kCopy));
    // The answers are queued before the click, because the click returns only once the whole
    // dialogue of question, message and second question is over.
    modal.onModal(2030, [](kxw::test::UiProbe& box) {
        EXPECT_EQ(box.text(2031), QStringLiteral("0+000"));
        box.type(2031, QStringLiteral("0+010"));
        box.click(IDOK);
    });
    modal.onBoxContaining(QStringLiteral("Es gibt bereits ein Querprofil mit der Station 0+010."), 1);
    modal.onModal(2030, [](kxw::test::UiProbe& box) {
        // The second answer is a plain number, the first was written as "0+010": the field must
        // take both forms of a station.
        box.type(2031, QStringLiteral("32.5"));
        box.click(IDOK);
    });
    d.click(D::kCopy);
    ASSERT_EQ(modal.boxes().size(), 1);
    EXPECT_EQ(modal.boxes()[0].text, QStringLiteral("Es gibt bereits ein Querprofil mit der Station 0+010. Bitte "
                                                    "geben Sie eine andere Station ein."));
    // The copy keeps the offsets -2 and 3 of its source, but its points take the new station 32.5.
    // The empty profile at 15 is absent, since opening removed it.
    const std::vector<Shape> copied = {
        {"A1", 3, 0.0, {{-2.0, 0.0}, {3.0, 0.0}}},
        {"A1", 3, 10.0, {{-1.0, 10.0}}},
        {"A1", 3, 32.5, {{-2.0, 32.5}, {3.0, 32.5}}},
    };
    EXPECT_EQ(Shapes(), copied);
    // The copy becomes the selected item, and the deletion below relies on that. Decimals are
    // shown only where the station has some: 0+032.5, but 0+010.
    EXPECT_EQ(KxBoxTree::GetItemText(dialog->GetTree()->GetSelectedItem()), QStringLiteral("Querprofil 0+032.5"));

    d.click(D::kDelete);
    EXPECT_EQ(Profiles()->GetCount(), 2) << "the copy deleted without a question";
    EXPECT_EQ(modal.boxes().size(), 1);

    d.click(IDOK);
    Pump();
    EXPECT_TRUE(host.ended);
    ASSERT_EQ(project->GetUndoMemory()->CanUndo(), 1);
    // The single step has to revert the removal of the empty profile, the copy and its deletion
    // together. The comparison list was taken before the start and so still holds the profile at
    // 15.
    project.Undo();
    EXPECT_EQ(Shapes(), before);
    EXPECT_EQ(project->GetUndoMemory()->CanUndo(), 0) << "everything was one group";
}

TEST_F(KxProfsEditDialogTest, BothCountButtonsFollowTheChecksAndTheDeletionOfTheChecked)
{
    for (double station : {0.0, 10.0, 20.0, 30.0})
        Add(QStringLiteral("A1"), KxProfile::kCrossSection, station, {1.0});
    D* dialog = Start(-1);
    ASSERT_NE(dialog, nullptr);
    kxw::test::UiProbe d(dialog);
    EXPECT_EQ(d.text(D::kDeleteChecked), QString::fromUtf8("L&ösche 0"));
    EXPECT_FALSE(d.enabled(D::kDeleteChecked));
    EXPECT_FALSE(d.enabled(D::kListChecked));
    // With Ctrl held, catching a profile checks it, and the checks add up over several calls. The
    // key is released again before the buttons are used.
    kxw::KeyState::Instance().SetDown(kxm::VK_CONTROL, true);
    for (std::int64_t i : {0, 1, 3})
        dialog->CatchProf(i);
    kxw::KeyState::Instance().SetDown(kxm::VK_CONTROL, false);
    EXPECT_EQ(d.text(D::kDeleteChecked), QString::fromUtf8("L&ösche 3"));
    EXPECT_EQ(d.text(D::kListChecked), QStringLiteral("L&iste 3 ..."));
    EXPECT_TRUE(d.enabled(D::kDeleteChecked));
    EXPECT_TRUE(d.enabled(D::kListChecked));

    // Indexes 0, 1 and 3 are checked, that is stations 0, 10 and 30. Each removal shifts the later
    // indexes, so the survivor at 20 shows that the right profiles were deleted.
    d.click(D::kDeleteChecked);
    ASSERT_EQ(Profiles()->GetCount(), 1);
    EXPECT_DOUBLE_EQ(Profiles()->GetProfile(0)->GetStation(), 20.0);
    EXPECT_EQ(d.text(D::kDeleteChecked), QString::fromUtf8("L&ösche 0"));
    EXPECT_EQ(d.text(D::kListChecked), QStringLiteral("L&iste 0 ..."));
    EXPECT_FALSE(d.enabled(D::kDeleteChecked));
    EXPECT_FALSE(d.enabled(D::kListChecked));
}

struct InfoCase
{
    const char* axis;
    // Not used when child is -2, because the alignment's root is then looked up by name alone.
    unsigned type;
    // Counts from 0 through the profiles of the group; the "Neu" entry follows the last one, so it
    // is 2 in a group of two cross sections.
    int child; ///< -1: the group itself, -2: the alignment
    const char* info;
    const char* editText;
    // Expected state of the report button and of the delete button alike: both are off exactly for
    // the "Neu" entries, which have no profile behind them yet.
    bool report;
};

TEST_F(KxProfsEditDialogTest, EachSelectionShowsItsTextAndButtonsAndNeuOffersInput)
{
    Add(QStringLiteral("A1"), KxProfile::kCrossSection, 0.0, {-2.0, 3.0});
    Add(QStringLiteral("A1"), KxProfile::kCrossSection, 12.5, {1.0});
    Add(QStringLiteral("A1"), KxProfile::kLongSection, 2.5, {0.0, 40.0, 80.0});
    // For detail points the values are stations, so 5 and 7 give the range "5.000 ... 7.000" in
    // the text expected below.
    Add(QStringLiteral("A1"), KxProfile::kDetailPoints, 0.0, {5.0, 7.0});
    D* dialog = Start(-1);
    ASSERT_NE(dialog, nullptr);
    kxw::test::UiProbe d(dialog);
    const InfoCase cases[] = {
        {"A1", 0, -2, "1 Kleinpunkte\n1 Längsprofile\n2 Querprofile", "&Bearbeiten...", true},
        {"A1", 3, -1, "2 Querprofile", "&Bearbeiten...", true},
        {"A1", 3, 1, "Querprofil\nStation 0+012.5\n1 Punkte", "&Bearbeiten...", true},
        {"A1", 3, 2, "Neues Querprofil\n0 Punkte", "&Eingabe...", false},
        {"A1", 2, 0, "Längsprofil\n0+000 ... 0+080\nAchsabstand 2.500\n3 Punkte", "&Bearbeiten...", true},
        {"A1", 2, 1, "Neues Längsprofil\n0 Punkte", "&Eingabe...", false},
        {"A1", 1, -1, "Kleinpunkte\n2 Punkte", "&Bearbeiten...", true},
        {"A1", 1, 0, "Kleinpunkte 5.000 ... 7.000\n2 Punkte", "&Bearbeiten...", true},
    };
    for (const InfoCase& c : cases) {
        QTreeWidgetItem* item = c.child == -2 ? dialog->GetTree()->FindAxisRoot(QString::fromLatin1(c.axis))
                                              : Group(dialog, c.axis, c.type);
        ASSERT_NE(item, nullptr);
        if (c.child >= 0) item = item->child(c.child);
        dialog->GetTree()->SelectBoxItem(item);
        EXPECT_EQ(d.text(D::kInfo), QString::fromUtf8(c.info)) << c.info;
        EXPECT_EQ(d.text(D::kEdit), QString::fromUtf8(c.editText)) << c.info;
        EXPECT_EQ(d.enabled(D::kReport), c.report) << c.info;
        EXPECT_EQ(d.enabled(D::kDelete), c.report) << c.info;
        EXPECT_EQ(d.text(D::kAxisBox), QStringLiteral("A1")) << c.info;
    }

    dialog->GetTree()->SelectBoxItem(Group(dialog, "A1", 3)->child(1));
    // The index is asked for and then checked by type and station, so the test does not depend on
    // where the collection keeps the profile.
    const std::int64_t active = project->GetActiveProfile();
    ASSERT_GE(active, 0) << "the selected cross section is the project's active item";
    EXPECT_EQ(Profiles()->GetProfile(active)->GetType(), KxProfile::kCrossSection);
    EXPECT_DOUBLE_EQ(Profiles()->GetProfile(active)->GetStation(), 12.5);

    dialog->GetTree()->SelectBoxItem(Group(dialog, "A1", 3)->child(2));
    // Must be registered before the click on the edit button, which opens this dialog modally.
    modal.onModal(17360, [](kxw::test::UiProbe& edit) {
        EXPECT_EQ(edit.caption(), QStringLiteral("Querprofil"));
        edit.close();
    });
    d.click(D::kEdit);
    EXPECT_EQ(Profiles()->GetCount(), 4) << "the input was cancelled";
}

TEST_F(KxProfsEditDialogTest, AClickInTheViewPicksTheNearestAlignmentAndThenItsNearestProfile)
{
    Add(QStringLiteral("A1"), KxProfile::kCrossSection, 40.0, {-5.0, 5.0});
    Add(QStringLiteral("B2"), KxProfile::kCrossSection, 60.0, {-5.0, 5.0});
    {
        D* dialog = Start(-1);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->CatchCoords(40.0, 0.0, 2.0, 1), 0) << "no alignment: nothing happens";
        // The first dialog goes before the alignments are added and before the second start
        // overwrites host.task, which would otherwise lose the only pointer to it.
        delete host.task;
        host.task = nullptr;
    }
    AddAxis(QStringLiteral("A1"), 0.0);
    AddAxis(QStringLiteral("B2"), 50.0);
    for (std::int64_t i = 0; i < Profiles()->GetCount(); ++i) {
        KxProfile* profile = Profiles()->GetProfile(i);
        // The profile needs the alignments before its box can be determined. Only the return value
        // matters here; the box itself is not read.
        profile->SetAxes(Profiles()->GetAxes());
        KxRect box;
        ASSERT_EQ(profile->GetMinMaxBox(box), 1) << "placed on its alignment as the view draws it";
    }
    D* dialog = Start(-1);
    ASSERT_NE(dialog, nullptr);
    kxw::test::UiProbe d(dialog);
    EXPECT_EQ(dialog->CatchCoords(60.0, 49.0, 2.0, 0), 0) << "only a left click counts";
    // The point (60, 49) lies 1 from B2 at y = 50 and 49 from A1 at y = 0, so B2 wins. Its station
    // there is 60, which is the profile at index 1.
    EXPECT_EQ(dialog->CatchCoords(60.0, 49.0, 2.0, 1), 1);
    EXPECT_EQ(d.text(D::kAxisBox), QStringLiteral("B2"));
    EXPECT_EQ(dialog->GetSelectionKind(), 1);
    EXPECT_EQ(dialog->GetSelectedIndex(), 1);
    EXPECT_EQ(KxBoxTree::GetItemText(dialog->GetTree()->GetSelectedItem()), QStringLiteral("Querprofil 0+060"));
}

/// The task in an installed application with the program's report templates, to read what it lists.
class KxProfsEditDialogListTest : public ::testing::Test
{
protected:
    // A failed ASSERT here skips the test body, but TearDown still runs.
    void SetUp() override
    {
        KxDtmRegisterResources();
        ASSERT_TRUE(temp.isValid());
        folders = kxtest::InstallWithDataFolders(app, temp.path() + u'/');
        ASSERT_FALSE(folders.work.isEmpty());
        kxtest::ReproducibleListFile(app);
        // QFile::copy does not overwrite: it returns false if the target exists, so the assertion
        // also fails if the folder already holds such a file.
        ASSERT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("../../../data/ORTELA.GON")),
                                folders.program + QStringLiteral("ORTELA.GON")));
        app.GetPersist()->ResetChain();
        host.Create(new QWidget);
        app.SetMainWnd(&host);
    }
    void TearDown() override
    {
        kxw::KeyState::Instance().Reset();
        delete host.task;
        host.task = nullptr;
        app.SetMainWnd(nullptr);
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        // Leaves the temporary folder in case it became the current one; some systems cannot
        // remove a folder in use, and later tests rely on relative paths.
        QDir::setCurrent(previousFolder);
    }
    QString ListFile()
    {
        // Closing comes first so that everything written is in the file before it is read. If the
        // file cannot be opened, the result is an empty string and the searches for expected text
        // fail.
        app.GetReports(1)->CloseFiles();
        QFile file(folders.work + QStringLiteral("ORTELA.LST"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // Initialised when the fixture is constructed, thus before SetUp can change the current
    // folder.
    QString previousFolder = QDir::currentPath();
    // Declared before the application, so the folder is removed only after the application is
    // gone.
    QTemporaryDir temp;
    KxCoreApp app;
    kxtest::DataFolders folders;
    KxDtmTaskHost host;
    kxw::test::ModalDriver modal;
    KxTestProject project;
};

TEST_F(KxProfsEditDialogListTest, TheCheckedProfilesAreListedUnderTheirCount)
{
    auto* profiles = dynamic_cast<KxProfilesFacade*>(project->MakeFacade(KxCoorFacadeKind::Profiles));
    for (double station : {10.0, 20.0, 30.0}) {
        auto profile = std::make_unique<KxProfile>(nullptr, QStringLiteral("A1"), KxProfile::kCrossSection, station);
        // A double put in by arg() gives "P20", not "P20.000", so the point names cannot disturb
        // the search for stations in the list.
        profile->AddPoint(QStringLiteral("P%1").arg(station), 1.5, station, 100.0, nullptr, 7);
        profiles->ReplaceProfile(-1, std::move(profile), -1, 0);
    }
    // Built directly, without the starter of the profile menu; the host still gets the pointer so
    // that TearDown deletes the dialog.
    auto* dialog = new D(project.base(), &host, -1);
    host.task = dialog;
    kxw::test::UiProbe d(dialog);
    kxw::KeyState::Instance().SetDown(kxm::VK_CONTROL, true);
    dialog->CatchProf(0);
    dialog->CatchProf(2);
    kxw::KeyState::Instance().SetDown(kxm::VK_CONTROL, false);
    d.click(D::kListChecked);
    const QString list = ListFile();
    EXPECT_TRUE(list.contains(QStringLiteral("Profilliste  Profile      2"))) << list.toStdString();
    // The heading stands once for each listed profile, so two hits mean that exactly the two
    // checked ones, at 10 and 30, were written.
    EXPECT_EQ(list.count(QStringLiteral("Querprofil zur Bezugsachse A1")), 2) << list.toStdString();
    EXPECT_TRUE(list.contains(QStringLiteral("10.000")));
    EXPECT_FALSE(list.contains(QStringLiteral("20.000"))) << "the unchecked one is not listed";
    EXPECT_TRUE(list.contains(QStringLiteral("30.000")));
    EXPECT_TRUE(modal.boxes().isEmpty());
}
} // namespace kxprofseditdialogtest
