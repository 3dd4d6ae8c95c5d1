#include "KxBlankOverDialog.h"

#include "KxBOverEvent.h"
#include "TaveroCaseTools.h"
#include "editor/ui/KxEditView.h"
#include "framework/ui/KxQueryBox.h"
#include "platform/KxBeep.h"
#include "platform/KxCtrl.h"
#include "platform/KxCtrlMessages.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxStrings.h"

#include <algorithm>

KXW_REGISTER_RESOURCES(KxBlankOverDialog)
{
    using D = KxBlankOverDialog;
    using namespace kxw::tpl;
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                kxw::Dlg(D::kTemplateId, u"Overwrite Blanks").font(u"Microsoft Sans Serif", 8).size(220, 146)
                    .group(-1, u"All blanks...").at(7, 4, 206, 48)
                        .radio(D::kEntireId, u"In &entire file", Group | TabStop).at(14, 15, 190, 10)
                        .radio(D::kSelectedId, u"In &selected area").at(14, 27, 190, 10)
                        .radio(D::kMarkedId, u"On marked &lines").at(14, 39, 190, 10).end()
                    .group(-1, u"Overwrite with").at(7, 56, 206, 54)
                        .radio(D::kRepeatId, u"&Repeating character", Group | TabStop).at(14, 67, 110, 10)
                        .edit(D::kCharId, QString(), Group | TabStop).at(130, 66, 50, 12)
                        .spin(D::kSpinId, kxw::Opt{0, kxw::ws::UdsSetBuddyInt}).at(180, 66, 10, 12)
                        .radio(D::kFillId, u"&Fill by duplicating characters", Group | TabStop).at(14, 84, 190, 10).end()
                    .placeholder(D::kProgressId, Kind::Progress).at(7, 114, 206, 8)
                    .defButton(IDOK, u"OK", Group | TabStop).at(109, 126, 50, 14)
                    .button(IDCANCEL, u"Cancel", TabStop).at(163, 126, 50, 14));
}

KXW_MAP(KxBlankOverDialog, TaveroRangeDialog)
    .onControl(kxm::BN_CLICKED, KxBlankOverDialog::kRepeatId, &KxBlankOverDialog::OnMode)
    .onControl(kxm::BN_CLICKED, KxBlankOverDialog::kFillId, &KxBlankOverDialog::OnMode)
    .onControl(kxm::EN_CHANGE, KxBlankOverDialog::kCharId, &KxBlankOverDialog::OnCharChanged)
    .onNotify(KxBlankOverDialog::kSpinId, kxm::UDN_DELTAPOS, &KxBlankOverDialog::OnSpin);

KxBlankOverDialog::KxBlankOverDialog(KxBOverEvent* event, KxEditView* view, int live)
    : TaveroRangeDialog(kTemplateId, event != nullptr, view, live), m_pEvent(event)
{
    if (event) {
        m_nRange = event->GetRange();
        m_nMode = event->GetMode();
        m_nChar = event->GetChar();
        m_Text = m_nChar < 32 ? QStringLiteral("<#%1>").arg(m_nChar) : QString(QChar(char16_t(m_nChar)));
        return;
    }
    if (!IsLive()) return;
    LoadINI(QStringLiteral("SELTYPE"), &m_nRange);
    LoadINI(QStringLiteral("OVERTYPE"), &m_nMode);
    LoadINI(QStringLiteral("CHAR"), &m_Text);
    LoadINI(1, QStringLiteral("BlankOverDlg"));
    m_nChar = std::max(CharacterOf(m_Text), 0);
}

int KxBlankOverDialog::CharacterOf(const QString& text)
{
    QString trimmed = text;
    while (trimmed.endsWith(QLatin1Char(' '))) trimmed.chop(1);
    int ok = 1;
    const QString converted = StrConvert(trimmed, &ok, 1, 1, 1);
    return ok && converted.size() == 1 ? converted.at(0).unicode() : -1;
}

