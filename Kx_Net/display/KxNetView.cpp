/*
 * Keeps one set of view settings, loaded on first use and then shared by the show flags, the
 * colour decision and the drawing.
 */
#include "display/KxNetView.h"

#include "display/KxNetViewDecision.h"
#include "network/KxNetwork.h"
#include "platform/KxTrace.h"
#include "utilities/KxFeedback.h"

#include <algorithm>

const KxNetViewSettings& KxNetView::Settings(int networkKind)
{
    if (!m_loaded) {
        m_settings.Load(networkKind, m_store);
        m_loaded = true;
    }
    return m_settings;
}

void KxNetView::SetViewShow(const int show[KxNetViewSettings::kElements], int networkKind)
{
    // Loading comes first: done later, it would overwrite the flags copied here.
    Settings(networkKind);
    std::copy(show, show + KxNetViewSettings::kElements, m_settings.show);
}

void KxNetView::GetViewShow(int show[KxNetViewSettings::kElements], int networkKind)
{
    const KxNetViewSettings& settings = Settings(networkKind);
    std::copy(settings.show, settings.show + KxNetViewSettings::kElements, show);
}

int KxNetView::SetViewColors(int networkKind, std::uint32_t background, KxFeedback& feedback)
{
    KxNetViewDecision decision(networkKind, background);
    feedback.Decide(decision);
    if (!decision.accepted) return 0;
    m_settings = decision.settings;
    // Marks the settings as loaded, or the next call of Settings could replace the accepted ones
    // with those of the store.
    m_loaded = true;
    return 1;
}

int KxNetView::Draw(kxw::DC& dc, const KxNetwork* network, bool locked, const KxNetDrawRequest& request)
{
    // No network, like a locked one below, counts as drawn to the end, since 0 means cancelled.
    if (!network) return 1;
    if (kxw::IsTraceOn())
        kxw::Trace(QStringLiteral("Net.Draw: Type=%d m_bLocked=%d"), static_cast<int>(network->GetType()),
                   locked ? 1 : 0);
    if (locked) return 1;
    return KxNetDrawing::Draw(dc, *network, Settings(static_cast<int>(network->GetType())), request);
}
