// The user-defined column and geographic formats of the file-type registry: two lists of descriptors
// loaded from the settings collections "UserCorFile" and "UserGeoFile", each ending with the
// new-format template (string 5593), saved back and freed after every added format.

#include "stdfile/KxStdType.h"

#include "app/KxCoreServices.h"
#include "files/KxPersistence.h"
#include "platform/KxTrace.h"
#include "utilities/KxServices.h"
#include "utilities/KxStringList.h"
#include "utilities/KxStrings.h"

namespace
{
const QString kUserCollection = QStringLiteral("UserCorFile");
const QString kUserGeoCollection = QStringLiteral("UserGeoFile");

/// A column descriptor needs 15 separators and non-empty wildcards and filter description.
constexpr int kMinimumSeparators = 15;
constexpr int kTemplateFields = 15;
constexpr unsigned kTemplateString = 5593;
constexpr char16_t kEuro = 0x20AC;

bool IsUsableColumnFormat(const QString& descriptor)
{
    return StrCountOf(descriptor, KxStdType::kSeparator) >= kMinimumSeparators
           && !StrPart(descriptor, 4, KxStdType::kSeparator).isEmpty()
           && !StrPart(descriptor, 5, KxStdType::kSeparator).isEmpty();
}

/// Drops the column formats that cannot be used, or (`clean` false) only the empty entries: a geographic
/// format is kept as it was stored, but an empty entry (a line "=" of the settings, a key with no value) is none.
void DropUnusable(KxStringList& list, bool clean)
{
    for (int64_t i = list.GetCount() - 1; i >= 0; --i) {
        const QString descriptor = list.GetString(i);
        if (clean ? !IsUsableColumnFormat(descriptor) : descriptor.isEmpty())
            list.DeleteElement(i);
    }
}

/// Older settings files hold the sub-field separator as the euro sign of the ANSI code page.
void ReplaceEuroSigns(KxStringList& list)
{
    for (int64_t i = 0; i < list.GetCount(); ++i) {
        int length = 0;
        char16_t* text = list.GetElement(i, &length);
        for (int k = 0; k < length; ++k)
            if (text[k] == kEuro)
                text[k] = KxStdType::kSubSeparator;
    }
}

} // namespace

int KxStdType::IsUser(unsigned type)
{
    return type >= kFirstUser && type < kFirstUserGeo ? 1 : 0;
}

int KxStdType::IsUserGeo(unsigned type)
{
    return type >= kFirstUserGeo && type < 800 ? 1 : 0;
}

int KxStdType::HasLineDef(const QString& descriptor)
{
    return StrCountOf(descriptor, kSeparator) > kMinimumSeparators ? 1 : 0;
}

KxPersistence* KxStdType::Persist()
{
    return KxServices::Get().GetPersist();
}

// ---- Loading -------------------------------------------------------------------------------------

KxStringList* KxStdType::LoadList(const QString& collection, bool clean)
{
    KxPersistence* persist = Persist();
    if (!persist)
        return nullptr;
    auto* list = new KxStringList(0, 0);
    persist->LoadData(collection, list);
    DropUnusable(*list, clean);
    ReplaceEuroSigns(*list);
    AppendTemplate(list);
    return list;
}

int KxStdType::LoadUser()
{
    if (!m_pUser) {
        m_userLineFormats.reset();
        m_pUser.reset(LoadList(kUserCollection, true));
    }
    return m_pUser ? 1 : 0;
}

int KxStdType::LoadUserGeo()
{
    if (!m_pUserGeo)
        m_pUserGeo.reset(LoadList(kUserGeoCollection, false));
    return m_pUserGeo ? 1 : 0;
}

// ---- Template ------------------------------------------------------------------------------------

