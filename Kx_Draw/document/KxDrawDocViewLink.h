#pragma once
// KxDrawDocViewLink: what the drawing document needs of the plan window's views and of the application: its
// registration as the program's drawing document, the sheet the plan view and the overview show, and the check
// marks and order of the sheet list (the sheet selection through which computations hand over sheets). The user
// interface installs the link at start (document/ui/KxDrawDocPresenter, from KxDrawRegisterResources); without
// it a document is nobody's and shows nothing, as in a batch run.

#include <vector>

class KxDrawApp;
class KxDrawDoc;
class KxDrawSheet;
class KxIntArray;

class KxDrawDocViewLink
{
public:
    virtual ~KxDrawDocViewLink() = default;

    /// Registers the document with the running application (on) or forgets it (only when it is the one the
    /// application knows); the application, null when none runs or when forgetting.
    virtual KxDrawApp* Register(KxDrawDoc& doc, bool on) = 0;
    /// The plan view and the overview show no sheet.
    virtual void ShowNoSheet(KxDrawDoc& doc) = 0;
    /// The views show the sheet; with keepArea they keep the world area of a zoomed cross section.
    virtual void ShowSheet(KxDrawDoc& doc, KxDrawSheet* previous, KxDrawSheet* sheet, int keepArea) = 0;

    /// Whether the document has a sheet list.
    virtual bool HasSheetList(const KxDrawDoc& doc) = 0;
    /// The number of checked sheets of the list.
    virtual int CheckedSheetCount(const KxDrawDoc& doc) = 0;
    /// Checks (check 1) or unchecks the sheet's item.
    virtual void SetSheetCheck(KxDrawDoc& doc, KxDrawSheet* sheet, int check) = 0;
    /// Checks the items of the sheets given and unchecks all others (here one SetSheetCheck per sheet of the
    /// document; a list does it in one pass over its items).
    virtual void SetSheetChecks(KxDrawDoc& doc, const std::vector<KxDrawSheet*>& checked);
    /// The indices of the checked sheets in the order of the list's items (withCurrent: the current sheet when none
    /// is checked; nonEmpty: sheets with elements only).
    virtual void CheckedSheets(KxDrawDoc& doc, KxIntArray* indices, int withCurrent, int nonEmpty) = 0;
    /// The indices of all sheets in the order of the list's items.
    virtual void ListedSheets(KxDrawDoc& doc, KxIntArray* indices) = 0;
    /// Sheets are about to be deleted: the plan view ends its viewport focus and shows the layers anew.
    virtual void SheetsDeleting(KxDrawDoc& doc) = 0;
    /// The sheet list shows the document's sheets anew.
    virtual void RefreshSheetList(KxDrawDoc& doc) = 0;

    /// The selected item of the sheet list, -1 when none is.
    virtual int SelectedSheetItem(KxDrawDoc& doc) = 0;
    /// Selects the item of the sheet list (and so shows its sheet); nothing for an item the list does not have.
    virtual void SelectSheetItem(KxDrawDoc& doc, int item) = 0;

    /// The installed link, or null.
    static KxDrawDocViewLink* Get();
    /// Installs the link (null: none); returns the previous one.
    static KxDrawDocViewLink* Install(KxDrawDocViewLink* link);
};
