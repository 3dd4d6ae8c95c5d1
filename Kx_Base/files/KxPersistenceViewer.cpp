// KxPersistence::ShowSections: the settings viewer over the object's files. Kept apart from the reading
// and writing of settings, which include no dialog.

#include "files/KxIniProjDialog.h"
#include "files/KxPersistence.h"

int KxPersistence::ShowSections(kxw::Wnd* parent)
{
    return KxIniProjDialog::ShowSections(*this, parent);
}
