// "GNSS-Basislinien vereinen" offscreen: the command sorts and checks every reference point; OK unites the checked
// stations of one name and merges repeated baselines within the tolerance (numpy means,
// tests/data/gps/unite/oracle.py) in one undo step and lists it; without merging, with no row checked and on Cancel
// the baselines stay as they were (the 8-file's lines unchanged); a tolerance that is no number keeps the dialog
// open; the settings come back, the tolerance field enabled until the merge switch is clicked.

#include "gps/ui/KxGpsUniteDialog.h"
#include "KxGeoFacadeTestProject.h"
#include "KxGpsUniteFixture.h"
#include "KxObsListFiles.h"
#include "api/KxCoorUndoData.h"
#include "facade/KxGeoFacade.h"
#include "framework/KxUndoMemory.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxIds.h"
#include "testsupport/KxModalDriverGTest.h"

#include <functional>
#include <gtest/gtest.h>

namespace kxgpsunitedialogtest
{

/// A project whose undo memory replays the geodetic part's records.
class UndoProject : public KxGeoFacadeTestProject
{
public:
    class Memory : public KxUndoMemory
    {
    public:
        Memory() : KxUndoMemory(0) {}
        ~Memory() override { Free(); }
        std::int64_t UndoRecord(tagUNDORECORD* record, KxFeedback*) override
        {
            geo->ReplayUndo(*record, true);
            return -1;
        }
        std::int64_t RedoRecord(tagUNDORECORD* record, KxFeedback*) override
        {
            geo->ReplayUndo(*record, false);
            return -1;
        }
        void FreeRecord(tagUNDORECORD* record) override
        {
            delete static_cast<KxCoorUndoData*>(record->pData);
            record->pData = nullptr;
        }
        KxGeoFacade* geo = nullptr;
    };
    KxUndoMemory* GetUndoMemory() override { return &memory; }
    Memory memory;
};

class KxGpsUniteDialogTest : public KxObsListFiles
{
protected:
    void SetUp() override
    {
        KxObsListFiles::SetUp();
        project.memory.geo = &geo;
        kxgpsunitefixture::AddUniteStations(Data());
    }
    KxGpsData& Data() { return *geo.GetGpsData(1); }
    /// The data's lines without the header's time of writing (two calls a minute apart differ in it).
    QStringList Lines()
    {
        QStringList lines = Data().FormatLines(KxFeedback::Silent());
        lines.removeIf([](const QString& line) { return line.startsWith(QStringLiteral("! Folgende Daten wurden")); });
        return lines;
    }
    /// The rover names of station i in their order.
    QStringList Rovers(std::int64_t i)
    {
        QStringList names;
        for (const KxGpsTarget& t : Data().GetStation(i)->GetTargets())
            names << t.name;
        return names;
    }
    /// Runs the uniting command with the script; its result.
    int Run(const std::function<void(kxw::test::UiProbe&, KxListCtrl&)>& script)
    {
        kxw::test::ModalDriver modal;
        modal.onModal(KxGpsUniteDialog::kTemplate, [&](kxw::test::UiProbe& d) {
            auto* dialog = dynamic_cast<KxGpsUniteDialog*>(d.dialog());
            ASSERT_TRUE(dialog && dialog->GetList());
            script(d, *dialog->GetList());
        });
        return KxGpsUniteDialog::Run(geo, nullptr);
    }

    UndoProject project;
    KxGeoFacade geo{project};
};
} // namespace kxgpsunitedialogtest
using kxgpsunitedialogtest::KxGpsUniteDialogTest;

