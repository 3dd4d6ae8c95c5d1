// KxNASFileLoadPage3: the line page of the NAS import wizard.

#include "nas/ui/KxNASFileLoadPage3.h"

#include "nas/ui/KxNASFileList.h"
#include "nas/ui/KxNASFileLoadDlg.h"
#include "nas/ui/KxNASFileLoadFuncsDlg.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxTrace.h"

KXW_REGISTER_RESOURCES(KxNASFileLoadPage3)
{
    using P = KxNASFileLoadPage3;
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), kxw::Dlg(P::kTemplateId, QString::fromUtf8("Linien + Flächen"))
                                                     .font(u"Microsoft Sans Serif", 8)
                                                     .size(316, 224)
                                                     .placeholder(P::kList, kxw::Kind::ListView)
                                                     .at(7, 7, 302, 170)
                                                     .label(P::kClassLabel, u"Klasse")
                                                     .at(7, 184, 30, 8)
                                                     .edit(P::kClass, u"", kxw::Opt{kxw::ws::EsReadOnly, 0})
                                                     .at(40, 182, 110, 12)
                                                     .dropList(P::kType)
                                                     .at(155, 182, 154, 120)
                                                     .check(P::kSwitch, u"")
                                                     .at(7, 203, 10, 10)
                                                     .button(P::kButton, u"&Funktionen...")
                                                     .at(20, 201, 70, 14)
                                                     .label(P::kHiddenLabel, u"", kxw::tpl::Hidden)
                                                     .at(95, 203, 214, 8));
}

KXW_MAP(KxNASFileLoadPage3, KxNASFileClassPage)
    .onControl(kxm::BN_CLICKED, KxNASFileLoadPage3::kSwitch, &KxNASFileLoadPage3::OnUseFunctions)
    .onControl(kxm::BN_CLICKED, KxNASFileLoadPage3::kButton, &KxNASFileLoadPage3::OnFunctions);

KxNASFileLoadPage3::KxNASFileLoadPage3(KxNASFileLoadDlg& dialog)
    : KxNASFileClassPage(dialog, kTemplateId, dialog.Decision().lineClasses, QString::fromUtf8("\u00a5L")),
      m_functions(dialog.Decision().lineFunctions)
{
}

KxNASFileLoadPage3::~KxNASFileLoadPage3()
{
    kxw::Trace(QStringLiteral("KxNASFileLoadPage3.Destructor"));
}

void KxNASFileLoadPage3::DoDataExchange(kxw::DataExchange& dx)
{
    KxNASFileClassPage::DoDataExchange(dx);
    kxw::DDX_Check(dx, kSwitch, m_useFunctions);
}

void KxNASFileLoadPage3::InitBands()
{
    AddResizingCtrl(AddResizingBand(2), kList, 2);
    const int type = AddResizingBand(0);
    AddResizingCtrl(type, kClassLabel, 0);
    AddResizingCtrl(type, kClass, 0);
    AddResizingCtrl(type, kType, 2);
    const int functions = AddResizingBand(0);
    AddResizingCtrl(functions, kSwitch, 0);
    AddResizingCtrl(functions, kButton, 0);
    AddResizingCtrl(functions, kHiddenLabel, 2);
}

void KxNASFileLoadPage3::RegisterMoreKeys()
{
    m_dialog.LoadINI(QStringLiteral("USEFUNCS"), &m_useFunctions);
}

bool KxNASFileLoadPage3::OnInitDialog()
{
    InitBands();
    const bool result = KxNASFileClassPage::OnInitDialog();
    QStringList names = ClassNames();
    names.sort();
    FillTypes(names);
    CreateClassList(3, 2, 1);
    if (m_list) m_list->AllowSelMenu(1, nullptr);
    LoadClassSettings();
    FillClassList();
    OnClassSelChanged();
    if (m_functions.isEmpty()) m_useFunctions = 0;
    if (kxw::Wnd* button = GetDlgItem(kButton)) button->EnableWindow(m_useFunctions != 0);
    if (m_useFunctions) TakeStoredFunctions();
    UpdateData(false);
    return result;
}

void KxNASFileLoadPage3::TakeStoredFunctions()
{
    KxNASFileLoadFuncsDlg functions(m_list.get(), m_functions, m_dialog.Decision().objectTypes);
    functions.LoadSettings();
    functions.Apply();
}

void KxNASFileLoadPage3::OnUseFunctions()
{
    m_useFunctions = GetCheckOf(kSwitch) ? 1 : 0;
    if (kxw::Wnd* button = GetDlgItem(kButton)) button->EnableWindow(m_useFunctions != 0);
    if (m_useFunctions) TakeStoredFunctions();
}

void KxNASFileLoadPage3::OnFunctions()
{
    KxNASFileLoadFuncsDlg functions(m_list.get(), m_functions, m_dialog.Decision().objectTypes, this);
    functions.DoModal();
}

void KxNASFileLoadPage3::HandOverMore()
{
    m_useFunctions = GetCheckOf(kSwitch) ? 1 : 0;
    if (!m_useFunctions) return;
    for (const QString& entry : m_functions)
        if (entry.contains(u'|') && entry.section(u'|', 0, 0).toInt() == 1)
            m_out.append(entry.section(u'|', 1, 2));
}
