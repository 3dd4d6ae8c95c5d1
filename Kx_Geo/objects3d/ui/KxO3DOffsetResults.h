#pragma once
// KxO3DOffsetResults: the results of an offset dialog that can go into the attributes of the points ("Ergebnisse",
// "In &Attribute..."): the object's name and the point's values, each with the attribute of the point's object type
// that receives it. The labels come from a "|"-separated text of pairs of result id and label; whether the results
// are written (WRITEATT, off until the user ticks it once) and the assignment (ATTRIBS, the target attributes in the
// results' order joined by "|") are kept with the dialog's settings. UI thread only.

#include "objects/KxObjectType.h"

#include <QString>

#include <cstdint>
#include <vector>

class KxDialog;
class KxFeedback;
class KxProject;

class KxO3DOffsetResults
{
public:
    /// The results labelled by the string of the number.
    explicit KxO3DOffsetResults(unsigned labelsText);

    /// Registers WRITEATT and ATTRIBS with the dialog before it loads its section.
    void Register(KxDialog& dialog);
    /// The assignment loaded applied to the results.
    void Apply();
    /// The assignment rebuilt from the results before the section is saved.
    void Keep();
    /// The choice of the target attribute of each result; 1 when the user confirmed.
    int Edit(KxFeedback& feedback);

    int& Writing() { return m_nWrite; }
    int IsWriting() const { return m_nWrite != 0; }

    /// Writes the results of the point at the index into its attributes: id 1 the object's name, id k > 1 the value
    /// values[k - 2] with three decimals (1e100, a value that has none, leaves the attribute empty). The change is
    /// recorded for undo; the caller groups the points' records.
    void Write(KxProject& project, std::int64_t index, const QString& objectName, const std::vector<double>& values);

private:
    std::vector<tag_ATTRIB> m_results;
    int m_nWrite = 0;
    QString m_assignment;
};
