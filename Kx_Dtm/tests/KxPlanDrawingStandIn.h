/*
 * Takes over as the current profile plan drawing when constructed and gives the place back to its
 * predecessor when destroyed, so a test needs it alive for as long as the code it runs asks for
 * the drawing. InitPlan and DrawPlan put their plans into one owning list and hand out bare
 * pointers, but only DrawPlan also notes the position and the plan and counts a sheet. The sheet
 * count is a plain number: EndSheet raises it, not StartSheet, and DeleteAllSheets zeroes it
 * without destroying a plan or an element store.
 */
#pragma once
// A stand-in of the program's drawing for the profile plan tests: it makes real plans (through the pool's maker),
// fills them from the open projects as the pool does, counts sheets, deletions and saves, and keeps the overview
// sheets' element stores. Every plan shows on one sheet.

#include "KxProfilePlanFixture.h"

#include "api/KxProfilePlanDrawing.h"
#include "api/KxProfilePool.h"
#include "app/KxCoreServices.h"
#include "data/KxDrawData.h"
#include "drawing/KxDrawBase.h"
#include "profile_plans/KxDtmProfileSet.h"
#include "sheet/KxDrawSheet.h"

#include <QStringList>

#include <memory>
#include <utility>
#include <vector>

namespace kxplandrawingtest
{
class Drawing : public KxProfilePlanDrawing
{
public:
    Drawing() : m_previous(KxProfilePlanDrawing::Get())
    {
        // The predecessor is already read in the initialiser list; after this call Get would
        // return this object. Nested instances have to go in reverse order for the same reason.
        KxProfilePlanDrawing::Set(this);
        const double transformation[8] = {0.0, 0.0, 1.0, 0.0, 0.0, 1.0, 60.0, 40.0};
        sheet.Start(transformation, 0, 1, 0);
    }
    ~Drawing() override { KxProfilePlanDrawing::Set(m_previous); }

    int HasDrawing(int) override { return 1; }
    KxProfileSet* InitPlan(const KxProfilePlanRequest& request) override
    {
        plans.push_back(kxprofileplantest::MakePlan(request.type, request.position));
        return plans.back().get();
    }
    // The plan stays in the owning list, so pointers in drawn remain valid after a deletion.
    void DeletePlan(KxProfileSet*) override {}
    // Neither output is written, so the caller keeps what it put there.
    double GetRefHeight(KxProfileSet*, double*, double*) override { return -2.0; }
    unsigned GetPlanType(const KxProfileSet*) override { return 3; }
    void GetLayoutMinMaxSt(const KxProfileSet*, double*, double*) override {}
    int GetLayoutBands(const QString&) override { return 0; }
    int HasWaterLine(const QString&) override { return 0; }
    void GetAxisOptions(const QString&, int* switches) override
    {
        for (int i = 0; i < 6; ++i) switches[i] = 0;
    }
    long NewSeriesId() override { return 5; }
    void ClearSheetSelection() override {}
    void ReloadLayouts() override {}
    KxProfileSet* DrawPlan(const KxProfilePlanRequest& request, KxFeedback&) override
    {
        stations.push_back(request.position);
        plans.push_back(kxprofileplantest::MakePlan(request.type, request.position));
        drawn.push_back(plans.back().get());
        ++sheets;
        return plans.back().get();
    }
    int SelectSheetOf(const KxProfileSet*) override { return -1; }
    void DetachPlan(KxProfileSet*) override {}
    void ShowSheet(int index) override { shown = index; }
    KxDrawSheet* GetProfileSheet(const KxProfileSet*) override { return &sheet; }
    int GetSheetCount() override { return sheets; }
    int SaveDrawing() override
    {
        // Counts the attempt, including one that a test lets fail through saveResult.
        ++saves;
        return saveResult;
    }
    void DeleteAllSheets() override
    {
        sheets = 0;
        ++deletions;
    }
    void SetSheetSelection(int first, int end) override { selection = {first, end}; }
    KxDrawBase* StartSheet(double, double, unsigned, const QString& name) override
    {
        overview.push_back(std::make_unique<KxDrawBase>());
        overviewNames << name;
        return overview.back().get();
    }
    void EndSheet() override { ++sheets; }
    int FillProfileSet(KxProfileSet* plan) override
    {
        ++fills;
        // A fresh pool for each call, so no state passes from one fill to the next.
        KxProfilePool pool(nullptr, KxCoreServices::Get());
        return pool.FillProfileSet(plan);
    }

    int sheets = 0;
    int fills = 0;
    int deletions = 0;
    int saves = 0;
    int saveResult = 1;
    int shown = -1;
    std::pair<int, int> selection{-1, -1};
    std::vector<double> stations;
    std::vector<std::unique_ptr<KxDtmProfileSet>> plans;
    std::vector<KxProfileSet*> drawn;
    std::vector<std::unique_ptr<KxDrawBase>> overview;
    QStringList overviewNames;
    KxDrawData data{KxCoreServices::Get()};
    // Takes the address of data and so has to be declared after it; it is then also destroyed
    // first.
    KxDrawSheet sheet{60.0, 40.0, &data, 2, QStringLiteral("Plan")};

private:
    KxProfilePlanDrawing* m_previous = nullptr;
};

} // namespace kxplandrawingtest
