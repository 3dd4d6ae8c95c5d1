// KxProfExpoRiverDialog: the water-body profile export dialog, and the registration of its file type.

#include "profile/formats/ui/KxProfExpoRiverDialog.h"

#include "api/KxProfile.h"
#include "app/KxCoreServices.h"
#include "objects/KxObjectTypes.h"
#include "objects/ui/KxObjectTypePreview.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxWaitCursor.h"
#include "profile/KxProfilesFacade.h"
#include "profile/formats/KxProfExchange.h"
#include "utilities/KxFeedback.h"

namespace kxprofexporiverdialog
{
// Keys of the choices kept between runs, in a section shared through KxProfExchange. A change of
// name or section therefore affects more than this dialog.
const QString kKeyLong = QStringLiteral("LONG");
const QString kKeyCross = QStringLiteral("CROSS");
const QString kKeyShift = QStringLiteral("SHIFTLEFT");
const QString kKeyCode = QStringLiteral("LEFTCODE");
const QString kKeyMirror = QStringLiteral("TURN");
/// "%Id Querprofil(e)"
constexpr int kCrossCountText = 17022;
constexpr int kPreviewMode = 2;

// Handler registered for this format. It returns 1 only if the dialog ended with IDOK, which
// requires a write that did not fail, and 0 otherwise. The feedback is set before DoModal so that
// the caller receives the messages.
int Save(KxProfilesFacade& profiles, const QString& path, int openMode, KxFeedback& feedback)
{
    KxProfExpoRiverDialog dialog(profiles, path, openMode);
    dialog.SetFeedback(&feedback);
    return dialog.DoModal() == IDOK ? 1 : 0;
}

// Looks the text up by number and takes the fallback when none is registered. That matters for the
// cross-section count, whose text this dialog uses but does not register itself.
QString Text(int id, const QString& fallback)
{
    return kxw::ResourceRegistry::Instance().FindString(id).value_or(fallback);
}

// Compares the type of each profile, so it costs one pass over all profiles per call. No profiles,
// or none of the wanted type, gives 0.
std::int64_t CountOf(const KxProfilesFacade& profiles, unsigned type)
{
    std::int64_t count = 0;
    for (std::int64_t k = 0; k < profiles.GetCount(); ++k)
        count += profiles.GetProfile(k)->GetType() == type ? 1 : 0;
    return count;
}
} // namespace kxprofexporiverdialog

KXW_REGISTER_RESOURCES(KxProfExpoRiverDialog)
{
    using namespace kxw::tpl;
    using D = KxProfExpoRiverDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    kxw::Dlg d(D::kTemplateId, u"Export von Gewässerprofilen");
    d.font(u"Microsoft Sans Serif", 8).size(250, 136);
    d.label(-1, u"Datei").at(7, 9, 40, 8);
    d.edit(D::kPathText, u"", Style(kxw::ws::EsReadOnly)).at(50, 7, 193, 12);
    d.check(D::kLongCheck, u"&Längsprofile", TabStop).at(7, 28, 90, 10);
    d.label(D::kLongCount, u"").at(100, 29, 143, 8);
    d.check(D::kCrossCheck, u"&Querprofile", TabStop).at(7, 42, 90, 10);
    d.label(D::kCrossCount, u"").at(100, 43, 143, 8);
    d.label(-1, u"Trennzeichen").at(7, 60, 60, 8);
    d.edit(D::kSeparator, u"", TabStop).at(70, 58, 30, 12);
    d.check(D::kShiftCheck, u"&Nullpunkt verschieben auf Punkt mit", TabStop).at(7, 78, 140, 10);
    d.button(D::kCodeButton, u"&Objektart...", TabStop).at(150, 76, 60, 14);
    d.label(D::kPreview, u"").at(7, 94, 236, 10);
    d.check(D::kMirrorCheck, u"Profile &spiegeln", TabStop).at(7, 108, 140, 10);
    d.defButton(IDOK, u"OK").at(142, 116, 50, 14);
    d.button(IDCANCEL, u"Abbrechen").at(193, 116, 50, 14);
    r.AddDialog(module, d);
    r.AddString(module, D::kLongCountText, QStringLiteral("%Id Längsprofil(e)"));
    KxProfExchange::RegisterFormat(KxProfExchange::kCodeRiver, {}, &kxprofexporiverdialog::Save);
}

// The three check boxes handled here switch other controls on or off. The mirror box has no
// dependent control, so its state is simply read with the rest.
KXW_MAP(KxProfExpoRiverDialog, KxDialog)
    .onControl(kxm::BN_CLICKED, KxProfExpoRiverDialog::kLongCheck, &KxProfExpoRiverDialog::OnLong)
    .onControl(kxm::BN_CLICKED, KxProfExpoRiverDialog::kCrossCheck, &KxProfExpoRiverDialog::OnCross)
    .onControl(kxm::BN_CLICKED, KxProfExpoRiverDialog::kShiftCheck, &KxProfExpoRiverDialog::OnShift)
    .onControl(kxm::BN_CLICKED, KxProfExpoRiverDialog::kCodeButton, &KxProfExpoRiverDialog::OnObjectType);

