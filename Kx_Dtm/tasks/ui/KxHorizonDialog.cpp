/*
 * Lets the user pick a project and a number from a tree and keeps both as one coded value,
 * m_selection. The constructor presets the code from its arguments and the stored settings,
 * OnInitDialog builds the tree and selects the matching item, and the tree's notices write the
 * code back through OnTreeSelChanged. RefreshFields derives the text fields and the state of the
 * OK button from the code, so it has to run after a change of it. OnOK checks the number, brings
 * the axis into the project and only then stores the settings; GetSelection decodes the result
 * after DoModal.
 */
#include "tasks/ui/KxHorizonDialog.h"

#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "framework/ui/KxMiniDialog.h"
#include "framework/ui/KxQueryBox.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "profile_plans/KxHorizonChoice.h"
#include "profile_plans/KxHorizonUsage.h"
#include "tasks/ui/KxHorizonTree.h"
#include "utilities/KxFeedback.h"

#include <QWidget>

#include <vector>

namespace kxhorizondialog
{
const QString kModule = QStringLiteral("HorizDlg");
const QString kSizeSection = QStringLiteral("HorizonDialog");
constexpr unsigned kRefusalPicture = 1055;
constexpr unsigned kWarningPicture = 1090;
// Number 5 of project 2 is coded 2 * 1000 + 5 + 1 = 2006; 2006 / 1000 gives back 2 and 2006 % 1000
// - 1 gives 5. The added 1 keeps number 0 (2001) apart from the project's root (2000). Numbers
// must stay below 999, and the factor must equal the one in KxHorizonTree.cpp, which writes the
// codes of the items.
constexpr std::int64_t kProjectFactor = 1000;
/// The smallest size (dialog units).
constexpr int kMinWidth = 260;
constexpr int kMinHeight = 108;
/// The entry of a new project's name opens this far inside the project field (pixels).
constexpr int kPromptInsetX = 3;
constexpr int kPromptInsetY = 2;

// The index counts in the list as it is at the time of the call, so a code is good only while the
// open projects and their order stay the same. An index outside the list gives null.
KxProject* OpenProject(std::int64_t index)
{
    const std::vector<KxProject*> projects = KxProject::GetOpenProjects();
    return index >= 0 && index < static_cast<std::int64_t>(projects.size()) ? projects[static_cast<std::size_t>(index)]
                                                                            : nullptr;
}

std::int64_t IndexOf(const KxProject* project)
{
    const std::vector<KxProject*> projects = KxProject::GetOpenProjects();
    for (std::size_t i = 0; i < projects.size(); ++i)
        if (projects[i] == project) return static_cast<std::int64_t>(i);
    return -1;
}

KxObjectType* ObjectTypeOf(const QString& code)
{
    KxObjectTypes* types = KxCoreServices::Get().GetObjectTypes();
    return types && !code.isEmpty() ? types->GetObjectType(code, 0, 1) : nullptr;
}

// Cancelling returns null and leaves *number untouched. The code outlives the modal loop in the
// dialog object, so it can be decoded after DoModal.
KxProject* Choose(const KxHorizonChoice::Request& request, int* number)
{
    KxHorizonDialog dialog(request.axis, request.profileType, request.mode, request.number, request.project,
                           request.newMode, request.position, request.parent);
    return dialog.DoModal() == IDOK ? dialog.GetSelection(number) : nullptr;
}
} // namespace kxhorizondialog

