#pragma once
// KxPaintClickFilter: hands a dialog's paint events and left clicks to the dialog, which draws previews on
// its own face and answers clicks on them (Win32 dialogs do so in OnPaint and WM_LBUTTONDOWN; a Qt dialog
// watches its widget instead).

#include <QObject>

#include <functional>
#include <memory>

class QPainter;
class QPoint;
class QWidget;
namespace kxw
{
class Wnd;
}

class KxPaintClickFilter : public QObject
{
public:
    /// `paint` is called for each paint event of a watched widget, `click` with the position and whether
    /// Ctrl was held for each left press.
    KxPaintClickFilter(std::function<void(QWidget*)> paint, std::function<void(const QPoint&, bool)> click);
    /// Watches the window's widget: each paint event paints through `paint` with a painter on the widget; with
    /// `clicks` each left press reaches the window as WM_LBUTTONDOWN. The caller keeps the filter while the window
    /// lives.
    static std::unique_ptr<KxPaintClickFilter> Install(kxw::Wnd& window, std::function<void(QPainter&)> paint,
                                                       bool clicks);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void(QWidget*)> m_paint;
    std::function<void(const QPoint&, bool)> m_click;
};
