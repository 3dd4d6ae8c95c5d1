#pragma once
// KxCalcDistDialog: the click tool "Berechnet Strecke und Richtung" of a drawing sheet. It has no visible window;
// the first click fixes the start point, every further click measures from it to the clicked point: distance and
// bearing (gon, in the user's angle unit), with both heights known the height difference and gradient; on profile
// sheets the horizontal distance and height difference. The reading is the task's text, which the view shows in
// its status line; between clicks it follows the mouse until a click freezes it, a right click unfreezes it and a
// second one ends the task. World coordinates (metres) unless the plan-coordinate mode is on (centimetres);
// distances are reduced ("(k)") when the sheet's reference system can and presets it. It changes nothing in the
// sheet. UI thread only.

#include "engine/ui/KxDrawDialog.h"

#include <QString>
#include <memory>
#include <vector>

class KxCalcDistDialog : public KxDrawDialog
{
public:
    static constexpr unsigned kTemplateId = 11900;
    /// The command, which is the task id.
    static constexpr unsigned kTaskId = 33022;
    /// A height that is not set.
    static constexpr double kNoHeight = 1e100;

    /// The hidden task on the sheet, shown by the view; null without a sheet or when the window cannot be made.
    /// The view ends a running task before (and ends this one instead when it runs already).
    static std::unique_ptr<KxDrawDialog> Start(kxw::Wnd* view, KxDrawSheet* sheet);

    KxCalcDistDialog(kxw::Wnd* view, KxDrawSheet* sheet);
    ~KxCalcDistDialog() override;

    bool OnInitDialog() override;
    void CatchCoords(double x, double y, double tolerance, int flags, const QString* name, double z,
                     tagDRAWDESC* element) override;
    void Draw(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour,
              const QRegion* clip) override;
    int GetOrthoSnapPt(KxPoint* point) override;

    /// The reading from (x1, y1) to (x2, y2) (plan coordinates) with the heights (kNoHeight or 0: not set);
    /// empty when the points lie less than 0.001 apart in the measuring units.
    QString ResultText(double x1, double y1, double z1, double x2, double y2, double z2) const;

    int GetClickCount() const { return m_nClicks; }
    int IsFrozen() const { return m_bFrozen; }
    double GetStartHeight() const { return m_dStartZ; }
    const std::vector<double>& GetClickedX() const { return m_clickedX; }
    const std::vector<double>& GetClickedY() const { return m_clickedY; }

private:
    /// The height of a click: a symbol handed over or near the click, else the view's (0 counts as not set).
    double ClickHeight(double x, double y, double tolerance, double z, const tagDRAWDESC* element) const;
    void OnLeftPress(double x, double y, double tolerance, double z, const tagDRAWDESC* element);
    void SetResultText(const QString& text);

    int m_nClicks = 0;
    double m_dStartZ = kNoHeight;
    std::vector<double> m_clickedX;
    std::vector<double> m_clickedY;
    double m_dLastZ = kNoHeight;
    double m_dMouseZ = kNoHeight;
    KxPoint m_mouse;
    int m_bFrozen = 0;
};
