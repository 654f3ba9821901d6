#pragma once
// The command's options, in the users' language, and how they fill the
// report window's filter panel (as a user would: type, then leave the field).

#include <QCommandLineParser>
#include <QString>

namespace report {
class TF_REstoqueGeral;
}

namespace report_command {

// Declares every option; the help lists the breaks by number and name.
void declareOptions(QCommandLineParser& parser);
// Refuses, before anything is opened or created, an unknown option, a
// stray argument, a repeated option, a missing --out, not one of --db and
// --odbc, a login option for an entry the --odbc string has, and every
// value the window would not understand or would silently take for another
// (a code below its range, a line code longer than its field). Throws
// std::invalid_argument naming the option.
void checkOptions(const QCommandLineParser& parser);
// The password: --senha, "-" reading one line of standard input, else the
// environment variable EST03_SENHA (empty: the saved login's, or through
// ODBC the string's PWD).
QString password(const QCommandLineParser& parser);
// Sets the window's controls from the options. Throws std::invalid_argument
// naming the option whose value is not understood.
void applyOptions(const QCommandLineParser& parser, report::TF_REstoqueGeral& window);

} // namespace report_command
