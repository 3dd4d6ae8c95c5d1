// KxMiniBaseDialog: the one-line input box, its templates 2030 and 2031, widening, filter and special focus.

#include "framework/ui/KxMiniBaseDialog.h"

#include "files/KxFileName.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxDialogUnits.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxPlaceWindow.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxScreenInfo.h"
#include "platform/KxStringTable.h"

#include <QFontMetrics>

#include <algorithm>

using namespace kxw::tpl;

KXW_REGISTER_RESOURCES(KxMiniBaseDialog)
{
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                kxw::Dlg(2030, u"Frage?")
                    .font(u"Microsoft Sans Serif", 8)
                    .size(129, 15)
                    .edit(2031)
                    .at(1, 2, 96, 12)
                    .defButton(IDOK, u"OK")
                    .at(99, 2, 29, 12));
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                kxw::Dlg(2031, u"Frage?")
                    .font(u"Microsoft Sans Serif", 8)
                    .size(129, 15)
                    .edit(2031, {}, Style(kxw::ws::EsPassword))
                    .at(1, 2, 96, 12)
                    .defButton(IDOK, u"OK")
                    .at(99, 2, 29, 12));
}

namespace
{
constexpr int kMaxWidth = 800;

int VerticalDpi()
{
    if (KxWinApp* app = KxWinApp::Current())
        return app->GetScreenResolution(2);
    return kxw::ScreenInfo::Current().LogicalDpiY();
}

QString TrimTrailingBlanks(QString text)
{
    while (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    return text;
}
} // namespace

KxMiniBaseDialog::KxMiniBaseDialog(unsigned templateId, QPoint position, unsigned promptId, const QString& value,
                                   kxw::Wnd* parent, int maxLength, Filter filter)
    : KxMiniBaseDialog(templateId, position, kxw::LoadString(promptId), value, parent, maxLength, filter)
{
}

KxMiniBaseDialog::KxMiniBaseDialog(unsigned templateId, QPoint position, const QString& prompt, const QString& value,
                                   kxw::Wnd* parent, int maxLength, Filter filter)
    : KxDialog(templateId, parent),
      m_position(position),
      m_strPrompt(prompt),
      m_strValue(value),
      m_nMaxLength(maxLength),
      m_pFilter(filter)
{
}

void KxMiniBaseDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    kxw::DDX_Control(dx, kEditId, m_edit);
    kxw::DDX_Text(dx, kEditId, m_strValue);
}

bool KxMiniBaseDialog::OnInitDialog()
{
    KxDialog::OnInitDialog();
    m_strPrompt = TrimTrailingBlanks(m_strPrompt);
    const int wanted = WantedWidth();
    const int width = GetWindowRect().width();
    if (width < wanted)
        Widen(wanted - width);
    if (!m_strPrompt.endsWith(QLatin1Char('?')))
        m_strPrompt += QLatin1Char('?');
    SetWindowText(m_strPrompt);
    if (m_nMaxLength > 0)
        m_edit.SetLimitText(m_nMaxLength);
    kxw::PlaceWindow(*this, QRect(m_position, GetWindowRect().size()));
    if (!m_nSpecialFocus)
        return true;
    SelectNamePart();
    return false;
}

int KxMiniBaseDialog::WantedWidth() const
{
    const int dpi = VerticalDpi();
    QFont font = kxw::DialogUnits::DialogFont(QStringLiteral("Microsoft Sans Serif"), 9, dpi);
    font.setWeight(QFont::Bold);
    const QFontMetrics metrics(font);
    const int text = std::max(metrics.horizontalAdvance(m_strPrompt), metrics.horizontalAdvance(m_strValue));
    return std::min(text + kxw::MulDiv(30, dpi, 72), kMaxWidth);
}

void KxMiniBaseDialog::Widen(int by)
{
    const QRect edit = GetRectOf(kEditId);
    m_edit.MoveWindow(edit.x(), edit.y(), edit.width() + by, edit.height());
    if (kxw::Ctrl* ok = GetDlgItem(IDOK)) {
        const QRect rect = GetRectOf(IDOK);
        ok->MoveWindow(rect.x() + by, rect.y(), rect.width(), rect.height());
    }
    const QRect window = GetWindowRect();
    kxw::PlaceWindow(*this, QRect(window.x(), window.y(), window.width() + by, window.height()));
}

kxw::LRESULT KxMiniBaseDialog::OnPlaced()
{
    // DoModal centres the window after OnInitDialog; the box belongs where the caller put it.
    MoveWindow(QRect(m_position, GetWindowRect().size()));
    return KxDialog::OnSetActive();
}

void KxMiniBaseDialog::SelectNamePart()
{
    const int length = static_cast<int>(KxFileName(m_strValue).GetName(0, 0).size());
    GotoDlgCtrl(&m_edit);
    m_edit.SetSel(0, length);
}

void KxMiniBaseDialog::OnChanged()
{
    if (!m_pFilter || m_nBusy)
        return;
    m_nBusy = 1;
    int start = 0;
    int end = 0;
    m_edit.GetSel(start, end);
    const QString before = m_edit.GetText();
    const QString after = m_pFilter(before);
    m_edit.SetText(after);
    const int shift = static_cast<int>(after.size() - before.size());
    const int length = static_cast<int>(after.size());
    m_edit.SetSel(std::clamp(start + shift, 0, length), std::clamp(end + shift, 0, length));
    m_nBusy = 0;
}

void KxMiniBaseDialog::OnOK()
{
    m_position = GetWindowRect().topLeft();
    KxDialog::OnOK();
}

KXW_MAP(KxMiniBaseDialog, KxDialog)
    .on(kxm::SetActive, &KxMiniBaseDialog::OnPlaced)
    .onControl(kxm::EN_CHANGE, KxMiniBaseDialog::kEditId, &KxMiniBaseDialog::OnChanged);
