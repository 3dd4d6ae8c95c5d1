#pragma once
// The services that the tests of the cross-section editing dialogs run in: the core services with new object types
// and the mask letters "LRASE" of the profiles (a string of the terrain-model library's table), restored when the
// scope ends.

#include "app/KxCoreServices.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxResourceRegistry.h"

namespace kxeditproftest
{
constexpr unsigned kMaskLetters = 16663;

class KxProfileServicesScope
{
public:
    KxProfileServicesScope() : m_previous(KxCoreServices::Install(&m_services))
    {
        m_services.GetObjectTypes()->EditNewObjectTypes(0);
        kxw::ResourceRegistry::Instance().AddString(QStringLiteral("Kx_Dtm"), kMaskLetters, QStringLiteral("LRASE"));
    }
    ~KxProfileServicesScope() { KxCoreServices::Install(m_previous); }
    KxProfileServicesScope(const KxProfileServicesScope&) = delete;
    KxProfileServicesScope& operator=(const KxProfileServicesScope&) = delete;

private:
    KxCoreServices m_services;
    KxCoreServices* m_previous = nullptr;
};
} // namespace kxeditproftest
