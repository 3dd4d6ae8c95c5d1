#pragma once
// KxRefSysPage1: step "System &1" of the reference-system wizard: test point 1 in WGS 84, typed as geocentric
// Cartesian coordinates or as longitude, latitude and ellipsoidal height; the Cartesian coordinates are shown.

#include "controls/ui/KxDegEdit.h"
#include "wizard/ui/KxStepPage.h"

#include <QString>
#include <array>

class KxRefSysDialog;

class KxRefSysPage1 : public KxStepPage
{
public:
    enum : int
    {
        kTemplate = 23280,
        kMode = 23281,
        kX = 23282,
        kY = 23283,
        kZ = 23284,
        kLongitude = 23285,
        kLatitude = 23286,
        kShowX = 23287,
        kShowY = 23288,
        kShowZ = 23289,
    };

    explicit KxRefSysPage1(KxRefSysDialog& wizard);

    /// The three display texts (WGS 84 Cartesian), kept in the wizard's settings.
    std::array<QString, 3>& Texts() { return m_texts; }

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;

    void OnModeChanged();
    void OnInputChanged();

    KXW_DECLARE_MAP();

private:
    void ShowMode();
    /// The Cartesian coordinates of the input, into the display edits (3 decimals in mode 1).
    void Recompute();

    KxRefSysDialog& m_wizard;
    std::array<QString, 3> m_texts;
    double m_longitude = 0.0;
    double m_latitude = 0.0;
    int m_mode = 0;
    bool m_ready = false;
    KxDegEdit m_longitudeEdit;
    KxDegEdit m_latitudeEdit;
};
