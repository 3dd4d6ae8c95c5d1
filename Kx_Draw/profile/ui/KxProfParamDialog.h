#pragma once
// KxProfParamDialog: the parameter editing that the two profile layout dialogs share (KxProfileLayoutDialog, the
// layout of a profile plan, and KxProfileAddonDialog, the alignment bands of a long section): a list of the
// parameters of one dialog list of the layout's catalogue (R number, group, value, description), the value editor
// of the selected row's type (yes/no radios, pen choice with pen button and sample, number edit, angle edit,
// line-type box and symbol box with their samples), the range check of typed numbers and the live preview of an
// open line-type or symbol list (timer 1, 100 ms, only while the list is open). Every change goes through
// KxProfParam::SetValue into the edited set and ends in ValueChanged, which redraws the sample plan.
//
// Typed numbers outside the item's range are refused with message 11822 (integers) or 11823 (numbers) of module
// "ProfPool" and the previous value comes back; text that is no number is ignored.
//
// UI thread only.

#include "engine/ui/KxDrawDialog.h"

#include <QString>
#include <cstdint>
#include <memory>

class KxFeedback;
class KxLineType;
class KxListCtrl;
class KxProfParam;
class KxSymbol;
namespace kxw
{
class ComboBox;
class Dlg;
} // namespace kxw

class KxProfParamDialog : public KxDrawDialog
{
public:
    // ---- Controls shared by both templates ----------------------------------------------------------------------
    static constexpr unsigned kList = 11832;
    static constexpr unsigned kEditorFrame = 11837;
    static constexpr unsigned kYesRadio = 11838;
    static constexpr unsigned kNoRadio = 11839;
    static constexpr unsigned kValueLabel = 11840;
    static constexpr unsigned kLineTypeBox = 11842;
    static constexpr unsigned kLineTypeSample = 11843;
    static constexpr unsigned kSymbolBox = 11844;
    static constexpr unsigned kSymbolSample = 11845;
    static constexpr unsigned kNumberEdit = 11846;
    static constexpr unsigned kAngleEdit = 11847;
    static constexpr unsigned kNoPenRadio = 11848;
    static constexpr unsigned kPenRadio = 11849;
    static constexpr unsigned kSymbolLabel = 11850;
    /// The timer of an open line-type or symbol list and its beat (ms).
    static constexpr unsigned kListTimer = 1;
    static constexpr unsigned kListTimerMs = 100;
    /// The list's width factor by default.
    static constexpr double kDefaultFactor = 1.25;

    KxProfParamDialog(unsigned templateId, kxw::Wnd* parent);
    ~KxProfParamDialog() override;

    void SetFeedback(KxFeedback* feedback) { m_pFeedback = feedback; }
    KxFeedback* GetFeedback() const { return m_pFeedback; }
    KxListCtrl* GetList() const { return m_pList.get(); }
    /// The type of the selected row's item (KxProfParam::RowType).
    int GetItemType() const { return m_nItemType; }
    /// The edited layout (null before it exists).
    KxProfParam* GetLayout() const { return m_pLayout; }

    // ---- Handlers, entered in the derived dialogs' maps ----------------------------------------------------------
    /// Message 1030 of the list: the selected row's editor.
    void OnSelectRow();
    void OnYesNo();
    void OnDrawOrNot();
    void OnPen();
    void OnLineTypeChanged();
    void OnSymbolChanged();
    void OnAngleChanged();
    void OnNumberChanged();
    /// A line-type or symbol list opened: the timer lets the value follow the highlighted entry.
    void OnDropDown();
    /// The list closed: the timer stops, the chosen entry is taken and its sample painted.
    void OnCloseUp();
    void OnTimer(unsigned id);
    KXW_DECLARE_MAP();

    /// The value editor of both templates: its frame and controls in the row at `top` (dialog units).
    static kxw::Dlg& AddValueEditor(kxw::Dlg& dialog, int top);

protected:
    /// The set the list edits (0, 1 or 2) and the band of set 1 (from 0).
    virtual int EditedSet() const = 0;
    virtual int EditedBand() const { return 0; }
    /// After every change of a value: the sample plan drawn anew.
    virtual void ValueChanged() = 0;
    /// 1 when the selected item may hold the object type's symbol ("Von Objektart").
    virtual int OffersObjectTypeSymbol() const { return 0; }
    /// Before a symbol row is edited; the symbol box as it must be for the row.
    virtual void PrepareSymbolBox() {}

    KxFeedback& Feedback() const;
    /// Makes the list in the place of control 11832 with the columns of string 11827.
    void CreateList();
    /// The rows of catalogue list `list` (KxProfParam::GetList) with their values; the first row selected and its
    /// editor shown.
    void FillList(int list);
    /// The value column of every row anew.
    void RefreshList();
    /// "keins", "Von Layer" and every line type of the table.
    void FillLineTypeBox();
    /// "keins", "Von Objektart" when asked, then every symbol of the table.
    void FillSymbolBox(int withObjectType);
    /// The item of the selected row (R number - 1); -1 without one.
    int SelectedItem();
    /// Shows the editor controls of the selected type (the others hidden), the first one focused.
    void ShowValueEditor();
    /// Paints the line-type or symbol sample of the selected item.
    void ShowSamples();
    /// The resizing bands of the value editor (its frame and its row).
    void AddEditorBands();
    /// The window's size and the list's width factor into the members (for the settings).
    void TakeWindowSize();
    /// The window never smaller than the minimum (dialog units), at the stored size when there is one.
    void ApplyWindowSize(int minWidth, int minHeight);

    /// Stores through the layout; when the stored text changed, the row's value and ValueChanged.
    template <class... Args> void StoreValue(int item, Args... args);

    KxProfParam* m_pLayout = nullptr;
    std::unique_ptr<KxListCtrl> m_pList;
    KxFeedback* m_pFeedback = nullptr;
    int m_nItemType = 0;
    /// 0 "N&ein", 1 "&Ja".
    int m_nYesNo = 0;
    /// 0 "Nicht &zeichnen", 1 the pen.
    int m_nPenChoice = 0;
    QString m_strAngle;
    /// Handlers do nothing until the dialog is ready; the number edit's change is ignored while the dialog sets it.
    bool m_bReady = false;
    bool m_bSettingText = false;
    int m_nWidth = 0;
    int m_nHeight = 0;
    double m_dFactor = kDefaultFactor;

private:
    void ShowLineTypeRow(int item, const QString& description);
    void ShowSymbolRow(int item, const QString& description);
    void TakeLineTypeEntry(int entry);
    void TakeSymbolEntry(int entry);
    void TakeShownEntry();
    void EnablePenControls();
    void RefuseNumber(unsigned textId, const QString& shown, double value, double low, double high, bool integer);
    kxw::ComboBox* Box(unsigned id);
    void ShowLineTypeSample();
    void ShowSymbolSample();
    std::uint32_t SampleBackground() const;
};
