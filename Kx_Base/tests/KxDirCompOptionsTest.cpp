// The saved settings of the directory comparison over a temporary installation: defaults, a correction
// below half a second, the tolerance text, the old limit without its check and the codes per kind.

#include "dirview/compare/KxDirCompOptions.h"
#include "dirview/compare/ui/KxCompOptionsDialog.h"
#include "files/KxFolders.h"
#include "files/KxPersistence.h"
#include "framework/ui/KxDateTimeCtrl.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "testsupport/KxModalDriverGTest.h"
#include "tests/KxSettingsFileHelpers.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Gives the tests a settings store inside a temporary folder. Tests write raw keys with Store or
// save through the options, then construct a new KxDirCompOptions to see what is read back. The
// members depend on their order: m_persist keeps the address of m_folders, and m_dir, declared
// first, is removed last.
class KxDirCompOptionsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QString root = m_dir.path() + QLatin1Char('/');
        QDir().mkpath(root + QStringLiteral("usr"));
        // The INI file in the program folder points to the user folder, so saved settings land in
        // the temporary tree. It is written before SetExeFolder, so it is there when the program
        // folder becomes known.
        kxtest::WriteFile(root + QStringLiteral("prog/VALMOR.INI"), "USR=" + (root + QStringLiteral("usr/")).toUtf8() + "\r\n");
        m_folders.SetExeFolder(root + QStringLiteral("prog/"));
    }

    // SaveKey gets the address of the local copy, so the type of the argument decides what is
    // stored: the tests pass double, QString and int.
    template <class T> void Store(const char* key, T value)
    {
        m_persist.SaveKey(1, QStringLiteral("DirCompOptions"), QString::fromLatin1(key), &value);
    }

    QTemporaryDir m_dir;
    KxFolders m_folders;
    KxPersistence m_persist{&m_folders};
};

TEST_F(KxDirCompOptionsTest, DefaultsWithoutStoredKeys)
{
    KxDirCompOptions options(&m_persist);
    EXPECT_EQ(options.GetCorrection(), 0.0);
    EXPECT_EQ(options.GetTolerance(), 0.0);
    EXPECT_EQ(options.GetOldLimit(), 0.0);
    // Six codes for the kinds 1 to 6, the one for kind k at index k - 1. A kind outside this
    // range, such as 7, gives 0.
    EXPECT_EQ(options.GetDefaultOperations(), (std::array<int, 6>{4, 5, 4, 5, 3, 2}));
    EXPECT_EQ(options.GetDefaultOperation(7), 0);
    // Starts at -1 so that the 0 checked below must have been written by GetNewerLimit.
    int newer = -1;
    EXPECT_GT(options.GetNewerLimit(newer), 27000.0) << "the moment of loading";
    EXPECT_EQ(newer, 0);
}

TEST_F(KxDirCompOptionsTest, StoredValuesAreNormalised)
{
    // Times are kept in days, so a second is 1/86400. 0.3 s lies below the half second from which
    // a correction counts.
    Store("CORRECT", 0.3 / 86400);
    Store("TOLSEC", QStringLiteral("2"));
    Store("TIMEOLD", 0.3);
    // The default for kind 5 is 3, so reading 4 below shows that this key overrides it.
    Store("DIFFER", 4);
    KxDirCompOptions options(&m_persist);
    EXPECT_EQ(options.GetCorrection(), 0.0) << "0.3 s is no correction";
    EXPECT_DOUBLE_EQ(options.GetTolerance() * 86400, 2.0);
    EXPECT_EQ(options.GetOldLimit(), 0.0) << "an old limit not above 0.5 is off";
    EXPECT_EQ(options.GetDefaultOperation(5), 4);
}

