// KxAxisFileListDialog: the file field, the list and the kept size of the alignment choices.

#include "axis/formats/ui/KxAxisFileListDialog.h"

#include "list/ui/KxListCtrl.h"
#include "platform/KxCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"

#include <algorithm>
#include <utility>

namespace kxaxisfilelistdialog
{
// Both minimums are in dialog units, not pixels. OnInitDialog converts them before comparing them
// with the kept size.
constexpr int kMinWidth = 180;
constexpr int kMinHeight = 110;
} // namespace kxaxisfilelistdialog

// Static, so that a derived dialog can register its own template id while the control ids stay
// shared. The list is only a placeholder here; MakeList creates the real control under the same
// id.
void KxAxisFileListDialog::AddTemplate(kxw::ResourceRegistry& r, unsigned templateId, const char16_t* caption,
                                       const char16_t* pathLabel)
{
    using namespace kxw::tpl;
    kxw::Dlg d(templateId, caption);
    d.font(u"Microsoft Sans Serif", 8).size(220, 160);
    d.style(kxw::ws::DsModalFrame | kxw::ws::DsSetFont | kxw::ws::ThickFrame);
    d.label(kPathLabel, pathLabel).at(7, 9, 40, 8);
    d.edit(kPath, QString(), Style(kxw::ws::EsReadOnly)).at(50, 7, 163, 12);
    d.placeholder(kList, kxw::Kind::ListView).at(7, 24, 206, 110);
    d.defButton(IDOK, u"OK").at(163, 140, 50, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KxAxisFileListDialog::KxAxisFileListDialog(unsigned templateId, QString path, QString section, kxw::Wnd* parent)
    : KxDialog(templateId, parent), m_path(std::move(path)), m_section(std::move(section))
{}

KxAxisFileListDialog::~KxAxisFileListDialog() = default;

bool KxAxisFileListDialog::OnInitDialog()
{
    using namespace kxaxisfilelistdialog;
    // The size of the fresh template is the fallback for a section that has no kept size yet.
    const QSize initial = GetDialogSizeForSave();
    m_nWidth = initial.width();
    m_nHeight = initial.height();
    LoadINI(QStringLiteral("WIDTH"), &m_nWidth);
    LoadINI(QStringLiteral("HEIGHT"), &m_nHeight);
    LoadINI(1, m_section);
    const int top = AddResizingBand(0);
    AddResizingCtrl(top, kPathLabel, 0);
    AddResizingCtrl(top, kPath, 2);
    AddResizingCtrl(AddResizingBand(2), kList, 2);
    AddResizingCtrl(AddResizingBand(0), IDOK, 0);
    KxDialog::OnInitDialog();
    // A kept size below the minimum is raised to it, each side on its own.
    const QSize least = MapDialogRect(QRect(0, 0, kMinWidth, kMinHeight)).size();
    SetSize(std::max(m_nWidth, least.width()), std::max(m_nHeight, least.height()));
    SetWindowText(Title());
    if (kxw::Wnd* path = GetDlgItem(kPath)) path->SetWindowText(m_path);
    // FillList tells whether it set the focus, while OnInitDialog returns true to ask for the
    // default focus, hence the negation.
    return !FillList();
}

bool KxAxisFileListDialog::MakeList(unsigned titles)
{
    // The member takes the list only once it is created. After a failure List() is still null,
    // which is why the derived OnOK methods test the pointer.
    auto list = std::make_unique<KxListCtrl>();
    if (!list->Create(kList, this, nullptr)) return false;
    m_pList = std::move(list);
    m_pList->SetTitle(titles, 1.0);
    return true;
}

void KxAxisFileListDialog::OnOK()
{
    // The size has to be read and stored while the window still exists, so this comes before the
    // base class closes the dialog.
    const QSize size = GetDialogSizeForSave();
    m_nWidth = size.width();
    m_nHeight = size.height();
    SaveINI(1);
    KxDialog::OnOK();
}
