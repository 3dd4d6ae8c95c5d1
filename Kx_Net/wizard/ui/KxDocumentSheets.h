#pragma once
// KxDocumentSheets: the sheet target of the network's wizards over the program's drawing document: new sheets are
// begun in it (opening the plan window when none is shown), fitted, ended, counted and selected there.
//
// UI thread only.

#include "adjust/KxNetSheetTarget.h"

class KxDocumentSheets : public KxNetSheetTarget
{
public:
    KxDrawBase* StartSheet(const double params[8], int modified, unsigned type, const QString& title) override;
    void EndSheet() override;
    void FitSheet(KxDrawBase& sheet) override;
    int SheetCount() const override;
    void SelectSheet(int index) override;
    void ShowLastSheet() override;
};
