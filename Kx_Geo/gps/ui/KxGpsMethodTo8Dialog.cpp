#include "gps/ui/KxGpsMethodTo8Dialog.h"

#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"

KXW_REGISTER_RESOURCES(KxGpsMethodTo8Dialog)
{
    using namespace kxw::tpl;
    using D = KxGpsMethodTo8Dialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    const std::pair<unsigned, const char16_t*> templates[] = {
        {D::kSumTemplateId, u"Basislinien von GeoGenius SUM laden"},
        {D::kSsfTemplateId, u"Basislinien von Trimble-SSF laden"}};
    for (const auto& [id, caption] : templates) {
        kxw::Dlg d(id, caption);
        d.group(-1, u"Methode").at(6, 4, 268, 26);
        d.radio(D::kOptimal, u"&Optimale Lösung", Group | TabStop).at(12, 15, 100, 10);
        d.radio(D::kWeightedMean, u"&Gewichtetes Mittel").at(120, 15, 100, 10);
        d.end();
        KxGpsFormatDialog::AddCommonControls(d, 32);
        r.AddDialog(module, d);
    }
}

const QString& KxGpsMethodTo8Dialog::MethodKey()
{
    static const QString key = QStringLiteral("METHOD");
    return key;
}

KxGpsMethodTo8Dialog::KxGpsMethodTo8Dialog(const QStringList& sources, unsigned templateId, kxw::Wnd* parent)
    : KxGpsFormatDialog(sources, templateId, 0, parent)
{}

KxGpsFormatOptions KxGpsMethodTo8Dialog::Options() const
{
    KxGpsFormatOptions options = KxGpsFormatDialog::Options();
    options.values.insert(MethodKey(), m_method);
    return options;
}

bool KxGpsMethodTo8Dialog::OnInitDialog()
{
    m_method = 0;
    LoadINI(MethodKey(), &m_method); // bound with the base's section
    const bool done = KxGpsFormatDialog::OnInitDialog();
    if (m_method < 0 || m_method > 1) {
        m_method = 0;
        UpdateData(false);
    }
    return done;
}

void KxGpsMethodTo8Dialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxGpsFormatDialog::DoDataExchange(dx);
    kxw::DDX_Radio(dx, kOptimal, m_method);
}

void KxGpsMethodTo8Dialog::OnOK()
{
    if (!UpdateData(true) || !CheckTarget()) return;
    TakeMode();
    SaveINI(1);
    EndDialog(IDOK);
}
