-- What was already paid on each unfinished order counts only the payments marked not cancelled, as the
-- sale made from the bill takes them: a payment whose mark is null is no payment standing.
create or replace view mesa_total_pago as
select p.codpedido, sum(pg.valorpago - coalesce(pg.troco, 0))::double precision as totalpago
  from pedido p
  join pagamentoparcial pg on pg.codpedido = p.codpedido and pg.cancelado = false
 where p.codpedido > 0 and not coalesce(p.fechado, false)
 group by p.codpedido;
