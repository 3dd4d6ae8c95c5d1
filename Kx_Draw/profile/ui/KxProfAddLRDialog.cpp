// KxProfAddLRDialog: the choices of the attach point and the construction, the questions before an addition, the
// addition over the target stations and its undo and redo over the stations that share its group id.

#include "profile/ui/KxProfAddLRDialog.h"

#include "api/KxProfile.h"
#include "api/KxProfileSet.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "document/KxDrawDoc.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxAccelTable.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "selection/KxMultiPlanUndo.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxArrays.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <cmath>

namespace kxprofaddlrdialog
{
constexpr unsigned kHelpId = 0;
constexpr unsigned kWarning = 1085;
constexpr unsigned kInformation = 1050;
/// Slopes flatter than this count as level in a clicked slope text.
constexpr double kLevelSlope = 0.001;
/// The second slope of an empty field.
constexpr double kNoSecondSlope = 1e100;

/// The number of points of the line (h, l) of the profile.
int LinePointCount(KxProfile* profile, int lineNo, int lineSub)
{
    return profile ? static_cast<int>(profile->GetPointCount(0, lineNo, lineSub)) : 0;
}
} // namespace kxprofaddlrdialog

KXW_REGISTER_RESOURCES(KxProfAddLRDialog)
{
    using D = KxProfAddLRDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, D::kNoPointText,
                QStringLiteral("Im aktuellen Profil %s konnte kein Punkt berechnet werden.\n\nSind alle Vorgaben "
                               "korrekt?|&Weiter|&Abbrechen"));
    r.AddString(module, D::kAttachTexts,
                QStringLiteral("Links an Horizont|Rechts an Horizont|Links an Punkt|Rechts an Punkt|An Linienstart|"
                               "An Linienende|An Punkt|Linie schließen"));
    r.AddString(module, D::kConstructionTexts,
                QStringLiteral("Mit 2 Strecken|Mit Neigung|Entlang der Profillinie (m)"));
    r.AddString(module, D::kSlopeSignsText,
                QStringLiteral("Die Werte für die Steigungen sollten unterschiedliche Vorzeichen besitzen. Wollen Sie "
                               "fortfahren oder die Werte korrigieren? | &Fortfahren | &Korrigieren"));
    r.AddString(module, D::kNoAttachPointText,
                QStringLiteral("Der Punkt '%s' konnte im aktuellen Profil %s nicht gefunden werden.\n\nWollen Sie "
                               "fortfahren oder den Punkt korrigieren?|&Fortfahren|&Korrigieren"));
    r.AddString(module, D::kManyPointsText,
                QStringLiteral("Aufgrund der Maske '%s' kann mehr als nur ein Punkt gefunden werden. Für die weiteren "
                               "Konstruktionen wird aber nur der erste gefundene Punkt benutzt.\n\nWollen Sie "
                               "fortfahren oder die Maske korrigieren?|&Fortfahren|&Korrigieren"));
}

std::vector<int> KxProfAddLRDialog::AttachChoices(int elling, int pointCount, int closed)
{
    std::vector<int> choices;
    if (!elling) {
        if (pointCount > 1) choices = {0, 1};
        choices.push_back(2);
        choices.push_back(3);
        return choices;
    }
    if (pointCount > 1 && !closed) choices = {0, 1};
    choices.push_back(2);
    if (pointCount > 2 && !closed) choices.push_back(3);
    return choices;
}

std::vector<int> KxProfAddLRDialog::ConstructionChoices(int pointCount)
{
    if (pointCount > 1) return {0, 1, 2};
    return {0, 1};
}

std::vector<int> KxProfAddLRDialog::OfferedAttachChoices() const
{
    const int count = kxprofaddlrdialog::LinePointCount(m_pProfile, m_iLineNo, m_iLineSub);
    const int closed =
        m_pProfile && m_iElling ? m_pProfile->IsClosedProfileLine(m_iLineNo, m_iLineSub, nullptr, nullptr) : 0;
    return AttachChoices(m_iElling, count, closed);
}

