-- The till's description search compares the texts without their accents (remove_acento, immutable).
-- The accent-free description is kept beside the description, so a search reads it as it reads any
-- column, and a trigram index of it answers the search without reading the whole product table. The
-- index's entries are written with each product (no pending list), so the planner costs it as it is
-- whenever the catalogue was last changed or vacuumed.
alter table produto add column if not exists descricaosemacento text
  generated always as (remove_acento(descricao)) stored;
create index if not exists idx_produto_descricaosemacento_trgm on produto
  using gin (descricaosemacento gin_trgm_ops) with (fastupdate = off);
