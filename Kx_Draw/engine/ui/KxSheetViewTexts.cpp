// Strings of the sheet list.

#include "engine/ui/KxSheetViewTexts.h"

#include "platform/KxResourceRegistry.h"
#include "utilities/KxFrameworkText.h"

#include <array>
#include <utility>

namespace
{
const std::array<std::pair<unsigned, const char*>, 3>& SheetViewOwnTexts()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. Another text also needs the array size raised here and in the return type. The order
    // of the menu captions is fixed by the indices in BuildSheetMenu.
    static const std::array<std::pair<unsigned, const char*>, 3> texts{{
        {kxsheetview::kTitle, "Plan"},
        {kxsheetview::kRenamePrompt, "Name des Planes"},
        {kxsheetview::kMenuTexts,
         "&Neuer Plan...\tStrg+N|Pläne &laden...\tStrg+O|&Eigenschaften...\tF4|Plan l&öschen\tEntf|"
         "Ausge&wählte löschen\tStrg+Entf|&Alle entfernen|Alle auswählen\tStrg+A|Alle abwählen\tStrg+Groß+A|"
         "Auswahl umkehren\t*|Verbundene Profile wählen|Getrennte Profile wählen|Sortierung entfernen|"
         "Abbrechen\tESC"},
    }};
    return texts;
}
} // namespace

void kxsheetview::RegisterTexts(kxw::ResourceRegistry& r)
{
    for (const auto& [id, text] : SheetViewOwnTexts())
        r.AddString(QStringLiteral(KXW_MODULE_NAME), int(id), QString::fromUtf8(text));
}

QString kxsheetview::Text(unsigned id)
{
    // The own text is handed on as the fallback; an id outside this table returns empty without
    // asking the string table.
    for (const auto& [known, text] : SheetViewOwnTexts())
        if (known == id) return kxframework::Text(id, QString::fromUtf8(text));
    return QString();
}
