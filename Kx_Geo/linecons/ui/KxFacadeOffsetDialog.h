#pragma once
// KxFacadeOffsetDialog: "Fassadenpunkte aufloten": the project points (all or the selected ones) dropped onto a
// facade polyline within a station range and an offset band; on OK the facade points (x = station, y = height,
// offset as height) are drawn as a control plan on a new sheet when asked and stored into a new project "Fassade"
// or another open project, in one undo group of that project. Settings: "PLAN", "MINL", "MAXL" of
// "FacadeOffsetDialog".
//
// UI thread only.

#include "linecons/KxFacadeDrop.h"
#include "linecons/KxLineDefLine.h"
#include "ptcalc/ui/KxMultiPtDialog.h"

#include <optional>
#include <vector>

class KxFacadeOffsetDialog : public KxMultiPtDialog
{
public:
    static constexpr unsigned kTemplateId = 24310;
    enum : int
    {
        kName = 24303,
        kKind = 24311,
        kAll = 24312,
        kSelected = 24313,
        kRange = 24314,
        kStationFrom = 24315,
        kStationTo = 24316,
        kOffsetFrom = 24318,
        kOffsetTo = 24319,
        kStore = 24321,
        kPlan = 24323,
    };

    KxFacadeOffsetDialog(kxw::Wnd* parent, KxCoorBase* base);

    bool OnInitDialog() override;
    void OnOK() override;

    /// The facade points of the last OK.
    const std::vector<KxFacadeDrop::FacadePoint>& FacadePoints() const { return m_points; }
    /// The project the last OK stored into; null when none.
    KxProject* StoredInto() const { return m_storedInto; }

private:
    void ChooseFacade();
    void FillStoreChoice();
    KxFacadeDrop::Limits ReadLimits() const;
    void DrawControlPlan() const;
    void StorePoints(int entry);

    std::optional<KxLineDefLine> m_facade;
    std::vector<KxFacadeDrop::FacadePoint> m_points;
    std::vector<KxProject*> m_others;
    KxProject* m_storedInto = nullptr;
    int m_nPlan = 0;
    QString m_minOffset = QStringLiteral("-2.0");
    QString m_maxOffset = QStringLiteral("2.0");
};
