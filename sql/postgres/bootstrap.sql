-- What the schema update reads before its first step: the settings table with its stored version.
create table if not exists configuracao (codconfiguracao serial primary key);
alter table configuracao add column if not exists versaobanco varchar(20);
