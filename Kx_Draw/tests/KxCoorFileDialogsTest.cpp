// The open and save dialogs of point, line and vertex files: each offers only the types of its kind with the
// proposed one chosen and hands back path, type and options; the point dialogs' check boxes, the selection and
// validity questions, the append modes (KxAppendDialog) and the refused new database.

#include "coorfiles/ui/KxAppendDialog.h"
#include "coorfiles/ui/KxLoadKfileDialog.h"
#include "coorfiles/ui/KxLoadLfileDialog.h"
#include "coorfiles/ui/KxLoadVfileDialog.h"
#include "coorfiles/ui/KxSaveKfileDialog.h"
#include "coorfiles/ui/KxSaveLfileDialog.h"
#include "coorfiles/ui/KxSaveVfileDialog.h"

#include "KxCoorTestSupport.h"
#include "KxProjectTestSupport.h"
#include "app/KxCoreServices.h"
#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorLine.h"
#include "platform/KxIds.h"
#include "platform/KxWnd.h"
#include "stdfile/KxStdType.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace
{
// Control ids inside the file dialog: the name field that EnterInFileDialog types into, and the
// type combo box, whose rows follow the order of the type registry.
constexpr int kCoorDlgNameBox = 1156;
constexpr int kCoorDlgTypeBox = 1160;

// ASSERT_TRUE leaves only this helper, so after a failed open the calling test runs on without the
// file. The QFile destructor closes and flushes the file on return, so a dialog opened afterwards
// finds the complete content.
void CoorDlgWriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Dialogs are driven by scripts: a test first queues what is to be done in each dialog or message
// box, then calls DoModal, which blocks while the scripts run. Results are read from the dialog
// object afterwards.
class KxCoorFileDialogsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
        registry = KxCoreServices::Get().GetStdType();
        // A fatal failure in SetUp makes the test framework skip the test body, so the tests may
        // use the registry without checking it again.
        ASSERT_NE(registry, nullptr);
    }
    void TearDown() override
    {
        // A script left over means that an expected dialog or question never appeared. Each queued
        // script is therefore also an expectation, even where the test does not look at the
        // recorded boxes.
        EXPECT_TRUE(modal.unusedScripts().isEmpty()) << modal.unusedScripts().join(u'\n').toStdString();
        // The main window is declared after the app and so is destroyed before it. Without this
        // reset the app would still hold its address at that point.
        app.SetMainWnd(nullptr);
    }
    /// The next file dialog: the type entry `row` chosen, the folder of `path` shown, its file name entered and OK
    /// pressed.
    void ChooseInFileDialog(const QString& path, int row, std::function<void(kxw::test::UiProbe&)> more = {})
    {
        // The script runs only later, inside DoModal, when this function has already returned.
        // Path, row and the extra step are therefore captured by value; references to the
        // parameters would dangle.
        modal.onModal(KxFileDialog::kTemplateId, [path, row, more](kxw::test::UiProbe& ui) {
            // The extra step comes before the type is changed, so it sees the dialog as it opened,
            // with the proposed type still chosen.
            if (more) more(ui);
            ui.select(kCoorDlgTypeBox, row);
            EnterInFileDialog(ui, path);
        });
    }
    // Two rounds are needed: the first OK, on a folder name, only changes the folder, and the
    // second accepts the file name. Questions about the file come up within that second click, so
    // code after this call already sees their outcome. It is static so that scripts can call it
    // without capturing the fixture.
    static void EnterInFileDialog(kxw::test::UiProbe& ui, const QString& path)
    {
        const QFileInfo file(path);
        ui.type(kCoorDlgNameBox, file.absolutePath());
        ui.click(IDOK);
        ui.type(kCoorDlgNameBox, file.fileName());
        ui.click(IDOK);
    }
    /// A file name in the folder with the first extension of the type's wildcards ("*.K;*.2" gives "name.K").
    QString NameOfType(const QString& name, unsigned kind, unsigned type) const
    {
        // GetIndex turns the type into its row and GetFilter gives that row's wildcards. Section 0
        // is the part before the first semicolon, and mid(1) drops the star: "*.K;*.2" becomes
        // "*.K", then ".K". This relies on the first wildcard starting with a single star.
        const QString wildcards = registry->GetFilter(registry->GetIndex(type, kind, 0, 0), kind, 0);
        return folder.filePath(name + wildcards.section(u';', 0, 0).mid(1));
    }
    /// The KOO format: a foreign point format.
    static constexpr unsigned kKooType = 17;

    // Removed with its content when the fixture is destroyed. Each test has its own fixture
    // object, so files such as "old.K" from one test cannot trigger the existing-file question in
    // another.
    QTemporaryDir folder;
    KxProjectTestApp app;
    kxw::Wnd mainWindow;
    kxw::test::ModalDriver modal;
    KxStdType* registry = nullptr;
};
} // namespace

