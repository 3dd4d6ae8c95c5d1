/*
 * Keeps CUmformung objects behind the untyped data pointers of KxData and supplies the operations
 * that need their real type. Loading goes line by line through LoadDataSet, saving through
 * SaveDataSet. FormatLine is the common text form: saving, copying and comparing all rest on it.
 */
#include "editor/KxUmformData.h"

#include "editor/CUmformung.h"
#include "files/KxFile.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxFrameworkText.h"
#include "utilities/KxServices.h"

#include <memory>

namespace KxUmformDataParts
{
constexpr int kScopes = 14; // global, regional and local
constexpr unsigned kPicture = 1090;

CUmformung* Of(void* data)
{
    return static_cast<CUmformung*>(data);
}
} // namespace KxUmformDataParts

KxUmformData::KxUmformData(bool load, int codePage) : m_codePage(codePage)
{
    SetIgnoreCase(1);
    SetScopes(KxUmformDataParts::kScopes);
    SetWrite(KxUmformDataParts::kScopes);
    if (!load) return;
    if (KxServices::IsInstalled()) SetFileNames(QStringLiteral("EdiUmf.DAT"), 0, 1);
    LoadData(0);
}

KxUmformData::~KxUmformData()
{
    // The cleanup has to start here: once this destructor has ended, a virtual call to DeleteData
    // no longer reaches this class.
    CleanUp(1);
}

CUmformung* KxUmformData::FindUmformung(const QString& name)
{
    return KxUmformDataParts::Of(GetData(name, -1));
}

int KxUmformData::GetModified() const
{
    // The store counts as modified when its own flag is set or a single recipe reports a change,
    // since recipes are handed out for editing by FindUmformung.
    if (KxData::GetModified()) return 1;
    KxDataIterator it(const_cast<KxUmformData*>(this), -2);
    while (void* data = it.GetNextData())
        if (KxUmformDataParts::Of(data)->IsModified()) return 1;
    return 0;
}

void KxUmformData::SetModified(int modified)
{
    KxData::SetModified(modified);
    // Only clearing is passed down to the recipes; setting marks the store alone.
    if (modified) return;
    KxDataIterator it(this, -2);
    while (void* data = it.GetNextData())
        KxUmformDataParts::Of(data)->SetModified(false);
}

void KxUmformData::DeleteData(void* data)
{
    delete KxUmformDataParts::Of(data);
}

void* KxUmformData::CopyData(const void* data) const
{
    if (!data) return nullptr;
    // The copy goes through the text form and receives the store's present code page, not the one
    // of its source.
    auto* copy = new CUmformung(m_codePage);
    copy->Load(static_cast<const CUmformung*>(data)->FormatLine());
    return copy;
}

int KxUmformData::CompareData(const void* a, const void* b) const
{
    return static_cast<const CUmformung*>(a)->FormatLine().compare(static_cast<const CUmformung*>(b)->FormatLine());
}

int KxUmformData::LoadDataSet(KxFile& file, KxDataSet* set, int64_t& line)
{
    // One character above the limit, so that a line of 65537 characters can be told from one of
    // 65536.
    constexpr size_t kBufferChars = size_t(kMaxLineChars) + 1;
    if (!m_Line)
        m_Line = std::make_unique_for_overwrite<char16_t[]>(kBufferChars);
    const int64_t length = file.Read(m_Line.get(), kBufferChars, uint64_t(line), 0);
    if (length < 0) {
        line = -1;
        return 0;
    }
    // Counted before any check, so skipped and refused lines keep the numbers in messages right.
    const int64_t number = ++line;
    if (length > kMaxLineChars) {
        Feedback().Ask(QStringLiteral("UmForDlg"), 0, KxUmformDataParts::kPicture, 1, kxframework::Text(2539),
                       file.GetName(), number, kMaxLineChars);
        return 0;
    }
    const QString text = QString::fromUtf16(m_Line.get(), qsizetype(length));
    if (text.isEmpty() || text.startsWith(u'!')) return 0;
    auto recipe = std::make_unique<CUmformung>(m_codePage);
    const int loaded = text.front() == QChar(127) ? recipe->Load(text) : recipe->LoadOld(text);
    if (!loaded || recipe->GetName().isEmpty()) return 0;
    set->SetName(recipe->GetName());
    // Ownership passes to the data set here; on the earlier returns the unique_ptr frees the
    // recipe.
    set->SetData(recipe.release());
    return 1;
}

void KxUmformData::SaveDataSet(KxFile& file, const KxDataSet* set)
{
    file.Write(static_cast<const CUmformung*>(set->GetData())->FormatLine(), 2);
}
