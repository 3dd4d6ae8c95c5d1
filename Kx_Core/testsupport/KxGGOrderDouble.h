/*
 * Imitates orders by working on a copy in memory. Creating or opening an order fills the working
 * copy, the element calls change that copy alone, and closing writes it back under the path
 * remembered at the start. A walk over dots or lines has to begin with its First call, which lists
 * the links that the Next calls then hand out. Stored contents and the call log are static, so
 * they are shared by all instances in the process, while the working copy and the walk positions
 * belong to one instance.
 */
#pragma once
// KxGGOrderDouble: GEOgraf's library with orders in memory. An order file on disk holds a token naming its content in
// a table of the process, written when the order is closed, so that orders can be packed, unpacked and compared like
// real ones. Points and lines are kept by link in link order; the calls of the order are logged.

#include "testsupport/KxGGLibraryDouble.h"
#include "testsupport/KxTokenFiles.h"

#include <QFile>

#include <map>

class KxGGOrderDouble : public KxGGLibraryDouble
{
public:
    struct Order
    {
        std::map<std::int32_t, tagGGDOT> dots;
        std::map<std::int32_t, tagGGLIN> lines;
        // One counter serves dots and lines, so new elements never share a link: a dot, a line and
        // another dot get 1, 2 and 3. It starts at 1 because link 0 stands for none.
        std::int32_t next = 1;
        QStringList sheets;
    };

    using Disk = KxTokenFiles<Order>;
    static std::map<QByteArray, Order>& Stored() { return Disk::Stored(); }
    /// Writes an order file of the content.
    static bool Put(const QString& path, const Order& order) { return Disk::Put(path, order, "GEOgraf order "); }
    /// The content of an order file; null when it holds none.
    static const Order* At(const QString& path) { return Disk::At(path); }
    // Shared by all instances, so a test can read the calls of a library that the loader made and
    // that is already gone. Entries stay until a test clears them.
    static QStringList& Calls()
    {
        static QStringList calls;
        return calls;
    }

