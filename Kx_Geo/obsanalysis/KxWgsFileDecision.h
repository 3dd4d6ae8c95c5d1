#pragma once
// KxWgsFileDecision: the WGS point file to load or save and its file type, asked in the dialog "WGS-Punkte laden"
// or "WGS-Punkte speichern" (obsanalysis/ui/KxWgsFileDialog). Loading may ask for a report of the import, saving
// for the selected points only and for appending to the file. A decision that nobody takes loads and saves
// nothing (accepted stays false).

#include "utilities/KxDecision.h"

class KxWgsFileDecision : public KxDecision
{
public:
    static constexpr unsigned kLoadDialogId = 21297;
    static constexpr unsigned kSaveDialogId = 21298;

    /// path: the file offered; mode 1 WGS 84 coordinates, 0 those of the local ellipsoid (shown in the title).
    KxWgsFileDecision(bool save, QString path, int mode)
        : KxDecision(save ? kSaveDialogId : kLoadDialogId,
                     save ? QStringLiteral("WGS-Punkte speichern") : QStringLiteral("WGS-Punkte laden")),
          save(save), path(std::move(path)), mode(mode)
    {}

    const bool save;
    /// The file: offered, and the answer when accepted.
    QString path;
    const int mode;
    /// The file type chosen; 0 none (the registry's preset type).
    unsigned fileType = 0;
    bool report = false;       ///< loading: list the import
    bool selectedOnly = false; ///< saving: only the selected points
    bool append = false;       ///< saving: append to the file instead of writing it anew
    bool accepted = false;
};
