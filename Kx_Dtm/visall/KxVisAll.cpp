/*
 * Sends a project's points, lines, buildings and terrain model to another application through
 * automation objects. Create connects and fixes the first feature number; the Export methods then
 * fetch a feature type by name, begin a feature, fill its geometry and end the edit. Buildings
 * have to go out before points and lines, because these skip the vertices and lines the building
 * step recorded. Failures inside the steps set m_cancelled, which no method here clears, so an
 * Export method that ends by reading it also reports a failure of an earlier step. The number
 * counter and the progress position are likewise shared by the whole run.
 */
#include "visall/KxVisAll.h"

#include "api/KxCoorFacade.h"
#include "api/KxDtm.h"
#include "api/KxProject.h"
#include "platform/KxClock.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "visall/KxVisAllAutomation.h"
#include "visall/KxVisAllProvider.h"
#include "visall/KxVisAllTerrain.h"
#include "platform/KxTrace.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxStrings.h"

#include <QSet>

#include <algorithm>
#include <array>
#include <stdexcept>
#include <cmath>

#include <vector>

namespace kxvisall
{
// The part after the first hyphen starts the name of each contour feature, so a text without a
// hyphen would leave that start empty.
const char16_t* const kContourLayerText = u"DGM-Höhenlinien";
const char16_t* const kTriangleLayerText = u"DGM-Linien";
const char16_t* const kBreaklineLayerText = u"DGM-Bruchkanten";

// Classes VIS-All makes objects of.
const QString kApplicationClass = QStringLiteral("{08899F12-5C59-42C1-B2AD-E51EBD4305AB}");
const QString kConnectorClass = QStringLiteral("{574A8DDA-EFB1-4380-B54F-F1F3C1AD4552}");
const QString kTemplateStoreClass = QStringLiteral("{1674949A-41D1-4B13-9D93-6487C40D74C1}");
const QString kColorSchemeClass = QStringLiteral("{2ECF1E5A-FDDF-40CB-AAEF-AD6DDE4B7AA2}");

// Interfaces.
const QString kApplicationIid = QStringLiteral("{C252F1DD-4C89-4533-8032-76326F43FB54}");
const QString kApplicationStateIid = QStringLiteral("{55495DF1-738E-45DC-A635-44F65A9E92AD}");
const QString kDocumentIid = QStringLiteral("{624C1611-2AB2-4014-951A-B121C488E7DE}");
const QString kFeatureTypesIid = QStringLiteral("{D960D6F8-0136-40CD-9678-0309B5B02C23}");
const QString kFeatureTypeIid = QStringLiteral("{D64446A1-B7CA-491A-AF39-12E18EEF1543}");
const QString kFeatureIid = QStringLiteral("{9B97B26A-F476-4716-9592-4E8370F03B04}");
const QString kPolylineIid = QStringLiteral("{838F9B36-78DD-4FF3-882A-30F2F094C674}");
const QString kPolygonIid = QStringLiteral("{92707838-A7F5-4DC7-9418-EB28AD225E19}");
const QString kBuildingIid = QStringLiteral("{8F5B8FD8-F6FB-45FD-BE89-B28E81409238}");
const QString kTemplateStoreIid = QStringLiteral("{787D9107-B5B7-42E8-8B4F-4BF03D3E7D5F}");
const QString kFeatureTypesStateIid = QStringLiteral("{81ED04C6-0C78-4C35-ACD1-891F931E9722}");
const QString kConnectorIid = QStringLiteral("{10BF079C-7EB0-4DFA-8E68-45CD49B2C805}");
const QString kDocumentExtentIid = QStringLiteral("{32C9E2B4-1C6C-4E9B-B9A4-79E6AEDF368D}");
const QString kOriginIid = QStringLiteral("{0356DF4A-183B-44AC-9155-183B65A0C829}");
const QString kTemplateItemsIid = QStringLiteral("{08AF0C73-9775-4CC2-9606-68D7320E0B66}");
const QString kTemplateAIid = QStringLiteral("{18C338C4-A644-48C3-AC0C-4580376FB4CD}");
const QString kTemplateBIid = QStringLiteral("{7EF76EC0-5227-4BC8-9DB3-ED192C96EA8F}");
const QString kProfileTemplateIid = QStringLiteral("{0748D0D7-837C-4A7D-89F7-4C9E289C37BE}");
const QString kSymbolRepresentationIid = QStringLiteral("{C3C2FB76-644B-43A3-9415-BF3E3AC24425}");
const QString kProfileRepresentationIid = QStringLiteral("{97DCD34B-C8A6-41BE-9FE3-4808C72ABE41}");
const QString kTemplateLineRepresentationIid = QStringLiteral("{D8FF36F1-DABC-412C-8626-C138C5A13972}");
const QString kAreaRepresentationIid = QStringLiteral("{9FD0F247-8F34-4A3A-B46F-A65BE906D8EA}");
const QString kPointGeometryIid = QStringLiteral("{F3871C1A-8A21-4015-BBC5-C2CA4252A1E4}");
const QString kTerrainIid = QStringLiteral("{D3E85036-F1C8-41AB-AEAC-94710CA77596}");
const QString kHorizonEnumeratorIid = QStringLiteral("{2AF44E4B-3DD2-4F65-A426-150A05AC0E20}");
const QString kHorizonIid = QStringLiteral("{AF2567DE-F8A6-4121-B0B8-F11B626A4787}");
const QString kColorSchemeIid = QStringLiteral("{CF3601EF-BFB8-4894-82D5-2AC92C9B6997}");

// Representation types a feature type is given.
const QString kSymbolType = QStringLiteral("{55B4338B-0AAD-47E7-B6BA-54F35B6ECA35}");
const QString kProfileType = QStringLiteral("{339200C1-F57C-4732-9DC5-A06A4CAEAC60}");
const QString kTemplateLineType = QStringLiteral("{D0B5C194-6305-484C-929C-72449DA93B67}");
const QString kAreaType = QStringLiteral("{EAED78E4-F9E0-43B4-93F4-C5EC11FF09D2}");
const QString kBuildingType = QStringLiteral("{7742B8CE-E3D3-4181-A53B-2C7AF32EF35D}");

// The profile the terrain model's lines are drawn with.
const QString kDtmProfile = QStringLiteral("SSJ_L3000[001]");
// A gon in radians.
const double kGonPerRadian = 63.66197723;
// Colours VIS-All takes are opaque.
const std::uint32_t kOpaque = 0xFF000000u;
// Between the regular and the single levels of the contour list.
const double kLevelMarker = -99999.9;

constexpr int S(int method)
{
    return KxVisAllAutomation::Slot(method);
}

// The objects got along a chain of calls, released in reverse order however far the chain got.
class HeldObjects
{
public:
    HeldObjects() = default;
    // Copies are barred because two holders of the same pointers would release each object twice.
    HeldObjects(const HeldObjects&) = delete;
    HeldObjects& operator=(const HeldObjects&) = delete;
    ~HeldObjects()
    {
        // The count drops before each release, so an interface goes before the object it was asked
        // from.
        while (m_count > 0)
            m_objects[--m_count]->Release();
    }
    /// A null object is refused as a null interface pointer is.
    KxVisAllAutomation* Keep(KxVisAllAutomation* object)
    {
        // Throwing on null lets callers chain calls without checks: a refused step at any depth
        // leaves the scope, and what was kept so far is released.
        if (!object)
            throw KxVisAllError(QString());
        // The holder owns an object from the moment it is passed in, so when all 12 places are
        // taken it is released before the exception leaves.
        if (m_count == m_objects.size())
        {
            object->Release();
            throw std::length_error("KxVisAll: too many objects held");
        }
        m_objects[m_count++] = object;
        return object;
    }
    /// The object's interface of the identifier, kept.
    KxVisAllAutomation* Face(KxVisAllAutomation* object, const QString& iid)
    {
        // Only the new interface is kept, not the object it was asked from; a fresh object needs
        // its own Keep, as in Face(Keep(object), iid).
        return Keep(object->QueryInterface(iid));
    }
    /// Hands the last kept object to the caller, who releases it.
    KxVisAllAutomation* Give() { return m_objects[--m_count]; }

private:
    // No chain of the exporter holds more objects at once; a fixed array spares an allocation per element.
    std::array<KxVisAllAutomation*, 12> m_objects{};
    // The entries below m_count are non-null and owned. Give lowers the count without releasing,
    // which is how the last entry passes to the caller.
    std::size_t m_count = 0;
};

// Releases one object at the end of a scope.
class OneHeld
{
public:
    explicit OneHeld(KxVisAllAutomation* object) : m_object(object) {}
    OneHeld(const OneHeld&) = delete;
    OneHeld& operator=(const OneHeld&) = delete;
    ~OneHeld()
    {
        if (m_object)
            m_object->Release();
    }

private:
    KxVisAllAutomation* m_object;
};

int CountSwitchedOn(const KxUIntArray& switches)
{
    // Only entries equal to 1 count: 1, 0, 1, 1 gives 3, and the constructor then gives each kind
    // a third of the progress bar.
    int count = 0;
    for (std::int64_t i = 0; i < switches.GetSize(); ++i)
        count += switches.GetAt(i) == 1 ? 1 : 0;
    return count;
}

int SwitchAt(const KxUIntArray& switches, std::int64_t index)
{
    return index < switches.GetSize() ? static_cast<int>(switches.GetAt(index)) : 0;
}

QVariant OutAt(const QVariantList& outs, int index)
{
    // A missing out value becomes an invalid QVariant, whose conversions give 0, false or an empty
    // string.
    return index < outs.size() ? outs[index] : QVariant();
}

QString FieldAt(const QStringList& fields, int index)
{
    // Setting rows may be shorter than the fields read from them; a missing number field then
    // converts to 0.
    return index < fields.size() ? fields[index] : QString();
}

int ColorOf(std::uint32_t word)
{
    // The top byte is forced on: 0x0000FF becomes 0xFF0000FF, which is a negative int.
    return static_cast<int>(kOpaque | word);
}

// Twice the signed area of the triangle in plan: positive when a, b, c turn counter-clockwise.
double TurnOf(double ax, double ay, double bx, double by, double cx, double cy)
{
    // For (0,0), (1,0), (0,1) this gives 1; with the last two corners exchanged it gives -1.
    return (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
}
} // namespace kxvisall

KxVisAll::KxVisAll(KxFeedback* parent, int version, KxProject* project, int newDocument,
                   const KxUIntArray& switches, const QStringList* names, const QString& folder)
    : m_parent(parent), m_project(project), m_names(names), m_version(version), m_newDocument(newDocument),
      m_folder(folder)
{
    using namespace kxvisall;
    // m_names is kept as a pointer, so the caller's list has to outlive this object. Without a
    // project the loops over points and lines run zero times.
    if (project)
    {
        m_terrainModel = dynamic_cast<KxDtm*>(project->GetFacade(KxCoorFacadeKind::Dtm));
        // Hyphens are replaced because TypeName separates document, kind and code with them:
        // project Plan-A becomes Plan_A, and its type for point code 101 is Plan_A-Point-101.
        m_documentName = project->GetName(0).replace(QLatin1Char('-'), QLatin1Char('_'));
    }
    // Entry 0 turns on triangle sides, entry 1 breaklines and entry 2 contours; ExportDTMLines and
    // CreateDTMLines read them by these positions.
    for (int i = 0; i < 3; ++i)
        m_terrainSwitches[i] = SwitchAt(switches, i);
    m_layerNames[0] = kxw::LoadString(kContourLayer);
    m_layerNames[1] = kxw::LoadString(kTriangleLayer);
    m_layerNames[2] = kxw::LoadString(kBreaklineLayer);
    // Taken from the clock so that runs started in different seconds begin at different numbers
    // until the value wraps; FitNumbers may lower the start later.
    m_numberBase = NumberBaseOf(kxw::Clock::Current().SecondsSinceEpoch());
    m_nextNumber = m_numberBase;
    m_dtmNumberBase = m_numberBase;
    // No kind switched on shares nothing out (rather than dividing by zero).
    const int switchedOn = CountSwitchedOn(switches);
    m_progressShare = switchedOn > 0 ? 1.0 / switchedOn : 0.0;
}

KxVisAll::~KxVisAll()
{
    if (m_application)
    {
        // The state is switched back before the release because the calls go through
        // m_application.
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
    // For 3000000 seconds the product is 3072000000; that lies above 2^31, and clearing the top
    // bit leaves 924516352.
    return static_cast<std::int32_t>(wrapped & 0x7FFFFFFFu);
}

void KxVisAll::SwitchOffFeatureTypesState()
{
    // The connection step switched the feature types' state on; a refused call ends this step only.
    using namespace kxvisall;
    try
    {
        // The chain ends at the interface SwitchFeatureTypesState uses, and the 0 undoes its 1.
        // The method runs from the destructor, where an escaping exception would end the program.
        HeldObjects held;
        KxVisAllAutomation* state = held.Keep(m_application->QueryInterface(kApplicationStateIid));
        KxVisAllAutomation* document = held.Keep(state->GetObject(7));
        KxVisAllAutomation* documentFace = held.Keep(document->QueryInterface(kDocumentIid));
        KxVisAllAutomation* types = held.Keep(documentFace->GetObject(8));
        KxVisAllAutomation* typesFace = held.Keep(types->QueryInterface(kFeatureTypesIid));
        KxVisAllAutomation* typesState = held.Keep(typesFace->QueryInterface(kFeatureTypesStateIid));
        typesState->Call(7, 0);
    }
    catch (const KxVisAllError&)
    {
    }
}

// ---- Guards, status and progress --------------------------------------------------------------------------

KxFeedback& KxVisAll::Feedback() const
{
    // With no parent the silent feedback takes its place, so callers use the reference without a
    // null check.
    return m_parent ? *m_parent : KxFeedback::Silent();
}

void KxVisAll::Status(unsigned textId)
{
    m_statusText = kxw::LoadString(textId);
    Feedback().Progress(m_statusText);
}

bool KxVisAll::Report(double position, double count)
{
    // A zero count gives part 0 instead of a division by zero. With share 0.25, 25 percent done
    // and position 50 of 200 the bar shows 31.25. The callers take a false answer as a wish to
    // stop and set m_cancelled.
    const double part = count > 0 ? position / count : 0.0;
    return Feedback().Progress(part * 100.0 * m_progressShare + m_progressDone);
}

void KxVisAll::EndStep()
{
    // The bar moves on by the whole share even if the loop broke off, so the next kind starts at
    // its own place.
    m_progressDone += 100.0 * m_progressShare;
    Feedback().Progress(m_progressDone);
}

void KxVisAll::Cancel(const char* step, const char* what)
{
    // The failure is only traced, not shown to the user; the Export methods turn m_cancelled into
    // the result 0. A null text stands for an exception that is no std::exception.
    m_cancelled = 1;
    if (what)
        kxw::Trace(QStringLiteral("KxVisAll.%s: Canceled in catch() with exception %s"), QString::fromLatin1(step),
                   QString::fromUtf8(what));
    else
        kxw::Trace(QStringLiteral("KxVisAll.%s: Canceled in catch()"), QString::fromLatin1(step));
}

QString KxVisAll::TypeName(const char* kind, const QString& code) const
{
    // An empty code becomes an underscore, as in Plan_A-Line-_, so features without a code still
    // share a recognisable type.
    return m_documentName + u'-' + QLatin1String(kind) + u'-' + (code.isEmpty() ? QStringLiteral("_") : code);
}

std::int32_t KxVisAll::TakeNumber()
{
    // The cast keeps the value because FitNumbers chose a start from which the estimated demand
    // stays below 2^31. A number taken for a feature that then fails is not given out again.
    return static_cast<std::int32_t>(m_nextNumber++);
}

void KxVisAll::FitNumbers(const KxVisAllTerrain* terrain)
{
    // Every feature and every model point takes a number from the first one on; the numbers are 32-bit in
    // VIS-All, so a first number near 2^31 is lowered until the most the run can give out still fits.
    std::int64_t features = m_project ? m_project->GetPointCount() + m_project->GetLineCount(0) : 0;
    // Counted apart from the features because both series start at the same number; the larger of
    // the two, not their sum, sets the demand.
    std::int64_t modelPoints = 0;
    if (terrain)
    {
        std::vector<double> regular, single;
        terrain->GetContourLevels(regular, single);
        const std::int64_t levels = static_cast<std::int64_t>(regular.size() + single.size());
        // Upper estimate per triangle: one contour piece for each level plus its three sides, so
        // 1000 triangles and 20 levels add 23000.
        features += terrain->GetTriangleCount() * (levels + 3);
        modelPoints = terrain->GetPointCount();
    }
    const std::int64_t needed = std::max(features, modelPoints);
    const std::int64_t limit = std::int64_t{0x7FFFFFFF} + 1 - needed;
    // With 1000000 numbers needed the limit is 2146483648: a base of 2147483000 is lowered to it,
    // and the last number is then 2147483647. A demand beyond the whole range starts at 0.
    m_nextNumber = std::max<std::int64_t>(0, std::min<std::int64_t>(m_numberBase, limit));
    m_dtmNumberBase = m_nextNumber;
}

// ---- Connection ------------------------------------------------------------------------------------------

int KxVisAll::Create(KxVisAllProvider& provider, const KxVisAllTerrain* terrain)
{
    using namespace kxvisall;
    // An unsupported version ends with a message but leaves m_cancelled alone, so the result 0 is
    // what tells the caller.
    if (!IsVersionSupported())
    {
        Feedback().Ask(QStringLiteral("VIS-All"), 0, 1105, 0, static_cast<unsigned>(kVersionNeeded));
        return 0;
    }
    Status(kStarting);
    m_provider = &provider;
    try
    {
        if (m_application)
            m_application->Release();
        m_application = provider.CreateObject(kApplicationClass, kApplicationIid);
        if (!m_application)
            return 0;
        KxRect extent;
        if (m_project)
            m_project->GetMinMaxBox(&extent, 0, 0, 0);
        // The origin lies 25 units left of and below the project's extent: left 1000 and bottom
        // 2000 give 975 and 1975. It is only stored here; SetOriginOfNewDocument applies it.
        m_originX = extent.left - 25.0;
        m_originY = extent.bottom - 25.0;
        // ConnectDocument may swap m_application for the running one and may set m_newDocument, so
        // the steps below and later tests of that flag have to follow it.
        if (!m_newDocument)
            ConnectDocument(provider);
        else
            m_application->Invoke(S(3), "NewDocument", {m_documentName});
        SetLineSize();
        if (m_version >= 2500)
            SwitchFeatureTypesState(1);
        // Has to come before the first feature, because TakeNumber and the model points count from
        // the values it sets.
        FitNumbers(terrain);
        Feedback().Progress(m_progressDone);
        return 1;
    }
    catch (const std::exception& e)
    {
        Cancel("Create", e.what());
    }
    catch (...)
    {
        Cancel("Create", nullptr);
    }
    return 0;
}

void KxVisAll::ConnectDocument(KxVisAllProvider& provider)
{
    using namespace kxvisall;
    if (m_second)
        m_second->Release();
    m_second = provider.CreateObject(kConnectorClass, kConnectorIid);
    if (!m_second)
        throw KxVisAllError(kConnectorIid);
    KxVisAllAutomation* running = m_second->InvokeObject(S(1), "GetRunningApplication", {});
    // With nothing running, the application Create has just made is used, and m_newDocument turns
    // to 1 so that the origin gets set and no existing horizon names are searched.
    if (!running)
    {
        Feedback().Ask(QStringLiteral("VIS-All"), 0, 1050, 0, static_cast<unsigned>(kNoOpenDocument));
        m_application->Invoke(S(3), "NewDocument", {m_documentName});
        m_newDocument = 1;
        return;
    }
    // The application Create made is given up in favour of the running one, whose reference is
    // owned from here on and released by the destructor.
    m_application->Release();
    m_application = running;
    if (m_version < 2110)
        return;
    HeldObjects held;
    KxVisAllAutomation* state = held.Face(m_application, kApplicationStateIid);
    KxVisAllAutomation* document = held.Keep(state->GetObject(S(1)));
    const QVariantList outs = held.Face(document, kDocumentExtentIid)->Invoke(S(1), "GetExtent", {});
    // The first out value is the call's own result: the extent counts only when it is 0.
    if (OutAt(outs, 0).toInt() == 0)
        CheckDistance(OutAt(outs, 1).toDouble(), OutAt(outs, 3).toDouble(), OutAt(outs, 4).toDouble(),
                      OutAt(outs, 6).toDouble());
}

void KxVisAll::SetLineSize()
{
    KxRect extent;
    if (m_project)
        m_project->GetMinMaxBox(&extent, 0, 0, 0);
    const double w = extent.Width();
    const double h = extent.Height();
    // The two limits build on each other: a 300 by 500 project halves the factor, a 60 by 500
    // project halves it and then takes a third, about 0.167 of the start. One short side is
    // enough. The factor later sizes the profile of the terrain lines.
    if (w <= 350.0 || h <= 350.0)
        m_factor *= 0.5;
    if (w <= 75.0 || h <= 75.0)
        m_factor *= 0.33333333;
}

void KxVisAll::SwitchFeatureTypesState(int on)
{
    using namespace kxvisall;
    // Unlike the switching off in the destructor this has no catch of its own, so a refused call
    // goes to Create and cancels the run.
    HeldObjects held;
    KxVisAllAutomation* state = held.Face(m_application, kApplicationStateIid);
    KxVisAllAutomation* document = held.Keep(state->GetObject(S(1)));
    KxVisAllAutomation* types = held.Keep(held.Face(document, kDocumentIid)->GetObject(S(2)));
    held.Face(held.Face(types, kFeatureTypesIid), kFeatureTypesStateIid)->Call(S(1), on);
}

int KxVisAll::SetOriginOfNewDocument()
{
    // An existing document keeps its origin. The result is 1 in either case, even if the call
    // inside Set3DOrigin failed.
    if (m_newDocument)
        Set3DOrigin(m_originX, m_originY);
    return 1;
}

void KxVisAll::Set3DOrigin(double x, double y)
{
    using namespace kxvisall;
    try
    {
        // A failure is traced but leaves m_cancelled alone, so the export goes on without the
        // origin.
        HeldObjects held;
        held.Face(m_application, kOriginIid)->Invoke(S(3), "Set3DOrigin", {x, y});
    }
    catch (const std::exception& e)
    {
        kxw::Trace(QStringLiteral("KxVisAll.Set3DOrigin: Canceled in catch() with exception %s"),
                   QString::fromUtf8(e.what()));
    }
    catch (...)
    {
        kxw::Trace(QStringLiteral("KxVisAll.Set3DOrigin: Error in catch()"));
    }
}

void KxVisAll::CheckDistance(double x1, double y1, double x2, double y2)
{
    KxRect project;
    if (m_project)
        m_project->GetMinMaxBox(&project, 0, 0, 0);
    const KxRect objects(x1, y1, x2, y2);
    // Extents that overlap or contain one another need no warning, however far apart their centres
    // are; only separate ones go on to the distance test.
    if (objects.IsEqual(project) || objects.Covers(project) || project.Covers(objects) ||
        objects.IsOverlappedBy(project) || project.IsOverlappedBy(objects))
        return;
    const KxPoint a = objects.Center();
    const KxPoint b = project.Center();
    // Centres 800 and 900 apart along the axes are about 1204 away and bring the message; 600 and
    // 700 give about 922 and do not. The export continues in both cases.
    if (std::hypot(a.x - b.x, a.y - b.y) > 1000.0)
        Feedback().Ask(QStringLiteral("VIS-All"), 0, 1050, 0, static_cast<unsigned>(kFarAway));
}

// ---- Feature types ---------------------------------------------------------------------------------------

namespace kxvisall
{
// The representation of the feature type of the representation type, as the interface of the identifier.
KxVisAllAutomation* RepresentationOf(HeldObjects& held, KxVisAllAutomation* type, const QString& representation,
                                     const QString& iid)
{
    // A type that already has a representation keeps it and only gets new settings, so repeated
    // calls for one name do not add another. If that object lacks the requested interface, Face
    // fails with an exception.
    const bool has = OutAt(type->Invoke(S(7), "HasRepresentation", {}), 0).toBool();
    KxVisAllAutomation* object =
        has ? type->GetObject(S(3))
            : type->InvokeObject(S(2), "CreateRepresentation", {representation});
    return held.Face(held.Keep(object), iid);
}

// A new feature of the type with the number, its editing begun.
KxVisAllAutomation* BeginFeature(HeldObjects& held, KxVisAllAutomation* type, std::int32_t number)
{
    // The returned pointer belongs to held and is valid only as long as held is. An edit begun
    // here has to be closed with EndEdit, by EndFeature or, for buildings, by CreateBuilding
    // itself.
    KxVisAllAutomation* feature =
        held.Face(held.Keep(type->InvokeObject(S(4), "CreateFeature", {static_cast<int>(number)})), kFeatureIid);
    feature->Invoke(S(1), "BeginEdit", {});
    return feature;
}

void EndFeature(KxVisAllAutomation* feature, const QString& name, bool switchB)
{
    feature->Invoke(S(16), "SetName", {name});
    feature->Invoke(S(7), "SetSwitchA", {true});
    feature->Invoke(S(9), "SetSwitchB", {switchB});
    feature->Invoke(S(2), "EndEdit", {true});
}

// The template store, prepared, and the kind of the template of the key.
int TemplateKindOf(HeldObjects& held, KxVisAllProvider& provider, const QString& key, KxVisAllAutomation** items)
{
    // The store is prepared before the first question to it. The interface returned through items
    // stays owned by held, so the caller must not release it.
    KxVisAllAutomation* store = held.Keep(
        provider.CreateObject(kTemplateStoreClass, kTemplateStoreIid));
    store->Invoke(S(1), "Prepare", {});
    const int kind = OutAt(store->Invoke(S(4), "GetTemplateKind", {key}), 0).toInt();
    *items = held.Face(store, kTemplateItemsIid);
    return kind;
}
} // namespace kxvisall

// Fetches the feature type of the name, not a feature, and hands its reference to the caller. A
// failure returns null with the run cancelled; callers that pass the result to Keep turn that null
// into an exception.
KxVisAllAutomation* KxVisAll::CreateFeature(const QString& name)
{
    using namespace kxvisall;
    try
    {
        HeldObjects held;
        KxVisAllAutomation* state = held.Face(m_application, kApplicationStateIid);
        KxVisAllAutomation* document = held.Keep(state->GetObject(S(1)));
        KxVisAllAutomation* types = held.Keep(held.Face(document, kDocumentIid)->GetObject(S(2)));
        KxVisAllAutomation* type = held.Keep(held.Face(types, kFeatureTypesIid)->InvokeObject(S(11), "Item", {name, true}));
        // This query has to be the last object kept, because Give hands out the last one; the
        // other six are released when held goes.
        held.Face(type, kFeatureTypeIid);
        return held.Give();
    }
    catch (const std::exception& e)
    {
        Cancel("CreateFeature", e.what());
    }
    catch (...)
    {
        Cancel("CreateFeature", nullptr);
    }
    return nullptr;
}

QString KxVisAll::TemplateKey(const QStringList& templates, const QString& name) const
{
    for (const QString& entry : templates)
    {
        // Entries read name|key: with Baum|T12 the name Baum gives T12. The first match wins and
        // an unknown name gives an empty key. Splitting yields at least one field, so index 0
        // exists even for an empty entry.
        const QStringList fields = entry.split(u'|');
        if (fields[0] == name)
            return kxvisall::FieldAt(fields, 1);
    }
    return QString();
}

void KxVisAll::CreateFeatureTypes(const QStringList& codes, const QStringList& templates, int kind)
{
    if (!m_names || !m_provider)
        return;
    try
    {
        for (const QString& code : codes)
            for (const QString& row : *m_names)
            {
                // Rows belong to a code by their first field. A code without a row gets no
                // settings here, though its features are still created under its type name.
                if (row.section(u'|', 0, 0) != code)
                    continue;
                // Kind 4 stands for point symbols, 5 for lines and 6 for areas, as ExportPoints
                // and ExportLines pass them.
                if (kind == 4)
                    CreatePointType(*m_provider, row, templates);
                else if (kind == 5)
                    CreateLineType(*m_provider, row, templates);
                else if (kind == 6)
                    CreateAreaType(row);
            }
    }
    catch (const std::exception& e)
    {
        Cancel("CreateFeatureTypes", e.what());
    }
    catch (...)
    {
        Cancel("CreateFeatureTypes", nullptr);
    }
}

void KxVisAll::CreatePointType(KxVisAllProvider& provider, const QString& row, const QStringList& symbols)
{
    using namespace kxvisall;
    // Fields 0 to 3 are code, symbol name, height and rotation in gon. Dividing by the constant
    // gives radians, so 100 gon become about 1.5708.
    const QStringList fields = row.split(u'|');
    const QString key = TemplateKey(symbols, FieldAt(fields, 1));
    const double height = FieldAt(fields, 2).toDouble();
    const double rotation = FieldAt(fields, 3).toDouble() / kGonPerRadian;
    HeldObjects held;
    KxVisAllAutomation* type = held.Keep(CreateFeature(TypeName("Point", fields[0])));
    KxVisAllAutomation* symbol = RepresentationOf(held, type, kSymbolType, kSymbolRepresentationIid);
    symbol->Invoke(S(2), "SetTemplate", {key});
    KxVisAllAutomation* items = nullptr;
    const int kind = TemplateKindOf(held, provider, key, &items);
    double sx = 0.0, sy = 0.0, sz = 0.0;
    QVariantList size;
    // Only kinds 8, 16 and 4 are asked for a size; for others the list stays empty and OutAt makes
    // all three values 0.
    if (kind == 8 || kind == 16)
        size = held.Face(held.Keep(items->InvokeObject(S(2), "GetTemplateA", {key})), kTemplateAIid)
                   ->Invoke(S(9), "GetSize", {});
    else if (kind == 4)
        size = held.Face(held.Keep(items->InvokeObject(S(3), "GetTemplateB", {key})), kTemplateBIid)
                   ->Invoke(S(7), "GetSize", {});
    // The second value is the upright extent, which is scaled to the wanted height: a 2 by 4 by 1
    // template at height 10 becomes 5 by 10 by 2.5.
    sx = OutAt(size, 0).toDouble();
    sy = OutAt(size, 1).toDouble();
    sz = OutAt(size, 2).toDouble();
    // A template without upright extent (or of another kind) cannot be scaled: the symbol becomes a cube.
    if (sy > 0.0)
        symbol->Invoke(S(11), "SetSize", {height * sx / sy, height, height * sz / sy});
    else
        symbol->Invoke(S(11), "SetSize", {height, height, height});
    symbol->Invoke(S(7), "SetRotation", {rotation});
}

void KxVisAll::CreateLineType(KxVisAllProvider& provider, const QString& row, const QStringList& profiles)
{
    using namespace kxvisall;
    const QStringList fields = row.split(u'|');
    // Read as a 64-bit number so that colour values above 2^31 survive; text that is no number
    // gives 0, opaque black.
    const int color = ColorOf(static_cast<std::uint32_t>(FieldAt(fields, 6).toLongLong()));
    const QString key = TemplateKey(profiles, FieldAt(fields, 4));
    const double profileHeight = FieldAt(fields, 5).toDouble();
    HeldObjects held;
    KxVisAllAutomation* type = held.Keep(CreateFeature(TypeName("Line", fields[0])));
    KxVisAllAutomation* items = nullptr;
    const int kind = TemplateKindOf(held, provider, key, &items);
    // The template's kind decides the representation: 2 gets a coloured profile, 512 a template
    // line. With another kind the type is fetched but left without settings.
    if (kind == 2)
    {
        KxVisAllAutomation* profile = RepresentationOf(held, type, kProfileType, kProfileRepresentationIid);
        profile->Invoke(S(4), "SetProfile", {key});
        const QVariantList size =
            held.Face(held.Keep(items->InvokeObject(S(4), "GetProfileTemplate", {key})), kProfileTemplateIid)
                ->Invoke(S(7), "GetSize", {});
        const double w = OutAt(size, 0).toDouble();
        const double h = OutAt(size, 1).toDouble();
        // Width follows height in the template's ratio: a profile 0.2 wide and 0.1 high set to
        // height 0.5 becomes 1.0 wide. A template without height gives a square.
        profile->Invoke(S(8), "SetSize", {h > 0.0 ? profileHeight * w / h : profileHeight, profileHeight});
        profile->Invoke(S(2), "SetColor", {color});
    }
    else if (kind == 512)
        RepresentationOf(held, type, kTemplateLineType, kTemplateLineRepresentationIid)
            ->Invoke(S(2), "SetTemplate", {key});
}

void KxVisAll::CreateAreaType(const QString& row)
{
    using namespace kxvisall;
    const QStringList fields = row.split(u'|');
    const int color = ColorOf(static_cast<std::uint32_t>(FieldAt(fields, 6).toLongLong()));
    HeldObjects held;
    KxVisAllAutomation* type = held.Keep(CreateFeature(TypeName("Area", fields[0])));
    RepresentationOf(held, type, kAreaType, kAreaRepresentationIid)->Invoke(S(2), "SetColor", {color});
}

KxVisAllAutomation* KxVisAll::CreateFeatureTypesBuilding(const QString& settings)
{
    using namespace kxvisall;
    // Kept outside held because it is the result: the caller releases it on success, and the end
    // of the method releases it after an exception.
    KxVisAllAutomation* type = nullptr;
    try
    {
        const QStringList fields = settings.split(u'|');
        type = CreateFeature(TypeName("Building", fields[0]));
        if (!type)
            return nullptr;
        HeldObjects held;
        KxVisAllAutomation* building = RepresentationOf(held, type, kBuildingType, kBuildingIid);
        // Signs are dropped, so a cellar depth entered as -2.5 counts as 2.5.
        building->Invoke(S(2), "SetHeight", {std::abs(FieldAt(fields, 1).toDouble())});
        building->Invoke(S(4), "SetCellarDepth", {std::abs(FieldAt(fields, 2).toDouble())});
        return type;
    }
    catch (const std::exception& e)
    {
        kxw::Trace(QStringLiteral("KxVisAll.CreateFeatureTypesBuilding: Canceled in catch() with exception %s"),
                   QString::fromUtf8(e.what()));
    }
    catch (...)
    {
        kxw::Trace(QStringLiteral("KxVisAll::CreateFeatureTypesBuilding: Canceled in catch()"));
    }
    if (type)
        type->Release();
    m_cancelled = 1;
    return nullptr;
}

// ---- Points, lines and areas ----------------------------------------------------------------------------

int KxVisAll::ExportPoints(const QStringList* selection, const QStringList& symbols)
{
    if (!m_names)
        return 0;
    if (selection)
    {
        CreateFeatureTypes(*selection, symbols, 4);
        CreatePoints(*selection);
    }
    return m_cancelled ? 0 : 1;
}

void KxVisAll::CreatePoints(const QStringList& selection)
{
    using namespace kxvisall;
    Status(kSymbolsMade);
    const QSet<QString> codes(selection.begin(), selection.end());
    // Points of one code come in runs: the type name is made once per run.
    QString lastCode, typeName;
    const std::int64_t n = m_project ? m_project->GetPointCount() : 0;
    for (std::int64_t i = 0; i < n; ++i)
    {
        // Corners and ridge points sent with a building are left out. CreateBuildings fills the
        // set, so it has to run first for this to work.
        if (m_buildingVertices.count(i))
            continue;
        const QString code = m_project->GetPointCode(i);
        if (!codes.contains(code))
            continue;
        const QString name = m_project->GetPointName(i, 0);
        // All three low bits must be set: a value of 3 brings a note with the point's name, and
        // the run goes on without that point.
        if ((m_project->GetPointValidity(i) & 7u) != 7u)
        {
            Feedback().Note(QStringLiteral("VIS-All"), kxw::Format(kxw::LoadString(kPointWithoutHeight), name));
            continue;
        }
        try
        {
            const KxPoint3D p = m_project->GetPoint3D(i);
            HeldObjects held;
            // The name is rebuilt only when the code changes. Testing typeName for empty covers a
            // first point whose code is empty and so equals the initial lastCode.
            if (typeName.isEmpty() || code != lastCode)
            {
                lastCode = code;
                typeName = TypeName("Point", code);
            }
            // CreateFeature returns null after a failure; Keep then throws a KxVisAllError, which
            // ends the loop.
            KxVisAllAutomation* type = held.Keep(CreateFeature(typeName));
            KxVisAllAutomation* feature = BeginFeature(held, type, TakeNumber());
            KxVisAllAutomation* point = held.Face(held.Keep(feature->GetObject(S(3))), kPointGeometryIid);
            point->Invoke(S(2), "SetX", {p.x});
            point->Invoke(S(4), "SetY", {p.y});
            point->Invoke(S(6), "SetZ", {p.z});
            EndFeature(feature, name, false);
        }
        catch (const KxVisAllError& e)
        {
            // This error breaks off the loop, whereas the handler below marks the run as cancelled
            // and goes on with the next point.
            Cancel("CreatePoints", e.what());
            break;
        }
        catch (const std::exception& e)
        {
            Cancel("CreatePoints", e.what());
        }
        if (!Report(static_cast<double>(i), static_cast<double>(n)))
        {
            m_cancelled = 1;
            break;
        }
    }
    EndStep();
    if (!m_cancelled)
        Status(kSymbolsSent);
}

int KxVisAll::ExportLines(const QStringList* selection, const QStringList* profiles, int areas,
                          const QStringList* areaCodes)
{
    if (!m_names || !selection || !profiles)
        return 0;
    CreateFeatureTypes(*selection, *profiles, 5);
    if (areas && areaCodes)
        CreateFeatureTypes(*areaCodes, *profiles, 6);
    CreateLines(*selection, areas);
    return m_cancelled ? 0 : 1;
}

void KxVisAll::CreateLines(const QStringList& selection, int areas)
{
    using namespace kxvisall;
    Status(kLinesMade);
    const QSet<QString> codes(selection.begin(), selection.end());
    std::int64_t arcs = 0;
    const std::int64_t n = m_project ? m_project->GetLineCount(0) : 0;
    for (std::int64_t i = 0; i < n; ++i)
    {
        const QString code = m_project->GetLineCode(i);
        // Outlines and ridge lines taken by CreateBuildings are left out, under the same order
        // rule as for the points.
        if (!codes.contains(code) || m_buildingLines.count(i))
            continue;
        const QString name = m_project->GetLineName(i);
        if (!m_project->IsLineFull3D(i))
        {
            Feedback().Note(QStringLiteral("VIS-All"), kxw::Format(kxw::LoadString(kLineNot3D), name));
            continue;
        }
        // Arcs are summed over the lines that passed the checks. Their vertices are joined
        // straight, and the total is told once at the end instead of per line.
        arcs += m_project->GetLineArcCount(i);
        const std::int64_t count = m_project->GetLineVertexCount(i);
        try
        {
            HeldObjects held;
            // A closed line is taken to repeat its first vertex at the end, so 4 vertices are the
            // smallest area, a triangle. Shorter closed lines, or all closed lines with areas off,
            // go out as polylines.
            if (m_project->IsLineClosed(i) && areas && count >= 4)
            {
                KxVisAllAutomation* type = held.Keep(CreateFeature(TypeName("Area", code)));
                KxVisAllAutomation* feature = BeginFeature(held, type, TakeNumber());
                KxVisAllAutomation* polygon = held.Face(held.Keep(feature->GetObject(S(5))), kPolygonIid);
                // The polygon gets every vertex but the repeated last one: a closed line of 5
                // vertices adds 4. The polyline branch sends all of them.
                for (std::int64_t v = 0; v + 1 < count; ++v)
                {
                    const KxPoint3D p = m_project->GetPoint3D(m_project->GetLineVertex(i, v));
                    polygon->Invoke(S(2), "AddVertex", {p.x, p.y, p.z});
                }
                EndFeature(feature, name, false);
            }
            else
            {
                KxVisAllAutomation* type = held.Keep(CreateFeature(TypeName("Line", code)));
                KxVisAllAutomation* feature = BeginFeature(held, type, TakeNumber());
                KxVisAllAutomation* polyline = held.Face(held.Keep(feature->GetObject(S(4))), kPolylineIid);
                for (std::int64_t v = 0; v < count; ++v)
                {
                    const KxPoint3D p = m_project->GetPoint3D(m_project->GetLineVertex(i, v));
                    polyline->Invoke(S(4), "AddVertex", {p.x, p.y, p.z});
                }
                polyline->Invoke(S(2), "SetSwitch", {false});
                EndFeature(feature, name, false);
            }
        }
        catch (const KxVisAllError& e)
        {
            Cancel("CreateLines", e.what());
            break;
        }
        catch (const std::exception& e)
        {
            Cancel("CreateLines", e.what());
        }
        if (!Report(static_cast<double>(i), static_cast<double>(n)))
        {
            m_cancelled = 1;
            break;
        }
    }
    EndStep();
    if (!m_cancelled)
        Status(kLinesSent);
    if (arcs > 0)
        Feedback().Ask(QStringLiteral("VIS-All"), 0, 1050, 0, static_cast<unsigned>(kArcsAsChords), arcs);
}

// ---- Buildings and roofs ---------------------------------------------------------------------------------

int KxVisAll::ExportBuildings(const QString& settings)
{
    if (settings.isEmpty())
        return 0;
    // This call is for the type's height and cellar settings alone; the reference is dropped at
    // once, and CreateBuilding fetches the type again under the same name.
    KxVisAllAutomation* type = CreateFeatureTypesBuilding(settings);
    if (!type)
        return 0;
    type->Release();
    CreateBuildings(settings);
    return m_cancelled ? 0 : 1;
}

void KxVisAll::CreateBuildings(const QString& settings)
{
    using namespace kxvisall;
    Status(kBuildingsMade);
    const QString code = settings.section(u'|', 0, 0);
    // Both sets describe the latest building run only; points and lines exported afterwards skip
    // what they hold.
    m_buildingVertices.clear();
    m_buildingLines.clear();
    try
    {
        // Ridge lines are collected once before the loop, so each outline searches a sorted list
        // instead of all lines.
        CollectRidgeCandidates(code);
        const std::int64_t n = m_project ? m_project->GetLineCount(0) : 0;
        for (std::int64_t i = 0; i < n; ++i)
        {
            // Lines that are open, of another code or not fully 3D are passed over here without a
            // note.
            if (m_project->GetLineCode(i) != code || !m_project->IsLineClosed(i) || !m_project->IsLineFull3D(i))
                continue;
            CreateBuilding(i, code, settings);
            if (!Report(static_cast<double>(i), static_cast<double>(n)))
            {
                m_cancelled = 1;
                break;
            }
        }
    }
    catch (const std::exception& e)
    {
        Cancel("CreateBuildings", e.what());
    }
    catch (...)
    {
        Cancel("CreateBuildings", nullptr);
    }
    EndStep();
    if (!m_cancelled)
        Status(kBuildingsSent);
}

void KxVisAll::CreateBuilding(std::int64_t line, const QString& code, const QString& settings)
{
    using namespace kxvisall;
    // Recorded before the first call, so the outline counts as a building's line even if sending
    // it fails.
    m_buildingLines.insert(line);
    HeldObjects held;
    KxVisAllAutomation* type = held.Keep(CreateFeature(TypeName("Building", code)));
    KxVisAllAutomation* feature = BeginFeature(held, type, TakeNumber());
    KxVisAllAutomation* polygon = held.Face(held.Keep(feature->GetObject(S(5))), kPolygonIid);
    const std::int64_t count = m_project->GetLineVertexCount(line);
    for (std::int64_t v = 0; v + 1 < count; ++v)
    {
        const std::int64_t index = m_project->GetLineVertex(line, v);
        const KxPoint3D p = m_project->GetPoint3D(index);
        m_buildingVertices.insert(index);
        polygon->Invoke(S(2), "AddVertex", {p.x, p.y, p.z});
    }
    // The steps of EndFeature are written out here so that the roof goes in before EndEdit closes
    // the feature.
    feature->Invoke(S(16), "SetName", {m_project->GetLineName(line)});
    feature->Invoke(S(7), "SetSwitchA", {true});
    feature->Invoke(S(9), "SetSwitchB", {true});
    // CreateRoof catches its own exceptions, so EndEdit is reached even when the roof fails.
    CreateRoof(feature, line, settings);
    feature->Invoke(S(2), "EndEdit", {true});
}

void KxVisAll::CollectRidgeCandidates(const QString& code)
{
    m_ridgeCandidates.clear();
    const std::int64_t n = m_project ? m_project->GetLineCount(0) : 0;
    for (std::int64_t line = 0; line < n; ++line)
    {
        // Ridge lines carry the same code as the outlines and are told apart by being open.
        if (m_project->IsLineClosed(line) || m_project->GetLineCode(line) != code)
            continue;
        // The inverted start box closes around the first vertex. A line without vertices keeps its
        // left edge at 1e300, so no outline ever finds it.
        RidgeCandidate candidate{line, {1e300, 1e300, -1e300, -1e300}};
        for (std::int64_t v = 0; v < m_project->GetLineVertexCount(line); ++v)
        {
            const KxPoint3D p = m_project->GetPoint3D(m_project->GetLineVertex(line, v));
            candidate.box[0] = std::min(candidate.box[0], p.x);
            candidate.box[1] = std::min(candidate.box[1], p.y);
            candidate.box[2] = std::max(candidate.box[2], p.x);
            candidate.box[3] = std::max(candidate.box[3], p.y);
        }
        m_ridgeCandidates.push_back(candidate);
    }
    // RidgeCandidatesIn searches by the left edge and relies on this order.
    std::sort(m_ridgeCandidates.begin(), m_ridgeCandidates.end(),
              [](const RidgeCandidate& a, const RidgeCandidate& b) { return a.box[0] < b.box[0]; });
}

std::vector<std::int64_t> KxVisAll::RidgeCandidatesIn(std::int64_t outline) const
{
    // Only a line whose box lies in the outline's can lie inside the outline; the lines come in project order.
    double box[4] = {1e300, 1e300, -1e300, -1e300};
    for (std::int64_t v = 0; v < m_project->GetLineVertexCount(outline); ++v)
    {
        const KxPoint3D p = m_project->GetPoint3D(m_project->GetLineVertex(outline, v));
        box[0] = std::min(box[0], p.x);
        box[1] = std::min(box[1], p.y);
        box[2] = std::max(box[2], p.x);
        box[3] = std::max(box[3], p.y);
    }
    std::vector<std::int64_t> lines;
    // Finds the first candidate whose left edge is not left of the outline's. For an outline from
    // x 10 to 20 and left edges 5, 12 and 25 the search starts at 12 and the loop ends at 25.
    auto it = std::lower_bound(m_ridgeCandidates.begin(), m_ridgeCandidates.end(), box[0],
                               [](const RidgeCandidate& c, double left) { return c.box[0] < left; });
    for (; it != m_ridgeCandidates.end() && it->box[0] <= box[2]; ++it)
        if (it->line != outline && it->box[1] >= box[1] && it->box[2] <= box[2] && it->box[3] <= box[3])
            lines.push_back(it->line);
    // Line indices restore the project order, which decides the numbers CreateRoof gives the ridge
    // points.
    std::sort(lines.begin(), lines.end());
    return lines;
}

int KxVisAll::IsInsideOutline(std::int64_t line, std::int64_t outline) const
{
    // A vertex on the outline's border is not inside it.
    for (std::int64_t v = 0; v < m_project->GetLineVertexCount(line); ++v)
    {
        // Each vertex is tested by its plan position, and the first one not inside settles the
        // answer.
        const KxPoint3D p = m_project->GetPoint3D(m_project->GetLineVertex(line, v));
        if (!m_project->IsPtInside(outline, p.x, p.y, 0))
            return 0;
    }
    return 1;
}

void KxVisAll::CreateRoof(KxVisAllAutomation* feature, std::int64_t outline, const QString& settings)
{
    using namespace kxvisall;
    try
    {
        // Fields 3 to 5 are the fixed ridge height, the switch for heights taken from the ridge
        // points, and how those heights are meant. A missing field 4 reads as 0 and so selects the
        // fixed height.
        const QStringList fields = settings.split(u'|');
        const double ridgeHeight = FieldAt(fields, 3).toDouble();
        const int fromPoints = FieldAt(fields, 4).toInt();
        const int mode = FieldAt(fields, 5).toInt();
        const std::int64_t corners = m_project->GetLineVertexCount(outline);
        double reference = 0.0;
        // Here ridge heights count from the highest outline corner plus the building height in
        // field 1. With corners up to 100 and height 6, a ridge point at 109 gets 3.
        if (fromPoints == 1 && mode == 1)
        {
            double highest = -1e300;
            for (std::int64_t v = 0; v < corners; ++v)
                highest = std::max(highest, m_project->GetPoint3D(m_project->GetLineVertex(outline, v)).z);
            reference = highest + FieldAt(fields, 1).toDouble();
        }
        HeldObjects held;
        KxVisAllAutomation* building = held.Face(held.Keep(feature->GetObject(S(10))), kBuildingIid);
        // Numbers the ridge points through all ridge lines, since segments refer to points of the
        // whole roof: lines of 3 and 2 vertices give points 0 to 4 and segments 0-1, 1-2 and 3-4.
        int k = 0;
        std::vector<std::pair<int, int>> segments;
        for (std::int64_t line : RidgeCandidatesIn(outline))
        {
            if (!IsInsideOutline(line, outline))
                continue;
            // Missing heights matter only when the points supply the ridge height; with the fixed
            // height such a line is used all the same.
            if (fromPoints == 1 && !m_project->IsLineFull3D(line))
            {
                Feedback().Note(QStringLiteral("VIS-All"),
                                kxw::Format(kxw::LoadString(kRidgeNot3D), m_project->GetLineName(line)));
                continue;
            }
            m_buildingLines.insert(line);
            // Reset for each line, so no segment joins the end of one ridge to the start of the
            // next.
            int previous = -1;
            for (std::int64_t v = 0; v < m_project->GetLineVertexCount(line); ++v)
            {
                const std::int64_t index = m_project->GetLineVertex(line, v);
                const KxPoint3D p = m_project->GetPoint3D(index);
                m_buildingVertices.insert(index);
                const double height = fromPoints == 0 ? ridgeHeight : mode == 0 ? p.z : p.z - reference;
                building->Invoke(S(5), "AddRidgePoint", {k, p.x, p.y, height});
                if (previous != -1)
                    segments.emplace_back(previous, k);
                previous = k;
                ++k;
            }
        }
        if (k > 0)
        {
            // Segments follow after all points, so both ends named in a call have already been
            // sent.
            for (const auto& segment : segments)
                building->Invoke(S(6), "AddRidgeSegment", {segment.first, segment.second});
            return;
        }
        // Five vertices are four corners and the repeated first one. An outline of another shape
        // without ridge lines gets no ridge.
        if (corners != 5)
            return;
        double x[4], y[4], z[4];
        for (int v = 0; v < 4; ++v)
        {
            const KxPoint3D p = m_project->GetPoint3D(m_project->GetLineVertex(outline, v));
            x[v] = p.x;
            y[v] = p.y;
            z[v] = p.z;
        }
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        GetGableRidge(x, y, z, &x1, &y1, &x2, &y2);
        building->Invoke(S(5), "AddRidgePoint", {0, x1, y1, ridgeHeight});
        building->Invoke(S(5), "AddRidgePoint", {1, x2, y2, ridgeHeight});
        building->Invoke(S(6), "AddRidgeSegment", {0, 1});
    }
    catch (const std::exception& e)
    {
        Cancel("CreateRoof", e.what());
    }
    catch (...)
    {
        Cancel("CreateRoof", nullptr);
    }
}

void KxVisAll::GetGableRidge(const double x[4], const double y[4], const double z[4], double* x1, double* y1,
                             double* x2, double* y2)
{
    // Only two neighbouring sides are measured, in space; each opposite side is taken to be like
    // its partner. Corners (0,0), (10,0), (10,6), (0,6) at one height give a = 10 and b = 6.
    const double a = std::sqrt((x[1] - x[0]) * (x[1] - x[0]) + (y[1] - y[0]) * (y[1] - y[0]) +
                               (z[1] - z[0]) * (z[1] - z[0]));
    const double b = std::sqrt((x[2] - x[1]) * (x[2] - x[1]) + (y[2] - y[1]) * (y[2] - y[1]) +
                               (z[2] - z[1]) * (z[2] - z[1]));
    // The ridge joins the midpoints of the two shorter sides.
    const int s1 = b < a ? 1 : 0;
    // With b shorter the ridge ends at sides 1 and 3; equal lengths choose sides 0 and 2.
    const int s2 = b < a ? 3 : 2;
    // Modulo 4 closes side 3 back to corner 0. In the example the midpoints are (10,3) and (0,3),
    // and moving each end 1 percent inwards gives a ridge from (9.9,3) to (0.1,3).
    const double m1x = (x[s1] + x[(s1 + 1) % 4]) / 2, m1y = (y[s1] + y[(s1 + 1) % 4]) / 2;
    const double m2x = (x[s2] + x[(s2 + 1) % 4]) / 2, m2y = (y[s2] + y[(s2 + 1) % 4]) / 2;
    *x1 = m1x + 0.01 * (m2x - m1x);
    *y1 = m1y + 0.01 * (m2y - m1y);
    *x2 = m2x + 0.01 * (m1x - m2x);
    *y2 = m2y + 0.01 * (m1y - m2y);
}

// ---- Terrain-model lines ---------------------------------------------------------------------------------

std::vector<double> KxVisAll::ContourLevelList(const std::vector<double>& regular, const std::vector<double>& single)
{
    // A level in both lists stays only in the second part: regular 10, 20, 30 and single 20, 25
    // give 10, 30, marker, 20, 25. The match is exact, without a tolerance.
    std::vector<double> levels = regular;
    for (double level : single)
    {
        const auto equal = std::find(levels.begin(), levels.end(), level);
        if (equal != levels.end())
            levels.erase(equal);
    }
    levels.push_back(kxvisall::kLevelMarker);
    levels.insert(levels.end(), single.begin(), single.end());
    return levels;
}

KxVisAllAutomation* KxVisAll::CreateFeatureTypesDTM(int kind, const KxVisAllTerrain& terrain)
{
    using namespace kxvisall;
    KxVisAllAutomation* type = nullptr;
    try
    {
        // Kind 0 names the triangle layer, 3 the breakline layer, 1 and 2 the contour layer. The
        // suffix gives single levels a type of their own, so they can differ in colour from the
        // regular ones.
        const QString layer = kind == 0 ? m_layerNames[1] : kind == 3 ? m_layerNames[2] : m_layerNames[0];
        const QString name = m_documentName + u'-' + layer + (kind == 2 ? QStringLiteral("_fixed") : QString());
        const int color = ColorOf(terrain.GetColor(static_cast<unsigned>(kind)));
        type = CreateFeature(name);
        if (!type)
            return nullptr;
        HeldObjects held;
        KxVisAllAutomation* profile = RepresentationOf(held, type, kProfileType, kProfileRepresentationIid);
        profile->Invoke(S(4), "SetProfile", {kDtmProfile});
        // The profile is as wide as it is high, both taken from the factor that SetLineSize
        // reduces for small projects.
        profile->Invoke(S(8), "SetSize", {m_factor, m_factor});
        profile->Invoke(S(2), "SetColor", {color});
        profile->Invoke(S(10), "SetSwitch", {1});
        return type;
    }
    catch (const std::exception& e)
    {
        Cancel("CreateFeatureTypesDTM", e.what());
    }
    catch (...)
    {
        Cancel("CreateFeatureTypesDTM", nullptr);
    }
    if (type)
        type->Release();
    return nullptr;
}

int KxVisAll::ExportDTMLines(KxVisAllTerrain& terrain)
{
    // Both methods return at once when the run is already cancelled, so a failure in the contours
    // keeps the other lines from being sent.
    if (m_terrainSwitches[2])
        CreateContourLines(terrain);
    if (m_terrainSwitches[0] || m_terrainSwitches[1])
        CreateDTMLines(terrain);
    return m_cancelled ? 0 : 1;
}

void KxVisAll::CreateContourLines(KxVisAllTerrain& terrain)
{
    using namespace kxvisall;
    if (m_cancelled)
        return;
    Status(kContoursMade);
    std::vector<double> regular, single;
    terrain.GetContourLevels(regular, single);
    const std::vector<double> levels = ContourLevelList(regular, single);
    if (!terrain.HasPointsInExtent())
        return;
    // DGM-Höhenlinien gives Höhenlinien, and level 12.5 names its features Höhenlinien 12.50m.
    const QString text = m_layerNames[0].section(u'-', 1);
    bool sent = false;
    try
    {
        int kind = 1;
        const double m = static_cast<double>(levels.size());
        for (std::size_t i = 0; i < levels.size(); ++i)
        {
            // The marker comes unchanged from the same constant, so the exact comparison holds. It
            // is no level itself: the single levels start behind it and the kind turns to 2.
            if (levels[i] == kLevelMarker)
            {
                kind = 2;
                continue;
            }
            for (const auto& line : terrain.GetContourPolylines(levels[i]))
            {
                HeldObjects held;
                KxVisAllAutomation* type = CreateFeatureTypesDTM(kind, terrain);
                if (!type)
                {
                    m_cancelled = 1;
                    kxw::Trace(QStringLiteral("KxVisAll.CreateContourLines: Canceled because of missing feature type"));
                    return;
                }
                held.Keep(type);
                KxVisAllAutomation* feature = BeginFeature(held, type, TakeNumber());
                KxVisAllAutomation* polyline = held.Face(held.Keep(feature->GetObject(S(4))), kPolylineIid);
                // The contour lines carry only plan coordinates, so each vertex takes the level as
                // its height.
                for (const auto& xy : line)
                    polyline->Invoke(S(4), "AddVertex", {xy[0], xy[1], levels[i]});
                polyline->Invoke(S(2), "SetSwitch", {false});
                EndFeature(feature, kxw::Format(QStringLiteral("%s %.2fm"), text, levels[i]), false);
                sent = true;
            }
            // Progress counts levels, not lines, so a stop takes effect only after all polylines
            // of the current level.
            if (!Report(static_cast<double>(i), m))
            {
                m_cancelled = 1;
                break;
            }
        }
    }
    catch (const std::exception& e)
    {
        Cancel("CreateContourLines", e.what());
    }
    catch (...)
    {
        Cancel("CreateContourLines", nullptr);
    }
    EndStep();
    if (sent && !m_cancelled)
        Status(kContoursSent);
}

void KxVisAll::CreateDTMLines(KxVisAllTerrain& terrain)
{
    if (m_cancelled)
        return;
    // Cleared before the first pass and after the last but not between them, so any marks left by
    // the breakline pass still stand when the triangle sides are collected.
    terrain.ClearLineMarks();
    const int breaklines = m_terrainSwitches[1];
    const int sides = m_terrainSwitches[0];
    for (int pass = 0; pass < 2; ++pass)
    {
        const bool breaklinePass = pass == 0;
        if (breaklinePass ? !breaklines : !sides)
            continue;
        Status(breaklinePass ? kBreaklinesMade : kTrianglesMade);
        // All chains are gathered into one list first, so its length is known for the progress.
        // Chains 4, 7, 9 and 2, 5 become 4, 7, 9, -1, 2, 5, -1; the closing mark means no chain is
        // left over at the end.
        std::vector<std::int64_t> list;
        // GetLineChain has to move on with each call and give an empty chain at the end, or this
        // loop would not stop.
        for (std::vector<std::int64_t> chain = terrain.GetLineChain(breaklinePass ? 3 : 4); !chain.empty();
             chain = terrain.GetLineChain(breaklinePass ? 3 : 4))
        {
            list.insert(list.end(), chain.begin(), chain.end());
            list.push_back(-1);
        }
        int last = 0;
        std::vector<std::int64_t> chain;
        const double m = static_cast<double>(list.size());
        for (std::size_t k = 0; k < list.size(); ++k)
        {
            if (list[k] != -1)
            {
                chain.push_back(list[k]);
                continue;
            }
            last = InsertDTMLines(terrain, chain, breaklinePass ? 3 : 0);
            chain.clear();
            if (!Report(static_cast<double>(k), m))
            {
                m_cancelled = 1;
                break;
            }
        }
        EndStep();
        if (last == 1 && !m_cancelled)
            Status(breaklinePass ? kBreaklinesSent : kTrianglesSent);
    }
    terrain.ClearLineMarks();
}

int KxVisAll::InsertDTMLines(KxVisAllTerrain& terrain, const std::vector<std::int64_t>& chain, int kind)
{
    using namespace kxvisall;
    try
    {
        HeldObjects held;
        // A null type makes Keep throw, and the handlers below turn that into the result 0.
        KxVisAllAutomation* type = held.Keep(CreateFeatureTypesDTM(kind, terrain));
        KxVisAllAutomation* feature = BeginFeature(held, type, TakeNumber());
        KxVisAllAutomation* polyline = held.Face(held.Keep(feature->GetObject(S(4))), kPolylineIid);
        for (std::int64_t index : chain)
        {
            double x = 0, y = 0, z = 0;
            terrain.GetPoint(index, &x, &y, &z);
            // The line is sunk by a third of its profile size: with factor 0.3 a point at height
            // 50 goes out at 49.9.
            polyline->Invoke(S(4), "AddVertex", {x, y, z - m_factor / 3.0});
        }
        polyline->Invoke(S(2), "SetSwitch", {false});
        EndFeature(feature, m_documentName + u' ' + m_layerNames[kind == 3 ? 2 : 1], false);
        return 1;
    }
    catch (const std::exception& e)
    {
        Cancel("InsertDTMLines", e.what());
    }
    catch (...)
    {
        Cancel("InsertDTMLines", nullptr);
    }
    return 0;
}

// ---- Terrain surface -------------------------------------------------------------------------------------

int KxVisAll::ExportDTM(KxVisAllTerrain& terrain)
{
    using namespace kxvisall;
    try
    {
        HeldObjects held;
        KxVisAllAutomation* state = held.Face(m_application, kApplicationStateIid);
        KxVisAllAutomation* document = held.Face(held.Keep(state->GetObject(S(1))), kDocumentIid);
        KxVisAllAutomation* visTerrain = held.Face(held.Keep(document->GetObject(S(1))), kTerrainIid);
        // Points go first because the triangles name them by number.
        CreateDTMPoints(visTerrain, terrain);
        CreateDTMHorizons(visTerrain, terrain);
        if (m_cancelled)
            return 0;
        visTerrain->Invoke(S(6), "Update", {});
        return 1;
    }
    catch (const std::exception& e)
    {
        Cancel("ExportDTM", e.what());
    }
    catch (...)
    {
        Cancel("ExportDTM", nullptr);
    }
    return 0;
}

void KxVisAll::CreateDTMPoints(KxVisAllAutomation* visTerrain, const KxVisAllTerrain& terrain)
{
    if (m_cancelled)
        return;
    Status(kDtmPointsMade);
    const std::int64_t n = terrain.GetPointCount();
    QList<int> numbers(n, 0);
    QList<double> coordinates(3 * n, 0.0);
    for (std::int64_t i = 0; i < n; ++i)
    {
        double x = 0, y = 0, z = 0;
        terrain.GetPoint(i, &x, &y, &z);
        // VIS-All's second axis points up.
        coordinates[3 * i] = x;
        // A point at east 10, north 20 and height 5 is stored as 10, 5, 20.
        coordinates[3 * i + 1] = z;
        coordinates[3 * i + 2] = y;
        // CreateDTMTriangles computes the same sum from a corner index, so m_dtmNumberBase must
        // not change between the two steps.
        numbers[i] = static_cast<int>(m_dtmNumberBase + i);
        if (!Report(static_cast<double>(i), static_cast<double>(n)))
        {
            m_cancelled = 1;
            break;
        }
    }
    Status(kDtmPointsSent);
    visTerrain->Invoke(kxvisall::S(7), "SetPoints",
                       {static_cast<int>(n), QVariant::fromValue(numbers), QVariant::fromValue(coordinates)});
    if (!m_cancelled)
        EndSurfaceStep();
}

void KxVisAll::CreateDTMHorizons(KxVisAllAutomation* visTerrain, KxVisAllTerrain& terrain)
{
    using namespace kxvisall;
    try
    {
        QString name = m_documentName;
        HeldObjects held;
        // A new document has no horizons whose names could clash, so only an existing one is
        // searched.
        if (!m_newDocument)
        {
            KxVisAllAutomation* horizons = held.Face(held.Keep(visTerrain->GetObject(S(5))), kHorizonEnumeratorIid);
            horizons->Invoke(S(1), "MoveFirst", {});
            int c = 1;
            while (OutAt(horizons->Invoke(S(3), "IsValid", {}), 0).toBool())
            {
                const QString existing = OutAt(horizons->Invoke(S(4), "GetName", {}), 0).toString();
                if (StrMatch(existing, name, 1))
                {
                    // The new name may equal one already passed, so the walk starts over: with
                    // Plan and Plan_1 present the name goes from Plan to Plan_1 and then to
                    // Plan_2.
                    name = m_documentName + u'_' + QString::number(c);
                    ++c;
                    horizons->Invoke(S(1), "MoveFirst", {});
                }
                else
                    horizons->Invoke(S(2), "MoveNext", {});
            }
        }
        KxVisAllAutomation* horizon =
            held.Face(held.Keep(visTerrain->InvokeObject(S(4), "CreateHorizon", {name})), kHorizonIid);
        CreateDTMTriangles(horizon, terrain);
        CreateColorScheme(visTerrain, horizon, name, terrain);
    }
    catch (const std::exception& e)
    {
        Cancel("CreateDTMHorizons", e.what());
    }
    catch (...)
    {
        Cancel("CreateDTMHorizons", nullptr);
    }
}

void KxVisAll::CreateDTMTriangles(KxVisAllAutomation* horizon, KxVisAllTerrain& terrain)
{
    if (m_cancelled)
        return;
    Status(kSurfaceMade);
    const double count = static_cast<double>(terrain.GetTriangleCount());
    std::int64_t corners[3] = {0, 0, 0};
    // Argument 1 starts the walk and 0 continues it. Each call fills corners with point indices,
    // and a result of 0 or less ends the loop.
    for (std::int64_t t = terrain.GetNextTriangle(1, corners); t > 0; t = terrain.GetNextTriangle(0, corners))
    {
        if (terrain.IsHiddenTriangle(t))
            continue;
        double x[3], y[3], z[3];
        for (int c = 0; c < 3; ++c)
            terrain.GetPoint(corners[c], &x[c], &y[c], &z[c]);
        // Seen from above every triangle turns counter-clockwise in east and north.
        const bool swap = kxvisall::TurnOf(x[0], y[0], x[1], y[1], x[2], y[2]) < 0;
        // Exchanging two corners reverses the turn: a clockwise 5, 6, 7 goes out as 5, 7, 6. A
        // triangle without area in plan keeps its order.
        const std::int64_t b = swap ? corners[2] : corners[1];
        const std::int64_t c = swap ? corners[1] : corners[2];
        horizon->Invoke(kxvisall::S(19), "AddTriangle",
                        {static_cast<int>(m_dtmNumberBase + corners[0]), static_cast<int>(m_dtmNumberBase + b),
                         static_cast<int>(m_dtmNumberBase + c)});
        if (!Report(static_cast<double>(t), count))
        {
            m_cancelled = 1;
            break;
        }
    }
    if (m_cancelled)
        return;
    EndSurfaceStep();
    Status(kSurfaceSent);
}

void KxVisAll::CreateColorScheme(KxVisAllAutomation* visTerrain, KxVisAllAutomation* horizon, const QString& name,
                                 const KxVisAllTerrain& terrain)
{
    using namespace kxvisall;
    // Create sets the provider; without it no scheme can be made, and the exception goes to
    // CreateDTMHorizons, which cancels the run.
    if (!m_provider)
        throw KxVisAllError(kColorSchemeIid);
    HeldObjects held;
    KxVisAllAutomation* scheme =
        held.Keep(m_provider->CreateObject(kColorSchemeClass, kColorSchemeIid));
    scheme->Invoke(S(2), "SetName", {name});
    std::vector<double> heights;
    std::vector<std::uint32_t> colors;
    terrain.GetGradient(heights, colors);
    // A gradient needs at least two heights; a single one leads to one plain colour below.
    if (heights.size() > 1)
    {
        scheme->Invoke(S(4), "SetColor", {0, 255, 0});
        // Stops are added for as many entries as both lists have. The lowest byte is the first
        // channel: 0x102030 gives 48, 32 and 16.
        for (std::size_t i = 0; i < heights.size() && i < colors.size(); ++i)
            scheme->Invoke(S(5), "AddColorStop",
                           {static_cast<double>(static_cast<float>(heights[i])), static_cast<int>(colors[i] & 0xFF),
                            static_cast<int>((colors[i] >> 8) & 0xFF), static_cast<int>((colors[i] >> 16) & 0xFF)});
    }
    else if (colors.empty())
        // A gradient without any colour is drawn in green rather than left without scheme.
        scheme->Invoke(S(4), "SetColor", {0, 255, 0});
    else
        scheme->Invoke(S(4), "SetColor", {static_cast<int>(colors[0] & 0xFF), static_cast<int>((colors[0] >> 8) & 0xFF),
                                          static_cast<int>((colors[0] >> 16) & 0xFF)});
    // The scheme travels as a pointer inside a QVariant and has to live through the call; held
    // keeps it until the method ends.
    visTerrain->Invoke(S(8), "AddColorScheme", {QVariant::fromValue(scheme)});
    const QString identifier = OutAt(scheme->Invoke(S(1), "GetIdentifier", {}), 0).toString();
    horizon->Invoke(S(4), "SetColorScheme", {identifier});
    // True with fewer than two heights, the same case in which no colour stops were added.
    horizon->Invoke(S(2), "SetSingleColor", {heights.size() < 2});
}

void KxVisAll::EndSurfaceStep()
{
    // A run that exports only the surface has no share of its own: its two halves then fill the bar.
    const double share = m_progressShare > 0.0 ? m_progressShare : 0.5;
    // With share 0 the calls after the points and after the triangles each add 50 percent. Report
    // cannot move the bar in that case, because it multiplies by the share.
    m_progressDone += 100.0 * share;
    Feedback().Progress(m_progressDone);
}

KXW_REGISTER_RESOURCES(KxVisAll)
{
    using namespace kxvisall;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, static_cast<int>(KxVisAll::kContourLayer), QString::fromUtf16(kContourLayerText));
    r.AddString(module, static_cast<int>(KxVisAll::kTriangleLayer), QString::fromUtf16(kTriangleLayerText));
    r.AddString(module, static_cast<int>(KxVisAll::kBreaklineLayer), QString::fromUtf16(kBreaklineLayerText));
    // The placeholders have to fit the calls that use the texts: %s takes the name of a point or
    // line, %Id the number of arcs.
    const struct
    {
        KxVisAll::Texts id;
        const char16_t* text;
    } texts[] = {
        {KxVisAll::kContoursMade, u"Status: Höhenlinien werden generiert..."},
        {KxVisAll::kContoursSent, u"Status: Höhenlinien werden exportiert..."},
        {KxVisAll::kTrianglesMade, u"Status: Dreiecksseiten werden generiert..."},
        {KxVisAll::kTrianglesSent, u"Status: Dreiecksseiten werden exportiert..."},
        {KxVisAll::kBreaklinesMade, u"Status: Bruchkanten werden generiert..."},
        {KxVisAll::kBreaklinesSent, u"Status: Bruchkanten werden exportiert..."},
        {KxVisAll::kDtmPointsMade, u"Status: DGM-Punkte werden generiert..."},
        {KxVisAll::kDtmPointsSent, u"Status: DGM-Punkte werden exportiert..."},
        {KxVisAll::kSurfaceMade, u"Status: DGM wird generiert..."},
        {KxVisAll::kSurfaceSent, u"Status: DGM wird exportiert..."},
        {KxVisAll::kStarting, u"Status: VIS-All wird gestartet..."},
        {KxVisAll::kFarAway, u"Die einzufügenden Objekte liegen mehr als 1000 m von den bestehenden Objekten entfernt."},
        {KxVisAll::kNoOpenDocument,
         u"Es wurde kein geöffnetes VIS-All Dokument gefunden, daher wird ein neues Dokument angelegt."},
        {KxVisAll::kLinesMade, u"Status: Linien/Flächen werden generiert..."},
        {KxVisAll::kLinesSent, u"Status: Linien/Flächen werden exportiert..."},
        {KxVisAll::kSymbolsMade, u"Status: Symbole werden generiert..."},
        {KxVisAll::kSymbolsSent, u"Status: Symbole werden exportiert..."},
        {KxVisAll::kArcsAsChords,
         u"Es konnten %Id Bögen nicht exportiert werden. Es wurden stattdessen die Sehnen exportiert."},
        {KxVisAll::kBuildingsMade, u"Status: Gebäude werden generiert..."},
        {KxVisAll::kBuildingsSent, u"Status: Gebäude werden exportiert..."},
        {KxVisAll::kVersionNeeded, u"Für diese Funktion wird VIS-All ab der Version 2.0 benötigt."},
        {KxVisAll::kPointWithoutHeight,
         u"Der Punkt %s hat keine gültige Höhe und konnte nicht nach VIS-All exportiert werden."},
        {KxVisAll::kLineNot3D, u"Die Linie %s ist keine 3D-Linie und konnte nicht nach VIS-All exportiert werden."},
        {KxVisAll::kRidgeNot3D, u"Die Firstlinie %s ist keine 3D-Linie und konnte aufgrund der im Dialog gewählten "
                                u"Optionen nicht nach VIS-All exportiert werden."},
    };
    for (const auto& t : texts)
        r.AddString(module, static_cast<int>(t.id), QString::fromUtf16(t.text));
}
