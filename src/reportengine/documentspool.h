#pragma once
// Finished pages kept in a temporary file instead of memory, read back one
// at a time: a long report holds one page, not all of them.

#include <vector>

#include <QTemporaryFile>

#include "reportengine/document.h"

namespace reportengine {

class DocumentSpool {
public:
    // Opens the temporary file; throws Error when it cannot be made.
    DocumentSpool();

    int pageCount() const { return static_cast<int>(m_offsets.size()); }
    // Writes page at the end of the file; throws Error when it cannot.
    void append(const Page& page);
    // The page at index (0-based among the spooled ones), read back; valid
    // until the next call. Throws Error when it cannot be read.
    const Page& page(int index);

private:
    [[noreturn]] void fail() const;

    QTemporaryFile m_file;
    std::vector<qint64> m_offsets;
    qint64 m_end = 0;
    Page m_loaded;
    int m_loadedIndex = -1;
};

} // namespace reportengine
