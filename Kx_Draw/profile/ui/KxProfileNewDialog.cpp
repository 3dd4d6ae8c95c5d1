// KxProfileNewDialog: template, settings, alignment list, station list and reference height of the new
// cross-section plans, and their making on OK.

#include "profile/ui/KxProfileNewDialog.h"

#include "api/KxAxisLink.h"
#include "api/KxProject.h"
#include "app/KxDataFiles.h"
#include "coorbase/KxCoorBase.h"
#include "document/KxDrawDoc.h"
#include "document/ui/KxDrawDocViews.h"
#include "engine/ui/KxRightView.h"
#include "files/ui/KxFileDialog.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <QFileInfo>
#include <QStringList>

namespace kxprofilenewdialog
{
const QString kSection = QStringLiteral("ProfileNewDialog");
const QString kPlanSection = QStringLiteral("QprofPlanDialog");
/// The index of the profile parameter file among the data files.
constexpr unsigned kControlFileIndex = 14;

// One conversion for the scales and the reference height, so that the suggested height and the
// plans made on OK read the same text as the same number.
double Number(const QString& text)
{
    return GetDouble(text, 0, 0, 1, nullptr);
}
} // namespace kxprofilenewdialog

KXW_REGISTER_RESOURCES(KxProfileNewDialog)
{
    using D = KxProfileNewDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, D::kLoadTitleText, QStringLiteral("Profilparameter laden"));
    r.AddString(module, D::kLoadFilterText, QStringLiteral("Profilparameter (*.PRM)|*.PRM||"));
    // OnAxisChanged fills in the first and the last station of the alignment, already formatted as
    // text.
    r.AddString(module, D::kRangeText, QStringLiteral("(%s ... %s)"));
    r.AddDialog(module, kxw::Dlg(D::kTemplateId, u"Neue Querprofile anlegen")
                            .font(u"Microsoft Sans Serif", 8)
                            .size(230, 222)
                            .group(-1, u"Profile")
                            .at(7, 4, 216, 78)
                            .label(-1, u"&Bezugsachse")
                            .at(13, 18, 60, 8)
                            .dropList(D::kAxisBox)
                            .at(80, 16, 136, 100)
                            .button(D::kStationsButton, u"&Stationswerte...")
                            .at(13, 34, 62, 14)
                            .edit(D::kStationEdit)
                            .at(80, 35, 136, 12)
                            .label(D::kRangeLabel, u"Stationierung von...bis")
                            .at(80, 52, 136, 8)
                            .end()
                            .group(-1, u"Layout")
                            .at(7, 86, 216, 110)
                            .radio(D::kStandardRadio, u"&Standardausgabe")
                            .at(13, 98, 100, 10)
                            .radio(D::kControlFileRadio, u"&Ausgabe mit Steuerdatei")
                            .at(13, 112, 100, 10)
                            .end()
                            .button(D::kLoadButton, u"&Laden...")
                            .at(160, 110, 56, 14)
                            .edit(D::kControlFileEdit)
                            .at(13, 127, 203, 12)
                            .label(-1, u"&Maßstab in Längsrichtung")
                            .at(13, 146, 100, 8)
                            .label(-1, u"1 :")
                            .at(140, 146, 12, 8)
                            .edit(D::kScaleEdit)
                            .at(156, 144, 60, 12)
                            .label(-1, u"Maßstab in &Höhe")
                            .at(13, 162, 100, 8)
                            .label(-1, u"1 :")
                            .at(140, 162, 12, 8)
                            .edit(D::kHeightScaleEdit)
                            .at(156, 160, 60, 12)
                            .label(-1, u"&Referenzhöhe (m)")
                            .at(13, 178, 70, 8)
                            .edit(D::kRefHeightEdit)
                            .at(86, 176, 60, 12)
                            .check(D::kFromGradientCheck, u"&Von Gradiente")
                            .at(152, 177, 64, 10)
                            .end()
                            .defButton(IDOK, u"OK")
                            .at(173, 202, 50, 14));
}

