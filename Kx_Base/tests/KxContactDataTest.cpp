// The maker's addresses: the example values without an installation's data set, the data folder's
// "CONFIG.INI" values in the about box, the remote-support download and the message to the maker.

#include "framework/KxContactData.h"
#include "framework/ui/KxAboutDlg.h"
#include "KxAppWithWindow.h"
#include "KxTestInstallation.h"
#include "platform/KxIds.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxUiProbe.h"

#include <QDate>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

namespace
{
class ContactDataTest : public ::testing::Test
{
protected:
    // Points the application at the temporary folder before the test body runs, so the addresses
    // are looked up there.
    void SetUp() override { kxtest::InstallUnder(window.app, temp.path() + QLatin1Char('/')); }
    /// The data folder's settings file (the program folder of this installation).
    QString DataFile() const { return temp.path() + QStringLiteral("/prog/CONFIG.INI"); }

    // Declared before the window and therefore destroyed after it: the folder still exists while
    // the application shuts down.
    QTemporaryDir temp;
    kxtest::AppWithWindow window;
};
} // namespace

TEST_F(ContactDataTest, ExampleValuesWithoutADataSet)
{
    // The values are fetched while this table is built, that is after SetUp. The last two rows ask
    // for neighbouring days on either side of the change from the first download address to the
    // second.
    const struct
    {
        QString value;
        const char* expected;
    } cases[] = {
        {KxContactData::Holder(), "Rechteinhaber: Kx Vermessungssoftware"},
        {KxContactData::PostalAddress(), "Musterstraße 1, 12345 Musterstadt"},
        {KxContactData::Phone(), "Telefon 0123 456789"},
        {KxContactData::ContactMail(), "info@kx-vermessung.example"},
        {KxContactData::WebAddress(), "www.kx-vermessung.example"},
        {KxContactData::SupportMail(), "support@kx-entwicklung.de"},
        {KxWinApp::FastViewerUrl(QDate(2022, 1, 30)).toString(), "https://www.fastviewer.com/download/FastClient.exe"},
        {KxWinApp::FastViewerUrl(QDate(2022, 1, 31)).toString(), "https://www.fastviewer.com/en/download/"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.value, QString::fromUtf8(c.expected));
}

TEST_F(ContactDataTest, InstallationsDataSetReplacesTheExamples)
{
    // Written before the first address is asked for in this test. VIEWERURL1 is present but empty,
    // to tell an empty value from a filled one.
    kxtest::WriteFile(DataFile(), "[MakerContact]\r\nHOLDER=Rechteinhaber: Vermessung Nord GmbH\r\n"
                                  "ADDRESS=Hafenweg 4, 24103 Kiel\r\nPHONE=Telefon 0431 1234\r\n"
                                  "MAIL=buero@vermessung-nord.example\r\nWEB=www.vermessung-nord.example\r\n"
                                  "SUPPORTMAIL=hilfe@vermessung-nord.example\r\nVIEWERURL1=\r\n"
                                  "VIEWERURL2=https://hilfe.vermessung-nord.example/fernwartung\r\n");
    EXPECT_EQ(KxContactData::SupportMail(), QStringLiteral("hilfe@vermessung-nord.example"));
    // A day after the change uses VIEWERURL2, which the file sets; the earlier day below uses the
    // empty VIEWERURL1 and falls back to the example.
    EXPECT_EQ(KxWinApp::FastViewerUrl(QDate(2026, 12, 17)),
              QUrl(QStringLiteral("https://hilfe.vermessung-nord.example/fernwartung")));
    EXPECT_EQ(KxWinApp::FastViewerUrl(QDate(2021, 6, 1)),
              QUrl(QStringLiteral("https://www.fastviewer.com/download/FastClient.exe")))
        << "an empty value keeps the example";

    kxw::test::ModalDriver modal;
    QStringList lines;
    // Registered ahead of DoModal, because the callback runs inside that call. It copies the texts
    // out while the dialog is open and then closes it with OK.
    modal.onModal(KxAboutDlg::kTemplateId, [&](kxw::test::UiProbe& d) {
        lines = {d.text(KxAboutDlg::kHolderId), d.text(KxAboutDlg::kAddressId), d.text(KxAboutDlg::kPhoneId)};
        d.click(IDOK);
    });
    KxAboutDlg dlg;
    // The name ends up in the subject of the mail link checked below.
    dlg.SetAppName(QStringLiteral("ORTELA"));
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(lines, QStringList({QStringLiteral("Rechteinhaber: Vermessung Nord GmbH"),
                                  QStringLiteral("Hafenweg 4, 24103 Kiel"), QStringLiteral("Telefon 0431 1234")}));
    // The link joins MAIL with a subject made from the application name, the blanks written as
    // %20.
    EXPECT_EQ(dlg.MailLink().GetFullURL(),
              QStringLiteral("mailto:buero@vermessung-nord.example?subject=Nachricht%20aus%20ORTELA"));
    EXPECT_EQ(dlg.WebLink().GetFullURL(), QStringLiteral("https://www.vermessung-nord.example"));
}
