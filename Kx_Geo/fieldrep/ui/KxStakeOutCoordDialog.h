#pragma once
// KxStakeOutCoordDialog: "Additionskonstante" (dialog 21050): the mean recorded easting and northing of the points
// a measurement file shares with the project (21051, 21052), the addition constant (21053, 21054) and their sums,
// the project coordinates (21055, 21056), which follow every change of the addition. Numbers are written with one
// decimal fewer than the application's coordinates. OK refuses an addition with letters with the message for a bad
// number; while it is typed, the project coordinate stays empty.

#include "framework/ui/KxDialog.h"

#include <QString>

class KxStakeOutCoordDialog : public KxDialog
{
public:
    /// Recorded and addition values in metres.
    KxStakeOutCoordDialog(double recordedE, double recordedN, double addE, double addN, kxw::Wnd* parent);

    /// The two addition texts as numbers (m).
    void GetAddition(double& addE, double& addN) const;

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;
    /// Sets the project coordinates to recorded + addition and shows them.
    void UpdateSums();

    KXW_DECLARE_MAP();

private:
    QString Format(double value) const;

    QString m_recE, m_recN, m_addE, m_addN, m_prjE, m_prjN;
    bool m_ready = false;
};
