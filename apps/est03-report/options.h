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
// Sets the window's controls from the options. Throws std::invalid_argument
// naming the option whose value is not understood.
void applyOptions(const QCommandLineParser& parser, report::TF_REstoqueGeral& window);

} // namespace report_command
