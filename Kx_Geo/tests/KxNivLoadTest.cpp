// The observations from levelling data (KxObsLevelLoad::Load over KxNivData): the fixture
// tests/data/nivfile/written.z gives the stations BM1, BM2 and BM3 of levelled height differences. Loaded twice
// (the held stations kept, "add" answered), the second load adds nothing, names every station in the error file
// and ends with 21295; after a load only the levelled stations are selected; the project's steps run in order.

#include "KxPtCalcTaskProject.h"
#include "KxTestEnv.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "niv/KxNivData.h"
#include "obs/KxObsData.h"
#include "obs/KxObsUndoLog.h"
#include "obsanalysis/KxObsLevelLoad.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kxnivloadtest
{
/// The answer "add to the held observations" of the load question.
constexpr std::int64_t kAddAnswer = -3;

/// Reads the fixture as the selection and records every step of the project.
class RecordingSteps : public KxObsLevelLoad::Steps
{
public:
    bool Select(KxNivData& data, KxFeedback& feedback) override
    {
        calls << QStringLiteral("Select");
        if (!select) return false;
        const QString path = QFileInfo(file).isAbsolute() ? file : kxtest::DataPath(QStringLiteral("nivfile/") + file);
        const bool read = data.Read(path, feedback);
        data.SetCheckOption(check);
        return read;
    }
    void Reduce(KxObsData& store, double distance, double direction, double height, double zenith) override
    {
        calls << QStringLiteral("Reduce %1 %2 %3 %4 (%5)")
                     .arg(distance)
                     .arg(direction)
                     .arg(height)
                     .arg(zenith)
                     .arg(store.GetStationCount());
    }
    void Check(KxObsData& store) override { calls << QStringLiteral("Check (%1)").arg(store.GetStationCount()); }
    void Show(KxObsData& store) override { calls << QStringLiteral("Show (%1)").arg(store.GetStationCount()); }
    void ShowList() override { calls << QStringLiteral("ShowList"); }
    void SetName(const QString& path) override { calls << QStringLiteral("SetName ") + QFileInfo(path).fileName(); }

    QString file = QStringLiteral("written.z");
    bool select = true;
    bool check = false;
    QStringList calls;
};

KxObsStationRecord TachymetricStation()
{
    KxObsTarget t;
    t.name = QStringLiteral("A");
    t.flags = kxObsDistance | kxObsDirection;
    t.e = 40;
    t.hz = 100;
    t.sigmaE = 0.003;
    KxObsTarget second = t;
    second.name = QStringLiteral("B");
    second.hz = 180;
    return {QStringLiteral("T1"), QString(), {t, second}, true};
}

/// A store holding T1; the load question will be answered with `answer`.
struct HeldStore
{
    explicit HeldStore(std::int64_t answer = kAddAnswer)
    {
        EXPECT_EQ(store.AddStation(TachymetricStation(), true, feedback), 1);
        store.SetModified(0);
        feedback.AnswerNext(answer);
    }
    KxObsUndoLog undo;
    KxObsData store{nullptr, &undo};
    KxRecordingFeedback feedback;
};

QStringList StationNames(const KxObsData& store)
{
    QStringList names;
    for (const KxObsStationRecord& station : store.GetStations()) names << station.name;
    return names;
}
} // namespace kxnivloadtest

using kxnivloadtest::RecordingSteps;
using kxnivloadtest::StationNames;

TEST(KxNivLoad, TheSameLevellingLoadedTwiceAddsNothingTheSecondTime)
{
    KxObsUndoLog undo;
    KxObsData store(nullptr, &undo);
    RecordingSteps steps;
    KxNivData data(nullptr, KxCoreServices::Get().GetReports(1));
    KxRecordingFeedback first;
    ASSERT_EQ(KxObsLevelLoad::Load(store, data, steps, first), 1);
    EXPECT_EQ(StationNames(store), QStringList({"BM1", "BM2", "BM3"}));
    EXPECT_TRUE(first.Notes().isEmpty());
    EXPECT_TRUE(first.Questions().isEmpty()) << "an empty store is not asked and nothing was refused";
    EXPECT_EQ(store.GetModified(), 1u);

    KxRecordingFeedback second;
    second.AnswerNext(kxnivloadtest::kAddAnswer);
    KxNivData again(nullptr, KxCoreServices::Get().GetReports(1));
    ASSERT_EQ(KxObsLevelLoad::Load(store, again, steps, second), 1);
    EXPECT_EQ(StationNames(store), QStringList({"BM1", "BM2", "BM3"})) << "nothing added";
    EXPECT_EQ(second.Notes().size(), 3) << "every station named in the error file";
    ASSERT_EQ(second.Questions().size(), 2);
    EXPECT_EQ(second.Questions()[0].question.textId, 21276u) << "replace or add to the held stations";
    EXPECT_EQ(second.Questions()[1].question.textId, 21295u);
}

TEST(KxNivLoad, OnlyTheLevelledStationsStaySelected)
{
    kxnivloadtest::HeldStore held;
    KxObsData& store = held.store;
    KxRecordingFeedback& feedback = held.feedback;
    RecordingSteps steps;
    KxNivData data(nullptr, KxCoreServices::Get().GetReports(1));
    ASSERT_EQ(KxObsLevelLoad::Load(store, data, steps, feedback), 1);
    EXPECT_EQ(StationNames(store), QStringList({"T1", "BM1", "BM2", "BM3"})) << "in the project's name order";
    EXPECT_EQ(store.GetSelection(), QList<bool>({false, true, true, true}));
    EXPECT_TRUE(store.HasObsType(kxObsKindLevelled));
    EXPECT_TRUE(feedback.Notes().isEmpty());
}