TEST_F(KxGpsUniteDialogTest, OkUnitesAndMergesInOneUndoStepAndListsIt)
{
    Data().SortStations(); // as the command does: not a change of its own
    const QStringList before = Lines();
    Data().GetStationPtr(0)->Select(false);
    ASSERT_EQ(Run([](kxw::test::UiProbe& d, KxListCtrl& list) {
                  EXPECT_EQ(d.caption(), QStringLiteral("GNSS-Basislinien vereinen"));
                  ASSERT_EQ(list.GetItemCount(), 3);
                  for (int row = 0; row < 3; ++row) {
                      EXPECT_EQ(list.GetItemText(row, 0), QStringList({"P", "P", "Q"})[row]) << row;
                      EXPECT_EQ(list.GetKey(row), std::uint64_t(row + 1));
                      EXPECT_EQ(list.GetCheck(row), 1) << "every station selected";
                  }
                  EXPECT_EQ(d.check(KxGpsUniteDialog::kMerge), 1);
                  EXPECT_EQ(d.text(KxGpsUniteDialog::kTolerance), QStringLiteral("0.02"));
                  EXPECT_TRUE(d.enabled(KxGpsUniteDialog::kTolerance));
                  EXPECT_EQ(d.check(KxGpsUniteDialog::kReport), 1);
                  d.click(IDOK);
              }),
              1);
    ASSERT_EQ(Data().GetStationCount(), 2);
    const KxGpsStation& p = *Data().GetStation(0);
    EXPECT_EQ(p.GetName(), QStringLiteral("P"));
    double wgs[3];
    p.GetWgs(wgs);
    EXPECT_NEAR(wgs[0], 3933923.671, 1e-6);
    EXPECT_EQ(Rovers(0), QStringList({"A", "A", "B"}));
    const KxGpsTarget& merged = p.GetTargets()[0];
    const double mean[3] = {100.0020, 200.0008, 299.9992}; // numpy
    for (int c = 0; c < 3; ++c) {
        EXPECT_NEAR(merged.d[c], mean[c], 1e-9) << c;
        EXPECT_NEAR(merged.s[c], 0.0017888544, 1e-9) << c;
    }
    EXPECT_NEAR(p.GetTargets()[1].d[0], 100.2, 1e-9) << "0.2 m off stays apart";
    const QString list = ListText();
    EXPECT_TRUE(list.contains(QStringLiteral("Referenzpunkt P"))) << list.toStdString();
    EXPECT_TRUE(list.contains(QStringLiteral("Mittel")));

    EXPECT_EQ(project.memory.CanUndo(), 1);
    project.memory.Undo();
    EXPECT_EQ(Lines(), before) << "one undo gives the stations back";
    EXPECT_EQ(project.memory.CanUndo(), 0) << "one step";
}

