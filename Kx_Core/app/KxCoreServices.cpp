#include "app/KxCoreServices.h"

#include "app/KxReports.h"
#include "drawing/KxImage.h"
#include "files/KxPersistence.h"
#include "objects/KxDrawFont.h"
#include "objects/KxLayers.h"
#include "objects/KxLineTypes.h"
#include "objects/KxObjectTypes.h"
#include "objects/KxPatterns.h"
#include "objects/KxSymbols.h"
#include "platform/KxTrace.h"
#include "settings/KxOfferedTypes.h"
#include "stdfile/KxStdType.h"
#include "utilities/KxServices.h"

#include <utility>

namespace
{
KxCoreServices* g_installedCoreServices = nullptr;

constexpr unsigned kCoreQuantities = 6;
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
    if (index < count) return true;
    kxw::Trace(QStringLiteral("CoreApp.%s: index %d outside 0 to %d"), QString::fromLatin1(what),
               static_cast<int>(index), static_cast<int>(count) - 1);
    return false;
}

int KxCoreServices::LoadSettings()
{
    if (m_settingsLoaded) return m_settingsLoaded;
    m_settings.Load(KxServices::Get().GetPersist());
    m_settingsLoaded = 1;
    m_settings.SetText(kOfferedMask, OfferedMask());
    return m_settingsLoaded;
}

QString KxCoreServices::OfferedMask()
{
    QString check;
    if (KxPersistence* persist = KxServices::Get().GetPersist())
        persist->LoadKey(1, QStringLiteral("BaseSettings"), QStringLiteral("CCHECK"), &check);
    return KxOfferedTypes::MaskFromCheck(check, KxOfferedTypes::BuiltInTypes(GetStdType()));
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
    if (!m_settingsLoaded) return 1;
    m_settings.Save(KxServices::Get().GetPersist());
    m_settingsLoaded = 0;
    return 1;
}

KxReports* KxCoreServices::GetReports(int create)
{
    if (!m_pReports && create == 1) m_pReports = CreateReports();
    return m_pReports.get();
}

KxStdType* KxCoreServices::GetStdType()
{
    if (!m_pStdType) m_pStdType = std::make_unique<KxStdType>(this);
    return m_pStdType.get();
}

KxObjectTypes* KxCoreServices::GetObjectTypes()
{
    if (!m_pObjectTypes) m_pObjectTypes = std::make_unique<KxObjectTypes>(1);
    return m_pObjectTypes.get();
}

KxLayers* KxCoreServices::GetLayers()
{
    // A layer names its line type: the line types come first. While the layers are being made (their
    // line types may make temporary types, which ask for the layers) the answer is null.
    if (m_pLayers || m_makingLayers) return m_pLayers.get();
    m_makingLayers = 1;
    KxLineTypes* lineTypes = GetLineTypes();
    m_pLayers = std::make_unique<KxLayers>(1);
    m_makingLayers = 0;
    if (m_pSymbols) m_pSymbols->ExpandGeometry();
    lineTypes->ExpandGeometry();
    return m_pLayers.get();
}

KxSymbols* KxCoreServices::GetSymbols()
{
    if (m_pSymbols) return m_pSymbols.get();
    // Loaded first; the geometry takes the layers and line types, which are made (or found) next.
    m_pSymbols = std::make_unique<KxSymbols>(1);
    GetLayers();
    m_pSymbols->ExpandGeometry();
    return m_pSymbols.get();
}

std::unique_ptr<KxSymbols> KxCoreServices::SetSymbols(KxSymbols* symbols)
{
    std::unique_ptr<KxSymbols> previous = std::move(m_pSymbols);
    m_pSymbols.reset(symbols);
    return previous;
}

KxDrawFont* KxCoreServices::GetDrawFonts()
{
    if (!m_pDrawFonts) m_pDrawFonts = std::make_unique<KxDrawFont>(1);
    return m_pDrawFonts.get();
}

KxLineTypes* KxCoreServices::GetLineTypes()
{
    // The geometry takes the default layer: GetLayers expands it once the layers stand.
    if (!m_pLineTypes) m_pLineTypes = std::make_unique<KxLineTypes>(1);
    return m_pLineTypes.get();
}

KxPatterns* KxCoreServices::GetPatterns()
{
    if (!m_pPatterns) m_pPatterns = std::make_unique<KxPatterns>(1);
    return m_pPatterns.get();
}

std::unique_ptr<KxPatterns> KxCoreServices::SetPatterns(std::unique_ptr<KxPatterns> patterns)
{
    std::swap(m_pPatterns, patterns);
    return patterns;
}

std::unique_ptr<KxLineTypes> KxCoreServices::SetLineTypes(std::unique_ptr<KxLineTypes> lineTypes)
{
    std::swap(m_pLineTypes, lineTypes);
    return lineTypes;
}

std::unique_ptr<KxLayers> KxCoreServices::SetLayers(std::unique_ptr<KxLayers> layers)
{
    std::swap(m_pLayers, layers);
    return layers;
}

std::unique_ptr<KxObjectTypes> KxCoreServices::SetObjectTypes(std::unique_ptr<KxObjectTypes> objectTypes)
{
    std::swap(m_pObjectTypes, objectTypes);
    return objectTypes;
}

std::unique_ptr<KxReports> KxCoreServices::CreateReports()
{
    return std::make_unique<KxReports>();
}

int KxCoreServices::GetDecimals(unsigned quantity)
{
    if (!CheckIndex(quantity, kCoreQuantities, "GetDecimals")) return 0;
    return kCoreDecimals[m_nPrecision ? 1 : 0][quantity];
}

double KxCoreServices::GetTolerance(unsigned quantity, int tenth)
{
    if (!CheckIndex(quantity, kCoreQuantities, "GetTolerance")) return 0.0;
    const double tolerance = kCoreTolerances[m_nPrecision ? 1 : 0][quantity];
    return tenth ? tolerance * 0.1 : tolerance;
}

int KxCoreServices::AddImage(KxImage* image)
{
    if (!image) return -1;
    for (const auto& [key, registered] : m_images)
        if (registered.get() == image) return key;
    const int key = m_nNextImageKey++;
    m_images.emplace(key, std::unique_ptr<KxImage>(image));
    return key;
}

KxImage* KxCoreServices::GetImage(int key) const
{
    const auto found = m_images.find(key);
    return found == m_images.end() ? nullptr : found->second.get();
}

int KxCoreServices::DelImage(int key)
{
    return m_images.erase(key) ? 1 : 0;
}
