#pragma once
// KxFindInst: a find window that wants to hear when the shared find settings change (the find and
// replace dialogs, the find bars of the editor program). KxFindData hands it the history and the six
// options; a window that only needs some of them ignores the rest.
//
// UI thread only.

#include <QString>
#include <array>

class KxFindInst
{
public:
    virtual ~KxFindInst() = default;
    /// The new history (entries each ended by the character 127, entry 0 the search text) and options.
    virtual void SetFindText(const QString& history, const std::array<int, 6>& options) = 0;
};
