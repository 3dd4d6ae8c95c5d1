#include "app/ui/KxCoreApp.h"

#include "app/KxReports.h"
#include "files/KxPersistence.h"
#include "objects/KxObjectTypes.h"
#include "settings/ui/KxSetDlg9.h"
#include "stdfile/KxStdType.h"

namespace
{
constexpr unsigned kQuantities = 6;
constexpr int kDecimals[2][kQuantities] = {{4, 5, 4, 5, 5, 4}, {6, 6, 6, 6, 6, 4}};
constexpr double kTolerances[2][kQuantities] = {{5e-5, 5e-6, 5e-5, 5e-6, 5e-6, 5e-5},
                                                {5e-7, 5e-7, 5e-7, 5e-7, 5e-7, 5e-5}};
} // namespace

KxCoreApp::KxCoreApp() = default;

KxCoreApp::~KxCoreApp()
{
    Trace("CoreApp.Destructor: pReports=%p", static_cast<const void*>(m_pReports.get()));
}

KxCoreApp* KxCoreApp::GetCoreApp()
{
    return dynamic_cast<KxCoreApp*>(KxWinApp::Current());
}

bool KxCoreApp::CheckIndex(unsigned index, unsigned count, const char* what)
{
    if (index < count)
        return true;
    Trace("CoreApp.%s: index %d outside 0 to %d", QString::fromLatin1(what), static_cast<int>(index),
          static_cast<int>(count) - 1);
    return false;
}

int KxCoreApp::LoadSettings()
{
    if (m_settingsLoaded)
        return m_settingsLoaded;
    m_settings.Load(GetPersist());
    m_settingsLoaded = 1;
    m_settings.SetText(kOfferedMask, OfferedMask());
    return m_settingsLoaded;
}

QString KxCoreApp::OfferedMask()
{
    QString check;
    if (KxPersistence* persist = GetPersist())
        persist->LoadKey(1, QStringLiteral("BaseSettings"), QStringLiteral("CCHECK"), &check);
    return KxSetDlg9::MaskFromCheck(check, KxSetDlg9::BuiltInTypes(GetStdType()));
}

int KxCoreApp::GetSetting(unsigned index)
{
    if (!CheckIndex(index, KxCoreSettings::kCount, "GetSetting"))
        return 0;
    LoadSettings();
    return m_settings.GetValue(static_cast<int>(index));
}

int KxCoreApp::GetSetting(unsigned index, QString& text)
{
    text.clear();
    if (!CheckIndex(index, KxCoreSettings::kCount, "GetSetting"))
        return 0;
    LoadSettings();
    text = m_settings.GetText(static_cast<int>(index));
    return m_settings.GetValue(static_cast<int>(index));
}

void KxCoreApp::SetSetting(int value, unsigned index)
{
    if (!CheckIndex(index, KxCoreSettings::kCount, "SetSetting"))
        return;
    LoadSettings();
    m_settings.SetValue(static_cast<int>(index), value);
}

int KxCoreApp::SaveSettings()
{
    if (!m_settingsLoaded)
        return 1;
    m_settings.Save(GetPersist());
    m_settingsLoaded = 0;
    return 1;
}

KxReports* KxCoreApp::GetReports(int create)
{
    if (!m_pReports && create == 1)
        m_pReports = CreateReports();
    return m_pReports.get();
}

KxStdType* KxCoreApp::GetStdType()
{
    if (!m_pStdType)
        m_pStdType = std::make_unique<KxStdType>(this);
    return m_pStdType.get();
}

KxObjectTypes* KxCoreApp::GetObjectTypes()
{
    if (!m_pObjectTypes)
        m_pObjectTypes = std::make_unique<KxObjectTypes>();
    return m_pObjectTypes.get();
}

std::unique_ptr<KxReports> KxCoreApp::CreateReports()
{
    return std::make_unique<KxReports>();
}

int KxCoreApp::GetDecimals(unsigned quantity)
{
    if (!CheckIndex(quantity, kQuantities, "GetDecimals"))
        return 0;
    return kDecimals[m_nPrecision ? 1 : 0][quantity];
}

double KxCoreApp::GetTolerance(unsigned quantity, int tenth)
{
    if (!CheckIndex(quantity, kQuantities, "GetTolerance"))
        return 0.0;
    const double tolerance = kTolerances[m_nPrecision ? 1 : 0][quantity];
    return tenth ? tolerance * 0.1 : tolerance;
}

int KxCoreApp::CheckPrecision(int, QString*)
{
    return 1;
}

int KxCoreApp::GetActiveFrameType()
{
    return -1;
}
