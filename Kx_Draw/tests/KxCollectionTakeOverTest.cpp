// Data collections taken over from a hand-over archive: all five replace the application's tables through the
// load-archive dialog, the new tables are bound to each other and the drawing to them, and a replaced table that
// saves when it goes writes nothing back over the files taken over.

#include "coorfiles/ui/KxCollectionTakeOver.h"

#include "KxProjectTestSupport.h"
#include "app/KxCoreServices.h"
#include "coorbase/KxCoorBase.h"
#include "coorfiles/ui/KxLoadArchiveDialog.h"
#include "document/ui/KxPlanDocument.h"
#include "drawing/KxDrawResources.h"
#include "files/KxZip.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "objects/KxLineTypes.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "objects/KxPatterns.h"
#include "objects/KxSymbols.h"
#include "platform/KxIds.h"
#include "platform/KxWnd.h"
#include "sheet/KxDrawSheet.h"
#include "tests/KxTestInstallation.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxUiProbe.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>
#include <vector>

namespace
{
const double kTakeOverSheetParams[8] = {0.0, 0.0, 0.2, 0.0, 0.0, 0.2, 42.0, 29.7};

QByteArray TakeOverRead(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void TakeOverWrite(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

/// The collection files of an archive: a symbol, a line type "Zaun", a pattern, a layer "Strassen" drawn with
/// "Zaun" and an object type "GS" on that layer.
const QByteArray kTakeOverSymbols = "[Kreuz]\r\np 0 0 0\r\np 1 1 1\r\n";
const QByteArray kTakeOverLineTypes =
    "[Zaun]\r\nPERIOD=1.5\r\np  0   0.00000   0.00000\r\np  1   0.50000   0.00000\r\n";
const QByteArray kTakeOverPatterns = "[Muster]\r\n45, 0,0, 0,1\r\n";
const QByteArray kTakeOverLayers = "Strassen|255|1|3|1|Zaun|2|0\r\n";
const QByteArray kTakeOverObjectTypes = "GS|12|0.25|45.00|3|1|0|1.00|0.00|255|4|GS|Grenzstein|Strassen\r\n";

class KxCollectionTakeOverTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        previousFolder = QDir::currentPath();
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
        ASSERT_FALSE(kxtest::InstallWithDataFolders(app, temp.path() + u'/').work.isEmpty());
        KxCoreServices& core = KxCoreServices::Get();
        files = {core.GetSymbols()->GetFileName(3), core.GetLineTypes()->GetFileName(3),
                 core.GetPatterns()->GetFileName(3), core.GetLayers()->GetFileName(3),
                 core.GetObjectTypes()->GetFileName(3)};
        for (const QString& file : files) {
            ASSERT_FALSE(file.isEmpty());
            ASSERT_FALSE(QFileInfo::exists(file)) << file.toStdString();
        }
    }
    void TearDown() override
    {
        EXPECT_TRUE(modal.unusedScripts().isEmpty()) << modal.unusedScripts().join(u'\n').toStdString();
        app.SetMainWnd(nullptr);
        QDir::setCurrent(previousFolder);
    }
    QString Path(const char* name) const { return QDir(temp.path()).filePath(QString::fromUtf8(name)); }
    /// The file name of collection `item` in the current configuration.
    QString FileName(int item) const { return QFileInfo(files[std::size_t(item)]).fileName(); }

    QTemporaryDir temp;
    QString previousFolder;
    KxProjectTestApp app;
    kxw::Wnd mainWindow;
    kxw::test::ModalDriver modal;
    KxRecordingFeedback feedback;
    std::vector<QString> files; ///< the scope-3 files of symbols, line types, patterns, layers, object types
};
} // namespace

