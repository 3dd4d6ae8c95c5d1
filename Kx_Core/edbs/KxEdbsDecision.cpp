/*
 * Turns the answer of the EDBS import sheet into the options KxEdbsFile reads with. The
 * constructor takes over the path and the statuses found in the file; the public composition and
 * index fields then carry the answer, and Apply checks them before it copies anything.
 */
#include "edbs/KxEdbsDecision.h"

#include "platform/KxResourceRegistry.h"
#include "utilities/KxFeedback.h"

#include <algorithm>

namespace
{
constexpr unsigned kEdbsDecisionPicture = 1090;
} // namespace

KXW_REGISTER_RESOURCES(KxEdbsDecision)
{
    r.AddString(QStringLiteral(KXW_MODULE_NAME), KxEdbsDecision::kNameText,
                QString::fromUtf8("Die Definition des Punktnamens ist ungültig.\n\nDer Name darf nicht länger als %d "
                                  "Zeichen sein und das Feld PNR muss verwendet werden."));
    r.AddString(QStringLiteral(KXW_MODULE_NAME), KxEdbsStatii::kOtherStartText,
                QString::fromUtf8("Die Lagedaten der Punkte beginnen nicht in Spalte 110 wie üblich. Soll ein Versuch "
                                  "ab Spalte 106 gestartet werden?|&Ja|&Nein"));
}

KxEdbsDecision::KxEdbsDecision(QString filePath, KxEdbsStatii found)
    : KxDecision(kDialogId, QStringLiteral("EDBS Punktimport")), path(std::move(filePath)), statii(std::move(found))
{
}

QString KxEdbsDecision::PreviewName() const
{
    return KxEdbsFile::BuildName(statii.sample, parts, separators).trimmed();
}

bool KxEdbsDecision::Apply(int nameMaxLen, KxFeedback* messages, KxEdbsFile::Options& options) const
{
    const QString module = QStringLiteral("EDBS");
    const bool usesNumber = std::find(parts.begin(), parts.end(), 3) != parts.end();
    // The length is measured on the sample's name without its padding: the default composition
    // gives at most 4+1+1+1+5 = 12 characters, so a limit of 12 passes.
    if (!usesNumber || PreviewName().size() > nameMaxLen) {
        if (messages)
            messages->Ask(module, kDialogId, kEdbsDecisionPicture, 0, kNameText, static_cast<qint64>(nameMaxLen));
        return false;
    }
    // An empty table is refused here too, since index 0 is already past its end; `options` is
    // still untouched.
    if (positionIndex < 0 || positionIndex >= static_cast<int>(statii.positions.size())) {
        if (messages)
            messages->Ask(module, kDialogId, kEdbsDecisionPicture, 0, KxEdbsFile::kNoEdbsText, path);
        return false;
    }
    options.parts = parts;
    options.separators = separators;
    options.positionStatus = statii.positions[static_cast<std::size_t>(positionIndex)].status;
    // Unlike the position, a height index outside the table is a valid answer: it gives status 0,
    // which makes Read skip the heights.
    const bool withHeights = heightIndex >= 0 && heightIndex < static_cast<int>(statii.heights.size());
    options.heightStatus = withHeights ? statii.heights[static_cast<std::size_t>(heightIndex)].status : 0;
    options.dataStart = statii.dataStart;
    return true;
}
