#pragma once
// KxLocalLinks: the relative links to local files that attributes of points and lines hold, rewritten from the
// folder they were written for to another one (a point or line file read into or written from a project).

#include <QString>

class KxCoreServices;
struct tag_OBJINFO;

class KxLocalLinks
{
public:
    /// Rewrites the local links of every attribute of the information from one folder to another.
    static void ReplaceLocalLinks(tag_OBJINFO* info, const QString& from, const QString& to, KxCoreServices& services);
    /// One link joined to `from` and made relative to `to` (absolute when `to` is empty or no relative path
    /// exists); unchanged unless LSTHYP is on in the services and it is a local, relative link with a dot part.
    static QString ReplaceLocalLink(const QString& link, const QString& from, const QString& to,
                                    KxCoreServices& services);
};
