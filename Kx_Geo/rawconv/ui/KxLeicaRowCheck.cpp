#include "rawconv/ui/KxLeicaRowCheck.h"

#include "rawconv/KxLeicaWordCode.h"
#include "rawfile/KxRawTexts.h"

#include "framework/ui/KxQueryBox.h"

int KxLeicaRowCheck::Check(const QString& where, const QString& condition, bool gsi16,
                           const std::function<void()>& showRow)
{
    const QString module = QStringLiteral("Leica");
    const int width = gsi16 ? 23 : 15;
    int word = 0;
    if (!KxLeicaWordCode::CheckPosition(where, gsi16, word)) {
        showRow();
        QueryBox(module, 5800, 1090, 0, kxraw::Text(5811), where, word, width);
        return 0;
    }
    const int term = KxLeicaWordCode::CheckCondition(condition, gsi16, word);
    if (term == 1)
        return 1;
    showRow();
    if (term == 0)
        QueryBox(module, 5800, 1090, 0, kxraw::Text(5806), condition);
    else
        QueryBox(module, 5800, 1090, 0, kxraw::Text(5811), condition, word, width);
    return 0;
}
