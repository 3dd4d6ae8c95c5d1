// GetDouble against std::from_chars: both read the same 10^6 decimal numbers in one run;
// the program prints the ratio of their times at the end.
//
// The numbers are fixed-point texts with 3 decimals of values in [-10^6, 10^6] ("-123456.789"), the
// kind of field the suite's coordinate files hold. GetDouble reads UTF-16 (its callers' text),
// from_chars the same digits as bytes. Before timing, every pair of results is compared: with at
// most 10 significant digits both readers are correctly rounded and must agree exactly.

#include "utilities/KxNumbers.h"

#include "KxBenchReporter.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace
{
constexpr int kCount = 1000000;

struct Numbers
{
    std::vector<std::string> bytes;
    std::vector<std::u16string> wide;

    Numbers()
    {
        std::mt19937_64 random(4711);
        std::uniform_int_distribution<long long> thousandths(-1000000000LL, 1000000000LL);
        bytes.reserve(kCount);
        wide.reserve(kCount);
        for (int i = 0; i < kCount; ++i) {
            const long long t = thousandths(random);
            char text[32];
            std::snprintf(text, sizeof text, "%s%lld.%03lld", t < 0 ? "-" : "", (t < 0 ? -t : t) / 1000,
                          (t < 0 ? -t : t) % 1000);
            bytes.emplace_back(text);
            wide.emplace_back(bytes.back().begin(), bytes.back().end());
        }
    }
};

const Numbers& TheNumbers()
{
    static const Numbers numbers;
    return numbers;
}

bool ResultsAgree()
{
    const Numbers& n = TheNumbers();
    for (int i = 0; i < kCount; ++i) {
        double expected = 0;
        std::from_chars(n.bytes[i].data(), n.bytes[i].data() + n.bytes[i].size(), expected);
        int code = -1;
        const double value = GetDouble(n.wide[i].c_str(), 0, 0, 0, &code);
        if (value != expected || code != 0) {
            std::fprintf(stderr, "GetDouble(%s) = %.17g (code %d), from_chars %.17g\n", n.bytes[i].c_str(), value, code,
                         expected);
            return false;
        }
    }
    return true;
}

void BM_GetDouble(benchmark::State& state)
{
    const Numbers& n = TheNumbers();
    for (auto _ : state) {
        double sum = 0;
        for (const std::u16string& text : n.wide)
            sum += GetDouble(text.c_str(), 0, int64_t(text.size()), 0, nullptr);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_GetDouble)->Unit(benchmark::kMillisecond);

void BM_FromChars(benchmark::State& state)
{
    const Numbers& n = TheNumbers();
    for (auto _ : state) {
        double sum = 0;
        for (const std::string& text : n.bytes) {
            double value = 0;
            std::from_chars(text.data(), text.data() + text.size(), value);
            sum += value;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_FromChars)->Unit(benchmark::kMillisecond);

// The console output plus the ratio of the two times at the end.
class RatioReporter : public KxBenchReporter
{
    void Summary() override
    {
        const std::string label = "GetDouble / from_chars time ratio for " + std::to_string(kCount) + " numbers";
        PrintRatio(label.c_str(), "BM_GetDouble", "BM_FromChars");
    }
};
} // namespace

int main(int argc, char** argv)
{
    RatioReporter reporter;
    return KxBenchMain(argc, argv, ResultsAgree, reporter);
}
