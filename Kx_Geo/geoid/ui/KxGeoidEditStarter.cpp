#include "geoid/ui/KxGeoidEditStarter.h"

#include "geoid/ui/KxGeoidEditDialog.h"
#include "geoid/ui/KxGeoidFileDialog.h"

#include <memory>

KxTaskDialog* KxGeoidEditStarter::Run(kxw::Wnd* parent, KxCoorBase* base, int mode, KxFeedback* feedback)
{
    std::unique_ptr<KxGeoidDialog> dialog;
    if (mode == 1)
        dialog = std::make_unique<KxGeoidEditDialog>(parent, base, feedback);
    else
        dialog = std::make_unique<KxGeoidFileDialog>(parent, base, feedback);
    // Without its window the dialog is deleted here, and its session gives the system its previous geoid back.
    if (!dialog->HasSession() || !dialog->IsWindow()) return nullptr;
    return dialog.release();
}
