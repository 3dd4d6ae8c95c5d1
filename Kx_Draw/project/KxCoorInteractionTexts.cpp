// Strings of the interaction of project views.

#include "project/KxCoorInteractionTexts.h"

#include "platform/KxResourceRegistry.h"
#include "utilities/KxFrameworkText.h"

#include <array>
#include <utility>

namespace
{
const std::array<std::pair<unsigned, const char*>, 10>& CoorInteractionOwnTexts()
{
    static const std::array<std::pair<unsigned, const char*>, 10> texts{{
        {kxcoorinteraction::kPickKinds, "PUNKT|POLYLINIE|DGM-LINIE|ACHSE|PROFIL|3D-OBJEKT"},
        {kxcoorinteraction::kPickColumns3, "Element    |Name         |Objektart       "},
        {kxcoorinteraction::kPickColumns2, "Name       |Objektart  "},
        {kxcoorinteraction::kPickCaptions, "Punktauswahl|Linienauswahl|Achsauswahl|Profilauswahl|3D-Objektauswahl"},
        {kxcoorinteraction::kObject3DTypes, "Raumgerade|Ebene|3D-Kreis|Zylinder"},
        {kxcoorinteraction::kNewName, "Neuer Name"},
        {kxcoorinteraction::kDivideLine, "Linie teilen"},
        {kxcoorinteraction::kJoinLine, "Erweitern"},
        {kxcoorinteraction::kReverseLine, "Umkehren"},
        {kxcoorinteraction::kDrawProfile, "Aufriss zeichnen"},
    }};
    return texts;
}
} // namespace

KXW_REGISTER_RESOURCES(KxCoorInteractionTexts)
{
    for (const auto& [id, text] : CoorInteractionOwnTexts())
        r.AddString(QStringLiteral(KXW_MODULE_NAME), int(id), QString::fromUtf8(text));
}

QString kxcoorinteraction::Text(unsigned id)
{
    for (const auto& [known, text] : CoorInteractionOwnTexts())
        if (known == id) return kxframework::Text(id);
    return QString();
}

QString kxcoorinteraction::Part(unsigned id, int n)
{
    return Text(id).section(u'|', n, n);
}
