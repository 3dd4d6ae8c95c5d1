#include "gps/ui/KxGpsFieldbookPage1.h"

#include "fieldrep/KxGpsType.h"
#include "fieldrep/ui/KxFieldFileChoice.h"

#include "platform/KxDataExchange.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"

namespace kxgpsfieldbookpage1
{
constexpr int kTemplate = 21600, kFileButton = 21601, kPath = 21542;
} // namespace kxgpsfieldbookpage1

KXW_REGISTER_RESOURCES(KxGpsFieldbookPage1)
{
    using namespace kxgpsfieldbookpage1;
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), kxw::Dlg(kTemplate, u"Datei")
                                                     .font(u"Microsoft Sans Serif", 8)
                                                     .size(262, 130)
                                                     .button(kFileButton, u"&Messdatei...")
                                                     .at(7, 8, 60, 14)
                                                     .edit(kPath, QString(), kxw::tpl::Style(kxw::ws::EsReadOnly))
                                                     .at(72, 9, 182, 12));
}

KXW_MAP(KxGpsFieldbookPage1, KxPropertyPage)
    .onControl(kxm::BN_CLICKED, kxgpsfieldbookpage1::kFileButton, &KxGpsFieldbookPage1::OnChooseFile);

KxGpsFieldbookPage1::KxGpsFieldbookPage1() : KxPropertyPage(kxgpsfieldbookpage1::kTemplate) {}

KxGpsFieldbookPage1::~KxGpsFieldbookPage1() = default;

bool KxGpsFieldbookPage1::OnInitDialog()
{
    // The path is shown read-only by its template: it changes only through the file choice.
    return KxPropertyPage::OnInitDialog();
}

void KxGpsFieldbookPage1::DoDataExchange(kxw::DataExchange& dx)
{
    KxPropertyPage::DoDataExchange(dx);
    kxw::DDX_Text(dx, kxgpsfieldbookpage1::kPath, m_path);
}

void KxGpsFieldbookPage1::SetFile(const QString& path, unsigned type)
{
    const KxGpsType types;
    m_type = type;
    m_path = path;
    m_typeText = types.GetDescription(types.GetIndex(type));
    if (IsWindow()) UpdateData(false);
}

void KxGpsFieldbookPage1::OnChooseFile()
{
    QString path = m_path;
    unsigned type = m_type;
    if (KxFieldFileChoice::Choose(this, KxGpsType(), kxgpsfieldbookpage1::kTemplate, 21061, path, type))
        SetFile(path, type);
}
