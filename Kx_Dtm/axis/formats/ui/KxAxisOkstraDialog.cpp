// KxAxisOkstraDialog: the resizing and the kept size of the OKSTRA alignment dialogs.

#include "axis/formats/ui/KxAxisOkstraDialog.h"

#include "list/ui/KxListCtrl.h"
#include "platform/KxIds.h"

#include <algorithm>

namespace kxaxisokstradialog
{
// Least size in dialog units, shared by the dialogs derived from this base.
constexpr int kMinWidth = 220;
constexpr int kMinHeight = 205;
constexpr int kCheckMode = 1;
} // namespace kxaxisokstradialog

KxAxisOkstraDialog::~KxAxisOkstraDialog() = default;

void KxAxisOkstraDialog::LoadSize()
{
    // Start values for the two keys; the derived dialog loads its section afterwards and thereby
    // fills them.
    const QSize initial = GetDialogSizeForSave();
    m_nWidth = initial.width();
    m_nHeight = initial.height();
    LoadINI(QStringLiteral("WIDTH"), &m_nWidth);
    LoadINI(QStringLiteral("HEIGHT"), &m_nHeight);
}

void KxAxisOkstraDialog::StartResizing(std::initializer_list<int> fields)
{
    using namespace kxaxisokstradialog;
    // Bands from top to bottom: the fields, the list, the buttons. They are set up before the
    // base's start, and the size is applied after it, once the controls can follow.
    const int top = AddResizingBand(0);
    for (int field : fields)
        AddResizingCtrl(top, field, 2);
    AddResizingCtrl(AddResizingBand(2), kList, 2);
    const int bottom = AddResizingBand(0);
    AddResizingCtrl(bottom, IDOK, 0);
    AddResizingCtrl(bottom, IDCANCEL, 0);
    KxDialog::OnInitDialog();
    const QSize least = MapDialogRect(QRect(0, 0, kMinWidth, kMinHeight)).size();
    // Raises a kept width or height that lies below the least one.
    SetSize(std::max(m_nWidth, least.width()), std::max(m_nHeight, least.height()));
}

bool KxAxisOkstraDialog::MakeCheckList(unsigned titles)
{
    auto list = std::make_unique<KxListCtrl>();
    // On failure m_pList stays empty, so callers can test it instead of keeping the result.
    if (!list->Create(kList, this, nullptr)) return false;
    m_pList = std::move(list);
    m_pList->SetTitle(titles, 1.0);
    m_pList->SetListMode(kxaxisokstradialog::kCheckMode, 0);
    return true;
}

void KxAxisOkstraDialog::KeepSizeAndClose()
{
    // The members must hold the final size before SaveINI writes them.
    const QSize size = GetDialogSizeForSave();
    m_nWidth = size.width();
    m_nHeight = size.height();
    SaveINI(1);
    KxDialog::OnOK();
}
