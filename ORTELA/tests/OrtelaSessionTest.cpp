// A surveyor's session with the real main window: open the sample project through File -> Open and the suite's file
// dialog, rename a point, rename another to a taken name, save with Ctrl+S, close, open again, and quit through
// Exit, which ends the event loop; a rename to a taken name with the settings as they come and with unique names
// ticked in the settings sheet.

#include "OrtelaTestSupport.h"
#include "OrtelaTexts.h"
#include "app/KxCoreServices.h"
#include "coorbase/KxCoorBase.h"
#include "files/ui/KxFileDialog.h"
#include "files/ui/KxFileDlgList.h"
#include "framework/ui/KxDecisionDialogs.h"
#include "framework/ui/KxMiniBaseDialog.h"
#include "framework/ui/KxMiniDialog.h"
#include "framework/ui/KxPropertySheet.h"
#include "framework/ui/KxToolBar.h"
#include "objects/KxLayers.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "project/KxCoorContextMenu.h"
#include "project/ui/KxCoorDoc.h"
#include "project/ui/KxCoorFrame.h"
#include "project/ui/KxDrawApp.h"
#include "project/ui/KxMainView.h"
#include "settings/ui/KxSettingsDialog.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxUiProbe.h"

#include <QAction>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <gtest/gtest.h>

namespace
{
using ortelatest::TestOrtela;

/// Copies the sample job (the project file, the data files it names, the site plan and the field files) into the
/// folder; the project's path.
QString CopySample(const QString& folder)
{
    const QDir sample(kxtest::DataPath(QStringLiteral("../../../data/samples/Musterhausen/")));
    for (const QString& name : sample.entryList(QDir::Files)) {
        const QString target = QDir(folder).filePath(name);
        QFile::copy(sample.filePath(name), target);
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    }
    return QDir(folder).filePath(QStringLiteral("Musterhausen.KX"));
}

QByteArray SessionFileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList SessionMenuTitles(const QMenuBar* bar)
{
    QStringList titles;
    for (const QAction* action : bar->actions())
        titles.append(action->text());
    return titles;
}

/// Chooses a menu item as the user does: opens the popups along the path (their update handlers run) and
/// triggers the item, which must be enabled. False when the item is missing or greyed.
bool ChooseMenuItem(const QMenuBar* bar, const QStringList& popups, unsigned id)
{
    QList<QAction*> actions = bar->actions();
    QMenu* menu = nullptr;
    for (const QString& title : popups) {
        menu = nullptr;
        for (QAction* action : actions)
            if (action->menu() && action->text() == title)
                menu = action->menu();
        if (!menu)
            return false;
        emit menu->aboutToShow();
        actions = menu->actions();
    }
    for (QAction* action : actions)
        if (action->data().toUInt() == id) {
            if (!action->isEnabled())
                return false;
            action->trigger();
            return true;
        }
    return false;
}

/// Answers the project dialog as the user does: types the folder, then chooses the file in the list.
void ChooseFile(kxw::test::ModalDriver& modal, const QString& path)
{
    modal.onModal(KxFileDialog::kTemplateId, [path](kxw::test::UiProbe& ui) {
        EXPECT_EQ(ui.caption(), QStringLiteral("Projekt öffnen"));
        ui.type(1156, QFileInfo(path).absolutePath());
        ui.click(IDOK);
        auto* list = dynamic_cast<KxFileDlgList*>(ui.ctrl(1154));
        ASSERT_NE(list, nullptr);
        list->SelectNames({QFileInfo(path).fileName()});
        ui.click(IDOK);
    });
}

struct SessionTest : testing::Test
{
    void SetUp() override
    {
        project = CopySample(folder.path());
        app.SetUserKey(QStringLiteral("ORTELA-REG"), QStringLiteral("REMINDREG"), 0);
        ASSERT_TRUE(app.InitInstance({}));
    }
    CMainFrame& Frame() { return *app.GetMainFrameWnd(); }
    KxCoorDoc* Project() { return app.GetCoorDocCount() == 1 ? app.GetCoorDoc(0) : nullptr; }

    QTemporaryDir folder;
    QString project;
    ortelatest::TempDataHome data;
    TestOrtela app;
    kxw::test::ModalDriver modal;
};
} // namespace

