// Tests of the about box (call line, version line, contact links) and of the colour dialog with the
// user's custom colours in the settings.

#include "framework/ui/KxAboutDlg.h"
#include "framework/ui/KxColorDlg.h"
#include "KxAppWithWindow.h"
#include "KxTestInstallation.h"
#include "platform/KxIds.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxUiProbe.h"
#include "utilities/KxTime.h"

#include <QColorDialog>
#include <QFont>
#include <QFontMetrics>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kxw;

TEST(KxAboutDlg, CallLineIsShortenedUntilItFits)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11);
    const QFontMetrics metrics(font);
    const QString path = QStringLiteral("/opt/vermessung/programme/version-2026/bin/ortela");
    const QString prefix = QStringLiteral("Aufruf: ");

    const QString full = KxAboutDlg::CallLine(prefix, path, metrics, 10000);
    EXPECT_EQ(full, prefix + path) << "a wide line takes the whole path";

    // Half of what the whole line needs, so the path has to be shortened. The prefix must survive,
    // and the result must be strictly narrower than the width given.
    const int width = metrics.horizontalAdvance(prefix + path) / 2;
    const QString shortened = KxAboutDlg::CallLine(prefix, path, metrics, width);
    EXPECT_TRUE(shortened.startsWith(prefix));
    EXPECT_LT(metrics.horizontalAdvance(shortened), width);
    EXPECT_LT(shortened.size(), full.size());

    EXPECT_EQ(KxAboutDlg::CallLine(prefix, QStringLiteral("/a/b"), metrics, 10000), QString())
        << "a path of 5 characters or less gives no line";
}

TEST(KxAboutDlg, VersionLineAndMailSubject)
{
    KxWinApp app;
    KxTime time;
    time.SetTime(2026, 3, 9, 0, 0, 0);
    // The expected date comes from KxTime itself, so the test does not fix a particular date
    // format.
    const QString date = time.FormatDate();
    EXPECT_EQ(KxAboutDlg::VersionLine(QStringLiteral("26.1"), QDate(2026, 3, 9), QStringLiteral(" Beta")),
              QStringLiteral("Version 26.1 (") + date + QStringLiteral(") / 64bit / UNICODE Beta"));
    // The space in the application's name has to appear as %20, as a mailto link requires.
    EXPECT_EQ(KxAboutDlg::MailAddress(QStringLiteral("ORTELA Vermessung")),
              QStringLiteral("info@kx-vermessung.example?subject=Nachricht%20aus%20ORTELA%20Vermessung"));
}

TEST(KxAboutDlg, DialogShowsItsLines)
{
    kxtest::AppWithWindow env;
    test::ModalDriver modal;
    QString name, version, call;
    // Registered before DoModal, which does not return until the handler has clicked OK. The texts
    // are copied out because the controls are read while the dialog is open.
    modal.onModal(KxAboutDlg::kTemplateId, [&](test::UiProbe& d) {
        name = d.text(1030);
        version = d.text(1032);
        call = d.text(1031);
        EXPECT_EQ(d.caption(), QStringLiteral("Über..."));
        EXPECT_EQ(d.focusId(), IDOK);
        d.click(IDOK);
    });
    KxAboutDlg dlg;
    dlg.SetAppName(QStringLiteral("ORTELA"));
    dlg.SetVersion(QStringLiteral("26.1"), QString());
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(name, QStringLiteral("ORTELA"));
    EXPECT_TRUE(version.startsWith(QStringLiteral("Version 26.1 ("))) << version.toStdString();
    // With an empty suffix the line ends right after UNICODE. The date in the middle is left
    // unchecked.
    EXPECT_TRUE(version.endsWith(QStringLiteral(") / 64bit / UNICODE")));
    EXPECT_TRUE(call.startsWith(QStringLiteral("Aufruf: "))) << call.toStdString();
    EXPECT_EQ(dlg.MailLink().GetFullURL(), QStringLiteral("mailto:") + KxAboutDlg::MailAddress(QStringLiteral("ORTELA")));
    EXPECT_EQ(dlg.WebLink().GetFullURL(), QStringLiteral("https://www.kx-vermessung.example"));
}

