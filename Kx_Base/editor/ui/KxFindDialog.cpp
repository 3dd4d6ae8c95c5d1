/*
 * Runs the find window in two ways over the same controls: modeless for an editor, where a button
 * stores the entries and sends the owner a request, or modal on a recorded step, where a button
 * only chooses the mode. ReadControls copies the controls to m_Text and m_Options, and FillEvent
 * hands out these copies together with m_Mode, so all three must be current before Request. The
 * modeless dialog is registered with KxFindData from its constructor until OnDestroy, and
 * SetFindText takes in the values that arrive from there.
 */
#include "editor/ui/KxFindDialog.h"

#include "editor/KxEditBase.h"
#include "editor/KxFindData.h"
#include "editor/KxFindEvent.h"
#include "editor/ui/KxEditCore.h"
#include "framework/ui/KxCommandIcons.h"
#include "utilities/KxFeedback.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxTrace.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxStrings.h"

using namespace kxw;
using namespace kxw::tpl;

namespace KxFindDialogNames
{
const QString kModule = QStringLiteral("FindDlg");
constexpr unsigned kPicture = 1055;
// The list is filled with up to 32 entries for display, but StoreEntries passes 512 as the limit
// when it writes the history back.
constexpr int kShownEntries = 32;
constexpr int kStoredEntries = 512;
// The position here is the index in m_Options: 0 case, 1 jokers, 2 codes, 3 marked area, 4 marked
// lines, 5 extend. The first three are the shared ones, so loops to 3 depend on this order.
constexpr int kOptionIds[] = {KxFindDialog::kCaseId, KxFindDialog::kJokerId, KxFindDialog::kCodesId,
                              KxFindDialog::kAreaId, KxFindDialog::kLinesId, KxFindDialog::kExtendId};
constexpr int kSearchButtons[] = {KxFindDialog::kFirstId, KxFindDialog::kNextId, KxFindDialog::kLastId,
                                  KxFindDialog::kPrevId, KxFindDialog::kLineId};

// True for an empty text as well, so callers have to test for that themselves.
bool DigitsOnly(const QString& text)
{
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}
} // namespace KxFindDialogNames

KXW_REGISTER_RESOURCES(KxFindDialog)
{
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                Dlg(KxFindDialog::kTemplateId, u"Suche Textstelle").font(u"Microsoft Sans Serif", 8).size(262, 138)
                    .label(-1, u"Suche &nach:").at(7, 6, 60, 9)
                    .combo(KxFindDialog::kTextId, TabStop).at(7, 16, 248, 120)
                    .button(KxFindDialog::kNextId, u"&Weiter", TabStop).at(7, 34, 46, 14)
                    .button(KxFindDialog::kPrevId, u"&Zurück", TabStop).at(56, 34, 46, 14)
                    .button(KxFindDialog::kFirstId, u"&Erste", TabStop).at(109, 34, 46, 14)
                    .button(KxFindDialog::kLastId, u"&Letzte", TabStop).at(158, 34, 46, 14)
                    .button(KxFindDialog::kLineId, u"Zei&le", TabStop).at(209, 34, 46, 14)
                    .check(KxFindDialog::kCaseId, u"&Groß- / Kleinschreibung beachten", TabStop).at(7, 54, 248, 10)
                    .check(KxFindDialog::kCodesId, u"&Interpretiere Zeichen-Eingabe <#Nr>", TabStop).at(7, 66, 248, 10)
                    .check(KxFindDialog::kJokerId, u"&Joker (? und *) anwenden", TabStop).at(7, 78, 248, 10)
                    .check(KxFindDialog::kAreaId, u"&Nur im markierten Bereich suchen", TabStop).at(7, 90, 248, 10)
                    .check(KxFindDialog::kLinesId, u"Nur in markierten &Zeilen suchen", TabStop).at(7, 102, 248, 10)
                    .check(KxFindDialog::kExtendId, u"&Bestehende Textmarkierung erweitern (Alt+...)", TabStop)
                    .at(7, 114, 190, 10)
                    .button(KxFindDialog::kCloseId, u"&Schließen", TabStop).at(205, 118, 50, 14));
    KxCommandIcons::Register(r, QStringLiteral(KXW_MODULE_NAME),
                             {{KxFindDialog::kNextId, "go-down"},
                              {KxFindDialog::kPrevId, "go-up"},
                              {KxFindDialog::kFirstId, "go-top"},
                              {KxFindDialog::kLastId, "go-bottom"},
                              {KxFindDialog::kLineId, "go-jump"}});
}

