// A dialog of an upper library that reaches the project database past Kx_Draw/api/: tools/check-layers must refuse
// it; the include of the project face is allowed.
#include "api/KxProject.h"
#include "coorbase/KxCoorBase.h"
