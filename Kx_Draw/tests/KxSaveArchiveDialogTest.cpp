// The hand-over save dialog over the collections of a configuration: the archive that saving a project for
// hand-over writes holds, as python3's zipfile lists it, exactly the project files and the collections chosen
// in the dialog, the drawing's temporary layers among them; a row's check box sets its item's flag at once; the
// dialog grows without overlapping controls.

#include "coorfiles/ui/KxSaveArchiveDialog.h"

#include "KxProjectTestSupport.h"
#include "KxPythonOracle.h"
#include "app/KxCoreServices.h"
#include "coorbase/KxCoorBase.h"
#include "coorfiles/KxArchiveItems.h"
#include "coorfiles/ui/KxCollectionTakeOver.h"
#include "files/KxZip.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLayers.h"
#include "objects/KxLineTypes.h"
#include "objects/KxObjectTypes.h"
#include "objects/KxPatterns.h"
#include "objects/KxSymbols.h"
#include "platform/KxIds.h"
#include "platform/KxWnd.h"
#include "tests/KxTestInstallation.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxUiProbe.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QWidget>
#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace
{
void SaveArchiveWrite(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

/// The entries of the archive as python3's zipfile lists them, sorted without regard to case.
QStringList SaveArchiveListed(const QString& archive, QString& missing, QString& error)
{
    QStringList listed = kxtest::RunPythonOracle(kxtest::DataPath(QStringLiteral("coorfiles/archive_names.py")),
                                                 {archive}, missing, error);
    listed.sort(Qt::CaseInsensitive);
    return listed;
}

QRect SaveArchiveRect(const kxw::Wnd& dialog, int id)
{
    return dialog.ScreenToClient(dialog.GetDlgItem(id)->GetWindowRect());
}

class KxSaveArchiveDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        previousFolder = QDir::currentPath();
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
        ASSERT_FALSE(kxtest::InstallWithDataFolders(app, temp.path() + u'/').work.isEmpty());
        // A configuration whose project folder holds one data set of every collection and the project settings.
        KxCoreServices& core = KxCoreServices::Get();
        files = {core.GetSymbols()->GetFileName(3), core.GetLineTypes()->GetFileName(3),
                 core.GetPatterns()->GetFileName(3), core.GetLayers()->GetFileName(3),
                 core.GetObjectTypes()->GetFileName(3)};
        const QByteArray contents[] = {
            "[Kreuz]\r\np 0 0 0\r\np 1 1 1\r\n",
            "[Zaun]\r\nPERIOD=1.5\r\np  0   0.00000   0.00000\r\np  1   0.50000   0.00000\r\n",
            "[Muster]\r\n45, 0,0, 0,1\r\n",
            "Strassen|255|1|3|1|Zaun|2|0\r\n",
            "GS|12|0.25|45.00|3|1|0|1.00|0.00|255|4|GS|Grenzstein|Strassen\r\n",
        };
        KxCollectionTakeOver::Taken taken{};
        for (std::size_t item = 0; item < files.size(); ++item) {
            ASSERT_FALSE(files[item].isEmpty());
            SaveArchiveWrite(files[item], contents[item]);
            taken[item] = true;
        }
        SaveArchiveWrite(QFileInfo(files[0]).dir().filePath(QStringLiteral("CONFIG.INI")), "[Projekt]\r\nA=1\r\n");
        ASSERT_EQ(loaded.Run(taken), 5);
        QDir().mkpath(Path("proj"));
        project = CopyProjectA(Path("proj"));
    }
    void TearDown() override
    {
        EXPECT_TRUE(modal.unusedScripts().isEmpty()) << modal.unusedScripts().join(u'\n').toStdString();
        app.SetMainWnd(nullptr);
        QDir::setCurrent(previousFolder);
    }
    QString Path(const char* name) const { return QDir(temp.path()).filePath(QString::fromUtf8(name)); }

    QTemporaryDir temp;
    QString previousFolder;
    KxProjectTestApp app;
    kxw::Wnd mainWindow;
    kxw::test::ModalDriver modal;
    KxRecordingFeedback feedback;
    KxCollectionTakeOver loaded;
    std::vector<QString> files; ///< the scope-3 files of symbols, line types, patterns, layers, object types
    QString project;
};
} // namespace

