#pragma once
// KxEditFindWindow: what the modeless find, replace and replace-by-table dialogs of an editor window share: the
// owner (the editor window whose text they search), the requests they hand it (1025 find, 1026 replace, 1027
// replace by table; the mode, 0 telling that the dialog is gone), the check of the selection options against the
// owner's marking (at once and every 100 ms), the default button that follows the last search and the end of the
// object: a dialog closed by the user deletes itself after telling its owner; a dialog that its owner deletes
// only tells it.
//
// Event mode: the same dialog opened modal on a recorded step (no owner, help id 999) so that the user can change
// the step; its buttons only choose the step's mode (shown pressed), nothing is searched, and the caller owns the
// object. UI thread only.

#include "framework/ui/KxDialog.h"
#include "framework/ui/KxToolTipCtrl.h"

#include <cstdint>

class KxEditCore;
class KxFeedback;
class KxFindData;

class KxEditFindWindow : public KxDialog
{
public:
    using int64 = std::int64_t;
    /// The help id of a dialog in event mode.
    static constexpr unsigned kEventHelpId = 999;

    /// templateId: the dialog; message: the request message to the owner (1025, 1026 or 1027); feedback: the
    /// dialog's and its requests' messages.
    KxEditFindWindow(unsigned templateId, KxEditCore* owner, unsigned message, KxFeedback& feedback);
    /// Event mode: modal over parent on a recorded step.
    KxEditFindWindow(unsigned templateId, kxw::Wnd* parent, KxFeedback& feedback);
    ~KxEditFindWindow() override;

    bool IsEventMode() const { return m_bEventMode; }

    /// The owner goes: the dialog no longer tells it anything.
    void ForgetOwner() { m_pOwner = nullptr; }
    KxEditCore* GetOwner() const { return m_pOwner; }
    /// The encoding of the owner's text (1 without text).
    int GetEncoding() const;
    /// The owner's selection flags (bits 0-3 a marked area, bit 4 marked lines), 0 without owner.
    unsigned OwnerSelFlags() const;
    /// The shared find settings (the application's), or null.
    KxFindData* FindData() const;
    KxFeedback& Feedback() const { return m_feedback; }
    /// The tool tips of the dialog's buttons.
    const KxToolTipCtrl& GetToolTip() const { return m_Tips; }

protected:
    /// Sends the request to the owner.
    void Request(int mode);
    /// Clears the option boxes that the owner's marking no longer allows (areaIds: need a marked area).
    void CheckSelectionOptions(std::initializer_list<int> areaIds, int linesId);
    /// The timer's check: the boxes enabled only while the marking allows them.
    void UpdateSelectionBoxes(std::initializer_list<int> areaIds, int linesId);
    /// The button becomes the default button (the next Enter repeats it).
    void PointTo(int buttonId);
    void EnableItem(int id, bool enable);
    /// A button's tool tip; its picture is the one registered for its id (KxCommandIcons).
    struct ButtonTip
    {
        int id;
        const char16_t* tip;
    };
    /// Gives the buttons their pictures and tool tips.
    void DecorateButtons(std::initializer_list<ButtonTip> buttons);
    /// Event mode: the button of the chosen mode shown pressed, the other buttons of the list not.
    void ShowPressed(int pressedId, std::initializer_list<int> buttonIds);
    /// Makes the window modeless over the owner's window.
    void CreateModeless();
    /// Destroys the window from a derived destructor without deleting the object again.
    void DestroyFromDestructor();
    void PostNcDestroy() override;
    /// While a replace all runs, the close button stays usable: it asks before it stops the work (OnCancel).
    bool OnCommand(kxw::WPARAM wParam, kxw::LPARAM lParam) override;

    int m_DefaultButton = 0;
    /// The dialog's close button.
    int m_CloseButton = 0;

private:
    KxFeedback& m_feedback;
    KxEditCore* m_pOwner = nullptr;
    unsigned m_Message = 0;
    bool m_bDeleting = false;
    bool m_bEventMode = false;
    KxToolTipCtrl m_Tips;
};
