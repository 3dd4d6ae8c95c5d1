#pragma once
// KxBestFitLineDialog: "Ausgleichende Raumgerade" (template 24700) fits a spatial line to the ticked 3D points and
// shows each point's perpendicular distance from it ("Lot"), the line's directions and standard deviation;
// "&Richtung umkehren" turns it; OK stores it when "&Im Projekt speichern." is ticked and writes the lists
// "O3D.BestFitLine1" and "2" when asked, also without storing. Needs 2 ticked points (24658); a failed fit says
// 24703. The points carry no offsets. OK without result does nothing.

#include "objects3d/ui/KxO3DFitDialog.h"

class KxBestFitLineDialog : public KxO3DFitDialog
{
public:
    enum : unsigned
    {
        kTemplate = 24700,
        kSigma = 24675,
        kStore = 24702,
        kNameLabel = 24703,
        kName = 24570,
    };

    KxBestFitLineDialog(kxw::Wnd* parent, KxCoorBase* base);

protected:
    /// The model's line through the ticked points.
    std::unique_ptr<KxObject3D> Fit(const KxO3DFitPoints& points) override;
    /// The point's perpendicular distance from the line.
    double Residual(const KxObject3D& result, double x, double y, double z, double offset) const override;
    /// Directions and standard deviation.
    void ShowLabels(const KxObject3D* result) override;
    /// "O3D.BestFitLine1" and "2".
    void WriteList(KxReports& reports) override;
    /// Start and end change places.
    void ReverseResult() override;
};