TEST_F(SessionTest, OpenRenameSaveReopenAndExit)
{
    const QString points = QDir(folder.path()).filePath(QStringLiteral("Musterhausen.L"));
    ASSERT_EQ(SessionMenuTitles(Frame().GetMenuBar()).value(1), QStringLiteral("&Einstellungen")) << "no document yet";

    ChooseFile(modal, project);
    ASSERT_TRUE(ChooseMenuItem(Frame().GetMenuBar(), {QStringLiteral("&Datei"), QStringLiteral("Ö&ffnen")},
                               kxortela::kFileOpen));
    ASSERT_NE(Project(), nullptr);
    KxCoorBase* base = Project()->GetBase();
    ASSERT_GT(base->GetPointCount(), 300);
    ASSERT_TRUE(KxDrawApp::IsCoorFrame(app.GetActiveFrame()));
    const QStringList titles = SessionMenuTitles(Frame().GetMenuBar());
    EXPECT_EQ(titles.value(0), QStringLiteral("&Datei")) << "the project window's menu replaces the main menu";
    EXPECT_TRUE(titles.contains(QStringLiteral("&Plan")) && titles.contains(QStringLiteral("&Liste")));

    // Rename point 1000 through the view's rename command on the active point.
    const std::int64_t index = base->GetPointIndex(QStringLiteral("1000"));
    ASSERT_GE(index, 0);
    base->ActivatePoint(index);
    modal.onModal(KxMiniDialog::kTemplateId, [](kxw::test::UiProbe& box) {
        box.type(KxMiniBaseDialog::kEditId, QStringLiteral("R1000"));
        box.click(IDOK);
    });
    Frame().SendMessage(kxm::WM_COMMAND, kxw::WPARAM(KxCoorContextMenu::kRename), 0);
    ASSERT_GE(base->GetPointIndex(QStringLiteral("R1000")), 0);
    QString changed;
    ASSERT_EQ(base->WasModified(changed, nullptr), 1);

    // Rename point 1001 to the taken R1000 with unique names: the clash dialog asks, the user renames it R1001.
    // The test application's feedback records questions; its decisions show their dialogs as the program's does.
    app.feedback.DecideWith(&KxDecisionDialogs::Show);
    KxCoreServices::Get().SetSetting(1, KxCoreServices::kUnique);
    base->ActivatePoint(base->GetPointIndex(QStringLiteral("1001")));
    modal.onModal(KxMiniDialog::kTemplateId, [](kxw::test::UiProbe& box) {
        box.type(KxMiniBaseDialog::kEditId, QStringLiteral("R1000"));
        box.click(IDOK);
    });
    modal.onModal(5430, [](kxw::test::UiProbe& clash) {
        clash.click(5444);
        clash.type(5431, QStringLiteral("R1001"));
        clash.click(IDOK);
    });
    Frame().SendMessage(kxm::WM_COMMAND, kxw::WPARAM(KxCoorContextMenu::kRename), 0);
    KxCoreServices::Get().SetSetting(0, KxCoreServices::kUnique);
    EXPECT_EQ(modal.dialogs(), (QList<unsigned>{KxFileDialog::kTemplateId, KxMiniDialog::kTemplateId,
                                                KxMiniDialog::kTemplateId, 5430}))
        << "the project dialog, two rename boxes and the clash dialog";
    const auto named = [base](const char* name) {
        int count = 0;
        for (std::int64_t i = 0; i < base->GetPointCount(); ++i)
            count += base->GetPointName(i, 0) == QLatin1String(name) ? 1 : 0;
        return count;
    };
    EXPECT_EQ(named("R1000"), 1) << "no second point of a taken name";
    EXPECT_EQ(named("R1001"), 1);
    EXPECT_EQ(named("1001"), 0);

    // Ctrl+S in the plan view: the main frame's accelerator reaches the project window's Save.
    const QByteArray pointsBefore = SessionFileBytes(points);
    ASSERT_FALSE(pointsBefore.contains("R1000"));
    QWidget* view = Project()->GetMainView()->GetWidget();
    QTest::keyClick(view, Qt::Key_S, Qt::ControlModifier);
    const QByteArray pointsAfter = SessionFileBytes(points);
    EXPECT_TRUE(pointsAfter.contains("R1000")) << "the points file holds the new name";
    EXPECT_EQ(base->WasModified(changed, nullptr), 0);
    EXPECT_FALSE(Project()->GetTitle(true).contains(QLatin1Char('*')));

    // Close through the project menu; the main menu comes back; open again: the new name is there.
    ASSERT_TRUE(ChooseMenuItem(Frame().GetMenuBar(), {QStringLiteral("&Datei")}, ID_FILE_CLOSE));
    EXPECT_EQ(app.GetCoorDocCount(), 0);
    EXPECT_EQ(SessionMenuTitles(Frame().GetMenuBar()).value(1), QStringLiteral("&Einstellungen"));
    ChooseFile(modal, project);
    ASSERT_TRUE(ChooseMenuItem(Frame().GetMenuBar(), {QStringLiteral("&Datei"), QStringLiteral("Ö&ffnen")},
                               kxortela::kFileOpen));
    ASSERT_NE(Project(), nullptr);
    EXPECT_GE(Project()->GetBase()->GetPointIndex(QStringLiteral("R1000")), 0);
    EXPECT_LT(Project()->GetBase()->GetPointIndex(QStringLiteral("1000")), 0);
    EXPECT_GE(Project()->GetBase()->GetPointIndex(QStringLiteral("R1001")), 0);

    // Exit from the project menu ends the event loop; the program returns 0.
    bool chosen = false;
    QTimer::singleShot(0, [&] {
        chosen = ChooseMenuItem(Frame().GetMenuBar(), {QStringLiteral("&Datei")}, kxortela::kExit);
    });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    watchdog.start(2000);
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(app.Run(), 0);
    EXPECT_LT(clock.elapsed(), 2000);
    EXPECT_TRUE(chosen);
    EXPECT_EQ(app.GetCoorDocCount(), 0);
    EXPECT_TRUE(modal.boxes().isEmpty());

    // The list file is in place with the opened project filled into its template; no temporary file is left.
    const QDir work(app.GetFolders()->GetCurrentDir(0, 0));
    const QStringList lists = work.entryList({QStringLiteral("*.LST")}, QDir::Files);
    ASSERT_EQ(lists.size(), 1) << work.path().toStdString();
    const QString list = QString::fromUtf8(SessionFileBytes(work.filePath(lists[0])));
    const QRegularExpression opened(QStringLiteral("Projekt geöffnet: \\S*Musterhausen\\.KX"));
    EXPECT_TRUE(list.contains(opened)) << list.toStdString();
    EXPECT_FALSE(list.contains(QStringLiteral("<$"))) << list.toStdString();
    EXPECT_TRUE(work.entryList({QStringLiteral(".*.LST.*")}, QDir::Files | QDir::Hidden).isEmpty());
}

