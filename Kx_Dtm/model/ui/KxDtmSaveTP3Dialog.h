#pragma once
// KxDtmSaveTP3Dialog (dialog 18330), "Speichere DGM als Topcon TP3 Projekt": the options of a TP3 export of the
// terrain model - the file (18312, read only), "&Polylinien (LN3) ausgeben" (18314, LN3) and "&Kontrollpunkte (GC3)
// ausgeben" (18301, GC3), both on by default and kept in section "DtmSaveTP3Dialog", and the project's points in a
// list with check boxes (in place of 18323) from which the control points are chosen; the points that are no
// terrain-model points start checked. A project without polylines offers no polylines. With control points on, OK
// needs a valid reference system of the project (asked to be made) and at least two checked points.

#include "framework/ui/KxDialog.h"

#include <cstdint>
#include <memory>
#include <vector>

class KxDtmSaveTp3Decision;
class KxListCtrl;
class KxProject;

class KxDtmSaveTP3Dialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 18330;
    static constexpr int kFile = 18312;
    static constexpr int kPolylines = 18314;
    static constexpr int kControlPoints = 18301;
    static constexpr int kList = 18323;
    /// "Name    |Lage|Höhe": the column titles of the point list.
    static constexpr unsigned kListTitle = 18311;
    /// "Für das GC3 Format müssen mindestens 2 Punkte ausgewählt werden."
    static constexpr unsigned kTooFewPoints = 18312;
    /// "Um das GC3 Format zu erzeugen, muss ein Koordinatensystem definiert sein. ...|&Ja|&Nein"
    static constexpr unsigned kNoDatum = 18313;

    KxDtmSaveTP3Dialog(const QString& path, KxProject& project, kxw::Wnd* parent);
    ~KxDtmSaveTP3Dialog() override;

    /// Empties the list and fills it with the chosen control points (project point indices, in list order) when
    /// the control points box is on; that box's state.
    bool GetControlPoints(std::vector<std::int64_t>& points) const;
    bool GetWithPolylines() const { return m_withPolylines != 0; }
    /// The point list (null before the dialog opened).
    KxListCtrl* PointList() const { return m_pList.get(); }

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;
    /// Enables the point list while the control points box is on.
    void UpdateControls();

private:
    void FillList();
    /// Whether the project has a valid reference system, or the user let one be made for it.
    bool EnsureDatum();

    QString m_path;
    KxProject& m_project;
    int m_withPolylines = 1;
    int m_withControlPoints = 1;
    std::vector<std::int64_t> m_controlPoints;
    std::unique_ptr<KxListCtrl> m_pList;

    KXW_DECLARE_MAP();
};

/// Shows the dialog for the decision and puts its answer into it; false when cancelled.
bool KxDtmAnswerSaveTp3(KxDtmSaveTp3Decision& decision);
