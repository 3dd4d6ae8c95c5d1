#pragma once
// KxMasDecision: the column ranges of a MAS80 file that the user confirms in "Import MAS80" or "Export MAS80"
// (dialog 6720) before the file is read or written; the answer stands when nobody decides.

#include "mas/KxMasColumns.h"
#include "utilities/KxDecision.h"

class KxMasDecision : public KxDecision
{
public:
    static constexpr unsigned kDialogId = 6720;

    KxMasDecision(bool reading, const KxMasColumns& shown)
        : KxDecision(kDialogId, reading ? QStringLiteral("Import MAS80") : QStringLiteral("Export MAS80")),
          columns(shown), m_reading(reading)
    {
    }

    bool IsReading() const { return m_reading; }
    /// The ranges shown; the answer when the dialog was confirmed.
    KxMasColumns columns;

private:
    bool m_reading;
};
