#pragma once
// KxComparePtDialog ("Vergleiche Punkte", dialog 12900): the options of the comparison of the project's points
// with those of another open project (KxPointComparison) - the second project, the method (equal names, equal or
// best position within tolerances), the new names, the list, the vectors, the selection and the difference
// project - kept in section "ComparePtDialog". OK runs the comparison with the dialog's progress (OK cancels
// while it runs); a tolerance the chosen method reads that is no number is refused with the data exchange's message
// before anything is compared. The new names it gave are handed out by GetUndoData. KxDrawRegisterResources makes
// it the dialog of KxComparePtDecision (KxDrawInstallComparePtDialog in the source).

#include "framework/ui/KxDialog.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class KxCoorBase;
class KxGeo;

class KxComparePtDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 12900;
    /// Control ids.
    enum : int
    {
        kList = 12900,
        kListPaired = 12901,
        kSecond = 12902,
        kVectors = 12903,
        kPositionVectors = 12904,
        kHeightVectors = 12905,
        kSelect = 12906,
        kHzTolerance = 12907,
        kVtTolerance = 12908,
        kUseVtTolerance = 12909,
        kRename = 12910,
        kByName = 12911,
        kByPosition = 12912,
        kDifferenceProject = 12913,
        kSource = 12914,
        kDimension = 12915,
        kLengthUnit = 12916,
        kSlash = 12917,
        kTimeUnit = 12918,
    };

    /// The project, its geodetic facade (may be null: no vectors), the user slot of the pairing and whether
    /// renaming may be offered.
    KxComparePtDialog(KxCoorBase& project, KxGeo* geo, int slot, int renameAllowed, kxw::Wnd* parent = nullptr);

    /// After OK: the block of the new names (null when none) and its entry count; the caller owns it.
    std::unique_ptr<std::uint64_t[]> GetUndoData(std::int64_t* count);
    /// The other open projects with points, in document order (the entries of the second-project list).
    const std::vector<KxCoorBase*>& GetSecondProjects() const { return m_seconds; }

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;
    bool OnCommand(kxw::WPARAM wParam, kxw::LPARAM lParam) override;

private:
    void FillList(int id, const QString& parts, int& value, int fallback);
    /// The tolerances the chosen method reads hold numbers; else the message, the focus on the field, and false.
    bool TakeTolerances();
    void UpdateEnabling();
    void EnableItem(int id, bool enable);

    KxCoorBase& m_project;
    KxGeo* m_pGeo = nullptr;
    int m_nSlot = 2;
    int m_nRenameAllowed = 1;
    std::vector<KxCoorBase*> m_seconds;
    std::unique_ptr<std::uint64_t[]> m_pChanges;
    std::int64_t m_nChanges = 0;

    int m_nSecond = 0;
    int m_nMethod = 0;
    QString m_hzTolerance = QStringLiteral("0.020");
    QString m_vtTolerance = QStringLiteral("0.050");
    int m_nUseVt = 1;
    int m_nRename = 0;
    int m_nList = 1;
    int m_nListPaired = 0;
    int m_nVectors = 0;
    int m_nVectorKind = 0;
    int m_nSelect = 0;
    int m_nDifferenceProject = 0;
    int m_nSource = 0;
    int m_nDimension = 0;
    int m_nLengthUnit = 0;
    int m_nTimeUnit = 5;
};
