// KxEditProfDialog: the binding to the sheet, its plan and the edited line, the station list, the line identity
// and the texts of the chosen horizon and Elling position.

#include "profile/ui/KxEditProfDialog.h"

#include "api/KxAxes.h"
#include "api/KxAxisLink.h"
#include "api/KxProfile.h"
#include "api/KxProfileSet.h"
#include "app/KxCoreServices.h"
#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorGeoTasks.h"
#include "document/KxDrawDoc.h"
#include "document/KxDrawDocViewLink.h"
#include "drawing/KxDrawBase.h"
#include "files/KxFolders.h"
#include "framework/ui/KxNumberField.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxFormat.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxArrays.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxServices.h"

#include <QWidget>

#include <algorithm>
#include <unordered_set>

namespace kxeditprofdialog
{
/// The plan type of a sheet that shows a cross section.
constexpr unsigned kCrossSectionSheet = 2;
constexpr unsigned kWarning = 1085;
/// The horizon codes and Elling codes.
const QString kHorizonFormat = QStringLiteral("HZ%02d");
const QString kEllingFormat = QStringLiteral("EP%02d");

// Reads a number from a fixed place in a code; `ok` tells a failed reading from a real 0.
int Digits(const QString& text, int from, int count, bool* ok)
{
    return text.mid(from, count).toInt(ok);
}

/// The field of the id unless its mode hides it.
kxw::Wnd* ShownField(kxw::Dialog& dialog, unsigned id)
{
    // isHidden() reports the field's own state. isVisible() would also be false while a parent is
    // not shown, and the field would then be passed over.
    kxw::Wnd* field = dialog.GetDlgItem(int(id));
    return field && field->GetWidget() && !field->GetWidget()->isHidden() ? field : nullptr;
}

/// A text that holds an inclination: empty, with a digit, or the word for vertical (string 2801) standing alone,
/// as the inclination reader recognises it.
bool IsInclinationText(const QString& text)
{
    // This looks for a digit, not for a complete form: "1:1.5" passes by its digits, a word
    // without digits has to equal the word for vertical. That comparison takes the untrimmed text,
    // so blanks around the word make it fail.
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || std::any_of(trimmed.cbegin(), trimmed.cend(), [](QChar c) { return c.isDigit(); }))
        return true;
    QString infinite;
    // The built-in word stands in when the string table has no entry, so the comparison never runs
    // against an unloaded text.
    if (!kxw::StringTable::Load(2801, infinite)) infinite = QStringLiteral("unendlich");
    return text.compare(infinite, Qt::CaseInsensitive) == 0;
}
} // namespace kxeditprofdialog

KXW_REGISTER_RESOURCES(KxEditProfDialog)
{
    using D = KxEditProfDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, D::kStationTitleText, QStringLiteral("In Stationen"));
    r.AddString(module, D::kStationMenuText,
                QStringLiteral("||||||||||||Auswahl wiederherstellen|Auswahl merken|Auswahl laden...|Auswahl "
                               "speichern..."));
    r.AddString(module, D::kCheckedCountFormat, QStringLiteral("%d Station(en) ausgewählt."));
    r.AddString(module, D::kMixedTypeRefusedText,
                QStringLiteral("Punkten des gemischten Horizonts kann keine HZxx-Kennung zugewiesen werden.\n\nBitte "
                               "wählen Sie eine andere Punktart aus."));
    r.AddString(module, D::kHorizonUsedText,
                QStringLiteral("Der Horizont %s wird in der(den) Station(en)\n%s \nder ausgewählten Profile bereits "
                               "verwendet.\n\nBitte wählen Sie einen anderen Horizont oder verändern Sie die Auswahl "
                               "der Profile."));
    r.AddString(module, D::kEllingUsedText,
                QStringLiteral("Die Elling-Position EP%02d wird in der(den) Station(en)\n%s \nder ausgewählten Profile "
                               "bereits verwendet.\n\nDie neue Linie wird mit einer noch nicht belegten Linienkennung "
                               "erzeugt."));
    r.AddString(module, D::kHorizonMergeText,
                QStringLiteral("Der Horizont %s wird in der(den) Station(en)\n%s \nder ausgewählten Profile bereits "
                               "verwendet.\n\nWollen Sie die kopierten Profilpunkte mit der vorhandene Profillinie "
                               "vereinen oder sollen die Punkte im Überlappungsbereich ersetzt "
                               "werden?|&Vereinen|&Ersetzen|&Abbrechen"));
    // The parts of the bar-separated texts are addressed by position, so a changed or translated
    // text has to keep their order and number.
    r.AddString(module, D::kDistModesText, QStringLiteral("Zu Achse|Zu Gradiente|Zu Punkt"));
    r.AddString(module, D::kElevModesText, QStringLiteral("Absolut|Über Gradiente|Über Punkt"));
    // LineLabel takes part 0 for horizons and part 1 for Elling lines.
    r.AddString(module, D::kLineKindsText, QStringLiteral("Horizontlinie|Elling-Linie"));
}

