// The VIS-All exporter's set-up and release over the recording double: what the constructor gathers (document name,
// first feature number against Python's integer arithmetic, progress share, terrain model taken, never made) and the
// calls the release makes, in order, for VIS-All versions before and from 2500.

#include "KxDtmTargetProject.h"
#include "platform/KxStringTable.h"
#include "testsupport/KxManualClock.h"
#include "testsupport/KxVisAllRecorder.h"
#include "visall/KxVisAll.h"

#include <gtest/gtest.h>

#include <QTimeZone>

namespace kxvisalltest
{
// The position in the list selects the kind and the value its switch. A value of 2 does not count
// as on, as the progress cases show.
KxUIntArray Switches(std::initializer_list<std::uint64_t> values)
{
    KxUIntArray switches;
    for (std::uint64_t value : values)
        switches.Add(value);
    return switches;
}

// The chain that switches the feature types' state back off, as the release makes it.
const QStringList kSwitchOffCalls{
    QStringLiteral("app.QueryInterface {55495DF1-738E-45DC-A635-44F65A9E92AD}"),
    QStringLiteral("{55495DF1-738E-45DC-A635-44F65A9E92AD}.GetObject 7"),
    QStringLiteral("slot7.QueryInterface {624C1611-2AB2-4014-951A-B121C488E7DE}"),
    QStringLiteral("{624C1611-2AB2-4014-951A-B121C488E7DE}.GetObject 8"),
    QStringLiteral("slot8.QueryInterface {D960D6F8-0136-40CD-9678-0309B5B02C23}"),
    QStringLiteral("{D960D6F8-0136-40CD-9678-0309B5B02C23}.QueryInterface {81ED04C6-0C78-4C35-ACD1-891F931E9722}"),
    QStringLiteral("{81ED04C6-0C78-4C35-ACD1-891F931E9722}.Call 7 0"),
    QStringLiteral("{81ED04C6-0C78-4C35-ACD1-891F931E9722}.Release"),
    QStringLiteral("{D960D6F8-0136-40CD-9678-0309B5B02C23}.Release"),
    QStringLiteral("slot8.Release"),
    QStringLiteral("{624C1611-2AB2-4014-951A-B121C488E7DE}.Release"),
    QStringLiteral("slot7.Release"),
    QStringLiteral("{55495DF1-738E-45DC-A635-44F65A9E92AD}.Release"),
};

// Returns the calls of one exporter's whole life. The recorder is declared outside the inner block
// because it must outlive the exporter, and the log is read after the block so that it includes
// what the destructor does.
QStringList ReleaseLog(int version, const QString& refused = QString())
{
    KxVisAllRecorder vis;
    vis.Refuse(refused);
    {
        // Declared before the exporter, so the project is destroyed after it and its pointer stays
        // valid during the release.
        KxDtmTargetProject project;
        KxVisAll exporter(nullptr, version, &project, 1, Switches({1, 0, 0}), nullptr, QString());
        // Attach hands over both references. The exporter gives them back in its destructor, and
        // no one else here releases them.
        exporter.Attach(vis.Make(QStringLiteral("app")), vis.Make(QStringLiteral("second")));
    }
    EXPECT_EQ(vis.OpenReferences(), 0) << "every reference given back";
    return vis.Log();
}
} // namespace kxvisalltest

TEST(KxVisAll, FromVersion2500TheReleaseSwitchesTheFeatureTypesStateOffBeforeReleasingTheInterfaces)
{
    using namespace kxvisalltest;
    // The chain starts with a query on "app", so it has to run while that interface is still held.
    // Inside the chain the references go back in the reverse order of getting them.
    QStringList expected = kSwitchOffCalls;
    expected << QStringLiteral("app.Release") << QStringLiteral("second.Release");
    // 2500 is the first version with the chain; 3100 stands for a later one.
    EXPECT_EQ(ReleaseLog(2500), expected);
    EXPECT_EQ(ReleaseLog(3100), expected);
}

