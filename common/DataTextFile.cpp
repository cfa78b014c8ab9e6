#include "DataTextFile.h"

#include "Cp932Codec.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

const QByteArray kLineBreak("\r\n");

FileResult EmptyPathFailure()
{
    return FileResult::Failure(QStringLiteral("No file name specified"));
}

// Lengths to cut files back to, per absolute path, where the cut after a failed append failed
// too; the next append to that file cuts first.
class KeptLengthTable
{
public:
    void Keep(const QString& path, qint64 length)
    {
        const QMutexLocker lock(&m_mutex);
        m_lengths.insert(path, length);
    }
    std::optional<qint64> Take(const QString& path)
    {
        const QMutexLocker lock(&m_mutex);
        const auto it = m_lengths.constFind(path);
        if (it == m_lengths.cend())
            return std::nullopt;
        const qint64 length = *it;
        m_lengths.erase(it);
        return length;
    }

private:
    QMutex m_mutex;
    QHash<QString, qint64> m_lengths;
};

KeptLengthTable& KeptLengths()
{
    static KeptLengthTable table;
    return table;
}

// Closes its descriptor when it goes out of scope, unless closed before.
class FileDescriptor
{
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    bool Close(QString& errorText)
    {
        const int fd = std::exchange(m_fd, -1);
        if (::close(fd) != 0) {
            errorText = qt_error_string(errno);
            return false;
        }
        return true;
    }

private:
    int m_fd;
};

// What goes before the new lines so that they start a line both the data-folder readers and the
// CR LF reader see: nothing after CR LF or in an empty file, LF after a lone CR, else CR LF.
std::optional<QByteArray> LeadFor(int fd, off_t length, QString& errorText)
{
    if (length == 0)
        return QByteArray();
    char tail[2] = {0, 0};
    const off_t from = length >= 2 ? length - 2 : 0;
    const ssize_t wanted = ssize_t(length - from);
    ssize_t got;
    do {
        got = ::pread(fd, tail, size_t(wanted), from);
    } while (got < 0 && errno == EINTR);
    if (got != wanted) {
        errorText = got < 0 ? qt_error_string(errno) : QStringLiteral("Short read");
        return std::nullopt;
    }
    const char last = tail[wanted - 1];
    const char before = wanted == 2 ? tail[0] : 0;
    if (last == '\n' && before == '\r')
        return QByteArray();
    if (last == '\r')
        return QByteArray("\n");
    return kLineBreak;
}

// Writes all of bytes from offset; a short write goes on until the system refuses with its reason.
bool WriteAllAt(int fd, const QByteArray& bytes, off_t offset, QString& errorText)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(fd, bytes.constData() + done, size_t(bytes.size() - done),
                                   offset + off_t(done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            errorText = qt_error_string(errno);
            return false;
        }
        if (n == 0) {
            errorText = qt_error_string(EIO);
            return false;
        }
        done += n;
    }
    return true;
}

bool SyncFile(int fd, QString& errorText)
{
    if (::fsync(fd) != 0) {
        errorText = qt_error_string(errno);
        return false;
    }
    return true;
}

} // namespace

namespace DataTextFile {

namespace {
// Opens a regular file for reading; nothing when it is missing, not a regular file or refused.
bool OpenRegularFile(const QString& path, QFile& file)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return false;
    file.setFileName(path);
    return file.open(QIODevice::ReadOnly);
}
} // namespace

