#pragma once
// KxIdentifyPtDialog ("Passpunkte zuordnen", task dialog 12920): pairs the identical points of the project and a
// second open project without their names. The search (KxPointArray::IdentifyPoints) looks for the rotation and
// shift, at the given scale, under which most points of one project fall onto points of the other within the
// tolerances; the pairs are then listed with a check box each. OK can give the ticked points of the project the
// names of their partners (one undo step of kind 8), select them and write the list "Trans.MatchControlPoints"
// with the residuals under the transformation found. States: 0 the parameters, 1 the search runs, 2 the results.
// Settings in section "IdentifyPtDialog".

#include "api/ui/KxTaskDialog.h"
#include "platform/KxMessages.h"
#include "utilities/KxArrays.h"

#include <QString>
#include <memory>
#include <vector>

class KxCoorBase;
class KxFeedback;
class KxListCtrl;
class KxReports;
class KxTransformation;

class KxIdentifyPtDialog : public KxTaskDialog
{
public:
    static constexpr unsigned kTemplateId = 12920;
    /// Control ids.
    enum : int
    {
        kList = 12900,
        kSecond = 12902,
        kSelect = 12906,
        kHzTolerance = 12907,
        kVtTolerance = 12908,
        kRename = 12910,
        kGroup = 12921,
        kSecondLabel = 12922,
        kScaleLabel = 12923,
        kScale = 12924,
        kHzLabel = 12925,
        kSelectedOnly = 12926,
        kInfo = 12927,
        kReport = 12928,
        kProgress = 12929,
        kUseVtTolerance = 12931,
    };
    /// States of the dialog.
    enum State : int
    {
        kParameters = 0,
        kSearching = 1,
        kResults = 2,
    };

    /// Creates the modeless window at once; the task wants point clicks.
    KxIdentifyPtDialog(KxCoorBase* project, kxw::Wnd* parent);
    ~KxIdentifyPtDialog() override;

    int GetState() const { return m_nState; }
    /// The other open projects with more than 2 points, in document order (the entries of 12902).
    const std::vector<KxCoorBase*>& GetSecondProjects() const { return m_seconds; }
    /// Per point of the project the index of its partner in the second project, or -1.
    const KxIntArray& GetPairs() const { return m_pairs; }

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;
    int ShowProcess(double percent) override;
    int CatchPoint(std::int64_t index) override;
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;

private:
    kxw::LRESULT OnListClick(kxw::ListClick click, kxw::LPARAM);
    void OnUseVtTolerance();
    void CreateList();
    void FillSecondProjects();
    /// Shows the controls of the state and the button text.
    void ShowState(int state);
    void StartSearch();
    /// The pairs into the list; whether some pair has two names.
    void FillPairs();
    void FinishResults();
    /// The new names of the ticked pairs whose names differ (one undo step).
    void GiveNewNames(KxFeedback& feedback);
    void WriteRenameList(const std::vector<std::int64_t>& points, const QStringList& oldNames);
    void WritePairList();
    /// The project point of a list row, -1 for none.
    std::int64_t PointOfRow(int row) const;
    KxCoorBase* Second() const;

    KXW_DECLARE_MAP();

    std::unique_ptr<KxListCtrl> m_pList;
    std::unique_ptr<KxTransformation> m_pTransformation;
    std::vector<KxCoorBase*> m_seconds;
    KxIntArray m_pairs;
    KxCoorBase* m_pSecond = nullptr;
    std::int64_t m_nFound = 0;
    int m_bNamesDiffer = 0;
    int m_nState = kParameters;

    int m_nWidth = 0;
    int m_nHeight = 0;
    QString m_factor = QStringLiteral("1.00000000");
    QString m_hzTolerance = QStringLiteral("0.05");
    int m_nUseVt = 0;
    QString m_vtTolerance = QStringLiteral("0.05");
    int m_nList = 1;
    int m_nSelectedOnly = 0;
    int m_nRename = 0;
    int m_nSelect = 0;
    int m_nSecond = 0;
};
