// KxOkstraFile: alignments of the class library's data set - listed with their gradients, their horizontal elements
// and the vertical points of one gradient read, and alignments added to a new data set under one route. Up to 1.014
// a gradient hangs below a longitudinal section with its vertical curves reached through point and tangent
// sequences; later versions attach it to the alignment with a curve per point.

#include "okstra/KxOkstraFile.h"

#include "app/KxReports.h"
#include "okstra/KxOkstra.h"
#include "okstra/KxOkstraWalk.h"
#include "okstra/OklabiAusnahme.h"
#include "okstra/OklabiBibliothek.h"
#include "okstra/OklabiDatenbestand.h"
#include "okstra/OklabiFachobjekt.h"
#include "okstra/OklabiVersion.h"
#include "platform/KxFormat.h"
#include "platform/KxStringTable.h"
#include "platform/KxTrace.h"
#include "utilities/KxFeedback.h"

#include <cmath>
#include <stdexcept>

namespace
{
constexpr unsigned kOkstraAxisPicture = 1090;
constexpr unsigned kOkstraAxisReadLibraryFailedId = 8001;
constexpr unsigned kOkstraAxisReadFailedId = 8003;
constexpr unsigned kOkstraAxisRefusedId = 8025;
/// Radii below this (m) are read as straight.
constexpr double kOkstraAxisSmallestRadius = 5e-4;
// Serves two tests. A curvature up to this size is written as radius 0, and a change of curvature
// up to this size counts as none when the clothoid parameter is worked out. Both tests guard a
// division.
constexpr double kOkstraAxisNoCurvature = 1e-12;
/// Vertical curves below this radius (m) are not written.
constexpr double kOkstraAxisSmallestVerticalRadius = 1e-5;

const QString& OkstraAxisModule()
{
    static const QString module = QStringLiteral("Okstra");
    return module;
}

/// The related objects of the property in order; none for an unset optional one.
std::vector<Oklabi::Fachobjekt*> OkstraAxisObjects(Oklabi::Fachobjekt* object, const char* name, bool optional)
{
    // The list stays empty when KxOkstraRelatedWalk gives no walk. The pointers refer to objects
    // of the data set and must not be used after that data set is destroyed.
    std::vector<Oklabi::Fachobjekt*> objects;
    if (KxOkstraWalk walk = KxOkstraRelatedWalk(object, name, optional))
        for (walk->Erstes(); !walk->IstAmEnde(); walk->Naechstes()) objects.push_back(walk->GibObjekt());
    return objects;
}

/// The gradients of the alignment: its own, or up to 1.014 those of its last longitudinal section.
std::vector<Oklabi::Fachobjekt*> OkstraAxisGradients(Oklabi::Fachobjekt* axis, bool sections)
{
    // Listing and loading both take their gradients from here, so an index found by
    // ReadLibraryAxes means the same gradient in LoadLibraryAxis. Change the choice of section for
    // both or not at all. With two longitudinal sections, only the gradients of the second are
    // seen.
    if (!sections) return OkstraAxisObjects(axis, "hat_Gradiente", true);
    const std::vector<Oklabi::Fachobjekt*> found = OkstraAxisObjects(axis, "hat_Laengsschnitt", true);
    return found.empty() ? std::vector<Oklabi::Fachobjekt*>() : OkstraAxisObjects(found.back(), "hat_Gradiente", true);
}

QString OkstraAxisFirstInfo(Oklabi::Fachobjekt* object)
{
    std::vector<QString> infos;
    // The count is tested before front(), which must not be called on an empty vector. An object
    // without information text therefore gives an empty description.
    return KxOkstra::GetStringList(object, QStringLiteral("Informationstext"), infos, 0) > 0 ? infos.front() : QString();
}

/// Name, first information text and the key of the type property.
template <class Record> void OkstraAxisHeader(Oklabi::Fachobjekt* object, const char* typeProperty, int major,
                                              int minor, Record& record)
{
    // Works for any record with name, description, kindKey and kindText; here it fills both the
    // alignment and its gradients.
    record.name = KxOkstra::GetString(object, QStringLiteral("Bezeichnung"), false, false, 0);
    record.description = OkstraAxisFirstInfo(object);
    KxOkstra::Key_GetKeyValue(KxOkstra::GetObjekt(object, QString::fromLatin1(typeProperty), false), major, minor,
                              record.kindKey, record.kindText);
}

/// 1 / radius for a curved element whose radius is not tiny, else 0.
double OkstraAxisCurvature(std::int32_t type, double radius)
{
    // Type 1 counts as straight even if the file gives it a radius. The sign survives: type 2 with
    // radius -200 gives -0.005, while a radius of 0 or 0.0004 gives 0 and is never divided by.
    return type != 1 && std::fabs(radius) > kOkstraAxisSmallestRadius ? 1.0 / radius : 0.0;
}

// Counterpart of OkstraAxisCurvature: -0.005 becomes -200 again, and a straight end with curvature
// 0 is written as radius 0, which reads back as curvature 0.
double OkstraAxisRadius(double curvature)
{
    return std::fabs(curvature) > kOkstraAxisNoCurvature ? 1.0 / curvature : 0.0;
}
} // namespace