TEST_F(KxCoorFileDialogsTest, EachDialogOffersOnlyTheTypesOfItsKindWithTheProposedOneChosen)
{
    KxCoorBase project;
    kxcoortest::BuildSmallProject(project);
    // The six constructors take different arguments, so each case brings a factory that needs only
    // the proposed type.
    struct Case
    {
        const char* name;
        unsigned kind;
        int load;
        const char* title;
        std::function<std::unique_ptr<KxCoorFileDialog>(unsigned type)> make;
    };
    const Case cases[] = {
        {"load points", KxStdType::kPoints, 1, "Punkte laden",
         [](unsigned type) { return std::make_unique<KxLoadKfileDialog>(QString(), type, 1, nullptr); }},
        {"load lines", KxStdType::kLines, 1, "Polylinien laden",
         [](unsigned type) { return std::make_unique<KxLoadLfileDialog>(QString(), type); }},
        {"load vertices", KxStdType::kVertices, 1, "Verbindungen (Linien) laden",
         [](unsigned type) { return std::make_unique<KxLoadVfileDialog>(QString(), type); }},
        {"save points", KxStdType::kPoints, 0, "Punkte speichern",
         [&project](unsigned type) { return std::make_unique<KxSaveKfileDialog>(QString(), type, project); }},
        {"save lines", KxStdType::kLines, 0, "Polylinien speichern",
         [](unsigned type) { return std::make_unique<KxSaveLfileDialog>(QString(), type, 0, 0); }},
        {"save vertices", KxStdType::kVertices, 0, "Verbindungen speichern",
         [](unsigned type) { return std::make_unique<KxSaveVfileDialog>(QString(), type, 0); }},
    };
    for (const Case& c : cases) {
        const int count = registry->GetTypeCount(c.kind, 0);
        ASSERT_GT(count, 0) << c.name;
        QStringList expected;
        for (int i = 0; i < count; ++i)
            expected << registry->GetFilterDesc(i, c.kind, 0);
        // The last row is proposed while the script later picks row 0. With five types, the box
        // must open on row 4 and the dialog must return the type of row 0, so a dialog that
        // ignores either the proposal or the choice is noticed. With a single type both rows
        // coincide.
        const int row = count - 1;
        const unsigned proposed = registry->GetType(row, c.kind, 0);
        QStringList shown;
        QString caption;
        int chosen = -1;
        // The load flag is also part of the name: "f1" for loading, "f0" for saving. Only the load
        // file is created, so a save never meets an existing file, which would bring up a question
        // that has no script here.
        const QString path = NameOfType(QStringLiteral("f%1").arg(c.load), c.kind, registry->GetType(0, c.kind, 0));
        if (c.load) CoorDlgWriteFile(path, "x\n");
        ChooseInFileDialog(path, 0, [&shown, &chosen, &caption](kxw::test::UiProbe& ui) {
            caption = ui.caption();
            shown = ui.comboItems(kCoorDlgTypeBox);
            chosen = ui.comboSel(kCoorDlgTypeBox);
        });
        std::unique_ptr<KxCoorFileDialog> dialog = c.make(proposed);
        ASSERT_EQ(dialog->DoModal(), IDOK) << c.name;
        EXPECT_EQ(caption, QString::fromUtf8(c.title)) << c.name;
        // The comparison includes the order, which is what allows the other tests to use a
        // registry index directly as a row of the type box.
        EXPECT_EQ(shown, expected) << c.name << ": only the types of the kind, no entry for all files";
        EXPECT_FALSE(shown.join(u'|').contains(QStringLiteral("Alle Dateien"))) << c.name;
        EXPECT_EQ(chosen, row) << c.name << ": the proposed type is preselected";
        EXPECT_EQ(dialog->GetPathName(), path) << c.name;
        EXPECT_EQ(dialog->GetChosenType(), registry->GetType(0, c.kind, 0)) << c.name;
    }
}

