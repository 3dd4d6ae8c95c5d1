#pragma once
// KxNetView: the network view state a project's network facade keeps - the eleven colours and show flags, read from
// the user's settings on the first drawing after a new network (load, merge, set-up or plan call Reset), changed by
// the user in the "Network Display" dialog (SetViewColors, a decision through the feedback) or switched for a
// preview (SetViewShow / GetViewShow), and the drawing of the network with them. The user's settings are those
// handed in by the facade that owns the view (none: the defaults). UI thread only.

#include "display/KxNetDrawing.h"
#include "display/KxNetViewSettings.h"

#include <QString>

#include <cstdint>

class KxFeedback;
class KxNetwork;
class KxPersistence;

namespace kxw
{
class DC;
}

class KxNetView
{
public:
    /// The view reads its colours and flags from `settings` (not owned; null: the defaults).
    explicit KxNetView(KxPersistence* settings = nullptr) : m_store(settings) {}

    /// The settings are read again on the next use.
    void Reset() { m_loaded = false; }
    bool IsLoaded() const { return m_loaded; }
    /// The settings, read for the network kind (1 vertical, 2 plan, 3 spatial, 0 none) when not loaded yet.
    const KxNetViewSettings& Settings(int networkKind);

    /// The show flags in and out (the settings read first, so that the flags set stay for the next drawing).
    void SetViewShow(const int show[KxNetViewSettings::kElements], int networkKind);
    void GetViewShow(int show[KxNetViewSettings::kElements], int networkKind);
    /// The "Network Display" dialog for the kind over the view's background (KxNetViewDecision); on OK takes its
    /// colours and flags and returns 1, else 0.
    int SetViewColors(int networkKind, std::uint32_t background, KxFeedback& feedback);

    /// Draws the network (null: none, 1); traces "Net.Draw: Type=%d m_bLocked=%d" and draws nothing while locked.
    /// 0 when the drawing was cancelled, else 1.
    int Draw(kxw::DC& dc, const KxNetwork* network, bool locked, const KxNetDrawRequest& request);
    /// The tooltip of the network in the view: always empty.
    static QString GetTipText(double, double, double) { return QString(); }

private:
    KxPersistence* m_store = nullptr;
    KxNetViewSettings m_settings;
    bool m_loaded = false;
};
