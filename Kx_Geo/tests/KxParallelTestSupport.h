#pragma once
// KxParallelTestSupport: the project database's own source of parallels, under the name the parallel tests derive
// their doubles from.

#include "coorbase/KxCoorParallelSource.h"

namespace kxparalleltest
{
using CoorLineSource = KxCoorParallelSource;
} // namespace kxparalleltest
