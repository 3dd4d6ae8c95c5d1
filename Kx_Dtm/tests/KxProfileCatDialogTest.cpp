// The standard-profile dialog offscreen on an installation whose data, regional and project settings folders hold
// the scope fixtures of tests/data/profcat: loading lists the active profiles of all scopes, enables the radios of
// the scopes holding the selected name and "&Regional" makes the regional version the one handed out; saving asks
// for a missing name and stays open, writes the profile into the local file with its elevations relative to the axis
// (-0.3 and 0.2 for -3 m / 10.0 and 2 m / 10.5), and a read-only global scope refuses with a message while the dialog
// keeps the typed name and the profile; the location menu of a radio deletes a version, which OK writes. The preview
// puts the axis mark where the hand calculation says.

#include "profile/ui/KxProfileCatDialog.h"
#include "KxDtmRegisterResources.h"
#include "KxTestEnv.h"
#include "api/KxProfile.h"
#include "files/KxData.h"
#include "framework/ui/KxWinApp.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxMsg.h"
#include "profile/KxProfileCat.h"
#include "profile/KxProfileCatChoice.h"
#include "profile/KxProfileCatPreview.h"
#include "tests/KxTestInstallation.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxUiProbe.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

namespace kxprofilecatdialogtest
{
using D = KxProfileCatDialog;

// A missing file gives the same empty array as an empty one, so a test that needs to know whether
// a file is gone has to ask QFile::exists.
QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The axis at offset 0 lies between the two points, 3 m into a width of 5 m. Its elevation is
// therefore interpolated: 10.0 + 0.5 * 3 / 5 = 10.3.
std::unique_ptr<KxProfile> TwoPoints()
{
    auto profile = std::make_unique<KxProfile>(QStringLiteral("Achse 1"));
    profile->AddPoint(QStringLiteral("A"), -3.0, 0.0, 10.0, nullptr, 7);
    profile->AddPoint(QStringLiteral("B"), 2.0, 0.0, 10.5, nullptr, 7);
    return profile;
}

// The list may be null, which gives no rows instead of a crash.
QStringList Rows(const D& dialog)
{
    QStringList rows;
    for (int row = 0; dialog.GetList() && row < dialog.GetList()->GetItemCount(); ++row)
        rows << dialog.GetList()->GetItemText(row, 0);
    return rows;
}

// The tests write to the catalogue files, so each gets fresh copies in a temporary folder of its
// own and the fixtures in the source tree stay as they are.
class KxProfileCatDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxDtmRegisterResources();
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
        ASSERT_TRUE(temp.isValid());
        folders = kxtest::InstallWithDataFolders(app, temp.path() + u'/');
        ASSERT_FALSE(folders.work.isEmpty());
        // QFile::copy does not overwrite, so it fails if a target file exists already. The folder
        // names are joined without a separator and have to end with one.
        for (const auto& [scope, folder] :
             {std::pair{QStringLiteral("global"), folders.dat}, std::pair{QStringLiteral("regional"), folders.reg},
              std::pair{QStringLiteral("local"), folders.settings}})
            ASSERT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("profcat/%1/StdProf.DAT").arg(scope)),
                                    folder + QStringLiteral("StdProf.DAT")));
        // The global file is remembered as it was copied, so that tests which save or delete
        // elsewhere can show that it was left untouched.
        global = Bytes(folders.dat + QStringLiteral("StdProf.DAT"));
    }
    // mainWindow is destroyed before app, so the pointer to it has to be taken back first.
    void TearDown() override { app.SetMainWnd(nullptr); }

    QTemporaryDir temp;
    KxWinApp app;
    kxw::Wnd mainWindow;
    kxtest::DataFolders folders;
    QByteArray global;
    KxRecordingFeedback feedback;
    kxw::test::ModalDriver modal;
};

