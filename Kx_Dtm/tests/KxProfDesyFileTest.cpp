// DESY cross sections from the fixtures of tests/data/profformats/desy (written by make-desy-fixtures.py column by
// column from the 29-column layout): skip lines ("*  ", "66,", "-7 ") wherever they stand, point lines before the
// first station line ignored, a station line the first point of its cross section, a single character in column 1
// a continuation, decimal commas, the near-axis copy; a field that is no number stops with file, line and reason.
// Through the collection (code 113) the dialog imports into the named alignment; a file without a station line
// shows 17050 with its path and no dialog.

#include "profile/formats/KxProfDesyFile.h"

#include "KxTestEnv.h"
#include "api/KxProfile.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxIds.h"
#include "platform/KxWnd.h"
#include "profile/KxProfilesFacade.h"
#include "profile/formats/KxProfExchange.h"
#include "profile/formats/KxProfExchangeImport.h"
#include "profile/formats/ui/KxProfDesyDialog.h"
#include "tests/KxTestInstallation.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxUiProbe.h"

#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <vector>

namespace kxprofdesyfiletest
{
// The name is joined to the folder of the DESY fixtures. A name without a file behind it is fine
// too: "missing.des" is used to test just that.
QString DesyFixture(const char* name)
{
    return kxtest::DataPath(QStringLiteral("profformats/desy/") + QString::fromLatin1(name));
}

// Lists the offsets in point order, so one comparison checks number, order and values together.
std::vector<double> Offsets(const KxProfile& profile)
{
    std::vector<double> offsets;
    for (std::int64_t k = 0; k < profile.GetPointCount(); ++k)
        offsets.push_back(profile.GetPoint(k).offset);
    return offsets;
}

/// The cross sections at 100 and 150 and the near-axis point of the fixture.
void ExpectSections(KxProfilesFacade& profiles, const QString& axis)
{
    // The last argument 0 only looks the profile up, so a section that was not imported shows as
    // nullptr.
    KxProfile* first = profiles.GetProfile(axis, KxProfile::kCrossSection, 100.0, 0);
    KxProfile* second = profiles.GetProfile(axis, KxProfile::kCrossSection, 150.0, 0);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // The offsets are compared exactly. The section at 100 has the point at -0.05 that also goes
    // into the longitudinal profile, and one at 0.1 that does not, because a distance equal to the
    // limit is not nearer.
    EXPECT_EQ(Offsets(*first), (std::vector<double>{-5.0, -0.05, 0.1}));
    EXPECT_EQ(Offsets(*second), (std::vector<double>{0.1, 3.5}));
    EXPECT_DOUBLE_EQ(first->GetPoint(0).elevation, 50.12);
    EXPECT_DOUBLE_EQ(second->GetPoint(1).elevation, 49.9);
    EXPECT_FALSE(first->GetPointName(0).trimmed().isEmpty()) << "the points are numbered";
    KxProfile* longSection = profiles.GetProfile(axis, KxProfile::kLongSection, 0.0, 0);
    ASSERT_NE(longSection, nullptr);
    ASSERT_EQ(longSection->GetPointCount(), 1) << "only -0.05 lies nearer than 0.1";
    // The copied point keeps the station and height it has in its cross section.
    EXPECT_DOUBLE_EQ(longSection->GetPoint(0).station, 100.0);
    EXPECT_DOUBLE_EQ(longSection->GetPoint(0).elevation, 50.3);
    // Two cross sections and one longitudinal profile. A higher count would mean that a skip line
    // or an early point line had opened a section of its own.
    EXPECT_EQ(profiles.GetCount(), 3);
}
} // namespace kxprofdesyfiletest

using kxprofdesyfiletest::DesyFixture;
using kxprofdesyfiletest::ExpectSections;

TEST(KxProfDesyFile, LinesAreSkipLinesStationLinesOrContinuations)
{
    // Skip lines depend on the exact beginning: "66," and "66." are skipped but "66;" is not, and
    // "*" needs the two blanks behind it. All skip lines in the table also pass as station lines,
    // so a reader has to test for skipping first.
    const struct
    {
        const char* line;
        bool skip;
        bool station;
    } cases[] = {{"*  comment", true, true},
                 {"66,xyz", true, true},
                 {"66.", true, true},
                 {"-7 ", true, true},
                 {"*1 100.0", false, true},
                 {"66;", false, true},
                 {"X            1.0", false, false},
                 {" 1", false, true},
                 {"          100.0   1.0", false, true},
                 {"             -1.000   2.0", false, false},
                 {"", false, false}};
    for (const auto& c : cases) {
        const QString line = QString::fromLatin1(c.line);
        EXPECT_EQ(KxProfDesyFile::IsSkipLine(line), c.skip) << c.line;
        // Text soon after column 1 makes a station line, as in " 1". A lone character in column 1
        // followed by blanks does not, nor does an empty line.
        EXPECT_EQ(KxProfDesyFile::IsStationLine(line), c.station) << c.line;
    }
}

