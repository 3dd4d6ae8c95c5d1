// KxCoreApp: the standard report template for the angle unit.

#include "app/KxCoreApp.h"

#include "app/KxReports.h"
#include "files/KxFileAPI.h"
#include "files/KxFolders.h"
#include "framework/KxQueryBox.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "reports/KxTplData.h"

namespace
{
constexpr unsigned kHelpTemplates = 5070;
constexpr unsigned kPictureError = 1090;
constexpr unsigned kPictureInfo = 1055;

struct TemplateString
{
    unsigned id;
    const char* text;
};

// The order of the %s marks must match the arguments that CopyTpl passes to QueryBox: 5095 takes
// label, source, target; 5096 takes label, target; but 5097 takes target first and then label.
const TemplateString kStrings[] = {
    {5093, "Gon"},
    {5094, "Altgrad"},
    {5095, "Die Listenvorlage kann nicht auf '%s' umgestellt werden, da die Datei %s nicht gefunden wurde.\n\n"
           "Bitte ändern Sie die Listenvorlage %s manuell."},
    {5096, "Die Listenvorlage kann nicht auf '%s' umgestellt werden, da die Listenvorlage %s nicht verändert "
           "werden kann.\n\nBitte ändern Sie die Listenvorlage manuell."},
    {5097, "Die Standard-Listenvorlage %s wurde auf '%s' umgestellt.\n\nSoweit einzelne Abschnitte der Vorlage "
           "individuell bearbeitet wurden, kann die Umstellung nicht automatisch durchgeführt werden."},
};

void RegisterStrings(kxw::ResourceRegistry& registry)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    for (const TemplateString& s : kStrings)
        registry.AddString(module, static_cast<int>(s.id), QString::fromUtf8(s.text));
}

QString Text(unsigned id)
{
    QString text;
    kxw::StringTable::Load(id, text);
    return text;
}

const QString& Module()
{
    static const QString module = QStringLiteral("CoreApp");
    return module;
}

/// Whether the target exists with the size and time of the source (a copy made earlier).
bool IsSameCopy(const QString& source, const QString& target)
{
    // The first call serves only to fetch the size and time of the source; its result is ignored.
    // The second compares the target with these two values, so equality is judged without reading
    // the contents.
    double size = 0;
    double time = 0;
    KxFileAPI::IsDifferentFile(source, -1, -1, &size, &time);
    return KxFileAPI::IsExisting(target) && !KxFileAPI::IsDifferentFile(target, size, time);
}
} // namespace

KXW_RESOURCES(RegisterStrings);

// Answers 1 when the target is in place, whether copied now or found up to date, and 0 when there
// are no folders, the source is missing or empty, or the copy fails. `force` copies even over a
// matching target; `report` only controls the success message, as errors are shown regardless.
int KxCoreApp::CopyTpl(unsigned unit, int force, int report)
{
    KxFolders* folders = GetFolders();
    if (!folders)
        return 0;
    // Unit 2 selects the gon template and every other value the degree one. The label below
    // repeats the same test, so both must change together.
    const QString source = folders->GetExeFolder(1) + (unit == 2 ? QStringLiteral("ORTELA.GON") : QStringLiteral("ORTELA.DEG"));
    const QString label = Text(unit == 2 ? 5093 : 5094);
    const QString target = KxTplData::StandardCopyPath(this);
    Trace("CoreApp.CopyTpl: Unit=%d Source=%s Target=%s", static_cast<int>(unit), source, target);
    // The size is a floating-point number, so the limit of 0.5 separates an empty file (0) from
    // one with at least one byte.
    if (KxFileAPI::SizeOf(source) < 0.5) {
        QueryBox(Module(), kHelpTemplates, kPictureError, 0, 5095u, label, source, target);
        return 0;
    }
    // A matching target ends the call without a message and leaves the report writer's template
    // data alone.
    if (!force && IsSameCopy(source, target))
        return 1;
    if (!KxFileAPI::CopyTheFile(source, target, 4, 0, 0)) {
        QueryBox(Module(), kHelpTemplates, kPictureError, 0, 5096u, label, target);
        return 0;
    }
    if (report)
        QueryBox(Module(), kHelpTemplates, kPictureInfo, 0, 5097u, target, label);
    // Reached only after the file has really been replaced. No report writer is created for this;
    // without one there is nothing to drop.
    if (m_pReports)
        m_pReports->DeleteTplData();
    return 1;
}
