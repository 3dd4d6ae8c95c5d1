#pragma once
// KxAxisGedoDecision: the name of an alignment read from a Trimble GEDO pair (dialog 18035, "Achse im GEDO-Format
// laden"): the files hold no name, so the user names the alignment. The decision carries the proposed name (the
// file name without extension), which stands when nobody decides; a name that KxAxis::CheckName refuses (empty,
// or holding "," ";" "?" "*") is not taken.

#include "utilities/KxDecision.h"

#include <QString>

class KxAxisGedoDecision : public KxDecision
{
public:
    static constexpr unsigned kDialogId = 18035;
    /// The longest name the dialog takes.
    static constexpr int kNameLength = 16;

    explicit KxAxisGedoDecision(const QString& proposal);

    /// The answer: the alignment's name.
    QString name;
};
