#pragma once
// KxLineAprxDialog: the project task "Bögen durch Polygone annähern": lists the project lines that have arcs; for
// every checked line OK builds a line in which each arc is replaced by a polygon of new points on the arc
// (KxArcApproximation), chosen by the largest sagitta, the largest chord or a number of sections. The new points
// and lines are named from masks ("*" the source line's name, "#" a running number); the new line replaces the
// old one ("&Alte Linien löschen") or is added beside it, all in one undo group. It follows the line-set frame
// (KxLineSetDialog). Settings: section "LineAprxDialog".
//
// UI thread only.

#include "platform/KxMessageMap.h"
#include "polytasks/ui/KxLineSetDialog.h"

#include <QString>

class KxLineAprxDialog : public KxLineSetDialog
{
public:
    static constexpr unsigned kTemplateId = 11560;
    static constexpr int kCriterionId = 11561;
    static constexpr int kLineMaskId = 11562;
    static constexpr int kPointMaskId = 11563;
    static constexpr int kDeleteOldId = 11546;
    static constexpr int kSagittaId = 11567;
    static constexpr int kChordId = 11568;
    static constexpr int kSectionsId = 11569;

    KxLineAprxDialog(kxw::Wnd* parent, KxCoorBase* project);

    /// A left click picks only a listed line: one without arcs leaves the active line as it is. 1 when used.
    int CatchCoords(double x, double y, double tolerance, unsigned flags) override;
    /// Whether OK may run: the chosen criterion's value valid, a row checked and a point mask given.
    bool CanCommit() const;

    void DoDataExchange(kxw::DataExchange& dx) override;

    KXW_DECLARE_MAP();

protected:
    void RegisterKeys() override;
    void SetUpList() override;
    void FillRows() override;
    void AfterFill() override;
    int Commit() override;
    void OnListCheck(kxw::WPARAM wParam, kxw::LPARAM lParam) override;

private:
    /// The edit of the chosen criterion.
    int CriterionEdit() const;
    /// The value of the chosen criterion as the edit holds it.
    double CriterionValue() const;
    void OnCriterionChanged();
    void OnInputChanged();
    /// Shows the chosen criterion's edit and enables OK as CanCommit says.
    void UpdateControls();
    /// Both masks pass the name checks (their "*" and "#" as blanks); the check's message otherwise.
    bool MasksAreNames();

    int m_nCriterion = 0;
    QString m_strSagitta = QStringLiteral("0.1");
    QString m_strChord = QStringLiteral("0.1");
    QString m_strSections = QStringLiteral("5");
    QString m_strLineMask = QStringLiteral("L*");
    QString m_strPointMask = QStringLiteral("P#");
    int m_bDeleteOld = 0;
    bool m_bStarted = false;
};
