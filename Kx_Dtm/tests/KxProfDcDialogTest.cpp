// The Trimble DC dialogs offscreen, started through the collection's file-type code 119: the import offers the
// file's alignments with their stations, takes back the checks of the list when another alignment is chosen and
// builds the cross sections of the checked stations; the export shows the count and writes the file. The
// alignments of the file come from a reader of the test's own (each "28" name a straight alignment with a
// gradient).

#include "KxTestEnv.h"
#include "api/KxProfile.h"
#include "api/KxProject.h"
#include "axis/KxAxis.h"
#include "framework/ui/KxWinApp.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxIds.h"
#include "platform/KxWnd.h"
#include "profile/KxProfilesFacade.h"
#include "profile/formats/KxProfDcFile.h"
#include "profile/formats/KxProfExchange.h"
#include "profile/formats/ui/KxProfExpoDcDialog.h"
#include "profile/formats/ui/KxProfImpoDcDialog.h"
#include "tests/KxTestInstallation.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTestProject.h"
#include "testsupport/KxUiProbe.h"

#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace kxprofdcdialogtest
{
// Stands in the place of the alignment reader. The name is the 16 characters from position 4,
// without padding: "28KIA1" followed by blanks gives "A1". Each axis is handed over to the
// caller's vector. The result is 0 only when the file can't be opened; a file without "28" lines
// gives 1 and adds nothing.
int DcDialogAxes(const QString& path, KxFeedback&, std::vector<std::unique_ptr<KxAxis>>& axes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (!line.startsWith("28")) continue;
        auto axis = std::make_unique<KxAxis>(QString::fromLatin1(line.mid(4, 16)).trimmed(),
                                             std::vector<KxPoint>{{0.0, 0.0}, {0.0, 5000.0}}, 0.0);
        axis->AddVtElement(100.0, 200.0, 0.0, 5000.0, 0.0, 0.0);
        axes.push_back(std::move(axis));
    }
    return 1;
}

class KxProfDcDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        kxtest::InstallUnder(app, installation.path() + u'/');
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
        profiles = dynamic_cast<KxProfilesFacade*>(project->MakeFacade(KxCoorFacadeKind::Profiles));
        ASSERT_NE(profiles, nullptr);
        ASSERT_TRUE(dir.isValid());
        // The reader and writer belong to the class KxProfDcFile, not to one test, so the current
        // pair is kept here before it is replaced and TearDown puts it back.
        reader = KxProfDcFile::GetAxisReader();
        writer = KxProfDcFile::GetAxisWriter();
        KxProfDcFile::SetAxisRecords(&DcDialogAxes, {});
    }
    void TearDown() override
    {
        KxProfDcFile::SetAxisRecords(reader, writer);
        // The window is declared after the application and so destroyed before it; clearing the
        // pointer keeps the application from holding a destroyed window.
        app.SetMainWnd(nullptr);
        // The checks inside a dialog script run only if that dialog opens. A script left unused
        // therefore fails the test, which would otherwise pass without having looked at the
        // dialog.
        EXPECT_TRUE(modal.unusedScripts().isEmpty()) << modal.unusedScripts().join(u'\n').toStdString();
    }

    // Declared ahead of the application, so the folder is removed only after the application has
    // been destroyed.
    QTemporaryDir installation;
    QTemporaryDir dir;
    KxWinApp app;
    kxw::Wnd mainWindow;
    kxw::test::ModalDriver modal;
    KxRecordingFeedback feedback;
    KxTestProject project;
    KxProfilesFacade* profiles = nullptr;
    KxProfDcFile::AxisReader reader;
    KxProfDcFile::AxisWriter writer;
};