// The inside box needs an active polyline, and the height box needs one that is fully
// three-dimensional. A box that is enabled starts checked, and a disabled one is unchecked.
TEST_F(KxCoorFileDialogsTest, PointLoadBoxesFollowTheActivePolyline)
{
    KxCoorBase project;
    kxcoortest::BuildSmallProject(project);
    // "L2" runs over points with heights; "L3" reaches "A7", which has none.
    const std::int64_t flat = kxcoortest::AddLine(project, QStringLiteral("L3"), QStringLiteral("ZAUN"),
                                                  {QStringLiteral("1"), QStringLiteral("A7")});
    ASSERT_GE(flat, 0);
    // The expected values of the third case hold only if this line has heights throughout, so that
    // is asserted before the table is built.
    KxCoorLine* full3D = project.GetLine(1);
    ASSERT_TRUE(full3D->IsFull3D());
    struct Case
    {
        const char* name;
        KxCoorLine* line;
        int offerList;
        bool insideEnabled, heightEnabled;
        // Each value serves twice, as the check state on opening and as the result after OK,
        // because the script never clicks the boxes.
        int inside, height;
    };
    const Case cases[] = {
        {"no polyline", nullptr, 1, false, false, 0, 0},
        {"polyline without heights", project.GetLine(flat), 1, true, false, 1, 0},
        {"three-dimensional polyline", full3D, 0, true, true, 1, 1},
    };
    const QString path = folder.filePath(QStringLiteral("p.K"));
    CoorDlgWriteFile(path, "x\n");
    for (const Case& c : cases) {
        bool hasList = false, insideEnabled = false, heightEnabled = false;
        // -1 is neither checked nor unchecked, so the comparisons fail if the script did not run.
        int insideCheck = -1, heightCheck = -1;
        QString insideText;
        // The controls are read before the path is entered, since the final OK closes the dialog.
        modal.onModal(KxFileDialog::kTemplateId, [&](kxw::test::UiProbe& ui) {
            hasList = ui.has(KxLoadKfileDialog::kListBox);
            insideEnabled = ui.enabled(KxLoadKfileDialog::kInsideLineBox);
            heightEnabled = ui.enabled(KxLoadKfileDialog::kHeightRangeBox);
            insideCheck = ui.check(KxLoadKfileDialog::kInsideLineBox);
            heightCheck = ui.check(KxLoadKfileDialog::kHeightRangeBox);
            insideText = ui.text(KxLoadKfileDialog::kInsideLineBox);
            EnterInFileDialog(ui, path);
        });
        KxLoadKfileDialog dialog(QString(), 0, c.offerList, c.line);
        ASSERT_EQ(dialog.DoModal(), IDOK) << c.name;
        EXPECT_EQ(hasList, c.offerList != 0) << c.name;
        EXPECT_EQ(insideEnabled, c.insideEnabled) << c.name;
        EXPECT_EQ(heightEnabled, c.heightEnabled) << c.name;
        EXPECT_EQ(insideCheck, c.inside) << c.name;
        EXPECT_EQ(heightCheck, c.height) << c.name;
        // Without a polyline the name is empty, and the expected label then ends with the blank
        // after "Linie".
        const QString lineName = c.line ? c.line->GetName(0) : QString();
        EXPECT_EQ(insideText, QStringLiteral("Nur Punkte innerhalb der aktiven Linie ") + lineName) << c.name;
        EXPECT_EQ(dialog.GetInsideLine(), c.inside) << c.name;
        EXPECT_EQ(dialog.GetInHeightRange(), c.height) << c.name;
    }
}

