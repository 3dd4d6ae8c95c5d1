#pragma once
// KxBestFitCylindDialog: "Ausgleichender Zylinder" (template 24760) fits a cylinder to the ticked 3D points, each
// lying its offset outside the mantle, after the user confirmed the start values (the model asks through the
// feedback); shows radius, axis directions and standard deviations and each point's radial residual less its
// offset; "&Richtung umkehren" turns the axis; stores the cylinder with the lists "O3D.BestFitCylinder1" and "2".
// Needs 6 ticked points (24658); a failed fit or a cancelled start says 24761. OK without result does nothing.

#include "objects3d/ui/KxO3DFitDialog.h"

class KxBestFitCylindDialog : public KxO3DFitDialog
{
public:
    enum : unsigned
    {
        kTemplate = 24760,
        kSigma = 24675,
        kRadius = 24652,
        kRadiusSigma = 24653,
        kStore = 24643,
        kNameLabel = 24665,
        kName = 24570,
    };

    KxBestFitCylindDialog(kxw::Wnd* parent, KxCoorBase* base);

protected:
    /// The model's cylinder, its start values confirmed through the feedback.
    std::unique_ptr<KxObject3D> Fit(const KxO3DFitPoints& points) override;
    /// The point's radial deviation less its offset.
    double Residual(const KxObject3D& result, double x, double y, double z, double offset) const override;
    /// Radius, directions and standard deviations.
    void ShowLabels(const KxObject3D* result) override;
    /// "O3D.BestFitCylinder1" and "2".
    void WriteList(KxReports& reports) override;
    /// The axis starts at its former end.
    void ReverseResult() override;
};