TEST_F(KxDirCompOptionsTest, SavedSettingsComeBack)
{
    {
        // The inner block ends this object's life before the next one is made, so the values
        // checked afterwards can come from the store alone.
        KxDirCompOptions options(&m_persist);
        options.LoadSettings();
        options.SetCorrection(-1.0 / 24, 1);
        options.SetTolerance(5.0 / 86400);
        options.m_Codes[0] = 8;
        ASSERT_EQ(options.SaveSettings(), 1);
    }
    KxDirCompOptions again(&m_persist);
    EXPECT_NEAR(again.GetCorrection() * 24, -1.0, 1e-12);
    // The sign is held as a text of its own beside the amount, and the tolerance as a text in
    // whole seconds.
    EXPECT_EQ(again.m_Sign, QStringLiteral("-"));
    EXPECT_EQ(again.m_TolSec, QStringLiteral("5"));
    EXPECT_EQ(again.GetDefaultOperation(1), 8);
}

TEST_F(KxDirCompOptionsTest, DialogTakesASignedCorrectionAndTheToleranceText)
{
    KxDirCompOptions options(&m_persist);
    kxw::test::ModalDriver modal;
    // The script is registered first because DoModal does not return until the dialog is closed,
    // here by the click on OK.
    modal.onModal(KxCompOptionsDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        EXPECT_FALSE(d.enabled(KxCompOptionsDialog::kTolSec)) << "no tolerance stored";
        d.click(KxCompOptionsDialog::kCorrectCheck);
        d.click(KxCompOptionsDialog::kToleranceCheck);
        EXPECT_TRUE(d.enabled(KxCompOptionsDialog::kTolSec));
        d.type(KxCompOptionsDialog::kSign, QStringLiteral("-"));
        d.type(KxCompOptionsDialog::kTolSec, QStringLiteral("2"));
        // The control holds a date and a time, but just the time of day counts: 20000 + 1/24 means
        // 1:00, and with the "-" sign this becomes a correction of minus one hour.
        d.dialog()->GetDlgItemAs<KxDateTimeCtrl>(KxCompOptionsDialog::kCorrection)->SetTime(20000.0 + 1.0 / 24);
        d.click(IDOK);
    });
    ASSERT_EQ(KxCompOptionsDialog(options, nullptr).DoModal(), IDOK);
    EXPECT_NEAR(options.GetCorrection() * 24, -1.0, 1e-9);
    EXPECT_DOUBLE_EQ(options.GetTolerance() * 86400, 2.0);
    EXPECT_EQ(options.GetOldLimit(), 0.0) << "old limit not checked";
    KxDirCompOptions saved(&m_persist);
    EXPECT_NEAR(saved.GetCorrection() * 24, -1.0, 1e-9) << "OK saves";
}

TEST_F(KxDirCompOptionsTest, TheOperationMenuOfARowOffersOnlyWhatItsKindAllowsAndSetsTheCode)
{
    KxDirCompOptions options(&m_persist);
    kxw::test::ModalDriver modal;
    QList<int> offered;
    int fallback = 0;
    modal.onMenu([&](const kxw::PopupMenuRecord& menu) {
        offered = menu.commands;
        fallback = menu.defaultCommand;
        // Menu commands are 31949 plus the operation code: 31957 is code 8, and the default 31953
        // is code 4.
        return 31957; // delete left
    });
    modal.onModal(KxCompOptionsDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        auto& dialog = static_cast<KxCompOptionsDialog&>(*d.dialog());
        KxListCtrl* list = dialog.GetOperationList();
        ASSERT_NE(list, nullptr);
        // Sends the dialog what the list reports for a right click on row 0, column 1. Row 0
        // belongs to kind 1, which is why the choice appears in GetDefaultOperation(1) afterwards.
        dialog.SendMessage(kxm::ListClick, kxw::ListClick{0, 1, kxw::ListClick::Right}.encode(), list->GetSafeHwnd().toLParam());
        EXPECT_EQ(list->GetItemText(0, 1), QStringLiteral("Delete files on the left"));
        d.click(IDOK);
    });
    ASSERT_EQ(KxCompOptionsDialog(options, nullptr).DoModal(), IDOK);
    EXPECT_EQ(offered, (QList<int>{31951, 31952, 31953, 31955, 31957, 0, 31960}))
        << "on the left only: no copy or move to the left, no deleting on the right";
    EXPECT_EQ(fallback, 31953) << "the stored code 4 (copy right)";
    EXPECT_EQ(options.GetDefaultOperation(1), 8);
}
