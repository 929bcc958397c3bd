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
