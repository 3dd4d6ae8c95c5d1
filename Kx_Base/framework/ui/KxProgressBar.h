#pragma once
// KxProgressBar: the progress display of the suite's dialogs and panes. An owner-drawn button that
// takes the place of a placeholder control, fills a bar in a colour of the caller's choice from left
// to right (direction 0), from the bottom upwards (1) or from the top downwards (2), writes the
// percentage in the middle with a chosen number of decimals (" 37.5 %"), the part over the bar
// inverted, and can estimate the time that remains ("... 45 Sek ", "... 2 Min ").
//
// SetPos repaints at once and lets one waiting message through, so that a long computation that only
// calls SetPos keeps the user interface alive. Changes below 0.2 percent do not repaint, so a
// computation may call SetPos for every item.
//
// The estimate measures on kxw::Clock (tests use a kxw::ManualClock): the measurement starts at the
// first change after the bar has left 0 and stops when the bar goes back to 0.
//
// UI thread only.

#include "platform/KxCtrl.h"

#include <QColor>

class KxWinApp;

namespace kxw
{
class DC;
}

class KxProgressBar : public kxw::Button
{
public:
    KxProgressBar();

    /// Takes the place of the placeholder control `id` of parent (its rectangle, id and place in the
    /// tab and Z order; the placeholder goes) and fills in `direction` (0, 1, 2). 1, or 0 when the
    /// parent has no such control or the bar cannot be created (the placeholder then stays).
    int Create(int id, kxw::Wnd* parent, int direction);

    /// Position in percent, clamped to 0 … 100.
    void SetPos(double percent);
    double GetPos() const { return m_dPos; }
    void SetBarColor(const QColor& color) { m_barColor = color; }
    QColor GetBarColor() const { return m_barColor; }
    /// Decimals of the percentage text; negative: no text.
    void SetPrecision(int precision) { m_nPrecision = precision; }
    /// Switching off always works, switching on only for direction 0.
    void ShowTimeEstimation(int on);

    /// The owner-draw hook: paints the bar, the texts and the sunken frame into dc.
    virtual void DrawItem(kxw::DC& dc);

    kxw::LRESULT WindowProc(uint message, kxw::WPARAM wParam, kxw::LPARAM lParam) override;

protected:
    QWidget* CreateWidget() override;

private:
    /// Text centred (x = W / 2) or right-aligned (x = W) in two tones: inverted over the bar part.
    void DrawTwoTone(kxw::DC& dc, int x, unsigned align, const QRect& bar, const QRect& rest, const QString& text);
    /// The remaining-time text, empty when there is nothing to show yet.
    QString EstimateText() const;
    static double ProcessSeconds();
    bool Tracing() const;

    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_nDirection = 0;
    double m_dPos = 0;
    int m_nFontHeight = 0;
    QColor m_barColor;
    int m_nPrecision = 0;
    int m_bShowEstimate = 0;
    int m_bTiming = 0;
    double m_dStartTime = 0;
    KxWinApp* m_pApp = nullptr;
};
