#pragma once
// KxRecordEventDialog: the single-step dialog (30510) of the macro editor. It shows the kinds of steps in a fixed
// order and lets the user choose one; a "CHARACTER" step takes its character from the field (also as "<#code>")
// or the spin, the switches of the steps 1 to 5 their state from the check box. The working step is a copy of
// the step shown (change) or the new step (insert); choosing another kind replaces it by a new step of that kind.
// After OK the caller takes the working step.
//
// UI thread only.

#include "framework/ui/KxDialog.h"

#include <QString>
#include <cstdint>
#include <memory>

class KxListCtrl;
class KxRecordEvent;
class TaveroView;

class KxRecordEventDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 30510;
    static constexpr int kListId = 30502;
    static constexpr int kCharId = 30511;
    static constexpr int kSpinId = 30512;
    static constexpr int kSwitchId = 30513;
    static constexpr int kCodeTextId = 30514;
    static constexpr int kSwitchTextId = 30515;
    static constexpr int kToolTextId = 30516;
    static constexpr int kSubMacroTextId = 30517;

    /// mode 0 changes the step, 1 inserts it.
    KxRecordEventDialog(kxw::Wnd* parent, TaveroView& view, int mode, const KxRecordEvent& step);
    ~KxRecordEventDialog() override;

    /// The kinds offered, in the order of the list.
    static const std::uint8_t* Kinds(int* count);
    /// A new empty step of the kind (plain kinds with the value), null for a kind without a step class here.
    static std::unique_ptr<KxRecordEvent> NewStep(std::uint8_t code, std::uint16_t value = 0);
    /// A copy of the step of the same class (without the recorder's snapshot), null when the class is unknown.
    static std::unique_ptr<KxRecordEvent> CopyStep(const KxRecordEvent& step);
    /// The character code of a typed text: empty 0; "<#code>" escapes resolved; at most 255.
    static int CodeOfText(const QString& text);

    const KxRecordEvent& GetStep() const { return *m_pStep; }
    std::unique_ptr<KxRecordEvent> TakeStep() { return std::move(m_pStep); }

    bool OnInitDialog() override;
    void OnOK() override;

    KXW_DECLARE_MAP();

private:
    kxw::LRESULT OnListClick(kxw::WPARAM wParam, kxw::LPARAM lParam);
    void OnCharChange();
    void OnSpin(kxw::NMHDR* header, kxw::LRESULT* result);
    void OnSwitch();
    void ChooseKind(std::uint8_t code);
    void ShowCharacter();
    void ShowControls();
    std::uint16_t PlainValue() const;
    void SetPlainValue(std::uint16_t value);

    TaveroView& m_View;
    int m_Mode = 0;
    std::unique_ptr<KxRecordEvent> m_pStep;
    std::unique_ptr<KxListCtrl> m_pList;
    bool m_bWriting = false;
    int m_Width = 0;  ///< "WIDTH" of the window, pixels (kept in the settings; the width stays the template's)
    int m_Height = 0; ///< "HEIGHT"
};
