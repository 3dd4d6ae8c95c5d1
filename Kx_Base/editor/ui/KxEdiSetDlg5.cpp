/*
 * Draws two live caret samples, one for inserting and one for overwriting, for the sizes chosen in
 * the combos. The preview widgets hold no settings of their own but read the page's members at
 * each painting, so a change takes two steps: OnComboChanged or OnTimer alters the members, then
 * asks both previews to repaint. The blink timer runs from OnSetActive until OnKillActive
 * succeeds.
 */
#include "editor/ui/KxEdiSetDlg5.h"

#include "editor/ui/KxEditCore.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxMessages.h"
#include "utilities/KxFrameworkText.h"

#include <QPainter>
#include <QWidget>

using namespace kxw;

namespace KxEdiSetDlg5Parts
{
// The fallback texts end with a bar, so the split leaves an empty last part, which is dropped to
// keep a blank entry out of the combo: "a|b|" gives a and b.
QStringList Entries(unsigned id, const QString& fallback)
{
    QStringList entries = kxframework::Text(id, fallback).split(u'|');
    if (!entries.isEmpty() && entries.last().isEmpty()) entries.removeLast();
    return entries;
}

/// One preview: the word in the text colours and, while the blink phase is on, the caret after its first
/// character.
class CaretPreview : public QWidget
{
public:
    CaretPreview(const KxEdiSetDlg5* page, bool insert, QWidget* parent)
        : QWidget(parent), m_page(page), m_insert(insert)
    {
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), KxEditCore::ToQColor(m_page->m_BkColor));
        const QFont font = KxEdiSetDlg5::PreviewFont(m_page->m_bBold);
        painter.setFont(font);
        const QFontMetrics metrics(font);
        const int top = (height() - metrics.height()) / 2;
        const QString word = m_insert ? kxframework::Text(1753, QStringLiteral("Einfügen"))
                                      : kxframework::Text(1754, QStringLiteral("Überschreiben"));
        painter.setPen(KxEditCore::ToQColor(m_page->m_TextColor));
        painter.drawText(QPoint(2, top + metrics.ascent()), word);
        // In the dark half of the blink only background and word are painted, which wipes out the
        // caret drawn before.
        if (!m_page->m_bCaretOn) return;
        const int heightIndex = m_insert ? m_page->m_nInsertHeight : m_page->m_nOverHeight;
        const int widthIndex = m_insert ? m_page->m_nInsertWidth : m_page->m_nOverWidth;
        const int caretHeight = heightIndex > 0 ? heightIndex : metrics.height();
        const int caretWidth = widthIndex > 0 ? widthIndex : metrics.averageCharWidth();
        // The caret stands on the bottom edge of the text line: with a line height of 20 and index
        // 3 it is 3 pixels high and starts 17 below top. The average width places it after the
        // first character because the font has a fixed pitch.
        const QRect caret(2 + metrics.averageCharWidth(), top + metrics.height() - caretHeight, caretWidth,
                          caretHeight);
        // XOR with white inverts the pixels below, so the letters under a wide caret still show.
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        painter.fillRect(caret, Qt::white);
    }

private:
    const KxEdiSetDlg5* m_page;
    bool m_insert;
};
} // namespace KxEdiSetDlg5Parts

KXW_MAP(KxEdiSetDlg5, KxPropertyPage)
    .onControl(kxm::CBN_SELCHANGE, KxEdiSetDlg5::kInsertHeightId, &KxEdiSetDlg5::OnComboChanged)
    .onControl(kxm::CBN_SELCHANGE, KxEdiSetDlg5::kInsertWidthId, &KxEdiSetDlg5::OnComboChanged)
    .onControl(kxm::CBN_SELCHANGE, KxEdiSetDlg5::kOverHeightId, &KxEdiSetDlg5::OnComboChanged)
    .onControl(kxm::CBN_SELCHANGE, KxEdiSetDlg5::kOverWidthId, &KxEdiSetDlg5::OnComboChanged)
    .onTimer(&KxEdiSetDlg5::OnTimer);

KxEdiSetDlg5::KxEdiSetDlg5() : KxPropertyPage(kTemplateId) {}

QStringList KxEdiSetDlg5::HeightEntries()
{
    // The order is part of the value: the chosen index is used as a pixel count, so an entry can't
    // be moved or left out.
    return KxEdiSetDlg5Parts::Entries(
        1751, QStringLiteral("Ganze Texthöhe|1 Pixel|2 Pixel|3 Pixel|4 Pixel|5 Pixel|6 Pixel|7 Pixel|8 Pixel|"));
}

QStringList KxEdiSetDlg5::WidthEntries()
{
    return KxEdiSetDlg5Parts::Entries(
        1752, QStringLiteral("Ganze Zeichenbreite|1 Pixel|2 Pixel|3 Pixel|4 Pixel|5 Pixel|6 Pixel|"));
}

QFont KxEdiSetDlg5::PreviewFont(int bold)
{
    QFont font(QStringLiteral("Courier New"));
    font.setPointSize(13);
    font.setBold(bold != 0);
    return font;
}

bool KxEdiSetDlg5::OnInitDialog()
{
    // The lists are filled before the base call, so that an exchange of the indexes there finds
    // entries to select.
    for (const int id : {kInsertHeightId, kOverHeightId})
        if (auto* combo = GetDlgItemAs<ComboBox>(id))
            for (const QString& entry : HeightEntries()) combo->AddString(entry);
    for (const int id : {kInsertWidthId, kOverWidthId})
        if (auto* combo = GetDlgItemAs<ComboBox>(id))
            for (const QString& entry : WidthEntries()) combo->AddString(entry);
    const bool result = KxPropertyPage::OnInitDialog();
    const int previews[] = {kInsertPreviewId, kOverPreviewId};
    for (size_t i = 0; i < 2; ++i)
        if (Wnd* frame = GetDlgItem(previews[i])) {
            // The template's frame only lends its position; the preview shown in its place belongs
            // to the page's widget.
            frame->ShowWindow(0);
            m_Previews[i] = new KxEdiSetDlg5Parts::CaretPreview(this, i == 0, GetWidget());
            m_Previews[i]->setGeometry(GetRectOf(previews[i]));
            m_Previews[i]->show();
        }
    return result;
}

void KxEdiSetDlg5::DoDataExchange(DataExchange& dx)
{
    KxPropertyPage::DoDataExchange(dx);
    DDX_CBIndex(dx, kInsertHeightId, m_nInsertHeight);
    DDX_CBIndex(dx, kInsertWidthId, m_nInsertWidth);
    DDX_CBIndex(dx, kOverHeightId, m_nOverHeight);
    DDX_CBIndex(dx, kOverWidthId, m_nOverWidth);
}

bool KxEdiSetDlg5::OnSetActive()
{
    SetTimer(kBlinkTimer, 500);
    return KxPropertyPage::OnSetActive();
}

bool KxEdiSetDlg5::OnKillActive()
{
    if (!KxPropertyPage::OnKillActive()) return false;
    KillTimer(kBlinkTimer);
    return true;
}

void KxEdiSetDlg5::OnComboChanged()
{
    // The previews read the members, so the new selection has to reach them before the repaint.
    UpdateData(true);
    for (QWidget* preview : m_Previews)
        if (preview) preview->update();
}

void KxEdiSetDlg5::OnTimer(unsigned id)
{
    if (id != kBlinkTimer) return;
    m_bCaretOn = !m_bCaretOn;
    for (QWidget* preview : m_Previews)
        if (preview) preview->update();
}