KXW_MAP(KxEditProfDialog, KxDrawDialog)
    .on(kxm::ListClick, &KxEditProfDialog::OnStationSelChanged)
    .on(kxm::ListCheck, &KxEditProfDialog::OnStationCheckChanged)
    .onCommand(KxEditProfDialog::kInsertMaskButton, &KxEditProfDialog::OnInsertMask)
    .onCommand(KxEditProfDialog::kClearRangeButton, &KxEditProfDialog::OnClearMask)
    .onControl(kxm::EN_SETFOCUS, KxEditProfDialog::kRangeEdit, &KxEditProfDialog::OnFocus);

const QString& KxEditProfDialog::SelectionFileName()
{
    static const QString name = QStringLiteral("StationSel.ldx");
    return name;
}

const QString& KxEditProfDialog::Section()
{
    static const QString section = QStringLiteral("KxEditProfDialog");
    return section;
}

const QString& KxEditProfDialog::Module()
{
    static const QString module = QStringLiteral("DrawProf");
    return module;
}

KxEditProfDialog::KxEditProfDialog(kxw::Wnd* parent, KxDrawSheet* sheet, unsigned dialogId, KxDrawDoc* doc)
    : KxDrawDialog(dialogId, parent), m_pDoc(doc)
{
    SetSheet(sheet);
    // Without a sheet there is no plan: IsSameRun then matches no set, FindProfileWithLine finds
    // nothing and SelectLineId returns 0.
    m_pProfileSet = sheet ? sheet->GetProfileSet() : nullptr;
    m_pObjectTypes = KxCoreServices::Get().GetObjectTypes();
    m_nWanted = 2;
    m_bProfileDialog = 1;
}

KxEditProfDialog::~KxEditProfDialog()
{
    // An edit replaces the plan's profiles: the line is deselected only while the plan still holds the profile.
    if (m_pProfile && HoldsProfile(m_pProfileSet, m_pProfile)) SelectProfileLine(nullptr, nullptr, nullptr);
    if (m_pStationList) m_pStationList->DeleteAllItems();
    m_pStationList.reset();
    DeleteRangePoints();
    DeletePreviewArray();
    DeleteLabels();
    DeletePreviews();
}

// The dialog's questions and warnings go through here, so a feedback object set in m_pFeedback
// receives them in place of the default one.
KxFeedback& KxEditProfDialog::Feedback() const
{
    return m_pFeedback ? *m_pFeedback : KxFeedback::Default();
}

// ---- Station list -------------------------------------------------------------------------------------------------

