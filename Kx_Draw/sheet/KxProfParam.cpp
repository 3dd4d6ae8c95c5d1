#include "api/KxProfParam.h"

#include "utilities/KxNumbers.h"

#include <QFile>
#include <QRegularExpression>
#include <QTextStream>

#include <algorithm>
#include <cmath>

namespace kxprofparam
{
struct Standard
{
    int row;
    int type;
    double value;
};

// clang-format off
// Pens (type 4) are pen words as a layout file writes them, in hexadecimal: 0x34000000 is weight 4 with the layer's
// colour; -1 draws nothing.
/// The standard profile-plot rows: axis-gradient options (0), the axis-elevation text and title of cross sections,
/// margins, the band table, the reference height, label spreading, the axis line, ordinates, TS points, water line.
constexpr Standard kProfilePlot[] = {
    {0, 3, 0.0},  {20, 3, 0.4},  {21, 3, 0.0}, {22, 7, 0.0}, {23, 8, 2.5}, {24, 2, 2}, {25, 4, -1},
    {26, 3, 0.0}, {27, 3, 0.0}, {28, 3, 7.5}, {29, 3, 1.5}, {30, 3, 1.0}, {31, 3, 1.5}, {32, 3, 1.0},
    {33, 3, 1.0}, {34, 3, 5.0}, {35, 4, 0x34000000}, {36, 3, 3.5}, {37, 3, 0.2}, {38, 8, 5.0}, {39, 4, 0x35000000},
    {40, 2, 2},   {41, 3, 1.0}, {42, 1, 0},   {43, 4, 0x33000000}, {44, 5, 5}, {45, 3, 1.0}, {46, 3, 3.75},
    {47, 3, 7.0}, {48, 8, 5.0}, {49, 4, 0x34000000}, {50, 2, 6}, {51, 3, 0.2}, {52, 4, 0x32000000}, {53, 5, 1},
    {54, 6, 7},   {55, 8, 6.6}, {56, 4, -1}, {58, 1, 0}, {60, 1, 0},
};
/// The standard rows of a band: band lines A, B and C, title, ordinate ticks and lines, profile lines, the station,
/// elevation and description rows, point names, symbol, gradient texts and what the band draws.
constexpr Standard kBand[] = {
    {0, 4, 0x34000000}, {1, 3, 0.5}, {2, 4, 0x34000000}, {3, 3, 1.0}, {4, 3, 1.7}, {5, 3, 0.3}, {6, 4, 0x34000000},
    {7, 8, 5.0}, {8, 2, 1}, {9, 2, 0}, {10, 4, 0x32000000}, {11, 5, 1}, {12, 4, 0x35000000}, {13, 5, 1},
    {14, 3, 0.3}, {15, 7, 0.0}, {16, 2, 5}, {17, 4, 0x32000000}, {18, 8, 1.8}, {19, 2, 4}, {20, 2, 3},
    {21, 1, 0}, {22, 3, 0.7}, {23, 7, 90.0}, {24, 4, 0x32000000}, {25, 8, 1.8}, {26, 2, 3}, {27, 1, 0},
    {28, 3, 0.0}, {29, 7, 0.0}, {30, 4, -1}, {31, 8, 0.0}, {32, 2, 0}, {33, 6, 0}, {34, 8, 0.0},
    {35, 2, 3}, {36, 3, 2.1}, {37, 4, -1}, {38, 3, 1.5}, {39, 2, 0}, {40, 3, 1.1}, {41, 7, 90.0},
    {42, 4, 0x32000000}, {43, 8, 0.0}, {44, 2, 3}, {45, 2, 0},
};
/// The rows of a band that are heights in the band table; the standard layout stacks them.
constexpr int kBandHeights[] = {1, 3, 5, 14, 22, 38, 40};
/// The standard axis-plot rows: text rows, point lines, gradient line, apexes and the four bands.
constexpr Standard kAxisPlot[] = {
    {0, 4, 0x34000000}, {1, 3, 3.0}, {2, 4, 0x34000000}, {3, 3, 1.0}, {4, 3, 1.75}, {5, 3, 3.75}, {6, 4, 0x34000000},
    {7, 8, 5.0}, {8, 2, 1}, {9, 2, 1}, {10, 4, 0x32000000}, {11, 5, 1}, {12, 4, 0x35000000}, {13, 5, 1}, {14, 3, 2.0},
    {15, 7, 90.0}, {16, 2, 4}, {17, 4, 0x32000000}, {18, 8, 1.8}, {19, 2, 4}, {20, 2, 3}, {21, 1, 0}, {22, 3, 4.0},
    {23, 7, 90.0}, {24, 4, 0x32000000}, {25, 8, 1.8}, {26, 2, 3}, {27, 1, 0}, {42, 4, 0x32000000}, {43, 5, 2},
    {44, 4, 0x32000000}, {45, 5, 3}, {46, 6, 28}, {47, 8, 5.0}, {48, 7, 0.0}, {50, 1, 1}, {51, 3, 5.0}, {52, 6, 4},
    {53, 8, 7.0}, {54, 4, 0x33000000}, {55, 8, 2.5}, {56, 3, 3.1}, {57, 8, 2.5}, {58, 2, 3}, {60, 4, 0x33000000},
    {61, 8, 2.5}, {62, 2, 3}, {63, 8, 0.0}, {64, 2, 3}, {65, 8, 2.5}, {66, 2, 3}, {67, 8, 2.5}, {68, 2, 1},
    {70, 1, 0}, {71, 3, 10.0}, {72, 4, 0x32000000}, {73, 5, 4}, {74, 4, 0x35000000}, {75, 5, 1}, {76, 4, 0x33000000},
    {77, 8, 3.5}, {78, 4, 0x32000000}, {79, 8, 2.5}, {80, 2, 3}, {84, 1, 0}, {85, 3, 16.0}, {86, 4, 0x32000000},
    {87, 5, 5}, {88, 4, 0x35000000}, {89, 5, 3}, {90, 4, 0x35000000}, {91, 5, 1}, {92, 4, 0x33000000}, {93, 8, 3.5},
    {94, 4, 0x32000000}, {95, 8, 2.5}, {96, 2, 3}, {97, 1, 0},
};
// clang-format on

/// The number of rows of the profile-plot and the axis-plot table.
constexpr std::size_t kProfilePlotRows = 61;
constexpr std::size_t kAxisPlotRows = 99;
constexpr std::size_t kBandRows = 46;

template <typename Row, std::size_t N>
void Load(std::vector<Row>& table, std::size_t rows, const Standard (&standard)[N])
{
    table.assign(rows, Row{});
    for (const Standard& entry : standard) {
        Row& row = table[static_cast<std::size_t>(entry.row)];
        row.type = entry.type;
        row.value = entry.value;
    }
}
} // namespace kxprofparam

