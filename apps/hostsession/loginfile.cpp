/*
 * Creates the login file exclusively, with owner-only permissions, and writes the user and
 * password as quoted values under [General]. It retries interrupted writes and syncs the file to
 * disk. On any failure it removes the partly written file and throws an error naming the path.
 */
#include "hostsession/loginfile.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include <fcntl.h>
#include <unistd.h>

#include <QFile>

namespace host_program {

namespace {

// A quoted INI value: QSettings reads back the same text, commas included.
QByteArray quoted(const QString& value)
{
    QByteArray text = "\"";
    for (const char c : value.toUtf8()) {
        switch (c) {
        case '"': text += "\\\""; break;
        case '\\': text += "\\\\"; break;
        case '\n': text += "\\n"; break;
        case '\r': text += "\\r"; break;
        case '\t': text += "\\t"; break;
        default: text += c;
        }
    }
    return text + '"';
}

} // namespace

void writeLoginFile(const QString& path, const QString& user, const QString& password)
{
    const QByteArray name = QFile::encodeName(path);
    // O_EXCL fails on an existing file instead of overwriting it. Mode 0600 applies at creation,
    // so no other user can open it before the login is written.
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        throw std::runtime_error("não foi possível criar " + path.toStdString() + ": " + std::strerror(errno));
    const QByteArray text = "[General]\nuser=" + quoted(user) + "\npassword=" + quoted(password) + "\n";
    qsizetype done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.constData() + done, size_t(text.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += n;
    }
    // The error is saved before close(), which may change errno.
    const int error = done == text.size() ? (::fsync(fd) == 0 ? 0 : errno) : errno;
    ::close(fd);
    if (done != text.size() || error != 0) {
        ::unlink(name.constData());
        // A short write may have left errno unset, so EIO reports that case.
        throw std::runtime_error("não foi possível gravar " + path.toStdString() + ": "
                                 + std::strerror(error ? error : EIO));
    }
}

} // namespace host_program
