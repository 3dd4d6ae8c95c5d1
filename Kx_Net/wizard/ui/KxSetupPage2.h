#pragma once
// KxSetupPage2: the control-point pages of the set-up wizard, "&Hz Control" (plan control points, easting and
// northing standard errors) and "&Vt Control" (height control points, height standard error). The list holds
// exactly the wizard's network points (SyncPoints); the mode "Standard error (a priori)" sends the typed standard
// errors, "Control by attributes" (offered only when a listed point carries the control attributes) ticks exactly
// the points with attributes and sends the standard errors negative, so that each point's attributes decide. The
// ticks of a project's existing network are the saved selection the page starts with. The ticks can be saved to
// and loaded from list data files by point name.
//
// UI thread only.

#include "wizard/ui/KxStepPage.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class KxControlPtList;
class KxSetupDialog;

class KxSetupPage2 : public KxStepPage
{
public:
    enum : unsigned
    {
        kPlanTemplate = 28110,
        kHeightTemplate = 28120,
        kList = 28101,
        kMode = 28111,
        kEast = 28112,
        kNorth = 28113,
        kLevel = 28121,
        kHint = 28225,
        kFreeHint = 28226,
        kFirstLabel = 28227,
        kSecondLabel = 28228,
        kButtonMarker = 28224, ///< hidden: keeps "&Weiter >>" at the right edge
        kTitle = 28111,
        kModeStandard = 28112,
        kModeAttributes = 28113,
        kCheckValue = 100, ///< the value column of the list data files that stands for the tick
    };

    /// heights: the height control page, else the plan control page.
    KxSetupPage2(KxSetupDialog& wizard, bool heights);
    ~KxSetupPage2() override;

    bool IsHeightPage() const { return m_heights; }
    KxControlPtList* List() const { return m_list.get(); }
    /// 1 "Control by attributes", 0 "Standard error (a priori)".
    int GetMode() const { return m_mode; }
    bool IsByAttributes() const { return m_mode == 1; }
    /// Whether the point carries the control attributes of the page (plan: easting and northing, height: height).
    bool HasControlAttributes(std::int64_t index) const;
    /// Makes the list hold exactly the points (store indices): lines of other points go, new points come in
    /// unticked, the others keep their ticks; true when the list changed.
    bool SyncPoints(const std::vector<std::int64_t>& keys);
    /// The line of the point becomes current (invert: its tick is inverted first); 0 when the point has none.
    int CatchControlPoint(std::int64_t index, bool invert);
    /// Chooses the mode as the combo's end of selection does.
    void ChooseMode(int mode);

    bool OnInitDialog() override;
    bool OnSetActive() override;
    void OnOK() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnModeSelected();
    kxw::LRESULT OnListClick(kxw::ListClick click, kxw::LPARAM);

    KXW_DECLARE_MAP();

private:
    /// The list data files of the page: load and save of the ticks by point name.
    void EnableSelectionFiles();
    void AddBands();
    void FillModeCombo();
    void ApplyAttributeSelection();
    void RestoreSelection();
    void Tick(const std::vector<std::int64_t>& keys);

    KxSetupDialog& m_wizard;
    bool m_heights;
    std::unique_ptr<KxControlPtList> m_list;
    std::vector<std::int64_t> m_saved;
    /// The list data file offered by the next file dialog: the page's own name at first, then the file last
    /// loaded or saved.
    QString m_exchangeFile;
    int m_mode = 0;
};
