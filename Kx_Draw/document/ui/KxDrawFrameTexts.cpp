// Strings of the plan window.

#include "document/ui/KxDrawFrameTexts.h"

#include "platform/KxResourceRegistry.h"
#include "utilities/KxFrameworkText.h"

#include <array>
#include <utility>

namespace
{
// One table serves both the registration below and the fallback in Text, so a caption is changed
// in a single place. Its size must cover the entries: a larger one leaves entries with id 0 and a
// null text.
const std::array<std::pair<unsigned, const char*>, 9>& DrawFrameOwnTexts()
{
    static const std::array<std::pair<unsigned, const char*>, 9> texts{{
        {kxdrawframe::kEditBarTitle, "Bearbeiten"},
        {kxdrawframe::kZoomBarTitle, "Ansichtssteuerung"},
        {kxdrawframe::kSelBarTitle, "Elementauswahl"},
        {kxdrawframe::kCalcBarTitle, "Bemaßen"},
        {kxdrawframe::kDrawBarTitle, "Zeichnen"},
        {kxdrawframe::kProfileBarTitle, "Pr. Allgemein"},
        {kxdrawframe::kProfileLinesBarTitle, "Pr. Linien"},
        {kxdrawframe::kProfilePointsBarTitle, "Pr. Punkte"},
        {kxdrawframe::kProfileOtherBarTitle, "Pr. Sonstiges"},
    }};
    return texts;
}
} // namespace

KXW_REGISTER_RESOURCES(KxDrawFrameTexts)
{
    for (const auto& [id, text] : DrawFrameOwnTexts())
        r.AddString(QStringLiteral(KXW_MODULE_NAME), int(id), QString::fromUtf8(text));
}

QString kxdrawframe::Text(unsigned id)
{
    // Only ids of this table reach the string table. 10003 gives the stored text or else
    // "Bemaßen"; 10006, a gap in the ids, gives an empty string.
    for (const auto& [known, text] : DrawFrameOwnTexts())
        if (known == id) return kxframework::Text(id, QString::fromUtf8(text));
    return QString();
}
