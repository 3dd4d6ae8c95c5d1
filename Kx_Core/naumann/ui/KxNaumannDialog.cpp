// KxNaumannDialog: the entries of a Naumann point file, its template and the dialog that answers the file's
// decision.

#include "naumann/ui/KxNaumannDialog.h"

#include "framework/ui/KxDecisionDialogs.h"
#include "framework/ui/KxQueryBox.h"
#include "platform/KxCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "utilities/KxNumbers.h"

namespace kxnaumanndialog
{
constexpr unsigned kReadingHintText = 6200;
constexpr unsigned kWritingHintText = 6201;
constexpr unsigned kAddXText = 6202;
constexpr unsigned kAddYText = 6203;
constexpr unsigned kSubtractXText = 6204;
constexpr unsigned kSubtractYText = 6205;

kxw::Dlg Template()
{
    using D = KxNaumannDialog;
    using S = KxNaumannSettings;
    kxw::Dlg dialog = kxw::Dlg(D::kTemplateId, u"Naumann-Format")
                          .font(u"Microsoft Sans Serif", 8)
                          .size(250, 262)
                          .style(kxw::ws::DsModalFrame | kxw::ws::DsSetFont);
    dialog.group(-1, u"Zuordnung der Infos").at(7, 7, 236, 170);
    const struct
    {
        int entry;
        const char16_t* label;
    } rows[] = {{S::kLeading, u"Punktnr vorne"}, {S::kPrefix, u"&Symbol vorne"}, {S::kSymbol, u"Symbol"},
                {S::kScope, u"Sparte"},          {S::kGroup, u"&Trupp-Nr"},      {S::kInstrument, u"&Geräte-Nr"},
                {S::kDay, u"&Datum (T/M/J)"},   {S::kDtm, u"&DGM"},             {S::kLine, u"&Linie"},
                {S::kEdit, u"Änderungsvermerk"}, {S::kZone, u"&Projektzone"},    {S::kOrigin, u"&Herkunft"}};
    int y = 19;
    for (const auto& row : rows) {
        dialog.label(-1, row.label).at(15, y + 2, 70, 8).edit(D::ControlOf(row.entry)).at(90, y, 30, 12);
        if (row.entry == S::kDay)
            dialog.edit(D::ControlOf(S::kMonth)).at(124, y, 30, 12).edit(D::ControlOf(S::kYear)).at(158, y, 30, 12);
        if (row.entry == S::kLeading)
            dialog.label(D::kSample, u"").at(124, y + 2, 110, 8);
        y += 13;
    }
    dialog.end();
    dialog.label(D::kHint, u"").at(7, 181, 236, 8);
    dialog.group(-1, u"Koordinaten").at(7, 193, 236, 44);
    dialog.label(D::kXLabel, u"").at(15, 207, 150, 8).edit(D::kXAdd).at(170, 205, 65, 12);
    dialog.label(D::kYLabel, u"").at(15, 222, 150, 8).edit(D::kYAdd).at(170, 220, 65, 12);
    dialog.end();
    dialog.defButton(IDOK, u"OK").at(7, 242, 50, 14).button(IDCANCEL, u"Abbrechen").at(193, 242, 50, 14);
    return dialog;
}
} // namespace kxnaumanndialog

KXW_REGISTER_RESOURCES(KxNaumannDialog)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddDialog(module, kxnaumanndialog::Template());
    r.AddString(module, kxnaumanndialog::kReadingHintText,
                QString::fromUtf8("Die Übergabe nach Info 1-9 wird durch #1...#9 gekennzeichnet"));
    r.AddString(module, kxnaumanndialog::kWritingHintText,
                QString::fromUtf8("Festwert eintragen oder #1...#9 für Übernahme aus Info 1-9"));
    r.AddString(module, kxnaumanndialog::kAddXText, QStringLiteral("&Zum Rechtswert %.3f addieren"));
    r.AddString(module, kxnaumanndialog::kAddYText, QStringLiteral("Zum Hochwert %.3f addieren"));
    r.AddString(module, kxnaumanndialog::kSubtractXText, QStringLiteral("&Vom Rechtswert %.3f abzuziehen"));
    r.AddString(module, kxnaumanndialog::kSubtractYText, QStringLiteral("Vom Hochwert %.3f abzuziehen"));
}

