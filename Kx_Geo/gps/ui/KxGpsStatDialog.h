#pragma once
// KxGpsStatDialog: edits the baselines (rover points) of one GNSS reference station. The baselines are the rows
// of an editable table (KxGpsBaselineEditRow); the fields below it edit the current row, and every change of a field
// writes the row. ">>" moves to the next row, or appends an empty one after a complete last row. OK rebuilds the
// station's baselines from the rows with the checks of KxGpsBaselineEditRow::Store and stays open on the row in error;
// Cancel leaves the station as it was.
//
// The station editor runs it for its own copy of a station: it disables itself, calls RunBesideView and DoModal
// (IDOK or IDCANCEL) and hands the project view's clicks on to CatchPoint and CatchCoords meanwhile; it draws the
// baseline of GetSelectedBaseline. The dialog's parent receives the repaint requests (1044); the dialog takes no
// edit lock of the project and sends no end message (1045): its runner ends it.

#include "api/ui/KxTaskDialog.h"
#include "framework/ui/KxDialogFeedback.h"
#include "framework/ui/KxToolTipCtrl.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

class KxCoorBase;
class KxGpsStation;
class KxObjectTypePreview;
class KxPtListCtrl;

class KxGpsStatDialog : public KxTaskDialog
{
public:
    enum : unsigned
    {
        kTemplate = 21540,
        kList = 21541,
        kName = 21542,
        kDx = 21543,
        kDy = 21544,
        kDz = 21545,
        kSx = 21546,
        kSy = 21547,
        kSz = 21548,
        kHeightRef = 21549,
        kHeightRover = 21550,
        kNext = 21551,
        kRatio = 21552,
        kTime = 21553,
        kDuration = 21554,
        kDate = 21555,
        kPreview = 21556,
        kGroup = 21557,
        kCode = 21567,
    };
    /// The 13 edit fields in column order (columns 0 to 12 of the table).
    static constexpr unsigned kFields[13] = {kName,  kDx,   kDy,   kDz,       kSx,        kSy,         kSz,
                                             kRatio, kDate, kTime, kDuration, kHeightRef, kHeightRover};

    /// `station` (not owned) is the copy whose baselines OK rebuilds; a new station starts with one empty row.
    /// `project` (may be null) offers the object types; `parent` (the project view, may be null) gets the
    /// repaint requests.
    KxGpsStatDialog(KxCoorBase* project, KxGpsStation* station, kxw::Wnd* parent, bool isNew);
    ~KxGpsStatDialog() override;

    /// Before DoModal: the window blocks no other window while it runs, so that the project view stays open to
    /// clicks.
    void RunBesideView() { m_bBesideView = true; }
    /// The row last selected in the table or by a click in the view.
    std::int64_t GetSelectedBaseline() const { return m_nSelected; }
    /// Who is asked (the dialog's QueryBox unless a test sets another; not owned).
    void SetFeedback(KxFeedback& feedback) { m_pFeedback = &feedback; }
    KxPtListCtrl* GetList() const { return m_pList.get(); }
    QString GetRow(int row) const;

    /// The settings section "KxGpsStatDialog" (user scope): window size and the table's width factor.
    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;
    void OnCancel() override;
    /// A project point picked: an empty name field with the focus takes its name.
    int CatchPoint(std::int64_t index) override;
    /// A left button press: a project point within the tolerance as CatchPoint; else every baseline whose plan
    /// line passes within the tolerance (foot between its ends) becomes the selected row, the last one hit
    /// winning.
    int CatchCoords(double x, double y, double tolerance, unsigned flags) override;

    void OnNext();
    void OnCodeButton();
    void OnFieldChanged();
    void OnFieldFocus();
    void OnListItemChanged();

    KXW_DECLARE_MAP();

private:
    int AttributeCount() const;
    QString Titles(unsigned fixedId, bool prompts) const;
    void CreateList();
    void FillList();
    void LimitFields();
    /// The row into the fields when it is complete or the last one.
    void LoadRow(int row);
    void ShowRow(const QString& text);
    QString FieldsText();
    void SelectRow(int row);
    void ShowPreview();
    bool NameHasFocus() const;
    bool StoreRows();
    void SaveSettings();

    KxGpsStation* m_pStation;
    bool m_bNew;
    bool m_bReady = false;
    bool m_bBesideView = false;
    QString m_fields[13];
    QString m_objInfo; ///< code and attribute values of the current row, "|"-separated
    int m_nAttributes = 0;
    std::int64_t m_nSelected = 0;
    int m_nWidth = 0;
    int m_nHeight = 0;
    double m_dFactor = 2.9;
    std::unique_ptr<KxPtListCtrl> m_pList;
    std::unique_ptr<KxObjectTypePreview> m_pPreview;
    KxToolTipCtrl m_tips;
    KxDialogFeedback m_ownFeedback;
    KxFeedback* m_pFeedback = nullptr;
};
