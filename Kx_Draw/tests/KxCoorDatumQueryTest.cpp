// The reference system defined by the user: the definition sheet is a decision of the feedback (confirmed or not),
// its cancel brings the old definition back, and the questions of the tasks that need a system - asked again
// after each definition that leaves none, once for a reducing or a UTM system of the USA.

#include "KxCoorTestSupport.h"

#include "api/KxDatum.h"
#include "api/KxDatumDialogDecision.h"
#include "datum/KxDatumEllipsoids.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
KxDatumSystem DatumQuerySystem()
{
    KxDatumSystem system;
    system.name = QStringLiteral("ETRS89");
    system.ellipsoidName = QStringLiteral("14");
    KxDatumEllipsoids::Find(system.ellipsoidName, &system.a, &system.secondEccSq);
    return system;
}

/// UTM 32 in zones of 6 degrees from 177 W: a UTM system of the USA as the datum counts them.
void DefineUtmZones(KxDatum& datum)
{
    const double p[6] = {0.9996, 9.0, 6.0, 32500000.0, 0.0, 0.0};
    datum.SetParams(DatumQuerySystem(), 1, p);
}

/// Gauss-Krueger, third zone: complete, but no UTM system.
void DefineGk3(KxDatum& datum)
{
    datum.SetEllipsoid({6377397.155, 1.0 / 299.1528128});
    datum.SetTransverseMercator(9.0, 1.0, 3500000.0, 0.0, 0);
}

/// A feedback whose definition sheet applies the definitions in turn (then cancels) and records what it was given.
struct KxDatumSheet
{
    explicit KxDatumSheet(std::vector<std::function<void(KxDatum&)>> steps) : definitions(std::move(steps))
    {
        feedback.DecideWith([this](KxDecision& decision) {
            auto* sheet = dynamic_cast<KxDatumDialogDecision*>(&decision);
            if (!sheet) return false;
            shown.push_back({sheet->pageFlags, sheet->initialPage, sheet->datum.GetProjection(nullptr)});
            if (shown.size() > definitions.size()) return false;
            definitions[shown.size() - 1](sheet->datum);
            return true;
        });
    }
    struct Shown
    {
        unsigned pages, firstPage;
        int projection;
    };
    std::vector<std::function<void(KxDatum&)>> definitions;
    std::vector<Shown> shown;
    KxRecordingFeedback feedback;
};
} // namespace

TEST(KxCoorDatumQueryTest, WithoutCreateNothingIsMadeOrAsked)
{
    KxCoorBase project;
    KxDatumSheet sheet({DefineGk3});
    EXPECT_EQ(project.GetDatum(0, QString(), nullptr, sheet.feedback), nullptr);
    EXPECT_EQ(project.GetDatumPtr(), nullptr);
    EXPECT_TRUE(sheet.shown.empty());
    EXPECT_EQ(project.NeedDatum(3, sheet.feedback), 1) << "a task of another kind needs no system";
    EXPECT_TRUE(sheet.feedback.Questions().isEmpty());
}

TEST(KxCoorDatumQueryTest, ADefinedSystemSwitchesTheGeoidOffAndACancelledOneStaysUndefined)
{
    KxCoorBase project;
    project.SetShowOfItem(19, 1);
    KxDatumSheet cancelled({});
    ASSERT_NE(project.GetDatum(1, QStringLiteral("Projekt"), nullptr, cancelled.feedback), nullptr);
    EXPECT_EQ(project.GetDatumPtr()->IsValid(0), 0) << "the new system stays, undefined";
    EXPECT_EQ(project.GetShowOfItem(19), 1);
    ASSERT_EQ(cancelled.shown.size(), 1u);
    EXPECT_EQ(cancelled.shown[0].pages, 15u);
    EXPECT_EQ(cancelled.shown[0].firstPage, 1u);
    EXPECT_EQ(cancelled.feedback.Messages(),
              QStringList{QStringLiteral("Hinweis: Im Projekt ist bisher kein Koordinatensystem definiert!")});

    KxDatumSheet defined({DefineGk3});
    EXPECT_EQ(project.SetDatum(QString(), nullptr, defined.feedback), 1);
    EXPECT_EQ(project.GetDatumPtr()->IsValid(1), 1);
    EXPECT_EQ(project.GetShowOfItem(19), 0);
}

