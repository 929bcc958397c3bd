-- Whether the import list shows deliveries and counter orders by their number of the day.
alter table configuracao add column if not exists sequenciadiaria boolean default false;