// The tool bar's Open button and Ctrl+N of the main window reach the application; Exit with a changed project asks
// that project's own question, saves it on "&Ja", and ends the event loop with 0.
TEST_F(SessionTest, ToolBarOpenCtrlNAndExitWithAChangedProject)
{
    auto* tools = qobject_cast<QToolBar*>(Frame().GetToolBar()->GetWidget());
    ASSERT_NE(tools, nullptr);
    auto button = [&](unsigned id) -> QAction* {
        for (QAction* action : tools->actions())
            if (action->data().toUInt() == id)
                return action;
        return nullptr;
    };
    ChooseFile(modal, project);
    ASSERT_NE(button(kxortela::kFileOpen), nullptr);
    button(kxortela::kFileOpen)->trigger();
    ASSERT_NE(Project(), nullptr);
    KxCoorBase* base = Project()->GetBase();

    QTest::keyClick(Frame().GetMainWindow(), Qt::Key_N, Qt::ControlModifier);
    ASSERT_EQ(app.GetCoorDocCount(), 2) << "Ctrl+N makes a new project";
    EXPECT_TRUE(app.GetCoorDoc(1)->GetPathName().isEmpty());

    const std::int64_t index = base->GetPointIndex(QStringLiteral("1001"));
    ASSERT_GE(index, 0);
    app.ActivateCoorDoc(app.GetCoorDoc(0));
    base->ActivatePoint(index);
    modal.onModal(KxMiniDialog::kTemplateId, [](kxw::test::UiProbe& box) {
        box.type(KxMiniBaseDialog::kEditId, QStringLiteral("R1001"));
        box.click(IDOK);
    });
    Frame().SendMessage(kxm::WM_COMMAND, kxw::WPARAM(KxCoorContextMenu::kRename), 0);
    const QString points = QDir(folder.path()).filePath(QStringLiteral("Musterhausen.L"));
    ASSERT_FALSE(SessionFileBytes(points).contains("R1001"));

    app.feedback.SetDefaultAnswer(1);  // "&Ja": save the changes
    QTimer::singleShot(0, [&] { Frame().SendMessage(kxm::WM_COMMAND, kxw::WPARAM(kxortela::kExit), 0); });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    watchdog.start(2000);
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(app.MessagesOf(QStringLiteral("CoorBase")).size(), 1) << "only the changed project asks";
    EXPECT_TRUE(SessionFileBytes(points).contains("R1001"));
    EXPECT_TRUE(modal.boxes().isEmpty());
}

