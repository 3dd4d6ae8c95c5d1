// The levelling fieldbook editor driven offscreen, with the plain row editor standing in for the sight editors: a
// new window shows only "Feldbuch" and "Neu" and closes without a question; a line entered on "Neu", then a reading
// changed and a side shot and a profile point added, saved under a new name, reads back into an equal line; the
// types that a line measured with two scales or with side shots allows; the line's name typed renames it at once;
// sorting; deleting; the save question on closing.

#include "KxTestEnv.h"

#include "app/KxCoreServices.h"
#include "app/ui/KxCoreApp.h"
#include "files/ui/KxFileDialog.h"
#include "niv/KxNivData.h"
#include "niv/ui/KxNivEditDialog.h"
#include "niv/ui/KxNivFieldbookRowsDialog.h"
#include "niv/ui/KxNivSimpleEditor.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxIds.h"
#include "platform/KxTreeCtrl.h"
#include "tests/KxTestInstallation.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTreeWidgetItem>
#include <QWidget>
#include <memory>

namespace kxnivfieldbookdialogtest
{
using D = KxNivEditDialog;
using Rows = KxNivFieldbookRowsDialog;
/// The file name box of the suite's file dialog.
constexpr int kFileNameBox = 1156;

/// The suite's core application over data folders (the dialogs' settings stay there) with a main window, so that
/// message boxes reach the modal driver; the levelling file's comment header off.
class KxNivFieldbookDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        folders = kxtest::InstallWithDataFolders(app, temp.path() + u'/');
        app.SetSetting(0, 27);
        // Types made for the codes of the files read are not offered for editing.
        app.GetObjectTypes()->EditNewObjectTypes(0);
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
        // The plain row editor stands in for the sight grids, whose own tests drive them.
        D::SetSightEditor(&KxNivFieldbookRowsDialog::Edit);
    }
    void TearDown() override
    {
        D::SetSightEditor(nullptr);
        app.SetMainWnd(nullptr);
        QDir::setCurrent(previousFolder);
    }
    static void Select(kxw::test::UiProbe& d, std::int64_t node)
    {
        kxw::TreeCtrl* tree = dynamic_cast<D*>(d.dialog())->GetTree();
        tree->SelectItem(tree->FindItem(node));
    }
    static QStringList TreeTexts(kxw::test::UiProbe& d)
    {
        kxw::TreeCtrl* tree = dynamic_cast<D*>(d.dialog())->GetTree();
        QStringList texts;
        QTreeWidgetItem* root = tree->GetRoot(0);
        texts << root->text(0);
        for (int i = 0; i < root->childCount(); ++i)
            texts << root->child(i)->text(0);
        return texts;
    }
    /// The next row editor: its rows shown, then `rows` typed and OK.
    void AnswerRows(const QString& rows, QString* shown = nullptr)
    {
        modal.onModal(Rows::kTemplateId, [rows, shown](kxw::test::UiProbe& d) {
            if (shown) *shown = d.text(Rows::kRowsId);
            d.type(Rows::kRowsId, rows);
            d.click(IDOK);
        });
    }
    /// The next file dialog: the folder of `path` entered, then its name, each with OK.
    void AnswerFile(const QString& path)
    {
        modal.onModal(KxFileDialog::kTemplateId, [path](kxw::test::UiProbe& ui) {
            const QFileInfo file(path);
            ui.type(kFileNameBox, file.absolutePath());
            ui.click(IDOK);
            ui.type(kFileNameBox, file.fileName());
            ui.click(IDOK);
        });
    }

    QString previousFolder = QDir::currentPath();
    QTemporaryDir temp;
    QTemporaryDir dir;
    KxCoreApp app;
    kxtest::DataFolders folders;
    kxw::Wnd mainWindow;
    kxw::test::ModalDriver modal;
    KxRecordingFeedback feedback;
};
} // namespace kxnivfieldbookdialogtest

using kxnivfieldbookdialogtest::KxNivFieldbookDialogTest;