// The scale fields, the reference height and the gradient check have no handler. They are read
// when needed, by the data exchange on OK or, for the height scale, by HeightScale.
KXW_MAP(KxProfileNewDialog, KxDrawDialog)
    .onControl(kxm::CBN_SELCHANGE, KxProfileNewDialog::kAxisBox, &KxProfileNewDialog::OnAxisChanged)
    .onControl(kxm::EN_CHANGE, KxProfileNewDialog::kStationEdit, &KxProfileNewDialog::OnStationsEdited)
    .onCommand(KxProfileNewDialog::kStationsButton, &KxProfileNewDialog::OnStationValues)
    .onCommand(KxProfileNewDialog::kStandardRadio, &KxProfileNewDialog::OnStandardOutput)
    .onCommand(KxProfileNewDialog::kControlFileRadio, &KxProfileNewDialog::OnControlFileOutput)
    .onCommand(KxProfileNewDialog::kLoadButton, &KxProfileNewDialog::OnLoadControlFile);

KxProfileNewDialog::KxProfileNewDialog(kxw::Wnd* view, KxDrawDoc* doc) : KxDrawDialog(kTemplateId, view), m_pDoc(doc)
{
    // The window is made inside the constructor, which can't report a failure; Start finds out by
    // asking for the window handle afterwards.
    Create(kTemplateId, view);
}

KxProfileNewDialog::~KxProfileNewDialog() = default;

std::unique_ptr<KxProfileNewDialog> KxProfileNewDialog::Start(kxw::Wnd* view, KxDrawDoc* doc, KxFeedback& feedback)
{
    if (!doc) return nullptr;
    auto dialog = std::make_unique<KxProfileNewDialog>(view, doc);
    // The feedback is set after the constructor has returned. Messages raised while the window is
    // being made therefore go to KxFeedback::Default().
    dialog->SetFeedback(&feedback);
    dialog->SetTaskID(kTaskId);
    if (!dialog->GetSafeHwnd()) return nullptr;
    return dialog;
}

KxFeedback& KxProfileNewDialog::Feedback() const
{
    return m_pFeedback ? *m_pFeedback : KxFeedback::Default();
}

// ---- Start ----------------------------------------------------------------------------------------------------

void KxProfileNewDialog::LoadSettings()
{
    using namespace kxprofilenewdialog;
    // The parameter file from the data files is only the starting value; a stored FILE entry read
    // further down replaces it.
    m_strControlFile = GetFileNameOf(kControlFileIndex);
    KxDialog::LoadINI(QStringLiteral("STATION"), &m_strStations);
    KxDialog::LoadINI(QStringLiteral("REFH"), &m_strRefHeight);
    KxDialog::LoadINI(QStringLiteral("REFAXIS"), &m_bFromGradient);
    // The named entries above belong to this section, the four that follow to the plan section. An
    // entry moved across one of these section calls would change its section, so SaveINI and older
    // settings would no longer match.
    LoadINI(1, kSection);
    KxDialog::LoadINI(QStringLiteral("PROFIL"), &m_nOutputKind);
    KxDialog::LoadINI(QStringLiteral("FILE"), &m_strControlFile);
    KxDialog::LoadINI(QStringLiteral("XSCALE"), &m_strScale);
    KxDialog::LoadINI(QStringLiteral("YSCALE"), &m_strHeightScale);
    KxDialog::LoadINI(2, kPlanSection);
    // Only 0 and 1 stand for a radio button. Any other stored number falls back to the standard
    // output.
    if (m_nOutputKind != 1) m_nOutputKind = 0;
}

bool KxProfileNewDialog::OnInitDialog()
{
    // The settings have to be in the members before the base class sets up the dialog and before
    // UpdateData(false) shows them.
    LoadSettings();
    if (!KxDrawDialog::OnInitDialog()) return false;
    if (auto* file = GetDlgItemAs<kxw::Edit>(kControlFileEdit)) file->SetReadOnly(true);
    UpdateData(false);
    m_axes = KxProfileNewPlans::ListAxes(m_pDoc ? m_pDoc->GetProfilePool(false) : nullptr);
    FillAxisBox();
    // Up to here the change handlers return at once, so filling the controls can't replace the
    // stored reference height. From here on they work, and OnAxisChanged is called by hand to show
    // the station range of the first alignment.
    m_bReady = true;
    OnAxisChanged();
    if (m_nOutputKind == 1) OnControlFileOutput();
    else OnStandardOutput();
    return true;
}

