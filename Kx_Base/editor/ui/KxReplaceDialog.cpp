#include "editor/ui/KxReplaceDialog.h"

#include "editor/KxFindData.h"
#include "editor/KxReplEvent.h"
#include "editor/ui/KxEditCore.h"
#include "framework/ui/KxCommandIcons.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxTrace.h"
#include "utilities/KxStrings.h"

using namespace kxw;
using namespace kxw::tpl;

namespace KxReplaceDialogNames
{
constexpr int kShownEntries = 32;
constexpr int kStoredEntries = 512;
const QString kAbortQuestion = QStringLiteral(
    "Soll der Ersetzen-Prozess abgebrochen werden?\n\nHinweis: Bei einem Abbruch können die bisherigen Änderungen "
    "nicht mehr rückgängig gemacht werden.|&Ja|&Nein");
const QString kClose = QStringLiteral("&Schließen");
const QString kStop = QStringLiteral("Abbrechen");
constexpr int kOptionIds[] = {KxReplaceDialog::kCaseId, KxReplaceDialog::kJokerId, KxReplaceDialog::kCodesId,
                              KxReplaceDialog::kAreaId, KxReplaceDialog::kLinesId};
} // namespace KxReplaceDialogNames

KXW_REGISTER_RESOURCES(KxReplaceDialog)
{
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                Dlg(KxReplaceDialog::kTemplateId, u"Suche und Ersetze").font(u"Microsoft Sans Serif", 8).size(324, 150)
                    .label(-1, u"Suche &nach:").at(7, 6, 60, 9)
                    .combo(KxReplaceDialog::kTextId, TabStop).at(7, 16, 310, 120)
                    .label(-1, u"&Ersetze durch:").at(7, 32, 60, 9)
                    .combo(KxReplaceDialog::kReplaceTextId, TabStop).at(7, 42, 310, 120)
                    .progress(KxReplaceDialog::kProgressId).at(7, 42, 310, 12)
                    .button(KxReplaceDialog::kNextId, u"&Weiter", TabStop).at(7, 60, 42, 14)
                    .button(KxReplaceDialog::kPrevId, u"&Zurück", TabStop).at(52, 60, 42, 14)
                    .button(KxReplaceDialog::kFirstId, u"Er&ste", TabStop).at(97, 60, 42, 14)
                    .button(KxReplaceDialog::kLastId, u"&Letzte", TabStop).at(142, 60, 42, 14)
                    .button(KxReplaceDialog::kOnceId, u"Ersetzt ein &Mal", TabStop).at(190, 60, 66, 14)
                    .button(KxReplaceDialog::kAllId, u"&Alle ersetzen", TabStop).at(259, 60, 58, 14)
                    .check(KxReplaceDialog::kCaseId, u"&Groß- / Kleinschreibung bei Suche beachten", TabStop)
                    .at(7, 80, 310, 10)
                    .check(KxReplaceDialog::kCodesId, u"&Interpretiere Zeichen-Eingabe <#Nr>", TabStop).at(7, 92, 310, 10)
                    .check(KxReplaceDialog::kJokerId, u"&Joker (? und *) anwenden", TabStop).at(7, 104, 310, 10)
                    .check(KxReplaceDialog::kAreaId, u"Nur im &markierten Bereich suchen", TabStop).at(7, 116, 310, 10)
                    .check(KxReplaceDialog::kLinesId, u"Nur in markierten &Zeilen suchen", TabStop).at(7, 128, 230, 10)
                    .button(KxReplaceDialog::kCloseId, u"&Schließen", TabStop).at(267, 130, 50, 14));
    KxCommandIcons::Register(r, QStringLiteral(KXW_MODULE_NAME),
                             {{KxReplaceDialog::kNextId, "go-down"},
                              {KxReplaceDialog::kPrevId, "go-up"},
                              {KxReplaceDialog::kFirstId, "go-top"},
                              {KxReplaceDialog::kLastId, "go-bottom"},
                              {KxReplaceDialog::kOnceId, "edit-find-replace"},
                              {KxReplaceDialog::kAllId, "edit-find-replace"}});
}

KXW_MAP(KxReplaceDialog, KxEditFindWindow)
    .onControl(kxm::CBN_EDITCHANGE, KxReplaceDialog::kTextId, &KxReplaceDialog::OnTextChanged)
    .onControl(kxm::CBN_SELCHANGE, KxReplaceDialog::kTextId, &KxReplaceDialog::OnTextChanged)
    .onControl(kxm::CBN_EDITCHANGE, KxReplaceDialog::kReplaceTextId, &KxReplaceDialog::OnTextChanged)
    .onControl(kxm::CBN_SELCHANGE, KxReplaceDialog::kReplaceTextId, &KxReplaceDialog::OnTextChanged)
    .onControl(kxm::BN_CLICKED, KxReplaceDialog::kJokerId, &KxReplaceDialog::OnJoker)
    .onCommandRange(KxReplaceDialog::kFirstId, KxReplaceDialog::kPrevId, &KxReplaceDialog::OnFind)
    .onCommandRange(1415, 1418, &KxReplaceDialog::OnFind)
    .onCommand(KxReplaceDialog::kOnceId, &KxReplaceDialog::OnReplace)
    .onCommand(KxReplaceDialog::kAllId, &KxReplaceDialog::OnReplace)
    .onCommand(KxReplaceDialog::kCloseId, &KxReplaceDialog::OnCancel)
    .onTimer(&KxReplaceDialog::OnTimer);

