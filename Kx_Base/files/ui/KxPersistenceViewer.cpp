// KxPersistence::ShowSections: the settings viewer over the object's files. Kept apart from the reading
// and writing of settings, which include no dialog.

#include "files/KxPersistence.h"
#include "files/ui/KxIniProjDialog.h"

int KxPersistence::ShowSections(kxw::Wnd* parent)
{
    const int shown = KxIniProjDialog::ShowSections(*this, parent);
    // The viewer saves the files it changed: the kept texts are read again.
    m_files.clear();
    return shown;
}
