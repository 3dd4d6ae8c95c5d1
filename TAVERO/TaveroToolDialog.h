#pragma once
// TaveroToolDialog: what the program's own line tool dialogs share beyond the engine's tool dialogs: the view they
// work on, the feedback for their messages and the three application-range buttons (entire file, selected area,
// marked lines), relabelled live with the selected lines and the count of marked lines and disabled when the
// view has none.
//
// UI thread only.

#include "editor/ui/KxColumnToolDialog.h"

class KxEditView;

class TaveroToolDialog : public KxColumnToolDialog
{
public:
    /// Live exactly when no event is given.
    TaveroToolDialog(unsigned templateId, int typeCode, KxRecordEvent* event, KxEditView* view, kxw::Wnd* parent,
                     KxFeedback& feedback);

protected:
    /// Checks the range button from firstId on; live, a range the view does not offer becomes the most specific
    /// one it does (marked lines, else selected area, else entire file), or the entire file with toEntire.
    int InitRange(int firstId, int range, bool toEntire = false);
    /// The range of the up-down control beside an edit; its position is the edit's number (the edit shows it).
    void InitSpin(int spinId, int lower, int upper);
    /// The selection flags of the view live, 0 otherwise.
    unsigned LiveSelFlags() const;

    KxEditView* m_pView = nullptr;
    KxFeedback& m_Feedback;
};