// The ids 1415 to 1418 are a second set of commands for the four search modes; OnFind maps both
// ranges to 1 to 4.
KXW_MAP(KxFindDialog, KxEditFindWindow)
    .onControl(kxm::CBN_EDITCHANGE, KxFindDialog::kTextId, &KxFindDialog::OnTextChanged)
    .onControl(kxm::CBN_SELCHANGE, KxFindDialog::kTextId, &KxFindDialog::OnTextChanged)
    .onCommandRange(KxFindDialog::kFirstId, KxFindDialog::kPrevId, &KxFindDialog::OnFind)
    .onCommandRange(1415, 1418, &KxFindDialog::OnFind)
    .onCommand(KxFindDialog::kLineId, &KxFindDialog::OnLine)
    .onCommand(KxFindDialog::kCloseId, &KxFindDialog::Close)
    .on(kxm::WM_CLOSE, &KxFindDialog::Close)
    .onTimer(&KxFindDialog::OnTimer);

KxFindDialog::KxFindDialog(KxEditCore* owner, const QString& initialText, KxFeedback& feedback)
    : KxEditFindWindow(kTemplateId, owner, kxm::FindDlgRequest, feedback)
{
    // A marking in the owner preselects "only in the marked area"; an initial text overrules it,
    // because that text is itself the selection and a search inside it would find just itself.
    if (OwnerSelFlags() & 15u) m_Options[3] = 1;
    if (!initialText.isEmpty()) {
        m_Options[3] = 0;
        m_Text = initialText;
    }
    if (KxFindData* data = FindData()) {
        Options shared{};
        data->GetFindEntries(&m_History, &shared);
        // Only options 0 to 2 are taken over; 3 to 5 depend on this owner's marking and keep the
        // values set above.
        for (int i = 0; i < 3; ++i) m_Options[size_t(i)] = shared[size_t(i)];
        data->AddFindInst(this);
    }
    LoadINI(1, QStringLiteral("FindDlgPos"));
    // Comes last, since OnInitDialog fills the controls from the history, text and options
    // gathered before.
    CreateModeless();
}

// Takes everything from the step: no shared history is read and nothing is registered here.
KxFindDialog::KxFindDialog(const KxFindEvent& event, kxw::Wnd* parent, KxFeedback& feedback)
    : KxEditFindWindow(kTemplateId, parent, feedback), m_Text(event.GetFindText()), m_Options(event.GetOptions()),
      m_Mode(event.GetKind())
{}

KxFindDialog::~KxFindDialog()
{
    // The window has to go while this class is still whole: in a base destructor a virtual call
    // would no longer reach OnDestroy here, and m_TextBox would be gone.
    DestroyFromDestructor();
}

