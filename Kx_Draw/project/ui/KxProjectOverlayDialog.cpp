// KxProjectOverlayDialog: the list of the other open projects and the overlays taken from it.

#include "project/ui/KxProjectOverlayDialog.h"

#include "coorbase/KxCoorBase.h"
#include "framework/ui/KxQueryBox.h"
#include "geometry/KxRect.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "project/ui/KxCoorDoc.h"
#include "project/ui/KxDrawApp.h"
#include "project/ui/KxProjectWindowTexts.h"

KXW_REGISTER_RESOURCES(KxProjectOverlayDialog)
{
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                kxw::Dlg(KxProjectOverlayDialog::kTemplateId, u"Projekte einblenden")
                    .font(u"Microsoft Sans Serif", 8)
                    .size(220, 120)
                    .style(kxw::ws::DsModalFrame | kxw::ws::DsSetFont | kxw::ws::ThickFrame)
                    .placeholder(KxProjectOverlayDialog::kListId, kxw::Kind::ListView)
                    .at(7, 7, 206, 85)
                    .defButton(IDOK, u"OK")
                    .at(85, 99, 50, 14));
}

KxProjectOverlayDialog::KxProjectOverlayDialog(KxCoorDoc* document, kxw::Wnd* parent)
    : KxDialog(kTemplateId, parent), m_pDoc(document)
{}

// Defined here, where KxListCtrl is a complete type; the header merely declares it, and the
// unique_ptr could not delete it there.
KxProjectOverlayDialog::~KxProjectOverlayDialog() = default;

// The present size goes into the fields before the stored one is loaded, so it stands as the
// starting value. The bands are set up before the base class initialises the dialog, and the size
// is applied after that. Without a list the dialog closes as cancelled.
bool KxProjectOverlayDialog::OnInitDialog()
{
    const QSize initial = GetDialogSizeForSave();
    m_nWidth = initial.width();
    m_nHeight = initial.height();
    LoadINI(QStringLiteral("WIDTH"), &m_nWidth);
    LoadINI(QStringLiteral("HEIGHT"), &m_nHeight);
    LoadINI(1, QStringLiteral("ProjectOverlay"));
    const int listBand = AddResizingBand(2);
    AddResizingCtrl(listBand, kListId, 2);
    const int buttonBand = AddResizingBand(0);
    AddResizingCtrl(buttonBand, IDOK, 1);
    KxDialog::OnInitDialog();
    SetSize(m_nWidth, m_nHeight);

    m_pList = std::make_unique<KxListCtrl>();
    if (!m_pList->Create(kListId, this, nullptr)) {
        EndDialog(IDCANCEL);
        return false;
    }
    m_pList->SetTitle(kxprojectwnd::Text(kxprojectwnd::kOverlayColumns), 1.0);
    m_pList->SetListMode(1, 1);
    const KxDrawApp* app = KxDrawApp::GetDrawApp();
    const int count = app ? app->GetCoorDocCount() : 0;
    int row = 0;
    for (int i = 0; i < count; ++i) {
        KxCoorDoc* doc = app->GetCoorDoc(i);
        // The project itself is left out, and `row` counts apart from `i` so that no gap arises:
        // with the own project second of three, the others get rows 0 and 1.
        if (!doc || doc == m_pDoc) continue;
        const QString text = doc->GetBase()->GetName(0) + QLatin1Char('|') + doc->GetPathName();
        // The row's key is the document's address, which FarAwayProjects and OnOK cast back. The
        // list does not own the document, so it has to stay open as long as the dialog does.
        m_pList->InsertItem(row++, text, reinterpret_cast<quintptr>(doc), m_pDoc->IsOverlay(doc));
    }
    return true;
}

// An empty `extent` yields no names, so a project without an extent never raises the question.
// Rows that are unchecked or whose project has no extent of its own are passed over.
QString KxProjectOverlayDialog::FarAwayProjects(const KxRect& extent)
{
    QString names;
    if (extent.IsRectEmpty()) return names;
    for (int row = 0; row < m_pList->GetItemCount(); ++row) {
        auto* doc = reinterpret_cast<KxCoorDoc*>(quintptr(m_pList->GetKey(row)));
        KxRect other;
        if (!m_pList->GetCheck(row) || !doc->GetBase()->GetMinMaxBox(&other, 0, 0, 0) || other.IsRectEmpty()) continue;
        if (!other.IsOverlappedBy(extent))
            names += (names.isEmpty() ? QString() : QStringLiteral("\n")) + doc->GetBase()->GetName(0);
    }
    return names;
}

void KxProjectOverlayDialog::OnOK()
{
    KxRect extent;
    m_pDoc->GetBase()->GetMinMaxBox(&extent, 0, 0, 0);
    // Doubling about the centre turns a range of 100 to 200 into 50 to 250: a project starting at
    // 240 still counts as near, one starting at 300 is named.
    extent.InflateRect(2.0);
    const QString farAway = FarAwayProjects(extent);
    // Any answer but the first button returns with the dialog still open and the overlays
    // untouched, which is why the question comes before the first AddOverlay.
    if (!farAway.isEmpty() && QueryBox(QStringLiteral("CoorView"), kTemplateId, 1050, 0,
                                       kxprojectwnd::Text(kxprojectwnd::kOverlayFarAway), farAway) != 1)
        return;
    // Drops the present overlays first; after the loop this call would remove the ones just added.
    m_pDoc->AddOverlay(nullptr, 1);
    for (int row = 0; row < m_pList->GetItemCount(); ++row)
        if (m_pList->GetCheck(row)) m_pDoc->AddOverlay(reinterpret_cast<KxCoorDoc*>(quintptr(m_pList->GetKey(row))), 0);
    const QSize size = GetDialogSizeForSave();
    m_nWidth = size.width();
    m_nHeight = size.height();
    SaveINI(1);
    EndDialog(IDOK);
}
