#pragma once
// KxEditRangeDialog: the base of the dialogs that change a range of the project's points (coordinate exchange,
// validity, heights, object types, replacement tables, rounding, and the naming dialogs on a range). It adds to
// the task base only the group "Anwendungsbereich" with three radio buttons: the active point (range 0), the
// selected points (range 1) and all points (range 2). Their labels show the active point's name and the number of
// selected points. The base changes nothing in the project; the derived dialog reads the range at OK.
//
// A derived dialog
//   - puts the group into its template with AddRangeGroup (controls 10941 to 10943),
//   - stores the project in its constructor (m_pBase, or the constructor's third argument),
//   - calls KxEditRangeDialog::DoDataExchange first in its own DoDataExchange,
//   - loads its settings (LoadINI) before it calls KxEditRangeDialog::OnInitDialog and completes its own controls
//     after it: the range is always decided there (selected points, or all points when none is selected), so a
//     range value loaded from the settings does not survive,
//   - in OnOK: CheckRange (or its own test with message 11030), GetRangeIndices, m_pBase->LockEdit(0), the change
//     through the project's operations (which record the undo step), SaveINI, then the end of the dialog;
//   - closes through KxDialog::OnCancel in OnCancel.
// Run modally by a project-frame handler the project is locked for editing while the dialog is open (the task
// base locks it because owner and parent are the same window); the derived OnOK releases the lock before it
// changes the project.
//
// Messages (module tag "CoorEdit", the dialog's help id, picture 1095, flags 0): 11030 no selected point for
// range 1, 11031 no active point for range 0; the dialog stays open after them. They go through Feedback(): the
// dialog's own QueryBox feedback unless SetFeedback gives another.
//
// UI thread only.

#include "api/ui/KxTaskDialog.h"
#include "framework/ui/KxDialogFeedback.h"

#include <QString>
#include <cstdint>
#include <memory>

class KxCoorBase;
class KxFeedback;
namespace kxw
{
class DataExchange;
class Dlg;
} // namespace kxw

class KxEditRangeDialog : public KxTaskDialog
{
public:
    /// The range of points: the values of the radio group and of KxCoorBase::GetSelIndices.
    enum Range : int
    {
        kActivePoint = 0,
        kSelectedPoints = 1,
        kAllPoints = 2,
    };
    enum : unsigned
    {
        kActiveRadio = 10941,   ///< first radio of the group: range 0
        kSelectedRadio = 10942, ///< range 1
        kAllRadio = 10943,      ///< "&Alle Punkte": range 2
        kActiveText = 10940,    ///< string "Aktiver &Punkt " (the active point's name follows)
        kSelectedText = 10941,  ///< string "&Selektierte Punkte" (" (%Id)" follows while points are selected)
        kNoSelection = 11030,   ///< message: no point selected
        kNoActivePoint = 11031, ///< message: no point active
    };

    /// `base` may be null here when the derived constructor stores the project itself.
    KxEditRangeDialog(unsigned templateId, kxw::Wnd* parent, KxCoorBase* base = nullptr);
    ~KxEditRangeDialog() override;

    /// The group "Anwendungsbereich" with the three radio buttons at (x, y), `width` dialog units wide (the group
    /// box is 46 units high), for the templates of derived dialogs; groupId is the id of the group box.
    static void AddRangeGroup(kxw::Dlg& d, int x, int y, int width, int groupId = -1);

    /// The radio group 10941 with the range, the texts of 10941 and 10942 with the labels.
    void DoDataExchange(kxw::DataExchange& dx) override;
    /// Range 1, the task base's initialisation, the labels; range 2 when no point is selected; the members into the
    /// controls; 10941 disabled without an active point, 10942 without a selected point. Returns true.
    bool OnInitDialog() override;
    /// After a pick in the view: 0 before the dialog is initialised; else 10941 enabled, 10942 enabled exactly
    /// while points are selected, the labels rebuilt, 1. The range stays.
    int CatchPoint(std::int64_t index) override;
    using KxTaskDialog::CatchPoint;

    /// The controls into the members, both labels rebuilt from the project, the members into the controls.
    void UpdateRangeTexts();
    /// UpdateRangeTexts, then 1 when the range is usable; 0 after message 11031 (range 0 without an active point)
    /// or 11030 (range 1 without a selected point).
    int CheckRange();
    /// The point indices of the chosen range after `reserve` free leading entries (KxCoorBase::GetSelIndices):
    /// range 0 the active point, range 1 the selected points in index order, range 2 no list and count 0 (read as
    /// all points) unless entries are reserved. Null when there is nothing to return.
    std::unique_ptr<std::int64_t[]> GetRangeIndices(std::int64_t reserve, std::int64_t* count) const;

    /// Set at the end of OnInitDialog; picks and change notifications are ignored before.
    bool IsRangeReady() const { return m_bRangeReady; }
    int GetRange() const { return m_nRange; }
    void SetRange(int range) { m_nRange = range; }
    const QString& GetActiveLabel() const { return m_strActiveLabel; }
    const QString& GetSelectedLabel() const { return m_strSelectedLabel; }
    /// Who is asked (the dialog's QueryBox unless a test sets another; not owned).
    void SetFeedback(KxFeedback& feedback) { m_pFeedback = &feedback; }
    KxFeedback& Feedback() { return *m_pFeedback; }

    /// The labels for a project: "Aktiver &Punkt " + the active point's trimmed name (nothing without one);
    /// "&Selektierte Punkte" + " (%Id)" while points are selected.
    static QString ActiveLabel(KxCoorBase& base);
    static QString SelectedLabel(KxCoorBase& base);

protected:
    /// The range chosen (Range); exchanged with the radio group 10941.
    int m_nRange = kSelectedPoints;
    QString m_strActiveLabel;
    QString m_strSelectedLabel;
    bool m_bRangeReady = false;

private:
    /// The radio group and the two labels only (the derived dialog's fields are not read).
    void ExchangeRange(kxw::DataExchange& dx);
    /// Enables 10941 (active) and 10942 (selected).
    void EnableRangeRadios(bool active, bool selected);

    KxDialogFeedback m_ownFeedback;
    KxFeedback* m_pFeedback;
};
