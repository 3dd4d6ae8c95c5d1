#pragma once
// KxBestFitPlaneDialog: "Ausgleichende Ebene" (template 24670) fits a plane to the ticked 3D points, each lying its
// offset above the plane (its normal turned upwards when offsets are given), shows the normal's bearing and zenith
// angle and the standard deviation, each point's height above the plane less its offset, and stores the plane
// ("&Ebene im Projekt speichern.") with the lists "O3D.BestFitPlane1" and "2". Needs 3 ticked points (24658);
// a failed fit says 24659.

#include "objects3d/ui/KxO3DFitDialog.h"

class KxO3Dplane;

class KxBestFitPlaneDialog : public KxO3DFitDialog
{
public:
    enum : unsigned
    {
        kTemplate = 24670,
        kTitle = 24674,
        kBearing = 24574,
        kZenith = 24575,
        kSigma = 24675,
        kStore = 24623,
        kNameLabel = 24661,
        kName = 24662,
    };

    KxBestFitPlaneDialog(kxw::Wnd* parent, KxCoorBase* base);
    /// The plane's keys of the lists: the unit normal XNORM, YNORM, ZNORM, the distance term DNORM, SIGMA, HSIGMA,
    /// VSIGMA, the normal's HZBEAR and ZENITH, AZIMUTH (HZBEAR - 100 gon into 0 to 400).
    static void WriteNormal(KxReports& reports, const KxO3Dplane& plane);

protected:
    /// The plane with the offset iteration.
    std::unique_ptr<KxObject3D> Fit(const KxO3DFitPoints& points) override;
    /// The point's height above the plane less its offset.
    double Residual(const KxObject3D& result, double x, double y, double z, double offset) const override;
    /// Normal directions and standard deviation.
    void ShowLabels(const KxObject3D* result) override;
    /// "O3D.BestFitPlane1" and "2".
    void WriteList(KxReports& reports) override;
};