std::optional<QByteArray> ReadBytes(const QString& path)
{
    QFile file;
    if (!OpenRegularFile(path, file))
        return std::nullopt;
    // Read at the file's size, so a large file does not grow the buffer past it; a file that grew
    // since is read on to its end.
    QByteArray bytes(qsizetype(file.size()), Qt::Uninitialized);
    const qint64 got = file.read(bytes.data(), bytes.size());
    if (got < 0)
        return std::nullopt;
    bytes.truncate(qsizetype(got));
    if (got == file.size())
        bytes += file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

QString ReadErrorText(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return QStringLiteral("Not a regular file");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return file.errorString();
    file.readAll();
    if (file.error() != QFileDevice::NoError)
        return file.errorString();
    return QStringLiteral("Unknown error");
}

std::optional<QStringList> ReadLines(const QString& path)
{
    QStringList lines;
    // Each line copied at its own size; the reading buffer stays for the next line.
    const auto keep = [&lines](const QString& line) { lines.append(QString(line.constData(), line.size())); };
    if (!ForEachLine(path, keep))
        return std::nullopt;
    return lines;
}

bool ForEachLine(const QString& path, const std::function<void(const QString& line)>& function)
{
    QFile file;
    if (!OpenRegularFile(path, file))
        return false;

    // The file is read a block at a time, so a large one is never held whole. CR and LF bytes are
    // never part of a two-byte character, so the lines can be cut before decoding. The next CR and
    // the next LF are each searched once, so every byte is looked at once whichever break the
    // file uses. A block's unfinished last line waits for the next block.
    constexpr qint64 BlockSize = 1 << 20;
    QByteArray buffer;
    QString line;
    qsizetype held = 0; // bytes of the unfinished line at the buffer's start
    bool atEnd = false;
    bool crPending = false; // the last block ended in a CR whose LF may start the next one
    while (!atEnd) {
        buffer.resize(held + BlockSize);
        const qint64 got = file.read(buffer.data() + held, BlockSize);
        if (got < 0 || file.error() != QFileDevice::NoError)
            return false;
        atEnd = got == 0;
        const qsizetype size = held + qsizetype(got);
        const char* const data = buffer.constData();
        const char* const end = data + size;
        const auto next = [end](const char* from, char c) {
            const void* found = std::memchr(from, c, size_t(end - from));
            return found ? static_cast<const char*>(found) : end;
        };
        const char* start = data;
        if (crPending && start < end && *start == '\n')
            ++start; // the LF of a CR LF cut between two blocks
        crPending = false;
        const char* nextCr = next(start, '\r');
        const char* nextLf = next(start, '\n');
        while (start < end) {
            if (nextCr < start)
                nextCr = next(start, '\r');
            if (nextLf < start)
                nextLf = next(start, '\n');
            const char* const stop = std::min(nextCr, nextLf);
            if (stop == end && !atEnd)
                break; // unfinished: wait for more
            if (stop + 1 == end && *stop == '\r' && !atEnd) {
                // A CR as the block's last byte: the line ends here; its LF may follow.
                Cp932::DecodeInto(QByteArrayView(start, stop - start), line);
                function(line);
                crPending = true;
                start = end;
                break;
            }
            Cp932::DecodeInto(QByteArrayView(start, stop - start), line);
            function(line);
            if (stop == end) {
                start = end;
                break;
            }
            start = stop + ((*stop == '\r' && stop + 1 < end && stop[1] == '\n') ? 2 : 1);
        }
        held = qsizetype(end - start);
        if (held > 0)
            std::memmove(buffer.data(), start, size_t(held));
    }
    return true;
}

FileResult AppendLine(const QString& path, const QString& line)
{
    return AppendLines(path, {line});
}

FileResult AppendLines(const QString& path, const QStringList& lines)
{
    if (path.isEmpty())
        return EmptyPathFailure();

    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += Cp932::Encode(line);
        bytes += kLineBreak;
    }

    const QString key = QFileInfo(path).absoluteFilePath();
    const bool existed = QFileInfo::exists(path);
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        return FileResult::Failure(qt_error_string(errno));
    FileDescriptor file(fd);

    struct stat status{};
    if (::fstat(fd, &status) != 0)
        return FileResult::Failure(qt_error_string(errno));
    if (!S_ISREG(status.st_mode))
        return FileResult::Failure(QStringLiteral("Not a regular file"));
    off_t length = status.st_size;

    // An earlier failed append whose bytes could not be taken back goes first. A file that is
    // no longer than the kept length has been changed since and is never lengthened.
    if (const std::optional<qint64> kept = KeptLengths().Take(key); kept && *kept < length) {
        if (::ftruncate(fd, off_t(*kept)) != 0) {
            const QString errorText = qt_error_string(errno);
            KeptLengths().Keep(key, *kept);
            return FileResult::Failure(errorText);
        }
        length = off_t(*kept);
    }

    QString errorText;
    const std::optional<QByteArray> lead = LeadFor(fd, length, errorText);
    if (!lead)
        return FileResult::Failure(errorText);
    bytes.prepend(*lead);

    if (!WriteAllAt(fd, bytes, length, errorText) || !SyncFile(fd, errorText)) {
        // Take the part written back, so the file holds no cut line.
        if (::ftruncate(fd, length) != 0)
            KeptLengths().Keep(key, length);
        else if (!existed && length == 0)
            ::unlink(QFile::encodeName(path).constData());
        return FileResult::Failure(errorText);
    }
    if (!file.Close(errorText))
        return FileResult::Failure(errorText);
    return FileResult::Success();
}

FileResult Rewrite(const QString& path, const QStringList& lines)
{
    if (path.isEmpty())
        return EmptyPathFailure();

    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += Cp932::Encode(line);
        bytes += kLineBreak;
    }

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return FileResult::Failure(file.errorString());
    if (file.write(bytes) != bytes.size()) {
        const QString errorText = file.errorString();
        file.cancelWriting();
        return FileResult::Failure(errorText);
    }
    if (!file.commit())
        return FileResult::Failure(file.errorString());
    return FileResult::Success();
}

} // namespace DataTextFile
