-- The server keeps recently read pages in memory, as the host's buffer
-- cache does: 64 MiB, so that a statement that fetches labels one by one
-- through an index does not read each page from the file again.
PRAGMA cache_size = -65536;
