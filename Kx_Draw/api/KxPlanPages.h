#pragma once
// KxPlanPages: the page sheets of the program's drawing document, on which the upper libraries put legends and
// lists: a page is started with its head (title, page number) on a layer, drawn on with the element primitives of
// the sheet (KxDrawBase, in the units of the free rectangle) and ended. The program installs its pages while its
// drawing document can be made; without them nothing goes on sheets. UI thread only.

#include <QString>

class KxDrawBase;
class KxRect;

class KxPlanPages
{
public:
    virtual ~KxPlanPages() = default;

    /// Starts page `page` (from 1): the sheet to draw on, with its free rectangle into area; null when none could
    /// be started.
    virtual KxDrawBase* StartPage(const QString& title, const QString& layer, KxRect* area, int page) = 0;
    /// Ends the page started last; it is added when it has elements.
    virtual void EndPage() = 0;

    /// The program's pages; null without them.
    static KxPlanPages* Get() { return Current(); }
    static void Set(KxPlanPages* pages) { Current() = pages; }

private:
    static KxPlanPages*& Current()
    {
        static KxPlanPages* pages = nullptr;
        return pages;
    }
};
