// The installation of the profile collections' link to the program's drawing document: the document the running
// drawing application knows, the questions asked by the program's feedback.

#include "document/KxDrawDocProfilesLink.h"
#include "project/ui/KxDrawApp.h"
#include "utilities/KxFeedback.h"

namespace kxdrawdocprofilesinstall
{
KxDrawDoc* ProgramDrawDoc()
{
    KxDrawApp* app = KxDrawApp::GetDrawApp();
    return app ? app->GetDrawDoc(0) : nullptr;
}

KxFeedback& ProgramFeedback()
{
    return KxFeedback::Default();
}
} // namespace kxdrawdocprofilesinstall

void KxDrawInstallProfilesDocLink()
{
    static KxDrawDocProfilesLink link(&kxdrawdocprofilesinstall::ProgramDrawDoc,
                                      &kxdrawdocprofilesinstall::ProgramFeedback);
    KxProfiles::SetDocLink(&link);
}
