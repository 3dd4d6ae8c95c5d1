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
};

/// Installs the program's one KxDrawDocPresenter (KxDrawRegisterResources).
void KxDrawInstallDocPresenter();
