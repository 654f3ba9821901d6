#pragma once
// A fault: a failure the user cannot mend by changing what they typed. The
// database refused a statement, or the program asked a statement for a
// parameter or a field it does not have. Its what() is the technical text
// support needs, in the words of the database or of the host platform; its
// forUser() is a Portuguese sentence saying what failed and what to do,
// which the error window shows first.

#include "db/error.h"

namespace db {

class Fault : public Error {
public:
    Fault(const QString& technical, QString forUser) : Error(technical), forUser_(std::move(forUser)) {}
    const QString& forUser() const { return forUser_; }

private:
    QString forUser_;
};

// The fault of a failure the database reported as `technical`, with the
// sentence for what it says: an application error of the host's packages
// (ORA-20000 to ORA-20999) is its own text; a refused login, a missing
// table or column, a busy or full database and a lost connection each have
// theirs; anything else is a refused statement.
Fault databaseFault(const QString& technical);

// The fault of the program itself, `technical` being the host platform's
// text ("Field 'X' not found").
Fault programFault(const QString& technical);

// Inside a catch block: rethrows the failure in flight, a backend's, as a
// database fault, unless it already tells the user what happened (a
// statement stopped by its watcher, a value that is no number or date, a
// fault) or is no db::Error.
[[noreturn]] void rethrowAsDatabaseFault();

} // namespace db
