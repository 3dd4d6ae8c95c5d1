#pragma once
// KxProfileAddonDialog: "Achse im Längsprofil", the alignment parameters (set 2) of the layout that the profile
// layout dialog designs: the gradient drawing of the alignment and the three bands below a long section (gradient,
// curvature and crossfall/width band), one range of the catalogue at a time, with the check box that switches the
// range's band on (R51, R71, R85; the crossfall range shows R85 + R98). Modeless and owned by the layout dialog,
// which opens it with "&Parameter..." and deletes it after message 1045; every change redraws the owner's sample.
// Cancel gives set 2 back as it was when the dialog opened (from the records taken then). Settings section
// "ProfileAddonDialog" of the user file: WIDTH, HEIGHT, FACTOR.
//
// UI thread only.

#include "profile/ui/KxProfParamDialog.h"

#include <QPoint>
#include <QString>
#include <QStringList>

class KxDrawSheet;
class KxProfParam;
class KxProfileLayoutDialog;

class KxProfileAddonDialog : public KxProfParamDialog
{
public:
    static constexpr unsigned kTemplateId = 11855;
    // ---- Controls -----------------------------------------------------------------------------------------------
    static constexpr unsigned kParamGroup = 11825;
    static constexpr unsigned kRangeBox = 11852;
    static constexpr unsigned kRangeCheck = 11856;

    /// The dialog for the owner's layout on the sheet, its top-left corner at `position` (screen); makes the window.
    KxProfileAddonDialog(kxw::Wnd* parent, KxProfileLayoutDialog* owner, KxDrawSheet* sheet, const QPoint& position,
                         KxProfParam* layout);
    ~KxProfileAddonDialog() override;

    int GetRange() const { return m_nRange; }
    int IsRangeShown() const { return m_bRangeShown; }
    /// Set 2 back as the records taken at opening give it.
    void RestoreAxisParameters();

    void OnRangeShown();
    void OnRangeChanged();

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    KXW_DECLARE_MAP();

protected:
    int EditedSet() const override { return 2; }
    void ValueChanged() override { UpdateOwnerPreview(); }

private:
    void FillRange(int range);
    void UpdateOwnerPreview();
    void SaveWindowSettings();

    KxProfileLayoutDialog* m_pOwner = nullptr;
    QPoint m_position;
    int m_nRange = 0;
    int m_bRangeShown = 0;
    /// The 99 records of set 2 as FormatItem wrote them at opening (empty for items of type 0).
    QStringList m_snapshot;
};
