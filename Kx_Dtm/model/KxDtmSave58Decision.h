#pragma once
// KxDtmSave58Decision: the options of an REB export of the terrain model (dialog 18300 "DGM auf Datenart 058
// ausgeben"): the horizon written into every 058 and 049 record and the layout of the 049 line records. A decision
// that nobody takes writes nothing (accepted stays false).

#include "utilities/KxDecision.h"

class KxDtmSave58Decision : public KxDecision
{
public:
    static constexpr unsigned kDialogId = 18300;

    /// path: the file to write, shown by nobody but kept by the dialog.
    explicit KxDtmSave58Decision(QString filePath)
        : KxDecision(kDialogId, QString::fromUtf8("DGM auf Datenart 058 ausgeben")), path(std::move(filePath))
    {
    }

    QString path;
    /// The answer: true when the user confirmed, with the horizon (0 to 99) and the 049 layout (0 none, 1
    /// connected lines, 2 single lines).
    bool accepted = false;
    int horizon = 10;
    int layout = 0;
};