// ---- Reading ---------------------------------------------------------------------------------------------------

void KxOkstraFile::ReadLibraryAxes()
{
    // The old list goes first, so without a data set the result is an empty list that still names
    // the schema version.
    m_Axes = KxOkstraAxisFileData();
    m_Axes.schemaVersion = m_Output.schemaVersion;
    if (!m_OkData) return;
    const int major = m_Output.schemaMajor;
    const int minor = m_Output.schemaMinor;
    // Selects the older layout: true for 1.014, false for 1.015 and for 2.0. The same test stands
    // in each function here that depends on the layout, and all of them must agree, or files would
    // be written in one form and read in the other.
    const bool sections = major == 1 && minor <= 14;
    std::int64_t position = 0;
    KxOkstraWalk walk = KxOkstraTypeWalk(m_OkData, "Achse");
    for (walk->Erstes(); !walk->IstAmEnde(); walk->Naechstes()) {
        Oklabi::Fachobjekt* object = walk->GibObjekt();
        // Counted before the try block, so an alignment that fails still uses up its number. If
        // the second of three fails, the list holds the objects "1" and "3", and LoadLibraryAxis
        // still finds the third by its place in the data set.
        ++position;
        // The try block stands inside the loop so that a library exception costs only the
        // alignment at hand: a message is shown and the walk goes on. The model is local and joins
        // the list only when complete, so no half-read alignment is listed. Other exceptions are
        // not caught here and end the whole walk.
        try {
            KxOkstraAxisModel model;
            OkstraAxisHeader(object, "Art_Achse", major, minor, model.header);
            model.header.object = QString::number(position);
            const std::vector<Oklabi::Fachobjekt*> gradients = OkstraAxisGradients(object, sections);
            for (std::size_t g = 0; g < gradients.size(); ++g) {
                OK_AXIS_GRADIENT gradient;
                OkstraAxisHeader(gradients[g], "Art_Gradiente", major, minor, gradient);
                // Gradients are numbered from 0, unlike the alignments, which start at 1. The
                // number is the position in the list of OkstraAxisGradients, the same list that
                // LoadLibraryAxis indexes.
                gradient.object = QString::number(g);
                model.header.gradients.push_back(gradient);
            }
            m_Axes.axes.push_back(std::move(model));
        } catch (const Oklabi::Ausnahme& failure) {
            kxw::Trace(QStringLiteral("KxOkstraFile::AxisGetList() Oklabi::Ausnahme Exception -%s-"), failure.GibText());
            Feedback().Ask(OkstraAxisModule(), 0, kOkstraAxisPicture, 1, kOkstraAxisReadLibraryFailedId,
                           failure.GibText());
        }
    }
}

