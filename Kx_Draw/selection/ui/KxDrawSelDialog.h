#pragma once
// KxDrawSelDialog: the drawing task "Auswahl nach Eigenschaften" (template 11310, task 33096). It adds to the
// selection of the ticked plans ("&Zuwahl (+)") or removes from it ("&Abwahl (-)") every element that agrees with
// the criteria: the ticked layers, colour, line weight, element type and the ticked properties of that type, each
// with its value (KxDrawSelCriteria). A click on an element in the plan view takes all of its properties as the
// criteria; the element is highlighted. The property rows sit in a check list; below it one editor at a time shows
// the value of the current row: an edit field for numbers and angles, two digit fields for the text anchor, or a
// drop-down list of the values that occur on the ticked plans.
//
// The plan list shows the plans with elements and marks those with selected elements ("+"); removing is offered
// only while a ticked plan has a selection. OK changes the selections and ends the task; when nothing changed it
// says so ("DrawSel") and stays open. The dialog keeps no settings of its own.
//
// UI thread only.

#include "framework/ui/KxCheckComboBox.h"
#include "selection/KxDrawSelCriteria.h"
#include "selection/ui/KxDrawMultiDialog.h"

#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class KxDrawData;
class KxListCtrl;
class KxPaintClickFilter;
class QPainter;
class QRect;

class KxDrawSelDialog : public KxDrawMultiDialog
{
public:
    static constexpr unsigned kTemplateId = 11310;
    static constexpr unsigned kTaskId = 33096;
    /// Controls of the template.
    static constexpr unsigned kLayerBox = 11311;
    static constexpr unsigned kTypeBox = 11312;
    static constexpr unsigned kPropertyLabel = 11313;
    static constexpr unsigned kLineTypeBox = 11314;
    static constexpr unsigned kSymbolBox = 11315;
    static constexpr unsigned kFontBox = 11316;
    static constexpr unsigned kPatternBox = 11317;
    static constexpr unsigned kAddMode = 11318;
    static constexpr unsigned kRemoveMode = 11319;
    static constexpr unsigned kColourBox = 11320;
    static constexpr unsigned kColourSwatch = 11321;
    static constexpr unsigned kWeightBox = 11322;
    static constexpr unsigned kPropertyList = 11323;
    static constexpr unsigned kDecimalEdit = 11324;
    static constexpr unsigned kAngleEdit = 11325;
    static constexpr unsigned kSymbolPreview = 11326;
    static constexpr unsigned kLineTypePreview = 11327;
    static constexpr unsigned kPatternPreview = 11328;
    static constexpr unsigned kAnchorTens = 11330;
    static constexpr unsigned kAnchorTensSpin = 11331;
    static constexpr unsigned kAnchorUnits = 11332;
    static constexpr unsigned kAnchorUnitsSpin = 11333;
    static constexpr unsigned kDecorationBox = 11334;
    static constexpr unsigned kPropertyGroup = 11335;
    static constexpr unsigned kFlagBox = 11336;
    static constexpr unsigned kFlagBox2 = 11337;
    static constexpr unsigned kImageColourBox = 11338;
    static constexpr unsigned kBackColourSwatch = 11339;
    static constexpr unsigned kProgress = 11340;
    static constexpr unsigned kTextGapsBox = 11341;
    static constexpr unsigned kBackgroundBox = 11342;
    /// Messages: nothing changed, a disallowed anchor.
    static constexpr unsigned kNothingChangedText = 11315;
    static constexpr unsigned kAnchorText = 11324;
    static QString Module() { return QStringLiteral("DrawSel"); }
    /// The timer that lets the criterion and preview follow an open style list, and its period.
    static constexpr unsigned kListTimer = 1;
    static constexpr unsigned kListTimerMs = 100;

    KxDrawSelDialog(kxw::Wnd* view, KxDrawData* data, KxDrawSheet* sheet);
    ~KxDrawSelDialog() override;

    /// The task on the view's sheet (the drawing data of the sheet), or null when the window cannot be made.
    static std::unique_ptr<KxDrawSelDialog> Start(kxw::Wnd* view, KxDrawSheet* sheet, KxFeedback& feedback);

    /// Listed when the plan has elements, marked when it has selected ones.
    int CanProcessSheet(KxDrawSheet* sheet, int* mark) override;
    bool OnInitDialog() override;
    /// Changes the selections of the ticked plans; ends the task when something changed, else says so and stays.
    void OnOK() override;
    /// Left button down: the element given or found there becomes the clicked element and gives the criteria
    /// (nothing for the clicked element again or where there is none). Every other event is passed over.
    void CatchCoords(double x, double y, double tolerance, int flags, const QString* name, double z,
                     tagDRAWDESC* element) override;
    void ChangeSheet(KxDrawSheet* sheet) override;
    /// The clicked element in the preview colour.
    void Draw(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour,
              const QRegion* clip) override;

