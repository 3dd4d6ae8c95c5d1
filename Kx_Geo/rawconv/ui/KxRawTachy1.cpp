#include "rawconv/ui/KxRawTachy1.h"

#include "rawconv/ui/KxZFileTargetUi.h"

#include "framework/ui/KxTextView.h"
#include "platform/KxDataExchange.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"

namespace kxrawtachy1
{
constexpr int kView = 5622, kEdit = 5623;
constexpr int kInput = 5711, kType = 5712, kChoose = 5713, kZFile = 5714, kOverwrite = 5715, kAppend = 5716,
              kOptionFirst = 5717, kReport = 5721;
} // namespace kxrawtachy1

KXW_REGISTER_RESOURCES(KxRawTachy1)
{
    using namespace kxrawtachy1;
    kxw::Dlg d(5710, u"Dateien");
    d.font(u"Microsoft Sans Serif", 8).size(262, 150)
        .label(-1, u"Messwertdatei(en)")
        .edit(kInput, QString(), kxw::tpl::Style(kxw::ws::EsReadOnly))
        .button(kView, u"View")
        .button(kEdit, u"Edit")
        .label(kType, QString())
        .label(-1, u"Z-Datei")
        .edit(kZFile)
        .button(kChoose, u"&Z-Datei...")
        .radio(kOverwrite, u"&Überschreiben", kxw::tpl::Group | kxw::tpl::TabStop)
        .radio(kAppend, u"&Anhängen")
        .check(kOptionFirst, QString(), kxw::tpl::Group | kxw::tpl::TabStop);
    for (int i = 1; i < 4; ++i)
        d.check(kOptionFirst + i, QString());
    d.check(kReport, u"&Protokoll erstellen");
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
    r.AddString(QStringLiteral(KXW_MODULE_NAME), 5712, QStringLiteral("Zwischenspeichern auf Z-Datei"));
}

KXW_MAP(KxRawTachy1, KxPropertyPage)
    .onControl(kxm::BN_CLICKED, kxrawtachy1::kChoose, &KxRawTachy1::OnZFile)
    .onControl(kxm::EN_CHANGE, kxrawtachy1::kZFile, &KxRawTachy1::OnChangeZFile)
    .onControl(kxm::BN_CLICKED, kxrawtachy1::kView, &KxRawTachy1::OnView)
    .onControl(kxm::BN_CLICKED, kxrawtachy1::kEdit, &KxRawTachy1::OnEdit)
    // F3 and F4 of the sheet's accelerators (commands, not the notifications of the input field 5711).
    .onCommand(5710, &KxRawTachy1::OnView)
    .onCommand(5711, &KxRawTachy1::OnEdit);

KxRawTachy1::KxRawTachy1() : KxPropertyPage(5710)
{
}

bool KxRawTachy1::OnInitDialog()
{
    using namespace kxrawtachy1;
    m_append = 0;
    m_inputText = KxZFileTargetUi::InputListText(files);
    zFile = KxZFileTargetUi::ProposedZFile(files);
    m_initialised = false;
    KxPropertyPage::OnInitDialog();
    writeMode = 4;
    UpdateWriteMode();
    for (int i = 0; i < 4; ++i) {
        if (kxw::Wnd* option = GetDlgItem(kOptionFirst + i)) {
            option->SetWindowText(optionCaptions[i]);
            option->ShowWindow(optionCaptions[i].isEmpty() ? kxm::SW_HIDE : kxm::SW_SHOW);
        }
    }
    m_initialised = true;
    return true;
}

void KxRawTachy1::DoDataExchange(kxw::DataExchange& dx)
{
    using namespace kxrawtachy1;
    KxPropertyPage::DoDataExchange(dx);
    kxw::DDX_Text(dx, kInput, m_inputText);
    kxw::DDX_Text(dx, kType, typeText);
    kxw::DDX_Text(dx, kZFile, zFile);
    kxw::DDX_Radio(dx, kOverwrite, m_append);
    for (int i = 0; i < 4; ++i)
        kxw::DDX_Check(dx, kOptionFirst + i, optionStates[i]);
    kxw::DDX_Check(dx, kReport, report);
}

bool KxRawTachy1::OnKillActive()
{
    if (!KxPropertyPage::OnKillActive())
        return false;
    writeMode = m_append ? 5 : 4;
    return true;
}

void KxRawTachy1::UpdateWriteMode()
{
    KxZFileTargetUi::UpdateWriteMode(*this, kxrawtachy1::kOverwrite, kxrawtachy1::kAppend, zFile, writeMode,
                                     m_append);
}

void KxRawTachy1::OnChangeZFile()
{
    // The first exchange writes the edit too; its change is no user's.
    if (!m_initialised || !UpdateData(true))
        return;
    UpdateWriteMode();
}

void KxRawTachy1::OnZFile()
{
    if (!UpdateData(true) || !KxZFileTargetUi::Choose(this, kxw::LoadString(5712), zFile, writeMode))
        return;
    UpdateData(false);
    UpdateWriteMode();
}

void KxRawTachy1::ShowFile(int viewOnly)
{
    if (files.isEmpty())
        return;
    KxTextView view(QString(), viewOnly, this, KxTextView::kAllControls, 0, 0);
    view.LoadFile(files.first());
    view.DoModal(0);
}

void KxRawTachy1::OnView()
{
    ShowFile(1);
}

void KxRawTachy1::OnEdit()
{
    ShowFile(0);
}