// Finds the alignment again by the position stored in its record, then reads the horizontal
// elements and, if asked, one gradient. The functions below only append, so both vectors must
// arrive empty; otherwise the returned count would include old elements.
std::int64_t KxOkstraFile::LoadLibraryAxis(const OK_AXIS& axis, std::int64_t gradient,
                                           std::vector<OK_AXIS_HZELEMENT>& horizontal,
                                           std::vector<OK_AXIS_VTELEMENT>& vertical)
{
    Oklabi::Fachobjekt* object = KxOkstraObjectAt(m_OkData, "Achse", axis.object.toLongLong());
    if (!object) return 0;
    LoadLibraryElements(object, horizontal);
    // A negative index asks for the horizontal elements alone, and the gradients are not looked up
    // at all.
    if (gradient < 0) return static_cast<std::int64_t>(horizontal.size());
    const int major = m_Output.schemaMajor;
    const bool sections = major == 1 && m_Output.schemaMinor <= 14;
    const std::vector<Oklabi::Fachobjekt*> gradients = OkstraAxisGradients(object, sections);
    if (gradient < static_cast<std::int64_t>(gradients.size()))
        LoadLibraryGradient(gradients[static_cast<std::size_t>(gradient)], vertical);
    return static_cast<std::int64_t>(horizontal.size());
}

// Exceptions end inside this function, so after a failure among the elements LoadLibraryAxis still
// goes on to the gradient. Each element is appended only once all its values are read, so what
// stays in the vector is complete up to the element that failed.
void KxOkstraFile::LoadLibraryElements(Oklabi::Fachobjekt* axis, std::vector<OK_AXIS_HZELEMENT>& horizontal)
{
    const int major = m_Output.schemaMajor;
    const int minor = m_Output.schemaMinor;
    try {
        KxOkstraWalk elements = KxOkstraRelatedWalk(axis, "hat_Achselement", false);
        for (elements->Erstes(); !elements->IstAmEnde(); elements->Naechstes()) {
            Oklabi::Fachobjekt* object = elements->GibObjekt();
            OK_AXIS_HZELEMENT element;
            QString key, text;
            KxOkstra::Key_GetKeyValue(KxOkstra::GetObjekt(object, QStringLiteral("Elementtyp"), false), major, minor,
                                      key, text);
            // toInt gives 0 for a key that is not a number. Such an element is kept with type 0,
            // and SaveLibraryAxis would refuse an alignment that contains it.
            element.type = key.toInt();
            element.station = KxOkstra::GetDouble(object, QStringLiteral("Anfangsstation_rechnerisch"), false);
            element.direction = KxOkstra::GetDouble(object, QStringLiteral("Richtung"), false);
            element.length = KxOkstra::GetDouble(object, QStringLiteral("Laenge"), false);
            // The value is read but not kept: SaveLibraryElement derives the parameter afresh from
            // the length and the two curvatures. An exception from this call ends the reading just
            // as one from the neighbouring calls does.
            KxOkstra::GetDouble(object, QStringLiteral("Parameter"), false);
            // The record holds curvatures instead of radii, so that a straight end is simply 0. A
            // clothoid from a straight into radius 400 gets 0 at its start and 0.0025 at its end.
            element.startCurvature =
                OkstraAxisCurvature(element.type, KxOkstra::GetDouble(object, QStringLiteral("Radius_zu_Beginn"), false));
            element.endCurvature =
                OkstraAxisCurvature(element.type, KxOkstra::GetDouble(object, QStringLiteral("Radius_am_Ende"), false));
            // Takes the height of both points and is then dropped, as only x and y go into the
            // horizontal element.
            double z = 0.0;
            KxOkstra::GetPointObject(KxOkstra::GetObjekt(object, QStringLiteral("beginnt_bei_Achshauptpunkt"), false),
                                     &element.startX, &element.startY, &z, major, false);
            KxOkstra::GetPointObject(KxOkstra::GetObjekt(object, QStringLiteral("endet_bei_Achshauptpunkt"), false),
                                     &element.endX, &element.endY, &z, major, false);
            horizontal.push_back(element);
        }
    } catch (const Oklabi::Ausnahme& failure) {
        kxw::Trace(QStringLiteral("KxOkstraFile::AxisLoad() [HzElements] Oklabi::Ausnahme Exception -%s-"),
                   failure.GibText());
        Feedback().Ask(OkstraAxisModule(), 0, kOkstraAxisPicture, 1, kOkstraAxisReadLibraryFailedId, failure.GibText());
    } catch (const std::exception& failure) {
        // A missing mandatory value or relation: what was read stays, and the reading says why it ended.
        Feedback().Ask(OkstraAxisModule(), 0, kOkstraAxisPicture, 1, kOkstraAxisReadFailedId, QString::fromUtf8(failure.what()), m_FileName);
    }
}

