// The GNSS file types of KxGpsType reach the core through the installed link: the same types, positions and
// descriptions, and the settings sheet's "&GNSS" list on "Laden" lists them and saves the chosen one as LADGPS.

#include "app/KxGpsTypeLink.h"
#include "app/ui/KxCoreApp.h"
#include "fieldrep/KxGpsType.h"
#include "files/KxPersistence.h"
#include "platform/KxIds.h"
#include "platform/KxWnd.h"
#include "settings/ui/KxSettingsDialog.h"
#include "tests/KxSettingsFileHelpers.h"
#include "tests/KxTestInstallation.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxUiProbe.h"

#include <QDir>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

void KxGeoInstallGpsTypeLink();

namespace kxgpstypelinktest
{
class KxGpsTypeLinkTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_previous = KxGpsTypeLink::Get();
        KxGeoInstallGpsTypeLink();
    }
    void TearDown() override { KxGpsTypeLink::Install(m_previous); }

    KxGpsType types;
    KxGpsTypeLink* m_previous = nullptr;
};

class KxGpsTypeLinkSheetTest : public KxGpsTypeLinkTest
{
protected:
    void SetUp() override
    {
        KxGpsTypeLinkTest::SetUp();
        ASSERT_TRUE(temp.isValid());
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
        ASSERT_FALSE(kxtest::InstallWithDataFolders(app, temp.path() + u'/').work.isEmpty());
    }
    void TearDown() override
    {
        QDir::setCurrent(m_previousFolder);
        EXPECT_TRUE(modal.unusedScripts().isEmpty()) << modal.unusedScripts().join(u'\n').toStdString();
        KxGpsTypeLinkTest::TearDown();
    }
    QString UserFile() const { return temp.path() + "/usr/KxUser.INI"; }

    QString m_previousFolder = QDir::currentPath();
    QTemporaryDir temp;
    KxCoreApp app;
    kxw::Wnd mainWindow;
    kxw::test::ModalDriver modal;
};
} // namespace kxgpstypelinktest

using kxgpstypelinktest::KxGpsTypeLinkSheetTest;
using kxgpstypelinktest::KxGpsTypeLinkTest;

TEST_F(KxGpsTypeLinkTest, LinkAnswersAsTheRegistry)
{
    const KxGpsTypeLink* link = KxGpsTypeLink::Get();
    ASSERT_NE(link, nullptr);
    ASSERT_EQ(link->GetTypeCount(), 20);
    EXPECT_EQ(link->GetDescription(0), "Standard (8-Datei)");
    EXPECT_EQ(link->GetType(0), 5u);
    for (int i = 0; i < link->GetTypeCount(); ++i) {
        EXPECT_EQ(link->GetType(i), types.GetType(i)) << i;
        EXPECT_EQ(link->GetIndex(link->GetType(i)), i) << i;
        EXPECT_EQ(link->GetDescription(i), types.GetDescription(i)) << i;
        EXPECT_FALSE(link->GetDescription(i).isEmpty()) << i;
    }
    EXPECT_EQ(link->GetType(20), 0u);
    EXPECT_EQ(link->GetIndex(999), types.GetIndex(999));
}

TEST_F(KxGpsTypeLinkSheetTest, SheetListsTheGnssTypesAndSavesTheChoice)
{
    kxtest::WriteFile(UserFile(), "[BaseSettings]\r\nLADGPS=21\r\n");
    app.GetPersist()->ResetChain();
    QStringList descriptions;
    for (int i = 0; i < types.GetTypeCount(); ++i)
        descriptions.push_back(types.GetDescription(i));
    const int chosen = types.GetIndex(12);
    ASSERT_NE(chosen, types.GetIndex(21));
    modal.onModal(KxPropertySheet::DefaultTemplateId, [&](kxw::test::UiProbe& d) {
        auto* sheet = static_cast<KxSettingsDialog*>(d.dialog());
        kxw::test::UiProbe page(&sheet->m_page3);
        EXPECT_EQ(page.comboItems(KxSetDlg3::kGpsListId), descriptions);
        EXPECT_EQ(page.comboSel(KxSetDlg3::kGpsListId), types.GetIndex(21));
        page.select(KxSetDlg3::kGpsListId, chosen);
        d.click(IDOK);
    });
    KxSettingsDialog sheet(3, 0, nullptr);
    ASSERT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(sheet.m_page3.m_nLadGps, 12);
    EXPECT_TRUE(QString::fromUtf8(kxtest::ReadAll(UserFile())).contains("LADGPS=12"));
}