TEST(KxNivLoad, TheStepsOfTheProjectInOrder)
{
    // The new stations alone are reduced, checked (when asked) and shown; all of them are reduced again.
    struct Case
    {
        bool check;
        QStringList calls;
    } cases[] = {
        {false,
         {"Select", "Reduce -1 -1 -1 -1 (3)", "Show (3)", "Reduce 0.01 -1 1e-06 -1 (4)", "ShowList",
          "SetName written.z"}},
        {true,
         {"Select", "Reduce -1 -1 -1 -1 (3)", "Check (3)", "Show (3)", "Reduce 0.01 -1 1e-06 -1 (4)", "ShowList",
          "SetName written.z"}},
    };
    for (const Case& c : cases) {
        kxnivloadtest::HeldStore held;
        RecordingSteps steps;
        steps.check = c.check;
        KxNivData data(nullptr, KxCoreServices::Get().GetReports(1));
        ASSERT_EQ(KxObsLevelLoad::Load(held.store, data, steps, held.feedback), 1) << c.check;
        EXPECT_EQ(steps.calls, c.calls) << c.check;
    }
}

TEST(KxNivLoad, NothingIsLoadedWithoutData)
{
    // A cancelled selection, a file that cannot be read, a load the user stops and a file without sections leave
    // the held station alone.
    struct Case
    {
        const char* what;
        bool select;
        QString file;
        std::int64_t answer;
        int result;
    };
    // A line record alone.
    QTemporaryDir dir;
    const QString headers = dir.filePath(QStringLiteral("headers.z"));
    QFile out(headers);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("   1 15 0004711               L8\r\n");
    out.close();
    const Case cases[] = {
        {"cancelled", false, QStringLiteral("written.z"), kxnivloadtest::kAddAnswer, 0},
        {"missing file", true, QStringLiteral("missing.z"), kxnivloadtest::kAddAnswer, 0},
        {"load stopped", true, QStringLiteral("written.z"), 2, 0},
        {"no sections", true, headers, kxnivloadtest::kAddAnswer, 0},
    };
    for (const Case& c : cases) {
        kxnivloadtest::HeldStore held(c.answer);
        KxObsData& store = held.store;
        RecordingSteps steps;
        steps.select = c.select;
        steps.file = c.file;
        KxNivData data(nullptr, KxCoreServices::Get().GetReports(1));
        EXPECT_EQ(KxObsLevelLoad::Load(store, data, steps, held.feedback), c.result) << c.what;
        EXPECT_EQ(StationNames(store), QStringList({"T1"})) << c.what;
        EXPECT_EQ(store.GetModified(), 0u) << c.what;
        EXPECT_FALSE(steps.calls.contains(QStringLiteral("ShowList"))) << c.what;
    }
}

// Damaged records of the levelling file are told in the error file while it is read; the load's summary then
// sends the user there (21295) although every section it could build was added, and also when none was left.
TEST(KxNivLoad, DamagedRecordsBringTheSummary)
{
    QTemporaryDir dir;
    const QString broken = dir.filePath(QStringLiteral("broken.z"));
    QFile out(broken);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("  10 25 0000000              BM1     25.5000     1.23450      0.0000  |\r\n"
              "  11 26 0000000              BM2     24.0000     0.9\r\n");
    out.close();
    struct Case
    {
        QString file;
        int result;
        QStringList stations;
    };
    const Case cases[] = {
        {QStringLiteral("damaged.z"), 1, {"BM2", "BM3"}},
        {broken, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        KxObsUndoLog undo;
        KxObsData store(nullptr, &undo);
        RecordingSteps steps;
        steps.file = c.file;
        KxNivData data(nullptr, KxCoreServices::Get().GetReports(1));
        KxRecordingFeedback feedback;
        EXPECT_EQ(KxObsLevelLoad::Load(store, data, steps, feedback), c.result);
        EXPECT_EQ(StationNames(store), c.stations);
        EXPECT_EQ(data.GetDamagedRecordCount(), c.result == 1 ? 2 : 1);
        EXPECT_TRUE(feedback.Notes().isEmpty()) << "no station refused";
        ASSERT_EQ(feedback.Questions().size(), 1);
        EXPECT_EQ(feedback.Questions()[0].question.textId, 21295u);
    }
}

namespace kxnivloadtest
{
class NamedProject : public KxPtCalcTaskProject
{
public:
    explicit NamedProject(QString full, QString plain) : m_full(std::move(full)), m_plain(std::move(plain)) {}
    QString GetName(int full) const override { return full ? m_full : m_plain; }

private:
    QString m_full, m_plain;
};
} // namespace kxnivloadtest

TEST(KxNivLoad, TheFileNameWithoutALevellingFile)
{
    struct Case
    {
        const char* full;
        const char* plain;
        const char* expected;
    } cases[] = {
        {"/data/Muster.KX", "Muster", "/data/Muster.Z"},
        {"/data/Muster", "Muster", "/data/Muster.Z"},
        {"", "Muster", "Muster"},
    };
    for (const Case& c : cases) {
        kxnivloadtest::NamedProject project(QString::fromLatin1(c.full), QString::fromLatin1(c.plain));
        EXPECT_EQ(KxNivData(&project, KxCoreServices::Get().GetReports(1)).GetFileName(),
                  QString::fromLatin1(c.expected))
            << c.full;
    }
    EXPECT_TRUE(KxNivData(nullptr, KxCoreServices::Get().GetReports(1)).GetFileName().isEmpty());
}
