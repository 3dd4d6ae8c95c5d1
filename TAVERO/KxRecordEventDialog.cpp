/*
 * Lets the user pick the kind of one macro step and set the character code or on/off state of a
 * plain one, and supplies the functions by which the macro editor creates and copies steps. The
 * dialog works on its own copy of the step; picking another kind replaces it by a new step, and
 * the type of the held step decides which controls are visible. Text field, spin buttons and check
 * box write their value straight into that step. Settings of sub-macros and tools are not edited
 * here: the macro editor opens their dialogs after OK.
 */
#include "KxRecordEventDialog.h"

#include "KxRecordExecuteEvent.h"
#include "KxRecordKeyEvent.h"
#include "KxRecordTabStopEvent.h"
#include "KxBOverEvent.h"
#include "KxCaseEvent.h"
#include "KxColPackEvent.h"
#include "KxFreeFormatEvent.h"
#include "TaveroToolExec.h"
#include "TaveroView.h"
#include "editor/KxRecordEvents.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxCtrl.h"
#include "platform/KxCtrlMessages.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxStrings.h"

#include <QRect>
#include <QRegularExpression>
#include <QWidget>
#include <algorithm>
#include <iterator>

KXW_REGISTER_RESOURCES(KxRecordEventDialog)
{
    using D = KxRecordEventDialog;
    // Several controls share the place at 130, 4. ShowControls makes only the group visible that
    // fits the step's type, so a new control there needs its own line in that method.
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                kxw::Dlg(D::kTemplateId, u"Change Single Step")
                    .font(u"Microsoft Sans Serif", 8)
                    .size(232, 140)
                    .placeholder(D::kListId, kxw::tpl::Kind::ListView)
                    .at(4, 4, 120, 114)
                    .edit(D::kCharId)
                    .at(130, 4, 50, 12)
                    .spin(D::kSpinId)
                    .at(180, 4, 10, 12)
                    .label(D::kCodeTextId,
                           u"The ASCII code may be used directly. For example <#65> represents the letter 'A'.")
                    .at(130, 20, 98, 34)
                    .check(D::kSwitchId, u"On")
                    .at(130, 4, 60, 12)
                    .label(D::kSwitchTextId, QString())
                    .at(130, 20, 98, 34)
                    .label(D::kToolTextId, u"The dialog settings can be accessed by pressing OK.")
                    .at(130, 4, 98, 34)
                    .label(D::kSubMacroTextId, u"The secondary macro settings can be accessed by pressing OK.")
                    .at(130, 4, 98, 34)
                    .defButton(IDOK, u"OK")
                    .at(178, 122, 50, 14));
}

namespace KxRecordEventDialogNs
{
// The kinds in the order the list offers them (46 and 47 are not offered).
constexpr std::uint8_t kKinds[] = {
    0,  1,  2,  3,  4,  5,  10, 11, 12, 13, 14, 15, 16, 17,  18, 19, 67, 68, 20, 21, 22, 23, 24, 101, 36, 35,
    7,  6,  37, 66, 25, 26, 27, 28, 82, 86, 81, 98, 8,  99,  40, 41, 42, 43, 44, 48, 49, 50, 38, 39,  69, 70,
    53, 54, 51, 52, 9,  58, 89, 90, 91, 78, 77, 97, 93, 94,  45, 55, 56, 100, 61, 60, 62, 63, 64, 65, 59, 31,
    32, 33, 34, 87, 85, 88, 95, 96, 103, 92, 102, 80, 76, 79, 75, 74, 71, 72, 29, 30, 83, 84, 57, 73};
constexpr std::uint8_t kLastKind = 103;
const QString kStepSection = QStringLiteral("KxRecordEventDialog");
constexpr int kStepMinHeight = 128; // dialog units
constexpr std::uint8_t kSubMacro = 73;
constexpr std::uint8_t kFirstTool = 74;
const QString kCaptions = QStringLiteral("Change Single Step|Insert Single Step");
// The parts stand in the order of the codes 1 to 5, so code 1 takes part 0.
const QString kSwitchTexts = QStringLiteral(
    "Switch insert mode on or off.|Switch column selection mode on or off.|Switch line indentation on or off.|"
    "Switch column input assistance on or off.|Switch marking of modified lines on or off.");

bool IsPlain(std::uint8_t code)
{
    // These codes are held by KxRecordKeyEvent, with a single number as their value. 46, 47 and
    // everything from 73 on fall outside and need other classes.
    return code <= 45 || (code >= 48 && code <= 72);
}

bool IsSwitch(std::uint8_t code)
{
    return code >= 1 && code <= 5;
}
} // namespace KxRecordEventDialogNs
using namespace KxRecordEventDialogNs;

