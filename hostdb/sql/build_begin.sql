-- Bulk loading: the rollback journal in memory, no syncs until the end.
PRAGMA journal_mode = MEMORY;
PRAGMA synchronous = OFF;
PRAGMA cache_size = -65536;
BEGIN;