TEST_F(KxCollectionTakeOverTest, EveryCollectionOfAProjectArchiveIsInstalledAndItsUsersAreBoundToIt)
{
    KxCoreServices& core = KxCoreServices::Get();
    const std::vector<QByteArray> contents = {kTakeOverSymbols, kTakeOverLineTypes, kTakeOverPatterns, kTakeOverLayers,
                                              kTakeOverObjectTypes};
    std::vector<QString> packed;
    for (int item = 0; item < 5; ++item) {
        // In another letter case than the configuration's: the file is put in place under the configuration's name.
        const QString name = item == 0 ? FileName(item).toLower() : FileName(item);
        TakeOverWrite(Path("pack/") + name, contents[std::size_t(item)]);
        packed.push_back(Path("pack/") + name);
    }
    TakeOverWrite(Path("pack/B.KX"), "DATA=\r\n");
    packed.push_back(Path("pack/B.KX"));
    KxZip zip(Path("ziel/B.KXZ"));
    QDir().mkpath(Path("ziel"));
    ASSERT_EQ(zip.Pack(Path("pack"), packed, 5), 1);

    KxPlanDocument doc;
    KxDrawSheet* sheet = doc.StartSheet(kTakeOverSheetParams, 0, kSheetSitePlan, QStringLiteral("P1"), -1);
    sheet->AddToLine(1.0, 1.0, 0);
    sheet->AddToLine(5.0, 1.0, 1);
    doc.EndSheet();
    const KxData* old[] = {core.GetSymbols(), core.GetLineTypes(), core.GetPatterns(), core.GetLayers(),
                           core.GetObjectTypes()};

    modal.onModal(KxLoadArchiveDialog::kTemplateId, [](kxw::test::UiProbe& ui) {
        KxListCtrl& collections = *dynamic_cast<KxLoadArchiveDialog*>(ui.dialog())->GetCollectionList();
        ASSERT_EQ(collections.GetItemCount(), 5) << "all five found, none in the configuration yet";
        for (int row = 0; row < 5; ++row) {
            EXPECT_EQ(collections.GetKey(row), std::uint64_t(row));
            EXPECT_EQ(collections.GetCheck(row), 1) << row;
        }
        ui.click(IDOK);
    });
    ASSERT_EQ(KxCoorBase::UnzipArchive(Path("ziel/B.KXZ"), 0, nullptr, feedback), 1);

    for (int item = 0; item < 5; ++item)
        EXPECT_EQ(TakeOverRead(files[std::size_t(item)]), contents[std::size_t(item)]) << item;
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(files[0]).dir().filePath(FileName(0).toLower())));
    KxSymbols* symbols = core.GetSymbols();
    KxLineTypes* lineTypes = core.GetLineTypes();
    KxLayers* layers = core.GetLayers();
    KxObjectTypes* objectTypes = core.GetObjectTypes();
    const KxData* now[] = {symbols, lineTypes, core.GetPatterns(), layers, objectTypes};
    for (int item = 0; item < 5; ++item)
        EXPECT_NE(now[item], old[item]) << item;
    EXPECT_NE(symbols->GetDataSet(QStringLiteral("Kreuz"), -1), nullptr);
    EXPECT_NE(core.GetPatterns()->GetDataSet(QStringLiteral("Muster"), -1), nullptr);

    // The new tables use each other: the layer's line type, the object type's layer.
    KxLineType* fence = KxDrawResources::GetLineType(lineTypes, QStringLiteral("Zaun"));
    ASSERT_NE(fence, nullptr);
    KxLayer* streets = layers->GetLayer(QStringLiteral("Strassen"), 1);
    ASSERT_NE(streets, nullptr);
    EXPECT_EQ(streets->GetStyle(), fence);
    KxObjectType* stone = objectTypes->GetObjectType(QStringLiteral("GS"), 0, 0);
    ASSERT_NE(stone, nullptr);
    EXPECT_EQ(stone->GetLayer(), streets);

    // The drawing uses the new tables, its elements the layers of the new table.
    EXPECT_EQ(sheet->GetSymbols(), symbols);
    EXPECT_EQ(sheet->GetLineTypes(), lineTypes);
    for (tagDRAWDESC* e = sheet->GetElements(); e; e = e->pNext) {
        if (e->pLayer) {
            EXPECT_GE(layers->GetLayerIndex(e->pLayer), 0);
        }
    }
}

// A replaced layer or object-type table saves the data sets added to it when it goes: its files hold the
// collection taken over by then, which it must not overwrite.
TEST_F(KxCollectionTakeOverTest, AReplacedTableWritesNothingBackOverTheFilesTakenOver)
{
    KxCoreServices& core = KxCoreServices::Get();
    core.GetLayers()->AddLayer(std::make_unique<KxLayer>(QStringLiteral("Neu"), 0), 3);
    core.GetObjectTypes()->GetObjectType(QStringLiteral("NEU"), 1, 0);
    TakeOverWrite(files[3], kTakeOverLayers);
    TakeOverWrite(files[4], kTakeOverObjectTypes);
    {
        KxCollectionTakeOver takeOver;
        KxCollectionTakeOver::Taken taken{};
        taken[3] = taken[4] = true;
        EXPECT_EQ(takeOver.Run(taken), 2);
        EXPECT_EQ(takeOver.GetRetiredCount(), 2u);
        EXPECT_NE(core.GetLayers()->GetLayer(QStringLiteral("Strassen"), 1), nullptr);
    }
    EXPECT_EQ(TakeOverRead(files[3]), kTakeOverLayers) << "the old layers are gone without writing";
    EXPECT_EQ(TakeOverRead(files[4]), kTakeOverObjectTypes) << "the old object types are gone without writing";
}
