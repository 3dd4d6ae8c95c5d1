#pragma once
// KxRecordKeyEvent: a plain editing step of a macro (type codes 1 to 45 and 48 to 72): the command's code and one
// 16-bit value (the state after the toggle for codes 1 to 5, the character code for code 20, else 0). Its line is
// "%d+%d" (code, value) with the remark after the character 3; the macro reader makes these steps itself, so Parse
// only takes the remark.
//
// UI thread only.

#include "editor/KxRecordEvent.h"

#include <QString>
#include <cstdint>

class KxRecordKeyEvent : public KxRecordEvent
{
public:
    static constexpr std::uint8_t kCharacter = 20;

    explicit KxRecordKeyEvent(std::uint8_t type = kCharacter, std::uint16_t value = 0);

    QString Format() override;
    void CopyTo(KxRecordEvent& event) const override;

    /// The character of a code-20 step as macro lists show it: the character itself, "<#%d>" below 32.
    QString DisplayText() const;

    /// The label of a type code in macro lists (empty for an unassigned one).
    static QString Label(std::uint8_t code);
    /// The event column of a step in macro lists: its label, for a character "CHARACTER (" the character ")".
    static QString StepText(const KxRecordEvent& step);

    std::uint16_t m_Value = 0;
};