std::vector<int> KxProfAddLRDialog::OfferedConstructions() const
{
    return ConstructionChoices(kxprofaddlrdialog::LinePointCount(m_pProfile, m_iLineNo, m_iLineSub));
}

QStringList KxProfAddLRDialog::ChoiceTexts(unsigned textId, const std::vector<int>& choices, int offset)
{
    const QStringList all = kxw::LoadString(textId).split(u'|');
    QStringList texts;
    for (int choice : choices)
        if (choice + offset >= 0 && choice + offset < all.size()) texts << all[choice + offset];
    return texts;
}

QString KxProfAddLRDialog::ClickSlopeText(double o, double dz)
{
    const double slope = o != 0.0 ? dz / o : 0.0;
    if (slope > kxprofaddlrdialog::kLevelSlope) return QStringLiteral("1 : ") + FormatDouble(1.0 / slope, 4, 0, 0);
    if (slope < -kxprofaddlrdialog::kLevelSlope) return QStringLiteral("- 1 : ") + FormatDouble(-1.0 / slope, 4, 0, 0);
    return FormatDouble(0.0, 4, 0, 0);
}

KxProfAddLRDialog::KxProfAddLRDialog(kxw::Wnd* parent, KxDrawSheet* sheet, KxProfile* profile, int lineNo, int lineSub,
                                     KxDrawDoc* doc)
    : KxEditProfDialog(parent, sheet, kDialogId, doc)
{
    m_pProfile = profile;
    m_iLineNo = lineNo;
    m_iLineSub = lineSub;
    m_iElling = lineNo < 0 ? 1 : 0;
    m_bUseMask = 1;
    m_nWanted = 0;
    m_pKeys = kxw::AccelTable::Load(kAccelerators);
    m_construction.mask = m_iElling ? QStringLiteral("S1") : QStringLiteral("L1");
    m_construction.refMask = m_construction.mask;
    if (lineNo < 0)
        KxObjectTypes::GetEllingCode(-lineNo, 1, 1, &m_ObjInfo);
    else
        // New points of the mixed horizon take the default type: a horizon code is refused there (11653).
        KxObjectTypes::GetHorizonCode(lineNo, &m_ObjInfo, lineNo == 0 ? 1 : 0);
    if (!profile) return;
    m_strPointName = profile->GetPointCount() > 0 ? profile->GetPointName(0).trimmed() : QString();
    QString name;
    std::int64_t count = 0;
    m_dGradient = profile->GetFirstGradient(lineNo, lineSub, m_GradPoint, name, nullptr, &count, nullptr);
    if (!name.trimmed().isEmpty()) m_strPointName = name.trimmed();
    m_bHasGradient = count > 1 ? 1 : 0;
    m_bMultiPoint = kxprofaddlrdialog::LinePointCount(profile, lineNo, lineSub) > 1 ? 1 : 0;
}

int KxProfAddLRDialog::AddPoint()
{
    if (!m_pProfileSet || !m_pProfile || !m_pDoc) return 0;
    m_strMask = m_construction.mask;
    m_strRefMask = m_construction.refMask;
    SetReferencePoint(&m_strMask, nullptr, nullptr, nullptr);
    if (!ConfirmInput() || !ConfirmCalculatedPoint()) return 0;
    KxReports* reports = KxCoreServices::Get().GetReports(1);
    if (CollectStations(-1, reports, nullptr, nullptr) == 0) return 0;
    KxCoorBase* project = FindProjectOfProfile(m_pProfile);
    KxCoorBase* refProject = m_pRefProfile ? FindProjectOfProfile(m_pRefProfile) : nullptr;
    std::vector<void*> points(m_arrRangePoints.begin(), m_arrRangePoints.end());
    Construction& c = m_construction;
    const QString name = PointNameOrDefault(c.pointName).left(16);
    const int added = m_pDoc->AddProfPointLR(m_pProfile, m_iLineNo, m_iLineSub, m_strMask, m_pRefProfile, m_iRefLineNo,
                                             m_iRefLineSub, m_strRefMask, c.side, c.mode, c.order, c.checkPos, c.types,
                                             c.val, name, &m_ObjInfo, m_arrSheets, &points);
    RefindProfiles(project, refProject);
    DeleteRangePoints();
    if (!added) return 0;
    ++m_iEditCount;
    m_bSaveSettings = 1;
    return 1;
}

