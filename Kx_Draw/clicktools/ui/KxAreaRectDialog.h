#pragma once
// KxAreaRectDialog ("Auswahl im Rechteck", dialog 10840): the project view's task 34002 that selects ("&Auswahl",
// OK) or deselects ("A&bwahl", 10849) the visible points inside a rotated rectangle (KxRectDialog), optionally only
// those with a height inside the range of 10847 to 10848 ("Höhenbereich", 10846). The rotation starts locked (lock
// 10857). A choice that changes no point's selection says so (NothingDone) and keeps the task open; an inverted
// height range is refused with message 10840. Module tag of the messages: "RectDlg".
//
// Mended: the task ends when the selection changed, not when points remain selected - deselecting the last
// selected points used to count as "nothing done". Points within 1 mm of an edge are taken as the project's
// selection (KxCoorBase::SelectPoints) decides it.
//
// UI thread only.

#include "clicktools/ui/KxRectDialog.h"

#include <QString>

class KxCoorBase;
class KxFeedback;
class KxRect;

class KxAreaRectDialog : public KxRectDialog
{
public:
    static constexpr unsigned kTemplateId = 10840;
    static constexpr unsigned kTaskId = 34002;
    enum : int
    {
        kRangeCheck = 10846,
        kLowerId = 10847,
        kUpperId = 10848,
        kDeselectId = 10849,
    };
    /// The edge tolerance of the selection (m).
    static constexpr double kTolerance = 0.001;

    /// Over the view `parent`, its top-left corner at `position` (screen pixels); the rectangle starts as `extent`
    /// (plan m) with rotation 0. Creates the window.
    KxAreaRectDialog(const QPoint& position, const KxRect& extent, KxCoorBase* project, kxw::Wnd* parent,
                     KxFeedback& feedback);
    ~KxAreaRectDialog() override;

    bool OnInitDialog() override;
    void OnOK() override;

    KXW_DECLARE_MAP();

protected:
    void DoDataExchange(kxw::DataExchange& dx) override;

private:
    /// Selects (1) or deselects (0) the points of the rectangle; true when the task is to end.
    bool Apply(int select);
    void OnDeselect();
    void OnRange();
    void EnableRange();

    KxFeedback& m_feedback;
    int m_range = 0;
    QString m_lower;
    QString m_upper;
};
