-- An order and an order-sale carry the shift they belong to, as the other records of a shift do.
alter table pedido add column if not exists codmovimentoacumulado integer;
alter table pedidovenda add column if not exists codmovimentoacumulado integer;
