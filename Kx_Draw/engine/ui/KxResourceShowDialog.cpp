// KxResourceShowDialog: the order and where the overview goes.

#include "engine/ui/KxResourceShowDialog.h"

#include "document/KxDrawDoc.h"
#include "document/ui/KxDrawFrame.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "project/ui/KxDrawApp.h"

// Turns the chosen order into a drawn overview by passing it to the derived dialog's Draw, and
// keeps what Draw returned for GetResult. AddTemplate lays out the two radio buttons,
// DoDataExchange ties the checked one to m_nOrder, and OnOK settles document and frame before it
// draws. The constructor's firstRadio has to be the id given to AddTemplate as radio, since the
// exchange starts there.
KxResourceShowDialog::KxResourceShowDialog(unsigned templateId, int firstRadio, kxw::Wnd* parent, KxDrawDoc* doc,
                                           KxDrawFrame* frame)
    : KxDialog(templateId, parent), m_nFirstRadio(firstRadio), m_pDoc(doc), m_pFrame(frame)
{}

void KxResourceShowDialog::AddTemplate(kxw::ResourceRegistry& r, unsigned templateId, const char16_t* title,
                                       int radio, const char16_t* fromProject, const char16_t* byScope)
{
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), kxw::Dlg(templateId, title)
                                                     .font(u"Microsoft Sans Serif", 8)
                                                     .radio(radio, fromProject, kxw::tpl::Group)
                                                     .radio(radio + 1, byScope)
                                                     .defButton(IDOK, u"&Zeigen")
                                                     .button(IDCANCEL, u"Abbrechen"));
}

void KxResourceShowDialog::DoDataExchange(kxw::DataExchange& dx)
{
    kxw::DDX_Radio(dx, m_nFirstRadio, m_nOrder);
}

void KxResourceShowDialog::OnOK()
{
    // Runs DoDataExchange to bring m_nOrder up to date; if the exchange fails, the dialog stays
    // open.
    if (!UpdateData(true)) return;
    m_result = {};
    KxDrawApp* app = KxDrawApp::GetDrawApp();
    // The application's frame stands in only when the caller gave neither frame nor document: a
    // given document without a frame is drawn into, but no window is activated.
    KxDrawFrame* frame = m_pFrame ? m_pFrame : (app && !m_pDoc ? app->GetDrawFrame(1) : nullptr);
    KxDrawDoc* doc = m_pDoc ? m_pDoc : (app ? app->GetDrawDoc(0) : nullptr);
    if (doc && (m_pDoc || frame)) {
        m_result = Draw(*doc, m_nOrder);
        if (m_result.shown && frame) frame->ActivateFrame(kxm::SW_SHOWMAXIMIZED);
    }
    EndDialog(IDOK);
}
