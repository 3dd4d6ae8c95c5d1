/*
 * Gives the core's computations one shared access point and keeps its settings, report writer and
 * precision tables behind it. Callers go through Get(), which follows a single process-wide
 * pointer set by Install(). Reading or changing a setting first passes the index check and then
 * LoadSettings(), which does its work only while m_settingsLoaded is 0; SaveSettings() clears that
 * flag again. The report writer is likewise made on demand, through a virtual function that the
 * default object overrides.
 */
#include "app/KxCoreServices.h"

#include "app/KxReports.h"
#include "platform/KxTrace.h"
#include "utilities/KxServices.h"

namespace
{
KxCoreServices* g_installedCoreServices = nullptr;

constexpr unsigned kCoreQuantities = 6;
// First index: precision level (0 or 1); second: quantity. Both tables must stay in step: quantity
// 1 at level 0 has 5 decimals, a last unit of 1e-5, and so the tolerance 5e-6.
constexpr int kCoreDecimals[2][kCoreQuantities] = {{4, 5, 4, 5, 5, 4}, {6, 6, 6, 6, 6, 4}};
constexpr double kCoreTolerances[2][kCoreQuantities] = {{5e-5, 5e-6, 5e-5, 5e-6, 5e-6, 5e-5},
                                                        {5e-7, 5e-7, 5e-7, 5e-7, 5e-7, 5e-5}};

/// The core services without a running core application: default settings, no report writer.
class KxDefaultCoreServices : public KxCoreServices
{
protected:
    std::unique_ptr<KxReports> CreateReports() override { return nullptr; }
};
} // namespace

KxCoreServices::KxCoreServices() = default;

KxCoreServices::~KxCoreServices() = default;

KxCoreServices& KxCoreServices::Get()
{
    static KxDefaultCoreServices defaults;
    return g_installedCoreServices ? *g_installedCoreServices : defaults;
}

KxCoreServices* KxCoreServices::Install(KxCoreServices* services)
{
    // The pointer is not owned. The caller gets the previous one back so that it can restore it,
    // and must install another before its object dies.
    KxCoreServices* previous = g_installedCoreServices;
    g_installedCoreServices = services;
    return previous;
}

bool KxCoreServices::IsInstalled()
{
    return g_installedCoreServices != nullptr;
}

bool KxCoreServices::CheckIndex(unsigned index, unsigned count, const char* what)
{
    // The index is unsigned, so a negative argument fails here too: -1 becomes a huge number far
    // above the count.
    if (index < count) return true;
    kxw::Trace(QStringLiteral("CoreApp.%s: index %d outside 0 to %d"), QString::fromLatin1(what),
               static_cast<int>(index), static_cast<int>(count) - 1);
    return false;
}

KxServices& KxCoreServices::ProgramServices()
{
    return KxServices::Get();
}

int KxCoreServices::LoadSettings()
{
    if (m_settingsLoaded) return m_settingsLoaded;
    m_settings.Load(ProgramServices().GetPersist());
    // The flag is set before OfferedMask() runs, so a setting read from in there would find the
    // table loaded instead of starting the load again. The mask must follow Load(), which clears
    // all texts.
    m_settingsLoaded = 1;
    m_settings.SetText(kOfferedMask, OfferedMask());
    return m_settingsLoaded;
}

int KxCoreServices::GetSetting(unsigned index)
{
    if (!CheckIndex(index, KxCoreSettings::kCount, "GetSetting")) return 0;
    LoadSettings();
    return m_settings.GetValue(static_cast<int>(index));
}

int KxCoreServices::GetSetting(unsigned index, QString& text)
{
    text.clear();
    if (!CheckIndex(index, KxCoreSettings::kCount, "GetSetting")) return 0;
    LoadSettings();
    text = m_settings.GetText(static_cast<int>(index));
    return m_settings.GetValue(static_cast<int>(index));
}

void KxCoreServices::SetSetting(int value, unsigned index)
{
    if (!CheckIndex(index, KxCoreSettings::kCount, "SetSetting")) return;
    LoadSettings();
    m_settings.SetValue(static_cast<int>(index), value);
}

int KxCoreServices::SaveSettings()
{
    // An unloaded table holds no changes to write, since SetSetting() loads it before it stores a
    // value.
    if (!m_settingsLoaded) return 1;
    m_settings.Save(ProgramServices().GetPersist());
    m_settingsLoaded = 0;
    return 1;
}

KxReports* KxCoreServices::GetReports(int create)
{
    // Only exactly 1 creates a writer. If CreateReports() gives null, as in the default object,
    // the next such request tries again.
    if (!m_pReports && create == 1) m_pReports = CreateReports();
    return m_pReports.get();
}

std::unique_ptr<KxReports> KxCoreServices::CreateReports()
{
    auto reports = std::make_unique<KxReports>();
    // The feedback is handed over once, at creation; a later SetFeedback() doesn't reach a writer
    // that already exists.
    reports->SetFeedback(m_pFeedback);
    return reports;
}

int KxCoreServices::GetDecimals(unsigned quantity)
{
    if (!CheckIndex(quantity, kCoreQuantities, "GetDecimals")) return 0;
    return kCoreDecimals[m_nPrecision ? 1 : 0][quantity];
}

double KxCoreServices::GetTolerance(unsigned quantity, int tenth)
{
    if (!CheckIndex(quantity, kCoreQuantities, "GetTolerance")) return 0.0;
    return ToleranceAt(m_nPrecision, quantity, tenth);
}

double KxCoreServices::ToleranceAt(int level, unsigned quantity, int tenth)
{
    if (quantity >= kCoreQuantities) return 0.0;
    const double tolerance = kCoreTolerances[level ? 1 : 0][quantity];
    // For example, quantity 0 at level 0 has 5e-5, and a tenth of it is 5e-6.
    return tenth ? tolerance * 0.1 : tolerance;
}
