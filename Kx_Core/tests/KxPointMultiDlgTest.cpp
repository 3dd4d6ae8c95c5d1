// The multiple-point dialog: the decision and the result point for each choice, the height choice apart
// from the position, renaming, keeping both points, "Alle" and Cancel with their follow-up modes, the
// kept settings, and the clash of a store with unique names decided through the dialog.

#include "KxDataFoldersFixture.h"
#include "files/KxPersistence.h"
#include "platform/KxBeep.h"
#include "platform/KxIds.h"
#include "points/KxPointArray.h"
#include "points/KxPointClashDecision.h"
#include "points/ui/KxMultiPointDialog.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingBeep.h"
#include "testsupport/KxRecordingFeedback.h"
#include "utilities/KxStrings.h"

#include <gtest/gtest.h>
#include <functional>

namespace kxpointmultidlgtest
{
using D = KxMultiPointDialog;
constexpr unsigned kMulti = D::kTemplateId;
constexpr int kAlt = 5441, kNeu = 5442, kMittel = 5443, kUmbenennen = 5444;
constexpr int kHeightOld = 5450, kHeightNew = 5451, kHeightMean = 5452;
constexpr int kName = 5431, kBoth = 5448, kMultiAll = 5449, kProtocol = 5453;

/// One point of a clash (m; validity word).
struct Pt
{
    double x, y, z;
    unsigned validity;
};

/// The result of one run of the dialog.
struct Outcome
{
    std::int64_t ended = 0;
    int decision = -2;
    int followMode = -2;
    QString name;
    double x = 0, y = 0, z = 0;
    unsigned validity = 0;
};

class KxPointMultiDlgTest : public KxDataFoldersFixture
{
protected:
    Outcome Run(const Pt& old, const Pt& fresh, int mode, std::function<void(kxw::test::UiProbe&)> script,
                const char16_t* name = u"             A17")
    {
        modal.onModal(kMulti, std::move(script));
        D dialog(name, old.x, old.y, old.z, old.validity, nullptr, fresh.x, fresh.y, fresh.z, fresh.validity,
                 nullptr, mode);
        Outcome out;
        out.ended = dialog.DoModal();
        out.decision = dialog.GetDecision();
        out.followMode = dialog.GetFollowMode();
        char16_t buffer[16];
        tag_OBJINFO info;
        out.validity = dialog.GetResultPoint(buffer, &out.x, &out.y, &out.z, &info);
        out.name = QString::fromUtf16(buffer, 16);
        return out;
    }
    int Stored(const char* key)
    {
        int value = -1;
        app.GetPersist()->LoadKey(2, QStringLiteral("MultiplePointDialog"), QString::fromUtf8(key), &value);
        return value;
    }

    kxw::test::ModalDriver modal;
};

// Old and new point 1 m apart in plan with heights 0.5 m apart, both complete.
constexpr Pt kOld{1000.0, 2000.0, 50.0, 7};
constexpr Pt kNew{1001.0, 2000.0, 50.5, 7};

TEST_F(KxPointMultiDlgTest, ShowsBothPointsTheirMeanAndTheDifferences)
{
    Run(kOld, kNew, 0, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("Punktkollision (A17)"));
        EXPECT_EQ(d.text(5432), KxPointArray::FormatX(1000.0, 7, 0, u'.', 0));
        EXPECT_EQ(d.text(5437), KxPointArray::FormatZ(50.5, 7, 0, u'.', 0));
        EXPECT_EQ(d.text(5438), KxPointArray::FormatX(1000.5, 7, 0, u'.', 0)) << "mean east";
        EXPECT_EQ(d.text(5440), KxPointArray::FormatZ(50.25, 7, 0, u'.', 0)) << "mean height";
        EXPECT_EQ(d.text(5445), KxPointArray::FormatX(1.0, 3, 0, u'.', 0)) << "difference new - old";
        EXPECT_EQ(d.text(5447), KxPointArray::FormatZ(0.5, 4, 0, u'.', 0));
        EXPECT_EQ(d.check(kNeu), 1) << "the default choice";
        EXPECT_TRUE(d.visible(kHeightOld)) << "plan and height differ beyond the tolerances";
        EXPECT_FALSE(d.enabled(kName));
        EXPECT_FALSE(d.visible(kBoth));
        d.close();
    });
}

