#pragma once
// KxRefSysPage2: step "System &2" of the reference-system wizard: the ellipsoid of the new system and test point 2
// in it, typed as geocentric Cartesian coordinates, as longitude, latitude and ellipsoidal height, or as projected
// coordinates of a projection defined for the input; the Cartesian coordinates are shown.

#include "controls/ui/KxDegEdit.h"
#include "wizard/ui/KxStepPage.h"

#include <QString>
#include <array>
#include <memory>

class KxDatum;
class KxEllipsoid;
class KxRefSysDialog;

class KxRefSysPage2 : public KxStepPage
{
public:
    enum : int
    {
        kTemplate = 23290,
        kEllipsoid = 23230,
        kEllipsoids = 23254,
        kInputLabel = 23292,
        kProjection = 23293,
        kMode = 23294,
        kX = 23295,
        kY = 23296,
        kZ = 23297,
        kLongitude = 23298,
        kLatitude = 23299,
        kShowX = 23300,
        kShowY = 23301,
        kShowZ = 23302,
    };

    explicit KxRefSysPage2(KxRefSysDialog& wizard);
    ~KxRefSysPage2() override;

    std::array<QString, 3>& Texts() { return m_texts; }

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;

    void OnEllipsoidChosen();
    void OnEllipsoidDialog();
    void OnModeChanged();
    void OnProjection();
    void OnInputChanged();

    KXW_DECLARE_MAP();

private:
    void FillEllipsoids(const KxEllipsoid* select);
    KxEllipsoid* SelectedEllipsoid() const;
    /// Shows the edits of the mode and carries the display values into them.
    void ApplyMode(int mode);
    void ShowControls();
    /// The datum of projected input: made and asked for when new (or when `ask`); false when none results.
    bool GetProjection(bool ask);
    void Recompute();

    KxRefSysDialog& m_wizard;
    std::array<QString, 3> m_texts;
    double m_longitude = 0.0;
    double m_latitude = 0.0;
    int m_mode = 0;
    bool m_ready = false;
    std::unique_ptr<KxDatum> m_datum;
    KxDegEdit m_longitudeEdit;
    KxDegEdit m_latitudeEdit;
};
