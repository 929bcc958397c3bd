-- A sale item's link quantity per unit is kept as the link holds it (1/3 stays 1/3); the quantity taken
-- out of the linked product keeps four decimals.
alter table produtovenda alter column quantidadebaixar type double precision;
alter table produtovenda alter column quantidadeproduto type numeric(10,4);
