#pragma once
// The device end of a pty: opened raw, with a symlink to its slave when asked, bytes received
// from the far end as a signal, and bytes sent at the line's pace (or at once) in order, each
// chunk telling when its last byte has been written.
#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QSocketNotifier>
#include <QString>
#include <QTimer>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

class PacedPty : public QObject
{
    Q_OBJECT
public:
    // bytesPerSecond 0: no pacing.
    explicit PacedPty(int bytesPerSecond, QObject* parent = nullptr);
    ~PacedPty() override;

    // Opens the pty and, when linkPath is not empty, replaces what is there with a symlink to
    // its slave. The reason when it fails.
    std::optional<QString> Open(const QString& linkPath);
    QString SlavePath() const { return m_slavePath; }

    // Queues the bytes after everything queued before; written() runs once they are all out.
    void Send(const QByteArray& bytes, std::function<void()> written = {});
    // Closes both ends and removes the link: the far end sees the line go.
    void Close();

signals:
    void Received(const QByteArray& bytes);

private:
    struct Chunk
    {
        QByteArray bytes;
        qsizetype sent = 0;
        std::function<void()> written;
    };

    void ReadAvailable();
    void WritePending();

    int m_bytesPerSecond;
    int m_master = -1;
    int m_slave = -1; // held open so the line lives between the far end's opens
    QString m_slavePath;
    QString m_linkPath;
    std::unique_ptr<QSocketNotifier> m_readNotifier;
    std::unique_ptr<QSocketNotifier> m_writeNotifier;
    std::deque<Chunk> m_queue;
    QTimer m_paceTimer;
    QElapsedTimer m_paceClock; // runs from the moment the queue stopped being empty
    qint64 m_sentSincePaceStart = 0;
};
