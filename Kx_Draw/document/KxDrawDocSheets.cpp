// KxDrawDoc: the sheet selection (the check marks of the sheet list, reached through KxDrawDocViewLink) and the
// deletion of sheets.

#include "document/KxDrawDoc.h"

#include "document/KxDrawDocViewLink.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxArrays.h"

#include <algorithm>
#include <vector>

// ---- Sheet selection --------------------------------------------------------------------------------------------

int KxDrawDoc::CountSelectedSheets() const
{
    // A result of 0 can mean that no sheet is checked or that no link is installed, as in a batch
    // run.
    KxDrawDocViewLink* link = KxDrawDocViewLink::Get();
    return link ? link->CheckedSheetCount(*this) : 0;
}

// A negative index never reaches SheetAt. Without a link or a sheet the call leaves the check
// marks as they are.
void KxDrawDoc::SelectSheet(int index, int check)
{
    KxDrawDocViewLink* link = KxDrawDocViewLink::Get();
    KxDrawSheet* sheet = index >= 0 ? SheetAt(index) : nullptr;
    if (link && sheet) link->SetSheetCheck(*this, sheet, check);
}

// Rewrites the mark of every sheet, not just those in the range, which is half open: first 1, end
// 3 and check 1 check sheets 1 and 2 and uncheck the rest.
void KxDrawDoc::SetSheetSelection(int first, int end, int check)
{
    KxDrawDocViewLink* link = KxDrawDocViewLink::Get();
    if (!link || !link->HasSheetList(*this)) return;
    // first and end are only compared with i, so a range reaching beyond the sheets does no harm.
    for (int i = 0; i < static_cast<int>(m_sheets.size()); ++i)
        link->SetSheetCheck(*this, m_sheets[static_cast<size_t>(i)].get(), i >= first && i < end ? check : 0);
}

// The sheets of the indices, in their order.
static int DrawDocSheetsOf(KxDrawDoc& doc, const KxIntArray& indices, std::vector<KxDrawSheet*>* out)
{
    out->clear();
    // An index for which GetSheet gives null is left out, so the result can be shorter than the
    // index list.
    for (std::int64_t i = 0; i < indices.GetSize(); ++i)
        if (KxDrawSheet* sheet = doc.GetSheet(static_cast<int>(indices[i]))) out->push_back(sheet);
    return static_cast<int>(out->size());
}

int KxDrawDoc::GetSelSheets(std::vector<KxDrawSheet*>* out, int withCurrent, int nonEmpty)
{
    // Cleared before the link is tested, so that an early return of 0 also leaves an empty vector.
    out->clear();
    KxDrawDocViewLink* link = KxDrawDocViewLink::Get();
    if (!link || !link->HasSheetList(*this)) return 0;
    KxIntArray indices;
    link->CheckedSheets(*this, &indices, withCurrent, nonEmpty);
    return DrawDocSheetsOf(*this, indices, out);
}

int KxDrawDoc::GetAllSheets(std::vector<KxDrawSheet*>* out, bool check)
{
    out->clear();
    KxDrawDocViewLink* link = KxDrawDocViewLink::Get();
    if (!link || !link->HasSheetList(*this)) return 0;
    KxIntArray indices;
    link->ListedSheets(*this, &indices);
    DrawDocSheetsOf(*this, indices, out);
    if (check)
        for (KxDrawSheet* sheet : *out)
            link->SetSheetCheck(*this, sheet, 1);
    return static_cast<int>(out->size());
}

// ---- Deletion ---------------------------------------------------------------------------------------------------

KxIntArray KxDrawDoc::SortedSheetIndices(const KxIntArray& indices, int count)
{
    // Given 5, 1, 1, -1 and 9 with count 6, the result is 1, 5.
    std::vector<std::int64_t> values;
    for (std::int64_t i = 0; i < indices.GetSize(); ++i)
        if (indices[i] >= 0 && indices[i] < count) values.push_back(indices[i]);
    std::sort(values.begin(), values.end());
    // std::unique drops only neighbouring duplicates, hence the sort before it.
    values.erase(std::unique(values.begin(), values.end()), values.end());
    KxIntArray sorted;
    for (std::int64_t value : values) sorted.Add(value);
    return sorted;
}

int KxDrawDoc::DeleteSheets(const KxIntArray& given)
{
    // Deleting from the last index to the first needs them ascending; a repeated index would count as another
    // sheet and could make a part of the sheets look like all of them.
    const KxIntArray indices = SortedSheetIndices(given, GetSheetCount(-1));
    if (indices.GetSize() == 0) return m_nCurSheet;
    // The views must hear of the deletion while the sheets still exist.
    if (KxDrawDocViewLink* link = KxDrawDocViewLink::Get()) link->SheetsDeleting(*this);
    // Equal counts prove that all sheets are meant only because the indices are unique and in
    // range.
    if (indices.GetSize() == GetSheetCount(-1)) {
        DeleteAllSheets();
        return -1;
    }
    // With 1 and 3 to delete, taking 3 first leaves index 1 valid; the other way round, the old
    // sheet 3 would have moved to 2.
    for (std::int64_t i = indices.GetSize() - 1; i >= 0; --i)
        DeleteSheet(static_cast<int>(indices[i]));
    return m_nCurSheet;
}

void KxDrawDoc::DeleteAllSheets()
{
    DeleteContents();
    // The list is rebuilt after the contents are gone, so that it shows no deleted sheet.
    if (KxDrawDocViewLink* link = KxDrawDocViewLink::Get()) link->RefreshSheetList(*this);
    UpdateAllViews(nullptr, kHintRedraw);
}
