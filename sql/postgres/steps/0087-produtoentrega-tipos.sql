-- A delivery item's quantity as the order-taking side writes it, in double precision like its prices; the
-- quantity taken from a linked product to four decimals; neither that quantity nor the linked product has
-- a default of its own.
alter table produtoentrega alter column quantidade type double precision;
alter table produtoentrega alter column quantidadeproduto drop default;
alter table produtoentrega alter column quantidadeproduto type numeric(10,4);
alter table produtoentrega alter column codbaixar drop default;
