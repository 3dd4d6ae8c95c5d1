/*
 * Hands out the single forwarding instance, created by the first call.
 */
#include "framework/ui/KxProgramFeedback.h"

KxProgramFeedback& KxProgramFeedback::Get()
{
    static KxProgramFeedback program;
    return program;
}