TEST_F(KxCoorFileDialogsTest, SavingSelectedPointsToAForeignFormatAsksSelectionThenValidity)
{
    KxCoorBase project;
    // Point 2, with validity 4, is the one counted as having no valid position. Point 4 stays
    // unselected, so the second question must say 3 points and not 4, which shows that it counts
    // only the selection.
    kxcoortest::AddPoints(project, {{QStringLiteral("1"), 10, 20, 1, 7, {}, {}},
                                    {QStringLiteral("2"), 0, 0, 1, 4, {}, {}},
                                    {QStringLiteral("3"), 30, 20, 1, 7, {}, {}},
                                    {QStringLiteral("4"), 40, 20, 1, 7, {}, {}}});
    for (std::int64_t i = 0; i < 3; ++i)
        project.SetPointSel(i, 1);
    ASSERT_EQ(project.GetSelPointCount(), 3);
    const int foreignRow = registry->GetIndex(kKooType, KxStdType::kPoints, 0, 0);
    // Makes sure that the row found really belongs to the KOO type before the script selects it.
    ASSERT_EQ(registry->GetType(foreignRow, KxStdType::kPoints, 0), kKooType);
    modal.onBoxId(10572, 1); // "&Selektierte Punkte"
    modal.onBoxId(10573, 1); // "&Ja"
    QString boxText;
    ChooseInFileDialog(NameOfType(QStringLiteral("out"), KxStdType::kPoints, kKooType), foreignRow,
                       [&boxText](kxw::test::UiProbe& ui) { boxText = ui.text(KxSaveKfileDialog::kOnlySelectedBox); });
    // The proposed type is 0; the foreign format comes only from the row chosen in the script.
    KxSaveKfileDialog dialog(QString(), 0, project);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(boxText, QStringLiteral("&Nur selektierte Punkte (3) speichern"));
    ASSERT_EQ(modal.boxes().size(), 2);
    EXPECT_EQ(modal.boxes()[0].textId, 10572u);
    EXPECT_TRUE(modal.boxes()[0].text.startsWith(QStringLiteral("Im aktuellen Projekt sind gerade 3 Punkte")));
    EXPECT_EQ(modal.boxes()[1].textId, 10573u);
    EXPECT_TRUE(modal.boxes()[1].text.startsWith(QStringLiteral("Von den 3 Punkten, die Sie ausgeben möchten, "
                                                                "haben 1 Punkte keine gültige Lage!")));
    // This is a button index, not an answer code: in the script above, answer 1 to the same box
    // means "&Ja".
    EXPECT_EQ(modal.boxes()[1].defaultButton, 1) << "\"&Zurück\" is the default";
    EXPECT_EQ(dialog.GetOnlySelected(), 1);
    // No file of that name exists in the new folder, so it is written anew, which is mode -1.
    EXPECT_EQ(dialog.GetAppendMode(), -1);
}

