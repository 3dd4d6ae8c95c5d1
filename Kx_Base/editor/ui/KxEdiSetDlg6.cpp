/*
 * Previews the line spacing while it is being typed. OnGapChanged puts a valid gap into m_nLineGap
 * and repaints; the preview reads the page's members at each painting and borrows its font from
 * the caret page, so both pages show text alike. The other values wait for the data exchange.
 */
#include "editor/ui/KxEdiSetDlg6.h"

#include "editor/ui/KxEdiSetDlg5.h"
#include "editor/ui/KxEditCore.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxMessages.h"
#include "utilities/KxFrameworkText.h"

#include <QPainter>
#include <QWidget>

using namespace kxw;

namespace KxEdiSetDlg6Parts
{
/// Two lines with the spacing between them, centred as a pair.
class LinePreview : public QWidget
{
public:
    LinePreview(const KxEdiSetDlg6* page, QWidget* parent) : QWidget(parent), m_page(page) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), KxEditCore::ToQColor(m_page->m_BkColor));
        const QFont font = KxEdiSetDlg5::PreviewFont(m_page->m_bBold);
        painter.setFont(font);
        const QFontMetrics metrics(font);
        const int pair = 2 * metrics.height() + m_page->m_nLineGap;
        const int top = (height() - pair) / 2;
        painter.setPen(KxEditCore::ToQColor(m_page->m_TextColor));
        painter.drawText(QPoint(2, top + metrics.ascent()), kxframework::Text(1761, QStringLiteral("Erste Zeile")));
        painter.drawText(QPoint(2, top + metrics.height() + m_page->m_nLineGap + metrics.ascent()),
                         kxframework::Text(1762, QStringLiteral("Zweite Zeile")));
    }

private:
    const KxEdiSetDlg6* m_page;
};
} // namespace KxEdiSetDlg6Parts

KXW_MAP(KxEdiSetDlg6, KxPropertyPage)
    .onControl(kxm::EN_CHANGE, KxEdiSetDlg6::kLineGapId, &KxEdiSetDlg6::OnGapChanged);

KxEdiSetDlg6::KxEdiSetDlg6() : KxPropertyPage(kTemplateId) {}

QStringList KxEdiSetDlg6::CurLineEntries()
{
    return kxframework::Text(1763, QStringLiteral("Keine Anzeige|Dreieckzeiger links|Ganze Zeile hervorheben"))
        .split(u'|');
}

bool KxEdiSetDlg6::OnInitDialog()
{
    // Entries come first: the exchange selects by index and needs them in the list.
    if (auto* combo = GetDlgItemAs<ComboBox>(kCurLineId))
        for (const QString& entry : CurLineEntries()) combo->AddString(entry);
    const bool result = KxPropertyPage::OnInitDialog();
    if (auto* spin = GetDlgItemAs<SpinCtrl>(kLineGapSpinId)) spin->SetRange(0, 64);
    if (Wnd* frame = GetDlgItem(kPreviewId)) {
        frame->ShowWindow(0);
        m_pPreview = new KxEdiSetDlg6Parts::LinePreview(this, GetWidget());
        m_pPreview->setGeometry(GetRectOf(kPreviewId));
        m_pPreview->show();
    }
    return result;
}

void KxEdiSetDlg6::DoDataExchange(DataExchange& dx)
{
    KxPropertyPage::DoDataExchange(dx);
    DDX_Check(dx, kShowLinesId, m_nShowLines);
    DDX_CBIndex(dx, kCurLineId, m_nCurLine);
    DDX_Text(dx, kLineGapId, m_nLineGap);
    DDV_MinMaxInt(dx, m_nLineGap, 0, 64);
}

void KxEdiSetDlg6::OnGapChanged()
{
    bool ok = false;
    const int gap = GetTextOf(kLineGapId).trimmed().toInt(&ok);
    // An empty field or a value such as 65 is ignored while typing, so the preview keeps the last
    // valid gap; DoDataExchange makes the binding range check.
    if (!ok || gap < 0 || gap > 64) return;
    m_nLineGap = gap;
    // The edit can report a change before OnInitDialog has created the preview.
    if (m_pPreview) m_pPreview->update();
}