    int CreateAuftrag(const QString& path, std::uint16_t&) override
    {
        Calls() << QStringLiteral("create");
        m_path = path;
        m_order = Order();
        // The empty order is written at once, so the file can be opened or compared even before
        // the first close. The result is 0 for success.
        return Put(path, m_order) ? 0 : 1;
    }
    int OpenAuftrag(const QString& path, std::uint16_t&) override
    {
        const Order* order = At(path);
        // A file without stored content is refused before anything changes: no call is logged and
        // the working copy stays as it was.
        if (!order) return 1;
        Calls() << QStringLiteral("open");
        m_path = path;
        // A copy, so edits stay invisible to At and to other instances until the order is closed.
        m_order = *order;
        return 0;
    }
    void KillAuftrag(const QString&) override
    {
        Calls() << QStringLiteral("kill");
        // Empties the working copy whatever path is passed, but keeps the sheets and the counter:
        // after links 1 to 5 a kill is followed by link 6, not 1.
        m_order.dots.clear();
        m_order.lines.clear();
    }
    void CloseAuftrag() override
    {
        Calls() << QStringLiteral("close");
        // The path is cleared after writing, so a second close is logged but writes nothing.
        if (!m_path.isEmpty()) Put(m_path, m_order);
        m_path.clear();
    }
    void SetBlatt(const QString& sheet) override { Calls() << QStringLiteral("sheet ") + sheet; }
    int ScanBlatt(const std::function<int(const QString&)>& sheet) override
    {
        // The callback's result is ignored, so it cannot end the scan early; each sheet is
        // reported.
        for (const QString& name : m_order.sheets)
            sheet(name);
        return 0;
    }
    // Walks a list of links taken now, not the map itself, so the caller may delete or add
    // elements on the way. A deleted dot's link still comes up, and GetDot then answers -1; an
    // added one is not visited. Dots and lines have separate positions, so the two walks can be
    // interleaved.
    void FirstDot() override { Snapshot(m_order.dots, m_dotLinks, m_dotAt); }
    int NextDotLink(std::int32_t& link, int) override { return Next(m_dotLinks, m_dotAt, link); }
    void FirstLin() override { Snapshot(m_order.lines, m_lineLinks, m_lineAt); }
    int NextLinLink(std::int32_t& link) override { return Next(m_lineLinks, m_lineAt, link); }
    void GetDot(std::int32_t& link, tagGGDOT& dot, std::int32_t& status) override
    {
        const auto found = m_order.dots.find(link);
        // On -1 the caller's dot is left untouched.
        status = found == m_order.dots.end() ? -1 : 0;
        if (status == 0) dot = found->second;
    }
    void GetLin(std::int32_t& link, tagGGLIN& line, std::int32_t& status) override
    {
        const auto found = m_order.lines.find(link);
        status = found == m_order.lines.end() ? -1 : 0;
        if (status == 0) line = found->second;
    }
    void PutDot(std::int32_t& link, tagGGDOT& dot, std::int32_t& status) override
    {
        // Link 0 asks for a new element and the number goes back to the caller through the
        // reference; any other link replaces or creates the entry under that number.
        if (!link) link = m_order.next++;
        // The caller's own structure is updated too, so its link agrees with the map key.
        dot.link = link;
        m_order.dots[link] = dot;
        status = 0;
    }
    void PutLin(std::int32_t& link, tagGGLIN& line, std::int32_t& status) override
    {
        if (!link) link = m_order.next++;
        line.link = link;
        m_order.lines[link] = line;
        status = 0;
    }
    void DelElem(std::int32_t& link, std::int32_t& status) override
    {
        // The link is erased from both maps, since the caller does not say which kind it is. The
        // counts are added first: 0 + 1 is above 0 and gives status 0, while 0 + 0 gives -1.
        status = m_order.dots.erase(link) + m_order.lines.erase(link) > 0 ? 0 : -1;
    }
    std::int32_t SearchDot(const QString& name) override
    {
        // A blank name finds nothing, so unnamed dots are not mistaken for a match. With duplicate
        // names the lowest link wins, as the map is in link order.
        for (const auto& [link, dot] : m_order.dots)
            if (!name.trimmed().isEmpty() && dot.name == name) return link;
        return 0;
    }
    void SearchLin(std::int32_t& start, std::int32_t& end, std::int32_t& link) override
    {
        link = 0;
        // The direction counts: a line from 4 to 7 is not found for 7 and 4. The loop runs to the
        // end, so among equal lines the highest link wins, unlike in SearchDot.
        for (const auto& [number, line] : m_order.lines)
            if (line.start == start && line.end == end) link = number;
    }

private:
    template <class Map> static void Snapshot(const Map& map, std::vector<std::int32_t>& links, std::size_t& at)
    {
        links.clear();
        for (const auto& entry : map)
            links.push_back(entry.first);
        at = 0;
    }
    static int Next(const std::vector<std::int32_t>& links, std::size_t& at, std::int32_t& link)
    {
        // Past the end the link becomes 0 and stays 0 on further calls. The return value is 0
        // throughout, so the link alone tells the end.
        link = at < links.size() ? links[at++] : 0;
        return 0;
    }

    QString m_path;
    Order m_order;
    std::vector<std::int32_t> m_dotLinks;
    std::size_t m_dotAt = 0;
    std::vector<std::int32_t> m_lineLinks;
    std::size_t m_lineAt = 0;
};

/// Loads order libraries from the files of its list.
class KxGGOrderLoader : public KxGGLibraryLoader
{
public:
    bool Exists(const QString& file) const override { return file == QStringLiteral("/opt/gg/GEOGRAFR.dll"); }
    std::unique_ptr<KxGGLibrary> Load(const QString& file) override
    {
        // Just the one fixed path of Exists yields a library; the disk is not consulted. Each load
        // makes a new instance, yet all of them see the same stored orders and call log.
        return Exists(file) ? std::make_unique<KxGGOrderDouble>() : nullptr;
    }
};
