#pragma once
// KxProfPage4: step "&Maßstab" of the profile plan wizards: the given scale along the profile and in height, or
// "&Blattfüllend" with an exaggeration, which needs a plan height of at least 0.5 cm.

#include "wizard/ui/KxStepPage.h"

#include <QString>

class KxProfPlanDialog;

class KxProfPage4 : public KxStepPage
{
public:
    static constexpr unsigned kTemplateId = 17580;
    static constexpr int kGiven = 17581;
    static constexpr int kFill = 17582;
    static constexpr int kLengthScale = 17583;
    static constexpr int kHeightScale = 17584;
    static constexpr int kExaggeration = 17585;
    /// The least plan height (cm) of a sheet-filling scale.
    static constexpr double kLeastPlanHeight = 0.5;

    explicit KxProfPage4(KxProfPlanDialog& wizard);
    ~KxProfPage4() override;

    QString& LengthScale() { return m_strLength; }
    QString& HeightScale() { return m_strHeight; }
    QString& Exaggeration() { return m_strExaggeration; }
    int& FillMode() { return m_nFill; }

    bool OnInitDialog() override;
    bool OnSetActive() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;
    void OnModeClicked();

    KXW_DECLARE_MAP();

private:
    void EnableFields();

    KxProfPlanDialog& m_wizard;
    QString m_strLength;
    QString m_strHeight;
    QString m_strExaggeration;
    int m_nFill = 0;
};
