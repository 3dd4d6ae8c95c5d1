/*
 * Runs the dialog that copies points from another open project and keeps the chosen source, the
 * radio selection, the two transformation boxes with their states and the fit in m_transformation
 * in step. A new source goes through OnProjectChanged, which rewrites the radio texts and drops
 * the fit; a box goes through TransformPart, a button through ReviewPart, and both end in
 * UpdateControls. OnOK hands the result to KxLoadDb. UpdateData(true) overwrites the exchanged
 * members from the controls, so a handler that changed them must call UpdateData(false) before it
 * calls a method that reads again.
 */
#include "ptcalc/ui/KxLoadDbDialog.h"

#include "api/KxProject.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "ptcalc/KxLoadDb.h"

namespace kxloaddbdialog
{
/// The texts of the radios and the labels of the transformation parts.
constexpr unsigned kActiveText = 23451;
constexpr unsigned kSelectedText = 23452;
constexpr unsigned kAutomaticText = 23455;
constexpr unsigned kHelmertText = 23456;
constexpr unsigned kHeightFitText = 23457;
/// The parts of the transformation.
constexpr unsigned kPositionPart = 3;
constexpr unsigned kHeightPart = 4;
// The parts are bit masks: 3 covers the position, 4 the height, and 3 | 4 = 7 both, so one part
// can be reset without naming the other.
constexpr unsigned kAllParts = 7;

struct LoadDbDialogString
{
    unsigned id;
    const char* text;
};

// These are string ids, a number space apart from the control ids: 23451 is kActiveText here and
// also the project list kProject in the template.
const LoadDbDialogString kLoadDbDialogStrings[] = {
    {kActiveText, "Aktiver Punkt "}, {kSelectedText, "&Selektierte Punkte"}, {kAutomaticText, "Automatisch"},
    {kHelmertText, "Helmert 2D"},    {kHeightFitText, "Höheneinpassung"},
};

QString Text(unsigned id)
{
    QString text;
    kxw::StringTable::Load(id, text);
    return text;
}
} // namespace kxloaddbdialog