KxRecordEventDialog::KxRecordEventDialog(kxw::Wnd* parent, TaveroView& view, int mode, const KxRecordEvent& step)
    : KxDialog(kTemplateId, parent), m_View(view), m_Mode(mode), m_pStep(CopyStep(step))
{
    // The other methods use m_pStep without a check, so a step that cannot be copied is replaced
    // by the letter A here.
    if (!m_pStep)
        m_pStep = NewStep(KxRecordKeyEvent::kCharacter, 'A');
    // The list grows with the window's height, OK stays below it.
    AddResizingCtrl(AddResizingBand(2), kListId, 0);
    AddResizingCtrl(AddResizingBand(0), IDOK, 0);
}

KxRecordEventDialog::~KxRecordEventDialog() = default;

const std::uint8_t* KxRecordEventDialog::Kinds(int* count)
{
    *count = int(std::size(kKinds));
    // The table is static and stays owned by this module. The count is written without a check, so
    // a pointer to it must be passed.
    return kKinds;
}

std::unique_ptr<KxRecordEvent> KxRecordEventDialog::NewStep(std::uint8_t code, std::uint16_t value)
{
    // Only plain steps use the value; the other classes start with their own defaults.
    if (IsPlain(code))
        return std::make_unique<KxRecordKeyEvent>(code, value);
    if (code == KxRecordExecuteEvent::kType)
        return std::make_unique<KxRecordExecuteEvent>();
    if (code == KxRecordTabStopEvent::kType)
        return std::make_unique<KxRecordTabStopEvent>();
    if (code == KxCaseEvent::kType)
        return std::make_unique<KxCaseEvent>();
    if (code == KxBOverEvent::kType)
        return std::make_unique<KxBOverEvent>();
    if (code == KxColPackEvent::kType)
        return std::make_unique<KxColPackEvent>();
    if (code == KxFreeFormatEvent::kType)
        return std::make_unique<KxFreeFormatEvent>();
    // Types not named above are offered to the tools first and then to the engine. The result can
    // be null, so callers check it.
    if (std::unique_ptr<KxRecordEvent> tool = tavero::AllocToolEvent(code)) return tool;
    return KxRecordEvents::AllocRecordEvent(code);
}

std::unique_ptr<KxRecordEvent> KxRecordEventDialog::CopyStep(const KxRecordEvent& step)
{
    const auto* plain = dynamic_cast<const KxRecordKeyEvent*>(&step);
    // The new object has to be of the class that belongs to the type before CopyTo can fill it. A
    // null result means that no object could be made for this type.
    std::unique_ptr<KxRecordEvent> copy = NewStep(step.m_Type, plain ? plain->m_Value : 0);
    if (copy)
        step.CopyTo(*copy);
    return copy;
}

int KxRecordEventDialog::CodeOfText(const QString& text)
{
    // An empty text counts as code 0.
    if (text.isEmpty())
        return 0;
    QString resolved = text;
    // A lone "<" is the character itself, code 60. From two characters on, a notation such as
    // "<#65>" is resolved, here to "A" and so to 65.
    if (text.startsWith(QLatin1Char('<')) && text.size() >= 2)
        resolved = StrConvert(text, nullptr, 0, 0, 1);
    if (resolved.isEmpty())
        return 0;
    // Only the first character counts, so "AB" gives 65. Codes beyond one byte are cut to 255, as
    // with the euro sign, whose code is 8364.
    return std::min(int(resolved.at(0).unicode()), 255);
}

// ---- the dialog --------------------------------------------------------------------------------------------