TEST_F(KxSaveArchiveDialogTest, TheArchiveHoldsExactlyTheProjectFilesAndTheChosenCollections)
{
    const struct
    {
        int origin;
        std::vector<int> cleared; ///< items whose check box the user clears
    } cases[] = {{1, {2}}, {0, {0, 4, 5}}, {1, {}}};
    int run = 0;
    for (const auto& c : cases) {
        const QString archive = Path("out/") + QStringLiteral("hand%1.KXZ").arg(run++);
        QDir().mkpath(Path("out"));
        QStringList expected{QFileInfo(archive).completeBaseName() + QStringLiteral(".KX"),
                             QFileInfo(archive).completeBaseName() + QStringLiteral(".L")};
        const QStringList names{QFileInfo(files[0]).fileName(), QFileInfo(files[1]).fileName(),
                                QFileInfo(files[2]).fileName(), QFileInfo(files[3]).fileName(),
                                QFileInfo(files[4]).fileName(), QStringLiteral("CONFIG.INI")};
        for (int item = 0; item < 6; ++item) {
            if (std::find(c.cleared.begin(), c.cleared.end(), item) == c.cleared.end()) expected << names[item];
        }
        modal.onModal(KxSaveArchiveDialog::kTemplateId, [&c](kxw::test::UiProbe& ui) {
            auto& dialog = *dynamic_cast<KxSaveArchiveDialog*>(ui.dialog());
            if (!ui.check(KxSaveArchiveDialog::kDataCheck)) ui.click(KxSaveArchiveDialog::kDataCheck);
            ui.click(c.origin == 1 ? KxSaveArchiveDialog::kProjectRadio : KxSaveArchiveDialog::kAllRadio);
            EXPECT_EQ(ui.enabled(KxSaveArchiveDialog::kFolderEdit), c.origin == 1);
            KxListCtrl& list = *dialog.GetList();
            ASSERT_EQ(list.GetItemCount(), 6);
            for (int row = 0; row < 6; ++row) {
                const int item = int(list.GetKey(row));
                if (std::find(c.cleared.begin(), c.cleared.end(), item) == c.cleared.end()) continue;
                list.SetCheck(row, 0);
                EXPECT_EQ(dialog.GetItems().GetItem(item).flag, 0) << "the item follows its check box at once";
            }
            // The project folder's object types hold the standard type besides "GS", which is not counted.
            if (c.origin == 1) {
                EXPECT_EQ(list.GetItemText(4, 1), QStringLiteral("1"));
            }
            EXPECT_EQ(list.GetItemText(5, 1), QString()) << "the project settings show no count";
            ui.click(IDOK);
        });
        KxCoorBase base;
        ASSERT_EQ(base.LoadDatabase(project, 0, feedback), 1);
        ASSERT_EQ(base.SaveDatabase(archive, QString(), 1, 1, feedback), 1) << c.origin;

        QString missing, error;
        const QStringList listed = SaveArchiveListed(archive, missing, error);
        if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        expected.sort(Qt::CaseInsensitive);
        EXPECT_EQ(listed, expected) << c.origin;
    }
}

