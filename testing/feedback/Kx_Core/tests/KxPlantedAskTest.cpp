// Planted for tools/check-feedback: tests may take any feedback.
#include "points/KxPlantedAsk.h"

int PlantedAskFromATest(KxPlantedAsk& ask)
{
    return ask.AskOnce(1, KxFeedback::Default());
}
