#include "visall/KxVisAll.h"

#include "api/KxCoorFacade.h"
#include "api/KxDtm.h"
#include "api/KxProject.h"
#include "platform/KxClock.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "visall/KxVisAllAutomation.h"

#include <vector>

namespace kxvisall
{
const char16_t* const kContourLayerText = u"DGM-Höhenlinien";
const char16_t* const kTriangleLayerText = u"DGM-Linien";
const char16_t* const kBreaklineLayerText = u"DGM-Bruchkanten";

// The interfaces of the chain that leads from the application to the state of its feature types.
const char* const kApplicationStateIid = "{55495DF1-738E-45DC-A635-44F65A9E92AD}";
const char* const kDocumentIid = "{624C1611-2AB2-4014-951A-B121C488E7DE}";
const char* const kFeatureTypesIid = "{D960D6F8-0136-40CD-9678-0309B5B02C23}";
const char* const kFeatureTypesStateIid = "{81ED04C6-0C78-4C35-ACD1-891F931E9722}";

// The objects got along the chain, released in reverse order however far the chain got.
class HeldObjects
{
public:
    HeldObjects() = default;
    HeldObjects(const HeldObjects&) = delete;
    HeldObjects& operator=(const HeldObjects&) = delete;
    ~HeldObjects()
    {
        for (auto it = m_objects.rbegin(); it != m_objects.rend(); ++it)
            (*it)->Release();
    }
    KxVisAllAutomation* Keep(KxVisAllAutomation* object)
    {
        if (!object)
            throw KxVisAllError(QString());
        m_objects.push_back(object);
        return object;
    }

private:
    std::vector<KxVisAllAutomation*> m_objects;
};

int CountSwitchedOn(const KxUIntArray& switches)
{
    int count = 0;
    for (std::int64_t i = 0; i < switches.GetSize(); ++i)
        count += switches.GetAt(i) == 1 ? 1 : 0;
    return count;
}

int SwitchAt(const KxUIntArray& switches, std::int64_t index)
{
    return index < switches.GetSize() ? static_cast<int>(switches.GetAt(index)) : 0;
}
} // namespace kxvisall

KxVisAll::KxVisAll(KxFeedback* parent, int version, KxProject* project, int newDocument,
                   const KxUIntArray& switches, const QStringList* names, const QString& folder)
    : m_parent(parent), m_project(project), m_names(names), m_version(version), m_newDocument(newDocument),
      m_folder(folder)
{
    using namespace kxvisall;
    if (project)
    {
        m_terrainModel = dynamic_cast<KxDtm*>(project->GetFacade(KxCoorFacadeKind::Dtm));
        m_documentName = project->GetName(0).replace(QLatin1Char('-'), QLatin1Char('_'));
    }
    for (int i = 0; i < 3; ++i)
        m_terrainSwitches[i] = SwitchAt(switches, i);
    m_layerNames[0] = kxw::LoadString(kContourLayer);
    m_layerNames[1] = kxw::LoadString(kTriangleLayer);
    m_layerNames[2] = kxw::LoadString(kBreaklineLayer);
    m_numberBase = NumberBaseOf(kxw::Clock::Current().SecondsSinceEpoch());
    // No kind switched on shares nothing out (rather than dividing by zero).
    const int switchedOn = CountSwitchedOn(switches);
    m_progressShare = switchedOn > 0 ? 1.0 / switchedOn : 0.0;
}

KxVisAll::~KxVisAll()
{
    if (m_application)
    {
        if (m_version >= 2500)
            SwitchOffFeatureTypesState();
        m_application->Release();
        m_application = nullptr;
    }
    if (m_second)
    {
        m_second->Release();
        m_second = nullptr;
    }
}

void KxVisAll::Attach(KxVisAllAutomation* application, KxVisAllAutomation* second)
{
    m_application = application;
    m_second = second;
}

std::int32_t KxVisAll::NumberBaseOf(std::int64_t seconds)
{
    // Times 1024 wraps in 32 bits as the feature numbers of VIS-All do; bit 31 cleared keeps the number positive.
    const std::uint32_t wrapped = static_cast<std::uint32_t>(seconds) * 1024u;
    return static_cast<std::int32_t>(wrapped & 0x7FFFFFFFu);
}

void KxVisAll::SwitchOffFeatureTypesState()
{
    // The connection step switched the feature types' state on; a refused call ends this step only.
    using namespace kxvisall;
    try
    {
        HeldObjects held;
        KxVisAllAutomation* state = held.Keep(m_application->QueryInterface(QLatin1String(kApplicationStateIid)));
        KxVisAllAutomation* document = held.Keep(state->GetObject(7));
        KxVisAllAutomation* documentFace = held.Keep(document->QueryInterface(QLatin1String(kDocumentIid)));
        KxVisAllAutomation* types = held.Keep(documentFace->GetObject(8));
        KxVisAllAutomation* typesFace = held.Keep(types->QueryInterface(QLatin1String(kFeatureTypesIid)));
        KxVisAllAutomation* typesState = held.Keep(typesFace->QueryInterface(QLatin1String(kFeatureTypesStateIid)));
        typesState->Call(7, 0);
    }
    catch (const KxVisAllError&)
    {
    }
}

KXW_REGISTER_RESOURCES(KxVisAll)
{
    using namespace kxvisall;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, static_cast<int>(KxVisAll::kContourLayer), QString::fromUtf16(kContourLayerText));
    r.AddString(module, static_cast<int>(KxVisAll::kTriangleLayer), QString::fromUtf16(kTriangleLayerText));
    r.AddString(module, static_cast<int>(KxVisAll::kBreaklineLayer), QString::fromUtf16(kBreaklineLayerText));
}