bool KxEditProfDialog::OnInitDialog()
{
    KxDrawDialog::OnInitDialog();
    auto list = std::make_unique<KxListCtrl>();
    // The list becomes a member only once it is created, so the methods that test m_pStationList
    // meet either null or a usable list.
    if (!list->Create(kStationPlaceholder, this, nullptr)) return false;
    m_pStationList = std::move(list);
    m_pStationList->SetTitle(kStationTitleText, 1.0);
    m_pStationList->SetListMode(1, 1);
    const QString menu = kxw::LoadString(kStationMenuText);
    m_pStationList->AllowSelMenu(1, &menu);
    m_pStationList->ShowTooltips(nullptr, 1);
    m_pStationList->SetSortModus(0, 2, 1);
    KxFolders* folders = KxServices::Get().GetFolders();
    // Without the folder service the path is the bare file name.
    m_strSelFile = (folders ? folders->GetCurFolder(0, 1) : QString()) + SelectionFileName();
    KxUIntArray keys;
    keys.Add(0);
    // Value column 100 is the row's check.
    KxUIntArray values;
    values.Add(100);
    m_pStationList->EnableExchange(keys, values, QStringLiteral("KxProfStationSelection"), &m_strSelFile,
                                   KxListCore::ExchangeFileAndFast);
    std::vector<KxDrawSheet*> sheets;
    if (m_pDoc) m_pDoc->GetAllSheets(&sheets, false);
    // Fetched once before the loop; each sheet is then a lookup in the set.
    const std::unordered_set<const KxDrawSheet*> checked = CheckedSheets();
    // The list's scroll range is set once for all stations, not again after each one.
    m_pStationList->SetRedraw(false);
    for (KxDrawSheet* sheet : sheets) {
        KxProfileSet* set = sheet->GetProfileSet();
        // This also drops sheets without a plan, as IsSameRun is false for a null set.
        if (!IsSameRun(set)) continue;
        const int check = checked.count(sheet) ? 1 : 0;
        // The row's key is the sheet's address. OnStationSelChanged and MirrorStationChecks cast
        // it back to a pointer, so a sheet must outlive its row.
        const int row = m_pStationList->InsertItem(m_pStationList->GetItemCount(), sheet->GetName(),
                                                   reinterpret_cast<std::uint64_t>(sheet), check);
        if (sheet == m_pSheet) m_pStationList->SetCurSel(row);
    }
    m_pStationList->SetRedraw(true);
    // Called directly to show the count for the checks just set.
    OnStationCheckChanged();
    // Handlers such as OnLineKind, OnPointType and OnInsertMask return at once until this is set,
    // so they do no work while the dialog is still being built.
    m_bReady = 1;
    InitDraw(0);
    return true;
}

// The sheets checked in the document's sheet list, which give the station rows their first checks.
// MirrorStationChecks is the way back. Without a link or a document the set is empty and all rows
// start unchecked.
std::unordered_set<const KxDrawSheet*> KxEditProfDialog::CheckedSheets() const
{
    std::unordered_set<const KxDrawSheet*> sheets;
    KxDrawDocViewLink* link = KxDrawDocViewLink::Get();
    if (!link || !m_pDoc) return sheets;
    KxIntArray checked;
    link->CheckedSheets(*m_pDoc, &checked, 0, 0);
    // The link delivers sheet indices; they become pointers because OnInitDialog looks the sheets
    // up by address.
    for (std::int64_t i = 0; i < checked.GetSize(); ++i)
        sheets.insert(m_pDoc->GetSheet(static_cast<int>(checked[i])));
    return sheets;
}

std::intptr_t KxEditProfDialog::OnStationSelChanged()
{
    if (!m_pStationList || !m_pDoc) return 0;
    const int row = m_pStationList->GetCurSel();
    if (row < 0) return 0;
    auto* sheet = reinterpret_cast<KxDrawSheet*>(m_pStationList->GetKey(row));
    m_pDoc->SetSheetIndex(m_pDoc->GetSheetIndex(sheet), 1, nullptr, 1);
    // The selection came from the list itself, so ChangeSheet must not set it again. The flag is
    // on again right after the call, so that sheet changes from elsewhere still move the
    // selection.
    m_bSyncList = 0;
    ChangeSheet(sheet);
    m_bSyncList = 1;
    m_pStationList->SetFocus(row);
    return 0;
}

