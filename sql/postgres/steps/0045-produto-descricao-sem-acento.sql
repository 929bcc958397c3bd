-- The till's description search compares the texts without their accents (remove_acento, immutable):
-- a trigram index of that same expression answers it without reading the whole product table. Its
-- entries are written with each product (no pending list), so the planner costs it as it is whenever
-- the catalogue was last changed or vacuumed.
create index if not exists idx_produto_descricao_sem_acento_trgm on produto
  using gin (remove_acento(descricao) gin_trgm_ops) with (fastupdate = off);