TEST_F(KxProfileCatDialogTest, RegionalMakesTheRegionalVersionTheOneLoaded)
{
    // The constructor argument decides the mode: a name opens the dialog for loading, a profile
    // opens it for saving.
    D dialog(nullptr, QStringLiteral("T1"));
    dialog.SetFeedback(&feedback);
    modal.onModal(D::kTemplateId, [&dialog](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("Regelprofil laden"));
        EXPECT_EQ(d.text(D::kLabel), QStringLiteral("Ausgewählt:"));
        // T1 exists in the local and in the regional file but is listed once. The local version is
        // the one selected at first, as the radio check below shows.
        EXPECT_EQ(Rows(dialog), QStringList({"G1", "L1", "T1"}));
        EXPECT_EQ(d.text(D::kName), QStringLiteral("T1"));
        EXPECT_EQ(d.check(D::kLocal), 1);
        // Only the scopes that hold a standard profile of the name can be chosen.
        EXPECT_TRUE(d.enabled(D::kLocal));
        EXPECT_TRUE(d.enabled(D::kRegional));
        EXPECT_FALSE(d.enabled(D::kGlobal));
        EXPECT_EQ(d.text(D::kGlobal), QStringLiteral("&Global <->"));
        d.click(D::kRegional);
        ASSERT_NE(dialog.GetSelected(), nullptr);
        EXPECT_EQ(dialog.GetSelected()->GetScope(), 2);
        EXPECT_EQ(d.check(D::kRegional), 1);
        d.click(IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    std::unique_ptr<KxProfile> profile = dialog.TakeSelectedProfile();
    ASSERT_NE(profile, nullptr);
    ASSERT_EQ(profile->GetPointCount(), 3);
    // The local T1 has three points as well, so the count alone proves nothing. Its first offset
    // is -3.0, and the -2.5 found here shows that the regional version was handed out.
    EXPECT_NEAR(profile->GetPoint(0).offset, -2.5, 1e-9);
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

TEST_F(KxProfileCatDialogTest, SavingAsksForANameAndStoresTheElevationsRelativeToTheAxis)
{
    D dialog(nullptr, TwoPoints());
    dialog.SetFeedback(&feedback);
    modal.onModal(D::kTemplateId, [this](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("Regelprofil speichern"));
        EXPECT_EQ(d.text(D::kLabel), QStringLiteral("Speichern unter:"));
        // The profile carries the axis name "Achse 1", but the dialog does not propose it as the
        // name to save under.
        EXPECT_EQ(d.text(D::kName), QString());
        EXPECT_EQ(d.focusId(), D::kName);
        // Saving may create a name in a scope that does not hold it yet, so the global radio is
        // enabled here; when loading, such a scope is disabled.
        EXPECT_TRUE(d.enabled(D::kGlobal));
        d.click(IDOK);
        ASSERT_EQ(feedback.Messages(), QStringList({"Das zu speichernde Regelprofil hat noch keinen Namen."}));
        EXPECT_EQ(feedback.Questions()[0].question.module, QStringLiteral("ProfCat"));
        d.type(D::kName, QStringLiteral("RQ 7"));
        d.click(IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // The elevations are stored less the 10.3 at the axis: 10.0 gives -0.3 and 10.5 gives 0.2. No
    // scope was clicked, so the profile goes to the local file, where its section stands between
    // the existing L1 and T1, which must both survive the rewrite.
    EXPECT_EQ(Bytes(folders.settings + QStringLiteral("StdProf.DAT")), QByteArray("\xEF\xBB\xBF[L1]\r\n"
                                                                                  "    0.0000   0.00000 L\r\n"
                                                                                  "    1.5000  -0.03000 L\r\n"
                                                                                  "[RQ 7]\r\n"
                                                                                  "   -3.0000  -0.30000 A\r\n"
                                                                                  "    2.0000   0.20000 B\r\n"
                                                                                  "[T1]\r\n"
                                                                                  "   -3.0000  -0.06000 L\r\n"
                                                                                  "    0.0000   0.00000 L\r\n"
                                                                                  "    3.0000  -0.06000 L\r\n"));
    EXPECT_EQ(Bytes(folders.dat + QStringLiteral("StdProf.DAT")), global);
    EXPECT_EQ(feedback.Questions().size(), 1);
}

TEST_F(KxProfileCatDialogTest, AReadOnlyGlobalScopeRefusesAndTheDialogKeepsTheEdit)
{
    D dialog(nullptr, TwoPoints());
    dialog.SetFeedback(&feedback);
    // The bit number in the write mask is the scope number: 1 is global, 2 regional and 3 local.
    // Clearing bit 1 makes the global scope read-only, and its radio then shows "<--" in place of
    // "<->".
    dialog.GetCatalog().SetWrite(dialog.GetCatalog().GetWrite() & ~(1 << 1));
    modal.onModal(D::kTemplateId, [this, &dialog](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.text(D::kGlobal), QStringLiteral("&Global <--"));
        d.type(D::kName, QStringLiteral("NEU"));
        d.click(D::kGlobal);
        EXPECT_EQ(Rows(dialog), QStringList({"G1"})) << "saving lists the chosen scope";
        d.click(IDOK);
        ASSERT_EQ(feedback.Questions().size(), 1);
        EXPECT_TRUE(feedback.Messages()[0].contains(QStringLiteral("schreibgeschützt")));
        EXPECT_EQ(d.text(D::kName), QStringLiteral("NEU"));
        // After the refusal the data set waiting to be stored must still exist with both points.
        // That is what lets the user pick another scope and press OK again without typing anything
        // anew.
        ASSERT_NE(dialog.GetToStore(), nullptr);
        EXPECT_EQ(KxProfileCat::ProfileOf(dialog.GetToStore())->GetPointCount(), 2);
        d.click(D::kLocal);
        d.click(IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(Bytes(folders.dat + QStringLiteral("StdProf.DAT")), global);
    EXPECT_TRUE(Bytes(folders.settings + QStringLiteral("StdProf.DAT")).contains("[NEU]\r\n   -3.0000  -0.30000 A"));
}

TEST_F(KxProfileCatDialogTest, TheLocationMenuOfARadioChangesTheFilesOnOK)
{
    D dialog(nullptr, QStringLiteral("T1"));
    dialog.SetFeedback(&feedback);
    // The answer is queued before DoModal, because the question comes up while the dialog is still
    // running, when OK is pressed.
    feedback.AnswerNext(1); // "Daten wurden geändert ...": save
    // The command is found by its text, so the test does not depend on the order of the menu
    // items. If the text is missing, the result is 0 and commands is not read at index -1.
    modal.onMenu([](const kxw::PopupMenuRecord& menu) {
        const qsizetype item = menu.texts.indexOf(QStringLiteral("Löschen"));
        return item < 0 ? 0 : menu.commands[item];
    });
    // This confirmation is a message box answered by the modal driver. It does not pass through
    // feedback, which is why feedback holds a single question at the end.
    modal.onBoxContaining(QStringLiteral("wirklich löschen"), 1);
    modal.onModal(D::kTemplateId, [&dialog, this](kxw::test::UiProbe& d) {
        EXPECT_TRUE(d.ctrl(D::kRegional)->GetWidget()->toolTip().contains(folders.reg + QStringLiteral("StdProf.DAT")));
        QWidget* radio = d.ctrl(D::kRegional)->GetWidget();
        kxw::Msg press;
        press.message = kxm::WM_RBUTTONDOWN;
        press.time = 7;
        // The message carries a screen position and no window, so the centre of the radio is what
        // tells the dialog which location is meant.
        press.pt = radio->mapToGlobal(radio->rect().center());
        EXPECT_TRUE(dialog.PreTranslateMessage(press));
        // The regional T1 is gone: the local one is selected, and no other scope holds the name.
        ASSERT_NE(dialog.GetSelected(), nullptr);
        EXPECT_EQ(dialog.GetSelected()->GetScope(), 3);
        EXPECT_FALSE(d.enabled(D::kRegional));
        d.click(IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(modal.menus().size(), 1);
    EXPECT_FALSE(QFile::exists(folders.reg + QStringLiteral("StdProf.DAT"))) << "its last data set was deleted";
    EXPECT_EQ(Bytes(folders.dat + QStringLiteral("StdProf.DAT")), global);
    ASSERT_EQ(feedback.Questions().size(), 1);
}

TEST_F(KxProfileCatDialogTest, LoadingWithoutASelectionStaysOpen)
{
    D dialog(nullptr, QString());
    modal.onModal(D::kTemplateId, [&dialog](kxw::test::UiProbe& d) {
        EXPECT_EQ(dialog.GetSelected(), nullptr);
        EXPECT_FALSE(d.enabled(D::kLocal));
        // OK without a selection must neither close the dialog nor return a result. The script
        // then has to close it itself, or DoModal would not come back.
        d.click(IDOK);
        EXPECT_TRUE(d.visible(IDOK)) << "still open";
        d.close();
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.TakeSelectedProfile(), nullptr);
}

TEST_F(KxProfileCatDialogTest, TheInstalledDialogsServeTheProfiles)
{
    // Each script serves one dialog, so a new one is registered ahead of each of the three calls
    // below.
    modal.onModal(D::kTemplateId, [](kxw::test::UiProbe& d) { d.close(); });
    kxw::Wnd parent;
    parent.Create(new QWidget);
    EXPECT_EQ(KxProfileCatChoice::SelectStdProfile(QStringLiteral("L1"), &parent, &feedback), nullptr) << "cancelled";
    modal.onModal(D::kTemplateId, [](kxw::test::UiProbe& d) { d.click(IDOK); });
    std::unique_ptr<KxProfile> chosen = KxProfileCatChoice::SelectStdProfile(QStringLiteral("L1"), &parent, &feedback);
    ASSERT_NE(chosen, nullptr);
    // A loaded standard profile bears its catalogue name as its axis name.
    EXPECT_EQ(chosen->GetAxisName(), QStringLiteral("L1"));
    modal.onModal(D::kTemplateId, [](kxw::test::UiProbe& d) {
        d.type(D::kName, QStringLiteral("Kopie"));
        d.click(IDOK);
    });
    EXPECT_EQ(KxProfileCatChoice::AddStdProfile(*chosen, -1, &parent), 1);
    // A newly built catalogue is asked, so the copy has to be found in the stored data and not
    // merely in what the closed dialog held. It must be in scope 3, the local one.
    KxProfileCat catalogue(&feedback);
    EXPECT_NE(catalogue.GetDataSet(QStringLiteral("Kopie"), 3), nullptr);
}

TEST(KxProfileCatPreviewTest, TheAxisMarkSitsOnTheAxis)
{
    // The arrays hold three points, so the first case repeats its last one, which changes neither
    // width nor height.
    struct Case
    {
        double offsets[3];
        double elevations[3];
        bool saving;
        QPoint mark;
        const char* why;
    };
    // 200 x 150 pixels: scale min(200 / (width + 1), 120 / (height + 1)), the box centred on (100, 75).
    const Case cases[] = {
        {{-3.0, 2.0, 2.0}, {10.0, 10.5, 10.5}, true, {117, 75}, "33.3 px/m, offset 0 lies 0.5 m right of the centre"},
        {{-2.0, 0.0, 2.0}, {1.0, 1.5, 1.0}, true, {100, 65}, "40 px/m, saving: on the point at offset 0"},
        {{-2.0, 0.0, 2.0}, {1.0, 1.5, 1.0}, false, {100, 75}, "loading: on the vertical centre of the box"},
    };
    const QRect area(0, 0, 200, 150);
    for (const Case& c : cases) {
        KxProfile profile(QStringLiteral("P"));
        for (int k = 0; k < 3; ++k)
            profile.AddPoint(QString(), c.offsets[k], 0.0, c.elevations[k], nullptr, 7);
        EXPECT_EQ(KxProfileCatPreview::AxisMark(area, profile, c.saving), c.mark) << c.why;
        QImage image(area.size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        KxProfileCatPreview::Paint(painter, area, &profile, c.saving);
        // The painter has to be finished before the image is read, so that all drawing has reached
        // its pixels.
        painter.end();
        EXPECT_EQ(image.pixelColor(c.mark), QColor(Qt::red)) << c.why;
    }
    // A single point spans no profile, so there is no place for a mark, and (-1, -1), outside the
    // area, says so.
    KxProfile single(QStringLiteral("P"));
    single.AddPoint(QString(), 0.0, 0.0, 1.0, nullptr, 7);
    EXPECT_EQ(KxProfileCatPreview::AxisMark(area, single, true), QPoint(-1, -1));
}
} // namespace kxprofilecatdialogtest