// F12 in the project window saves the project under a new name through the program's project dialog.
TEST_F(SessionTest, SaveAsWithF12AsksThroughTheProjectDialog)
{
    ASSERT_NE(app.OpenDocumentFile(project), nullptr);
    const QString target = QDir(folder.path()).filePath(QStringLiteral("Kopie.KX"));
    modal.onModal(KxFileDialog::kTemplateId, [&](kxw::test::UiProbe& ui) {
        EXPECT_EQ(ui.caption(), QStringLiteral("Projekt speichern"));
        ui.type(1156, target);
        ui.click(IDOK);  // the dialog moves into the typed folder first
        ui.click(IDOK);
    });
    QTest::keyClick(Project()->GetMainView()->GetWidget(), Qt::Key_F12);
    EXPECT_EQ(QFileInfo(Project()->GetPathName()), QFileInfo(target));
    EXPECT_TRUE(QFileInfo::exists(QDir(folder.path()).filePath(QStringLiteral("Kopie.L"))));
    EXPECT_EQ(Project()->GetTitle(false), QStringLiteral("Kopie"));
}

// Renaming a point of the sample to a taken name asks with the equal-name dialog whatever the settings say: with the
// settings as they come a cancel leaves both points as they were; once "&Eindeutige Punktnamen" is ticked in the
// settings sheet, keeping the old point leaves one point of the name.
TEST_F(SessionTest, RenameToATakenNameAsksTheEqualNameDecisionWithAndWithoutUniqueNames)
{
    ChooseFile(modal, project);
    ASSERT_TRUE(ChooseMenuItem(Frame().GetMenuBar(), {QStringLiteral("&Datei"), QStringLiteral("Ö&ffnen")},
                               kxortela::kFileOpen));
    ASSERT_NE(Project(), nullptr);
    KxCoorBase* base = Project()->GetBase();
    const std::int64_t points = base->GetPointCount();
    ASSERT_EQ(base->GetMultiPointCount(), 0);
    const KxPoint taken = base->GetPoint(base->GetPointIndex(QStringLiteral("5211")));
    const auto positionsOf = [base](const char* name) {
        QList<KxPoint> found;
        for (std::int64_t i = 0; i < base->GetPointCount(); ++i)
            if (base->GetPointName(i, 0) == QLatin1String(name)) found << base->GetPoint(i);
        return found;
    };
    const auto renameTo5211 = [&] {
        base->ActivatePoint(base->GetPointIndex(QStringLiteral("5210")));
        modal.onModal(KxMiniDialog::kTemplateId, [](kxw::test::UiProbe& box) {
            box.type(KxMiniBaseDialog::kEditId, QStringLiteral("5211"));
            box.click(IDOK);
        });
        Frame().SendMessage(kxm::WM_COMMAND, kxw::WPARAM(KxCoorContextMenu::kRename), 0);
    };
    app.feedback.DecideWith(&KxDecisionDialogs::Show);
    ASSERT_EQ(KxCoreServices::Get().GetSetting(KxCoreServices::kUnique), 0);
    const KxPoint renamed = base->GetPoint(base->GetPointIndex(QStringLiteral("5210")));
    modal.onModal(5430, [](kxw::test::UiProbe& clash) { clash.click(IDCANCEL); });
    renameTo5211();
    EXPECT_EQ(positionsOf("5211"), QList<KxPoint>{taken});
    EXPECT_EQ(positionsOf("5210"), QList<KxPoint>{renamed}) << "the cancel leaves the renamed point as it was";
    EXPECT_EQ(base->GetPointCount(), points);
    EXPECT_EQ(base->GetMultiPointCount(), 0) << "no second point of the name";

    modal.onModal(KxPropertySheet::DefaultTemplateId, [](kxw::test::UiProbe& d) {
        auto* sheet = static_cast<KxSettingsDialog*>(d.dialog());
        sheet->SetActivePage(&sheet->m_page8);
        kxw::test::UiProbe page(&sheet->m_page8);
        page.click(50801);
        d.click(IDOK);
    });
    ASSERT_TRUE(ChooseMenuItem(Frame().GetMenuBar(), {QStringLiteral("&Einstellungen")}, KxDrawApp::kSettingsCommand));
    EXPECT_EQ(KxCoreServices::Get().GetSetting(KxCoreServices::kUnique), 1);
    modal.onModal(5430, [](kxw::test::UiProbe& clash) {
        clash.click(5441);
        clash.click(5450);
        clash.click(IDOK);
    });
    renameTo5211();
    KxCoreServices::Get().SetSetting(0, KxCoreServices::kUnique);
    EXPECT_EQ(modal.dialogs().mid(1),
              (QList<unsigned>{KxMiniDialog::kTemplateId, 5430, KxPropertySheet::DefaultTemplateId,
                               KxMiniDialog::kTemplateId, 5430}))
        << "the equal-name dialog at both renames";
    EXPECT_EQ(positionsOf("5211"), QList<KxPoint>{taken}) << "the old point is kept";
    EXPECT_TRUE(positionsOf("5210").isEmpty());
    EXPECT_EQ(base->GetPointCount(), points - 1);
    EXPECT_EQ(base->GetMultiPointCount(), 0);
}