TEST(KxVisAll, BeforeVersion2500TheReleaseOnlyReleasesTheInterfaces)
{
    using namespace kxvisalltest;
    // The last version below the limit: the log has no query at all, just the two releases.
    EXPECT_EQ(ReleaseLog(2499), (QStringList{QStringLiteral("app.Release"), QStringLiteral("second.Release")}));
}

TEST(KxVisAll, ARefusedCallEndsTheSwitchOffReleasingWhatItGotAndStillReleasesTheInterfaces)
{
    using namespace kxvisalltest;
    // The third call of the chain is refused. It appears in the log but yields no interface, so
    // there is no release for it; only slot7 and the interface it came from are given back.
    const QString refused = QStringLiteral("slot7.QueryInterface {624C1611-2AB2-4014-951A-B121C488E7DE}");
    const QStringList expected{
        kSwitchOffCalls[0], kSwitchOffCalls[1], refused,
        QStringLiteral("slot7.Release"), QStringLiteral("{55495DF1-738E-45DC-A635-44F65A9E92AD}.Release"),
        QStringLiteral("app.Release"), QStringLiteral("second.Release")};
    EXPECT_EQ(ReleaseLog(2500, refused), expected);
}

TEST(KxVisAll, WithoutApplicationInterfaceOnlyTheSecondIsReleasedAndWithoutEitherNothingIsCalled)
{
    using namespace kxvisalltest;
    KxVisAllRecorder vis;
    {
        KxVisAll exporter(nullptr, 2500, nullptr, 0, Switches({}), nullptr, QString());
        // The version would call for the switch-off, but without the application interface there
        // is nothing to start the chain from. The missing project must not matter either.
        exporter.Attach(nullptr, vis.Make(QStringLiteral("second")));
    }
    EXPECT_EQ(vis.Log(), QStringList{QStringLiteral("second.Release")});
    {
        // Attach is not called here, so the destructor meets two null interfaces. The log must
        // still hold only the entry from the block above.
        KxVisAll exporter(nullptr, 2500, nullptr, 0, Switches({}), nullptr, QString());
    }
    EXPECT_EQ(vis.Log(), QStringList{QStringLiteral("second.Release")});
}

TEST(KxVisAll, TheDocumentNameIsTheProjectsNameWithUnderscoresForHyphens)
{
    using namespace kxvisalltest;
    struct Case
    {
        const char* project;
        const char* document;
    };
    // Hyphens at the start, in the middle and at the end are all replaced; a name without any, or
    // an empty one, passes unchanged.
    const Case cases[] = {{"A-B", "A_B"}, {"-Bau-2-", "_Bau_2_"}, {"Ohne", "Ohne"}, {"", ""}};
    for (const Case& c : cases)
    {
        KxDtmTargetProject project;
        // The name has to be set before the exporter is made, because the constructor takes it
        // over.
        project.name = QString::fromUtf8(c.project);
        KxVisAll exporter(nullptr, 2500, &project, 1, Switches({1}), nullptr, QString());
        EXPECT_EQ(exporter.GetDocumentName(), QString::fromUtf8(c.document)) << c.project;
    }
}

TEST(KxVisAll, TheNumberBaseIsTheClocksSecondsTimes1024In32BitsWithBit31Cleared)
{
    // Expected values: Python's (t * 1024) % 2**32 & 0x7FFFFFFF.
    struct Case
    {
        std::int64_t seconds;
        std::int32_t base;
    };
    // 2097151 * 1024 = 2^31 - 1024 is the largest result. One second more gives exactly 2^31,
    // whose only bit is cleared, leaving 0. 4194309 * 1024 = 2^32 + 5120 wraps to 5120. The base
    // therefore repeats after 2097152 seconds, about 24 days.
    const Case cases[] = {{0, 0},
                          {1, 1024},
                          {2097151, 2147482624},
                          {2097152, 0},
                          {4194309, 5120},
                          {1705312800, 336101376},
                          {1798963200, 1744830464}};
    for (const Case& c : cases)
        EXPECT_EQ(KxVisAll::NumberBaseOf(c.seconds), c.base) << c.seconds;

    // The clock must exist before the exporter, whose constructor reads the time. It stands at the
    // sixth case above, so the same base is expected.
    kxw::ManualClock clock(1'000'000, QDateTime::fromSecsSinceEpoch(1705312800, QTimeZone::utc()));
    KxVisAll exporter(nullptr, 2500, nullptr, 1, kxvisalltest::Switches({1}), nullptr, QString());
    EXPECT_EQ(exporter.GetNumberBase(), 336101376) << "from the suite's clock";
    EXPECT_GE(exporter.GetNumberBase(), 0);
}

