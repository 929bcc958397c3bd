-- A soap sold as buy 3 pay 2: the third unit's price comes off when the payment opens (F3), after an alert
-- of the discount.

--@ executa
insert into ncm (ncm) select '34011190' where not exists (select 1 from ncm where ncm = '34011190');
insert into produto (descricao, unidademedida, quantidade, preco, precorevenda, ncm, cst, cti, codcfop, csosn,
  inativo, exibirautoatendimento) select 'Sabonete Erva-Doce 90g', 'UN', 100, 9.00, 9.00, '34011190', b.cst, b.cti,
  b.codcfop, b.csosn, false, true from (select p.* from produto p inner join codigobarra cb on cb.codproduto =
  p.codproduto where cb.codigobarra = '7890000000017' limit 1) b where not exists (select 1 from produto where
  descricao = 'Sabonete Erva-Doce 90g');
insert into codigobarra (codproduto, codigobarra, fatorbaixa) select codproduto, '7890000000062', 1 from produto
  where descricao = 'Sabonete Erva-Doce 90g' and not exists (select 1 from codigobarra where codigobarra =
  '7890000000062');
insert into promocao (descricao, tipopromocao, status) select 'Leve 3 Pague 2 Sabonete', 'Leve e Pague', true where
  not exists (select 1 from promocao where descricao = 'Leve 3 Pague 2 Sabonete');
insert into promocaoproduto (codpromocao, codproduto, leve, pague, maximo) select pr.codpromocao, p.codproduto, 3,
  2, 0 from promocao pr cross join produto p where pr.descricao = 'Leve 3 Pague 2 Sabonete' and p.descricao =
  'Sabonete Erva-Doce 90g' and not exists (select 1 from promocaoproduto pp where pp.codpromocao = pr.codpromocao
  and pp.codproduto = p.codproduto);
update configuracao2 set pdvalertamoleveepagueefetivar = true, pdvalertapromoleveepague = true where
  pdvalertamoleveepagueefetivar is not true or pdvalertapromoleveepague is not true;

-- The soap under the NCM of its kind (toilet soap in bars), also in a shop loaded when it took the coffee's.
--@ altera
update produto set ncm = '34011190' where descricao = 'Sabonete Erva-Doce 90g' and ncm is distinct from '34011190';
