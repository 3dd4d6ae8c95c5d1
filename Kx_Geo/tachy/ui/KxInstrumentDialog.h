#pragma once
// KxInstrumentDialog: dialog 21720 "Instrument", the editor of one instrument record: its number (editable only
// for a new record) and the 21 rows of KxInstrumentRows. The selected row is shown in a label and an edit below
// the list; typing there changes the row. For the standard instrument only the rows of the values kept in the
// settings (reference index and the four accuracies, rows 9 to 13) can be changed. OK reads the rows into the
// record, which must then pass KxInstrument::CheckValues with ranges (the editor stays open otherwise).
//
// The record is edited in place: callers hand a copy or a new record.
//
// UI thread only.

#include "framework/ui/KxDialog.h"

#include <QPoint>
#include <memory>
#include <optional>

class KxFeedback;
class KxInstrument;
class KxInstrumentSketchCtrl;
class KxListCtrl;

class KxInstrumentDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 21720;
    static constexpr int kNumberId = 21721;
    static constexpr int kListId = 21703;
    static constexpr int kSketchId = 21712;
    static constexpr int kNameLabelId = 21713;
    static constexpr int kDateLabelId = 21714;
    static constexpr int kRowLabelId = 21722;
    static constexpr int kRowValueId = 21710;

    KxInstrumentDialog(KxInstrument& record, const std::optional<QPoint>& topLeft, bool numberEditable,
                       kxw::Wnd* parent);
    ~KxInstrumentDialog() override;

    /// True after typing into the value edit.
    bool IsChanged() const { return m_changed; }
    int GetHighlight() const { return m_highlight; }
    KxListCtrl* GetList() const { return m_pList.get(); }
    /// Whether the row's value may be changed (all rows but for the standard instrument).
    bool IsRowEditable(int row) const;

    KXW_DECLARE_MAP();

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void UpdateCaption();
    void ShowCurrentRow();
    /// The value rows hold numbers; else the message, the first row that does not shown, and false.
    bool ValuesAreNumbers(KxFeedback& feedback);
    kxw::LRESULT OnListClick(kxw::WPARAM wParam, kxw::LPARAM lParam);
    /// A value edited in the list: shown in the row's edit, the record counts as changed.
    kxw::LRESULT OnListChanged(kxw::WPARAM wParam, kxw::LPARAM lParam);
    /// In-place editing of the value column where the row may be edited.
    void EnableRowEdit();
    void OnValueChanged();

    KxInstrument& m_record;
    std::optional<QPoint> m_position;
    bool m_numberEditable;
    bool m_changed = false;
    bool m_opened = false;
    bool m_showing = false;
    int m_row = 0;
    int m_highlight = -3;
    std::unique_ptr<KxListCtrl> m_pList;
    std::unique_ptr<KxInstrumentSketchCtrl> m_pSketch;
};
