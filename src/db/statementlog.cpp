/*
 * Runs each statement through serverText and, when the process-wide log file is on, times it and
 * writes one record holding the masked sent text, the backend's translation, the bound values and
 * any failure. A successful run returns a LoggedCursor that adds fetch time, counts rows and
 * writes the closing line when destroyed. One static LogFile holds the file; its mutex serialises
 * starting, stopping, numbering and writing, and rotation keeps one older file. Secrets are found
 * in the text after IDENTIFIED BY and in values by parameter name, then masked in every form.
 */
#include "db/statementlog.h"

#include <atomic>
#include <chrono>
#include <exception>
#include <mutex>

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>

#include "db/error.h"
#include "db/fault.h"
#include "db/sqltext.h"

namespace db {

namespace {

using Clock = std::chrono::steady_clock;

const QString masked = QStringLiteral("***");

class LogFile {
public:
    void start(const QString& path, qint64 maxBytes)
    {
        // Closing first lets a second start switch the log to another path.
        std::lock_guard lock(mutex_);
        file_.close();
        file_.setFileName(path);
        if (!file_.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
            throw Error(QStringLiteral("Não foi possível abrir o registro de comandos %1 para escrita: %2")
                            .arg(path, file_.errorString()));
        maxBytes_ = maxBytes;
        on_ = true;
    }

    void stop()
    {
        std::lock_guard lock(mutex_);
        file_.close();
        on_ = false;
    }

    bool isOn() const { return on_; }

    int nextNumber()
    {
        std::lock_guard lock(mutex_);
        // Numbers are shared across all connections and start at 1; they tie a statement's record
        // to its later done line.
        return ++number_;
    }

    // Writes one record whole; a record that would take the file past its
    // size first moves the file to FILE.1.
    void write(const QString& record)
    {
        // Encoded before locking, so the mutex covers only the size check and the write.
        const QByteArray bytes = record.toUtf8();
        std::lock_guard lock(mutex_);
        // Rechecked under the lock because stop() may run between a caller's isOn() and this
        // write.
        if (!on_)
            return;
        // A record never splits across files, and an empty file takes a record even if it is
        // larger than maxBytes_: with 16 MiB, a 10 MiB file and a 7 MiB record rotate first.
        if (file_.size() > 0 && file_.size() + bytes.size() > maxBytes_)
            rotate();
        file_.write(bytes);
        file_.flush();
    }

private:
    void rotate()
    {
        const QString path = file_.fileName();
        file_.close();
        // QFile::rename fails when the target exists, so the older .1 is removed first.
        QFile::remove(path + QStringLiteral(".1"));
        QFile::rename(path, path + QStringLiteral(".1"));
        if (!file_.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
            qWarning("The statement log %s cannot be started anew: %s", qUtf8Printable(path),
                     qUtf8Printable(file_.errorString()));
            // A failed reopen becomes a warning and turns logging off instead of throwing from
            // inside a write.
            on_ = false;
        }
    }

    std::mutex mutex_;
    QFile file_;
    qint64 maxBytes_ = defaultStatementLogBytes;
    // Atomic because isOn() reads it without taking the mutex.
    std::atomic<bool> on_ = false;
    int number_ = 0;
};

LogFile& logFile()
{
    // Function-local static, built on first use even when several threads get there at once.
    static LogFile log;
    return log;
}

std::once_flag configured;

void startConfigured(const QString& settingPath)
{
    // The environment variable takes precedence over the installation's setting.
    QString path = qEnvironmentVariable("EST03_LOG_SQL");
    if (path.isEmpty())
        path = settingPath;
    if (path.isEmpty())
        return;
    try {
        logFile().start(path, defaultStatementLogBytes);
    } catch (const Error& e) {
        // Only a warning, so a bad log path never stops a statement.
        qWarning("The statement log stays off: %s", e.what());
    }
}

bool isSecretName(std::string_view name)
{
    // Matched anywhere in the name, ignoring case: :NOVA_SENHA and :apiToken are both secret.
    static const QRegularExpression secret(QStringLiteral("senha|passw|pwd|secret|segredo|token"),
                                           QRegularExpression::CaseInsensitiveOption);
    return secret.match(QString::fromUtf8(name.data(), qsizetype(name.size()))).hasMatch();
}

// A statement's text and values with every secret replaced by ***.
struct Masked {
    QString sent;
    std::vector<QString> translated;
    QString values;
};

const QRegularExpression& identifiedBy()
{
    // The password of SET ROLE ... IDENTIFIED BY (or of CREATE/ALTER USER):
    // a quoted name, a string, a parameter or a word.
    static const QRegularExpression re(
        QStringLiteral(R"((\bIDENTIFIED\s+BY\s+)("[^"]*"|'(?:[^']|'')*'|\?|:[^\s,;)]+|[^\s,;)]+))"),
        QRegularExpression::CaseInsensitiveOption);
    return re;
}

bool followsIdentifiedBy(const std::string& text, std::size_t position)
{
    static const QRegularExpression before(QStringLiteral(R"(\bIDENTIFIED\s+BY\s*$)"),
                                           QRegularExpression::CaseInsensitiveOption);
    // Tests only the text before the reference, so the :P of "IDENTIFIED BY :P" is masked whatever
    // its name.
    return before.match(QString::fromUtf8(text.data(), qsizetype(position))).hasMatch();
}

QString unquoted(const QString& token)
{
    // Strips one pair of outer quotes and, for either kind, turns doubled single quotes back into
    // one: 'a''b' gives a'b.
    if (token.size() >= 2 && (token.front() == u'\'' || token.front() == u'"'))
        return token.mid(1, token.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
    return token;
}

QString valueText(const Value& value)
{
    switch (value.type()) {
    case Type::Null: return QStringLiteral("NULL");
    case Type::Integer: return QString::number(value.toInteger());
    // Seventeen significant digits are enough to write any double without losing its value.
    case Type::Float: return QString::number(value.toFloat(), 'g', 17);
    case Type::Text: return u'\'' + value.toText().replace(u'\'', QStringLiteral("''")) + u'\'';
    case Type::DateTime: return value.toDateTime().toString(Qt::ISODateWithMs);
    // Binary values are logged by size only.
    case Type::Binary: return QStringLiteral("<%1 bytes>").arg(value.toBinary().size());
    }
    return {};
}

Masked mask(const std::string& text, const std::string& sent, const std::vector<std::string>& translated,
            const std::vector<Value>& values)
{
    Masked m;
    QStringList secrets;
    const QString original = QString::fromStdString(sent);
    qsizetype copied = 0;
    auto it = identifiedBy().globalMatch(original);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        // A bound password stays as '?' here; its value is masked by position below.
        if (match.captured(2) == u'?')
            continue;
        // Kept unquoted so its literal forms can be found in the translated statements.
        secrets << unquoted(match.captured(2));
        // The capture includes any quotes, so IDENTIFIED BY 'x' becomes IDENTIFIED BY ***.
        m.sent += QStringView(original).mid(copied, match.capturedStart(2) - copied);
        m.sent += masked;
        copied = match.capturedEnd(2);
    }
    m.sent += QStringView(original).mid(copied);

    const std::vector<ParameterReference> references = findParameterReferences(text);
    QStringList shown;
    for (std::size_t i = 0; i < values.size(); ++i) {
        // Values pair with references by index; a value past the last reference is shown with its
        // number only.
        const bool secret = i < references.size()
            && (isSecretName(references[i].name) || followsIdentifiedBy(text, references[i].position));
        const QString name = i < references.size()
            ? QStringLiteral(" :") + QString::fromUtf8(references[i].name.data(), qsizetype(references[i].name.size()))
            : QString();
        // Gives entries such as "2 :SENHA = ***".
        shown << QStringLiteral("%1%2 = %3").arg(i + 1).arg(name, secret ? masked : valueText(values[i]));
    }
    m.values = shown.join(QStringLiteral(", "));

    for (const std::string& statement : translated) {
        QString t = QString::fromStdString(statement);
        for (const QString& secret : secrets) {
            // The translation may write the password as a single-quoted string with doubled quotes
            // or as a double-quoted name, so both forms are replaced.
            const QString doubled = QString(secret).replace(u'\'', QStringLiteral("''"));
            t.replace(u'\'' + doubled + u'\'', u'\'' + masked + u'\'');
            t.replace(u'"' + secret + u'"', u'"' + masked + u'"');
        }
        m.translated.push_back(t);
    }
    return m;
}

QString indented(const QString& text)
{
    QString out;
    // Every line, the last one included, gets two leading blanks and a newline.
    for (const QString& line : text.split(u'\n'))
        out += QStringLiteral("  ") + line + u'\n';
    return out;
}

QString milliseconds(Clock::duration d)
{
    return QString::number(std::chrono::duration<double, std::milli>(d).count(), 'f', 3) + QStringLiteral(" ms");
}

// The rows of a logged statement, counted as they are read; the record of
// its end is written when the cursor is released.
class LoggedCursor : public Cursor {
public:
    LoggedCursor(std::unique_ptr<Cursor> cursor, int number, Clock::duration executed)
        : cursor_(std::move(cursor)), number_(number), elapsed_(executed)
    {
    }

