#pragma once
// KxHandOverListener: the receiving side of the hand-over of a path from a second start of the program
// (kxw::LocalChannel sends it). It listens on the local socket of a title in the user's private runtime folder
// (mode 0700; the socket itself 0600), takes a connection only from a process of the same user, reads one
// copy-data record (identifier, byte count, UTF-16 text) of at most kMaxBytes within kReadMs, answers 1 and hands
// the text up to its first zero, never read beyond the byte count, to the receiver. An empty text is answered
// but not handed on. A record that is too long, short or late is answered 0. The title query of a starting
// process (kxw::LocalChannel::kTitleQuery) is answered with the title the listener is given, in a record of the
// same form, and hands nothing on.
//
// Runs in the event loop (QSocketNotifier) of the UI thread.

#include "platform/KxLocalChannel.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

class QSocketNotifier;

class KxHandOverListener
{
public:
    static constexpr int kMaxBytes = kxw::LocalChannel::kMaxRecordBytes;
    static constexpr int kReadMs = 2000;

    using Receiver = std::function<void(const QString& text)>;
    using TitleSource = std::function<QString()>;

    explicit KxHandOverListener(Receiver receiver, TitleSource title = {});
    ~KxHandOverListener();
    KxHandOverListener(const KxHandOverListener&) = delete;
    KxHandOverListener& operator=(const KxHandOverListener&) = delete;

    /// Starts listening under the name; false when another process listens there already or the socket cannot
    /// be made.
    bool Listen(const QString& name);
    bool IsListening() const { return m_fd >= 0; }

    /// The text of a copy-data block: UTF-16 up to the first zero within the block's bytes.
    static QString TextOfBlock(const QByteArray& block);

private:
    void Accept();
    /// Reads one record from the connection and answers it; the text handed over or a null string.
    QString ReadRecord(int fd) const;

    Receiver m_receiver;
    TitleSource m_title;
    int m_fd = -1;
    QByteArray m_path;
    std::unique_ptr<QSocketNotifier> m_notifier;
};
