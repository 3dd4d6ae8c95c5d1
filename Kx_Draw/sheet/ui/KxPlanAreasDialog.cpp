// KxPlanAreasDialog: template, start, the table's rows and the editor of the current sheet cut.

#include "sheet/ui/KxPlanAreasDialog.h"

#include "app/KxDataFiles.h"
#include "files/KxFolders.h"
#include "files/KxPersistence.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLayers.h"
#include "platform/KxBeep.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "sheet/KxDrawSheet.h"
#include "sheet/KxParams.h"
#include "sheet/KxPlanAreasFile.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxServices.h"

#include <QWidget>
#include <cmath>

namespace kxplanareasdialog
{
const QString kModule = QStringLiteral("FrameDlg");
const QString kSection = QStringLiteral("PlanAreasDialog");
// The thirteen titles stand in the order of a row's fields, which GetRow joins with the same bar.
const QString kColumns = QStringLiteral("Name         |Maßstab  |Rechtswert   |Hochwert     |Drehung  |Breite   |Höhe   "
                                        "|LO  |LU  |RO  |RU  |Rahmenparam.|Äußeres Format");
const QString kFirstName = QStringLiteral("Blatt 1");
/// Tooltips of the tool buttons, in the order of kToolButtons.
const QStringList kTips{QStringLiteral("Parameter von Polylinie / Fläche übernehmen"),
                        QStringLiteral("Parameterübernahme aus Plan sperren"),
                        QStringLiteral("Parameter in Liste übernehmen"),
                        QStringLiteral("Blattschnitt aus Liste löschen"),
                        QStringLiteral("Alle Blattschnitte löschen"),
                        QStringLiteral("Duplizieren und oben anfügen"),
                        QStringLiteral("Duplizieren und links anfügen"),
                        QStringLiteral("Duplizieren und rechts anfügen"),
                        QStringLiteral("Duplizieren und unten anfügen"),
                        QStringLiteral("Breite auf ganzzahlige Faltung")};
using D = KxPlanAreasDialog;
constexpr std::array kToolButtons{int(D::kTakeOverButton), int(D::kLockButton), int(D::kNextButton),
                                  int(D::kDeleteButton),   int(D::kDeleteAllButton), int(D::kUpButton),
                                  int(D::kLeftButton),     int(D::kRightButton), int(D::kDownButton),
                                  int(D::kFoldButton)};
constexpr std::array kDuplicateButtons{int(D::kUpButton), int(D::kLeftButton), int(D::kRightButton),
                                       int(D::kDownButton)};
/// Parameters of the plan frame set (numbered from 1): the fold length and the fixed net sizes.
constexpr int kFoldLength = 8;
// A negative value in one of these parameters fixes that size, with the magnitude as the size in
// cm: -60 means a fixed 60 cm.
constexpr int kNetWidth = 21;
constexpr int kNetHeight = 22;
/// Two scale numbers within this are the same.
constexpr double kSameScale = 1e-5;

// Brings an angle into the full turn centred on 180 degrees, so -90 becomes 270 and 450 becomes
// 90.
double Normalised(double degrees)
{
    AdaptCyclically(180.0, &degrees, 360.0, 1e20);
    return degrees;
}
} // namespace kxplanareasdialog

