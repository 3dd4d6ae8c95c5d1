#include "rawconv/ui/KxRawFormatDialog.h"

#include "rawconv/ui/KxZFileTargetUi.h"
#include "rawfile/KxRawTexts.h"

#include "framework/ui/KxQueryBox.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"

namespace
{
constexpr int kFormatInput = 6381, kFormatChoose = 6382, kFormatZFile = 6383, kFormatOverwrite = 6384,
              kFormatAppend = 6385, kFormatReport = 6386, kFormatCode3 = 6391;

struct FormatDialogKind
{
    unsigned rawType;
    unsigned templateId;
    const char16_t* caption;
};

constexpr FormatDialogKind kFormatDialogs[] = {
    {12, 6380, u"Lade Sonderformat DB80"},  {13, 6390, u"Lade Sonderformat CADdy"},
    {14, 6391, u"Lade Sonderformat EF800"}, {15, 6400, u"Lade Sonderformat Minka"},
    {18, 6401, u"Lade Sonderformat CARD/1"}, {19, 6402, u"Lade Sonderformat LSS"},
};

kxw::Dlg FormatDialogTemplate(const FormatDialogKind& kind)
{
    kxw::Dlg d(kind.templateId, kind.caption);
    d.font(u"Microsoft Sans Serif", 8).size(238, 98)
        .group(-1, u"Dateien")
        .label(-1, u"Messwertdatei(en)")
        .edit(kFormatInput, QString(), kxw::tpl::Style(kxw::ws::EsReadOnly))
        .label(-1, u"Z-Datei")
        .edit(kFormatZFile)
        .button(kFormatChoose, u"&Zwischendatei...")
        .radio(kFormatOverwrite, u"&Überschreiben", kxw::tpl::Group | kxw::tpl::TabStop)
        .radio(kFormatAppend, u"&Anhängen")
        .end()
        // A group of its own, so that the radio buttons' exchange does not reach the check boxes.
        .check(kFormatReport, u"&Protokoll erstellen", kxw::tpl::Group | kxw::tpl::TabStop);
    if (kind.rawType == 13)
        d.check(kFormatCode3, u"&Code 3-stellig");
    d.defButton(IDOK, u"OK");
    return d;
}
} // namespace

KXW_REGISTER_RESOURCES(KxRawFormatDialog)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    for (const FormatDialogKind& kind : kFormatDialogs)
        r.AddDialog(module, FormatDialogTemplate(kind));
    r.AddString(module, 6381, QStringLiteral("Zwischenspeichern auf Z-Datei"));
}

KXW_MAP(KxRawFormatDialog, KxDialog)
    .onControl(kxm::BN_CLICKED, kFormatChoose, &KxRawFormatDialog::OnZFile)
    .onControl(kxm::EN_CHANGE, kFormatZFile, &KxRawFormatDialog::OnChangeZFile);

unsigned KxRawFormatDialog::TemplateOf(unsigned rawType)
{
    for (const FormatDialogKind& kind : kFormatDialogs)
        if (kind.rawType == rawType)
            return kind.templateId;
    return 0;
}

KxRawFormatDialog::KxRawFormatDialog(unsigned rawType, const QStringList& files, kxw::Wnd* parent)
    : KxDialog(TemplateOf(rawType), parent), m_files(files)
{
}

int KxRawFormatDialog::GetZFile(QString& zFile) const
{
    zFile = m_zFile;
    return m_writeMode;
}

KxRawReformatTarget KxRawFormatDialog::GetTarget() const
{
    KxRawReformatTarget target;
    target.writeMode = GetZFile(target.zFile);
    target.overwriteAnswered = KxZFileTargetUi::OverwriteAnswered(m_chosenZFile, m_zFile, m_writeMode);
    target.report = m_report;
    return target;
}

bool KxRawFormatDialog::OnInitDialog()
{
    m_report = 0;
    m_inputText = KxZFileTargetUi::InputListText(m_files);
    m_zFile = KxZFileTargetUi::ProposedZFile(m_files);
    m_initialised = false;
    KxDialog::OnInitDialog();
    m_writeMode = 4;
    UpdateWriteMode();
    m_initialised = true;
    return true;
}

void KxRawFormatDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    kxw::DDX_Text(dx, kFormatInput, m_inputText);
    kxw::DDX_Text(dx, kFormatZFile, m_zFile);
    kxw::DDX_Radio(dx, kFormatOverwrite, m_append);
    kxw::DDX_Check(dx, kFormatReport, m_report);
}

void KxRawFormatDialog::UpdateWriteMode()
{
    KxZFileTargetUi::UpdateWriteMode(*this, kFormatOverwrite, kFormatAppend, m_zFile, m_writeMode, m_append);
}

void KxRawFormatDialog::OnChangeZFile()
{
    // The first exchange writes the edit too; its change is no user's.
    if (!m_initialised || !UpdateData(true))
        return;
    UpdateWriteMode();
}

void KxRawFormatDialog::OnZFile()
{
    if (!UpdateData(true))
        return;
    if (!KxZFileTargetUi::Choose(this, kxraw::Text(6381), m_zFile, m_writeMode))
        return;
    m_chosenZFile = m_zFile;
    UpdateData(false);
    UpdateWriteMode();
}

int KxRawFormatDialog::CheckZFile()
{
    if (!KxRawReformatDriver::IsOneOfInputs(m_zFile, m_files))
        return 1;
    QueryBox(kxraw::RawModule(), 0, 1090, 0, kxraw::Text(6382), m_zFile);
    if (kxw::Wnd* edit = GetDlgItem(kFormatZFile))
        edit->SetFocus();
    return 0;
}

void KxRawFormatDialog::OnOK()
{
    if (!UpdateData(true) || !CheckZFile())
        return;
    m_writeMode = m_append ? 5 : 4;
    EndDialog(IDOK);
}

KxFormatCaddyDialog::KxFormatCaddyDialog(const QStringList& files, kxw::Wnd* parent)
    : KxRawFormatDialog(13, files, parent)
{
}

bool KxFormatCaddyDialog::OnInitDialog()
{
    m_code3 = 0;
    LoadINI(QStringLiteral("CODE3"), &m_code3);
    LoadINI(1, QStringLiteral("FormatCaddyDialog"));
    return KxRawFormatDialog::OnInitDialog();
}

void KxFormatCaddyDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxRawFormatDialog::DoDataExchange(dx);
    kxw::DDX_Check(dx, kFormatCode3, m_code3);
}

void KxFormatCaddyDialog::OnOK()
{
    if (!UpdateData(true) || !CheckZFile())
        return;
    SaveINI(1);
    KxRawFormatDialog::OnOK();
}
