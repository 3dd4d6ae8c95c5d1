// KxOkstraFile: terrain models of the class library's data set - listed, their triangles and breaklines read, and
// one model written as a new data set whose corners shared by triangles are one point object each.

#include "okstra/KxOkstraFile.h"

#include "okstra/KxOkstra.h"
#include "okstra/KxOkstraKeyTable.h"
#include "okstra/KxOkstraPointLookup.h"
#include "okstra/KxOkstraWalk.h"
#include "okstra/OklabiAusnahme.h"
#include "okstra/OklabiBibliothek.h"
#include "okstra/OklabiDatenbestand.h"
#include "okstra/OklabiFachobjekt.h"
#include "okstra/OklabiVersion.h"
#include "platform/KxTrace.h"
#include "points/KxPointArray.h"
#include "utilities/KxFeedback.h"

#include <stdexcept>

namespace
{
constexpr unsigned kOkstraDtmPicture = 1090;
// Ids go by failure kind and direction. 8001 and 8002 report an Oklabi::Ausnahme with the
// library's text alone; 8003 and 8004 report other exceptions and are passed the file name as a
// second text, so their arguments differ.
constexpr unsigned kOkstraDtmReadLibraryFailedId = 8001;
constexpr unsigned kOkstraDtmReadFailedId = 8003;
constexpr unsigned kOkstraDtmWriteLibraryFailedId = 8002;
constexpr unsigned kOkstraDtmWriteFailedId = 8004;
/// Corners within this distance (m, plus the point store's tolerance) are one point object.
constexpr double kOkstraDtmCornerDistance = 1e-5;
/// The meaning every written point object and breakline carries.
const char* const kOkstraDtmMeaning = "99999.9999";

const QString& OkstraDtmModule()
{
    // Built once on the first call and shared by each message of the listing, the loading and the
    // writing.
    static const QString module = QStringLiteral("Okstra");
    return module;
}

/// The object a relation of the model leads to. A relation to an object that the data set lacks gives none: the
/// reading ends there as at a missing mandatory relation (the getter of no object throws).
Oklabi::Fachobjekt* OkstraDtmRelatedObject(Oklabi::Fachobjekt* object, const char* relation)
{
    // The call is made for its exception only: it names the relation in the failure, which
    // LoadLibraryDtm then reports, instead of a null object reaching the value getters.
    if (!object) KxOkstra::GetObjekt(nullptr, QString::fromLatin1(relation), false);
    return object;
}

KxOkstraDtmPoint OkstraDtmPosition(Oklabi::Fachobjekt* point, int major)
{
    KxOkstraDtmPoint position;
    KxOkstra::GetPointObject(point, &position.x, &position.y, &position.z, major, false);
    return position;
}
} // namespace

// Lists headers only; triangles and breaklines stay empty until LoadLibraryDtm is called for one
// model. Without a data set the list ends up empty but still carries the schema version.
void KxOkstraFile::ReadLibraryDtms()
{
    m_Dtms = KxOkstraDtmFileData();
    m_Dtms.schemaVersion = m_Output.schemaVersion;
    if (!m_OkData) return;
    const int major = m_Output.schemaMajor;
    const int minor = m_Output.schemaMinor;
    // The type of a model is given from 1.013 on.
    const bool typed = major > 1 || minor > 12;
    std::int64_t position = 0;
    KxOkstraWalk walk = KxOkstraTypeWalk(m_OkData, "DGM");
    for (walk->Erstes(); !walk->IstAmEnde(); walk->Naechstes()) {
        Oklabi::Fachobjekt* object = walk->GibObjekt();
        // Counted before anything can throw, so a model that is left out still uses up its number.
        // With three models of which the second fails, the list holds two entries with the
        // references 1 and 3, and each still leads to its own object.
        ++position;
        try {
            KxOkstraDtmModel model;
            model.header.name = KxOkstra::GetString(object, QStringLiteral("Bezeichnung"), false, false, 0);
            std::vector<QString> infos;
            // A model may carry several texts; the first one becomes the description, and with
            // none the description stays empty.
            if (KxOkstra::GetStringList(object, QStringLiteral("Informationstext"), infos, 0) > 0)
                model.header.description = infos.front();
            // The type is optional even where the schema has it: without one, key and text stay as
            // constructed.
            if (typed)
                if (Oklabi::Fachobjekt* type = KxOkstra::GetObjekt(object, QStringLiteral("Art_DGM"), true))
                    KxOkstra::Key_GetKeyValue(type, major, minor, model.header.typeKey, model.header.typeText);
            // The reference is the one-based place in the walk over "DGM", not the index in
            // m_Dtms.models. LoadLibraryDtm turns it back into a number to find the object again,
            // so both have to count the same way.
            model.header.reference = QString::number(position);
            // Appended as the last step, so a model that fails halfway never shows up half filled.
            m_Dtms.models.push_back(std::move(model));
        } catch (const Oklabi::Ausnahme& failure) {
            // A model the library cannot give is left out; the others are listed.
            kxw::Trace(QStringLiteral("KxOkstraFile::DTMGetList() Oklabi::Ausnahme Exception -%s-"), failure.GibText());
            Feedback().Ask(OkstraDtmModule(), 0, kOkstraDtmPicture, 1, kOkstraDtmReadLibraryFailedId,
                           failure.GibText());
        }
    }
}

