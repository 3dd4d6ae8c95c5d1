#pragma once
// KxBoldEditBox: the history edit box (KxEditBox) with a bold font.

#include "framework/ui/KxEditBox.h"

class KxBoldEditBox : public KxEditBox
{
public:
    KxBoldEditBox() { m_bBold = 1; }
};
