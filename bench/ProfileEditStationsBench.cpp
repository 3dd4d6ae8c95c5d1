// Editing cross sections in many stations at once: one point added right of a horizon ("Punkt anfügen") and one
// range of points deleted ("Profilpunkt löschen") in 10^3 and 10^4 ticked stations of one family of cross-section
// plans (each plan shows the cross sections of two projects, 100 points each), through the editing dialogs on their
// templates: the station list filled from the document's sheets with the ticks of the sheet list (every station
// ticked), OK. The addition is also undone
// in all its stations through the dialog's undo, which finds the sheets holding the edit's group id in one pass.
//
// Goals: each edit grows at most 12 times from 10^3 to 10^4 stations and costs at most three times the same
// per-station profile set operations (the point of the mask, then the addition; the range deletion) called in a
// bare loop in the same run; undoing the addition costs at most twice the addition.
//
// Before timing, on a family of ten stations, the dialogs' edits must give the plans' points the bare loops give,
// and the dialog's undo must give back the points from before.

#include "KxDrawRegisterResources.h"
#include "KxDtmRegisterComputationResources.h"
#include "api/KxProfile.h"
#include "api/KxProfilePool.h"
#include "api/KxProfileSet.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "document/KxDrawDoc.h"
#include "engine/ui/KxSheetView.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxObjectTypes.h"
#include "profile/KxProfilesFacade.h"
#include "profile/ui/KxProfAddLRDialog.h"
#include "profile/ui/KxProfDelPointsDialog.h"
#include "project/ui/KxDrawApp.h"
#include "selection/KxMultiPlanUndo.h"
#include "sheet/KxDrawSheet.h"
#include "testsupport/KxTestProject.h"
#include "utilities/KxFeedback.h"

#include "KxBenchApplication.h"
#include "KxBenchReporter.h"

#include <benchmark/benchmark.h>

#include <QWidget>

#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr double kSpacing = 10.0;
constexpr int kPoints = 100;
/// The horizon of each project's points; the edits work on the first project's.
constexpr int kHorizons[2] = {1, 3};
const QString kRange = QStringLiteral("L2-L5");

/// The offsets and elevations of every plan's profiles, in order.
using PlanPoints = std::vector<std::vector<std::pair<double, double>>>;

/// The family of plans of alignment "A" over the cross sections of two projects.
struct Family
{
    explicit Family(int stations)
    {
        KxDtmRegisterComputationResources();
        previous = KxCoreServices::Install(&services);
        services.GetObjectTypes()->EditNewObjectTypes(0);
        std::vector<const KxTestProject*> open;
        for (int p = 0; p < 2; ++p) {
            projects.push_back(std::make_unique<KxTestProject>());
            AddSections(*projects.back(), stations, kHorizons[p]);
            open.push_back(projects.back().get());
        }
        KxTestProject::SetOpenProjects(open);
        const int id = doc.GetID();
        for (int s = 0; s < stations; ++s) {
            KxProfileSetRequest request;
            request.name = QStringLiteral("A");
            request.type = KxProfileSet::kCrossSections;
            request.value = kSpacing * s;
            KxProfileSet* set =
                doc.DrawProfile(request, QString(), nullptr, nullptr, nullptr, nullptr, KxFeedback::Silent());
            if (!set) continue;
            set->SetID(id);
            sets.push_back(set);
            sheets.push_back(doc.GetSheet(doc.GetSheetCount(-1) - 1));
        }
        // the drawing's sheet list with every station ticked
        frame.Create(new QWidget);
        if (!sheetList.CreateView(&frame, 1)) return;
        doc.AddView(&sheetList);
        sheetList.OnInitialUpdate();
        for (int item = 0; item < sheetList.GetItemCount(); ++item)
            sheetList.SetCheck(item, 1);
    }
    ~Family()
    {
        doc.RemoveView(&sheetList);
        doc.DeleteContents();
        KxTestProject::SetOpenProjects({});
        projects.clear();
        KxCoreServices::Install(previous);
    }

    static void AddSections(KxTestProject& project, int stations, int horizon)
    {
        auto* axes = dynamic_cast<KxAxesFacade*>(project->MakeFacade(KxCoorFacadeKind::Axes));
        axes->AddAxis(std::make_unique<KxAxis>(QStringLiteral("A"),
                                               std::vector<KxPoint>{KxPoint(0, 0), KxPoint(kSpacing * stations, 0)},
                                               0.0),
                      0);
        auto* profiles = dynamic_cast<KxProfilesFacade*>(project->MakeFacade(KxCoorFacadeKind::Profiles));
        tag_OBJINFO info;
        KxObjectTypes::GetHorizonCode(horizon, &info, 1);
        for (int s = 0; s < stations; ++s) {
            const double station = kSpacing * s;
            auto profile = std::make_unique<KxProfile>(profiles->GetAxes(), QStringLiteral("A"),
                                                       KxProfile::kCrossSection, station, nullptr);
            for (int k = 0; k < kPoints; ++k) {
                const double offset = -49.5 + k;
                profile->AddPoint(QString::number(k + 1), offset, station, 100.0 + 0.02 * offset * offset / 10.0,
                                  &info, 7);
            }
            profiles->ReplaceProfile(-1, std::move(profile), -1, 0);
        }
    }