TEST_F(KxNivFieldbookDialogTest, ANewWindowShowsTheFieldbookAndNewAndClosesWithoutAQuestion)
{
    QStringList tree;
    QString file;
    bool filePage = false;
    bool linePage = true;
    modal.onModal(KxNivEditDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
        tree = TreeTexts(d);
        file = d.text(KxNivEditDialog::kFileId);
        filePage = d.visible(KxNivEditDialog::kLoadId) && d.visible(KxNivEditDialog::kProjectId);
        linePage = d.visible(KxNivEditDialog::kToMeasurementId) || d.visible(KxNivEditDialog::kLineNameId);
        d.click(IDCANCEL);
    });
    EXPECT_EQ(KxNivEditDialog::Run(nullptr, nullptr), 1);
    EXPECT_EQ(tree, (QStringList{QStringLiteral("Feldbuch"), QStringLiteral("Neu")}));
    EXPECT_EQ(file, QStringLiteral("Unbenannt"));
    EXPECT_TRUE(filePage);
    EXPECT_FALSE(linePage);
    EXPECT_TRUE(modal.boxes().isEmpty());
}

TEST_F(KxNivFieldbookDialogTest, ALineEnteredChangedAndSavedUnderANewNameReadsBackEqual)
{
    KxNivData data(nullptr, feedback, KxCoreServices::Get().GetReports(1));
    const QString path = dir.filePath(QStringLiteral("feldbuch.z"));
    QStringList treeAfterNew;
    QString shownRows;
    AnswerRows(QStringLiteral("R A 30 1.2345\nV 0 28 0.9876\nR 0 25 1.5\nV B 26 1.4"));
    AnswerRows(QStringLiteral("R A 30 1.2345\nV 0 28 0.9876\nR 0 25 1.5\nZ S1 12 1.1111\nP ACHSE 12.5 1.5 -2.5\n"
                              "V B 26 1.41\nR C\n"),
               &shownRows);
    AnswerFile(path);
    modal.onModal(KxNivEditDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
        Select(d, KxNivEditDialog::kNewNode);
        d.type(KxNivEditDialog::kLineNameId, QStringLiteral("L1"));
        d.type(KxNivEditDialog::kInstrumentId, QStringLiteral("4711"));
        d.click(KxNivEditDialog::kToMeasurementId);
        treeAfterNew = TreeTexts(d);
        Select(d, 0);
        d.click(KxNivEditDialog::kToMeasurementId);
        Select(d, KxNivEditDialog::kRootNode);
        d.type(KxNivEditDialog::kProjectId, QStringLiteral("Feldbuch 7"));
        d.type(KxNivEditDialog::kCrewId, QStringLiteral("XY"));
        d.click(KxNivEditDialog::kSaveId);
        d.click(IDCANCEL);
    });
    KxNivEditDialog dialog(&data, nullptr);
    dialog.DoModal();
    EXPECT_TRUE(modal.boxes().isEmpty()) << "saved: no question on closing";
    EXPECT_EQ(treeAfterNew, (QStringList{QStringLiteral("Feldbuch"), QStringLiteral("L1"), QStringLiteral("Neu")}));
    EXPECT_EQ(shownRows, QStringLiteral("R A 30.000 1.23450\nV 0 28.000 0.98760\nR 0 25.000 1.50000\n"
                                        "V B 26.000 1.40000"));
    ASSERT_EQ(data.GetLineCount(), 1);
    ASSERT_EQ(data.GetLine(0)->GetSightCount(), 6) << "the row without a reading is dropped";
    EXPECT_EQ(data.GetFileName(), path);
    EXPECT_FALSE(data.IsModified());

    KxNivData back(nullptr, feedback, KxCoreServices::Get().GetReports(1));
    ASSERT_TRUE(back.Preload(path, 0, nullptr, nullptr, nullptr));
    ASSERT_TRUE(back.LoadParts(nullptr, 0, 100, nullptr));
    ASSERT_EQ(back.GetLineCount(), 1);
    EXPECT_EQ(back.GetProject(), QStringLiteral("Feldbuch 7"));
    EXPECT_EQ(back.GetCrew(), QStringLiteral("XY"));
    const KxNivLine& line = *back.GetLine(0);
    EXPECT_EQ(line.GetName().trimmed(), QStringLiteral("L1"));
    EXPECT_EQ(line.GetInstrument(), QStringLiteral("4711"));
    ASSERT_EQ(line.GetPartCount(), 1);
    EXPECT_TRUE(line.IsEqual(*data.GetLine(0), KxCoreServices::Get().GetTolerance(4, 0)));
    EXPECT_DOUBLE_EQ(line.GetSight(5)->reading, 1.41);
    EXPECT_EQ(line.GetSight(3)->kind, NIVSIGHT::kSide);
    EXPECT_EQ(line.GetSight(4)->kind, NIVSIGHT::kProfile);
    EXPECT_DOUBLE_EQ(line.GetSight(4)->reading2, -2.5);
}

