#pragma once
// KxLeicaRowCheck: the check of a row of a Leica option sheet before the sheet takes it: its where text must be a
// word position "WI.ff-ll" within the word (5811), its condition a term whose word references lie within their
// words (5806 when it is no term, 5811 for a bad reference). Messages go to the user with module "Leica".

#include <QString>
#include <functional>

class KxLeicaRowCheck
{
public:
    /// 1 when both texts pass; else `showRow` (to bring the row to the front), the message and 0.
    static int Check(const QString& where, const QString& condition, bool gsi16, const std::function<void()>& showRow);
};