// Made larger, the save dialog gives the extra width to the edits, the group and the list and the extra height
// to the list; the buttons stay at the bottom.
TEST_F(KxSaveArchiveDialogTest, TheDialogGrowsWithItsEditsAndList)
{
    modal.onModal(KxSaveArchiveDialog::kTemplateId, [](kxw::test::UiProbe& ui) {
        kxw::Dialog& dialog = *ui.dialog();
        const int ids[] = {KxSaveArchiveDialog::kArchiveEdit, KxSaveArchiveDialog::kOriginGroup,
                           KxSaveArchiveDialog::kFolderEdit, KxSaveArchiveDialog::kList, IDOK};
        std::vector<QRect> before;
        for (const int id : ids)
            before.push_back(SaveArchiveRect(dialog, id));
        const QRect projectRadio = SaveArchiveRect(dialog, KxSaveArchiveDialog::kProjectRadio);
        const QRect client = dialog.GetClientRect();
        const QRect window = dialog.GetWindowRect();
        dialog.MoveWindow(window.x(), window.y(), window.width() + 100, window.height() + 150);
        const QRect grown = dialog.GetClientRect();
        ASSERT_EQ(grown.size(), client.size() + QSize(100, 150));
        for (std::size_t i = 0; i < 4; ++i) {
            const QRect after = SaveArchiveRect(dialog, ids[i]);
            EXPECT_EQ(after.width(), before[i].width() + 100) << ids[i];
            EXPECT_EQ(after.topLeft(), before[i].topLeft()) << ids[i];
        }
        EXPECT_EQ(SaveArchiveRect(dialog, KxSaveArchiveDialog::kList).height(), before[3].height() + 150);
        EXPECT_EQ(grown.bottom() - SaveArchiveRect(dialog, IDOK).bottom(), client.bottom() - before[4].bottom());
        EXPECT_EQ(SaveArchiveRect(dialog, KxSaveArchiveDialog::kProjectRadio), projectRadio) << "fixed in place";
        ui.click(IDCANCEL);
    });
    KxCoorBase base;
    ASSERT_EQ(base.LoadDatabase(project, 0, feedback), 1);
    EXPECT_EQ(base.SaveDatabase(Path("out/hand.KXZ"), QString(), 1, 1, feedback), 0);
}

// With all visible data sets, a collection whose data sets come from the data folder only reaches the archive as
// a file of the project scope holding them.
TEST_F(KxSaveArchiveDialogTest, AllVisibleDataSetsOfLowerScopesAreWrittenAsTheProjectFile)
{
    KxCoreServices& core = KxCoreServices::Get();
    const QString global = core.GetPatterns()->GetFileName(1);
    ASSERT_FALSE(global.isEmpty());
    QFile::remove(files[2]);
    SaveArchiveWrite(global, "[Global]\r\n45, 0,0, 0,1\r\n");
    KxCollectionTakeOver reload;
    KxCollectionTakeOver::Taken taken{};
    taken[2] = true;
    ASSERT_EQ(reload.Run(taken), 1);
    KxArchiveItems items(0, KxCoreServices::Get());
    items.Gather();
    ASSERT_GT(items.GetItem(KxArchiveItems::kPatterns).visible, 0);
    for (const int item : {0, 1, 3, 4, 5})
        items.GetItem(item).flag = 0;
    QStringList list;
    QDir().mkpath(Path("gather"));
    ASSERT_EQ(items.CollectResourceFiles(Path("gather"), 1, 0, list), 1);
    QFile written(list.front());
    ASSERT_TRUE(written.open(QIODevice::ReadOnly)) << list.front().toStdString();
    EXPECT_TRUE(written.readAll().contains("[Global]"));
}