KXW_REGISTER_RESOURCES(KxLoadDbDialog)
{
    using Dialog = KxLoadDbDialog;
    for (const kxloaddbdialog::LoadDbDialogString& s : kxloaddbdialog::kLoadDbDialogStrings)
        r.AddString(QStringLiteral(KXW_MODULE_NAME), static_cast<int>(s.id), QString::fromUtf8(s.text));
    kxw::Dlg d(Dialog::kTemplate, u"Punkte aus anderem Projekt laden");
    d.font(u"Microsoft Sans Serif", 8).size(220, 178);
    d.label(-1, u"&Projekt").at(7, 9, 40, 8);
    d.dropList(Dialog::kProject).at(50, 7, 163, 80);
    d.group(-1, u"Punktauswahl").at(7, 26, 206, 56);
    // Group opens the radio run that DDX_Radio counts from kActivePoint: 0 active, 1 selected, 2
    // all. The index is compared with KxLoadDb's constants as it stands, so the order of the
    // radios must match them.
    d.radio(Dialog::kActivePoint, u"Aktiver Punkt ", kxw::tpl::Group).at(14, 38, 190, 10);
    d.radio(Dialog::kSelectedPoints, u"&Selektierte Punkte").at(14, 52, 190, 10);
    d.radio(Dialog::kAllPoints, u"&Alle Punkte").at(14, 66, 190, 10);
    d.end();
    d.group(-1, u"Transformation").at(7, 88, 206, 60);
    d.check(Dialog::kTransformPosition, u"").at(14, 104, 10, 10);
    d.button(Dialog::kPositionDialog, u"In &Lage...").at(28, 102, 60, 14);
    d.label(Dialog::kPositionLabel, u"").at(94, 105, 112, 8);
    d.check(Dialog::kTransformHeight, u"").at(14, 126, 10, 10);
    d.button(Dialog::kHeightDialog, u"In &Höhe...").at(28, 124, 60, 14);
    d.label(Dialog::kHeightLabel, u"").at(94, 127, 112, 8);
    d.end();
    d.defButton(IDOK, u"OK").at(103, 156, 52, 14);
    d.button(IDCANCEL, u"Abbrechen").at(161, 156, 52, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KXW_MAP(KxLoadDbDialog, KxTaskDialog)
    .onControl(kxm::CBN_SELENDOK, KxLoadDbDialog::kProject, &KxLoadDbDialog::OnProjectChanged)
    .onControl(kxm::BN_CLICKED, KxLoadDbDialog::kActivePoint, &KxLoadDbDialog::OnSelectionChanged)
    .onControl(kxm::BN_CLICKED, KxLoadDbDialog::kSelectedPoints, &KxLoadDbDialog::OnSelectionChanged)
    .onControl(kxm::BN_CLICKED, KxLoadDbDialog::kAllPoints, &KxLoadDbDialog::OnSelectionChanged)
    .onControl(kxm::BN_CLICKED, KxLoadDbDialog::kTransformPosition, &KxLoadDbDialog::OnTransformPosition)
    .onControl(kxm::BN_CLICKED, KxLoadDbDialog::kTransformHeight, &KxLoadDbDialog::OnTransformHeight)
    .onControl(kxm::BN_CLICKED, KxLoadDbDialog::kPositionDialog, &KxLoadDbDialog::OnPositionDialog)
    .onControl(kxm::BN_CLICKED, KxLoadDbDialog::kHeightDialog, &KxLoadDbDialog::OnHeightDialog);

KxLoadDbDialog::KxLoadDbDialog(kxw::Wnd* parent, KxCoorBase* base)
    : KxTaskDialog(kTemplate, parent), m_ownFeedback(this), m_pFeedback(&m_ownFeedback)
{
    // Set before Create, so that the window's initialisation, which asks for GetProject() in
    // FillSourceList, finds them in place.
    m_pBase = base;
    m_nWanted = kWantPoint;
    Create(kTemplate, parent);
}

KxLoadDbDialog::~KxLoadDbDialog() = default;

void KxLoadDbDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxTaskDialog::DoDataExchange(dx);
    kxw::DDX_Check(dx, kTransformPosition, m_bTransformPosition);
    kxw::DDX_Check(dx, kTransformHeight, m_bTransformHeight);
    kxw::DDX_Radio(dx, kActivePoint, m_nSelection);
    // The two texts carry the point name and the count, so they are only written towards the
    // controls and never read back.
    if (dx.m_bSaveAndValidate) return;
    SetDlgItemText(kActivePoint, m_strActiveText);
    SetDlgItemText(kSelectedPoints, m_strSelectedText);
}

bool KxLoadDbDialog::OnInitDialog()
{
    m_nSelection = KxLoadDb::kSelectedPoints;
    m_bTransformPosition = m_bTransformHeight = 0;
    m_nPositionState = m_nHeightState = kNoTransformation;
    const bool focus = KxTaskDialog::OnInitDialog();
    FillSourceList();
    if (auto* list = dynamic_cast<kxw::ComboBox*>(GetDlgItem(kProject))) list->SetCurSel(0);
    // The first source was chosen in code, so the handler is called directly to set up the texts,
    // the enabled radios and the selection for it.
    OnProjectChanged();
    return focus;
}

void KxLoadDbDialog::FillSourceList()
{
    m_sources = KxLoadDb::Sources(GetProject(), KxProject::GetOpenProjects());
    auto* list = dynamic_cast<kxw::ComboBox*>(GetDlgItem(kProject));
    if (!list) return;
    list->ResetContent();
    // The list entries must stay in the order of m_sources, because GetLoadSource uses the list
    // index as the vector index; a sorted list would return the wrong project.
    for (KxProject* source : m_sources)
        list->AddString(source->GetName(0));
}

KxProject* KxLoadDbDialog::GetLoadSource() const
{
    const auto* list = dynamic_cast<const kxw::ComboBox*>(GetDlgItem(kProject));
    const int chosen = list ? list->GetCurSel() : -1;
    // Without a list or a choice the index is -1 and the result is null; with two sources only 0
    // and 1 pass.
    if (chosen < 0 || chosen >= static_cast<int>(m_sources.size())) return nullptr;
    return m_sources[static_cast<std::size_t>(chosen)];
}

void KxLoadDbDialog::OnProjectChanged()
{
    UpdateData(true);
    KxProject* source = GetLoadSource();
    // A new source discards the user's earlier choice of points: the selected points are the
    // default, and all points take over when nothing is selected there. Without a source the count
    // is 0 and the active point -1, so both special radios are disabled.
    m_nSelection = KxLoadDb::kSelectedPoints;
    const std::int64_t active = source ? KxLoadDb::ActivePoint(*source) : -1;
    m_strActiveText = kxloaddbdialog::Text(kxloaddbdialog::kActiveText);
    if (active >= 0) m_strActiveText += source->GetPointName(active, 0).trimmed();
    if (kxw::Wnd* radio = GetDlgItem(kActivePoint)) radio->EnableWindow(active >= 0);
    const std::int64_t selected = source ? KxLoadDb::SelectedCount(*source) : 0;
    m_strSelectedText = kxloaddbdialog::Text(kxloaddbdialog::kSelectedText) + QStringLiteral(" (%1)").arg(selected);
    if (kxw::Wnd* radio = GetDlgItem(kSelectedPoints)) radio->EnableWindow(selected > 0);
    if (selected == 0) m_nSelection = KxLoadDb::kAllPoints;
    // Must come before ResetTransformations, whose UpdateData(true) would otherwise read the old
    // radio back over the new selection.
    UpdateData(false);
    ResetTransformations();
    UpdateControls();
}

void KxLoadDbDialog::ResetTransformations()
{
    UpdateData(true);
    m_bTransformPosition = m_bTransformHeight = 0;
    m_nPositionState = m_nHeightState = kNoTransformation;
    UpdateData(false);
    // The fit belongs to the previous source and its shared point names, so both parts are dropped
    // along with the boxes.
    m_transformation.Reset(kxloaddbdialog::kAllParts);
}

void KxLoadDbDialog::UpdateControls()
{
    UpdateData(true);
    const bool all = m_nSelection == KxLoadDb::kAllPoints;
    // Runs before UpdatePart, which disables the button of a part again when that part is off. A
    // part's dialog button is therefore usable only while its box is ticked.
    for (unsigned id :
         {unsigned(kTransformPosition), unsigned(kTransformHeight), unsigned(kPositionDialog), unsigned(kHeightDialog)})
        if (kxw::Wnd* control = GetDlgItem(int(id))) control->EnableWindow(all);
    if (all) {
        UpdatePart(true);
        UpdatePart(false);
    } else {
        SetDlgItemText(kPositionLabel, QString());
        SetDlgItemText(kHeightLabel, QString());
        // Only the boxes are cleared here. The states and the fit may linger, but OnOK passes no
        // fit for this selection, and on the return to all points UpdatePart finds the empty box
        // and clears both.
        m_bTransformPosition = m_bTransformHeight = 0;
    }
    UpdateData(false);
}

void KxLoadDbDialog::UpdatePart(bool position)
{
    int& state = StateOf(position);
    // The box decides whether the part is on, the state only how it was set: a ticked box with
    // kFromDialog keeps that state and, for the position, shows "Helmert 2D", while an empty box
    // forces kNoTransformation and resets the part's fit below.
    if (BoxOf(position) && state == kNoTransformation) state = kAutomatic;
    if (!BoxOf(position) && state > kNoTransformation) state = kNoTransformation;
    const int label = position ? kPositionLabel : kHeightLabel;
    if (state == kNoTransformation) {
        if (kxw::Wnd* button = GetDlgItem(position ? kPositionDialog : kHeightDialog)) button->EnableWindow(false);
        SetDlgItemText(label, QString());
        m_transformation.Reset(position ? kxloaddbdialog::kPositionPart : kxloaddbdialog::kHeightPart);
        return;
    }
    const unsigned reviewed = position ? kxloaddbdialog::kHelmertText : kxloaddbdialog::kHeightFitText;
    SetDlgItemText(label, kxloaddbdialog::Text(state == kAutomatic ? kxloaddbdialog::kAutomaticText : reviewed));
}

void KxLoadDbDialog::OnSelectionChanged()
{
    // Kept because UpdateData(true) overwrites m_nSelection; a click on the radio already chosen
    // then changes nothing.
    const int stored = m_nSelection;
    UpdateData(true);
    if (m_nSelection != stored) UpdateControls();
}

void KxLoadDbDialog::TransformPart(bool position)
{
    UpdateData(true);
    KxProject* source = GetLoadSource();
    if (BoxOf(position)) {
        KxLoadDb load(*GetProject(), *m_pFeedback);
        // The order matters: the source is tested before it is dereferenced, and the fit is tried
        // only after the control points passed. The false asks for the automatic fit without the
        // control-point dialog.
        const bool fitted = source && load.CheckControlPoints(*source, position) &&
                            load.FitTransformation(*source, position, false, m_transformation);
        if (fitted) {
            StateOf(position) = kAutomatic;
        } else {
            // A failed fit unticks the box again, and UpdateControls then resets this part in
            // m_transformation.
            BoxOf(position) = 0;
            StateOf(position) = kNoTransformation;
        }
    } else {
        StateOf(position) = kNoTransformation;
    }
    UpdateData(false);
    UpdateControls();
}

void KxLoadDbDialog::OnTransformPosition()
{
    TransformPart(true);
}

void KxLoadDbDialog::OnTransformHeight()
{
    TransformPart(false);
}

void KxLoadDbDialog::ReviewPart(bool position)
{
    UpdateData(true);
    KxProject* source = GetLoadSource();
    if (!source) return;
    KxLoadDb load(*GetProject(), *m_pFeedback);
    if (!load.CheckControlPoints(*source, position)) return;
    // Leaving at this or an earlier return keeps the part's box and state as they were.
    if (!load.FitTransformation(*source, position, true, m_transformation)) return;
    // Box and state are set together and written out before UpdateControls; with the box still
    // empty, UpdatePart would put the state back to kNoTransformation and drop the new fit.
    BoxOf(position) = 1;
    StateOf(position) = kFromDialog;
    UpdateData(false);
    UpdateControls();
    SetCursorPos(IDOK);
}

void KxLoadDbDialog::OnPositionDialog()
{
    ReviewPart(true);
}

void KxLoadDbDialog::OnHeightDialog()
{
    ReviewPart(false);
}

void KxLoadDbDialog::OnOK()
{
    UpdateData(true);
    KxProject* source = GetLoadSource();
    if (!source) return;
    const bool transform =
        m_nSelection == KxLoadDb::kAllPoints && m_transformation.HasEffect(kxloaddbdialog::kAllParts);
    KxLoadDb load(*GetProject(), *m_pFeedback);
    if (!load.Load(*source, m_nSelection, transform ? &m_transformation : nullptr)) return;
    EndTask();
    KxTaskDialog::OnOK();
}
