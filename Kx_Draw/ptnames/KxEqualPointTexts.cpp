// The strings of the equal-point tasks; the registration also installs the list commands' link of the project.

#include "ptnames/KxEqualPointTexts.h"

#include "coorbase/KxEqualListLink.h"
#include "platform/KxResourceRegistry.h"
#include "ptnames/KxEqualPoints.h"

namespace kxequaltexts
{
/// The list commands of the project run the list-only form of the tasks.
class ListLink : public KxEqualListLink
{
public:
    // The task object lives for this one call, so its working store and groups are gone when the
    // list is done. A nonzero positions compares positions, zero compares names.
    int ListEqualPoints(KxCoorBase& project, int positions, KxFeedback& feedback) override
    {
        KxEqualPoints task(project, positions ? KxEqualPoints::kPositions : KxEqualPoints::kNames);
        return task.ListOnly(feedback);
    }
};
} // namespace kxequaltexts

KXW_REGISTER_RESOURCES(KxEqualPointTexts)
{
    // Static because Install receives its address: a link local to this function would be
    // destroyed while the project's list commands still refer to it. It has no state of its own,
    // so one object serves all projects.
    static kxequaltexts::ListLink link;
    KxEqualListLink::Install(&link);
    using namespace kxequaltexts;
    // KxEqualPoints asks its questions under the tag "NameDlg" with the ids used here, so tag and
    // ids have to stay in step with those calls.
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, kCancelText, QStringLiteral("Abbrechen"));
    r.AddString(module, kNothingToMean,
                QString::fromUtf8("Zur Mittelbildung muss wenigstens ein Punkt ausgewählt werden (Häkchen setzen) "
                                  "oder die Wertigkeit in Lage bzw. Höhe ist nicht ausreichend."));
    r.AddString(module, kRedundantLines,
                QString::fromUtf8("Durch die Mittelung von Punkten sind redundante Linien entstanden. In der "
                                  "Linien-Verwaltung können redundante Linien selektiert und dann gelöscht werden."));
    // ConfirmChecks supplies the number. In the questions the parts after the bars are the
    // answers, and the callers go on only on answer 1, so the answer that proceeds has to stay
    // first.
    r.AddString(module, kUncheckedDeleted,
                QString::fromUtf8("%d Punkte sind ohne Häkchen und werden daher gelöscht. Wollen Sie "
                                  "fortfahren?|&Fortfahren|&Abbrechen"));
    r.AddString(module, kHeightModes, QString::fromUtf8("mittlere Höhe|kleinste Höhe|größte Höhe"));
    r.AddString(module, kHeightMeanText, QString::fromUtf8("&Höhenmittel"));
    r.AddString(module, kListTitles,
                QString::fromUtf8("Gruppe   |Punktname   |Rechtswert   |Hochwert     |D-Lage |Höhe      |D-Höhe   "
                                  "|Code "));
    r.AddString(module, kNewNameTitle, QStringLiteral("Neuer Name"));
    r.AddString(module, kNoneChecked,
                QString::fromUtf8("Es wurde kein Punkt mit einem Häkchen versehen.\n\nSollen sie alle gelöscht "
                                  "werden?|&Ja|&Nein"));
    // The horizontal difference comes first and the height difference second, as MergeGroup passes
    // them. Swapping the two in a translation would exchange the values without any error.
    r.AddString(module, kLargeDeviation,
                QString::fromUtf8("Die Mittelung zeigt große Abweichungen:\n\nMaximale Lagedifferenz %.3f (m)\n"
                                  "Maximale Höhendifferenz %.3f (m)\n\nWollen Sie die Mittelung wirklich "
                                  "durchführen?|&Ja|&Lieber nicht"));
    // Same order of values, but here they are the largest over all checked rows, asked once by
    // MergeAllGroups.
    r.AddString(module, kLargeDeviations,
                QString::fromUtf8("Die Mittelungen zeigen große Abweichungen:\n\nMaximale Lagedifferenz %.3f (m)\n"
                                  "Maximale Höhendifferenz %.3f (m)\n\nWollen Sie alle Mittelungen wirklich "
                                  "durchführen?|&Ja|&Lieber nicht"));
    r.AddString(module, kRemarks, QString::fromUtf8("Mittel|Name neu|Gelöscht"));
    r.AddString(module, kNamesLeft,
                QString::fromUtf8("Es wurden noch gleiche Punktnamen gefunden.\n\nSie können die gleichen "
                                  "Punktnamen in einem nächsten Durchlauf bereinigen."));
    // Answer 1 makes GroupByPosition ask for the tolerances again; any other answer ends the task.
    r.AddString(module, kNoEqualPos,
                QString::fromUtf8("Es wurden keine lagegleichen Punkte gefunden.\n\nVielleicht sind die Toleranzen "
                                  "zu eng gewählt.|&Neuer Versuch|&Abbrechen"));
    r.AddString(module, kPointMeanText, QStringLiteral("&Punktmittel"));
    r.AddString(module, kPositionMeanText, QStringLiteral("&Lagemittel"));
    r.AddString(module, kOkText, QStringLiteral("OK"));
}