// Fills the listed model k in place; k has to be a valid index, as it is not checked. Failures are
// reported here and not passed on, so a caller sees them only as a feedback message and a shorter
// model.
void KxOkstraFile::LoadLibraryDtm(std::size_t k)
{
    KxOkstraDtmModel& model = m_Dtms.models[k];
    // Cleared first, so that loading the same model twice does not double its contents. If the
    // object is no longer found, the model stays empty.
    model.triangles.clear();
    model.breaklines.clear();
    Oklabi::Fachobjekt* dgm = KxOkstraObjectAt(m_OkData, "DGM", model.header.reference.toLongLong());
    if (!dgm) return;
    const int major = m_Output.schemaMajor;
    const int minor = m_Output.schemaMinor;
    // Point names and meanings are read from the same schema version on as the model type: 1.12
    // gives false, 1.13 true, and 2.0 true through its main version. Below that the fields keep
    // their initial values.
    const bool named = major > 1 || minor > 12;
    // The relation is named differently from main version 2 on. DTMSaveData makes the same choice
    // when writing, so the two have to change together.
    const char* sides = major >= 2 ? "Seiteneigenschaft" : "hat_Seiteneigenschaften";
    try {
        KxOkstraWalk triangles = KxOkstraRelatedWalk(dgm, "hat_Dreiecke", false);
        for (triangles->Erstes(); !triangles->IstAmEnde(); triangles->Naechstes()) {
            Oklabi::Fachobjekt* object = triangles->GibObjekt();
            OK_DTMTRIANGLE triangle;
            triangle.number = KxOkstra::GetInt(object, QStringLiteral("Dreiecksnummer"), true);
            triangle.meaning = KxOkstra::GetString(object, QStringLiteral("Dreiecksbedeutung"), true, true, 0);
            KxOkstraWalk corners = KxOkstraRelatedWalk(object, "hat_Punkte", false);
            int corner = 0;
            // The triangle has room for three corners, so further points are ignored, and with
            // fewer the remaining places keep their initial values. Corners are told apart by
            // their order in the relation alone.
            for (corners->Erstes(); !corners->IstAmEnde() && corner < 3; corners->Naechstes(), ++corner) {
                Oklabi::Fachobjekt* point = OkstraDtmRelatedObject(corners->GibObjekt(), "hat_Punkte");
                if (named) {
                    triangle.pointName[corner] = KxOkstra::GetString(point, QStringLiteral("Punktnummer"), true, true, 0);
                    triangle.objectType[corner] =
                        KxOkstra::GetString(point, QStringLiteral("fachliche_Bedeutung"), true, true, 0);
                }
                const KxOkstraDtmPoint position = OkstraDtmPosition(point, major);
                triangle.x[corner] = position.x;
                triangle.y[corner] = position.y;
                triangle.z[corner] = position.z;
            }
            // Side kinds are optional: with no walk the triangle is kept without them. The first
            // three keys fill sideKind in walk order; the readable text is fetched along with the
            // key but not kept.
            if (KxOkstraWalk keys = KxOkstraRelatedWalk(object, sides, true)) {
                int side = 0;
                for (keys->Erstes(); !keys->IstAmEnde() && side < 3; keys->Naechstes(), ++side) {
                    QString text;
                    KxOkstra::Key_GetKeyValue(keys->GibObjekt(), major, minor, triangle.sideKind[side], text);
                }
            }
            // Only a completely read triangle is appended. If the fifth one throws, the model
            // keeps four, and the breaklines are not read at all because the handler lies outside
            // both loops.
            model.triangles.push_back(std::move(triangle));
        }
        // Breaklines are given from main version 2 on.
        if (major < 2) return;
        // A model without breaklines is normal, so a missing relation ends the loading without a
        // message.
        KxOkstraWalk breaklines = KxOkstraRelatedWalk(dgm, "hat_Bruchkante", true);
        if (!breaklines) return;
        for (breaklines->Erstes(); !breaklines->IstAmEnde(); breaklines->Naechstes()) {
            Oklabi::Fachobjekt* object = breaklines->GibObjekt();
            OK_DTMBREAKLINE breakline;
            breakline.name = KxOkstra::GetString(object, QStringLiteral("fachliche_Bedeutung"), false, false, 0);
            KxOkstraWalk points = KxOkstraRelatedWalk(object, "hat_Punkt", false);
            for (points->Erstes(); !points->IstAmEnde(); points->Naechstes()) {
                Oklabi::Fachobjekt* point = OkstraDtmRelatedObject(points->GibObjekt(), "hat_Punkt");
                breakline.points.push_back(OkstraDtmPosition(point, major));
            }
            model.breaklines.push_back(std::move(breakline));
        }
    } catch (const Oklabi::Ausnahme& failure) {
        kxw::Trace(QStringLiteral("KxOkstraFile::DTMLoad() Oklabi::Ausnahme Exception -%s-"), failure.GibText());
        Feedback().Ask(OkstraDtmModule(), 0, kOkstraDtmPicture, 1, kOkstraDtmReadLibraryFailedId, failure.GibText());
    } catch (const std::exception& failure) {
        // A missing mandatory value or relation: what was read stays, and the reading says why it ended.
        Feedback().Ask(OkstraDtmModule(), 0, kOkstraDtmPicture, 1, kOkstraDtmReadFailedId, QString::fromUtf8(failure.what()), m_FileName);
    }
}

