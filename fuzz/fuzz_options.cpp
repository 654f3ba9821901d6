// est03-report's command line on any arguments (the input's lines): the
// check accepts them or throws std::invalid_argument, never anything else.

#include <cstddef>
#include <cstdint>
#include <stdexcept>

#include <QCommandLineParser>
#include <QStringList>

#include "est03-report/options.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QStringList arguments{QStringLiteral("est03-report")};
    arguments += QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size)).split(u'\n');
    QCommandLineParser parser;
    report_command::declareOptions(parser);
    parser.parse(arguments);
    try {
        report_command::checkOptions(parser);
    } catch (const std::invalid_argument&) {
    }
    return 0;
}
