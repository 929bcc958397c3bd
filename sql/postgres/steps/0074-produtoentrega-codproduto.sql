-- The delivery items are looked up by their product as well.
create index if not exists idx_produtoentrega_codproduto on produtoentrega using btree (codproduto);
