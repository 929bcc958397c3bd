-- The demo products sell under CFOP 5102 with their CSOSN, so the till finds their tax data; the tax-rate
-- row of their CTI and rate gives the sale's items their unit, NCM and tax codes when the sale is
-- finished. Goods under tax substitution sell under CFOP 5405: the till checks a rate carries it when it
-- opens.

--@ garante cfop
select codcfop from cfop where codigo = 5102 order by codcfop;
insert into cfop (codigo) values (5102) returning codcfop;

--@ altera
update produto set codcfop = :cfop, csosn = coalesce(csosn, cst) where codcfop is null and codproduto in (select
  codproduto from codigobarra where codigobarra in ('7890000000017', '7890000000024', '7890000000031',
  '7890000000048'));

--@ garante
select codaliquotaecf from aliquotaecf where cti = 'TTT' and aliquota = 0 order by codaliquotaecf;
insert into aliquotaecf (cti, aliquota, codcfopsaida) values ('TTT', 0, :cfop) returning codaliquotaecf;

--@ garante cfopst
select codcfop from cfop where codigo = 5405 order by codcfop;
insert into cfop (codigo) values (5405) returning codcfop;

--@ garante
select codaliquotaecf from aliquotaecf where cti = 'FF' and codcfopsaida = :cfopst order by codaliquotaecf;
insert into aliquotaecf (cti, aliquota, codcfopsaida) values ('FF', 0, :cfopst) returning codaliquotaecf;

-- Mineral water is under tax substitution in SP: its ICMS was charged before it reached the shop (CSOSN 500,
-- CFOP 5405, CEST 03.005.00, water in plastic packs of up to 500 ml), also in a shop loaded when it sold
-- under CSOSN 102.
--@ altera
update produto set cst = '500', csosn = '500', cti = 'FF', cest = '0300500', codcfop = :cfopst where codproduto in
  (select codproduto from codigobarra where codigobarra = '7890000000031') and (csosn is distinct from '500' or cti
  is distinct from 'FF' or cest is distinct from '0300500' or codcfop is distinct from :cfopst);
