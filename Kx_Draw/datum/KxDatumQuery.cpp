// KxDatum: the definition of the system by the user - the definition sheet through the feedback's decision, the
// report flag kept when nothing changed and the old definition back when the sheet is cancelled.

#include "api/KxDatum.h"

#include "api/KxDatumDialogDecision.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxFrameworkText.h"

namespace kxdatumquery
{
/// Page bit of the sheet for a system with a geoid.
constexpr unsigned kGeoidPage = 8;
constexpr unsigned kUndefinedNote = 23582;
} // namespace kxdatumquery

int KxDatum::Query(const QString& title, const QPoint* position, int mode, unsigned pageFlags, unsigned initialPage,
                   KxFeedback& feedback)
{
    QString geoid;
    const QString definition = GetDefinition(geoid);
    const int reported = m_reported;
    const std::unique_ptr<KxDatum> backup = Copy();
    const unsigned pages = IsValidGeoid() ? (pageFlags | kxdatumquery::kGeoidPage) : pageFlags;
    KxDatumDialogDecision decision(*this, title, position, mode, pages, initialPage);
    if (feedback.Decide(decision)) {
        QString newGeoid;
        const bool changed = GetDefinition(newGeoid) != definition || newGeoid != geoid;
        m_reported = changed ? 0 : reported;
        return 1;
    }
    if (!backup->IsValid(1))
        feedback.Ask(QStringLiteral("Datum"), 0, 0, 0, kxframework::Text(kxdatumquery::kUndefinedNote));
    SetDefinition(*backup);
    return 0;
}
