#pragma once
// KxIndentBorderDialog (template 16325), the task "Außengrenze > Einrücken" ("Rand Einrücken"): moves the outer
// border of the terrain model inward by one triangle at a time. Mode "Einzeln": each click on a border line takes
// the triangle behind it out of the visible model. Mode "Linie kreuzend": the clicked crossing polyline, ended with
// ENTER, indents every crossed line from the border inward (KxDtmIndentBorder). The small window with the mode list
// sits at the lower left corner of the view; the prompt of the mode is the task's result text. Setting MODE in
// section "IndentBorderDialog", saved when the dialog goes.

#include "api/ui/KxTaskDialog.h"
#include "framework/ui/KxDialogFeedback.h"

#include <QPoint>
#include <QRect>
#include <QSize>

#include <vector>

class KxDtmFacade;

class KxIndentBorderDialog : public KxTaskDialog
{
public:
    static constexpr unsigned kTemplateId = 16325;
    static constexpr int kModeList = 16325;
    static constexpr unsigned kPrompts = 16325;
    static constexpr unsigned kModeNames = 16326;
    enum Mode : int
    {
        kSingle = 0,
        kCrossing = 1
    };

    /// The task on the model of the project (base: the project as the host knows it, may be null).
    KxIndentBorderDialog(kxw::Wnd* parent, KxCoorBase* base, KxDtmFacade& dtm);
    ~KxIndentBorderDialog() override;
    /// The task as the "DGM" menu starts it: the model's line view loaded and its outer-border lines shown first.
    static KxIndentBorderDialog* Run(kxw::Wnd* parent, KxCoorBase* base, KxDtmFacade& dtm);

    bool OnInitDialog() override;
    int IsHidden() override { return 1; }
    /// Mode 0: a press indents the nearest border line (1 when it did). Mode 1: presses add vertices, moves
    /// draw the rubber band (0).
    int CatchCoords(double x, double y, double tolerance, unsigned flags) override;
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;
    /// ENTER: in mode 1 with two vertices or more the crossing line is evaluated and cleared.
    void OnOK() override;
    void OnCancel() override;
    /// The mode list's choice ended with OK.
    void OnModeChosen();

    int GetMode() const { return m_mode; }
    const std::vector<double>& VerticesX() const { return m_xs; }
    /// The top left corner of the window (screen) at the view's lower left corner, kept inside the view.
    static QPoint Placement(const QRect& view, const QSize& window);

private:
    /// The prompt of the mode into the result text; mode 0 drops the vertices.
    void ApplyMode();
    int IndentAt(double x, double y, double tolerance);
    int AddVertex(double x, double y, double tolerance, unsigned flags);

    KxDtmFacade& m_dtm;
    KxDialogFeedback m_feedback{this};
    int m_mode = kSingle;
    std::vector<double> m_xs;
    std::vector<double> m_ys;
    double m_bandX = 0.0;
    double m_bandY = 0.0;
    int m_band = 0;
    bool m_settingsLoaded = false;

    KXW_DECLARE_MAP();
};
