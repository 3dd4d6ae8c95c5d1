#pragma once
// KxProjectOf: the project interface of a project database, for the libraries that see the database only through
// this folder (the profile plans get the target project of an edit as a database), and the way back.

class KxCoorBase;
class KxProject;

/// The database as a project; null for null.
KxProject* KxProjectOf(KxCoorBase* base);
/// The project as a database; null for null and for a project that is no database.
KxCoorBase* KxCoorBaseOf(KxProject* project);
