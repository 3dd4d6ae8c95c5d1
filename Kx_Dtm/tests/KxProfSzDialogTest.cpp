// The Timpan SZ dialogs offscreen, started through the collection's file-type code 118: the import starts its
// check boxes from the file and the project, adds the fixed points to the project and the channel points to the
// river's cross sections and keeps the point types; channel and survey on one horizon are refused with the dialog
// open; the export is not started without HM points, and writes the HM stations' records with its summary.

#include "KxTestEnv.h"
#include "api/KxProfile.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "files/KxPersistence.h"
#include "framework/ui/KxWinApp.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxIds.h"
#include "platform/KxWnd.h"
#include "profile/KxProfilesFacade.h"
#include "profile/formats/KxProfExchange.h"
#include "profile/formats/KxProfSzFile.h"
#include "profile/formats/ui/KxProfExpoSzDialog.h"
#include "profile/formats/ui/KxProfImpoSzDialog.h"
#include "tests/KxTestInstallation.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTestProject.h"
#include "testsupport/KxUiProbe.h"

#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace kxprofszdialogtest
{
// Runs LoadFile and SaveFile of the profile facade against real modal dialogs that a script
// operates instead of a user. A test registers its script with modal.onModal first and then makes
// the call; the script runs while that call is still waiting for the dialog. The shared feedback
// object records the questions, which Asked() reduces to their text ids. SetUp puts one river,
// FLUSS, on the x axis, so a point's station is its x and its offset is minus its y.
class KxProfSzDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        kxtest::InstallUnder(app, installation.path() + u'/');
        // The services installed before are kept so that TearDown can put them back before this
        // fixture's own services object is destroyed.
        previous = KxCoreServices::Install(&services);
        services.GetObjectTypes()->EditNewObjectTypes(0);
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
        profiles = dynamic_cast<KxProfilesFacade*>(project->MakeFacade(KxCoorFacadeKind::Profiles));
        axes = dynamic_cast<KxAxesFacade*>(project->MakeFacade(KxCoorFacadeKind::Axes));
        // A fatal failure in SetUp skips the test body but not TearDown; previous is already set
        // by then, so the restore there still works.
        ASSERT_NE(profiles, nullptr);
        ASSERT_NE(axes, nullptr);
        axes->AddAxis(
            std::make_unique<KxAxis>(QStringLiteral("FLUSS"), std::vector<KxPoint>{{0.0, 0.0}, {5000.0, 0.0}}, 0.0), 0);
        ASSERT_TRUE(dir.isValid());
    }
    void TearDown() override
    {
        KxCoreServices::Install(previous);
        app.SetMainWnd(nullptr);
        // A dialog that never opened would leave its script, with the expectations inside it,
        // unrun and the test green; the check for unused scripts turns that into a failure.
        EXPECT_TRUE(modal.unusedScripts().isEmpty()) << modal.unusedScripts().join(u'\n').toStdString();
    }
    // Gives the text ids in the order asked, counted from the start of the test: nothing is
    // cleared between calls, so a later call also returns the earlier questions.
    std::vector<unsigned> Asked() const
    {
        std::vector<unsigned> ids;
        for (const auto& asked : feedback.Questions())
            ids.push_back(asked.question.textId);
        return ids;
    }

    QTemporaryDir installation;
    QTemporaryDir dir;
    KxWinApp app;
    kxw::Wnd mainWindow;
    kxw::test::ModalDriver modal;
    KxRecordingFeedback feedback;
    KxTestProject project;
    KxProfilesFacade* profiles = nullptr;
    KxAxesFacade* axes = nullptr;
    KxCoreServices services;
    KxCoreServices* previous = nullptr;
};

TEST_F(KxProfSzDialogTest, ImportOfChannelPointsAndFixedPoints)
{
    using D = KxProfImpoSzDialog;
    // The script captures this because it calls Asked() while LoadFile is still running.
    modal.onModal(D::kTemplateId, [this](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.check(D::kLoadFixed), 0);
        EXPECT_EQ(d.check(D::kChannel), 1);
        EXPECT_EQ(d.check(D::kSurvey), 1);
        EXPECT_EQ(d.comboItems(D::kAxisBox), QStringList{QStringLiteral("FLUSS")});
        // Both kinds without a point type lie on one horizon: refused, the dialog stays open.
        d.click(IDOK);
        EXPECT_EQ(Asked(), (std::vector<unsigned>{KxProfSzFile::kSameHorizonText}));
        // A click toggles a check box: the survey goes from 1 to 0, which leaves the channel alone
        // on the horizon, and the fixed points go from 0 to 1. The second IDOK is then accepted.
        d.click(D::kSurvey);
        d.click(D::kLoadFixed);
        d.click(D::kMsl);
        d.click(IDOK);
    });
    EXPECT_EQ(profiles->LoadFile(kxtest::DataPath(QStringLiteral("profformats/sz/river.sz")),
                                 KxProfExchange::kCodeTimpan, feedback),
              1);
    // The last argument 0 only looks the section up and gives null when there is none; the export
    // tests pass 1 to have it made.
    const KxProfile* section = profiles->GetProfile(QStringLiteral("FLUSS"), KxProfile::kCrossSection, 100.0, 0);
    ASSERT_NE(section, nullptr);
    ASSERT_EQ(section->GetPointCount(), 4);
    // The second channel point lies 5 m south of the fixed point at (100, 50), so at y 45, which
    // is offset -45.
    EXPECT_NEAR(section->GetPoint(1).offset, -45.0, 1e-6);
    // 8.0 is the height with kMsl ticked; the same file read without that option gives heights 10
    // lower, here -2.0.
    EXPECT_NEAR(section->GetPoint(1).elevation, 8.0, 1e-9);
    QStringList names;
    for (std::int64_t i = 0; i < project->GetPointCount(); ++i)
        names.append(project->GetPointName(i, 0));
    // HM1001 is side 1 of station 100 and HM2002 side 2 of station 200, so the fixed points of
    // both stations have arrived.
    EXPECT_TRUE(names.contains(QStringLiteral("HM1001")) && names.contains(QStringLiteral("HM2002")))
        << names.join(u',').toStdString();
}

