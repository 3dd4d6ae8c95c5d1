// KxObjTypeReplacement: counting and applying an object-type replacement map across a project.

#include "ptrange/KxObjTypeReplacement.h"

#include "app/KxCoreServices.h"
#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorLine.h"
#include "coorbase/KxCoorUndo.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "points/KxPointArray.h"
#include "ptrange/KxObjTypeParts.h"
#include "ptrange/KxObjTypeTable.h"
#include "utilities/KxFeedback.h"

namespace kxobjtypereplacement
{
const QString kModule = QStringLiteral("CoorEdit");
constexpr unsigned kPictureInfo = 1050;
constexpr unsigned kPictureError = 1095;

/// While it lives, object types made for new codes are not offered to the user for editing.
class QuietNewTypes
{
public:
    // The call that switches the editing off returns a value that is kept in m_edit; the
    // destructor hands it back, so each way out of the enclosing block restores it.
    explicit QuietNewTypes(KxObjectTypes* types) : m_types(types), m_edit(types ? types->EditNewObjectTypes(0) : 0) {}
    ~QuietNewTypes()
    {
        if (m_types) m_types->EditNewObjectTypes(m_edit);
    }
    // A copy would hand the value back a second time, possibly while the first object still needs
    // the editing switched off.
    QuietNewTypes(const QuietNewTypes&) = delete;
    QuietNewTypes& operator=(const QuietNewTypes&) = delete;

private:
    KxObjectTypes* m_types;
    int m_edit;
};
} // namespace kxobjtypereplacement

QString KxObjTypeReplacement::RepeatedCodesText()
{
    return QStringLiteral("In der ersten Spalte wiederholen sich folgende Codes:\n\n %s\n\nNur der jeweils erste "
                          "Eintrag wird berücksichtigt. Wollen Sie weitermachen?|Ja|Nein");
}

bool KxObjTypeReplacement::ConfirmRepeatedCodes(const KxObjTypeTable& table, KxFeedback& feedback)
{
    // Without repeated codes the answer is true and no question appears; otherwise only the answer
    // 1 lets the caller go on.
    const QStringList repeated = table.RepeatedOldCodes();
    if (repeated.isEmpty()) return true;
    return feedback.Ask(kxobjtypereplacement::kModule, kHelpId, kxobjtypereplacement::kPictureError, 0,
                        RepeatedCodesText(), repeated.join(QStringLiteral("; "))) == 1;
}

QString KxObjTypeReplacement::NothingToReplaceText()
{
    return QStringLiteral("Es wurden keine Objekte gefunden, bei denen die gewünschten Objektarten zu ersetzen waren.");
}

QString KxObjTypeReplacement::ReplacedText()
{
    return QStringLiteral("Bei %Id Objekten wurden die Objektarten ersetzt.");
}

KxObjTypeReplacement::KxObjTypeReplacement(KxCoorBase& project, KxObjTypeParts& parts, KxFeedback& feedback)
    : m_project(project), m_parts(parts), m_feedback(feedback)
{}

// Fills info and returns true only when the object really changes. It returns false, leaving info
// untouched, when the old code is not in the map, when no type is obtained for the new code, or
// when that type is the one the object already has.
bool KxObjTypeReplacement::NewInfo(const tag_OBJINFO& old, tag_OBJINFO* info) const
{
    const auto it = m_map.constFind(KxObjectTypes::CodeFromObjInfo(old));
    if (it == m_map.constEnd()) return false;
    KxObjectTypes* types = m_project.Services().GetObjectTypes();
    KxObjectType* type = types ? types->GetObjectType(it.value(), 1, 1) : nullptr;
    if (!type || type == old.pObjType) return false;
    // Only the object type: the record's empty attribute text keeps the object's attributes.
    info->pObjType = type;
    info->attributes.clear();
    return true;
}

void KxObjTypeReplacement::CountPoints(const Scope& scope)
{
    const KxPointArray* store = m_project.GetPointArray();
    if (!scope.points || !store) return;
    // A null list or a count of 0 means every point of the project, as in the rounding of
    // coordinates.
    const bool listed = scope.pointList && scope.pointCount > 0;
    const std::int64_t n = listed ? scope.pointCount : store->GetCount();
    for (std::int64_t k = 0; k < n; ++k) {
        const std::int64_t i = listed ? scope.pointList[k] : k;
        tag_OBJINFO old;
        m_project.GetPointInfo(i, &old);
        tag_OBJINFO info;
        if (!NewInfo(old, &info)) continue;
        // m_points and m_infos are filled in step, so entry k of one belongs to entry k of the
        // other.
        m_points.push_back(i);
        m_infos.push_back(info);
    }
}

