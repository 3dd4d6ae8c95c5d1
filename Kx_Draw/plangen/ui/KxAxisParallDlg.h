#pragma once
// KxAxisParallDlg ("Parallelen zu..."): the parallels of one alignment in a site plan, each with its offset, station
// range and line type. The fields and the list are coupled: typing into a field changes the current row at once,
// ">>" (the default button) finishes the current entry and starts the next one with the same offset over the whole
// station range, "X" deletes a row. OK replaces the alignment's parallels (descriptions 1 and up) by the rows that
// have an offset, at once; a "|" in an offset or station is refused, since it would split the description. Window in
// "PlanAxisParallDlg".
//
// UI thread only.

#include "framework/ui/KxDialog.h"
#include "platform/KxCtrl.h"
#include "platform/KxMessageMap.h"

#include <QPoint>
#include <QString>
#include <memory>

class KxAxes;
class KxFeedback;
class KxLineType;
class KxListCtrl;
class KxPlanAxis;

class KxAxisParallDlg : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 10720;
    enum : int
    {
        kList = 10617,
        kOffsetEdit = 10722,
        kFromEdit = 10712,
        kToEdit = 10713,
        kLineTypeBox = 10725,
        kPreview = 10627,
        kNextButton = 10726,
        kDeleteButton = 10668,
    };

    /// The parallels of the alignment (its station texts from the alignments); the line type of new rows.
    KxAxisParallDlg(KxPlanAxis& axis, const KxAxes& axes, const QString& defaultLineType, const QPoint* corner,
                    kxw::Wnd* parent, KxFeedback* feedback = nullptr);
    ~KxAxisParallDlg() override;

    bool OnInitDialog() override;
    void OnOK() override;

    KxListCtrl* GetList() const { return m_pList.get(); }
    const KxLineType* GetCurrentLineType() const { return m_pLineType; }
    /// ">>": finishes the current entry and starts the next one.
    void OnNext();
    void OnDelete();

    KXW_DECLARE_MAP();

protected:
    void DoDataExchange(kxw::DataExchange& dx) override;

private:
    kxw::LRESULT OnListClick(kxw::WPARAM wParam, kxw::LPARAM lParam);
    bool OnItemChanged(kxw::NMHDR* header, kxw::LRESULT* result);
    void OnFieldChanged();
    void OnLineTypeChosen();

    void FillLineTypes();
    void FillList();
    QString RowText() const;
    /// Whether an offset or station field holds a "|".
    bool HasBar() const;
    bool IsComplete(int row) const;
    /// The row into the fields; false when there is no complete row r.
    bool ShowRow(int row);
    /// The offset and the alignment's whole station range into the fields.
    void ResetFields(const QString& offset);
    void SelectLineType(const QString& name, bool visible);
    QString ComboText() const;
    void FocusOffset();

    KxPlanAxis& m_axis;
    const KxAxes& m_axes;
    QString m_defaultLineType;
    QPoint m_corner;
    bool m_hasCorner;
    KxFeedback* m_pFeedback;
    QString m_offset;
    QString m_from;
    QString m_to;
    kxw::ComboBox m_lineTypes;
    const KxLineType* m_pLineType = nullptr;
    bool m_editing = false;
    long m_width = 0;
    long m_height = 0;
    double m_factor = 1.0;
    std::unique_ptr<KxListCtrl> m_pList;
};
