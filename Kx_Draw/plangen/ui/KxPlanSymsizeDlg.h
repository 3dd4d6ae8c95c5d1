#pragma once
// KxPlanSymsizeDlg ("Symbolgröße"): where a site plan takes the size of point symbols from - the object types
// (kind -2), the project's view layers (-1), one fixed size in mm (0) or a point attribute (n >= 1, the 1-based
// position in the attribute names) - with the factor of each kind. LoadSettings alone gives the stored pair (kind,
// factor) without a window; OK stores the section "PlanSymsizeDialog".
//
// UI thread only.

#include "framework/ui/KxDialog.h"
#include "plangen/KxPlanSymsizeParams.h"
#include "platform/KxMessageMap.h"

#include <QString>
#include <QStringList>

class KxPlanSymsizeDlg : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 10800;
    enum : int
    {
        kObjectRadio = 10800,
        kViewRadio = 10801,
        kFixedRadio = 10802,
        kAttributeRadio = 10803,
        kObjectFactor = 10804,
        kViewFactor = 10805,
        kFixedSize = 10806,
        kAttributeBox = 10754,
        kScaleLabel = 10755,
    };

    /// scale: paper per nature (0.002 for 1 : 500); attributeNames: the names of kind n >= 1 (may be empty).
    KxPlanSymsizeDlg(double scale, const QStringList& attributeNames, kxw::Wnd* parent);
    ~KxPlanSymsizeDlg() override;

    /// Defaults, the stored section, then kind and factor; an attribute kind beyond the names becomes -1.
    void LoadSettings();
    int GetSymbolKind() const { return m_kind; }
    double GetSymbolFactor() const { return m_factor; }
    const KxPlanSymsizeParams& Params() const { return m_params; }

    bool OnInitDialog() override;
    void OnOK() override;

    KXW_DECLARE_MAP();

protected:
    void DoDataExchange(kxw::DataExchange& dx) override;

private:
    void OnRadio();
    void EnableFields();

    double m_scale;
    QStringList m_attributeNames;
    KxPlanSymsizeParams m_params;
    int m_radio = 1;
    int m_kind = -1;
    double m_factor = 1.0;
    bool m_loaded = false;
};