KXW_REGISTER_RESOURCES(KxHorizonDialog)
{
    using namespace kxw::tpl;
    using D = KxHorizonDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, D::kMeaningWords, QStringLiteral("Horizont|Elling-Position"));
    r.AddString(module, D::kChooseTitles, QString::fromUtf8("Horizont auswählen|Elling-Position auswählen"));
    r.AddString(module, D::kNewTitles, QStringLiteral("Neuer Horizont|Neue Elling-Position"));
    r.AddString(module, D::kNoNumber,
                QString::fromUtf8("Bitte wählen Sie einen Horizont mit Code HZ..|Bitte wählen Sie eine Position mit "
                                  "Code EP.."));
    // This title and the refusal below hold one text without a bar and are loaded by their id, not
    // through ModeText, which would return an empty text for mode 1.
    r.AddString(module, D::kNewProjectTitle, QStringLiteral("Neues Projekt"));
    r.AddString(module, D::kNameRefused,
                QStringLiteral("Der Name ist leer oder es gibt bereits ein Projekt mit diesem Namen."));
    r.AddString(module, D::kUsedTwice,
                QString::fromUtf8("Der gewählte Horizont %s kommt in %d Projekten vor.\n\nÄndern Sie den HZ-Code "
                                  "manuell, so dass jeder HZ-Code nur in jeweils einem Projekt erscheint.|Die "
                                  "gewählte Position %s kommt in %d Projekten vor.\n\nÄndern Sie den EP-Code manuell, "
                                  "so dass jeder EP-Code nur in jeweils einem Projekt erscheint."));
    kxw::Dlg d(D::kTemplateId, u"Horizont auswählen");
    d.font(u"Microsoft Sans Serif", 8).size(260, 200);
    // A row starts with a hidden marker at the left edge, as high as the row's field or button;
    // OnInitDialog lists it first in the row's band.
    d.label(D::kProjectMarker, u"", Hidden).at(0, 7, 1, 12);
    // Label and button share this place; OnInitDialog shows just one of them, the button in new
    // mode.
    d.label(D::kProjectLabel, u"Projekt").at(7, 9, 60, 8);
    d.button(D::kNewProject, u"&Neues Projekt...").at(7, 6, 60, 14);
    d.edit(D::kProject, u"", Style(kxw::ws::EsReadOnly)).at(72, 7, 181, 12);
    d.label(D::kCodeMarker, u"", Hidden).at(0, 23, 1, 12);
    d.label(D::kCodeLabel, u"Code").at(7, 25, 60, 8);
    d.edit(D::kCode, u"", Style(kxw::ws::EsReadOnly)).at(72, 23, 60, 12);
    d.label(D::kMeaningMarker, u"", Hidden).at(0, 39, 1, 12);
    d.label(D::kMeaningLabel, u"Horizont").at(7, 41, 60, 8);
    d.edit(D::kMeaning, u"", Style(kxw::ws::EsReadOnly)).at(72, 39, 181, 12);
    d.label(D::kOkMarker, u"", Hidden).at(0, 55, 1, 14);
    d.defButton(IDOK, u"OK").at(203, 55, 50, 14);
    // Only reserves place and id: KxHorizonTree::CreateInPlace puts the real tree here.
    d.placeholder(D::kTree, kxw::Kind::Tree, TabStop).at(7, 74, 246, 119);
    r.AddDialog(module, d);
    KxHorizonTree::RegisterImages(r, module);
    KxHorizonChoice::SetChooser(&kxhorizondialog::Choose);
}

KXW_MAP(KxHorizonDialog, KxDialog)
    .onNotify(KxHorizonDialog::kTree, kxw::TreeCtrl::kSelChanged, &KxHorizonDialog::OnTreeSelChanged)
    .onControl(kxm::BN_CLICKED, KxHorizonDialog::kNewProject, &KxHorizonDialog::OnNewProjectClicked);

KxHorizonDialog::KxHorizonDialog(const KxAxis* axis, int profileType, int mode, int current, KxProject* project,
                                 int newMode, const QPoint* position, kxw::Wnd* parent)
    : KxDialog(kTemplateId, parent), m_axis(axis), m_axisName(axis ? axis->GetName() : QString()),
      m_profileType(profileType), m_mode(mode), m_newMode(newMode)
{
    // Copied, because the point is used only in OnInitDialog and the caller's pointer is not kept.
    if (position) m_position = *position;
    LoadINI(QStringLiteral("DATABASE"), &m_projectName);
    LoadINI(QStringLiteral("KZ"), &m_number);
    LoadINI(1, SectionName());
    // Arguments of the caller override the stored settings, so these two lines have to follow the
    // LoadINI calls.
    if (project) m_projectName = project->GetName(1);
    if (current > 0) m_number = current;
    // Stays in force when no open project matches below; the code then carries project index 0.
    m_selection = current + 1;
    const std::vector<KxProject*> projects = KxProject::GetOpenProjects();
    for (std::size_t i = 0; i < projects.size(); ++i) {
        const bool named = !m_projectName.isEmpty() && projects[i]->GetName(1) == m_projectName;
        if (projects[i] != project && !named) continue;
        // The first project that is the given one or bears the name wins. With current 5 at index
        // 2 the code is 2006; a current of -1 would give 2000, the project's root.
        m_selection = static_cast<std::int64_t>(i) * kxhorizondialog::kProjectFactor + current + 1;
        break;
    }
}

