#pragma once
// KxShoulderDialog (template 18757), "Parameter für Bankett": the width (m) of a shoulder lane and its crossfalls
// (%) where the inner lane's outer edge is a low point and where it is a high point. Modal; settings in section
// "KxShoulderDialog", saved on OK. UI thread only.

#include "framework/ui/KxDialog.h"

#include <QString>

class KxShoulderDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 18757;
    enum : int
    {
        kWidth = 18106,
        kLowCrossfall = 18757,
        kHighCrossfall = 18758,
    };

    explicit KxShoulderDialog(kxw::Wnd* parent = nullptr);

    /// The width (m); the crossfalls (%) for a low and a high point into the outputs.
    double GetValues(double& lowCrossfall, double& highCrossfall) const;

    bool OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(kxw::DataExchange& dx) override;

private:
    QString m_width = QStringLiteral("1.50");
    QString m_low = QStringLiteral("-12.0");
    QString m_high = QStringLiteral("-6.0");
};
