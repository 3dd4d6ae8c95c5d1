#pragma once
// KxGNDPtsDecision: the points dialog of a GND-Edit import (dialog 7430, "Punkte aus GND-Edit (DB AG) laden"): the
// horizontal and height system of the positions and heights to take, and the item of the GND data that becomes the
// point name, the code and each attribute. Its stored form is section "GNDPtsDialog" (LSYS, HSYS, ITEM0, ITEM1, ...).
// Apply hands the choice to the file; without an item for the name nothing is applied (message 7435 when asked).

#include "utilities/KxDecision.h"

#include <QString>
#include <vector>

class KxFeedback;
class KxGNDFile;
class KxPersistence;

class KxGNDPtsDecision : public KxDecision
{
public:
    static constexpr unsigned kDialogId = 7430;
    static constexpr unsigned kNoNameText = 7435;
    static constexpr int kSettingsScope = 1;
    static QString Section() { return QStringLiteral("GNDPtsDialog"); }
    /// The item codes: 0 none, 1 to 7 of the point address, 21 to 24 of its position, 31 to 34 of its height.
    static constexpr int kPointAddress = 1;
    static constexpr int kPointKind = 2;
    static constexpr int kStation = 4;

    explicit KxGNDPtsDecision(KxGNDFile* file);

    /// The defaults ("ER0", "R00", name the point address, code the point kind, attribute 1 the station), then the
    /// stored keys; with `checkSystems` a stored system the file lacks becomes the file's first.
    void Load(KxPersistence* persist, bool checkSystems);
    /// Hands the assignment and the systems to the file; 0 (and, with `messages`, message 7435) without a name item.
    int Apply(KxFeedback* messages);

    KxGNDFile* file;
    std::vector<int> items;
    QString horizontal;
    QString height;
};