TEST_F(KxPointMultiDlgTest, TheChoicesGiveTheDecisionAndTheResultPoint)
{
    // Heights agree with equal positions: the height choice stays hidden and follows the position.
    // Apart in plan and height it may be chosen apart: position old, height new takes the old x and y
    // with the old position bits and the new height bit; the old point's other marks (0x80) stay.
    struct Case
    {
        const char* note;
        Pt old, fresh;
        int position, height; // height -1: not clicked
        bool heightShown;
        int decision;
        double x, y, z;
        unsigned validity;
    } const cases[] = {
        {"equal positions, new", {10, 20, 5, 7}, {10, 20, 6, 7}, kNeu, -1, false, 2, 10, 20, 6, 7},
        {"equal positions, old", {10, 20, 5, 7}, {10, 20, 6, 7}, kAlt, -1, false, 0, 0, 0, 0, 0},
        {"old position, new height", kOld, kNew, kAlt, kHeightNew, true, 2, 1000, 2000, 50.5, 7},
        {"new position, old height", {1000, 2000, 50, 0x87}, {1001, 2000, 50.5, 3 | 0x4}, kNeu, kHeightOld, true, 2,
         1001, 2000, 50, 7},
        {"old position, no old height", {1000, 2000, 0, 0x83}, kNew, kAlt, kHeightNew, true, 2, 1000, 2000, 50.5,
         0x87},
        {"mean", kOld, kNew, kMittel, kHeightMean, true, 2, 1000.5, 2000, 50.25, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        const Outcome out = Run(c.old, c.fresh, 0, [&c](kxw::test::UiProbe& d) {
            d.click(c.position);
            EXPECT_EQ(d.visible(kHeightOld), c.heightShown);
            if (c.height >= 0)
                d.click(c.height);
            d.click(IDOK);
        });
        EXPECT_EQ(out.ended, IDOK);
        EXPECT_EQ(out.decision, c.decision);
        EXPECT_EQ(out.name, QStringLiteral("             A17"));
        EXPECT_EQ(out.validity, c.validity);
        if (c.decision != 2)
            continue;
        EXPECT_NEAR(out.x, c.x, 1e-9);
        EXPECT_NEAR(out.y, c.y, 1e-9);
        EXPECT_NEAR(out.z, c.z, 1e-9);
    }
}

TEST_F(KxPointMultiDlgTest, WithoutAMeanPositionOrHeightThoseChoicesAreOff)
{
    // Two height points without position: no mean position; the kept choice "mean" falls back to "new".
    int mean = 2;
    app.GetPersist()->SaveKey(2, QStringLiteral("MultiplePointDialog"), QStringLiteral("RADIO"), &mean);
    Run({0, 0, 5, 4}, {0, 0, 7, 4}, 0, [](kxw::test::UiProbe& d) {
        EXPECT_FALSE(d.enabled(kMittel));
        EXPECT_TRUE(d.enabled(kHeightMean));
        EXPECT_EQ(d.check(kNeu), 1);
        d.close();
    });
    // Two positions without heights: no mean height.
    Run({10, 20, 0, 3}, {11, 20, 0, 3}, 0, [](kxw::test::UiProbe& d) {
        EXPECT_TRUE(d.enabled(kMittel));
        EXPECT_FALSE(d.enabled(kHeightMean));
        EXPECT_FALSE(d.visible(kHeightOld)) << "neither point has a height";
        d.close();
    });
}

TEST_F(KxPointMultiDlgTest, RenamingNeedsAnotherValidName)
{
    kxw::RecordingBeep beep;
    modal.onBoxContaining(QStringLiteral("ist ungültig"), 1);
    const Outcome out = Run(kOld, kNew, 0, [](kxw::test::UiProbe& d) {
        d.click(kUmbenennen);
        EXPECT_TRUE(d.enabled(kName));
        EXPECT_EQ(d.focusId(), kName);
        EXPECT_FALSE(d.visible(kMultiAll));
        d.click(IDOK);
        ASSERT_TRUE(d.window()->IsWindowVisible()) << "the unchanged name is refused";
        d.type(kName, QStringLiteral("A1?"));
        d.click(IDOK);
        ASSERT_TRUE(d.window()->IsWindowVisible()) << "a name the store cannot keep is refused";
        d.type(kName, QStringLiteral("A17a"));
        d.click(IDOK);
    });
    EXPECT_EQ(beep.Types(), QList<unsigned>{kxw::MB_ICONEXCLAMATION});
    EXPECT_EQ(modal.boxes().size(), 1);
    EXPECT_EQ(out.decision, D::kRename);
    EXPECT_EQ(out.name, QStringLiteral("            A17a"));
    EXPECT_EQ(out.validity, 0u);
}

TEST_F(KxPointMultiDlgTest, BothPointsAreKeptUnderTheNameOnlyWhenTheCallerAsks)
{
    const Outcome out = Run(kOld, kNew, 0, [](kxw::test::UiProbe& d) {
        d.click(kUmbenennen);
        EXPECT_TRUE(d.visible(kBoth));
        d.type(kName, QStringLiteral("B9"));
        d.click(kAlt);
        d.click(kUmbenennen);
        d.click(kBoth);
        EXPECT_EQ(d.check(kUmbenennen), 1);
        EXPECT_EQ(d.text(kName), QStringLiteral("A17")) << "the given name is back";
        EXPECT_FALSE(d.enabled(kName));
        EXPECT_FALSE(d.visible(kProtocol));
        EXPECT_TRUE(d.visible(kMultiAll));
        d.click(kAlt);
        EXPECT_EQ(d.check(kBoth), 0) << "another choice unchecks it";
        EXPECT_FALSE(d.visible(kBoth));
        d.click(kUmbenennen);
        d.click(kBoth);
        d.click(IDOK);
    });
    EXPECT_EQ(out.decision, D::kKeepBoth);
    EXPECT_EQ(Stored("LIST"), 0) << "keeping both writes no protocol";

    Run(kOld, kNew, 10, [](kxw::test::UiProbe& d) {
        d.click(kUmbenennen);
        EXPECT_FALSE(d.visible(kBoth)) << "a load with unique names cannot keep both";
        EXPECT_TRUE(d.visible(kProtocol));
        d.close();
    });
}

TEST_F(KxPointMultiDlgTest, AllAndCancelSetTheModeForTheFollowingClashes)
{
    struct Case
    {
        int mode;
        int choice; // 0: Cancel
        bool both;
        int followMode;
    } const cases[] = {{0, kNeu, false, 2}, {10, kNeu, false, 12}, {0, kAlt, false, 1}, {10, kAlt, false, 11},
                       {0, kUmbenennen, true, 3}, {0, 0, false, 4}, {10, 0, false, 14}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " choice " << c.choice);
        // Equal positions: no height choice, so "Alle" stands for old and new.
        const Outcome out = Run({10, 20, 5, 7}, {10, 20, 6, 7}, c.mode, [&c](kxw::test::UiProbe& d) {
            if (c.choice == 0) {
                d.click(IDCANCEL);
                return;
            }
            d.click(c.choice);
            if (c.both)
                d.click(kBoth);
            ASSERT_TRUE(d.visible(kMultiAll));
            d.click(kMultiAll);
        });
        EXPECT_EQ(out.followMode, c.followMode);
        EXPECT_EQ(out.ended, c.choice == 0 ? IDCANCEL : IDOK);
        EXPECT_EQ(out.decision, c.choice == 0 ? -1 : c.both ? 3 : c.choice == kAlt ? 0 : 2);
    }
    // The mean and a height chosen apart have no "Alle".
    Run(kOld, kNew, 0, [](kxw::test::UiProbe& d) {
        d.click(kMittel);
        d.click(kHeightMean);
        EXPECT_FALSE(d.visible(kMultiAll));
        d.click(kNeu);
        d.click(kHeightOld);
        EXPECT_FALSE(d.visible(kMultiAll));
        d.click(kHeightNew);
        EXPECT_TRUE(d.visible(kMultiAll));
        d.close();
    });
}