// "&Layer..." of the settings menu opens the layer management on a copy of the application's layers: a cancelled
// dialog leaves the layers in place, a changed and confirmed one replaces them with the edited copy.
TEST_F(SessionTest, LayerCommandOpensTheLayerManagement)
{
    ChooseFile(modal, project);
    ASSERT_TRUE(
        ChooseMenuItem(Frame().GetMenuBar(), {QStringLiteral("&Datei"), QStringLiteral("Ö&ffnen")}, kxortela::kFileOpen));
    ASSERT_NE(Project(), nullptr);
    app.feedback.DecideWith(&KxDecisionDialogs::Show);
    KxLayers* before = KxCoreServices::Get().GetLayers();
    modal.onModal(6860, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("Layer-Verwaltung"));
        d.click(IDCANCEL);
    });
    ASSERT_TRUE(ChooseMenuItem(Frame().GetMenuBar(), {QStringLiteral("&Einstellungen")}, KxDrawApp::kLayersCommand));
    EXPECT_EQ(KxCoreServices::Get().GetLayers(), before) << "cancelled: the layers stay";

    modal.onModal(6860, [](kxw::test::UiProbe& d) {
        d.click(6878); // "&Neuer Layer..."
        EXPECT_EQ(d.text(6869), QStringLiteral("SESSIONLAYER"));
        d.click(IDOK);
    });
    modal.onModal(3040, [](kxw::test::UiProbe& d) {
        d.type(3041, QStringLiteral("SESSIONLAYER"));
        d.click(3047); // temporary: no layer file is written
        d.click(IDOK);
    });
    ASSERT_TRUE(ChooseMenuItem(Frame().GetMenuBar(), {QStringLiteral("&Einstellungen")}, KxDrawApp::kLayersCommand));
    KxLayers* after = KxCoreServices::Get().GetLayers();
    EXPECT_NE(after, before) << "the edited copy is installed";
    EXPECT_NE(after->GetLayer(QStringLiteral("SESSIONLAYER"), 1), nullptr);
    EXPECT_TRUE(modal.unusedScripts().isEmpty()) << modal.unusedScripts().join(u'\n').toStdString();
}
