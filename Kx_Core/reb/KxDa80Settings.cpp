// KxDa80Settings: the info slots of the WSV point file, their defaults, settings and layout.

#include "reb/KxDa80Settings.h"

#include "files/KxPersistence.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxStrings.h"

namespace
{
// Holds the seven info slots as text and turns them into what KxDa80File works with. Values start
// from Defaults, may be replaced by Load, and are resolved by Apply into a layout for attribute
// references and a template for fixed text. The tables below are indexed by slot, so their order
// must agree.
constexpr int kDa80SettingsScope = 2;
const QString& Da80Section()
{
    static const QString section = QStringLiteral("Da80FileDialog");
    return section;
}
} // namespace

KxDa80Settings KxDa80Settings::Defaults(const QDate& today, bool loading, const QString& fileOffice)
{
    KxDa80Settings settings;
    // The file's own office code is used only when loading.
    settings.office = loading ? fileOffice : QStringLiteral("631");
    const QString date = today.toString(QStringLiteral("ddMMyy"));
    settings.infos[kDate1] = date;
    settings.infos[kDate2] = date;
    settings.infos[kPrec1] = QStringLiteral("2");
    settings.infos[kUpdate] = QStringLiteral("01");
    return settings;
}

QString KxDa80Settings::Key(int slot)
{
    static const char* const keys[kSlots] = {"DATE1", "PREC1", "DATE2", "PREC2", "MARK", "UPDATE", "REMARK"};
    return QString::fromLatin1(keys[slot]);
}

KxDa80Settings::Layout KxDa80Settings::Columns(int slot)
{
    // Offsets count from 0, so {0, 40, 6} is columns 41-46; the attribute number is filled in by
    // Apply.
    static const Layout columns[kSlots] = {{0, 40, 6}, {0, 46, 1}, {0, 54, 6}, {0, 60, 1},
                                           {0, 61, 3}, {0, 78, 2}, {0, 70, 8}};
    return columns[slot];
}

int KxDa80Settings::EditLimit(int slot)
{
    // One-column slots still accept two characters, leaving room for a reference such as "#3".
    static const int limits[kSlots] = {6, 2, 6, 2, 3, 2, 8};
    return limits[slot];
}

int KxDa80Settings::ParseAttributeRef(const QString& text)
{
    const QString trimmed = text.trimmed();
    // Returns 0 for fixed text, 1-9 for a reference and -1 for a refused one: "#4" gives 4, "#12"
    // gives -1, and a lone "#" is plain text.
    if (trimmed.size() < 2 || !trimmed.startsWith(u'#')) return 0;
    const std::int64_t number = GetInt(trimmed.mid(1));
    return number >= 1 && number <= 9 ? static_cast<int>(number) : -1;
}

void KxDa80Settings::Load(KxPersistence* persist, bool loading)
{
    if (!persist) return;
    // When loading, a stored office must not replace the one read from the file.
    if (!loading) persist->LoadKey(kDa80SettingsScope, Da80Section(), QStringLiteral("WSA"), &office);
    for (int slot = 0; slot < kSlots; ++slot)
        persist->LoadKey(kDa80SettingsScope, Da80Section(), Key(slot), &infos[static_cast<std::size_t>(slot)]);
}

int KxDa80Settings::Save(KxPersistence* persist, KxFeedback& feedback) const
{
    if (!persist) return 0;
    KxDa80Settings copy = *this;
    int saved = persist->SaveKey(kDa80SettingsScope, Da80Section(), QStringLiteral("WSA"), &copy.office, feedback);
    // The &= form calls SaveKey for the remaining slots even after one has failed.
    for (int slot = 0; slot < kSlots; ++slot)
        saved &= persist->SaveKey(kDa80SettingsScope, Da80Section(), Key(slot),
                                  &copy.infos[static_cast<std::size_t>(slot)], feedback);
    return saved ? 1 : 0;
}

KxDa80Settings::Result KxDa80Settings::Apply() const
{
    Result result;
    result.recordTemplate = QString(80, u' ');
    for (int slot = 0; slot < kSlots; ++slot) {
        const auto index = static_cast<std::size_t>(slot);
        const QString text = infos[index].trimmed();
        const Layout columns = Columns(slot);
        const int attribute = ParseAttributeRef(text);
        if (attribute < 0) {
            // The result is incomplete here, so callers must test refusedSlot before using the
            // layout or template.
            result.refusedSlot = slot;
            return result;
        }
        if (attribute > 0) {
            result.layout[index] = {attribute, columns.first, columns.width};
            continue;
        }
        // Attribute 0 makes Read and Write skip the slot; its text goes into the template instead.
        result.layout[index] = {0, columns.first, 0};
        StrEntry(reinterpret_cast<char16_t*>(result.recordTemplate.data()) + columns.first, columns.width, text, 0,
                 slot == kRemark ? 1 : 0, 0, 0);
    }
    return result;
}
