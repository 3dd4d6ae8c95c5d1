// Strings of the hand-over archive dialogs.

#include "coorfiles/KxArchiveTexts.h"

#include "platform/KxResourceRegistry.h"
#include "utilities/KxFrameworkText.h"

#include <array>
#include <utility>

namespace
{
const std::array<std::pair<unsigned, const char*>, 9>& ArchiveOwnTexts()
{
    // Built on the first call, so the table is complete whenever registration asks for it,
    // whatever the order of static initialisation. The array size must follow the entries: one too
    // many does not compile, one too few leaves a pair of id 0 and a null text.
    static const std::array<std::pair<unsigned, const char*>, 9> texts{{
        {kxarchive::kSaveCaption, "Projekt speichern zur Weitergabe|Pläne speichern zur Weitergabe"},
        {kxarchive::kItemNames, "Symboldefinitionen|Linienmuster|Flächenmuster|Layer|Objektarten|Projekteinstellungen"},
        {kxarchive::kSaveColumns, "Datensammlung          |Anz."},
        {kxarchive::kLoadCaption, "Projekt von Archiv laden|Pläne von Archiv laden"},
        {kxarchive::kLoadColumns, "Name                      |Vorh."},
        {kxarchive::kTargetLabel, "Extrahiere Projektdateien nach|Extrahiere Plandateien nach"},
        {kxarchive::kOverwriteQuestion, "Die Dateien \n\n%s\nsind in den Zielverzeichnissen bereits vorhanden. "
                                        "Möchten Sie diese Dateien wirklich überschreiben?|&Ja|&Lieber nicht"},
        {kxarchive::kUndoLostQuestion,
         "Achtung: Wenn Sie die Datensammlungen übernehmen, können die bisherigen Änderungen in den %s nicht mehr "
         "rückgängig gemacht werden!|&Akzeptiert|A&bbrechen"},
        {kxarchive::kUndoLostPlaces, "Projekten|Plänen|Projekten und Plänen"},
    }};
    return texts;
}
} // namespace

KXW_REGISTER_RESOURCES(KxArchiveTexts)
{
    for (const auto& [id, text] : ArchiveOwnTexts())
        r.AddString(QStringLiteral(KXW_MODULE_NAME), int(id), QString::fromUtf8(text));
}

// The table serves only as a list of known ids here; the wording comes from kxframework::Text, so
// an id missing above yields an empty string without a lookup.
QString kxarchive::Text(unsigned id)
{
    for (const auto& [known, text] : ArchiveOwnTexts())
        if (known == id) return kxframework::Text(id);
    return QString();
}

QString kxarchive::TextPart(unsigned id, int part)
{
    // Parts count from 0: part 1 of kLoadCaption is "Pläne von Archiv laden". A part past the last
    // one is empty.
    return Text(id).section(QLatin1Char('|'), part, part);
}
