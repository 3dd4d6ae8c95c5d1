#pragma once
// KxUniGeo2: the page "Format" (dialog 7320) of the geographic format editor: the columns, condition
// and output template of the mode "3D" and, for geographic coordinates, "Nur Lage"; the sample line with
// its marker line, the proposed condition and the write test.
//
// UI thread only.

#include "framework/ui/KxPropertyPage.h"
#include "stdfile/KxUniFormatSample.h"

#include <QString>
#include <cstdint>
#include <vector>

class KxUniGeoDialog;

class KxUniGeo2 : public KxPropertyPage
{
public:
    static constexpr unsigned kTemplateId = 7320;
    static constexpr int kModeId = 7281, kLineNumberId = 7282, kSpinId = 7283, kSampleId = 7284, kNameId = 7285,
                         kFirstId = 7286, kSecondId = 7287, kThirdId = 7288, kInfoChoiceId = 7289, kInfoId = 7290,
                         kConditionId = 7291, kTemplateEditId = 7292, kResultId = 7293, kProposeId = 7294,
                         kWriteTestId = 7295, kFirstLabelId = 7321, kSecondLabelId = 7322, kThirdLabelId = 7323;

    explicit KxUniGeo2(KxUniGeoDialog* sheet);
    ~KxUniGeo2() override;

    void LoadSample();
    void LoadModes();
    const QString& GetMarkerLine() const { return m_strMarker; }
    const QString& GetSampleLine() const { return m_strSample; }
    int GetMode() const { return m_nMode; }

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    bool OnSetActive() override;
    bool OnKillActive() override;

    KXW_DECLARE_MAP();

private:
    void ShowMode(int mode);
    void StoreMode();
    void SelectCombos();
    void ReadSample();
    void RedrawMarker();
    void ProposeTemplate();
    void ProposeCondition();
    bool SampleFulfilsCondition() const;
    void OnColumnChange(int edit);
    void OnNameChange() { OnColumnChange(0); }
    void OnFirstChange() { OnColumnChange(1); }
    void OnSecondChange() { OnColumnChange(2); }
    void OnThirdChange() { OnColumnChange(3); }
    void OnInfoChange() { OnColumnChange(4); }
    void OnInfoChoice();
    void OnModeChange();
    void OnLineNumberChange();
    void OnPropose();
    void OnWriteTest();

    KxUniGeoDialog* m_pSheet = nullptr;
    int m_nMode = 0;
    int m_nInfo = 0;
    std::int64_t m_nLineNumber = 1;
    QString m_strSample;
    QString m_strMarker;
    QString m_strName, m_strFirst, m_strSecond, m_strThird;
    std::vector<QString> m_infoColumns;
    QString m_strCondition;
    QString m_strTemplate;
    QString m_strResult;
    KxUniFormatSample::Columns m_columns;
    int m_bUpdating = 0;
};
