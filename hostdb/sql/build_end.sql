COMMIT;
-- The write-ahead journal lets readers and writers pass each other.
PRAGMA journal_mode = WAL;
PRAGMA synchronous = FULL;
PRAGMA cache_size = -2000;
