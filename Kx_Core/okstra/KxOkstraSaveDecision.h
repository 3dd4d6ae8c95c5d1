#pragma once
// KxOkstraSaveDecision: the save dialog "Speichere OKSTRA-Daten" (8020) of an OKSTRA file written as a coordinate
// file. It shows the codes collected (the file's count maps) and is answered in the file itself: the dialog replaces
// the code maps of points, lines and areas with the meanings and export flags chosen, sets the schema version, the
// feature meaning list and the metadata on the file, and sets `accepted` here. A feedback without dialogs leaves it
// unaccepted, and nothing is written.

#include "utilities/KxDecision.h"

#include <QString>

class KxOkstraFile;

class KxOkstraSaveDecision : public KxDecision
{
public:
    static constexpr unsigned kDialogId = 8020;

    explicit KxOkstraSaveDecision(KxOkstraFile& file)
        : KxDecision(kDialogId, QStringLiteral("Speichere OKSTRA-Daten")), m_file(file)
    {
    }

    /// The file written: its count and code maps, versions and metadata.
    KxOkstraFile& GetFile() const { return m_file; }

    bool accepted = false;

private:
    KxOkstraFile& m_file;
};
