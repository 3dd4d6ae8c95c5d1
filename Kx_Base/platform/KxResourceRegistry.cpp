/*
 * Holds the resources of named modules in one ordered list and answers a lookup by id with the
 * first module that has it. The Add functions fetch or create the module, report an id that is
 * already taken, and then store the value, so a collision is recorded but does not stop the
 * registration. Strings come in two layers, own strings and table strings, and have an extra
 * index, m_stringOwners, that spares lookups the walk through the modules. That index holds plain
 * pointers into m_modules and must follow each change of the strings or of the module order.
 */
#include "platform/KxResourceRegistry.h"

#include "platform/KxDialogTemplate.h"

#include <QtGlobal>
#include <algorithm>

namespace kxw
{
QString ResourceTypeName(ResourceType type)
{
    switch (type) {
    case ResourceType::String: return QStringLiteral("STRING");
    case ResourceType::Dialog: return QStringLiteral("DIALOG");
    case ResourceType::Menu: return QStringLiteral("MENU");
    case ResourceType::Accelerator: return QStringLiteral("ACCELERATORS");
    case ResourceType::Bitmap: return QStringLiteral("BITMAP");
    case ResourceType::Icon: return QStringLiteral("ICON");
    case ResourceType::Cursor: return QStringLiteral("CURSOR");
    }
    return {};
}

ResourceRegistry& ResourceRegistry::Instance()
{
    static ResourceRegistry registry;
    return registry;
}

// Registering a known name with the same kind changes nothing. With another kind the module moves
// to its new place and keeps its contents: with program P and libraries L1 and L2, registering L2
// as a program gives P, L2, L1.
void ResourceRegistry::RegisterModule(const QString& name, ModuleKind kind)
{
    auto it = std::find_if(m_modules.begin(), m_modules.end(), [&](const auto& m) { return m->name == name; });
    std::unique_ptr<Module> m;
    if (it != m_modules.end()) {
        if ((*it)->kind == kind)
            return;
        m = std::move(*it);
        m_modules.erase(it);
        m->kind = kind;
    } else {
        m = std::make_unique<Module>();
        m->name = name;
        m->kind = kind;
    }
    // Programs come first (in registration order), then libraries (in registration order).
    auto pos = m_modules.end();
    if (kind == ModuleKind::Program)
        pos = std::find_if(m_modules.begin(), m_modules.end(),
                           [](const auto& x) { return x->kind == ModuleKind::Library; });
    // This has to be read before the insert, which moves m away and leaves it null.
    const bool moved = !m->strings.isEmpty() || !m->tableStrings.isEmpty();
    m_modules.insert(pos, std::move(m));
    // A new module holds no string yet: only a module that moved in the order changes the owners.
    if (moved)
        indexStringOwners();
}

void ResourceRegistry::RemoveModule(const QString& name)
{
    // Erasing destroys the module, so its entries in m_stringOwners would dangle until the
    // rebuild. The rebuild also passes its ids on to the next module that holds them.
    std::erase_if(m_modules, [&](const auto& m) { return m->name == name; });
    indexStringOwners();
}

// The layer outranks the module order: if program P has id 5 only as a table string and library L
// has it as an own string, L owns 5. searchStringOwner must apply the same order for a single id.
void ResourceRegistry::indexStringOwners()
{
    // Every module's own strings before the string tables, each in the search order: the first holder owns an id.
    m_stringOwners.clear();
    for (QHash<int, QString> Module::*held : {&Module::strings, &Module::tableStrings})
        for (const auto& m : m_modules)
            for (auto it = ((*m).*held).cbegin(); it != ((*m).*held).cend(); ++it)
                if (!m_stringOwners.contains(it.key()))
                    m_stringOwners.insert(it.key(), m.get());
}

QStringList ResourceRegistry::Modules() const
{
    QStringList names;
    for (const auto& m : m_modules)
        names << m->name;
    return names;
}

// Gives the module of that name, making an unknown one a library. A new library is inserted at the
// end of the list, which is why back() is the module just made.
ResourceRegistry::Module& ResourceRegistry::module(const QString& name)
{
    for (auto& m : m_modules)
        if (m->name == name)
            return *m;
    RegisterModule(name, ModuleKind::Library);
    return *m_modules.back();
}

bool ResourceRegistry::has(const Module& m, ResourceType type, int id) const
{
    switch (type) {
    case ResourceType::String:
        return m.strings.contains(id) || m.tableStrings.contains(id);
    case ResourceType::Dialog: return m.dialogs.contains(unsigned(id));
    default: return m.other[int(type)].contains(id);
    }
}

const ResourceRegistry::Module* ResourceRegistry::owner(ResourceType type, int id) const
{
    // The index answers for strings at once; the other types are searched module by module in list
    // order.
    if (type == ResourceType::String)
        return m_stringOwners.value(id, nullptr);
    for (const auto& m : m_modules)
        if (has(*m, type, id))
            return m.get();
    return nullptr;
}

// Finds the owner of one id from the modules themselves, so that adding a string refreshes one
// index entry instead of rebuilding the whole index.
const ResourceRegistry::Module* ResourceRegistry::searchStringOwner(int id) const
{
    for (const auto& m : m_modules)
        if (m->strings.contains(id)) return m.get();
    for (const auto& m : m_modules)
        if (m->tableStrings.contains(id)) return m.get();
    return nullptr;
}

// Reports at most one collision per call, against the first other holder in the search order: if A
// and B both have id 7 and C adds it, the pair is A and C. The adding module is skipped here;
// checkSameModule covers its own strings.
void ResourceRegistry::checkCollision(const Module& adding, ResourceType type, int id)
{
    for (const auto& m : m_modules) {
        if (m.get() == &adding || !has(*m, type, id))
            continue;
        report(Collision{type, id, m->name, adding.name});
        return;
    }
}

void ResourceRegistry::report(const Collision& c)
{
    // The collision is stored before the handler runs, so CollisionReport includes it even when a
    // handler replaces the warning.
    m_collisions.append(c);
    if (m_onCollision)
        m_onCollision(c);
    else
        qWarning("kxw::ResourceRegistry: %s %d registered by %s and %s", qPrintable(ResourceTypeName(c.type)), c.id,
                 qPrintable(c.firstModule), qPrintable(c.secondModule));
}

void ResourceRegistry::checkSameModule(const Module& m, int id, const QString& text)
{
    // Two texts of one number in one module: the messages of one of them would show the other's text.
    for (const QHash<int, QString>* held : {&m.strings, &m.tableStrings}) {
        // The comparison needs the old text, so callers run this before they insert. Registering
        // the same text again is not a collision.
        const auto it = held->constFind(id);
        if (it != held->constEnd() && *it != text) {
            report(Collision{ResourceType::String, id, m.name, m.name});
            return;
        }
    }
}

void ResourceRegistry::AddString(const QString& moduleName, int id, const QString& text)
{
    Module& m = module(moduleName);
    checkCollision(m, ResourceType::String, id);
    checkSameModule(m, id, text);
    // A later text replaces the earlier one of the same id in this layer. The owner is looked up
    // after the insert, since the new string may take the id over from a module that came later or
    // had it only in its table.
    m.strings.insert(id, text);
    m_stringOwners.insert(id, searchStringOwner(id));
}

void ResourceRegistry::AddTableString(const QString& moduleName, int id, const QString& text)
{
    Module& m = module(moduleName);
    checkCollision(m, ResourceType::String, id);
    checkSameModule(m, id, text);
    m.tableStrings.insert(id, text);
    m_stringOwners.insert(id, searchStringOwner(id));
}

void ResourceRegistry::AddStrings(const QString& moduleName, std::span<const StringEntry> strings)
{
    for (const StringEntry& s : strings)
        AddString(moduleName, s.id, QString::fromUtf8(s.text));
}

void ResourceRegistry::AddDialog(const QString& moduleName, const DialogTemplate& tpl)
{
    Module& m = module(moduleName);
    checkCollision(m, ResourceType::Dialog, int(tpl.id));
    m.dialogs.insert(tpl.id, std::make_shared<const DialogTemplate>(tpl));
}

// Strings and dialogs are passed on to their own functions so that their checks and the string
// index stay in force. A value that does not hold the expected type is dropped without a report.
void ResourceRegistry::Add(const QString& moduleName, ResourceType type, int id, std::any value)
{
    if (type == ResourceType::String) {
        if (const QString* s = std::any_cast<QString>(&value))
            AddString(moduleName, id, *s);
        return;
    }
    if (type == ResourceType::Dialog) {
        if (const DialogTemplate* t = std::any_cast<DialogTemplate>(&value))
            AddDialog(moduleName, *t);
        return;
    }
    Module& m = module(moduleName);
    checkCollision(m, type, id);
    m.other[int(type)].insert(id, std::move(value));
}

std::optional<QString> ResourceRegistry::FindString(int id) const
{
    const Module* m = owner(ResourceType::String, id);
    if (!m)
        return std::nullopt;
    // The owner may hold the id in either layer, and its own string wins over its table string.
    const auto found = m->strings.constFind(id);
    return found != m->strings.constEnd() ? *found : m->tableStrings.value(id);
}

const DialogTemplate* ResourceRegistry::FindDialog(unsigned id) const
{
    // The pointer belongs to the registry and lasts until the dialog is registered again in that
    // module or the module is removed.
    if (const Module* m = owner(ResourceType::Dialog, int(id)))
        return m->dialogs.value(id).get();
    return nullptr;
}

const std::any* ResourceRegistry::Find(ResourceType type, int id) const
{
    if (type == ResourceType::String || type == ResourceType::Dialog)
        return nullptr;
    if (const Module* m = owner(type, id)) {
        auto it = m->other[int(type)].constFind(id);
        // owner has just confirmed the id, so the iterator is valid. The pointer leads into the
        // hash itself, so later additions of the same type to that module can invalidate it.
        return &it.value();
    }
    return nullptr;
}

QString ResourceRegistry::ModuleOf(ResourceType type, int id) const
{
    const Module* m = owner(type, id);
    return m ? m->name : QString();
}

QStringList ResourceRegistry::CollisionReport() const
{
    QStringList lines;
    for (const Collision& c : m_collisions)
        lines << QStringLiteral("%1 %2: %3, %4").arg(ResourceTypeName(c.type)).arg(c.id).arg(c.firstModule,
                                                                                           c.secondModule);
    return lines;
}

void ResourceRegistry::SetCollisionHandler(std::function<void(const Collision&)> handler)
{
    m_onCollision = std::move(handler);
}
} // namespace kxw
