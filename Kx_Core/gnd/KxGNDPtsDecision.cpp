/*
 * Turns defaults, stored settings and the file's own coordinate systems into a choice of point
 * items, and passes that choice to the GND file. The constructor sizes the item list, Load fills
 * it, and Apply either hands it over or refuses.
 */
#include "gnd/KxGNDPtsDecision.h"

#include "files/KxPersistence.h"
#include "gnd/KxGNDFile.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxFeedback.h"

#include <QStringList>

KXW_REGISTER_RESOURCES(KxGNDPtsDecision)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, KxGNDPtsDecision::kNoNameText,
                QString::fromUtf8("Bitte ordnen Sie dem Punktnamen ein Element der GND-Daten (z.B. Punktadresse) zu."));
}

// The list takes its length from the file's assignment and starts with zeros, so Apply refuses
// until Load or the caller sets slot 0. The file is kept by pointer and must outlive this object.
KxGNDPtsDecision::KxGNDPtsDecision(KxGNDFile* gndFile)
    : KxDecision(kDialogId, QStringLiteral("Punkte aus GND-Edit (DB AG) laden")), file(gndFile),
      items(gndFile->GetAssignment().size(), 0)
{
}

void KxGNDPtsDecision::Load(KxPersistence* persist, bool checkSystems)
{
    horizontal = QStringLiteral("ER0");
    height = QStringLiteral("R00");
    std::fill(items.begin(), items.end(), 0);
    items[0] = kPointAddress;
    items[1] = kPointKind;
    if (items.size() > 2) items[2] = kStation;
    if (persist) {
        persist->LoadKey(kSettingsScope, Section(), QStringLiteral("LSYS"), &horizontal);
        persist->LoadKey(kSettingsScope, Section(), QStringLiteral("HSYS"), &height);
        // The list's length decides which keys are read: with 4 entries, ITEM0 to ITEM3.
        for (std::size_t i = 0; i < items.size(); ++i) {
            qint32 item = items[i];
            persist->LoadKey(kSettingsScope, Section(), QStringLiteral("ITEM%1").arg(i), &item);
            items[i] = item;
        }
    }
    // Without the check, system codes stay even if the file has no such system.
    if (!checkSystems) return;
    QStringList horizontalSystems, heightSystems;
    file->GetPtCoordSystems(horizontalSystems, heightSystems);
    if (!horizontalSystems.contains(horizontal)) horizontal = horizontalSystems.front();
    if (!heightSystems.contains(height)) height = heightSystems.front();
}

int KxGNDPtsDecision::Apply(KxFeedback* messages)
{
    // Only slot 0 decides; zeros in later slots are accepted.
    if (!items.empty() && items[0] != 0) {
        file->SetParameters(&items, horizontal, height);
        return 1;
    }
    if (messages) messages->Ask(QStringLiteral("GNDFile"), kDialogId, 1085, 0, kNoNameText);
    return 0;
}
