// Planted for the check of inline message texts: two calls hand the feedback a text of words written here, the
// others do not.
#include "points/KxPlantedMessages.h"

void KxPlantedMessages::Run(KxFeedback& feedback, const QString& name)
{
    // feedback.Ask(kModule, 0, 1085, 0, QStringLiteral("A commented question is no call"));
    feedback.Ask(kModule, 0, 1085, 0, QStringLiteral("Der Punkt %s fehlt."), name);
    feedback.Note(kModule,
                  kxw::Format(QStringLiteral("Die Datei %s wurde "
                                             "übergangen."),
                              name));
    feedback.Ask(kModule, 0, 1085, 0, kMissingText, name);
    feedback.Ask(kModule, 0, 1085, 0, ModuleText(2210), name);
    feedback.Progress(QStringLiteral("%s"));
    Warn(QStringLiteral("Kx_Core"));
}
