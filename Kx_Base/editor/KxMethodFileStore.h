#pragma once
// KxMethodFileStore: what the stores of the editor's colouring methods share (the syntax methods of "SynColor.DAT",
// the background rules of "BkColor.DAT"): the data sets of one file name in the global, regional and local folders,
// keyed by method name without regard to case, each owning its Method; a method is one section "[METHODnn]" of key
// lines. The store finds a file's method by its name, keeps a file pattern in one method only (after asking), and
// refuses a method its checks find unusable with the message of its own number.
//
// Store (the derived class) gives the method's values in file order (static QStringList ValuesOf(const Method&))
// and takes a method's new pattern list (static void SetPatterns(Method&, const QStringList&)). Method has
// GetName, GetPatterns and MatchFile.

#include "editor/KxSharedMethodStore.h"
#include "files/KxData.h"
#include "files/KxFile.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxFrameworkText.h"
#include "utilities/KxServices.h"
#include "utilities/KxStrings.h"

#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <memory>

template <class Store, class Method> class KxMethodFileStore : public KxData
{
public:
    /// The numbers of a store's messages in the string table.
    struct Texts
    {
        QString module;                ///< the module the questions are asked for
        unsigned sharedPatternAsk = 0; ///< the question's number handed to the feedback
        unsigned sharedPatternText = 0;
        unsigned refusalText = 0;
    };

    static constexpr std::int64_t kMaxLineChars = 1 << 20;

    ~KxMethodFileStore() override { CleanUp(1); }

    /// Reads the scopes' files of the store's name in the application's folders.
    void Load()
    {
        if (KxServices::IsInstalled()) SetFileNames(m_FileName, 0, 0);
        LoadData(0);
    }

    /// The application's store, made and read on first use.
    static Store& Shared() { return KxSharedMethodStore<Store>::Get(); }
    /// From now on every text buffer a window shows finds its method in the shared store, which reports the faults
    /// of its file to the feedback (the program's).
    static void InstallFinder(KxFeedback& feedback) { KxSharedMethodStore<Store>::Install(feedback); }

    /// The first visible method in key order whose patterns match the file's name (without folder), or null.
    Method* FindMethodForFile(const QString& path)
    {
        const QString name = QFileInfo(path).fileName();
        if (name.isEmpty()) return nullptr;
        for (void* data = GetNextData(1, -1); data; data = GetNextData(0, -1))
            if (Of(data)->MatchFile(name)) return Of(data);
        return nullptr;
    }

    /// Patterns of the method that other methods use too are removed there after the store's question; 0 when the
    /// user cancels.
    int CheckExtensions(const Method& method, KxFeedback& feedback)
    {
        for (const QString& pattern : method.GetPatterns()) {
            for (KxDataSet* set = GetNextDataSet(1, -1); set; set = GetNextDataSet(0, -1)) {
                Method* other = Of(set->GetData());
                if (other == &method || CompareKeys(set->GetName(), method.GetName()) == 0) continue;
                if (!RemoveSharedPattern(*other, pattern, feedback)) return 0;
            }
        }
        return 1;
    }

    void DeleteData(void* data) override { delete Of(data); }

    int CompareData(const void* a, const void* b) const override
    {
        const QStringList first = Store::ValuesOf(*static_cast<const Method*>(a));
        const QStringList second = Store::ValuesOf(*static_cast<const Method*>(b));
        if (const int order = CompareKeys(first[0], second[0])) return order;
        for (qsizetype i = 1; i < first.size(); ++i)
            if (const int order = first[i].compare(second[i])) return order;
        return 0;
    }

    void SaveComment(KxFile&, int) override { m_Section = 0; }

protected:
    KxMethodFileStore(QString fileName, Texts texts) : m_FileName(std::move(fileName)), m_Texts(std::move(texts))
    {
        SetIgnoreCase(1);
        SetScopes(kScopes);
        SetWrite(kScopes);
    }

    static Method* Of(void* data) { return static_cast<Method*>(data); }

    /// Takes the method read into the set, or refuses it with its problems (and a line beyond the bound): 1 when
    /// taken.
    int Accept(KxFile& file, KxDataSet* set, std::unique_ptr<Method> method, QStringList problems, bool tooLong)
    {
        if (tooLong)
            problems.prepend(kxw::Format(QStringLiteral("Eine Zeile der Methode <%s> ist länger als %d Zeichen."),
                                         method->GetName(), kMaxLineChars));
        if (!problems.isEmpty()) {
            Refuse(file, problems);
            return 0;
        }
        set->SetName(method->GetName());
        set->SetData(method.release());
        return 1;
    }

    /// Writes the set's method as the next section, a line per key with its value.
    template <class Keys> void SaveSection(KxFile& file, const KxDataSet* set, const Keys& keys)
    {
        const QStringList values = Store::ValuesOf(*Of(set->GetData()));
        file.Write(kxw::Format(QStringLiteral("[METHOD%02d]"), ++m_Section), 2);
        qsizetype value = 0;
        for (const QString& key : keys)
            if (!file.Write(key + values[value++], 2)) return;
    }

private:
    static constexpr int kScopes = 14; // global, regional and local

    /// Asks whether the pattern goes from the other method, and takes it out there; false when the user cancels.
    bool RemoveSharedPattern(Method& other, const QString& pattern, KxFeedback& feedback)
    {
        QStringList kept = other.GetPatterns();
        for (qsizetype i = kept.size() - 1; i >= 0; --i) {
            if (kept[i].compare(pattern, Qt::CaseInsensitive) != 0) continue;
            const std::int64_t answer =
                feedback.Ask(m_Texts.module, m_Texts.sharedPatternAsk, 1085, 0,
                             kxframework::Text(m_Texts.sharedPatternText), other.GetName(), pattern);
            if (answer != 1) return false;
            kept.removeAt(i);
            Store::SetPatterns(other, kept);
            SetModified(1);
        }
        return true;
    }

    void Refuse(KxFile& file, const QStringList& messages)
    {
        const QString text =
            kxframework::Text(m_Texts.refusalText) + messages.join(u'\n') + QStringLiteral("\n\n") + file.GetName();
        Feedback().Ask(m_Texts.module, 0, 1090, 1, QStringLiteral("%s"), text);
    }

    QString m_FileName;
    Texts m_Texts;
    int m_Section = 0;
};
