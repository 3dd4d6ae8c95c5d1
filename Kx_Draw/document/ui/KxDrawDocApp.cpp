// KxDrawDoc: registration with the application.

#include "document/KxDrawDoc.h"

#include "project/ui/KxDrawApp.h"

void KxDrawDoc::RegisterWithApp(KxDrawDoc* doc)
{
    KxDrawApp* app = KxDrawApp::GetDrawApp();
    m_pApp = doc ? app : nullptr;
    if (!app) return;
    // A second document must not unregister the one the application knows.
    if (doc || app->GetDrawDoc(0) == this) app->SetDrawDoc(doc);
}
