#include "display/ui/KxViewSlopeDialog.h"

#include "display/KxDtmViewTables.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"

KXW_REGISTER_RESOURCES(KxViewSlopeDialog)
{
    using namespace kxw::tpl;
    using D = KxViewSlopeDialog;
    kxw::Dlg d(D::kTemplateId, u"DGM-Neigungsschatten");
    d.font(u"Microsoft Sans Serif", 8).size(230, 160);
    d.label(-1, u"&Darstellung:").at(7, 9, 60, 10).dropList(D::kMode, TabStop).at(70, 7, 90, 60);
    d.label(-1, u"Grundfarbe:").at(7, 27, 60, 10);
    d.picture(D::kBaseFrame, kxw::ws::SsBlackFrame).at(70, 25, 50, 12);
    d.button(D::kBaseColor, u"&Farbe ...", TabStop).at(126, 24, 46, 14);
    d.label(-1, u"&Klassen (Neigung;Beschreibung;Farbe je Zeile):").at(7, 45, 200, 10);
    d.edit(D::kClasses, u"",
           Style(kxw::ws::EsMultiLine | kxw::ws::EsAutoVScroll | kxw::ws::EsWantReturn | kxw::ws::VScroll) | TabStop)
        .at(7, 57, 216, 76);
    d.defButton(IDOK, u"OK").at(55, 140, 50, 14).button(IDCANCEL, u"Abbrechen").at(125, 140, 50, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KXW_MAP(KxViewSlopeDialog, KxDtmViewDialog).onCommand(KxViewSlopeDialog::kBaseColor, &KxDtmViewDialog::OnColor);

KxViewSlopeDialog::KxViewSlopeDialog(kxw::Wnd* parent) : KxDtmViewDialog(kTemplateId, parent)
{
    m_colors.Add(kBaseFrame, kBaseColor, &m_settings.slopeColor);
}

void KxViewSlopeDialog::SetSlopeClasses(const KxDtmViewSettings& settings)
{
    m_settings.shadingMode = settings.shadingMode;
    m_settings.slopeColor = settings.slopeColor;
    m_settings.slopeClasses = settings.slopeClasses;
}

bool KxViewSlopeDialog::OnInitDialog()
{
    LoadINI(QStringLiteral("DTMSLOPEMODE"), &m_storedMode);
    LoadINI(QStringLiteral("DTMSLOPECOLOR"), &m_storedColor);
    LoadINI(QStringLiteral("DTMSLOPEVIEW"), &m_storedClasses);
    LoadINI(1, KxDtmViewSettings::SlopeSection());
    if (m_settings.shadingMode < 0) {
        m_settings.SetSlopeViewParams(m_storedClasses);
        m_settings.shadingMode = m_storedMode;
        m_settings.slopeColor = m_storedColor;
    }
    KxDialog::OnInitDialog();
    if (auto* modes = GetDlgItemAs<kxw::ComboBox>(kMode)) {
        for (const char16_t* mode : {u"Automatisch", u"Nach Klassen", u"Schummerung"})
            modes->AddString(QString::fromUtf16(mode));
    }
    UpdateData(false);
    ShowColors();
    return true;
}

void KxViewSlopeDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    kxw::DDX_CBIndex(dx, kMode, m_settings.shadingMode);
    kxw::Ctrl* classes = dx.PrepareEditCtrl(kClasses);
    if (!classes) return;
    if (!dx.m_bSaveAndValidate) {
        classes->SetWindowText(KxDtmViewTables::SlopeClassesText(m_settings.slopeClasses));
        return;
    }
    std::vector<KxDtmSlopeClass> read;
    if (!KxDtmViewTables::ParseSlopeClasses(classes->GetWindowText(), read) ||
        (m_settings.shadingMode == 1 && read.empty()))
        dx.Fail(kxw::DataExchange::MsgNumber());
    m_settings.slopeClasses = read;
}

bool KxViewSlopeDialog::BeforeStore()
{
    if (m_settings.shadingMode < 0) return false;
    m_storedMode = m_settings.shadingMode;
    m_storedColor = m_settings.slopeColor;
    m_storedClasses = m_settings.GetSlopeViewParams();
    return true;
}
