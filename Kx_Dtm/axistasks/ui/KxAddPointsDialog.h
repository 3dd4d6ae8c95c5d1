#pragma once
// KxAddPointsDialog (template 16900), "Fußpunkte speichern": modal; names the foot points of points dropped onto an
// alignment ("&Namen", "X-*" at first; "Na&me inkrementieren" only for a plain name), chooses their height ("&Keine",
// "&Achshöhe", "&Originalhöhe", "O&rig.höhe - Achshöhe"; the gradient's choices need a gradient, the points' own ones
// a point with a height) and stores them (KxFootPoints), optionally with a list ("&Protokoll erstellen"). IDOK:
// points were stored. Settings: RADIO, LIST, INCNAME in "AddAxisPointsDialog" (scope 1), the mask as ADDPNAME in
// "IncrementNames" (scope 2), saved on OK.
//
// UI thread only.

#include "axistasks/KxFootPoints.h"
#include "framework/ui/KxDialog.h"
#include "platform/KxMessageMap.h"
#include "utilities/KxArrays.h"

class KxAxis;
class KxDatum;
class KxProject;
class KxReports;

class KxAddPointsDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 16900;
    enum : int
    {
        kMask = 16702,
        kList = 16703,
        kNoHeight = 16901,
        kAxisHeight = 16902,
        kOwnHeight = 16903,
        kOwnMinusAxis = 16904,
        kIncrement = 16921,
    };

    /// The feet of the points (project indices) at their stations on the alignment (all borrowed).
    KxAddPointsDialog(KxProject* project, const KxAxis* axis, const KxIntArray* points, const KxDoubleArray* stations,
                      double parallel, double left, double right, int spatial, kxw::Wnd* parent, KxDatum* datum,
                      const KxAxis* stationAxis);

    /// Where the list goes (the program's reports unless set; not owned).
    void SetReports(KxReports* reports) { m_pReports = reports; }
    std::int64_t Stored() const { return m_stored; }

    bool OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(kxw::DataExchange& dx) override;

    KXW_DECLARE_MAP();

private:
    void EnableCtrl(int id, bool enable);
    void OnMaskChanged();

    KxProject* m_pProject;
    KxFootPointsInput m_input;
    int m_bIncrement = 0;
    int m_bStarted = 0;
    std::int64_t m_stored = 0;
    KxReports* m_pReports = nullptr;
};