const KxProfParam::Row* KxProfParam::Find(int kind, int row, int band) const
{
    const bool hasBand = band >= 0 && static_cast<std::size_t>(band) < m_bands.size();
    const std::vector<Row>* table = kind == kProfilePlot                ? &m_profilePlot
                                    : kind == kAxisPlot                 ? &m_axisPlot
                                    : kind == kBands && hasBand         ? &m_bands[static_cast<std::size_t>(band)]
                                                                        : nullptr;
    if (!table || row < 0 || static_cast<std::size_t>(row) >= table->size()) return nullptr;
    const Row& found = (*table)[static_cast<std::size_t>(row)];
    return found.type != kFree ? &found : nullptr;
}

KxProfParam::Row* KxProfParam::Find(int kind, int row, int band)
{
    return const_cast<Row*>(static_cast<const KxProfParam*>(this)->Find(kind, row, band));
}

int KxProfParam::GetValue(int kind, int row, double& value, int band) const
{
    const Row* found = Find(kind, row, band);
    if (!found) return 0;
    value = found->type == kSize ? found->value / 10.0 : found->value;
    return 1;
}

int KxProfParam::GetValue(int kind, int row, int& value, int band) const
{
    double number = 0.0;
    if (!GetValue(kind, row, number, band)) return 0;
    value = static_cast<int>(IntOfDouble(number));
    return 1;
}

int KxProfParam::GetValue(int kind, int row, std::uint32_t& colour, int band) const
{
    const Row* found = Find(kind, row, band);
    if (!found) return 0;
    colour = static_cast<std::uint32_t>(static_cast<std::int64_t>(found->value));
    return 1;
}

int KxProfParam::SetValue(int kind, int row, double value, int band)
{
    Row* found = Find(kind, row, band);
    if (!found) return 0;
    found->value = value;
    return 1;
}

int KxProfParam::GetType(int kind, int row, int band) const
{
    const Row* found = Find(kind, row, band);
    return found ? found->type : kFree;
}

int KxProfParam::PrepareParams(int bands, int fromFile, int /*keep*/)
{
    if (fromFile && m_fileName.isEmpty()) return 0;
    if (m_profilePlot.empty())
        kxprofparam::Load(m_profilePlot, kxprofparam::kProfilePlotRows, kxprofparam::kProfilePlot);
    const int wanted = std::clamp(bands, 0, kMaxBands);
    if (wanted == 0 || wanted == GetBandTableCount()) return 1;
    m_bands.assign(static_cast<std::size_t>(wanted), {});
    for (std::vector<Row>& band : m_bands) kxprofparam::Load(band, kxprofparam::kBandRows, kxprofparam::kBand);
    if (!fromFile) StackBands();
    return 1;
}

void KxProfParam::StackBands()
{
    const int count = GetBandTableCount();
    for (int b = 0; b < count; ++b) {
        for (const int row : kxprofparam::kBandHeights)
            m_bands[static_cast<std::size_t>(b)][static_cast<std::size_t>(row)].value += kBandHeight * (count - 1 - b);
    }
    m_profilePlot[34].value = kBandHeight * count;
}

int KxProfParam::PrepareHorizonParams(int /*bands*/, int fromFile, int /*keep*/) const
{
    return fromFile && m_fileName.isEmpty() ? 0 : 1;
}

int KxProfParam::GetBands() const
{
    if (m_fileName.isEmpty()) return 0;
    QFile file(m_fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return 0;
    static const QRegularExpression bandRow(QStringLiteral("^\\s*RH?(\\d+)-\\d+\\s*\\|"),
                                            QRegularExpression::CaseInsensitiveOption);
    int highest = 0;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QRegularExpressionMatch match = bandRow.match(in.readLine());
        if (!match.hasMatch()) continue;
        const int band = match.captured(1).toInt();
        if (band >= 1 && band <= kMaxBands) highest = std::max(highest, band);
    }
    return highest;
}

int KxProfParam::PrepareAxisParams(int /*bands*/, int fromFile, int /*keep*/)
{
    if (fromFile && m_fileName.isEmpty()) return 0;
    if (m_axisPlot.empty()) kxprofparam::Load(m_axisPlot, kxprofparam::kAxisPlotRows, kxprofparam::kAxisPlot);
    return 1;
}
