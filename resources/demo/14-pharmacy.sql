-- With BV_DEMO_FARMACIA=1 (scripts/run.sh, which starts the programme's stand-in service) the shop is a
-- pharmacy: a controlled medicine with two batches (its prescription and batches asked at the finishing),
-- a Farmácia Popular medicine (Ctrl+F), the seller "Vendedor Farmácia" and the shop with their logins at
-- the stand-in, and the ministry's share paid in the form "Farmácia Popular".

--@ executa se BV_DEMO_FARMACIA=1
update emitente set farmacia = true;
insert into ncm (ncm) select '30049099' where not exists (select 1 from ncm where ncm = '30049099');
insert into produto (descricao, unidademedida, quantidade, preco, precorevenda, ncm, cst, cti, codcfop, csosn,
  inativo, exibirautoatendimento, controlado, antimicrobiano, registroms, precofp, quantidadefarmaciapopular) select
  n.descricao, 'CX', 100, n.preco, n.preco, '30049099', b.cst, b.cti, b.codcfop, b.csosn, false, false,
  n.controlado, false, n.registro, n.precofp, n.qtd from (values ('Clonazepam 2mg 30 comp', 15.00, true,
  '1098000010011', 0, 0), ('Losartana 50mg 30 comp', 12.00, false, '1004303690017', 10.00, 30)) n(descricao, preco,
  controlado, registro, precofp, qtd) cross join (select p.* from produto p inner join codigobarra cb on
  cb.codproduto = p.codproduto where cb.codigobarra = '7890000000017' limit 1) b where not exists (select 1 from
  produto where descricao = n.descricao);
insert into codigobarra (codproduto, codigobarra, fatorbaixa) select p.codproduto, n.cb, 1 from (values
  ('Clonazepam 2mg 30 comp', '7896004700038'), ('Losartana 50mg 30 comp', '7896004700014')) n(descricao, cb) inner
  join produto p on p.descricao = n.descricao where not exists (select 1 from codigobarra where codigobarra = n.cb);
insert into loteproduto (codproduto, numerolote, quantidadelote, datacompra, datavalidade) select p.codproduto,
  n.lote, 50, current_date - 30, current_date + n.dias from (values ('CZ-2026A', 180), ('CZ-2026B', 360)) n(lote,
  dias) cross join produto p where p.descricao = 'Clonazepam 2mg 30 comp' and not exists (select 1 from loteproduto l
  where l.numerolote = n.lote);
-- The purchase date is the NFC-e's date of manufacture (dFab), which the document requires.
update loteproduto set datacompra = current_date - 30 where numerolote in ('CZ-2026A', 'CZ-2026B') and datacompra
  is null;
insert into formapagamento (descricao, nomepagamentonfce, parcelas, intervalo, diasprimeiracobranca, cartao,
  cartaopos, permitetroco, abrirgaveta, exibirpdv, posicao, pdvlivrocaixa, troca) select 'Farmácia Popular',
  'Outros', 1, 0, 0, false, false, false, false, false, 99, true, false where not exists (select 1 from
  formapagamento where descricao = 'Farmácia Popular');
insert into vendedor (nome, usuariofp, senhafp) select 'Vendedor Farmácia', 'vendedor', 'senha-vendedor' where not
  exists (select 1 from vendedor where nome = 'Vendedor Farmácia');
update configuracao set utilizafarmaciapopular = true, usuariofp = 'farmacia', senhafp = 'senha-farmacia',
  hambientefarmaciapopular = 'Homologação', codformapagamentofp = (select codformapagamento from formapagamento
  where descricao = 'Farmácia Popular' limit 1);

--@ executa se BV_DEMO_FARMACIA!=1
update emitente set farmacia = false;
update configuracao set utilizafarmaciapopular = false;
