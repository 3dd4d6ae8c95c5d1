#pragma once
// KxInstrumentEditDecision: the user completes an instrument record in the instrument editor before it is
// calibrated - a number the instrument table does not define starts from the standard instrument's values. The
// record is edited in place; the number is not editable. Confirmed only when the editor ended with OK. The asker may
// name the screen position of the editor's top-left corner.

#include "utilities/KxDecision.h"

#include <QPoint>
#include <optional>

class KxInstrument;

class KxInstrumentEditDecision : public KxDecision
{
public:
    /// The template id of the instrument editor.
    static constexpr unsigned kDialogId = 21720;

    explicit KxInstrumentEditDecision(KxInstrument& record)
        : KxDecision(kDialogId, QStringLiteral("Instrument")), m_record(record)
    {}
    KxInstrument& GetRecord() const { return m_record; }
    void SetTopLeft(const std::optional<QPoint>& topLeft) { m_topLeft = topLeft; }
    const std::optional<QPoint>& GetTopLeft() const { return m_topLeft; }

private:
    KxInstrument& m_record;
    std::optional<QPoint> m_topLeft;
};
