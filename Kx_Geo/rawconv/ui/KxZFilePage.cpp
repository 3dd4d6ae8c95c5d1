/*
 * Keeps the file page's Z-file name, the overwrite or append choice and the buttons in step.
 * OnInitDialog proposes a Z-file and sets the first state; afterwards typing or the file choice
 * changes the name, and UpdateWriteMode adapts the radio buttons to it. Control numbers come in
 * through Controls, so different sheets can use the page with their own resources. The sheet reads
 * zFile, writeMode and report once the page has been left.
 */
#include "rawconv/ui/KxZFilePage.h"

#include "rawconv/ui/KxZFileTargetUi.h"

#include "framework/ui/KxCommandIcons.h"
#include "platform/KxDataExchange.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"

#include <QAbstractButton>

namespace kxzfilepage
{
constexpr unsigned kViewTip = 5703, kEditTip = 5704, kViewIcon = 5705, kEditIcon = 5706;
} // namespace kxzfilepage

KXW_REGISTER_RESOURCES(KxZFilePage)
{
    using namespace kxzfilepage;
    r.AddString(QStringLiteral(KXW_MODULE_NAME), kViewTip, QStringLiteral("Datei ansehen (F3)"));
    r.AddString(QStringLiteral(KXW_MODULE_NAME), kEditTip, QStringLiteral("Datei bearbeiten (F4)"));
    KxCommandIcons::Register(r, QStringLiteral(KXW_MODULE_NAME),
                             {{kViewIcon, "edit-find"}, {kEditIcon, "accessories-text-editor"}});
}

KxZFilePage::KxZFilePage(unsigned templateId, const Controls& controls)
    : KxPropertyPage(templateId), m_controls(controls)
{
}

// Static, so that a template can be built without a page object. The report box is not made here
// although DoDataExchange expects it under controls.report; the device's page has to add it.
kxw::Dlg KxZFilePage::Template(unsigned templateId, const Controls& controls)
{
    kxw::Dlg d(templateId, u"Dateien");
    d.font(u"Microsoft Sans Serif", 8).size(262, 150)
        .label(-1, u"Messwertdatei(en)")
        .edit(controls.input, QString(), kxw::tpl::Style(kxw::ws::EsReadOnly))
        .button(controls.view, u"View")
        .button(controls.edit, u"Edit")
        .label(controls.type, QString())
        .label(-1, u"Z-Datei")
        .edit(controls.zFile)
        .button(controls.choose, u"&Z-Datei...")
        .radio(controls.overwrite, u"&Überschreiben", kxw::tpl::Group | kxw::tpl::TabStop)
        .radio(controls.append, u"&Anhängen");
    return d;
}

bool KxZFilePage::OnInitDialog()
{
    m_append = 0;
    if (!keepsReport)
        report = 1;
    m_inputText = KxZFileTargetUi::InputListText(files);
    // Input text and proposal must be ready before the base class's OnInitDialog, whose data
    // exchange copies them into the controls.
    zFile = KxZFileTargetUi::ProposedZFile(files);
    // The first exchange writes the Z-file edit too; its change is no user's.
    m_initialised = false;
    KxPropertyPage::OnInitDialog();
    writeMode = 4;
    // Needs the controls, so it runs after the exchange; it starts from mode 4 and the proposed
    // name.
    UpdateWriteMode();
    m_initialised = true;
    const struct
    {
        int id;
        unsigned icon;
        unsigned tip;
    } buttons[] = {{m_controls.view, kxzfilepage::kViewIcon, kxzfilepage::kViewTip},
                   {m_controls.edit, kxzfilepage::kEditIcon, kxzfilepage::kEditTip}};
    for (const auto& button : buttons) {
        kxw::Wnd* window = GetDlgItem(button.id);
        auto* widget = window ? qobject_cast<QAbstractButton*>(window->GetWidget()) : nullptr;
        if (!widget)
            continue;
        const QIcon icon = KxCommandIcons::Icon(button.icon);
        // Without an icon the button keeps its text, so it is never left blank.
        if (!icon.isNull()) {
            // The picture stands for the button's text, which becomes its accessible name.
            widget->setAccessibleName(widget->text());
            widget->setIcon(icon);
            widget->setText(QString());
        }
        widget->setToolTip(kxw::LoadString(button.tip));
    }
    return true;
}

void KxZFilePage::DoDataExchange(kxw::DataExchange& dx)
{
    KxPropertyPage::DoDataExchange(dx);
    kxw::DDX_Text(dx, m_controls.input, m_inputText);
    kxw::DDX_Text(dx, m_controls.type, typeText);
    kxw::DDX_Text(dx, m_controls.zFile, zFile);
    // The index counts from the first radio button of the group: 0 is overwrite, 1 is append.
    kxw::DDX_Radio(dx, m_controls.overwrite, m_append);
    kxw::DDX_Check(dx, m_controls.report, report);
}

bool KxZFilePage::OnKillActive()
{
    if (!KxPropertyPage::OnKillActive())
        return false;
    // m_append is current only after the base class has accepted the page, so the mode is derived
    // here: 1 gives 5, 0 gives 4.
    writeMode = m_append ? 5 : 4;
    return true;
}

void KxZFilePage::UpdateWriteMode()
{
    KxZFileTargetUi::UpdateWriteMode(*this, m_controls.overwrite, m_controls.append, zFile, writeMode, m_append);
}

void KxZFilePage::OnChangeZFile()
{
    // UpdateData fetches the typed name into zFile, which UpdateWriteMode then examines.
    if (!m_initialised || !UpdateData(true))
        return;
    UpdateWriteMode();
}

void KxZFilePage::OnZFile()
{
    // The typed name is fetched first so that the choice starts from what the edit shows; a
    // cancelled choice changes nothing further here.
    if (!UpdateData(true) ||
        !KxZFileTargetUi::Choose(this, kxw::LoadString(m_controls.chooseTitle), zFile, writeMode))
        return;
    // Remembered so that OverwriteAnswered can tell this name from one typed later, for which the
    // question has not been asked.
    m_chosenZFile = zFile;
    UpdateData(false);
    UpdateWriteMode();
}

bool KxZFilePage::OverwriteAnswered() const
{
    return KxZFileTargetUi::OverwriteAnswered(m_chosenZFile, zFile, writeMode);
}

void KxZFilePage::OnView()
{
    // The last argument tells the two commands apart: 1 for viewing, 0 in OnEdit for editing.
    KxZFileTargetUi::ShowFirstFile(this, files, 1);
}

void KxZFilePage::OnEdit()
{
    KxZFileTargetUi::ShowFirstFile(this, files, 0);
}