    /// The first project's cross section in the first plan (the plans hold new copies after each edit).
    KxProfile* EditedProfile() const
    {
        auto* profiles =
            dynamic_cast<KxProfilesFacade*>(projects.front()->get()->MakeFacade(KxCoorFacadeKind::Profiles));
        const KxAxes* axes = profiles->GetAxes();
        const std::int64_t index = sets.front()->GetProfileIndexOfAxes(axes);
        return index >= 0 ? sets.front()->GetProfile(index) : nullptr;
    }

    PlanPoints Points() const
    {
        PlanPoints all;
        for (const KxProfileSet* set : sets)
            for (std::int64_t i = 0; i < set->GetProfileCount(); ++i) {
                const KxProfile& profile = *set->GetProfile(i);
                std::vector<std::pair<double, double>> points;
                for (std::int64_t k = 0; k < profile.GetPointCount(); ++k)
                    points.emplace_back(profile.GetPoint(k).offset, profile.GetPoint(k).elevation);
                all.push_back(points);
            }
        return all;
    }

    /// The last edit taken back in every plan.
    void UndoAll()
    {
        for (KxDrawSheet* sheet : sheets)
            KxDrawDoc::StepProfileSheet(sheet, 1);
    }

    KxCoreServices services;
    KxCoreServices* previous = nullptr;
    std::vector<std::unique_ptr<KxTestProject>> projects;
    KxDrawDoc doc{KxCoreServices::Get()};
    kxw::Wnd frame;
    KxSheetView sheetList;
    std::vector<KxProfileSet*> sets;
    std::vector<KxDrawSheet*> sheets;
};

/// One family at a time: the one of the last size asked for (gone before the program's application).
std::unique_ptr<Family>& FamilySlot()
{
    static std::unique_ptr<Family> family;
    return family;
}

Family& TheFamily(int stations)
{
    static int made = 0;
    std::unique_ptr<Family>& family = FamilySlot();
    if (!family || made != stations) {
        family.reset();
        family = std::make_unique<Family>(stations);
        made = stations;
    }
    return *family;
}

/// The add point dialog of the family's first plan with every station ticked: a point 2 m right of and 0.5 m below
/// the rightmost point of the first project's horizon.
class AddDialog : public KxProfAddLRDialog
{
public:
    explicit AddDialog(Family& family)
        : KxProfAddLRDialog(nullptr, family.sheets.front(), family.EditedProfile(), kHorizons[0], -1, &family.doc)
    {
        SetFeedback(&KxFeedback::Silent());
        if (!Create(kDialogId, nullptr)) return;
        Construction c = GetConstruction();
        c.mode = 0;
        c.side = 1;
        c.mask = c.refMask = QStringLiteral("R1");
        c.val[0] = 2.0;
        c.val[1] = -0.5;
        c.pointName = QStringLiteral("N1");
        SetConstruction(c);
    }

    /// The same addition as `probe` makes, as bare calls of every plan's profile set.
    static void AddBare(Family& family, const AddDialog& probe)
    {
        const Construction& c = probe.GetConstruction();
        KxProfile* profile = family.EditedProfile();
        KxReports* reports = KxCoreServices::Get().GetReports(1);
        int types[3] = {c.types[0], c.types[1], c.types[2]};
        double values[4] = {c.val[0], c.val[1], c.val[2], c.val[3]};
        tag_OBJINFO info = probe.GetObjInfo();
        for (KxProfileSet* set : family.sets) {
            std::unique_ptr<KxPoint> point(set->GetProfilePoint(profile, kHorizons[0], -1, c.mask, reports));
            set->AddPointLR(profile, kHorizons[0], -1, c.mask, probe.m_pRefProfile, probe.m_iRefLineNo,
                            probe.m_iRefLineSub, c.refMask, c.side, c.mode, c.order, c.checkPos, types, values,
                            c.pointName, &info, point.get(), reports, 1);
        }
    }
};

/// The point deletion dialog of the family's first plan with the range and every station ticked.
std::unique_ptr<KxProfDelPointsDialog> OpenDeletion(Family& family)
{
    auto dialog = std::make_unique<KxProfDelPointsDialog>(nullptr, family.sheets.front(), family.EditedProfile(),
                                                          kHorizons[0], -1, &family.doc, -1);
    dialog->SetFeedback(&KxFeedback::Silent());
    if (!dialog->Create(KxProfDelPointsDialog::kDialogId, nullptr)) return nullptr;
    dialog->SetDlgItemText(int(KxEditProfDialog::kRangeEdit), kRange);
    return dialog;
}

