#pragma once
// KxObjLayerPage3: the page "Sichtbarkeit der Attribute" of the object types and layers dialog: one row per point
// attribute position with its visibility, the display form of the attributes and whether empty attributes leave
// gaps. The values are read from the project when the page is made and stored by the dialog's OK.
//
// UI thread only.

#include "framework/ui/KxPropertyPage.h"

#include <memory>
#include <vector>

class KxListCtrl;
class KxObjLayerDialog;

class KxObjLayerPage3 : public KxPropertyPage
{
public:
    static constexpr unsigned kTemplateId = 10304;
    static constexpr unsigned kListId = 10309;
    static constexpr unsigned kFormCombo = 10306;
    static constexpr unsigned kGapsCheck = 10312;
    static constexpr unsigned kGapsText = 10313;

    KxObjLayerPage3();
    ~KxObjLayerPage3() override;

    void SetDialog(KxObjLayerDialog* dialog) { m_pDialog = dialog; }
    KxListCtrl* GetList() const { return m_pList.get(); }
    /// The shown attribute positions (row i checked), the display form and the gaps flag as the page holds them;
    /// the values read from the project while the page was never made.
    std::vector<bool> GetShown() const;
    int GetForm() const;
    int GetCloseGaps() const;

    bool OnInitDialog() override;

private:
    void ReadProject();
    void ShowGapsControls();
    void OnFormChosen();

    KxObjLayerDialog* m_pDialog = nullptr;
    std::unique_ptr<KxListCtrl> m_pList;
    std::vector<bool> m_shown;
    int m_nForm = 0;
    int m_nCloseGaps = 0;
    bool m_bRead = false;

    KXW_DECLARE_MAP();
};
