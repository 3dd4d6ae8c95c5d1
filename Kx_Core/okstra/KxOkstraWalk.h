#pragma once
// Walks over the class library's objects that release themselves: the objects of a type in a data set, the related
// objects of a property, and the object at a position among those of its type (the reference that records of the
// exchange carry instead of a pointer into the data set).

#include "okstra/KxOkstra.h"
#include "okstra/OklabiEnumerator.h"

#include <QString>
#include <cstdint>
#include <memory>

using KxOkstraWalk = std::unique_ptr<Oklabi::Enumerator, void (*)(Oklabi::Enumerator*)>;

inline KxOkstraWalk KxOkstraOwnWalk(Oklabi::Enumerator* walk)
{
    return KxOkstraWalk(walk, [](Oklabi::Enumerator* e) {
        if (e) e->Vernichte();
    });
}

/// The objects of the type in the data set.
inline KxOkstraWalk KxOkstraTypeWalk(Oklabi::Datenbestand* data, const char* type)
{
    return KxOkstraOwnWalk(KxOkstra::GetEnumerator(data, QString::fromLatin1(type)));
}

/// The related objects of the property; null for an unset optional one (an unset mandatory one throws 8007).
inline KxOkstraWalk KxOkstraRelatedWalk(Oklabi::Fachobjekt* object, const char* name, bool optional)
{
    return KxOkstraOwnWalk(KxOkstra::GetEnumerator(object, QString::fromLatin1(name), optional));
}

/// The object at the position (from 1) among the data set's objects of the type, null when there is none.
inline Oklabi::Fachobjekt* KxOkstraObjectAt(Oklabi::Datenbestand* data, const char* type, std::int64_t position)
{
    KxOkstraWalk walk = KxOkstraTypeWalk(data, type);
    std::int64_t n = 0;
    for (walk->Erstes(); !walk->IstAmEnde(); walk->Naechstes())
        if (++n == position) return walk->GibObjekt();
    return nullptr;
}