void KxOkstraFile::LoadLibraryGradient(Oklabi::Fachobjekt* gradient, std::vector<OK_AXIS_VTELEMENT>& vertical)
{
    const bool sections = m_Output.schemaMajor == 1 && m_Output.schemaMinor <= 14;
    try {
        // The older layout lists its points under another relation than the later one. They are
        // taken in the order of the walk and not sorted by station.
        KxOkstraWalk points = KxOkstraRelatedWalk(gradient, sections ? "hat_LS_Koor" : "hat_Grad_Koor", false);
        for (points->Erstes(); !points->IstAmEnde(); points->Naechstes()) {
            Oklabi::Fachobjekt* object = points->GibObjekt();
            OK_AXIS_VTELEMENT point;
            point.station = KxOkstra::GetDouble(object, QStringLiteral("Station"), false);
            point.elevation = KxOkstra::GetDouble(object, QStringLiteral("Hoehe"), false);
            // In the later layout the curve hangs directly on its own point. A point without one
            // keeps the radius its record starts with.
            if (!sections) {
                if (Oklabi::Fachobjekt* curve = KxOkstra::GetObjekt(object, QStringLiteral("hat_Ausrundung"), true))
                    point.radius = KxOkstra::GetDouble(curve, QStringLiteral("Scheitelradius"), false);
                vertical.push_back(point);
                continue;
            }
            // The curve at a point hangs off the chain of the point after it; one at the first point has no point
            // to belong to and is passed over.
            Oklabi::Fachobjekt* step = KxOkstra::GetObjekt(object, QStringLiteral("folgt_auf_LS_Koor"), true);
            // Follows the links one by one and stops at the first that is unset, which means there
            // is no curve. For points P1, P2, P3, the chain that starts at P3 ends at the curve of
            // P2.
            for (const char* next : {"hat_Tangente_Gerade", "folgt_auf_Tangente_Gerade", "hat_Ausrundung"})
                if (step) step = KxOkstra::GetObjekt(step, QString::fromLatin1(next), true);
            if (step && !vertical.empty())
                vertical.back().radius = KxOkstra::GetDouble(step, QStringLiteral("Ausrundungsparameter"), false);
            // Must come after the curve is assigned: until here vertical.back() is still the point
            // before, which is the one the curve belongs to. Pushed earlier, each point would
            // receive the radius of its predecessor.
            vertical.push_back(point);
        }
    } catch (const Oklabi::Ausnahme& failure) {
        kxw::Trace(QStringLiteral("KxOkstraFile::AxisLoad() [VtElements] Oklabi::Ausnahme Exception -%s-"),
                   failure.GibText());
        Feedback().Ask(OkstraAxisModule(), 0, kOkstraAxisPicture, 1, kOkstraAxisReadLibraryFailedId, failure.GibText());
    } catch (const std::exception& failure) {
        // A missing mandatory value or relation: what was read stays, and the reading says why it ended.
        Feedback().Ask(OkstraAxisModule(), 0, kOkstraAxisPicture, 1, kOkstraAxisReadFailedId, QString::fromUtf8(failure.what()), m_FileName);
    }
}

// ---- Writing ---------------------------------------------------------------------------------------------------

