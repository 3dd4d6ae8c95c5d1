// KxCoreApp: the standard report template for the angle unit and the project's template for the
// laboratory precision.

#include "app/ui/KxCoreApp.h"

#include "app/KxReports.h"
#include "files/KxFileAPI.h"
#include "files/KxFolders.h"
#include "framework/ui/KxQueryBox.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "app/KxTplData.h"

namespace
{
constexpr unsigned kHelpTemplates = 5070;
constexpr unsigned kHelpPrecision = 5120;
constexpr unsigned kPictureError = 1090;
constexpr unsigned kPictureInfo = 1055;

const kxw::ResourceRegistry::StringEntry kStrings[] = {
    {5093, "Gon"},
    {5094, "Altgrad"},
    {5095, "Die Listenvorlage kann nicht auf '%s' umgestellt werden, da die Datei %s nicht gefunden wurde.\n\n"
           "Bitte ändern Sie die Listenvorlage %s manuell."},
    {5096, "Die Listenvorlage kann nicht auf '%s' umgestellt werden, da die Listenvorlage %s nicht verändert "
           "werden kann.\n\nBitte ändern Sie die Listenvorlage manuell."},
    {5097, "Die Standard-Listenvorlage %s wurde auf '%s' umgestellt.\n\nSoweit einzelne Abschnitte der Vorlage "
           "individuell bearbeitet wurden, kann die Umstellung nicht automatisch durchgeführt werden."},
    {5120, "Standard-Genauigkeit|Labor-Genauigkeit"},
    {5126, "Die lokale Listenvorlage %s wurde auf '%s' umgestellt."},
    {5127, "Die lokale Listenvorlage %s wurde gelöscht."},
};

void RegisterStrings(kxw::ResourceRegistry& registry)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    registry.AddStrings(module, kStrings);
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
    double size = 0;
    double time = 0;
    KxFileAPI::IsDifferentFile(source, -1, -1, &size, &time);
    return KxFileAPI::IsExisting(target) && !KxFileAPI::IsDifferentFile(target, size, time);
}

enum class CopyResult { Copied, Kept, Failed };

/// Copies a template variant over the target; a missing or empty source (5095) and a target that
/// cannot be replaced (5096) are told once. Unless `force`, a copy equal to its source is kept.
CopyResult CopyVariant(const QString& source, const QString& target, const QString& label, unsigned helpId,
                       bool force)
{
    if (KxFileAPI::SizeOf(source) < 0.5) {
        QueryBox(Module(), helpId, kPictureError, 0, 5095u, label, source, target);
        return CopyResult::Failed;
    }
    if (!force && IsSameCopy(source, target))
        return CopyResult::Kept;
    // The old copy goes silently first, so that a failure is told once, by the message below.
    const bool replaceable =
        !KxFileAPI::IsExisting(target) || KxFileAPI::DeleteTheFile(target, 0, 0, KxFeedback::Default());
    if (!replaceable || !KxFileAPI::CopyTheFile(source, target, 4, 0, 0, KxFeedback::Default())) {
        QueryBox(Module(), helpId, kPictureError, 0, 5096u, label, target);
        return CopyResult::Failed;
    }
    return CopyResult::Copied;
}
} // namespace

KXW_REGISTER_RESOURCES(KxCoreAppTemplates)
{
    RegisterStrings(r);
}

int KxCoreApp::CopyTpl(unsigned unit, int force, int report)
{
    KxFolders* folders = GetFolders();
    if (!folders)
        return 0;
    const QString source = folders->GetExeFolder(1) + (unit == 2 ? QStringLiteral("ORTELA.GON") : QStringLiteral("ORTELA.DEG"));
    const QString label = Text(unit == 2 ? 5093 : 5094);
    const QString target = KxTplData::StandardCopyPath(ProgramServices());
    Trace("CoreApp.CopyTpl: Unit=%d Source=%s Target=%s", static_cast<int>(unit), source, target);
    const CopyResult copied = CopyVariant(source, target, label, kHelpTemplates, force != 0);
    if (copied != CopyResult::Copied)
        return copied == CopyResult::Kept ? 1 : 0;
    if (report)
        QueryBox(Module(), kHelpTemplates, kPictureInfo, 0, 5097u, target, label);
    if (KxReports* reports = ExistingReports())
        reports->DeleteTplData();
    return 1;
}

int KxCoreApp::CopyTplPrecise(bool toLaboratory, bool force, bool report)
{
    KxFolders* folders = GetFolders();
    if (!folders)
        return 0;
    QString language = QStringLiteral("GER");
    GetLanguage(language);
    const QString source = folders->GetExeFolder(1) + QStringLiteral("ORTELA.PRC");
    const QString target = folders->GetCurFolder(0, 1) + QStringLiteral("ORTELA.") + language;
    const QString label = Text(5120).section(u'|', 1, 1);
    Trace("CoreApp.CopyTplPrecise: Laboratory=%d Source=%s Target=%s", static_cast<int>(toLaboratory), source,
          target);
    if (toLaboratory) {
        const CopyResult copied = CopyVariant(source, target, label, kHelpPrecision, force);
        if (copied != CopyResult::Copied)
            return copied == CopyResult::Kept ? 1 : 0;
        if (report)
            QueryBox(Module(), kHelpPrecision, kPictureInfo, 0, 5126u, target, label);
    } else {
        // Without a laboratory copy there is nothing to take back: the project keeps its templates.
        if (!KxFileAPI::IsExisting(target))
            return 0;
        if (!force && IsSameCopy(source, target))
            return 1;
        if (!KxFileAPI::DeleteTheFile(target, 0, 0, KxFeedback::Default())) {
            QueryBox(Module(), kHelpPrecision, kPictureError, 0, 5096u, label, target);
            return 0;
        }
        if (report)
            QueryBox(Module(), kHelpPrecision, kPictureInfo, 0, 5127u, target);
    }
    if (KxReports* reports = ExistingReports())
        reports->DeleteTplData();
    return 1;
}
