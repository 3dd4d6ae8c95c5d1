/*
 * Supplies the title and type group of the polyline chooser; kHelpId is both help id and title
 * string id, so they change together.
 */
#include "coorfiles/ui/KxLoadLfileDialog.h"

#include "platform/KxResourceRegistry.h"
#include "stdfile/KxStdType.h"

KXW_REGISTER_RESOURCES(KxLoadLfileDialog)
{
    r.AddString(QStringLiteral(KXW_MODULE_NAME), KxLoadLfileDialog::kHelpId, QStringLiteral("Polylinien laden"));
}

KxLoadLfileDialog::KxLoadLfileDialog(const QString& fileName, unsigned type, kxw::Wnd* parent)
    : KxCoorFileDialog(1, KxStdType::kLines, kHelpId, kHelpId, fileName, type, parent)
{}