TEST_F(KxProfSzDialogTest, ExportNeedsHmPoints)
{
    // A cross section with a point exists, so the refusal below can only come from the project
    // having no HM points.
    profiles->GetProfile(QStringLiteral("FLUSS"), KxProfile::kCrossSection, 100.0, 1)
        ->AddPoint(QStringLiteral("1"), 1.0, 100.0, 1.0, nullptr, 7);
    EXPECT_EQ(profiles->SaveFile(dir.filePath(QStringLiteral("out.sz")), KxProfExchange::kCodeTimpan, 4, feedback), 0);
    EXPECT_EQ(Asked(), (std::vector<unsigned>{KxProfSzFile::kNoHmPointsText}));
    // The refusal comes before the dialog is opened, which is why no script is registered here.
    EXPECT_TRUE(modal.dialogs().isEmpty());
}

TEST_F(KxProfSzDialogTest, ExportWritesTheHmStationsAndShowsTheSummary)
{
    int mode = 10;
    // North 50 and -50 at x 100 are the offsets -50 and 50 of station 100, the two fixed points
    // between which the channel points below are measured.
    for (const auto& [name, north] : {std::pair{"HM1001", 50.0}, {"HM1002", -50.0}})
        ASSERT_GE(project->AddTaskPoint(QString::fromLatin1(name), KxPoint3D(100.0, north, 0.0), 3, tag_OBJINFO(),
                                        &mode, feedback),
                  0);
    tag_OBJINFO channel;
    services.GetObjectTypes()->ObjInfoFromString(QStringLiteral("HZ01"), &channel, 0, 0);
    KxProfile* section = profiles->GetProfile(QStringLiteral("FLUSS"), KxProfile::kCrossSection, 100.0, 1);
    // A trapezoid: the bed runs from -45 to -25 at height 8, and the banks rise 2 m over 6 m and
    // over 5 m, ratios of 3 and 2.5.
    for (const auto& [offset, elevation] : {std::pair{-51.0, 10.0}, {-45.0, 8.0}, {-25.0, 8.0}, {-20.0, 10.0}})
        section->AddPoint(QStringLiteral("c"), offset, 100.0, elevation, &channel, 7);
    // The channel points' type as an earlier dialog kept it.
    QString kept = QStringLiteral("HZ01");
    ASSERT_NE(app.GetPersist(), nullptr);
    // Has to be stored before SaveFile, because the dialog that opens there works with the kept
    // type, and the channel points carry the same HZ01.
    app.GetPersist()->SaveKey(1, KxProfExchange::SettingsSection(), KxProfExchange::KeyInfoR(), &kept);
    using D = KxProfExpoSzDialog;
    modal.onModal(D::kTemplateId, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.check(D::kChannel), 1);
        EXPECT_EQ(d.check(D::kSurvey), 1);
        // Switches the survey off, so the expected file holds channel records and no SZ2122 line.
        d.click(D::kSurvey);
        d.click(IDOK);
    });
    const QString path = dir.filePath(QStringLiteral("out.sz"));
    EXPECT_EQ(profiles->SaveFile(path, KxProfExchange::kCodeTimpan, 4, feedback), 1);
    QFile file(path);
    // Opened without text mode, so the CR LF line ends are compared as they stand in the file.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Lengths are written in hundredths: station 100 gives 10000 and the fixed points 10000 5000
    // and 10000 -5000. The bed ends lie 5 m and 25 m from the first fixed point, hence 500 and
    // 2500.
    EXPECT_EQ(bytes.toStdString(), QByteArray("SZ2051 10000 2\r\nSZ2060 10000 5000 10000 -5000\r\nSZ2070 1 1000\r\n"
                                              "SZ2084 500\r\nSZ2085 2500\r\nSZ2090 1 200 300 250\r\n")
                                       .toStdString());
    // Must be a fatal check, since back() on an empty list is undefined.
    ASSERT_FALSE(feedback.Questions().isEmpty());
    EXPECT_EQ(feedback.Questions().back().question.textId, KxProfSzFile::kSummaryText);
    EXPECT_TRUE(feedback.Messages().back().contains(QStringLiteral("Es wurden 1 Querprofile")));
}
} // namespace kxprofszdialogtest
