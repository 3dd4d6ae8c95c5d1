// KxPeepholeDialog: template, sheet chooser, layer list and adding of a new plan-frame viewport.

#include "elements/ui/KxPeepholeDialog.h"

#include "elements/KxPeepholeEdit.h"
#include "elements/ui/KxPeepholeChooser.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "sheet/KxDrawSheet.h"

// Asks for a sheet, layer display and border flag in a modal dialog and adds a matching viewport
// to the frame sheet. Run drives it from construction to result; OnInitDialog fills the controls
// through KxPeepholeChooser, and OnOK reads them back and calls AddPeephole. The frame is not
// changed before that call, so cancelling needs no undoing.
KXW_REGISTER_RESOURCES(KxPeepholeDialog)
{
    using namespace kxw::tpl;
    using C = KxPeepholeChooser;
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), kxw::Dlg(KxPeepholeDialog::kTemplateId, u"Neuer Durchblick")
                                                     .font(u"Microsoft Sans Serif", 8)
                                                     .size(200, 200)
                                                     .label(-1, u"&Zum Plan")
                                                     .at(7, 9, 40, 8)
                                                     .dropList(C::kSheetBox)
                                                     .at(50, 7, 120, 100)
                                                     .picture(C::kSheetPicture, kxw::ws::SsBitmap)
                                                     .at(176, 7, 16, 14)
                                                     .placeholder(C::kLayerList, kxw::Kind::ListView)
                                                     .at(7, 26, 186, 130)
                                                     .check(C::kBorderCheck, u"&Umgrenzung sichtbar / drucken")
                                                     .at(7, 162, 186, 10)
                                                     .defButton(IDOK, u"OK")
                                                     .at(89, 180, 50, 14)
                                                     .button(IDCANCEL, u"Abbrechen")
                                                     .at(143, 180, 50, 14));
}

// Both notifications lead to the same handler; a second call for one choice just redraws the same
// picture.
KXW_MAP(KxPeepholeDialog, KxDialog)
    .onControl(kxm::CBN_SELENDOK, KxPeepholeChooser::kSheetBox, &KxPeepholeDialog::OnSheetChosen)
    .onControl(kxm::CBN_SELCHANGE, KxPeepholeChooser::kSheetBox, &KxPeepholeDialog::OnSheetChosen);

KxPeepholeDialog::KxPeepholeDialog(KxDrawDoc* document, KxDrawSheet* frame, kxw::Wnd* parent)
    : KxDialog(kTemplateId, parent), m_pDocument(document), m_pFrame(frame)
{
}

KxPeepholeDialog::~KxPeepholeDialog() = default;

// Returns 1 only when the dialog ends with IDOK; a missing document or frame, cancelling and a
// failed adding all give 0.
int KxPeepholeDialog::Run(KxDrawDoc* document, KxDrawSheet* frame, kxw::Wnd* parent)
{
    if (!document || !frame) return 0;
    KxPeepholeDialog dialog(document, frame, parent);
    return dialog.DoModal() == IDOK ? 1 : 0;
}

bool KxPeepholeDialog::OnInitDialog()
{
    // DoDataExchange ties this member to the border check box, so the default is set before the
    // base class initialises the dialog.
    m_bBorder = 1;
    if (!KxDialog::OnInitDialog()) return false;
    KxPeepholeChooser::FillSheets(*this, m_pDocument, m_pFrame, nullptr);
    m_pList = KxPeepholeChooser::CreateLayerList(*this);
    // Without a display table the rows start with the layers' own colour and visibility. A list
    // that could not be made does not stop the dialog; OnOK then passes no rows.
    if (m_pList) KxPeepholeChooser::FillLayers(*m_pList, m_pFrame ? m_pFrame->GetLayers() : nullptr, nullptr);
    return true;
}

void KxPeepholeDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    kxw::DDX_Check(dx, KxPeepholeChooser::kBorderCheck, m_bBorder);
}

void KxPeepholeDialog::OnSheetChosen()
{
    KxPeepholeChooser::ShowSheetPicture(*this);
}

void KxPeepholeDialog::OnOK()
{
    // Brings the check box state into m_bBorder, which AddPeephole needs below. On failure the
    // dialog stays open.
    if (!UpdateData(true)) return;
    KxDrawSheet* target = KxPeepholeChooser::ChosenSheet(*this);
    // With no sheet selected, as in an empty chooser, OK does nothing and the dialog stays open.
    if (!target || !m_pFrame) return;
    m_pTarget = target;
    KxLayers* layers = m_pFrame->GetLayers();
    // The rows arrive in the list's order, not the table's, so each carries its layer pointer and
    // the layer table is passed along with them.
    const KxUIntArray display =
        KxPeepholeEdit::DisplayArray(layers, m_pList ? KxPeepholeChooser::Rows(*m_pList)
                                                     : std::vector<KxPeepholeEdit::LayerRow>());
    // The border is the sheet's focus polyline; when it is gone meanwhile nothing was added and the view has
    // nothing to refresh.
    const int added = m_pFrame->AddPeephole(target, display, m_bBorder, 1);
    // Zero counts as success; only a negative result ends the dialog as cancelled, which makes Run
    // return 0.
    EndDialog(added >= 0 ? IDOK : IDCANCEL);
}