KxHorizonDialog::~KxHorizonDialog() = default;

QString KxHorizonDialog::ModeText(unsigned stringId) const
{
    // The mode is the index of the part between the bars: "Horizont|Elling-Position" gives
    // "Elling-Position" for mode 1. A bar inside a text would shift the parts.
    return kxw::LoadString(stringId).section(QLatin1Char('|'), m_mode, m_mode);
}

QString KxHorizonDialog::SectionName() const
{
    return m_mode == KxHorizonUsage::kEllingPositions ? QStringLiteral("HorizonDialog-EP")
                                                      : QStringLiteral("HorizonDialog-HZ");
}

QString KxHorizonDialog::CodeText(int number) const
{
    // A project's root decodes to number -1 (2000 % 1000 - 1) and so shows no code.
    if (number < 0) return QString();
    if (m_mode == KxHorizonUsage::kEllingPositions) return KxObjectTypes::GetEllingCode(number);
    return KxObjectTypes::GetHorizonCode(number, number == 0 ? 1 : 0);
}

bool KxHorizonDialog::NamesNumber(std::int64_t selection)
{
    // True for 2006, false for the root 2000 and for -1, which the tree reports when nothing is
    // selected.
    return selection >= 0 && selection % kxhorizondialog::kProjectFactor > 0;
}

KxProject* KxHorizonDialog::GetSelection(int* number) const
{
    if (!NamesNumber(m_selection)) return nullptr;
    // Written before the project is looked up, so a null result can still have changed *number;
    // callers test the project first.
    if (number) *number = static_cast<int>(m_selection % kxhorizondialog::kProjectFactor) - 1;
    return kxhorizondialog::OpenProject(m_selection / kxhorizondialog::kProjectFactor);
}

bool KxHorizonDialog::OnInitDialog()
{
    using namespace kxhorizondialog;
    // The members start from the dialog's own size before the stored one may replace it. OnOK puts
    // the final size into the same members for SaveINI.
    const QSize initial = GetDialogSizeForSave();
    m_width = initial.width();
    m_height = initial.height();
    LoadINI(QStringLiteral("WIDTH"), &m_width);
    LoadINI(QStringLiteral("HEIGHT"), &m_height);
    LoadINI(1, kSizeSection);
    // One line for each row of the template; the zeros pad the shorter rows and are skipped in the
    // loop.
    const int bands[][4] = {{kProjectMarker, kProjectLabel, kNewProject, kProject},
                            {kCodeMarker, kCodeLabel, kCode, 0},
                            {kMeaningMarker, kMeaningLabel, kMeaning, 0},
                            {kOkMarker, IDOK, 0, 0}};
    for (const auto& ids : bands) {
        const int band = AddResizingBand(0);
        for (const int id : ids)
            if (id) AddResizingCtrl(band, static_cast<unsigned>(id), id == kProject || id == kMeaning ? 2 : 0);
    }
    // Registered by id while the placeholder still holds it; the tree takes over the same id
    // further down.
    AddResizingCtrl(AddResizingBand(2), kTree, 2);
    if (m_position) SetTopLeft(m_position->x(), m_position->y(), nullptr);
    KxDialog::OnInitDialog();
    if (QWidget* widget = GetWidget()) widget->setMinimumSize(xPixel(kMinWidth), yPixel(kMinHeight));
    SetSize(m_width, m_height);
    SetWindowText(ModeText(m_newMode ? kNewTitles : kChooseTitles));
    SetTextOf(kMeaningLabel, ModeText(kMeaningWords));
    if (kxw::Wnd* button = GetDlgItem(kNewProject)) button->ShowWindow(m_newMode ? kxm::SW_SHOWNORMAL : kxm::SW_HIDE);
    if (kxw::Wnd* label = GetDlgItem(kProjectLabel)) label->ShowWindow(m_newMode ? kxm::SW_HIDE : kxm::SW_SHOWNORMAL);
    // m_tree is set before the tree is filled, so notices sent during Init and SelectItem already
    // find it in OnTreeSelChanged.
    m_tree = std::make_unique<KxHorizonTree>(m_axisName, m_profileType, m_mode, m_newMode);
    if (m_tree->CreateInPlace(kTree, this)) {
        m_tree->Init();
        m_tree->SelectItem(m_selection);
    } else {
        // Without a tree the dialog goes on with the preset code; the other methods test m_tree
        // for this case.
        m_tree.reset();
    }
    // Comes after the tree is in place, since it may move the focus there. The false follows the
    // Windows dialog convention that the focus is already settled.
    RefreshFields();
    return false;
}