std::intptr_t KxEditProfDialog::OnStationCheckChanged()
{
    SetDlgItemText(kCheckedCountText, kxw::Format(kxw::LoadString(kCheckedCountFormat), GetCheckedCount()));
    return 0;
}

int KxEditProfDialog::GetCheckedCount() const
{
    if (!m_pStationList) return 0;
    int count = 0;
    for (int row = 0; row < m_pStationList->GetItemCount(); ++row)
        count += m_pStationList->GetCheck(row) ? 1 : 0;
    return count;
}

bool KxEditProfDialog::IsSameRun(const KxProfileSet* set) const
{
    // The plans of one run share a non-zero id and their alignment (the sets' IsContiguous).
    return set && m_pProfileSet && set->GetID() != 0 && set->GetID() == m_pProfileSet->GetID() &&
           set->GetAxisName() == m_pProfileSet->GetAxisName();
}

// Compares addresses and never reads through `profile`, so it can be asked about a profile that an
// edit has already deleted. The destructor relies on this before it deselects the line.
bool KxEditProfDialog::HoldsProfile(const KxProfileSet* set, const KxProfile* profile)
{
    if (!set || !profile) return false;
    for (std::int64_t i = 0; i < set->GetProfileCount(); ++i)
        if (set->GetProfile(i) == profile) return true;
    return false;
}

// -1 without a list, so the result has to be tested before it is used as a row.
int KxEditProfDialog::RowOfSheet(const KxDrawSheet* sheet) const
{
    return m_pStationList ? m_pStationList->SeekIndexOfKey(reinterpret_cast<std::uint64_t>(sheet)) : -1;
}

// Profiles count as belonging to one project when they share the same KxAxes object. This finds
// the counterpart of a profile in another station's plan; nullptr when that plan has none.
KxProfile* KxEditProfDialog::SameProjectProfile(const KxProfileSet& set, const KxProfile* profile)
{
    if (!profile) return nullptr;
    const std::int64_t index = set.GetProfileIndexOfAxes(profile->GetAxes());
    return index >= 0 ? set.GetProfile(index) : nullptr;
}

// Moves the dialog to another station. It does nothing for null, the current sheet, a sheet of
// another type or a plan on another alignment. Unlike IsSameRun it compares the alignment's name
// alone, so a plan with a different id is accepted.
void KxEditProfDialog::ChangeSheet(KxDrawSheet* sheet)
{
    if (!sheet || sheet == m_pSheet || sheet->GetType() != kxeditprofdialog::kCrossSectionSheet) return;
    KxProfileSet* set = sheet->GetProfileSet();
    if (!set || !m_pProfileSet || set->GetAxisName() != m_pProfileSet->GetAxisName()) return;
    m_pProfileSet = set;
    double width = 0.0;
    double height = 0.0;
    set->GetPlanSize(&width, &height);
    SetSheet(sheet);
    KxProfile* profile = SameProjectProfile(*set, m_pProfile);
    KxProfile* reference = SameProjectProfile(*set, m_pRefProfile);
    // A profile that was set needs a counterpart of the same project in the new plan; one that was
    // null may stay null.
    if ((m_pProfile && !profile) || (m_pRefProfile && !reference)) {
        OnProfileChanged();
        return;
    }
    m_pProfile = profile;
    m_pRefProfile = reference;
    // Skipped while OnStationSelChanged runs, as the list then already stands on this row.
    if (m_bSyncList && m_pStationList) m_pStationList->SetCurSel(RowOfSheet(sheet));
    // Before OnProfileChanged, so that the redraw is requested before derived work starts on the
    // new plan.
    RefreshPlan();
    OnProfileChanged();
}

void KxEditProfDialog::OnOK()
{
    // The checks are read from the list first, before the base class handles OK.
    MirrorStationChecks();
    KxDrawDialog::OnOK();
}

void KxEditProfDialog::RefreshPlan()
{
    // A sheet not shown since its plan changed still has the transformation of its last drawing; the views show
    // the plan drawn anew.
    KxProfileSet* set = m_pSheet ? m_pSheet->GetProfileSet() : nullptr;
    if (!set || !set->NeedRedraw()) return;
    m_pSheet->HasElements(0);
    if (m_pDoc) m_pDoc->UpdateAllViews(nullptr, KxDrawDoc::kHintRedraw);
}

