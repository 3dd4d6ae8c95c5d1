#include "rawconv/ui/KxRawTachy1.h"

#include "platform/KxDataExchange.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"

namespace kxrawtachy1
{
constexpr int kView = 5622, kEdit = 5623;
constexpr int kInput = 5711, kType = 5712, kChoose = 5713, kZFile = 5714, kOverwrite = 5715, kAppend = 5716,
              kOptionFirst = 5717, kReport = 5721;
constexpr unsigned kChooseTitle = 5712;
constexpr KxZFilePage::Controls kControls{kView, kEdit, kChoose, kInput, kType, kZFile, kOverwrite, kAppend, kReport,
                                        kChooseTitle};
} // namespace kxrawtachy1

KXW_REGISTER_RESOURCES(KxRawTachy1)
{
    using namespace kxrawtachy1;
    kxw::Dlg d = KxZFilePage::Template(5710, kControls);
    d.check(kOptionFirst, QString(), kxw::tpl::Group | kxw::tpl::TabStop);
    for (int i = 1; i < 4; ++i)
        d.check(kOptionFirst + i, QString());
    d.check(kReport, u"&Protokoll erstellen");
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
    r.AddString(QStringLiteral(KXW_MODULE_NAME), kChooseTitle, QStringLiteral("Zwischenspeichern auf Z-Datei"));
}

KXW_MAP(KxRawTachy1, KxZFilePage)
    .onControl(kxm::BN_CLICKED, kxrawtachy1::kChoose, &KxRawTachy1::OnZFile)
    .onControl(kxm::EN_CHANGE, kxrawtachy1::kZFile, &KxRawTachy1::OnChangeZFile)
    .onControl(kxm::BN_CLICKED, kxrawtachy1::kView, &KxRawTachy1::OnView)
    .onControl(kxm::BN_CLICKED, kxrawtachy1::kEdit, &KxRawTachy1::OnEdit)
    // F3 and F4 of the sheet's accelerators (commands, not the notifications of the input field 5711).
    .onCommand(5710, &KxRawTachy1::OnView)
    .onCommand(5711, &KxRawTachy1::OnEdit);

KxRawTachy1::KxRawTachy1() : KxZFilePage(5710, kxrawtachy1::kControls)
{
}

bool KxRawTachy1::OnInitDialog()
{
    KxZFilePage::OnInitDialog();
    for (int i = 0; i < 4; ++i) {
        if (kxw::Wnd* option = GetDlgItem(kxrawtachy1::kOptionFirst + i)) {
            option->SetWindowText(optionCaptions[i]);
            option->ShowWindow(optionCaptions[i].isEmpty() ? kxm::SW_HIDE : kxm::SW_SHOW);
        }
    }
    return true;
}

void KxRawTachy1::DoDataExchange(kxw::DataExchange& dx)
{
    KxZFilePage::DoDataExchange(dx);
    for (int i = 0; i < 4; ++i)
        kxw::DDX_Check(dx, kxrawtachy1::kOptionFirst + i, optionStates[i]);
}
