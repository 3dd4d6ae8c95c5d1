#pragma once
// KxBkLayerDialog: a temporary background stripe over lines (dialog 3111 "Farbstreifen im Hintergrund").
#include "editor/ui/KxBkStripeDialog.h"
class KxBkLayerDialog : public KxBkStripeDialog::Of<3111, KxBkStripeDialog::kLines>
{
public:
    using Of::Of;
};