void KxHorizonDialog::RefreshFields()
{
    // Same condition as in KxHorizonTree::Init, so the fields describe only a project the tree
    // offers; otherwise they keep their texts.
    if (KxProject* project = kxhorizondialog::OpenProject(m_selection / kxhorizondialog::kProjectFactor);
        project && (m_newMode || KxHorizonUsage::HasProfiles(*project))) {
        const int number = static_cast<int>(m_selection % kxhorizondialog::kProjectFactor) - 1;
        const QString code = CodeText(number);
        SetTextOf(kProject, project->GetNameAlias());
        SetTextOf(kCode, code);
        const KxObjectType* type = number > 0 ? kxhorizondialog::ObjectTypeOf(CodeText(number)) : nullptr;
        // Number 0 shows the project's name as its meaning. A number above 0 shows the description
        // of its object type, or nothing when the type is unknown.
        SetTextOf(kMeaning, number == 0 ? project->GetNameAlias() : type ? type->GetDescription() : QString());
    }
    kxw::Wnd* ok = GetDlgItem(IDOK);
    if (ok) ok->EnableWindow(NamesNumber(m_selection));
    // On a project's root OK is disabled, and the focus goes to the tree, where a number still has
    // to be picked.
    if (!NamesNumber(m_selection) && m_tree) GotoDlgCtrl(m_tree.get());
}

void KxHorizonDialog::OnTreeSelChanged()
{
    // A typed choice is reported twice, by the selection itself and by KxHorizonTree::OnChar; the
    // comparison drops the repeat.
    if (!m_tree || m_tree->GetSelectedData() == m_selection) return;
    m_selection = m_tree->GetSelectedData();
    RefreshFields();
}

bool KxHorizonDialog::IsOpenProjectName(const QString& name) const
{
    // Both the alias and the plain name count as taken. The comparison is exact, so names
    // differing only in case pass as different.
    for (const KxProject* project : KxProject::GetOpenProjects())
        if (project && (project->GetNameAlias() == name || project->GetName(0) == name)) return true;
    return false;
}

void KxHorizonDialog::OnNewProjectClicked()
{
    using namespace kxhorizondialog;
    const QRect field = GetRectOf(kProject);
    KxMiniDialog prompt(QPoint(field.left() + kPromptInsetX, field.top() + kPromptInsetY), kNewProjectTitle, QString(),
                        this);
    prompt.SetHelpID(kTemplateId);
    if (prompt.DoModal() != IDOK) return;
    // Trimmed before the checks, so a name of blanks counts as empty and "A " collides with "A".
    const QString name = prompt.GetText().trimmed();
    if (name.isEmpty() || IsOpenProjectName(name)) {
        QueryBox(kModule, kTemplateId, kRefusalPicture, 0, kNameRefused);
        return;
    }
    KxProject* project = KxProject::MakeEmptyProject();
    // A project that already has points is not renamed; the tree and the choice stay as they were.
    if (!project || project->GetPointCount() > 0) return;
    project->SetNameExt(name, 1, 1);
    if (!m_tree) return;
    // Item codes contain positions in the project list, which the new project may have changed, so
    // the tree is refilled rather than extended. Init itself does not clear it.
    m_tree->DeleteAllItems();
    m_tree->Init();
    // Set after the refill, so that notices sent during it cannot leave another value. The code is
    // that of a root, and OK stays disabled until a number below it is picked.
    m_selection = IndexOf(project) * kProjectFactor;
    m_tree->SelectItem(m_selection);
    RefreshFields();
}

