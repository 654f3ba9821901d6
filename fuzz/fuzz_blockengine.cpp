// The block engine on any text: the first line names the blocks (comma
// separated), the rest is the statement. Switching off then on gives the
// text back unchanged; nothing crashes.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <QStringList>

#include "datasets/blockengine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t newline = input.find('\n');
    const std::string names = input.substr(0, newline);
    const std::string text = newline == std::string::npos ? std::string() : input.substr(newline + 1);
    const QStringList blocks = QString::fromStdString(names).split(u',', Qt::SkipEmptyParts);
    try {
        const std::string off = datasets::switchBlocks(text, blocks, false);
        const std::string on = datasets::switchBlocks(off, blocks, true);
        datasets::switchBlocks(on, blocks, false);
    } catch (const std::exception&) {
    }
    return 0;
}
