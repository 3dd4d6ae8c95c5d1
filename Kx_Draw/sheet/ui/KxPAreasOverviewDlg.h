#pragma once
// KxPAreasOverviewDlg ("Blattschnitt-Übersichtsplan", dialog 12630): asks for the name, scale and text height of
// the overview plan of the sheet cuts. The values are kept in section "PlanAreasDialog" (OVERNAME, OVERSCALE,
// OVERTSIZE), the section of the sheet-cut table, and written on OK only; a scale or text height of 0 or less is
// refused by the fields.

#include "framework/ui/KxDialog.h"

#include <QString>

class KxPAreasOverviewDlg : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 12630;
    enum : int
    {
        kNameId = 12519,
        kScaleId = 12570,
        kTextSizeId = 12571,
    };

    explicit KxPAreasOverviewDlg(kxw::Wnd* parent = nullptr);

    /// The values after OK: the sheet's name, the scale number S (1 : S) and the names' height on paper (mm).
    QString GetName() const { return m_name; }
    double GetScale() const { return m_scale; }
    double GetTextSize() const { return m_textSize; }

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;

private:
    QString m_name;
    double m_scale = 1000.0;
    double m_textSize = 15.0;
};
