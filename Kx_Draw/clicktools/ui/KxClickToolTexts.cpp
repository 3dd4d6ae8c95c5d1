// KxClickToolTexts: the built-in texts and the hidden template of the click tools, registered with the resources.

#include "clicktools/ui/KxClickToolTexts.h"

#include "clicktools/ui/KxArrayDialog.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"

namespace kxclicktext
{
// Supplies the click tools' texts from one table that serves twice: its entries are registered as
// string resources, and Text searches it when the string table does not have the id. A text loaded
// from the string table therefore takes precedence over the built-in one.
struct ClickString
{
    unsigned id;
    const char* text;
};
// The entries are found by id, so their order is free. The %s places must keep their number and
// order, because callers such as KxDistDialog fill them by position; %% prints one percent sign.
const ClickString kClickStrings[] = {
    {kAreaFormat, "Fläche=%s qm%s"},
    {kDistFormat, "Strecke: %s m%s, RiWi: "},
    {kReducedMark, " (k)"},
    {kHeightFormat, ", dH: %s m, %s %%"},
    {kStartPrompt, "Startpunkt anklicken"},
    {kBoundaryPrompt, "Klicken Sie bitte die Eckpunkte der Fläche / Ende = ESC"},
    {kClosePrompt, "Schließen auf Anfangspunkt / ENTER"},
    {kDividePrompt, "Klicken Sie bitte auf den Teilungspunkt / Ende = ESC"},
    {kPointPrompt, "Klicken Sie bitte einen Punkt"},
    {kOffsetFormat, "Station: %s%s, Abstand: %s m%s"},
    {kRemarks, "üS|tW"},
    {kJoinPrompt, "Klicken Sie die anzufügende Linie / Ende = ESC"},
    {kArcPrompt, "Auszurundenden Linienpunkt anklicken / Ende = ESC"},
    {kGradeJoint, "<--- TS --------"},
};

QString Text(unsigned id)
{
    QString text;
    if (kxw::StringTable::Load(id, text)) return text;
    // The two reduction texts are not in the table, so they are not registered below and need
    // their own fallback here.
    if (id == kReduction) return QStringLiteral("Korrektion (aus Koordinaten -> in den Beobachtungshorizont)");
    if (id == kNoReduction) return QStringLiteral("Keine Korrektion (alle Strecken direkt aus Koordinaten)");
    for (const ClickString& s : kClickStrings)
        if (s.id == id) return QString::fromUtf8(s.text);
    return QString();
}
} // namespace kxclicktext

KXW_REGISTER_RESOURCES(KxClickToolTexts)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    for (const kxclicktext::ClickString& s : kxclicktext::kClickStrings)
        r.AddString(module, static_cast<int>(s.id), QString::fromUtf8(s.text));
    // The template and the area format share the number 10820 without conflict, since dialogs and
    // strings are registered as separate kinds of resource.
    r.AddDialog(module, kxw::Dlg(KxArrayDialog::kTemplateId, u"").size(10, 10));
}
