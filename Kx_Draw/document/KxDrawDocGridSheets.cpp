// KxDrawDocGridSheets: the grid plan's sheets on a drawing document.

#include "document/KxDrawDocGridSheets.h"

#include "document/KxDrawDoc.h"
#include "drawing/KxDrawBase.h"
#include "sheet/KxDrawSheet.h"

// Turns a position among the site plans into an index in the whole sheet list. If the sheets 1 and
// 3 are site plans, position 0 gives 1, position 1 gives 3 and position 2 gives -1.
int KxDrawDocGridSheets::SheetIndex(int position)
{
    KxDrawDoc* doc = Document();
    if (!doc || position < 0) return -1;
    const int count = doc->GetSheetCount();
    for (int index = 0, found = 0; index < count; ++index) {
        if (doc->GetSheetType(index) != kSheetSitePlan) continue;
        if (found++ == position) return index;
    }
    return -1;
}

QStringList KxDrawDocGridSheets::GetPlanSheetNames()
{
    QStringList names;
    KxDrawDoc* doc = Document();
    const int count = doc ? doc->GetSheetCount() : 0;
    for (int index = 0; index < count; ++index)
        if (doc->GetSheetType(index) == kSheetSitePlan) names << doc->GetSheetName(index);
    return names;
}

int KxDrawDocGridSheets::GetPlanSheetFrame(int position, double frame[8])
{
    const int index = SheetIndex(position);
    if (index < 0) return 0;
    // SheetIndex returns an index only when there is a document, so no further test is needed.
    Document()->GetSheetTransParams(frame, index);
    return 1;
}

KxDrawBase* KxDrawDocGridSheets::BeginGridSheet(const double frame[8], const QString& title, int position,
                                                const QString& datum)
{
    KxDrawDoc* doc = Document();
    if (!doc) return nullptr;
    // Kept for EndGridSheet, which must follow; -1 stands for a new sheet.
    m_nIndex = SheetIndex(position);
    if (KxDrawSheet* old = m_nIndex >= 0 ? doc->GetSheet(m_nIndex) : nullptr) {
        // The elements are referred to the new lower-left corner at the sheet's own rotation and scale.
        double carry[6] = {frame[0], frame[1], frame[6], frame[7], 0.0, 0.0};
        // The new corner in the old sheet's plan coordinates goes into the last two values. This
        // must happen before StartSheet takes over the sheet with the new frame.
        old->UtmToPlan(frame[0], frame[1], &carry[4], &carry[5]);
        old->TransElements(carry);
    }
    m_pSheet = doc->StartSheet(frame, 1, kSheetSitePlan, title, m_nIndex);
    if (!m_pSheet) return nullptr;
    // An existing sheet keeps its datum.
    if (m_nIndex < 0 && !datum.isEmpty()) m_pSheet->SetSheetDatum(datum, QString(), 0);
    return &m_pSheet->SheetElements();
}

int KxDrawDocGridSheets::EndGridSheet()
{
    KxDrawDoc* doc = Document();
    if (!doc || !m_pSheet) return -1;
    m_pSheet->Close();
    m_pSheet->RemoveRedundant(0, nullptr);
    // Asked after the redundant elements are removed and before EndSheet, since the pointer is not
    // used after that.
    const bool empty = !m_pSheet->HasElements(0);
    doc->EndSheet();
    m_pSheet = nullptr;
    // A new sheet joins the list at its end once the list is counted, also without elements.
    const int index = m_nIndex >= 0 ? m_nIndex : doc->GetSheetCount() - 1;
    if (empty) {
        // This also deletes a sheet that existed before, if nothing is left on it.
        doc->DeleteSheet(index);
        return -1;
    }
    ShowSheet(index);
    return index;
}

void KxDrawDocGridSheets::ShowSheet(int index)
{
    KxDrawDoc* doc = Document();
    doc->SetSheetSelection(0, 0, 1);
    doc->SetSheet(index);
}
