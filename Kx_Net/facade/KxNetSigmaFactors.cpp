/*
 * Lists a proposed multiplier for each kind and group with records, applies a chosen one and
 * reports those that change something. The key made in Rows ties the steps together: Apply splits
 * it into code and group for the facade, and Example reads the code to choose the unit. Changes is
 * the shared test that decides what Apply passes on and what List prints. No state is kept between
 * calls.
 */
#include "facade/KxNetSigmaFactors.h"

#include "adjust/KxNetLoop.h"
#include "api/KxNetObs.h"
#include "app/KxReports.h"
#include "facade/KxNetFacade.h"
#include "network/KxNetwork.h"
#include "utilities/KxNumbers.h"

#include <array>
#include <cmath>

namespace kxnetsigmafactors
{
// Equals one step of the ten-thousandths in which Apply hands the multiplier on.
constexpr double kLimit = 0.0001;
constexpr double kWeighted = 1e-8;

// Without a loop, thus without statistics to read, the proposal is the neutral 1.
double Proposed(const KxNetwork& network, int code, int group)
{
    const KxNetLoop* loop = network.GetLoop();
    return loop ? loop->GetGroupFactor(code, group, 1.0) : 1.0;
}

/// The groups 0 to 9 that hold a record of the type (for baselines: of the triples' first components).
std::array<bool, 10> GroupsOf(const KxNetwork& network, int type)
{
    std::array<bool, 10> groups{};
    std::int64_t count = 0;
    const std::int64_t start = network.GetObsBlock(type, &count);
    for (std::int64_t i = start; i < start + count; ++i) {
        const int g = network.GetObs(i).group;
        if (g >= 0 && g <= 9) groups[static_cast<std::size_t>(g)] = true;
    }
    return groups;
}
} // namespace kxnetsigmafactors

std::vector<KxNetSigmaFactors::Row> KxNetSigmaFactors::Rows(const KxNetwork& network)
{
    using namespace kxnetsigmafactors;
    std::vector<Row> rows;
    static const char* const marks[] = {"Ostwerte", "Nordwerte", "Höhen"};
    std::array<bool, 3> weighted{};
    std::int64_t count = 0;
    const std::int64_t start = network.GetObsBlock(kxNetFixed, &count);
    for (std::int64_t i = start; i < start + count; ++i) {
        const KxNetObs& r = network.GetObs(i);
        // The range test guards the array index, and a mark whose records all have a standard
        // error of practically zero gets no row, as multiplying would not alter it.
        if (r.to >= 1 && r.to <= 3 && std::fabs(r.sigma) > kWeighted) weighted[static_cast<std::size_t>(r.to - 1)] = true;
    }
    for (int mark = 1; mark <= 3; ++mark) {
        if (!weighted[static_cast<std::size_t>(mark - 1)]) continue;
        // The key uses the mark itself, 11 to 13, while the factor is looked up with the
        // zero-based mark.
        rows.push_back({QString::fromUtf8(marks[mark - 1]), QStringLiteral("-"), 10 + mark,
                        Proposed(network, kxNetFixed, mark - 1)});
    }
    for (int kind = 2; kind <= 8; ++kind) {
        const std::array<bool, 10> groups = GroupsOf(network, kind);
        for (int g = 0; g < 10; ++g) {
            if (!groups[static_cast<std::size_t>(g)]) continue;
            rows.push_back({network.GetObsTypeText(kind, true), QString::number(g), kind * 10 + g,
                            Proposed(network, kind, g)});
        }
    }
    const std::array<bool, 10> baselines = GroupsOf(network, kxNetBaseline);
    // The three components share the groups found in the baseline block, so group 3 gives the keys
    // 93, 103 and 113.
    for (int code = 9; code <= 11; ++code) {
        for (int g = 0; g < 10; ++g) {
            if (!baselines[static_cast<std::size_t>(g)]) continue;
            rows.push_back({network.GetObsTypeText(code, true), QString::number(g), code * 10 + g,
                            Proposed(network, code, g)});
        }
    }
    return rows;
}

bool KxNetSigmaFactors::Changes(double multiplier)
{
    using namespace kxnetsigmafactors;
    return multiplier > kLimit && std::fabs(multiplier - 1.0) > kLimit;
}

KxNetSigmaFactors::Outcome KxNetSigmaFactors::Apply(KxNetFacade& facade, int key, double multiplier)
{
    // Written as a negated comparison so that NaN is ignored as well.
    if (!(multiplier > kxnetsigmafactors::kLimit)) return kIgnored;
    if (!Changes(multiplier)) return kUnchanged;
    // A multiplier of 1.25 is passed as 12500. Key 103 splits into code 10 and group 3, key 12
    // into code 1 and mark 2. A false answer from the facade is reported as unchanged.
    const int factor = static_cast<int>(IntOfDouble(multiplier * 10000.0));
    return facade.FactorSigmas(key / 10, key % 10, factor, 1) ? kApplied : kUnchanged;
}

QString KxNetSigmaFactors::Example(int key, double multiplier, bool gon)
{
    const int code = key / 10;
    const bool angle = code == kxNetDirection || code == kxNetBearing || code == kxNetZenith;
    if (!angle) return QString::asprintf("1 mm    -> %.2f mm", multiplier);
    if (gon) return QString::asprintf("1 mgon  -> %.2f mgon", multiplier);
    // Each x stands in for the seconds sign and is replaced after formatting, so 1.2 gives 1.00"
    // and 1.20".
    return QString::asprintf("1.00x   -> %.2fx", multiplier).replace(QLatin1Char('x'), QLatin1Char('"'));
}

void KxNetSigmaFactors::List(const std::vector<Row>& rows, const std::vector<double>& multipliers, bool gon,
                             KxReports& reports)
{
    if (!reports.LoadTemplate(QStringLiteral("Network.FactorApriori1"), 1)) return;
    reports.OutputList(1);
    if (!reports.LoadTemplate(QStringLiteral("Network.FactorApriori2"), 1)) return;
    // Rows and multipliers are paired by position, and the shorter list ends the loop.
    for (std::size_t i = 0; i < rows.size() && i < multipliers.size(); ++i) {
        if (!Changes(multipliers[i])) continue;
        reports.SetListValue(QStringLiteral("$GROUP"), rows[i].kind);
        reports.SetListValue(QStringLiteral("$SUBGR"), rows[i].group);
        reports.SetListValue(QStringLiteral("FACTOR"), multipliers[i]);
        reports.SetListValue(QStringLiteral("$OLDNEW"), Example(rows[i].key, multipliers[i], gon));
    }
    reports.OutputList(1);
}
