// KxAxisGradientOutput: installs the program's drawing document as the sheet output of the gradient command
// (KxAxisGradientStart) when the user interface registers its resources.

#include "api/ui/KxSheetOutput.h"
#include "axis/KxAxisGradientStart.h"
#include "platform/KxResourceRegistry.h"

namespace kxaxisgradientoutput
{
/// The sheet type of a new gradient sheet.
constexpr unsigned kSheetType = 3;

KxDrawBase* Start(const double params[8], const QString& title)
{
    return KxSheetOutput::StartSheet(params, 1, kSheetType, title);
}
} // namespace kxaxisgradientoutput

KXW_REGISTER_RESOURCES(KxAxisGradientOutput)
{
    (void)r;
    KxAxisGradientStart::SetOutput(&kxaxisgradientoutput::Start, &KxSheetOutput::EndSheet);
}
