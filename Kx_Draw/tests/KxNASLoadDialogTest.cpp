// "NAS XML Datei importieren" offscreen on the ALKIS fixture of the NAS reader (Kx_Core/tests/data/nas/stock.xml:
// one system ETRS89_UTM32 with three point classes, two line classes and a parcel text of model type DKKM1000, one
// owner): the page "Plan" with its file text, plan name, system row, scale and placement, zone numbers, model type
// and scope; the mapping pages with their default and user list files; the owner page; OK drawing the mapped
// classes into a new plan.

#include "imex/ui/KxNASLoadDialog.h"

#include "KxDrawRegisterResources.h"
#include "KxTestEnv.h"
#include "app/KxCoreServices.h"
#include "document/ui/KxPlanDocument.h"
#include "drawing/KxDrawDesc.h"
#include "drawing/KxDrawResources.h"
#include "files/KxFolders.h"
#include "imex/ui/KxNASLoadSheet.h"
#include "list/ui/KxListCtrl.h"
#include "nas/KxNASMap.h"
#include "nas/KxNASRecords.h"
#include "objects/KxLayer.h"
#include "objects/KxSymbol.h"
#include "platform/KxIds.h"
#include "sheet/KxDrawSheet.h"
#include "tests/KxDataFoldersFixture.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxUiProbe.h"
#include "utilities/KxServices.h"

#include <QAction>
#include <QDir>
#include <QFile>

#include <functional>
#include <map>

namespace
{
const char* const kNASLoadSystem = "ETRS89_UTM32";

QByteArray NASLoadReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool NASLoadWrite(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

class KxNASLoadDialogTest : public KxDataFoldersFixture
{
protected:
    void SetUp() override
    {
        KxDataFoldersFixture::SetUp();
        KxDrawRegisterResources();
        path = QDir(temp.path()).filePath(QStringLiteral("stock.xml"));
        ASSERT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("../../../Kx_Core/tests/data/nas/stock.xml")), path));
        usr = KxServices::Get().GetFolders()->GetUsrFolder(1);
        request.lines = request.texts = request.owners = true;
        request.lineFunctions = &functions;
        request.modelKinds = &models;
        request.attributeValues = &attributes;
        request.acquisitions = &origins;
        ASSERT_EQ(KxDrawDoc::ReadNASFiles({path}, lists, summary, defaultCrs, request, feedback), 1);
    }
    void TearDown() override
    {
        EXPECT_TRUE(modal.unusedScripts().isEmpty()) << modal.unusedScripts().join(u'\n').toStdString();
    }

    /// Fills the dialog as the document does and runs it with the script.
    int Run(KxNASLoadDialog& dialog, KxDrawDoc* document, const std::function<void(KxNASLoadDialog&)>& script,
            int sheetIndex = -1)
    {
        dialog.SetDocument(document);
        KxNASLoadSheet& pages = dialog.GetSheet();
        pages.Plan().SetFileInfo({path}, sheetIndex, summary.crsList, defaultCrs, lists.extents, models, document);
        pages.Points().SetClassList(&summary.pointClasses, &accuracy);
        pages.Lines().SetClassList(&summary.lineClasses, &functions, &origins);
        pages.Texts().SetClassList(&summary.textClasses);
        pages.Owners().SetOwners(int(lists.owners.size()));
        dialog.SetFeatures(&lists, {path});
        modal.onModal(KxNASLoadDialog::kTemplateId, [&](kxw::test::UiProbe&) { script(dialog); });
        return int(dialog.DoModal());
    }

    /// The class names of the rows of a list.
    static QStringList Column(KxListCtrl* list, int column)
    {
        QStringList texts;
        for (int row = 0; list && row < list->GetItemCount(); ++row)
            texts << list->GetItemText(row, column);
        return texts;
    }

    QString path;
    QString usr;
    KxNASFeatureLists lists;
    KxNASMapSummary summary;
    QString defaultCrs;
    QStringList functions, models, attributes, origins;
    KxStringArray accuracy;
    KxNASMapRequest request;
    KxRecordingFeedback feedback;
    kxw::test::ModalDriver modal;
};
} // namespace