bool KxFindDialog::OnInitDialog()
{
    kxw::Trace(QStringLiteral("FindDlg.OnInitDialog1 bExecute=%d"), IsEventMode() ? 0 : 1);
    KxDialog::OnInitDialog();
    if (!m_Text.isEmpty()) m_History = KxFindData::WithFirstEntry(m_Text, m_History);
    m_TextBox.Create(kTextId, this);
    m_TextBox.SetAllLabels(m_History, KxFindDialogNames::kShownEntries, 0);
    // Read back from the box, so that m_Text matches what is shown even when no initial text was
    // given.
    m_Text = m_TextBox.GetWindowText();
    if (KxEditCore* owner = GetOwner(); owner && owner->EditParam(29)) m_TextBox.SetFont(QFont(QStringLiteral("Monospace")));
    DecorateButtons({{kNextId, u"Suche nach unten (F3)"},
                     {kPrevId, u"Suche nach oben (Groß+F3)"},
                     {kFirstId, u"Suche erste Textstelle (Strg+F3)"},
                     {kLastId, u"Suche letzte Textstelle (Strg+Groß+F3)"},
                     {kLineId, u"Gehe zu Zeile"},
                     {kTextId, u"Text oder Zeilennummer"}});
    // Must precede OnTextChanged, whose ReadControls would otherwise overwrite m_Options with the
    // still unset boxes.
    ShowOptions();
    // A recorded step has no live marking to follow, so the selection checks and the timer are
    // left out. False is returned in both modes because the focus was set here.
    if (IsEventMode()) {
        ShowModePressed();
        GotoDlgCtrl(kTextId, 0);
        return false;
    }
    CheckSelectionOptions({kAreaId, kExtendId}, kLinesId);
    OnTextChanged();
    PointTo(kNextId);
    // The owner's marking can change while this modeless window is open; every 100 ms OnTimer
    // brings the three selection boxes up to date.
    SetTimer(kTimer, 100);
    GotoDlgCtrl(kTextId, 0);
    return false;
}

void KxFindDialog::ShowModePressed()
{
    // Modes 1 to 4 follow the button ids from kFirstId: mode 3 gives 1408 + 3 - 1 = 1410, the last
    // button. Line has its own id outside that run.
    const int pressed = m_Mode == 5 ? kLineId : kFirstId + m_Mode - 1;
    ShowPressed(pressed, {kFirstId, kNextId, kLastId, kPrevId, kLineId});
}

void KxFindDialog::ShowOptions()
{
    for (size_t i = 0; i < 6; ++i) SetCheckOf(KxFindDialogNames::kOptionIds[i], m_Options[i]);
}

void KxFindDialog::ReadControls()
{
    m_Text = m_TextBox.GetWindowText();
    for (size_t i = 0; i < 6; ++i) m_Options[i] = GetCheckOf(KxFindDialogNames::kOptionIds[i]) ? 1 : 0;
}

// Runs on each change of the text. An empty text returns early and leaves the check marks as they
// are. The joker box is only ever cleared here, never ticked, while the code box is set anew from
// the text, which replaces a choice the user made before the change.
void KxFindDialog::OnTextChanged()
{
    ReadControls();
    const bool empty = m_Text.isEmpty();
    for (const int id : KxFindDialogNames::kSearchButtons) EnableItem(id, !empty);
    if (empty) {
        EnableItem(kJokerId, false);
        EnableItem(kCodesId, false);
        return;
    }
    EnableItem(kLineId, KxFindDialogNames::DigitsOnly(m_Text));
    const bool jokers = m_Text.contains(QLatin1Char('?')) || m_Text.contains(QLatin1Char('*'));
    if (!jokers) SetCheckOf(kJokerId, 0);
    EnableItem(kJokerId, jokers);
    const int codes = CanConvert(m_Text, GetEncoding());
    SetCheckOf(kCodesId, codes);
    EnableItem(kCodesId, codes != 0);
    // The boxes may have been changed above, so the options are read a second time.
    ReadControls();
}

void KxFindDialog::StoreEntries()
{
    ReadControls();
    m_History = m_TextBox.GetAllLabels();
    m_TextBox.SetAllLabels(m_History, KxFindDialogNames::kStoredEntries, 0);
    // Refilling the list can change the text in the box, so the text read at the start is put
    // back.
    m_TextBox.SetWindowText(m_Text);
    if (KxFindData* data = FindData()) {
        data->AcceptOptionalEntry(0);
        data->SetFindEntries(m_History, m_Options, Options{1, 1, 1, 1, 1, 1}, this);
    }
}

void KxFindDialog::OnFind(unsigned id)
{
    // Both id ranges give the same modes: 1415 and 1408 give 1, 1418 and 1411 give 4.
    const int mode = id >= 1415 && id <= 1418 ? int(id) - 1414 : int(id) - kFirstId + 1;
    kxw::Trace(QStringLiteral("FindDlg.OnFind mode=%d"), mode);
    if (IsEventMode()) {
        m_Mode = mode;
        ShowModePressed();
        return;
    }
    // Before StoreEntries, which reads the boxes: the marking may have changed since the last
    // timer tick.
    CheckSelectionOptions({kAreaId, kExtendId}, kLinesId);
    StoreEntries();
    if (m_Text.isEmpty()) return;
    // After first or next the dialog points to next, after last or previous to previous, so that a
    // repeated search keeps its direction.
    PointTo(mode <= 2 ? kNextId : kPrevId);
    m_Mode = mode;
    Request(mode);
}

