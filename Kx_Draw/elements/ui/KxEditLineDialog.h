#pragma once
// KxEditLineDialog: "Polylinie", the modeless task that draws a new polyline element on a drawing sheet or edits
// one through the vertex list and clicks of KxDrawLineDialog. It adds the element's name, object code and
// attributes, its layer, pen, line type and line type factor, and the commit: on OK the working element goes into
// the sheet as one undo step (a new line after the sheet's last element, an edited one in its place). An element
// equal to the edited one within 1e-4 is not written; a locked element is refused. With "Symbole freistellen" the
// line leaves gaps around the symbols at its vertices. While the relative coordinates run, OK confirms their point
// and the dialog stays open.
//
// Settings section "EditLineDialog" (PLANCOR, WIDTH, HEIGHT, FACTOR; a new line also PEN, GAPS and LFACT).
//
// UI thread only.

#include "elements/ui/KxDrawLineDialog.h"

class KxEditLineDialog : public KxDrawLineDialog
{
public:
    static constexpr unsigned kTemplateId = 11902;
    static constexpr unsigned kTaskId = 33064;
    static constexpr unsigned kLayerBar = 10510;
    static constexpr unsigned kGapsCheck = 11938;
    /// Rows of the property take-over: line type, line type factor, gaps at symbols.
    static constexpr int kLineTypeKey = 15;
    static constexpr int kLineFactorKey = 17;
    static constexpr int kGapsKey = 18;

    /// The task on the sheet shown by `view`, opened at (x, y), for a new line (element null) or the element. The
    /// window is made at once.
    KxEditLineDialog(kxw::Wnd* view, KxDrawSheet* sheet, double x, double y, tagDRAWDESC* element);
    ~KxEditLineDialog() override;

    /// Command 11931: when the line can be closed, its first vertex is appended and OK follows.
    void OnCloseLine();

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnRefreshPreview() override;
    /// A ticked row of the property take-over: the line type, the line type factor (when it differs by more than
    /// 1e-6) or the gaps flag.
    void TakeImportedValue(int key, const KxImportedProperties& source) override;
    int HasGapsFlag() const { return m_bGaps; }
    KXW_DECLARE_MAP();

protected:
    void DoDataExchange(kxw::DataExchange& dx) override;

private:
    void OnStyleButton();
    /// The name, object code, attributes or line factor differ from the edited element's.
    bool TextOrFactorChanged() const;

    /// The line is interrupted around the symbols it passes ("Symbole freistellen").
    int m_bGaps = 1;
};
