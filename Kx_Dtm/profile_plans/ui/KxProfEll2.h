#pragma once
// KxProfEll2: step "&Optionen" of the Elling wizard: the curvature correction, nominal or point stations, the
// result lists (short proof, all points), the REB data file, the overview sheet and the position lists in the plans
// with their side and text size. The texts of the correction and the data file follow the wizard's kind;
// "&Weiter >>" wants at least one of the lists (17934).

#include "wizard/ui/KxStepPage.h"

class KxProfEllingDialog;

class KxProfEll2 : public KxStepPage
{
public:
    static constexpr unsigned kTemplateId = 17920;
    static constexpr int kSideLeft = 17922;
    static constexpr int kSideRight = 17923;
    static constexpr int kTextSize = 17924;
    static constexpr int kTextSizeLabel = 17925;
    static constexpr int kCorrection = 17931;
    static constexpr int kNominal = 17932;
    static constexpr int kPointStation = 17933;
    static constexpr int kShortProof = 17934;
    static constexpr int kAllPoints = 17935;
    static constexpr int kOverview = 17936;
    static constexpr int kPositionLists = 17937;
    static constexpr int kDataFile = 17939;
    static constexpr unsigned kCorrectionTexts = 17931;
    static constexpr unsigned kDataFileTexts = 17933;
    static constexpr unsigned kNoListText = 17934;
    /// The help of the options page in kind 1.
    static constexpr unsigned kSurfaceHelp = 17930;

    explicit KxProfEll2(KxProfEllingDialog& wizard);
    ~KxProfEll2() override;

    int& Correction() { return m_nCorrection; }
    int& StationKind() { return m_nStationKind; }
    int& ShortProof() { return m_nShortProof; }
    int& AllPoints() { return m_nAllPoints; }
    int& DataFile() { return m_nDataFile; }
    int& Overview() { return m_nOverview; }
    int& PositionLists() { return m_nPositionLists; }
    int& Side() { return m_nSide; }
    double& TextSize() { return m_textSize; }

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;

    KXW_DECLARE_MAP();

private:
    void OnPositionListsClicked();
    void EnablePositionLists(bool on);

    KxProfEllingDialog& m_wizard;
    int m_nCorrection = 1;
    int m_nStationKind = 0;
    int m_nShortProof = 1;
    int m_nAllPoints = 0;
    int m_nDataFile = 0;
    int m_nOverview = 1;
    int m_nPositionLists = 0;
    int m_nSide = 0;
    double m_textSize = 2.5;
};
