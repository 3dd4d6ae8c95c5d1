#pragma once
// KxProjectOf: the project interface of a project database, for the libraries that see the database only through
// this folder (the profile plans get the target project of an edit as a database), and the way back.

#include <memory>

class KxCoorBase;
class KxFeedback;
class KxProject;
class QString;

/// The database as a project; null for null.
KxProject* KxProjectOf(KxCoorBase* base);
/// The project as a database; null for null and for a project that is no database.
KxCoorBase* KxCoorBaseOf(KxProject* project);
/// The project file loaded into a project of its own, outside every document and window, for reading: the file's
/// lock is given back at once. Null when the file cannot be loaded (the reason told through the feedback).
std::unique_ptr<KxProject> KxLoadDetachedProject(const QString& path, KxFeedback& feedback);
