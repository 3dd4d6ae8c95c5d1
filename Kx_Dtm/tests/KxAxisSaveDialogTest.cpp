// The file dialog of saving alignments, driven offscreen: it lists the alignment formats with the preset save format
// chosen, and its check box for saving only the selected (or the active) alignment is enabled and named as the
// numbers of the project's alignments say; it hands back format, path and the state of the box. The save command of
// the program's formats shows it and writes the chosen file.

#include "axis/formats/ui/KxAxisSaveDialog.h"

#include "app/KxCoreServices.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "axis/formats/ui/KxAxisFileChooser.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxIds.h"
#include "platform/KxWnd.h"
#include "stdfile/KxStdType.h"
#include "tests/KxTestInstallation.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace kxaxissavedialogtest
{
constexpr int kNameBox = 1156;
constexpr int kTypeBox = 1160;
/// The core setting of the preset alignment save format.
constexpr unsigned kAxisSaveSetting = 33;

/// What the dialog showed when it opened.
struct Shown
{
    QString caption;
    int typeRow = -1;
    QString boxText;
    bool boxEnabled = false;
    int boxCheck = -1;
};

class KxAxisSaveDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        kxtest::InstallUnder(app, installation.path() + u'/');
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
        keptSetting = KxCoreServices::Get().GetSetting(kAxisSaveSetting);
    }
    void TearDown() override
    {
        KxCoreServices::Get().SetSetting(keptSetting, kAxisSaveSetting);
        app.SetMainWnd(nullptr);
        EXPECT_TRUE(modal.unusedScripts().isEmpty()) << modal.unusedScripts().join(u'\n').toStdString();
    }
    /// The next file dialog: what it shows is kept, the type row chosen, the box checked when asked and enabled,
    /// the name entered and OK pressed.
    void Choose(int row, const QString& name, bool check)
    {
        modal.onModal(KxFileDialog::kTemplateId, [this, row, name, check](kxw::test::UiProbe& ui) {
            shown = {ui.caption(), ui.comboSel(kTypeBox), ui.text(KxAxisSaveDialog::kSelectedOnlyId),
                     ui.enabled(KxAxisSaveDialog::kSelectedOnlyId), ui.check(KxAxisSaveDialog::kSelectedOnlyId)};
            ui.select(kTypeBox, row);
            if (check && shown.boxEnabled) ui.click(KxAxisSaveDialog::kSelectedOnlyId);
            ui.type(kNameBox, folder.path());
            ui.click(IDOK);
            ui.type(kNameBox, name);
            ui.click(IDOK);
        });
    }
    static int RowOf(unsigned code)
    {
        return KxCoreServices::Get().GetStdType()->GetIndex(code, KxStdType::kAlignments, 0, 0);
    }

    QTemporaryDir installation;
    QTemporaryDir folder;
    KxWinApp app;
    kxw::Wnd mainWindow;
    kxw::test::ModalDriver modal;
    Shown shown;
    int keptSetting = 0;
};

TEST_F(KxAxisSaveDialogTest, TheSelectedOnlyBoxFollowsTheNumbersOfTheAlignments)
{
    const QString selected2 = QStringLiteral("&Nur selektierte Achsen (2) speichern");
    const QString selected0 = QStringLiteral("&Nur selektierte Achsen (0) speichern");
    const QString active = QStringLiteral("&Nur aktivierte Achse speichern");
    const struct
    {
        std::int64_t count;
        std::int64_t selected;
        const char* active;
        bool enabled;
        QString text;
        bool selectedOnly; ///< the box was checked where it could be
    } cases[] = {
        {3, 2, "", true, selected2, true},
        {3, 2, "Achse 1", true, selected2, true},
        {3, 0, "Achse 1", true, active, true},
        {3, 0, "", false, selected0, false},
        {2, 2, "Achse 1", false, selected2, false},
        {1, 0, "Achse 1", false, selected0, false},
        {1, 1, "", false, QStringLiteral("&Nur selektierte Achsen (1) speichern"), false},
    };
    KxCoreServices::Get().SetSetting(2007, kAxisSaveSetting);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " " << c.selected << " " << c.active);
        Choose(RowOf(2002), QStringLiteral("strasse.d40"), true);
        KxAxisSaveDialog dialog(QDir(folder.path()).filePath(QStringLiteral("vorschlag.a")), c.count, c.selected,
                                QString::fromLatin1(c.active));
        ASSERT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(shown.caption, QStringLiteral("Achsen speichern"));
        EXPECT_EQ(shown.typeRow, RowOf(2007)) << "the preset of setting 33";
        EXPECT_EQ(shown.boxText, c.text);
        EXPECT_EQ(shown.boxEnabled, c.enabled);
        EXPECT_EQ(shown.boxCheck, 0) << "unchecked at the start";
        EXPECT_EQ(dialog.GetFormat(), 2002);
        EXPECT_EQ(QFileInfo(dialog.GetPath()).fileName(), QStringLiteral("strasse.d40"));
        EXPECT_EQ(dialog.GetSelectedOnly(), c.selectedOnly);
    }
}

TEST_F(KxAxisSaveDialogTest, TheSaveCommandOfTheProgramWritesOnlyTheSelectedAlignmentWhenAsked)
{
    KxAxisFileChooser formats;
    KxAxesFacade::SetFormats(&formats);
    KxAxesFacade axes(nullptr);
    for (const char* name : {"Achse 1", "Achse 2", "Achse 3"})
        axes.AddAxis(std::make_unique<KxAxis>(QString::fromLatin1(name),
                                              std::vector<KxPoint>{KxPoint(0.0, 0.0), KxPoint(0.0, 100.0)}, 0.0),
                     0);
    axes.Select(1, 1);
    Choose(RowOf(2000), QStringLiteral("auswahl.a"), true);
    KxRecordingFeedback feedback;
    EXPECT_EQ(axes.Save(feedback), 1);
    KxAxesFacade::SetFormats(nullptr);
    EXPECT_EQ(shown.boxText, QStringLiteral("&Nur selektierte Achsen (1) speichern"));
    QFile file(QDir(folder.path()).filePath(QStringLiteral("auswahl.a")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    EXPECT_TRUE(written.contains("Achse 2")) << written.constData();
    EXPECT_FALSE(written.contains("Achse 1"));
    EXPECT_FALSE(written.contains("Achse 3"));
    EXPECT_EQ(axes.GetSelCount(), 0);
}
} // namespace kxaxissavedialogtest
