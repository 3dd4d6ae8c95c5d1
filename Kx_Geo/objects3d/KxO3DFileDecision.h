#pragma once
// KxO3DFileDecision: the choice of the 3D objects file that the user's own load or save reads or writes: the
// suite's file dialog titled "3D-Objekte laden" (the file must exist) or "3D-Objekte speichern" (an existing file
// is overwritten or appended to), with the filter "Standard (*.O)", starting at the proposed path. The answer: the
// path and, for saving, the open mode (4 overwrite, 5 append); nobody choosing keeps the proposal unconfirmed.

#include "utilities/KxDecision.h"

class KxO3DFileDecision : public KxDecision
{
public:
    static constexpr unsigned kLoadTitle = 24500;
    static constexpr unsigned kSaveTitle = 24501;
    static constexpr unsigned kFilter = 24503;

    KxO3DFileDecision(bool saving, QString title, QString proposed)
        : KxDecision(saving ? kSaveTitle : kLoadTitle, std::move(title)), save(saving), path(std::move(proposed))
    {
    }

    const bool save;
    QString path;
    int openMode = 4;
};
