#pragma once
// KxDrawDocPresenter: the user interface's side of the drawing document (KxDrawDocViewLink): it registers the
// document with the running application and shows its sheets in the plan view and the overview.

#include "document/KxDrawDocViewLink.h"

class KxDrawDocPresenter : public KxDrawDocViewLink
{
public:
    KxDrawApp* Register(KxDrawDoc& doc, bool on) override;
    void ShowNoSheet(KxDrawDoc& doc) override;
    void ShowSheet(KxDrawDoc& doc, KxDrawSheet* previous, KxDrawSheet* sheet, int keepArea) override;
    bool HasSheetList(const KxDrawDoc& doc) override;
    int CheckedSheetCount(const KxDrawDoc& doc) override;
    void SetSheetCheck(KxDrawDoc& doc, KxDrawSheet* sheet, int check) override;
    void SetSheetChecks(KxDrawDoc& doc, const std::vector<KxDrawSheet*>& checked) override;
    void CheckedSheets(KxDrawDoc& doc, KxIntArray* indices, int withCurrent, int nonEmpty) override;
    void ListedSheets(KxDrawDoc& doc, KxIntArray* indices) override;
    void SheetsDeleting(KxDrawDoc& doc) override;
    void RefreshSheetList(KxDrawDoc& doc) override;
    int SelectedSheetItem(KxDrawDoc& doc) override;
    void SelectSheetItem(KxDrawDoc& doc, int item) override;
};

/// Installs the program's one KxDrawDocPresenter (KxDrawRegisterResources).
void KxDrawInstallDocPresenter();