// Checks the number and limits it to the document before the request. StoreEntries is not called,
// so a line number is not put into the shared history from here.
void KxFindDialog::OnLine()
{
    using namespace KxFindDialogNames;
    ReadControls();
    if (IsEventMode()) {
        m_Mode = 5;
        ShowModePressed();
        return;
    }
    int error = 0;
    std::int64_t number = ::GetInt(m_Text, 0, 0, &error);
    // DigitsOnly also turns away signs and blanks, whatever GetInt accepts.
    if (error || m_Text.isEmpty() || !DigitsOnly(m_Text)) {
        Feedback().Ask(kModule, kTemplateId, kPicture, 1, QStringLiteral("Zeilennummer nicht erkannt"));
        GotoDlgCtrl(kTextId, 0);
        return;
    }
    const std::int64_t count = GetOwner() && GetOwner()->GetEditBase() ? GetOwner()->GetEditBase()->LinesInDoc() + 1 : 1;
    if (number == 0) number = count;
    if (number > count) {
        number = count;
        if (Feedback().Ask(kModule, kTemplateId, kPicture, 0,
                     QStringLiteral("Die Zeilennummer wurde auf %Id korrigiert.|OK|&Neue Eingabe"), number) != 1) {
            GotoDlgCtrl(kTextId, 0);
            return;
        }
    }
    // Kept apart from m_Text, so the corrected number reaches the owner while the field keeps what
    // was typed.
    m_LineText = QString::number(number);
    m_Mode = 5;
    Request(5);
}

void KxFindDialog::FillEvent(KxFindEvent& event) const
{
    // A live go-to-line request carries the checked number; a recorded step keeps the text as
    // entered.
    event.SetFindText(m_Mode == 5 && !IsEventMode() ? m_LineText : m_Text);
    event.SetKind(m_Mode);
    event.SetOptions(m_Options);
}

void KxFindDialog::SetFindText(const QString& history, const std::array<int, 6>& options)
{
    m_History = history;
    for (size_t i = 0; i < 3; ++i) m_Options[i] = options[i];
    // The constructor registers the dialog before its window exists; values arriving then are only
    // kept, and OnInitDialog shows them.
    if (!GetWidget()) return;
    m_TextBox.SetAllLabels(m_History, KxFindDialogNames::kShownEntries, 0);
    for (size_t i = 0; i < 3; ++i) SetCheckOf(KxFindDialogNames::kOptionIds[i], m_Options[i]);
    OnTextChanged();
}

void KxFindDialog::OnTimer(unsigned id)
{
    if (id == kTimer) UpdateSelectionBoxes({kAreaId, kExtendId}, kLinesId);
}

void KxFindDialog::OnOK()
{
    // Enter repeats one of the four searches; with another default button it does nothing.
    if (m_DefaultButton >= kFirstId && m_DefaultButton <= kPrevId) OnFind(unsigned(m_DefaultButton));
}

void KxFindDialog::OnCancel()
{
    if (IsEventMode()) {
        EndDialog(IDCANCEL);
        return;
    }
    Close();
}

void KxFindDialog::Close()
{
    // In event mode the caller calls FillEvent after the dialog has ended, so the last state of
    // the controls is saved first.
    ReadControls();
    if (IsEventMode()) {
        EndDialog(IDOK);
        return;
    }
    KillTimer(kTimer);
    SaveINI(1);
    DestroyWindow();
}

void KxFindDialog::OnDestroy()
{
    // Ends the registration made in the constructor, so that KxFindData keeps no pointer to a
    // dialog that is going away.
    if (KxFindData* data = FindData()) data->RemoveFindInst(this);
    KxEditFindWindow::OnDestroy();
}
