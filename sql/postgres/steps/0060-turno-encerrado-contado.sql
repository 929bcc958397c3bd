-- An ended shift's figures are what it counted when it ended. Its end marks the payment lines and the sales
-- it counted (final and not cancelled at that moment); its report reads those marks, whatever happens later
-- to the sales: an order turned into an NFC-e stays in it, and a sale cancelled later stays as counted.
alter table pgtomovimentoecf add column if not exists contadoturno boolean not null default false;
alter table venda add column if not exists contadoturno boolean not null default false;

-- The shifts ended before this step counted what is final in them now.
update pgtomovimentoecf p set contadoturno = true
  from movimentoacumulado m
  where m.codmovimentoacumulado = p.codmovimentoacumulado and m.datafinal is not null
    and not coalesce(p.cancelado, false) and p.status in ('Transmitida', 'Contingência', 'Fechado')
    and not p.contadoturno;
update venda v set contadoturno = true
  from movimentoacumulado m
  where m.codmovimentoacumulado = v.codmovimentoacumulado and m.datafinal is not null
    and v.dfe_status in ('Transmitida', 'Contingência', 'Fechado') and not v.contadoturno;

create or replace function marca_turno_encerrado() returns trigger language plpgsql as $$
begin
  if old.datafinal is null and new.datafinal is not null then
    update pgtomovimentoecf set contadoturno = true
      where codmovimentoacumulado = new.codmovimentoacumulado and not coalesce(cancelado, false)
        and status in ('Transmitida', 'Contingência', 'Fechado');
    update venda set contadoturno = true
      where codmovimentoacumulado = new.codmovimentoacumulado
        and dfe_status in ('Transmitida', 'Contingência', 'Fechado');
  elsif old.datafinal is not null and new.datafinal is null then
    update pgtomovimentoecf set contadoturno = false
      where codmovimentoacumulado = new.codmovimentoacumulado and contadoturno;
    update venda set contadoturno = false where codmovimentoacumulado = new.codmovimentoacumulado and contadoturno;
  end if;
  return new;
end
$$;
drop trigger if exists marca_turno_encerrado on movimentoacumulado;
create trigger marca_turno_encerrado after update of datafinal on movimentoacumulado
  for each row execute function marca_turno_encerrado();

-- The refund of a payment line an ended shift counted, its sale cancelled later: paid from the drawer of
-- the shift open on the line's till, or waiting in no shift for the till's next one.
create table if not exists estornoturno (
  codpgtomovimentoecf integer primary key references pgtomovimentoecf (codpgtomovimentoecf) on delete cascade,
  codvenda integer not null,
  codcaixa integer not null,
  codmovimentoacumulado integer,
  datahora timestamp not null default localtimestamp(0)
);
create index if not exists ix_estornoturno_codmovimentoacumulado on estornoturno (codmovimentoacumulado);
create index if not exists ix_estornoturno_codcaixa on estornoturno (codcaixa) where codmovimentoacumulado is null;
create index if not exists ix_estornoturno_codvenda on estornoturno (codvenda);

-- As before, and: a line an ended shift counted never moves; a cancellation of such a sale is a refund of
-- the shift open on its till (or of the till's next shift), never a change of the ended one.
create or replace function grava_dfe_status_venda() returns trigger language plpgsql as $$
declare
  finais constant text[] := array['Transmitida', 'Contingência', 'Fechado'];
  anulados constant text[] := array['Cancelada', 'Cancelado', 'Contingência Inut.', 'Inutilizada'];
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
      where p.codvenda = new.codvenda and not coalesce(p.cancelado, false) and not p.contadoturno
        and c.codcaixa = p.codcaixa and t.datafinal is null
        and t.codmovimentoacumulado is distinct from p.codmovimentoacumulado
        and (coalesce(p.codmovimentoacumulado, 0) < 1
             or exists (select 1 from movimentoacumulado m
                          where m.codmovimentoacumulado = p.codmovimentoacumulado and m.datafinal is not null));
    update venda v set codmovimentoacumulado = t.codmovimentoacumulado
      from caixa c join movimentoacumulado t on t.codmovimentoacumulado = c.codmovimentoacumulado
      where v.codvenda = new.codvenda and not v.contadoturno
        and c.codcaixa = v.codcaixa and t.datafinal is null
        and t.codmovimentoacumulado is distinct from v.codmovimentoacumulado
        and (coalesce(v.codmovimentoacumulado, 0) < 1
             or exists (select 1 from movimentoacumulado m
                          where m.codmovimentoacumulado = v.codmovimentoacumulado and m.datafinal is not null));
    -- Still in an ended shift that did not count it: the till has none open. Out of it, to wait for the
    -- till's next shift.
    if exists (select 1 from venda v where v.codvenda = new.codvenda and v.codcaixa > 0) then
      update pgtomovimentoecf p set codmovimentoacumulado = null
        where p.codvenda = new.codvenda and not coalesce(p.cancelado, false) and not p.contadoturno
          and p.codcaixa > 0
          and exists (select 1 from movimentoacumulado m
                        where m.codmovimentoacumulado = p.codmovimentoacumulado and m.datafinal is not null);
      update venda v set codmovimentoacumulado = null
        where v.codvenda = new.codvenda and not v.contadoturno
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
  if new.status = any(anulados) then
    if exists (select 1 from pgtomovimentoecf p where p.codvenda = new.codvenda and p.contadoturno) then
      perform 1 from caixa c
        where c.codcaixa in (select p.codcaixa from pgtomovimentoecf p
                               where p.codvenda = new.codvenda and p.contadoturno)
        order by c.codcaixa for share;
      insert into estornoturno (codpgtomovimentoecf, codvenda, codcaixa, codmovimentoacumulado)
        select p.codpgtomovimentoecf, p.codvenda, coalesce(p.codcaixa, 0),
               (select t.codmovimentoacumulado from caixa c
                  join movimentoacumulado t on t.codmovimentoacumulado = c.codmovimentoacumulado
                  where c.codcaixa = p.codcaixa and t.datafinal is null)
          from pgtomovimentoecf p where p.codvenda = new.codvenda and p.contadoturno
        on conflict (codpgtomovimentoecf) do nothing;
    end if;
  elsif tg_op = 'UPDATE' and old.status = any(anulados) then
    -- No longer cancelled: a refund no ended shift has counted is undone.
    delete from estornoturno e where e.codvenda = new.codvenda
      and (e.codmovimentoacumulado is null
           or exists (select 1 from movimentoacumulado m
                        where m.codmovimentoacumulado = e.codmovimentoacumulado and m.datafinal is null));
  end if;
  update venda set dfe_status = new.status,
    situacao = case when new.status = any(anulados) then 'Cancelado' end
    where codvenda = new.codvenda;
  update pgtomovimentoecf set status = new.status where codvenda = new.codvenda;
  if tg_op = 'UPDATE' and old.codvenda is distinct from new.codvenda then
    update venda set dfe_status = '', situacao = null where codvenda = old.codvenda;
    update pgtomovimentoecf set status = '' where codvenda = old.codvenda;
  end if;
  return new;
end
$$;
