#pragma once
// KxProfAddStdDialog: the modeless task "Regelprofil einfügen" (command 33174) that puts a standard profile of the
// catalogue into the cross sections of the ticked stations as points of one horizon of an open project. The
// template stands at the axis, at the right or left end of the horizon that was clicked when the task started, or
// at a point of that horizon found by a point mask; its distance and its height are each absolute or relative to
// that reference. Switching a mode converts the typed value, so that the template stays where it is.
//
// UI thread only.

#include "geometry/KxPoint.h"
#include "profile/ui/KxEditProfDialog.h"

#include <QString>

#include <memory>
#include <vector>

class KxDrawDoc;
class KxDrawSheet;
class KxProfile;

class KxProfAddStdDialog : public KxEditProfDialog
{
public:
    static constexpr unsigned kDialogId = 11710;
    static constexpr unsigned kTaskId = 33174;

    // ---- Controls ------------------------------------------------------------------------------------------------
    static constexpr unsigned kProfileButton = 11711;
    static constexpr unsigned kProfileNameText = 11674;
    static constexpr unsigned kWhereGroup = 11661;
    static constexpr unsigned kPlacementCombo = 11712;
    static constexpr unsigned kMaskEdit = 11785;
    static constexpr unsigned kDistanceModeCombo = 11656;
    static constexpr unsigned kDistanceUnit = 11687;
    static constexpr unsigned kDistanceEdit = 11698;
    static constexpr unsigned kHeightModeCombo = 11713;
    static constexpr unsigned kHeightUnit = 11675;
    static constexpr unsigned kHeightEdit = 11714;

    // ---- Strings -------------------------------------------------------------------------------------------------
    static constexpr unsigned kPlacementTexts = 11710;
    static constexpr unsigned kDistanceModeTexts = 11711;
    static constexpr unsigned kHeightModeTexts = 11712;
    static constexpr unsigned kNoProfileText = 11713;
    static constexpr unsigned kNoHorizonText = 11714;
    static constexpr unsigned kHorizonInUseText = 11715;
    /// The mask questions that the point constructions share.
    static constexpr unsigned kNoMaskPointText = 11785;
    static constexpr unsigned kManyPointsText = 11786;

    /// Placements: at the axis, at the right or the left end of the clicked horizon, at the point of the mask.
    enum Placement
    {
        kAtAxis = 0,
        kRightOfHorizon = 1,
        kLeftOfHorizon = 2,
        kAtPoint = 3,
    };

    /// The clicked horizon (profile may be null: the task starts at the axis).
    KxProfAddStdDialog(kxw::Wnd* parent, KxDrawSheet* sheet, KxProfile* profile, int horizon, KxDrawDoc* doc);
    ~KxProfAddStdDialog() override;
    /// The plan view's command 33174: the task with its window, messages to `feedback`; null when the window cannot
    /// be made.
    static std::unique_ptr<KxProfAddStdDialog> Start(kxw::Wnd* view, KxDrawSheet* sheet, KxProfile* profile,
                                                     int horizon, KxDrawDoc* doc, KxFeedback& feedback);

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    /// The template in the ticked stations; the task ends.
    void OnOK() override;
    void CatchCoords(double x, double y, double tolerance, int flags, const QString* name, double z,
                     tagDRAWDESC* element) override;
    void OnProfileChanged() override;
    void EnableControls(int enable) override;

    /// Button 11711 "&Profil...": the catalogue's dialog.
    void OnSelectStdProfile();
    /// Button 11653 "&Horizont-ID...".
    void OnSelectHorizon();
    void OnPlacementChanged();
    void OnDistanceModeChanged();
    void OnHeightModeChanged();
    void OnMaskChanged();
    /// The preview from the typed values.
    void OnValueChanged();

    /// The catalogue's profile in place of the loaded one (null: none).
    void SetStdProfile(std::unique_ptr<KxProfile> profile);
    const KxProfile* GetStdProfile() const { return m_pStdProfile.get(); }
    int GetPlacement() const { return m_iPlacement; }
    int GetDistanceMode() const { return m_iDistanceMode; }
    int GetHeightMode() const { return m_iHeightMode; }
    /// The previewed template points (profile coordinates); empty without a preview.
    const std::vector<KxPoint>& GetPreviewPoints() const { return m_previewPoints; }

    KXW_DECLARE_MAP();

private:
    /// The point of the clicked horizon that a horizon placement refers to: the first (left) or the last (right).
    bool HorizonEnd(int placement, KxPoint* point) const;
    /// The distance and height that the relative modes refer to under the current placement.
    double ReferenceDistance() const;
    double ReferenceHeight() const;
    void FillPlacementCombo();
    void FillDistanceModeCombo();
    void FillHeightModeCombo();
    int ComboSelection(unsigned id) const;
    void ShowPointType();
    void DeletePreviewLine();
    void Redraw();
    void TakeClickedHorizon();

    std::unique_ptr<KxProfile> m_pStdProfile;
    QString m_strStdName;
    QString m_strDistance;
    QString m_strHeight;
    int m_iPlacement = kAtAxis;
    int m_iDistanceMode = 0;
    int m_iHeightMode = 0;
    bool m_bGradient = false;
    double m_dGradientHeight = 0.0;
    double m_dRefDistance = 0.0;
    double m_dRefHeight = 0.0;
    KxCoorBase* m_pClickedProject = nullptr;
    tag_OBJINFO m_ClickedInfo;
    bool m_bHasPreview = false;
    std::vector<KxPoint> m_previewPoints;
};