void KxOkstraFile::CreateAxisDataSet()
{
    kxw::Trace(QStringLiteral("KxOkstraFile::AxisSave() Create Oklabi Datenbestand"));
    // Destroys the present data set with all its content, so this may run only while no alignment
    // has been added.
    if (m_OkData) m_OkData->Vernichte();
    // Cleared before the new data set is made, so that an exception while making it leaves a null
    // pointer and not one to the destroyed data set.
    m_OkData = nullptr;
    m_OkData = Oklabi::Bibliothek::Gib().ErzeugeDatenbestand(
        Oklabi::Version::Erzeuge(m_Output.schemaMajor, m_Output.schemaMinor));
    // Fills a fresh table with the rows of one key list, adds it to the data set and notes the key
    // objects made. The entries are cleared first because older ones belong to a data set that is
    // gone.
    const auto add = [this](std::int64_t (*rows)(KxOkstraKeyTable&), const char* type, KxOkstraKeyEntries& entries) {
        KxOkstraKeyTable table;
        rows(table);
        entries.clear();
        KxOkstra::Key_AddTable(m_OkData, QString::fromLatin1(type), table, entries, true);
    };
    add(&KxOkstra::Key_GetAssetState, "Bestandsstatus", m_KeyAxisAssetState);
    add(&KxOkstra::Key_GetAxisTypes, "Art_Achse", m_KeyAxisType);
    add(&KxOkstra::Key_GetAxisElementTypes, "Achselementtyp", m_KeyAxisElementType);
    add(&KxOkstra::Key_GetAxisVerticalTypes, "Art_Gradiente", m_KeyGradientType);
    // Cleared outside the condition, since a later schema version does not refill it and would
    // otherwise keep entries of an earlier data set.
    m_KeyVtArcType.clear();
    if (m_Output.schemaMajor == 1 && m_Output.schemaMinor <= 14)
        add(&KxOkstra::Key_GetAxisVtArcTypes, "Ausrundungstyp", m_KeyVtArcType);
    // Made after the tables and shared by all alignments of this data set; in the older layout the
    // longitudinal sections refer to it too.
    m_OkRoute = KxOkstra::CreateFachobjekt(m_OkData, QStringLiteral("Trasse"));
    KxOkstra::SetString(m_OkRoute, QStringLiteral("Bezeichnung"), QStringLiteral("Trasse"));
}

int KxOkstraFile::SaveLibraryAxis(const OK_AXIS& axis, const std::vector<OK_AXIS_HZELEMENT>& horizontal,
                                  const std::vector<OK_AXIS_VTELEMENT>& vertical)
{
    // A count of 0 marks the first alignment. A refused one does not raise the count, so the next
    // call builds the data set anew; nothing is lost, as it held only key tables and the route.
    if (m_AxisCount == 0) CreateAxisDataSet();
    const bool sections = m_Output.schemaMajor == 1 && m_Output.schemaMinor <= 14;
    // Every key the alignment needs must be in its table: an element of another kind, or a table without a fixed
    // key, refuses the whole alignment before anything of it is made.
    bool writable = KxOkstra::Key_FindEntry(m_KeyAxisType, QStringLiteral("99"))
                    && KxOkstra::Key_FindEntry(m_KeyAxisAssetState, QStringLiteral("6"))
                    && (vertical.empty() || KxOkstra::Key_FindEntry(m_KeyGradientType, QStringLiteral("99")))
                    && (vertical.empty() || !sections || KxOkstra::Key_FindEntry(m_KeyVtArcType, QStringLiteral("13")));
    // Type 0 is refused without a lookup. One unknown element type is enough to turn the whole
    // alignment down, and once the flag is false no further lookups are made.
    for (const OK_AXIS_HZELEMENT& element : horizontal)
        writable = writable && element.type != 0
                   && KxOkstra::Key_FindEntry(m_KeyAxisElementType, QString::number(element.type));
    if (!writable) {
        // Without a report object the refusal shows only in the return value 0.
        if (m_pReports)
            m_pReports->WriteError(1, OkstraAxisModule(), kxw::Format(kxw::LoadString(kOkstraAxisRefusedId), axis.name));
        return 0;
    }
    Oklabi::Fachobjekt* object = KxOkstra::CreateFachobjekt(m_OkData, QStringLiteral("Achse"));
    KxOkstra::SetString(object, QStringLiteral("Bezeichnung"), axis.name);
    if (!axis.description.isEmpty()) KxOkstra::AddString(object, QStringLiteral("Informationstext"), axis.description);
    // The type is fixed at 99, whatever kindKey the record carries. The check above has already
    // found this key and the asset state 6, so the lookups need no test of their own here.
    KxOkstra::SetObjekt(object, QStringLiteral("Art_Achse"), KxOkstra::Key_FindEntry(m_KeyAxisType, QStringLiteral("99")));
    KxOkstra::SetObjekt(object, QStringLiteral("Bestandsstatus"),
                        KxOkstra::Key_FindEntry(m_KeyAxisAssetState, QStringLiteral("6")));
    KxOkstra::AddObjekt(m_OkRoute, QStringLiteral("hat_Achse"), object);
    for (const OK_AXIS_HZELEMENT& element : horizontal) SaveLibraryElement(object, element);
    if (!vertical.empty()) SaveLibraryGradient(object, axis, vertical);
    // Raised only when the alignment is complete. If the first one throws halfway, the count is
    // still 0 and the next call starts with a new data set.
    ++m_AxisCount;
    return 1;
}

