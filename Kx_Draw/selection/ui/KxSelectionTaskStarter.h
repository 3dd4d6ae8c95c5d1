#pragma once
// KxSelectionTaskStarter: the selection family's starter of the drawing engine's input tasks - the element pick list
// (KxElementsSelDialog). The move and dynamic-scale tasks of the selection belong to other families; this starter
// makes none of them (the engine then goes on as when a task cannot be made).
//
// The program installs the one instance once (KxDrawInstallSelectionTaskStarter, with the library's resources); the
// plan view then must delete the pick list on message 1057.
//
// UI thread only.

#include "engine/KxDrawTaskStarter.h"

class KxSelectionTaskStarter : public KxDrawTaskStarter
{
public:
    static KxSelectionTaskStarter& Instance();

    /// None (another family's task).
    std::unique_ptr<KxDrawDialogLink> StartShiftSel(kxw::Wnd* window, KxDrawSheet* sheet, int start, double x, double y,
                                                    int drop, unsigned taskId) override;
    /// None (another family's task).
    std::unique_ptr<KxDrawDialogLink> StartDynScaleSel(kxw::Wnd* window, KxDrawSheet* sheet, int flag,
                                                       unsigned taskId) override;
    /// A new pick list on the window (owned by the window, which deletes it on message 1057).
    KxElementsSelLink* StartElementsSel(kxw::Wnd* window, KxDrawSheet* sheet, double x, double y, double radius,
                                        unsigned wanted, int taskMode, int snapValid, tagDRAWDESC** found) override;
};

/// Installs the selection family's starter as the drawing engine's (KxDrawTaskStarter::Install).
void KxDrawInstallSelectionTaskStarter();
