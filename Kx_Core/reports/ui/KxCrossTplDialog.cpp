// KxCrossTplDialog: the list of sections used by menu commands and, for the selected one, the menu
// paths of its commands.

#include "reports/ui/KxCrossTplDialog.h"

#include "app/KxReports.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxMenu.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "app/KxTplData.h"
#include "reports/ui/KxEditTplDialog.h"
#include "utilities/KxFrameworkText.h"

#include <algorithm>

using namespace kxw;
using namespace kxw::tpl;

// Gathers the distinct section names that the commands of the program menu map to and shows, for
// the section clicked, the menu paths of its commands and their number. CrossReferences fetches
// the template store and runs the dialog modally. OnInitDialog fills and sorts the section list
// before it creates the command list, then shows the first section. After that OnListClick drives
// ShowReferences, with m_shownName as the record of what is on display. The store and both menus
// are held as plain pointers and must outlive the dialog.
KXW_REGISTER_RESOURCES(KxCrossTplDialog)
{
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                Dlg(5290, u"TPL Kreuzreferenzen").font(u"Microsoft Sans Serif", 8)
                    .placeholder(5282, Kind::ListView)
                    .placeholder(5291, Kind::ListView)
                    .label(5292, u"")
                    .defButton(IDCANCEL, u"Schließen"));
}

KxCrossTplDialog::KxCrossTplDialog(KxTplData* data, const Menu* programMenu, const Menu* templateMap, Wnd* parent)
    : KxDialog(kTemplateId, parent)
    , m_pData(data)
    , m_pMenu(programMenu)
    , m_pMap(templateMap)
{
}

KxCrossTplDialog::~KxCrossTplDialog() = default;

std::int64_t KxCrossTplDialog::CrossReferences(KxReports& reports, const Menu& programMenu, const Menu& templateMap,
                                               Wnd* parent)
{
    KxTplData* data = reports.GetTplData();
    if (!data)
        return -1;
    KxCrossTplDialog dialog(data, &programMenu, &templateMap, parent);
    return dialog.DoModal();
}

bool KxCrossTplDialog::OnInitDialog()
{
    const bool result = KxDialog::OnInitDialog();
    m_pSections = std::make_unique<KxListCtrl>();
    if (!m_pSections->Create(unsigned(kSectionListId), this, nullptr)) {
        m_pSections.reset();
        return result;
    }
    m_pSections->SetTitle(kxframework::Text(5291, QStringLiteral("TPL-Abschnitt")), 1);
    m_pSections->SetSortModus(0, 2, 1);
    FillSections();
    // Without commands in the program menu the command list is not created, and m_pCommands stays
    // null.
    if (!m_pMenu || KxEditTplDialog::CommandIds(*m_pMenu).empty())
        return result;
    m_pCommands = std::make_unique<KxListCtrl>();
    if (!m_pCommands->Create(unsigned(kCommandListId), this, nullptr)) {
        m_pCommands.reset();
        return result;
    }
    m_pCommands->SetTitle(kxframework::Text(5292, QStringLiteral("Menü-Punkt(e)")), 1);
    if (m_pSections->GetItemCount() > 0) {
        // The first row is the first name in sorted order, since FillSections has already sorted.
        // Its references are requested directly and do not depend on a click message.
        m_pSections->SetCurSel(0);
        ShowReferences(m_pSections->GetItemText(0, 0));
    }
    return result;
}

void KxCrossTplDialog::FillSections()
{
    if (!m_pMenu || !m_pMap)
        return;
    QStringList names;
    for (unsigned id : KxEditTplDialog::CommandIds(*m_pMenu)) {
        for (const QString& name : KxEditTplDialog::SectionsOfCommand(*m_pMap, id)) {
            // Names count as equal when the store's own key comparison says so, not by plain
            // string equality. A section used by several commands thus appears once, in the
            // spelling met first.
            const bool known = std::any_of(names.begin(), names.end(), [this, &name](const QString& other) {
                return m_pData->CompareKeys(other, name) == 0;
            });
            if (!known)
                names.append(name);
        }
    }
    for (const QString& name : names)
        m_pSections->InsertItem(m_pSections->GetItemCount(), name);
    m_pSections->Sort(0, 1);
}

void KxCrossTplDialog::ShowReferences(const QString& name)
{
    m_shownName = name;
    // Without a template map no command is found, and the text below reports 0.
    const std::vector<unsigned> ids =
        m_pMap ? KxEditTplDialog::CommandsOfSection(*m_pMap, name) : std::vector<unsigned>();
    // The command list exists only when m_pMenu is set, so MenuPath can dereference the menu here.
    // The count text is updated even without the list.
    if (m_pCommands) {
        m_pCommands->DeleteAllItems();
        for (unsigned id : ids)
            m_pCommands->InsertItem(m_pCommands->GetItemCount(), KxEditTplDialog::MenuPath(*m_pMenu, id), id);
    }
    SetTextOf(kCountTextId,
              Format(kxframework::Text(5293, QStringLiteral("Der TPL-Abschnitt '%s' wird für %Id Aufgabe(n) verwendet.")),
                     name, qint64(ids.size())));
}

LRESULT KxCrossTplDialog::OnListClick(WPARAM wParam, LPARAM lParam)
{
    // Clicks in the command list arrive with the same message, so the sender is compared to react
    // to the section list alone.
    if (!m_pSections || Wnd::FromLParam(lParam) != m_pSections.get())
        return 0;
    const ListClick click = ListClick::decode(wParam);
    if (click.row < 0 || click.row >= m_pSections->GetItemCount())
        return 0;
    const QString name = m_pSections->GetItemText(click.row, 0);
    // A second click on the section already shown does not rebuild the command list.
    if (name != m_shownName)
        ShowReferences(name);
    return 0;
}

KXW_MAP(KxCrossTplDialog, KxDialog)
    .on(kxm::ListClick, &KxCrossTplDialog::OnListClick);
