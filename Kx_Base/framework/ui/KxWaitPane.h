#pragma once
// KxWaitPane: the small modeless progress window of long operations that do not run inside a dialog of
// their own: a title, one line of text, a progress bar and a Cancel button (dialog 1360).
//
//   KxWaitPane pane(QStringLiteral("Punkte laden"), nullptr, 1, 0);
//   for (...) { ...; if (!pane.ShowProcess(100.0 * i / n)) break; }   // 0: the user stopped
//
// The pane runs the dialog base's process protocol from its construction on: ShowProcess keeps
// messages flowing and watches Escape and Pause; Cancel asks "Soll der Prozess abgebrochen werden?".
// After a confirmed stop the next ShowProcess destroys the window and answers 0, and so does every
// call after it; the object waits for its owner to delete it.
//
// Precision: negative shows the plain progress control with whole percentages; 0 or more lays a
// KxProgressBar over it with that many decimals and an estimate of the remaining time.
//
// UI thread only.

#include "framework/ui/KxDialog.h"
#include "framework/ui/KxProgressBar.h"

#include <QColor>
#include <QString>
#include <memory>

class KxWaitPane : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 1360;
    static constexpr int kTextId = 1361;
    static constexpr int kProgressId = 1362;

    /// Creates and shows the pane at once (parent may be null); `mouse` goes to PresetMouse.
    KxWaitPane(const QString& title, kxw::Wnd* parent, int precision, int mouse);
    /// The same with the title from string `titleId`.
    KxWaitPane(unsigned titleId, kxw::Wnd* parent, int precision, int mouse);
    ~KxWaitPane() override;

    /// Shows the percentage and lets the process go on: 1, or 0 when the user stopped (the window is
    /// then gone).
    int ShowProcess(double percent) override;
    /// Puts text into the text line and lets the process go on, as ShowProcess(percent).
    int ShowProcess(const QString& text) override;
    /// The percentage shown (a whole number for the plain control).
    double GetPercent() const { return m_dShown; }
    /// The bar colour; only with a KxProgressBar (precision 0 or more).
    void SetBarColor(const QColor& color);

    bool OnInitDialog() override;
    /// The dialog base's cancel handling; afterwards the pane takes the mouse capture, so that a
    /// click on the Cancel button reaches it even while the operation keeps the pane busy.
    void OnCancel() override;

protected:
    void OnDestroy() override;

private:
    class CaptureFilter;
    void Construct(const QString& title, kxw::Wnd* parent, int mouse);
    int GoOn();
    void CaptureMouse();
    bool Tracing() const;

    KxProgressBar m_progressBar;
    int m_nPrecision;
    double m_dShown = 0;
    std::unique_ptr<CaptureFilter> m_captureFilter;
};
