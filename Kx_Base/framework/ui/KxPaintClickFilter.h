#pragma once
// KxPaintClickFilter: hands a dialog's paint events and left clicks to the dialog, which draws previews on
// its own face and answers clicks on them (Win32 dialogs do so in OnPaint and WM_LBUTTONDOWN; a Qt dialog
// watches its widget instead).

#include <QObject>

#include <functional>

class QPoint;
class QWidget;

class KxPaintClickFilter : public QObject
{
public:
    /// `paint` is called for each paint event of a watched widget, `click` with the position and whether
    /// Ctrl was held for each left press.
    KxPaintClickFilter(std::function<void(QWidget*)> paint, std::function<void(const QPoint&, bool)> click);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void(QWidget*)> m_paint;
    std::function<void(const QPoint&, bool)> m_click;
};
