#pragma once
// KxUmfEvent: the macro event "EditUmf" (type code 90), a line reformatting: the name of the reformatting and the range
// (0 whole text, 1 selection, 2 marked lines). The fields are reached by their index (KxFieldEvent).
//
// UI thread only.

#include "editor/KxFieldEvent.h"

class KxUmfEvent : public KxFieldEvent
{
public:
    static constexpr std::uint8_t kType = 90;

    KxUmfEvent();

protected:
    /// The recipe's name is taken without its trailing blanks.
    void TakeText(int field, const QString& text) override;
};
