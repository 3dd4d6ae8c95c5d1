#pragma once
// KxSelEditPage2: the page "von Quellelement" of the selection property editor. While it is the active page a click
// on the drawing picks a source element (map-service images are ignored; a click on empty space keeps the previous
// source); the page shows its kind, layer, colour and weight with three take-over switches and, when the source is
// of the selection's kind, its values in a list with a check box per row. OK copies the ticked parts.
//
// UI thread only.

#include "framework/ui/KxPropertyPage.h"
#include "selection/KxSelEditProperties.h"

#include <memory>
#include <vector>

class KxListCtrl;
class KxPaintClickFilter;
class QPainter;
class KxSelEditDialog;

class KxSelEditPage2 : public KxPropertyPage
{
public:
    static constexpr unsigned kTemplateId = 12007;
    static constexpr int kPrompt = 11982;
    static constexpr int kKindText = 12009;
    static constexpr int kLayerCheck = 12011;
    static constexpr int kLayerName = 11915;
    static constexpr int kColorCheck = 12013;
    static constexpr int kColorSwatch = 11912;
    static constexpr int kWeightCheck = 12014;
    static constexpr int kWeightText = 12020;
    static constexpr int kList = 11905;

    KxSelEditPage2();
    ~KxSelEditPage2() override;

    void SetOwner(KxSelEditDialog* owner) { m_pOwner = owner; }
    const KxSelEditSource& Source() const { return m_source; }
    /// The codes of the ticked rows, in list order.
    std::vector<int> CheckedRows();
    KxListCtrl* GetList() const { return m_pList.get(); }

    /// A left-button press (flags 1) picks the element the view passes or the one under (x, y) on the current
    /// plan; 1 when an element was taken.
    int CatchCoords(double x, double y, int flags, tagDRAWDESC* element);
    /// The picked source's controls (1) or only the prompt (0).
    void ShowSourceControls(int picked);
    /// Forgets the source and shows the prompt again.
    void Reset();
    /// The value text of a code for the source.
    QString ValueText(int code) const;

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    KXW_DECLARE_MAP();

private:
    void FillList();
    /// The source's colour swatch on the layers' background colour.
    void Paint(QPainter& painter);

    KxSelEditDialog* m_pOwner = nullptr;
    KxSelEditSource m_source;
    std::unique_ptr<KxListCtrl> m_pList;
    std::unique_ptr<KxPaintClickFilter> m_pPainter;
};