    KxDrawSelCriteria& Criteria() { return m_criteria; }
    /// 0 add, 1 remove.
    int GetMode() const { return m_nMode; }
    unsigned GetPresentTypes() const { return m_nPresentTypes; }
    tagDRAWDESC* GetClickedElement() const { return m_pClicked; }
    KxListCtrl* GetPropertyList() const { return m_pPropertyList.get(); }
    KxCheckComboBox& LayerBox() { return m_boxLayerCheck; }
    std::uint64_t GetCurrentKey() const { return m_nCurrentKey; }
    /// The value text of a key's criterion (the second column of its row).
    QString ValueText(unsigned key) const;
    /// The editor control of a key (0 for none).
    static unsigned EditorOf(unsigned key);

    // Handlers.
    void OnTypeChanged();
    void OnAngleChanged();
    void OnDecimalChanged();
    void OnAnchorChanged();
    void OnSymbolChosen();
    void OnLineTypeChosen();
    void OnPatternChosen();
    void OnFontChosen();
    void OnDecorationChosen();
    void OnFlagChosen();
    void OnFlag2Chosen();
    void OnTextGapsChosen();
    void OnImageColourChosen();
    void OnBackgroundChosen();
    void OnColourChanged();
    void OnLayerBoxClosed();
    /// An open style list (line type, symbol, pattern): the timer runs; a closed one: the item is taken.
    void OnStyleDropDown(unsigned id);
    void OnStyleCloseUp(unsigned id);
    void OnTimer(unsigned id);
    /// A click into the background swatch (row 35) or the colour swatch ("Individuell") chooses the colour.
    void OnLButtonDown(kxw::WPARAM wParam, kxw::LPARAM point);
    void OnListClick(kxw::WPARAM wParam, kxw::LPARAM lParam);
    void OnListCheckChanged(kxw::WPARAM wParam, kxw::LPARAM lParam);

    KXW_DECLARE_MAP();

protected:
    void DoDataExchange(kxw::DataExchange& dx) override;

private:
    /// Present types and the element total over the ticked plans.
    unsigned GetElementTypes();
    void FillLayerBox();
    void FillColourAndWeightBoxes();
    void FillTypeBox();
    bool CreatePropertyList();
    void UpdateDeselect();
    void FillPropertyList();
    /// Fills the value boxes of the criterion type; with takeFirst, the first time after the ticked plans changed,
    /// the first item of each box becomes its criterion.
    void FillValueBoxes(bool takeFirst);
    void ShowPropertyValue();
    void ShowValueEditor(unsigned control);
    void ShowPropertyLabel();
    void UpdateControls();
    /// The data of a value box's item (its current one for -1) becomes the current key's criterion; the row shows
    /// it.
    void TakeBoxValue(unsigned control, int index = -1);
    /// The current row's value column.
    void SetCurrentRowText(const QString& text);
    /// Layer, colour, weight, type and value boxes shown for the criteria taken from a click.
    void ShowTakenCriteria();
    /// The current sheet of the drawing document (the dialog's when there is no document).
    KxDrawSheet* DocumentSheet() const;
    /// The row of the property list holding the key (-1 when none).
    int RowOfKey(unsigned key) const;
    /// The colour index, weight index, ticked layers and ticked rows read from the controls.
    void ReadControlCriteria();
    void ShowRun(bool running);
    /// The swatches and the preview of the current style on the dialog's face.
    void Paint(QPainter& painter);
    void PaintColourSwatch(QPainter& painter);
    void PaintStylePreview(QPainter& painter, unsigned control);
    /// The client rectangle of a visible control (empty when hidden or missing).
    QRect VisibleRect(unsigned control) const;
    /// The style box of the current key (0 when the key has none).
    unsigned StyleBoxOfCurrentKey() const;

    KxDrawData* m_pData = nullptr;
    KxCheckComboBox m_boxLayerCheck;
    std::unique_ptr<KxListCtrl> m_pPropertyList;
    KxDrawSelCriteria m_criteria;
    std::uint32_t m_nBackground = 0xFFFFFFu;
    int m_nMode = 0;
    int m_nType = 0;
    unsigned m_nPresentTypes = 0;
    std::int64_t m_nElementTotal = 0;
    int m_nCurrentRow = 0;
    std::uint64_t m_nCurrentKey = 0;
    /// Per type 1 .. 7: the value boxes were filled since the ticked plans last changed.
    std::array<int, 8> m_bFilled{};
    tagDRAWDESC* m_pClicked = nullptr;
    int m_nLastSeenItem = -1;
    std::unique_ptr<KxPaintClickFilter> m_pPainter;
};