// Hands the checks of the station list to the document's sheet list. The rows' keys give the
// sheets. With no row checked, the empty list is handed over as well.
void KxEditProfDialog::MirrorStationChecks()
{
    KxDrawDocViewLink* link = KxDrawDocViewLink::Get();
    if (!m_pDoc || !m_pStationList || !link || !link->HasSheetList(*m_pDoc)) return;
    std::vector<KxDrawSheet*> checked;
    for (int row = 0; row < m_pStationList->GetItemCount(); ++row)
        if (m_pStationList->GetCheck(row)) checked.push_back(reinterpret_cast<KxDrawSheet*>(m_pStationList->GetKey(row)));
    link->SetSheetChecks(*m_pDoc, checked);
}

// ---- Line identity ------------------------------------------------------------------------------------------------

void KxEditProfDialog::SetEditedLine(KxProfile* profile, int lineNo, int lineSub)
{
    m_pProfile = profile;
    m_iLineNo = lineNo;
    m_iLineSub = lineNo < 0 ? lineSub : -1;
    m_iElling = lineNo < 0 ? 1 : 0;
    // Cleared first, so no value of the previous line's type remains.
    m_ObjInfo = tag_OBJINFO();
    if (lineNo < 0)
        KxObjectTypes::GetEllingCode(-lineNo, 1, 1, &m_ObjInfo);
    else
        // The mixed horizon's new points take the default type: a horizon code is refused there (11653).
        KxObjectTypes::GetHorizonCode(lineNo, &m_ObjInfo, lineNo == 0 ? 1 : 0);
}

// The reading follows the C locale: "2.5" gives 2.5, "2,5" gives 0. Empty and unreadable texts
// also give 0, so the result does not tell them from a typed 0.
double KxEditProfDialog::NumberOfText(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok ? value : 0.0;
}

// Goes through the fields in the given order and stops at the first that cannot be taken; the
// later ones are then not looked at. The texts are not handed back, so the result says only
// whether the shown fields passed.
bool KxEditProfDialog::TakeNumberFields(std::initializer_list<unsigned> ids, int commaAllowed)
{
    for (unsigned id : ids) {
        // A field that its mode hides is not read.
        if (!kxeditprofdialog::ShownField(*this, id)) continue;
        QString text;
        if (!KxNumberField::Take(*this, int(id), text, Feedback(), commaAllowed, GetHelpID())) return false;
    }
    return true;
}

// A hidden or absent field passes, as in TakeNumberFields. A text that is no inclination brings
// the warning and puts the focus on the field, and the false result tells the caller to stop.
bool KxEditProfDialog::TakeInclinationField(unsigned id)
{
    kxw::Wnd* field = kxeditprofdialog::ShownField(*this, id);
    if (!field || kxeditprofdialog::IsInclinationText(field->GetWindowText())) return true;
    Feedback().Ask(QStringLiteral("Dialog"), GetHelpID(), kxeditprofdialog::kWarning, 0,
                   kxw::DataExchange::MsgNumber());
    if (auto* ctrl = GetDlgItem(int(id))) GotoDlgCtrl(ctrl);
    return false;
}

// One part of a bar-separated string resource, counted from 0: index 1 of "Absolut|Über
// Gradiente|Über Punkt" is "Über Gradiente". An index out of range gives an empty text.
QString KxEditProfDialog::StringPart(unsigned textId, int index)
{
    const QStringList parts = kxw::LoadString(textId).split(u'|');
    return index >= 0 && index < parts.size() ? parts[index] : QString();
}

