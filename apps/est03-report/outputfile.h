#pragma once
// Where the report goes: the --out path checked before the run, and the
// PNG set written as one (pages staged in a folder beside the target, moved
// into place only when all of them are written).

#include <memory>

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace report_command {

// Refuses an output that is empty, names the database, its login file or
// anything that is not a regular file (a folder, a device), a PNG set
// whose pages would be one of those, or a folder that takes no new file
// (read-only, no permission). Throws std::invalid_argument naming --out.
void checkOutput(const QString& out, const QString& database);

// The files of one run's output.
class OutputFile {
public:
    // `out` as checked by checkOutput. Throws std::runtime_error when the
    // staging folder of a PNG set cannot be made.
    explicit OutputFile(const QString& out);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // The path the report is to be written to: `out` for a PDF, the staged
    // `NAME.png` (pages NAME-1.png, ...) for a PNG set.
    QString writeTo() const;

    // Moves the staged pages into place, then removes the pages of an older
    // set of the same name beyond the new last page. Returns the written
    // files. Throws std::runtime_error.
    QStringList commit();

private:
    QString out_;
    std::unique_ptr<QTemporaryDir> stage_; // a PNG set's staged pages; none for a PDF
};

} // namespace report_command
