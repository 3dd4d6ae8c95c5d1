// KxProfZeissDialog: the Zeiss recording-file import dialog, and the registration of its file type.

#include "profile/formats/ui/KxProfZeissDialog.h"

#include "app/KxCoreServices.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxWaitCursor.h"
#include "profile/KxProfilesFacade.h"
#include "profile/formats/KxProfExchange.h"
#include "profile/formats/KxProfExchangeImport.h"
#include "profile/formats/KxProfZeissFile.h"
#include "utilities/KxFeedback.h"

#include <QFileInfo>

namespace kxprofzeissdialog
{
// Runs the import of a Zeiss recording file, from the registered loading function to the reading
// itself. Load first has the file checked, which fixes the variant, and shows the dialog when one
// was found. The variant then steers the rest: for levelling files the alignment and station
// controls are disabled and left out of the data exchange. OnOK copies the controls into the
// members, hands these to a KxProfZeissFile and closes the dialog according to what was read.
const QString kSection = QStringLiteral("ProfZeissDialog");
const QString kKeyAxis = QStringLiteral("AXIS");
const QString kKeyNote = QStringLiteral("NOTE");
const QString kKeyMax = QStringLiteral("MAX");

int Load(KxProfilesFacade& profiles, const QString& path, KxFeedback& feedback)
{
    KxProfZeissDialog dialog(profiles);
    dialog.SetFeedback(&feedback);
    if (!dialog.CheckFile(path)) return 0;
    return dialog.DoModal() == IDOK ? 1 : 0;
}

// A text that is not registered comes back as an empty string, so callers need no check of their
// own.
QString Text(unsigned id)
{
    return kxw::ResourceRegistry::Instance().FindString(static_cast<int>(id)).value_or(QString());
}
} // namespace kxprofzeissdialog

KXW_REGISTER_RESOURCES(KxProfZeissDialog)
{
    using namespace kxw::tpl;
    using D = KxProfZeissDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    kxw::Dlg d(D::kTemplateId, u"Profile im ZEISS-Format");
    d.font(u"Microsoft Sans Serif", 8).size(266, 136);
    d.label(-1, u"Format:").at(7, 9, 50, 8);
    d.label(D::kVariantText, u"").at(60, 9, 199, 8);
    d.label(-1, u"&Bezugsachse").at(7, 26, 50, 8);
    d.edit(D::kAxisBox, u"", TabStop).at(60, 24, 119, 12);
    d.check(D::kStationCheck, u"&Melden falls Stationsdifferenz größer als (m)", TabStop).at(7, 44, 210, 10);
    d.edit(D::kStationTolerance, u"", TabStop).at(220, 42, 39, 12);
    d.check(D::kNearAxisCheck,
            u"Achsnahe &Querprofilpunkte auch zum Längsprofil hinzufügen, falls Achsabstand kleiner als (m)", TabStop)
        .at(7, 60, 210, 18);
    d.edit(D::kNearAxisDist, u"", TabStop).at(220, 62, 39, 12);
    d.button(D::kZeissPointTypeButton, u"&Punktart...", TabStop).at(7, 88, 60, 14);
    d.label(D::kPreview, u"").at(72, 91, 187, 10);
    d.defButton(IDOK, u"OK").at(158, 116, 50, 14);
    d.button(IDCANCEL, u"Abbrechen").at(209, 116, 50, 14);
    r.AddDialog(module, d);
    // The order of the names is fixed by the variant numbers: OnInitDialog splits at the bars and
    // takes entry variant - 1, so variant 2 shows "DiNi REC 500".
    r.AddString(module, D::kVariantNames,
                QStringLiteral("Tachymeter REC 500|DiNi REC 500|Tachymeter REC-E (For M5)|DiNi REC-E (For M5)"));
    r.AddString(module, D::kAxisFromFileText, QStringLiteral("Achsnummer von Datei"));
    KxProfExchange::RegisterFormat(KxProfExchange::kCodeZeiss, &kxprofzeissdialog::Load, {});
}

KXW_MAP(KxProfZeissDialog, KxProfExchangeDialog)
    .onControl(kxm::BN_CLICKED, KxProfZeissDialog::kZeissPointTypeButton, &KxProfZeissDialog::OnZeissPointType)
    .onControl(kxm::BN_CLICKED, KxProfZeissDialog::kStationCheck, &KxProfZeissDialog::OnStationCheck)
    .onControl(kxm::BN_CLICKED, KxProfExchangeDialog::kNearAxisCheck, &KxProfZeissDialog::OnNearAxis);

KxProfZeissDialog::KxProfZeissDialog(KxProfilesFacade& profiles, kxw::Wnd* parent)
    : KxProfExchangeDialog(kTemplateId, profiles, parent), m_axis(QStringLiteral("A1")), m_max(QStringLiteral("1.0"))
{}

// Must run before DoModal, since OnInitDialog, DoDataExchange and OnOK all depend on the variant
// found here.
bool KxProfZeissDialog::CheckFile(const QString& path)
{
    SetPath(path);
    m_variant = KxProfZeissFile(Feedback()).CheckFile(path);
    if (m_variant != KxProfZeissFile::kNoVariant) return true;
    Report(KxProfZeissFile::kNoProfileText, path);
    return false;
}

bool KxProfZeissDialog::IsLevelFile() const
{
    return m_variant == KxProfZeissFile::kLevelRec500 || m_variant == KxProfZeissFile::kLevelRecE;
}

