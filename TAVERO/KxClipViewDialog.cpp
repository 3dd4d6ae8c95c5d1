#include "KxClipViewDialog.h"

#include "ChildFrame.h"
#include "TaveroTexts.h"
#include "TaveroView.h"
#include "editor/ui/KxEditCtrl.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxMsg.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxTrace.h"
#include "utilities/KxNumbers.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QWidget>

KXW_REGISTER_RESOURCES(KxClipViewDialog)
{
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                kxw::Dlg(KxClipViewDialog::kTemplateId, u"Clipboard")
                    .font(u"Microsoft Sans Serif", 8)
                    .size(300, 160)
                    .label(KxClipViewDialog::kListId, u"List")
                    .at(7, 7, 286, 120)
                    .label(KxClipViewDialog::kInfoId, u"Info")
                    .at(7, 137, 160, 10)
                    .button(KxClipViewDialog::kEmptyId, u"&Empty")
                    .at(180, 135, 50, 14)
                    .defButton(IDOK, u"Close")
                    .at(240, 135, 50, 14));
}

namespace KxClipViewDialogNs
{
const QString kClipSection = QStringLiteral("KxClipViewDialog");
const QString kColumnMark = QStringLiteral("!#!CO");
constexpr int kColumnHeader = 25;

/// The font height of the viewer's text for the screen resolution.
int FontHeight(int dpi)
{
    if (dpi > 192)
        return dpi * 2 / 72;
    if (dpi > 120)
        return dpi * 4 / 72;
    return dpi * 8 / 72;
}
} // namespace KxClipViewDialogNs
using namespace KxClipViewDialogNs;

KxClipViewDialog::KxClipViewDialog(TaveroView* view)
    : KxDialog(kTemplateId, view ? static_cast<kxw::Wnd*>(view->GetChildFrame()) : nullptr), m_pView(view)
{
}

KxClipViewDialog::~KxClipViewDialog() = default;

QString KxClipViewDialog::DescribeText(const QString& text, QString* shown)
{
    if (text.startsWith(kColumnMark)) {
        *shown = text.mid(kColumnHeader);
        return kxw::Format(tavero::Text(tavero::kClipColumn), int(GetInt(text, 9, 8)), int(GetInt(text, 18, 5)));
    }
    *shown = text;
    return kxw::Format(tavero::Text(tavero::kClipText), std::int64_t(text.size()));
}

bool KxClipViewDialog::OnInitDialog()
{
    QWidget* window = GetWidget();
    m_nWidth = window->width();
    m_nHeight = window->height();
    LoadINI(QStringLiteral("WIDTH"), &m_nWidth);
    LoadINI(QStringLiteral("HEIGHT"), &m_nHeight);
    LoadINI(1, kClipSection);
    const int list = AddResizingBand(2);
    AddResizingCtrl(list, kListId, 2);
    const int buttons = AddResizingBand(0);
    AddResizingCtrl(buttons, kInfoId, 2);
    AddResizingCtrl(buttons, kEmptyId, 0);
    AddResizingCtrl(buttons, IDOK, 0);
    KxDialog::OnInitDialog();
    window->setMinimumSize(xPixel(270), yPixel(100));
    window->resize(m_nWidth, m_nHeight);

    m_pEdit = std::make_unique<KxEditCtrl>();
    m_pEdit->Initialize(kListId, this, KxEditCtrl::kClientEdge);
    m_pEdit->SetMargins(0, 1);
    const int dpi = KxWinApp::Current() ? KxWinApp::Current()->GetScreenResolution(2) : 96;
    m_pEdit->SetFont(QStringLiteral("Courier New"), FontHeight(dpi), 0);
    kxw::Trace(QStringLiteral("KxClipViewDialog::OnInitDialog - nDPI=%d nHeight=%d"), dpi, FontHeight(dpi));
    m_pEdit->CanUseClipboard(0);
    const QMimeData* data = QApplication::clipboard()->mimeData();
    const QString text = data && data->hasText() ? data->text() : QString();
    if (!text.isEmpty()) {
        QString shown;
        SetTextOf(kInfoId, DescribeText(text, &shown));
        m_pEdit->LoadText(shown, 0, 1);
    }
    m_pEdit->SetReadOnly(1);
    return true;
}

void KxClipViewDialog::StoreSize()
{
    m_nWidth = GetWidget()->width();
    m_nHeight = GetWidget()->height();
    SaveINI(1);
}

void KxClipViewDialog::OnOK()
{
    StoreSize();
    KxDialog::OnOK();
}

void KxClipViewDialog::OnCancel()
{
    StoreSize();
    KxDialog::OnCancel();
}

bool KxClipViewDialog::PreTranslateMessage(kxw::Msg& msg)
{
    QWidget* focus = QApplication::focusWidget();
    const bool inEdit = m_pEdit && focus && (focus == m_pEdit.get() || m_pEdit->isAncestorOf(focus));
    if (inEdit && msg.message == kxm::WM_KEYDOWN && msg.wParam == kxm::VK_TAB) {
        if (kxw::Wnd* close = GetDlgItem(IDOK))
            close->GetWidget()->setFocus();
        return true;
    }
    if (inEdit && msg.message == kxm::WM_KEYDOWN && msg.wParam == kxm::VK_ESCAPE) {
        OnCancel();
        return true;
    }
    return KxDialog::PreTranslateMessage(msg);
}

void KxClipViewDialog::OnEmpty()
{
    QApplication::clipboard()->clear();
    if (m_pView)
        m_pView->RecordKey(66, 0);
    OnCancel();
}

KXW_MAP(KxClipViewDialog, KxDialog)
    .onCommand(kEmptyId, &KxClipViewDialog::OnEmpty);