void KxObjTypeReplacement::CountLines()
{
    std::vector<tag_OBJINFO> infos;
    for (std::int64_t l = 0; l < m_project.GetLineCount(); ++l) {
        KxCoorLine* line = m_project.GetLine(l);
        tag_OBJINFO info;
        // Lines without a code are passed over, since there is nothing to look up in the map.
        if (!line || !line->GetCode() || !NewInfo(*line->GetCode(), &info)) continue;
        m_lines.push_back(l);
        infos.push_back(info);
    }
    // The records of the lines go behind those of the points, so CountPoints must have run first.
    // With 2 points and 3 lines, m_infos[2] belongs to m_lines[0].
    m_infos.insert(m_infos.end(), infos.begin(), infos.end());
}

std::int64_t KxObjTypeReplacement::Count(const QHash<QString, QString>& map, const Scope& scope)
{
    // The map is kept because Apply uses it again; the results of an earlier count are cleared so
    // that they cannot be applied with the new map.
    m_map = map;
    m_scope = scope;
    m_points.clear();
    m_lines.clear();
    m_infos.clear();
    m_profiles = 0;
    m_observations = 0;
    // Looking up the new codes already happens while counting, so the editing has to be off here
    // as well as in Apply.
    const kxobjtypereplacement::QuietNewTypes quiet(m_project.Services().GetObjectTypes());
    CountPoints(scope);
    if (scope.lines) CountLines();
    if (scope.profiles && m_parts.HasProfiles()) m_profiles = m_parts.ReplaceInProfiles(map, 0);
    if (scope.observations && m_parts.HasObservations()) m_observations = m_parts.ReplaceInObservations(map, 0);
    // Points and lines are both covered by m_infos: 2 points, 3 lines, 4 in profiles and none in
    // observations give 9.
    return static_cast<std::int64_t>(m_infos.size()) + m_profiles + m_observations;
}

// Stops at the first part that fails, with the earlier parts already changed; Apply takes those
// back. Profiles and observations must replace exactly the number counted before, and any other
// number is a failure.
bool KxObjTypeReplacement::ApplyParts()
{
    if (!m_infos.empty() && !m_project.ReplaceObjInfo(m_points, m_lines, m_infos, 1)) return false;
    if (m_profiles > 0 && m_parts.ReplaceInProfiles(m_map, 1) != m_profiles) return false;
    if (m_observations > 0 && m_parts.ReplaceInObservations(m_map, 1) != m_observations) return false;
    return true;
}

// Works on what the last Count collected, so the points and lines must not be added, removed or
// reordered in between, as they are held by index. Without undo memory nothing is changed.
bool KxObjTypeReplacement::Apply()
{
    KxCoorUndo* memory = m_project.GetUndo();
    if (!memory) return false;
    const kxobjtypereplacement::QuietNewTypes quiet(m_project.Services().GetObjectTypes());
    // The position is read before the group opens, so that a later difference shows whether the
    // group recorded anything.
    const std::int64_t before = memory->GetPos();
    m_project.StartUndoGroup(0, 0);
    m_project.LockEdit(0);
    const bool applied = ApplyParts();
    // The group is closed on failure too, and before Undo, so that the partial changes are taken
    // back as one step.
    m_project.CloseUndoGroup();
    // Only a group that recorded something is taken back, never the step before it.
    if (!applied && memory->GetPos() != before) m_project.Undo();
    return applied;
}

// Returns 1 only when the replacement was applied; 0 stands both for nothing to replace and for a
// failed Apply.
int KxObjTypeReplacement::Run(const QHash<QString, QString>& map, const Scope& scope)
{
    using namespace kxobjtypereplacement;
    const std::int64_t n = Count(map, scope);
    if (n <= 0) {
        m_feedback.Ask(kModule, kHelpId, kPictureError, 0, NothingToReplaceText());
        return 0;
    }
    m_feedback.Ask(kModule, kHelpId, kPictureInfo, 0, ReplacedText(), n);
    return Apply() ? 1 : 0;
}
