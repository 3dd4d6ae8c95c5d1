// KxEditFindDialog.

#include "ptselect/ui/KxEditFindDialog.h"

#include "api/KxAxes.h"
#include "api/KxObjects3D.h"
#include "app/KxCoreServices.h"
#include "app/ui/KxSelectDialog.h"
#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorLine.h"
#include "framework/ui/KxDialogFeedback.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxFeedback.h"

namespace kxeditfinddialog
{
const QString kNotFound = QStringLiteral("Das gewünschte Element konnte nicht gefunden werden.");
} // namespace kxeditfinddialog

KXW_REGISTER_RESOURCES(KxEditFindDialog)
{
    using D = KxEditFindDialog;
    using namespace kxw::tpl;
    kxw::Dlg d(D::kTemplateId, QStringLiteral("Suche"));
    d.font(u"Microsoft Sans Serif", 8);
    d.group(D::kGroup, u"Was suchen")
        .radio(D::kPoint, u"&Punkt", Group | TabStop)
        .radio(D::kLine, u"&Linie")
        .radio(D::kAxis, u"&Achse")
        .radio(D::kObject3D, u"&3D-Objekt")
        .end();
    d.label(-1, u"&Name").edit(D::kName);
    d.check(D::kWildcards, u"&Joker (? und *) anwenden");
    d.defButton(IDOK, u"OK").button(IDCANCEL, u"Abbrechen");
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KXW_MAP(KxEditFindDialog, KxDialog)
    .onControl(kxm::EN_CHANGE, KxEditFindDialog::kName, &KxEditFindDialog::OnNameChanged);

KxEditFindDialog::KxEditFindDialog(KxCoorBase& project, EnsureVisible ensureVisible, kxw::Wnd* parent)
    : KxDialog(kTemplateId, parent), m_project(project), m_ensureVisible(std::move(ensureVisible))
{
    SetHelpID(kTemplateId);
}

KxEditFindDialog::~KxEditFindDialog() = default;

int KxEditFindDialog::RunModal(KxCoorBase& project, EnsureVisible ensureVisible, kxw::Wnd* parent)
{
    KxEditFindDialog dialog(project, std::move(ensureVisible), parent);
    return dialog.DoModal() == IDOK ? 1 : 0;
}

KxFeedback& KxEditFindDialog::Feedback()
{
    if (m_pFeedback) return *m_pFeedback;
    if (!m_pOwnFeedback) m_pOwnFeedback = std::make_unique<KxDialogFeedback>(this);
    return *m_pOwnFeedback;
}

bool KxEditFindDialog::OnInitDialog()
{
    LoadINI(QStringLiteral("WHAT"), &m_nWhat);
    LoadINI(QStringLiteral("NAME"), &m_strName);
    LoadINI(QStringLiteral("JOKER"), &m_nJoker);
    LoadINI(1, QStringLiteral("CoorFindDialog"));
    bool has[4];
    for (int kind = 0; kind < 4; ++kind)
        has[kind] = KxFindByName::Count(m_project, kind) > 0;
    if (m_nWhat < 0 || m_nWhat > 3 || !has[m_nWhat]) {
        // A project with lines always has points: the first kind with objects among point, alignment, 3D object.
        m_nWhat = 0;
        for (const int kind : {KxFindByName::kPoint, KxFindByName::kAxis, KxFindByName::kObject3D})
            if (has[kind]) {
                m_nWhat = kind;
                break;
            }
    }
    KxDialog::OnInitDialog();
    for (int kind = 0; kind < 4; ++kind)
        if (kxw::Wnd* radio = GetDlgItem(kPoint + kind)) radio->EnableWindow(has[kind]);
    if (kxw::Wnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(!m_strName.isEmpty());
    GotoDlgCtrl(kName, 0);
    return false;
}

void KxEditFindDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    kxw::DDX_Radio(dx, kPoint, m_nWhat);
    kxw::DDX_Text(dx, kName, m_strName);
    kxw::DDX_Check(dx, kWildcards, m_nJoker);
}

void KxEditFindDialog::OnNameChanged()
{
    const QString name = GetTextOf(kName);
    if (kxw::Wnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(!name.isEmpty());
    if (KxFindByName::HasWildcard(name) && !GetCheckOf(kWildcards)) SetCheckOf(kWildcards, 1);
}

void KxEditFindDialog::OnOK()
{
    if (!UpdateData(true) || m_strName.isEmpty()) return;
    KxCoreServices& core = KxCoreServices::Get();
    KxFindByName::Options options{m_nWhat, m_strName, m_nJoker, core.GetSetting(KxCoreServices::kNoCase),
                                  core.GetSetting(KxCoreServices::kCompLeft)};
    const std::vector<KxFindByName::Match> matches = KxFindByName::Find(m_project, options);
    if (matches.empty()) {
        Feedback().Ask(QStringLiteral("CoorEdit"), kTemplateId, 1085, 0, kxeditfinddialog::kNotFound);
        return;
    }
    const std::int64_t index = Choose(matches);
    if (index < 0) return;
    BringIntoView(m_nWhat, index);
    SaveINI(1);
    EndDialog(IDOK);
}

std::int64_t KxEditFindDialog::Choose(const std::vector<KxFindByName::Match>& matches)
{
    if (matches.size() == 1) return matches.front().index;
    KxSelectDialog pick(QStringLiteral("Objekt auswählen"), this);
    pick.SetListTitle(QStringLiteral("Name des Objektes"));
    pick.ShowButtonBar();
    pick.SetHelpID(kTemplateId);
    for (const KxFindByName::Match& match : matches)
        pick.AddItem(match.name, 0, -1);
    if (pick.DoModal() != IDOK) return -1;
    const int row = pick.GetSelIndex();
    return row >= 0 && row < static_cast<int>(matches.size()) ? matches[static_cast<size_t>(row)].index : -1;
}

void KxEditFindDialog::BringIntoView(int kind, std::int64_t index)
{
    double position[3] = {1e100, 1e100, 0.0};
    if (kind == KxFindByName::kPoint) {
        m_project.ActivatePoint(index);
        const KxPoint point = m_project.GetPoint(index);
        position[0] = point.x;
        position[1] = point.y;
    } else if (kind == KxFindByName::kLine) {
        KxCoorLine* line = m_project.GetLine(index);
        m_project.ActivateLine(line);
        if (line && line->GetVertexCount() > 0) line->GetVertex(0, &position[0], &position[1], &position[2], nullptr);
    } else if (kind == KxFindByName::kAxis) {
        m_project.ActivateAxis(index);
        if (const KxAxes* axes = m_project.GetAxes(0)) axes->GetStartPosition(index, position);
    } else {
        m_project.ActivateObject3D(index);
        if (const KxObjects3D* objects = m_project.GetObjects3D(0)) objects->GetGripPoint(index, position);
    }
    if (m_ensureVisible && position[0] != 1e100 && position[1] != 1e100) m_ensureVisible(position[0], position[1]);
}
