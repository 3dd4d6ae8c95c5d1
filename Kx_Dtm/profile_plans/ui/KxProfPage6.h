#pragma once
// KxProfPage6: step "&Höhe" of the profile plan wizards: the reference height of the plans, proposed anew from
// throw-away plans of the chosen profiles each time the page is shown, whether the following cross sections get
// their own proposal ("&Ermitteln") or keep it ("&Festhalten"), and, when the layout file has a water line, the
// water level (constant or from the points of a code).

#include "objects/KxObjectType.h"
#include "wizard/ui/KxStepPage.h"

#include <QString>

class KxProfPlanDialog;

class KxProfPage6 : public KxStepPage
{
public:
    static constexpr unsigned kTemplateId = 17600;
    static constexpr int kRefHeight = 17601;
    static constexpr int kFollowGroup = 17602;
    static constexpr int kDetermine = 17603;
    static constexpr int kKeep = 17604;
    static constexpr int kInfo = 17605;
    static constexpr int kWaterGroup = 17606;
    static constexpr int kWaterConstant = 17607;
    static constexpr int kWaterCode = 17608;
    static constexpr int kWaterLevel = 17609;
    static constexpr int kWaterType = 17610;
    static constexpr int kFollowLabel = 17611;
    static constexpr unsigned kLongInfo = 17601;
    static constexpr unsigned kCrossInfo = 17602;
    static constexpr unsigned kWaterCodeTitle = 17603;

    explicit KxProfPage6(KxProfPlanDialog& wizard);
    ~KxProfPage6() override;

    QString& RefHeight() { return m_strRefHeight; }
    const QString& InfoText() const { return m_strInfo; }
    int& Following() { return m_nFollowing; }
    int& WaterMode() { return m_nWaterMode; }
    QString& WaterLevel() { return m_strWaterLevel; }
    QString& WaterCode() { return m_strWaterCode; }
    tag_OBJINFO& WaterType() { return m_waterType; }

    /// Proposes the reference height from throw-away plans and writes the information text.
    void ProposeRefHeight();

    bool OnInitDialog() override;
    bool OnSetActive() override;
    bool OnKillActive() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnWaterModeClicked();
    /// "Punktart": the water type chosen among the codes of all object types.
    void OnWaterType();

    KXW_DECLARE_MAP();

private:
    void Show(int id, bool on);
    void EnableWaterControls();
    /// The water type's symbol drawn on the face of button "Punktart".
    void ShowWaterTypePicture();

    KxProfPlanDialog& m_wizard;
    QString m_strRefHeight;
    QString m_strInfo;
    int m_nFollowing = 0;
    int m_nWaterMode = 0;
    QString m_strWaterLevel;
    QString m_strWaterCode;
    tag_OBJINFO m_waterType;
};