// The first profile of the plan that has the line. With a project, the profile must also use that
// project's axes; with null, a profile of any project will do.
KxProfile* KxEditProfDialog::FindProfileWithLine(int lineNo, int lineSub, KxCoorBase* project) const
{
    if (!m_pProfileSet) return nullptr;
    KxAxes* axes = project ? project->GetAxes(0) : nullptr;
    for (std::int64_t i = 0; i < m_pProfileSet->GetProfileCount(); ++i) {
        KxProfile* profile = m_pProfileSet->GetProfile(i);
        if (!profile || !profile->HasProfileLine(lineNo, lineSub)) continue;
        if (project && profile->GetAxes() != axes) continue;
        return profile;
    }
    return nullptr;
}

// Profile and project are matched by the address of their KxAxes object, not by name.
KxCoorBase* KxEditProfDialog::FindProjectOfProfile(const KxProfile* profile) const
{
    if (!profile) return nullptr;
    for (KxCoorBase* project : KxCoorGeoTasks::GetOpenProjects())
        if (project && project->GetAxes(0) == profile->GetAxes()) return project;
    return nullptr;
}

// The open project of that name, made ready for the plan: when it lacks the plan's alignment, a
// copy of the plan's best axis is appended to it. A lookup can therefore change the project. The
// first project with the name decides, and a failed copy gives nullptr.
KxCoorBase* KxEditProfDialog::FindProject(const QString& name) const
{
    for (KxCoorBase* project : KxCoorGeoTasks::GetOpenProjects()) {
        if (!project || project->GetName(0) != name) continue;
        KxAxes* axes = project->GetAxes(1);
        if (!axes) return nullptr;
        KxAxis* best = m_pProfileSet ? m_pProfileSet->GetBestAxis() : nullptr;
        // Without a best axis there is nothing to copy, and the project is returned as it is.
        if (!best || axes->GetAxis(m_pProfileSet->GetAxisName())) return project;
        KxAxisLink* link = KxAxisLink::Get();
        if (!link || !link->AppendCopy(*axes, *best, 1)) return nullptr;
        return project;
    }
    return nullptr;
}

// Builds the texts that name a line. In short form, 5 gives "HZ05" and -3 with lineSub 2 gives
// "EP03_2", the layout that ParseLineCode reads. The long form puts the kind in front and the line
// number in brackets: "Elling-Linie EP03 (2)". A lineSub of 0 or less is left out.
QString KxEditProfDialog::LineLabel(int longForm, int lineNo, int lineSub)
{
    const QStringList kinds = kxw::LoadString(kLineKindsText).split(QLatin1Char('|'));
    if (lineNo >= 0) {
        const QString code = kxw::Format(kxeditprofdialog::kHorizonFormat, lineNo);
        return longForm ? kinds.value(0) + QLatin1Char(' ') + code : code;
    }
    const QString code = kxw::Format(kxeditprofdialog::kEllingFormat, -lineNo);
    if (!longForm) return lineSub > 0 ? code + kxw::Format(QStringLiteral("_%d"), lineSub) : code;
    const QString label = kinds.value(1) + QLatin1Char(' ') + code;
    return lineSub > 0 ? label + kxw::Format(QStringLiteral(" (%d)"), lineSub) : label;
}

// A number outside -99 to 99 is no line and stands for the edited one.
QString KxEditProfDialog::GetLineLabel(int longForm, int lineNo, int lineSub) const
{
    if (lineNo < -99 || lineNo > 99) return LineLabel(longForm, m_iLineNo, m_iLineSub);
    return LineLabel(longForm, lineNo, lineSub);
}

// Splits a reference line text into number and sub-number: "HZ12" gives 12 and -1, "EP03" gives -3
// and 1, "EP03_2" gives -3 and 2, "*" gives 0 and -1. Case and blanks count here. Both outputs are
// written on every path, so the caller need not set them before.
void KxEditProfDialog::ParseLineCode(const QString& text, int* lineNo, int* lineSub)
{
    using kxeditprofdialog::Digits;
    *lineNo = kNoLine;
    *lineSub = -1;
    bool ok = false;
    if (text == QLatin1String("*")) {
        *lineNo = 0;
        return;
    }
    if (text.size() == 4) {
        const int number = Digits(text, 2, 2, &ok);
        *lineNo = 0;
        if (ok && text.startsWith(QLatin1String("HZ"))) *lineNo = number;
        if (ok && text.startsWith(QLatin1String("EP"))) {
            *lineNo = -number;
            *lineSub = 1;
        }
        return;
    }
    if ((text.size() == 6 || text.size() == 7) && text.startsWith(QLatin1String("EP"))) {
        const int number = Digits(text, 2, 2, &ok);
        bool subOk = false;
        const int sub = text.mid(5).toInt(&subOk);
        // Returning here leaves kNoLine and -1 from the start of the method.
        if (!ok || !subOk) return;
        *lineNo = -number;
        *lineSub = sub;
    }
}

