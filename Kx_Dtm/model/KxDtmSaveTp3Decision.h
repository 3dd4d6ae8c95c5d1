#pragma once
// KxDtmSaveTp3Decision: what a TP3 export of the terrain model asks before writing - whether the project's
// polylines go along and which project points become the control points of the project's localisation. The TP3
// export dialog shows it for the file and the project. The answer: the polylines flag, the control points flag and
// the chosen control points (project point indices, in the dialog's list order); nothing chosen while nobody
// decides.

#include "utilities/KxDecision.h"

#include <cstdint>
#include <vector>

class KxProject;

class KxDtmSaveTp3Decision : public KxDecision
{
public:
    /// The template id of the TP3 export dialog.
    static constexpr unsigned kDialogId = 18330;

    KxDtmSaveTp3Decision(QString filePath, KxProject& ofProject)
        : KxDecision(kDialogId, QString::fromUtf8("Speichere DGM als Topcon TP3 Projekt")), path(std::move(filePath)),
          project(ofProject)
    {
    }

    QString path;
    KxProject& project;
    bool withPolylines = false;
    bool withControlPoints = false;
    std::vector<std::int64_t> controlPoints;
};