TEST_F(KxNivFieldbookDialogTest, TypesOfTwoScaleLinesAndOfLinesWithSideShots)
{
    KxNivData data(nullptr, feedback, KxCoreServices::Get().GetReports(1));
    ASSERT_TRUE(
        data.Preload(kxtest::DataPath(QStringLiteral("niv/write/fieldbook-in.z")), 0, nullptr, nullptr, nullptr));
    ASSERT_EQ(data.GetLineCount(), 2);
    struct Shown
    {
        int checked[3];
        bool enabled[3];
    } shown[2] = {};
    modal.onModal(KxNivEditDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
        for (int line : {1, 0}) {
            Select(d, line);
            for (int i = 0; i < 3; ++i) {
                shown[line].checked[i] = d.check(KxNivEditDialog::kSimpleId + i);
                shown[line].enabled[i] = d.enabled(KxNivEditDialog::kSimpleId + i);
            }
        }
        d.click(IDCANCEL);
    });
    KxNivEditDialog dialog(&data, nullptr);
    dialog.DoModal();
    // Line 2 begins with a two-scale back sight: only "&2-Skalen", and it is chosen.
    EXPECT_EQ(shown[1].checked[1], 1);
    EXPECT_EQ(shown[1].enabled[0] || shown[1].enabled[2], false);
    EXPECT_TRUE(shown[1].enabled[1]);
    // Line 1 has a side shot and a profile point: "&2-Skalen" is left, "&Einfach" chosen.
    EXPECT_EQ(shown[0].checked[0], 1);
    EXPECT_TRUE(shown[0].enabled[0] && shown[0].enabled[2]);
    EXPECT_FALSE(shown[0].enabled[1]);
}

TEST_F(KxNivFieldbookDialogTest, NamesSortingDeletingAndTheSaveQuestion)
{
    KxNivData data(nullptr, feedback, KxCoreServices::Get().GetReports(1));
    ASSERT_TRUE(
        data.Preload(kxtest::DataPath(QStringLiteral("niv/write/fieldbook-in.z")), 0, nullptr, nullptr, nullptr));
    QStringList renamed;
    QStringList sorted;
    QString sortButton;
    QStringList afterDelete;
    modal.onModal(KxNivEditDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
        Select(d, 0);
        EXPECT_EQ(d.text(KxNivEditDialog::kLineNameId), QStringLiteral("L1"));
        d.type(KxNivEditDialog::kLineNameId, QStringLiteral("Z9"));
        renamed = TreeTexts(d);
        d.click(KxNivEditDialog::kSortId);
        sorted = TreeTexts(d);
        sortButton = d.text(KxNivEditDialog::kSortId);
        Select(d, 1);
        d.kickIdle();
        EXPECT_TRUE(d.enabled(KxNivEditDialog::kDeleteId));
        d.click(KxNivEditDialog::kDeleteId);
        afterDelete = TreeTexts(d);
        d.click(IDCANCEL);
    });
    modal.onBoxContaining(QStringLiteral("Nivellementdaten wurden geändert oder neu eingegeben."), -2);
    KxNivEditDialog dialog(&data, nullptr);
    dialog.DoModal();
    EXPECT_EQ(renamed, (QStringList{QStringLiteral("Feldbuch"), QStringLiteral("Z9"), QStringLiteral("L2"),
                                    QStringLiteral("Neu")}));
    EXPECT_EQ(sorted, (QStringList{QStringLiteral("Feldbuch"), QStringLiteral("L2"), QStringLiteral("Z9"),
                                   QStringLiteral("Neu")}));
    EXPECT_EQ(sortButton, QStringLiteral("<< &Unsortiert"));
    EXPECT_EQ(afterDelete, (QStringList{QStringLiteral("Feldbuch"), QStringLiteral("Z9"), QStringLiteral("Neu")}));
    EXPECT_EQ(modal.boxes().size(), 1) << "\"&Nein\" closes without saving";
    ASSERT_EQ(data.GetLineCount(), 1);
    EXPECT_EQ(data.GetLine(0)->GetName().trimmed(), QStringLiteral("Z9"));
}

