#pragma once
// KxProjectOf: the project interface of a project database, for the libraries that see the database only through
// this folder (the profile plans get the target project of an edit as a database).

class KxCoorBase;
class KxProject;

/// The database as a project; null for null.
KxProject* KxProjectOf(KxCoorBase* base);
