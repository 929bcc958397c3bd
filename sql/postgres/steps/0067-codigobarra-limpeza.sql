-- Bar codes that no look-up can use: without a product, empty or blank, the "SEM GTIN" placeholder, and the
-- repeats of one product's code (the first row of each is kept).
delete from codigobarra cb
 where not exists (select 1 from produto p where p.codproduto = cb.codproduto)
    or btrim(coalesce(cb.codigobarra, '')) = ''
    or upper(btrim(cb.codigobarra)) = 'SEM GTIN';
delete from codigobarra cb
 using codigobarra primeiro
 where primeiro.codproduto = cb.codproduto and primeiro.codigobarra = cb.codigobarra
   and primeiro.codcodigobarra < cb.codcodigobarra;
