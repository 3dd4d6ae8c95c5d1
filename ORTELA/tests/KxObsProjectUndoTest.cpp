// The observations in the project's undo: a forward section's take-over stores a point and a user station at
// each station; the project's undo takes both back in one step, its redo puts the very same stations back, and
// each take-over stays a step of its own.

#include "KxGeoRegisterResources.h"
#include "KxPointDialogTestSupport.h"
#include "coorbase/KxCoorBase.h"
#include "facade/KxGeoFacade.h"
#include "obs/KxObsData.h"
#include "platform/KxIds.h"
#include "ptcalc/ui/KxSectionDialog.h"

#include <QWidget>
#include <gtest/gtest.h>

#include <vector>

namespace kxobsprojectundotest
{
class KxObsProjectUndoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxGeoRegisterResources();
        app.Reports();
        host.Create(new QWidget);
        kxpointdialogtest::AddPoint(project, "L", 0, 0, 10, 7);
        kxpointdialogtest::AddPoint(project, "R", 100, 0, 12, 7);
        geo = dynamic_cast<KxGeoFacade*>(project.GetGeo(1));
        ASSERT_NE(geo, nullptr);
        dialog = dynamic_cast<KxSectionDialog*>(kxpointdialogtest::StartDialog(project, host, "RunSectionDialog"));
        ASSERT_NE(dialog, nullptr);
    }
    void TearDown() override { kxpointdialogtest::EndDialog(host); }

    /// Computes the point seen from L under the bearing and takes it over under the name.
    void TakeOver(const char* bearingL, const char* name)
    {
        kxpointdialogtest::Type(*dialog, KxPointDialog::kRef1, QStringLiteral("L"));
        kxpointdialogtest::Type(*dialog, KxPointDialog::kRef2, QStringLiteral("R"));
        kxpointdialogtest::Type(*dialog, KxSectionDialog::kBearingL, QString::fromLatin1(bearingL));
        kxpointdialogtest::Type(*dialog, KxSectionDialog::kBearingR, QStringLiteral("350"));
        kxpointdialogtest::Type(*dialog, KxSectionDialog::kDeltaHL, QStringLiteral("5.00"));
        kxpointdialogtest::Type(*dialog, KxSectionDialog::kDeltaHR, QStringLiteral("3.20"));
        kxpointdialogtest::Type(*dialog, KxPointDialog::kNewName, QString::fromLatin1(name));
        kxpointdialogtest::Click(*dialog, IDOK);
        ASSERT_EQ(dialog->IsResultValid(), 1) << name;
        kxpointdialogtest::Click(*dialog, KxPointDialog::kTakeOver);
        ASSERT_GE(PointOf(name), 0) << name;
    }
    std::int64_t PointOf(const char* name) { return project.GetPointIndex(QString::fromLatin1(name), nullptr); }
    std::vector<KxObsStationRecord> Stations() const
    {
        std::vector<KxObsStationRecord> stations;
        const KxObsData* obs = geo->GetObsData();
        for (std::int64_t i = 0; obs && i < obs->GetStationCount(); ++i)
            stations.push_back(*obs->GetStation(i));
        return stations;
    }

    kxpointdialogtest::ReportsApp app;
    kxpointdialogtest::TaskHost host;
    KxCoorBase project;
    KxGeoFacade* geo = nullptr;
    KxSectionDialog* dialog = nullptr;
};

TEST_F(KxObsProjectUndoTest, UndoTakesPointAndStationsBackAndRedoRestoresThemExactly)
{
    TakeOver("50", "17");
    const std::vector<KxObsStationRecord> taken = Stations();
    ASSERT_EQ(taken.size(), 2u);
    project.Undo();
    EXPECT_LT(PointOf("17"), 0);
    EXPECT_TRUE(Stations().empty()) << "the user stations go with the point";
    EXPECT_EQ(project.CanUndo(), 0) << "point and stations were one step";
    project.Redo();
    EXPECT_GE(PointOf("17"), 0);
    EXPECT_EQ(Stations(), taken);
    // The redone step can be undone again.
    project.Undo();
    EXPECT_LT(PointOf("17"), 0);
    EXPECT_TRUE(Stations().empty());
}

TEST_F(KxObsProjectUndoTest, EachTakeOverIsAStepOfItsOwn)
{
    TakeOver("50", "17");
    const std::vector<KxObsStationRecord> first = Stations();
    TakeOver("45", "18");
    const std::vector<KxObsStationRecord> both = Stations();
    ASSERT_EQ(both.size(), 4u);
    project.Undo();
    EXPECT_LT(PointOf("18"), 0);
    EXPECT_GE(PointOf("17"), 0);
    EXPECT_EQ(Stations(), first);
    project.Undo();
    EXPECT_TRUE(Stations().empty());
    project.Redo();
    project.Redo();
    EXPECT_GE(PointOf("18"), 0);
    EXPECT_EQ(Stations(), both);
}
} // namespace kxobsprojectundotest
