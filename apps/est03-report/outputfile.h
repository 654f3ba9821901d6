#pragma once
// Where the report goes: the --out path checked before the run, and the
// report staged in a folder beside the target and moved into place only
// when it is whole (a PNG set as one). A target that is a symbolic link is
// replaced, never written through. A stop signal takes the staging folder
// away (the target is left as it was); one that comes while the report is
// moved into place waits until it is.

#include <memory>

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace report_command {

// Refuses an output that is empty, whose name the folder cannot hold, that
// is (or, for a PNG set, whose pages would be) the database, its journal,
// write-ahead log or shared-memory file, or its login, by any name (links,
// relative parts, another link to the same file), or anything that is not
// a regular file or a link (a folder, a device), or a folder that takes no
// new file (read-only, no permission). `database` is the database's file
// as it was named. Throws std::invalid_argument naming --out.
void checkOutput(const QString& out, const QString& database);

// The files of one run's output.
class OutputFile {
public:
    // `out` as checked by checkOutput. Makes the staging folder and has a
    // stop signal remove it; throws std::runtime_error when it cannot be
    // made.
    explicit OutputFile(const QString& out);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // The path the report is to be written to, in the staging folder under
    // a short name with the suffix of `out`: NAME.pdf, NAME.xlsx, or NAME.png
    // for a PNG set (pages NAME-1.png, ...).
    QString writeTo() const;
    // `text` (a writer's message) with the staged files named as their
    // targets, as the user knows them.
    QString asTargets(const QString& text) const;

    // Moves the staged file, or the staged pages, into place; a PNG set
    // then loses the pages of an older set of the same name beyond its
    // last page. Returns the written files. Throws std::runtime_error.
    QStringList commit();

private:
    QString out_;                         // the target, its folder resolved
    std::unique_ptr<QTemporaryDir> stage_; // the staging folder beside it
};

} // namespace report_command
