#pragma once
// KxBkTempDialog: a temporary background stripe over columns (dialog 3110 "Farbstreifen im Hintergrund").
#include "editor/ui/KxBkStripeDialog.h"
class KxBkTempDialog : public KxBkStripeDialog::Of<3110, KxBkStripeDialog::kColumns>
{
public:
    using Of::Of;
};
