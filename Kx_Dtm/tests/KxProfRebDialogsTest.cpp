// The REB import and export dialogs offscreen, started through the collection's file-type codes 110, 111 and 117:
// a file without records of the type shows its message and no dialog; an empty alignment name is refused and the
// dialog stays open; the 066 import that brings in no point says so and stays open; the 054 import tells how many
// open lines it closed; the 066 export refuses a code above 99 and writes with the code typed; the 054 export
// writes its end record; each export dialog shows the count of cross sections.

#include "KxTestEnv.h"
#include "api/KxProfile.h"
#include "api/KxProject.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxIds.h"
#include "platform/KxWnd.h"
#include "profile/KxProfilesFacade.h"
#include "profile/formats/KxProfExchange.h"
#include "profile/formats/KxProfRebFile.h"
#include "profile/formats/ui/KxProfExpo54Dialog.h"
#include "profile/formats/ui/KxProfExpo55Dialog.h"
#include "profile/formats/ui/KxProfExpo66Dialog.h"
#include "profile/formats/ui/KxProfImpo54Dialog.h"
#include "profile/formats/ui/KxProfImpo55Dialog.h"
#include "profile/formats/ui/KxProfImpo66Dialog.h"
#include "tests/KxTestInstallation.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTestProject.h"
#include "testsupport/KxUiProbe.h"

#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace kxprofrebdialogstest
{
QString RebFixture(const char* name)
{
    return kxtest::DataPath(QStringLiteral("profformats/reb/") + QString::fromLatin1(name));
}

class KxProfRebDialogsTest : public ::testing::Test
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
    }
    void TearDown() override
    {
        app.SetMainWnd(nullptr);
        EXPECT_TRUE(modal.unusedScripts().isEmpty()) << modal.unusedScripts().join(u'\n').toStdString();
    }
    std::vector<unsigned> Asked() const
    {
        std::vector<unsigned> ids;
        for (const auto& asked : feedback.Questions())
            ids.push_back(asked.question.textId);
        return ids;
    }
    QByteArray Bytes(const QString& path) const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void AddSection(double station)
    {
        profiles->GetProfile(QStringLiteral("A1"), KxProfile::kCrossSection, station, 1)
            ->AddPoint(QStringLiteral("P"), 1.0, station, 100.0, nullptr, 7);
    }

    QTemporaryDir installation;
    QTemporaryDir dir;
    KxWinApp app;
    kxw::Wnd mainWindow;
    kxw::test::ModalDriver modal;
    KxRecordingFeedback feedback;
    KxTestProject project;
    KxProfilesFacade* profiles = nullptr;
};

TEST_F(KxProfRebDialogsTest, FileWithoutRecordsShowsItsMessageAndNoDialog)
{
    const std::pair<int, unsigned> cases[] = {
        {KxProfExchange::kCodeDa55, 17002}, {KxProfExchange::kCodeDa66, 17020}, {KxProfExchange::kCodeDa54, 17030}};
    for (const auto& [code, text] : cases) {
        KxRecordingFeedback own;
        EXPECT_EQ(profiles->LoadFile(RebFixture("export55.d55").replace("55.d55", code == 110 ? "66.d66" : "55.d55"),
                                     code, own),
                  0);
        ASSERT_EQ(own.Questions().size(), 1) << code;
        EXPECT_EQ(own.Questions()[0].question.textId, text);
    }
    EXPECT_TRUE(modal.dialogs().isEmpty());
}

TEST_F(KxProfRebDialogsTest, Import55RefusesAnEmptyAlignmentNameThenImports)
{
    using D = KxProfImpo55Dialog;
    modal.onModal(D::kTemplateId, [this](kxw::test::UiProbe& d) {
        d.type(D::kAxisBox, QStringLiteral("   "));
        d.click(IDOK);
        EXPECT_EQ(Asked(), (std::vector<unsigned>{KxProfExchange::kNoAxisNameText})) << "the dialog stays open";
        d.type(D::kAxisBox, QStringLiteral("A1"));
        d.click(IDOK);
    });
    EXPECT_EQ(profiles->LoadFile(RebFixture("import55.d55"), KxProfExchange::kCodeDa55, feedback), 1);
    const KxProfile* section = profiles->GetProfile(QStringLiteral("A1"), KxProfile::kCrossSection, 120.0, 0);
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(section->GetPointCount(), 9);
}

