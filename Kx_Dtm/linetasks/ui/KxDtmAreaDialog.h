#pragma once
// KxDtmAreaDialog (template 16250), "DGM-Fläche berechnen": the task that computes the plane and surface area of the
// terrain model inside one collected ring. The ring is collected like a border, or preloaded from the project's
// active model line when that is an outer border or hole line (nothing is taken out of the model). OK converts the
// ring into the model point list, checks it (closure, point sequence), asks before the triangulation changes
// ("Zur Berechnung der 3D-Fläche muss die Vermaschung geändert werden."), forces the ring's legs into the model (one
// undo step) and lists RING2D, AREA2D, RING3D and AREA3D, with the values reduced to the ellipsoid (LEVEL 1) or the
// terrain horizon (LEVEL 2) of the project's reference system when chosen. Settings VISIBLE, TITLE, LEVEL, WIDTH and
// HEIGHT in section "DtmAreaDialog" (scope 1), stored at the end of OK.

#include "linetasks/ui/KxDtmLineDialog.h"
#include "platform/KxCtrl.h"

#include <QString>
#include <cstdint>
#include <vector>

class KxDtmAreaDialog : public KxDtmLineDialog
{
public:
    static constexpr unsigned kTemplateId = 16250;
    static constexpr int kTitleLabel = 16297;
    static constexpr int kTitleEdit = 16256;
    static constexpr int kVisibleTriangles = 16255;
    static constexpr int kDatumButton = 16257;
    static constexpr int kLevelList = 16258;
    static constexpr int kStatus = 11508;
    /// "Koordinatenebene|Ellipsoidhorizont|Geländehorizont".
    static constexpr unsigned kLevelTexts = 16261;
    /// The question before the triangulation changes.
    static constexpr unsigned kChangeMesh = 16276;

    KxDtmAreaDialog(kxw::Wnd* parent, KxCoorBase* base, KxDtmFacade& dtm);

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;
    /// "&Korrektion...": the project's reference system; after a choice the level list is filled anew.
    void OnDatum();

    /// Fills the level list from string 16261: the ellipsoid and terrain horizons only when the project can reduce
    /// observations and its reference system is conformal; each entry's item data is its level; the entry of the
    /// level is selected (else the first) and the list gets the focus.
    static void FillLevelCombo(kxw::ComboBox& box, KxProject* project, int level);
    /// The level of the list's selected entry (0 without selection).
    static int SelectedLevel(const kxw::ComboBox& box);
    /// "&Korrektion..." of the area tasks: the project's reference system, anchored at the button's top-left corner;
    /// after a choice the level list is filled anew, keeping its selected level.
    static void QueryLevelDatum(const kxw::Wnd* button, kxw::ComboBox& box, KxProject* project, KxFeedback& feedback);

    /// The values of the last computation (RING2D, AREA2D, RING3D, AREA3D; m, m²) and the reduced ones.
    const double* GetResult() const { return m_Result; }
    const double* GetReducedResult() const { return m_Reduced; }
    int GetLevel() const { return m_nLevel; }

    KXW_DECLARE_MAP();

private:
    void AddBands();
    void CreatePointList();
    /// The project points of the active outer-border or hole ring, empty when the active item is no such line.
    std::vector<std::int64_t> ActiveRing();
    /// The lists of the area: the heading, the model's rows of a single area and the reduced values.
    int ListArea();

    int m_bVisibleTriangles = 1;
    QString m_strTitle;
    int m_nLevel = 0;
    int m_bVisible = 1;
    kxw::ComboBox m_LevelBox;
    double m_Result[4] = {0, 0, 0, 0};
    double m_Reduced[4] = {0, 0, 0, 0};
};
