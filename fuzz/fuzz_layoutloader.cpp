// The layout loader on any file: it loads or throws reportengine::Error.

#include <cstddef>
#include <cstdint>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include "reportengine/error.h"
#include "reportengine/layoutloader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The folder and path are made once per process and shared by every input; Truncate clears
    // what the previous input left.
    static QTemporaryDir dir;
    static const QString path = dir.filePath(QStringLiteral("layout.xml"));
    {
        QFile file(path);
        // An input whose file cannot be opened is skipped.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    // The file was closed at the end of the block above, so its bytes are written before loading.
    try {
        reportengine::loadLayout(path);
    } catch (const reportengine::Error&) {
    }
    return 0;
}