void KxEditProfDialog::ParseLineCode(int* lineNo, int* lineSub) const
{
    ParseLineCode(m_strRefLine, lineNo, lineSub);
}

// Lets the user choose the horizon or Elling position for the current line kind. 1 means a choice
// was made, even an unchanged one; 0 means there was none, or that the kind or the plan is
// missing.
int KxEditProfDialog::SelectLineId()
{
    if ((m_iLineKind != 0 && m_iLineKind != 1) || !m_pProfileSet) return 0;
    const bool elling = m_iLineKind == 1;
    // References to the members of the chosen kind, so the code below serves both kinds and its
    // assignments change the dialog directly.
    KxCoorBase*& project = elling ? m_pEllProject : m_pHorProject;
    QString& name = elling ? m_strEllProject : m_strHorProject;
    int& number = elling ? m_iPosNo : m_iHorNo;
    bool looked = false;
    if (!project) {
        project = FindProject(name);
        // Remembers that the project was only found now. The labels do not show it yet, so even an
        // unchanged choice has to go on to UpdateLineLabels.
        looked = project != nullptr;
    }
    QPoint anchor;
    // The choice opens at the button, a few pixels inside its corner; without the button the
    // anchor stays at the origin.
    if (kxw::Wnd* button = GetDlgItem(int(elling ? kPositionButton : kHorizonButton)))
        anchor = button->ClientToScreen(QPoint(0, 0)) + QPoint(3, 2);
    // The selection works on a copy, so the member keeps its number when nothing is picked.
    int chosen = number;
    KxCoorBase* picked = elling ? m_pProfileSet->SelectEllingPos(&chosen, project, 1, &anchor, this)
                                : m_pProfileSet->SelectHorizon(&chosen, project, 1, &anchor, this);
    if (!picked) return 0;
    if (picked == project && chosen == number && !looked) return 1;
    project = picked;
    number = chosen;
    name = picked->GetName(0);
    UpdateLineLabels();
    return 1;
}

// Shows project and code of both kinds, then sets m_ObjInfo anew from the chosen kind. A point
// type taken in OnPointType therefore lasts only until the next call.
void KxEditProfDialog::UpdateLineLabels()
{
    const QString horizonProject = m_pHorProject ? m_pHorProject->GetName(0) : QString();
    const QString horizonCode = KxObjectTypes::GetHorizonCode(m_iHorNo, 1);
    SetDlgItemText(kHorizonText, horizonProject + QStringLiteral(" (") + horizonCode + QLatin1Char(')'));
    // The position text is optional in the dialog, so its absence is no error.
    if (GetDlgItem(kPositionText)) {
        const QString ellingProject = m_pEllProject ? m_pEllProject->GetName(0) : QString();
        SetDlgItemText(kPositionText, ellingProject + QStringLiteral(" (") +
                                          kxw::Format(kxeditprofdialog::kEllingFormat, m_iPosNo) + QLatin1Char(')'));
    }
    // The info stays at its defaults when the number is 0 or the project is missing.
    m_ObjInfo = tag_OBJINFO();
    if (m_iLineKind == 0 && m_iHorNo > 0 && m_pHorProject) KxObjectTypes::GetHorizonCode(m_iHorNo, &m_ObjInfo, 0);
    if (m_iLineKind == 1 && m_iPosNo > 0 && m_pEllProject) KxObjectTypes::GetEllingCode(m_iPosNo, 1, 1, &m_ObjInfo);
}

