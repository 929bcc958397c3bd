-- When a till in contingency tries SEFAZ again: a new NFC-e settings row starts at 30 minutes or 10
-- documents, and the stored thresholds are taken to 2000, as the till's later releases set them (an empty
-- threshold read as 0 made a till in contingency try to leave it at every sale).
alter table configuracaonfce alter column temposaidacontigencia set default 30;
alter table configuracaonfce alter column qtdemcontigencia set default 10;
update configuracaonfce set temposaidacontigencia = 2000, qtdemcontigencia = 2000;