int KxStdType::AppendTemplate(KxStringList* list)
{
    const QString converted = ConvertedString(kTemplateString);
    QString entry;
    if (list->GetCount() == 0) {
        entry = converted;
    } else {
        // The new format proposes the separators of the format added or loaded last.
        const QString lastSeparators = StrPart(list->GetString(list->GetCount() - 1), 1, kSeparator);
        for (int field = 0; field < kTemplateFields; ++field) {
            QString value = field == 1 ? lastSeparators : StrPart(converted, field, kSeparator);
            if (value.isEmpty())
                value = QStringLiteral(" ");
            entry += value + kSeparator;
        }
    }
    return list->IndexOfString(entry, 1) >= 0 ? 1 : 0;
}

// ---- Queries -------------------------------------------------------------------------------------

int KxStdType::GetUserCount()
{
    return LoadUser() ? static_cast<int>(m_pUser->GetCount()) - 1 : 0;
}

const std::vector<int>& KxStdType::UserLineFormats()
{
    // Counted first: it loads the list (and drops the positions) when it is not loaded.
    const int count = GetUserCount();
    if (m_userLineFormats)
        return *m_userLineFormats;
    std::vector<int> positions;
    for (int i = 0; i < count; ++i)
        if (HasLineDef(m_pUser->GetString(i)))
            positions.push_back(i);
    m_userLineFormats = std::move(positions);
    return *m_userLineFormats;
}

int KxStdType::GetUserLinCount()
{
    return static_cast<int>(UserLineFormats().size());
}

QString KxStdType::EntryOf(const KxStringList* list, unsigned type, unsigned first, int count)
{
    if (list && type >= first && type <= first + static_cast<unsigned>(count))
        return list->GetString(static_cast<int64_t>(type - first));
    kxw::Trace(QStringLiteral("StdType.EntryOf: type %d outside %d to %d"), static_cast<int>(type),
               static_cast<int>(first), static_cast<int>(first) + count);
    return QString();
}

QString KxStdType::GetUserFormat(unsigned type)
{
    const int count = GetUserCount();
    return EntryOf(m_pUser.get(), type, kFirstUser, count);
}

int KxStdType::GetUserGeoCount()
{
    return LoadUserGeo() ? static_cast<int>(m_pUserGeo->GetCount()) - 1 : 0;
}

QString KxStdType::GetUserGeoFormat(unsigned type)
{
    const int count = GetUserGeoCount();
    return EntryOf(m_pUserGeo.get(), type, kFirstUserGeo, count);
}

void KxStdType::FreeUser()
{
    m_userLineFormats.reset();
    m_pUser.reset();
}

void KxStdType::FreeUserGeo()
{
    m_pUserGeo.reset();
}

// ---- Adding and saving ---------------------------------------------------------------------------

int KxStdType::AddToList(KxStringList* list, const QString& descriptor)
{
    const int64_t count = list->GetCount();
    if (count > 0)
        list->DeleteElement(count - 1);
    const int64_t existing = list->IndexOfString(descriptor, 0);
    if (existing >= 0)
        list->DeleteElement(existing);
    if (list->IndexOfString(descriptor, 1) < 0)
        return 0;
    return AppendTemplate(list);
}

int KxStdType::AddUserFormat(const QString& descriptor, int)
{
    if (!LoadUser())
        return 0;
    m_userLineFormats.reset();
    if (!AddToList(m_pUser.get(), descriptor))
        return 0;
    return SaveList(m_pUser, kUserCollection);
}

int KxStdType::AddUserGeoFormat(const QString& descriptor)
{
    if (!LoadUserGeo() || !AddToList(m_pUserGeo.get(), descriptor))
        return 0;
    return SaveList(m_pUserGeo, kUserGeoCollection);
}

int KxStdType::SaveList(std::unique_ptr<KxStringList>& list, const QString& collection)
{
    if (!list)
        return 0;
    m_userLineFormats.reset();
    list->DeleteElement(list->GetCount() - 1);
    KxPersistence* persist = Persist();
    const int saved = persist ? persist->SaveData(collection, list.get()) : 0;
    list.reset();
    return saved ? 1 : 0;
}