TEST(KxCoorDatumQueryTest, ACancelledRedefinitionKeepsTheOldSystem)
{
    KxCoorBase project;
    DefineGk3(*project.GetDatum(1));
    QString geoid;
    const QString before = project.GetDatumPtr()->GetDefinition(geoid);
    // The sheet changes the system and is then cancelled: the definition before comes back, without a note.
    KxRecordingFeedback feedback;
    feedback.DecideWith([](KxDecision& decision) {
        auto* sheet = dynamic_cast<KxDatumDialogDecision*>(&decision);
        if (sheet) DefineUtmZones(sheet->datum);
        return false;
    });
    EXPECT_EQ(project.QueryDatum(QString(), nullptr, 3, 2, feedback), 0);
    EXPECT_EQ(project.GetDatumPtr()->GetDefinition(geoid), before);
    EXPECT_TRUE(feedback.Messages().isEmpty());
}

TEST(KxCoorDatumQueryTest, TasksAskUntilTheSystemTheyNeedIsThereOrTheUserDeclines)
{
    struct Case
    {
        const char* what;
        int kind;
        std::vector<std::function<void(KxDatum&)>> definitions;
        std::vector<std::int64_t> answers;
        int result;
        int questions;
        int sheets;
    };
    const Case cases[] = {
        // A cancelled sheet of an undefined system notes it, which takes an answer of its own (1).
        {"kind 0: each cancelled sheet asks again until Nein", 0, {}, {1, 1, 1, 1, -2}, 0, 3, 2},
        {"kind 0: defined at the second sheet", 0, {[](KxDatum&) {}, DefineGk3}, {1, 1}, 1, 2, 2},
        {"kind 0: declined at once", 0, {DefineGk3}, {-2}, 0, 1, 0},
        {"kind 7: asked once, a cancelled sheet ends it", 7, {}, {1, 1}, 0, 1, 1},
        {"kind 7: a defined system can reduce", 7, {DefineGk3}, {1}, 1, 1, 1},
        {"kind 1: a system that is no UTM of the USA", 1, {DefineGk3}, {1, 1}, 0, 1, 1},
        {"kind 1: UTM zones from 177 W", 1, {DefineUtmZones}, {1}, 1, 1, 1},
    };
    for (const Case& c : cases) {
        KxCoorBase project;
        KxDatumSheet sheet(c.definitions);
        for (std::int64_t answer : c.answers)
            sheet.feedback.AnswerNext(answer);
        sheet.feedback.SetDefaultAnswer(-2);
        EXPECT_EQ(project.NeedDatum(c.kind, sheet.feedback), c.result) << c.what;
        EXPECT_EQ(sheet.shown.size(), static_cast<std::size_t>(c.sheets)) << c.what;
        // The note on a cancelled undefined system is a question of its own kind; count the task's questions.
        int asked = 0;
        for (const QString& message : sheet.feedback.Messages())
            if (message.startsWith(QStringLiteral("Die "))) ++asked;
        EXPECT_EQ(asked, c.questions) << c.what;
        if (c.kind == 1 && !sheet.shown.empty()) {
            EXPECT_EQ(sheet.shown[0].projection, 1) << "preset to UTM";
        }
    }
}

TEST(KxCoorDatumQueryTest, TheUtmQuestionNamesTheSystemOfTheUsa)
{
    KxCoorBase project;
    KxRecordingFeedback feedback;
    feedback.AnswerNext(-2);
    EXPECT_EQ(project.NeedDatum(1, feedback), 0);
    ASSERT_EQ(feedback.Messages().size(), 1);
    EXPECT_EQ(feedback.Messages()[0], QStringLiteral("Die Aufgabe setzt die Definition des UTM-Koordinatensystems USA "
                                                     "voraus.\n\nMöchten Sie das Koordinatensystem jetzt festlegen?"));
    EXPECT_EQ(project.GetDatumPtr(), nullptr) << "nothing made on Nein";
}