TEST(KxNivFieldbookRows, RowsReadAndRefused)
{
    QList<NIVSIGHT> sights;
    EXPECT_EQ(KxNivFieldbookRowsDialog::ReadRows(
                  QStringLiteral("R A 30 1.5 4.5155\n\nV 0 20 0.5\nZ S 10\nP AX 12.5 1.25 -2.5"), sights),
              0);
    ASSERT_EQ(sights.size(), 3);
    EXPECT_EQ(sights[0].twoScale, 1);
    EXPECT_DOUBLE_EQ(sights[0].reading2, 4.5155);
    EXPECT_EQ(sights[1].name, QStringLiteral("0").rightJustified(16)) << "a change point as the file holds it";
    EXPECT_EQ(sights[2].kind, NIVSIGHT::kProfile);
    EXPECT_EQ(sights[2].axis.trimmed(), QStringLiteral("AX"));
    EXPECT_DOUBLE_EQ(sights[2].distance, 12.5);
    EXPECT_DOUBLE_EQ(sights[2].reading2, -2.5);
    for (const auto& [rows, bad] : {std::pair{"R A 30 1,5", 1}, std::pair{"R A 30 1.5\nX B 20 1.0", 2},
                                    std::pair{"P AX 12.5 1.25", 1}, std::pair{"V B 20 1.0 2.0 3.0", 1}})
        EXPECT_EQ(KxNivFieldbookRowsDialog::ReadRows(QString::fromLatin1(rows), sights), bad) << rows;
}

TEST_F(KxNivFieldbookDialogTest, YesForAnUnnamedFieldbookAsksForTheFileAndCancellingThereStillCloses)
{
    KxNivData data(nullptr, feedback, KxCoreServices::Get().GetReports(1));
    AnswerRows(QStringLiteral("R A 30 1.5\nV B 20 0.5"));
    modal.onModal(KxFileDialog::kTemplateId, [](kxw::test::UiProbe& d) { d.click(IDCANCEL); });
    modal.onBoxContaining(QStringLiteral("Nivellementdaten wurden geändert oder neu eingegeben."), 1);
    modal.onModal(KxNivEditDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
        Select(d, KxNivEditDialog::kNewNode);
        d.click(KxNivEditDialog::kToMeasurementId);
        d.click(IDCANCEL);
    });
    KxNivEditDialog dialog(&data, nullptr);
    dialog.DoModal();
    EXPECT_EQ(modal.boxes().size(), 1);
    EXPECT_EQ(data.GetLineCount(), 1);
    EXPECT_TRUE(data.IsModified()) << "nothing was saved";
}

