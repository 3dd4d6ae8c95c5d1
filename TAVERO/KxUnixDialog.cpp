/*
 * Chooses the direction of a line-end conversion, explains it in the dialog, and on OK passes a
 * run to the base class. The direction comes from the given step or, without one, from the view's
 * text; afterwards the checked radio decides it. FillEvent turns it into a KxUnixEvent, both for a
 * step being edited and for the event that the run executes and records.
 */
#include "KxUnixDialog.h"

#include "KxUnixEvent.h"
#include "TaveroToolExec.h"
#include "editor/KxEditBase.h"
#include "editor/ui/KxEditView.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxFeedback.h"

namespace kxunixdialog
{
// Explains direction 1, and kToDosText direction 0; OnDirection picks one by the checked radio.
const char16_t* const kToUnixText =
    u"The DOS and Windows operating systems use a double token consisting of ASCII 13 (CR=Carriage Return) and "
    u"ASCII 10 (LF=Line Feed) to represent the EOL.\n\nThe selected transformation will replace the double token "
    u"with a UNIX-compliant single ASCII 10 (LF). The resulting Unix file will normally appear as one single line in "
    u"Windows.";
const char16_t* const kToDosText =
    u"The UNIX operating system uses ASCII 10 (LF=Line Feed) to represent the EOL. A UNIX file usually appears as a "
    u"single line in a Windows editor.\n\nThe selected option transforms all LF to CR+LF. The lines are thus visibly "
    u"broken at each EOL (end-of-line) in Windows.";
} // namespace kxunixdialog

KXW_REGISTER_RESOURCES(KxUnixDialog)
{
    using D = KxUnixDialog;
    using namespace kxw::tpl;
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                kxw::Dlg(D::kTemplateId, u"Unix Format")
                    .font(u"Microsoft Sans Serif", 8)
                    .size(240, 150)
                    .group(-1, u"Task").at(7, 4, 226, 38)
                        .radio(D::kToDosId, u"&Unix -> DOS/Windows", Group | TabStop).at(14, 15, 200, 10)
                        .radio(D::kToUnixId, u"&DOS/Windows -> Unix").at(14, 28, 200, 10).end()
                    .label(D::kExplanationId, QString()).at(7, 48, 226, 60)
                    .placeholder(D::kProgressId, Kind::Progress).at(7, 112, 226, 10)
                    .defButton(IDOK, u"OK", Group | TabStop).at(129, 130, 50, 14)
                    .button(IDCANCEL, u"Cancel", TabStop).at(183, 130, 50, 14));
}

KXW_MAP(KxUnixDialog, KxColumnToolDialog)
    .onControl(kxm::BN_CLICKED, KxUnixDialog::kToUnixId, &KxUnixDialog::OnDirection)
    .onControl(kxm::BN_CLICKED, KxUnixDialog::kToDosId, &KxUnixDialog::OnDirection);

// An event takes precedence over the view: the base class gets the view only when there is no
// event, while m_pView keeps it in both cases.
KxUnixDialog::KxUnixDialog(KxUnixEvent* event, KxEditView* view, kxw::Wnd* parent, KxFeedback& feedback)
    : KxColumnToolDialog(kTemplateId, KxUnixEvent::kType, event ? nullptr : view, event, parent), m_pView(view),
      m_Feedback(feedback)
{
    // The step's direction is taken as it is. Without a step the whole chain of tests decides: a
    // view with a text whose line-end type is not 10 (LF) gives 1, to Unix. Type 10 gives 0, to
    // DOS/Windows, and so does a missing view or text.
    if (event)
        m_nDirection = event->GetDirection();
    else
        m_nDirection = view && view->GetBase() && view->GetBase()->GetEOLType() != 10 ? 1 : 0;
}

bool KxUnixDialog::OnInitDialog()
{
    KxDialog::OnInitDialog();
    // A direction other than 0 or 1 checks neither radio, and OnDirection below then settles on 0.
    SetCheckOf(kToUnixId, m_nDirection == 1 ? 1 : 0);
    SetCheckOf(kToDosId, m_nDirection == 0 ? 1 : 0);
    InitCommon(kProgressId, 0, 0);
    // Called by hand because the explanation is created empty and would otherwise stay so until
    // the first click. It reads the radios, so they have to be set before.
    OnDirection();
    return true;
}

void KxUnixDialog::OnDirection()
{
    m_nDirection = GetCheckOf(kToUnixId) ? 1 : 0;
    SetTextOf(kExplanationId, QString::fromUtf16(m_nDirection ? kxunixdialog::kToUnixText : kxunixdialog::kToDosText));
}

// The cast is unchecked, so the caller has to pass a KxUnixEvent.
void KxUnixDialog::FillEvent(KxRecordEvent& event)
{
    auto& unix = static_cast<KxUnixEvent&>(event);
    unix.m_Type = KxUnixEvent::kType;
    unix.SetDirection(m_nDirection);
}

void KxUnixDialog::OnOK()
{
    if (AbortAsked()) return;
    // Has to be settled before RunAndClose, since the callback uses m_nDirection twice: for the
    // event and for the choice of the message.
    m_nDirection = GetCheckOf(kToUnixId) ? 1 : 0;
    const QString question = QStringLiteral("Would you like to abort the EOL transformation?\n\nNote: it may not be "
                                            "possible to undo the already completed changes.|&Yes|&No");
    RunAndClose(
        question,
        [this](KxFeedback& progress) {
            // A separate event serves the run, so the callback depends on no step passed to the
            // constructor. It does need m_pView, and a text behind it for the line count.
            KxUnixEvent event;
            FillEvent(event);
            const int result = tavero::ExecuteUnixEvent(*m_pView, event, &progress);
            const QString text = m_nDirection ? QStringLiteral("%1 EOL characters were converted from DOS/Windows to "
                                                               "Unix format.\n\nThe viewing mode has been switched "
                                                               "accordingly.")
                                              : QStringLiteral("%1 EOL characters were converted from Unix to "
                                                               "DOS/Windows format.\n\nThe viewing mode has been "
                                                               "switched accordingly.");
            // The count is taken from the text after the run, and the note goes to the feedback
            // given to the constructor, not to the progress feedback of the run.
            m_Feedback.Note(QStringLiteral("UnixDlg"), text.arg(m_pView->GetBase()->LinesInDoc()));
            tavero::RecordToolRun(*m_pView, event);
            return result;
        },
        false);
}
