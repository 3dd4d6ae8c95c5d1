/*
 * Turns the counts copied at construction, indexed by instrument number, into the list of found
 * numbers and the starting number.
 */
#include "calib/KxInstrNumberDecision.h"

#include "tachy/KxTachyTexts.h"

#include <QStringList>

KxInstrNumberDecision::KxInstrNumberDecision(const Counts& counts)
    : KxDecision(kDialogId, QStringLiteral("Instrument")), m_counts(counts)
{}

QString KxInstrNumberDecision::FoundText() const
{
    QStringList numbers;
    for (size_t n = 0; n < m_counts.size(); ++n)
        if (m_counts[n] > 0) numbers << QString::number(n);
    // Counts 0, 3, 0, 2 from index 0 give "1, 3" after the label.
    return kxtachy::Text(21784) + numbers.join(QStringLiteral(", "));
}

int KxInstrNumberDecision::FirstNumber() const
{
    for (size_t n = 0; n < m_counts.size(); ++n)
        if (m_counts[n] > 0) return static_cast<int>(n);
    // With nothing counted, 1 is the lowest number IsValidNumber accepts.
    return 1;
}
