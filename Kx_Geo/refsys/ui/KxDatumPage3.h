#pragma once
// KxDatumPage3: page 23650 "Reduktion" of the coordinate system sheet: the height of the coordinate plane, the mean
// height of the measurements, the earth radius (km), the refraction coefficient and the preset of reductions in the
// computing dialogs, with a live test that splits the reduction of a distance measured at the test point into the
// parts for the projection and for the height. For a new system or type on GRS 80 or WGS 84 it proposes the
// height of the coordinate plane as minus the geoid undulation at the test point.

#include "framework/ui/KxPropertyPage.h"

class KxDatum;
class KxDatumDialog;

class KxDatumPage3 : public KxPropertyPage
{
public:
    static constexpr unsigned kTemplateId = 23650;
    enum : int
    {
        kZeroLevel = 23651,
        kSiteLevel = 23652,
        kEarthRadius = 23653,
        kRefraction = 23654,
        kDistance = 23655,
        kProjection = 23656,
        kHeight = 23657,
        kReduced = 23658,
        kScale = 23659,
        kPreset = 23660,
    };

    explicit KxDatumPage3(KxDatumDialog& sheet);
    ~KxDatumPage3() override;

    bool OnInitDialog() override;
    bool OnSetActive() override;
    void DoDataExchange(kxw::DataExchange& dx) override;

    /// The proposal of the height of the coordinate plane for the datum (null: the test datum); 1 when made.
    int ProposeZeroLevel(double* proposal, KxDatum* datum);
    void SetProposal(int propose) { m_propose = propose; }
    void SetZeroLevelText(double value);
    /// The values as the fields give them.
    double ZeroLevel() const;
    double SiteLevel() const;
    double EarthRadiusKm() const;
    double Refraction() const;
    int Preset() const { return IsWindow() ? GetCheckOf(kPreset) : m_preset; }
    /// Puts the values of a datum into the fields.
    void ShowDatum(const KxDatum& datum);

    void OnChangeValues();

    KXW_DECLARE_MAP();

private:
    void ShowResults(double projection, double height, double reduced, double ppm);

    KxDatumDialog& m_sheet;
    QString m_zeroLevel;
    QString m_siteLevel;
    QString m_radius;
    QString m_refraction;
    int m_preset = 0;
    int m_propose = 0;
    bool m_ready = false;
};
