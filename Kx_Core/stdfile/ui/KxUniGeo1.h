#pragma once
// KxUniGeo1: the page "Allgemein" (dialog 7310) of the geographic format editor: the sample file,
// geocentric or geographic coordinates, free format or fixed columns, the separator, the angle format of
// longitude and latitude, the factor, the filter and the description, and the leading-zeros switch.
//
// UI thread only.

#include "stdfile/ui/KxUniGeneralPage.h"

#include <QString>

class KxUniGeoDialog;

class KxUniGeo1 : public KxUniGeneralPage
{
public:
    static constexpr unsigned kTemplateId = 7310;
    static constexpr int kGeocentricId = 7311, kGeographicId = 7312, kFactorLabelId = 7313, kAngleLabelId = 7314,
                         kAngleId = 7315, kFactorId = 7316;

    explicit KxUniGeo1(KxUniGeoDialog* sheet);
    ~KxUniGeo1() override;

    int GetSeparatorChoice() const { return m_nSeparatorChoice; }


    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    bool OnSetActive() override;
    bool OnKillActive() override;

    KXW_DECLARE_MAP();

protected:
    bool FixedColumns() const override;

private:
    void ShowTypeControls();
    void OnType();
    void OnFixedChange();
    void OnDescriptionChange();

    KxUniGeoDialog* m_pSheet = nullptr;
    int m_nRadio = 0;
};