void KxProfileNewDialog::FillAxisBox()
{
    auto* box = GetDlgItemAs<kxw::ComboBox>(kAxisBox);
    if (!box) return;
    box->ResetContent();
    for (std::size_t i = 0; i < m_axes.size(); ++i) {
        const int item = box->AddString(m_axes[i].name);
        // The entry carries its index in m_axes, so GetSelectedAxis finds the right alignment even
        // if the position in the box differs from the order of the vector.
        box->SetItemData(item, static_cast<std::int64_t>(i));
    }
    if (!m_axes.empty()) box->SetCurSel(0);
}

void KxProfileNewDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDrawDialog::DoDataExchange(dx);
    // Writing the station field can raise its change message, and the handler would then put a
    // suggestion into m_strRefHeight before that member is exchanged. The flag is put back to its
    // former value, not to true, because the first exchange runs before the dialog is ready.
    const bool ready = m_bReady;
    m_bReady = false;
    kxw::DDX_Text(dx, kStationEdit, m_strStations);
    kxw::DDX_Text(dx, kScaleEdit, m_strScale);
    kxw::DDX_Text(dx, kHeightScaleEdit, m_strHeightScale);
    kxw::DDX_Text(dx, kRefHeightEdit, m_strRefHeight);
    kxw::DDX_Check(dx, kFromGradientCheck, m_bFromGradient);
    kxw::DDX_Radio(dx, kStandardRadio, m_nOutputKind);
    m_bReady = ready;
}

void KxProfileNewDialog::CatchCoords(double, double, double, int, const QString*, double, tagDRAWDESC*) {}

// ---- Alignment and stations -------------------------------------------------------------------------------------

const KxProfileNewPlans::Axis* KxProfileNewDialog::GetSelectedAxis() const
{
    const auto* box = GetDlgItemAs<kxw::ComboBox>(kAxisBox);
    const int item = box ? box->GetCurSel() : -1;
    if (item < 0) return nullptr;
    const auto index = static_cast<std::size_t>(box->GetItemData(item));
    // The pointer leads into m_axes and holds only until that vector is filled again. An index
    // that does not fit gives null, as does an empty selection.
    return index < m_axes.size() ? &m_axes[index] : nullptr;
}

double KxProfileNewDialog::HeightScale() const
{
    // Reads the field and not m_strHeightScale, which is only brought up to date by a data
    // exchange, so a scale just typed already counts for the suggestion.
    return kxprofilenewdialog::Number(GetDlgItemText(kHeightScaleEdit));
}

void KxProfileNewDialog::OnAxisChanged()
{
    if (!m_bReady) return;
    const KxProfileNewPlans::Axis* axis = GetSelectedAxis();
    double first = 0.0;
    double last = 0.0;
    // The station range is shown without decimals, while the station list written by
    // OnStationValues has three.
    if (axis && KxProfileNewPlans::GetStationRange(*axis->axis, first, last))
        SetDlgItemText(kRangeLabel, kxw::Format(kxw::LoadString(kRangeText), KxProfileNewPlans::FormatStation(first, 0),
                                                KxProfileNewPlans::FormatStation(last, 0)));
    SuggestRefHeight();
}

void KxProfileNewDialog::OnStationsEdited()
{
    if (!m_bReady) return;
    SuggestRefHeight();
}

void KxProfileNewDialog::ParseStations()
{
    // Also reads the field directly. The result in m_stations is shared by the height suggestion,
    // the station dialog and OnOK, and each of them parses again before using it.
    m_stations = KxProfileNewPlans::ParseStations(GetDlgItemText(kStationEdit));
}

// Replaces the reference height, including one typed by hand, whenever the stations or the
// alignment change. With no station, no alignment or no suggestion from KxProfileNewPlans the
// field keeps its text.
void KxProfileNewDialog::SuggestRefHeight()
{
    ParseStations();
    const KxProfileNewPlans::Axis* axis = GetSelectedAxis();
    double height = 0.0;
    if (m_stations.empty() || !axis ||
        !KxProfileNewPlans::SuggestRefHeight(*axis->axis, m_stations, HeightScale(), height))
        return;
    // Three decimals, so 412.5 is shown as "412.500".
    m_strRefHeight = QString::number(height, 'f', 3);
    SetDlgItemText(kRefHeightEdit, m_strRefHeight);
}

