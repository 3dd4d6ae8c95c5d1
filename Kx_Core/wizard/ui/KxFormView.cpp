/*
 * Ties a view's window to a long computation on the UI thread and settles when the object may be
 * deleted. Process and section calls pass through one KxProcessProtocol member, which gets the
 * template id along with each step or question. A computation calls StartProcess, then
 * ContinueProcess or ShowProcess until its work is done or 0 comes back, then EndProcess. If the
 * window goes in between, PostNcDestroy keeps the object and EndProcess queues its deletion, so a
 * computation that skips EndProcess would leave the view undeleted.
 */
#include "wizard/ui/KxFormView.h"

#include "framework/ui/KxControlOps.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxChildWindow.h"
#include "platform/KxMessages.h"
#include "utilities/KxServices.h"

#include <QMetaObject>

using namespace kxw;

namespace
{
const QString& ModuleFormView()
{
    static const QString module = QStringLiteral("FormView");
    return module;
}
} // namespace

KxFormView::KxFormView(unsigned templateId)
    : Dialog(templateId), m_pApp(KxWinApp::Current()),
      m_process(ModuleFormView(), kQuestionId, KxServices::Get().GetPersist()), m_nTemplateId(templateId)
{
}

KxFormView::KxFormView(const DialogTemplate& tpl)
    : Dialog(tpl), m_pApp(KxWinApp::Current()),
      m_process(ModuleFormView(), kQuestionId, KxServices::Get().GetPersist()), m_nTemplateId(tpl.id)
{
}

KxFormView::~KxFormView() = default;

// ---- persistence ---------------------------------------------------------------------------------------

int KxFormView::LoadINI(int scope, const QString& section)
{
    return m_process.LoadSection(scope, section);
}

int KxFormView::SaveINI(int release)
{
    return m_process.SaveSections(release);
}

// ---- process protocol ----------------------------------------------------------------------------------

void KxFormView::StartProcess(unsigned questionId)
{
    m_process.Start(KxProcessProtocol::QuestionText(questionId));
}

void KxFormView::StartProcess(const QString& question)
{
    m_process.Start(question);
}

// The text is ignored here and the call counts as one plain step. An override that displays it
// must still return ContinueProcess's result, or the computation never learns that it should stop.
int KxFormView::ShowProcess(const QString&)
{
    return ContinueProcess();
}

int KxFormView::ShowProcess(double)
{
    return ContinueProcess();
}

int KxFormView::ContinueProcess()
{
    return m_process.Continue(m_nTemplateId, KxFeedback::Default());
}

void KxFormView::ConfirmAbort(int stronger)
{
    m_process.Ask(m_nTemplateId, stronger, KxFeedback::Default());
}

void KxFormView::EndProcess()
{
    m_process.End();
    // The flag is set when PostNcDestroy ran under a started process; otherwise the view lives on
    // and can start another one.
    if (!m_nDeletePending)
        return;
    // The computation that calls this is still on the stack: delete once control is back in the loop.
    // The queued call dies with the guard when the view is deleted another way first.
    m_nDeletePending = 0;
    m_pDeleteGuard = std::make_unique<QObject>();
    QMetaObject::invokeMethod(m_pDeleteGuard.get(), [this] { delete this; }, Qt::QueuedConnection);
}

// ---- controls ------------------------------------------------------------------------------------------

QRect KxFormView::GetRectOf(unsigned id) const
{
    return KxControlOps::GetRectOf(*this, int(id));
}

std::int64_t KxFormView::GetIntOf(unsigned id) const
{
    return KxControlOps::GetIntOf(*this, int(id));
}

// ---- window life ---------------------------------------------------------------------------------------

int KxFormView::OnCreate()
{
    // On failure -1 goes back before the base class's creation step has run.
    if (!MakeChildWindow(*this))
        return -1;
    return Dialog::OnCreate();
}

void KxFormView::OnDestroy()
{
    m_process.WarnClosed(m_nTemplateId, KxFeedback::Default());
    Dialog::OnDestroy();
}

void KxFormView::PostNcDestroy()
{
    Dialog::PostNcDestroy();
    if (m_process.IsStarted()) {
        m_nDeletePending = 1;
        return;
    }
    // The view must have been allocated with new, and no member may be touched after this line.
    delete this;
}

// ---- help and idle -------------------------------------------------------------------------------------

void KxFormView::OnHelp()
{
    if (m_pApp)
        m_pApp->ShowHelp(this, m_nTemplateId);
}

LRESULT KxFormView::OnHelpInfo()
{
    OnHelp();
    return 1;
}

LRESULT KxFormView::OnIdleUpdateCmdUI()
{
    UpdateDialogControls(this, false);
    return 0;
}

KXW_MAP(KxFormView, Dialog)
    .onCommand(KxFormView::kHelpCommand, &KxFormView::OnHelp)
    .onCommand(KxFormView::kHelpTotalCommand, &KxFormView::OnHelp)
    .on(kxm::WM_HELP, &KxFormView::OnHelpInfo)
    .on(kxm::WM_IDLEUPDATECMDUI, &KxFormView::OnIdleUpdateCmdUI);
