#pragma once
// KxReportView: the list window ("LstWindow") or error window ("ErrWindow") of the report writer, a
// read-only text view that stays open beside the work and receives each new line. Closing it (button,
// Escape, close box) hands it back to its report writer, which destroys and forgets it.
//
// UI thread only.

#include "framework/ui/KxTextView.h"

class KxReports;

class KxReportView : public KxTextView
{
public:
    /// A view-only window titled `title`, child of `parent`, keeping its rectangle under `name`.
    KxReportView(KxReports* owner, const QString& title, kxw::Wnd* parent, const QString& name);

    void OnCancel() override;

    KXW_DECLARE_MAP();

private:
    /// Ends the view through its report writer (the object is deleted then).
    void OnClose();

    KxReports* m_pOwner = nullptr;
};
