/*
 * Lets the user choose one of two criteria with its threshold and then runs KxDtmAutoBorder on the
 * terrain model from inside OnOK. OnInitDialog prepares the defaults, the stored settings and the
 * proposed length; OnMode and EnableEdits keep m_mode and the usable edit in step. OnOK brings the
 * controls into the text members, parses the one m_mode selects and hands mode and number to the
 * run. While the run lasts the same button stops it, so OnOK has two roles, told apart by
 * IsProcessRunning.
 */
#include "linetasks/ui/KxAutoBorderDialog.h"

#include "facade/KxDtmFacade.h"
#include "linetasks/KxDtmAutoBorder.h"
#include "model/KxDtmBase.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"

#include <cmath>

KXW_REGISTER_RESOURCES(KxAutoBorderDialog)
{
    using namespace kxw::tpl;
    using D = KxAutoBorderDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    kxw::Dlg d(D::kTemplateId, u"Randdreiecke ausgrenzen");
    d.font(u"Microsoft Sans Serif", 8).size(220, 82);
    d.radio(D::kQualityMode, u"&Dreiecksgüte ist geringer als", Group).at(7, 8, 130, 10);
    d.radio(D::kLengthMode, u"Dreieck-&Seite ist länger als (m)").at(7, 24, 130, 10);
    d.end();
    d.edit(D::kQuality, QString(), TabStop).at(145, 6, 68, 12);
    d.edit(D::kLength, QString(), TabStop).at(145, 22, 68, 12);
    // Text and progress bar share one rectangle, so only one of them may be visible at a time;
    // ShowRunning switches between them.
    d.label(D::kProcessText, QString()).at(7, 42, 206, 10);
    d.progress(D::kProgress).at(7, 42, 206, 10);
    d.defButton(IDOK, u"OK", TabStop).at(106, 60, 52, 14);
    d.button(IDCANCEL, u"Abbrechen", TabStop).at(162, 60, 52, 14);
    r.AddDialog(module, d);
    r.AddString(module, D::kStopText, QString::fromUtf8("&Abbrechen"));
    r.AddString(module, D::kStopQuestion, QString::fromUtf8("Soll der Einbau der Linie abgebrochen werden?|&Ja|&Nein"));
}

KXW_MAP(KxAutoBorderDialog, KxTaskDialog)
    .onCommand(KxAutoBorderDialog::kQualityMode, &KxAutoBorderDialog::OnMode)
    .onCommand(KxAutoBorderDialog::kLengthMode, &KxAutoBorderDialog::OnMode);

KxAutoBorderDialog::KxAutoBorderDialog(kxw::Wnd* parent, KxCoorBase* base, KxDtmFacade& dtm)
    : KxTaskDialog(kTemplateId, parent), m_dtm(dtm)
{
    // Set before Create, which leads to OnInitDialog. Create is called in this body because a
    // virtual call from the base constructor would not yet reach the overrides of this class.
    m_pBase = base;
    Create(kTemplateId, parent);
}

bool KxAutoBorderDialog::OnInitDialog()
{
    m_mode = KxDtmAutoBorder::kQuality;
    m_qualityText = QStringLiteral("0.02");
    LoadINI(QStringLiteral("RADIO"), &m_mode);
    LoadINI(QStringLiteral("MIN"), &m_qualityText);
    LoadINI(1, QStringLiteral("DtmAutoBorderDialog"));
    // A stored value other than the length criterion falls back to quality, so the rest of the
    // class deals with two modes only.
    if (m_mode != KxDtmAutoBorder::kLength) m_mode = KxDtmAutoBorder::kQuality;
    if (KxDtmBase* model = m_dtm.GetDtmBase()) m_defaultLength = KxDtmAutoBorder::DefaultLength(*model);
    // Without a model the default stays 0.0 and the edit shows "0.0". The text is rounded to one
    // decimal, 7.46 to "7.5", while m_defaultLength keeps the full value for ConfirmThreshold.
    m_lengthText = QString::number(m_defaultLength, 'f', 1);
    KxTaskDialog::OnInitDialog();
    if (auto* progress = GetDlgItemAs<kxw::ProgressCtrl>(kProgress)) progress->SetRange(0, 100);
    ShowRunning(false);
    EnableEdits();
    InitDraw(1);
    return true;
}

void KxAutoBorderDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxTaskDialog::DoDataExchange(dx);
    kxw::DDX_Radio(dx, kQualityMode, m_mode);
    kxw::DDX_Text(dx, kQuality, m_qualityText);
    kxw::DDX_Text(dx, kLength, m_lengthText);
}

void KxAutoBorderDialog::OnMode()
{
    m_mode = IsDlgButtonChecked(kLengthMode) ? KxDtmAutoBorder::kLength : KxDtmAutoBorder::kQuality;
    EnableEdits();
}

void KxAutoBorderDialog::EnableEdits()
{
    if (kxw::Wnd* quality = GetDlgItem(kQuality)) quality->EnableWindow(m_mode == KxDtmAutoBorder::kQuality);
    if (kxw::Wnd* length = GetDlgItem(kLength)) length->EnableWindow(m_mode == KxDtmAutoBorder::kLength);
}

void KxAutoBorderDialog::ShowRunning(bool running)
{
    if (kxw::Wnd* text = GetDlgItem(kProcessText)) text->ShowWindow(running ? kxm::SW_HIDE : kxm::SW_SHOW);
    if (kxw::Wnd* bar = GetDlgItem(kProgress)) bar->ShowWindow(running ? kxm::SW_SHOW : kxm::SW_HIDE);
}

bool KxAutoBorderDialog::ReadThreshold(double* threshold) const
{
    // A decimal comma is accepted: " 0,02 " becomes 0.02. An empty text or "1.234,5" (two points
    // after the replacement) gives false.
    const QString& text = m_mode == KxDtmAutoBorder::kLength ? m_lengthText : m_qualityText;
    bool ok = false;
    *threshold = QString(text).trimmed().replace(u',', u'.').toDouble(&ok);
    return ok && std::isfinite(*threshold);
}

int KxAutoBorderDialog::ShowProcess(const QString& text)
{
    SetDlgItemText(kProcessText, text);
    return KxTaskDialog::ShowProcess(text);
}

int KxAutoBorderDialog::ShowProcess(double percent)
{
    if (auto* progress = GetDlgItemAs<kxw::ProgressCtrl>(kProgress))
        progress->SetPos(static_cast<int>(std::lround(percent)));
    return KxTaskDialog::ShowProcess(percent);
}

void KxAutoBorderDialog::OnOK()
{
    // A click during the run arrives here again and must not start a second run.
    if (IsProcessRunning()) {
        ConfirmAbort(0);
        return;
    }
    double threshold = 0.0;
    // The order matters: UpdateData fills the text members that ReadThreshold parses. On failure
    // the dialog stays open with nothing started.
    if (!UpdateData(true) || !ReadThreshold(&threshold) || !m_dtm.GetDtmBase()) return;
    KxDtmAutoBorder run(m_dtm, m_feedback);
    if (!run.ConfirmThreshold(m_mode, threshold, m_defaultLength)) return;
    // From here until EndProcess the OK button carries the stop text.
    SetDlgItemText(IDOK, kxw::LoadString(kStopText));
    StartProcess(kStopQuestion, 0);
    ShowRunning(true);
    run.Run(m_mode, threshold);
    EndProcess(0);
    SaveINI(1);
    EndTask();
    KxTaskDialog::OnOK();
}
