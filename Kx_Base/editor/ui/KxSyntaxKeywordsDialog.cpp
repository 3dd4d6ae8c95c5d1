/*
 * Edits a keyword list and its parallel colour list through rows of a list control. OnInitDialog
 * gives each row the keyword's index as its key, and the button handlers change rows only, so the
 * caller's two lists stay as they were until OnOK. OnOK writes the rows back in key order, not in
 * displayed order, so sorting the view does not reorder the keywords. If the list control cannot
 * be created, m_pList stays null, the button handlers do nothing and OnOK closes without touching
 * the lists.
 */
#include "editor/ui/KxSyntaxKeywordsDialog.h"

#include "framework/ui/KxMiniDialog.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxFrameworkText.h"
#include "utilities/KxNumbers.h"

#include <algorithm>

using namespace kxw;
using namespace kxw::tpl;

KXW_REGISTER_RESOURCES(KxSyntaxKeywordsDialog)
{
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                Dlg(KxSyntaxKeywordsDialog::kTemplateId, u"Schlüsselwörter").font(u"Microsoft Sans Serif", 8)
                    .size(250, 200)
                    .placeholder(KxSyntaxKeywordsDialog::kList, Kind::ListView).at(7, 7, 170, 186)
                    .button(KxSyntaxKeywordsDialog::kAdd, u"&Hinzufügen...", TabStop).at(185, 7, 58, 14)
                    .button(KxSyntaxKeywordsDialog::kChange, u"&Ändern...", TabStop).at(185, 25, 58, 14)
                    .button(KxSyntaxKeywordsDialog::kDelete, u"&Löschen", TabStop).at(185, 43, 58, 14)
                    .button(KxSyntaxKeywordsDialog::kStandard, u"&Standardfarbe", TabStop).at(185, 61, 58, 14)
                    .defButton(IDOK, u"OK", TabStop).at(185, 161, 58, 14)
                    .button(IDCANCEL, u"Abbrechen", TabStop).at(185, 179, 58, 14));
}

KXW_MAP(KxSyntaxKeywordsDialog, KxDialog)
    .onControl(kxm::BN_CLICKED, KxSyntaxKeywordsDialog::kAdd, &KxSyntaxKeywordsDialog::OnAdd)
    .onControl(kxm::BN_CLICKED, KxSyntaxKeywordsDialog::kChange, &KxSyntaxKeywordsDialog::OnChange)
    .onControl(kxm::BN_CLICKED, KxSyntaxKeywordsDialog::kDelete, &KxSyntaxKeywordsDialog::OnDelete)
    .onControl(kxm::BN_CLICKED, KxSyntaxKeywordsDialog::kStandard, &KxSyntaxKeywordsDialog::OnStandard);

// Both lists are held by reference and written in OnOK, so they must outlive the dialog.
KxSyntaxKeywordsDialog::KxSyntaxKeywordsDialog(QStringList& keywords, std::vector<int>& colors, Wnd* parent)
    : KxDialog(kTemplateId, parent), m_Keywords(keywords), m_Colors(colors)
{
}

KxSyntaxKeywordsDialog::~KxSyntaxKeywordsDialog() = default;

bool KxSyntaxKeywordsDialog::OnInitDialog()
{
    KxDialog::OnInitDialog();
    SetTopLeft(20, 20, GetParent());
    m_pList = std::make_unique<KxListCtrl>();
    if (!m_pList->Create(kList, this, nullptr)) {
        m_pList.reset();
        return true;
    }
    m_pList->SetTitle(kxframework::Text(2953, QStringLiteral("Wörter    |Farbe")), 1.0);
    m_pList->SetSortModus(0, 1, 1);
    m_pList->SetSortModus(1, 3, 1);
    m_pList->SetColorMode(1, 1);
    m_pList->SetSeparator(u'\t');
    m_pList->EnableEdit(kxframework::Text(2951, QStringLiteral("Schlüsselwort|Farbe|")), nullptr, 1, 1, 0);
    for (qsizetype i = 0; i < m_Keywords.size(); ++i) {
        // The colour list may be shorter than the keyword list: with three keywords and one
        // colour, rows 1 and 2 get -1.
        const int color = i < qsizetype(m_Colors.size()) ? m_Colors[size_t(i)] : -1;
        m_pList->InsertItem(int(i), m_Keywords[i] + QChar(9) + QString::number(color), std::uint64_t(i));
    }
    if (m_pList->GetItemCount() > 0) m_pList->SetCurSel(0);
    return true;
}

