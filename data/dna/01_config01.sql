-- Reference-data update level of the customs reference database.
CREATE TABLE IF NOT EXISTS config01 (ult_online integer);
INSERT INTO config01 (ult_online) SELECT 0 WHERE NOT EXISTS (SELECT 1 FROM config01);
