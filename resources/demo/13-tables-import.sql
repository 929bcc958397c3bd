-- What F5 imports on a free till.

-- A sales order of the back office waiting for the till (F5 imports it): two items and a cash payment. A
-- new one is added whenever the last one was imported; the waiting one is always dated today.
--@ executa
insert into pedidovenda (codcliente, status, tipo, datapedido, horapedido, valortotalprodutos, valortotalpedido,
  desconto, acrescimo, codformapagamento, observacao) select c.codcliente, 'A', 'P', current_date, localtime(0),
  54.27, 54.27, 0, 0, (select codformapagamento from formapagamento where descricao = 'Dinheiro' limit 1),
  'DAV Demo' from cliente c where c.razaosocialnome = 'Maria Cliente Demo' and not exists (select 1 from pedidovenda
  where observacao = 'DAV Demo' and coalesce(numeronfecf, '') = '' and codvenda is null) limit 1;
insert into produtopedidovenda (codpedidovenda, codproduto, quantidade, valorunitario, valortotal, descontoitem,
  acrescimoitem) select pv.codpedidovenda, cb.codproduto, i.q, i.u, i.t, 0, 0 from pedidovenda pv cross join (values
  ('7890000000017', 2, 18.90, 37.80), ('7890000000024', 3, 5.49, 16.47)) i(cb, q, u, t) inner join codigobarra cb on
  cb.codigobarra = i.cb where pv.observacao = 'DAV Demo' and coalesce(pv.numeronfecf, '') = '' and pv.codvenda is
  null and not exists (select 1 from produtopedidovenda ppv where ppv.codpedidovenda = pv.codpedidovenda);
update pedidovenda set datapedido = current_date where observacao = 'DAV Demo' and coalesce(numeronfecf, '') = ''
  and codvenda is null and datapedido <> current_date;
update configuracao set importardavretaguarda = true, pdvimportapagamentopedido = true, importarcomandamesabalcao =
  false where importardavretaguarda is not true or pdvimportapagamentopedido is not true or
  importarcomandamesabalcao is not false;

-- Restaurant tables: "1" and "Varanda 2" with their bill asked for, comanda "21" still open, each with an
-- order of two items taken by a waiter (seller Beto); a table imported is opened again on the next start.
--@ executa
insert into mesa (nome, status) select n.nome, 'LIVRE' from (values ('1'), ('Varanda 2'), ('21')) n(nome) where not
  exists (select 1 from mesa m where m.nome = n.nome);
with livres as (select m.codmesa, m.nome from mesa m where m.nome in ('1', 'Varanda 2', '21') and coalesce(m.status,
  'LIVRE') = 'LIVRE'), novos as (insert into pedido (codmesa, codvendedor, fechado, cancelado, numpessoas,
  dataemisao, horasaida, datahoraabertura) select l.codmesa, (select min(codvendedor) from vendedor), l.nome <>
  '21', false, 2, current_date, to_char(localtime, 'HH24:MI'), localtimestamp(0) from livres l returning codpedido,
  codmesa) update mesa m set status = 'ABERTA', codpedido = n.codpedido from novos n where m.codmesa = n.codmesa;
insert into produtopedido (codpedido, codproduto, quantidade, valorunitario, valortotal, totalproduto, situacao,
  sequenciaacrescimo, datahorainsercao) select m.codpedido, cb.codproduto, i.q, i.u, i.t, i.t, 'Válido', 0,
  localtimestamp(0) from mesa m cross join (values ('7890000000017', 1, 18.90, 18.90), ('7890000000024', 2, 5.49,
  10.98)) i(cb, q, u, t) inner join codigobarra cb on cb.codigobarra = i.cb where m.nome in ('1', 'Varanda 2', '21')
  and m.status = 'ABERTA' and not exists (select 1 from produtopedido pp where pp.codpedido = m.codpedido);
update pedido p set valortotalproduto = t.total, valortotalprod = t.total, valortotalgeral = t.total, valortotalnf =
  t.total from (select pp.codpedido, sum(pp.totalproduto) as total from produtopedido pp group by pp.codpedido) t
  where t.codpedido = p.codpedido and p.codvenda is null and coalesce(p.valortotalnf, 0) = 0;