// With all visible data sets, the layers of the drawing table, which are temporary data sets, reach the archive
// as its layer file, also when the configuration has no layer file: the drawing's definition takes the place of
// the project file's one of the same name.
TEST_F(KxSaveArchiveDialogTest, TemporaryLayersOfTheDrawingReachTheArchivesLayerFile)
{
    const QString layerFile = QFileInfo(files[3]).fileName();
    int run = 0;
    for (const bool withLayerFile : {true, false}) {
        if (!withLayerFile) {
            QFile::remove(files[3]);
            KxCollectionTakeOver reload;
            KxCollectionTakeOver::Taken taken{};
            taken[KxArchiveItems::kLayers] = true;
            ASSERT_EQ(reload.Run(taken), 1);
        }
        modal.onModal(KxSaveArchiveDialog::kTemplateId, [](kxw::test::UiProbe& ui) {
            auto& dialog = *dynamic_cast<KxSaveArchiveDialog*>(ui.dialog());
            if (!ui.check(KxSaveArchiveDialog::kDataCheck)) ui.click(KxSaveArchiveDialog::kDataCheck);
            ui.click(KxSaveArchiveDialog::kAllRadio);
            KxListCtrl& list = *dialog.GetList();
            for (int row = 0; row < list.GetItemCount(); ++row) {
                if (int(list.GetKey(row)) != KxArchiveItems::kLayers) list.SetCheck(row, 0);
            }
            ui.click(IDOK);
        });
        KxCoorBase base;
        ASSERT_EQ(base.LoadDatabase(project, 0, feedback), 1);
        KxLayers& layers = *KxCoreServices::Get().GetLayers();
        ASSERT_GE(layers.AddLayer(QStringLiteral("Strassen|65280|1|5|1|Zaun|2|0")), 0);
        ASSERT_GE(layers.AddLayer(QStringLiteral("Gebaeude|255|1|2|1||1|0")), 0);
        const QString name = QStringLiteral("drawing%1").arg(run++);
        const QString archive = Path("out/") + name + QStringLiteral(".KXZ");
        QDir().mkpath(Path("out"));
        ASSERT_EQ(base.SaveDatabase(archive, QString(), 1, 1, feedback), 1) << withLayerFile;

        QString missing, error;
        const QStringList listed = SaveArchiveListed(archive, missing, error);
        if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        EXPECT_EQ(listed, (QStringList{name + QStringLiteral(".KX"), name + QStringLiteral(".L"), layerFile}))
            << withLayerFile;

        KxZip zip(archive);
        const QString unpacked = Path("unpacked/") + name;
        ASSERT_EQ(zip.Extract(unpacked, nullptr, 1), 1);
        QFile written(QDir(unpacked).filePath(layerFile));
        ASSERT_TRUE(written.open(QIODevice::ReadOnly)) << withLayerFile;
        const QByteArray content = written.readAll();
        EXPECT_TRUE(content.contains("Gebaeude|255|1|2|1|1|1|0")) << content.toStdString();
        EXPECT_TRUE(content.contains("Strassen|65280|1|5|1|Zaun|2|0")) << content.toStdString();
        EXPECT_FALSE(content.contains("Strassen|255|")) << "the hidden definition stays out";
    }
}

// A collection file of the plain name (no language variant) is written under that name, which the archive lists.
TEST_F(KxSaveArchiveDialogTest, ACollectionIsWrittenUnderTheNameOfItsItem)
{
    for (const int item : {KxArchiveItems::kLayers, KxArchiveItems::kObjectTypes}) {
        KxArchiveItems items(0, KxCoreServices::Get());
        items.Gather();
        for (int other = 0; other < KxArchiveItems::kItemCount; ++other)
            items.GetItem(other).flag = other == item ? 1 : 0;
        const QString plain = QFileInfo(files[std::size_t(item)]).completeBaseName() + QStringLiteral(".DAT");
        items.GetItem(item).path = QFileInfo(files[std::size_t(item)]).dir().filePath(plain);
        const QString gather = Path("gather") + QString::number(item);
        QDir().mkpath(gather);
        QStringList list;
        ASSERT_EQ(items.CollectResourceFiles(gather, 1, 0, list), 1);
        EXPECT_EQ(list.front(), QDir(gather).filePath(plain));
        EXPECT_EQ(QDir(gather).entryList(QDir::Files), QStringList{plain}) << item;
    }
}

// A collection that holds built-in data sets alone would reach the archive as an empty file, which would replace the
// receiver's definitions with nothing: it stays out.
TEST_F(KxSaveArchiveDialogTest, ACollectionOfBuiltInDataSetsAloneStaysOutOfTheArchive)
{
    QFile::remove(files[0]);
    KxCollectionTakeOver reload;
    KxCollectionTakeOver::Taken taken{};
    taken[KxArchiveItems::kSymbols] = true;
    ASSERT_EQ(reload.Run(taken), 1);
    KxArchiveItems items(0, KxCoreServices::Get());
    items.Gather();
    ASSERT_GT(items.GetCount(KxArchiveItems::kSymbols, 0), 0) << "the built-in symbols are visible";
    for (int other = 0; other < KxArchiveItems::kItemCount; ++other)
        items.GetItem(other).flag = other == KxArchiveItems::kSymbols || other == KxArchiveItems::kLineTypes ? 1 : 0;
    const QString gather = Path("gather-built-in");
    QDir().mkpath(gather);
    QStringList list;
    ASSERT_EQ(items.CollectResourceFiles(gather, 1, 0, list), 1);
    EXPECT_EQ(list, QStringList{QDir(gather).filePath(QFileInfo(files[1]).fileName())}) << "the line types only";
    EXPECT_EQ(QDir(gather).entryList(QDir::Files), QStringList{QFileInfo(files[1]).fileName()});
}
