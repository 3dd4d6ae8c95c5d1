#pragma once
// KxEdbsDecision: the import sheet "EDBS Punktimport" (dialog 6700) of an EDBS file - the statuses the file offers
// (KxEdbsStatii), the name composition and the chosen position and height status. The answer that stands when
// nobody decides is the stored or default composition with the first position status and the first height status.
// Apply checks the answer as the sheet does and gives the file its options.

#include "edbs/KxEdbsFile.h"
#include "edbs/KxEdbsStatii.h"
#include "utilities/KxDecision.h"

class KxEdbsDecision : public KxDecision
{
public:
    static constexpr unsigned kDialogId = 6700;
    static constexpr unsigned kNameText = 6704;
    /// The settings section of the sheet (the user's own file).
    static constexpr int kSettingsScope = 1;
    static QString Section() { return QStringLiteral("EdbsFileDialog"); }

    KxEdbsDecision(QString path, KxEdbsStatii found);

    QString path;
    KxEdbsStatii statii;
    /// Name parts (0 none, 1 NBZ, 2 PAT, 3 PNR) and the separators after the first two.
    std::array<int, 3> parts{1, 2, 3};
    std::array<QString, 2> separators{QStringLiteral("-"), QStringLiteral("-")};
    /// The chosen entries of the status tables; a height index past the table (or negative) imports no heights.
    int positionIndex = 0;
    int heightIndex = 0;

    /// The name of the sample record with the answer's composition.
    QString PreviewName() const;
    /// Checks the answer: the name must use PNR and fit `nameMaxLen` (message 6704 with it), the position status
    /// must be in the table (message 6701 with the path). With `messages` the refusal is asked there. True with the
    /// options set.
    bool Apply(int nameMaxLen, KxFeedback* messages, KxEdbsFile::Options& options) const;
};