TEST(KxVisAll, EachSwitchedOnKindTakesItsShareOfTheProgressAndNoneSharesNothing)
{
    using namespace kxvisalltest;
    struct Case
    {
        KxUIntArray switches;
        double share;
    };
    // The share is 1 divided by the number of switches equal to 1: two give 0.5, five give 0.2. In
    // {0, 2, 1} only the last counts, hence 1.0. With none switched on the result is 0 instead of
    // a division by zero.
    const Case cases[] = {{Switches({1, 0, 1}), 0.5},
                          {Switches({1, 1, 1, 0, 1, 1}), 0.2},
                          {Switches({0, 2, 1}), 1.0},
                          {Switches({0, 0, 0}), 0.0},
                          {Switches({}), 0.0}};
    for (const Case& c : cases)
    {
        KxVisAll exporter(nullptr, 2500, nullptr, 1, c.switches, nullptr, QString());
        EXPECT_DOUBLE_EQ(exporter.GetProgressShare(), c.share) << c.switches.GetSize();
        EXPECT_EQ(exporter.GetProgressDone(), 0.0);
    }
}

TEST(KxVisAll, TheConstructorTakesTheRunsSettingsAndTheProjectsTerrainModelWithoutMakingOne)
{
    using namespace kxvisalltest;
    KxDtmTargetProject project;
    {
        KxVisAll exporter(nullptr, 2500, &project, 0, Switches({0, 1, 1, 0}), nullptr, QStringLiteral("/arbeit/"));
        // The project has no terrain model yet. The constructor may only look for one, so the
        // project must still be without it afterwards.
        EXPECT_EQ(exporter.GetTerrainModel(), nullptr);
        EXPECT_EQ(project.Dtm(), nullptr) << "no terrain model made for the run";
        EXPECT_EQ(exporter.IsNewDocument(), 0);
        // The three terrain switches are the first three values of the list, here 0, 1 and 1.
        EXPECT_EQ(exporter.GetTerrainSwitch(0), 0);
        EXPECT_EQ(exporter.GetTerrainSwitch(1), 1);
        EXPECT_EQ(exporter.GetTerrainSwitch(2), 1);
        EXPECT_EQ(exporter.GetFolder(), QStringLiteral("/arbeit/"));
        EXPECT_DOUBLE_EQ(exporter.GetFactor(), 0.1);
        EXPECT_EQ(exporter.IsCancelled(), 0);
        EXPECT_EQ(exporter.GetLayerName(0), QStringLiteral("DGM-Höhenlinien"));
        EXPECT_EQ(exporter.GetLayerName(1), QStringLiteral("DGM-Linien"));
        EXPECT_EQ(exporter.GetLayerName(2), QStringLiteral("DGM-Bruchkanten"));
    }
    // Now the project owns a model before the exporter is made, and the exporter must hold that
    // same object, not a second one.
    project.MakeFacade(KxCoorFacadeKind::Dtm);
    KxVisAll exporter(nullptr, 2500, &project, 1, Switches({1}), nullptr, QString());
    EXPECT_EQ(exporter.GetTerrainModel(), project.Dtm());
    EXPECT_EQ(exporter.IsNewDocument(), 1);
}