TEST_F(KxGpsUniteDialogTest, WithoutMergingWithoutCheckedRowsAndOnCancelNoBaselineIsMerged)
{
    struct Case
    {
        const char* what;
        std::function<void(kxw::test::UiProbe&, KxListCtrl&)> script;
        int result;
        std::int64_t stations;
        QStringList roversOfP; ///< of the first station
        int undoSteps;
    };
    const Case cases[] = {
        {"merge off",
         [](kxw::test::UiProbe& d, KxListCtrl&) {
             d.click(KxGpsUniteDialog::kMerge);
             EXPECT_FALSE(d.enabled(KxGpsUniteDialog::kTolerance));
             d.click(IDOK);
         },
         1, 2, QStringList({"A", "A", "A", "B"}), 1},
        {"no row checked",
         [](kxw::test::UiProbe& d, KxListCtrl& list) {
             for (int row = 0; row < list.GetItemCount(); ++row)
                 list.SetCheck(row, 0);
             d.click(IDOK);
         },
         1, 3, QStringList({"A", "B"}), 0},
        {"cancel", [](kxw::test::UiProbe& d, KxListCtrl&) { d.click(IDCANCEL); }, 0, 3, QStringList({"A", "B"}), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Data().RemoveAll();
        kxgpsunitefixture::AddUniteStations(Data());
        Data().SortStations();
        const QStringList before = Lines();
        const std::int64_t records = project.memory.GetCount();
        EXPECT_EQ(Run(c.script), c.result);
        EXPECT_EQ(Data().GetStationCount(), c.stations);
        EXPECT_EQ(Rovers(0), c.roversOfP);
        EXPECT_EQ(project.memory.GetCount() - records, c.undoSteps);
        if (c.undoSteps == 0) {
            EXPECT_EQ(Lines(), before);
        }
        for (const KxGpsStation& s : Data().GetStations())
            EXPECT_EQ(s.IsSelected(), c.result == 0 || c.undoSteps > 0) << "cancel keeps every station selected";
    }
}

TEST_F(KxGpsUniteDialogTest, AToleranceThatIsNoNumberKeepsTheDialogOpenWhileItIsUsed)
{
    struct Case
    {
        bool merge;
        int result;
        std::int64_t stations;
    };
    for (const Case& c : {Case{true, 0, 3}, Case{false, 1, 2}}) {
        SCOPED_TRACE(c.merge);
        kxw::test::ModalDriver modal;
        modal.onBoxContaining(kxw::DataExchange::MsgNumber(), 1, c.merge ? 1 : 0);
        modal.onModal(KxGpsUniteDialog::kTemplate, [&](kxw::test::UiProbe& d) {
            d.type(KxGpsUniteDialog::kTolerance, QStringLiteral("zwei cm"));
            if (!c.merge) d.click(KxGpsUniteDialog::kMerge);
            d.click(IDOK);
            if (!c.merge) return;
            EXPECT_EQ(d.focusId(), int(KxGpsUniteDialog::kTolerance));
            d.click(IDCANCEL);
        });
        EXPECT_EQ(KxGpsUniteDialog::Run(geo, nullptr), c.result);
        EXPECT_EQ(Data().GetStationCount(), c.stations);
        EXPECT_EQ(modal.boxes().size(), c.merge ? 1 : 0);
    }
}

TEST_F(KxGpsUniteDialogTest, SettingsComeBackAndTheToleranceFieldStartsEnabled)
{
    ASSERT_EQ(Run([](kxw::test::UiProbe& d, KxListCtrl& list) {
                  for (int row = 0; row < list.GetItemCount(); ++row)
                      list.SetCheck(row, 0);
                  d.type(KxGpsUniteDialog::kTolerance, QStringLiteral("0.05"));
                  d.click(KxGpsUniteDialog::kMerge);
                  d.click(KxGpsUniteDialog::kReport);
                  d.click(IDOK);
              }),
              1);
    ASSERT_EQ(Run([](kxw::test::UiProbe& d, KxListCtrl&) {
                  EXPECT_EQ(d.check(KxGpsUniteDialog::kMerge), 0);
                  EXPECT_EQ(d.check(KxGpsUniteDialog::kReport), 0);
                  EXPECT_EQ(d.text(KxGpsUniteDialog::kTolerance), QStringLiteral("0.05"));
                  EXPECT_TRUE(d.enabled(KxGpsUniteDialog::kTolerance)) << "enabled until the switch is clicked";
                  d.click(KxGpsUniteDialog::kMerge);
                  EXPECT_TRUE(d.enabled(KxGpsUniteDialog::kTolerance));
                  d.click(KxGpsUniteDialog::kMerge);
                  EXPECT_FALSE(d.enabled(KxGpsUniteDialog::kTolerance));
                  d.click(IDOK);
              }),
              1);
    EXPECT_EQ(Rovers(0), QStringList({"A", "A", "A", "B"})) << "united without merging";
    EXPECT_FALSE(ListText().contains(QStringLiteral("GNSS-Referenzpunkten"))) << "no list";
}

TEST(KxGpsUniteDialog, WithoutGnssDataTheCommandShowsNothing)
{
    KxGeoFacadeTestProject project;
    KxGeoFacade geo(project);
    kxw::test::ModalDriver modal; // any dialog would fail the test
    EXPECT_EQ(KxGpsUniteDialog::Run(geo, nullptr), 0);
    EXPECT_EQ(geo.GetGpsData(), nullptr) << "none made";
}
