// BAW-41 waterway profiles from the fixtures of tests/data/profformats/baw41 (written by make-baw41-fixtures.py
// from the word layout): each block of the checked waterway becomes a straight alignment from its null point to its
// direction point and the longitudinal profile of that name with the block's points; the name keeps the 2nd to 9th
// characters of the identifier written as "#####.####" (12345.6 gives 2345.600); blocks of another waterway or
// without PRGX give nothing; points run on across lines; a value that is no number stops the reading with file,
// line and reason. Through the collection (code 112) the dialog shows the waterway and imports on OK; a file
// without a waterway number shows 17041 with its path and no dialog.

#include "profile/formats/KxProfBaw41File.h"

#include "KxTestEnv.h"
#include "api/KxProfile.h"
#include "api/KxProject.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxIds.h"
#include "platform/KxWnd.h"
#include "profile/KxProfilesFacade.h"
#include "profile/formats/KxProfExchange.h"
#include "profile/formats/ui/KxProfBaw41Dialog.h"
#include "tests/KxTestInstallation.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTestProject.h"
#include "testsupport/KxUiProbe.h"

#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace kxprofbaw41filetest
{
// Joins the name to the fixture folder and does not look whether the file is there; the case with
// missing.b41 needs a path to nothing.
QString BawFixture(const char* name)
{
    return kxtest::DataPath(QStringLiteral("profformats/baw41/") + QString::fromLatin1(name));
}

// Both facades come from the same project. The reader is handed the profiles facade alone, yet the
// alignments it makes turn up in the axes facade, so the tests read results from both sides.
class KxProfBaw41FileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // MakeFacade is asked by kind and its result cast down; a facade of another class would
        // come out as null, and the assertions below end the test before a null facade is used.
        // The fixture does not delete the facades.
        profiles = dynamic_cast<KxProfilesFacade*>(project->MakeFacade(KxCoorFacadeKind::Profiles));
        axes = dynamic_cast<KxAxesFacade*>(project->MakeFacade(KxCoorFacadeKind::Axes));
        ASSERT_NE(profiles, nullptr);
        ASSERT_NE(axes, nullptr);
    }
    // Names in the order of their index with repeats kept, so one comparison checks order, number
    // and duplicates together.
    QStringList AxisNames() const
    {
        QStringList names;
        for (std::int64_t k = 0; k < axes->GetCount(); ++k)
            names << axes->GetName(k);
        return names;
    }

    KxTestProject project;
    KxProfilesFacade* profiles = nullptr;
    KxAxesFacade* axes = nullptr;
    KxRecordingFeedback feedback;
};
} // namespace kxprofbaw41filetest

using kxprofbaw41filetest::BawFixture;
using kxprofbaw41filetest::KxProfBaw41FileTest;

TEST(KxProfBaw41File, TheNameKeepsTheSecondToNinthCharactersOfTheIdentifier)
{
    // The pattern fills ten characters with leading blanks, and the blanks left after the cut are
    // dropped. The cut does not round: 12.3456 stands as three blanks and 12.3456, the 2nd to 9th
    // characters end at the third decimal, and 12.345 remains instead of 12.346.
    const std::pair<double, const char*> cases[] = {
        {12345.6, "2345.600"}, {1234.5, "1234.500"}, {12.3456, "12.345"}, {7.0, "7.000"}, {-12.5, "-12.500"}};
    for (const auto& [identifier, name] : cases)
        EXPECT_EQ(KxProfBaw41File::BlockName(identifier), QString::fromLatin1(name)) << identifier;
    // Point numbers are right-aligned to a fixed width and have at least two digits: 3 becomes 03,
    // while 123 keeps its three digits and has one leading blank less.
    EXPECT_EQ(KxProfBaw41File::PointName(3), QStringLiteral("              03"));
    EXPECT_EQ(KxProfBaw41File::PointName(123), QStringLiteral("             123"));
}

