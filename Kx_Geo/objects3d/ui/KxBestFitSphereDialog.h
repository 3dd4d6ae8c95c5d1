#pragma once
// KxBestFitSphereDialog: "Ausgleichende Kugel" (template 24820) fits a sphere to the ticked 3D points, each lying
// its offset outside the surface, optionally with a given radius ("&Soll-Radius (m)", at least 1e-6: else 24663),
// shows centre, radius and standard deviation and each point's distance from the surface less its offset, and
// stores the sphere and, when asked, its centre as a new project point, as one undo step, with the list
// "O3D.BestFitSphere". Needs 4 ticked points (24658); a failed fit says 24820.

#include "objects3d/ui/KxO3DFitDialog.h"

class KxBestFitSphereDialog : public KxO3DFitDialog
{
public:
    enum : unsigned
    {
        kTemplate = 24820,
        kSigma = 24675,
        kRadius = 24652,
        kTitle = 24654,
        kEast = 24655,
        kNorth = 24656,
        kHeight = 24657,
        kFixed = 24669,
        kFixedValue = 24670,
        kStore = 24820,
        kNameLabel = 24821,
        kName = 24822,
        kCentre = 24666,
        kCentreLabel = 24667,
        kCentreName = 24668,
    };

    KxBestFitSphereDialog(kxw::Wnd* parent, KxCoorBase* base);

    /// "&Soll-Radius (m)": the value enabled as it is ticked; the result discarded.
    void OnFixed();
    /// A typed radius discards the result without moving the focus.
    void OnFixedValue();
    void OnCentreBox();

    KXW_DECLARE_MAP();

protected:
    std::unique_ptr<KxObject3D> Fit(const KxO3DFitPoints& points) override;
    double Residual(const KxObject3D& result, double x, double y, double z, double offset) const override;
    void ShowLabels(const KxObject3D* result) override;
    void WriteList(KxReports& reports) override;
    int MayCompute() override;
    int CheckOwnNames() override;
    int StoresAnything() const override;
    void StoreOwnItems(KxProject& project) override;
    void EnableOwnControls() override;
    void LoadOwnSettings() override;
    void ShowOwnSettings() override;
    void TakeOwnSettings() override;

private:
    double m_dFixed = 0.0;
    int m_nSphere = 1;
    int m_nCentre = 0;
    QString m_strCentreName;
};
