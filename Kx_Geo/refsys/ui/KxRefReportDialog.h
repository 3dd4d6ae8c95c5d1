#pragma once
// KxRefReportDialog: dialog 23240 "Protokoll der Referenzsysteme": writes the list report of all ellipsoids and
// reference systems of the table, with the parameters into WGS 84 or with the inverse parameters. A report that
// cannot be written (no reports, a missing template) leaves the dialog open.

#include "framework/ui/KxDialog.h"

class KxRefSystems;

class KxRefReportDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 23240;
    enum : int
    {
        kStandard = 23234,
        kInverse = 23235,
    };

    /// `inverse` not 0 presets "&Umkehrung (Zielsystem = Lokal)".
    KxRefReportDialog(KxRefSystems& table, int inverse, kxw::Wnd* parent);
    ~KxRefReportDialog() override;

    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;

private:
    KxRefSystems& m_table;
    int m_direction;
};
