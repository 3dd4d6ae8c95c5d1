#include "api/KxProfPlotParams.h"

#include "api/KxProfParam.h"
#include "api/KxProfileSet.h"

namespace kxprofplotparams
{
/// The axis-plot table, whose text rows the station and elevation texts follow.
constexpr int kAxisPlot = 2;
} // namespace kxprofplotparams

std::unique_ptr<KxDtmPlotParams> KxDtmPlotParams::CreateStandard()
{
    // The alignment is drawn, so the reference line lies as for an alignment below a profile; the second
    // preparation applies that and records the keys.
    auto layout = std::make_unique<KxProfParam>();
    layout->PrepareParams(0, 0, 0);
    layout->SetAddAx(1);
    for (int pass = 0; pass < 2; ++pass) {
        layout->PrepareParams(0, 0, 0);
        layout->PrepareHorizonParams(0, 0, 0);
        layout->PrepareAxisParams(0, 0, 0);
    }
    return std::make_unique<KxProfPlotParams>(std::move(layout));
}

KxProfPlotParams::KxProfPlotParams(KxProfParam& layout) : m_layout(layout) {}

KxProfPlotParams::KxProfPlotParams(std::unique_ptr<KxProfParam> layout) : m_owned(std::move(layout)), m_layout(*m_owned)
{}

KxProfPlotParams::~KxProfPlotParams() = default;

double KxProfPlotParams::GetValue(int kind, int row) const
{
    double value = 0.0;
    m_layout.GetValue(kind, row, value, 0);
    return value;
}

int KxProfPlotParams::SetValue(int kind, int row, double value)
{
    const double stored = m_layout.GetType(kind, row) == KxProfParam::kSize ? value * 10.0 : value;
    return m_layout.SetValue(kind, row, stored, 0);
}

QString KxProfPlotParams::FormatStation(double station) const
{
    QString text;
    KxProfileSet::FormatStation(station, &m_layout, kxprofplotparams::kAxisPlot, 0, text, 0.0, 0.0);
    return text;
}

QString KxProfPlotParams::FormatElevation(double elevation) const
{
    QString text;
    KxProfileSet::FormatElevation(elevation, &m_layout, kxprofplotparams::kAxisPlot, 0, text);
    return text;
}