TEST_F(KxCoorFileDialogsTest, AnsweringBackToAQuestionKeepsTheDialogOpen)
{
    KxCoorBase project;
    kxcoortest::AddPoints(project,
                          {{QStringLiteral("1"), 10, 20, 1, 7, {}, {}}, {QStringLiteral("2"), 0, 0, 1, 4, {}, {}}});
    project.SetPointSel(0, 1);
    modal.onBoxId(10572, -3); // "&Zurück"
    modal.onModal(KxFileDialog::kTemplateId, [this](kxw::test::UiProbe& ui) {
        EnterInFileDialog(ui, folder.filePath(QStringLiteral("out.K")));
        // The question has been answered by the time EnterInFileDialog returns. The dialog is
        // still running then, so the script must press Escape to let DoModal return.
        EXPECT_TRUE(ui.window()->IsWindowVisible()) << "the dialog stays after \"&Zurück\"";
        ui.pressKey(Qt::Key_Escape);
    });
    KxSaveKfileDialog dialog(QString(), 0, project);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(modal.boxes().size(), 1);
}

// Both targets exist, so the existing-file question comes twice and is answered with appending
// each time. Only the native format then opens KxAppendDialog.
TEST_F(KxCoorFileDialogsTest, AppendingToANativePointFileAsksForTheKindOtherFormatsAppendPlainly)
{
    KxCoorBase project;
    kxcoortest::AddPoints(project, {{QStringLiteral("1"), 10, 20, 1, 7, {}, {}}});
    const QString native = folder.filePath(QStringLiteral("old.K"));
    const QString foreign = NameOfType(QStringLiteral("old"), KxStdType::kPoints, kKooType);
    CoorDlgWriteFile(native, "1 10 20 1\n");
    CoorDlgWriteFile(foreign, "1 10 20 1\n");
    const int nativeRow = registry->GetIndex(KxSaveKfileDialog::kNativeType, KxStdType::kPoints, 0, 0);
    // The existing-file question: "&Daten anhängen".
    modal.onBoxId(1135, -2, 2);
    ChooseInFileDialog(native, nativeRow);
    modal.onModal(KxAppendDialog::kTemplateId, [](kxw::test::UiProbe& ui) {
        EXPECT_EQ(ui.caption(), QStringLiteral("Speichern auf K-Datei"));
        EXPECT_EQ(ui.check(KxAppendDialog::kAppend), 1) << "appending is the start choice";
        EXPECT_FALSE(ui.enabled(KxAppendDialog::kSpecialKind));
        ui.click(KxAppendDialog::kSpecial);
        // The click alone is not enough: idle processing has to run before the combo box shows its
        // new enabled state.
        ui.kickIdle();
        EXPECT_TRUE(ui.enabled(KxAppendDialog::kSpecialKind));
        EXPECT_EQ(ui.comboItems(KxAppendDialog::kSpecialKind),
                  (QStringList{QString::fromUtf8("Alte Punkte höchstens ergänzen"),
                               QString::fromUtf8("Neue Punkte überschreiben alte"),
                               QStringLiteral("Beide Punkte speichern")}));
        ui.select(KxAppendDialog::kSpecialKind, 2);
        ui.click(IDOK);
    });
    KxSaveKfileDialog toNative(QString(), 0, project);
    ASSERT_EQ(toNative.DoModal(), IDOK);
    // The special modes are the row of the kind plus one, so row 2, "Beide Punkte speichern",
    // gives 3.
    EXPECT_EQ(toNative.GetAppendMode(), 3);

    ChooseInFileDialog(foreign, registry->GetIndex(kKooType, KxStdType::kPoints, 0, 0));
    KxSaveKfileDialog toForeign(QString(), 0, project);
    ASSERT_EQ(toForeign.DoModal(), IDOK);
    EXPECT_EQ(toForeign.GetAppendMode(), 0);
    EXPECT_EQ(modal.dialogs().count(KxAppendDialog::kTemplateId), 1) << "only the native file asks for the kind";
}

