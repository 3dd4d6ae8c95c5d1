// KxListCore sorting at point-list size: 10^6 rows sorted by a text column (case-insensitive, numbers
// first) and by a number column, in descriptor mode and with a data window that answers every row
// request (whose cells the sort copies). The "per_row" counter is the time per row. The peers sort the same cells as a plain
// std::vector with the same comparison (StrCompare, or the parsed numbers), which is the floor the list
// can reach; the ratios after the runs say how close it comes.

#include "KxBenchReporter.h"

#include "list/ui/KxListCtrl.h"
#include "platform/KxDialog.h"
#include "platform/KxMessages.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxStrings.h"

#include "KxBenchApplication.h"

#include <QWidget>
#include <algorithm>
#include <memory>
#include <random>
#include <vector>

namespace
{
constexpr int kRows = 1000000;
constexpr int kPlaceholder = 4901;

/// Row texts "name|value|": names like point names (some numeric), values with three decimals.
std::vector<QString> MakeRows(int count)
{
    std::vector<QString> rows(static_cast<size_t>(count));
    std::mt19937 random(4711);
    std::uniform_int_distribution<int> number(0, 999999);
    for (QString& row : rows) {
        const int n = number(random);
        const QString name = n % 3 ? QStringLiteral("P%1").arg(n) : QString::number(n);
        row = name + u'|' + QString::number(number(random) / 1000.0, 'f', 3) + u'|';
    }
    return rows;
}

const std::vector<QString>& Rows()
{
    static const std::vector<QString> rows = MakeRows(kRows);
    return rows;
}

/// Answers the row requests of a data-window list from the row table (the key is the row number).
class RowSource : public kxw::Wnd
{
public:
    KxListCore* list = nullptr;
    const std::vector<QString>* rows = nullptr;
    kxw::LRESULT WindowProc(uint message, kxw::WPARAM wParam, kxw::LPARAM lParam) override
    {
        if (message != kxm::ListRowRequest)
            return kxw::Wnd::WindowProc(message, wParam, lParam);
        list->SetItemInfo(std::uint64_t(wParam), (*rows)[size_t(wParam)], -1, 0, 1);
        return 0;
    }
};

/// A dialog with a list of the given rows; text column 0 sorts in mode 2, number column 1 in mode 3.
class SortFixture
{
public:
    explicit SortFixture(const std::vector<QString>& rows, bool dataWindow)
        : m_owner(kxw::Dlg(4900, u"Liste").placeholder(kPlaceholder, kxw::Kind::ListView))
    {
        m_owner.Create();
        m_source.rows = &rows;
        m_source.list = &m_list;
        if (dataWindow)
            m_source.Create(new QWidget, &m_owner);
        m_list.Create(kPlaceholder, &m_owner, dataWindow ? &m_source : nullptr);
        m_list.SetTitle(QStringLiteral("Punkt|Wert|"), 1);
        m_list.SetSortModus(0, 2, 1);
        m_list.SetSortModus(1, 3, 1);
        m_list.SetRedraw(false);
        m_list.SetItemCount(int(rows.size()));
        for (size_t i = 0; i < rows.size(); ++i)
            m_list.InsertItem(int(i), dataWindow ? QString() : rows[i], i);
    }
    ~SortFixture() { m_owner.DestroyWindow(); }
    KxListCtrl& List() { return m_list; }

private:
    kxw::Dialog m_owner;
    RowSource m_source;
    KxListCtrl m_list;
};

void PerRow(benchmark::State& state)
{
    state.counters["per_row"] =
        benchmark::Counter(kRows, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void SortList(benchmark::State& state, int column, bool dataWindow)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto fixture = std::make_unique<SortFixture>(Rows(), dataWindow);
        state.ResumeTiming();
        fixture->List().Sort(column, 1);
        benchmark::DoNotOptimize(fixture->List().GetKey(0));
        state.PauseTiming();
        fixture.reset();
        state.ResumeTiming();
    }
    PerRow(state);
}

void BM_ListSortText(benchmark::State& state)
{
    SortList(state, 0, false);
}
BENCHMARK(BM_ListSortText)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ListSortNumber(benchmark::State& state)
{
    SortList(state, 1, false);
}
BENCHMARK(BM_ListSortNumber)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ListSortNumberDataWindow(benchmark::State& state)
{
    SortList(state, 1, true);
}
BENCHMARK(BM_ListSortNumberDataWindow)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ListSortTextDataWindow(benchmark::State& state)
{
    SortList(state, 0, true);
}
BENCHMARK(BM_ListSortTextDataWindow)->Unit(benchmark::kMillisecond)->Iterations(3);

QString Cell(const QString& row, int column)
{
    return StrPart(row, column, u'|');
}

void BM_PeerSortText(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<QString> cells;
        cells.reserve(Rows().size());
        for (const QString& row : Rows())
            cells.push_back(Cell(row, 0));
        state.ResumeTiming();
        std::stable_sort(cells.begin(), cells.end(),
                         [](const QString& a, const QString& b) { return StrCompare(a, b, 0, 1, 0) < 0; });
        benchmark::DoNotOptimize(cells.front());
    }
    PerRow(state);
}
BENCHMARK(BM_PeerSortText)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PeerSortNumber(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<double> values;
        values.reserve(Rows().size());
        for (const QString& row : Rows())
            values.push_back(GetDouble(Cell(row, 1)));
        state.ResumeTiming();
        std::stable_sort(values.begin(), values.end());
        benchmark::DoNotOptimize(values.front());
    }
    PerRow(state);
}
BENCHMARK(BM_PeerSortNumber)->Unit(benchmark::kMillisecond)->Iterations(3);

/// The list and the peer give the same order on a small sample, in both modes and both row sources.
bool ResultsAgree()
{
    const std::vector<QString> rows = MakeRows(2000);
    for (const bool dataWindow : {false, true}) {
        for (const int column : {0, 1}) {
            SortFixture fixture(rows, dataWindow);
            fixture.List().Sort(column, 1);
            std::vector<QString> cells;
            for (const QString& row : rows)
                cells.push_back(Cell(row, column));
            std::stable_sort(cells.begin(), cells.end(), [column](const QString& a, const QString& b) {
                return column == 0 ? StrCompare(a, b, 0, 1, 0) < 0 : GetDouble(a) < GetDouble(b);
            });
            for (int row = 0; row < int(cells.size()); ++row) {
                if (fixture.List().GetItemText(row, column) != cells[size_t(row)]) {
                    std::printf("list and peer differ at row %d (column %d)\n", row, column);
                    return false;
                }
            }
        }
    }
    return true;
}

class RatioReporter : public KxBenchReporter
{
    void Summary() override
    {
        PrintRatio("list / peer time ratio, text column (mode 2)", "BM_ListSortText/iterations:3",
                   "BM_PeerSortText/iterations:3");
        PrintRatio("list / peer time ratio, number column (mode 3)", "BM_ListSortNumber/iterations:3",
                   "BM_PeerSortNumber/iterations:3");
        PrintRatio("data window / descriptors time ratio, number column", "BM_ListSortNumberDataWindow/iterations:3",
                   "BM_ListSortNumber/iterations:3");
        PrintRatio("data window / descriptors time ratio, text column", "BM_ListSortTextDataWindow/iterations:3",
                   "BM_ListSortText/iterations:3");
    }
};
} // namespace

int main(int argc, char** argv)
{
    KxBenchApplication app(argc, argv);
    RatioReporter reporter;
    return KxBenchMain(argc, argv, ResultsAgree, reporter);
}
