#pragma once
// KxUniGeo1: the page "Allgemein" (dialog 7310) of the geographic format editor: the sample file,
// geocentric or geographic coordinates, free format or fixed columns, the separator, the angle format of
// longitude and latitude, the factor, the filter and the description, and the leading-zeros switch.
//
// UI thread only.

#include "framework/ui/KxPropertyPage.h"

#include <QString>

class KxUniGeoDialog;

class KxUniGeo1 : public KxPropertyPage
{
public:
    static constexpr unsigned kTemplateId = 7310;
    static constexpr int kPathId = 7261, kFilterId = 7262, kDescriptionId = 7263, kViewId = 7264, kEditId = 7259,
                         kGeocentricId = 7311, kGeographicId = 7312, kFactorLabelId = 7313, kAngleLabelId = 7314,
                         kAngleId = 7315, kFactorId = 7316, kFixedId = 7266, kSeparatorChoiceId = 7267,
                         kOtherSeparatorId = 7268, kEachSeparatorId = 7269, kLeadingZerosId = 7276;

    explicit KxUniGeo1(KxUniGeoDialog* sheet);
    ~KxUniGeo1() override;

    void ChooseSeparator(const QString& separator);
    int GetSeparatorChoice() const { return m_nSeparatorChoice; }

    QString m_strOtherSeparator;
    int m_nSeparatorChoice = 4;
    int m_bReadOnlyDescription = 0;
    int m_bDescriptionEdited = 0;

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    bool OnSetActive() override;
    bool OnKillActive() override;

    KXW_DECLARE_MAP();

private:
    void ShowTypeControls();
    void ShowSeparatorControls();
    void ShowFile(int viewOnly);
    void OnView();
    void OnEdit();
    void OnType();
    void OnFixedChange();
    void OnSeparatorChange();
    void OnFilterChange();
    void OnDescriptionChange();

    KxUniGeoDialog* m_pSheet = nullptr;
    int m_nRadio = 0;
    int m_bUpdating = 0;
};
