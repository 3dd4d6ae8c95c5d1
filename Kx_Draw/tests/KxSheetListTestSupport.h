#pragma once
// A stand-in for the drawing frame's sheet list as far as the plan list of a task over several plans reads it: every
// sheet of the document listed, the ticked ones kept by address. Installed for its lifetime.

#include "document/KxDrawDoc.h"
#include "document/KxDrawDocViewLink.h"
#include "utilities/KxArrays.h"

#include <set>

namespace kxsheetlisttest
{
class SheetList : public KxDrawDocViewLink
{
public:
    SheetList() { m_previous = Install(this); }
    ~SheetList() override { Install(m_previous); }
    SheetList(const SheetList&) = delete;
    SheetList& operator=(const SheetList&) = delete;

    KxDrawApp* Register(KxDrawDoc& doc, bool on) override
    {
        return m_previous ? m_previous->Register(doc, on) : nullptr;
    }
    void ShowNoSheet(KxDrawDoc& doc) override
    {
        if (m_previous) m_previous->ShowNoSheet(doc);
    }
    void ShowSheet(KxDrawDoc& doc, KxDrawSheet* previous, KxDrawSheet* sheet, int keepArea) override
    {
        if (m_previous) m_previous->ShowSheet(doc, previous, sheet, keepArea);
    }
    bool HasSheetList(const KxDrawDoc&) override { return true; }
    int CheckedSheetCount(const KxDrawDoc&) override { return static_cast<int>(checked.size()); }
    void SetSheetCheck(KxDrawDoc&, KxDrawSheet* sheet, int check) override
    {
        if (check)
            checked.insert(sheet);
        else
            checked.erase(sheet);
    }
    void CheckedSheets(KxDrawDoc& doc, KxIntArray* indices, int, int) override
    {
        for (int i = 0; i < doc.GetSheetCount(-1); ++i)
            if (checked.count(doc.GetSheet(i))) indices->Add(i);
    }
    void ListedSheets(KxDrawDoc& doc, KxIntArray* indices) override
    {
        for (int i = 0; i < doc.GetSheetCount(-1); ++i)
            indices->Add(i);
    }
    void SheetsDeleting(KxDrawDoc&) override {}
    void RefreshSheetList(KxDrawDoc&) override {}
    int SelectedSheetItem(KxDrawDoc&) override { return -1; }
    void SelectSheetItem(KxDrawDoc&, int) override {}

    std::set<const KxDrawSheet*> checked;

private:
    KxDrawDocViewLink* m_previous;
};
} // namespace kxsheetlisttest
