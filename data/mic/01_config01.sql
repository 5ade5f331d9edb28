-- The operational database's configuration row. Its columns come from the
-- program's upgrade steps; the version starts at 15.
CREATE TABLE IF NOT EXISTS config01 (carv_0 integer);
INSERT INTO config01 (carv_0) SELECT 15 WHERE NOT EXISTS (SELECT 1 FROM config01);
