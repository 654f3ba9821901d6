// The numeric edit's parser on any text: a number or a refusal, never a
// crash.

#include <cstddef>
#include <cstdint>

#include <QString>

#include "framework/tnumedit.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        framework::TNumEdit::parse(QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size)));
    } catch (const std::exception&) {
    }
    return 0;
}