TEST(KxColorDlg, CustomColoursOfTheSettingsText)
{
    // The numbers hold red in the lowest byte: 255 is red, 65280 (0xFF00) green and 16711680
    // (0xFF0000) blue.
    const KxColorDlg::CustomColors parsed = KxColorDlg::ParseCustom(QStringLiteral("255|65280|x|16711680|"));
    EXPECT_EQ(parsed[0], 255u);
    EXPECT_EQ(parsed[1], 65280u);
    EXPECT_EQ(parsed[2], 0u) << "an unreadable part reads as 0";
    EXPECT_EQ(parsed[3], 16711680u);
    EXPECT_EQ(parsed[15], 0u) << "a missing part reads as 0";
    // Compares the parsed values and not the texts, since "x" comes back as 0.
    EXPECT_EQ(KxColorDlg::ParseCustom(KxColorDlg::FormatCustom(parsed)), parsed) << "round trip";
}

namespace
{
struct ColourFixture : ::testing::Test
{
    // Declared before env and therefore destroyed after it, so the directory still exists while
    // the application shuts down.
    QTemporaryDir temp;
    kxtest::AppWithWindow env;
    void SetUp() override { kxtest::InstallUnder(env.app, temp.path() + QStringLiteral("/")); }
    QString Stored()
    {
        // The marker stays when the key does not exist, which tells a missing entry from a stored
        // empty text.
        QString text = QStringLiteral("<none>");
        env.app.GetPersist()->LoadKey(1, QStringLiteral("ColorDialog"), QStringLiteral("USERCOLORS"), &text);
        return text;
    }
};
} // namespace

TEST_F(ColourFixture, ChosenColourAndChangedCustomColourAreKept)
{
    test::ModalDriver modal;
    QString caption = QStringLiteral("Farbe der Bruchkanten");
    modal.onFileDialog([](FileDialogRecord& r) {
        EXPECT_EQ(r.kind, FileDialogRecord::Kind::Colour);
        EXPECT_EQ(r.caption, QStringLiteral("Farbe der Bruchkanten"));
        EXPECT_EQ(r.colour, 0x0000FFu) << "the caller's colour is the initial one";
        // QColorDialog holds its custom colours for the whole process. Colours set by another test
        // would show up here if QueryColor did not load its own before opening the dialog.
        EXPECT_EQ(QColorDialog::customColor(0), QColor(Qt::white)) << "without a stored value all are white";
        QColorDialog::setCustomColor(2, QColor(0x10, 0x20, 0x30));
        r.colour = 0x00FF00;
        return true;
    });
    std::uint32_t colour = 0x0000FF;
    EXPECT_EQ(KxColorDlg::QueryColor(&colour, 0, &caption, &env.main), 1);
    EXPECT_EQ(colour, 0x00FF00u);
    const QString stored = Stored();
    // Red 0x10, green 0x20 and blue 0x30 are stored with red lowest, as 0x302010 = 3153936.
    EXPECT_EQ(stored.split(QLatin1Char('|')).value(2), QString::number(0x302010)) << stored.toStdString();
    EXPECT_EQ(stored.split(QLatin1Char('|')).value(0), QStringLiteral("16777215"));
    // Sixteen separators for sixteen colours: the last one is followed by a separator too.
    EXPECT_EQ(stored.count(QLatin1Char('|')), 16);
}

TEST_F(ColourFixture, CancelLeavesColourAndSettingsUnchanged)
{
    test::ModalDriver modal;
    modal.onFileDialog([](FileDialogRecord& r) {
        EXPECT_TRUE(r.caption.isEmpty()) << "a null caption keeps the platform's";
        // Changed before the cancel, to show that a custom colour is not written to the settings
        // unless the dialog is confirmed.
        QColorDialog::setCustomColor(5, QColor(1, 2, 3));
        return false;
    });
    std::uint32_t colour = 0x123456;
    EXPECT_EQ(KxColorDlg::QueryColor(&colour, 0, nullptr, nullptr), 0);
    EXPECT_EQ(colour, 0x123456u);
    // Not even a default entry may be written.
    EXPECT_EQ(Stored(), QStringLiteral("<none>"));
}

TEST_F(ColourFixture, ApplicationQueryColorKeepsTheCustomColours)
{
    test::ModalDriver modal;
    modal.onFileDialog([](FileDialogRecord& r) {
        EXPECT_EQ(r.colour, 0x0000FFu);
        QColorDialog::setCustomColor(0, QColor(0x01, 0x02, 0x03));
        r.colour = 0x00FF00;
        return true;
    });
    std::uint32_t colour = 0x0000FF;
    // The application's own entry point has to store the custom colours under the same key: 0x01,
    // 0x02, 0x03 becomes 0x030201 = 197121.
    EXPECT_EQ(env.app.QueryColor(&colour), 1);
    EXPECT_EQ(colour, 0x00FF00u);
    EXPECT_EQ(Stored().split(QLatin1Char('|')).value(0), QString::number(0x030201));
}
