#include "rawconv/ui/KxNivFormat1.h"

#include "platform/KxDataExchange.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"

namespace kxnivformat1
{
constexpr int kView = 6571, kEdit = 6572, kInput = 6573, kType = 6574, kChoose = 6575, kZFile = 6576,
              kOverwrite = 6577, kAppend = 6578, kOption = 6579, kReport = 6580;
constexpr unsigned kChooseTitle = 6571;
constexpr KxZFilePage::Controls kControls{kView, kEdit, kChoose, kInput, kType, kZFile, kOverwrite, kAppend, kReport,
                                        kChooseTitle};
} // namespace kxnivformat1

KXW_REGISTER_RESOURCES(KxNivFormat1)
{
    using namespace kxnivformat1;
    kxw::Dlg d = KxZFilePage::Template(6570, kControls);
    d.check(kOption, QString(), kxw::tpl::Group | kxw::tpl::TabStop)
        .check(kReport, u"&Protokoll erstellen");
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
    r.AddString(QStringLiteral(KXW_MODULE_NAME), kChooseTitle, QStringLiteral("Zwischenspeichern auf Z-Datei"));
}

KXW_MAP(KxNivFormat1, KxZFilePage)
    .onControl(kxm::BN_CLICKED, kxnivformat1::kChoose, &KxNivFormat1::OnZFile)
    .onControl(kxm::EN_CHANGE, kxnivformat1::kZFile, &KxNivFormat1::OnChangeZFile)
    .onControl(kxm::BN_CLICKED, kxnivformat1::kView, &KxNivFormat1::OnView)
    .onControl(kxm::BN_CLICKED, kxnivformat1::kEdit, &KxNivFormat1::OnEdit)
    // F3 and F4 of the sheet's accelerators.
    .onCommand(6565, &KxNivFormat1::OnView)
    .onCommand(6566, &KxNivFormat1::OnEdit);

KxNivFormat1::KxNivFormat1()
    : KxZFilePage(6570, kxnivformat1::kControls)
{
}

bool KxNivFormat1::OnInitDialog()
{
    KxZFilePage::OnInitDialog();
    if (kxw::Wnd* option = GetDlgItem(kxnivformat1::kOption)) {
        option->SetWindowText(optionCaption);
        option->ShowWindow(optionCaption.isEmpty() ? kxm::SW_HIDE : kxm::SW_SHOW);
    }
    return true;
}

void KxNivFormat1::DoDataExchange(kxw::DataExchange& dx)
{
    KxZFilePage::DoDataExchange(dx);
    kxw::DDX_Check(dx, kxnivformat1::kOption, optionState);
}
