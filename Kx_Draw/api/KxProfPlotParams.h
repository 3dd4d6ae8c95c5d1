#pragma once
// KxProfPlotParams: a profile layout (KxProfParam) as the parameters of the alignment drawing (KxDtmPlotParams):
// the rows of its axis-plot and profile-plot tables, and the station and elevation texts of the axis plot's text
// rows (KxProfileSet::FormatStation and FormatElevation with kind 2). It reads the layout given, or one of its own.
//
// UI thread only.

#include "api/KxDtmPlotParams.h"

#include <memory>

class KxProfParam;

class KxProfPlotParams : public KxDtmPlotParams
{
public:
    /// Reads the layout, which outlives this.
    explicit KxProfPlotParams(KxProfParam& layout);
    /// Reads a layout of its own.
    explicit KxProfPlotParams(std::unique_ptr<KxProfParam> layout);
    ~KxProfPlotParams() override;

    double GetValue(int kind, int row) const override;
    int SetValue(int kind, int row, double value) override;
    QString FormatStation(double station) const override;
    QString FormatElevation(double elevation) const override;

    KxProfParam& Layout() const { return m_layout; }

private:
    std::unique_ptr<KxProfParam> m_owned;
    KxProfParam& m_layout;
};
