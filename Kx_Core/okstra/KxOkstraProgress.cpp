/*
 * Passes the title and the percentages on to the feedback while shown; a refused percentage ends
 * the work by an exception.
 */
#include "okstra/KxOkstraProgress.h"

#include "platform/KxStringTable.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxStrings.h"

#include <stdexcept>

namespace
{
constexpr unsigned kOkstraProgressModesId = 8011;
} // namespace

KxOkstraProgress::KxOkstraProgress(KxFeedback& feedback) : m_Feedback(&feedback) {}

void KxOkstraProgress::SetMode(unsigned mode)
{
    if (m_Shown) m_Feedback->Progress(StrPart(kxw::LoadString(kOkstraProgressModesId), static_cast<int>(mode), u'|'));
}

int KxOkstraProgress::Melde(int percent)
{
    // The flag is tested first: after a cancel, hiding the progress does not let the work go on.
    if (!m_Cancelled && (!m_Shown || m_Feedback->Progress(static_cast<double>(percent)))) return 1;
    m_Cancelled = true;
    throw std::runtime_error("KxOkstraProgress::Melde() canceled");
}
