#pragma once
// The owned parts of the project database (KxCoorBase), declared for the parts that are handed one another by
// reference, and the look-up of a computing part through the call the database hands them.

#include "api/KxCoorFacade.h"

#include <functional>

class KxCoorDatumChange;
class KxCoorDisplay;
class KxCoorLineTable;
class KxCoorObjTypes;
class KxCoorPointAccess;
class KxCoorPointEdits;
class KxCoorPointFiles;
class KxCoorProjectUndo;
class KxCoorSelection;
class KxCoorSubModels;

/// The computing part of the kind; with create 1 it is made when there is none. Null when there is none.
using KxCoorFacadeCall = std::function<KxCoorFacade*(KxCoorFacadeKind, int)>;

/// The computing part of the kind as its class through the call, or null.
template <class Part>
Part* KxCoorFacadeAs(const KxCoorFacadeCall& facade, KxCoorFacadeKind kind, int create = 0)
{
    return dynamic_cast<Part*>(facade(kind, create));
}