TEST_F(KxNivFieldbookDialogTest, ARowThatCannotBeReadIsRefusedWithItsNumber)
{
    KxNivData data(nullptr, feedback, KxCoreServices::Get().GetReports(1));
    modal.onModal(KxNivFieldbookRowsDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        d.type(KxNivFieldbookRowsDialog::kRowsId, QStringLiteral("R A 30 1.5\nV B zwanzig 0.5"));
        d.click(IDOK);
        d.click(IDCANCEL);
    });
    modal.onBoxContaining(QStringLiteral("Die Zeile 2 ist keine Ablesung"), 1);
    modal.onModal(KxNivEditDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
        Select(d, KxNivEditDialog::kNewNode);
        d.click(KxNivEditDialog::kToMeasurementId);
        d.click(IDCANCEL);
    });
    KxNivEditDialog dialog(&data, nullptr);
    dialog.DoModal();
    EXPECT_EQ(modal.boxes().size(), 1);
    EXPECT_EQ(data.GetLineCount(), 0) << "a cancelled editor on \"Neu\" appends nothing";
}

TEST_F(KxNivFieldbookDialogTest, ALineWithoutNameIsLabelledByItsFirstPoint)
{
    KxNivData data(nullptr, feedback, KxCoreServices::Get().GetReports(1));
    auto line = std::make_unique<KxNivLine>(QString(), 1);
    QList<NIVSIGHT> sights;
    ASSERT_EQ(KxNivFieldbookRowsDialog::ReadRows(QStringLiteral("R P.1 30 1.5\nV P.2 20 0.5"), sights), 0);
    for (const NIVSIGHT& s : sights)
        line->InsertSight(line->GetSightCount(), s, 0);
    line->SetState(KxNivPart::kLoaded);
    auto dotted = std::make_unique<KxNivLine>(QStringLiteral("L.7"), 1);
    for (const NIVSIGHT& s : sights)
        dotted->InsertSight(dotted->GetSightCount(), s, 0);
    dotted->SetState(KxNivPart::kLoaded);
    data.SetLine(-1, std::move(line));
    data.SetLine(-1, std::move(dotted));
    data.SetModified(false);
    QStringList tree;
    QString name;
    QString dottedName;
    modal.onModal(KxNivEditDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
        tree = TreeTexts(d);
        Select(d, 0);
        name = d.text(KxNivEditDialog::kLineNameId);
        Select(d, 1);
        dottedName = d.text(KxNivEditDialog::kLineNameId);
        Select(d, KxNivEditDialog::kRootNode);
        d.click(IDCANCEL);
    });
    KxNivEditDialog dialog(&data, nullptr);
    dialog.DoModal();
    EXPECT_EQ(tree, (QStringList{QStringLiteral("Feldbuch"), QStringLiteral("P.1..."), QStringLiteral("L.7"),
                                 QStringLiteral("Neu")}));
    EXPECT_EQ(name, QStringLiteral("P.1")) << "the dots of the label go, the point name's own stay";
    EXPECT_EQ(dottedName, QStringLiteral("L.7"));
    EXPECT_EQ(data.GetLine(1)->GetName().trimmed(), QStringLiteral("L.7")) << "selecting a line never renames it";
}

TEST_F(KxNivFieldbookDialogTest, WithoutAnInstalledEditorTheSightsOpenInTheSightGridOfTheType)
{
    KxNivEditDialog::SetSightEditor(nullptr);
    bool gridShown = false;
    modal.onModal(KxNivSimpleEditor::kTemplateId, [&](kxw::test::UiProbe& d) {
        gridShown = true;
        d.close();
    });
    modal.onModal(KxNivEditDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
        Select(d, KxNivEditDialog::kNewNode);
        d.type(KxNivEditDialog::kLineNameId, QStringLiteral("L1"));
        d.click(KxNivEditDialog::kToMeasurementId);
        d.click(IDCANCEL);
    });
    KxNivData data(nullptr, feedback, KxCoreServices::Get().GetReports(1));
    KxNivEditDialog dialog(&data, nullptr);
    dialog.DoModal();
    EXPECT_TRUE(gridShown) << "the simple editor's sight grid";
    EXPECT_EQ(data.GetLineCount(), 0) << "a cancelled editor adds no line";
}
