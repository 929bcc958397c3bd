-- The NFC-e status mirrored onto the sale and its payment lines, as before. A sale counts in its shift's
-- figures only once its document is final. When that happens after the shift that took its payments has
-- ended (the sale taken up again later), or for payments taken with no shift open, those payments and the
-- sale move to the shift open on their till: the ended shift was settled without them, and the money is
-- in the drawer of the shift that finishes the sale. The shift rows are locked first, so a shift ending
-- at the same moment either counts the sale or finds it moved, never neither.
create or replace function grava_dfe_status_venda() returns trigger language plpgsql as $$
declare
  finais constant text[] := array['Transmitida', 'Contingência', 'Fechado'];
begin
  if tg_op = 'DELETE' then
    update venda set dfe_status = '', situacao = null where codvenda = old.codvenda;
    update pgtomovimentoecf set status = '' where codvenda = old.codvenda;
    return old;
  end if;
  if new.status = any(finais) and (tg_op = 'INSERT' or old.codvenda is distinct from new.codvenda
                                   or not coalesce(old.status = any(finais), false)) then
    perform 1 from movimentoacumulado m
      where m.codmovimentoacumulado in (select p.codmovimentoacumulado from pgtomovimentoecf p
                                          where p.codvenda = new.codvenda
                                        union select v.codmovimentoacumulado from venda v
                                          where v.codvenda = new.codvenda)
      order by m.codmovimentoacumulado for share;
    update pgtomovimentoecf p set codmovimentoacumulado = t.codmovimentoacumulado
      from caixa c join movimentoacumulado t on t.codmovimentoacumulado = c.codmovimentoacumulado
      where p.codvenda = new.codvenda and not coalesce(p.cancelado, false)
        and c.codcaixa = p.codcaixa and t.datafinal is null
        and t.codmovimentoacumulado is distinct from p.codmovimentoacumulado
        and (coalesce(p.codmovimentoacumulado, 0) < 1
             or exists (select 1 from movimentoacumulado m
                          where m.codmovimentoacumulado = p.codmovimentoacumulado and m.datafinal is not null));
    update venda v set codmovimentoacumulado = t.codmovimentoacumulado
      from caixa c join movimentoacumulado t on t.codmovimentoacumulado = c.codmovimentoacumulado
      where v.codvenda = new.codvenda
        and c.codcaixa = v.codcaixa and t.datafinal is null
        and t.codmovimentoacumulado is distinct from v.codmovimentoacumulado
        and (coalesce(v.codmovimentoacumulado, 0) < 1
             or exists (select 1 from movimentoacumulado m
                          where m.codmovimentoacumulado = v.codmovimentoacumulado and m.datafinal is not null));
  end if;
  update venda set dfe_status = new.status,
    situacao = case when new.status in ('Cancelada', 'Cancelado', 'Contingência Inut.', 'Inutilizada')
                    then 'Cancelado' end
    where codvenda = new.codvenda;
  update pgtomovimentoecf set status = new.status where codvenda = new.codvenda;
  if tg_op = 'UPDATE' and old.codvenda is distinct from new.codvenda then
    update venda set dfe_status = '', situacao = null where codvenda = old.codvenda;
    update pgtomovimentoecf set status = '' where codvenda = old.codvenda;
  end if;
  return new;
end
$$;