// text is both the proposed input and the result. Cancel leaves it unchanged; an empty entry still
// returns true, so callers test for that themselves.
bool KxSyntaxKeywordsDialog::AskKeyword(int row, QString& text)
{
    const QRect list = GetRectOf(kList);
    // Places the input just under the row, counting 16 per row: row 0 gives the list's top plus
    // 16, row 2 gives plus 48.
    const QPoint corner = ClientToScreen(QPoint(list.left(), list.top() + 16 * (row + 1)));
    KxMiniDialog box(corner, kxframework::Text(2954, QStringLiteral("Schlüsselwort")), text, this);
    box.SetHelpID(2900);
    if (box.DoModal() != IDOK) return false;
    text = box.GetText();
    return true;
}

void KxSyntaxKeywordsDialog::OnAdd()
{
    if (!m_pList) return;
    const int row = m_pList->GetItemCount();
    const QString unnamed = kxframework::Text(2961, QStringLiteral("Unbenannt"));
    // Keys run from 0 to count - 1 without gaps, so the row count is the next free key.
    m_pList->InsertItem(row, unnamed + QStringLiteral("\t-1"), std::uint64_t(row));
    m_pList->SetCurSel(row);
    QString text = unnamed;
    if (AskKeyword(row, text) && !text.isEmpty()) {
        m_pList->SetItemText(row, 0, text);
        return;
    }
    // Reached on cancel or empty input. The provisional row held the highest key, so no other key
    // has to move.
    m_pList->DeleteItem(row);
}

void KxSyntaxKeywordsDialog::OnChange()
{
    const int row = m_pList ? m_pList->GetCurSel() : -1;
    if (row < 0) return;
    QString text = m_pList->GetItemText(row, 0);
    if (AskKeyword(row, text) && !text.isEmpty()) m_pList->SetItemText(row, 0, text);
}

void KxSyntaxKeywordsDialog::OnDelete()
{
    if (!m_pList) return;
    // Runs from the bottom up, so a deletion does not shift the rows still to be visited.
    for (int row = m_pList->GetItemCount() - 1; row >= 0; --row) {
        if (!m_pList->IsSelected(row)) continue;
        const std::uint64_t slot = m_pList->GetKey(row);
        m_pList->DeleteItem(row);
        // Closes the gap in the keys: with keys 0, 1, 2, 3, deleting key 1 turns 2 into 1 and 3
        // into 2. OnAdd relies on this when it takes the row count as a new key.
        for (int other = 0; other < m_pList->GetItemCount(); ++other)
            if (m_pList->GetKey(other) > slot) m_pList->SetKey(other, m_pList->GetKey(other) - 1);
    }
}

void KxSyntaxKeywordsDialog::OnStandard()
{
    if (!m_pList) return;
    for (int row = 0; row < m_pList->GetItemCount(); ++row)
        if (m_pList->IsSelected(row)) m_pList->SetItemText(row, 1, QStringLiteral("-1"));
    m_pList->Invalidate();
}

void KxSyntaxKeywordsDialog::OnOK()
{
    if (m_pList) {
        // Sized for the larger of the old list and the current rows, so neither deleted nor added
        // rows make a key fall outside.
        const size_t slotCount = size_t(std::max<qsizetype>(m_Keywords.size(), m_pList->GetItemCount()));
        std::vector<QString> words(slotCount);
        std::vector<int> colors(slotCount, -1);
        for (int row = 0; row < m_pList->GetItemCount(); ++row) {
            const size_t slot = size_t(m_pList->GetKey(row));
            if (slot >= slotCount) continue;
            words[slot] = m_pList->GetItemText(row, 0);
            colors[slot] = int(GetInt(m_pList->GetItemText(row, 1)));
        }
        m_Keywords.clear();
        m_Colors.clear();
        for (size_t slot = 0; slot < slotCount; ++slot) {
            // Slots left without a word are skipped together with their colour, which keeps the
            // two lists the same length and index for index in step.
            if (words[slot].isEmpty()) continue;
            m_Keywords << words[slot];
            m_Colors.push_back(colors[slot]);
        }
    }
    EndDialog(IDOK);
}