// Edits the stations in a separate dialog and writes them back as text. Without a selected
// alignment the user gets a message; without an alignment link nothing happens.
void KxProfileNewDialog::OnStationValues()
{
    const KxProfileNewPlans::Axis* axis = GetSelectedAxis();
    if (!axis) {
        Feedback().Ask(KxProfileNewPlans::Module(), KxProfileNewPlans::kHelpId, KxProfileNewPlans::kPicture, 0,
                       KxProfileNewPlans::kNoAxisText);
        return;
    }
    const KxAxisLink* link = KxAxisLink::Get();
    if (!link) return;
    ParseStations();
    // A working copy: when the station dialog is cancelled, m_stations and the field remain as
    // they were.
    std::vector<double> stations = m_stations;
    // An alignment of the profile pool has no project: the dialog gets an empty one, deleted afterwards.
    std::unique_ptr<KxCoorBase> empty = axis->project ? nullptr : std::make_unique<KxCoorBase>();
    KxCoorBase* project = axis->project ? dynamic_cast<KxCoorBase*>(axis->project) : empty.get();
    if (!link->EditStations(project, *axis->axis, stations, this)) return;
    QStringList texts;
    for (double station : stations) texts << KxProfileNewPlans::FormatStation(station, 3);
    m_strStations = texts.join(u';');
    SetDlgItemText(kStationEdit, m_strStations);
    // Parses the new text again, so m_stations holds the stations as rounded to three decimals in
    // the field, not the values returned by the station dialog.
    SuggestRefHeight();
}

// ---- Layout -----------------------------------------------------------------------------------------------------

void KxProfileNewDialog::OnStandardOutput()
{
    if (kxw::Wnd* radio = GetDlgItem(kStandardRadio)) radio->SetFocus();
    if (kxw::Wnd* load = GetDlgItem(kLoadButton)) load->ShowWindow(kxm::SW_HIDE);
    // Only the shown name is cleared. m_strControlFile keeps the path, so OnControlFileOutput can
    // show it again when the user switches back. The field is left out of DoDataExchange,
    // otherwise the next exchange would empty the member too.
    SetDlgItemText(kControlFileEdit, QString());
}

void KxProfileNewDialog::OnControlFileOutput()
{
    if (kxw::Wnd* load = GetDlgItem(kLoadButton)) load->ShowWindow(kxm::SW_SHOW);
    if (kxw::Wnd* radio = GetDlgItem(kControlFileRadio)) radio->SetFocus();
    SetDlgItemText(kControlFileEdit, m_strControlFile);
}

void KxProfileNewDialog::OnLoadControlFile()
{
    // The file dialog starts from the current parameter file. Cancelling leaves both the path and
    // the display alone.
    KxFileDialog dialog(1, QString(), m_strControlFile, KxFileDialog::kFileMustExist, kxw::LoadString(kLoadFilterText),
                        this);
    dialog.m_pTitle = kxw::LoadString(kLoadTitleText);
    if (dialog.DoModal() != IDOK) return;
    m_strControlFile = dialog.GetPathName(0);
    OnControlFileOutput();
}

// ---- OK ---------------------------------------------------------------------------------------------------------

void KxProfileNewDialog::OnOK()
{
    // A failed exchange keeps the dialog open, and no plan is made.
    if (!UpdateData(true) || !m_pDoc) return;
    const KxProfileNewPlans::Axis* axis = GetSelectedAxis();
    KxProfileNewPlans::Request request;
    // Without a selection the request keeps its default alignment and still goes to Make, which
    // decides on the outcome.
    if (axis) request.axis = *axis;
    // Parsed once more so that the request matches the text in the field at the moment of OK.
    ParseStations();
    request.stations = m_stations;
    request.scale = kxprofilenewdialog::Number(m_strScale);
    request.heightScale = kxprofilenewdialog::Number(m_strHeightScale);
    request.refHeight = kxprofilenewdialog::Number(m_strRefHeight);
    request.fromGradient = m_bFromGradient;
    request.outputKind = m_nOutputKind;
    request.controlFile = m_strControlFile;
    // A negative result leaves the dialog open with all entries for another try, and the settings
    // are not written. They are stored only after the plans have been made.
    if (KxProfileNewPlans::Make(*m_pDoc, request, Feedback()) < 0) return;
    m_bProfileDialog = 1;
    m_pDoc->UpdateAllViews(KxDrawDocViews::RightView(*m_pDoc), KxDrawDoc::kHintRedraw);
    EndTask();
    SaveINI(1);
    KxDrawDialog::OnOK();
}