    ~LoggedCursor() override
    {
        // A statement with no columns is reported as "no result set" instead of "0 rows".
        const QString what = cursor_->columns().empty() ? QStringLiteral("no result set")
                                                        : QStringLiteral("%1 rows").arg(rows_);
        logFile().write(QStringLiteral("#%1 done: %2, %3\n")
                            .arg(number_)
                            .arg(what, milliseconds(elapsed_)));
    }

    const std::vector<Column>& columns() const override { return cursor_->columns(); }

    bool fetch(std::vector<Value>& row) override
    {
        // Fetch time is added to execution time, so the done line shows the total; a throwing
        // fetch still adds its time.
        const Clock::time_point start = Clock::now();
        bool more = false;
        try {
            more = cursor_->fetch(row);
        } catch (...) {
            elapsed_ += Clock::now() - start;
            throw;
        }
        elapsed_ += Clock::now() - start;
        if (more)
            ++rows_;
        return more;
    }

private:
    std::unique_ptr<Cursor> cursor_;
    int number_;
    Clock::duration elapsed_;
    qint64 rows_ = 0;
};

} // namespace

void startStatementLog(const QString& path, qint64 maxBytes) { logFile().start(path, maxBytes); }

void stopStatementLog() { logFile().stop(); }

bool statementLogIsOn() { return logFile().isOn(); }

void startConfiguredStatementLog(const QString& settingPath)
{
    std::call_once(configured, [&] { startConfigured(settingPath); });
}

std::unique_ptr<Cursor> runStatement(Connection& connection, const std::string& text, const std::vector<Value>& values)
{
    startConfiguredStatementLog();
    const std::string sent = serverText(text);
    // With the log off nothing is numbered or timed, and failures still become database faults.
    if (!logFile().isOn()) {
        try {
            return connection.execute(sent, values);
        } catch (...) {
            rethrowAsDatabaseFault();
        }
    }

    const int number = logFile().nextNumber();
    const Clock::time_point start = Clock::now();
    std::unique_ptr<Cursor> cursor;
    // The failure is held, not thrown, so its record can be written before it is rethrown.
    std::exception_ptr failure;
    QString failureText;
    try {
        cursor = connection.execute(sent, values);
    } catch (const std::exception& e) {
        failure = std::current_exception();
        failureText = QString::fromUtf8(e.what());
    } catch (...) {
        failure = std::current_exception();
        failureText = QStringLiteral("unknown failure");
    }
    const Clock::duration executed = Clock::now() - start;
    std::vector<std::string> translated;
    // The translation is requested only after success; an error there becomes a note in the
    // record, not a failure.
    if (!failure) {
        try {
            translated = connection.translationOf(sent);
        } catch (const std::exception& e) {
            translated = {"(the translation cannot be shown: " + std::string(e.what()) + ")"};
        }
    }
    // Parameter names come from the module's text, and IDENTIFIED BY literals from the sent text.
    const Masked m = mask(text, sent, translated, values);
    QString record = QStringLiteral("#%1 %2 %3\nsent:\n%4")
                         .arg(number)
                         .arg(QDateTime::currentDateTime().toString(Qt::ISODateWithMs), connection.backendName(),
                              indented(m.sent));
    if (!m.translated.empty()) {
        record += QStringLiteral("translated:\n");
        for (const QString& t : m.translated)
            record += indented(t);
    }
    if (!values.empty())
        record += QStringLiteral("values: ") + m.values + u'\n';
    if (failure) {
        record += QStringLiteral("#%1 failed after %2: %3\n").arg(number).arg(milliseconds(executed), failureText);
        logFile().write(record);
        try {
            std::rethrow_exception(failure);
        } catch (...) {
            rethrowAsDatabaseFault();
        }
    }
    // Written before the cursor is returned, so it precedes its done line; records of other
    // statements may come in between.
    logFile().write(record);
    return std::make_unique<LoggedCursor>(std::move(cursor), number, executed);
}

} // namespace db