TEST_F(KxProfBaw41FileTest, BlocksOfTheWaterwayBecomeAlignmentsAndLongitudinalProfiles)
{
    KxProfBaw41File file(feedback);
    // The check has to come before the reading: it finds the waterway, here 3901, by which the
    // reading then picks its blocks.
    ASSERT_TRUE(file.CheckFile(BawFixture("waterways.b41")));
    EXPECT_EQ(file.GetWaterway(), 3901) << "the WSTR before the first block does not count";
    ASSERT_TRUE(file.Read(BawFixture("waterways.b41"), *profiles, nullptr));
    EXPECT_EQ(file.GetAxisCount(), 3);
    // The six points are 3 of 2345.600, 2 of 1234.500 and so 1 of 12.345; points of skipped blocks
    // are not counted.
    EXPECT_EQ(file.GetPointCount(), 6);
    EXPECT_EQ(AxisNames(), (QStringList{"2345.600", "1234.500", "12.345"}));
    EXPECT_EQ(profiles->GetCount(), 3) << "the blocks of waterway 3902 and without PRGX give nothing";

    // The first straight runs along x and the other two along y, so exchanged coordinates or
    // exchanged ends would show.
    const struct
    {
        const char* name;
        double x1, y1, x2, y2;
    } lines[] = {{"2345.600", 3500000.0, 5800000.0, 3500100.0, 5800000.0},
                 {"1234.500", 100.0, 200.0, 100.0, 300.0},
                 {"12.345", 10.0, 20.0, 10.0, 50.0}};
    for (const auto& line : lines) {
        const KxAxis* axis = axes->GetAxis(QString::fromLatin1(line.name));
        ASSERT_NE(axis, nullptr) << line.name;
        // With a single element the start and end of element 0 are the ends of the whole
        // alignment, which makes the four comparisons below sufficient.
        ASSERT_EQ(axis->GetHzElementCount(), 1) << line.name;
        KxPoint start;
        KxPoint end;
        axis->GetElementStart(0, &start, nullptr, nullptr);
        axis->GetElementEnd(0, &end, nullptr, nullptr);
        EXPECT_NEAR(start.x, line.x1, 1e-6) << line.name;
        EXPECT_NEAR(start.y, line.y1, 1e-6) << line.name;
        EXPECT_NEAR(end.x, line.x2, 1e-6) << line.name;
        EXPECT_NEAR(end.y, line.y2, 1e-6) << line.name;
    }

    // A longitudinal profile is looked up with station 0.0; the real stations belong to its
    // points.
    KxProfile* first = profiles->GetProfile(QStringLiteral("2345.600"), KxProfile::kLongSection, 0.0, 0);
    ASSERT_NE(first, nullptr);
    const struct
    {
        double station, offset, elevation;
        const char* name;
    } points[] = {{0.0, -1.5, 12.34, "01"}, {5.0, 0.25, 11.9, "02"}, {10.0, 0.0, 10.5, "03"}};
    ASSERT_EQ(first->GetPointCount(), 3) << "the third point's values stand on two lines";
    for (std::int64_t k = 0; k < 3; ++k) {
        // The name is trimmed for the comparison because it is stored padded to kNameLength, which
        // is checked separately. Flags 7 are those the BPO export tests give to their complete
        // points.
        const PTPROF& point = first->GetPoint(k);
        EXPECT_DOUBLE_EQ(point.station, points[k].station);
        EXPECT_DOUBLE_EQ(point.offset, points[k].offset);
        EXPECT_DOUBLE_EQ(point.elevation, points[k].elevation);
        EXPECT_EQ(point.name.trimmed(), QString::fromLatin1(points[k].name));
        EXPECT_EQ(point.name.size(), KxProfile::kNameLength);
        EXPECT_EQ(point.flags, 7u);
    }
    KxProfile* second = profiles->GetProfile(QStringLiteral("1234.500"), KxProfile::kLongSection, 0.0, 0);
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(second->GetPointCount(), 2);
    EXPECT_DOUBLE_EQ(second->GetPoint(1).station, 4.0) << "lower-case keywords and decimal commas";
    EXPECT_DOUBLE_EQ(second->GetPoint(1).offset, 5.0);
    EXPECT_DOUBLE_EQ(second->GetPoint(1).elevation, 6.0);
    // Blocks that give nothing are skipped silently: neither the foreign waterway nor the missing
    // PRGX raises a message.
    EXPECT_TRUE(feedback.Questions().isEmpty()) << feedback.Messages().join(u'\n').toStdString();
}

TEST_F(KxProfBaw41FileTest, ImportingTwiceAppendsASecondAlignmentOfEachName)
{
    // A new reader for each pass, so nothing is carried over in the reader itself and a doubling
    // can come only from what the project already holds.
    for (int pass = 0; pass < 2; ++pass) {
        KxProfBaw41File file(feedback);
        ASSERT_TRUE(file.CheckFile(BawFixture("waterways.b41")));
        ASSERT_TRUE(file.Read(BawFixture("waterways.b41"), *profiles, nullptr));
    }
    // Alignments are appended without regard to their names, while profiles are found again by
    // name. Two passes therefore give 3 + 3 alignments but still 3 profiles.
    EXPECT_EQ(AxisNames(), (QStringList{"2345.600", "1234.500", "12.345", "2345.600", "1234.500", "12.345"}));
    EXPECT_EQ(profiles->GetCount(), 3);
    EXPECT_EQ(profiles->GetProfile(QStringLiteral("2345.600"), KxProfile::kLongSection, 0.0, 0)->GetPointCount(), 3)
        << "the points again are the same points";
}

