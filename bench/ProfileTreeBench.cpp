// The profile tree of the profiles editing task over a 50 km road project: cross sections every 10 m on five
// alignments, 25 000 in all (2 500 for the tenth). Building the tree must grow linearly (25 000 against 2 500 at most
// 12). One check click on a leaf in the middle of a group of 5 000 with its aggregate update must stay below 1 ms:
// the aggregates follow from the children counts that each inner item keeps, so only the ancestors are touched.
// The peer in the same run is the aggregate found the plain way, by scanning the children of each ancestor.
//
// Before timing, the aggregates after a series of clicks, Shift ranges and inversions must equal those found by
// scanning.

#include "KxDtmRegisterResources.h"
#include "api/KxProfile.h"
#include "platform/KxDialog.h"
#include "platform/KxDialogTemplate.h"
#include "profile/KxProfilesFacade.h"
#include "profile/ui/KxProfilesTree.h"

#include "KxBenchApplication.h"
#include "KxBenchReporter.h"

#include <QString>
#include <QTreeWidgetItem>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <random>

namespace
{
constexpr int kAlignments = 5;
constexpr double kSpacing = 10.0;
constexpr int kTreeId = 17340;

/// The cross sections of the project, `count` in all, shared out over the five alignments.
std::unique_ptr<KxProfilesFacade> MakeProfiles(int count)
{
    auto profiles = std::make_unique<KxProfilesFacade>(nullptr);
    for (int a = 0; a < kAlignments; ++a) {
        const QString name = QStringLiteral("A%1").arg(a + 1);
        for (int i = 0; i < count / kAlignments; ++i) {
            const double station = i * kSpacing;
            auto profile = std::make_unique<KxProfile>(nullptr, name, KxProfile::kCrossSection, station, nullptr);
            for (double offset : {-7.5, 0.0, 7.5})
                profile->AddPoint(QString(), offset, station, 100.0 - 0.02 * offset * offset, nullptr, 7);
            profiles->ReplaceProfile(-1, std::move(profile), -1, 0);
        }
    }
    return profiles;
}

/// A window holding the tree, as the profiles editing task does.
struct TreeHost
{
    TreeHost()
    {
        kxw::Dlg d(9341, u"Baum");
        d.font(u"Microsoft Sans Serif", 8).size(220, 320);
        d.placeholder(kTreeId, kxw::Kind::Tree).at(0, 0, 220, 320);
        dialog = std::make_unique<kxw::Dialog>(d.get());
        dialog->Create(static_cast<kxw::Wnd*>(nullptr));
        tree = std::make_unique<KxProfilesTree>();
        tree->CreateInPlace(kTreeId, dialog.get());
    }
    ~TreeHost()
    {
        tree.reset();
        dialog.reset();
    }
    std::unique_ptr<kxw::Dialog> dialog;
    std::unique_ptr<KxProfilesTree> tree;
};

/// The aggregate of an inner item the plain way: its children scanned (state 0 ignored, mixed states give 3).
int ScannedAggregate(QTreeWidgetItem* item)
{
    int aggregate = 0;
    for (int i = 0; i < item->childCount(); ++i) {
        const int state = KxBoxTree::GetCheckState(item->child(i));
        if (state == 0) continue;
        if (aggregate == 0) aggregate = state;
        if (state != aggregate) return 3;
    }
    return aggregate;
}

/// Every inner item shows the aggregate of its children.
bool AggregatesAgree(QTreeWidgetItem* item)
{
    if (item->childCount() == 0) return true;
    for (int i = 0; i < item->childCount(); ++i)
        if (!AggregatesAgree(item->child(i))) return false;
    return KxBoxTree::GetCheckState(item) == ScannedAggregate(item);
}

QTreeWidgetItem* MiddleLeaf(KxProfilesTree& tree)
{
    QTreeWidgetItem* group = KxProfilesTree::GroupOf(tree.GetRoot(2), KxProfile::kCrossSection);
    return group->child(group->childCount() / 2);
}

void BM_BuildTree(benchmark::State& state)
{
    const auto profiles = MakeProfiles(static_cast<int>(state.range(0)));
    TreeHost host;
    for (auto _ : state) {
        host.tree->FillProfiles(profiles.get(), -1);
        benchmark::DoNotOptimize(host.tree->GetRootCount());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BuildTree)->Arg(2500)->Arg(25000)->Unit(benchmark::kMillisecond)->Iterations(3);

/// One click on a leaf's check box with its aggregate update.
void BM_CheckClick(benchmark::State& state)
{
    const auto profiles = MakeProfiles(25000);
    TreeHost host;
    host.tree->FillProfiles(profiles.get(), -1);
    QTreeWidgetItem* leaf = MiddleLeaf(*host.tree);
    for (auto _ : state)
        benchmark::DoNotOptimize(host.tree->ClickItem(leaf, true));
}
BENCHMARK(BM_CheckClick)->Unit(benchmark::kMicrosecond);

/// The peer: the same toggle with the aggregates of the ancestors found by scanning their children.
void BM_CheckClickScanned(benchmark::State& state)
{
    const auto profiles = MakeProfiles(25000);
    TreeHost host;
    host.tree->FillProfiles(profiles.get(), -1);
    QTreeWidgetItem* leaf = MiddleLeaf(*host.tree);
    for (auto _ : state) {
        host.tree->ClickItem(leaf, true);
        int sum = 0;
        for (QTreeWidgetItem* up = leaf->parent(); up; up = up->parent())
            sum += ScannedAggregate(up);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_CheckClickScanned)->Unit(benchmark::kMicrosecond);

class TreeReporter : public KxBenchReporter
{
    void Summary() override
    {
        const auto small = Time("BM_BuildTree/2500/iterations:3");
        const auto large = Time("BM_BuildTree/25000/iterations:3");
        if (small && large)
            std::printf("tree building, 25 000 against 2 500 profiles: %.2f (at most 12)\n", *large / *small);
        if (const auto click = Time("BM_CheckClick"))
            std::printf("one check click with its aggregates: %.1f us (at most 1000)\n", *click);
        PrintRatio("check click against the scanned aggregates", "BM_CheckClick", "BM_CheckClickScanned");
    }
};

/// Random clicks, Shift ranges and inversions on a small tree leave every aggregate as a scan finds it.
bool TreeAgrees()
{
    const auto profiles = MakeProfiles(200);
    TreeHost host;
    KxProfilesTree& tree = *host.tree;
    tree.FillProfiles(profiles.get(), -1);
    std::mt19937 random(17340);
    std::uniform_int_distribution<int> pick(0, 39);
    for (int step = 0; step < 300; ++step) {
        QTreeWidgetItem* root = tree.GetRoot(step % kAlignments);
        QTreeWidgetItem* group = KxProfilesTree::GroupOf(root, KxProfile::kCrossSection);
        QTreeWidgetItem* target = step % 7 == 0 ? group : group->child(pick(random));
        if (step % 31 == 0)
            tree.SetAllStates(3);
        else
            tree.ClickItem(target, true);
    }
    std::int64_t checked = 0;
    for (int r = 0; r < tree.GetRootCount(); ++r) {
        if (!AggregatesAgree(tree.GetRoot(r))) {
            std::fprintf(stderr, "an aggregate differs from its scan below %s\n",
                         qPrintable(KxBoxTree::GetItemText(tree.GetRoot(r))));
            return false;
        }
        QTreeWidgetItem* group = KxProfilesTree::GroupOf(tree.GetRoot(r), KxProfile::kCrossSection);
        for (int i = 0; i < group->childCount(); ++i)
            checked += KxBoxTree::GetCheckState(group->child(i)) == 2 ? 1 : 0;
    }
    if (checked != tree.GetCheckedCount()) {
        std::fprintf(stderr, "checked count %lld, leaves checked %lld\n",
                     static_cast<long long>(tree.GetCheckedCount()), static_cast<long long>(checked));
        return false;
    }
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    KxBenchApplication application(argc, argv);
    KxDtmRegisterResources();
    TreeReporter reporter;
    return KxBenchMain(argc, argv, TreeAgrees, reporter);
}
