// KxWaitPane: dialog 1360, the two ShowProcess forms and the cancel handling with mouse capture.

#include "framework/ui/KxWaitPane.h"

#include "framework/KxUndoText.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxIds.h"
#include "platform/KxPlaceWindow.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxNumbers.h"

#include <QMouseEvent>
#include <QWidget>

using namespace kxw;
using namespace kxw::tpl;

KXW_REGISTER_RESOURCES(KxWaitPane)
{
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                Dlg(KxWaitPane::kTemplateId, u"Fortschritt...")
                    .font(u"Microsoft Sans Serif", 8)
                    .size(187, 54)
                    .label(KxWaitPane::kTextId, u"")
                    .at(7, 7, 173, 8)
                    .progress(KxWaitPane::kProgressId)
                    .at(7, 18, 173, 12)
                    .button(IDCANCEL, u"Abbrechen")
                    .at(68, 35, 50, 14));
}

/// While the pane holds the mouse capture: a left click inside the Cancel button runs the cancel
/// handling again; every click then goes on to the default handling.
class KxWaitPane::CaptureFilter : public QObject
{
public:
    explicit CaptureFilter(KxWaitPane& pane) : m_pane(pane) {}

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::MouseButtonPress)
            return false;
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // The filter is installed on the pane's widget, so the click arrives in that widget's
        // coordinates and can be compared with the button's geometry, which is relative to its
        // parent.
        Ctrl* cancel = m_pane.GetDlgItem(IDCANCEL);
        if (mouse->button() == Qt::LeftButton && cancel && cancel->GetWidget() &&
            cancel->GetWidget()->geometry().contains(mouse->position().toPoint()))
            m_pane.OnCancel();
        return false;
    }

private:
    KxWaitPane& m_pane;
};

KxWaitPane::KxWaitPane(const QString& title, Wnd* parent, int precision, int mouse)
    : KxDialog(kTemplateId, parent), m_nPrecision(precision)
{
    // Construct runs in the constructor's body, when the members exist and virtual calls already
    // reach the overrides of KxWaitPane.
    Construct(title, parent, mouse);
}

KxWaitPane::KxWaitPane(unsigned titleId, Wnd* parent, int precision, int mouse)
    : KxDialog(kTemplateId, parent), m_nPrecision(precision)
{
    Construct(kxundo::Text(titleId), parent, mouse);
}

KxWaitPane::~KxWaitPane()
{
    // The window is destroyed here because virtual calls still reach KxWaitPane::OnDestroy and the
    // capture filter still exists. In the base destructor neither would hold.
    DestroyWindow();
}

void KxWaitPane::Construct(const QString& title, Wnd* parent, int mouse)
{
    // The mouse preset is passed on before the window is created.
    PresetMouse(mouse);
    if (Create(parent))
        SetWindowText(title);
    StartProcess(QString(), 0);
}

bool KxWaitPane::Tracing() const
{
    return m_pApp && m_pApp == KxWinApp::Current() && IsKxWinApp() && m_pApp->GetTraceMode();
}

bool KxWaitPane::OnInitDialog()
{
    KxDialog::OnInitDialog();
    if (Tracing())
        m_pApp->Trace(QStringLiteral("WaitPane.OnInitDialog"));
    // A negative precision ends the test at once, so no KxProgressBar is created and the
    // template's plain control stays in use.
    if (m_nPrecision >= 0 && m_progressBar.Create(kProgressId, this, 0)) {
        m_progressBar.SetPrecision(m_nPrecision);
        m_progressBar.ShowTimeEstimation(1);
    }
    kxw::CenterWindow(*this, GetParent());
    StartProcess(QString(), 0);
    return true;
}

int KxWaitPane::ShowProcess(double percent)
{
    // After a confirmed stop the window is gone, so later calls end here without running the
    // process protocol again.
    if (!IsWindow())
        return 0;
    if (m_nPrecision < 0) {
        m_dShown = static_cast<double>(IntOfDouble(percent));
        if (auto* progress = GetDlgItemAs<ProgressCtrl>(kProgressId))
            progress->SetPos(static_cast<int>(m_dShown));
    } else {
        m_progressBar.SetPos(percent);
        // The value is read back from the bar, so GetPercent reports what the bar holds and not
        // what was passed in.
        m_dShown = m_progressBar.GetPos();
    }
    return GoOn();
}

int KxWaitPane::ShowProcess(const QString& text)
{
    if (!IsWindow())
        return 0;
    SetDlgItemText(kTextId, text);
    return GoOn();
}

int KxWaitPane::GoOn()
{
    // Only the answer 1 continues; any other value destroys the window.
    if (ContinueProcess() == 1)
        return 1;
    DestroyWindow();
    return 0;
}

void KxWaitPane::SetBarColor(const QColor& color)
{
    if (m_nPrecision >= 0)
        m_progressBar.SetBarColor(color);
}

void KxWaitPane::OnCancel()
{
    KxDialog::OnCancel();
    // The base handling may already have destroyed the window, and then there is nothing to
    // capture for.
    if (IsWindow())
        CaptureMouse();
}

void KxWaitPane::CaptureMouse()
{
    QWidget* widget = GetWidget();
    // Qt lets only visible widgets grab the mouse.
    if (!widget->isVisible())
        return;
    // Cancel can be pressed repeatedly, so the filter is created and installed once and then kept.
    if (!m_captureFilter) {
        m_captureFilter = std::make_unique<CaptureFilter>(*this);
        widget->installEventFilter(m_captureFilter.get());
    }
    // From here on mouse events go to the pane's widget instead of the button, which is why the
    // filter has to test the click position itself.
    widget->grabMouse();
}

void KxWaitPane::OnDestroy()
{
    if (QWidget* widget = GetWidget()) {
        // The grab is given up before the base class handles the destruction; left in place, it
        // would keep mouse input from other windows.
        widget->releaseMouse();
        if (m_captureFilter)
            widget->removeEventFilter(m_captureFilter.get());
    }
    KxDialog::OnDestroy();
}
