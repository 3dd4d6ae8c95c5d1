// The credentials question of a map service: what the user types comes back, the keep flag is remembered for the
// next question, and neither the user name nor the password is written to a settings file.

#include "platform/KxIds.h"
#include "tests/KxDataFoldersFixture.h"
#include "testsupport/KxModalDriverGTest.h"
#include "wms/ui/KxAuthentificationDialog.h"

#include <QDirIterator>
#include <QFile>
#include <gtest/gtest.h>

namespace
{
using AuthDlg = KxAuthentificationDialog;

/// Every byte of the files below the folder.
QByteArray AuthAllBytes(const QString& folder)
{
    QByteArray bytes;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly))
            bytes += file.readAll();
    }
    return bytes;
}

class KxAuthentificationDialogTest : public KxDataFoldersFixture
{
protected:
    kxw::test::ModalDriver modal;
};
} // namespace

TEST_F(KxAuthentificationDialogTest, TypedCredentialsComeBackAndOnlyTheKeepFlagIsRemembered)
{
    modal.onModal(AuthDlg::kTemplateId, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("Authentifizierung"));
        EXPECT_EQ(d.check(AuthDlg::kKeep), 0);
        d.type(AuthDlg::kUser, QStringLiteral("vermesser"));
        d.type(AuthDlg::kPassword, QStringLiteral("geheim!42"));
        d.click(AuthDlg::kKeep);
        d.click(IDOK);
    });
    KxWmsCapabilities::Credentials credentials;
    ASSERT_TRUE(AuthDlg::Asker(nullptr)(credentials));
    EXPECT_EQ(credentials.user, QStringLiteral("vermesser"));
    EXPECT_EQ(credentials.password, QStringLiteral("geheim!42"));
    EXPECT_EQ(credentials.keep, 1);
    app.SaveSettings();
    const QByteArray stored = AuthAllBytes(temp.path());
    EXPECT_FALSE(stored.contains("geheim")) << "the password is never written to a file";
    EXPECT_FALSE(stored.contains("vermesser"));

    // The next question starts empty, with the box as it was left; Cancel changes nothing.
    modal.onModal(AuthDlg::kTemplateId, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.check(AuthDlg::kKeep), 1);
        EXPECT_EQ(d.text(AuthDlg::kUser), QString());
        EXPECT_EQ(d.text(AuthDlg::kPassword), QString());
        d.type(AuthDlg::kUser, QStringLiteral("anderer"));
        d.close();
    });
    EXPECT_FALSE(AuthDlg::Asker(nullptr)(credentials));
    EXPECT_EQ(credentials.user, QStringLiteral("vermesser"));
    EXPECT_TRUE(modal.failures().isEmpty());
}