KxReplaceDialog::KxReplaceDialog(KxEditCore* owner, const QString& initialText, KxFeedback& feedback)
    : KxEditFindWindow(kTemplateId, owner, kxm::ReplaceDlgRequest, feedback)
{
    m_CloseButton = kCloseId;
    if (OwnerSelFlags() & 15u) m_Options[3] = 1;
    if (!initialText.isEmpty()) {
        m_Options[3] = 0;
        m_Text = initialText;
    }
    LoadINI(QStringLiteral("REPL"), &m_ReplaceHistory);
    LoadINI(1, QStringLiteral("ReplaceDialog"));
    if (KxFindData* data = FindData()) {
        Options shared{};
        data->GetFindEntries(&m_History, &shared);
        for (size_t i = 0; i < 3; ++i) m_Options[i] = shared[i];
        data->AddFindInst(this);
    }
    CreateModeless();
}

KxReplaceDialog::KxReplaceDialog(const KxReplEvent& event, kxw::Wnd* parent, KxFeedback& feedback)
    : KxEditFindWindow(kTemplateId, parent, feedback), m_Text(event.GetFindText()),
      m_Replacement(event.GetReplaceText()), m_Options(event.GetOptions()), m_Mode(event.GetAction())
{
    m_Options[5] = 0;
}

KxReplaceDialog::~KxReplaceDialog()
{
    DestroyFromDestructor();
}

bool KxReplaceDialog::OnInitDialog()
{
    using namespace KxReplaceDialogNames;
    kxw::Trace(QStringLiteral("ReplDlg.OnInitDialog"));
    KxDialog::OnInitDialog();
    if (!m_Text.isEmpty()) m_History = m_Text + QChar(KxEditBox::kLabelEnd) + m_History;
    if (!m_Replacement.isEmpty()) m_ReplaceHistory = m_Replacement + QChar(KxEditBox::kLabelEnd) + m_ReplaceHistory;
    m_TextBox.Create(kTextId, this);
    m_TextBox.SetAllLabels(m_History, kShownEntries, 0);
    m_ReplaceBox.Create(kReplaceTextId, this);
    m_ReplaceBox.SetAllLabels(m_ReplaceHistory, kShownEntries, 1);
    if (m_Progress.Create(kProgressId, this, 0))
        m_Progress.ShowWindow(0);
    if (KxEditCore* owner = GetOwner(); owner && owner->EditParam(29)) {
        m_TextBox.SetFont(QFont(QStringLiteral("Monospace")));
        m_ReplaceBox.SetFont(QFont(QStringLiteral("Monospace")));
    }
    DecorateButtons({{kNextId, u"Weitersuchen (F3)"},
                     {kPrevId, u"Weitersuchen (Groß+F3)"},
                     {kFirstId, u"Suche erste Textstelle (Strg+F3)"},
                     {kLastId, u"Suche letzte Textstelle (Strg+Groß+F3)"},
                     {kOnceId, u"Ersetzt ein Mal"},
                     {kAllId, u"Alle ersetzen"}});
    for (size_t i = 0; i < 5; ++i) SetCheckOf(kOptionIds[i], m_Options[i]);
    if (IsEventMode()) {
        ShowModePressed();
        GotoDlgCtrl(kTextId, 0);
        return false;
    }
    CheckSelectionOptions({kAreaId}, kLinesId);
    StoreHistories(0);
    OnTextChanged();
    PointTo(kNextId);
    SetTimer(kTimer, 100);
    GotoDlgCtrl(kTextId, 0);
    return false;
}

void KxReplaceDialog::ReadControls()
{
    m_Text = m_TextBox.GetWindowText();
    m_Replacement = m_ReplaceBox.GetWindowText();
    for (size_t i = 0; i < 5; ++i) m_Options[i] = GetCheckOf(KxReplaceDialogNames::kOptionIds[i]) ? 1 : 0;
    m_Options[5] = 0;
}

void KxReplaceDialog::OnTextChanged()
{
    ReadControls();
    const bool empty = m_Text.isEmpty();
    for (const int id : {kFirstId, kNextId, kLastId, kPrevId}) EnableItem(id, !empty);
    if (empty) {
        EnableItem(kJokerId, false);
        EnableItem(kCodesId, false);
        return;
    }
    const bool jokers = m_Text.contains(QLatin1Char('?')) || m_Text.contains(QLatin1Char('*'));
    if (!jokers) SetCheckOf(kJokerId, 0);
    EnableItem(kJokerId, jokers);
    const int codes = CanConvert(m_Text, GetEncoding()) || CanConvert(m_Replacement, GetEncoding()) ? 1 : 0;
    SetCheckOf(kCodesId, codes);
    EnableItem(kCodesId, codes != 0);
    ReadControls();
}

