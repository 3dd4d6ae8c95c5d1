#pragma once
// KxProfileLayoutDialog: "Layout von Profilen", the modeless task of the plan view's command 33087 "La&yout
// (PRM)..." that designs a profile layout on a new layout sheet (sheet type 5 "Profil-Layout"): the plan type and
// the number of bands, the standard values or a layout file (".PRM"), every parameter of the layout in the list of
// KxProfParamDialog, and a sample profile plan drawn on the sheet with the layout at every change (the sample of
// the profile plans' library, KxProfileLayoutSample). For long sections the alignment with its bands can be drawn
// below the plan; "&Parameter..." opens the alignment band dialog (KxProfileAddonDialog) for them.
//
// OK hands the layout and the additions read from a layout file for the two other plan types to the sheet
// (KxDrawSheet::SetProfileLayout), which "Profil > Sp&eichern..." then writes as a layout file; the layer
// "PROFILE" is refused as the additions layer (message 11830), since the plan's own elements lie on it. Cancel
// takes the layout sheet out of the document again. Settings section "ProfileLayoutDialog" (read through the
// whole chain, written to the user file on OK): WIDTH, HEIGHT, FACTOR, PARAM, TOLOAD, LAYER, NAME.
//
// Sources: KxProfileLayoutDialog.cpp (template, start, plan type, bands, subgroups, OK, Cancel),
// KxProfileLayoutDialogFiles.cpp (standard values, layout files, the additions layer, the alignment dialog).
//
// UI thread only.

#include "profile/ui/KxProfParamDialog.h"

#include <QString>
#include <memory>

class KxDrawDoc;
class KxDrawSheet;
class KxFeedback;
class KxProfParam;
class KxProfileAddonDialog;
class KxProfileLayoutSample;
struct tagDRAWDESC;

class KxProfileLayoutDialog : public KxProfParamDialog
{
public:
    static constexpr unsigned kTemplateId = 11820;
    static constexpr unsigned kTaskId = 33087;
    // ---- Controls -----------------------------------------------------------------------------------------------
    static constexpr unsigned kPlanTypeBox = 11822;
    static constexpr unsigned kBandCountBox = 11824;
    static constexpr unsigned kParamGroup = 11825;
    static constexpr unsigned kStandardRadio = 11826;
    static constexpr unsigned kFromFileRadio = 11827;
    static constexpr unsigned kLoadButton = 11828;
    static constexpr unsigned kLayerArea = 11829;
    static constexpr unsigned kSubgroupBox = 11831;
    static constexpr unsigned kShowAxisCheck = 11833;
    static constexpr unsigned kParametersButton = 11834;
    static constexpr unsigned kNameEdit = 11836;
    /// Standard data file 14: the default layout file.
    static constexpr unsigned kStandardLayoutFile = 14;

    /// The dialog on the layout sheet of the drawing document, the view as parent; makes the window.
    KxProfileLayoutDialog(kxw::Wnd* view, KxDrawSheet* sheet, KxDrawDoc* document, KxFeedback& feedback);
    ~KxProfileLayoutDialog() override;

    /// Command 33087: a new layout sheet in the document, made current and shown, and the dialog on it with its
    /// task id; null (and no sheet left behind) when the sheet or the window cannot be made.
    static std::unique_ptr<KxProfileLayoutDialog> Start(kxw::Wnd* view, KxDrawDoc* document, KxFeedback& feedback);

    // ---- State for the alignment dialog and the tests --------------------------------------------------------------
    unsigned GetPlanType() const { return m_nPlanType; }
    int GetSubgroup() const { return m_nSubgroup; }
    int IsFromFile() const { return m_nFromFile; }
    int IsAxisShown() const { return m_bShowAxis; }
    QString GetLayoutFile() const { return m_strLayoutFile; }
    QString GetAdditionsLayer() const { return m_strLayer; }
    KxProfileAddonDialog* GetAddonDialog() const { return m_pAddonDialog.get(); }
    /// The value of the band-count box (0 when nothing is selected).
    int GetBandCount();
    /// The sample plan drawn anew on the sheet; with `reinit` the view of the sheet initialised again.
    void UpdatePreview(int reinit);
    /// The layout made when there is none: set 0 for 0 bands, set 1 for 1 band, set 2 for 0 bands, standard.
    void EnsureLayout();
    /// Reads a layout file into the layout (band count, the three sets, the additions of the three plan types);
    /// 1 when read, 0 (nothing changed) when the file does not open.
    int LoadLayoutFile(const QString& fileName);

    // ---- Handlers -------------------------------------------------------------------------------------------------
    void OnLayoutTypeChanged();
    void OnBandCountChanged();
    void OnSubgroupChanged();
    void OnStandard();
    void OnFromFile();
    void OnLoad();
    void OnShowAxis();
    void OnParameters();
    /// Message 1045 of the alignment dialog: it is deleted and forgotten.
    std::intptr_t OnEndTaskDialog();
    void OnLButtonDown(kxw::WPARAM keys, kxw::LPARAM point);
    /// The layer choice for the additions.
    void ChooseLayer();

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    /// The sample lives on the sheet: the dialog draws no preview of its own.
    void Draw(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour,
              const QRegion* clip) override;
    KXW_DECLARE_MAP();

protected:
    int EditedSet() const override { return m_nSubgroup > 0 ? 1 : 0; }
    int EditedBand() const override { return m_nSubgroup > 0 ? m_nSubgroup - 1 : 0; }
    void ValueChanged() override { UpdatePreview(0); }
    int OffersObjectTypeSymbol() const override;
    void PrepareSymbolBox() override;

private:
    void AddBands();
    void FillPlanTypeBox();
    void FillBandCountBox();
    void FillSubgroupBox();
    void FillParameterList();
    void RefreshParameterValues();
    void ShowFileRadio();
    void ShowLayerArea();
    /// A press on the layer area chooses the layer.
    void WatchLayerArea();
    /// The layer named by string 11820 ("PROFILE"), by the layer table's key comparison.
    bool IsProfileLayer() const;
    void FreeFileAdditions();
    /// The alignment-shown flag into bit 0 of set 0 R1.
    void StoreAxisFlag();
    void SaveWindowSettings();
    /// The layer box of the drawing window takes the additions layer (its first entry when the layer is missing).
    void SelectAdditionsLayer();
    /// The file additions of the two other plan types, handed to the sheet with the layout.
    void HandLayoutToSheet();

    KxDrawDoc* m_pDocument = nullptr;
    std::unique_ptr<KxProfParam> m_pOwnedLayout;
    std::unique_ptr<KxProfileLayoutSample> m_pSample;
    std::unique_ptr<KxProfileAddonDialog> m_pAddonDialog;
    std::unique_ptr<KxProfileAddonDialog> m_pEndedAddon;
    /// The additions of plan types 1, 2 and 3 read from the layout file (owned element chains).
    tagDRAWDESC* m_pFileAdditions[3] = {nullptr, nullptr, nullptr};
    unsigned m_nPlanType = 3;
    int m_nSubgroup = -1;
    int m_nFromFile = 0;
    int m_bReset = 1;
    int m_bShowAxis = 0;
    int m_nBandCount = 1;
    QString m_strLayoutFile;
    QString m_strLayer;
    QString m_strName;
};
