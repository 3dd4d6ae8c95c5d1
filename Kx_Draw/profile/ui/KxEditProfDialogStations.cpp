// KxEditProfDialog: the target sheets of an edit and the check whether the chosen horizon or Elling position is
// used in their stations already.

#include "profile/ui/KxEditProfDialog.h"

#include "api/KxAxisLink.h"
#include "api/KxProfile.h"
#include "api/KxProfileSet.h"
#include "coorbase/KxCoorBase.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxObjectTypes.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxArrays.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <algorithm>
#include <cmath>

namespace kxeditprofstations
{
/// Stations closer than this are one.
constexpr double kSameStation = 0.001;
/// The help id of the family's messages.
constexpr unsigned kHelpId = 0;
constexpr unsigned kWarning = 1085;

QString StationText(double station)
{
    if (KxAxisLink* link = KxAxisLink::Get()) return link->FormatStation(station, 3);
    return FormatDouble(station, 3, 0, 0);
}

/// The 100 arrays of sub-numbers per Elling position, freed with the object.
struct SubNumbers
{
    SubNumbers()
    {
        for (KxIntArray*& entry : arrays)
            entry = new KxIntArray();
    }
    ~SubNumbers()
    {
        for (KxIntArray* entry : arrays)
            delete entry;
    }
    SubNumbers(const SubNumbers&) = delete;
    SubNumbers& operator=(const SubNumbers&) = delete;
    std::vector<KxIntArray*> arrays = std::vector<KxIntArray*>(100, nullptr);
};
} // namespace kxeditprofstations

QString KxEditProfDialog::UsedStationsText(const std::vector<double>& stations, KxCoorBase*)
{
    QString text;
    for (std::size_t i = 0; i < stations.size(); ++i) {
        if (static_cast<int>(i) == kListedStations) {
            text += QStringLiteral("...\n");
            break;
        }
        text += kxeditprofstations::StationText(stations[i]) + QLatin1Char('\n');
    }
    return text;
}

int KxEditProfDialog::FreeEllingSub(const KxIntArray& used)
{
    int sub = 1;
    while (used.IsInArray(static_cast<std::int64_t>(sub)))
        ++sub;
    return sub;
}

int KxEditProfDialog::CollectStations(int textId, KxReports* reports, int* freeSub, int* answer)
{
    m_arrSheets.clear();
    m_arrRangePoints.clear();
    if (!m_pStationList) return 0;
    std::vector<int> rows;
    for (int row = 0; row < m_pStationList->GetItemCount(); ++row)
        if (m_pStationList->GetCheck(row)) rows.push_back(row);
    if (rows.empty() && m_pStationList->GetCurSel() >= 0) rows.push_back(m_pStationList->GetCurSel());
    for (int row : rows) {
        auto* sheet = reinterpret_cast<KxDrawSheet*>(m_pStationList->GetKey(row));
        m_arrSheets.push_back(sheet);
        KxProfileSet* set = sheet ? sheet->GetProfileSet() : nullptr;
        if (!set) {
            if (m_bUseMask) m_arrRangePoints.push_back(nullptr);
            continue;
        }
        if (m_bUseMask)
            m_arrRangePoints.push_back(set->GetProfilePoint(m_pProfile, m_iLineNo, m_iLineSub, m_strMask, reports));
        if (m_bUseRefPoint && m_pRefProfile)
            delete set->GetProfilePoint(m_pRefProfile, m_iRefLineNo, m_iRefLineSub, m_strRefMask, reports);
    }
    if (m_bCheckUsage && !CheckUsage(textId, freeSub, answer)) DropTargets();
    return static_cast<int>(m_arrSheets.size());
}

bool KxEditProfDialog::CheckUsage(int textId, int* freeSub, int* answer)
{
    using namespace kxeditprofstations;
    std::vector<double> used;
    KxIntArray subs;
    for (KxDrawSheet* sheet : m_arrSheets) {
        KxProfileSet* set = sheet ? sheet->GetProfileSet() : nullptr;
        if (!set) continue;
        int counts[100] = {};
        bool inUse = false;
        if (m_iLineKind == 0) {
            const KxAxes* axes = m_iHorNo == 0 && m_pHorProject ? m_pHorProject->GetAxes(0) : nullptr;
            set->CountUsedHorNo(counts, axes);
            inUse = m_iHorNo >= 0 && m_iHorNo < 100 && counts[m_iHorNo] > 0;
        } else if (m_iLineKind == 1) {
            SubNumbers numbers;
            set->CountUsedEllPos(counts, &numbers.arrays);
            inUse = m_iPosNo > 0 && m_iPosNo < 100 && counts[m_iPosNo] > 0;
            if (inUse) {
                const KxIntArray& own = *numbers.arrays[static_cast<std::size_t>(m_iPosNo)];
                for (std::int64_t k = 0; k < own.GetSize(); ++k)
                    if (!subs.IsInArray(own[k])) subs.Add(own[k]);
            }
        }
        if (!inUse) continue;
        const double station = set->GetStation();
        const bool known = std::any_of(used.begin(), used.end(),
                                       [station](double other) { return std::fabs(other - station) < kSameStation; });
        if (!known) used.push_back(station);
    }
    if (used.empty()) return true;
    const QString stations = UsedStationsText(used, nullptr);
    if (m_iLineKind == 1) {
        if (freeSub) *freeSub = FreeEllingSub(subs);
        Feedback().Ask(Module(), kHelpId, kWarning, 0, kEllingUsedText, m_iPosNo, stations);
        return true;
    }
    QString code = KxObjectTypes::GetHorizonCode(m_iHorNo, 0);
    if (m_iHorNo == 0 && m_pHorProject) code += QStringLiteral(" (") + m_pHorProject->GetName(0) + QLatin1Char(')');
    if (textId > 0)
        return Feedback().Ask(Module(), kHelpId, kWarning, 0, static_cast<unsigned>(textId), m_iHorNo, stations) == -2;
    if (!answer) {
        Feedback().Ask(Module(), kHelpId, kWarning, 0, kHorizonUsedText, code, stations);
        return false;
    }
    const std::int64_t result = Feedback().Ask(Module(), kHelpId, kWarning, 0, kHorizonMergeText, code, stations);
    if (result == 1) *answer = 0;
    if (result == -2) *answer = 1;
    return result == 1 || result == -2;
}

void KxEditProfDialog::DropTargets()
{
    m_arrSheets.clear();
    DeleteRangePoints();
}

QString KxEditProfDialog::PointNameOrDefault(const QString& name)
{
    const QString trimmed = name.trimmed();
    return trimmed.isEmpty() ? QStringLiteral("0.1") : trimmed;
}