TEST_F(KxPointMultiDlgTest, TheChoicesAreKeptInTheProjectSettings)
{
    Run(kOld, kNew, 0, [](kxw::test::UiProbe& d) {
        d.click(kAlt);
        d.click(kHeightMean);
        d.click(kProtocol);
        d.click(IDOK);
    });
    EXPECT_EQ(Stored("RADIO"), 0);
    EXPECT_EQ(Stored("ZSEL"), 2);
    EXPECT_EQ(Stored("LIST"), 1);
    Run(kOld, kNew, 0, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.check(kAlt), 1);
        EXPECT_EQ(d.check(kHeightMean), 1);
        EXPECT_EQ(d.check(kProtocol), 1);
        d.close();
    });
}

TEST_F(KxPointMultiDlgTest, AStoreWithUniqueNamesAsksOnAClash)
{
    app.SetSetting(1, KxCoreApp::kUnique);
    int off = 0; // no merge protocol: the list file is not the subject here
    app.GetPersist()->SaveKey(2, QStringLiteral("MultiplePointDialog"), QStringLiteral("LIST"), &off);
    struct Case
    {
        const char* note;
        std::function<void(kxw::test::UiProbe&)> answer;
        std::int64_t result;
        QStringList points; // name@x in storage order
        int mode;
    } const cases[] = {
        {"old", [](kxw::test::UiProbe& d) { d.click(kAlt); d.click(IDOK); }, 0, {"A@10"}, 10},
        {"new", [](kxw::test::UiProbe& d) { d.click(kNeu); d.click(IDOK); }, 0, {"A@11"}, 10},
        {"new for all", [](kxw::test::UiProbe& d) { d.click(kNeu); d.click(kMultiAll); }, 0, {"A@11"}, 12},
        {"renamed",
         [](kxw::test::UiProbe& d) {
             d.click(kUmbenennen);
             d.type(kName, QStringLiteral("A2"));
             d.click(IDOK);
         },
         1, {"A@10", "A2@11"}, 10},
        {"cancelled", [](kxw::test::UiProbe& d) { d.click(IDCANCEL); }, -1, {"A@10"}, 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        KxPointArray store(1000, 0);
        store.SetFeedback(&KxFeedback::Default());
        store.AskUniqueNames(1);
        store.AddPoint(u"A", 3, 10.0, 20.0, 0.0, nullptr, nullptr, -1, nullptr, 0);
        modal.onModal(kMulti, c.answer);
        int mode = 0;
        EXPECT_EQ(store.AddPoint(u"A", 3, 11.0, 20.0, 0.0, nullptr, nullptr, -1, &mode, 0), c.result);
        EXPECT_EQ(mode, c.mode);
        QStringList points;
        for (std::int64_t i = 0; i < store.GetCount(); ++i) {
            double x, y, z;
            store.GetPoint(i, &x, &y, &z);
            points << store.GetName(i).trimmed() + u'@' + QString::number(x);
        }
        EXPECT_EQ(points, c.points);
    }
}

namespace
{
/// The trimmed names of the store in store order.
QStringList NamesOfClashStore(const KxPointArray& store)
{
    QStringList names;
    for (std::int64_t i = 0; i < store.GetCount(); ++i)
        names << store.GetName(i).trimmed();
    return names;
}
} // namespace

TEST_F(KxPointMultiDlgTest, ANameClashIsDecidedThroughTheStoresFeedback)
{
    app.SetSetting(1, KxCoreApp::kUnique);
    int off = 0; // no merge protocol: the list file is not the subject here
    app.GetPersist()->SaveKey(2, QStringLiteral("MultiplePointDialog"), QStringLiteral("LIST"), &off);
    KxRecordingFeedback feedback;
    KxPointArray store(1000, 0);
    store.SetFeedback(&feedback);
    store.AskUniqueNames(1);
    store.AddPoint(u"A", 3, 10.0, 20.0, 0.0, nullptr, nullptr, -1, nullptr, 0);

    // Nobody decides: the new point is refused, the old one stays.
    int mode = 0;
    EXPECT_EQ(store.AddPoint(u"A", 3, 11.0, 20.0, 0.0, nullptr, nullptr, -1, &mode, 0), -1);
    EXPECT_EQ(NamesOfClashStore(store), QStringList{QStringLiteral("A")});
    EXPECT_EQ(feedback.Decisions(), QStringList{QStringLiteral("5430: A")});

    // Renamed: the new point comes in under the name typed.
    feedback.DecideWith([](KxDecision& decision) {
        auto& clash = dynamic_cast<KxPointClashDecision&>(decision);
        EXPECT_DOUBLE_EQ(clash.old.x, 10.0);
        EXPECT_DOUBLE_EQ(clash.fresh.x, 11.0);
        clash.choice = KxPointClashDecision::kRename;
        StrEntry(clash.result.name, KxPointArray::kNameLength, QStringLiteral("A2"), 0, 0, 1, 0);
        return true;
    });
    mode = 0;
    EXPECT_GE(store.AddPoint(u"A", 3, 11.0, 20.0, 0.0, nullptr, nullptr, -1, &mode, 0), 0);
    EXPECT_EQ(NamesOfClashStore(store), QStringList({QStringLiteral("A"), QStringLiteral("A2")}));
    EXPECT_EQ(feedback.Decisions().size(), 2);
    EXPECT_TRUE(feedback.Questions().isEmpty());
}
} // namespace kxpointmultidlgtest