TEST_F(KxCoorFileDialogsTest, AppendDialogGivesTheModeOfEachChoice)
{
    const QString existing = folder.filePath(QStringLiteral("old.K"));
    CoorDlgWriteFile(existing, "1 10 20 1\n");
    // Replacing gives -1, plain appending 0, and the special choice its row plus one. The kind
    // matters only for the special choice; its row 2 is covered by the test with the native file.
    struct Case
    {
        int radio;
        int kind;
        int mode;
    };
    const Case cases[] = {{KxAppendDialog::kReplace, 0, -1},
                          {KxAppendDialog::kAppend, 0, 0},
                          {KxAppendDialog::kSpecial, 0, 1},
                          {KxAppendDialog::kSpecial, 1, 2}};
    for (const Case& c : cases) {
        modal.onModal(KxAppendDialog::kTemplateId, [c](kxw::test::UiProbe& ui) {
            ui.click(c.radio);
            ui.kickIdle();
            if (c.radio == KxAppendDialog::kSpecial) ui.select(KxAppendDialog::kSpecialKind, c.kind);
            ui.click(IDOK);
        });
        KxAppendDialog dialog(existing);
        ASSERT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(dialog.GetAppendMode(), c.mode) << c.radio << "/" << c.kind;
    }
    // DoModal is not called here: the constructor alone settles the mode when there is no file.
    // That is also why the cases above need a file that exists.
    KxAppendDialog missing(folder.filePath(QStringLiteral("none.K")));
    EXPECT_EQ(missing.GetAppendMode(), -1) << "a file that does not exist is written anew";
}

TEST_F(KxCoorFileDialogsTest, ADatabaseThatDoesNotExistIsRefused)
{
    KxCoorBase project;
    kxcoortest::AddPoints(project, {{QStringLiteral("1"), 10, 20, 1, 7, {}, {}}});
    const int databaseRow = registry->GetIndex(KxSaveKfileDialog::kDatabaseType, KxStdType::kPoints, 0, 0);
    ASSERT_EQ(registry->GetType(databaseRow, KxStdType::kPoints, 0), KxSaveKfileDialog::kDatabaseType)
        << "the database type is offered";
    modal.onBoxId(10576, 1);
    // The database row is selected before the name is entered, because the refusal depends on the
    // type in force when OK is pressed. "new.mdb" is never created, so the message comes up and
    // Escape has to end the dialog.
    modal.onModal(KxFileDialog::kTemplateId, [this, databaseRow](kxw::test::UiProbe& ui) {
        ui.select(kCoorDlgTypeBox, databaseRow);
        EnterInFileDialog(ui, folder.filePath(QStringLiteral("new.mdb")));
        EXPECT_TRUE(ui.window()->IsWindowVisible()) << "the refused database keeps the dialog open";
        ui.pressKey(Qt::Key_Escape);
    });
    KxSaveKfileDialog dialog(QString(), 0, project);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    ASSERT_EQ(modal.boxes().size(), 1);
    EXPECT_EQ(modal.boxes()[0].textId, 10576u);
    EXPECT_EQ(modal.boxes()[0].tag, QStringLiteral("ImExDlg"));
}

TEST_F(KxCoorFileDialogsTest, LineSaveAsksForLinesThenOffersNoExtraPoints)
{
    modal.onBoxId(10578, 1);  // "&Selektierte Linien"
    modal.onBoxId(10579, -2); // "&Keine Punkte"
    ChooseInFileDialog(folder.filePath(QStringLiteral("out.L")), 0);
    // The nonzero arguments 2 and 3 lead to the two questions; the test of all six dialogs passes
    // 0 and 0 and queues no answers.
    KxSaveLfileDialog dialog(QString(), 0, 2, 3);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    ASSERT_EQ(modal.boxes().size(), 2);
    // Label index 1 and answer code -2 stand for the same button, so this confirms that the
    // scripted answer really was "&Keine Punkte".
    EXPECT_EQ(modal.boxes()[1].labels.value(1), QStringLiteral("&Keine Punkte"));
    EXPECT_EQ(dialog.GetOnlySelectedLines(), 1);
    EXPECT_EQ(dialog.GetOnlySelectedPoints(), 0);
    // "out.L" does not exist, so nothing is asked about appending and the mode is overwrite.
    EXPECT_EQ(dialog.GetSaveMode(), KxFileDialog::kSaveOverwrite);
}
