/*
 * Fills the scale and rotation unit lists from two texts split at "|", so an entry's position is
 * the unit index the dialogs compute with.
 */
#include "refsys/ui/KxRefSysUnitLists.h"

#include "platform/KxCtrl.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxWnd.h"
#include "refsys/KxRefSysTexts.h"

#include <QStringList>

namespace
{
constexpr unsigned kUnitListScale = 23223;
constexpr unsigned kUnitListRotation = 23224;

void UnitListFill(kxw::Wnd& dialog, int id, unsigned texts, int selected)
{
    auto* combo = dynamic_cast<kxw::ComboBox*>(dialog.GetDlgItem(id));
    if (!combo) return;
    // Entries are appended without clearing the list, so fill it once per window.
    for (const QString& part : kxrefsys::Text(texts).split(u'|'))
        combo->AddString(part);
    combo->SetCurSel(selected);
}
} // namespace

KXW_REGISTER_RESOURCES(KxRefSysUnitLists)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, int(kUnitListScale), QStringLiteral("ppm|Faktor"));
    // The last three must repeat the first three in order: index 5 is read as 5 % 3 = 2, mrad, and
    // negated because 5 > 2.
    r.AddString(module, int(kUnitListRotation),
                QStringLiteral("Altsek (+)|mgon (+)|mrad (+)|Altsek (-)|mgon (-)|mrad (-)"));
}

void KxRefSysUnitLists::Fill(kxw::Wnd& dialog, int scaleId, int scaleUnit, int rotationId, int rotationUnit)
{
    UnitListFill(dialog, scaleId, kUnitListScale, scaleUnit);
    UnitListFill(dialog, rotationId, kUnitListRotation, rotationUnit);
}
