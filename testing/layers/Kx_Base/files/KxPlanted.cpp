// A computation source that includes a dialog header: tools/check-layers must refuse it.
#include "framework/ui/KxDialog.h"