bool KxHorizonDialog::HasMeaning(int number) const
{
    KxObjectTypes* types = KxCoreServices::Get().GetObjectTypes();
    if (!types) return false;
    // Switches the editing of new object types on for the lookup only; the earlier setting is put
    // back before the result is judged.
    const int previous = types->EditNewObjectTypes(1);
    tag_OBJINFO info;
    if (m_mode == KxHorizonUsage::kEllingPositions)
        KxObjectTypes::GetEllingCode(number, 1, 1, &info);
    else
        KxObjectTypes::GetHorizonCode(number, &info, 0);
    types->EditNewObjectTypes(previous);
    return info.pObjType && !info.pObjType->GetDescription().isEmpty();
}

void KxHorizonDialog::WarnIfUsedTwice(int number) const
{
    KxHorizonUsage usage;
    // The -1 stands where the tree passes a single project's index: here the usage of all projects
    // is gathered, to count those that use the number.
    KxHorizonUsage::GetHorizonUsage(m_axisName, m_profileType, m_mode, usage, -1, nullptr, nullptr);
    const int projects = usage.CountProjects(number);
    if (projects > 1)
        QueryBox(kxhorizondialog::kModule, kTemplateId, kxhorizondialog::kWarningPicture, 0, ModeText(kUsedTwice),
                 CodeText(number), projects);
}

bool KxHorizonDialog::CarryAxis(KxProject& project) const
{
    auto* axes = dynamic_cast<KxAxesFacade*>(project.MakeFacade(KxCoorFacadeKind::Axes));
    if (!axes) return false;
    // An axis of that name already in the project is kept and never overwritten; with no axis
    // given there is nothing to carry.
    if (!m_axis || axes->GetAxis(m_axisName)) return true;
    std::unique_ptr<KxAxis> copy = KxAxis::CopyAxis(*m_axis, 1, 0.0);
    // The copy is made before the undo group opens, so a failed copy leaves no open group behind.
    if (!copy || !project.StartUndoGroup(1, 0)) return false;
    axes->ReplaceAxis(-1, std::move(copy), -1, 1, nullptr, nullptr, KxFeedback::Default());
    project.CloseUndoGroup();
    // Looks the axis up again instead of relying on ReplaceAxis, whose outcome is not checked
    // above.
    return axes->GetAxis(m_axisName) != nullptr;
}

void KxHorizonDialog::OnOK()
{
    // Read once more from the tree, so the choice checked here is the one on display.
    if (m_tree) m_selection = m_tree->GetSelectedData();
    if (!NamesNumber(m_selection)) {
        QueryBox(kxhorizondialog::kModule, kTemplateId, kxhorizondialog::kRefusalPicture, 0, ModeText(kNoNumber));
        return;
    }
    int number = 0;
    KxProject* project = GetSelection(&number);
    if (!project) return;
    // Number 0 needs no object type and gets no usage warning. A number left without a meaning
    // keeps the dialog open.
    if (number != 0 && !HasMeaning(number)) return;
    // Only informs: the choice goes on after the message. In new mode it is left out.
    if (!m_newMode && number != 0) WarnIfUsedTwice(number);
    m_projectName = project->GetName(1);
    m_number = number;
    // A failure here ends before SaveINI, so the stored settings stay as they were and the dialog
    // remains open.
    if (!CarryAxis(*project)) return;
    const QSize size = GetDialogSizeForSave();
    m_width = size.width();
    m_height = size.height();
    SaveINI(1);
    KxDialog::OnOK();
}
