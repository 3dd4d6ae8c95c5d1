// KxUserFormatEditors: the format editors run for the file-type registry.

#include "stdfile/ui/KxUserFormatEditors.h"

#include "stdfile/KxUniCorFile.h"
#include "stdfile/KxUniGeoFile.h"
#include "stdfile/ui/KxUniCorDialog.h"
#include "stdfile/ui/KxUniGeoDialog.h"

// Installs itself as the format editor on construction, reinstalls the former one on destruction,
// and runs each editing call on a temporary file object.
KxUserFormatEditors::KxUserFormatEditors() : m_pPrevious(KxUserFormatEditor::Install(this)) {}

KxUserFormatEditors::~KxUserFormatEditors()
{
    // Nested objects must be destroyed in reverse order, or a pointer to a dead editor is
    // installed.
    KxUserFormatEditor::Install(m_pPrevious);
}

QString KxUserFormatEditors::EditColumnFormat(const QString& samplePath, int flags, const QString* descriptor)
{
    // Bit 2 asks for lines: flags 3 gives 1, flags 1 gives 0.
    KxUniCorFile file(200, (flags & 2) ? 1 : 0, 0);
    return KxUniCorDialog::EditFormat(&file, samplePath, nullptr, flags, descriptor, nullptr);
}

QString KxUserFormatEditors::EditGeoFormat(const QString& samplePath)
{
    KxUniGeoFile file(500);
    return KxUniGeoDialog::EditFormat(&file, samplePath, nullptr, nullptr, nullptr);
}