int KxNaumannDialog::ControlOf(int entry)
{
    static const int controls[KxNaumannSettings::kEntries] = {6201, 6202, 6203, 6204, 6205, 6206, 6207,
                                                              6209, 6210, 6211, 6212, 6213, 6214, 6215};
    return controls[entry];
}

KxNaumannDialog::KxNaumannDialog(KxNaumannDecision& decision, kxw::Wnd* parent)
    : KxDialog(kTemplateId, parent), m_decision(decision)
{
}

bool KxNaumannDialog::OnInitDialog()
{
    KxNaumannSettings& settings = m_decision.settings;
    for (int entry = 0; entry < KxNaumannSettings::kEntries; ++entry)
        LoadINI(KxNaumannSettings::Key(entry), &settings.entries[static_cast<std::size_t>(entry)]);
    LoadINI(QStringLiteral("XADD"), &settings.xAdd);
    LoadINI(QStringLiteral("YADD"), &settings.yAdd);
    LoadINI(KxNaumannSettings::kSettingsScope, KxNaumannSettings::Section());
    if (!m_decision.reading)
        settings.TakeMillions(m_decision.centreX, m_decision.centreY);
    KxDialog::OnInitDialog();
    for (int entry = 0; entry < KxNaumannSettings::kEntries; ++entry) {
        SetDlgItemText(ControlOf(entry), settings.entries[static_cast<std::size_t>(entry)]);
        if (auto* edit = GetDlgItemAs<kxw::Edit>(ControlOf(entry)))
            edit->SetLimitText(KxNaumannSettings::EditLimit(entry));
    }
    SetDlgItemText(kXAdd, settings.xAdd);
    SetDlgItemText(kYAdd, settings.yAdd);
    ShowSample();
    GotoDlgCtrl(ControlOf(KxNaumannSettings::kLeading), 0);
    return false;
}

void KxNaumannDialog::ShowSample()
{
    using namespace kxnaumanndialog;
    const bool reading = m_decision.reading;
    SetDlgItemText(kSample, reading ? m_decision.sampleRecord.mid(4, 8) : m_decision.sampleName.trimmed());
    SetDlgItemText(kHint, kxw::LoadString(reading ? kReadingHintText : kWritingHintText));
    double x = m_decision.centreX;
    double y = m_decision.centreY;
    if (reading) {
        x = GetDouble(m_decision.sampleRecord.mid(12, 10), 0, 0, 1, nullptr);
        y = GetDouble(m_decision.sampleRecord.mid(22, 10), 0, 0, 1, nullptr);
    }
    SetDlgItemText(kXLabel, kxw::Format(kxw::LoadString(reading ? kAddXText : kSubtractXText), x));
    SetDlgItemText(kYLabel, kxw::Format(kxw::LoadString(reading ? kAddYText : kSubtractYText), y));
}

void KxNaumannDialog::OnOK()
{
    if (!UpdateData(true))
        return;
    KxNaumannSettings edited = m_decision.settings;
    for (int entry = 0; entry < KxNaumannSettings::kEntries; ++entry)
        edited.entries[static_cast<std::size_t>(entry)] = GetDlgItemText(ControlOf(entry));
    edited.xAdd = GetDlgItemText(kXAdd);
    edited.yAdd = GetDlgItemText(kYAdd);
    KxNaumannSettings::Layout layout;
    QString infos;
    const KxNaumannSettings::Failure failure = edited.Build(layout, &infos);
    for (int entry = 0; entry < KxNaumannSettings::kEntries; ++entry)
        SetDlgItemText(ControlOf(entry), edited.entries[static_cast<std::size_t>(entry)]);
    if (failure == KxNaumannSettings::Failure::kDate) {
        QueryBox(QStringLiteral("Naumann"), 0, 1085, 0, KxNaumannSettings::kDateText);
        GotoDlgCtrl(ControlOf(KxNaumannSettings::kDay), 0);
        return;
    }
    if (failure == KxNaumannSettings::Failure::kInfos) {
        QueryBox(QStringLiteral("Naumann"), 0, 1085, 0, KxNaumannSettings::kInfosText, infos);
        return;
    }
    m_decision.settings = edited;
    SaveINI(1);
    EndDialog(IDOK);
}

void KxCoreInstallNaumannDialog()
{
    KxDecisionDialogs::Install<KxNaumannDecision>([](KxNaumannDecision& decision) {
        KxNaumannDialog dialog(decision, nullptr);
        return dialog.DoModal() == IDOK;
    });
}