TEST(KxProfDesyFile, TheFixtureGivesTwoCrossSectionsAndTheNearAxisPoint)
{
    KxProfilesFacade profiles(nullptr);
    KxRecordingFeedback feedback;
    KxProfDesyFile file(feedback);
    // The import runs in a fixed order here: check the file, set the near-axis limit, Begin, Read,
    // Finish. The profiles are looked at only after Finish.
    ASSERT_TRUE(file.CheckFile(DesyFixture("sections.des")));
    KxProfExchangeImport import(profiles, QStringLiteral("Achse 1"), feedback);
    import.SetNearAxis(true, 0.1);
    ASSERT_TRUE(import.Begin());
    EXPECT_TRUE(file.Read(DesyFixture("sections.des"), import));
    import.Finish();
    ExpectSections(profiles, QStringLiteral("Achse 1"));
    EXPECT_TRUE(feedback.Questions().isEmpty()) << feedback.Messages().join(u'\n').toStdString();
}

TEST(KxProfDesyFile, AFieldThatIsNoNumberStopsWithFileLineAndReason)
{
    KxProfilesFacade profiles(nullptr);
    KxRecordingFeedback feedback;
    KxProfDesyFile file(feedback);
    // The check accepts this file although one of its fields is no number; that shows only when
    // Read reaches the field. A file without sections and one that does not exist are both refused
    // by the check.
    ASSERT_TRUE(file.CheckFile(DesyFixture("bad-number.des")));
    EXPECT_FALSE(file.CheckFile(DesyFixture("none.des")));
    EXPECT_FALSE(file.CheckFile(DesyFixture("missing.des")));
    KxProfExchangeImport import(profiles, QStringLiteral("A"), feedback);
    ASSERT_TRUE(import.Begin());
    // Finish still follows the failed Read, and the checks below apply to what remains after it.
    EXPECT_FALSE(file.Read(DesyFixture("bad-number.des"), import));
    import.Finish();
    // Reading stops at the first bad field, so there is one message and not one for each line.
    ASSERT_EQ(feedback.Messages().size(), 1);
    EXPECT_TRUE(feedback.Messages().front().contains(QStringLiteral("Zeile 2: Die Höhe")))
        << feedback.Messages().front().toStdString();
    EXPECT_EQ(profiles.GetProfile(QStringLiteral("A"), KxProfile::kLongSection, 0.0, 0), nullptr)
        << "no empty longitudinal profile stays behind";
}

// Runs the real dialog over a temporary installation. The modal driver answers dialogs from
// scripts that a test registers beforehand, and TearDown fails the test when a script was never
// used, so a dialog that does not open is noticed.
class KxProfDesyDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        kxtest::InstallUnder(app, installation.path() + u'/');
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
    }
    void TearDown() override
    {
        // The application must let go of the window before the members are destroyed, since the
        // window goes before the application.
        app.SetMainWnd(nullptr);
        EXPECT_TRUE(modal.unusedScripts().isEmpty()) << modal.unusedScripts().join(u'\n').toStdString();
    }

    QTemporaryDir installation;
    KxWinApp app;
    kxw::Wnd mainWindow;
    kxw::test::ModalDriver modal;
    KxRecordingFeedback feedback;
};

TEST_F(KxProfDesyDialogTest, TheCollectionImportsIntoTheNamedAlignmentAfterAskingForAName)
{
    using D = KxProfDesyDialog;
    KxProfilesFacade profiles(nullptr);
    // The script has to be registered before LoadFile, because the dialog runs modally inside that
    // call.
    modal.onModal(D::kTemplateId, [this](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("Import DESY Profile"));
        EXPECT_EQ(d.check(D::kNearAxisCheck), 1) << "ADD is on at first";
        EXPECT_EQ(d.text(D::kNearAxisDist), QStringLiteral("0.1"));
        EXPECT_TRUE(d.enabled(D::kNearAxisDist));
        // A name of blanks counts as empty: OK shows the message and leaves the dialog open, so
        // the script can type again. " Nord " is then accepted and trimmed to "Nord".
        d.type(D::kAxisBox, QStringLiteral("   "));
        d.click(IDOK);
        ASSERT_EQ(feedback.Messages(), QStringList{"Bitte geben Sie der Bezugsachse einen Namen."});
        EXPECT_EQ(feedback.Questions().front().question.module, QStringLiteral("ProfImEx"));
        d.type(D::kAxisBox, QStringLiteral(" Nord "));
        d.click(IDOK);
    });
    EXPECT_EQ(profiles.LoadFile(DesyFixture("sections.des"), KxProfExchange::kCodeDesy, feedback), 1);
    ExpectSections(profiles, QStringLiteral("Nord"));
    // The request for a name is the only question, so the import itself ran without one.
    EXPECT_EQ(feedback.Questions().size(), 1);

    KxRecordingFeedback refused;
    refused.AnswerNext(1); // load into the existing profiles
    EXPECT_EQ(profiles.LoadFile(DesyFixture("none.des"), KxProfExchange::kCodeDesy, refused), 0);
    // The first message is the question about the existing profiles and the second the refusal of
    // the file.
    ASSERT_EQ(refused.Messages().size(), 2);
    EXPECT_EQ(refused.Messages()[1],
              QStringLiteral("Die Datei %1 enthält keine Querprofile im DESY-Format").arg(DesyFixture("none.des")));
    // The count still includes the dialog of the first import, so 1 means that the second call
    // opened none.
    EXPECT_EQ(modal.dialogs().size(), 1) << "no dialog for a file without DESY profiles";
}
