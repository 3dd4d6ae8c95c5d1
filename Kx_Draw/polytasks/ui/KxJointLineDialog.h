#pragma once
// KxJointLineDialog: the project task "Linien zusammenführen": the user checks project lines and chooses whether
// lines join only at identical points or also at ends of equal position within a position tolerance (and a height
// tolerance); OK first unchecks the checked lines that other checked lines cover geometrically and asks the user
// to look at the list again, and otherwise joins the checked lines end to end (KxLineJoin) in one undo group,
// showing the progress; while the join runs OK and Cancel offer to abort it. It follows the line-set frame
// (KxLineSetDialog). Settings: section "JointLineDialog".
//
// UI thread only.

#include "platform/KxMessageMap.h"
#include "polytasks/ui/KxLineSetDialog.h"

#include <QString>

class KxJointLineDialog : public KxLineSetDialog
{
public:
    static constexpr unsigned kTemplateId = 11530;
    static constexpr int kSameTypeId = 11512;
    static constexpr int kIdenticalId = 11531;
    static constexpr int kPositionsId = 11532;
    static constexpr int kPositionToleranceId = 11533;
    static constexpr int kHeightToleranceId = 11534;
    static constexpr int kCompareHeightsId = 11535;
    static constexpr int kProtocolId = 11537;
    static constexpr int kProgressId = 11539;

    KxJointLineDialog(kxw::Wnd* parent, KxCoorBase* project);

    void DoDataExchange(kxw::DataExchange& dx) override;
    /// Ends without changes and, unlike the other line-set tasks, without saving the settings; while the join runs
    /// it asks whether to abort.
    void OnCancel() override;
    /// Moves the progress bar to the rounded percentage, then lets pending input through; 0 when aborted.
    int ShowProcess(double percent) override;

    KXW_DECLARE_MAP();

protected:
    void RegisterKeys() override;
    void SetUpList() override;
    void FillRows() override;
    void AfterFill() override;
    int Commit() override;

private:
    void OnAcceptanceChanged();
    /// The tolerance edits and the height box enabled as acceptance and height comparison say.
    void UpdateControls();
    /// Every row's check into its line's selection flag; the number of checked rows.
    int MarksIntoLines();
    /// Unchecks the lines covered by others and tells the user; true when there were any.
    bool UncheckCoveredLines();

    int m_nAccept = 1;
    QString m_strPositionTolerance = QStringLiteral("1.0");
    QString m_strHeightTolerance = QStringLiteral("3.0");
    int m_bCompareHeights = 1;
    int m_bSameType = 0;
    int m_bList = 0;
    bool m_bStarted = false;
};
