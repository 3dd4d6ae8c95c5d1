#pragma once
// kxw::ResourceRegistry: the resources of every module (strings, dialog templates, menus, accelerators,
// bitmaps, icons, cursors) by numeric id, the role of the resource sections of the program and its DLLs.
//
// Each module (library or program) registers its resources when it starts, explicitly: a source that owns
// resources defines its registration function with KXW_REGISTER_RESOURCES(name), and the library's one
// function (KxBaseRegisterResources, KxCoreRegisterResources) calls every such function of the library, once;
// the programs, the test main and the fuzz host call it at start. A look-up searches the program modules
// first, then the libraries in the order they registered (MFC's AfxFindResourceHandle order), so a program may
// override a library's string; the strings of the modules' string table files come after all of them. An id of one
// type registered by two different modules is a collision: it is recorded (Collisions()) and warned about, and the
// look-up order decides. A string id that one module registers again with another text is one too (the later text
// replaces the earlier).

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <span>

namespace kxw
{
struct DialogTemplate;

enum class ResourceType
{
    String,
    Dialog,
    Menu,
    Accelerator,
    Bitmap,
    Icon,
    Cursor,
};

/// Name of the type as the resource compiler would say it ("STRING", "DIALOG", ...).
QString ResourceTypeName(ResourceType type);

class ResourceRegistry
{
public:
    enum class ModuleKind { Program, Library };

    /// One id of one type registered by two modules, or a string id of one module with two texts (both modules
    /// the same).
    struct Collision
    {
        ResourceType type;
        int id;
        QString firstModule;   ///< the module that registered it first
        QString secondModule;  ///< the module that registered it again
    };

    ResourceRegistry() = default;
    ResourceRegistry(const ResourceRegistry&) = delete;
    ResourceRegistry& operator=(const ResourceRegistry&) = delete;

    /// The process-wide registry.
    static ResourceRegistry& Instance();

    /// Declares a module and its place in the search order (programs before libraries). Adding a resource
    /// to an unknown module declares it as a library.
    void RegisterModule(const QString& module, ModuleKind kind = ModuleKind::Library);
    /// Forgets a module and everything it registered (tests, unloaded extensions).
    void RemoveModule(const QString& module);
    /// Module names in search order.
    QStringList Modules() const;

    // --- registration -------------------------------------------------------------------------------------
    /// One string of a table written in the source: its number and its UTF-8 text.
    struct StringEntry
    {
        int id;
        const char* text;
    };
    void AddString(const QString& module, int id, const QString& text);
    /// One string of the module's string table file (kxw::StringTable::LoadModuleTable): a look-up takes it when no
    /// module registers a string of that number itself, as the built-in text of the number.
    void AddTableString(const QString& module, int id, const QString& text);
    /// Every string of the table.
    void AddStrings(const QString& module, std::span<const StringEntry> strings);
    void AddDialog(const QString& module, const DialogTemplate& tpl);
    /// Any other type: the value is kept as it is (a MenuTemplate, an AccelTable, a resource path, ...).
    void Add(const QString& module, ResourceType type, int id, std::any value);

    // --- look-up (program modules first, then libraries) ---------------------------------------------------
    /// The string, or nullopt when no module has it.
    std::optional<QString> FindString(int id) const;
    /// The dialog template, or null.
    const DialogTemplate* FindDialog(unsigned id) const;
    /// The value registered with Add, or null.
    const std::any* Find(ResourceType type, int id) const;
    /// Typed access to Find: null when missing or of another type.
    template <class T>
    const T* FindAs(ResourceType type, int id) const
    {
        const std::any* a = Find(type, id);
        return a ? std::any_cast<T>(a) : nullptr;
    }
    /// The module that answers a look-up of (type, id), empty when none.
    QString ModuleOf(ResourceType type, int id) const;

    // --- collision check --------------------------------------------------------------------------------
    const QList<Collision>& Collisions() const { return m_collisions; }
    /// One line per collision: "STRING 1353: Kx_Base, ORTELA".
    QStringList CollisionReport() const;
    /// Called for each new collision (default: qWarning with the report line).
    void SetCollisionHandler(std::function<void(const Collision&)> handler);

private:
    struct Module
    {
        QString name;
        ModuleKind kind;
        QHash<int, QString> strings;
        QHash<int, QString> tableStrings; ///< the module's string table, after every module's own strings
        QHash<unsigned, std::shared_ptr<const DialogTemplate>> dialogs;
        QHash<int, std::any> other[7];
    };
    Module& module(const QString& name);
    const Module* owner(ResourceType type, int id) const;
    /// The module that answers string `id` by the search order, found by going through the modules.
    const Module* searchStringOwner(int id) const;
    /// Makes the index of string owners anew (after the search order changed).
    void indexStringOwners();
    bool has(const Module& m, ResourceType type, int id) const;
    void checkCollision(const Module& adding, ResourceType type, int id);
    void checkSameModule(const Module& m, int id, const QString& text);
    void report(const Collision& collision);

    std::vector<std::unique_ptr<Module>> m_modules; ///< in search order
    /// The module that answers each string id: a look-up of a message's text would otherwise ask every module.
    QHash<int, const Module*> m_stringOwners;
    QList<Collision> m_collisions;
    std::function<void(const Collision&)> m_onCollision;
};
} // namespace kxw

/// The module name under which this translation unit registers; a library defines it to its own name.
#ifndef KXW_MODULE_NAME
#define KXW_MODULE_NAME "Kx_Base"
#endif

/// Defines `void <name>RegisterResources(kxw::ResourceRegistry& r)`, the registration function of one source;
/// the body follows the macro and registers with `r` under QStringLiteral(KXW_MODULE_NAME):
///
///     KXW_REGISTER_RESOURCES(KxCopyDialog)
///     {
///         r.AddDialog(QStringLiteral(KXW_MODULE_NAME), Dlg(KxCopyDialog::kTemplateId, u"Kopiere Datei(en)") ...);
///     }
///
/// The library's resource list (KxBaseResourceList.h, KxCoreResourceList.h) names every such source; a test
/// compares the list with the sources.
#define KXW_REGISTER_RESOURCES(name)                                                                          \
    void name##RegisterResources(::kxw::ResourceRegistry& r);                                                 \
    void name##RegisterResources(::kxw::ResourceRegistry& r)