-- A delivery of the kitchen waiting for the till (F5 with the table and delivery import, "Entrega/Balcão"):
-- two items, the fee of the customer's neighbourhood and a card paid in advance. A new one is added
-- whenever the last one was imported; the waiting one is always requested today.
--@ executa
insert into bairro (nome, taxa) select 'Centro', 6.50 where not exists (select 1 from bairro where upper(nome) =
  'CENTRO');
update cliente set bairro = 'Centro', logradouro = coalesce(nullif(logradouro, ''), 'Rua das Flores'), numero =
  coalesce(nullif(numero, ''), '100') where razaosocialnome = 'Maria Cliente Demo' and coalesce(bairro, '') = '';
insert into entrega (codcliente, tipo, status, totalprodutos, taxaentrega, acrescimoentrega, descontoentrega,
  taxatotalgeral, observacoes, datahorasolicitacao) select c.codcliente, 'ENTREGA', 'Fechada', 54.27, b.taxa, 0, 0,
  54.27 + b.taxa, 'Entrega Demo', now() from cliente c cross join (select taxa from bairro where upper(nome) =
  'CENTRO' order by codbairro limit 1) b where c.razaosocialnome = 'Maria Cliente Demo' and not exists (select 1
  from entrega where observacoes = 'Entrega Demo' and coalesce(codvenda, 0) = 0) limit 1;
insert into produtoentrega (codentrega, codproduto, quantidade, valorunitario, valortotal, sequenciaacrescimo,
  cancelado, observacoes, datahorainsercao) select e.codentrega, cb.codproduto, i.q, i.u, i.t, 0, false, i.o, now()
  from entrega e cross join (values ('7890000000017', 2, 18.90, 37.80, 'moído na hora'), ('7890000000024', 3, 5.49,
  16.47, '')) i(cb, q, u, t, o) inner join codigobarra cb on cb.codigobarra = i.cb where e.observacoes =
  'Entrega Demo' and coalesce(e.codvenda, 0) = 0 and not exists (select 1 from produtoentrega pe where pe.codentrega
  = e.codentrega);
insert into pagamentoparcial (codentrega, codformapagamento, descformapgto, valorpago, troco, cancelado,
  datahorainsercao) select e.codentrega, fp.codformapagamento, fp.descricao, 20, 0, false, now() from entrega e
  cross join (select codformapagamento, descricao from formapagamento where descricao = 'Cartão de Crédito' order by
  codformapagamento limit 1) fp where e.observacoes = 'Entrega Demo' and coalesce(e.codvenda, 0) = 0 and not exists
  (select 1 from pagamentoparcial pp where pp.codentrega = e.codentrega);
update entrega set datahorasolicitacao = now() where observacoes = 'Entrega Demo' and coalesce(codvenda, 0) = 0 and
  datahorasolicitacao < current_date;

-- Delivery fees by neighbourhood: the payment screen's F7 lists them.
--@ executa
update configuracao2 set pdvtaxaentregaporbairro = true;
insert into bairro (nome, taxa) select v.nome, v.taxa from (values ('Jardim América', 8.00), ('Vila Nova', 5.00))
  v(nome, taxa) where not exists (select 1 from bairro b where upper(b.nome) = upper(v.nome));

-- With BV_DEMO_MESAS=1 (scripts/run.sh) F5 imports tables and comandas by their typed number instead of
-- sales orders; with BV_DEMO_ENTREGAS=1 F5 on a free till opens the table and delivery selection screen.
--@ executa se BV_DEMO_MESAS=1
update configuracao set importardavretaguarda = false, importarcomandamesabalcao = true, pdvimportacomandarapida =
  true, tipomesa = true;

--@ executa se BV_DEMO_MESAS!=1 BV_DEMO_ENTREGAS=1
update configuracao set importardavretaguarda = false, importarcomandamesabalcao = true, pdvimportacomandarapida =
  false;
