/*
 * Enters the dialog templates of the editor program into the shared kxw::ResourceRegistry through
 * a fixed list of explicit calls. Each dialog has a free function that adds its own template, and
 * those functions are declared here by hand and not through headers. TaveroRegisterResources first
 * has the base library register, then names the program module, then passes the same registry
 * reference to the dialogs one after another. A new dialog therefore needs both a declaration and
 * a call here.
 */
#include "TaveroRegisterResources.h"

#include "KxBaseRegisterResources.h"
#include "platform/KxResourceRegistry.h"

// Name, namespace and parameter must match the definition beside the dialog; a mismatch compiles
// here and shows up as an unresolved symbol at link time.
void KxClipViewDialogRegisterResources(kxw::ResourceRegistry& r);
void KxBatchConvertDialogRegisterResources(kxw::ResourceRegistry& r);
void KxRecordShowDialogRegisterResources(kxw::ResourceRegistry& r);
void KxRecordDialogRegisterResources(kxw::ResourceRegistry& r);
void KxRecordEventDialogRegisterResources(kxw::ResourceRegistry& r);
void KxRecordTabStopDialogRegisterResources(kxw::ResourceRegistry& r);
void KxRecordExecuteDialogRegisterResources(kxw::ResourceRegistry& r);
void KxCaseDialogRegisterResources(kxw::ResourceRegistry& r);
void KxBlankOverDialogRegisterResources(kxw::ResourceRegistry& r);
void KxZeroRemoveDialogRegisterResources(kxw::ResourceRegistry& r);
void KxUnixDialogRegisterResources(kxw::ResourceRegistry& r);
void KxLineExtDialogRegisterResources(kxw::ResourceRegistry& r);
void KxTabToBlankDialogRegisterResources(kxw::ResourceRegistry& r);
void KxGotoDialogRegisterResources(kxw::ResourceRegistry& r);
void KxConvertDialogRegisterResources(kxw::ResourceRegistry& r);
void KxColPackDialogRegisterResources(kxw::ResourceRegistry& r);
void KxFreeFormatDialogRegisterResources(kxw::ResourceRegistry& r);
void KxFileCompareDialogRegisterResources(kxw::ResourceRegistry& r);
void KxFileJoinDialogRegisterResources(kxw::ResourceRegistry& r);

namespace tavero
{
// Two dialogs of this program share their names with dialogs of the libraries.
void TaveroTruncateLinesDialogRegisterResources(kxw::ResourceRegistry& r);
void TaveroSelectBlockDialogRegisterResources(kxw::ResourceRegistry& r);
} // namespace tavero

void TaveroRegisterResources()
{
    // The flag is set before the calls below, so a nested call coming from one of them returns at
    // once and does not start the list again.
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    KxBaseRegisterResources();
    kxw::ResourceRegistry& registry = kxw::ResourceRegistry::Instance();
    // The module is entered before its dialogs, because their templates are filed under a module
    // name: the Select Block template passes this same KXW_MODULE_NAME to AddDialog.
    registry.RegisterModule(QStringLiteral(KXW_MODULE_NAME), kxw::ResourceRegistry::ModuleKind::Program);
    KxClipViewDialogRegisterResources(registry);
    KxBatchConvertDialogRegisterResources(registry);
    KxRecordShowDialogRegisterResources(registry);
    KxRecordDialogRegisterResources(registry);
    KxRecordEventDialogRegisterResources(registry);
    KxRecordTabStopDialogRegisterResources(registry);
    KxRecordExecuteDialogRegisterResources(registry);
    KxCaseDialogRegisterResources(registry);
    KxBlankOverDialogRegisterResources(registry);
    KxZeroRemoveDialogRegisterResources(registry);
    KxUnixDialogRegisterResources(registry);
    // This function is global, so the two functions declared in namespace tavero need the
    // qualifier.
    tavero::TaveroTruncateLinesDialogRegisterResources(registry);
    KxLineExtDialogRegisterResources(registry);
    KxTabToBlankDialogRegisterResources(registry);
    tavero::TaveroSelectBlockDialogRegisterResources(registry);
    KxGotoDialogRegisterResources(registry);
    KxConvertDialogRegisterResources(registry);
    KxColPackDialogRegisterResources(registry);
    KxFreeFormatDialogRegisterResources(registry);
    KxFileCompareDialogRegisterResources(registry);
    KxFileJoinDialogRegisterResources(registry);
}
