/*
 * Holds the shared part of the import and export dialogs. The constructor loads the settings and
 * turns the stored text into m_Assignment, one element number per column with 0 for none. A
 * derived OnInitDialog then places the dialog, makes the boxes and fills them, and its OnOK calls
 * ReadAssignment before SaveSettings.
 */
#include "list/ui/KxListImExDialog.h"

#include "list/KxListImExFormat.h"
#include "platform/KxCtrl.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"

#include <QFileInfo>

using namespace kxw;

namespace
{
constexpr unsigned kSeparatorNames = 2863;
// Column 0 uses the template's ids and is not offset from these bases: column 2 gets label 3002
// and box 3202.
constexpr int kCreatedLabelBase = 3000;
constexpr int kCreatedComboBase = 3200;

QRect ChildRect(const Wnd& dialog, const Wnd& child)
{
    return dialog.ScreenToClient(child.GetWindowRect());
}
} // namespace

KXW_REGISTER_RESOURCES(KxListImExDialog)
{
    r.AddString(QStringLiteral(KXW_MODULE_NAME), int(kSeparatorNames),
                QStringLiteral("Vertikalstrich|Tabulator|Semikolon|Komma|Leerzeichen"));
}

int KxListImExDialog::LabelId(int column)
{
    return column == 0 ? kFirstLabelId : kCreatedLabelBase + column;
}

int KxListImExDialog::ComboId(int column)
{
    return column == 0 ? kFirstComboId : kCreatedComboBase + column;
}

KxListImExDialog::KxListImExDialog(unsigned templateId, Wnd* list, const QString& prompts, int columns,
                                   const QString& key, int maxElement)
    : KxDialog(templateId, list), m_pList(list), m_Prompts(prompts.split(u'|')), m_nColumns(columns), m_strKey(key)
{
    // The default is set before loading, so it remains in force when no assignment is stored under
    // the key.
    m_strAssignment = KxListImExFormat::FormatAssignment(KxListImExFormat::DefaultAssignment(columns));
    LoadINI(QStringLiteral("COMMENT"), &m_nComment);
    LoadINI(m_strKey, &m_strAssignment);
    LoadINI(1, QStringLiteral("ListImExDialog"));
    // Parsing has to wait until LoadINI(1, ...) has read the section; the calls before it only
    // name the variables.
    m_Assignment = KxListImExFormat::ParseAssignment(m_strAssignment, columns, maxElement);
}

KxListImExDialog::~KxListImExDialog() = default;

void KxListImExDialog::PlaceAtList()
{
    if (!m_pList)
        return;
    const QPoint corner = m_pList->GetWindowRect().topLeft() + QPoint(10, 2);
    SetTopLeft(corner.x(), corner.y(), nullptr);
}

void KxListImExDialog::MakeAssignmentBoxes()
{
    Ctrl* firstLabel = GetDlgItem(kFirstLabelId);
    Ctrl* firstCombo = GetDlgItem(kFirstComboId);
    Ctrl* group = GetDlgItem(kGroupId);
    // Without these three template controls there is nothing to measure from, so no boxes are
    // made.
    if (!firstLabel || !firstCombo || !group)
        return;
    // Both positions are measured once, before anything moves, and serve as the origin for all
    // further rows.
    const QRect labelRect = ChildRect(*this, *firstLabel);
    const QRect comboRect = ChildRect(*this, *firstCombo);
    const int h = comboRect.height();
    // A row is the box height plus a fifth of it as a gap. With a height of 20 the step is 24, and
    // three columns need 48 extra pixels.
    const int step = h + h * 2 / 10;
    const int extra = step * (m_nColumns - 1);
    if (m_nColumns > 1) {
        // Everything below the group moves down; the group and the dialog grow.
        const int groupBottom = ChildRect(*this, *group).bottom();
        // Runs before the new boxes are made, so that it shifts template controls only. The
        // group's own controls start above its bottom edge and stay in place.
        for (Ctrl* control : GetControls()) {
            const QRect rect = ChildRect(*this, *control);
            if (rect.top() > groupBottom)
                control->MoveWindow(rect.translated(0, extra));
        }
        group->MoveWindow(ChildRect(*this, *group).adjusted(0, 0, 0, extra));
        const QRect window = GetWindowRect();
        MoveWindow(QRect(window.topLeft(), QSize(window.width(), window.height() + extra)));
    }
    firstLabel->SetText(m_Prompts.value(0));
    for (int i = 1; i < m_nColumns; ++i) {
        auto label = std::make_unique<Static>();
        // A column without a prompt gets an empty label, since value() returns an empty string
        // past the end of the list.
        label->CreateCtrl(ws::Child | ws::Visible | ws::Group, labelRect.translated(0, i * step), this, LabelId(i),
                          m_Prompts.value(i));
        label->SetFont(GetFont());
        auto combo = std::make_unique<ComboBox>();
        combo->CreateCtrl(ws::Child | ws::Visible | ws::Group | ws::TabStop | ws::VScroll | ws::CbsDropDownList,
                          comboRect.translated(0, i * step), this, ComboId(i));
        combo->SetFont(GetFont());
        // The dialog object owns the controls made here; the template's first label and box are
        // not in these vectors.
        m_Labels.push_back(std::move(label));
        m_Combos.push_back(std::move(combo));
    }
}

void KxListImExDialog::FillSeparators(char16_t separator)
{
    auto* combo = GetDlgItemAs<ComboBox>(kSeparatorComboId);
    if (!combo)
        return;
    QString names;
    StringTable::Load(kSeparatorNames, names);
    const QStringList texts = names.split(u'|');
    combo->ResetContent();
    for (size_t i = 0; i < KxListImExFormat::kSeparators.size(); ++i) {
        // Names and characters are paired by position, so string 2863 must keep the order of
        // kSeparators.
        const int index = combo->AddString(texts.value(qsizetype(i)));
        combo->SetItemData(index, KxListImExFormat::kSeparators[i]);
        if (KxListImExFormat::kSeparators[i] == separator)
            combo->SetCurSel(index);
    }
    if (separator == 0)
        combo->SetCurSel(-1);
}

char16_t KxListImExDialog::SelectedSeparator() const
{
    const auto* combo = GetDlgItemAs<ComboBox>(kSeparatorComboId);
    if (!combo || combo->GetCurSel() < 0)
        return 0;
    return char16_t(combo->GetItemData(combo->GetCurSel()));
}

ComboBox* KxListImExDialog::Combo(int column) const
{
    return GetDlgItemAs<ComboBox>(ComboId(column));
}

void KxListImExDialog::ReadAssignment()
{
    for (int i = 0; i < m_nColumns && i < m_Assignment.size(); ++i) {
        const ComboBox* combo = Combo(i);
        // Index 0 is the "none" entry and -1 means no selection; both become 0. Any other index is
        // the element number itself, which holds only while the boxes are filled with "none"
        // first.
        m_Assignment[i] = combo && combo->GetCurSel() > 0 ? combo->GetCurSel() : 0;
    }
}

void KxListImExDialog::SaveSettings()
{
    // SaveINI is handed no value, so the text member named in the constructor must be brought up
    // to date first.
    m_strAssignment = KxListImExFormat::FormatAssignment(m_Assignment);
    SaveINI(1);
}

QString KxListImExDialog::FullFileName() const
{
    return m_strFileName.isEmpty() ? QString() : QFileInfo(m_strFileName).absoluteFilePath();
}
