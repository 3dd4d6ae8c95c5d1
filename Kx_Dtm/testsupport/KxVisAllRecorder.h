#pragma once
// KxVisAllRecorder: a stand-in for VIS-All's automation objects that writes each call made on them into one log, in
// the order made, answers calls from a script and can refuse one call. It is also the provider that makes VIS-All's
// objects. Objects are named after the interface they were queried for (by its identifier, or by its name once
// UseInterfaceNames is set: "VisFeature"), "app" and the like when a test makes them, "slotN" for an object got from
// method table slot N without arguments and after the method for one got with arguments ("Item"); they live as long
// as the recorder, so a test can give the exporter an object and read the log after the exporter released it.
//
//     KxVisAllRecorder vis;
//     exporter.Attach(vis.Make("app"), vis.Make("second"));
//     ... the exporter's destructor ...
//     EXPECT_EQ(vis.Log(), QStringList{"app.Release", "second.Release"});
//
//     vis.UseInterfaceNames();
//     vis.Answer("VisHorizonEnumerator.IsValid", {true});     // the next IsValid of that object gives true
//     vis.Answer("VisConnector.GetRunningApplication", {});   // an empty answer of an object call: none

#include "visall/KxVisAllAutomation.h"
#include "visall/KxVisAllProvider.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <deque>
#include <memory>
#include <vector>

class KxVisAllRecorder : public KxVisAllProvider
{
public:
    KxVisAllRecorder();
    ~KxVisAllRecorder() override;
    KxVisAllRecorder(const KxVisAllRecorder&) = delete;
    KxVisAllRecorder& operator=(const KxVisAllRecorder&) = delete;

    /// A new object of the name.
    KxVisAllAutomation* Make(const QString& name);
    /// Logs "provider.CreateObject CLASS IID" and makes the object named after the interface; null when that line
    /// is refused.
    KxVisAllAutomation* CreateObject(const QString& classId, const QString& interfaceId) override;
    /// As set by SetOpenDocument (none at first).
    int HasOpenDocument() override { return m_openDocument; }
    void SetOpenDocument(int open) { m_openDocument = open; }
    /// Logs "provider.MinimizeOrRestore 0" or "... 1".
    void MinimizeOrRestore(int restore) override;
    /// The calls made so far, as "name.QueryInterface {IID}", "name.GetObject 7", "name.Call 7 0", "name.Release",
    /// "name.Method argument argument" (texts in quotes, arrays in brackets, objects by name).
    const QStringList& Log() const { return m_log; }
    /// Makes the call whose log line equals the text throw KxVisAllError (after it is logged).
    void Refuse(const QString& line) { m_refused = line; }
    /// References given out and not given back, over all objects.
    int OpenReferences() const { return m_openReferences; }
    /// Objects queried for a known interface are named after it from now on.
    void UseInterfaceNames() { m_interfaceNames = true; }
    /// Queues the out values of the next call "object.Method"; without a queued answer a call gives no out
    /// values and an object call a new object. An empty answer makes an object call give none.
    void Answer(const QString& call, const QVariantList& outs) { m_answers[call].push_back(outs); }

private:
    class Object;
    void Record(const QString& line, const QString& name);
    QString NameOf(const QString& identifier) const;
    bool NextAnswer(const QString& call, QVariantList& outs);
    static QString Argument(const QVariant& value);

    std::vector<std::unique_ptr<Object>> m_objects;
    QStringList m_log;
    QString m_refused;
    QMap<QString, std::deque<QVariantList>> m_answers;
    bool m_interfaceNames = false;
    int m_openDocument = 0;
    int m_openReferences = 0;
};