void KxOkstraFile::SaveLibraryElement(Oklabi::Fachobjekt* axis, const OK_AXIS_HZELEMENT& element)
{
    const int major = m_Output.schemaMajor;
    Oklabi::Fachobjekt* object = KxOkstra::CreateFachobjekt(m_OkData, QStringLiteral("Achselement"));
    KxOkstra::SetObjekt(object, QStringLiteral("Elementtyp"),
                        KxOkstra::Key_FindEntry(m_KeyAxisElementType, QString::number(element.type)));
    KxOkstra::SetDouble(object, QStringLiteral("Anfangsstation_rechnerisch"), element.station);
    KxOkstra::SetDouble(object, QStringLiteral("Laenge"), element.length);
    KxOkstra::SetDouble(object, QStringLiteral("Richtung"), element.direction);
    // A clothoid's parameter A: A^2 = L / |k2 - k1| between any two curvatures (R1 R2 L / |R2 - R1| for radii).
    const double change = std::fabs(element.endCurvature - element.startCurvature);
    // From a straight into radius 400 over 100 m the change is 0.0025, and the root of 100 /
    // 0.0025 = 40000 gives A = 200. A straight or an arc has no change and gets 0, which also
    // avoids the division. The length must not be negative, or the root is not a number.
    const double parameter = change > kOkstraAxisNoCurvature ? std::sqrt(element.length / change) : 0.0;
    KxOkstra::SetDouble(object, QStringLiteral("Parameter"), parameter);
    KxOkstra::SetDouble(object, QStringLiteral("Radius_zu_Beginn"), OkstraAxisRadius(element.startCurvature));
    KxOkstra::SetDouble(object, QStringLiteral("Radius_am_Ende"), OkstraAxisRadius(element.endCurvature));
    // Each element gets two main points of its own; neighbouring elements do not share the point
    // where they meet. The height is written as 0.
    Oklabi::Fachobjekt* start = KxOkstra::CreateFachobjekt(m_OkData, QStringLiteral("Achshauptpunkt"));
    KxOkstra::AddPosition(m_OkData, major, start, 3, element.startX, element.startY, 0.0);
    KxOkstra::SetObjekt(object, QStringLiteral("beginnt_bei_Achshauptpunkt"), start);
    Oklabi::Fachobjekt* end = KxOkstra::CreateFachobjekt(m_OkData, QStringLiteral("Achshauptpunkt"));
    KxOkstra::AddPosition(m_OkData, major, end, 3, element.endX, element.endY, 0.0);
    KxOkstra::SetObjekt(object, QStringLiteral("endet_bei_Achshauptpunkt"), end);
    // Attached last, so the alignment never refers to an element that is only partly filled.
    KxOkstra::AddObjekt(axis, QStringLiteral("hat_Achselement"), object);
}

