#pragma once
// KxSpatialCircleDialog: "Ausgleichender Kreis (3D)" (template 24650) fits the plane of the ticked 3D points and
// the circle in it, the points lying their offsets outside the circle; points measured with a sphere target of the
// radius "&Radius der Messkugel (m)" lie on the circle of the target centres, and the stored circle is that one
// widened by the target radius. A given radius ("&Soll-Radius (m)", at least 1e-6: else 24663) stays fixed. The
// plane moves to the circle's centre and becomes the square of 2.4 radii about it. OK stores the plane, the centre
// as a new point and the circle, each as asked, as one undo step, with the lists "Geo.SpatialCircle1" to "3".
// Needs 3 ticked points (24658); a failed plane says 24659, a failed circle 24660.

#include "objects3d/ui/KxO3DFitDialog.h"

class KxO3Dcircle;
class KxO3Dplane;

class KxSpatialCircleDialog : public KxO3DFitDialog
{
public:
    enum : unsigned
    {
        kTemplate = 24650,
        kRadius = 24652,
        kSigma = 24653,
        kSphereLabel = 24658,
        kSphereRadius = 24659,
        kFixed = 24669,
        kFixedValue = 24670,
        kPlane = 24623,
        kPlaneLabel = 24661,
        kPlaneName = 24662,
        kCircle = 24663,
        kCircleLabel = 24664,
        kCircleName = 24665,
        kCentre = 24666,
        kCentreLabel = 24667,
        kCentreName = 24668,
    };

    KxSpatialCircleDialog(kxw::Wnd* parent, KxCoorBase* base);
    ~KxSpatialCircleDialog() override;

    /// The plane of the result, still the dialog's; null without result.
    const KxO3Dplane* GetPlane() const { return m_plane.get(); }

    void OnFixed();
    /// A typed radius (target or given) discards the result without moving the focus.
    void OnRadiusTyped();
    void OnBox();
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;

    KXW_DECLARE_MAP();

protected:
    /// The plane of the points and the circle in it, widened by the target radius.
    std::unique_ptr<KxObject3D> Fit(const KxO3DFitPoints& points) override;
    /// dR: the target-centre radius less the point's distance from the centre, plus its offset.
    double Residual(const KxObject3D& result, double x, double y, double z, double offset) const override;
    /// D-Ebene: the point's height above the circle's plane.
    void ShowOtherResiduals() override;
    /// Radius, standard deviation and centre.
    void ShowLabels(const KxObject3D* result) override;
    /// "Geo.SpatialCircle1" to "3".
    void WriteList(KxReports& reports) override;
    /// The target radius and the given radius read, the latter refused below 1e-6.
    int MayCompute() override;
    /// The plane's name and the centre point's, when they are stored.
    int CheckOwnNames() override;
    /// The plane, the centre or the circle.
    int StoresAnything() const override;
    /// The plane, then the centre as a new point.
    void StoreOwnItems(KxProject& project) override;
    /// The given radius and the plane's and centre's boxes and names.
    void EnableOwnControls() override;
    /// RADD, PLANE, CENTER, PNAME, CPNAME.
    void LoadOwnSettings() override;
    void ShowOwnSettings() override;
    void TakeOwnSettings() override;

private:
    void WritePlaneList(KxReports& reports);
    void WriteCircleList(KxReports& reports, const KxO3Dcircle& circle);

    std::unique_ptr<KxO3Dplane> m_plane;
    double m_dFixed = 0.0;
    double m_dSphere = 0.0;
    QString m_strSphere;
    int m_nPlane = 0;
    int m_nCentre = 0;
    QString m_strPlaneName;
    QString m_strCentreName;
};
