#pragma once
// KxSeekAzimDialog: the points in a direction from a station (template 22430 "Suche in Richtung"): ahead of the
// station within the offset across the sight; rows with distance, offset and the given direction minus the
// point's bearing, in the user's angle unit. The direction is typed into the suite's angle edit (KxHexEdit, the
// user's unit); the station must be given; the direction starts at 0 each time. The list stays while the direction
// moves by no more than a tenth of the angle tolerance and the offset stays the same.

#include "controls/ui/KxHexEdit.h"
#include "obstasks/ui/KxSeekPairDialog.h"

class KxSeekAzimDialog : public KxSeekPairDialog
{
public:
    enum : unsigned
    {
        kTemplate = 22430,
        kValue = 22435,
    };
    KxSeekAzimDialog(kxw::Wnd* parent, KxCoorBase* base);

    /// Takes the direction and the offset shown as the values of the list.
    bool OnInitDialog() override;

protected:
    /// The direction field becomes the angle edit.
    void DoDataExchange(kxw::DataExchange& dx) override;
    /// The direction of 0 shown in the user's unit.
    void ShowMoreSettings() override;
    /// A new station, a direction that moved by more than a tenth of the angle tolerance, or another offset.
    bool FieldsChanged() override;
    /// The direction as an angle in the user's unit, in gon.
    double ReadValue(const QString& text) const override;
    QList<KxObsPointSearch::Match> Seek(const KxObsPointSearch& search, double value, double tolerance,
                                        std::int64_t reference, KxFeedback& feedback) const override;
    /// The sight from the station in the direction typed, as long as the diagonal of the project's points, and
    /// the band of the offset across it dotted in the task colour; nothing without a station.
    void DrawMore(kxw::DC& dc, const ToView& toView, std::uint32_t colour) const override;

private:
    KxHexEdit m_direction;
    double m_dDirection = 0; ///< gon
    double m_dOffset = 0;
};
