/*
 * Stores each page in the temporary file as a fixed header followed by the raw bytes of its draw
 * items and then its UTF-8 text, and records the offset where each page starts. Reading a page
 * back seeks to that offset and refills one held page, which stays cached by index, so asking
 * again for the same page does not touch the file. Every write first seeks to the recorded end,
 * because a read may have left the file position elsewhere.
 */
#include "reportengine/documentspool.h"

#include <type_traits>

#include <QDir>

#include "reportengine/error.h"

namespace reportengine {

namespace {

// What precedes a page's items and text in the file.
struct PageHeader {
    qint32 number = 0;
    qint32 numbering = 0;
    quint64 items = 0;
    quint64 textBytes = 0;
};

// The items are written and read as raw bytes, which is defined only for trivially copyable types;
// adding a member that owns memory would break the build here rather than the file.
static_assert(std::is_trivially_copyable_v<DrawItem>, "draw items are written to the file as they are in memory");

} // namespace

DocumentSpool::DocumentSpool() : m_file(QDir(QDir::tempPath()).filePath(QStringLiteral("est03-paginas-XXXXXX")))
{
    if (!m_file.open())
        fail();
}

void DocumentSpool::fail() const
{
    throw Error(QStringLiteral("Não foi possível guardar as páginas do relatório no arquivo temporário %1: %2")
                    .arg(m_file.fileName(), m_file.errorString()));
}

void DocumentSpool::append(const Page& page)
{
    const PageHeader header{page.m_number, page.m_numbering, page.m_items.size(),
                            static_cast<quint64>(page.m_text.size())};
    const qint64 itemBytes = static_cast<qint64>(header.items * sizeof(DrawItem));
    // Any short write throws before the offset and end are recorded, so a page that failed to
    // write is never counted among the spooled pages.
    if (!m_file.seek(m_end) || m_file.write(reinterpret_cast<const char*>(&header), sizeof header) != sizeof header ||
        m_file.write(reinterpret_cast<const char*>(page.m_items.data()), itemBytes) != itemBytes ||
        m_file.write(page.m_text) != page.m_text.size())
        fail();
    m_offsets.push_back(m_end);
    m_end += static_cast<qint64>(sizeof header) + itemBytes + page.m_text.size();
}

const Page& DocumentSpool::page(int index)
{
    if (index == m_loadedIndex)
        return m_loaded;
    PageHeader header;
    if (!m_file.seek(m_offsets.at(static_cast<size_t>(index))) ||
        m_file.read(reinterpret_cast<char*>(&header), sizeof header) != sizeof header)
        fail();
    // The cache index is cleared before m_loaded is overwritten, so a read that fails partway
    // never leaves a half-filled page marked as a valid cached page.
    m_loadedIndex = -1;
    m_loaded.m_number = header.number;
    m_loaded.m_numbering = header.numbering;
    m_loaded.m_items.resize(header.items);
    m_loaded.m_text.resize(static_cast<qsizetype>(header.textBytes));
    const qint64 itemBytes = static_cast<qint64>(header.items * sizeof(DrawItem));
    if (m_file.read(reinterpret_cast<char*>(m_loaded.m_items.data()), itemBytes) != itemBytes ||
        m_file.read(m_loaded.m_text.data(), m_loaded.m_text.size()) != m_loaded.m_text.size())
        fail();
    m_loadedIndex = index;
    return m_loaded;
}

} // namespace reportengine
