-- Product brands, chosen in the till's second product look-up.
create table if not exists marca (
  codmarca serial not null,
  descricao varchar(60),
  constraint pk_marca primary key (codmarca)
);

-- The till's product look-ups search descriptions and alternative codes by any part of the text:
-- trigram indexes answer those searches without reading the whole product table.
create extension if not exists pg_trgm;
create index if not exists idx_produto_descricao_trgm on produto using gin (descricao gin_trgm_ops);
create index if not exists idx_produto_codalternativoa_trgm on produto using gin (codalternativoa gin_trgm_ops);
create index if not exists idx_produto_codalternativob_trgm on produto using gin (codalternativob gin_trgm_ops);
create index if not exists idx_produto_codalternativoc_trgm on produto using gin (codalternativoc gin_trgm_ops);