TEST_F(KxProfDcDialogTest, ImportBuildsTheCheckedStationsOfEveryAlignment)
{
    using D = KxProfImpoDcDialog;
    // The script must be registered before LoadFile, which opens the dialog and runs it.
    modal.onModal(D::kTemplateId, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.comboItems(D::kAxisBox), (QStringList{QStringLiteral("A1"), QStringLiteral("A2")}));
        auto* dialog = dynamic_cast<KxProfImpoDcDialog*>(d.dialog());
        ASSERT_NE(dialog, nullptr);
        KxListCtrl* list = dialog->StationList();
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->GetItemCount(), 2);
        EXPECT_EQ(list->GetItemText(0, 0), QStringLiteral("0+100.000"));
        // Row 1 of A1 is unchecked just before the switch to A2. The dialog has to remember this
        // although the list is refilled: after OK, station 100 of A1 and station 50 of A2 exist,
        // but station 200 of A1 does not.
        list->SetCheck(1, 0);
        d.select(D::kAxisBox, 1);
        ASSERT_EQ(list->GetItemCount(), 1);
        EXPECT_EQ(list->GetItemText(0, 0), QStringLiteral("0+050.000"));
        d.click(IDOK);
    });
    EXPECT_EQ(profiles->LoadFile(kxtest::DataPath(QStringLiteral("profformats/dc/templates.dc")),
                                 KxProfExchange::kCodeTrimbleDc, feedback),
              1);
    // The last argument 0 only looks the section up, so a station that was not built gives null;
    // the export test passes 1 to get a section it can fill.
    EXPECT_NE(profiles->GetProfile(QStringLiteral("A1"), KxProfile::kCrossSection, 100.0, 0), nullptr);
    EXPECT_EQ(profiles->GetProfile(QStringLiteral("A1"), KxProfile::kCrossSection, 200.0, 0), nullptr);
    EXPECT_NE(profiles->GetProfile(QStringLiteral("A2"), KxProfile::kCrossSection, 50.0, 0), nullptr);
}

TEST_F(KxProfDcDialogTest, FileWithoutOfferedAlignmentShowsNoDialog)
{
    // An empty reader offers no alignments, so the same file that loads above now gives 0. No
    // script is registered, and the list of opened dialogs must stay empty.
    KxProfDcFile::SetAxisRecords({}, {});
    EXPECT_EQ(profiles->LoadFile(kxtest::DataPath(QStringLiteral("profformats/dc/templates.dc")),
                                 KxProfExchange::kCodeTrimbleDc, feedback),
              0);
    EXPECT_TRUE(modal.dialogs().isEmpty());
}

TEST_F(KxProfDcDialogTest, ExportShowsTheCountAndWrites)
{
    KxAxis axis(QStringLiteral("A1"), std::vector<KxPoint>{{0.0, 0.0}, {0.0, 5000.0}}, 0.0);
    axis.AddVtElement(100.0, 200.0, 0.0, 5000.0, 0.0, 0.0);
    // This is the project's one section, at station 10 with a single point; the count in the
    // dialog and the station in the third line of the file come from it.
    KxProfile* section = profiles->GetProfile(QStringLiteral("A1"), KxProfile::kCrossSection, 10.0, 1);
    section->SetAxis(&axis);
    section->AddPoint(QStringLiteral("1"), 2.0, 10.0, 100.0, nullptr, 7);
    using D = KxProfExpoDcDialog;
    modal.onModal(D::kTemplateId, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.text(D::kCountLabel), QStringLiteral("1 Querprofil(e)"));
        d.click(IDOK);
    });
    const QString path = dir.filePath(QStringLiteral("out.dc"));
    EXPECT_EQ(profiles->SaveFile(path, KxProfExchange::kCodeTrimbleDc, 4, feedback), 1);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    // Guards the indexing below. Splitting at the line feed leaves the carriage return on each
    // line, which is why the expected records end in "\r".
    ASSERT_GE(lines.size(), 4);
    EXPECT_TRUE(lines[0].startsWith("00NMSC       V10-70 0000"));
    // The name stands at position 4, padded to 16 characters, the same layout that DcDialogAxes
    // reads.
    EXPECT_EQ(lines[1], QByteArray("28KIA1              1\r"));
    EXPECT_EQ(lines[2], QByteArray("B9NM10.000000       0L10000          0R10000\r"));
}
} // namespace kxprofdcdialogtest