bool KxProfAddLRDialog::ConfirmInput()
{
    if (!ConfirmSlopeSigns()) return false;
    if (!ConfirmMask(m_strMask)) return false;
    if (m_bUseRefPoint && !ConfirmMask(m_strRefMask)) return false;
    if (m_pRefPoint) return true;
    return Feedback().Ask(Module(), kxprofaddlrdialog::kHelpId, kxprofaddlrdialog::kWarning, 0, kNoAttachPointText,
                          m_strMask, m_pSheet ? m_pSheet->GetName() : QString()) == 1;
}

bool KxProfAddLRDialog::ConfirmSlopeSigns()
{
    const Construction& c = m_construction;
    if (c.mode != 1 || c.gradi1 != 0 || (c.gradi2 != 4 && c.gradi2 != 5 && c.gradi2 != 7)) return true;
    if ((c.val[0] >= 0.0) != (c.val[3] >= 0.0)) return true;
    return Feedback().Ask(Module(), kxprofaddlrdialog::kHelpId, kxprofaddlrdialog::kInformation, 0, kSlopeSignsText) ==
           1;
}

bool KxProfAddLRDialog::ConfirmMask(const QString& mask)
{
    if (!mask.contains(u',') && !mask.contains(u'-')) return true;
    return Feedback().Ask(Module(), kxprofaddlrdialog::kHelpId, kxprofaddlrdialog::kWarning, 0, kManyPointsText,
                          mask) == 1;
}

bool KxProfAddLRDialog::ConfirmCalculatedPoint()
{
    KxPoint point;
    if (CalcNewPoint(&point)) return true;
    return Feedback().Ask(Module(), kxprofaddlrdialog::kHelpId, kxprofaddlrdialog::kWarning, 0, kNoPointText,
                          m_pSheet ? m_pSheet->GetName() : QString()) == 1;
}

void KxProfAddLRDialog::RefindProfiles(KxCoorBase* project, KxCoorBase* refProject)
{
    const bool sameLine = m_pRefProfile == m_pProfile;
    if (KxProfile* profile = FindProfileWithLine(m_iLineNo, m_iLineSub, project)) m_pProfile = profile;
    if (sameLine)
        m_pRefProfile = m_pProfile;
    else if (m_pRefProfile)
        m_pRefProfile = FindProfileWithLine(m_iRefLineNo, m_iRefLineSub, refProject);
}

int KxProfAddLRDialog::UndoRedo(int undo)
{
    if (!m_pSheet || !m_pDoc) return 0;
    KxCoorBase* project = FindProjectOfProfile(m_pProfile);
    KxCoorBase* refProject = m_pRefProfile ? FindProjectOfProfile(m_pRefProfile) : nullptr;
    const std::uint64_t id = KxMultiPlanUndo::GetUndoRecordID(m_pSheet, undo);
    std::vector<KxDrawSheet*> sheets;
    if (id == 0) {
        sheets.push_back(m_pSheet);
    } else {
        for (int i = 0; i < m_pDoc->GetSheetCount(-1); ++i)
            if (KxDrawSheet* sheet = m_pDoc->GetSheet(i); KxMultiPlanUndo::GetActionDistance(sheet, undo, id) == 0)
                sheets.push_back(sheet);
    }
    for (KxDrawSheet* sheet : sheets)
        KxDrawDoc::StepProfileSheet(sheet, undo);
    m_iEditCount += undo ? -1 : 1;
    RefindProfiles(project, refProject);
    return 1;
}

int KxProfAddLRDialog::CanUndoAddition() const
{
    return m_pSheet && m_iEditCount > 0 && m_pSheet->CanUndo() ? 1 : 0;
}

int KxProfAddLRDialog::CanRedoAddition() const
{
    return m_pSheet && m_pSheet->CanRedo() ? 1 : 0;
}
