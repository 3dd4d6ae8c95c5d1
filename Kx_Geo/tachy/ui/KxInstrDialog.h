#pragma once
// KxInstrDialog: dialog 21700 "Tachymeter-Instrumente", the instrument table as a tree (an instrument "%02d %s"
// with its earliest calibration, later calibrations of the same number below it by month), the values of the
// selected record (KxInstrumentRows) and the storage location of the record (KxScopeRadios). It creates, edits
// (as a new calibration when the month changes) and removes records (not the standard instrument) and lists the
// table. Closing decides the table's changes: saved, discarded (the table is read again and the standard
// instrument's settings stay as they were) or, on "Abbrechen", the dialog stays open. When an instrument number
// was asked for and is still undefined, closing first asks whether the standard instrument shall do. A table
// handed in asks its questions through its own feedback (callers give it KxFeedback::Default()); the dialog's
// own table asks through the program's message boxes.
//
// UI thread only.

#include "framework/ui/KxDialog.h"

#include <QPoint>
#include <memory>
#include <optional>

class KxDataSet;
class KxDataSetTreeCtrl;
class KxInstrument;
class KxInstruments;
class KxInstrumentSketchCtrl;
class KxListCtrl;
class KxScopeRadios;

class KxInstrDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 21700;
    static constexpr int kTreeId = 21702;
    /// The pictures of the tree (an instrument, a later calibration), one bitmap per screen resolution.
    static constexpr unsigned kTreeImages = 21701;
    static constexpr int kListId = 21703;
    /// Radio of scope s: kScopeRadio + s (21704 "&Global", 21705 "&Regional", 21706 "&Lokal").
    static constexpr int kScopeRadio = 21703;
    static constexpr int kRemoveId = 21708;
    static constexpr int kNewId = 21709;
    static constexpr int kEditId = 21710;
    static constexpr int kListReportId = 21711;
    static constexpr int kSketchId = 21712;
    static constexpr int kNameLabelId = 21713;
    static constexpr int kDateLabelId = 21714;

    /// `table` null: the dialog reads a table of its own. `asked`: the instrument number the caller needs (-1 or
    /// 0: none); with `askOnClose` closing asks about it while it is undefined.
    KxInstrDialog(KxInstruments* table, int asked, kxw::Wnd* parent, bool askOnClose);
    ~KxInstrDialog() override;

    /// Runs the table dialog modally over `table` (null: its own), with the close question on. Always IDOK.
    static std::int64_t Edit(KxInstruments* table, int asked, kxw::Wnd* parent = nullptr);

    void SetPosition(const QPoint& topLeft) { m_position = topLeft; }
    KxInstruments& GetInstruments();
    void SetForInstrument(int number) { m_asked = number; }
    /// Values for the asked instrument (from the index correction): the editor opens at once with them.
    void SetPredefined(int number, double indexCorrection, double sigmaVt);

    KxDataSetTreeCtrl* GetTree() const { return m_pTree.get(); }
    KxListCtrl* GetList() const { return m_pList.get(); }
    KxDataSet* GetCurrentSet() const { return m_pCurrent; }

    KXW_DECLARE_MAP();

protected:
    bool OnInitDialog() override;
    void OnCancel() override;
    bool PreTranslateMessage(kxw::Msg& msg) override;

private:
    void FillTree();
    void SelectInstrument(int number);
    bool SelectFirstFrom(int number);
    void MakeCurrent(KxDataSet* set);
    void ShowNameAndDate(KxInstrument& record);
    std::optional<QPoint> EditorPosition() const;
    bool IsWritable(const KxDataSet& set) const;

    bool OnTreeSelChanged();
    kxw::LRESULT OnListClick(kxw::WPARAM wParam, kxw::LPARAM lParam);
    void OnScopeRadio(unsigned id);
    void OnNew();
    void OnEdit();
    void OnRemove();
    void OnListReport();

    KxInstruments* m_pTable = nullptr;
    std::unique_ptr<KxInstruments> m_pOwnTable;
    int m_asked;
    bool m_askOnClose;
    std::optional<QPoint> m_position;
    int m_predefNumber = 0;
    double m_predefIndex = 0;
    double m_predefSigma = 0;
    std::unique_ptr<KxDataSetTreeCtrl> m_pTree;
    std::unique_ptr<KxListCtrl> m_pList;
    std::unique_ptr<KxInstrumentSketchCtrl> m_pSketch;
    std::unique_ptr<KxScopeRadios> m_pRadios;
    KxDataSet* m_pCurrent = nullptr;
    int m_highlight = -3;
};
