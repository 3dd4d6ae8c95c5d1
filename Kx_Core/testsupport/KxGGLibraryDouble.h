/*
 * Gives tests a library that answers calls without doing any work, and a loader that hands it out.
 * The calls on orders and elements fail or find nothing by default, so a derived double overrides
 * just what it has to imitate. A test sets the loader's file list and the model first; a load then
 * copies the model's version text and missing entries into a new library, and records the path
 * asked for.
 */
#pragma once
// KxGGLibraryDouble: GEOgraf's library for tests: the entries it exports (all by default), its version text, and a
// log of the initialising calls. KxGGLoaderDouble "finds" the library files of a list and loads a copy of a
// template library from them.

#include "geograf/KxGGLibraryLoader.h"

#include <QSet>
#include <QStringList>

class KxGGLibraryDouble : public KxGGLibrary
{
public:
    // The set names the entries that are absent, so an empty set means that every name asked for
    // exists.
    bool HasEntry(const char* name) const override { return !missing.contains(QString::fromLatin1(name)); }
    void SetParentHwnd(std::uintptr_t window) override { log << QStringLiteral("parent %1").arg(window); }
    void SetProgPath(const QString& path) override { log << QStringLiteral("path ") + path; }
    QString GetVersionEx() override { return version; }
    void SetFormat(int format) override { log << QStringLiteral("format %1").arg(format); }
    // Non-zero is a refusal: without an override no order can be created or opened.
    int CreateAuftrag(const QString&, std::uint16_t&) override { return 1; }
    int OpenAuftrag(const QString&, std::uint16_t&) override { return 1; }
    void KillAuftrag(const QString&) override {}
    void CloseAuftrag() override {}
    void SetBlatt(const QString&) override {}
    void SetPlotbox(const QString&) override {}
    int ScanBlatt(const std::function<int(const QString&)>&) override { return 0; }
    void FirstDot() override {}
    // The assignment sets the caller's link to 0 and returns 0 as well; link 0 is how a walk says
    // that nothing is left.
    int NextDotLink(std::int32_t& link, int) override { return link = 0; }
    void FirstLin() override {}
    int NextLinLink(std::int32_t& link) override { return link = 0; }
    // Resets the element to its value-initialised state, so nothing of the caller's earlier
    // content stays.
    void InitElem(tagGGDOT& dot) override { dot = tagGGDOT(); }
    void InitElem(tagGGLIN& line) override { line = tagGGLIN(); }
    // Status -1 means no such element; the dot passed in is left as it was.
    void GetDot(std::int32_t&, tagGGDOT&, std::int32_t& status) override { status = -1; }
    void GetLin(std::int32_t&, tagGGLIN&, std::int32_t& status) override { status = -1; }
    void PutDot(std::int32_t&, tagGGDOT&, std::int32_t& status) override { status = -1; }
    void PutLin(std::int32_t&, tagGGLIN&, std::int32_t& status) override { status = -1; }
    void DelElem(std::int32_t&, std::int32_t& status) override { status = -1; }
    std::int32_t SearchDot(const QString&) override { return 0; }
    void SearchLin(std::int32_t&, std::int32_t&, std::int32_t& link) override { link = 0; }
    std::int32_t GetLink(const QByteArray&) override { return 0; }

    QString version = QStringLiteral("GEOgraf 8.1 (3758)");
    QSet<QString> missing;
    QStringList log;
};

class KxGGLoaderDouble : public KxGGLibraryLoader
{
public:
    bool Exists(const QString& file) const override { return files.contains(file); }
    std::unique_ptr<KxGGLibrary> Load(const QString& file) override
    {
        // The path is logged before the check, so failed attempts show up too and a test can
        // verify the order in which paths were tried.
        loaded << file;
        if (!files.contains(file)) return nullptr;
        auto library = std::make_unique<KxGGLibraryDouble>();
        // Just these two fields are taken from the model. The new library starts with an empty log
        // of its own, and later changes to the model do not reach it.
        library->version = model.version;
        library->missing = model.missing;
        return library;
    }

    QStringList files;
    KxGGLibraryDouble model;
    QStringList loaded;
};
