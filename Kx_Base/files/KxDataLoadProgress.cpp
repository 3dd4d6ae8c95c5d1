// KxDataLoadProgress: see the header.

#include "files/KxDataLoadProgress.h"

#include <algorithm>

namespace
{
// Shared by all loads; a maker set later does not reach progress objects already constructed,
// since it is asked only in the constructor.
KxDataLoadProgress::DisplayMaker g_dataLoadDisplayMaker = nullptr;
} // namespace

KxDataLoadProgress::DisplayMaker KxDataLoadProgress::SetDisplayMaker(DisplayMaker maker)
{
    DisplayMaker previous = g_dataLoadDisplayMaker;
    g_dataLoadDisplayMaker = maker;
    return previous;
}

KxDataLoadProgress::KxDataLoadProgress(unsigned textId)
{
    // With no maker or id 0 the display stays null, and Show then does nothing.
    if (g_dataLoadDisplayMaker && textId != 0)
        m_pDisplay = g_dataLoadDisplayMaker(textId);
}

KxDataLoadProgress::~KxDataLoadProgress() = default;

void KxDataLoadProgress::BeginScope(int scope, int64_t lines)
{
    m_nScope = scope;
    m_nLines = lines;
    Show(scope * 25.0);
}

void KxDataLoadProgress::ShowLines(int64_t linesRead)
{
    // An unknown line count leaves the bar at the scope's start and avoids a division by zero.
    if (m_nLines <= 0)
        return;
    // Scope 1 with 50 of 200 lines gives (1 + 0.25) * 25 = 31.25; surplus lines stop at the
    // scope's end.
    const double share = std::clamp(double(linesRead) / double(m_nLines), 0.0, 1.0);
    Show((m_nScope + share) * 25.0);
}

void KxDataLoadProgress::Show(double percent)
{
    // Loading is not broken off: a store read half would be taken for the whole.
    if (m_pDisplay)
        m_pDisplay->Show(percent);
}
