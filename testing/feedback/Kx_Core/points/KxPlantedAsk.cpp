// Planted for tools/check-feedback: a computation that takes the program's feedback itself.
#include "points/KxPlantedAsk.h"

int KxPlantedAsk::AskHanded(int report, KxFeedback& feedback)
{
    KxFeedback& handed = feedback;  // a local reference is no parameter default
    const QString text = QStringLiteral("// KxFeedback::Default() inside a text is no call");
    /* KxFeedback::Default() in a block comment is not read */
    return report ? int(KxFeedback::Default().Ask(QStringLiteral("Planted"), 0, 1105, 0, text)) : int(handed.Progress(0.0));
}
