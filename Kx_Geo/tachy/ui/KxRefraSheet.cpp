/*
 * Joins the input page and the preview over one table, owned by the first page. The preview
 * reaches it through a getter called anew each time, because loading a file replaces the table
 * object.
 */
#include "tachy/ui/KxRefraSheet.h"

#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "tachy/KxTachyTexts.h"

KXW_REGISTER_RESOURCES(KxRefraSheet)
{
    r.AddString(QStringLiteral(KXW_MODULE_NAME), 22056, QStringLiteral("Refraktion"));
}

KxRefraSheet::KxRefraSheet(kxw::Wnd* parent)
    : KxPropertySheet(parent, kSessionId)
    , m_page2([this] { return &m_page1.GetTable(); })
{
    AddPage(&m_page1);
    AddPage(&m_page2);
}

KxRefraSheet::~KxRefraSheet() = default;

bool KxRefraSheet::OnInitDialog()
{
    const bool result = KxPropertySheet::OnInitDialog();
    ResizeSheet(0);
    ShowButtons(1, 1, 0, 2, 1);
    SetWindowText(kxtachy::Text(kSessionId));
    if (kxw::Wnd* parent = GetParent()) {
        QRect rect = GetWindowRect();
        rect.moveTopLeft(parent->GetWindowRect().topLeft() + QPoint(20, 20));
        MoveWindow(rect);
    }
    return result;
}

void KxRefraSheet::OnOK()
{
    kxw::PropertyPage* page = GetActivePage();
    // Leaving the page comes first: it moves list edits into the table and marks it modified,
    // which AskSave then checks.
    if (page && !page->OnKillActive())
        return;
    if (!m_page1.AskSave())
        return;
    EndDialog(IDOK);
}