bool KxRecordEventDialog::OnInitDialog()
{
    // Client sizes, as SetSize takes them: the window does not grow by its frame at each opening.
    const QSize size = GetDialogSizeForSave();
    m_Width = size.width();
    m_Height = size.height();
    LoadINI(QStringLiteral("WIDTH"), &m_Width);
    LoadINI(QStringLiteral("HEIGHT"), &m_Height);
    LoadINI(1, kStepSection);
    KxDialog::OnInitDialog();
    // The step's controls stand beside the list at their place: the window grows in height only.
    SetSize(-1, std::max(m_Height, yPixel(kStepMinHeight)));
    if (QWidget* widget = GetWidget())
        widget->setFixedWidth(widget->width());
    SetWindowText(StrPart(kCaptions, m_Mode ? 1 : 0, u'|'));
    m_pList = std::make_unique<KxListCtrl>();
    if (!m_pList->Create(kListId, this, nullptr)) {
        m_pList.reset();
    } else {
        m_pList->SetTitle(QStringLiteral("List of individual steps"), 1.0);
        // The row number is the index into kKinds, and OnListClick relies on this to find the code
        // of a row.
        for (int row = 0; row < int(std::size(kKinds)); ++row)
            m_pList->InsertItem(row, KxRecordKeyEvent::Label(kKinds[row]).trimmed(), kKinds[row]);
    }
    if (auto* spin = dynamic_cast<kxw::SpinCtrl*>(GetDlgItem(kSpinId)))
        spin->SetRange(0, 255);
    const auto* plain = dynamic_cast<const KxRecordKeyEvent*>(m_pStep.get());
    // The box is set only from a switch step with a nonzero value; for other kinds it starts
    // cleared, even if their value is not 0.
    SetCheckOf(kSwitchId, plain && IsSwitch(plain->m_Type) && plain->m_Value ? 1 : 0);
    ShowCharacter();
    // The table is searched because its order is not that of the codes. A step of type 46 or 47
    // finds no row.
    if (m_pList)
        for (int row = 0; row < int(std::size(kKinds)); ++row)
            if (kKinds[row] == m_pStep->m_Type)
                m_pList->SetCurSel(row);
    ShowControls();
    return true;
}

std::uint16_t KxRecordEventDialog::PlainValue() const
{
    const auto* plain = dynamic_cast<const KxRecordKeyEvent*>(m_pStep.get());
    // Steps of other classes have no such value and give 0; SetPlainValue likewise leaves them
    // alone.
    return plain ? plain->m_Value : 0;
}

void KxRecordEventDialog::SetPlainValue(std::uint16_t value)
{
    if (auto* plain = dynamic_cast<KxRecordKeyEvent*>(m_pStep.get()))
        plain->m_Value = value;
}

void KxRecordEventDialog::ShowCharacter()
{
    if (m_pStep->m_Type != KxRecordKeyEvent::kCharacter)
        return;
    const int code = std::min<int>(PlainValue(), 255);
    // Setting the text raises the field's change message. The flag makes OnCharChange ignore it,
    // so that showing a value does not write it back into the step.
    m_bWriting = true;
    // Codes 32 to 127 appear as the character, others in the notation that CodeOfText reads back:
    // 65 as "A", 10 as "<#10>".
    SetTextOf(kCharId, code >= 32 && code <= 127 ? QString(QChar(code)) : QStringLiteral("<#%1>").arg(code));
    m_bWriting = false;
}

void KxRecordEventDialog::ShowControls()
{
    const std::uint8_t code = m_pStep->m_Type;
    auto show = [this](int id, bool on) {
        if (kxw::Wnd* item = GetDlgItem(id))
            item->ShowWindow(on ? kxm::SW_SHOW : kxm::SW_HIDE);
    };
    const bool character = code == KxRecordKeyEvent::kCharacter;
    show(kCharId, character);
    show(kSpinId, character);
    show(kCodeTextId, character);
    show(kSwitchId, IsSwitch(code));
    show(kSwitchTextId, IsSwitch(code));
    // Code 3 takes part 2, the text on line indentation.
    if (IsSwitch(code))
        SetTextOf(kSwitchTextId, StrPart(kSwitchTexts, code - 1, u'|'));
    // Codes from 74 on show the hint about the tool's dialog; 73, the sub-macro, has a hint of its
    // own.
    show(kToolTextId, code >= kFirstTool);
    show(kSubMacroTextId, code == kSubMacro);
}

