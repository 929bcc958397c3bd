-- Units and a few products with bar codes (counted whether they were there or are added now), their
-- NCMs known codes, and the products taxed ("TTT").

--@ garante
select codunidademedida from unidademedida where nomenclatura = 'UN' order by codunidademedida;
insert into unidademedida (nomenclatura, vendafracionada) values ('UN', false) returning codunidademedida;

--@ garante
select codunidademedida from unidademedida where nomenclatura = 'KG' order by codunidademedida;
insert into unidademedida (nomenclatura, vendafracionada) values ('KG', true) returning codunidademedida;

--@ garante produto conta produtos
select codproduto from codigobarra where codigobarra = '7890000000017';
insert into produto (descricao, unidademedida, quantidade, preco, precorevenda, ncm, cst, inativo, exibirautoatendimento)
values ('Café Torrado 500g', 'UN', 100, 18.9000, 18.9000, '09012100', '102', false, true)
returning codproduto;
insert into codigobarra (codproduto, codigobarra, fatorbaixa) values (:produto, '7890000000017', 1);

--@ garante produto conta produtos
select codproduto from codigobarra where codigobarra = '7890000000024';
insert into produto (descricao, unidademedida, quantidade, preco, precorevenda, ncm, cst, inativo, exibirautoatendimento)
values ('Açúcar Cristal 1kg', 'UN', 100, 5.4900, 5.4900, '17019900', '102', false, true)
returning codproduto;
insert into codigobarra (codproduto, codigobarra, fatorbaixa) values (:produto, '7890000000024', 1);

--@ garante produto conta produtos
select codproduto from codigobarra where codigobarra = '7890000000031';
insert into produto (descricao, unidademedida, quantidade, preco, precorevenda, ncm, cst, inativo, exibirautoatendimento)
values ('Água Mineral 500ml', 'UN', 100, 2.5000, 2.5000, '22011000', '102', false, true)
returning codproduto;
insert into codigobarra (codproduto, codigobarra, fatorbaixa) values (:produto, '7890000000031', 1);

--@ garante produto conta produtos
select codproduto from codigobarra where codigobarra = '7890000000048';
insert into produto (descricao, unidademedida, quantidade, preco, precorevenda, ncm, cst, inativo, exibirautoatendimento)
values ('Pão Francês', 'KG', 100, 16.9000, 16.9000, '19059090', '102', false, true)
returning codproduto;
insert into codigobarra (codproduto, codigobarra, fatorbaixa) values (:produto, '7890000000048', 1);

--@ garante
select codncm from ncm where ncm = '09012100' order by codncm;
insert into ncm (ncm) values ('09012100') returning codncm;

--@ garante
select codncm from ncm where ncm = '17019900' order by codncm;
insert into ncm (ncm) values ('17019900') returning codncm;

--@ garante
select codncm from ncm where ncm = '22011000' order by codncm;
insert into ncm (ncm) values ('22011000') returning codncm;

--@ garante
select codncm from ncm where ncm = '19059090' order by codncm;
insert into ncm (ncm) values ('19059090') returning codncm;

--@ altera
update produto set cti = 'TTT' where cti is null and codproduto in (select codproduto from codigobarra where
  codigobarra in ('7890000000017', '7890000000024', '7890000000031', '7890000000048'));
