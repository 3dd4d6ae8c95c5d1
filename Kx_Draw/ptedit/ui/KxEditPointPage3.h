#pragma once
// KxEditPointPage3: page 11603 "L,B,h" of the point edit sheet: longitude and latitude (degrees, in the user's
// degree format) and the ellipsoidal height (m) on the local ellipsoid or on WGS 84, with the ellipsoid's height
// above the geoid (N + e) and the grid height shown beside it. Filled anew from the properties page whenever it
// becomes active; what is typed here goes back to the properties page as a grid position.
//
// UI thread only.

#include "controls/ui/KxDegEdit.h"
#include "framework/ui/KxPropertyPage.h"
#include "ptedit/KxEditPointCoords.h"

#include <QString>

class KxEditPointDialog;

class KxEditPointPage3 : public KxPropertyPage
{
public:
    static constexpr unsigned kTemplateId = 11603;
    static constexpr int kLongitudeId = 11634;
    static constexpr int kLatitudeId = 11635;
    static constexpr int kHeightId = 11636;
    static constexpr int kRefSysId = 11608;
    static constexpr int kOffsetId = 11609;
    static constexpr int kGridHeightId = 11604;

    KxEditPointPage3();

    void SetOwner(KxEditPointDialog* owner) { m_pOwner = owner; }
    /// Fills longitude, latitude and, for a point with a valid height, the heights from a grid position (m).
    void FillFromGrid(double x, double y, double z);
    /// Longitude and latitude (degrees as shown) and the ellipsoidal height text.
    double GetLongitude() const { return m_dLongitude; }
    double GetLatitude() const { return m_dLatitude; }
    QString GetHeightText() const { return m_strHeight; }

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    bool OnSetActive() override;
    int Catch(double x, double y, int kind);
    void UpdateColours();

    KXW_DECLARE_MAP();

private:
    void ApplyGeo();
    void OnEllHeightChanged();
    void OnEllipsoidChanged();
    void FillFromOwner();
    void Write();
    int RefSys() const;

    KxEditPointDialog* m_pOwner = nullptr;
    KxDegEdit m_longitudeEdit;
    KxDegEdit m_latitudeEdit;
    double m_dLongitude = 0.0;
    double m_dLatitude = 0.0;
    QString m_strHeight;
    QString m_strOffset;
    QString m_strGridHeight;
    bool m_bTracking = false;
    bool m_bFilling = false;
};