void KxRecordEventDialog::ChooseKind(std::uint8_t code)
{
    // A click on the kind already chosen must not replace the step, or its settings would be lost.
    if (code == m_pStep->m_Type || code > kLastKind || code == 46 || code == 47)
        return;
    std::unique_ptr<KxRecordEvent> step;
    // A new switch step takes over the present state of the check box, so going from one switch to
    // another keeps on or off.
    if (IsSwitch(code))
        step = NewStep(code, std::uint16_t(GetCheckOf(kSwitchId)));
    else if (code == KxRecordKeyEvent::kCharacter)
        step = NewStep(code, 65);
    else
        step = NewStep(code);
    // If no step of this kind can be made, the old one stays, and with it the visible controls.
    if (!step)
        return;
    m_pStep = std::move(step);
    if (code == KxRecordKeyEvent::kCharacter)
        OnCharChange();
    ShowControls();
}

kxw::LRESULT KxRecordEventDialog::OnListClick(kxw::WPARAM, kxw::LPARAM lParam)
{
    if (!m_pList || lParam != m_pList->GetSafeHwnd().toLParam())
        return 0;
    const int row = m_pList->GetCurSel();
    // No selected row gives a negative number, which must not reach the table.
    if (row >= 0 && row < int(std::size(kKinds)))
        ChooseKind(kKinds[row]);
    return 0;
}

void KxRecordEventDialog::OnCharChange()
{
    // The type is checked because OnOK calls this for any kind of step; the hidden field would
    // otherwise overwrite the value of a switch.
    if (m_bWriting || m_pStep->m_Type != KxRecordKeyEvent::kCharacter)
        return;
    SetPlainValue(std::uint16_t(CodeOfText(GetTextOf(kCharId))));
}

// The result 1 refuses the control's own change of position: the value lives in the step, and
// ShowCharacter brings it into the field.
void KxRecordEventDialog::OnSpin(kxw::NMHDR* header, kxw::LRESULT* result)
{
    *result = 1;
    // The notification UDN_DELTAPOS passes an NMUPDOWN, of which the header is the first member,
    // so the cast holds for this handler only.
    const auto* updown = reinterpret_cast<const kxw::NMUPDOWN*>(header);
    const int value = PlainValue();
    const int step = updown->iDelta;
    if ((step > 0 && value < 254) || (step < 0 && value > 0))
        SetPlainValue(std::uint16_t(std::clamp(value + step, 0, 255)));
    ShowCharacter();
}

void KxRecordEventDialog::OnSwitch()
{
    // OnOK calls this for other kinds too, and their value must not be taken from the hidden check
    // box.
    if (IsSwitch(m_pStep->m_Type))
        SetPlainValue(std::uint16_t(GetCheckOf(kSwitchId)));
}

void KxRecordEventDialog::OnOK()
{
    // Field and check box are read once more before the dialog ends. Both methods check the type,
    // so at most one of them writes.
    OnCharChange();
    OnSwitch();
    // Client sizes, as SetSize takes them: the window does not grow by its frame at each opening.
    const QSize size = GetDialogSizeForSave();
    m_Width = size.width();
    m_Height = size.height();
    SaveINI(1);
    KxDialog::OnOK();
}

// The spin message arrives before the position changes, which is why OnSpin can still refuse it.
KXW_MAP(KxRecordEventDialog, KxDialog)
    .on(kxm::ListClick, &KxRecordEventDialog::OnListClick)
    .onControl(kxm::EN_CHANGE, kCharId, &KxRecordEventDialog::OnCharChange)
    .onControl(kxm::BN_CLICKED, kSwitchId, &KxRecordEventDialog::OnSwitch)
    .onNotify(kSpinId, kxm::UDN_DELTAPOS, &KxRecordEventDialog::OnSpin);
