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
    /// The sphere with the offset iteration, the given radius kept.
    std::unique_ptr<KxObject3D> Fit(const KxO3DFitPoints& points) override;
    /// The point's distance from the surface less its offset.
    double Residual(const KxObject3D& result, double x, double y, double z, double offset) const override;
    /// Centre, radius and standard deviation.
    void ShowLabels(const KxObject3D* result) override;
    /// "O3D.BestFitSphere".
    void WriteList(KxReports& reports) override;
    /// The given radius read, refused below 1e-6.
    int MayCompute() override;
    /// The centre point's name when it is stored.
    int CheckOwnNames() override;
    /// The sphere or its centre.
    int StoresAnything() const override;
    /// The centre as a new point.
    void StoreOwnItems(KxProject& project) override;
    /// The given radius and the centre's box and name.
    void EnableOwnControls() override;
    /// SPHERE, CENTER, CPNAME.
    void LoadOwnSettings() override;
    void ShowOwnSettings() override;
    void TakeOwnSettings() override;

private:
    double m_dFixed = 0.0;
    int m_nSphere = 1;
    int m_nCentre = 0;
    QString m_strCentreName;
};
