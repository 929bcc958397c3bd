-- Neighbourhoods with their delivery fees, and the daily numbering of deliveries shown in the import list.
create table if not exists bairro (
  codbairro serial not null,
  nome varchar(100),
  taxa double precision,
  constraint pk_bairro primary key (codbairro)
);
alter table configuracao add column if not exists sequenciadiaria boolean default false;