KXW_REGISTER_RESOURCES(KxPlanAreasDialog)
{
    using namespace kxw::tpl;
    using D = KxPlanAreasDialog;
    kxw::Dlg d(D::kTemplateId, u"Blattschnittverwaltung");
    d.font(u"Microsoft Sans Serif", 8).size(353, 264).style(kxw::ws::DsSetFont);
    d.placeholder(D::kListId, kxw::Kind::ListView).at(7, 7, 339, 90);
    // Take-over and lock are check boxes because they show a lasting state (m_grab and m_locked);
    // the tools beside them act once.
    d.check(D::kTakeOverButton, u"Übernahme").at(7, 101, 52, 14);
    d.check(D::kLockButton, u"Sperren").at(62, 101, 45, 14);
    d.button(D::kNextButton, u">>").at(112, 101, 25, 14);
    d.button(D::kDeleteButton, u"Löschen").at(140, 101, 42, 14);
    d.button(D::kDeleteAllButton, u"Alle löschen").at(185, 101, 52, 14);
    d.button(D::kFoldButton, u"Faltung").at(242, 101, 42, 14);
    d.label(D::kPromptId, u"").at(7, 119, 339, 8);
    d.label(0, u"&Name").at(7, 133, 40, 8);
    d.edit(D::kNameId).at(50, 131, 100, 12);
    d.group(0, u"Punkt links unten").at(7, 146, 143, 42);
    d.label(0, u"Rechts").at(12, 158, 30, 8);
    d.edit(D::kEastId).at(45, 156, 100, 12);
    d.label(0, u"Hoch").at(12, 173, 30, 8);
    d.edit(D::kNorthId).at(45, 171, 100, 12);
    d.end();
    d.label(0, u"Breite / Höhe").at(155, 133, 48, 8);
    d.edit(D::kWidthId).at(205, 131, 45, 12);
    d.edit(D::kHeightId).at(253, 131, 45, 12);
    d.check(D::kInMetresCheck, u"in m").at(302, 132, 40, 10);
    d.label(0, u"Drehung (°)").at(155, 149, 48, 8);
    d.edit(D::kRotationId).at(205, 147, 60, 12);
    d.check(D::kRelativeCheck, u"&rel. zu Plan").at(270, 148, 72, 10);
    d.group(0, u"Trapez").at(155, 161, 191, 27);
    d.label(0, u"LO").at(160, 173, 12, 8);
    d.edit(D::kLoId).at(173, 171, 30, 12);
    d.label(0, u"LU").at(207, 173, 12, 8);
    d.edit(D::kLuId).at(220, 171, 30, 12);
    d.label(0, u"RO").at(254, 173, 12, 8);
    d.edit(D::kRoId).at(267, 171, 30, 12);
    d.label(0, u"RU").at(301, 173, 12, 8);
    d.edit(D::kRuId).at(314, 171, 28, 12);
    d.end();
    d.group(0, u"Maßstab").at(7, 191, 110, 40);
    // Group starts a new set of radio buttons, so the scale and the frame parameter choices do not
    // switch each other off.
    d.radio(D::kFromPlanRadio, u"Aus Plan", Group).at(12, 202, 60, 10);
    d.radio(D::kFreeRadio, u"Frei   1:").at(12, 216, 45, 10);
    d.end();
    d.edit(D::kScaleId).at(60, 215, 50, 12);
    d.group(0, u"Rahmenparameter").at(120, 191, 140, 40);
    d.radio(D::kNoParamsRadio, u"Ohne", Group).at(125, 202, 35, 10);
    d.radio(D::kAutoParamsRadio, u"Automatisch").at(162, 202, 60, 10);
    d.radio(D::kFileParamsRadio, u"").at(125, 216, 10, 10);
    d.end();
    d.button(D::kParamsFileButton, u"Datei...").at(137, 215, 35, 13);
    d.edit(D::kParamsPathId).at(175, 215, 80, 12);
    d.group(0, u"Duplikat").at(263, 191, 83, 40);
    d.edit(D::kOverlapId).at(268, 207, 30, 12);
    d.button(D::kUpButton, u"^").at(316, 199, 12, 10);
    d.button(D::kLeftButton, u"<").at(303, 209, 12, 10);
    d.button(D::kRightButton, u">").at(329, 209, 12, 10);
    d.button(D::kDownButton, u"v").at(316, 219, 12, 10);
    d.end();
    d.check(D::kOuterFormatCheck, u"Äußeres Format").at(7, 235, 65, 10);
    d.dropList(D::kFormatBox).at(75, 233, 100, 80);
    d.button(D::kLoadButton, u"&Laden...").at(7, 247, 55, 14);
    d.button(D::kSaveButton, u"&Speichern...").at(65, 247, 55, 14);
    d.button(D::kOverviewButton, u"Übersichtsplan...").at(123, 247, 65, 14);
    d.button(D::kCloseButton, u"Schließen").at(291, 247, 55, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

// All number fields except scale and overlap share OnValueChanged, which reads the whole editor
// again. The focus handler is bound to the range of ids from kEastId to kRuId, so the ids of the
// fields it serves have to stay inside that range.
KXW_MAP(KxPlanAreasDialog, KxDrawDialog)
    .on(kxm::ListClick, &KxPlanAreasDialog::OnRowSelected)
    .onControl(kxm::EN_CHANGE, KxPlanAreasDialog::kNameId, &KxPlanAreasDialog::OnValueChanged)
    .onControl(kxm::EN_CHANGE, KxPlanAreasDialog::kEastId, &KxPlanAreasDialog::OnValueChanged)
    .onControl(kxm::EN_CHANGE, KxPlanAreasDialog::kNorthId, &KxPlanAreasDialog::OnValueChanged)
    .onControl(kxm::EN_CHANGE, KxPlanAreasDialog::kWidthId, &KxPlanAreasDialog::OnValueChanged)
    .onControl(kxm::EN_CHANGE, KxPlanAreasDialog::kHeightId, &KxPlanAreasDialog::OnValueChanged)
    .onControl(kxm::EN_CHANGE, KxPlanAreasDialog::kRotationId, &KxPlanAreasDialog::OnValueChanged)
    .onControl(kxm::EN_CHANGE, KxPlanAreasDialog::kLoId, &KxPlanAreasDialog::OnValueChanged)
    .onControl(kxm::EN_CHANGE, KxPlanAreasDialog::kLuId, &KxPlanAreasDialog::OnValueChanged)
    .onControl(kxm::EN_CHANGE, KxPlanAreasDialog::kRoId, &KxPlanAreasDialog::OnValueChanged)
    .onControl(kxm::EN_CHANGE, KxPlanAreasDialog::kRuId, &KxPlanAreasDialog::OnValueChanged)
    .onControl(kxm::EN_CHANGE, KxPlanAreasDialog::kScaleId, &KxPlanAreasDialog::OnScaleChanged)
    .onControl(kxm::EN_CHANGE, KxPlanAreasDialog::kOverlapId, &KxPlanAreasDialog::OnOverlapChanged)
    .onControlRange(kxm::EN_SETFOCUS, KxPlanAreasDialog::kEastId, KxPlanAreasDialog::kRuId,
                    &KxPlanAreasDialog::OnValueFocus)
    .onCommand(KxPlanAreasDialog::kFromPlanRadio, &KxPlanAreasDialog::OnScaleMode)
    .onCommand(KxPlanAreasDialog::kFreeRadio, &KxPlanAreasDialog::OnScaleMode)
    .onCommand(KxPlanAreasDialog::kInMetresCheck, &KxPlanAreasDialog::OnDisplaySwitch)
    .onCommand(KxPlanAreasDialog::kRelativeCheck, &KxPlanAreasDialog::OnDisplaySwitch)
    .onCommand(KxPlanAreasDialog::kNoParamsRadio, &KxPlanAreasDialog::OnParamMode)
    .onCommand(KxPlanAreasDialog::kAutoParamsRadio, &KxPlanAreasDialog::OnParamMode)
    .onCommand(KxPlanAreasDialog::kFileParamsRadio, &KxPlanAreasDialog::OnParamMode)
    .onCommand(KxPlanAreasDialog::kParamsFileButton, &KxPlanAreasDialog::OnParamsFile)
    .onCommand(KxPlanAreasDialog::kOuterFormatCheck, &KxPlanAreasDialog::OnOuterFormat)
    .onControl(kxm::CBN_SELENDOK, KxPlanAreasDialog::kFormatBox, &KxPlanAreasDialog::OnFormatSelected)
    .onCommand(KxPlanAreasDialog::kFoldButton, &KxPlanAreasDialog::OnFold)
    .onCommand(KxPlanAreasDialog::kTakeOverButton, &KxPlanAreasDialog::OnTakeOver)
    .onCommand(KxPlanAreasDialog::kLockButton, &KxPlanAreasDialog::OnLock)
    .onCommand(KxPlanAreasDialog::kNextButton, &KxPlanAreasDialog::OnNext)
    .onCommand(KxPlanAreasDialog::kUpButton, &KxPlanAreasDialog::OnUp)
    .onCommand(KxPlanAreasDialog::kLeftButton, &KxPlanAreasDialog::OnLeft)
    .onCommand(KxPlanAreasDialog::kRightButton, &KxPlanAreasDialog::OnRight)
    .onCommand(KxPlanAreasDialog::kDownButton, &KxPlanAreasDialog::OnDown)
    .onCommand(KxPlanAreasDialog::kDeleteButton, &KxPlanAreasDialog::OnDeleteRow)
    .onCommand(KxPlanAreasDialog::kDeleteAllButton, &KxPlanAreasDialog::OnDeleteAll)
    .onCommand(KxPlanAreasDialog::kSaveButton, &KxPlanAreasDialog::OnSave)
    .onCommand(KxPlanAreasDialog::kLoadButton, &KxPlanAreasDialog::OnLoad)
    .onCommand(KxPlanAreasDialog::kOverviewButton, &KxPlanAreasDialog::OnOverview)
    .onCommand(KxPlanAreasDialog::kCloseButton, &KxPlanAreasDialog::OnClose);

KxPlanAreasDialog::KxPlanAreasDialog(kxw::Wnd* view, KxDrawDoc* document, KxDrawSheet* sheet)
    : KxDrawDialog(kTemplateId, view), m_pDocument(document)
{
    // The sheet has to be set before Create, because OnInitDialog already asks it for its scale
    // and angle.
    SetSheet(sheet);
    // The window is created in this constructor and not in the base class's, from which a virtual
    // call would not reach this class's OnInitDialog.
    Create(kTemplateId, view);
}

// Defined where KxListCtrl and KxParams are complete types, which destroying their unique_ptr
// members requires.
KxPlanAreasDialog::~KxPlanAreasDialog() = default;

// Returns null without a sheet or when the window could not be created. The feedback is handed
// over after construction, so during OnInitDialog Feedback() still depends on its fallback. The
// dialog is given the address of the feedback, which must therefore outlive it.
std::unique_ptr<KxPlanAreasDialog> KxPlanAreasDialog::Start(kxw::Wnd* view, KxDrawDoc* document, KxDrawSheet* sheet,
                                                            KxFeedback& feedback)
{
    if (!sheet) return nullptr;
    auto dialog = std::make_unique<KxPlanAreasDialog>(view, document, sheet);
    dialog->SetFeedback(&feedback);
    dialog->SetTaskID(kTaskId);
    if (!dialog->GetSafeHwnd()) return nullptr;
    return dialog;
}

KxFeedback& KxPlanAreasDialog::Feedback() const
{
    return m_pFeedback ? *m_pFeedback : KxFeedback::Default();
}

bool KxPlanAreasDialog::OnInitDialog()
{
    using namespace kxplanareasdialog;
    // While this is false the change handlers return at once, so filling the controls does not
    // write into the table.
    m_ready = false;
    m_factor = 1.1;
    m_grab = 0;
    KxDialog::LoadINI(QStringLiteral("FACTOR"), &m_factor);
    KxDialog::LoadINI(QStringLiteral("GRAB"), &m_grab);
    LoadINI(1, kSection);
    LoadLastFile();
    if (!KxDrawDialog::OnInitDialog()) return false;
    m_pParams = std::make_unique<KxParams>(KxParams::kPlanFrame);
    m_pParams->InitParameters(0, 0);
    m_lastParamsFile = GetFileNameOf(13);
    FillFormats();
    if (auto* path = GetDlgItemAs<kxw::Edit>(kParamsPathId)) path->SetReadOnly(true);
    // The loop runs over the buttons and takes the tip of the same index, so a button added
    // without a tip would read past the end of kTips.
    for (std::size_t i = 0; i < kToolButtons.size(); ++i)
        if (kxw::Wnd* button = GetDlgItem(kToolButtons[i]); button && button->GetWidget())
            button->GetWidget()->setToolTip(kTips[qsizetype(i)]);
    // The angle is converted from degrees to gon: below 0.001 gon (0.0009 degrees) the plan counts
    // as unturned, and showing rotations relative to it would change nothing.
    if (std::abs(PlanTurn()) * 200.0 / 180.0 < 0.001)
        if (kxw::Wnd* relative = GetDlgItem(kRelativeCheck)) relative->EnableWindow(false);
    // The list must exist before ResetTable, which puts the first blank row into it.
    CreateList();
    ResetTable();
    m_ready = true;
    // OnTakeOver toggles the flag. Clearing it first makes the call end with it set, together with
    // the button and the click mode.
    if (m_grab) {
        m_grab = 0;
        OnTakeOver();
    }
    ShowPrompt();
    InitDraw(0);
    return true;
}

void KxPlanAreasDialog::LoadLastFile()
{
    KxFolders* folders = KxServices::Get().GetFolders();
    // The fallback is the name "Blattschnitte" in the current folder, or the bare name without a
    // folder service; the address then goes to LoadKey for the stored path.
    m_lastFile = (folders ? folders->GetCurFolder(0, 1) : QString()) + QStringLiteral("Blattschnitte");
    if (KxPersistence* persist = KxServices::Get().GetPersist())
        persist->LoadKey(kAreasScope, kAreasSection, QStringLiteral("LASTFILE"), &m_lastFile);
}

// The path is remembered in the member even without a persistence service; it then lasts only as
// long as the dialog.
void KxPlanAreasDialog::StoreLastFile(const QString& path)
{
    m_lastFile = path;
    if (KxPersistence* persist = KxServices::Get().GetPersist())
        persist->SaveKey(kAreasScope, kAreasSection, QStringLiteral("LASTFILE"), &m_lastFile, Feedback());
}

// The box entries have the same order as m_formats. Without any format m_formatName stays as it
// was, and ApplyOuterFormatState keeps the box disabled.
void KxPlanAreasDialog::FillFormats()
{
    m_formats = KxPlanAreasTable::ReadFormats(GetFileNameOf(27));
    auto* box = GetDlgItemAs<kxw::ComboBox>(kFormatBox);
    if (!box) return;
    box->ResetContent();
    for (const KxPlanAreasTable::PaperFormat& format : m_formats)
        box->AddString(format.name);
    if (m_formats.empty()) return;
    box->SetCurSel(0);
    m_formatName = m_formats.front().name;
}

void KxPlanAreasDialog::CreateList()
{
    auto list = std::make_unique<KxListCtrl>();
    if (!list->Create(unsigned(kListId), this, nullptr)) return;
    // The member takes the list only after Create succeeded, so the tests of m_pList elsewhere
    // also cover a failed creation.
    m_pList = std::move(list);
    m_pList->SetTitle(kxplanareasdialog::kColumns, m_factor);
    m_pList->SetDisplayStyle(1);
    m_pList->SetListMode(0, 1);
}

// ---- The table's rows -----------------------------------------------------------------------------------------

int KxPlanAreasDialog::GetRowCount() const
{
    return m_pList ? m_pList->GetItemCount() : 0;
}

// Rebuilds the bar-separated text of a row from its columns. A missing list or a row out of range,
// such as the -1 of no selection, gives an empty string.
QString KxPlanAreasDialog::GetRow(int row) const
{
    if (!m_pList || row < 0 || row >= GetRowCount()) return QString();
    QStringList fields;
    for (int column = 0; column < KxPlanAreasFile::kFields; ++column)
        fields << m_pList->GetItemText(row, column);
    return fields.join(u'|');
}

int KxPlanAreasDialog::GetCurrentRow() const
{
    return m_pList ? m_pList->GetCurSel() : -1;
}

// Leaves out rows that CutOf cannot read, so an index into the result is not a row number. Rows()
// keeps them all.
std::vector<KxPlanAreasTable::Cut> KxPlanAreasDialog::Cuts() const
{
    std::vector<KxPlanAreasTable::Cut> cuts;
    KxPlanAreasTable::Cut cut;
    for (int row = 0; row < GetRowCount(); ++row)
        if (KxPlanAreasTable::CutOf(GetRow(row), cut)) cuts.push_back(cut);
    return cuts;
}

QStringList KxPlanAreasDialog::Rows() const
{
    QStringList rows;
    for (int row = 0; row < GetRowCount(); ++row)
        rows << GetRow(row);
    return rows;
}

void KxPlanAreasDialog::SelectRow(int row)
{
    if (!m_pList) return;
    // The flag is saved and put back instead of cleared, so that a call from inside another
    // guarded method does not lift that method's guard. While it is set, OnRowSelected and the
    // change handlers ignore the messages the program causes itself.
    const bool setting = m_setting;
    m_setting = true;
    m_pList->SetCurSel(row);
    m_setting = setting;
}

// Exchanges the row by deleting and inserting it under the same key, then selects it again because
// the selected item was removed. An invalid row is ignored.
void KxPlanAreasDialog::ReplaceRow(int row, const QString& text)
{
    if (!m_pList || row < 0 || row >= GetRowCount()) return;
    const bool setting = m_setting;
    m_setting = true;
    const std::uint64_t key = m_pList->GetKey(row);
    m_pList->DeleteItem(row);
    m_pList->InsertItem(row, text, key);
    m_pList->SetCurSel(row);
    m_setting = setting;
}

void KxPlanAreasDialog::InsertRow(int row, const QString& text)
{
    if (!m_pList) return;
    const bool setting = m_setting;
    m_setting = true;
    // The key is the row number at the time of insertion. It is not renumbered when rows above are
    // added or removed, so it does not tell a row's place.
    m_pList->InsertItem(row, text, std::uint64_t(row));
    m_pList->SetCurSel(row);
    m_setting = setting;
}

// Replaces the whole table; the keys start again from 0 in the order of the rows.
void KxPlanAreasDialog::FillList(const QStringList& rows, int current)
{
    if (!m_pList) return;
    const bool setting = m_setting;
    m_setting = true;
    m_pList->DeleteAllItems();
    for (qsizetype i = 0; i < rows.size(); ++i)
        m_pList->InsertItem(int(i), rows[i], std::uint64_t(i));
    m_pList->SetCurSel(current);
    m_setting = setting;
}

// ---- Sizes and units --------------------------------------------------------------------------------------------

int KxPlanAreasDialog::SheetScaleNumber() const
{
    const double scale = m_pSheet ? m_pSheet->GetXScale() : 0.0;
    // A factor of 0.002 gives 500. The small addition keeps a quotient such as 499.9999999999 from
    // being cut to 499. Without a usable sheet scale the result is 1000.
    return scale > 0.0 ? static_cast<int>(1.0 / scale + 1e-9) : 1000;
}

// The plan's angle in degrees. It is added to a cut's own rotation for drawing in the plan and for
// the relative display; without a sheet it is 0.
double KxPlanAreasDialog::PlanTurn() const
{
    return m_pSheet ? m_pSheet->GetPlanAngle(100.0) : 0.0;
}

double KxPlanAreasDialog::Param(int number) const
{
    double value = 0.0;
    // Parameters are numbered from 1 here but indexed from 0 in KxParams: Param(8) reads index 7.
    // Without parameters the value is 0, which neither fixes a size nor gives a fold length.
    if (m_pParams) m_pParams->GetValue(number - 1, &value);
    return value;
}

// Only a parameter file can fix a size. In the other modes the loaded parameters are not asked.
bool KxPlanAreasDialog::IsWidthFixed() const
{
    return m_paramsMode == kFileParams && Param(kxplanareasdialog::kNetWidth) < 0.0;
}

bool KxPlanAreasDialog::IsHeightFixed() const
{
    return m_paramsMode == kFileParams && Param(kxplanareasdialog::kNetHeight) < 0.0;
}

double KxPlanAreasDialog::ShownLength(double cm) const
{
    // Lengths are kept in cm on paper and shown in metres on the ground if wanted: 60 cm at 1 :
    // 500 are shown as 300.
    return m_inMetres ? cm / 100.0 * m_cut.scaleNumber : cm;
}

// The inverse of ShownLength: 300 m at 1 : 500 become 60 cm again.
double KxPlanAreasDialog::TakenLength(int id, double previous) const
{
    const double shown = GetDouble(GetDlgItemText(id).trimmed());
    if (!m_inMetres) return shown;
    // When a format or a parameter file prescribes a size, the previous lengths are kept instead
    // of being recalculated from the rounded text. The test of the scale number also prevents a
    // division by zero.
    if (m_outerFormat || IsWidthFixed() || IsHeightFixed() || m_cut.scaleNumber <= 0.0) return previous;
    return shown * 100.0 / m_cut.scaleNumber;
}

std::array<KxPoint, 4> KxPlanAreasDialog::PlanCorners(const KxPlanAreasTable::Cut& cut) const
{
    if (!m_pSheet) return KxPlanAreasTable::WorldCorners(cut);
    const KxPoint p = m_pSheet->UtmToPlan(cut.x, cut.y);
    // The last argument is the ratio of the two scales: a 1 : 500 cut on a 1 : 1000 sheet gives
    // 500 * 0.001 = 0.5, so 60 cm of its paper cover 30 cm of the plan.
    return KxPlanAreasTable::Corners(cut, p, cut.rotation + PlanTurn(), cut.scaleNumber * m_pSheet->GetXScale());
}

// ---- Showing and taking the values ------------------------------------------------------------------------------

void KxPlanAreasDialog::SetText(int id, const QString& text)
{
    // Writing an unchanged text again would move the caret of the field and raise another change
    // message.
    if (GetDlgItemText(id) != text) SetDlgItemText(id, text);
}

// Writes m_cut and the modes into the controls under the guard, so that OnValueChanged does not
// read a half-filled editor. The scale field is not among them; ReadScale and the scale handlers
// look after it.
void KxPlanAreasDialog::ShowValues()
{
    const bool setting = m_setting;
    m_setting = true;
    const auto length = [&](int id, double cm) { SetText(id, kxw::Format(QStringLiteral("%.3f"), ShownLength(cm))); };
    SetText(kNameId, m_cut.name);
    SetText(kEastId, kxw::Format(QStringLiteral("%.3f"), m_cut.x));
    SetText(kNorthId, kxw::Format(QStringLiteral("%.3f"), m_cut.y));
    // The sum is brought back into one turn: a rotation of 300 on a plan turned by 100 is shown as
    // 40.
    const double shownRotation =
        m_relative ? kxplanareasdialog::Normalised(m_cut.rotation + PlanTurn()) : m_cut.rotation;
    SetText(kRotationId, kxw::Format(QStringLiteral("%.4f"), shownRotation));
    length(kWidthId, m_cut.width);
    length(kHeightId, m_cut.height);
    length(kLoId, m_cut.lo);
    length(kLuId, m_cut.lu);
    length(kRoId, m_cut.ro);
    length(kRuId, m_cut.ru);
    SetText(kOverlapId, kxw::Format(QStringLiteral("%.1f"), ShownLength(m_overlap)));
    CheckDlgButton(kFromPlanRadio, m_scaleMode == 0 ? 1 : 0);
    CheckDlgButton(kFreeRadio, m_scaleMode == 1 ? 1 : 0);
    CheckDlgButton(kNoParamsRadio, m_paramsMode == kNoParams ? 1 : 0);
    CheckDlgButton(kAutoParamsRadio, m_paramsMode == kAutoParams ? 1 : 0);
    CheckDlgButton(kFileParamsRadio, m_paramsMode == kFileParams ? 1 : 0);
    CheckDlgButton(kOuterFormatCheck, m_outerFormat ? 1 : 0);
    CheckDlgButton(kInMetresCheck, m_inMetres);
    CheckDlgButton(kRelativeCheck, m_relative);
    SetText(kParamsPathId, m_paramsMode == kFileParams ? m_paramsFile : QString());
    m_setting = setting;
}

// Clears the fields only; m_cut, the name and the overlap keep their values.
void KxPlanAreasDialog::ShowBlankValues()
{
    const bool setting = m_setting;
    m_setting = true;
    for (int id : {int(kEastId), int(kNorthId), int(kRotationId), int(kWidthId), int(kHeightId), int(kLoId),
                   int(kLuId), int(kRoId), int(kRuId)})
        SetText(id, QString());
    m_setting = setting;
}

// Reads all fields, whichever one changed. They are interpreted with the current m_inMetres,
// m_relative and scale number, so OnDisplaySwitch calls this before it changes the switches.
void KxPlanAreasDialog::TakeValues()
{
    m_cut.name = GetDlgItemText(kNameId);
    m_cut.x = GetDouble(GetDlgItemText(kEastId).trimmed());
    m_cut.y = GetDouble(GetDlgItemText(kNorthId).trimmed());
    double rotation = GetDouble(GetDlgItemText(kRotationId).trimmed());
    // Undoes the addition in ShowValues; m_cut.rotation is always kept without the plan's angle.
    if (m_relative) rotation -= PlanTurn();
    m_cut.rotation = kxplanareasdialog::Normalised(rotation);
    m_cut.width = TakenLength(kWidthId, m_cut.width);
    m_cut.height = TakenLength(kHeightId, m_cut.height);
    m_cut.lo = TakenLength(kLoId, m_cut.lo);
    m_cut.lu = TakenLength(kLuId, m_cut.lu);
    m_cut.ro = TakenLength(kRoId, m_cut.ro);
    m_cut.ru = TakenLength(kRuId, m_cut.ru);
    const double overlap = GetDouble(GetDlgItemText(kOverlapId).trimmed());
    m_overlap = m_inMetres && m_cut.scaleNumber > 0.0 ? overlap * 100.0 / m_cut.scaleNumber : overlap;
}

// Takes the editor into m_cut and writes it over the current row. With no row selected ReplaceRow
// does nothing, but m_cut is still updated.
void KxPlanAreasDialog::WriteRow()
{
    TakeValues();
    m_modified = true;
    // The frame field holds "0" for no parameters, "1" for automatic ones and otherwise the path
    // of the file; ReadFrameField decodes the same three cases.
    m_cut.frame = m_paramsMode == kNoParams     ? QStringLiteral("0")
                  : m_paramsMode == kAutoParams ? QStringLiteral("1")
                                                : m_paramsFile;
    m_cut.format = m_outerFormat ? m_formatName : QStringLiteral("0");
    const QString row = KxPlanAreasTable::RowOf(m_cut);
    ReplaceRow(GetCurrentRow(), row);
    Enable(kSaveButton, true);
    Enable(kOverviewButton, true);
    // A row may be duplicated only once all it needs is filled in.
    EnableDuplicates(KxPlanAreasFile::IsCompleteRow(row));
}

void KxPlanAreasDialog::ReadRow()
{
    const QString row = GetRow(GetCurrentRow());
    const bool complete = KxPlanAreasFile::IsCompleteRow(row);
    EnableDuplicates(complete);
    // For an incomplete row, such as one just appended, the editor keeps the values it shows, and
    // m_cut stays as it is.
    if (!complete) return;
    KxPlanAreasTable::CutOf(row, m_cut);
    ReadFrameField(m_cut.frame);
    ReadFormatField(m_cut.format);
    ReadScale();
    ShowValues();
}

void KxPlanAreasDialog::ReadFrameField(const QString& frame)
{
    if (frame == u"0") {
        m_paramsMode = kNoParams;
        Enable(kWidthId, true);
        Enable(kHeightId, true);
        EnableFold(true);
        // Without frame parameters there is no outer format to choose.
        Enable(kOuterFormatCheck, false);
        return;
    }
    // Resets the set first, so that values of the file used before, a fixed width for example, do
    // not remain in the automatic mode or after a failed load.
    if (m_pParams) m_pParams->InitParameters(0, 0);
    if (frame == u"1") {
        m_paramsMode = kAutoParams;
        Enable(kWidthId, true);
        Enable(kHeightId, true);
        Enable(kOuterFormatCheck, true);
        EnableFold(true);
        return;
    }
    m_paramsMode = kFileParams;
    m_paramsFile = frame;
    if (!LoadFrameParams(frame)) {
        // The row keeps its file (it may be missing on this machine only); its sizes stay free, and the editor
        // shows this row, so that the next edit does not write another row's values into it.
        Enable(kWidthId, true);
        Enable(kHeightId, true);
        Enable(kOuterFormatCheck, true);
        EnableFold(true);
        return;
    }
    ApplyFixedSizes();
}

// "0" means no outer format. In that case m_formatName keeps the last name, which WriteRow uses
// when the format is switched on again.
void KxPlanAreasDialog::ReadFormatField(const QString& format)
{
    m_outerFormat = format != u"0";
    Enable(kFormatBox, m_outerFormat);
    if (!m_outerFormat) return;
    m_formatName = format;
    SelectFormat(format);
}

void KxPlanAreasDialog::ReadScale()
{
    // The mode is not stored in the row but derived: a cut at 1 : 1000 on a 1 : 1000 sheet reads
    // as "from plan", even if its scale was typed freely.
    const bool fromPlan = std::abs(m_cut.scaleNumber - SheetScaleNumber()) < kxplanareasdialog::kSameScale;
    m_scaleMode = fromPlan ? 0 : 1;
    const bool setting = m_setting;
    m_setting = true;
    SetText(kScaleId, QString::number(fromPlan ? SheetScaleNumber() : static_cast<int>(m_cut.scaleNumber)));
    m_setting = setting;
    Enable(kScaleId, !fromPlan);
}

// Starts the table with a single blank row and expects the list to be empty. m_cut already has the
// first name and the sheet's scale, but the row stays blank until the first edit reaches WriteRow.
void KxPlanAreasDialog::ResetTable()
{
    m_modified = false;
    InsertRow(0, KxPlanAreasTable::EmptyRow());
    m_cut = KxPlanAreasTable::Cut();
    m_cut.name = kxplanareasdialog::kFirstName;
    m_cut.scaleNumber = SheetScaleNumber();
    m_scaleMode = 0;
    m_paramsMode = kNoParams;
    if (m_pParams) m_pParams->InitParameters(0, 0);
    m_outerFormat = false;
    ReadScale();
    ShowValues();
    // ShowValues has set the name, the overlap and the switches; this then empties the coordinates
    // and sizes, which would otherwise show the defaults of a new cut.
    ShowBlankValues();
    Enable(kWidthId, true);
    Enable(kHeightId, true);
    for (int id : {int(kOuterFormatCheck), int(kFormatBox), int(kSaveButton), int(kOverviewButton)})
        Enable(id, false);
    EnableDuplicates(false);
    Enable(kFoldButton, false);
}

// ---- Enabling ---------------------------------------------------------------------------------------------------

void KxPlanAreasDialog::Enable(int id, bool on)
{
    if (kxw::Wnd* control = GetDlgItem(id)) control->EnableWindow(on);
}

bool KxPlanAreasDialog::IsEnabled(int id) const
{
    const kxw::Wnd* control = GetDlgItem(id);
    return control && control->IsWindowEnabled();
}

void KxPlanAreasDialog::EnableDuplicates(bool on)
{
    for (int id : kxplanareasdialog::kDuplicateButtons)
        Enable(id, on);
}

// The argument says whether the width may be changed at all; the fold length of the loaded
// parameters has the last word.
void KxPlanAreasDialog::EnableFold(bool on)
{
    // A fold length of 0.01 cm or less would never reach the paper's width.
    Enable(kFoldButton, on && KxPlanAreasTable::CanFold(Param(kxplanareasdialog::kFoldLength)));
}

// Takes over the sizes the parameter file prescribes and locks their fields: a net width of -60
// sets m_cut.width to 60. It changes m_cut only, so the caller has to show the values afterwards.
void KxPlanAreasDialog::ApplyFixedSizes()
{
    using namespace kxplanareasdialog;
    const bool widthFixed = Param(kNetWidth) < 0.0;
    const bool heightFixed = Param(kNetHeight) < 0.0;
    if (widthFixed) m_cut.width = -Param(kNetWidth);
    if (heightFixed) m_cut.height = -Param(kNetHeight);
    Enable(kWidthId, !widthFixed);
    Enable(kHeightId, !heightFixed);
    // An outer format sets width and height together, so one fixed size is enough to rule it out.
    if (widthFixed || heightFixed) {
        m_outerFormat = false;
        Enable(kOuterFormatCheck, false);
        Enable(kFormatBox, false);
        // Folding changes only the width and stays possible while just the height is fixed.
        EnableFold(!widthFixed);
    } else {
        Enable(kOuterFormatCheck, true);
        ApplyOuterFormatState();
    }
    SetText(kParamsPathId, m_paramsFile);
}

// A chosen format governs both sizes, so their fields and the fold button are locked while it is
// on.
void KxPlanAreasDialog::ApplyOuterFormatState()
{
    Enable(kFormatBox, m_outerFormat && !m_formats.empty());
    Enable(kWidthId, !m_outerFormat);
    Enable(kHeightId, !m_outerFormat);
    EnableFold(!m_outerFormat);
    if (m_outerFormat) ApplyFormat();
}

void KxPlanAreasDialog::ShowPrompt()
{
    SetDlgItemText(kPromptId,
                   m_locked ? QStringLiteral("Erzeugung der Blattschnitte ist gesperrt")
                   : m_grab ? QStringLiteral("Existierende Linien in Blattschnitte umwandeln: Klicken Sie die Linie")
                            : QStringLiteral("Freie Definition der Blattschnitte: Rechteck mit drei Mausklicks aufziehen"));
}

void KxPlanAreasDialog::Redraw()
{
    NotifyChanged(0, nullptr);
}

void KxPlanAreasDialog::ResetClickMode()
{
    // Returns to take-over if that is switched on and not locked, and otherwise to plain drawing;
    // a direction still waiting for its click is dropped.
    m_clickMode = m_grab && !m_locked ? kTakeOverMode : 0;
    m_pendingDirection = false;
}

// ---- Editing ----------------------------------------------------------------------------------------------------

void KxPlanAreasDialog::OnValueChanged()
{
    if (m_setting || !m_ready) return;
    ResetClickMode();
    // The old state is kept because the check of the indentations compares with it.
    const KxPlanAreasTable::Cut before = m_cut;
    TakeValues();
    const KxPlanAreasTable::IndentCheck check = KxPlanAreasTable::CheckIndentations(m_cut, before);
    // One message appears for each negative indentation, so two wrong values give two messages.
    for (int i = 0; i < check.negatives; ++i)
        Feedback().Ask(kxplanareasdialog::kModule, 0, 0, 0,
                       QStringLiteral("Es sind keine negativen Einrückungswerte erlaubt!"));
    if (check.overlap)
        Feedback().Ask(kxplanareasdialog::kModule, 0, 0, 0,
                       QStringLiteral("Die Trapezeinrückungen des Blattschnitts überlappen sich. Die Werte werden "
                                      "zurückgesetzt."));
    // The corrected values must be in the fields before WriteRow, which reads the fields again and
    // would bring the refused ones back.
    if (check.negatives > 0 || check.overlap) ShowValues();
    WriteRow();
    Redraw();
}

// The field with the focus decides what the next click in the drawing sets; both coordinates share
// the position mode. Take-over has priority over the fields.
void KxPlanAreasDialog::OnValueFocus(unsigned id)
{
    OnFocus();
    m_pendingDirection = false;
    if (m_grab) {
        m_clickMode = kTakeOverMode;
        return;
    }
    switch (id) {
    case kEastId:
    case kNorthId: m_clickMode = kPositionMode; break;
    case kRotationId: m_clickMode = kRotationDrag; break;
    case kWidthId: m_clickMode = kWidthDrag; break;
    case kHeightId: m_clickMode = kHeightDrag; break;
    case kLoId: m_clickMode = kLoDrag; break;
    case kLuId: m_clickMode = kLuDrag; break;
    case kRoId: m_clickMode = kRoDrag; break;
    case kRuId: m_clickMode = kRuDrag; break;
    default: m_clickMode = 0; break;
    }
}

// The overlap belongs to no row, so nothing is written to the table. It is kept in cm like the
// other lengths: 10 m at 1 : 1000 become 1 cm.
void KxPlanAreasDialog::OnOverlapChanged()
{
    if (m_setting || !m_ready) return;
    const double overlap = GetDouble(GetDlgItemText(kOverlapId).trimmed());
    m_overlap = m_inMetres && m_cut.scaleNumber > 0.0 ? overlap * 100.0 / m_cut.scaleNumber : overlap;
}

void KxPlanAreasDialog::OnScaleMode()
{
    if (m_setting || !m_ready) return;
    const int mode = IsDlgButtonChecked(kFreeRadio) ? 1 : 0;
    // A click on the radio button already chosen changes nothing.
    if (mode == m_scaleMode) return;
    // Has to run before the scale number changes, because lengths shown in metres still refer to
    // the old one.
    TakeValues();
    m_scaleMode = mode;
    if (mode == 1) {
        const double typed = GetDouble(GetDlgItemText(kScaleId).trimmed());
        // A field without a positive number leaves the scale as it was.
        if (typed > 0.0) m_cut.scaleNumber = typed;
    } else {
        m_cut.scaleNumber = SheetScaleNumber();
        const bool setting = m_setting;
        m_setting = true;
        SetText(kScaleId, QString::number(SheetScaleNumber()));
        m_setting = setting;
    }
    Enable(kScaleId, mode == 1);
    // The fields are refreshed before WriteRow reads them back. With 60 cm shown as 300 m at 1 :
    // 500, a change to 1 : 1000 must first show 600, or the 300 would be read as 30 cm.
    ShowValues();
    WriteRow();
    Redraw();
}

void KxPlanAreasDialog::OnScaleChanged()
{
    if (m_setting || !m_ready) return;
    const double typed = GetDouble(GetDlgItemText(kScaleId).trimmed());
    // An empty, zero or negative entry is ignored while the user is still typing, and the last
    // valid scale stays; written this way, the test also refuses a NaN.
    if (!(typed > 0.0)) return;
    TakeValues();
    m_cut.scaleNumber = typed;
    WriteRow();
    ShowValues();
    Redraw();
}

// The values are taken under the old switches and shown under the new ones. No row is written,
// since m_cut holds cm and the plain rotation in either display.
void KxPlanAreasDialog::OnDisplaySwitch()
{
    if (m_setting || !m_ready) return;
    TakeValues();
    m_inMetres = IsDlgButtonChecked(kInMetresCheck);
    m_relative = IsDlgButtonChecked(kRelativeCheck);
    ShowValues();
    ResetClickMode();
}

void KxPlanAreasDialog::OnRowSelected()
{
    if (m_setting || !m_ready) return;
    ResetClickMode();
    ReadRow();
    Redraw();
}

// Serves the ">>" button and the four duplicate buttons. On a row before the last, ">>" only moves
// on to the next row; in the other cases a row is inserted below the current one.
void KxPlanAreasDialog::AppendOrDuplicate(KxPlanAreasTable::Direction direction)
{
    const int current = GetCurrentRow();
    if (direction == KxPlanAreasTable::kNext && current < GetRowCount() - 1) {
        SelectRow(current + 1);
        OnRowSelected();
        return;
    }
    // ReadRow leaves the editor alone for an incomplete row, so a copy made from one would not
    // match the row.
    if (m_locked || !KxPlanAreasFile::IsCompleteRow(GetRow(current))) return;
    TakeValues();
    if (m_cut.name.trimmed().isEmpty()) {
        kxw::Beep::Current().MessageBeep(kxw::MB_ICONEXCLAMATION);
        return;
    }
    // InsertRow also selects the new row, so that the later WriteRow fills this one and leaves the
    // original alone.
    InsertRow(current + 1, KxPlanAreasTable::EmptyRow());
    const bool next = direction == KxPlanAreasTable::kNext;
    m_cut.name = next ? KxPlanAreasTable::NextName(m_cut.name) : KxPlanAreasTable::CopyName(m_cut.name);
    ResetClickMode();
    // The appended row stays blank while the editor shows the previous values as a starting point;
    // the first edit writes them. Duplicating is off until then.
    if (next) {
        ShowValues();
        EnableDuplicates(false);
        return;
    }
    // The copy differs in its name and its corner point, which moves in the chosen direction by an
    // amount that takes the overlap into account.
    const KxPoint moved = KxPlanAreasTable::DuplicatePoint(m_cut, direction, m_overlap);
    m_cut.x = moved.x;
    m_cut.y = moved.y;
    ShowValues();
    WriteRow();
    Redraw();
}

void KxPlanAreasDialog::OnDeleteRow()
{
    if (m_locked || !m_pList || GetRowCount() == 0) return;
    m_modified = true;
    // Without a selection the first row is deleted.
    const int current = std::max(GetCurrentRow(), 0);
    m_pList->DeleteItem(current);
    if (GetRowCount() > 0) {
        // The selection stays in place or moves up at the end: after deleting row 2 of rows 0 to
        // 2, row 1 is current. SelectRow silences the selection message, so ReadRow is called
        // here.
        SelectRow(std::min(current, GetRowCount() - 1));
        ReadRow();
    } else {
        ResetClickMode();
        // A blank row replaces the last one deleted, and m_modified is cleared again.
        ResetTable();
    }
    Redraw();
}

void KxPlanAreasDialog::OnDeleteAll()
{
    if (m_locked || !m_pList) return;
    m_pList->DeleteAllItems();
    ResetTable();
    Redraw();
}

// Switches take-over on or off. Switching off clears the click mode only if it is still the
// take-over mode, so a mode set otherwise survives.
void KxPlanAreasDialog::OnTakeOver()
{
    m_grab = m_grab ? 0 : 1;
    CheckDlgButton(kTakeOverButton, m_grab);
    if (m_grab)
        m_clickMode = kTakeOverMode;
    else if (m_clickMode == kTakeOverMode)
        m_clickMode = 0;
    ShowPrompt();
}

void KxPlanAreasDialog::OnLock()
{
    SetLocked(!m_locked);
}

// Keeps flag, button and prompt in step. The lock stops adding, duplicating and deleting rows,
// while moving through the table and editing the fields still work.
void KxPlanAreasDialog::SetLocked(bool locked)
{
    m_locked = locked;
    CheckDlgButton(kLockButton, m_locked ? 1 : 0);
    ShowPrompt();
}
