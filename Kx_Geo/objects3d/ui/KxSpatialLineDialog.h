#pragma once
// KxSpatialLineDialog: "Kleinpunkte auf Raumgerade" (template 24630) enters detail points along a spatial line:
// the distance from its start along the line (or its horizontal length, which a vertical line does not take), the
// offset to the right and the offset in height, perpendicular to the line or, with "&Vertikal", straight up. The
// lists are "Geo.SpatialLine1" and "2".

#include "objects3d/KxO3DLineFrame.h"
#include "objects3d/ui/KxO3DPointsDialog.h"

class KxO3Dline;

class KxSpatialLineDialog : public KxO3DPointsDialog
{
public:
    enum : unsigned
    {
        kTemplate = 24630,
        kDistance = 24633,
        kHorizontal = 24634,
        kSide = 24635,
        kVertical = 24636,
        kHeight = 24637,
    };

    KxSpatialLineDialog(kxw::Wnd* parent, KxCoorBase* base, const KxO3Dline& line);

    /// A typed distance along the line shows its horizontal length.
    void OnDistanceChanged();
    /// A typed horizontal length becomes the distance along the line (not on a vertical line).
    void OnHorizontalChanged();

    KXW_DECLARE_MAP();

protected:
    /// Distance, side and height offsets and the vertical mark ("J").
    QString ValueTexts() override;
    void ShowValues(const QStringList& columns) override;
    void RowPoint(const QStringList& columns, double point[3], double foot[3]) const override;
    /// LAM, MUE, NUE, $VERT, EAST, NORTH, HEIGHT.
    void WriteRow(KxReports& reports, const QStringList& columns, const double point[3]) const override;
    /// The line's name, its length and its bearing.
    QString HeaderText() const override;

private:
    const KxO3Dline& m_line;
    KxO3DLineFrame m_frame;
};
