#pragma once
// KxAccessDecision: the Access table sheet (dialog 6760, "Access-Datenbank einlesen" or "... schreiben") of a
// KxAccessFile: the stored settings to start from, the file whose open database the sheet lists, and whether it
// reads. The answer is the settings the sheet ends with; nobody deciding leaves the stored ones and refuses.

#include "access/KxAccessSettings.h"
#include "utilities/KxDecision.h"

class KxAccessFile;

class KxAccessDecision : public KxDecision
{
public:
    static constexpr unsigned kDialogId = 6760;

    KxAccessDecision(KxAccessFile* file, bool reading, const KxAccessSettings& stored)
        : KxDecision(kDialogId, reading ? QStringLiteral("Access-Datenbank einlesen")
                                        : QStringLiteral("Access-Datenbank schreiben")),
          file(file), reading(reading), settings(stored)
    {}

    KxAccessFile* file;
    bool reading;
    KxAccessSettings settings;
};