TEST_F(KxProfRebDialogsTest, Import66WithoutAnyPointSaysNothingWasDoneAndStaysOpen)
{
    const QString path = dir.filePath(QStringLiteral("empty.d66"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("66A1    4   120000 1\r\n");
    file.close();
    using D = KxProfImpo66Dialog;
    modal.onModal(D::kTemplateId, [this](kxw::test::UiProbe& d) {
        d.type(D::kAxisBox, QStringLiteral("A1"));
        d.click(IDOK);
        EXPECT_EQ(Asked(), (std::vector<unsigned>{1004u}));
        EXPECT_TRUE(d.visible(IDOK)) << "still open";
        d.click(IDCANCEL);
    });
    EXPECT_EQ(profiles->LoadFile(path, KxProfExchange::kCodeDa66, feedback), 0);
    EXPECT_EQ(profiles->GetCount(), 0) << "no empty profile left behind";
}

TEST_F(KxProfRebDialogsTest, Import66ReadsTheCheckedHorizons)
{
    using D = KxProfImpo66Dialog;
    modal.onModal(D::kTemplateId, [](kxw::test::UiProbe& d) {
        d.type(D::kAxisBox, QStringLiteral("A1"));
        d.click(IDOK);
    });
    EXPECT_EQ(profiles->LoadFile(RebFixture("import66.d66"), KxProfExchange::kCodeDa66, feedback), 1);
    const KxProfile* section = profiles->GetProfile(QStringLiteral("A1"), KxProfile::kCrossSection, 120.0, 0);
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(section->GetPointCount(), 10);
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

TEST_F(KxProfRebDialogsTest, Import54TellsTheClosedLines)
{
    using D = KxProfImpo54Dialog;
    modal.onModal(D::kTemplateId, [](kxw::test::UiProbe& d) {
        d.type(D::kAxisBox, QStringLiteral("A1"));
        if (d.check(D::kCloseCheck) == 0) d.click(D::kCloseCheck);
        d.click(IDOK);
    });
    EXPECT_EQ(profiles->LoadFile(RebFixture("import54.d54"), KxProfExchange::kCodeDa54, feedback), 1);
    ASSERT_EQ(Asked(), (std::vector<unsigned>{KxProfRebFile::kClosedLinesText}));
    EXPECT_EQ(feedback.Messages()[0], QStringLiteral("4 offene Elling-Linien wurden automatisch geschlossen."));
}

TEST_F(KxProfRebDialogsTest, Export66RefusesACodeAbove99AndWritesWithTheCodeTyped)
{
    AddSection(10.0);
    AddSection(20.0);
    const QString path = dir.filePath(QStringLiteral("out.d66"));
    using D = KxProfExpo66Dialog;
    modal.onAnyBox(1);
    modal.onModal(D::kTemplateId, [this](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.text(D::kCountLabel), QStringLiteral("2 Querprofil(e)"));
        d.type(D::kCodeEdit, QStringLiteral("100"));
        d.click(IDOK);
        EXPECT_EQ(modal.boxes().size(), 1) << "the data exchange refuses 100";
        d.type(D::kCodeEdit, QStringLiteral("5"));
        if (d.check(D::kEnd99Check) == 0) d.click(D::kEnd99Check);
        d.click(IDOK);
    });
    EXPECT_EQ(profiles->SaveFile(path, KxProfExchange::kCodeDa66, KxProfilesFacade::kOpenOverwrite, feedback), 1);
    EXPECT_EQ(Bytes(path), QByteArray("66A1    5    10000 1    1000 100000\r\n66A1    5    20000 1    1000 100000\r\n"
                                      "99\r\n"));
}

TEST_F(KxProfRebDialogsTest, Export55And54WriteTheirRecords)
{
    AddSection(10.0);
    const QString path55 = dir.filePath(QStringLiteral("out.d55"));
    modal.onModal(KxProfExpo55Dialog::kTemplateId, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.text(KxProfExpo55Dialog::kCountLabel), QStringLiteral("1 Querprofil(e)"));
        d.click(IDOK);
    });
    EXPECT_EQ(profiles->SaveFile(path55, KxProfExchange::kCodeDa55, KxProfilesFacade::kOpenOverwrite, feedback), 1);
    EXPECT_EQ(Bytes(path55), QByteArray("055 1    10.000  1.00 100.00\r\n"));

    // No Elling points: the 054 file holds the end record only.
    const QString path54 = dir.filePath(QStringLiteral("out.d54"));
    modal.onModal(KxProfExpo54Dialog::kTemplateId, [](kxw::test::UiProbe& d) {
        if (d.check(KxProfExpo54Dialog::kEnd99Check) == 0) d.click(KxProfExpo54Dialog::kEnd99Check);
        d.click(IDOK);
    });
    EXPECT_EQ(profiles->SaveFile(path54, KxProfExchange::kCodeDa54, KxProfilesFacade::kOpenOverwrite, feedback), 1);
    EXPECT_EQ(Bytes(path54), QByteArray("99\r\n"));
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

TEST_F(KxProfRebDialogsTest, BothListImportsShowTheSharedRowsOfTheirTemplate)
{
    const struct
    {
        int code;
        const char* fixture;
        unsigned templateId;
        const char* caption;
    } cases[] = {{KxProfExchange::kCodeDa54, "import54.d54", KxProfImpo54Dialog::kTemplateId,
                  "Import Profile in Datenart 54"},
                 {KxProfExchange::kCodeDa66, "import66.d66", KxProfImpo66Dialog::kTemplateId,
                  "Import Profile in Datenart 66"}};
    using D = KxProfRebListDialog;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        modal.onModal(c.templateId, [&c](kxw::test::UiProbe& d) {
            EXPECT_EQ(d.caption(), QString::fromUtf8(c.caption));
            EXPECT_EQ(d.text(D::kAxisLabel), QStringLiteral("&Bezugsachse"));
            EXPECT_TRUE(d.has(D::kAxisBox));
            EXPECT_TRUE(d.has(D::kList));
            EXPECT_TRUE(d.text(D::kNearAxisCheck).startsWith(QStringLiteral("Achsnahe &Querprofilpunkte")));
            EXPECT_TRUE(d.has(D::kNearAxisDist));
            EXPECT_EQ(d.text(IDOK), QStringLiteral("OK"));
            EXPECT_EQ(d.text(IDCANCEL), QStringLiteral("Abbrechen"));
            d.click(IDCANCEL);
        });
        EXPECT_EQ(profiles->LoadFile(RebFixture(c.fixture), c.code, feedback), 0);
    }
    EXPECT_EQ(profiles->GetCount(), 0);
}
} // namespace kxprofrebdialogstest
