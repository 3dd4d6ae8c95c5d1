#pragma once
// KxRightAngleTravDlg: the right-angle traverse (template 24030 "Rechtwinkelzug"): from a start point, oriented by a
// back point, the following points with the tape distance to each and whether the leg runs straight on, turns left or
// turns right; "&Berechnen" computes (KxTraverseModel::CalculateRightAngle), "&Übernehmen" stores the new points and
// a polyline through the traverse.

#include "api/ui/KxTaskDialog.h"
#include "framework/ui/KxDialogFeedback.h"

#include <memory>

class KxGeoFacade;
class KxListCtrl;
class KxTraverseModel;

class KxRightAngleTravDlg : public KxTaskDialog
{
public:
    enum : unsigned
    {
        kTemplate = 24030,
        kList = 23901,
        kName = 23902,
        kDistance = 23964,
        kDirection = 23962,
        kNext = 23921,
        kStart = 23991,
        kBack = 23992,
        kBackInfo = 23984,
        kCalculate = 23941,
        kReduce = 24038,
    };

    KxRightAngleTravDlg(kxw::Wnd* parent, KxCoorBase* base, KxGeoFacade* geo);
    ~KxRightAngleTravDlg() override;

    bool OnInitDialog() override;
    /// "&Übernehmen".
    void OnOK() override;
    int CatchPoint(std::int64_t index) override;
    void OnNextRow();
    void OnCalculate();
    void OnChanged();

    /// The offset (gon) of a direction word: "Links" -100, "Rechts" +100, anything else 0.
    static double DirectionOffset(const QString& word);
    int IsComputed() const { return m_computed; }
    KxListCtrl* List() const { return m_list.get(); }
    KxTraverseModel& Model() { return *m_model; }

    KXW_DECLARE_MAP();

private:
    void UpdateButtons();

    KxGeoFacade* m_geo;
    KxDialogFeedback m_feedback;
    std::unique_ptr<KxTraverseModel> m_model;
    std::unique_ptr<KxListCtrl> m_list;
    int m_computed = 0;
    bool m_initialised = false;
};
