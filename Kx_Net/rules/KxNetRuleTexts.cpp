#include "rules/KxNetRuleTexts.h"

#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"

namespace
{
struct NetRuleString
{
    unsigned id;
    const char* text;
};

const NetRuleString kNetRuleStrings[] = {
    {28171, "The resulting standard deviation exceeds the range of %.5f ... %.1f.\n\nPlease check the parameter units."},
    {28172, "Std.error from observation storage"},
    {28173, "%s mm + %s mm x D[km]"},
    {28174, "%.2f mm"},
    {28181, "%s mgon + %s mgons / D[km]"},
    {28182, "%s \" + %s \" / D[km]"},
    {28183, "&Constant part (mgons)"},
    {28184, "&Constant part (\")"},
    {28185, "Centring &error (mgons / D[km])"},
    {28186, "Centring &error (\" / D[km])"},
    {28187, "Centring &error (mm)"},
    {28188, "%s mgon + %s (mm centring error)"},
    {28189, "%s \" + %s (mm centring error)"},
    {28190, "%s mgon"},
    {28191, "%s \""},
    {28192, "%s mm"},
    {28201, "Leveling (distances)|Leveling (setups)"},
    {28202, "General expression|Trigonometrical"},
    {28203, "Weighting of Height Differences|Weighting of Height Differences (other)"},
    {28204, "%s mm + %s mm x Sq.root (D[km])"},
    {28205, "%s mm + %s mm x Sq.root (Setups)"},
    {28206, "%s mm"},
    {28207, " + %s mm x Sq.root (D[km])"},
    {28208, " + %s mm x D[km]"},
    {28209, " + %s mm x DxD[km]"},
    {28211, "%s mgons; %s mm (ih-th); %s (refr.)"},
    {28212, "%s \"; %s mm (ih-th); %s (refr.)"},
    {28213, "Accuracy of angle (mgons)"},
    {28214, "Accuracy of angle (\")"},
    {28221, "%s mm + %s mm x Sq.root(D[km]) + %s mm x D[km] + %s mm x DxD[km] + centring accuracy Hz=%s mm Vt=%s mm."},
    {28222, "Processed accuracy x %s + centring accuracy Hz=%s mm Vt=%s mm."},
};
} // namespace

KXW_REGISTER_RESOURCES(KxNetRuleTexts)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    for (const NetRuleString& s : kNetRuleStrings)
        r.AddString(module, static_cast<int>(s.id), QString::fromUtf8(s.text));
}

QString kxnetrules::Text(unsigned id)
{
    QString text;
    kxw::StringTable::Load(id, text);
    return text;
}
