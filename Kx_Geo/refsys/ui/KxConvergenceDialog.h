#pragma once
// KxConvergenceDialog: "Meridian-Konvergenz" (template 23690), the modeless task that shows the meridian convergence
// of the project's reference system at a position: the angle between grid north and geographic north, the position's
// longitude and latitude, and a small figure of the coordinate grid (blue) and the meridian (red). The user types an
// easting and a northing and presses "&Berechnen", or clicks a project point. Each computed position is collected;
// OK writes the report of them when "&Protokoll erstellen" is set (KxConvergenceTask). Settings "UNIT" (0 degrees,
// 1 gon) and "LIST" of "ConvergenceDialog".
//
// UI thread only.

#include "api/ui/KxTaskDialog.h"
#include "platform/KxMessageMap.h"
#include "refsys/KxConvergenceTask.h"

#include <memory>

class KxDatum;
class KxSketchCtrl;
class QPainter;

class KxConvergenceDialog : public KxTaskDialog
{
public:
    enum : unsigned
    {
        kTemplate = 23690,
        kFigure = 23691,
        kDescription = 23692,
        kEast = 23693,
        kNorth = 23694,
        kLongitude = 23695,
        kLatitude = 23696,
        kResult = 23697,
        kUnit = 23698,
        kCalculate = 23699,
        kReport = 23688,
    };

    /// Creates the modeless window on the project (its reference system is taken without asking).
    KxConvergenceDialog(kxw::Wnd* parent, KxCoorBase* base);
    ~KxConvergenceDialog() override;

    /// Where the messages go: the dialog's own unless another is given (tests).
    void SetFeedback(KxFeedback& feedback);

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;
    int CatchPoint(std::int64_t index) override;
    using KxTaskDialog::CatchPoint;

    /// "&Berechnen" and a change of the unit: computes and shows the convergence at the typed position.
    void OnCalculate();
    /// A typed change of a coordinate: the shown result goes, the position is no longer a project point's.
    void OnChangeCoords();

    /// The last computed convergence in the unit shown (0 when none).
    double GetConvergence() const { return m_convergence; }
    const KxConvergenceTask& Task() const { return m_task; }
    /// Paints the figure into the frame's rectangle (pixels of the frame, dots per inch of the device).
    void PaintFigure(QPainter& painter, const QRect& frame, int dpi) const;

    KXW_DECLARE_MAP();

private:
    void ShowPosition(std::int64_t index);
    bool TakeCoordinates();
    void RedrawFigure();

    KxDatum* m_datum = nullptr;
    KxConvergenceTask m_task;
    std::unique_ptr<KxSketchCtrl> m_figure;
    QString m_resultText;
    double m_convergence = 0.0;
    std::int64_t m_caughtPoint = -1;
    int m_report = 1;
    int m_unit = 0;
};
