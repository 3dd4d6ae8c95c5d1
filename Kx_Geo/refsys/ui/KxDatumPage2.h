#pragma once
// KxDatumPage2: page 23640 "Test" of the coordinate system sheet: a grid test point (the project's centre at first)
// converted into geographic longitude and latitude by "&Berechnen", to compare the definition with a map; a point the
// system cannot convert is answered with the reason, letters in its fields with the message for a bad number. Its test
// datum (the sheet applied without geoid) is also the one the reduction page and the sheet's OK test at that point.

#include "framework/ui/KxPropertyPage.h"

#include <memory>

class KxDatum;
class KxDatumDialog;

class KxDatumPage2 : public KxPropertyPage
{
public:
    static constexpr unsigned kTemplateId = 23640;
    enum : int
    {
        kEasting = 23641,
        kNorthing = 23642,
        kCalculate = 23643,
        kLongitude = 23644,
        kLatitude = 23645,
    };

    explicit KxDatumPage2(KxDatumDialog& sheet);
    ~KxDatumPage2() override;

    bool OnInitDialog() override;
    bool OnSetActive() override;
    void DoDataExchange(kxw::DataExchange& dx) override;

    /// The test point (easting, northing) when both texts are given.
    int GetTestPoint(double point[2]);
    /// Puts the project's centre into the test point.
    void ShowCenterPoint();
    /// The test datum, made at the first call.
    KxDatum& GetTestDatum();

    void OnChangePoint();
    void OnCalculate();

    KXW_DECLARE_MAP();

private:
    void EnableCalculate();
    /// The two fields into the test point's texts; false (with the message) when one holds no number.
    bool TakeTestPoint();
    /// Tells why the test point gave no longitude and latitude.
    void TellNoResult(const KxDatum& test, double easting);
    /// The centre of the project's data in the test datum, else its projection's origin.
    bool CentreOf(const KxDatum& test, double centre[2]);

    KxDatumDialog& m_sheet;
    QString m_easting;
    QString m_northing;
    std::unique_ptr<KxDatum> m_test;
    bool m_ready = false;
};
