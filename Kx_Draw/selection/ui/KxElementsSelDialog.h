#pragma once
// KxElementsSelDialog: "Objektauswahl", the pick list of the plan view's object-pick mode. A click collects every
// element on a visible layer within the catch radius, in drawing order (only the kind a running task wants). None:
// the view passes the bare click on (1056) and deletes the list (1057). One: it is taken at once. Several: the small
// resizable list of element kind, name and layer opens; the element under the list cursor is highlighted in the view
// (1055); a double click or Enter takes it, Escape takes nothing.
//
// Taking an element: without a task it is added to the sheet's selection (toggled, so with Ctrl a selected one is
// removed; without Ctrl the selection was cleared at the click); with a task the view hands it to the task (1056).
// The view owns the list and deletes it on 1057, which the list posts so that none of its handlers is on the stack.
//
// Settings section "ElementsSelDialog" ("WIDTH", "HEIGHT", "COLWIDTHS"), written on OK only.
//
// UI thread only.

#include "engine/KxElementsSelLink.h"
#include "framework/ui/KxDialog.h"

#include <QString>
#include <memory>
#include <vector>

class KxDrawSheet;
class KxListCtrl;
struct tagDRAWDESC;

class KxElementsSelDialog : public KxDialog, public KxElementsSelLink
{
public:
    static constexpr unsigned kTemplateId = 11330;
    static constexpr unsigned kList = 11311;
    /// Strings: the element kinds by type ("POLYLINIE|SYMBOL|...") and the list titles.
    static constexpr unsigned kKindTexts = 11331;
    static constexpr unsigned kTitles = 11332;

    /// The whole pick: collects the elements at (x, y) within the radius (plan units) of the sheet of `view`
    /// (wantedType 0: every type; forTask 1 when a running task gets the element; snapped: the click was snapped to
    /// a point). *taken (may be null) gets the element when exactly one was found. The window is made only for two
    /// or more.
    KxElementsSelDialog(kxw::Wnd* view, KxDrawSheet* sheet, double x, double y, double radius, int wantedType,
                        int forTask, int snapped, tagDRAWDESC** taken);
    ~KxElementsSelDialog() override;

    bool OnInitDialog() override;
    /// Takes the picked element (see above), saves size and column widths, and asks the view to delete the list.
    void OnOK() override;
    /// Takes nothing: the highlight goes and the view deletes the list.
    void OnCancel() override;

    void DrawHighlight(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour,
                       const QRegion* clip) override;
    void GetClickPos(double* x, double* y, double* z) const override;
    double GetCatchRadius() const override { return m_dRadius; }
    tagDRAWDESC* GetPickedElement() const override { return m_pPicked; }

    const std::vector<tagDRAWDESC*>& GetElements() const { return m_elements; }
    KxListCtrl* GetList() const { return m_pList.get(); }
    /// The three column texts of a row: kind, name (symbols, texts, images: the text before "|"; map-service
    /// images: the address without its query) and layer.
    static QString RowText(tagDRAWDESC* e);

    /// Message 1030 of the list: the current row's element is picked and highlighted; a double click takes it.
    void OnListClick(kxw::WPARAM wParam, kxw::LPARAM lParam);

    KXW_DECLARE_MAP();

private:
    void CollectElements(int snapped);
    void FillList();
    /// The picked element and the pick position at its first point.
    void Pick(tagDRAWDESC* e);
    void Notify(unsigned message, bool post);

    std::vector<tagDRAWDESC*> m_elements;
    std::unique_ptr<KxListCtrl> m_pList;
    kxw::Wnd* m_pView = nullptr;
    KxDrawSheet* m_pSheet = nullptr;
    tagDRAWDESC* m_pPicked = nullptr;
    double m_dX = 0.0;
    double m_dY = 0.0;
    double m_dZ = 0.0;
    double m_dRadius = 0.0;
    unsigned m_nWantedType = 0;
    int m_bForTask = 0;
    int m_nWidth = 0;
    int m_nHeight = 0;
    QString m_strColWidths;
};