// Builds the whole data set from m_DtmOutput and saves it last. The result is 1 whenever the
// method returns; failures leave it as exceptions, which WriteLibraryDtm handles.
int KxOkstraFile::DTMSaveData()
{
    kxw::Trace(QStringLiteral("KxOkstraFile::DTMSaveData() Create Oklabi Datenbestand"));
    const int major = m_Output.schemaMajor;
    // The previous data set is given up before the new one exists. The pointer is cleared in
    // between because creating the new one may throw, and m_OkData would otherwise still point to
    // the destroyed set.
    if (m_OkData) m_OkData->Vernichte();
    m_OkData = nullptr;
    m_OkData = Oklabi::Bibliothek::Gib().ErzeugeDatenbestand(Oklabi::Version::Erzeuge(major, m_Output.schemaMinor));
    // The key tables go into the new data set first: types and sideKeys then hold the key objects
    // which the model and the triangle sides refer to below.
    KxOkstraKeyTable typeRows, sideRows;
    KxOkstra::Key_GetDTMTypes(typeRows);
    KxOkstra::Key_GetDTMSideTypes(sideRows);
    KxOkstraKeyEntries types, sideKeys;
    KxOkstra::Key_AddTable(m_OkData, QStringLiteral("Art_DGM"), typeRows, types, true);
    KxOkstra::Key_AddTable(m_OkData, QStringLiteral("Seiteneigenschaft"), sideRows, sideKeys, true);

    const OK_DTM& header = m_DtmOutput.model;
    Oklabi::Fachobjekt* dgm = KxOkstra::CreateFachobjekt(m_OkData, QStringLiteral("DGM"));
    KxOkstra::SetString(dgm, QStringLiteral("Bezeichnung"), header.name);
    KxOkstra::AddString(dgm, QStringLiteral("Informationstext"), header.description);
    // A type key that is not in the table leaves the model without a type; the writing goes on.
    if (Oklabi::Fachobjekt* type = KxOkstra::Key_FindEntry(types, header.typeKey))
        KxOkstra::SetObjekt(dgm, QStringLiteral("Art_DGM"), type);

    // One point object per corner position, found again through the store's grid; the objects by point index.
    KxPointArray corners(1000, 0);
    corners.InitFastLoad();
    KxOkstraPointLookup lookup(corners, kOkstraDtmCornerDistance);
    // Runs parallel to corners: entry i is the library object of point i. Each new corner
    // therefore has to be added to both, and the code relies on AddPoint handing out consecutive
    // indices from 0.
    std::vector<Oklabi::Fachobjekt*> cornerObjects;
    const QString sideRelation = major >= 2 ? QStringLiteral("Seiteneigenschaft") : QStringLiteral("hat_Seiteneigenschaften");
    // Triangles have to be written before breaklines, since only this loop creates point objects.
    for (const OK_DTMTRIANGLE& triangle : m_DtmOutput.triangles) {
        Oklabi::Fachobjekt* object = KxOkstra::CreateFachobjekt(m_OkData, QStringLiteral("Dreieck"));
        KxOkstra::AddObjekt(object, QStringLiteral("in_DGM"), dgm);
        // A negative number means that the triangle has none, and the attribute is left out.
        if (triangle.number >= 0) KxOkstra::SetInt(object, QStringLiteral("Dreiecksnummer"), triangle.number);
        if (!triangle.meaning.isEmpty()) KxOkstra::AddString(object, QStringLiteral("Dreiecksbedeutung"), triangle.meaning);
        for (int k = 0; k < 3; ++k) {
            // The search uses x and y only. The first corner at a position settles name and height
            // for all later ones: after (10, 20, 5.0), a corner at (10.000005, 20, 5.3) lies
            // 0.000005 m away, reuses that object and is written with height 5.0.
            std::int64_t index = lookup.Nearest(triangle.x[k], triangle.y[k]);
            if (index < 0) {
                cornerObjects.push_back(KxOkstra::CreatePointObject(m_OkData, major, triangle.pointName[k],
                                                                    QString::fromLatin1(kOkstraDtmMeaning), 7,
                                                                    triangle.x[k], triangle.y[k], triangle.z[k], true));
                index = corners.AddPoint(reinterpret_cast<const char16_t*>(triangle.pointName[k].utf16()),
                                         triangle.x[k], triangle.y[k], triangle.z[k], 7, nullptr, nullptr);
                // The lookup has to be told of every new point, or the next triangle touching this
                // corner would not find it and would create a second object.
                lookup.Added(index, triangle.x[k], triangle.y[k]);
            }
            KxOkstra::AddObjekt(object, QStringLiteral("hat_Punkte"), cornerObjects[static_cast<std::size_t>(index)]);
        }
        // A side kind outside the table has no key object to name: the side goes without one.
        for (const QString& kind : triangle.sideKind)
            if (Oklabi::Fachobjekt* key = KxOkstra::Key_FindEntry(sideKeys, kind))
                KxOkstra::AddObjekt(object, sideRelation, key);
        // The link is set in both directions: "in_DGM" leads from the triangle to the model, while
        // LoadLibraryDtm reaches the triangles through "hat_Dreiecke".
        KxOkstra::AddObjekt(dgm, QStringLiteral("hat_Dreiecke"), object);
    }
    // The same limit as in LoadLibraryDtm: for main version 1 the breaklines of the output are not
    // written.
    if (major >= 2) {
        for (const OK_DTMBREAKLINE& breakline : m_DtmOutput.breaklines) {
            Oklabi::Fachobjekt* object = KxOkstra::CreateFachobjekt(m_OkData, QStringLiteral("Bruchkante"));
            KxOkstra::SetString(object, QStringLiteral("fachliche_Bedeutung"), QString::fromLatin1(kOkstraDtmMeaning));
            KxOkstra::AddObjekt(object, QStringLiteral("in_DGM"), dgm);
            for (const KxOkstraDtmPoint& vertex : breakline.points) {
                // A vertex reuses the corner found at its x and y, and the height written is that
                // of the corner, not vertex.z. A vertex with no corner nearby ends the whole
                // writing, before anything is saved.
                const std::int64_t index = lookup.Nearest(vertex.x, vertex.y);
                if (index < 0)
                    throw std::runtime_error("KxOkstraFile::DTMSaveData() Breakline vertex point simultaneously has "
                                             "to be a triangle vertex point");
                KxOkstra::AddObjekt(object, QStringLiteral("hat_Punkt"), cornerObjects[static_cast<std::size_t>(index)]);
            }
            // The model names its breaklines as it names its triangles, so that a reader finds them from it.
            KxOkstra::AddObjekt(dgm, QStringLiteral("hat_Bruchkante"), object);
        }
    }
    // Reached only when every object has been created and linked, so an exception above means that
    // this save does not take place.
    SaveToXML();
    return 1;
}

// Turns the exceptions of DTMSaveData into a feedback message and false. The new data set stays in
// m_OkData as far as it was built.
bool KxOkstraFile::WriteLibraryDtm()
{
    try {
        DTMSaveData();
        return true;
    } catch (const Oklabi::Ausnahme& failure) {
        kxw::Trace(QStringLiteral("KxOkstraFile::DTMCloseFile() - Oklabi::Ausnahme Exception -%s-"), failure.GibText());
        Feedback().Ask(OkstraDtmModule(), 0, kOkstraDtmPicture, 1, kOkstraDtmWriteLibraryFailedId, failure.GibText());
    } catch (const std::exception& failure) {
        Feedback().Ask(OkstraDtmModule(), 0, kOkstraDtmPicture, 1, kOkstraDtmWriteFailedId,
                       QString::fromUtf8(failure.what()), m_FileName);
    }
    return false;
}
