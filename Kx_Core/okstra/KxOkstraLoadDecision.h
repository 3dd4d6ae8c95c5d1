#pragma once
// KxOkstraLoadDecision: the load dialog "Lade OKSTRA-Daten" (8000) of an OKSTRA file read as a coordinate file. It
// shows what the pre-read counted (the file's count maps) and is answered in the file itself: the dialog replaces the
// code maps of points, lines and areas with the user's choice of meanings and codes, and sets `accepted` and the
// storage scope of new object types here. A feedback without dialogs leaves it unaccepted, and nothing is read.

#include "utilities/KxDecision.h"

#include <QString>

class KxOkstraFile;

class KxOkstraLoadDecision : public KxDecision
{
public:
    static constexpr unsigned kDialogId = 8000;

    KxOkstraLoadDecision(KxOkstraFile& file, int typeScope)
        : KxDecision(kDialogId, QStringLiteral("Lade OKSTRA-Daten")), typeScope(typeScope), m_file(file)
    {
    }

    /// The file read: its versions, metadata, extent, count and code maps.
    KxOkstraFile& GetFile() const { return m_file; }

    bool accepted = false;
    /// Settings scope of new object types (4 temporary ... 1 global).
    int typeScope;

private:
    KxOkstraFile& m_file;
};
