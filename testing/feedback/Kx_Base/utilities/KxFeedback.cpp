// Planted for tools/check-feedback: the feedback's own source defines Default() and may name it.
#include "utilities/KxFeedback.h"

KxFeedback& KxFeedback::Default()
{
    return KxServices::Get().GetFeedback();
}
