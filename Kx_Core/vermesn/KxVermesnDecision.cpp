/*
 * Holds which Verm.esn element belongs to the point name, the code and each attribute, stores this
 * as settings and checks it against the points. Index 0 of the assignment is the name, 1 the code
 * and n + 2 the attribute n counted from 0; the defaults, the ITEM keys and AcceptValues share
 * this layout. The value 0 means no element. Accept first demands an element for the name, then
 * tests names and values.
 */
#include "vermesn/KxVermesnDecision.h"

#include "files/KxPersistence.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxResourceRegistry.h"
#include "points/KxPointArray.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <utility>

namespace
{
/// The numeric elements: Punktnummer, Station, MP, MH and OSKA.
bool VermesnDecisionIsNumeric(int element)
{
    return element == 1 || element == 2 || element == 11 || element == 12 || element == 13;
}

/// True when the text reads as the element's number (an empty text stores no number).
bool VermesnDecisionReads(const QString& text, int element)
{
    if (text.trimmed().isEmpty())
        return true;
    int error = 0;
    // Only the error matters, the number itself is dropped. Elements 1 and 2 are read as
    // floating-point numbers, 11 to 13 as integers.
    if (element == 1 || element == 2)
        GetDouble(text, 0, 0, 0, &error);
    else
        GetInt(text, 0, 0, &error);
    return error == 0;
}

QString VermesnDecisionKey(int item)
{
    // Part of the stored settings: a changed pattern would no longer find assignments saved
    // before.
    return QStringLiteral("ITEM%1").arg(item);
}
} // namespace

KXW_REGISTER_RESOURCES(KxVermesnDecision)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, KxVermesnDecision::kNameNumberText,
                QString::fromUtf8("Der Punktname %s kann nicht korrekt in einen Verm.esn Zahlenwert (Punktnummer) "
                                  "konvertiert werden. Sollen die Punkte trotzdem gespeichert werden?|&Ja|&Lieber "
                                  "nicht"));
    r.AddString(module, KxVermesnDecision::kValueNumberText,
                QString::fromUtf8("Der Punktcode oder das Attribut %s kann nicht korrekt in einen Verm.esn Zahlenwert "
                                  "(Punktnummer) konvertiert werden. Sollen die Punkte trotzdem gespeichert "
                                  "werden?|&Ja|&Lieber nicht"));
    r.AddString(module, KxVermesnDecision::kNoNameText,
                QString::fromUtf8("Bitte ordnen Sie dem Punktnamen ein Verm.esn-Element (z.B. Punktnummer) zu."));
}

const QString& KxVermesnDecision::Module()
{
    static const QString module = QStringLiteral("VermESN");
    return module;
}

KxVermesnDecision::KxVermesnDecision(QString filePath, bool forReading, std::vector<QString> keyPrefixes,
                                     std::int64_t count)
    : KxDecision(kDialogId, QStringLiteral("Verm.esn-Format")), path(std::move(filePath)), reading(forReading),
      prefixes(std::move(keyPrefixes)), records(count), assignment(DefaultAssignment())
{
}

std::vector<int> KxVermesnDecision::DefaultAssignment()
{
    // With ten attributes there are twelve entries, zero meaning unassigned. Index 2 requires at
    // least one attribute.
    std::vector<int> items(static_cast<std::size_t>(KxObjectTypes::GetMaxAtt() + 2), 0);
    items[0] = 1;
    items[1] = 9;
    items[2] = 2;
    return items;
}

void KxVermesnDecision::Load(KxPersistence* persist)
{
    assignment = DefaultAssignment();
    applyKey = 1;
    previewRecord = 1;
    if (!persist)
        return;
    for (std::size_t item = 0; item < assignment.size(); ++item) {
        int element = assignment[item];
        persist->LoadKey(kSettingsScope, Section(), VermesnDecisionKey(static_cast<int>(item)), &element);
        // A stored value outside 0 to 21 becomes 0, not the default: 25 for ITEM0 leaves the name
        // without an element, and Accept then refuses.
        assignment[item] = element >= 0 && element <= 21 ? element : 0;
    }
    persist->LoadKey(kSettingsScope, Section(), QStringLiteral("APPLYKEY"), &applyKey);
}

int KxVermesnDecision::Save(KxPersistence* persist, KxFeedback& feedback) const
{
    if (!persist)
        return 0;
    int saved = 1;
    for (std::size_t item = 0; item < assignment.size(); ++item) {
        // A copy, since SaveKey takes a pointer and this method is const.
        int element = assignment[item];
        // Goes on after a failed key, so the others are still written. The bitwise AND yields 1
        // only if each call answered with its lowest bit set.
        saved &= persist->SaveKey(kSettingsScope, Section(), VermesnDecisionKey(static_cast<int>(item)), &element,
                                  feedback);
    }
    int apply = applyKey;
    saved &= persist->SaveKey(kSettingsScope, Section(), QStringLiteral("APPLYKEY"), &apply, feedback);
    return saved ? 1 : 0;
}

bool KxVermesnDecision::Accept(const KxPointArray* points, KxFeedback& feedback) const
{
    if (assignment.empty() || assignment[0] == 0) {
        feedback.Ask(Module(), kDialogId, kPicture, 0, kNoNameText);
        return false;
    }
    // Tests the parameter, which hides the member of the same name.
    if (!points)
        return true;
    return AcceptNames(*points, feedback) && AcceptValues(*points, feedback);
}

bool KxVermesnDecision::AcceptNames(const KxPointArray& points, KxFeedback& feedback) const
{
    if (assignment[0] != 1)
        return true;
    for (std::int64_t index = 0; index < points.GetCount(); ++index) {
        const QString name = points.GetName(index);
        int error = 0;
        GetDouble(name, 0, 0, 0, &error);
        // The first unreadable name settles the matter: the user is asked once, and the answer
        // stands for all remaining names.
        if (error != 0)
            return feedback.Ask(Module(), kDialogId, kPicture, 0, kNameNumberText, name.trimmed()) == 1;
    }
    return true;
}

bool KxVermesnDecision::AcceptValues(const KxPointArray& points, KxFeedback& feedback) const
{
    for (std::int64_t index = 0; index < points.GetCount(); ++index) {
        tag_OBJINFO info;
        points.GetInfo(index, &info);
        // Starts at 1 because AcceptNames deals with the name.
        for (std::size_t item = 1; item < assignment.size(); ++item) {
            if (!VermesnDecisionIsNumeric(assignment[item]))
                continue;
            // Item 1 is the code; item 2 is attribute 0, item 5 attribute 3.
            const QString value = item == 1 ? KxObjectTypes::CodeFromObjInfo(info)
                                            : KxObjectTypes::GetValueOfAtt(info, static_cast<int>(item - 2));
            // Here too one question covers all further points and values.
            if (!VermesnDecisionReads(value, assignment[item]))
                return feedback.Ask(Module(), kDialogId, kPicture, 0, kValueNumberText, value.trimmed()) == 1;
        }
    }
    return true;
}