void KxReplaceDialog::BeginReplace()
{
    StartProcess(KxReplaceDialogNames::kAbortQuestion, 0);
    SetTextOf(kCloseId, KxReplaceDialogNames::kStop);
    if (Wnd* box = GetDlgItem(kReplaceTextId)) box->ShowWindow(0);
    m_Progress.ShowWindow(5);
    m_Progress.SetPos(0);
}

void KxReplaceDialog::EndReplace()
{
    m_Progress.ShowWindow(0);
    if (Wnd* box = GetDlgItem(kReplaceTextId)) box->ShowWindow(5);
    SetTextOf(kCloseId, KxReplaceDialogNames::kClose);
    EndProcess(0);
}

int KxReplaceDialog::ShowProcess(double percent)
{
    m_Progress.SetPos(percent);
    return KxDialog::ShowProcess(percent);
}

void KxReplaceDialog::ShowModePressed()
{
    const int ids[] = {kFirstId, kNextId, kLastId, kPrevId, kOnceId, kAllId};
    const int pressed = m_Mode >= 1 && m_Mode <= 6 ? ids[m_Mode - 1] : 0;
    ShowPressed(pressed, {kFirstId, kNextId, kLastId, kPrevId, kOnceId, kAllId});
}

void KxReplaceDialog::OnJoker()
{
    ReadControls();
    if (m_Options[1]) EnableItem(kAllId, false);
}

void KxReplaceDialog::StoreHistories(int enable)
{
    EnableItem(kOnceId, enable != 0);
    EnableItem(kAllId, enable != 0 && !GetCheckOf(kJokerId));
    m_History = m_TextBox.GetAllLabels();
    m_ReplaceHistory = m_ReplaceBox.GetAllLabels();
}

void KxReplaceDialog::OnFind(unsigned id)
{
    const int mode = id >= 1415 && id <= 1418 ? int(id) - 1414 : int(id) - kFirstId + 1;
    if (IsEventMode()) {
        m_Mode = mode;
        ShowModePressed();
        return;
    }
    StoreHistories(0);
    CheckSelectionOptions({kAreaId}, kLinesId);
    ReadControls();
    m_TextBox.SetAllLabels(m_History, KxReplaceDialogNames::kStoredEntries, 0);
    m_TextBox.SetWindowText(m_Text);
    if (m_Text.isEmpty()) return;
    if (KxFindData* data = FindData()) {
        data->AcceptOptionalEntry(0);
        data->SetFindEntries(m_History, m_Options, Options{1, 1, 1, 1, 1, 0}, this);
    }
    PointTo(mode <= 2 ? kNextId : kPrevId);
    m_Mode = mode;
    Request(mode);
}

void KxReplaceDialog::OnReplace(unsigned id)
{
    ReadControls();
    m_Mode = id == unsigned(kOnceId) ? 5 : 6;
    if (IsEventMode()) {
        ShowModePressed();
        return;
    }
    m_ReplaceHistory = m_ReplaceBox.GetAllLabels();
    m_ReplaceBox.SetAllLabels(m_ReplaceHistory, KxReplaceDialogNames::kStoredEntries, 0);
    m_ReplaceBox.SetWindowText(m_Replacement);
    Request(m_Mode);
}

void KxReplaceDialog::FillEvent(KxReplEvent& event) const
{
    event.SetFindText(m_Text);
    event.SetReplaceText(m_Replacement);
    event.SetAction(m_Mode);
    Options options = m_Options;
    options[5] = 0;
    event.SetOptions(options);
}

void KxReplaceDialog::SetFindText(const QString& history, const std::array<int, 6>& options)
{
    kxw::Trace(QStringLiteral("FindDlg.SetFindText"));
    m_History = history;
    for (size_t i = 0; i < 3; ++i) m_Options[i] = options[i];
    if (!GetWidget()) return;
    m_TextBox.SetAllLabels(m_History, KxReplaceDialogNames::kShownEntries, 0);
    for (size_t i = 0; i < 3; ++i) SetCheckOf(KxReplaceDialogNames::kOptionIds[i], m_Options[i]);
    OnTextChanged();
}

void KxReplaceDialog::OnTimer(unsigned id)
{
    if (id == kTimer) UpdateSelectionBoxes({kAreaId}, kLinesId);
}

void KxReplaceDialog::OnOK()
{
    if (m_DefaultButton >= kFirstId && m_DefaultButton <= kPrevId) OnFind(unsigned(m_DefaultButton));
}

void KxReplaceDialog::OnCancel()
{
    if (IsProcessRunning()) {
        ConfirmAbort(1);
        return;
    }
    ReadControls();
    if (IsEventMode()) {
        EndDialog(IDOK);
        return;
    }
    KillTimer(kTimer);
    m_ReplaceHistory = m_ReplaceBox.GetAllLabels();
    SaveINI(1);
    DestroyWindow();
}

void KxReplaceDialog::OnDestroy()
{
    if (KxFindData* data = FindData()) data->RemoveFindInst(this);
    KxEditFindWindow::OnDestroy();
}
