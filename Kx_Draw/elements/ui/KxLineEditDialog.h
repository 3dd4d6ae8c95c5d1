#pragma once
// KxLineEditDialog: the small modeless child through which another drawing task lets the user enter or edit one
// polyline in a vertex list and by clicks (all of KxDrawLineDialog). It never writes to the sheet: when it ends
// it sends message 1045 to its owner, which takes the finished line with GetWorkElement(true) - null after Cancel.
// Line type "1", no gaps, no object type, layer box or reduction of its own.
//
// Settings section "ReadyLineDialog" (PLANCOR, WIDTH, HEIGHT, FACTOR).
//
// UI thread only.

#include "elements/ui/KxDrawLineDialog.h"

class KxLineEditDialog : public KxDrawLineDialog
{
public:
    static constexpr unsigned kTemplateId = 11904;
    static constexpr unsigned kPromptText = 11937;

    /// The child of `owner` on the sheet shown by `view`, starting from a copy of `element` (or a new line).
    KxLineEditDialog(kxw::Wnd* view, KxDrawDialog* owner, KxDrawSheet* sheet, const tagDRAWDESC* element);
    ~KxLineEditDialog() override;

    /// The working element; with `take` the caller owns it and the dialog forgets it.
    tagDRAWDESC* GetWorkElement(bool take);

    /// Command 11931: when the line can be closed, its first vertex is appended and OK follows.
    void OnCloseLine();

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnRefreshPreview() override;
    KXW_DECLARE_MAP();

private:
    /// After a declined geometry question: the crossing question once more with the number of faults found.
    std::int64_t AskCrossingsAgain() const;
};