bool KxProfZeissDialog::OnInitDialog()
{
    using namespace kxprofzeissdialog;
    // For levelling files these three members keep their constructor values, as their controls are
    // not used.
    if (!IsLevelFile()) {
        LoadINI(kKeyAxis, &m_axis);
        LoadINI(kKeyNote, &m_note);
        LoadINI(kKeyMax, &m_max);
    }
    LoadINI(KxProfExchange::KeyAdd(), &m_add);
    LoadINI(KxProfExchange::KeyDist(), &m_dist);
    LoadINI(KxProfExchange::KeyInfo(), &m_info);
    LoadINI(1, kSection);
    const bool result = KxProfExchangeDialog::OnInitDialog();
    const QStringList names = Text(kVariantNames).split(u'|');
    // The bounds check covers a variant of 0 (no file check yet) and a name list shorter than the
    // variant numbers.
    if (m_variant >= 1 && m_variant <= names.size()) SetTextOf(kVariantText, names[m_variant - 1]);
    if (IsLevelFile()) {
        // This text is for display: DoDataExchange leaves the box out for levelling files, so it
        // does not end up in m_axis.
        SetTextOf(kAxisBox, Text(kAxisFromFileText));
        for (const int id : {kAxisBox, kStationCheck, kStationTolerance}) {
            if (kxw::Wnd* control = GetDlgItem(id)) control->EnableWindow(false);
        }
    } else if (auto* edit = GetDlgItemAs<kxw::Edit>(kAxisBox)) {
        edit->SetLimitText(KxProfExchange::kAxisNameLength);
    }
    InitPointType();
    return result;
}

void KxProfZeissDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxProfExchangeDialog::DoDataExchange(dx);
    ExchangeNearAxis(dx);
    // Without this exit the placeholder text in the alignment box would be taken as a name, and
    // the disabled station controls would be exchanged too.
    if (IsLevelFile()) return;
    kxw::DDX_Text(dx, kAxisBox, m_axis);
    kxw::DDX_Check(dx, kStationCheck, m_note);
    kxw::DDX_Text(dx, kStationTolerance, m_max);
    // Keeps the tolerance box in step with m_note after an exchange; between exchanges
    // OnStationCheck does the same from the control.
    if (kxw::Wnd* tolerance = GetDlgItem(kStationTolerance)) tolerance->EnableWindow(m_note != 0);
}

void KxProfZeissDialog::OnZeissPointType()
{
    QueryPointType(m_pointInfo, kPointTypeCaption, kPreview);
}

// Reads the check box itself, because m_note does not change until the next data exchange.
void KxProfZeissDialog::OnStationCheck()
{
    const auto* check = GetDlgItemAs<kxw::Button>(kStationCheck);
    if (kxw::Wnd* tolerance = GetDlgItem(kStationTolerance))
        tolerance->EnableWindow(!IsLevelFile() && check && check->GetCheck() == 1);
}

void KxProfZeissDialog::OnNearAxis()
{
    const auto* check = GetDlgItemAs<kxw::Button>(kNearAxisCheck);
    if (kxw::Wnd* dist = GetDlgItem(kNearAxisDist)) dist->EnableWindow(check && check->GetCheck() == 1);
}

// Leaves the dialog open until a file was really opened; a failed exchange, an empty alignment
// name or an unreadable file returns early with the entries kept.
void KxProfZeissDialog::OnOK()
{
    if (!UpdateData(true)) return;
    m_axis = m_axis.trimmed();
    // Levelling files bring their own alignment names, so the name is required for tachymeter
    // files alone.
    if (!IsLevelFile() && m_axis.isEmpty()) {
        Feedback().Ask(KxProfExchange::Module(), GetHelpID(), KxProfExchange::kPicture, 0,
                       KxProfExchange::kNoAxisNameText);
        if (kxw::Wnd* box = GetDlgItem(kAxisBox)) GotoDlgCtrl(box);
        return;
    }
    if (!QFileInfo(GetPath()).isReadable()) return;
    KxProfZeissFile file(Feedback());
    file.SetAxisName(m_axis);
    // The reader gets a pointer to the member, which outlives it: file is local to this method.
    file.SetPointType(&m_pointInfo);
    // The distances are kept as the text typed and turned into numbers here.
    file.SetNearAxis(m_add != 0, KxProfExchangeImport::ReadDistance(m_dist));
    file.SetStationCheck(m_note != 0, KxProfExchangeImport::ReadDistance(m_max));
    file.SetShortNames(KxCoreServices::Get().GetSetting(KxCoreServices::kMax8) != 0);
    file.SetReports(KxCoreServices::Get().GetReports(1));
    bool read = false;
    {
        // The inner block ends the wait cursor as soon as the reading is over.
        kxw::WaitCursor wait;
        read = file.Read(Profiles(), GetPath(), m_variant);
    }
    if (!file.WasOpened()) return;
    // From here on the file was opened, so the choices are stored even if the reading stopped
    // early. With read false and 12 points imported the dialog ends with IDOK and Load returns 1;
    // with read false and no points it ends with IDCANCEL and Load returns 0.
    StorePointType();
    SaveINI(1);
    // A reading stopped before anything was imported is no import.
    EndDialog(read || file.GetPointCount() > 0 ? IDOK : IDCANCEL);
}
