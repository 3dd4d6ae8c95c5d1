#pragma once
// KxAxisShowVtDialog (template 16950), "Achsgradiente zeichnen": the gradient of one alignment as a longitudinal-
// section plot on a new sheet of the drawing document (KxAxisPlot), modeless on the project view. The list offers
// the alignments that have a gradient (a click on one in the view picks it); the station range starts as the
// gradient's, the reference height as the one proposed below it; the length and height scales, the grade,
// curvature, crossfall and width bands and additional stations (the station list sub-task, KxStationsDialog) are
// chosen here. The crossfall and width bands and the two lane lists need the alignment's pavement book; the lanes
// chosen in the lists become the book's selected lanes, which those bands draw. OK checks
// the fields (the dialog stays open with the focus on the offending one), ends the task and draws the sheet in the
// standard layout; a layout from a profile parameter file is not read yet, so "&PRM-Datei..." is disabled.
// Settings: section "AxisShowVtDialog" (SCALE1, SCALE2, RADIO, FNAME, CURVE, CROSS, WIDTH).
//
// UI thread only.

#include "api/ui/KxTaskDialog.h"
#include "axis/ui/KxStationsSubTask.h"
#include "platform/KxMessageMap.h"
#include "utilities/KxArrays.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class KxAxesFacade;
class KxAxis;
class KxStationsDialog;
struct KxAxisPlotRequest;

class KxAxisShowVtDialog : public KxTaskDialog
{
public:
    static constexpr unsigned kTemplateId = 16950;
    enum : int
    {
        kAxisList = 16701,
        kFileName = 16702,
        kStations = 16711,
        kStationsInfo = 16712,
        kParamFile = 16853,
        kLengthScale = 16951,
        kHeightScale = 16952,
        kFrom = 16953,
        kTo = 16954,
        kReference = 16955,
        kStandardLayout = 16956,
        kFileLayout = 16957,
        kGradeBand = 16958,
        kCurvatureBand = 16959,
        kCrossfallBand = 16960,
        kStationsSwitch = 16961,
        kWidthBand = 16962,
        kLeftLanes = 16963,
        kRightLanes = 16964,
    };

    /// The task on the project's alignments over the view `parent`, on the alignment (null: the first with a
    /// gradient). Creates the window.
    KxAxisShowVtDialog(KxCoorBase* project, KxAxesFacade& axes, KxAxis* axis, kxw::Wnd* parent);
    ~KxAxisShowVtDialog() override;

    /// The alignment of the list's selection; null before the start or without a selection.
    KxAxis* GetSelectedAxis() const;
    /// Selects the alignment in the list, makes it active and fills the station range, the reference height and
    /// the lane lists from it.
    void SelectAxis(KxAxis* axis);
    KxStationsDialog* GetStationsDialog() const { return m_stationsTask.Get(); }

    bool OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    unsigned Wanted() override;
    int CatchAxis(std::int64_t index) override;
    int CatchCoords(double x, double y, double tolerance, unsigned flags) override;
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;

    void OnStandardLayout();
    void OnFileLayout() {}
    /// "&PRM-Datei...": the profile parameter file of the layout; the file layout is chosen with it.
    void OnParamFile();
    void OnStations();
    void OnAxisSelected();

    KXW_DECLARE_MAP();

private:
    void EnableCtrl(int id, bool enable);
    void WriteControls();
    void FillLanes(const KxAxis* axis);
    bool ReadRequest(KxAxisPlotRequest& request);
    /// The index (from the alignment outward) of the lane chosen in the lane list; -1 when none is chosen.
    int ChosenLane(int id) const;
    void FocusField(int id);
    kxw::LRESULT OnEndTaskDialog();

    KxAxesFacade& m_axes;
    KxAxis* m_pAxis = nullptr;
    QString m_lengthScale = QStringLiteral("1000");
    QString m_heightScale = QStringLiteral("100");
    QString m_from;
    QString m_to;
    QString m_reference;
    int m_layout = 0;
    QString m_fileName;
    int m_bGradeBand = 1;
    int m_bCurvatureBand = 0;
    int m_bCrossfallBand = 0;
    int m_bWidthBand = 0;
    int m_bStationsSwitch = 0;
    QString m_stationsInfo;
    KxDoubleArray m_stations;
    KxStationsSubTask m_stationsTask;
    bool m_bStarted = false;
    bool m_bWriting = false;
};