// The gradient takes its name and description from the alignment, not from the gradient entries of
// the record, and its type is fixed at 99.
void KxOkstraFile::SaveLibraryGradient(Oklabi::Fachobjekt* axis, const OK_AXIS& header,
                                       const std::vector<OK_AXIS_VTELEMENT>& vertical)
{
    const bool sections = m_Output.schemaMajor == 1 && m_Output.schemaMinor <= 14;
    Oklabi::Fachobjekt* gradient = KxOkstra::CreateFachobjekt(m_OkData, QStringLiteral("Gradiente"));
    KxOkstra::SetString(gradient, QStringLiteral("Bezeichnung"), header.name);
    if (!header.description.isEmpty())
        KxOkstra::AddString(gradient, QStringLiteral("Informationstext"), header.description);
    KxOkstra::SetObjekt(gradient, QStringLiteral("Art_Gradiente"),
                        KxOkstra::Key_FindEntry(m_KeyGradientType, QStringLiteral("99")));
    KxOkstra::SetObjekt(gradient, QStringLiteral("Bestandsstatus"),
                        KxOkstra::Key_FindEntry(m_KeyAxisAssetState, QStringLiteral("6")));
    // Points into the caller's vector, which must not change during the loop.
    const OK_AXIS_VTELEMENT* previous = nullptr;
    for (const OK_AXIS_VTELEMENT& point : vertical) {
        Oklabi::Fachobjekt* object =
            KxOkstra::CreateFachobjekt(m_OkData, sections ? QStringLiteral("LS_Koor") : QStringLiteral("Grad_Koor"));
        KxOkstra::SetDouble(object, QStringLiteral("Station"), point.station);
        KxOkstra::SetDouble(object, QStringLiteral("Hoehe"), point.elevation);
        if (!sections && std::fabs(point.radius) > kOkstraAxisSmallestVerticalRadius) {
            Oklabi::Fachobjekt* curve = KxOkstra::CreateFachobjekt(m_OkData, QStringLiteral("Ausrundung"));
            KxOkstra::SetDouble(curve, QStringLiteral("Scheitelradius"), point.radius);
            KxOkstra::AddObjekt(object, QStringLiteral("hat_Ausrundung"), curve);
        }
        // The first point has no predecessor and so gets no chain. With radii 0, 5000, 0, the
        // second point gets a sequence and a tangent only, while the third also gets the tangent
        // sequence with the curve of 5000, which LoadLibraryGradient hands back to the second.
        if (sections && previous) {
            // The chain to the previous point's curve, a sag curve's negative radius kept with its sign.
            Oklabi::Fachobjekt* sequence = KxOkstra::CreateFachobjekt(m_OkData, QStringLiteral("Punktfolge"));
            KxOkstra::AddObjekt(object, QStringLiteral("folgt_auf_LS_Koor"), sequence);
            Oklabi::Fachobjekt* tangent = KxOkstra::CreateFachobjekt(m_OkData, QStringLiteral("Tangente_Gerade"));
            KxOkstra::AddObjekt(sequence, QStringLiteral("hat_Tangente_Gerade"), tangent);
            // The size is compared without the sign, so that negative radii pass too. Without a
            // curve the chain ends at the tangent, and the reader takes the unset link as no
            // curve.
            if (std::fabs(previous->radius) > kOkstraAxisSmallestVerticalRadius) {
                Oklabi::Fachobjekt* follow = KxOkstra::CreateFachobjekt(m_OkData, QStringLiteral("Tangentenfolge"));
                KxOkstra::AddObjekt(tangent, QStringLiteral("folgt_auf_Tangente_Gerade"), follow);
                Oklabi::Fachobjekt* curve = KxOkstra::CreateFachobjekt(m_OkData, QStringLiteral("Ausrundung"));
                KxOkstra::SetDouble(curve, QStringLiteral("Ausrundungsparameter"), previous->radius);
                KxOkstra::SetObjekt(curve, QStringLiteral("Ausrundungstyp"),
                                    KxOkstra::Key_FindEntry(m_KeyVtArcType, QStringLiteral("13")));
                KxOkstra::AddObjekt(follow, QStringLiteral("hat_Ausrundung"), curve);
            }
        }
        KxOkstra::AddObjekt(gradient, sections ? QStringLiteral("hat_LS_Koor") : QStringLiteral("hat_Grad_Koor"), object);
        previous = &point;
    }
    if (!sections) {
        KxOkstra::AddObjekt(axis, QStringLiteral("hat_Gradiente"), gradient);
        return;
    }
    // The older layout puts a section between alignment and gradient. Each alignment written here
    // gets at most one, so the last section, which OkstraAxisGradients picks when reading, is this
    // one.
    Oklabi::Fachobjekt* section = KxOkstra::CreateFachobjekt(m_OkData, QStringLiteral("Laengsschnitt"));
    KxOkstra::AddObjekt(section, QStringLiteral("hat_Gradiente"), gradient);
    KxOkstra::AddObjekt(section, QStringLiteral("gehoert_zu_Trasse"), m_OkRoute);
    KxOkstra::AddObjekt(axis, QStringLiteral("hat_Laengsschnitt"), section);
}