void KxEditProfDialog::OnLineKind()
{
    if (!m_bReady) return;
    // Brings the controls' state into the members; m_iLineKind would otherwise still hold the
    // previous kind in the lines below.
    UpdateData(true);
    if (kxw::Wnd* button = GetDlgItem(kHorizonButton)) button->EnableWindow(m_iLineKind == 0);
    if (kxw::Wnd* button = GetDlgItem(kPositionButton)) button->EnableWindow(m_iLineKind == 1);
    UpdateLineLabels();
    // The controls for the point type are handled only in dialogs that have the preview.
    if (!GetDlgItem(kPointTypePreview)) return;
    // A point type can be chosen for the mixed horizon alone; for the other lines the type follows
    // from the line's code.
    if (kxw::Wnd* button = GetDlgItem(kPointTypeButton)) button->EnableWindow(m_iLineKind == 0 && m_iHorNo == 0);
    if (kxw::Wnd* edit = GetDlgItem(kPointNameEdit)) edit->EnableWindow(m_iLineNo >= 0);
}

void KxEditProfDialog::OnPointType()
{
    if (!m_bReady || !m_pObjectTypes) return;
    m_strPointName = GetDlgItemText(kPointNameEdit);
    // The query works on a copy, so a cancelled or refused choice leaves m_ObjInfo as it was.
    tag_OBJINFO info = m_ObjInfo;
    if (!m_pObjectTypes->QueryPointInfos(m_strPointName, &info, Feedback())) return;
    // The mixed horizon takes no type that belongs to a horizon from 1 up; such a choice is
    // reported and dropped.
    if (KxObjectTypes::GetHorizon(info) >= 1) {
        Feedback().Ask(Module(), 0, kxeditprofdialog::kWarning, 0, kMixedTypeRefusedText);
        return;
    }
    m_ObjInfo = info;
    if (kxw::Wnd* preview = GetDlgItem(kPointTypePreview)) preview->Invalidate();
}

// Puts the mask into the field's text and returns where the caret belongs. At the caret, only the
// start of a selection counts: the selected text stays and the mask goes in front of it. Otherwise
// the mask is appended.
int KxEditProfDialog::InsertMaskText(kxw::Edit& edit, int atCaret, const QString& mask, QString& range)
{
    range = edit.GetWindowText();
    int at = static_cast<int>(range.size());
    if (atCaret) {
        int start = 0;
        int end = 0;
        edit.GetSel(start, end);
        at = std::clamp(start, 0, at);
    }
    const QString inserted = range.left(at) + mask;
    range = (inserted + range.mid(at)).trimmed();
    // Trimming moves the text, so the caret moves with it: " L1" with ",R1" appended has 6
    // characters, loses 1 in front, and the caret goes to 5, the end of "L1,R1".
    const int leading = static_cast<int>(inserted.size() - inserted.trimmed().size());
    edit.SetWindowText(range);
    return std::clamp(static_cast<int>(inserted.size()) - leading, 0, static_cast<int>(range.size()));
}

void KxEditProfDialog::OnInsertMask()
{
    if (!m_bReady) return;
    // The cast gives null for a missing control as well as for one of another kind.
    auto* edit = dynamic_cast<kxw::Edit*>(GetDlgItem(kRangeEdit));
    if (!edit) return;
    const int caret = InsertMaskText(*edit, HasFocus(kRangeEdit), m_strPickMask, m_strMask);
    GotoCtrl(kRangeEdit);
    // Set after the focus has moved, so that a selection made on entering the field does not
    // remain and the user can type on behind the mask.
    edit->SetSel(caret, caret);
}

void KxEditProfDialog::OnClearMask()
{
    if (!m_bReady) return;
    // Field and member are cleared separately, since setting the control's text does not change
    // m_strMask.
    SetDlgItemText(kRangeEdit, QString());
    m_strMask.clear();
    GotoCtrl(kRangeEdit);
}
