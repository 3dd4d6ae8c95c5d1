/*
 * Supplies the title and type group of the connection chooser; its kHelpId likewise doubles as
 * title string id, so registration and constructor must agree.
 */
#include "coorfiles/ui/KxLoadVfileDialog.h"

#include "platform/KxResourceRegistry.h"
#include "stdfile/KxStdType.h"

KXW_REGISTER_RESOURCES(KxLoadVfileDialog)
{
    r.AddString(QStringLiteral(KXW_MODULE_NAME), KxLoadVfileDialog::kHelpId,
                QStringLiteral("Verbindungen (Linien) laden"));
}

KxLoadVfileDialog::KxLoadVfileDialog(const QString& fileName, unsigned type, kxw::Wnd* parent)
    : KxCoorFileDialog(1, KxStdType::kVertices, kHelpId, kHelpId, fileName, type, parent)
{}
