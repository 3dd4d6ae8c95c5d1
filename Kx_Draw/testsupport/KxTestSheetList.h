#pragma once
// KxTestSheetList: the sheet list of a drawing document for tests - it keeps the checked sheets (by address),
// lists every sheet, counts the rebuilds of the list and keeps the selected item. Installed while it lives.

#include "document/KxDrawDoc.h"
#include "document/KxDrawDocViewLink.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxArrays.h"

#include <set>

class KxTestSheetList : public KxDrawDocViewLink
{
public:
    KxTestSheetList() { m_previous = Install(this); }
    ~KxTestSheetList() override { Install(m_previous); }
    KxTestSheetList(const KxTestSheetList&) = delete;
    KxTestSheetList& operator=(const KxTestSheetList&) = delete;

    KxDrawApp* Register(KxDrawDoc&, bool) override { return nullptr; }
    void ShowNoSheet(KxDrawDoc&) override {}
    void ShowSheet(KxDrawDoc&, KxDrawSheet*, KxDrawSheet*, int) override {}
    bool HasSheetList(const KxDrawDoc&) override { return true; }
    int CheckedSheetCount(const KxDrawDoc&) override { return static_cast<int>(checked.size()); }
    void SetSheetCheck(KxDrawDoc&, KxDrawSheet* sheet, int check) override
    {
        if (check) checked.insert(sheet);
        else checked.erase(sheet);
    }
    void CheckedSheets(KxDrawDoc& doc, KxIntArray* indices, int withCurrent, int) override
    {
        for (int i = 0; i < doc.GetSheetCount(-1); ++i)
            if (checked.count(doc.GetSheet(i))) indices->Add(i);
        if (withCurrent && indices->GetSize() == 0 && doc.GetSheet(-1)) indices->Add(doc.GetSheetIndex());
    }
    void ListedSheets(KxDrawDoc& doc, KxIntArray* indices) override
    {
        for (int i = 0; i < doc.GetSheetCount(-1); ++i) indices->Add(i);
    }
    void SheetsDeleting(KxDrawDoc&) override {}
    void RefreshSheetList(KxDrawDoc&) override
    {
        ++refreshes;
        selected = 0;
    }
    int SelectedSheetItem(KxDrawDoc&) override { return selected; }
    void SelectSheetItem(KxDrawDoc&, int item) override { selected = item; }

    std::set<const KxDrawSheet*> checked;
    int refreshes = 0;
    int selected = -1; ///< a rebuilt list selects its first item

private:
    KxDrawDocViewLink* m_previous;
};
