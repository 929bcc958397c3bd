-- With BV_DEMO_COMANDA=1 (scripts/run.sh) the till is a self-service payment point for comandas: it logs
-- in by itself as the demo operator and shows the comanda screen; comanda "22" opens beside "1" and "21",
-- and both card buttons charge the TEF debit. With 0 it is an ordinary till again.

--@ altera se BV_DEMO_COMANDA=1
update caixa set pdvcomandatouch = true, pdvusuariopadrao = :funcionario
where codcaixa = :caixa and pdvcomandatouch is distinct from true;

--@ altera se BV_DEMO_COMANDA=0
update caixa set pdvcomandatouch = false where codcaixa = :caixa and pdvcomandatouch is distinct from false;

--@ executa se BV_DEMO_COMANDA=1
update configuracao2 set falarpdvtouch = true, pdvcomandatouchfpcredito = f.cod, pdvcomandatouchfpdebito = f.cod
  from (select min(codformapagamento) as cod from formapagamento where descricao = 'Cartão TEF Débito') f where
  f.cod is not null;
insert into mesa (nome, status) select '22', 'LIVRE' where not exists (select 1 from mesa where nome = '22');
with livre as (select codmesa from mesa where nome = '22' and coalesce(status, 'LIVRE') = 'LIVRE'), novo as (insert
  into pedido (codmesa, codvendedor, fechado, cancelado, numpessoas, dataemisao, horasaida, datahoraabertura) select
  l.codmesa, (select min(codvendedor) from vendedor), false, false, 1, current_date, to_char(localtime, 'HH24:MI'),
  localtimestamp(0) from livre l returning codpedido, codmesa) update mesa m set status = 'ABERTA', codpedido =
  n.codpedido from novo n where m.codmesa = n.codmesa;
insert into produtopedido (codpedido, codproduto, quantidade, valorunitario, valortotal, totalproduto, situacao,
  sequenciaacrescimo, datahorainsercao) select m.codpedido, cb.codproduto, 1, 5.49, 5.49, 5.49, 'Válido', 0,
  localtimestamp(0) from mesa m inner join codigobarra cb on cb.codigobarra = '7890000000024' where m.nome = '22'
  and m.status = 'ABERTA' and not exists (select 1 from produtopedido pp where pp.codpedido = m.codpedido);
update pedido p set valortotalproduto = t.total, valortotalprod = t.total, valortotalgeral = t.total, valortotalnf =
  t.total from (select pp.codpedido, sum(pp.totalproduto) as total from produtopedido pp group by pp.codpedido) t
  where t.codpedido = p.codpedido and p.codvenda is null and coalesce(p.valortotalnf, 0) = 0;
