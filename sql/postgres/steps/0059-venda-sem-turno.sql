-- A sale whose document becomes final while its till has no shift open (finished at the till's start after
-- its shift was ended at another station): its payment lines and the sale leave the ended shift, which was
-- settled without them, and wait here in no shift. The next shift opened on the till takes them in the
-- transaction that opens it, so every centavo is in one shift and an ended shift's figures never change.
create table if not exists vendasemturno (
  codvenda integer primary key references venda (codvenda) on delete cascade,
  codcaixa integer not null
);
create index if not exists ix_vendasemturno_codcaixa on vendasemturno (codcaixa);

-- As before, and the till rows locked after the shift rows: a shift opening on the till at the same moment
-- is either seen here or sees the sale waiting for it.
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
    perform 1 from caixa c
      where c.codcaixa in (select p.codcaixa from pgtomovimentoecf p where p.codvenda = new.codvenda
                           union select v.codcaixa from venda v where v.codvenda = new.codvenda)
      order by c.codcaixa for share;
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
    -- Still in an ended shift: the till has none open. Out of it, to wait for the till's next shift.
    if exists (select 1 from venda v where v.codvenda = new.codvenda and v.codcaixa > 0) then
      update pgtomovimentoecf p set codmovimentoacumulado = null
        where p.codvenda = new.codvenda and not coalesce(p.cancelado, false) and p.codcaixa > 0
          and exists (select 1 from movimentoacumulado m
                        where m.codmovimentoacumulado = p.codmovimentoacumulado and m.datafinal is not null);
      update venda v set codmovimentoacumulado = null
        where v.codvenda = new.codvenda
          and exists (select 1 from movimentoacumulado m
                        where m.codmovimentoacumulado = v.codmovimentoacumulado and m.datafinal is not null);
      if exists (select 1 from pgtomovimentoecf p where p.codvenda = new.codvenda
                   and not coalesce(p.cancelado, false) and coalesce(p.codmovimentoacumulado, 0) < 1)
         or exists (select 1 from venda v where v.codvenda = new.codvenda
                      and coalesce(v.codmovimentoacumulado, 0) < 1) then
        insert into vendasemturno (codvenda, codcaixa)
          select v.codvenda, v.codcaixa from venda v where v.codvenda = new.codvenda
          on conflict (codvenda) do update set codcaixa = excluded.codcaixa;
      else
        delete from vendasemturno where codvenda = new.codvenda;
      end if;
    end if;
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
