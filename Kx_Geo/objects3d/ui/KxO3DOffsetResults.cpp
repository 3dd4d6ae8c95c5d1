// KxO3DOffsetResults: the offset dialogs' results written into the attributes of the points.

#include "objects3d/ui/KxO3DOffsetResults.h"

#include "api/KxProject.h"
#include "framework/ui/KxDialog.h"
#include "objects/KxObjectTypes.h"
#include "objects3d/KxO3DTexts.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxNumbers.h"

namespace
{
// Write compares for exact equality, so a missing value has to be passed as this very number; any
// other large number would be written as text.
constexpr double kO3DOffsetResultsUnset = 1e100;
} // namespace

KXW_REGISTER_RESOURCES(KxO3DOffsetResults)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, 24642, QString::fromUtf8("1|3D-Linie|2|Lambda|3|Mue|4|Nue|5|HZ-Länge|6|Delta-H"));
    r.AddString(module, 24734, QStringLiteral("1|Ebene|2|u-Wert|3|v-Wert|4|Abstand"));
    r.AddString(module, 24774, QStringLiteral("1|Zylinder|2|Lambda|3|Nue|4|Mue|5|Abstand"));
}

KxO3DOffsetResults::KxO3DOffsetResults(unsigned labelsText)
{
    KxObjectTypes::BuildAttributeVector(kxo3d::Text(labelsText), m_results);
}

void KxO3DOffsetResults::Register(KxDialog& dialog)
{
    // The dialog gets the addresses of the two members, so this object has to live as long as the
    // dialog loads and saves its settings.
    dialog.LoadINI(QStringLiteral("WRITEATT"), &m_nWrite);
    dialog.LoadINI(QStringLiteral("ATTRIBS"), &m_assignment);
}

void KxO3DOffsetResults::Apply()
{
    // Has to follow the loading of the dialog's section, because m_assignment gets its stored text
    // there.
    KxObjectTypes::SetAttributeIndices(m_assignment, m_results);
}

void KxO3DOffsetResults::Keep()
{
    // Edit changes m_results alone; without this step before saving, the old assignment would be
    // saved again.
    KxObjectTypes::GetAttributeIndices(m_results, m_assignment);
}

int KxO3DOffsetResults::Edit(KxFeedback& feedback)
{
    return KxObjectTypes::EditAttributeAssignment(m_results, feedback);
}

void KxO3DOffsetResults::Write(KxProject& project, std::int64_t index, const QString& objectName,
                               const std::vector<double>& values)
{
    for (tag_ATTRIB& result : m_results) {
        // Number 4 reads values[2]. Number 1 gives -1, which wraps to a huge index, so the
        // branches test the number before using it.
        const std::size_t at = static_cast<std::size_t>(result.number - 2);
        if (result.number == 1)
            result.value = objectName;
        else if (result.number > 1 && at < values.size() && values[at] != kO3DOffsetResultsUnset)
            result.value = FormatDouble(values[at], 3, 0, 1);
        else
            result.value.clear();
    }
    tag_OBJINFO info = project.GetPointObjInfo(index);
    KxObjectTypes::AssignAttributes(&info, m_results);
    project.SetPointObjInfo(index, info, 1);
}
