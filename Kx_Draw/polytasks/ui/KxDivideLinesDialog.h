#pragma once
// KxDivideLinesDialog: the project task "Linien unterteilen": for every checked project line OK places new points
// along the line (KxLineDivision), a number of equal parts or parts of a length, named from a mask ("*" the line's
// name, "#" a running number), with a new object type or the line's own, optionally with heights interpolated
// from the line and inserted into it as vertices, all in one undo group. Lengths may be given in the observation
// horizon ("&Reduktion"). It follows the line-set frame (KxLineSetDialog). Settings: section "DivideLinesDialog",
// the mask as DIVIDENAME in "IncrementNames" (scope 2).
//
// UI thread only.

#include "objects/KxObjectType.h"
#include "platform/KxMessageMap.h"
#include "polytasks/ui/KxLineSetDialog.h"

#include <QString>

class KxDatum;

class KxDivideLinesDialog : public KxLineSetDialog
{
public:
    static constexpr unsigned kTemplateId = 11520;
    static constexpr int kNameId = 11511;
    static constexpr int kReduceId = 11519;
    static constexpr int kDefinitionId = 11520;
    static constexpr int kByCountId = 11521;
    static constexpr int kByLengthId = 11522;
    static constexpr int kCountId = 11523;
    static constexpr int kSpinId = 11524;
    static constexpr int kLengthId = 11525;
    static constexpr int kInfoId = 11526;
    static constexpr int kNewInfoId = 11529;
    static constexpr int kObjectTypeId = 11530;
    static constexpr int kPreviewId = 11531;
    static constexpr int kHeightsId = 11533;
    static constexpr int kInsertId = 11534;
    /// The list columns of the lengths, rewritten when the reduction changes.
    static constexpr int kLength2DColumn = 6;
    static constexpr int kLength3DColumn = 7;

    KxDivideLinesDialog(kxw::Wnd* parent, KxCoorBase* project);

    void DoDataExchange(kxw::DataExchange& dx) override;
    /// The info text as the controls stand (empty in the length mode).
    QString InfoText() const;
    const QString& GetMask() const { return m_strMask; }

    KXW_DECLARE_MAP();

protected:
    void RegisterKeys() override;
    void SetUpList() override;
    void FillRows() override;
    void AfterFill() override;
    int Commit() override;
    void TakeSettings() override;
    void OnCurrentChanged(int row) override;

private:
    void OnModeChanged();
    void OnInputChanged();
    void OnReduce();
    void OnDefinition();
    void OnNewInfo();
    void OnObjectType();
    /// Enables the edits of the mode and shows the object type as its box says.
    void UpdateControls();
    /// Refuses bad input with its message (the focus on its edit); true when the run may start.
    bool CheckInput();
    /// At the first checked line that is not full 3D asks once whether to go on without its heights.
    bool ConfirmHeights();

    KxDatum* m_pDatum = nullptr;
    tag_OBJINFO m_info;
    QString m_strCount = QStringLiteral("2");
    QString m_strLength = QStringLiteral("5.000");
    QString m_strInfoCode;
    QString m_strMask = QStringLiteral("*-#");
    int m_nMode = 0;
    int m_bNewInfo = 1;
    int m_bHeights = 0;
    int m_bInsert = 0;
    int m_bReduce = 0;
    bool m_bStarted = false;
};
