// KxObjectShowDialog: the two choices of the object type catalogue and where it is drawn.

#include "objtypes/ui/KxObjectShowDialog.h"

#include "app/KxCoreServices.h"
#include "document/KxDrawDoc.h"
#include "document/ui/KxDrawFrame.h"
#include "objects/KxObjectTypes.h"
#include "objtypes/KxObjectCatalogue.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "project/ui/KxDrawApp.h"

// The radio ids of a group must run on without a gap from its first button, and the Group flag
// marks where each group starts, because the data exchange numbers the buttons from there.
KXW_REGISTER_RESOURCES(KxObjectShowDialog)
{
    using D = KxObjectShowDialog;
    using kxw::tpl::Group;
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                kxw::Dlg(D::kTemplateId, u"Objektarten")
                    .font(u"Microsoft Sans Serif", 8)
                    .group(-1, u"Anzeige")
                    .radio(D::kShowRadio, u"&Alle Objektarten aus Sicht des Projektverzeichnisses", Group)
                    .radio(D::kShowRadio + 1, u"&Objektarten nach Speicherorten geordnet")
                    .end()
                    .group(-1, u"Sortierung")
                    .radio(D::kSortRadio, u"&Code", Group)
                    .radio(D::kSortRadio + 1, u"&Bedeutung")
                    .radio(D::kSortRadio + 2, u"&Layername")
                    .end()
                    .defButton(IDOK, u"&Zeigen")
                    .button(IDCANCEL, u"Abbrechen"));
}

KxObjectShowDialog::KxObjectShowDialog(kxw::Wnd* parent, KxDrawDoc* doc, KxDrawFrame* frame)
    : KxDialog(kTemplateId, parent), m_pDoc(doc), m_pFrame(frame)
{}

// Each group is exchanged as a zero-based index: "Bedeutung", the second sort button, is m_nSort
// 1, which is also the default.
void KxObjectShowDialog::DoDataExchange(kxw::DataExchange& dx)
{
    kxw::DDX_Radio(dx, kShowRadio, m_nShow);
    kxw::DDX_Radio(dx, kSortRadio, m_nSort);
}

bool KxObjectShowDialog::OnInitDialog()
{
    // The settings are loaded before the base class initialises the dialog, so the members already
    // hold the stored choices at that point.
    LoadINI(QStringLiteral("SHOW"), &m_nShow);
    LoadINI(QStringLiteral("SORT"), &m_nSort);
    LoadINI(1, QStringLiteral("ObjectShowDialog"));
    return KxDialog::OnInitDialog();
}

// The choices are saved and the dialog closes also when the catalogue drew no row; GetDrawnRows
// tells the caller the difference.
void KxObjectShowDialog::OnOK()
{
    if (!UpdateData(true)) return;
    DrawCatalogue();
    SaveINI(1);
    EndDialog(IDOK);
}

void KxObjectShowDialog::DrawCatalogue()
{
    // Reset first, so that an early return does not leave the count of an earlier run.
    m_nRows = 0;
    KxDrawApp* app = KxDrawApp::GetDrawApp();
    KxDrawFrame* frame = m_pFrame ? m_pFrame : (app ? app->GetDrawFrame(1) : nullptr);
    KxDrawDoc* doc = m_pDoc ? m_pDoc : (app ? app->GetDrawDoc(0) : nullptr);
    KxObjectTypes* types = KxCoreServices::Get().GetObjectTypes();
    // A document given by the caller can be drawn into without a frame. When the document comes
    // from the application, a frame is required as well.
    if (!doc || !types || (!m_pDoc && !frame)) return;
    KxObjectCatalogue::Options options;
    options.show = m_nShow;
    options.sort = m_nSort;
    m_nRows = KxObjectCatalogue::Draw(*doc, *types, options).rows;
    // The frame comes to the front only when there is something to see.
    if (m_nRows > 0 && frame) frame->ActivateFrame(kxm::SW_SHOWMAXIMIZED);
}