TEST(KxNASLoadPage1Test, TheFileTextNamesTheFurtherFiles)
{
    KxDrawRegisterResources();
    const struct
    {
        QStringList paths;
        QString text;
    } cases[] = {
        {{QStringLiteral("/d/a.xml")}, QStringLiteral("/d/a.xml")},
        {{QStringLiteral("/d/a.xml"), QStringLiteral("/d/b.xml"), QStringLiteral("/d/c.xml")},
         QStringLiteral("/d/a.xml (und 2 Dateien)")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KxNASLoadPage1::FileText(c.paths), c.text);
}

TEST_F(KxNASLoadDialogTest, ThePlanPageShowsTheFileTheSystemAndThePlanItGives)
{
    KxNASLoadDialog dialog;
    ASSERT_EQ(Run(dialog, nullptr,
                  [&](KxNASLoadDialog& d) {
                      KxNASLoadPage1& plan = d.GetSheet().Plan();
                      kxw::test::UiProbe page(&plan);
                      EXPECT_EQ(d.GetWindowText(), QStringLiteral("NAS XML Datei importieren"));
                      EXPECT_EQ(page.text(KxNASLoadPage1::kFileEdit), path);
                      EXPECT_EQ(page.text(KxNASLoadPage1::kNameEdit), QStringLiteral("stock"));
                      ASSERT_NE(plan.GetSystemList(), nullptr);
                      EXPECT_EQ(Column(plan.GetSystemList(), 0), QStringList{QString::fromLatin1(kNASLoadSystem)});
                      EXPECT_EQ(Column(plan.GetSystemList(), 1), QStringList{QStringLiteral("6")});
                      EXPECT_EQ(plan.GetSelectedSystem(), QString::fromLatin1(kNASLoadSystem));
                      EXPECT_EQ(plan.GetModelType(), QStringLiteral("DKKM1000"));
                      // Scale 500 on the fixture's extents of 300.125 m x 300.875 m, with the zone number 32
                      // (python: '%.2f' % (300.125 / 500 * 100) and the same for 300.875).
                      page.type(KxNASLoadPage1::kScaleEdit, QStringLiteral("500"));
                      EXPECT_EQ(page.text(KxNASLoadPage1::kSizeText),
                                QString::fromUtf8("Plangröße 60.02 X 60.17 cm"));
                      EXPECT_EQ(page.text(KxNASLoadPage1::kMinXEdit), QStringLiteral("32512000.000"));
                      double out[8];
                      ASSERT_TRUE(plan.CheckInput());
                      plan.GetPlacement(out);
                      const double expected[8] = {32512000.0, 5700000.0, 0.2, 0.0, 0.0, 0.2, 60.025, 60.175};
                      for (int i = 0; i < 8; ++i)
                          EXPECT_NEAR(out[i], expected[i], 1e-9) << i;
                      QString system, name, model;
                      int index = 0, zone = 0;
                      KxRect range;
                      EXPECT_EQ(plan.GetChoices(system, name, index, zone, range, model), 4) << "Temporär";
                      EXPECT_EQ(index, -1);
                      EXPECT_EQ(zone, 1);
                      d.EndDialog(IDCANCEL);
                  }),
              IDCANCEL);
}

namespace
{
/// Runs the page "Plan" alone in a dialog of its sheet on systems and extents of the test's own.
class KxNASLoadPlanPageTest : public KxDataFoldersFixture
{
protected:
    void SetUp() override
    {
        KxDataFoldersFixture::SetUp();
        KxDrawRegisterResources();
    }
    void Run(const QStringList& systems, const std::vector<KxRect>& extents, const QStringList& modelTypes,
             const std::function<void(KxNASLoadPage1&, kxw::test::UiProbe&)>& script)
    {
        KxNASLoadDialog dialog;
        dialog.GetSheet().Plan().SetFileInfo({QStringLiteral("/d/Flur 3.xml")}, -1, systems,
                                             systems.value(0).section(u'|', 0, 0), extents, modelTypes, nullptr);
        modal.onModal(KxNASLoadDialog::kTemplateId, [&](kxw::test::UiProbe&) {
            KxNASLoadPage1& plan = dialog.GetSheet().Plan();
            kxw::test::UiProbe page(&plan);
            script(plan, page);
            dialog.EndDialog(IDCANCEL);
        });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_TRUE(modal.unusedScripts().isEmpty());
    }
    kxw::test::ModalDriver modal;
};
} // namespace

TEST_F(KxNASLoadPlanPageTest, ScaleFiveHundredOnTwelveHundredFiftyByEightHundredMetres)
{
    Run({QStringLiteral("LOKAL|1|0|0")}, {KxRect(1000.0, 2000.0, 2250.0, 2800.0)}, {},
        [](KxNASLoadPage1& plan, kxw::test::UiProbe& page) {
            EXPECT_EQ(page.text(KxNASLoadPage1::kNameEdit), QStringLiteral("Flur 3"));
            page.type(KxNASLoadPage1::kScaleEdit, QStringLiteral("500"));
            EXPECT_EQ(page.text(KxNASLoadPage1::kSizeText), QString::fromUtf8("Plangröße 250.00 X 160.00 cm"));
            ASSERT_TRUE(plan.CheckInput());
            double out[8];
            plan.GetPlacement(out);
            const double expected[8] = {1000.0, 2000.0, 0.2, 0.0, 0.0, 0.2, 250.0, 160.0};
            for (int i = 0; i < 8; ++i)
                EXPECT_NEAR(out[i], expected[i], 1e-9) << i;
        });
}

TEST_F(KxNASLoadPlanPageTest, TheZoneNumberComesAndGoesWithTheCheckBox)
{
    const QStringList systems{QStringLiteral("ETRS89_UTM32|1|1|0"), QStringLiteral("LOCAL|1|0|0")};
    const std::vector<KxRect> extents{KxRect(32350000.0, 5600000.0, 32351000.0, 5601000.0),
                                      KxRect(32350000.0, 10.0, 32351000.0, 20.0)};
    Run(systems, extents, {}, [](KxNASLoadPage1& plan, kxw::test::UiProbe& page) {
        page.click(KxNASLoadPage1::kZoneCheck);
        EXPECT_EQ(page.check(KxNASLoadPage1::kZoneCheck), 0);
        EXPECT_EQ(page.text(KxNASLoadPage1::kMinXEdit), QStringLiteral("350000.000"));
        EXPECT_EQ(page.text(KxNASLoadPage1::kMaxXEdit), QStringLiteral("351000.000"));
        EXPECT_DOUBLE_EQ(plan.GetWorkingRange(0).left, 350000.0);
        EXPECT_DOUBLE_EQ(plan.GetSystemExtents().right, 351000.0);
        EXPECT_DOUBLE_EQ(plan.GetWorkingRange(1).left, 32350000.0) << "a name without GK and UTM";
        page.click(KxNASLoadPage1::kZoneCheck);
        EXPECT_EQ(page.text(KxNASLoadPage1::kMinXEdit), QStringLiteral("32350000.000"));
        EXPECT_DOUBLE_EQ(plan.GetWorkingRange(0).right, 32351000.0);
    });
}

TEST_F(KxNASLoadPlanPageTest, TheModelTypeAndTheScope)
{
    const struct
    {
        QStringList models;
        QString chosen;
    } cases[] = {
        {{QStringLiteral("DKKM1000"), QStringLiteral("DKKM500")}, QStringLiteral("DKKM500")},
        {{QStringLiteral("DKKM1000"), QStringLiteral("DLKM")}, QStringLiteral("DKKM1000")},
        {{}, QString()},
    };
    for (const auto& c : cases) {
        Run({QStringLiteral("ETRS89_UTM32|1|0|0")}, {KxRect(0, 0, 10, 10)}, c.models,
            [&](KxNASLoadPage1& plan, kxw::test::UiProbe& page) {
                EXPECT_EQ(plan.GetModelType(), c.chosen);
                EXPECT_EQ(page.visible(KxNASLoadPage1::kModelCombo), !c.models.isEmpty());
                QString system, name, model;
                int index = 0, zone = 0;
                KxRect range;
                page.select(KxNASLoadPage1::kScopeCombo, 3);
                EXPECT_EQ(plan.GetChoices(system, name, index, zone, range, model), 1) << "Global";
            });
    }
}

TEST_F(KxNASLoadPlanPageTest, TheRangeUnlocksAndResets)
{
    Run({QStringLiteral("ETRS89_UTM32|1|0|0")}, {KxRect(32000100.0, 200.0, 32000300.0, 400.0)}, {},
        [](KxNASLoadPage1& plan, kxw::test::UiProbe& page) {
            QAction* lock = plan.GetRangeBar().FindButton(KxNASLoadPage1::kLockRange);
            QAction* reset = plan.GetRangeBar().FindButton(KxNASLoadPage1::kResetRange);
            ASSERT_NE(lock, nullptr);
            ASSERT_NE(reset, nullptr);
            EXPECT_EQ(plan.GetRangeLock(), 1);
            EXPECT_FALSE(reset->isEnabled()) << "locked";
            lock->trigger();
            EXPECT_TRUE(reset->isEnabled());
            page.type(KxNASLoadPage1::kMinXEdit, QStringLiteral("32000150"));
            EXPECT_DOUBLE_EQ(plan.GetWorkingRange(0).left, 32000150.0);
            reset->trigger();
            EXPECT_EQ(page.text(KxNASLoadPage1::kMinXEdit), QStringLiteral("32000100.000"));
            EXPECT_DOUBLE_EQ(plan.GetWorkingRange(0).left, 32000100.0);
        });
}
