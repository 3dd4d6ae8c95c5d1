#pragma once
// KxCoorDocLink: what the project database needs of the project document that embeds it. The document sets
// itself as the database's document right after constructing it; a standalone database has none.

#include <QString>

class KxCoorDocLink
{
public:
    KxCoorDocLink() = default;
    virtual ~KxCoorDocLink() = default;
    KxCoorDocLink(const KxCoorDocLink&) = delete;
    KxCoorDocLink& operator=(const KxCoorDocLink&) = delete;

    /// The document's title (the project name shown in its frames).
    virtual QString GetTitle() const = 0;
    virtual void SetTitle(const QString& title, int argument) = 0;
    /// The path of the project file; empty for a new project.
    virtual QString GetPathName() const = 0;
    /// Refreshes the document's views with the hint (6 points changed, 4 other items changed).
    virtual void UpdateAllViews(long hint) = 0;
    /// Refreshes the modified mark of the document's title after the project's undo memory changed.
    virtual void UpdateTitleModified() {}
    /// Hands the changed-part bits (KxCoorBase::WasModified) of a project saved for ProVI to the program, which
    /// reports them when it returns to ProVI.
    virtual void SetProVISaved(unsigned /*bits*/) {}
    /// Asks for the file to save a new project to (filter, initial name, help id); 0 when cancelled.
    virtual int AskSavePath(const QString& /*filter*/, const QString& /*name*/, unsigned /*helpId*/,
                            QString& /*path*/)
    {
        return 0;
    }
};
