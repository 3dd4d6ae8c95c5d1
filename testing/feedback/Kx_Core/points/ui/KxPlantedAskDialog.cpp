// Planted for tools/check-feedback: the user interface hands the program's feedback on, which is its right.
#include "points/KxPlantedAsk.h"

int PlantedAskFromTheDialog(KxPlantedAsk& ask)
{
    return ask.AskHanded(1, KxFeedback::Default());
}
