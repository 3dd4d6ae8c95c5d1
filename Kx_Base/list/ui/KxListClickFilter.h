#pragma once
// KxListClickFilter: reports a left mouse press on a static control (a colour frame or swatch) to its
// dialog. Win32 passes such clicks to the dialog's WM_LBUTTONDOWN; a Qt label keeps them, so the dialog
// watches the label instead.

#include <QObject>
#include <functional>

class QWidget;

class KxListClickFilter : public QObject
{
public:
    /// Calls onClick for each left press on widget (the filter becomes the widget's child).
    KxListClickFilter(QWidget* widget, std::function<void()> onClick);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> m_onClick;
};