TEST_F(KxProfBaw41FileTest, AValueThatIsNoNumberStopsWithFileLineAndReason)
{
    KxProfBaw41File file(feedback);
    // The check passes although a value further down is bad, because the waterway number can be
    // found; the bad value comes to light in the reading.
    ASSERT_TRUE(file.CheckFile(BawFixture("bad-number.b41")));
    EXPECT_FALSE(file.Read(BawFixture("bad-number.b41"), *profiles, nullptr));
    // Tells a file that was opened and then failed from one that could not be opened; the missing
    // file of the next test gives false here.
    EXPECT_TRUE(file.WasOpened());
    EXPECT_EQ(file.GetPointCount(), 1) << "what was read before stays";
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions().front().question.textId, KxProfExchange::kBadLineText);
    const QString message = feedback.Messages().front();
    // Looks for the three variable parts, file name, line and the offending word, and leaves the
    // rest of the wording open.
    EXPECT_TRUE(message.contains(QStringLiteral("bad-number.b41")) && message.contains(QStringLiteral("Zeile 3")) &&
                message.contains(QStringLiteral("\"X5\"")))
        << message.toStdString();
}

TEST_F(KxProfBaw41FileTest, AFileWithoutWaterwayNumberIsNoBaw41File)
{
    KxProfBaw41File file(feedback);
    // A file without a number and a file that does not exist are refused alike and without a
    // message. Telling the user is left to the caller, as the refused load in the last test shows.
    EXPECT_FALSE(file.CheckFile(BawFixture("none.b41")));
    EXPECT_FALSE(file.CheckFile(BawFixture("missing.b41")));
    EXPECT_FALSE(file.Read(BawFixture("missing.b41"), *profiles, nullptr));
    EXPECT_FALSE(file.WasOpened());
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

TEST_F(KxProfBaw41FileTest, TheCollectionShowsTheDialogAndImportsOnOk)
{
    // Locals are destroyed in reverse order, so the installation folder outlives the application
    // that was set up under it.
    QTemporaryDir installation;
    KxWinApp app;
    kxw::Wnd mainWindow;
    kxtest::InstallUnder(app, installation.path() + u'/');
    mainWindow.Create(new QWidget);
    app.SetMainWnd(&mainWindow);
    kxw::test::ModalDriver modal;
    // The script must be in place before LoadFile, since the dialog runs inside that call and is
    // answered there.
    modal.onModal(KxProfBaw41Dialog::kTemplateId, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("Import Profile BAW-41"));
        EXPECT_EQ(d.text(KxProfBaw41Dialog::kWaterwayText),
                  QStringLiteral("Die Profile der Wasserstraße 3901 werden als Längsprofile importiert."));
        // The box for making alignments is checked from the start, and the script leaves it so;
        // the three alignments counted after the load depend on it.
        EXPECT_EQ(d.check(KxProfBaw41Dialog::kGenerateAxes), 1);
        d.click(IDOK);
    });
    EXPECT_EQ(profiles->LoadFile(BawFixture("waterways.b41"), KxProfExchange::kCodeBaw41, feedback), 1);
    EXPECT_EQ(profiles->GetCount(), 3);
    EXPECT_EQ(axes->GetCount(), 3);
    EXPECT_EQ(profiles->GetModified(), 1);

    // A separate recorder, so its messages count from zero. The first load left three profiles,
    // hence the question answered with 1 comes as message 0 and the refusal as message 1.
    KxRecordingFeedback refused;
    refused.AnswerNext(1); // load into the existing profiles
    EXPECT_EQ(profiles->LoadFile(BawFixture("none.b41"), KxProfExchange::kCodeBaw41, refused), 0);
    ASSERT_EQ(refused.Messages().size(), 2);
    EXPECT_EQ(refused.Messages()[1],
              QStringLiteral("Die Datei %1 enthält keine Profile im BAW-41-Format").arg(BawFixture("none.b41")));
    EXPECT_EQ(refused.Questions()[1].question.module, QStringLiteral("ProfImEx"));
    EXPECT_EQ(modal.dialogs().size(), 1) << "no dialog for a file without BAW-41 profiles";
    EXPECT_TRUE(modal.unusedScripts().isEmpty());
    // The window is destroyed before the application, which would otherwise keep a pointer to it.
    app.SetMainWnd(nullptr);
}