KxProfExpoRiverDialog::KxProfExpoRiverDialog(KxProfilesFacade& profiles, const QString& path, int openMode,
                                             kxw::Wnd* parent)
    : KxDialog(kTemplateId, parent), m_profiles(profiles), m_path(path), m_openMode(openMode)
{
    // The check boxes work with int members, so the flags become 1 or 0 here, and GetOptions turns
    // them back into bool.
    const KxProfRiverFile::Options defaults;
    m_long = defaults.longSections ? 1 : 0;
    m_cross = defaults.crossSections ? 1 : 0;
    m_separator = defaults.separator;
    m_shift = defaults.shift ? 1 : 0;
    m_code = defaults.zeroCode;
    m_mirror = defaults.mirror ? 1 : 0;
}

KxProfExpoRiverDialog::~KxProfExpoRiverDialog() = default;

// Builds the options from the members, not from the controls, so the result is as current as the
// last UpdateData(true).
KxProfRiverFile::Options KxProfExpoRiverDialog::GetOptions() const
{
    KxProfRiverFile::Options options;
    options.longSections = m_long != 0;
    options.crossSections = m_cross != 0;
    options.separator = m_separator;
    options.shift = m_shift != 0;
    options.zeroCode = m_code;
    options.mirror = m_mirror != 0;
    return options;
}

bool KxProfExpoRiverDialog::OnInitDialog()
{
    using namespace kxprofexporiverdialog;
    // The keys are tied to the members, then the section is named, all ahead of the base
    // OnInitDialog so that the controls show the stored values. The separator is absent here and
    // starts from the writer's default each time.
    LoadINI(kKeyLong, &m_long);
    LoadINI(kKeyCross, &m_cross);
    LoadINI(kKeyShift, &m_shift);
    LoadINI(kKeyCode, &m_code);
    LoadINI(kKeyMirror, &m_mirror);
    LoadINI(1, KxProfExchange::SettingsSection());
    const bool result = KxDialog::OnInitDialog();
    SetTextOf(kLongCount, kxw::Format(Text(kLongCountText, QStringLiteral("%Id Längsprofil(e)")),
                                      CountOf(m_profiles, KxProfile::kLongSection)));
    SetTextOf(kCrossCount, kxw::Format(Text(kCrossCountText, QStringLiteral("%Id Querprofil(e)")),
                                       CountOf(m_profiles, KxProfile::kCrossSection)));
    SetTextOf(kPathText, m_path);
    // Brings the dependent controls into line with the loaded values, since the click handlers
    // that do this later have not run yet.
    Enable(kLongCount, m_long);
    Enable(kCrossCount, m_cross);
    Enable(kCodeButton, m_shift);
    Enable(kPreview, m_shift);
    ShowCode();
    return result;
}

// The zero-point code is not exchanged here because it has no input field; m_code changes through
// the object type button and is only displayed.
void KxProfExpoRiverDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    kxw::DDX_Check(dx, kLongCheck, m_long);
    kxw::DDX_Check(dx, kCrossCheck, m_cross);
    kxw::DDX_Check(dx, kShiftCheck, m_shift);
    kxw::DDX_Check(dx, kMirrorCheck, m_mirror);
    kxw::DDX_Text(dx, kSeparator, m_separator);
}

void KxProfExpoRiverDialog::Enable(int id, int on)
{
    if (kxw::Wnd* control = GetDlgItem(id)) control->EnableWindow(on != 0);
}

// The click has already changed the box, so the controls are read into the members first; Enable
// would otherwise act on the old state.
void KxProfExpoRiverDialog::OnLong()
{
    UpdateData(true);
    Enable(kLongCount, m_long);
}

void KxProfExpoRiverDialog::OnCross()
{
    UpdateData(true);
    Enable(kCrossCount, m_cross);
}

// The button and the preview belong to the shift option and follow it together. Switching the
// option off keeps the chosen code in m_code, so it is there again when the option returns.
void KxProfExpoRiverDialog::OnShift()
{
    UpdateData(true);
    Enable(kCodeButton, m_shift);
    Enable(kPreview, m_shift);
}

// Turns the code text into object information and draws it in the preview label. Without an object
// type table nothing can be resolved, and the label is left as it is.
void KxProfExpoRiverDialog::ShowCode()
{
    KxObjectTypes* types = KxCoreServices::Get().GetObjectTypes();
    if (!types) return;
    tag_OBJINFO info;
    types->ObjInfoFromString(m_code, &info, 0, 1);
    // The preview helper is created on first use and then reused for each later code.
    if (!m_pPreview) m_pPreview = std::make_unique<KxObjectTypePreview>(*this);
    m_pPreview->SetPreview(kPreview, info, kxprofexporiverdialog::kPreviewMode);
}

void KxProfExpoRiverDialog::OnObjectType()
{
    // The preview is redrawn only when a code was really chosen; otherwise it still matches
    // m_code.
    if (KxProfRiverFile::ChooseCode(m_code, KxCoreServices::Get().GetObjectTypes(), *m_pFeedback)) ShowCode();
}

void KxProfExpoRiverDialog::OnOK()
{
    if (!UpdateData(true)) return;
    KxProfRiverFile file(*m_pFeedback);
    file.SetOptions(GetOptions());
    // The options are checked before the file is touched, and a refusal leaves the dialog open for
    // correction.
    if (!file.CheckOptions()) return;
    // Negative means failure, also as the starting value. A result of 0 is not a failure: it
    // stores the settings and closes the dialog just as 5 does, while -1 keeps it open.
    std::int64_t written = -1;
    {
        kxw::WaitCursor wait;
        written = file.Write(m_profiles, m_path, m_openMode);
    }
    if (written < 0) return;
    SaveINI(1);
    EndDialog(IDOK);
}
