// Strings of the project plan views.

#include "project/KxCoorViewTexts.h"

#include "platform/KxResourceRegistry.h"
#include "utilities/KxFrameworkText.h"

#include <array>
#include <utility>

namespace
{
const std::array<std::pair<unsigned, const char*>, 4>& CoorViewOwnTexts()
{
    static const std::array<std::pair<unsigned, const char*>, 4> texts{{
        {kxcoorview::kScale, "Maßstab %s"},
        {kxcoorview::kScaleTitle, "Maßstab"},
        {kxcoorview::kScaleNotRecognized, "Maßstabsangabe nicht erkannt (Beispiel: 1 : 100)"},
        {kxcoorview::kPosition, "Rechts %s, Hoch %s"},
    }};
    return texts;
}
} // namespace

KXW_REGISTER_RESOURCES(KxCoorViewTexts)
{
    for (const auto& [id, text] : CoorViewOwnTexts())
        r.AddString(QStringLiteral(KXW_MODULE_NAME), int(id), QString::fromUtf8(text));
}

QString kxcoorview::Text(unsigned id)
{
    for (const auto& [known, text] : CoorViewOwnTexts())
        if (known == id) return kxframework::Text(id, QString::fromUtf8(text));
    return QString();
}

QString kxcoorview::ScaleText(const QString& scale)
{
    QString text = Text(kScale);
    return text.replace(QStringLiteral("%s"), scale);
}