bool KxBlankOverDialog::OnInitDialog()
{
    KxDialog::OnInitDialog();
    InitCommon(kProgressId);
    m_nRange = InitRange(kEntireId, m_nRange, QStringLiteral("&In selected area (line %1 through %2)"),
                         QStringLiteral("In marked &lines (%1)"));
    for (int i = 0; i < 3; ++i) SetCheckOf(kEntireId + i, i == m_nRange ? 1 : 0);
    SetCheckOf(kRepeatId, m_nMode == 0 ? 1 : 0);
    SetCheckOf(kFillId, m_nMode == 1 ? 1 : 0);
    if (auto* spin = GetDlgItemAs<kxw::SpinCtrl>(kSpinId)) spin->SetRange(0, 255);
    SetTextOf(kCharId, m_Text);
    m_bInitialised = true;
    OnCharChanged();
    OnMode(m_nMode == 1 ? kFillId : kRepeatId);
    return true;
}

void KxBlankOverDialog::OnMode(unsigned id)
{
    for (const int control : {kCharId, kSpinId})
        if (kxw::Wnd* window = GetDlgItem(control)) window->EnableWindow(id == unsigned(kRepeatId));
}

void KxBlankOverDialog::OnCharChanged()
{
    if (!m_bInitialised) return;
    m_Text = GetTextOf(kCharId);
    const int code = CharacterOf(m_Text);
    if (code < 0) return; // the last valid code stays the spin's
    m_nChar = code;
    if (auto* spin = GetDlgItemAs<kxw::SpinCtrl>(kSpinId)) spin->SetPos(std::min(m_nChar, 255));
}

void KxBlankOverDialog::OnSpin(kxw::NMHDR* header, kxw::LRESULT* result)
{
    *result = 1; // the text is set here
    const auto* updown = reinterpret_cast<const kxw::NMUPDOWN*>(header);
    const int code = m_nChar + updown->iDelta;
    if (code < 0 || code > 255) {
        kxw::Beep::Current().MessageBeep(kxw::MB_ICONWARNING);
        return;
    }
    m_nChar = code;
    SetTextOf(kCharId, code < 32 ? QStringLiteral("<#%1>").arg(code) : QString(QChar(char16_t(code))));
}

void KxBlankOverDialog::FillEvent(KxBOverEvent& event) const
{
    event.m_Type = KxBOverEvent::kType;
    event.SetRange(m_nRange);
    event.SetMode(m_nMode);
    event.SetChar(char16_t(m_nChar));
}

void KxBlankOverDialog::OnOK()
{
    if (AbortAsked()) return;
    m_nRange = std::clamp(GetRadioOf(kEntireId), 0, 2);
    m_nMode = GetCheckOf(kFillId) ? 1 : 0;
    m_Text = GetTextOf(kCharId);
    const int code = CharacterOf(m_Text);
    if (code < 0 || code == 32) {
        QueryBox(QStringLiteral("BlOvrDlg"), 0, 1090, 0,
                 code < 0 ? QStringLiteral("Character not recognized: Please enter only one character, either "
                                              "directly or in the format <#ASCII-Number> (e.g. <#183>).")
                             : QStringLiteral("You have selected the ASCII character 32 which is blank. Overwriting a "
                                              "blank with a blank is a superfluous task"));
        if (kxw::Wnd* edit = GetDlgItem(kCharId)) edit->SetFocus();
        return;
    }
    m_nChar = code;
    if (!IsLive()) {
        if (m_pEvent) FillEvent(*m_pEvent);
        EndDialog(IDOK);
        return;
    }
    RunLive(QStringLiteral("Would you like to abort the overwrite operation?\n\nNote: if the process is aborted, the "
                           "changes made up until now cannot be undone anymore.|&Yes|&No"),
            [this](KxFeedback& progress) {
                KxBOverEvent event;
                FillEvent(event);
                TaveroCaseTools::ExecuteBOverEvent(*m_pView, event, &progress);
            });
    EndDialog(IDOK);
}
