/*
 * Joins a wizard page to its settings, its long computations and the wizard's flow. Settings and
 * process calls all go to the single m_process member, so both share its state. OK stores the
 * values and then moves the wizard on through m_pStepDialog, while Cancel only puts the abort
 * question. Activating the first page posts a message whose handler later moves the pointer, and
 * Return on a focused push button is turned into that button's command.
 */
#include "wizard/ui/KxStepPage.h"

#include "framework/ui/KxControlOps.h"
#include "platform/KxCtrl.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxPropertySheet.h"
#include "utilities/KxServices.h"
#include "wizard/ui/KxStepDialog.h"

using namespace kxw;

namespace
{
constexpr int kMenuColour = 4;

const QString& ModuleStepPage()
{
    static const QString module = QStringLiteral("StepDlg");
    return module;
}
} // namespace

KxStepPage::KxStepPage(unsigned templateId, unsigned iconId)
    : KxPropertyPage(templateId), m_process(ModuleStepPage(), kQuestionId, KxServices::Get().GetPersist()),
      m_nIconId(iconId)
{
    m_nBackgroundColor = kMenuColour;
}

KxStepPage::KxStepPage(const DialogTemplate& tpl, unsigned iconId)
    : KxPropertyPage(tpl), m_process(ModuleStepPage(), kQuestionId, KxServices::Get().GetPersist()), m_nIconId(iconId)
{
    m_nBackgroundColor = kMenuColour;
}

KxStepPage::~KxStepPage() = default;

// ---- persistence ---------------------------------------------------------------------------------------

int KxStepPage::LoadINI(int scope, const QString& section)
{
    return m_process.LoadSection(scope, section);
}

int KxStepPage::SaveINI(int release)
{
    return m_process.SaveSections(release);
}

// ---- process protocol ----------------------------------------------------------------------------------

void KxStepPage::StartProcess(unsigned questionId)
{
    m_process.Start(KxProcessProtocol::QuestionText(questionId));
}

void KxStepPage::StartProcess(const QString& question)
{
    m_process.Start(question);
}

int KxStepPage::ShowProcess(const QString&)
{
    return ContinueProcess();
}

int KxStepPage::ShowProcess(double)
{
    return ContinueProcess();
}

int KxStepPage::ContinueProcess()
{
    return m_process.Continue(m_nHelpId, KxFeedback::Default());
}

int KxStepPage::ConfirmAbort(int stronger)
{
    // Ask's result is inverted here: nonzero from it becomes 0, zero becomes 1.
    return m_process.Ask(m_nHelpId, stronger, KxFeedback::Default()) ? 0 : 1;
}

void KxStepPage::EndProcess()
{
    m_process.End();
}

// ---- platform overrides ----------------------------------------------------------------------------

void KxStepPage::SetSheetReduction(int dx, int dy)
{
    m_sizeBands.m_nRightReserve = dx;
    m_sizeBands.m_nBottomReserve = dy;
}

bool KxStepPage::OnInitDialog()
{
    KxPropertyPage::OnInitDialog();
    Ctrl* ok = GetDlgItem(IDOK);
    if (!ok)
        return true;
    GotoDlgCtrl(ok);
    // False tells the dialog code that the focus is already set; true would let it choose the
    // control itself.
    return false;
}

void KxStepPage::OnOK()
{
    if (HasSections()) {
        // When the values cannot be taken, nothing is written and the wizard stays on this page. A
        // page without sections skips this exchange altogether.
        if (!UpdateData(true))
            return;
        SaveINI(0);
    }
    if (m_pStepDialog)
        m_pStepDialog->NextPage();
}

void KxStepPage::OnCancel()
{
    // The answer is not needed here: a running computation learns of it from its next
    // ContinueProcess. The base handler is not called.
    m_process.Ask(m_nHelpId, 0, KxFeedback::Default());
}

bool KxStepPage::OnSetActive()
{
    const bool active = KxPropertyPage::OnSetActive();
    const PropertySheet* sheet = GetPropertySheet();
    if (!active || !sheet || sheet->GetPage(0) != this)
        return active;
    if (Ctrl* ok = GetDlgItem(IDOK))
        GotoDlgCtrl(ok);
    // Posted rather than called, so the pointer moves only once this activation has returned to
    // the message loop.
    PostMessage(kSetActiveMessage);
    return active;
}

Ctrl* KxStepPage::DefaultButtonInTabOrder() const
{
    // The controls in tab order from the first one: the first default push button, else the last.
    const std::vector<Ctrl*> controls = GetControls();
    for (Ctrl* ctrl : controls) {
        auto* button = dynamic_cast<Button*>(ctrl);
        // The button type is one field of the style word, so it is masked out before comparing;
        // other style bits would spoil a plain comparison.
        if (button && (button->GetButtonStyle() & ws::BsTypeMask) == ws::BsDefPushButton)
            return ctrl;
    }
    return controls.empty() ? nullptr : controls.back();
}

LRESULT KxStepPage::OnFirstActivated()
{
    Ctrl* target = DefaultButtonInTabOrder();
    // Null means that the page has no controls at all.
    if (!target)
        return 0;
    KxControlOps::PlacePointerOn(target);
    return 0;
}

bool KxStepPage::PreTranslateMessage(Msg& msg)
{
    if (KxPropertyPage::PreTranslateMessage(msg))
        return true;
    if (msg.message != kxm::WM_KEYDOWN || msg.wParam != WPARAM(kxm::VK_RETURN))
        return false;
    auto* button = dynamic_cast<Button*>(Wnd::GetFocus());
    // OK is left to the normal Return handling, as are buttons whose direct parent is another
    // window.
    if (!button || !button->IsPushButton() || button->GetParent() != this || button->GetDlgCtrlID() == IDOK)
        return false;
    SendMessage(kxm::WM_COMMAND, MakeWParam(button->GetDlgCtrlID(), kxm::BN_CLICKED), button->GetSafeHwnd().toLParam());
    // True marks the key as used up, so Return does not also trigger the default button.
    return true;
}

void KxStepPage::OnDestroy()
{
    // The warning comes first, before the base class handles the destruction.
    m_process.WarnClosed(m_nHelpId, KxFeedback::Default());
    KxPropertyPage::OnDestroy();
}

KXW_MAP(KxStepPage, KxPropertyPage)
    .on(KxStepPage::kSetActiveMessage, &KxStepPage::OnFirstActivated);