void RemoveBare(Family& family)
{
    KxProfile* profile = family.EditedProfile();
    KxReports* reports = KxCoreServices::Get().GetReports(1);
    for (KxProfileSet* set : family.sets)
        set->RemovePoints(profile, kHorizons[0], -1, kRange, reports, 1);
}

bool ResultsAgree()
{
    Family family(10);
    if (family.sets.size() != 10 || family.sets.front()->GetProfileCount() != 2) return false;
    const PlanPoints before = family.Points();
    auto added = std::make_unique<AddDialog>(family);
    if (added->GetStationList()->GetItemCount() != 10 || added->AddPoint() != 1) return false;
    const PlanPoints addition = family.Points();
    if (addition.front().size() != kPoints + 1) return false;
    added->UndoRedo(1);
    added.reset();
    if (family.Points() != before) return false;
    added = std::make_unique<AddDialog>(family);
    AddDialog::AddBare(family, *added);
    added.reset();
    if (family.Points() != addition) return false;
    family.UndoAll();
    std::unique_ptr<KxProfDelPointsDialog> deletion = OpenDeletion(family);
    if (!deletion) return false;
    deletion->OnOK();
    deletion.reset();
    const PlanPoints removed = family.Points();
    if (removed.front().size() != kPoints - 4) return false;
    family.UndoAll();
    if (family.Points() != before) return false;
    RemoveBare(family);
    return family.Points() == removed;
}

void BM_AddInStations(benchmark::State& state)
{
    Family& family = TheFamily(int(state.range(0)));
    for (auto _ : state) {
        auto dialog = std::make_unique<AddDialog>(family);
        if (dialog->AddPoint() != 1 || dialog->GetTargetSheets().size() != family.sheets.size())
            state.SkipWithError("the point was not added in every station");
        state.PauseTiming();
        dialog->UndoRedo(1);
        dialog.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AddInStations)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_UndoAddition(benchmark::State& state)
{
    Family& family = TheFamily(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        auto dialog = std::make_unique<AddDialog>(family);
        if (dialog->AddPoint() != 1) state.SkipWithError("the point was not added");
        state.ResumeTiming();
        dialog->UndoRedo(1);
        state.PauseTiming();
        dialog.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_UndoAddition)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_BareAdd(benchmark::State& state)
{
    Family& family = TheFamily(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        auto probe = std::make_unique<AddDialog>(family);
        state.ResumeTiming();
        AddDialog::AddBare(family, *probe);
        state.PauseTiming();
        probe.reset();
        family.UndoAll();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BareAdd)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_DeleteRangeInStations(benchmark::State& state)
{
    Family& family = TheFamily(int(state.range(0)));
    for (auto _ : state) {
        std::unique_ptr<KxProfDelPointsDialog> dialog = OpenDeletion(family);
        if (dialog) dialog->OnOK();
        if (!dialog || dialog->GetTargetSheets().size() != family.sheets.size())
            state.SkipWithError("the points were not deleted in every station");
        state.PauseTiming();
        dialog.reset();
        family.UndoAll();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DeleteRangeInStations)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_BareRemove(benchmark::State& state)
{
    Family& family = TheFamily(int(state.range(0)));
    for (auto _ : state) {
        RemoveBare(family);
        state.PauseTiming();
        family.UndoAll();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BareRemove)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

class ProfileEditReporter : public KxBenchReporter
{
    static std::string Name(const char* benchmark, int stations)
    {
        return std::string(benchmark) + "/" + std::to_string(stations) + "/iterations:3";
    }
    void Summary() override
    {
        PrintRatio("Addition 10^4 / 10^3 stations, time ratio (goal <= 12)", Name("BM_AddInStations", 10000),
                   Name("BM_AddInStations", 1000));
        PrintRatio("Range deletion 10^4 / 10^3 stations, time ratio (goal <= 12)",
                   Name("BM_DeleteRangeInStations", 10000), Name("BM_DeleteRangeInStations", 1000));
        for (int stations : {1000, 10000}) {
            const std::string label = " in " + std::to_string(stations) + " stations";
            PrintRatio(("Addition / bare addition" + label + " (goal <= 3)").c_str(),
                       Name("BM_AddInStations", stations), Name("BM_BareAdd", stations));
            PrintRatio(("Range deletion / bare deletion" + label + " (goal <= 3)").c_str(),
                       Name("BM_DeleteRangeInStations", stations), Name("BM_BareRemove", stations));
            PrintRatio(("Undo of the addition / addition" + label + " (goal <= 2)").c_str(),
                       Name("BM_UndoAddition", stations), Name("BM_AddInStations", stations));
        }
    }
};
} // namespace

int main(int argc, char** argv)
{
    KxBenchApplication app(argc, argv);
    KxDrawRegisterResources();
    KxDrawApp drawApp;
    ProfileEditReporter reporter;
    const int result = KxBenchMain(argc, argv, ResultsAgree, reporter);
    FamilySlot().reset();
    return result;
}
